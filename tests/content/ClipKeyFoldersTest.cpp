// The voice and effect build steps take clip keys that name folders
// ("Audio/Letters/real_b"), and refuse a key any segment of which could
// reach outside the output folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// The fixtures path is climbed by two levels to the folder that holds tools, so the scripts run
// are those of the source tree and not copies.
fs::path Tools() { return fs::path(VELLORAM_TEST_FIXTURES).parent_path().parent_path() / "tools"; }

// The step's exit status on one script holding `json`, and its output.
int RunStep(const std::string& tool, const fs::path& dir, const std::string& json, std::string* out) {
    // Each run starts from an empty folder, so neither a file nor a log left by one key can
    // satisfy the checks made for the next.
    fs::remove_all(dir);
    fs::create_directories(dir / "scripts");
    fs::create_directories(dir / "out");
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before Python starts.
    std::ofstream(dir / "scripts/Test.json") << json;
    std::string cmd = "python3 " + (Tools() / tool).string() + " --scripts " + (dir / "scripts").string() + " --out " +
                      (dir / "out").string() + (tool.find("voices") != std::string::npos ? " --cache " + (dir / "cache").string() : "") + " > " + (dir / "log.txt").string() + " 2>&1";
    // Both output streams went to log.txt, so a refusal can be read back whichever stream it was
    // printed on.
    int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "log.txt");
    out->assign(std::istreambuf_iterator<char>(in), {});
    return rc;
}
}  // namespace

TEST(ClipKeyFolders, BothStepsRefuseKeysThatLeaveTheirFolder) {
    fs::path dir = fs::temp_directory_path() / ("velloram-clipkeys-" + std::to_string(::getpid()));
    // The last key is four backslashes here, two in the JSON text and one in the key that the step
    // reads.
    for (const char* key : {"Audio/../pop", "../pop", "/pop", "Audio//pop", "Audio/", "Audio/.hidden", "Audio\\\\pop"}) {
        SCOPED_TRACE(key);
        std::string out;
        EXPECT_NE(RunStep("effects/make_effects.py", dir, std::string("{\"effects\": {\"") + key + "\": \"synth 0.1 sine 440\"}}", &out), 0);
        // A non-zero status could also come from a missing interpreter or a crash; the message
        // shows that the key itself was refused.
        EXPECT_NE(out.find("cannot name a file"), std::string::npos) << out;
        EXPECT_NE(RunStep("voices/make_voices.py", dir, std::string("{\"voices\": {\"") + key + "\": {\"fr\": \"pop\"}}}", &out), 0);
        EXPECT_NE(out.find("cannot name a file"), std::string::npos) << out;
    }
    // This is the temporary folder itself, which RunStep does not empty, so a file written there
    // by any of the runs would still be found.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "pop.wav"));
    fs::remove_all(dir);
}

TEST(ClipKeyFolders, AnEffectKeyWithFoldersIsMadeUnderThem) {
    fs::path dir = fs::temp_directory_path() / ("velloram-clipkeys-ok-" + std::to_string(::getpid()));
    std::string out;
    ASSERT_EQ(RunStep("effects/make_effects.py", dir, "{\"effects\": {\"Audio/Fx/pop\": \"synth 0.1 sine 440\"}}", &out), 0) << out;
    EXPECT_TRUE(fs::exists(dir / "out/Audio/Fx/pop.wav"));
    fs::remove_all(dir);
}
