// The kept play-through of exercise 1: the real program, headless, on a copy
// of the fixture profile, taps the exercise-1 node of the garden, plays tests/play/exercise1.txt (a wrong drop, a
// wrong tap and a mismatch among the right moves) and leaves by the time
// line's back arrow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exercises/PlayThroughTools.h"

namespace fs = std::filesystem;
using playthrough::Count;
using playthrough::Text;

TEST(Exercise1PlayThrough, ThreeLevelsAreRecordedOnceAndTheBackArrowLeadsToTheGarden) {
    fs::path dir = playthrough::Prepare("exercise1", "saves/exercise1.xml");
    std::string log;
    ASSERT_EQ(playthrough::Run(dir, "SceneMenu", "exercise1.txt", 84, log), 0);

    EXPECT_EQ(Count(log, "Analytics :: game_start"), 1u) << log;
    EXPECT_EQ(Count(log, "Analytics :: load_level"), 3u) << log;
    EXPECT_NE(log.find("SceneExercise1 Playing with word : souris From "), std::string::npos) << log;
    EXPECT_EQ(Count(log, "ScriptTA_requestManager => EVENT END Param : "), 1u) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    size_t end = log.find("ScriptTA_requestManager => EVENT END Param : ");
    size_t menu = log.rfind("loaded scene SceneMenu");
    ASSERT_NE(menu, std::string::npos) << log;
    EXPECT_LT(end, menu);

    // Signed out: the one end-of-level event waits for sign-in in its file, and nothing was sent.
    pugi::xml_document kept;
    ASSERT_TRUE(kept.load_file((dir / "data/NotLoggedInRequests.xml").c_str()));
    auto tasks = kept.select_nodes("/TaskList/TaskList/Task");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(Text(kept, "/TaskList/TaskList/Task/state"), "1");
    auto event = nlohmann::json::parse(Text(kept, "/TaskList/TaskList/Task/json"));
    EXPECT_TRUE(event["token"].is_null());
    EXPECT_EQ(event["event"]["type"], "endLevel");
    const auto& data = event["event"]["data"];
    EXPECT_EQ(data["word"], "souris");
    EXPECT_EQ(data["exercice"], "1");
    EXPECT_EQ(data["level"], 3);
    EXPECT_EQ(data["success"], true);
    EXPECT_EQ(data["abort"], false);
    EXPECT_EQ(data["tryCount"], 3);
    EXPECT_EQ(data["clueCount"], 0);
    EXPECT_EQ(data["label"], "souris");
    EXPECT_FALSE(data.contains("extra")) << "the word is not finished";

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/CompletedExercises/CompletedExercise[Exercise='1']/Completed"), "1");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/WordBox/WordData[word='souris']/fEx1"), "true");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/WordBox/WordData[word='chat']/fEx1"), "false");
    EXPECT_EQ(Count(log, "Analytics :: SceneExercise1 Playing with word"), 1u);
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/exercise1DaDTutorialPlayed"), "1");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/RewardGold"), "3") << "the word is not finished: no coin";
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00150.png"));
    fs::remove_all(dir);
}
