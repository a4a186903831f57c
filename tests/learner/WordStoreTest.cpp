/*
 * Checks which words the store offers next and how the first-name bank and the word service load
 * from fixture folders. AssetRoot points the resource lookup at one folder and drops the shared
 * services, so the next Shared() call builds them from there; its destructor undoes both. The
 * store tests fill a box and a database through the fixture's helpers, then ask for the offer
 * again after each change, since the result depends on what the child already owns. The bank tests
 * go through the shared services instead, with a good folder, an empty one and a broken one.
 */
#include <gtest/gtest.h>

#include "WordFixture.h"
#include "learner/NameProvider.h"
#include "learner/WordText.h"
#include "platform/scene/Resources.h"

using namespace wordfixture;

namespace {

// Uses the fixture folder as the only asset root while it lives.
class AssetRoot {
public:
    // `reloadWords` false keeps the word service a test put in place.
    explicit AssetRoot(const std::string& sub, bool reloadWords = true)
        : saved_(vl::Resources::Roots()), reloadWords_(reloadWords) {
        // The roots change before Reset, so whatever loads next already reads from the new folder.
        // The old list was copied into saved_ first, which the destructor needs.
        vl::Resources::SetRoots({std::string(VELLORAM_TEST_FIXTURES) + "/learner2/" + sub});
        Reset();
    }
    ~AssetRoot() {
        // Same order as in the constructor: old roots first, then the reset, so no service built
        // from the fixture folder outlives this object.
        vl::Resources::SetRoots(saved_);
        Reset();
    }

private:
    void Reset() {
        // Cached assets go as well as the services. A service rebuilt over cached assets would
        // still hold the previous folder's data.
        vl::Resources::UnloadAll();
        NameProvider::ResetShared();
        if (reloadWords_) WordProvider::ResetShared();
    }
    std::vector<std::string> saved_;
    bool reloadWords_;
};

// The flag is set before `more` runs, so a test can still override it or add sounds, vowels and
// exercise flags.
WordDataPtr Illustrated(const std::string& text, const std::string& start, std::function<void(WordData&)> more = {}) {
    return Word(text, start, [more](WordData& w) {
        w.illustrated = true;
        if (more) more(w);
    });
}

class StoreTest : public WordRulesTest {
protected:
    // The start letter is the first byte of the text, so these helper words must begin with an
    // ASCII character.
    void Buy(const std::string& text) { AddBox(Illustrated(text, text.substr(0, 1))); }
    void BuyBasics() {
        kid->state->HasBoughtFirstName = true;
        Buy("papa");
        Buy("maman");
    }
};

// The bank decides the record count: a name with one gender gives one record, while a name for
// both genders or one not found gives two. "léa" gives two because the lookup is case-sensitive,
// and " Alex " is trimmed before it is looked up and shown.
TEST_F(StoreTest, FirstNameThenDadThenMum) {
    AssetRoot root("good", false);
    struct Case {
        const char* firstname;
        size_t records;
    } cases[] = {{"Léa", 1}, {"Tom", 1}, {" Alex ", 2}, {"Camille", 2}, {"léa", 2}, {"Nobody", 2}};
    for (const auto& c : cases) {
        kid->firstname = c.firstname;
        WordDataList offer = words->GetWordsStore();
        ASSERT_EQ(offer.size(), c.records) << c.firstname;
        EXPECT_EQ(offer.front()->Text(), WordText::Trim(c.firstname));
        EXPECT_TRUE(offer.front()->firstName && offer.front()->validForEx1);
        // Where two records are offered they are the same word object twice, not two equal copies.
        EXPECT_EQ(offer.front(), offer.back());
    }
    kid->state->HasBoughtFirstName = true;
    // The database lacks both words: the steps are skipped, never offered as a missing entry.
    WordDataList offer = words->GetWordsStore();
    for (const auto& w : offer) EXPECT_NE(w, nullptr);
    // Both words are in the database from here on, yet only "papa" is offered. "maman" follows
    // once "papa" is in the box.
    auto papa = AddDb(Illustrated("papa", "p"));
    auto maman = AddDb(Illustrated("maman", "m"));
    EXPECT_EQ(words->GetWordsStore(), WordDataList{papa});
    kid->state->AddWordInWordBox(papa);
    EXPECT_EQ(words->GetWordsStore(), WordDataList{maman});
}

// The step depends on how many words the box holds. "papa", "maman", "m0" and "x" make four, which
// brings "m" words; "y" is the fifth and moves the offer on to "f" words.
TEST_F(StoreTest, StepsByBoxSize) {
    AssetRoot root("good", false);
    for (int i = 0; i < 6; ++i) {
        AddDb(Illustrated("m" + std::to_string(i), "m"));
        AddDb(Illustrated("f" + std::to_string(i), "f"));
        AddDb(Illustrated("o" + std::to_string(i), "o", [](WordData& w) { w.sounds = Texts{"on"}; }));
    }
    BuyBasics();
    Buy("m0");
    Buy("x");
    Texts offer = TextsOf(words->GetWordsStore());
    EXPECT_EQ(offer.size(), 3u);
    // "m0" is in the database too, but it is already in the box and so must not come back.
    for (const auto& t : offer) EXPECT_TRUE(t[0] == 'm' && t != "m0") << t;
    Buy("y");
    for (const auto& t : TextsOf(words->GetWordsStore())) EXPECT_EQ(t[0], 'f');
    // Eight words: the progressive steps. Three "ette" words in the box, one "on": "on" words are offered.
    for (int i = 0; i < 3; ++i) AddBox(Illustrated("e" + std::to_string(i), "e", [](WordData& w) { w.sounds = Texts{"ette"}; }));
    AddBox(Illustrated("o0", "o", [](WordData& w) { w.sounds = Texts{"on"}; }));
    Texts on = TextsOf(words->GetWordsStore());
    EXPECT_EQ(on.size(), 3u);
    for (const auto& t : on) EXPECT_TRUE(t[0] == 'o' && t != "o0") << t;
}

TEST_F(StoreTest, BuiltOfferHoldsSevenFromARichDatabaseAndNineAtMost) {
    AssetRoot root("good", false);
    BuyBasics();
    // A box that passes every progressive step: sounds, exercise 5 and every vowel available.
    for (int i = 0; i < 3; ++i) {
        AddBox(Illustrated("s" + std::to_string(i), "s", [](WordData& w) {
            w.sounds = Texts{"ette", "on"};
            w.validForEx5 = w.validForEx3 = true;
            w.vowels = Texts{"a", "i", "é", "o", "u", "e"};
        }));
    }
    for (const char* filler : {"q0", "q1", "q2"}) Buy(filler);  // more than 7 words
    // Fifteen letters with four words each put 60 words in the database, enough that no letter
    // runs short in the first part.
    for (const char* l : {"m", "p", "f", "l", "n", "s", "b", "t", "c", "g", "d", "v", "j", "r", "z"})
        for (int i = 0; i < 4; ++i) AddDb(Illustrated(l + std::to_string(i), l, [](WordData& w) { w.validForEx2 = true; }));
    // The offer is drawn at random. Fixed seeds make each draw repeatable, and the size limits
    // have to hold for all ten.
    for (int seed = 0; seed < 10; ++seed) {
        WordRandom::Seed(seed);
        WordDataList offer = words->GetWordsStore();
        EXPECT_GE(offer.size(), 7u);
        EXPECT_LE(offer.size(), 9u);
        // A set of the pointers drops repeats, so equal sizes mean no word is offered twice.
        EXPECT_EQ(std::set<WordDataPtr>(offer.begin(), offer.end()).size(), offer.size());
        for (const auto& w : offer) ASSERT_NE(w, nullptr);
    }
    // The letters "m" and "p" have only two words outside the box each: 6, then 3 more from "f".
    db->words.erase(std::remove_if(db->words.begin(), db->words.end(),
                                   [](const WordDataPtr& w) {
                                       // This leaves m2, m3, p2 and p3, while the other letters
                                       // keep their four words.
                                       return w->Text() == "m0" || w->Text() == "m1" || w->Text() == "p0" ||
                                              w->Text() == "p1";
                                   }),
                    db->words.end());
    Texts offer = TextsOf(words->GetWordsStore());
    EXPECT_EQ(offer.size(), 7u);
}

// The fixture holds "Tom" twice: loading logs a warning and still gives a usable bank.
// GetAudioName hands an unknown text back unchanged, whereas GetNameData returns null for it, so
// its callers must check.
TEST(FirstNameBankTest, LookupsAndDuplicateKeys) {
    AssetRoot root("good");
    NameProvider* names = NameProvider::Shared();
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "duplicate key Tom"));
    EXPECT_EQ(names->GetAudioName("Tom"), "name_tom");
    EXPECT_EQ(names->GetAudioName("Léa"), "name_lea");
    EXPECT_EQ(names->GetAudioName("léa"), "léa");
    EXPECT_EQ(names->GetAudioName("papa"), "papa");
    EXPECT_EQ(names->GetAudioName(""), "");
    EXPECT_EQ(names->GetNameData("Tom")->GetGender(), Gender::MALE);
    EXPECT_EQ(names->GetNameData("Léa")->GetGender(), Gender::FEMELLE);
    EXPECT_EQ(names->GetNameData("Alex")->GetGender(), Gender::BOTH);
    EXPECT_EQ(names->GetNameData("Camille")->GetGender(), Gender::BOTH);
    EXPECT_EQ(names->GetNameData("Nobody"), nullptr);
}

TEST(FirstNameBankTest, MissingOrUnreadableAssetsGiveNoServiceAndRetry) {
    for (const char* sub : {"empty", "broken"}) {
        AssetRoot root(sub);
        // Cleared after the root is in place, so the errors found below come from this folder and
        // not from the previous round.
        vl::Log::ClearHistory();
        EXPECT_EQ(NameProvider::Shared(), nullptr) << sub;
        EXPECT_EQ(WordProvider::Shared(), nullptr) << sub;
        EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "NameProvider :: Shared")) << sub;
        EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "WordProvider :: Shared")) << sub;
    }
    // The loop's AssetRoot objects are gone by now and this one resets the services again, so two
    // failed loads must not keep the third from working.
    AssetRoot good("good");
    ASSERT_NE(WordProvider::Shared(), nullptr);
    EXPECT_EQ(WordProvider::Shared()->wordDB->words.size(), 3u);
    EXPECT_NE(WordProvider::Shared()->GetWordDataUsingString("école"), nullptr);
    EXPECT_EQ(WordProvider::Shared()->GetWordDataUsingString("Léa"), nullptr) << "first names are never found by text";
}

}  // namespace
