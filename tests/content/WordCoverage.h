/*
 * Run installs the database as the shared word provider, takes the exercises and the store through
 * their checks, then takes the provider and the test child away again. A typical check asks the
 * database for the words that carry an item and gives that item up with a problem line if they are
 * too few. Otherwise it repeats several draws: StartWith sets a new child, box and random seed, a
 * word is selected, and the set of each level is counted. The checks share the provider, the child
 * and the problem list, so they work only within Run.
 */
#pragma once
// Plays every exercise's word choice against a word database, item by item
// and level by level, the way a child meets them: a word box that holds the
// two words that make an item available, the selected word taken from it, and
// the level's word set drawn from the rest of the database. Each set that
// comes out short or wrong is one problem line, so a word database that
// leaves some round unplayable names that round.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "learner/CurrentKidAccess.h"
#include "learner/KidData.h"
#include "learner/WordDB.h"
#include "learner/WordProvider.h"
#include "learner/WordRandom.h"
#include "services/AppSettings.h"

namespace content {

class WordCoverage {
public:
    using Texts = std::vector<std::string>;

    // The number of draws is how many boxes and random seeds are tried for one item; more draws
    // find rarer failures but take longer.
    explicit WordCoverage(std::shared_ptr<WordDB> db, int draws = 6) : db_(std::move(db)), draws_(draws) {}

    // Every problem found; empty when every round of every item can be played.
    std::vector<std::string> Run() {
        // Problems are cleared first, so the same object can be run again without carrying over
        // old lines.
        problems_.clear();
        kid_ = std::make_shared<KidData>();
        kid_->firstname = "Léa";
        CurrentKidAccess::Override(kid_);
        // The checks below all go through this pointer, so it must be set before the first of
        // them.
        words_ = WordProvider::UseShared(db_);
        Exercise1();
        for (const auto& l : WordProvider::GetListStart(0)) Exercise2(l);
        for (const auto& v : WordProvider::GetListVowel()) Exercise3(v);
        for (const auto& s : WordProvider::GetListSoundDisplay()) Exercise4(s);
        for (const auto& c : Exercise5Consonants()) Exercise5(c);
        for (const auto& c : WordProvider::GetListStart(6))
            for (const auto& v : WordProvider::GetListVowelEx6()) Exercise6(c, v);
        Store();
        // The selection is cleared through the provider, so this has to come before ResetShared.
        // The child and the provider are both shared beyond this object, and leaving either in
        // place would affect code that runs later.
        words_->SetWordSelected(nullptr);
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        return problems_;
    }

private:
    std::shared_ptr<WordDB> db_;
    int draws_;
    KidDataPtr kid_;
    // This is a borrowed pointer, null until Run fetches it and not to be used once ResetShared
    // has been called.
    WordProvider* words_ = nullptr;
    std::vector<std::string> problems_;

    // The parts may be of any type a stream can print, so texts and counts mix freely. Nothing is
    // returned, which lets a check write "return Problem(...)" to record a line and give up the
    // item in one step.
    template <class... A>
    void Problem(const A&... parts) {
        std::ostringstream s;
        (s << ... << parts);
        problems_.push_back(s.str());
    }

    // The result serves as a search pattern: only the fields set by the function are filled in,
    // and the rest keep their defaults.
    static WordData Template(const std::function<void(WordData&)>& set) {
        WordData t;
        set(t);
        return t;
    }

    // The count asked for is far above what any check needs, so the result stands for all matching
    // words and not a small draw. The syllable count is given only by exercise 5, which wants
    // words of two.
    WordDataList FromDatabase(const WordData& t, int nbSyllabs = 0) {
        return words_->GetWordDataUsingPredicate(t, 100000, std::nullopt, nullptr, std::nullopt, nullptr, nbSyllabs,
                                                 WordSource::ALL, WordPriority::NONE);
    }

    // A fresh child whose box holds exactly `box`, nothing selected.
    void StartWith(const WordDataList& box, int draw) {
        // A new child is made for each draw, so nothing learnt or bought in one round reaches the
        // next. It must then be installed again, because the override still refers to the child
        // before it.
        kid_ = std::make_shared<KidData>();
        kid_->firstname = "Léa";
        kid_->state->HasBoughtFirstName = true;
        kid_->state->WordBox() = box;
        CurrentKidAccess::Override(kid_);
        words_->SetWordSelected(nullptr);
        // The seed depends only on the draw, 1000 for draw 0 and 1005 for draw 5, so a failing
        // round fails in the same way on the next run.
        WordRandom::Seed(1000 + draw);
    }

    // The list is optional, and a word without one counts as not having the item.
    static bool Has(const WordData::TextList& list, const std::string& item) {
        return list && std::find(list->begin(), list->end(), item) != list->end();
    }
    static bool Contains(const Texts& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // A missing word and a word without a start both give an empty text, so comparing the result
    // with a letter also covers the case where no word was selected.
    static std::string Start(const WordDataPtr& w) { return w ? w->start.value_or("") : ""; }

    // Two box words carrying the item, a different pair on each draw.
    static WordDataList Pair(const WordDataList& candidates, int draw) {
        // The index wraps round: with 5 candidates, draws 0, 1 and 2 take words 0 and 1, 2 and 3,
        // then 4 and 0. At least two candidates are needed for the pair to differ, and none would
        // divide by zero, so callers check the size first.
        size_t n = candidates.size();
        return {candidates[(2 * draw) % n], candidates[(2 * draw + 1) % n]};
    }

    void Exercise1() {
        WordDataList names = FromDatabase(Template([](WordData& t) {
            t.validForEx1 = true;
            t.firstName = true;
        }));
        // The set to be drawn has four first names, so fewer in the database can never fill it.
        if (names.size() < 4) return Problem("exercise 1: ", names.size(), " first names, 4 needed");
        StartWith({names.front()}, 0);
        // The name is set after StartWith, which would otherwise replace the child by a new one
        // called Léa. The child's name and the selected word are then the same first name.
        kid_->firstname = names.front()->Text();
        words_->SetWordSelected(names.front());
        WordDataList set = words_->GetWordsExercise1();
        if (set.size() != 4) Problem("exercise 1 with a first name: ", set.size(), " words");
        for (const auto& w : set)
            if (!w->firstName) Problem("exercise 1 with a first name: ", w->Text(), " is no first name");
    }

    void Exercise2(const std::string& letter) {
        WordDataList c = FromDatabase(Template([&](WordData& t) {
            t.start = letter;
            t.validForEx2 = true;
        }));
        // two in the box, two more for level 2 from outside it
        if (c.size() < 4) return Problem("exercise 2 letter ", letter, ": ", c.size(), " words, 4 needed");
        for (int d = 0; d < draws_; ++d) {
            StartWith(Pair(c, d), d);
            // An item that is not available is a fault of the item and not of one level, so the
            // remaining draws are given up.
            if (!Contains(words_->GetListStartAvailable(0), letter))
                return Problem("exercise 2 letter ", letter, ": not available with two words in the box");
            Texts selection{letter};
            // The selection holds just this letter, so the word picked must start with it.
            words_->InitWordPlayed("2", &selection);
            if (Start(words_->wordSelected()) != letter) return Problem("exercise 2 letter ", letter, ": no word selected");
            for (int level = 1; level <= 3; ++level) {
                WordDataList set = words_->GetWordsExercise2(letter, level);
                // Levels 1 and 3 want four words, one with the letter and three others. Level 2
                // wants five, three of them with the letter.
                size_t want = level == 2 ? 5 : 4;
                int withLetter = 0;
                // This holds the starts of the other words and not the words, so repeats collapse:
                // others starting with s, s and t leave two entries, and levels 1 and 3 then fail
                // because they need three different starts.
                std::set<std::string> others;
                for (const auto& w : set) {
                    if (Start(w) == letter) ++withLetter; else others.insert(Start(w));
                }
                int wantWith = level == 2 ? 3 : 1;
                if (set.size() != want || withLetter != wantWith || (level != 2 && others.size() != 3))
                    Problem("exercise 2 letter ", letter, " level ", level, ": ", set.size(), " words, ", withLetter,
                            " with the letter");
            }
        }
    }

    void Exercise3(const std::string& vowel) {
        WordDataList c = FromDatabase(Template([&](WordData& t) {
            t.validForEx3 = true;
            t.vowels = Texts{vowel};
        }));
        if (c.size() < 5) return Problem("exercise 3 vowel ", vowel, ": ", c.size(), " words, 5 needed");
        for (const auto& w : c) {
            // The vowel must be visible in at least one written syllable: for "a", the syllables
            // "pa" and "pa" pass. A word without syllables fails too. The check covers all
            // candidates once, before any draw.
            bool shown = false;
            for (const auto& s : w->syllabs.value_or(Texts{})) shown = shown || s.find(vowel) != std::string::npos;
            if (!shown) Problem("exercise 3 vowel ", vowel, ": no syllable of ", w->Text(), " shows it");
        }
        for (int d = 0; d < draws_; ++d) {
            StartWith(Pair(c, d), d);
            if (!Contains(words_->GetListVowelAvailable(), vowel))
                return Problem("exercise 3 vowel ", vowel, ": not available with two words in the box");
            Texts selection{vowel};
            words_->InitWordPlayed("3", &selection);
            if (!words_->wordSelected()) return Problem("exercise 3 vowel ", vowel, ": no word selected");
            for (int level = 1; level <= 3; ++level) {
                WordDataList set = words_->GetWordsExercise3(vowel, level);
                // Level 1 wants three words, all with the vowel; level 2 wants five, three of them
                // with it; level 3 wants three, two of them with it.
                size_t want = level == 2 ? 5 : 3;
                size_t with = 0;
                // This is worked out for each level but counts only at level 3, where every word
                // must be illustrated.
                bool pictures = true;
                for (const auto& w : set) {
                    with += Has(w->vowels, vowel) ? 1 : 0;
                    pictures = pictures && w->illustrated;
                }
                size_t wantWith = level == 3 ? 2 : 3;
                if (set.size() != want || with != wantWith || (level == 3 && !pictures))
                    Problem("exercise 3 vowel ", vowel, " level ", level, ": ", set.size(), " words, ", with,
                            " with the vowel");
            }
        }
    }

    void Exercise4(const std::string& sound) {
        WordDataList c = FromDatabase(Template([&](WordData& t) {
            t.validForEx4 = true;
            t.sounds = Texts{sound};
        }));
        // two in the box, one more for each of levels 2 and 3
        if (c.size() < 4) return Problem("exercise 4 sound ", sound, ": ", c.size(), " words, 4 needed");
        for (int d = 0; d < draws_; ++d) {
            StartWith(Pair(c, d), d);
            if (!Contains(words_->GetListSoundsAvailable(), sound))
                return Problem("exercise 4 sound ", sound, ": not available with two words in the box");
            Texts selection{sound};
            words_->InitWordPlayed("4", &selection);
            if (!words_->wordSelected()) return Problem("exercise 4 sound ", sound, ": no word selected");
            // The wanted size is looked up by level, so the first entry is only there to fill
            // index 0.
            const size_t want[] = {0, 3, 5, 4};
            for (int level = 1; level <= 3; ++level) {
                WordDataList set = words_->GetWordsExercise4(sound, level);
                if (set.size() != want[level])
                    Problem("exercise 4 sound ", sound, " level ", level, ": ", set.size(), " items");
                // past the sound itself, its example and the words with it, none may carry the sound
                size_t from = level == 2 ? 3 : 1;
                // Level 1 is not checked here at all. At level 2 the first three items are passed
                // over, leaving items 3 and 4 of the five; at level 3 only item 0 is, leaving
                // items 1 to 3. A sound listed as banned for the word counts as carrying it.
                for (size_t i = from; level > 1 && i < set.size(); ++i)
                    if (Has(set[i]->sounds, sound) || Has(set[i]->bannedSounds, sound))
                        Problem("exercise 4 sound ", sound, " level ", level, ": ", set[i]->Text(), " has the sound");
            }
        }
    }

    static Texts Exercise5Consonants() {
        Texts out;
        // The setting is one text with groups separated by semicolons, and each group is reduced
        // to its starting letter. Repeats are kept, so two groups with the same start are both
        // played.
        std::stringstream groups(AppSettings::SpecificText("exercise5.syllabs"));
        for (std::string g; std::getline(groups, g, ';');) out.push_back(WordProvider::RecoverStartLetterFromGroup(g));
        return out;
    }

    void Exercise5(const std::string& consonant) {
        WordDataList c = FromDatabase(Template([&](WordData& t) {
            t.validForEx5 = true;
            t.start = consonant;
        }), 2);
        if (c.size() < 2) return Problem("exercise 5 syllables of ", consonant, ": ", c.size(), " words, 2 needed");
        for (int d = 0; d < draws_; ++d) {
            // The box holds a single word here, unlike the pairs of the other exercises. The index
            // wraps, so with two candidates the six default draws use each of them three times.
            StartWith({c[d % c.size()]}, d);
            words_->InitWordPlayed("5");
            WordDataList set = words_->GetWordsExercise5();
            // The set passes only if it has two words, each with exactly two written and two
            // spoken syllables, so that the written and spoken halves can be matched one to one.
            bool cut = set.size() == 2;
            for (const auto& w : set)
                cut = cut && w->syllabs && w->syllabs->size() == 2 && w->audioSyllabs && w->audioSyllabs->size() == 2;
            if (!cut) Problem("exercise 5 syllables of ", consonant, ": ", set.size(), " words to cut");
            // The child chooses from this group of syllables, and fewer than three is reported
            // even when the words themselves are right.
            auto syllabs = words_->GetListSyllabs();
            if (!syllabs || syllabs->size() < 3) Problem("exercise 5 syllables of ", consonant, ": no syllable group");
        }
    }

    void Exercise6(const std::string& consonant, const std::string& vowel) {
        WordDataList c = FromDatabase(Template([&](WordData& t) {
            t.validForEx6 = true;
            t.start = consonant;
        }));
        WordDataPtr selected;
        // The vowel must come straight after the consonant in the spelling: for "m" and "a" the
        // letter at index 1 must be "a". When several words fit, the last one is kept.
        for (const auto& w : c)
            if (w->Text().compare(consonant.size(), vowel.size(), vowel) == 0) selected = w;
        if (!selected) return Problem("exercise 6: no word begins with ", consonant, vowel);
        // Every exercise-6 letter available, as for a child who has played a while.
        WordDataList box{selected};
        for (const auto& l : WordProvider::GetListStart(6)) {
            WordDataList two = FromDatabase(Template([&](WordData& t) {
                t.start = l;
                t.validForEx2 = true;
            }));
            // Two words per letter are enough, as exercise 2 also expects a letter to be available
            // with two words in the box. A letter with fewer adds what it has.
            for (size_t i = 0; i < two.size() && i < 2; ++i) box.push_back(two[i]);
        }
        for (int d = 0; d < draws_; ++d) {
            StartWith(box, d);
            // The word is selected directly, and only after StartWith, which clears the selection.
            // This way the round is played with the consonant and vowel being checked and not with
            // another word from the box.
            words_->SetWordSelected(selected);
            for (int level = 1; level <= 3; ++level) {
                WordDataList set = words_->GetWordsExercise6(level);
                if (set.size() != 3)
                    Problem("exercise 6 with ", selected->Text(), " level ", level, ": ", set.size(), " words");
            }
        }
    }

    void Store() {
        WordDataPtr dad = words_->GetWordDad(false), mum = words_->GetWordMum(false);
        // The boxes built further down start with these two words, so nothing else in the store
        // can be checked without them.
        if (!dad || !mum) return Problem("store: the dad or mum word is missing");
        // Each set the store offers from the database: the three words it shows,
        // past three the box may already hold.
        struct Set {
            const char* what;
            std::function<void(WordData&)> t;
        };
        std::vector<Set> sets{
            {"store letter m", [](WordData& t) { t.start = "m"; }},
            {"store letter f", [](WordData& t) { t.start = "f"; }},
            {"store sound ette", [](WordData& t) { t.sounds = Texts{"ette"}; }},
            {"store sound on", [](WordData& t) { t.sounds = Texts{"on"}; }},
            {"store two-syllable words", [](WordData& t) { t.validForEx5 = true; }},
        };
        // The functions are stored now and called later, after these loops have ended, so each
        // captures its sound or vowel by value.
        for (const char* s : {"ai", "ou", "oi"})
            sets.push_back({"store sound", [s](WordData& t) {
                                t.sounds = Texts{s};
                                t.validForEx4 = true;
                            }});
        for (const auto& v : WordProvider::GetListVowel())
            sets.push_back({"store vowel", [v](WordData& t) { t.vowels = Texts{v}; }});
        for (auto& s : sets) {
            WordData t = Template(s.t);
            // The store shows pictures, so each pattern is narrowed to illustrated words before
            // counting.
            t.illustrated = true;
            size_t n = FromDatabase(t).size();
            if (n < 6) Problem(s.what, ": ", n, " illustrated words, 6 needed");
        }
        // Two box sizes are tried. For 3 the box is dad, mum and one word in t, and the offer must
        // be words in m; for 5 there are three words in t, and the offer must be words in f.
        for (int n : {3, 5}) {
            WordDataList box{dad, mum};
            WordDataList more = FromDatabase(Template([](WordData& t) { t.start = "t"; }));
            for (int i = 0; i < n - 2; ++i) box.push_back(more[i]);
            StartWith(box, n);
            WordDataList offer = words_->GetWordsStore();
            std::string letter = n == 3 ? "m" : "f";
            // The offer passes only as a whole: three words, each starting with the wanted letter
            // and illustrated.
            bool ok = offer.size() == 3;
            for (const auto& w : offer) ok = ok && Start(w) == letter && w->illustrated;
            if (!ok) Problem("store with ", n, " words: ", offer.size(), " words of ", letter);
        }
    }
};

}  // namespace content
