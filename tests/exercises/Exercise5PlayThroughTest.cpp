// The kept play-through of exercise 5: the real program, headless, on a copy
// of the fixture profile, plays tests/play/exercise5.txt (the beaver's cut and
// the letter box with a wrong drop, the child's sawing with a wrong hit, the
// radio with a wrong tap); the word is then finished, and the time line's coin
// opens the store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exercises/PlayThroughTools.h"

using playthrough::Count;
using playthrough::Text;
namespace fs = std::filesystem;

TEST(Exercise5PlayThrough, ThreeLevelsFinishTheWordAndItsCoinOpensTheStore) {
    fs::path dir = playthrough::Prepare("exercise5", "saves/exercise5.xml");
    std::string log;
    ASSERT_EQ(playthrough::Run(dir, "SceneExercise5", "exercise5.txt", 140, log, "--seed 3"), 0);

    EXPECT_EQ(Count(log, "Analytics :: game_start"), 1u) << log;
    EXPECT_EQ(Count(log, "Analytics :: load_level"), 3u) << "one level change per finished level\n" << log;
    EXPECT_EQ(Count(log, "Analytics :: SceneExercise5 Playing with word : sapin From "), 1u) << log;
    EXPECT_EQ(Count(log, "two words of two syllables are needed"), 0u) << log;
    EXPECT_EQ(Count(log, "EnableLetterBox"), 1u) << "both words sawn by the scripted pointer\n" << log;
    playthrough::ExpectOneEndThen(log, "SceneStore");

    // Signed out: the one end-of-level event waits for sign-in in its file.
    auto event = playthrough::KeptEvent(dir);
    ASSERT_TRUE(event.is_object()) << "one event kept for sign-in";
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
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00270.png"));
    fs::remove_all(dir);
}
