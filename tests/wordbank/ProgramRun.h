#pragma once
// The real program, headless, on a copy of a fixture profile and a kept input
// script; its log and the save file it leaves are read afterwards, and its
// frames stay in the build's artefacts for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

namespace fs = std::filesystem;

struct ProgramRun {
    fs::path dir;
    std::string log;
    pugi::xml_document save;
};

// `profile` "" starts without a save file; `options` are more command-line options.
inline void Play(ProgramRun& run, const std::string& name, const std::string& profile, const std::string& script,
                 int seconds, const std::string& scene = "SceneStore", const std::string& options = "") {
    run.dir = fs::temp_directory_path() / ("velloram-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(run.dir);
    fs::create_directories(run.dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    if (!profile.empty()) fs::copy_file(fixtures / "saves" / profile, run.dir / "data/DataFile.xml");
    fs::path input = fixtures.parent_path() / "play" / script;
    // The frames stay in the build's artefacts for a person to look at.
    fs::path shots = fs::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / name;
    fs::remove_all(shots);
    std::string out = (run.dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene " + scene + " --input " + input.string() +
                      " --data-dir " + (run.dir / "data").string() + " --seconds " + std::to_string(seconds) + " " + options +
                      " --screenshot-every 0.5 " + shots.string() + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    run.log.assign(std::istreambuf_iterator<char>(in), {});
    if (!profile.empty()) ASSERT_TRUE(run.save.load_file((run.dir / "data/DataFile.xml").c_str()));
}

inline std::string Text(const pugi::xml_document& doc, const char* xpath) {
    return doc.select_node(xpath).node().text().as_string();
}
