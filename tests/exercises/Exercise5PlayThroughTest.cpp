// The kept play-through of exercise 5: the real program, headless, on a copy
// of the fixture profile, plays tests/play/exercise5.txt (the beaver's cut and
// the letter box with a wrong drop, the child's sawing with a wrong hit, the
// radio with a wrong tap) and leaves by the time line's back arrow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exercises/KeptPlayThrough.h"

using keptplay::Count;
using keptplay::Text;
namespace fs = std::filesystem;

TEST(Exercise5PlayThrough, ThreeLevelsFinishTheWordAndTheBackArrowLeadsToTheGarden) {
    keptplay::Run run =
        keptplay::Play("exercise5", "exercise5.xml", "--scene SceneExercise5 --seed 3 --seconds 140", "1");
    ASSERT_EQ(run.status, 0);
    const fs::path& dir = run.dir;
    const std::string& log = run.log;

    EXPECT_EQ(Count(log, "Analytics :: game_start"), 1u) << log;
    EXPECT_EQ(Count(log, "Analytics :: load_level"), 3u) << "one level change per finished level\n" << log;
    EXPECT_EQ(Count(log, "Analytics :: SceneExercise5 Playing with word : sapin From "), 1u) << log;
    EXPECT_EQ(Count(log, "two words of two syllables are needed"), 0u) << log;
    EXPECT_EQ(Count(log, "EnableLetterBox"), 1u) << "both words sawn by the scripted pointer\n" << log;
    keptplay::ExpectOneEndThenTheGarden(log);

    // Signed out: the one end-of-level event waits for sign-in in its file.
    auto event = keptplay::KeptEvent(run);
    ASSERT_TRUE(event.is_object());
    EXPECT_EQ(event["event"]["type"], "endLevel");
    const auto& data = event["event"]["data"];
    EXPECT_EQ(data["word"], "sapin");
    EXPECT_EQ(data["exercice"], "5");
    EXPECT_EQ(data["level"], 3);
    EXPECT_EQ(data["success"], true);
    EXPECT_EQ(data["abort"], false);
    EXPECT_EQ(data["tryCount"], 2) << "the wrong drop and the wrong tap; the saw's bounce is no answer";
    EXPECT_EQ(data["label"], "sa,pin,so,leil,si,su,sa,so") << "the four cut syllables, then the radio's four";
    EXPECT_EQ(data["extra"], "coin") << "every exercise shown for sapin is done";

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/CompletedExercises/CompletedExercise[Exercise='5']/Completed"), "1");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/WordBox/WordData[word='sapin']/fEx5"), "true");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/WordBox/WordData[word='soleil']/fEx5"), "false")
        << "the partner word is played, not finished";
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/RewardGold"), "4") << "the finished word's coin";
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00135.png"));
    fs::remove_all(dir);
}
