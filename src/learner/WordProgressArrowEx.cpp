/*
 * Converts exercises and steps between enum values and names, and stores one exercise mark as XML.
 * Both directions use the same two name tables, so the names in the tables are also the ones that
 * saved records hold.
 */
#include "learner/WordProgressArrowEx.h"

#include "services/XmlRecord.h"

namespace {
// The order must match the values of WordExercise, as WordExerciseName uses the enum value as
// index: value 2 gives "GameInitialSounds".
constexpr const char* kExercises[] = {"GameSoundsAndLetters", "GameTracingLetters", "GameInitialSounds",
                                      "GameWordsThatRhyme",   "GameLearnToBlend",   "GameShortToLongVowels",
                                      "GameWordsFactory",     "GameSightWords",     "GameStartingToRead"};
// Indexed by WordSteps in the same way, so S1, value 0, comes first.
constexpr const char* kSteps[] = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12"};
}  // namespace

const char* WordExerciseName(WordExercise ex) { return kExercises[static_cast<int>(ex)]; }

bool WordExerciseFromName(const std::string& name, WordExercise& out) {
    return XmlRecord::EnumFromName(kExercises, name, out);
}

const char* WordStepsName(WordSteps step) { return kSteps[static_cast<int>(step)]; }

bool WordStepsFromName(const std::string& name, WordSteps& out) { return XmlRecord::EnumFromName(kSteps, name, out); }

void WordProgressArrowEx::WriteXml(pugi::xml_node node) const {
    XmlRecord::WriteText(node, "ex", std::string(WordExerciseName(ex)));
    XmlRecord::WriteText(node, "letter", letter);
    XmlRecord::WriteBool(node, "isDone", isDone);
}

bool WordProgressArrowEx::ReadXml(const pugi::xml_node& node) {
    using X = XmlRecord;
    constexpr const char* R = "WordProgressArrowEx";
    // Elements may come in any order. An absent one leaves its field as it was, and the result is
    // still true.
    for (pugi::xml_node c : node.children()) {
        if (X::Is(c, "ex")) X::ReadEnum(c, kExercises, ex, R);
        else if (X::Is(c, "letter")) letter = X::Text(c);
        else if (X::Is(c, "isDone")) X::ReadBool(c, isDone, R);
    }
    return true;
}
