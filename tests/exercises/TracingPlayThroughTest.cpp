// The kept play-throughs of the tracing scene: the real program, headless, on
// a copy of the fixture profile, plays tests/play/tracing-*.txt. A straight
// letter and a curved one with holes are traced with `path` to the garden; a
// scribble away from the track never ends the first stage.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct TracingRun {
    std::string log;
    fs::path dir;
};

TracingRun Play(const std::string& script, int seed, int seconds) {
    TracingRun r;
    r.dir = fs::temp_directory_path() / ("velloram-tracing-" + script + "-" + std::to_string(::getpid()));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    fs::copy_file(fixtures / "saves/exercise1.xml", r.dir / "data/DataFile.xml");
    fs::path file = fixtures.parent_path() / "play" / (script + ".txt");
    std::string out = (r.dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene SceneDrawLetter --seed " + std::to_string(seed) +
                      " --input " + file.string() + " --seconds " + std::to_string(seconds) + " --data-dir " +
                      (r.dir / "data").string() + " --screenshot-every 0.5 " + (r.dir / "shots").string() + " > " + out +
                      " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    r.log.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// The letters saved as traced, in order.
std::vector<std::string> Drawn(const fs::path& save) {
    pugi::xml_document doc;
    std::vector<std::string> out;
    if (!doc.load_file(save.c_str())) return {"(unreadable)"};
    for (auto n : doc.select_nodes("/UserAccount/currentKid/state/LettersAlreadyDrawn/string")) out.push_back(n.node().text().as_string());
    return out;
}
}  // namespace

TEST(TracingPlayThrough, TracedLettersSendAnEventPerStageAreSavedOnceAndOpenTheGarden) {
    struct Case { const char* script; int seed; int seconds; const char* letter; };
    for (const Case& c : {Case{"tracing-L", 3, 66, "l"}, Case{"tracing-b", 5, 90, "b"}}) {
        SCOPED_TRACE(c.script);
        TracingRun r = Play(c.script, c.seed, c.seconds);
        std::regex event("DrawLetter :: end of level ([0-9]) of exercise 8 for ([a-z]), started (\\S+)");
        std::vector<int> levels;
        std::set<std::string> starts;
        for (std::sregex_iterator it(r.log.begin(), r.log.end(), event), end; it != end; ++it) {
            levels.push_back(std::stoi((*it)[1]));
            EXPECT_EQ((*it)[2], c.letter);
            starts.insert((*it)[3]);
        }
        EXPECT_EQ(levels, (std::vector<int>{1, 2, 3})) << r.log;
        EXPECT_EQ(starts.size(), 1u) << "the three stages carry the letter's one start time";
        size_t menu = r.log.find("loaded scene SceneMenu");
        ASSERT_NE(menu, std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
        // Every sound, picture and template of the tracing scene is found (the garden's own sync may warn after).
        EXPECT_EQ(r.log.substr(0, menu).find("warning"), std::string::npos) << r.log;
        EXPECT_EQ(Drawn(r.dir / "data/DataFile.xml"), std::vector<std::string>{c.letter});
        EXPECT_TRUE(fs::exists(r.dir / "shots/frame_00100.png"));
        fs::remove_all(r.dir);
    }
}

TEST(TracingPlayThrough, AScribbleAwayFromTheTrackNeverEndsTheFirstStage) {
    TracingRun r = Play("tracing-scribble", 5, 30);
    EXPECT_EQ(r.log.find("end of level"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("loaded scene SceneMenu"), std::string::npos);
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("warning"), std::string::npos) << r.log;
    EXPECT_TRUE(Drawn(r.dir / "data/DataFile.xml").empty());
    fs::remove_all(r.dir);
}
