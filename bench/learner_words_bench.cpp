// Cost of the word selections over a large generated database (5,000 words)
// and a child's box of 300 words: each must stay well inside one frame.
#include <benchmark/benchmark.h>

#include "learner/CurrentKidAccess.h"
#include "learner/WordProvider.h"
#include "learner/WordRandom.h"
#include "platform/core/Log.h"

namespace {

// Generated picks from this table with i % 16 and from kVowels with i % 6, so the table sizes and
// those divisors must change together.
const char* kStarts[] = {"m", "p", "f", "l", "n", "s", "b", "t", "c", "g", "d", "v", "j", "r", "z", "ch"};
const char* kVowels[] = {"a", "i", "é", "o", "u", "e"};
const char* kSounds[] = {"ette", "eau", "on", "ch", "age", "ou", "ine", "eur",
                         "an",   "et",  "ier", "ille", "in", "oi", "elle", "ai"};

// The index alone decides each property, so the same i gives an equal word on each run. For i = 6
// the word is "mot6" starting with "b", illustrated, valid for exercises 1, 2, 5 and 6, with one
// syllable, vowels "a" and "i", and sound "ine".
WordDataPtr Generated(int i) {
    auto w = std::make_shared<WordData>("mot" + std::to_string(i), kStarts[i % 16]);
    w->illustrated = i % 4 != 0;
    w->validForEx1 = true;
    w->validForEx2 = i % 2 == 0;
    w->validForEx3 = i % 3 != 0;
    w->validForEx4 = i % 2 == 1;
    w->validForEx5 = i % 5 < 2;
    w->validForEx6 = i % 3 == 0;
    w->firstName = i % 97 == 0;
    // The second vowel moves on once in six words, so 36 words in a row cover each pair: i = 8
    // gives "é" and "i".
    w->vowels = std::vector<std::string>{kVowels[i % 6], kVowels[(i / 6) % 6]};
    w->bannedVowels = std::vector<std::string>{};
    w->syllabs = std::vector<std::string>(static_cast<size_t>(1 + i % 3), "sy");
    w->audioSyllabs = w->syllabs;
    w->sounds = std::vector<std::string>{kSounds[i % 16]};
    // The banned sound is the next one in the table, so it differs from the word's own; i = 15
    // wraps round to the first, "ette".
    w->bannedSounds = std::vector<std::string>{kSounds[(i + 1) % 16]};
    return w;
}

struct World {
    WordProvider* words;
    KidDataPtr kid = std::make_shared<KidData>();
    World() {
        vl::Log::SetEcho(false);
        WordRestriction_DEBUG_Off();
        auto db = std::make_shared<WordDB>();
        for (int i = 0; i < 5000; ++i) db->words.push_back(Generated(i));
        kid->firstname = "Léa";
        kid->state->HasBoughtFirstName = true;
        for (int i = 0; i < 300; ++i) {
            // Steps of 13 end at index 3887 for i = 299, so the remainder never wraps and the 300
            // words are distinct.
            auto boxed = kid->state->AddWordInWordBox(db->words[static_cast<size_t>(i * 13 % 5000)]);
            boxed->FinishExercise(std::to_string(1 + i % 6), true);
        }
        kid->state->AddWordInWordBox(std::make_shared<WordData>("papa", "p"));
        kid->state->AddWordInWordBox(std::make_shared<WordData>("maman", "m"));
        for (const char* id : {"1", "2", "3", "4", "5"}) {
            CompletedExercise c;
            c.exercise = id;
            c.completed = 1;
            // The list is optional and starts out possibly unset; it must exist before push_back
            // goes through it.
            if (!kid->state->completedExercises) kid->state->completedExercises.emplace();
            kid->state->completedExercises->push_back(c);
        }
        CurrentKidAccess::Override(kid);
        words = WordProvider::UseShared(db);
        // Index 10 needs the box to be filled already, so this comes after the loop above.
        words->SetWordSelected(kid->state->WordBox()[10]);
        WordRandom::Seed(1);
    }
    static void WordRestriction_DEBUG_Off();
};

// Built on the first call, which WORD_BENCH makes before its timed loop, so generating the words
// is not measured. The one world is shared: whatever a selection changes in it is still there for
// the next benchmark.
World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

#include "learner/WordRestriction.h"
// Defined down here because World is declared before the header of WordRestriction is included.
void World::WordRestriction_DEBUG_Off() { WordRestriction::DEBUG = false; }

// The text of expr is pasted into the loop, so it runs again on each pass and may use w.
// DoNotOptimize keeps the compiler from dropping a result nobody reads.
#define WORD_BENCH(name, expr)                          \
    static void name(benchmark::State& state) {         \
        WordProvider& w = *TheWorld().words;            \
        for (auto _ : state) benchmark::DoNotOptimize(expr); \
    }                                                   \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)

WORD_BENCH(StoreOffer, w.GetWordsStore());
WORD_BENCH(Exercise1, w.GetWordsExercise1());
WORD_BENCH(Exercise2Level1, w.GetWordsExercise2("p", 1));
WORD_BENCH(Exercise2Level2, w.GetWordsExercise2("p", 2));
WORD_BENCH(Exercise3Level2, w.GetWordsExercise3("a", 2));
WORD_BENCH(Exercise3Level3, w.GetWordsExercise3("a", 3));
WORD_BENCH(Exercise4Level2, w.GetWordsExercise4("ou", 2));
WORD_BENCH(Exercise5, w.GetWordsExercise5());
WORD_BENCH(Exercise6Level1, w.GetWordsExercise6(1));
WORD_BENCH(Exercise6Level2Vowels, w.GetVowelsExercise6(2));
WORD_BENCH(InitWordPlayedEx2NearlyFinished,
           w.GetWordDataUsingPredicate(WordData(), 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                       WordSource::WORDBOX_ONLY, WordPriority::NEARLY_FINISHED_FIRST));
WORD_BENCH(AvailableLetters, w.AvailableLetters());

