#pragma once
// One word of the word database, and the same record kept in a child's word
// box, letter box and current purchase. Records are shared by pointer: the
// searches hand out the box's or the database's own records, and the selected
// word is recognised by identity. A box entry is always its own copy, never a
// database record (two children buying the same word must not share progress).
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WordData;
using WordDataPtr = std::shared_ptr<WordData>;
using WordDataList = std::vector<WordDataPtr>;

class WordData {
public:
    static constexpr const char* XML_ROOT = "item";
    static constexpr const char* GIFT = "gift";

    using TextList = std::optional<std::vector<std::string>>;

    std::optional<std::string> word;
    std::optional<std::string> from;
    bool firstName = false;
    bool illustrated = false;
    std::optional<std::string> start;
    bool validForEx1 = false;
    bool validForEx2 = false;
    bool validForEx3 = false;
    bool validForEx4 = false;
    bool validForEx5 = false;
    bool validForEx6 = false;
    bool isFinishedCoinAlreadyClaimed = false;
    std::optional<std::string> otherWord61;
    std::optional<std::string> otherWord62;
    std::optional<std::string> otherWord63;
    bool finishedEx1 = false;
    bool finishedEx2 = false;
    bool finishedEx3 = false;
    bool finishedEx4 = false;
    bool finishedEx5 = false;
    bool finishedEx6 = false;
    TextList vowels;
    TextList bannedVowels;
    TextList syllabs;
    TextList audioSyllabs;
    TextList sounds;
    TextList bannedSounds;
    int64_t timestampNew = 0;

    WordData() = default;
    WordData(std::string p_Word, std::optional<std::string> p_Start);

    // A record of its own with every field of this one.
    WordDataPtr Clone() const { return std::make_shared<WordData>(*this); }

    // False while some exercise is possible for the word with the current child
    // and not finished with it; true otherwise (also when none is possible).
    bool isFinished() const;
    void FinishExercise(const std::string& p_ExerciseId, bool p_Finished);
    bool IsExerciseFinished(const std::string& p_ExerciseId) const;
    void WipeExs();

    // The validity flag of an exercise id "1".."6"; false for any other id.
    bool IsValidForExercise(const std::string& p_ExerciseId) const;
    std::string Text() const { return word.value_or(""); }

    // Culture-aware order of the texts under the current locale: <0, 0, >0.
    int CompareTo(const WordData& other) const;

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);

    static inline bool DEBUG = false;

private:
    bool* FinishedFlag(const std::string& p_ExerciseId);
};
