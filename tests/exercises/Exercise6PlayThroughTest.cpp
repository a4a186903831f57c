// The kept play-through of exercise 6: the real program, headless, seed 6, on
// a copy of the fixture profile beside the script, plays tests/play/exercise6.txt
// (one wrong drop, then every right drop of the three levels, both climbs)
// up to the word time line, which pays the coin of the word now finished.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "PlayThroughTools.h"

namespace fs = std::filesystem;

TEST(Exercise6PlayThrough, ThreeLevelsUpTheTreeEndOnTheTimeLine) {
    fs::path dir = fs::temp_directory_path() / ("velloram-exercise6-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path play = fs::path(VELLORAM_TEST_FIXTURES).parent_path() / "play";
    fs::copy_file(play / "exercise6.xml", dir / "data/DataFile.xml");
    std::string out = (dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene SceneExercise6 --seed 6 --input " +
                      (play / "exercise6.txt").string() + " --data-dir " + (dir / "data").string() +
                      " --seconds 130 --screenshot-every 1 " + (dir / "shots").string() + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});

    // The layouts the script was written against.
    EXPECT_NE(log.find("Exercise6Level1 :: layout : r@-2.8 s@1.5 m@5.8 / u@1.5 / mur ruche sucre"), std::string::npos) << log;
    EXPECT_NE(log.find("Exercise6Level2 :: layout : m@-2.8 ?@1.5 ?@5.8 / a@-1.8 u@1.8 o@5.4 / mur marron moteur"),
              std::string::npos);
    EXPECT_NE(log.find("Exercise6Level3 :: layout : r@-2.8 t@1.5 m@5.8 / u@-2.2 a@0.7 o@3.6 / mur robot tablier"),
              std::string::npos);
    EXPECT_EQ(playthrough::Count(log, "Analytics :: load_level"), 3u);
    EXPECT_EQ(playthrough::Count(log, "Analytics :: SceneExercise6 Playing with word : mur From Main Menu"), 1u);
    EXPECT_EQ(playthrough::Count(log, "Exercise6Level3 :: ActivateWord :: "), 3u);
    EXPECT_EQ(playthrough::Count(log, "ScriptTA_requestManager => EVENT END Param : "), 1u);
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(log.find("OnCameraMoveFinish"), std::string::npos);
    EXPECT_NE(log.find("loaded scene SceneStore"), std::string::npos) << "the word's coin leads to the store: " << log;

    pugi::xml_document kept;
    ASSERT_TRUE(kept.load_file((dir / "data/NotLoggedInRequests.xml").c_str()));
    std::string json = kept.select_node("/TaskList/TaskList/Task/json").node().text().as_string();
    EXPECT_NE(json.find("\"exercice\":\"6\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"tryCount\":2"), std::string::npos) << json << " (one wrong drop)";

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    auto text = [&](const char* xpath) { return std::string(save.select_node(xpath).node().text().as_string()); };
    EXPECT_EQ(text("/UserAccount/currentKid/state/CompletedExercises/CompletedExercise[Exercise='6']/Completed"), "1");
    EXPECT_EQ(text("/UserAccount/currentKid/state/WordBox/WordData[word='mur']/fEx6"), "true");
    EXPECT_EQ(text("/UserAccount/currentKid/state/WordBox/WordData[word='moto']/fEx6"), "false");
    // mur had only exercise 6 left: finished, its coin paid on the time line.
    EXPECT_EQ(text("/UserAccount/currentKid/state/RewardGold"), "4");
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00129.png"));
    fs::remove_all(dir);
}
