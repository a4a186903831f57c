/*
 * Decides which exercises a word can be played in for the current child, and picks the letter,
 * vowel or sound that an introduction names. An exercise passes when three tests agree: the word's
 * own validity for it, the child's unlocked state, and a rule per exercise id that matches the
 * word against what WordProvider has available. GetDisplayedExercises runs these tests over the
 * ids, and GetFinishedExercises and GetToDoExercises can then divide its result. No result is kept
 * between calls, so an answer holds only as long as the child's progress and the available items
 * stay the same.
 */
#include "learner/WordRestriction.h"

#include <algorithm>
#include <memory>

#include "learner/CurrentKidAccess.h"
#include "learner/WordProvider.h"
#include "learner/WordRandom.h"
#include "learner/WordText.h"
#include "platform/core/Log.h"

using namespace vl;

const WordRestriction::IdList WordRestriction::EXERCISES{"1", "2", "3", "4", "5", "6"};
std::mutex WordRestriction::sharedLock_;
std::atomic<WordRestriction*> WordRestriction::sharedInstance_{nullptr};

namespace {

bool Holds(const WordData::TextList& list, const std::string& item) {
    return list && std::find(list->begin(), list->end(), item) != list->end();
}

// Only the list's side is lower-cased here; item is compared as it stands, so it has to come in
// lower case to match. A missing list holds nothing.
bool HoldsLowerCased(const WordData::TextList& list, const std::string& item) {
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [&](const std::string& s) { return WordText::Lower(s) == item; });
}

// The keys of a map of items that are true, in its order.
std::vector<std::string> TrueKeys(const std::vector<std::pair<std::string, bool>>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, on] : map) {
        if (on) keys.push_back(key);
    }
    return keys;
}

// Picks at random among the candidates not yet played, and among all of them once each has been
// played. With "a", "e", "i" and only "a" played, the draw is between "e" and "i"; with all three
// played it is between the three again. A null played counts everything as unplayed.
std::optional<std::string> PreferUnplayed(const std::vector<std::string>& candidates, const ExerciseState* played) {
    std::vector<std::string> unplayed;
    for (const auto& c : candidates) {
        if (!played || !played->IsPlayedWith(c)) unplayed.push_back(c);
    }
    const auto& from = unplayed.empty() ? candidates : unplayed;
    // Must come before the draw: for an empty list Int(0, -1) returns 0, which would index past
    // the end.
    if (from.empty()) return std::nullopt;
    return from[static_cast<size_t>(WordRandom::Int(0, static_cast<int>(from.size()) - 1))];
}

}  // namespace

// Created on first use with double-checked locking. The release store pairs with the acquire load,
// so a thread that sees the pointer also sees a fully built object; the second load under the lock
// keeps two first callers from creating two instances.
WordRestriction* WordRestriction::Shared() {
    WordRestriction* instance = sharedInstance_.load(std::memory_order_acquire);
    if (instance) return instance;
    std::lock_guard lock(sharedLock_);
    instance = sharedInstance_.load(std::memory_order_relaxed);
    if (!instance) {
        instance = new WordRestriction();
        sharedInstance_.store(instance, std::memory_order_release);
    }
    return instance;
}

bool WordRestriction::WordIsValidForExercise(const WordData* p_Word, const std::string& p_ExerciseId) const {
    return p_Word && p_Word->IsValidForExercise(p_ExerciseId);
}

bool WordRestriction::ExerciseUnLocked(const std::string& p_ExerciseId) const {
    KidState* state = CurrentKidAccess::State();
    return state && state->IsExerciseUnlocked(p_ExerciseId);
}

// The rule per exercise id: "1" and "5" ask nothing more of the word, "2" needs an available
// letter matching its start, "3" and "6" one available vowel among its own, "4" one available
// sound. An unknown id is refused, so a new id in EXERCISES stays hidden until it gets a branch
// here.
bool WordRestriction::WordIsPossibleForSpecialExerciseRules(const WordData* p_Word,
                                                            const std::string& p_ExerciseId) const {
    if (!p_Word) return false;
    if (p_ExerciseId == "1" || p_ExerciseId == "5") return true;
    WordProvider* words = WordProvider::Shared();
    if (!words) return false;
    if (p_ExerciseId == "2") {
        if (!p_Word->start) return false;
        const std::string start = WordText::Lower(*p_Word->start);
        for (const auto& key : TrueKeys(words->AvailableLetters())) {
            if (WordText::Lower(WordText::CharacterAt(key, 0)) == start) return true;
        }
        return false;
    }
    if (p_ExerciseId == "3" || p_ExerciseId == "6") {
        for (const auto& v : words->GetListVowelAvailable()) {
            if (Holds(p_Word->vowels, v)) return true;
        }
        return false;
    }
    if (p_ExerciseId == "4") {
        for (const auto& s : TrueKeys(words->AvailableSounds())) {
            if (HoldsLowerCased(p_Word->sounds, s)) return true;
        }
        return false;
    }
    return false;
}

bool WordRestriction::WordIsPossibleForExercise(const WordData* p_Word, const std::string& p_ExerciseId) const {
    return WordIsValidForExercise(p_Word, p_ExerciseId) && ExerciseUnLocked(p_ExerciseId) &&
           WordIsPossibleForSpecialExerciseRules(p_Word, p_ExerciseId);
}

WordRestriction::IdList WordRestriction::GetDisplayedExercises(const WordData* p_WordData) const {
    // Declared outside the loop so that one scope spans the tests of all ids; it stays empty when
    // there is no provider.
    std::optional<WordProvider::AvailabilityScope> scope;
    if (WordProvider* words = WordProvider::Shared()) scope.emplace(*words);
    IdList out;
    for (const auto& id : EXERCISES) {
        if (!WordIsPossibleForExercise(p_WordData, id)) continue;
        if (DEBUG) Log::Info("WordRestriction :: GetDisplayedExercises :: Add exercise " + id);
        out.push_back(id);
    }
    return out;
}

WordRestriction::IdList WordRestriction::GetFinishedExercises(const IdList& p_ExerciseToDisplay,
                                                              const WordData* p_SelectedWord) const {
    IdList out;
    if (!p_SelectedWord) return out;
    for (const auto& id : p_ExerciseToDisplay) {
        if (!p_SelectedWord->IsExerciseFinished(id)) continue;
        if (DEBUG) Log::Info("WordRestriction :: GetFinishedExercises :: Add exercise " + id);
        out.push_back(id);
    }
    return out;
}

// The complement of GetFinishedExercises over the same list, in the same order. A null word gives
// an empty list in both, so empty here does not mean that everything is done.
WordRestriction::IdList WordRestriction::GetToDoExercises(const IdList& p_ExerciseToDisplay,
                                                          const WordData* p_SelectedWord) const {
    IdList out;
    if (!p_SelectedWord) return out;
    for (const auto& id : p_ExerciseToDisplay) {
        if (p_SelectedWord->IsExerciseFinished(id)) continue;
        if (DEBUG) Log::Info("WordRestriction :: GetToDoExercises :: Add exercise " + id);
        out.push_back(id);
    }
    return out;
}

// Applies the matching of WordIsPossibleForSpecialExerciseRules again, but returns the matching
// item instead of a yes. Exercise "2" takes the first matching letter key, unchanged in case; "3"
// and "4" draw among the matches, preferring unplayed ones. Other ids have no item, "6" included
// although it shares the vowel rule.
std::optional<std::string> WordRestriction::InitExercise(const WordData* word, const std::string& p_ExerciseId) const {
    if (!word || !word->word || word->word->empty()) return std::nullopt;
    WordProvider* words = WordProvider::Shared();
    if (!words) return std::nullopt;
    KidState* state = CurrentKidAccess::State();
    if (p_ExerciseId == "2") {
        const std::string start = WordText::Lower(word->start.value_or(""));
        for (const auto& key : TrueKeys(words->AvailableLetters())) {
            if (WordText::Lower(WordText::CharacterAt(key, 0)) == start) return key;
        }
        return std::nullopt;
    }
    if (p_ExerciseId == "3") {
        std::vector<std::string> candidates;
        for (const auto& v : words->GetListVowelAvailable()) {
            if (Holds(word->vowels, v)) candidates.push_back(v);
        }
        return PreferUnplayed(candidates, state ? &state->exercise3State : nullptr);
    }
    if (p_ExerciseId == "4") {
        std::vector<std::string> candidates;
        for (const auto& s : TrueKeys(words->AvailableSounds())) {
            if (HoldsLowerCased(word->sounds, s)) candidates.push_back(s);
        }
        return PreferUnplayed(candidates, state ? &state->exercise4State : nullptr);
    }
    return std::nullopt;
}
