// The kept play-through of the talking hosts: the real program, headless, taps
// every button of the fixture scene from tests/fixtures/input/talking-hosts.txt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/device/Image.h"

namespace fs = std::filesystem;

namespace {
// The mole's mouth in the 1280 x 800 frames: dark when open, the snout's colour when closed.
constexpr int kMouthX = 368;
constexpr int kMouthY = 381;

bool MouthOpen(const fs::path& frame) {
    vl::Image image;
    if (!image.LoadFile(frame.string())) return false;
    std::uint32_t p = image.PixelAt(kMouthX, kMouthY);
    int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
    return r < 130 && g < 80 && b < 90;
}

fs::path Frame(const fs::path& shots, double seconds) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", static_cast<int>(seconds / 0.25 + 0.5));
    return shots / name;
}
}  // namespace

TEST(TalkingHostsPlayThrough, EveryButtonPlaysTheMouthMovesWithTheVoiceAndNothingIsLogged) {
    fs::path dir = fs::temp_directory_path() / ("velloram-talking-hosts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    std::string out = (dir / "out.txt").string();
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --assets " + (fixtures / "assets").string() +
                      " --scene TalkingHosts --input " + (fixtures / "input/talking-hosts.txt").string() +
                      " --seconds 12 --data-dir " + (dir / "data").string() + " --screenshot-every 0.25 " +
                      (dir / "shots").string() + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("InputScript :: playing"), std::string::npos) << log;
    EXPECT_NE(log.find("Play audio clip without character"), std::string::npos) << "the card read on its own";
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;

    fs::path shots = dir / "shots";
    ASSERT_TRUE(fs::exists(Frame(shots, 12)));
    // "Bonjour ! On joue avec les mots ?" from 0.5 s for 2.6 s, said by the mole.
    EXPECT_FALSE(MouthOpen(Frame(shots, 0.25)));
    int open = 0;
    for (double t = 0.75; t <= 3.0; t += 0.25) open += MouthOpen(Frame(shots, t));
    EXPECT_GE(open, 2) << "the mouth opens with the voice";
    for (double t = 3.5; t <= 5.5; t += 0.25) EXPECT_FALSE(MouthOpen(Frame(shots, t))) << t << " s: closed after it";
    fs::remove_all(dir);
}
