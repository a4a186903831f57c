#pragma once
// In which exercises a word can be played now by the current child, which of
// them the child has finished or still has to do with it, and the letter,
// vowel or sound an exercise introduction announces.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "learner/WordData.h"

class WordRestriction {
public:
    using IdList = std::vector<std::string>;
    static const IdList EXERCISES;
    static inline bool DEBUG = true;

    static WordRestriction* Shared();

    bool WordIsValidForExercise(const WordData* p_Word, const std::string& p_ExerciseId) const;
    bool ExerciseUnLocked(const std::string& p_ExerciseId) const;
    bool WordIsPossibleForSpecialExerciseRules(const WordData* p_Word, const std::string& p_ExerciseId) const;
    bool WordIsPossibleForExercise(const WordData* p_Word, const std::string& p_ExerciseId) const;

    IdList GetDisplayedExercises(const WordData* p_WordData) const;
    IdList GetFinishedExercises(const IdList& p_ExerciseToDisplay, const WordData* p_SelectedWord) const;
    IdList GetToDoExercises(const IdList& p_ExerciseToDisplay, const WordData* p_SelectedWord) const;
    // The item a parametrised introduction announces; null when there is none.
    std::optional<std::string> InitExercise(const WordData* wordSelected, const std::string& p_ExerciseId) const;

private:
    static std::mutex sharedLock_;
    static std::atomic<WordRestriction*> sharedInstance_;
};
