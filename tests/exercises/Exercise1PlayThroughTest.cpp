// The kept play-through of exercise 1: the real program, headless, on a copy
// of the fixture profile, taps the exercise-1 node of the garden, plays tests/play/exercise1.txt (a wrong drop, a
// wrong tap and a mismatch among the right moves) and leaves by the time
// line's back arrow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
std::string Text(const pugi::xml_document& doc, const char* xpath) {
    return doc.select_node(xpath).node().text().as_string();
}
}  // namespace

TEST(Exercise1PlayThrough, ThreeLevelsAreRecordedOnceAndTheBackArrowLeadsToTheGarden) {
    fs::path dir = fs::temp_directory_path() / ("velloram-exercise1-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    fs::copy_file(fixtures / "saves/exercise1.xml", dir / "data/DataFile.xml");
    fs::path script = fs::path(VELLORAM_TEST_FIXTURES).parent_path() / "play/exercise1.txt";
    std::string out = (dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene SceneMenu --input " + script.string() +
                      " --data-dir " + (dir / "data").string() + " --seconds 84 --screenshot-every 0.5 " +
                      (dir / "shots").string() + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});

    EXPECT_EQ(Count(log, "Analytics :: game_start"), 1u) << log;
    EXPECT_EQ(Count(log, "Analytics :: load_level"), 3u) << log;
    EXPECT_NE(log.find("SceneExercise1 Playing with word : souris From "), std::string::npos) << log;
    EXPECT_EQ(Count(log, "endLevel not sent"), 1u) << log;
    EXPECT_NE(log.find("word souris, "), std::string::npos) << log;
    EXPECT_NE(log.find("exercice 1, level 3, success true, abort false, tryCount 3, clueCount 0, label souris, extra none"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    size_t end = log.find("endLevel not sent");
    size_t menu = log.rfind("loaded scene SceneMenu");
    ASSERT_NE(menu, std::string::npos) << log;
    EXPECT_LT(end, menu);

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
