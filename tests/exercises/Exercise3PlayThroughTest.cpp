// The kept play-through of exercise 3: the real program, headless, on a copy
// of the fixture profile, opens the exercise, plays tests/play/exercise3.txt
// (a drop beside the caches, a refused sticker and a refused picture among
// the right moves) and leaves by the time line's back arrow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exercises/PlayThroughTools.h"

namespace fs = std::filesystem;
using playthrough::Count;
using playthrough::Text;

TEST(Exercise3PlayThrough, TheVowelIsRecordedAtTheChoiceAndTheExerciseOnceAtTheEnd) {
    fs::path dir = playthrough::Prepare("exercise3", "saves/exercise3.xml");
    std::string log;
    // The run must exit with 0 before anything it wrote is read; its output, kept in log, then
    // serves the checks below.
    ASSERT_EQ(playthrough::Run(dir, "SceneExercise3", "exercise3.txt", 112, log), 0);

    EXPECT_EQ(Count(log, "Analytics :: load_level"), 4u) << log;
    EXPECT_EQ(Count(log, "SceneExercise3 Playing with vowel : a From "), 1u) << log;
    EXPECT_EQ(Count(log, "Wrong Answer"), 1u) << "the shredder spat back one sticker";
    EXPECT_EQ(Count(log, "ScriptTA_requestManager => EVENT END Param : "), 1u) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    size_t end = log.find("ScriptTA_requestManager => EVENT END Param : ");
    size_t store = log.rfind("loaded scene SceneStore");
    // The check for npos is needed before the comparison: npos is the largest size_t, so without a
    // store load the end would still count as coming first. The store position is the last load in
    // the log and the end position that of the sole end event.
    ASSERT_NE(store, std::string::npos) << "the word's coin leads to the store: " << log;
    EXPECT_LT(end, store);

    pugi::xml_document kept;
    ASSERT_TRUE(kept.load_file((dir / "data/NotLoggedInRequests.xml").c_str()));
    // The event waits as one task in the XML file, its body stored as JSON text inside a node, so
    // that text is parsed a second time after the XML.
    ASSERT_EQ(kept.select_nodes("/TaskList/TaskList/Task").size(), 1u);
    auto event = nlohmann::json::parse(Text(kept, "/TaskList/TaskList/Task/json"));
    EXPECT_EQ(event["event"]["type"], "endLevel");
    const auto& data = event["event"]["data"];
    EXPECT_EQ(data["word"], "papa");
    EXPECT_EQ(data["exercice"], "3");
    EXPECT_EQ(data["level"], 3);
    EXPECT_EQ(data["success"], true);
    EXPECT_EQ(data["tryCount"], 2) << "the refused sticker counts, the refused picture does not";
    EXPECT_EQ(data["label"], "a");

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    auto played = save.select_nodes("/UserAccount/currentKid/state/Exercise3State/LettersPlayed/item");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_STREQ(played[0].node().text().as_string(), "i");
    EXPECT_STREQ(played[1].node().text().as_string(), "a");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/CompletedExercises/CompletedExercise[Exercise='3']/Completed"), "1");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/WordBox/WordData[word='papa']/fEx3"), "true");
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00200.png"));
    // This line is reached only if no ASSERT failed, so a run that stopped early leaves its
    // directory behind to look at.
    fs::remove_all(dir);
}
