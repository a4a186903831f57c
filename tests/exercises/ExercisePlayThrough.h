#pragma once
// Runs the real program headless on a kept play-through of tests/play/, on
// a copy of a fixture profile of tests/fixtures/saves/, with a frame every
// half second, and reads what it left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace playthrough {
namespace fs = std::filesystem;

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

inline std::string Text(const pugi::xml_document& doc, const char* xpath) {
    return doc.select_node(xpath).node().text().as_string();
}

struct Outcome {
    fs::path dir;  // data/ (the data folder), shots/ (the frames)
    std::string log;
    int status = -1;
};

inline Outcome Play(const std::string& name, const std::string& profile, const std::string& scene,
                const std::string& script, double seconds) {
    Outcome run;
    run.dir = fs::temp_directory_path() / ("velloram-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(run.dir);
    fs::create_directories(run.dir / "data");
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    fs::copy_file(fixtures / "saves" / profile, run.dir / "data/DataFile.xml");
    fs::path input = fixtures.parent_path() / "play" / script;
    std::string out = (run.dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene " + scene + " --input " + input.string() +
                      " --data-dir " + (run.dir / "data").string() + " --seconds " + std::to_string(seconds) +
                      " --screenshot-every 0.5 " + (run.dir / "shots").string() + " > " + out + " 2>&1";
    run.status = std::system(cmd.c_str());
    std::ifstream in(out);
    run.log.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}
}  // namespace playthrough
