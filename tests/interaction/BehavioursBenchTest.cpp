/*
 * Plays one recorded input script against the BehavioursBench scene in two ways. The first test
 * runs it inside its own engine, steps to chosen moments and inspects the objects there, so its
 * checks depend on one another's order and on time moving forward. The second starts the built
 * application headless as a child process and judges it from outside, by its exit code, its log
 * and the screenshots it leaves. Each run sends the gallery to a folder of its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "interaction/Popup.h"
#include "interaction/UIFade.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/device/Gallery.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIPanel.h"
#include "support/EngineFixture.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {
const std::string kScript = std::string(VELLORAM_TEST_FIXTURES) + "/input/behaviours-bench.txt";

// Tries the exact path first, then compares only the last segment with object names, so the first
// object of that name wins whatever its parent. A path without a slash works too: npos + 1 wraps
// to 0 and the whole string is the name.
GameObject* FindAny(const std::string& path) {
    if (GameObject* go = GameObject::Find(path)) return go;
    std::string name = path.substr(path.find_last_of('/') + 1);
    for (GameObject* go : GameObject::AllObjects(true))
        if (go->name() == name) return go;
    return nullptr;
}
}  // namespace

// The kept play-through, in the test's own engine, looked at between its steps.
class BehavioursBench : public EngineTest {
protected:
    void Customize(EngineOptions& o) override { o.flags["input"] = {kScript}; }
    void SetUp() override {
        EngineTest::SetUp();
        Gallery::SetFolder((dataDir / "Gallery").string());
        ASSERT_TRUE(engine->LoadScene("BehavioursBench"));
        // Script times are measured from here, so engine time that passed before or during the
        // load does not shift the checks.
        start = Time::time;
    }
    void TearDown() override {
        Gallery::SetFolder("");
        EngineTest::TearDown();
    }
    // Steps by what is still missing to reach t: after At(0.2), At(1.2) steps about one second.
    // Calls must come in rising order, since an earlier time would ask for a negative step.
    void At(double t) { engine->StepSeconds(t - (Time::time - start)); }
    double start = 0;
};

TEST_F(BehavioursBench, EveryButtonAndTheHeldOwlDoWhatTheySay) {
    GameObject* hello = FindAny("UI/Hello");
    ASSERT_NE(hello, nullptr);
    GameObject* bee = FindAny("Bee");
    // The height before the script has moved anything, kept because the later check is relative:
    // the bee must end 2.4 units above it.
    float from = bee->transform()->position().y;
    At(0.2);
    EXPECT_FALSE(hello->activeSelf()) << "closed at start";
    At(1.2);
    EXPECT_TRUE(hello->activeSelf());
    EXPECT_FLOAT_EQ(hello->GetComponent<UIPanel>()->alpha, 1.f);
    At(2.4);
    EXPECT_TRUE(hello->activeSelf()) << "shown again during its fade-out, and it stays";
    EXPECT_FLOAT_EQ(hello->GetComponent<UIPanel>()->alpha, 1.f);
    At(3.1);
    EXPECT_FALSE(hello->activeSelf());

    GameObject* hint = FindAny("UI/Tooltip/Bubble");
    At(4.3);
    EXPECT_TRUE(hint->activeSelf());
    GameObject* owlBubble = FindAny("UI/Owl/Bubble");
    EXPECT_EQ(owlBubble->transform()->localScale().x, 0.f) << "not before half a second of holding";
    At(5.5);
    EXPECT_FLOAT_EQ(owlBubble->transform()->localScale().x, 1.f);
    At(6.6);
    EXPECT_FALSE(hint->activeSelf()) << "the hint is gone after its 3 s";
    EXPECT_FLOAT_EQ(owlBubble->transform()->localScale().x, 1.f) << "a second after the release it still shows";
    At(7.6);
    EXPECT_EQ(owlBubble->transform()->localScale().x, 0.f);

    GameObject* arrived = FindAny("UI/Arrived");
    At(7.9);
    EXPECT_NEAR(bee->transform()->position().y, from + 2.4f, 1e-4f);
    EXPECT_FALSE(arrived->activeSelf()) << "the bee waits a second first";
    At(8.8);
    EXPECT_TRUE(arrived->activeSelf());

    auto* plank = FindAny("Words/Plank")->GetComponent<SpriteRenderer>();
    GameObject* word = FindAny("Words/Word");
    At(9.5);
    EXPECT_EQ(word->transform()->parent(), plank->transform()) << "the word now sits on its plank";
    EXPECT_GT(plank->bounds().size.x, 2.f);

    At(10.5);
    EXPECT_EQ(Gallery::Pictures().size(), 1u);
    At(11.5);
    EXPECT_EQ(FindAny("Bee"), bee) << "the back key changed nothing";
    At(13);
    EXPECT_TRUE(hello->activeSelf());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << "no error on the whole road";
}

// The command a person runs to look at the frames.
TEST(BehavioursBenchApp, PlaysHeadlessWithAFrameEveryQuarterSecond) {
    // The process id keeps runs going on at the same time apart, and the removal clears what an
    // earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("velloram-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    std::string out = (dir / "run.log").string();
    // Its own home folder, so the photo lands in a gallery of the test's own.
    std::string cmd = "HOME=" + (dir / "home").string() + " XDG_CONFIG_HOME=" + (dir / "home" / ".config").string() + " " +
                      VELLORAM_APP_PATH + " --headless --assets " + VELLORAM_TEST_FIXTURES +
                      "/assets --scene BehavioursBench --input " + kScript + " --seconds 15 --data-dir " +
                      (dir / "data").string() + " --screenshot-every 0.25 " + (dir / "shots").string() + " > " + out +
                      " 2>&1";
    // The shell applies the two variables to this one command only. Both output streams go to the
    // log file, so the searches below also see what was written to standard error.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string log(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(log.find("InputScript :: playing"), std::string::npos);
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    EXPECT_NE(log.find("ScreenshotController :: added to the gallery: " + (dir / "home" / "Pictures" / "Velloram").string() +
                       "/velloram_"),
              std::string::npos);
    size_t frames = 0;
    // Each .png adds one to the count. Fifteen seconds at one frame every 0.25 s make 60, and the
    // check is a lower bound so that an extra frame at either end does no harm.
    for (const auto& e : fs::directory_iterator(dir / "shots")) frames += e.path().extension() == ".png";
    EXPECT_GE(frames, 60u);
    // A failed assertion on the exit code returns before this, which leaves the folder and its log
    // to look at.
    fs::remove_all(dir);
}
