/*
 * Holds the behaviour of one word record: its progress per exercise, its order among other words
 * and its XML form. Constant tables tie XML element names to member pointers, and ExerciseIndex
 * turns an id "1".."6" into a position in the validity and finished tables, so the methods need no
 * case per exercise. WriteXml and ReadXml share those tables, so an element renamed there changes
 * on both sides at once.
 */
#include "learner/WordData.h"

#include <cstring>

#include "learner/WordRestriction.h"
#include "platform/core/Log.h"
#include "services/CultureCompare.h"
#include "services/XmlRecord.h"

using namespace vl;

namespace {

struct FlagField {
    const char* element;
    bool WordData::*field;
};

// Element order of the record, interleaved with the texts and lists below.
constexpr FlagField kValidity[] = {
    {"ex1", &WordData::validForEx1}, {"ex2", &WordData::validForEx2}, {"ex3", &WordData::validForEx3},
    {"ex4", &WordData::validForEx4}, {"ex5", &WordData::validForEx5}, {"ex6", &WordData::validForEx6},
};
// Must stay in exercise order, like kValidity: entry 0 is exercise 1 and entry 5 is exercise 6,
// because ExerciseIndex results index both tables directly.
constexpr FlagField kFinished[] = {
    {"fEx1", &WordData::finishedEx1}, {"fEx2", &WordData::finishedEx2}, {"fEx3", &WordData::finishedEx3},
    {"fEx4", &WordData::finishedEx4}, {"fEx5", &WordData::finishedEx5}, {"fEx6", &WordData::finishedEx6},
};

struct TextField {
    const char* element;
    std::optional<std::string> WordData::*field;
};
struct ListField {
    const char* element;
    WordData::TextList WordData::*field;
};
constexpr ListField kLists[] = {
    {"vowels", &WordData::vowels}, {"bannedVowels", &WordData::bannedVowels}, {"syllabs", &WordData::syllabs},
    {"audioSyllabs", &WordData::audioSyllabs}, {"sounds", &WordData::sounds}, {"bannedSounds", &WordData::bannedSounds},
};

// "1".."6" to 0..5; -1 for any other text.
int ExerciseIndex(const std::string& id) {
    // The length test comes first, so an empty id never reaches id[0] and "12" is not taken for
    // "1".
    if (id.size() != 1 || id[0] < '1' || id[0] > '6') return -1;
    return id[0] - '1';
}

}  // namespace

WordData::WordData(std::string p_Word, std::optional<std::string> p_Start)
    : word(std::move(p_Word)), start(std::move(p_Start)) {}

bool WordData::isFinished() const {
    WordRestriction* restriction = WordRestriction::Shared();
    for (const std::string& id : WordRestriction::EXERCISES) {
        // The finished flag is tested first, so the restriction is asked only about exercises
        // still open. One open and possible exercise settles the answer.
        if (!IsExerciseFinished(id) && restriction->WordIsPossibleForExercise(this, id)) return false;
    }
    return true;
}

// Gives a pointer into this record, valid only as long as the record lives, or null for an id
// outside "1".."6".
bool* WordData::FinishedFlag(const std::string& p_ExerciseId) {
    int i = ExerciseIndex(p_ExerciseId);
    return i < 0 ? nullptr : &(this->*kFinished[i].field);
}

void WordData::FinishExercise(const std::string& p_ExerciseId, bool p_Finished) {
    // An unknown id changes nothing.
    if (bool* flag = FinishedFlag(p_ExerciseId)) *flag = p_Finished;
}

bool WordData::IsExerciseFinished(const std::string& p_ExerciseId) const {
    int i = ExerciseIndex(p_ExerciseId);
    return i >= 0 && this->*kFinished[i].field;
}

bool WordData::IsValidForExercise(const std::string& p_ExerciseId) const {
    int i = ExerciseIndex(p_ExerciseId);
    return i >= 0 && this->*kValidity[i].field;
}

void WordData::WipeExs() {
    // Clears progress only: the validity flags and the claimed coin keep their values.
    for (const auto& f : kFinished) this->*f.field = false;
}

int WordData::CompareTo(const WordData& other) const { return CultureCompare::Compare(Text(), other.Text()); }

void WordData::WriteXml(pugi::xml_node node) const {
    auto text = [&](const char* name, const std::optional<std::string>& v) { XmlRecord::WriteText(node, name, v); };
    text("word", word);
    text("from", from);
    XmlRecord::WriteBool(node, "firstName", firstName);
    XmlRecord::WriteBool(node, "illustrated", illustrated);
    text("start", start);
    for (const auto& f : kValidity) XmlRecord::WriteBool(node, f.element, this->*f.field);
    XmlRecord::WriteBool(node, "fn", isFinishedCoinAlreadyClaimed);
    text("bundle61", otherWord61);
    text("bundle62", otherWord62);
    text("bundle63", otherWord63);
    for (const auto& f : kFinished) XmlRecord::WriteBool(node, f.element, this->*f.field);
    for (const auto& l : kLists) {
        // A list without a value writes no element at all, so it is still without a value when
        // read back.
        if (const TextList& list = this->*l.field) XmlRecord::WriteList(node, l.element, "item", *list);
    }
    XmlRecord::WriteInt(node, "ts", timestampNew);
}

bool WordData::ReadXml(const pugi::xml_node& node) {
    static constexpr TextField kTexts[] = {
        {"word", &WordData::word},         {"from", &WordData::from},
        {"start", &WordData::start},       {"bundle61", &WordData::otherWord61},
        {"bundle62", &WordData::otherWord62}, {"bundle63", &WordData::otherWord63},
    };
    static constexpr FlagField kFlags[] = {
        {"firstName", &WordData::firstName}, {"illustrated", &WordData::illustrated},
        {"fn", &WordData::isFinishedCoinAlreadyClaimed},
    };
    for (pugi::xml_node child : node.children()) {
        // Skips comments and loose text between the elements.
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        bool known = false;
        for (const auto& t : kTexts) {
            // Elements are recognised by name in any order, and a repeated text element overwrites
            // the earlier value.
            if (std::strcmp(name, t.element) == 0) { this->*t.field = XmlRecord::Text(child); known = true; }
        }
        // Adding 0 turns the arrays into plain pointers, since arrays of 3 and 6 entries could not
        // share one initializer list. The size is lost that way, so n restores it: 3 for kFlags, 6
        // for the two exercise tables.
        for (const auto* group : {kFlags + 0, kValidity + 0, kFinished + 0}) {
            size_t n = group == kFlags ? std::size(kFlags) : 6;
            for (size_t i = 0; i < n && !known; ++i) {
                if (std::strcmp(name, group[i].element) == 0) {
                    known = true;
                    XmlRecord::ReadBool(child, this->*group[i].field, "WordData");
                }
            }
        }
        for (const auto& l : kLists) {
            if (!known && std::strcmp(name, l.element) == 0) {
                known = true;
                this->*l.field = XmlRecord::ReadList(child, "item");
            }
        }
        // Unknown elements are ignored, and a field whose element is absent keeps its current
        // value.
        if (!known && std::strcmp(name, "ts") == 0) XmlRecord::ReadLong(child, timestampNew, "WordData");
    }
    return true;
}
