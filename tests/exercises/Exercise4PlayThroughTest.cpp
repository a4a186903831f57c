// The kept play-through of exercise 4: the real program, headless, on a copy
// of the fixture profile, plays tests/play/exercise4.txt from the sound board
// (a wrong nut, a word without the sound and a wrong word under the glass
// among the right moves) and leaves by the time line's back arrow.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {
// Matches don't overlap, because the search resumes after the whole of the last one. `what` must
// not be empty: the step would be zero and the loop would stay on the same spot for ever.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
// Takes the first match only. A path that matches nothing gives an empty string, since pugixml's
// null nodes can be read, so a missing element shows up as a failed comparison and not as a crash.
std::string Text(const pugi::xml_document& doc, const char* xpath) {
    return doc.select_node(xpath).node().text().as_string();
}
}  // namespace

TEST(Exercise4PlayThrough, TheSoundIsRecordedWithOneTryAndTheBackArrowLeadsToTheGarden) {
    // The process id keeps test runs that overlap in time out of each other's folders, and the
    // removal clears what an earlier run with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("velloram-exercise4-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    // The program gets a copy because it writes its progress back to this file, which is read
    // again further down.
    fs::copy_file(fixtures / "saves/exercise4.xml", dir / "data/DataFile.xml");
    fs::path script = fixtures.parent_path() / "play/exercise4.txt";
    std::string out = (dir / "out.txt").string();
    // Both output streams end up in one file, so the searches below see errors and normal log
    // lines in the order they were written.
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --seed 4 --scene SceneExercise4 --input " +
                      script.string() + " --data-dir " + (dir / "data").string() +
                      " --seconds 78 --screenshot-every 0.5 " + (dir / "shots").string() + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});

    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(log.find("warning: NutSound"), std::string::npos) << "every squirrel sound is found\n" << log;
    EXPECT_EQ(Count(log, "Analytics :: load_level"), 4u) << log;
    EXPECT_EQ(Count(log, "SceneExercise4 Playing with sound : an From "), 1u) << log;
    EXPECT_EQ(Count(log, "ScriptTA_requestManager => EVENT END Param : "), 1u) << log;
    // The count of one just above proves that this line is there. The store's position needs its
    // own check, because `npos` is the largest `size_t` and a missing store would pass the "less
    // than" test.
    size_t end = log.find("ScriptTA_requestManager => EVENT END Param : ");
    size_t store = log.rfind("loaded scene SceneStore");
    ASSERT_NE(store, std::string::npos) << "the word's coin leads to the store: " << log;
    EXPECT_LT(end, store);

    pugi::xml_document kept;
    ASSERT_TRUE(kept.load_file((dir / "data/NotLoggedInRequests.xml").c_str()));
    ASSERT_EQ(kept.select_nodes("/TaskList/TaskList/Task").size(), 1u);
    // The task holds its event as JSON text inside the XML element, so it is parsed a second time.
    // The size check above must stop the test first, as an empty string would make the parser
    // throw.
    auto event = nlohmann::json::parse(Text(kept, "/TaskList/TaskList/Task/json"));
    EXPECT_EQ(event["event"]["type"], "endLevel");
    const auto& data = event["event"]["data"];
    EXPECT_EQ(data["exercice"], "4");
    EXPECT_EQ(data["level"], 3);
    EXPECT_EQ(data["label"], "an");
    // The counter stands at 1 before any mistake, so one wrong word makes 2, while the wrong nut
    // and the word without the sound add nothing.
    EXPECT_EQ(data["tryCount"], 2) << "only the wrong word under the glass is a try";
    EXPECT_EQ(data["success"], true);

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((dir / "data/DataFile.xml").c_str()));
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/CompletedExercises/CompletedExercise[Exercise='4']/Completed"), "1");
    auto played = save.select_nodes("/UserAccount/currentKid/state/Exercise4State/LettersPlayed/item");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_STREQ(played.first().node().text().as_string(), "an");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/WordBox/WordData[word='gant']/fEx4"), "true");
    EXPECT_EQ(data["word"], "gant");
    EXPECT_EQ(data["extra"], "coin");
    EXPECT_EQ(Text(save, "/UserAccount/currentKid/state/RewardGold"), "4") << "every exercise of gant is done: its coin";
    EXPECT_TRUE(fs::exists(dir / "shots/frame_00150.png"));
    // Reached only when no ASSERT has ended the test, so after such a failure the log, the saves
    // and the pictures stay on disk.
    fs::remove_all(dir);
}
