#pragma once
// A child's progress: coins, word box and letter box, completed exercises,
// what was played in each exercise, tracing and sentence progress, tutorial
// counters and play times. Saved inside the child's profile ("state") and sent
// to the server alone (root "KidState").
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "learner/AbstractKidState.h"
#include "learner/CompletedExercise.h"
#include "learner/ExerciseState.h"
#include "learner/WordBoughtList.h"
#include "learner/WordData.h"
#include "services/DateTime.h"

class KidState : public AbstractKidState {
public:
    static constexpr const char* XML_ROOT = "KidState";

    WordBoughtList wbl;
    int rewardGold = 1;
    std::optional<std::vector<CompletedExercise>> completedExercises;
    bool HasBoughtFirstName = false;
    int menuDaDTutorialPlayed = 0;
    int exercise1DaDTutorialPlayed = 0;
    ExerciseState exercise2State;
    ExerciseState exercise3State;
    ExerciseState exercise4State;
    std::vector<std::string> lettersAlreadyDrawn;
    std::vector<std::string> sentencesPlayedG7;
    std::vector<std::string> lettersPlayedSoundsAndLetters;
    std::vector<std::string> lettersPlayedTracingLetters;
    std::vector<std::string> lettersPlayedInitialSounds;
    std::vector<std::string> lettersPlayedShortToLongVowels;
    std::vector<std::string> rhymesPlayedWordsThatRhymes;
    std::vector<std::string> phrasePlayedStartingToRead;
    int selectedDifficulty = 0;
    uint32_t totalTime = 0;
    uint32_t lastSessionTime = 0;
    DateTime lastSessionDate;
    WordDataPtr currentPurchase;
    // Never saved: cleared when the store has nothing left to offer.
    bool HasPlayedEndGame = true;

    // The child's own words and the gift words waiting in the mail box.
    WordDataList& WordBox() { return wordBox_; }
    const WordDataList& WordBox() const { return wordBox_; }
    WordDataList& LetterBox() { return letterBox_; }
    const WordDataList& LetterBox() const { return letterBox_; }

    void WriteXml(pugi::xml_node node) const;
    bool ReadXml(const pugi::xml_node& node);

    // Progress rules (KidStateProgress.cpp)
    // --- declarations of the progress rules go here; defined in KidStateProgress.cpp ---
    // Whether the child may open the exercise "1".."6" now.
    bool IsExerciseUnlocked(const std::string& exerciseId) const;
    int GetCompletedNumberForExercise(const std::string& exerciseId);
    // Counts the completion, finishes the exercise on the word (when given), marks the child changed and saves.
    void CompleteExercise(const std::string& p_ExerciseID, const WordDataPtr& p_CurrentWord);
    // The coin of a finished word: one more coin, the word's coin flag set, marked and saved.
    void CompleteWordTimeLine(const WordDataPtr& p_CurrentWord);
    // Clears the coin and finished flags of the box entry with the same text; marked and saved even without one.
    WordDataPtr ReplayWordTimeLine(const WordData* p_WordData);
    // Boxes a copy of the word, stamped now with no exercise finished, unless a word with its text is
    // already boxed; returns the box entry of that text (null for a word without text). Callers save.
    WordDataPtr AddWordInWordBox(const WordDataPtr& word);
    WordDataPtr GetWordStatus(const std::string& p_Word) const;
    int GetWordsBoughtCount() const;
    void AddSentenceG7(const std::string& pSentence);
    bool IsMoreAdvancedThan(const KidState& other) const override;
    // --- end of progress rules ---

private:
    WordDataList wordBox_;
    WordDataList letterBox_;
    bool DEBUG = false;
};
