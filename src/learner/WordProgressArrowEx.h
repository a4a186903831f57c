#pragma once
#include <pugixml.hpp>

#include <optional>
#include <string>

// The activities of the parents' statistics and of the saved purchase records.
// The word service names them WordProvider::Exercise and WordProvider::Steps.
enum class WordExercise {
    GameSoundsAndLetters = 0,
    GameTracingLetters = 1,
    GameInitialSounds = 2,
    GameWordsThatRhyme = 3,
    GameLearnToBlend = 4,
    GameShortToLongVowels = 5,
    GameWordsFactory = 6,
    GameSightWords = 7,
    GameStartingToRead = 8
};
enum class WordSteps { S1 = 0, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, S12 };

const char* WordExerciseName(WordExercise ex);
bool WordExerciseFromName(const std::string& name, WordExercise& out);
const char* WordStepsName(WordSteps step);
bool WordStepsFromName(const std::string& name, WordSteps& out);

// One exercise mark of a word's time line in a saved purchase record.
class WordProgressArrowEx {
public:
    WordExercise ex = WordExercise::GameSoundsAndLetters;
    std::optional<std::string> letter;
    bool isDone = false;

    WordProgressArrowEx() = default;
    WordProgressArrowEx(WordExercise e, bool done) : ex(e), isDone(done) {}

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);
};
