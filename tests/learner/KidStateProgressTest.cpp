/*
 * Tests the rules that decide, from the words in a child's boxes, which letters, vowels, sounds
 * and exercises are open. The tests fill the box of the fixture's child and query the state or the
 * word provider again, because the answers follow the present box and an open exercise can lock
 * again. The later tests cover the per-child copies of words, the coin for a finished word and the
 * item chosen for an exercise.
 */
#include <gtest/gtest.h>

#include "WordFixture.h"
#include "learner/WordRestriction.h"

using namespace wordfixture;

namespace {

WordDataPtr Ex2(const std::string& text, const std::string& start) {
    return Word(text, start, [](WordData& w) { w.validForEx1 = w.validForEx2 = true; });
}

TEST_F(WordRulesTest, OneWordKeepsALetterUnavailableASecondMakesItAvailable) {
    AddBox(Ex2("mur", "m"));
    auto letters = words->AvailableLetters();
    std::vector<std::string> keys;
    for (const auto& [k, v] : letters) keys.push_back(k);
    EXPECT_EQ(keys, (Texts{"B", "C", "D", "F", "G", "J", "L", "M", "N", "P", "R", "S", "T", "V", "Z"}));
    // Asks the provider again on each call, so the same lambda sees M before and after the second
    // word. A key that is absent also gives false.
    auto valueOf = [&](const std::string& key) {
        for (const auto& [k, v] : words->AvailableLetters())
            if (k == key) return v;
        return false;
    };
    EXPECT_FALSE(valueOf("M"));
    EXPECT_TRUE(words->GetListStartAvailable(0).empty());
    AddBox(Ex2("mot", "m"));
    EXPECT_TRUE(valueOf("M"));
    EXPECT_EQ(words->GetListStartAvailable(0), Texts{"m"});

    auto sounds = words->AvailableSounds();
    ASSERT_EQ(sounds.size(), 16u);
    EXPECT_EQ(sounds.front().first, "ette");
    EXPECT_EQ(sounds.back().first, "ai");
    EXPECT_EQ(WordProvider::GetSoundExclusionList("ai"), Texts{"et"});
    EXPECT_EQ(WordProvider::GetSoundExclusionList("ou"), Texts{"on"});
    EXPECT_TRUE(WordProvider::GetSoundExclusionList("ch").empty());
    EXPECT_EQ(WordProvider::GetExcludedConsonnant("b"), Texts{"p"});
}

TEST_F(WordRulesTest, AVowelWithAnAccentIsOneVowelForBothExercises) {
    // The é takes two bytes in UTF-8, so splitting by bytes would break it. Two words carry it
    // because one word does not make a vowel available.
    for (const char* t : {"été", "bébé"})
        AddBox(Word(t, "b", [](WordData& w) { w.validForEx3 = true; w.vowels = Texts{"é"}; }));
    EXPECT_EQ(words->GetListVowelAvailable(), Texts{"é"});
    EXPECT_EQ(words->GetListVowelAvailableEx6(), Texts{"é"});
}

TEST_F(WordRulesTest, UnlockChainCountsAndLockingAgain) {
    KidState& s = *kid->state;
    EXPECT_FALSE(s.IsExerciseUnlocked("1"));
    AddBox(Ex2("mur", "m"));
    EXPECT_TRUE(s.IsExerciseUnlocked("1"));
    EXPECT_FALSE(s.IsExerciseUnlocked("2"));
    // Exercise 1 is done twice, yet exercise 2 also needs a letter with two words, and m has only
    // mur until mot is added.
    Complete("1", 2);
    EXPECT_FALSE(s.IsExerciseUnlocked("2")) << "one m word only";
    AddBox(Ex2("mot", "m"));
    EXPECT_TRUE(s.IsExerciseUnlocked("2"));
    EXPECT_EQ(s.GetCompletedNumberForExercise("1"), 2);
    EXPECT_EQ(s.GetCompletedNumberForExercise("2"), 0);
    Complete("2");
    ASSERT_TRUE(s.completedExercises);
    EXPECT_EQ(s.completedExercises->size(), 2u);
    // Two completions of exercise 1 and one of exercise 2 make three saves, though the list has
    // just one entry per exercise.
    EXPECT_EQ(CurrentKidAccess::SaveCount(), 3);
    EXPECT_EQ(kid->FlagUpdate(), KidFlagUpdate::STATE_UPDATE);
    // Exercise 3 needs a vowel with two exercise-3 words, 4 a sound, 6 four vowels and six letters.
    EXPECT_FALSE(s.IsExerciseUnlocked("3"));
    for (auto& w : Box()) w->validForEx3 = true, w->validForEx4 = true, w->vowels = Texts{"a", "i", "o", "u"},
                          w->sounds = Texts{"ou"};
    EXPECT_TRUE(s.IsExerciseUnlocked("3"));
    Complete("3");
    EXPECT_TRUE(s.IsExerciseUnlocked("4"));
    Complete("4");
    EXPECT_TRUE(s.IsExerciseUnlocked("5"));
    Complete("5");
    // With m already open from mur and mot, these four letters make five. The two r words below
    // add the sixth.
    for (const char* l : {"b", "d", "f", "l"}) AddBox(Ex2(std::string(l) + "1", l)), AddBox(Ex2(std::string(l) + "2", l));
    EXPECT_FALSE(s.IsExerciseUnlocked("6")) << "five exercise-6 letters";
    AddBox(Ex2("r1", "r")), AddBox(Ex2("r2", "r"));
    EXPECT_TRUE(s.IsExerciseUnlocked("6"));
    // The sounds all used up: exercise 4 locks again.
    for (auto& w : Box()) w->sounds = Texts{};
    EXPECT_FALSE(s.IsExerciseUnlocked("4"));
    // Ids are compared as exact text: a numeric parse would let ' 1' and '01' through as exercise
    // 1.
    for (const char* id : {"0", "7", " 1", "01", ""}) EXPECT_FALSE(s.IsExerciseUnlocked(id)) << id;
}

TEST_F(WordRulesTest, TwoChildrenBuyingTheSameWordKeepTheirOwnProgress) {
    auto chat = AddDb(Ex2("chat", "ch"));
    KidState a, b;
    // The box gets a copy of the shared word with its own time stamp. Progress made by one child
    // therefore reaches neither the database word nor the copy the other child gets.
    WordDataPtr boxedA = a.AddWordInWordBox(chat);
    ASSERT_NE(boxedA, chat);
    boxedA->FinishExercise("1", true);
    boxedA->isFinishedCoinAlreadyClaimed = true;
    const int64_t stamp = boxedA->timestampNew;
    EXPECT_GT(stamp, 0);
    WordDataPtr boxedB = b.AddWordInWordBox(chat);
    EXPECT_NE(boxedB, boxedA);
    EXPECT_TRUE(boxedA->finishedEx1);
    EXPECT_TRUE(boxedA->isFinishedCoinAlreadyClaimed);
    EXPECT_EQ(boxedA->timestampNew, stamp);
    EXPECT_FALSE(chat->finishedEx1);
    // A word whose text is boxed already changes nothing and gives the boxed entry.
    auto again = Ex2("chat", "ch");
    EXPECT_EQ(a.AddWordInWordBox(again), boxedA);
    EXPECT_EQ(a.WordBox().size(), 1u);
    EXPECT_EQ(again->timestampNew, 0);
}

TEST_F(WordRulesTest, ReplayCoinAndBoxQueries) {
    KidState& s = *kid->state;
    auto w = AddBox(Ex2("lune", "l"));
    w->finishedEx1 = w->finishedEx2 = true;
    s.CompleteWordTimeLine(w);
    EXPECT_EQ(s.rewardGold, 2);
    EXPECT_TRUE(w->isFinishedCoinAlreadyClaimed);
    // The argument is a different object with the same text, so the boxed word is found by its
    // text. Replaying clears the finished flags and the claimed coin mark together.
    EXPECT_EQ(s.ReplayWordTimeLine(Ex2("lune", "l").get()), w);
    EXPECT_FALSE(w->isFinishedCoinAlreadyClaimed || w->finishedEx1 || w->finishedEx2);
    const int saves = CurrentKidAccess::SaveCount();
    EXPECT_EQ(s.ReplayWordTimeLine(Ex2("soleil", "s").get()), nullptr);
    EXPECT_EQ(CurrentKidAccess::SaveCount(), saves + 1);

    auto gift = Ex2("fleur", "f");
    gift->from = WordData::GIFT;
    AddBox(gift);
    s.LetterBox().push_back(Ex2("nid", "n"));
    EXPECT_EQ(s.GetWordsBoughtCount(), 1);
    EXPECT_EQ(s.GetWordStatus("nid"), s.LetterBox().front());
    EXPECT_EQ(s.GetWordStatus("lune"), w);
    EXPECT_EQ(s.GetWordStatus("x"), nullptr);
    KidState empty1, empty2;
    // Equal progress counts as more advanced in both directions, so the comparison means at least
    // as advanced and is not a strict order.
    EXPECT_TRUE(empty1.IsMoreAdvancedThan(empty2) && empty2.IsMoreAdvancedThan(empty1));
    EXPECT_TRUE(s.IsMoreAdvancedThan(empty1));
    EXPECT_FALSE(empty1.IsMoreAdvancedThan(s));
}

TEST_F(WordRulesTest, RestrictionAndIntroductionItems) {
    WordRestriction& r = *WordRestriction::Shared();
    auto a1 = AddBox(Word("papa", "p", [](WordData& w) { w.validForEx1 = w.validForEx2 = w.validForEx3 = true; w.vowels = Texts{"a"}; }));
    auto a2 = AddBox(Word("pomme", "p", [](WordData& w) { w.validForEx1 = w.validForEx2 = w.validForEx3 = true; w.vowels = Texts{"a", "o"}; }));
    // The word moto gives o its second word beside pomme, as papa and pomme do for a. Both vowels
    // are then open, which the exercise 3 part below relies on.
    AddBox(Word("moto", "m", [](WordData& w) { w.validForEx3 = true; w.vowels = Texts{"o"}; }));
    Complete("1"), Complete("2");
    EXPECT_EQ(r.GetDisplayedExercises(a2.get()), (Texts{"1", "2", "3"}));
    a2->finishedEx2 = true;
    EXPECT_EQ(r.GetFinishedExercises({"1", "2", "3"}, a2.get()), Texts{"2"});
    EXPECT_EQ(r.GetToDoExercises({"1", "2", "3"}, a2.get()), (Texts{"1", "3"}));
    EXPECT_TRUE(r.GetToDoExercises({"1"}, nullptr).empty());
    EXPECT_FALSE(a2->isFinished());
    a2->finishedEx1 = a2->finishedEx3 = true;
    EXPECT_TRUE(a2->isFinished());
    EXPECT_EQ(r.InitExercise(a1.get(), "2"), "P");
    kid->state->exercise3State.AddPlayedWith("a");
    // The vowel a has been played, so o is the only choice left. Ten seeds make it unlikely that a
    // lucky draw of o hides a mistake.
    for (int seed = 0; seed < 10; ++seed) {
        WordRandom::Seed(seed);
        EXPECT_EQ(r.InitExercise(a2.get(), "3"), "o");
    }
    for (const char* id : {"1", "5", "6"}) EXPECT_FALSE(r.InitExercise(a2.get(), id)) << id;
}

}  // namespace
