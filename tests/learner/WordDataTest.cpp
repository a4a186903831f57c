/*
 * Checks a single word record and the database that holds such records: progress flags set by
 * exercise id, XML in both directions, ordering by text, and warnings for incomplete records. The
 * reading tests share one rule, that a bad or missing part costs itself and not the whole record.
 * Log history outlasts a single read, so the tests that look for warnings clear it first.
 */
#include <gtest/gtest.h>

#include "learner/WordDB.h"
#include "learner/WordData.h"
#include "platform/core/Log.h"
#include "services/FileManager.h"

namespace {

TEST(WordDataTest, NewRecordHasNoProgressAndIgnoresUnknownIds) {
    WordData w("papa", "p");
    // Ids match as exact text: the empty string, 01 and, further down, a 1 with a leading space
    // are unknown. An unknown id reads as not finished, and finishing it changes none of the six
    // flags.
    for (const char* id : {"1", "2", "3", "4", "5", "6", "0", "7", "", "01"}) EXPECT_FALSE(w.IsExerciseFinished(id)) << id;
    w.FinishExercise("7", true);
    w.FinishExercise(" 1", true);
    for (const char* id : {"1", "2", "3", "4", "5", "6"}) EXPECT_FALSE(w.IsExerciseFinished(id)) << id;
    w.FinishExercise("3", true);
    EXPECT_TRUE(w.finishedEx3);
    EXPECT_TRUE(w.IsExerciseFinished("3"));
    w.WipeExs();
    EXPECT_FALSE(w.finishedEx3);
}

TEST(WordDataTest, XmlRoundTripKeepsEveryFieldAndAbsentStaysAbsent) {
    WordData w("école", "é");
    w.from = WordData::GIFT;
    w.illustrated = true;
    w.validForEx2 = w.validForEx6 = true;
    w.isFinishedCoinAlreadyClaimed = true;
    w.otherWord62 = "a b";
    w.finishedEx2 = true;
    w.vowels = std::vector<std::string>{"é", "o", "e"};
    w.bannedVowels = std::vector<std::string>{};
    w.syllabs = std::vector<std::string>{"é", "co", "le"};
    // Far beyond 32 bits, so a narrower type on the write or the read path would change it.
    w.timestampNew = 638400000000000000;

    auto text = FileManager::SerializeDataToString(w);
    ASSERT_TRUE(text);
    auto back = FileManager::DeserializeDataFromString<WordData>(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->word, "école");
    EXPECT_EQ(back->from, "gift");
    EXPECT_EQ(back->start, "é");
    EXPECT_TRUE(back->illustrated && back->validForEx2 && back->validForEx6 && back->isFinishedCoinAlreadyClaimed);
    EXPECT_FALSE(back->validForEx1 || back->firstName || back->finishedEx1);
    EXPECT_TRUE(back->finishedEx2);
    EXPECT_EQ(back->otherWord62, "a b");
    EXPECT_FALSE(back->otherWord61);
    EXPECT_EQ(back->vowels, w.vowels);
    ASSERT_TRUE(back->bannedVowels);  // an empty list is not an absent list
    EXPECT_TRUE(back->bannedVowels->empty());
    EXPECT_FALSE(back->sounds);
    EXPECT_EQ(back->syllabs, w.syllabs);
    EXPECT_EQ(back->timestampNew, w.timestampNew);
}

TEST(WordDataTest, ReadingSkipsUnknownElementsAndKeepsDefaultsForBadValues) {
    auto ok = FileManager::DeserializeDataFromString<WordData>(
        "<item><word>pomme</word><later>x</later><fEx2>true</fEx2></item>");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->word, "pomme");
    EXPECT_TRUE(ok->finishedEx2);
    EXPECT_FALSE(ok->finishedEx1);
    EXPECT_FALSE(ok->vowels);
    vl::Log::ClearHistory();
    // The number is taken whole or not at all: 12a gives 0, not 12. The ex2 element after the bad
    // ex1 is still read, so one bad value does not stop the reading.
    auto bad = FileManager::DeserializeDataFromString<WordData>(
        "<item><word>pomme</word><ex1>yes</ex1><ex2>true</ex2><ts>12a</ts></item>");
    ASSERT_TRUE(bad) << "a bad value costs its field only";
    EXPECT_EQ(bad->word, "pomme");
    EXPECT_FALSE(bad->validForEx1);
    EXPECT_TRUE(bad->validForEx2);
    EXPECT_EQ(bad->timestampNew, 0);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "WordData :: ex1: unknown value 'yes', kept false"));
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "WordData :: ts: unknown value '12a', kept 0"));
}

TEST(WordDataTest, CompareToIsCultureAware) {
    // Plain byte order would put Eau first and the é words after zèbre. Here letters count before
    // case and accents: école precedes ete because c comes before t, and the accent decides
    // between ete and été.
    std::vector<std::string> words{"zèbre", "école", "Eau", "étoile", "abeille", "été", "ete"};
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return WordData(a, std::nullopt).CompareTo(WordData(b, std::nullopt)) < 0; });
    EXPECT_EQ(words, (std::vector<std::string>{"abeille", "Eau", "école", "ete", "été", "étoile", "zèbre"}));
    EXPECT_EQ(WordData("a", std::nullopt).CompareTo(WordData("a", std::nullopt)), 0);
}

}  // namespace

TEST(WordDBTest, RecordsMissingWhatTheRulesNeedWarnOncePerRecordWithTheirIndex) {
    vl::Log::ClearHistory();
    auto db = FileManager::DeserializeDataFromString<WordDB>(
        "<WordDB><words>"
        "<item><word>papa</word><start>p</start><vowels><item>a</item></vowels><syllabs><item>pa</item></syllabs></item>"
        "<item><word>lune</word><syllabs><item>lu</item></syllabs></item>"
        "<item><start>m</start><vowels /><syllabs /></item>"
        "</words></WordDB>");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->words.size(), 3u) << "incomplete records still load";
    std::vector<std::string> warnings;
    // All warnings are gathered and compared as one list, which also proves that the complete
    // record 0 gives none. Record 1 lacks two parts but yields one line. Record 2 is reported for
    // its word alone, since empty vowels and syllabs elements count as present.
    for (const auto& l : vl::Log::History())
        if (l.level == vl::LogLevel::Warning) warnings.push_back(l.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{"WordDB :: record 1 (lune) has no start, vowels",
                                                  "WordDB :: record 2 has no word"}));
}
