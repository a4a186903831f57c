// The kept play-throughs of the word bank, the mail box and the parents'
// gates: the real program, headless, on a copy of a fixture profile, turns
// the book's pages and wheel and opens a word (tests/play/wordbank.txt),
// delivers a parent's word (tests/play/mailbox.txt), and passes the gates on
// their bench (tests/play/gates.txt).
#include "wordbank/ProgramRun.h"

namespace {
// Plays three kept scripts through Play and checks how often certain lines appear in the log,
// then, for the mail box, what the save and request files hold. Count takes up its search one
// character after each match. Exact counts are used where a line appearing twice would be as wrong
// as none, such as a gate that opens twice on one answer. Each test removes its directory at its
// end, so one stopped by an ASSERT leaves its files behind.
size_t Count(const std::string& log, const std::string& line) {
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(WordBankPlayThrough, TheWheelTheLeftPageAndAWordsTimeLineStayInTheBook) {
    ProgramRun run;
    Play(run, "wordbank", "wordbank.xml", "wordbank.txt", 16, "SceneWordBank");
    EXPECT_NE(run.log.find("Current kid wordcount : 16"), std::string::npos) << run.log;
    EXPECT_EQ(Count(run.log, "OnTouch"), 1u) << "the left page, tapped on a letter";
    EXPECT_NE(run.log.find("WordRestriction :: GetDisplayedExercises"), std::string::npos) << "a word's time line";
    // The one load is that of the starting scene. Closing the time line must not load the book
    // again, which would lose the open page.
    EXPECT_EQ(Count(run.log, "Engine :: loaded scene"), 1u) << "the time line's back arrow closes it in the book";
    EXPECT_NE(run.log.find("active scene SceneWordBank"), std::string::npos);
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Sound is null"), std::string::npos) << "every letter clip is built";
    fs::remove_all(run.dir);
}

TEST(WordBankPlayThrough, TheMailBoxDeliversTheFirstLetterThenTheTimeLineLeadsToTheGarden) {
    ProgramRun run;
    Play(run, "mailbox", "mailbox.xml", "mailbox.txt", 7, "SceneMailBox");
    // The list is logged with both letters and later with the second alone. The shorter text
    // cannot match inside the longer one, because there the equals sign is followed by bateau.
    size_t before = run.log.find("WordDataList = bateau, lapin, ");
    size_t after = run.log.find("WordDataList = lapin, ");
    size_t menu = run.log.find("loaded scene SceneMenu");
    ASSERT_NE(before, std::string::npos) << run.log;
    ASSERT_NE(after, std::string::npos) << run.log;
    ASSERT_NE(menu, std::string::npos) << run.log;
    EXPECT_LT(before, after);
    EXPECT_LT(after, menu);
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;

    // The delivered letter has moved from one box to the other: lapin is left waiting, and bateau
    // is in the word box with its origin kept.
    EXPECT_EQ(run.save.select_nodes("/UserAccount/currentKid/state/LetterBox/WordData").size(), 1u);
    EXPECT_EQ(Text(run.save, "/UserAccount/currentKid/state/LetterBox/WordData/word"), "lapin");
    EXPECT_EQ(Text(run.save, "/UserAccount/currentKid/state/WordBox/WordData[word='bateau']/from"), "gift");
    EXPECT_EQ(run.save.select_nodes("/UserAccount/currentKid/state/WordBox/WordData").size(), 4u);

    pugi::xml_document kept;
    ASSERT_TRUE(kept.load_file((run.dir / "data/NotLoggedInRequests.xml").c_str()));
    ASSERT_EQ(kept.select_nodes("/TaskList/TaskList/Task").size(), 1u);
    std::string json = kept.select_node("/TaskList/TaskList/Task/json").node().text().as_string();
    // The match includes quotes and colon without spaces, so it relies on the JSON being written
    // in compact form.
    EXPECT_NE(json.find("\"from\":\"gift\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"label\":\"bateau\""), std::string::npos) << json;
    fs::remove_all(run.dir);
}

TEST(WordBankPlayThrough, TheGatesOpenOnARightAnswerOrAFullHoldOnly) {
    ProgramRun run;
    fs::path bench = fs::path(VELLORAM_TEST_FIXTURES) / "parents";
    // The empty profile means that no save is copied in or read back. The bench's own assets take
    // the place of the program's, and the fixed seed keeps random choices the same for the
    // recorded taps.
    Play(run, "gates", "", "gates.txt", 17, "GateBench", "--assets " + bench.string() + " --seed 7");
    EXPECT_EQ(Count(run.log, "OpenParentalGate :: passed"), 1u) << run.log;
    // Three wrong answers close the popup once. The count would also catch a popup that reported
    // its closing again.
    EXPECT_EQ(Count(run.log, "EquationPopup :: BadResult :: 3 wrong answers, closed"), 1u) << run.log;
    EXPECT_EQ(run.log.find("EquationPopup :: GoodResult"), std::string::npos);
    EXPECT_EQ(Count(run.log, "ButtonHoldLogin :: SendMessage :: Deactivate"), 1u) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    fs::remove_all(run.dir);
}
