#pragma once
// What the kept play-throughs of the exercises read back: the program run
// headless on a copy of a fixture profile, its log, and the files it wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace playthrough {
inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
inline std::string Text(const pugi::xml_document& doc, const char* xpath) {
    return doc.select_node(xpath).node().text().as_string();
}
// A fresh folder "velloram-<name>-<pid>" with the profile `save` (under the
// fixtures) as its data folder's DataFile.xml.
inline std::filesystem::path Prepare(const std::string& name, const std::string& save) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velloram-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy_file(fs::path(VELLORAM_TEST_FIXTURES) / save, dir / "data/DataFile.xml");
    return dir;
}
// Runs the program on tests/play/<script> from `scene`, with `options` added
// (a seed, say); the exit code, and the output in `log`; a frame every half
// second goes to <dir>/shots.
inline int Run(const std::filesystem::path& dir, const std::string& scene, const std::string& script, int seconds,
               std::string& log, const std::string& options = "") {
    std::filesystem::path play = std::filesystem::path(VELLORAM_TEST_FIXTURES).parent_path() / "play" / script;
    std::string out = (dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene " + scene + " --input " + play.string() +
                      " --data-dir " + (dir / "data").string() + " --seconds " + std::to_string(seconds) +
                      " --screenshot-every 0.5 " + (dir / "shots").string() + (options.empty() ? "" : " " + options) +
                      " > " + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    log.assign(std::istreambuf_iterator<char>(in), {});
    return rc;
}
// The exercise sent its one end-of-level event, logged no error, and `scene` was loaded after it.
inline void ExpectOneEndThen(const std::string& log, const std::string& scene) {
    const std::string endLine = "ScriptTA_requestManager => EVENT END Param : ";
    EXPECT_EQ(Count(log, endLine), 1u) << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    size_t next = log.rfind("loaded scene " + scene);
    ASSERT_NE(next, std::string::npos) << log;
    EXPECT_LT(log.find(endLine), next);
}
// Signed out, the one end-of-level event waits for sign-in in
// <dir>/data/NotLoggedInRequests.xml: its JSON, or null, with a failure, when
// the file does not hold exactly one waiting task of readable JSON.
inline nlohmann::json KeptEvent(const std::filesystem::path& dir) {
    pugi::xml_document kept;
    if (!kept.load_file((dir / "data/NotLoggedInRequests.xml").c_str())) {
        ADD_FAILURE() << "no NotLoggedInRequests.xml in " << dir;
        return nullptr;
    }
    size_t tasks = kept.select_nodes("/TaskList/TaskList/Task").size();
    if (tasks != 1) {
        ADD_FAILURE() << tasks << " kept requests";
        return nullptr;
    }
    EXPECT_EQ(Text(kept, "/TaskList/TaskList/Task/state"), "1");
    nlohmann::json event = nlohmann::json::parse(Text(kept, "/TaskList/TaskList/Task/json"), nullptr, false);
    if (event.is_discarded()) {
        ADD_FAILURE() << "the kept request is no JSON";
        return nullptr;
    }
    return event;
}
}  // namespace playthrough
