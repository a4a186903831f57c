#pragma once
// Runs the real program headless on a kept play-through (tests/play/NAME.txt)
// from a copy of a fixture profile, and reads what it left behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace keptplay {

namespace fs = std::filesystem;

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

inline std::string Text(const pugi::xml_document& doc, const char* xpath) {
    return doc.select_node(xpath).node().text().as_string();
}

struct Run {
    fs::path dir;  // data/ (the profile's folder), shots/ and out.txt
    std::string log;
    int status = -1;
};

// `options` follow the fixed ones (for instance "--scene SceneMenu --seconds 84").
inline Run Play(const std::string& name, const std::string& save, const std::string& options,
                const std::string& shotEvery) {
    Run r;
    r.dir = fs::temp_directory_path() / ("velloram-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    fs::copy_file(fixtures / "saves" / save, r.dir / "data/DataFile.xml");
    fs::path script = fixtures.parent_path() / "play" / (name + ".txt");
    std::string out = (r.dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --input " + script.string() + " --data-dir " +
                      (r.dir / "data").string() + " " + options + " --screenshot-every " + shotEvery + " " +
                      (r.dir / "shots").string() + " > " + out + " 2>&1";
    r.status = std::system(cmd.c_str());
    std::ifstream in(out);
    r.log.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// The exercise ended once, cleanly, and the garden came after its end-of-level event.
inline void ExpectOneEndThenTheGarden(const std::string& log) {
    const std::string endLine = "ScriptTA_requestManager => EVENT END Param : ";
    EXPECT_EQ(Count(log, endLine), 1u) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    size_t menu = log.rfind("loaded scene SceneMenu");
    ASSERT_NE(menu, std::string::npos) << log;
    EXPECT_LT(log.find(endLine), menu);
}

// Signed out, the one end-of-level event waits for sign-in in its file: its json, null when it is not so.
inline nlohmann::json KeptEvent(const Run& run) {
    pugi::xml_document kept;
    if (!kept.load_file((run.dir / "data/NotLoggedInRequests.xml").c_str())) {
        ADD_FAILURE() << "no NotLoggedInRequests.xml";
        return nullptr;
    }
    auto tasks = kept.select_nodes("/TaskList/TaskList/Task");
    EXPECT_EQ(tasks.size(), 1u);
    EXPECT_EQ(Text(kept, "/TaskList/TaskList/Task/state"), "1");
    return nlohmann::json::parse(Text(kept, "/TaskList/TaskList/Task/json"), nullptr, false);
}

}  // namespace keptplay
