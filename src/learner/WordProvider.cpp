/*
 * Chooses the words for the exercises and the coin store. Nearly every choice fills in a WordData
 * as a template and passes it to GetWordDataUsingPredicate, which filters the child's box or the
 * database, orders the matches, moves the selected word to the front and cuts the list.
 * InitWordPlayed sets that selected word, and the exercise methods then build their sets around
 * it, so it has to run before them. Letters, vowels and sounds come from AppSettings texts, and
 * the lists of those the box can already serve are cached while an AvailabilityScope is open.
 */
#include "learner/WordProvider.h"

#include <algorithm>
#include <unordered_set>

#include "learner/CurrentKidAccess.h"
#include "learner/NameProvider.h"
#include "learner/WordRandom.h"
#include "learner/WordText.h"
#include "platform/core/Log.h"
#include "services/AppSettings.h"
#include "services/CultureCompare.h"

using namespace vl;

namespace {

using TextList = WordProvider::TextList;

bool Contains(const TextList& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// True for an empty wanted list: a template with an empty list only asks that the word has a list
// at all.
bool ContainsAll(const TextList& list, const TextList& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& t) { return Contains(list, t); });
}

bool ContainsAny(const TextList& list, const TextList& some) {
    return std::any_of(some.begin(), some.end(), [&](const std::string& t) { return Contains(list, t); });
}

TextList SpecificList(const char* key, char separator = ',') {
    std::string text = AppSettings::SpecificText(key);
    // An empty setting gives an empty list without going through Split.
    if (text.empty()) return {};
    return WordText::Split(text, separator);
}

// The other members of the first group (groups separated by ";") whose text holds `item`.
TextList ExclusionGroup(const char* key, const std::string& item) {
    for (const std::string& group : SpecificList(key, ';')) {
        // The text of the whole group is searched, and the first group that passes ends the loop,
        // so the order of groups in the setting matters.
        if (group.find(item) == std::string::npos) continue;
        TextList members = WordText::Split(group, ',');
        auto it = std::find(members.begin(), members.end(), item);
        if (it != members.end()) members.erase(it);
        return members;
    }
    return {};
}

// Works on its own copy of the list, so the caller's list is unchanged. The remaining entries keep
// their order.
TextList Without(TextList list, const TextList& removed) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const std::string& t) { return Contains(removed, t); }),
               list.end());
    return list;
}

// Sets one flag, or none for a number outside 1 to 6. The search ignores flags that are false, so
// ValidFor(2) also accepts words that are valid for other exercises as well.
WordData ValidFor(int exercise) {
    WordData t;
    t.validForEx1 = exercise == 1;
    t.validForEx2 = exercise == 2;
    t.validForEx3 = exercise == 3;
    t.validForEx4 = exercise == 4;
    t.validForEx5 = exercise == 5;
    t.validForEx6 = exercise == 6;
    return t;
}

// A record with text only and no exercise flags, used to show a sound or an example among real
// words.
WordDataPtr Bare(const std::string& text) {
    auto w = std::make_shared<WordData>();
    w->word = text;
    return w;
}

void Append(WordDataList& to, const WordDataList& from) { to.insert(to.end(), from.begin(), from.end()); }

// Index 0 to 5 stands for exercise 1 to 6, without a range check. The local array holds only
// addresses, and the returned pointer leads into w, so it is valid as long as w is.
const bool* ValidityFlags(const WordData& w, int i) {
    const bool* flags[] = {&w.validForEx1, &w.validForEx2, &w.validForEx3,
                           &w.validForEx4, &w.validForEx5, &w.validForEx6};
    return flags[i];
}
const bool* FinishedFlags(const WordData& w, int i) {
    const bool* flags[] = {&w.finishedEx1, &w.finishedEx2, &w.finishedEx3,
                           &w.finishedEx4, &w.finishedEx5, &w.finishedEx6};
    return flags[i];
}

const WordDataList& EmptyBox() {
    // Static, because CurrentBox returns a reference that must outlive the call.
    static const WordDataList empty;
    return empty;
}

// The current child's box; a search without a current child sees an empty box.
const WordDataList& CurrentBox() {
    KidState* state = CurrentKidAccess::State();
    return state ? state->WordBox() : EmptyBox();
}

// Every rule of the search but the forbidden words.
struct Matcher {
    // The template and several options are held by reference, so they must outlive the matcher.
    // Both users create it on the stack next to their arguments.
    const WordData& t;
    WordSource source;
    const std::optional<std::string>& forbiddenVowel;
    const TextList* forbiddenStart;
    const std::optional<std::string>& forbiddenSound;
    int nbSyllabs;
    const std::vector<BannedCharacter>* banned;
    std::optional<std::string> trimmedWord;

    // Rules run in sequence and the first failure rejects the word. A rule the template leaves
    // unset is skipped. Where a value is demanded, a word lacking that list fails; where a value
    // is forbidden, a word lacking it passes.
    bool operator()(const WordData& w) const {
        for (int i = 0; i < 6; ++i) {
            if (*ValidityFlags(t, i) && !*ValidityFlags(w, i)) return false;
        }
        // Both sides are trimmed but otherwise compared exactly, including case.
        if (trimmedWord && (!w.word || WordText::Trim(*w.word) != *trimmedWord)) return false;
        // Outside the box the flag must be equal, so a template that leaves firstName false never
        // finds first names in the database. Within the box the flag is ignored.
        if (source != WordSource::WORDBOX_ONLY && w.firstName != t.firstName) return false;
        // Works one way only: a template without illustrated accepts words with and without a
        // picture.
        if (t.illustrated && !w.illustrated) return false;
        if (t.start && w.start != t.start) return false;
        if (banned && !banned->empty()) {
            const std::string text = w.Text();
            for (const auto& b : *banned) {
                if (!b.isWordValid(text)) return false;
            }
        }
        if (forbiddenStart && w.start && Contains(*forbiddenStart, *w.start)) return false;
        if (nbSyllabs > 0 && (!w.syllabs || static_cast<int>(w.syllabs->size()) != nbSyllabs)) return false;
        if (t.vowels && (!w.vowels || !ContainsAll(*w.vowels, *t.vowels))) return false;
        // Looks at the word's own bannedVowels list, whereas forbiddenVowel below looks at the
        // vowels it holds. Callers wanting words without a vowel pass both.
        if (t.bannedVowels && w.bannedVowels && ContainsAny(*w.bannedVowels, *t.bannedVowels)) return false;
        if (forbiddenVowel && w.vowels && Contains(*w.vowels, *forbiddenVowel)) return false;
        if (t.syllabs && (!w.syllabs || !ContainsAll(*w.syllabs, *t.syllabs))) return false;
        if (t.sounds && (!w.sounds || !ContainsAll(*w.sounds, *t.sounds))) return false;
        if (forbiddenSound && w.sounds && Contains(*w.sounds, *forbiddenSound)) return false;
        if (t.bannedSounds && w.bannedSounds && ContainsAny(*w.bannedSounds, *t.bannedSounds)) return false;
        return true;
    }
};

// Ranks a word for NEARLY_FINISHED_FIRST; higher comes first. It counts the finished exercises
// other than the requested one.
float NearlyFinishedScore(const WordData& t, const WordData& w) {
    int requested = -1;
    bool allDone = true;
    for (int i = 0; i < 6; ++i) {
        if (!*ValidityFlags(t, i)) continue;
        if (requested < 0) requested = i;
        if (!*FinishedFlags(w, i)) allDone = false;
    }
    if (requested < 0) requested = 5;
    // With the requested exercise already finished, the word drops to the bottom but stays in the
    // result, so it can still be chosen when nothing better exists.
    if (allDone) return 0.0f;
    int done = 0;
    for (int i = 0; i < 6; ++i) {
        if (i != requested && *FinishedFlags(w, i)) ++done;
    }
    const float count = 6.0f;
    // An unfinished word scores its count plus a small bonus, a finished one only a sixth of its
    // count. With three others done that is about 3.08 against 0.5, and a finished word stays
    // below 1 even with five done.
    return w.isFinished() ? static_cast<float>(done) / count : static_cast<float>(done) + 0.5f / count;
}

}  // namespace

// ---------------------------------------------------------------- instance

std::mutex WordProvider::sharedLock_;
// Atomic so that Shared can read it without the lock. Creation and replacement happen under
// sharedLock_.
std::atomic<WordProvider*> WordProvider::sharedInstance_{nullptr};

// No value means not computed yet, which differs from an empty list, a valid result when the box
// can serve nothing.
struct WordProvider::Availability {
    std::optional<TextList> start0, start6, vowels, vowelsEx6, sounds;
};

// Creates the instance on first use. The first test avoids the lock once the instance exists; the
// second, under the lock, stops two threads from both creating one. The release store pairs with
// the acquire load, so a thread that sees the pointer also sees the finished object.
WordProvider* WordProvider::Shared() {
    WordProvider* instance = sharedInstance_.load(std::memory_order_acquire);
    if (instance) return instance;
    std::lock_guard lock(sharedLock_);
    instance = sharedInstance_.load(std::memory_order_relaxed);
    if (!instance) {
        auto db = WordDB::Load();
        if (!db) {
            Log::Error("WordProvider :: Shared :: the word database cannot be read, no word service");
            // Nothing is stored on failure, so the next call tries the load again. Callers have to
            // expect null.
            return nullptr;
        }
        instance = new WordProvider(std::move(db));
        sharedInstance_.store(instance, std::memory_order_release);
    }
    return instance;
}

// Deletes the instance, so pointers obtained earlier from Shared become invalid. Does nothing
// harmful without an instance, as deleting null is allowed.
void WordProvider::ResetShared() {
    std::lock_guard lock(sharedLock_);
    delete sharedInstance_.exchange(nullptr);
}

// Replaces the instance with one on the given database and deletes the old one, which invalidates
// earlier pointers to it.
WordProvider* WordProvider::UseShared(std::shared_ptr<WordDB> db) {
    std::lock_guard lock(sharedLock_);
    delete sharedInstance_.exchange(new WordProvider(std::move(db)));
    return sharedInstance_.load();
}

// A null database becomes an empty one, so wordDB can be used without a test. The language is read
// here to size the exercise 6 chunks: with an initial of one character, "cat" splits into "c" and
// "at" in English, and other languages take one character for the second chunk.
WordProvider::WordProvider(std::shared_ptr<WordDB> db) : wordDB(db ? std::move(db) : std::make_shared<WordDB>()) {
    const bool english = AppSettings::defaultLanguage == vl::SystemLanguage::English;
    ex6FirstChunkSize = 1;
    ex6SecondChunkSize = english ? 2 : 1;
}

// Passing null clears the selection, which InitWordPlayed needs before it will choose again.
void WordProvider::SetWordSelected(WordDataPtr word) {
    if (DEBUG) Log::Info("WordProvider :: set wordSelected : " + (word ? word->Text() : std::string("null")));
    wordSelectedField = std::move(word);
}

// Scopes nest: only the outermost creates the cache and only its end discards it. InitWordPlayed
// opens one and the search inside opens another, so the depth goes 1, 2, 1, 0 and both share one
// cache. The box should not change while a scope is open, or the cached lists go stale.
WordProvider::AvailabilityScope::AvailabilityScope(WordProvider& provider) : provider_(provider) {
    if (provider_.availabilityDepth_++ == 0) provider_.availability_ = std::make_unique<Availability>();
}

WordProvider::AvailabilityScope::~AvailabilityScope() {
    if (--provider_.availabilityDepth_ == 0) provider_.availability_.reset();
}

// ---------------------------------------------------------------- search

WordDataList WordProvider::GetWordDataUsingPredicate(const WordData& predicate, int number,
                                                     const std::optional<std::string>& forbiddenVowel,
                                                     const TextList* forbiddenStart,
                                                     const std::optional<std::string>& forbiddenSound,
                                                     const WordDataList* listForbiddenWords, int nbSyllabs,
                                                     WordSource wordSource, WordPriority priority,
                                                     const std::vector<BannedCharacter>* bannedCharacters) {
    // Callers pass a remainder such as 4 minus the words they have, which may be 0, so this is a
    // normal case and not an error.
    if (number <= 0) return {};
    // Words are barred by text and not by pointer, because a box entry is a copy and would never
    // equal its database record.
    std::unordered_set<std::string> forbidden;
    if (listForbiddenWords) {
        for (const auto& w : *listForbiddenWords) {
            if (w && w->word) forbidden.insert(*w->word);
        }
    }
    const WordDataList& box = CurrentBox();
    if (wordSource == WordSource::NOT_IN_WORDBOX) {
        for (const auto& w : box) {
            if (w && w->word) forbidden.insert(*w->word);
        }
    }
    // Only WORDBOX_ONLY reads the box. ALL and NOT_IN_WORDBOX both return database records, the
    // latter without those whose text the box holds.
    const WordDataList& candidates = wordSource == WordSource::WORDBOX_ONLY ? box : wordDB->words;

    Matcher match{predicate, wordSource, forbiddenVowel, forbiddenStart, forbiddenSound, nbSyllabs, bannedCharacters,
                  predicate.word ? std::optional(WordText::Trim(*predicate.word)) : std::nullopt};
    WordDataList kept;
    for (const auto& w : candidates) {
        if (!w) continue;
        // A record without text cannot be barred this way and goes on to the other rules.
        if (w->word && forbidden.count(*w->word)) continue;
        if (match(*w)) kept.push_back(w);
    }

    switch (priority) {
        case WordPriority::NONE:
            // Shuffled so that the cut to number below picks at random.
            WordRandom::Shuffle(kept);
            break;
        case WordPriority::NEW_FIRST:
            // Newest first. The stable sort leaves words with equal timestamps in the order of the
            // candidates.
            std::stable_sort(kept.begin(), kept.end(),
                             [](const WordDataPtr& a, const WordDataPtr& b) { return a->timestampNew > b->timestampNew; });
            break;
        case WordPriority::NEARLY_FINISHED_FIRST: {
            // Shuffling before a stable sort leaves words with equal scores in random order, so
            // the same one does not win each time.
            WordRandom::Shuffle(kept);
            // Scoring calls isFinished on the words one by one; with the scope open, availability
            // lists needed meanwhile are computed at most once.
            AvailabilityScope scope(*this);
            std::vector<std::pair<float, WordDataPtr>> scored;
            scored.reserve(kept.size());
            // Scores are computed once per word before sorting and not in the comparison, which
            // runs far more often.
            for (auto& w : kept) scored.emplace_back(NearlyFinishedScore(predicate, *w), w);
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            for (size_t i = 0; i < kept.size(); ++i) kept[i] = scored[i].second;
            break;
        }
    }

    // Moves the selected word, found by pointer, to the front while the others keep their order:
    // a, b, S, c becomes S, a, b, c. This comes before the cut, so it survives even when number is
    // 1. A selected word that failed a rule is not brought back.
    if (wordSelectedField) {
        auto it = std::find(kept.begin(), kept.end(), wordSelectedField);
        if (it != kept.end() && it != kept.begin()) std::rotate(kept.begin(), it, it + 1);
    }
    if (static_cast<int>(kept.size()) > number) kept.resize(number);
    return kept;
}

// Counts the box words that fit the template but stops at max: with five matches and max 2 the
// result is 2. Callers therefore compare with the max they passed, and read equality as "at least
// that many". Expects max to be 1 or more.
int WordProvider::BoxCount(const WordData& t, int max) {
    std::optional<std::string> none;
    Matcher match{t, WordSource::WORDBOX_ONLY, none, nullptr, none, 0, nullptr,
                  t.word ? std::optional(WordText::Trim(*t.word)) : std::nullopt};
    int n = 0;
    for (const auto& w : CurrentBox()) {
        if (w && match(*w) && ++n >= max) break;
    }
    return n;
}

// Searches the database by trimmed text. First names are not found this way, since the template
// leaves firstName false.
WordDataPtr WordProvider::GetWordDataUsingString(const std::string& word) {
    WordData t;
    t.word = word;
    WordDataList found = GetWordDataUsingPredicate(t, 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                                   WordSource::ALL, WordPriority::NONE);
    if (found.empty()) {
        Log::Error("Word Not Found");
        return nullptr;
    }
    return found.front();
}

std::string WordProvider::GetDadString() const { return AppSettings::SpecificText("daddy"); }
std::string WordProvider::GetMomString() const { return AppSettings::SpecificText("mommy"); }

// With inBox false the box words are excluded, so null can also mean that the child already has
// the word. An empty text returns at once instead of searching for a word with no text.
WordDataPtr WordProvider::WordDadOrMum(const std::string& text, bool inBox) {
    if (text.empty()) return nullptr;
    WordData t;
    t.word = text;
    WordDataList found =
        GetWordDataUsingPredicate(t, 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                  inBox ? WordSource::WORDBOX_ONLY : WordSource::NOT_IN_WORDBOX, WordPriority::NONE);
    return found.empty() ? nullptr : found.front();
}

WordDataPtr WordProvider::GetWordDad(bool inBox) { return WordDadOrMum(GetDadString(), inBox); }
WordDataPtr WordProvider::GetWordMum(bool inBox) { return WordDadOrMum(GetMomString(), inBox); }

// Reads the asset again. Records handed out before stay alive through their shared pointers but
// are no longer those in the database, so a selected database record is not recognised by pointer
// in later searches.
WordDataList WordProvider::GetWordData() {
    if (auto db = WordDB::Load()) wordDB = std::move(db);
    else Log::Error("WordProvider :: GetWordData :: reload failed, keeping the database in memory");
    return wordDB->words;
}

void WordProvider::PrintListContent(const WordDataList& list) {
    std::string line = "WordDataList = ";
    for (const auto& w : list) line += (w ? w->Text() : std::string()) + ", ";
    Log::Info(line);
}

// ---------------------------------------------------------------- letters, vowels and sounds

TextList WordProvider::GetListStart(int exercise) {
    // Only 6 has its own letters; any other number, including the 0 used by the store, gives those
    // of exercise 2.
    return SpecificList(exercise == 6 ? "exercise6.letters" : "exercise2.letters");
}
TextList WordProvider::GetListVowel() { return SpecificList("exercise3.vowels"); }
TextList WordProvider::GetListVowelEx6() { return SpecificList("exercise6.vowels"); }
TextList WordProvider::GetListSound() { return SpecificList("exercise4.sounds"); }
TextList WordProvider::GetListSoundDisplay() { return SpecificList("exercise4.soundsDisplay"); }
TextList WordProvider::GetExampleSounds() { return SpecificList("exercise4.sound_examples"); }

// Returns the scope's cache or, without a scope, a per-thread object emptied on each call, so
// nothing is remembered then. In that case the next call on the same thread clears what the
// reference shows.
WordProvider::Availability& WordProvider::Available() {
    static thread_local Availability uncached;
    if (availability_) return *availability_;
    uncached = Availability{};
    return uncached;
}

// Letters for which the box holds at least two words valid for exercise 2. The two letter lists
// have separate cache slots, since they come from different settings.
TextList WordProvider::GetListStartAvailable(int exercise) {
    auto& cached = exercise == 6 ? Available().start6 : Available().start0;
    if (cached) return *cached;
    TextList out;
    for (const std::string& letter : GetListStart(exercise)) {
        WordData t = ValidFor(2);
        t.start = letter;
        // BoxCount stops at 2, so equality with 2 means two or more.
        if (BoxCount(t, 2) == 2) out.push_back(letter);
    }
    cached = out;
    return out;
}

TextList WordProvider::GetListVowelAvailable() {
    auto& cached = Available().vowels;
    if (cached) return *cached;
    TextList out;
    for (const std::string& vowel : GetListVowel()) {
        WordData t = ValidFor(3);
        t.vowels = TextList{vowel};
        if (BoxCount(t, 2) == 2) out.push_back(vowel);
    }
    cached = out;
    return out;
}

// Same count as GetListVowelAvailable, also over words valid for exercise 3; only the list of
// vowels and the cache slot differ.
TextList WordProvider::GetListVowelAvailableEx6() {
    auto& cached = Available().vowelsEx6;
    if (cached) return *cached;
    TextList out;
    for (const std::string& vowel : GetListVowelEx6()) {
        WordData t = ValidFor(3);
        t.vowels = TextList{vowel};
        if (BoxCount(t, 2) == 2) out.push_back(vowel);
    }
    cached = out;
    return out;
}

// Tests the display sounds, so an entry of that setting must be spelled exactly as in the words'
// sounds lists to count.
TextList WordProvider::GetListSoundsAvailable() {
    auto& cached = Available().sounds;
    if (cached) return *cached;
    TextList out;
    for (const std::string& sound : GetListSoundDisplay()) {
        WordData t = ValidFor(4);
        t.sounds = TextList{sound};
        if (BoxCount(t, 2) == 2) out.push_back(sound);
    }
    cached = out;
    return out;
}

// Gives every exercise 2 letter, sorted for the culture and in upper case, with whether the box
// can serve it. Both sides are put in upper case so that the comparison does not depend on how the
// setting writes them.
std::vector<std::pair<std::string, bool>> WordProvider::AvailableLetters() {
    TextList letters = GetListStart(0);
    std::stable_sort(letters.begin(), letters.end(), CultureCompare::Less);
    TextList available;
    for (const auto& l : GetListStartAvailable(0)) available.push_back(WordText::Upper(l));
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& l : letters) {
        std::string key = WordText::Upper(l);
        out.emplace_back(key, Contains(available, key));
    }
    return out;
}

// Keeps the order of the setting, unlike AvailableLetters, which sorts.
std::vector<std::pair<std::string, bool>> WordProvider::AvailableSounds() {
    TextList available = GetListSoundsAvailable();
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& s : GetListSoundDisplay()) out.emplace_back(s, Contains(available, s));
    return out;
}

TextList WordProvider::GetSoundExclusionList(const std::string& sound) {
    return ExclusionGroup("exercise4.sound_exclusions", sound);
}

TextList WordProvider::GetExcludedConsonnant(const std::string& consonnant) {
    return ExclusionGroup("exercise6.sound_exclusions", consonnant);
}

// ---------------------------------------------------------------- exercise word sets

void WordProvider::InitWordPlayed(const std::string& p_ExerciseId, const TextList* selections) {
    // An existing selection stands. It must be cleared with SetWordSelected before another word
    // can be chosen.
    if (wordSelectedField) return;
    std::optional<std::string> sel;
    if (selections && !selections->empty()) sel = selections->front();
    if (DEBUG) {
        Log::Info("WordProvider :: InitWordPlayed :: p_ExerciseId " + p_ExerciseId + ", selection " +
                  sel.value_or(""));
    }
    AvailabilityScope scope(*this);
    // Takes the best box word for the template, preferring words close to being finished.
    auto firstOfBox = [&](const WordData& t, const TextList* forbiddenStart = nullptr) {
        WordDataList found = GetWordDataUsingPredicate(t, 1, std::nullopt, forbiddenStart, std::nullopt, nullptr, 0,
                                                       WordSource::WORDBOX_ONLY, WordPriority::NEARLY_FINISHED_FIRST);
        return found.empty() ? nullptr : found.front();
    };
    WordDataPtr chosen;
    if (p_ExerciseId == "1") {
        chosen = InitWordPlayedEx1();
    } else if (p_ExerciseId == "2") {
        WordData t = ValidFor(2);
        // Without a selection start stays unset, so any initial is accepted. Exercises 3 and 4
        // differ: without a selection they choose nothing.
        t.start = sel;
        chosen = firstOfBox(t);
    } else if (p_ExerciseId == "3") {
        // Without a chosen vowel no word can hold it.
        WordData t = ValidFor(3);
        t.vowels = TextList{sel.value_or("")};
        if (sel) chosen = firstOfBox(t);
    } else if (p_ExerciseId == "4") {
        WordData t = ValidFor(4);
        t.sounds = TextList{sel.value_or("")};
        if (sel) chosen = firstOfBox(t);
    } else if (p_ExerciseId == "5") {
        chosen = InitWordPlayedEx5();
    } else if (p_ExerciseId == "6") {
        // Words starting with "c" are kept out as the word to play in exercise 6.
        TextList forbiddenStart{"c"};
        chosen = firstOfBox(ValidFor(6), &forbiddenStart);
    } else {
        // An unknown id leaves before SetWordSelected, so the selection is untouched.
        return;
    }
    if (!chosen) Log::Warning("WordProvider :: InitWordPlayed :: no word of the box for exercise " + p_ExerciseId);
    SetWordSelected(chosen);
}

// Tries the child's own first name, then dad, then mum, each only while exercise 1 is not finished
// with it, and then the best remaining box word. That last search may return a finished word when
// the box has nothing else.
WordDataPtr WordProvider::InitWordPlayedEx1() {
    KidData* kid = CurrentKidAccess::Kid();
    if (kid && kid->state && kid->state->HasBoughtFirstName) {
        WordData t = ValidFor(1);
        t.word = WordText::Trim(kid->firstname.value_or(""));
        // Needed because a search outside the box only matches first names if the template is
        // marked as one.
        t.firstName = true;
        WordDataList found = GetWordDataUsingPredicate(t, 1);
        if (!found.empty() && !found.front()->finishedEx1) return found.front();
    }
    if (auto dad = GetWordDad(true); dad && !dad->finishedEx1) return dad;
    if (auto mum = GetWordMum(true); mum && !mum->finishedEx1) return mum;
    WordDataList found = GetWordDataUsingPredicate(ValidFor(1), 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                                   WordSource::WORDBOX_ONLY, WordPriority::NEARLY_FINISHED_FIRST);
    return found.empty() ? nullptr : found.front();
}

// Same order as exercise 1 without the first name, judged by finishedEx5. The general search
// demands exactly two syllables; dad and mum are taken without that test.
WordDataPtr WordProvider::InitWordPlayedEx5() {
    if (auto dad = GetWordDad(true); dad && !dad->finishedEx5) return dad;
    if (auto mum = GetWordMum(true); mum && !mum->finishedEx5) return mum;
    WordDataList found = GetWordDataUsingPredicate(ValidFor(5), 1, std::nullopt, nullptr, std::nullopt, nullptr, 2,
                                                   WordSource::WORDBOX_ONLY, WordPriority::NEARLY_FINISHED_FIRST);
    return found.empty() ? nullptr : found.front();
}

// Aims at four words: the selected one first, if valid, then others. With a selected word the
// first search asks for three.
WordDataList WordProvider::GetWordsExercise1() {
    const WordDataPtr sel = wordSelectedField;
    WordDataList list;
    if (sel && sel->validForEx1) list.push_back(sel);
    // The list is also passed as forbidden words, so nothing is picked twice. The search is
    // complete before Append changes the list.
    Append(list, GetWordDataUsingPredicate(ValidFor(1), 4 - static_cast<int>(list.size()), std::nullopt, nullptr,
                                           std::nullopt, &list));
    // The ordinary words just found are dropped and only the selected name is kept, so the block
    // below adds up to three first names.
    if (sel && sel->firstName) {
        // A first name is played among other first names only.
        bool had = !list.empty() && list.front() == sel;
        list.clear();
        if (had) list.push_back(sel);
    }
    // Also serves an ordinary selection when fewer than four words were found: first names fill
    // the gap.
    if (list.size() <= 3) {
        WordData t = ValidFor(1);
        t.firstName = true;
        Append(list, GetWordDataUsingPredicate(t, 4 - static_cast<int>(list.size()), std::nullopt, nullptr,
                                               std::nullopt, &list, 0, WordSource::NOT_IN_WORDBOX));
    }
    return list;
}

WordDataList WordProvider::GetWordsExercise2(const std::string& letter, int level) {
    const WordDataPtr sel = wordSelectedField;
    WordDataList list;
    // Starts with the played letter and grows with each pick, so the distractors differ in initial
    // from that letter and from one another.
    TextList forbiddenStart{letter};
    // One database word outside the box whose initial is none taken so far.
    auto pick = [&] {
        WordDataList found = GetWordDataUsingPredicate(ValidFor(2), 1, std::nullopt, &forbiddenStart, std::nullopt,
                                                       &list, 0, WordSource::NOT_IN_WORDBOX);
        if (found.empty()) return;
        list.push_back(found.front());
        if (found.front()->start) forbiddenStart.push_back(*found.front()->start);
    };
    WordData withLetter = ValidFor(2);
    withLetter.start = letter;
    // Level 1 gives the selected word and up to three distractors. Level 3 replaces the selected
    // word with a database word on the letter. Other levels take two words on the letter and two
    // without it, and level 2 puts the selected word in front, up to five in all.
    if (level == 1) {
        if (sel && sel->validForEx2) list.push_back(sel);
        for (int i = 0; i < 3; ++i) pick();
    } else if (level == 3) {
        Append(list, GetWordDataUsingPredicate(withLetter, 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                               WordSource::NOT_IN_WORDBOX));
        for (int i = 0; i < 3; ++i) pick();
    } else {
        if (level == 2 && sel && sel->validForEx2) list.push_back(sel);
        Append(list, GetWordDataUsingPredicate(withLetter, 2, std::nullopt, nullptr, std::nullopt, &list, 0,
                                               WordSource::NOT_IN_WORDBOX, WordPriority::NEW_FIRST));
        // Bars only the played letter, so these two distractors may share an initial, unlike those
        // from pick.
        TextList onlyLetter{letter};
        Append(list, GetWordDataUsingPredicate(ValidFor(2), 2, std::nullopt, &onlyLetter, std::nullopt, &list, 0,
                                               WordSource::NOT_IN_WORDBOX));
    }
    return list;
}

WordDataList WordProvider::GetWordsExercise3(const std::string& vowel, int level) {
    const WordDataPtr sel = wordSelectedField;
    WordData with = ValidFor(3);
    with.vowels = TextList{vowel};
    WordData without = ValidFor(3);
    // Names the vowel as banned; the searches below also pass it as forbiddenVowel, so words that
    // hold it or list it as banned are both left out.
    without.bannedVowels = TextList{vowel};
    WordDataList list;
    if (level == 1 || level == 2) {
        if (sel && sel->validForEx3) list.push_back(sel);
        // The selected word counts towards the total of three: two more are fetched when it is
        // present, three when it is not.
        Append(list, GetWordDataUsingPredicate(with, list.empty() ? 3 : 2, std::nullopt, nullptr, std::nullopt, &list,
                                               0, WordSource::NOT_IN_WORDBOX));
        if (level == 2) {
            Append(list, GetWordDataUsingPredicate(without, 2, vowel, nullptr, std::nullopt, nullptr, 0,
                                                   WordSource::NOT_IN_WORDBOX));
        }
        return list;
    }
    // Other levels use pictures only: two words with the vowel, the selected one included if it
    // has a picture, and one without. Box words are allowed here.
    with.illustrated = without.illustrated = true;
    if (sel && sel->validForEx3 && sel->illustrated) list.push_back(sel);
    Append(list, GetWordDataUsingPredicate(with, list.empty() ? 2 : 1, std::nullopt, nullptr, std::nullopt, &list, 0,
                                           WordSource::ALL));
    Append(list, GetWordDataUsingPredicate(without, 1, vowel, nullptr, std::nullopt, nullptr, 0, WordSource::ALL));
    return list;
}

WordDataList WordProvider::GetWordsExercise4(const std::string& sound, int level) {
    const WordDataPtr sel = wordSelectedField;
    WordDataList list;
    // Level 1 plays with bare sounds instead of words: the right one and up to two others,
    // shuffled so that its place gives nothing away.
    if (level == 1) {
        TextList others = Without(GetListSound(), GetSoundExclusionList(sound));
        WordRandom::Shuffle(others);
        list.push_back(Bare(sound));
        for (size_t i = 0; i < 2 && i < others.size(); ++i) {
            // The right sound can still be among the others, because its exclusion group is
            // returned without it. The last entry is then tried in its place, and skipped if it is
            // the right sound too.
            const std::string& other = others[i] == sound ? others.back() : others[i];
            if (other != sound) list.push_back(Bare(other));
        }
        WordRandom::Shuffle(list);
        return list;
    }
    WordData with = ValidFor(4);
    with.sounds = TextList{sound};
    if (level == 2) {
        TextList display = GetListSoundDisplay();
        TextList examples = GetExampleSounds();
        auto at = std::find(display.begin(), display.end(), sound);
        // The two settings run in parallel: the example for a display sound has the same index. An
        // unknown sound or a shorter example list just leaves the example out.
        size_t index = static_cast<size_t>(at - display.begin());
        if (at != display.end() && index < examples.size()) {
            if (DEBUG) Log::Info("Exemple = " + examples[index]);
            list.push_back(Bare(examples[index]));
        }
        if (sel && sel->validForEx4) {
            if (DEBUG) Log::Info("WordSelected = " + sel->Text());
            list.push_back(sel);
        }
        Append(list, GetWordDataUsingPredicate(with, 1, std::nullopt, nullptr, std::nullopt, &list, 0,
                                               WordSource::NOT_IN_WORDBOX));
    } else {
        Append(list, GetWordDataUsingPredicate(with, 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                               WordSource::NOT_IN_WORDBOX));
    }
    // Distractors must neither hold the sound nor list it as banned. Level 2 takes two after the
    // example, the selected word and one match, up to five entries; the other levels take three
    // after one match.
    WordData without = ValidFor(4);
    without.bannedSounds = TextList{sound};
    Append(list, GetWordDataUsingPredicate(without, level == 2 ? 2 : 3, std::nullopt, nullptr, sound, &list, 0,
                                           WordSource::NOT_IN_WORDBOX));
    return list;
}

// Pairs the selected word with a second word of two syllables. The box is tried first and the
// database only when the box gives no partner. If neither does, the list holds just the selected
// word, or nothing.
WordDataList WordProvider::GetWordsExercise5() {
    AvailabilityScope scope(*this);
    const WordDataPtr sel = wordSelectedField;
    WordDataList list;
    if (sel && sel->validForEx5) list.push_back(sel);
    WordDataPtr partner;
    const bool french = AppSettings::defaultLanguage == vl::SystemLanguage::French;
    for (WordSource source : {WordSource::WORDBOX_ONLY, WordSource::NOT_IN_WORDBOX}) {
        if (french) {
            WordData t = ValidFor(5);
            // In French the partner must share the selected word's initial. A selected word
            // without one leaves the rule unset.
            if (sel) t.start = sel->start;
            if (source == WordSource::WORDBOX_ONLY) PrintListContent(list);
            WordDataList b = GetWordDataUsingPredicate(t, 100, std::nullopt, nullptr, std::nullopt, &list, 2, source,
                                                       WordPriority::NEW_FIRST);
            // Prefers a partner that differs in the letter after the initial, and accepts the
            // first candidate when none does.
            partner = GetSingleWordExercise5(b, false);
            if (!partner) partner = GetSingleWordExercise5(b, true);
        } else {
            WordDataList b = GetWordDataUsingPredicate(ValidFor(5), 100, std::nullopt, nullptr, std::nullopt, &list, 2,
                                                       source, WordPriority::NEW_FIRST);
            if (!b.empty()) partner = b.front();
        }
        if (partner) break;
    }
    if (partner) list.push_back(partner);
    else Log::Error("No Word Found For Exercice 5: WordSelected = " + (sel ? sel->Text() : std::string()));
    return list;
}

WordDataPtr WordProvider::GetSingleWordExercise5(const WordDataList& words, bool sameVowelNeeded) {
    std::string vowels;
    for (const auto& v : GetListVowelAvailable()) vowels += v + ", ";
    Log::Info("WordProvider :: GetSingleWordExercise5 :: available vowels " + vowels);
    // When true, no vowel is compared: the first candidate, the newest, is taken as it is.
    if (sameVowelNeeded) return words.empty() ? nullptr : words.front();
    const WordDataPtr sel = wordSelectedField;
    const std::string selText = sel ? sel->Text() : std::string();
    // The initial can be longer than one character, so its length is the index of the letter after
    // it: with start "ch", "chat" is compared at index 2, "a". Against "chien", which has "i"
    // there, the words differ and "chien" is returned.
    const size_t n = sel && sel->start ? WordText::Length(*sel->start) : 0;
    const std::string selChar = WordText::CharacterAt(selText, n);
    for (const auto& w : words) {
        Log::Info("WordExo5: " + selText + ", " + w->Text());
        // A word without a letter after its initial cannot be told apart by it.
        std::string c = WordText::CharacterAt(w->Text(), n);
        if (!c.empty() && !selChar.empty() && c != selChar) return w;
    }
    return nullptr;
}

// The part of the word after its first chunk, as long as the language's second chunk size.
// GetVowelsExercise6 uses it as the answer for a word.
std::string WordProvider::SecondChunk(const WordData& w) const {
    return WordText::Substring(w.Text(), static_cast<size_t>(ex6FirstChunkSize),
                               static_cast<size_t>(ex6SecondChunkSize));
}

WordDataList WordProvider::GetWordsExercise6(int p_level) {
    const WordDataPtr sel = wordSelectedField;
    if (!sel) {
        Log::Error("WordProvider :: GetWordsExercise6 :: no word selected");
        return {};
    }
    AvailabilityScope scope(*this);
    WordDataList list{sel};
    TextList consonants = GetConsonnantsExercise6(p_level);
    if (sel->start) {
        // Removes one occurrence only, as the selected word already covers it. At level 2 the list
        // holds the initial three times, so two remain and two more words on the same initial are
        // sought.
        auto it = std::find(consonants.begin(), consonants.end(), *sel->start);
        if (it != consonants.end()) consonants.erase(it);
    }
    const std::string second = WordText::CharacterAt(sel->Text(), 1);
    std::vector<BannedCharacter> banned;
    // At level 1 every other vowel is banned at index 1, so the words share the selected word's
    // second letter. At other levels that letter is banned instead.
    if (p_level == 1) {
        for (const auto& v : GetListVowelEx6()) {
            if (v != second) banned.emplace_back(v, 1);
        }
    } else {
        banned.emplace_back(second, 1);
    }
    for (const auto& c : consonants) {
        WordData t = ValidFor(6);
        t.start = c;
        WordDataList found = GetWordDataUsingPredicate(t, 1, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                                       WordSource::ALL, WordPriority::NONE, &banned);
        // A consonant without a fitting word is passed over, so the set can be smaller than the
        // consonant list.
        if (found.empty()) continue;
        list.push_back(found.front());
        // Each word found bans its own second letter for the next: after "bat" and "bed" both "a"
        // and "e" are barred.
        if (p_level != 1) banned.emplace_back(WordText::CharacterAt(found.front()->Text(), 1), 1);
    }
    return list;
}

// The selected word's initial always comes first. Levels 1 and 3 add up to two other available
// letters, level 2 repeats the initial twice, and any other level adds nothing.
TextList WordProvider::GetConsonnantsExercise6(int p_level) {
    const WordDataPtr sel = wordSelectedField;
    const std::string start = sel && sel->start ? *sel->start : std::string();
    TextList out{start};
    if (p_level == 1 || p_level == 3) {
        TextList excluded = GetExcludedConsonnant(start);
        excluded.push_back(start);
        TextList others = Without(GetListStartAvailable(6), excluded);
        WordRandom::Shuffle(others);
        if (!others.empty()) {
            // Only letters after the first are tested, so the two picks do not exclude each other:
            // with p, b, t and b grouped with p, the result is p, t.
            TextList paired = GetExcludedConsonnant(others.front());
            others.erase(std::remove_if(others.begin() + 1, others.end(),
                                        [&](const std::string& c) { return Contains(paired, c); }),
                         others.end());
        }
        for (size_t i = 0; i < 2 && i < others.size(); ++i) out.push_back(others[i]);
    } else if (p_level == 2) {
        out.push_back(start);
        out.push_back(start);
    }
    return out;
}

// Level 1 gives just the right chunk and level 2 adds up to three distractors. Level 3 takes words
// in bannedVowels, removes their chunks from the available vowels and returns one of the rest at
// random, or nothing when none is left.
TextList WordProvider::GetVowelsExercise6(int p_level, const WordDataList* bannedVowels) {
    const WordDataPtr sel = wordSelectedField;
    if (p_level == 1 || p_level == 2) {
        if (!sel) return {};
        std::string chunk = SecondChunk(*sel);
        TextList out{chunk};
        if (p_level == 2) {
            // The right chunk always stays; only the distractors are cut to three.
            TextList others = Without(GetListVowelAvailableEx6(), {chunk});
            WordRandom::Shuffle(others);
            // The list is shuffled, so keeping the last three is a random choice.
            if (others.size() > 3) others.erase(others.begin(), others.end() - 3);
            out.insert(out.end(), others.begin(), others.end());
        }
        return out;
    }
    if (p_level != 3 || !bannedVowels || bannedVowels->empty()) return {};
    TextList chunks;
    for (const auto& w : *bannedVowels) {
        // Words of fewer than two characters have no second chunk to remove.
        if (w && WordText::Length(w->Text()) >= 2) chunks.push_back(SecondChunk(*w));
    }
    TextList left = Without(GetListVowelAvailableEx6(), chunks);
    WordRandom::Shuffle(left);
    if (left.empty()) return {};
    return {left.front()};
}

std::string WordProvider::RecoverStartLetterFromGroup(const std::string& group) {
    // A group such as "b:ba,be" gives "b". Without a colon the whole text is the start, and
    // RecoverSyllabsFromGroup gives no syllables for it.
    return group.substr(0, group.find(':'));
}

TextList WordProvider::RecoverSyllabsFromGroup(const std::string& group) {
    size_t colon = group.find(':');
    if (colon == std::string::npos) return {};
    return WordText::Split(std::string_view(group).substr(colon + 1), ',');
}

std::optional<TextList> WordProvider::GetListSyllabs() {
    TextList groups = SpecificList("exercise5.syllabs", ';');
    const WordDataPtr sel = wordSelectedField;
    std::optional<std::string> group;
    // Without a selected word a random group is taken; with one, the first group whose start
    // equals its initial.
    if (!sel) {
        WordRandom::Shuffle(groups);
        if (!groups.empty()) group = groups.front();
    } else {
        for (const auto& g : groups) {
            if (sel->start && RecoverStartLetterFromGroup(g) == *sel->start) {
                group = g;
                break;
            }
        }
    }
    if (!group) {
        Log::Info("An Error has occured, check the 'else' above.");
        // No value means that no group fits, which callers can tell from a group with an empty
        // syllable list.
        return std::nullopt;
    }
    TextList syllabs = RecoverSyllabsFromGroup(*group);
    // Only the first four syllables of the group are used, in the order of the setting.
    if (syllabs.size() > 4) syllabs.resize(4);
    return syllabs;
}

std::string WordProvider::GetWordExercise7() {
    WordData t;
    // No exercise flag is set, so a picture is enough. An empty text is returned when no such word
    // is left outside the box.
    t.illustrated = true;
    WordDataList found =
        GetWordDataUsingPredicate(t, 100, std::nullopt, nullptr, std::nullopt, nullptr, 0, WordSource::NOT_IN_WORDBOX);
    if (found.empty()) {
        Log::Error("WordProvider :: GetWordExercise7 :: every illustrated word is in the box");
        return "";
    }
    return found.front()->Text();
}

// ---------------------------------------------------------------- coin store

WordDataList WordProvider::GetWordsStoreEx6(const TextList& missingVowels) {
    WordDataList list;
    for (const auto& vowel : missingVowels) {
        WordData t;
        t.illustrated = true;
        t.vowels = TextList{vowel};
        Append(list, GetWordDataUsingPredicate(t, 3, std::nullopt, nullptr, std::nullopt, nullptr, 0,
                                               WordSource::NOT_IN_WORDBOX));
    }
    // Shuffled before the cut so that vowels late in the list keep a chance: four vowels with
    // three words each give twelve, of which seven stay.
    WordRandom::Shuffle(list);
    if (list.size() > 7) list.resize(7);
    return list;
}

// Walks through stages in a fixed order and returns at the first that applies: first name, dad,
// mum, two stages by box size, sets the box lacks, missing vowels, and last a mixed list. Each
// stage assumes that the earlier ones are done, so moving one changes what a child is offered.
WordDataList WordProvider::GetWordsStore() {
    auto log = [](const std::string& line) {
        if (DEBUG) Log::Info("WordProvider :: GetWordsStore :: " + line);
    };
    KidData* kid = CurrentKidAccess::Kid();
    if (!kid || !kid->state) {
        Log::Warning("WordProvider :: GetWordsStore :: no current child, nothing to offer");
        return {};
    }
    AvailabilityScope scope(*this);
    const KidState& state = *kid->state;
    auto offer = [&](const WordData& t, int count, const WordDataList* forbidden = nullptr) {
        return GetWordDataUsingPredicate(t, count, std::nullopt, nullptr, std::nullopt, forbidden, 0,
                                         WordSource::NOT_IN_WORDBOX);
    };

    if (!state.HasBoughtFirstName) {
        log("Has not bought first name");
        // Built here and not looked up, so a name that the database does not know can be offered
        // too.
        auto name = std::make_shared<WordData>();
        name->word = WordText::Trim(kid->firstname.value_or(""));
        name->validForEx1 = true;
        name->firstName = true;
        const NameProvider* names = NameProvider::Shared();
        const NameData* known = names ? names->GetNameData(*name->word) : nullptr;
        // A name known for one gender is offered once. A name for both, or an unknown one, falls
        // through to the double offer, where both entries are the same record.
        if (known && known->GetGender() != Gender::BOTH) return {name};
        // Shown once with a girl's picture and once with a boy's.
        return {name, name};
    }
    if (!GetWordDad(true)) {
        log("Has not bought dad");
        // If the database has no such word, the store goes on to the next stage, so a language
        // without it does not block the child.
        if (auto dad = GetWordDad(false)) return {dad};
        Log::Warning("WordProvider :: GetWordsStore :: the word database has no dad word");
    }
    if (!GetWordMum(true)) {
        log("Has not bought mum");
        if (auto mum = GetWordMum(false)) return {mum};
        Log::Warning("WordProvider :: GetWordsStore :: the word database has no mum word");
    }

    const int n = static_cast<int>(state.WordBox().size());
    WordData illustrated;
    illustrated.illustrated = true;
    // Box sizes 3 to 7 are handled by these two tests. Any other size, also one below 3, goes on
    // to the progressive steps.
    if (n == 3 || n == 4) {
        log("Has bought mum");
        WordData t = illustrated;
        t.start = AppSettings::SpecificText("store.start");
        return offer(t, 3);
    }
    if (n >= 5 && n <= 7) {
        log("Has bought between 5 and 7 words");
        WordData t = illustrated;
        t.start = AppSettings::SpecificText("store.start2");
        return offer(t, 3);
    }

    // Progressive steps: the first set the box lacks is offered.
    struct BoxTest {
        // The same template measures the box and selects the offer, so what is offered is what the
        // box was found to lack.
        WordData t;
        int needed;
        std::string failure;
    };
    std::vector<BoxTest> tests;
    const std::string sound1 = AppSettings::SpecificText("store.sound");
    const std::string sound2 = AppSettings::SpecificText("store.sound2");
    WordData s1 = illustrated;
    s1.sounds = TextList{sound1};
    tests.push_back({s1, 3, "Has bought less than 3 words of " + sound1});
    WordData s2 = illustrated;
    s2.sounds = TextList{sound2};
    tests.push_back({s2, 2, "Has bought less than 2 words of " + sound2});
    WordData e5 = ValidFor(5);
    e5.illustrated = true;
    tests.push_back({e5, 3, "Has bought less than 3 words of ex 5"});
    if (AppSettings::defaultLanguage == vl::SystemLanguage::English) {
        WordData e6 = ValidFor(6);
        e6.illustrated = true;
        tests.push_back({e6, 3, "Has bought less than 3 words of ex 6"});
    }
    for (const auto& test : tests) {
        // BoxCount stops at needed, so this is true exactly when the box has too few. The offer is
        // up to three words even where only two are needed.
        if (BoxCount(test.t, test.needed) < test.needed) {
            log(test.failure);
            return offer(test.t, 3);
        }
    }
    // A vowel counts as missing while the box has fewer than two words valid for exercise 3 with
    // it.
    TextList missing = Without(GetListVowel(), GetListVowelAvailable());
    if (!missing.empty()) {
        std::string joined;
        for (size_t i = 0; i < missing.size(); ++i) joined += (i ? "," : "") + missing[i];
        log("Missing vowels => " + joined);
        return GetWordsStoreEx6(missing);
    }

    WordDataList list;
    for (const auto& letter : GetListStart(0)) {
        // Tested before each letter and not after adding, so the list can pass seven: six words
        // plus three more make nine. It is not cut afterwards.
        if (list.size() >= 7) break;
        WordData t = ValidFor(2);
        t.start = letter;
        t.illustrated = true;
        if (BoxCount(t, 3) < 3) {
            // Passing the list as forbidden keeps a word from being offered twice.
            Append(list, offer(t, 3, &list));
            log("Has bought less than 3 words of ex 2");
        }
    }
    const std::string skipped[] = {AppSettings::SpecificText("store.sounds"), AppSettings::SpecificText("store.sounds2"),
                                   AppSettings::SpecificText("store.sounds3")};
    // Goes by index with skipped: each of these sounds is held back until the box reaches its
    // size. With 25 words the first may be offered, while the second and third are still skipped.
    const int skippedBelow[] = {20, 30, 40};
    bool stoppedOnCount = false;
    for (const auto& sound : GetListSound()) {
        if (list.size() >= 7) {
            // Only used for the log line after the loop.
            stoppedOnCount = true;
            break;
        }
        bool skip = false;
        for (int i = 0; i < 3; ++i) skip = skip || (sound == skipped[i] && n < skippedBelow[i]);
        if (skip) {
            log("Son " + sound + " >= 7");
            continue;
        }
        WordData t = ValidFor(4);
        t.sounds = TextList{sound};
        t.illustrated = true;
        if (BoxCount(t, 3) < 3) {
            Log::Info("Mot ex 4 pour sounds");
            Append(list, offer(t, 3, &list));
        }
    }
    if (stoppedOnCount) log("Nombre de mots >= 7");
    // Fills up to seven with any illustrated words: a list of five gets two more. A list that
    // already has seven or more is returned as it is.
    if (list.size() <= 6) {
        Append(list, offer(illustrated, 7 - static_cast<int>(list.size()), &list));
        log("Nombre de mots <= 7 : ajout de : ");
        if (DEBUG) PrintListContent(list);
    } else {
        log("Nombre de mots > 7");
        if (DEBUG) PrintListContent(list);
    }
    return list;
}
