// The kept play-throughs of the coin store: the real program, headless, on a
// copy of a fixture profile, buys a word (tests/play/store.txt), finds no
// coin to pay with (tests/play/store-nocoins.txt), or plays the game's main
// road from the garden through exercise 1, the coin, the store and the
// purchase back to the garden (tests/play/road.txt).
#include "wordbank/ProgramRun.h"

namespace fs = std::filesystem;

namespace {
using StoreRun = ProgramRun;
}  // namespace

// Plays kept input scripts against the real program and judges each run by what it leaves behind:
// the order of lines in its log and the contents of its save file. Play has to come first, as it
// fills both. The run's directory is removed as the last step, so a test stopped by an ASSERT
// leaves its files on disk, while one that merely fails an EXPECT still clears them.
TEST(StorePlayThrough, ACoinIntoTheRegisterBuysTheWordAndTheTimeLineLeadsToTheGarden) {
    StoreRun run;
    Play(run, "store", "store-coins.xml", "store.txt", 18);
    size_t purchase = run.log.find("loaded scene ScenePurchase");
    size_t event = run.log.find("ScriptTA_requestManager => EVENT END Param : ");
    size_t menu = run.log.find("loaded scene SceneMenu");
    // The three positions must be known to exist before they are compared: a missing line gives
    // npos, the largest value, which would pass as the later one.
    ASSERT_NE(purchase, std::string::npos) << run.log;
    ASSERT_NE(event, std::string::npos) << run.log;
    ASSERT_NE(menu, std::string::npos) << run.log;
    EXPECT_LT(purchase, event);
    EXPECT_LT(event, menu);
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;

    EXPECT_EQ(Text(run.save, "/UserAccount/currentKid/state/RewardGold"), "1") << "one coin spent";
    // Selecting by the word's text and counting the matches catches both a word that was not boxed
    // and one boxed twice.
    auto bought = run.save.select_nodes("/UserAccount/currentKid/state/WordBox/WordData[word='mouton']");
    ASSERT_EQ(bought.size(), 1u) << "the first painting's word, boxed once";
    EXPECT_NE(Text(run.save, "/UserAccount/currentKid/state/WordBox/WordData[word='mouton']/ts"), "0");
    EXPECT_EQ(Text(run.save, "/UserAccount/currentKid/state/WordBox/WordData[word='mouton']/fEx1"), "false");
    EXPECT_EQ(Text(run.save, "/UserAccount/currentKid/FlagUpdate"), "STATE_UPDATE");

    // Signed out, the purchase waits for sign-in in the request file.
    pugi::xml_document kept;
    ASSERT_TRUE(kept.load_file((run.dir / "data/NotLoggedInRequests.xml").c_str()));
    // One task means the purchase was queued once. The word is then looked for inside its JSON
    // text.
    EXPECT_EQ(kept.select_nodes("/TaskList/TaskList/Task").size(), 1u);
    EXPECT_NE(std::string(kept.select_node("/TaskList/TaskList/Task/json").node().text().as_string()).find("mouton"),
              std::string::npos);
    fs::remove_all(run.dir);
}

TEST(StorePlayThrough, WithoutACoinTheKangarooSaysSoAndTheChildStaysInTheStore) {
    StoreRun run;
    Play(run, "store-nocoins", "store-nocoins.xml", "store-nocoins.txt", 9);
    EXPECT_NE(run.log.find("ScriptButtonPurchaseItem :: OnWordClick :: no coin to pay mouton"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("loaded scene ScenePurchase"), std::string::npos) << run.log;
    // Says where the child ended up. The missing purchase scene alone would also fit a run that
    // had left the store for somewhere else.
    EXPECT_NE(run.log.find("active scene SceneStore"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(Text(run.save, "/UserAccount/currentKid/state/RewardGold"), "0");
    fs::remove_all(run.dir);
}

TEST(StorePlayThrough, TheMainRoadEarnsTheCoinOfAFinishedWordAndSpendsItOnTheFirstName) {
    StoreRun run;
    Play(run, "road", "road.xml", "road.txt", 103, "SceneMenu");
    const char* steps[] = {"loaded scene SceneExercise1", "SceneExercise1 Playing with word : souris",
                           "loaded scene SceneStore", "loaded scene ScenePurchase", "loaded scene SceneMenu"};
    size_t at = 0;
    // Each search starts where the last one matched, so the steps must occur in this order. That
    // matters for SceneMenu, where the run begins: the last step needs a load of it after the
    // purchase.
    for (const char* step : steps) {
        size_t found = run.log.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << "\n" << run.log;
        at = found;
    }
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    const char* kid = "/UserAccount/currentKid/state";
    auto text = [&](const std::string& path) { return Text(run.save, (kid + path).c_str()); };
    // The profile starts with 3, so 3 + 1 - 1 gives 3 again, the same as if nothing had happened.
    // The claimed coin and the bought name checked below show that both moves took place.
    EXPECT_EQ(text("/RewardGold"), "3") << "3, one earned, one spent";
    EXPECT_EQ(text("/WordBox/WordData[word='souris']/fEx1"), "true");
    EXPECT_EQ(text("/WordBox/WordData[word='souris']/fn"), "true") << "its coin is claimed";
    EXPECT_EQ(text("/hasBoughtName"), "true");
    EXPECT_EQ(run.save.select_nodes("/UserAccount/currentKid/state/WordBox/WordData[word='Lou']").size(), 1u);
    fs::remove_all(run.dir);
}
