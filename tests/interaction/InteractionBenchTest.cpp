/*
 * Plays scripted input through the InteractionBench scene and checks what the drop zones, buttons,
 * text field and balloon look like afterwards. Two tests run inside the process: they load the
 * scene, hand a script to InputScriptPlayer and step the engine past the script's end before
 * reading any state. The last one launches the application itself with the same script file and
 * judges it by exit code, log and screenshots. Expected values depend on the scene and script
 * assets, so a change there has to be carried over here.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "interaction/MultiTouchClickMark.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/ui/UIInput.h"
#include "support/EngineFixture.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {
// Shared by the first test, which loads it in process, and the last, which passes the path on a
// command line.
const std::string kScript = std::string(VELLORAM_TEST_FIXTURES) + "/input/interaction-bench.txt";
}

class InteractionBench : public EngineTest {
protected:
    void TearDown() override {
        // The device type is set through a static call rather than on the fixture's engine, so it
        // is put back for the tests that follow.
        Input::SetDeviceType(DeviceType::Desktop);
        EngineTest::TearDown();
    }
    static GameObject* Find(const char* path) {
        GameObject* go = GameObject::Find(path);
        // A non-fatal check, since gtest's ASSERT macros need a function returning void. It
        // reports the path before the caller uses the pointer.
        EXPECT_TRUE(go) << path;
        return go;
    }
    // Tells a hidden object from a missing one: an object that exists but is off, itself or
    // through a parent, gives false, while a path that matches nothing fails the test.
    static bool Shown(const char* path) {
        for (GameObject* g : GameObject::AllObjects(true)) {
            std::string full = g->name();
            // Puts parents in front until the root is reached: "Cheer" becomes "Bear/Cheer", the
            // form the callers pass.
            for (GameObject* p = g->parentObject(); p; p = p->parentObject()) full = p->name() + "/" + full;
            if (full == path) return g->activeInHierarchy();
        }
        ADD_FAILURE() << "no " << path;
        return false;
    }
};

TEST_F(InteractionBench, ThePlayThroughLeavesEveryPieceAsAChildWouldSeeIt) {
    Input::SetDeviceType(DeviceType::Handheld);
    ASSERT_TRUE(engine->LoadScene("InteractionBench"));
    InputScript script;
    std::string error;
    // Fatal, because the checks below would mean nothing without a script; the parser's message
    // goes into the failure.
    ASSERT_TRUE(script.LoadFile(kScript, &error)) << error;
    engine->GetSystem<InputScriptPlayer>()->Play(script);
    // Play just hands the script over; the input happens as these 21 seconds are stepped.
    engine->StepSeconds(21);

    // The apple on the bear, grown to the spot's scale; the banana, refused by the bear, on the bunny.
    auto* bear = Find("Bear")->GetComponent<ScriptDropZone>();
    auto* bunny = Find("Bunny")->GetComponent<ScriptDropZone>();
    GameObject* apple = Find("Sticker1");
    GameObject* banana = Find("Sticker2");
    EXPECT_EQ(bear->objectLinked.get(), apple);
    EXPECT_EQ(bunny->objectLinked.get(), banana);
    Vector3 spot = Find("Bear/Spot")->transform()->position();
    EXPECT_LT(Vector3::Distance(apple->transform()->position(), spot), 1e-3f);
    // Dropping resizes the sticker as well as moving it: 1.3 is the scale it has taken on the
    // bear.
    EXPECT_NEAR(apple->transform()->localScale().x, 1.3f, 1e-3f);
    Vector3 bunnySpot = Find("Bunny/Spot")->transform()->position();
    EXPECT_NEAR(banana->transform()->position().x, bunnySpot.x, 1e-3f);
    EXPECT_NEAR(banana->transform()->position().z, -0.5f, 1e-4f) << "the multi zone keeps the object's depth";
    // One log entry for each of the two stickers that found a place; the refusal by the bear and
    // the unplaced Sticker3 add none.
    EXPECT_EQ(Log::Count("Snap"), 2u);
    EXPECT_TRUE(Shown("Bear/Cheer"));
    EXPECT_TRUE(Shown("Bunny/Cheer"));
    EXPECT_FALSE(Find("Sticker3")->GetComponent<ScriptDragAndDrop>()->dropZone);

    // Two fingers at once, then a slide onto the purple button.
    EXPECT_EQ(Find("ButtonA")->GetComponent<MultiTouchClickMark>()->shown, 1);
    EXPECT_EQ(Find("Shape")->GetComponent<MultiTouchClickMark>()->shown, 1) << "taken by finger 12";
    EXPECT_EQ(Find("ButtonB")->GetComponent<MultiTouchClickMark>()->shown, 1) << "clicked by sliding over it";

    // The bell dragged off said nothing; tapped, it rings. The gift shows its star.
    EXPECT_TRUE(Shown("Bell/Note"));
    EXPECT_EQ(Find("Bell")->transform()->localScale().x, 1.f);
    EXPECT_TRUE(Shown("Gift/Star"));

    // The balloon moved only up and down and is home again.
    Vector3 balloon = Find("Balloon")->transform()->position();
    EXPECT_LT(Vector3::Distance(balloon, {7.2f, -1.2f, -0.5f}), 1e-3f);

    // The accented capital takes two bytes in UTF-8, so this also covers typed text beyond ASCII.
    EXPECT_EQ(Find("UI/NameField")->GetComponent<UIInput>()->value(), "Émile");
    EXPECT_TRUE(Shown("Pencil")) << "the focus told the pencil";
}

TEST_F(InteractionBench, PlaysWithTheMouseOnTheDesktop) {
    ASSERT_TRUE(engine->LoadScene("InteractionBench"));
    InputScript script;
    std::string error;
    // Positions are screen pixels. The written times add up to 2.5 + 1.0 + 0.5 + 0.5 + 0.6 = 5.1
    // s, so the 7 s stepped below leave time for the last slide to take effect.
    ASSERT_TRUE(script.Parse("at 2.5\n"
                             "drag 280 160 496 472 1.0\n"  // the banana onto the bunny
                             "wait 0.5\n"
                             "tap 840 168\n"  // the blue button
                             "wait 0.5\n"
                             "drag 980 300 1120 168 0.6\n",  // a slide onto the purple one
                             &error))
        << error;
    engine->GetSystem<InputScriptPlayer>()->Play(script);
    engine->StepSeconds(7);
    EXPECT_EQ(Find("Bunny")->GetComponent<ScriptDropZone>()->objectLinked.get(), Find("Sticker2"));
    EXPECT_EQ(Find("ButtonA")->GetComponent<MultiTouchClickMark>()->shown, 1);
    EXPECT_EQ(Find("ButtonB")->GetComponent<MultiTouchClickMark>()->shown, 1);
    EXPECT_TRUE(Shown("Bunny/Cheer"));
}

// A plain TEST without the engine fixture, since the engine under test lives in the child process.
TEST(InteractionBenchApp, PlaysHeadlessFromItsScriptWithScreenshots) {
    // The process id keeps test runs going on at the same time apart; remove_all then clears what
    // an earlier run with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("velloram-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --assets " + VELLORAM_TEST_FIXTURES +
                      "/assets --scene InteractionBench --device handheld --input " + kScript +
                      " --seconds 20 --data-dir " + (dir / "data").string() + " --screenshot-every 0.25 " +
                      (dir / "shots").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    // std::system waits for the application to end, so the log and the pictures are complete when
    // read. A failure here returns early and leaves the directory in place, with the output in
    // out.txt.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream log(dir / "data" / "velloram.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("\nSnap"), std::string::npos);
    // Without its first letter the word matches both "Error" and "error".
    EXPECT_EQ(text.str().find("rror"), std::string::npos) << text.str();
    // 20 s at one picture each 0.25 s makes 80, so a frame with this number shows that the run got
    // close to its end.
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame_00080.png"));
    fs::remove_all(dir);
}
