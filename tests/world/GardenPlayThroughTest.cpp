/*
 * Plays the built program as a separate process on a freshly saved child and a kept input script,
 * then judges the run by its printed log and saved frames. The child must be saved before Play,
 * which hands its folder to the program.
 */
#include <filesystem>

#include "world/PlayThroughFixture.h"

namespace fs = std::filesystem;

namespace {
// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST_F(PlayThroughTest, TheGardenIsDraggedPannedByItsArrowsIdledAndItsNodesTapped) {
    std::string dir = TempDir("garden");
    fs::remove_all(dir);
    SaveChild(dir, 3);
    std::string shots = Artefacts("garden");
    std::string log = Play(dir, "SceneMenu", "garden.txt", 40, shots);
    EXPECT_NE(log.find("garden.txt ("), std::string::npos) << log;
    EXPECT_NE(log.find("TutorialDragAndDrop"), std::string::npos) << "the first visit shows the hint";
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    // Idle after the arrows; the tap on the first exercise node brings the child back and opens it.
    EXPECT_EQ(Count(log, "AFKDetector :: AFK detected"), 1u) << log;
    EXPECT_EQ(Count(log, "AFKDetector :: Player Came back"), 1u) << log;
    EXPECT_NE(log.find("active scene SceneExercise1"), std::string::npos) << log;
    // Forty seconds at one frame each half second make 80, so this frame shows that the run lasted
    // to its end.
    EXPECT_TRUE(fs::exists(shots + "/frame_00080.png"));
    fs::remove_all(dir);
}

TEST_F(PlayThroughTest, TheTutorialIsLeafedThroughToTheGarden) {
    std::string dir = TempDir("tutorial");
    fs::remove_all(dir);
    SaveChild(dir, 1);
    // Play empties this folder before the run, so frames of an earlier run do not linger.
    std::string shots = Artefacts("tutorial");
    std::string log = Play(dir, "SceneTutorial", "tutorial.txt", 13, shots);
    EXPECT_NE(log.find("tutorial.txt ("), std::string::npos) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_NE(log.find("active scene SceneMenu"), std::string::npos) << log;
    fs::remove_all(dir);
}
