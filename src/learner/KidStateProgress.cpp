/*
 * Holds the rules by which a child moves forward: which exercises are open, how completions and
 * coins are counted, and how words enter the word box. Words are found by their exact text, and
 * completions by exercise id. Completing an exercise, claiming a coin and replaying a word make
 * their changes inside CurrentKidAccess::ChangeAndSave, while adding a word or a sentence changes
 * the lists directly and leaves saving to the caller. Unlocking also depends on the words that
 * WordProvider still has available.
 */
#include <algorithm>

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/core/Log.h"
#include "services/DateTime.h"

using namespace vl;

namespace {

// An absent list and an unknown id both count as zero. The first entry with the id decides, which
// fits CompleteExercise, as it adds an entry only when none is found.
int CompletedCount(const std::optional<std::vector<CompletedExercise>>& list, const std::string& id) {
    if (!list) return 0;
    for (const auto& c : *list) {
        if (c.exercise == id) return c.completed;
    }
    return 0;
}

// Null entries and words without text never match, not even when the text searched for is empty.
WordDataPtr FindByText(const WordDataList& list, const std::string& text) {
    for (const auto& w : list) {
        if (w && w->word == text) return w;
    }
    return nullptr;
}

}  // namespace

// Exercise "1" needs a word in the box. The later ones need the exercise before them completed at
// least once, and all but "5" also need material to play. For "4", one completion of "3" is
// required first, then a non-empty sounds list.
bool KidState::IsExerciseUnlocked(const std::string& exerciseId) const {
    if (exerciseId == "1") return !WordBox().empty();
    static const std::pair<const char*, const char*> kPrevious[] = {
        {"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}, {"6", "5"}};
    auto it = std::find_if(std::begin(kPrevious), std::end(kPrevious),
                           [&](const auto& p) { return exerciseId == p.first; });
    // An id outside the table, such as "7", stays locked. This test must come first because
    // it->second may not be read at the end of the table.
    if (it == std::end(kPrevious) || CompletedCount(completedExercises, it->second) < 1) return false;
    if (exerciseId == "5") return true;
    // The others need something still available to play.
    WordProvider* words = WordProvider::Shared();
    if (!words) return false;
    if (exerciseId == "2") return !words->GetListStartAvailable(2).empty();
    if (exerciseId == "3") return !words->GetListVowelAvailable().empty();
    if (exerciseId == "4") return !words->GetListSoundsAvailable().empty();
    // Just "6" gets this far. It needs both amounts: 4 vowel items with 5 start items keep it
    // locked, 4 with 6 open it.
    return words->GetListVowelAvailable().size() >= 4 && words->GetListStartAvailable(6).size() >= 6;
}

int KidState::GetCompletedNumberForExercise(const std::string& exerciseId) {
    // Asking for a count creates the missing list, which is why the method is not const. A later
    // save then contains an empty "CompletedExercises" element.
    if (!completedExercises) completedExercises.emplace();
    return CompletedCount(completedExercises, exerciseId);
}

void KidState::CompleteExercise(const std::string& p_ExerciseID, const WordDataPtr& p_CurrentWord) {
    if (DEBUG) Log::Info("KidState :: CompleteExercise " + p_ExerciseID);
    CurrentKidAccess::ChangeAndSave([&] {
        if (!completedExercises) completedExercises.emplace();
        auto it = std::find_if(completedExercises->begin(), completedExercises->end(),
                               [&](const CompletedExercise& c) { return c.exercise == p_ExerciseID; });
        if (it != completedExercises->end()) {
            ++it->completed;
        } else {
            CompletedExercise entry;
            entry.exercise = p_ExerciseID;
            entry.completed = 1;
            completedExercises->push_back(entry);
        }
        // The completion counts for the child even without a word; the word's own progress is an
        // extra step.
        if (p_CurrentWord) p_CurrentWord->FinishExercise(p_ExerciseID, true);
    });
}

void KidState::CompleteWordTimeLine(const WordDataPtr& p_CurrentWord) {
    if (DEBUG) Log::Info("Reward gold !");
    CurrentKidAccess::ChangeAndSave([&] {
        ++rewardGold;
        if (p_CurrentWord) p_CurrentWord->isFinishedCoinAlreadyClaimed = true;
    });
}

WordDataPtr KidState::ReplayWordTimeLine(const WordData* p_WordData) {
    WordDataPtr entry;
    CurrentKidAccess::ChangeAndSave([&] {
        // The text is checked before the search, so a null word or one without text leaves the
        // entry null, and null is returned.
        if (p_WordData && p_WordData->word) entry = FindByText(WordBox(), *p_WordData->word);
        if (entry) {
            entry->isFinishedCoinAlreadyClaimed = false;
            entry->WipeExs();
        }
    });
    return entry;
}

WordDataPtr KidState::AddWordInWordBox(const WordDataPtr& word) {
    if (!word || !word->word) {
        Log::Warning("KidState :: AddWordInWordBox :: a word without text is not boxed");
        return nullptr;
    }
    // Looked up before copying, so adding a word twice returns the existing entry with its
    // progress and time stamp untouched.
    if (WordDataPtr boxed = FindByText(WordBox(), *word->word)) return boxed;
    // The box keeps a copy of its own: the database record (or another child's)
    // must never carry this child's progress.
    WordDataPtr copy = word->Clone();
    copy->timestampNew = DateTime::Now().Ticks();
    // The source may carry finished exercises, and the copy has to start without them.
    copy->WipeExs();
    WordBox().push_back(copy);
    return copy;
}

// The word box goes first: when both boxes hold the text, the entry with the child's own progress
// is returned.
WordDataPtr KidState::GetWordStatus(const std::string& p_Word) const {
    if (WordDataPtr w = FindByText(WordBox(), p_Word)) return w;
    return FindByText(LetterBox(), p_Word);
}

int KidState::GetWordsBoughtCount() const {
    return static_cast<int>(std::count_if(WordBox().begin(), WordBox().end(), [](const WordDataPtr& w) {
        // A word without an origin counts as bought. A box with one gift, one word without origin
        // and one null entry gives 1.
        return w && (!w->from || *w->from != WordData::GIFT);
    }));
}

// Keeps each sentence once, by exact text, in the order of first play.
void KidState::AddSentenceG7(const std::string& pSentence) {
    if (std::find(sentencesPlayedG7.begin(), sentencesPlayedG7.end(), pSentence) == sentencesPlayedG7.end())
        sentencesPlayedG7.push_back(pSentence);
}

// Compares box sizes alone, and a tie counts as more advanced: with 3 words on both sides, each
// child is "more advanced" than the other.
bool KidState::IsMoreAdvancedThan(const KidState& other) const { return WordBox().size() >= other.WordBox().size(); }
