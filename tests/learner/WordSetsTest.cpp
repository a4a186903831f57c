/*
 * Checks the sets of words, sounds, vowels and syllables built for the exercises. Several sets are
 * built around the selected word, so those tests select one before asking for the set. Random
 * choices are repeated over many seeds, and the checks state what a set must and must not hold.
 * With no child or no partner, the result is empty or holds the selected word alone.
 */
#include <gtest/gtest.h>

#include "WordFixture.h"
#include "learner/WordText.h"

using namespace wordfixture;

namespace {

TEST_F(WordRulesTest, Exercise2Level1HasDistinctInitialsAndNeverTheLetter) {
    // Three words for each of five initials. Leaving out p still gives four initials for three
    // places, so the set can be filled without repeating one. The box stays empty, so the words
    // have to come from the database.
    for (const char* s : {"p", "m", "l", "t", "r"})
        for (int i = 0; i < 3; ++i) AddDb(Word(s + std::to_string(i), s, [](WordData& w) { w.validForEx2 = true; }));
    for (int seed = 0; seed < 20; ++seed) {
        WordRandom::Seed(seed);
        WordDataList list = words->GetWordsExercise2("p", 1);
        ASSERT_EQ(list.size(), 3u);
        std::set<std::string> starts;
        for (const auto& w : list) starts.insert(*w->start);
        EXPECT_EQ(starts.size(), 3u);
        EXPECT_FALSE(starts.count("p"));
    }
}

TEST_F(WordRulesTest, Exercise4Level1KeepsTheSoundAndLeavesItsPartnerOut) {
    for (int seed = 0; seed < 40; ++seed) {
        WordRandom::Seed(seed);
        // Database and box are both empty, so level 1 must build its three sounds without a stored
        // word.
        Texts items = TextsOf(words->GetWordsExercise4("ou", 1));
        EXPECT_EQ(items.size(), 3u);
        EXPECT_EQ(std::count(items.begin(), items.end(), "ou"), 1);
        EXPECT_EQ(std::count(items.begin(), items.end(), "on"), 0);
    }
}

TEST_F(WordRulesTest, Exercise1WithAFirstNamePlaysAmongDatabaseFirstNames) {
    auto lea = AddBox(Word("Léa", "l", [](WordData& w) { w.validForEx1 = w.firstName = true; }));
    AddBox(Word("papa", "p", [](WordData& w) { w.validForEx1 = true; }));
    AddBox(Word("Tom", "t", [](WordData& w) { w.validForEx1 = w.firstName = true; }));
    for (const char* n : {"Tom", "Zoé", "Inès", "Hugo"})
        AddDb(Word(n, "x", [](WordData& w) { w.validForEx1 = w.firstName = true; }));
    // Neither maman nor papa may turn up, as they are not first names. Of the four names in the
    // database one is also in the box, which leaves exactly three to join the selected word and
    // make 4.
    AddDb(Word("maman", "m", [](WordData& w) { w.validForEx1 = true; }));
    words->SetWordSelected(lea);
    WordDataList list = words->GetWordsExercise1();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front(), lea);
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_TRUE(list[i]->firstName);
        EXPECT_NE(list[i]->Text(), "Tom") << "box words are left out";
    }
}

TEST_F(WordRulesTest, Exercise6Level1SharesTheVowelOfPapa) {
    auto validEx2 = [](WordData& w) { w.validForEx2 = true; };
    for (const char* l : {"p", "m", "l", "t", "r", "s"}) {
        AddBox(Word(std::string(l) + "a1", l, validEx2));
        AddBox(Word(std::string(l) + "a2", l, validEx2));
    }
    auto papa = Word("papa", "p", [](WordData& w) { w.validForEx6 = true; });
    words->SetWordSelected(papa);
    for (const char* t : {"mami", "mare", "lune", "lapin", "tapis", "tour", "rame", "rire", "sac", "sel", "très"})
        AddDb(Word(t, WordText::CharacterAt(t, 0), [](WordData& w) { w.validForEx6 = true; }));
    for (int seed = 0; seed < 30; ++seed) {
        WordRandom::Seed(seed);
        WordDataList list = words->GetWordsExercise6(1);
        ASSERT_EQ(list.size(), 3u) << seed;
        EXPECT_EQ(list.front(), papa);
        for (size_t i = 1; i < list.size(); ++i) {
            std::string second = WordText::CharacterAt(list[i]->Text(), 1);
            // The plain e is not in this set, so sel may appear, as may très, whose second
            // character is r. Words such as lune, tour and rire may not, since the vowel after
            // their initial differs from the a of papa.
            const std::set<std::string> otherVowels{"é", "i", "o", "u"};
            EXPECT_TRUE(second == "a" || !otherVowels.count(second)) << list[i]->Text();
            EXPECT_NE(*list[i]->start, "p");
        }
        std::set<std::string> starts{*list[1]->start, *list[2]->start};
        EXPECT_FALSE(starts.count("m") && starts.count("n"));
    }
}

TEST_F(WordRulesTest, Exercise6VowelsKeepTheRightChunk) {
    for (const char* v : {"a", "é", "i", "o", "u"}) {
        AddBox(Word(std::string("x") + v, "x", [v](WordData& w) { w.validForEx3 = true; w.vowels = Texts{v}; }));
        AddBox(Word(std::string("y") + v, "y", [v](WordData& w) { w.validForEx3 = true; w.vowels = Texts{v}; }));
    }
    words->SetWordSelected(Word("bébé", "b"));
    // Level 1 gives the vowel of the selected word alone; level 2 puts it first and adds three
    // others.
    EXPECT_EQ(words->GetVowelsExercise6(1), Texts{"é"});
    for (int seed = 0; seed < 20; ++seed) {
        WordRandom::Seed(seed);
        Texts level2 = words->GetVowelsExercise6(2);
        ASSERT_EQ(level2.size(), 4u);
        EXPECT_EQ(level2.front(), "é");
        EXPECT_EQ(std::set<std::string>(level2.begin(), level2.end()).size(), 4u);
        // Level 3 must offer a vowel that the shown words do not have after their initial: papa
        // rules out a and moto rules out o. The last word has no second character to read.
        WordDataList shown{Word("papa", "p"), Word("moto", "m"), Word("i", "i")};
        Texts level3 = words->GetVowelsExercise6(3, &shown);
        ASSERT_EQ(level3.size(), 1u);
        EXPECT_NE(level3.front(), "a");
        EXPECT_NE(level3.front(), "o");
    }
    EXPECT_TRUE(words->GetVowelsExercise6(3, nullptr).empty());
}

TEST_F(WordRulesTest, SyllablesOfAnInitial) {
    words->SetWordSelected(Word("chat", "ch"));
    EXPECT_EQ(words->GetListSyllabs(), (Texts{"che", "cha", "ché", "chi"}));
    words->SetWordSelected(Word("kiwi", "k"));
    EXPECT_FALSE(words->GetListSyllabs());
}

TEST_F(WordRulesTest, SetsThatCannotBeFilledAreEmptyNotBroken) {
    CurrentKidAccess::Override(nullptr);
    words->InitWordPlayed("2");
    EXPECT_EQ(words->wordSelected(), nullptr);
    EXPECT_EQ(words->GetWordExercise7(), "");
    EXPECT_TRUE(words->GetWordsExercise2("p", 3).empty());
    EXPECT_TRUE(words->GetWordsExercise4("ou", 3).empty());
    EXPECT_TRUE(words->GetWordsExercise6(1).empty());
    // Exercise 5: the partner's letter after the initial is compared only where both words have one.
    auto sel = Word("pa", "p", [](WordData& w) { w.validForEx5 = true; w.syllabs = Texts{"p", "a"}; });
    words->SetWordSelected(sel);
    // The first candidate has no second letter to compare, while pé and pi both differ from pa
    // there; the earlier of these two is expected.
    WordDataList candidates{Word("p", "p"), Word("pé", "p"), Word("pi", "p")};
    EXPECT_EQ(words->GetSingleWordExercise5(candidates, false)->Text(), "pé");
    // With no partner in the database or the box, the set keeps the selected word alone and the
    // failure is logged.
    EXPECT_EQ(words->GetWordsExercise5(), WordDataList{sel});
    EXPECT_TRUE(vl::Log::Contains("No Word Found For Exercice 5: WordSelected = pa"));
}

TEST_F(WordRulesTest, InitWordPlayedChoosesOnceFromTheBox) {
    auto mur = AddBox(Word("mur", "m", [](WordData& w) { w.validForEx2 = true; }));
    AddDb(Word("mot", "m", [](WordData& w) { w.validForEx2 = true; }));
    words->InitWordPlayed("2");
    EXPECT_EQ(words->wordSelected(), mur);
    auto other = AddBox(Word("lune", "l", [](WordData& w) { w.validForEx2 = true; }));
    Texts sel{"l"};
    // A second call leaves an existing choice alone, even with initial l asked for and a fitting
    // word in the box. Clearing the selection is what makes the next call choose again.
    words->InitWordPlayed("2", &sel);
    EXPECT_EQ(words->wordSelected(), mur);
    words->SetWordSelected(nullptr);
    words->InitWordPlayed("2", &sel);
    EXPECT_EQ(words->wordSelected(), other);
}

}  // namespace
