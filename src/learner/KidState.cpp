/*
 * Saves and restores a child's progress as XML. WriteXml puts simple values, nested states and
 * word lists under the node it is given, and ReadXml walks the children of such a node and sends
 * them by element name to the matching field. The two methods are a pair: an element name or
 * nesting changed in one must change in the other, or that part of the save is passed over on
 * reading. The caller names the outer node, so the same content can sit inside a profile or stand
 * alone.
 */
#include "learner/KidState.h"

#include "services/XmlRecord.h"

namespace {

// The list element is created even when there are no words, so an empty box still leaves its mark
// in the file. Null entries are left out, which means positions may shift after a save and reload:
// word, null, word comes back as two entries.
void WriteWords(pugi::xml_node node, const char* name, const WordDataList& words) {
    pugi::xml_node list = node.append_child(name);
    for (const auto& w : words)
        if (w) w->WriteXml(list.append_child("WordData"));
}

// Appends to the given list without clearing it, so the target should be empty when a full load is
// wanted. The entries are new objects that share nothing with words read elsewhere.
void ReadWords(const pugi::xml_node& node, WordDataList& words) {
    for (pugi::xml_node item : node.children("WordData")) {
        auto w = std::make_shared<WordData>();
        w->ReadXml(item);
        words.push_back(std::move(w));
    }
}

}  // namespace

void KidState::WriteXml(pugi::xml_node node) const {
    // The list writes another "WordBoughtList" element inside this one. Its reader looks for that
    // inner element, so both levels must stay.
    wbl.WriteXml(node.append_child("WordBoughtList"));
    XmlRecord::WriteInt(node, "RewardGold", rewardGold);
    // An absent list writes nothing, while a list that exists but is empty writes an empty
    // element. ReadXml keeps this difference.
    if (completedExercises) {
        pugi::xml_node list = node.append_child("CompletedExercises");
        for (const auto& c : *completedExercises) c.WriteXml(list.append_child("CompletedExercise"));
    }
    XmlRecord::WriteBool(node, "hasBoughtName", HasBoughtFirstName);
    XmlRecord::WriteInt(node, "MenuDaDTutorialPlayed", menuDaDTutorialPlayed);
    XmlRecord::WriteInt(node, "exercise1DaDTutorialPlayed", exercise1DaDTutorialPlayed);
    exercise2State.WriteXml(node.append_child("Exercise2State"));
    exercise3State.WriteXml(node.append_child("Exercise3State"));
    exercise4State.WriteXml(node.append_child("Exercise4State"));
    XmlRecord::WriteList(node, "LettersAlreadyDrawn", "string", lettersAlreadyDrawn);
    XmlRecord::WriteList(node, "SentencesPlayedG7", "string", sentencesPlayedG7);
    // From here to phrasePlayedStartingToRead there is no wrapping list element: ReadXml takes one
    // entry from each element with the name. LettersAlreadyDrawn and SentencesPlayedG7 above are
    // read as one element with "string" items instead.
    XmlRecord::WriteRepeated(node, "lettersPlayedSoundsAndLetters", lettersPlayedSoundsAndLetters);
    XmlRecord::WriteRepeated(node, "lettersPlayedTracingLetters", lettersPlayedTracingLetters);
    XmlRecord::WriteRepeated(node, "lettersPlayedInitialSounds", lettersPlayedInitialSounds);
    XmlRecord::WriteRepeated(node, "lettersPlayedShortToLongVowels", lettersPlayedShortToLongVowels);
    XmlRecord::WriteRepeated(node, "rhymesPlayedWordsThatRhymes", rhymesPlayedWordsThatRhymes);
    XmlRecord::WriteRepeated(node, "phrasePlayedStartingToRead", phrasePlayedStartingToRead);
    XmlRecord::WriteInt(node, "SelectedDifficulty", selectedDifficulty);
    XmlRecord::WriteInt(node, "totalTime", totalTime);
    XmlRecord::WriteInt(node, "lastSessionTime", lastSessionTime);
    XmlRecord::WriteDate(node, "lastSessionDate", lastSessionDate);
    // A missing element means that no purchase is under way, so null needs no marker of its own.
    if (currentPurchase) currentPurchase->WriteXml(node.append_child("currentPurchase"));
    WriteWords(node, "WordBox", wordBox_);
    WriteWords(node, "LetterBox", letterBox_);
}

// Meant for a freshly built object. Fields whose element is missing keep the value they had, so a
// new object falls back to its defaults, such as one coin. Word boxes, completed exercises and the
// repeated lists grow by what is read, so a second read into the same object would double them.
bool KidState::ReadXml(const pugi::xml_node& node) {
    using X = XmlRecord;
    constexpr const char* R = "KidState";
    // Matching goes by name, so the order of the elements is free and unknown ones are skipped.
    // Repeated elements of one list keep their order in the file.
    for (pugi::xml_node c : node.children()) {
        if (X::Is(c, "WordBoughtList")) wbl.ReadXml(c);
        else if (X::Is(c, "RewardGold")) X::ReadInt(c, rewardGold, R);
        else if (X::Is(c, "CompletedExercises")) {
            // Created before the entries are looked at, so an empty element still gives an
            // existing, empty list.
            if (!completedExercises) completedExercises.emplace();
            for (pugi::xml_node e : c.children("CompletedExercise")) {
                CompletedExercise ce;
                ce.ReadXml(e);
                completedExercises->push_back(ce);
            }
        } else if (X::Is(c, "hasBoughtName")) X::ReadBool(c, HasBoughtFirstName, R);
        else if (X::Is(c, "MenuDaDTutorialPlayed")) X::ReadInt(c, menuDaDTutorialPlayed, R);
        else if (X::Is(c, "exercise1DaDTutorialPlayed")) X::ReadInt(c, exercise1DaDTutorialPlayed, R);
        else if (X::Is(c, "Exercise2State")) exercise2State.ReadXml(c);
        else if (X::Is(c, "Exercise3State")) exercise3State.ReadXml(c);
        else if (X::Is(c, "Exercise4State")) exercise4State.ReadXml(c);
        else if (X::Is(c, "LettersAlreadyDrawn")) lettersAlreadyDrawn = X::ReadList(c, "string");
        else if (X::Is(c, "SentencesPlayedG7")) sentencesPlayedG7 = X::ReadList(c, "string");
        else if (X::Is(c, "lettersPlayedSoundsAndLetters")) lettersPlayedSoundsAndLetters.push_back(X::Text(c));
        else if (X::Is(c, "lettersPlayedTracingLetters")) lettersPlayedTracingLetters.push_back(X::Text(c));
        else if (X::Is(c, "lettersPlayedInitialSounds")) lettersPlayedInitialSounds.push_back(X::Text(c));
        else if (X::Is(c, "lettersPlayedShortToLongVowels")) lettersPlayedShortToLongVowels.push_back(X::Text(c));
        else if (X::Is(c, "rhymesPlayedWordsThatRhymes")) rhymesPlayedWordsThatRhymes.push_back(X::Text(c));
        else if (X::Is(c, "phrasePlayedStartingToRead")) phrasePlayedStartingToRead.push_back(X::Text(c));
        else if (X::Is(c, "SelectedDifficulty")) X::ReadInt(c, selectedDifficulty, R);
        else if (X::Is(c, "totalTime")) X::ReadUInt(c, totalTime, R);
        else if (X::Is(c, "lastSessionTime")) X::ReadUInt(c, lastSessionTime, R);
        else if (X::Is(c, "lastSessionDate")) X::ReadDate(c, lastSessionDate, R);
        else if (X::Is(c, "currentPurchase")) {
            // The purchase becomes an object of its own. Even if a box holds a word with the same
            // text, the two pointers differ after loading, so compare by text and not by pointer.
            currentPurchase = std::make_shared<WordData>();
            currentPurchase->ReadXml(c);
        } else if (X::Is(c, "WordBox")) ReadWords(c, wordBox_);
        else if (X::Is(c, "LetterBox")) ReadWords(c, letterBox_);
    }
    // The result is true whatever was found, also for a node without children, so it does not tell
    // a full save from an empty one.
    return true;
}
