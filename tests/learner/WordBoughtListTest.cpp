/*
 * Checks the list of bought words from three sides: four sort orders, look-ups and edits by word,
 * and the passage through XML. The look-up test is one long sequence on a single list, so its
 * later checks rest on the adds, the replay and the rename made before them.
 */
#include <gtest/gtest.h>

#include "learner/WordBoughtList.h"
#include "services/FileManager.h"

namespace {

WordBought Entry(const std::string& word, int played, WordSteps step, int day) {
    return WordBought(word, played, step, DateTime::FromParts(2024, 1, day), false, std::nullopt,
                      WordBought::WordComeFrom::store);
}

std::vector<std::string> Words(const WordBoughtList& l) { return l.GetWordList(); }

}  // namespace

TEST(WordBoughtList, SortOrders) {
    WordBoughtList l;
    // Two ties are built in: zèbre and bateau share 9 plays, zèbre and abeille share day 3. They
    // must come out in insertion order, which an unstable sort could break.
    l.list = {Entry("zèbre", 9, WordSteps::S2, 3), Entry("âne", 10, WordSteps::S10, 1), Entry("bateau", 9, WordSteps::S1, 5),
              Entry("abeille", 2, WordSteps::S2, 3)};
    struct Case {
        void (WordBoughtList::*sort)();
        std::vector<std::string> order;
    } cases[] = {
        {&WordBoughtList::SortByCountPlayed, {"âne", "abeille", "zèbre", "bateau"}},  // text order: "10" < "2" < "9", stable
        {&WordBoughtList::SortByDateBought, {"bateau", "zèbre", "abeille", "âne"}},   // newest first, stable
        {&WordBoughtList::SortByStepBought, {"bateau", "âne", "zèbre", "abeille"}},   // "S1" < "S10" < "S2"
        {&WordBoughtList::SortByWord, {"abeille", "âne", "bateau", "zèbre"}},         // accents sort with their letter
    };
    for (const auto& c : cases) {
        // The sorts work in place. Without a fresh copy the date sort would start from the result
        // of the count sort, and abeille would come out before zèbre.
        WordBoughtList copy = l;
        (copy.*c.sort)();
        EXPECT_EQ(Words(copy), c.order);
    }
}

TEST(WordBoughtList, LookUpsTakeTheFirstEntryOfAWord) {
    WordBoughtList l;
    l.AddWordBought("papa", WordSteps::S3, DateTime::FromParts(2000, 1, 1));
    l.AddWordBought("papa", WordSteps::S5, DateTime{});
    l.AddWordBought("lune", WordSteps::S1, DateTime{}, 0, WordBought::WordComeFrom::mailBox);
    // Three adds leave two entries, as the second papa does not count as another one. Passing
    // false then leaves out lune, which came from the mailbox.
    ASSERT_EQ(l.GetCount(), 2);
    EXPECT_EQ(l.GetCount(false), 1);
    EXPECT_EQ(l.GetWordList(false), std::vector<std::string>{"papa"});
    EXPECT_EQ(l.GetWordsFrom(WordBought::WordComeFrom::mailBox), std::vector<std::string>{"lune"});
    EXPECT_GT(l.GetWordBought("papa")->dateBought.Year(), 2000) << "dated now, not with the date given";

    l.AddNbPlayed("papa");
    l.AddNbPlayed("papa");
    // Neither this call nor the one for absent may create a played entry, so papa stays alone in
    // the played list with 2.
    l.SubNbPlayed("lune");
    l.AddNbPlayed("absent");
    EXPECT_EQ(l.GetNbPlayed("papa"), 2);
    EXPECT_EQ(l.GetNbPlayed("absent"), 0);
    auto played = l.GetPlayedList();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].word, "papa");

    l.GetWordBought("papa")->exDoneList = {WordExercise::GameInitialSounds};
    l.SetFinishedCoinAlreadyClaimed("papa", true);
    EXPECT_TRUE(l.GetWordBought("papa")->AreAllDone({WordExercise::GameInitialSounds}));
    EXPECT_FALSE(l.GetWordBought("papa")->AreAllDone({WordExercise::GameInitialSounds, WordExercise::GameSightWords}));
    EXPECT_TRUE(l.GetWordBought("papa")->AreAllDone({}));
    l.Replay("papa");
    EXPECT_TRUE(l.GetWordBought("papa")->exDoneList.empty());
    EXPECT_FALSE(l.GetWordBought("papa")->isFinishedCoinAlreadyClaimed);

    EXPECT_EQ(l.GetLastWordBought()->word, "lune");
    l.ChangeWord("lune", "soleil");
    l.RemoveWord("papa");
    EXPECT_EQ(Words(l), std::vector<std::string>{"soleil"});
}

TEST(WordBoughtList, RoundTripsInsideItsDoubleElement) {
    WordBoughtList l;
    l.list.push_back(Entry("papa", 3, WordSteps::S12, 2));
    l.list[0].exDoneList = {WordExercise::GameSightWords};
    l.list[0].wpaExList.emplace_back(WordExercise::GameLearnToBlend, true);
    l.list[0].wordComeFrom = WordBought::WordComeFrom::mailBox;
    pugi::xml_document doc;
    l.WriteXml(FileManager::NewDocument(doc, "WordBoughtList"));
    // The list writes an element of its own name inside the root it is given, so the entries sit
    // two levels down. Reading is handed the outer element and has to find the inner one itself.
    EXPECT_TRUE(doc.child("WordBoughtList").child("WordBoughtList").child("WordBought"));
    WordBoughtList back;
    ASSERT_TRUE(back.ReadXml(doc.child("WordBoughtList")));
    ASSERT_EQ(back.list.size(), 1u);
    const auto& e = back.list[0];
    EXPECT_EQ(e.stepBought, WordSteps::S12);
    EXPECT_EQ(e.nbPlayed, 3);
    EXPECT_EQ(e.exDoneList, std::vector<WordExercise>{WordExercise::GameSightWords});
    ASSERT_EQ(e.wpaExList.size(), 1u);
    EXPECT_TRUE(e.wpaExList[0].isDone);
    EXPECT_EQ(e.wordComeFrom, WordBought::WordComeFrom::mailBox);
    EXPECT_EQ(e.dateBought, l.list[0].dateBought);
    // Clone is a partial copy: the done list is carried over, but the mailbox origin falls back to
    // store and the wpaExList entry is dropped.
    WordBought clone = e.Clone();
    EXPECT_EQ(clone.wordComeFrom, WordBought::WordComeFrom::store);
    EXPECT_TRUE(clone.wpaExList.empty());
    EXPECT_EQ(clone.exDoneList, e.exDoneList);
}
