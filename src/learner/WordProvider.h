#pragma once
// The word service: the word database, the selected word, and every choice of
// words the game makes (each exercise level's words, the coin store's offer,
// the letters, vowels and sounds a child may play), all made through one
// template search over the child's box, the database, or the database minus
// the box.
//
// Results are the box's or the database's own records. A search, a word set or
// an offer that finds nothing gives an empty list or null, never an entry that
// is not there; callers test for it.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "learner/BannedCharacter.h"
#include "learner/StatisticsLists.h"
#include "learner/WordDB.h"
#include "learner/WordData.h"
#include "learner/WordProgressArrowEx.h"

enum class WordSource { WORDBOX_ONLY = 0, ALL = 1, NOT_IN_WORDBOX = 2 };
enum class WordPriority { NONE = 0, NEW_FIRST = 1, NEARLY_FINISHED_FIRST = 2 };

class WordProvider {
public:
    using Exercise = WordExercise;
    using Steps = WordSteps;
    using TextList = std::vector<std::string>;

    // The service, created on first use; null (logged) while the word database
    // cannot be read, and the next call tries again.
    static WordProvider* Shared();
    // Test seams: drop the instance so the next Shared() loads again, or put one
    // over a database already read in its place.
    static void ResetShared();
    static WordProvider* UseShared(std::shared_ptr<WordDB> db);

    // A service over a database already read (tests, benchmarks).
    explicit WordProvider(std::shared_ptr<WordDB> db);

    std::shared_ptr<WordDB> wordDB;
    int ex6FirstChunkSize = 1;
    int ex6SecondChunkSize = 1;
    const TextList& G1Letters = StatisticsLists::G1Letters();
    const TextList& G2Rhymes = StatisticsLists::G2Rhymes();
    const TextList& G3Letters = StatisticsLists::G3Letters();
    const TextList& G4Consonants = StatisticsLists::G4Consonants();
    const TextList& G6Vowels = StatisticsLists::G6Vowels();
    static constexpr int nbPhrasesTotalG9 = StatisticsLists::nbPhrasesTotalG9;
    static inline bool DEBUG = false;

    const WordDataPtr& wordSelected() const { return wordSelectedField; }
    void SetWordSelected(WordDataPtr word);

    // ---- the search ----
    WordDataList GetWordDataUsingPredicate(const WordData& predicate, int number,
                                           const std::optional<std::string>& forbiddenVowel = std::nullopt,
                                           const TextList* forbiddenStart = nullptr,
                                           const std::optional<std::string>& forbiddenSound = std::nullopt,
                                           const WordDataList* listForbiddenWords = nullptr, int nbSyllabs = 0,
                                           WordSource wordSource = WordSource::WORDBOX_ONLY,
                                           WordPriority priority = WordPriority::NONE,
                                           const std::vector<BannedCharacter>* bannedCharacters = nullptr);
    WordDataPtr GetWordDataUsingString(const std::string& word);
    std::string GetDadString() const;
    std::string GetMomString() const;
    WordDataPtr GetWordDad(bool inBox);
    WordDataPtr GetWordMum(bool inBox);
    // Reads the database again and keeps it; its words (empty, with the old
    // database kept, when it no longer reads).
    WordDataList GetWordData();
    static void PrintListContent(const WordDataList& list);

    // ---- exercise word sets ----
    void InitWordPlayed(const std::string& p_ExerciseId, const TextList* selections = nullptr);
    WordDataPtr InitWordPlayedEx1();
    WordDataPtr InitWordPlayedEx5();
    WordDataList GetWordsExercise1();
    WordDataList GetWordsExercise2(const std::string& letter, int level);
    WordDataList GetWordsExercise3(const std::string& vowel, int level);
    WordDataList GetWordsExercise4(const std::string& sound, int level);
    WordDataList GetWordsExercise5();
    WordDataPtr GetSingleWordExercise5(const WordDataList& words, bool sameVowelNeeded);
    WordDataList GetWordsExercise6(int p_level);
    TextList GetConsonnantsExercise6(int p_level);
    TextList GetVowelsExercise6(int p_level, const WordDataList* bannedVowels = nullptr);
    // Null when the selected word's initial has no syllable group.
    std::optional<TextList> GetListSyllabs();
    static std::string RecoverStartLetterFromGroup(const std::string& group);
    static TextList RecoverSyllabsFromGroup(const std::string& group);
    // "" (logged) when every illustrated word is already in the box.
    std::string GetWordExercise7();

    // ---- coin store ----
    WordDataList GetWordsStore();
    WordDataList GetWordsStoreEx6(const TextList& missingVowels);

    // ---- letters, vowels and sounds ----
    static TextList GetListStart(int exercise = 0);
    static TextList GetListVowel();
    static TextList GetListVowelEx6();
    static TextList GetListSound();
    static TextList GetListSoundDisplay();
    static TextList GetExampleSounds();
    TextList GetListStartAvailable(int exercise = 0);
    TextList GetListVowelAvailable();
    TextList GetListVowelAvailableEx6();
    TextList GetListSoundsAvailable();
    // Keys in display order (letters: culture-aware order, upper case).
    std::vector<std::pair<std::string, bool>> AvailableLetters();
    std::vector<std::pair<std::string, bool>> AvailableSounds();
    static TextList GetSoundExclusionList(const std::string& sound);
    static TextList GetExcludedConsonnant(const std::string& consonnant);

    // While one lives, the availability answers are worked out once and reused:
    // a single selection looks at the same box many times. Nested uses share it.
    class AvailabilityScope {
    public:
        explicit AvailabilityScope(WordProvider& provider);
        ~AvailabilityScope();
        AvailabilityScope(const AvailabilityScope&) = delete;
        AvailabilityScope& operator=(const AvailabilityScope&) = delete;

    private:
        WordProvider& provider_;
    };

private:
    struct Availability;
    WordDataPtr wordSelectedField;
    int availabilityDepth_ = 0;
    std::unique_ptr<Availability> availability_;

    static std::mutex sharedLock_;
    static std::atomic<WordProvider*> sharedInstance_;

    Availability& Available();
    // How many box words match the template, counting no further than `max`.
    int BoxCount(const WordData& t, int max);
    WordDataPtr WordDadOrMum(const std::string& text, bool inBox);
    std::string SecondChunk(const WordData& w) const;
};
