/*
 * Drives the input layer with made-up events and checks what game code would read from it in each
 * frame. Events are queued through the input system and take effect when the engine steps; a press
 * and its release queued together are spread over two steps. The later tests feed the same queue
 * from text scripts: they check the parser's errors, the timing and positions of played actions,
 * and loading a script from the command line. Injected SDL positions and script positions count y
 * from the top, while the positions read back count it from the bottom of a 1280 by 800 screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
// Another listener to SDL's events, as the widget layer is.
std::vector<Uint32> gHeard;
// Notes the types of the press and release events it hears, in order of arrival. The list is
// global, so a test has to clear it before counting.
class EventRecorder : public EngineSystem {
public:
    explicit EventRecorder(Engine&) {}
    void OnEvent(const SDL_Event& e) override {
        // Mouse presses are noted too, so a finger that was also sent out as a mouse press would
        // show up as an extra entry.
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_MOUSEBUTTONDOWN) gHeard.push_back(e.type);
    }
};
VL_ENGINE_SYSTEM(EventRecorder, 3)
}  // namespace

class InputTest : public EngineTest {
protected:
    // Looked up at each call, because a test may replace the engine and with it the current input
    // system.
    InputSystem& in() { return *InputSystem::Current(); }
    // Keeps the order of the touch list, so comparing the result checks order as well as ids and
    // phases.
    std::vector<std::pair<int, TouchPhase>> Fingers() {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& t : Input::touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    }
};

using P = TouchPhase;
using F = std::vector<std::pair<int, TouchPhase>>;

TEST_F(InputTest, TouchesKeepTheirIdsOrderAndPhases) {
    in().InjectTouch(7, P::Began, {100, 100});
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{7, P::Began}}));
    in().InjectTouch(3, P::Began, {300, 300});
    in().InjectTouch(7, P::Moved, {110, 120});
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{7, P::Moved}, {3, P::Began}})) << "listed in the order they went down";
    // The argument is a place in the list, not a finger id: place 0 is finger 7, which moved from
    // (100, 100) to (110, 120).
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 10, 0.01);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, 20, 0.01);
    // A frame without events turns fingers that are still down into Stationary.
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{7, P::Stationary}, {3, P::Stationary}}));
    in().InjectTouch(7, P::Ended, {110, 120});
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{7, P::Ended}, {3, P::Stationary}}));
    // An ended finger is listed for one frame with phase Ended and is gone in the next.
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{3, P::Stationary}}));

    // A press and a release that arrive together are two frames.
    in().InjectTouch(5, P::Began, {10, 10});
    in().InjectTouch(5, P::Ended, {10, 10});
    // Only the press is handed out here; the release stays queued for the next step, so game code
    // cannot miss a quick tap.
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{3, P::Stationary}, {5, P::Began}}));
    engine->Step();
    EXPECT_EQ(Fingers(), (F{{3, P::Stationary}, {5, P::Ended}}));

    // Injected events reached every listener of SDL's events, frame by frame.
    gHeard.clear();
    in().InjectTouch(9, P::Began, {1, 1});
    in().InjectTouch(9, P::Ended, {1, 1});
    engine->Step();
    // The listener hears the release only in the next frame too, so it stays in step with the
    // touch list.
    EXPECT_EQ(gHeard, std::vector<Uint32>{SDL_FINGERDOWN});
    engine->Step();
    EXPECT_EQ(gHeard, (std::vector<Uint32>{SDL_FINGERDOWN, SDL_FINGERUP}));
    // Lets finger 9 leave the list, so that finger 3 alone is still down for the next check.
    engine->Step();

    // SDL's own ids that are not small get the lowest free one.
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 123456789;
    // SDL gives finger positions as fractions of the window: x is 0.5 * 1280 = 640, and y is (1 -
    // 0.25) * 800 = 600.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    in().Inject(e);
    engine->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 3 holds id 3, so 0 is the lowest id not in use.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(640, 600)) << "SDL's top-left y becomes bottom-left";
}

TEST_F(InputTest, MouseButtonsAxesAndThePrimaryFinger) {
    struct Frame { bool down, held, up; };
    // Reads the three button states together, so the checks after each step speak of the same
    // frame.
    auto frame = [] { return Frame{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; };
    in().InjectMouseButton(0, true, {200, 100});
    // Queued right behind the press, the release shows one step later: the first frame is down and
    // held, the second is only up.
    in().InjectMouseButton(0, false, {200, 100});
    engine->Step();
    Frame f1 = frame();
    EXPECT_TRUE(f1.down && f1.held && !f1.up);
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 100, 0));
    engine->Step();
    Frame f2 = frame();
    EXPECT_TRUE(!f2.down && !f2.held && f2.up);
    engine->Step();
    Frame f3 = frame();
    EXPECT_TRUE(!f3.down && !f3.held && !f3.up);

    in().InjectMouseMove({250, 80});
    engine->Step();
    // The axis gives a tenth of the pixels moved: from (200, 100) to (250, 80) is 50 across and
    // -20 up, hence 5 and -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.f);
    // The axes describe one frame's movement, so they fall back to zero when the mouse rests.
    engine->Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);

    // The first finger drives the mouse; a second one does not.
    in().InjectTouch(0, P::Began, {400, 400});
    in().InjectTouch(1, P::Began, {900, 100});
    engine->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(400, 400, 0));
    // The second finger lifts before the first one moves; if it had any hold on the mouse, the
    // button would no longer be held below.
    in().InjectTouch(1, P::Ended, {900, 100});
    in().InjectTouch(0, P::Moved, {420, 410});
    engine->Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(420, 410, 0));
    in().InjectTouch(0, P::Ended, {420, 410});
    engine->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysAndTheBackKey) {
    in().InjectKey(KeyCode::RightArrow, true);
    engine->Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    // The axis is at its full value in the very frame of the press, with no gradual rise.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // The key stays held, but the down state is true only in the first frame.
    engine->Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    in().InjectKey(KeyCode::RightArrow, false);
    engine->Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));

    // Built by hand as a raw SDL event, so the translation from SDL's key code is tested as well.
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    back.key.keysym.sym = SDLK_AC_BACK;
    in().Inject(back);
    engine->Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the Android back key is Escape";

    // Typed text arrives whole, even when SDL would cut it into pieces.
    const std::string typed = "Le petit élève écrit « bonjour » très lentement";
    // One SDL text event has room for 32 bytes with the closing zero. This sentence is longer, so
    // it cannot fit into a single event.
    in().InjectText(typed);
    engine->Step();
    EXPECT_EQ(Input::inputString(), typed);
    // Typed text is readable for one frame only.
    engine->Step();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::deviceType(), DeviceType::Desktop);
}

TEST(InputScriptParse, RefusesBadLinesWithTheirNumber) {
    struct Case { const char* text; const char* error; };
    for (const Case& c : {Case{"tap 1", "line 1: tap takes X Y"},
                          Case{"\n# fine\nfly 1 2", "line 3: unknown command fly"},
                          Case{"at 2\nat 1", "line 2: at goes back in time"},
                          Case{"drag 0 0 1 1", "line 1: drag takes X1 Y1 X2 Y2 SECONDS"},
                          Case{"drag 0 0 10% 1 1", "line 1: drag mixes pixels and fractions"},
                          Case{"key hyper", "line 1: unknown key hyper"},
                          Case{"tap 1 2 finger x", "line 1: finger needs a whole number from 0 to 63"},
                          Case{"wait -1", "line 1: wait takes seconds"},
                          Case{"units inches", "line 1: units takes pixels or fractions"},
                          Case{"tap 1 1\ndrag 0 0 1 1 30000000", "line 2: drag lasts longer than an hour (3600 s): 30000000"},
                          Case{"drag 0 0 1 1 1e12", "line 1: drag lasts longer than an hour (3600 s): 1e12"},
                          Case{"drag 0 0 1 1 nan", "line 1: drag takes X1 Y1 X2 Y2 SECONDS"},
                          Case{"path 0 0 1", "line 1: path takes X1 Y1 ... Xn Yn SECONDS (two points or more)"},
                          Case{"path 0 0 1 1 5 1", "line 1: path takes X1 Y1 ... Xn Yn SECONDS (two points or more)"},
                          Case{"path 0 0 1 1 2 2 x", "line 1: path takes X1 Y1 ... Xn Yn SECONDS (two points or more)"},
                          Case{"path 0 0 1 1 5% 2 1", "line 1: path mixes pixels and fractions"},
                          Case{"path 0 0 1 1 4000", "line 1: path lasts longer than an hour (3600 s): 4000"},
                          Case{"hold 1 1 3601", "line 1: hold lasts longer than an hour (3600 s): 3601"},
                          Case{"wait inf", "line 1: wait takes seconds"},
                          Case{"wait 1e300", "line 1: wait lasts longer than an hour (3600 s): 1e300"}}) {
        // A new script and error text for each case, so that a message left from the case before
        // cannot pass for this one.
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(InputTest, ScriptPlaysTapsDragsAndKeysAtTheirTimes) {
    InputScript s;
    std::string error;
    // The script's clock adds up: the tap is at 0.5 s, the drag runs from 1.0 to 1.5 s, the hold
    // from 1.5 to 1.7 s, and the key follows. Values with % are fractions of the screen, and the
    // units line makes plain numbers fractions from there on.
    ASSERT_TRUE(s.Parse("# a play-through\n"
                        "at 0.5\n"
                        "tap 50% 25%\n"
                        "wait 0.5\n"
                        "drag 0 0 200 100 0.5 finger 2\n"
                        "units fractions\n"
                        "hold 0.25 0.5 0.2\n"
                        "key back\n",
                        &error))
        << error;
    auto* player = engine->GetSystem<InputScriptPlayer>();
    player->Play(s);
    std::vector<std::string> seen;
    // The engine's clock need not stand at zero here, so times are measured from this point.
    double t0 = Time::time;
    // The player may have handed over its last action while events still wait in the queue, so
    // both must be done before the loop ends.
    while (!player->finished() || in().pending()) {
        engine->Step();
        double t = Time::time - t0;
        // Adding 0.5 before cutting to a whole number rounds the time to the nearest frame, which
        // hides small errors in the summed clock.
        if (Input::GetMouseButtonDown(0))
            seen.push_back("down " + std::to_string(int(Input::mousePosition().x)) + "," +
                           std::to_string(int(Input::mousePosition().y)) + " @" + std::to_string(int(t * 60 + 0.5)));
        if (Input::GetMouseButtonUp(0)) seen.push_back("up @" + std::to_string(int(t * 60 + 0.5)));
        // The tap and the hold leave no entry here because they act as the mouse; only the drag
        // names a finger.
        for (const Touch& tc : Input::touches())
            if (tc.phase == P::Began || tc.phase == P::Ended)
                seen.push_back("finger " + std::to_string(tc.fingerId) + (tc.phase == P::Began ? " began " : " ended ") +
                               std::to_string(int(tc.position.x)) + "," + std::to_string(int(tc.position.y)));
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("escape");
        // Stops the test if the script never comes to an end; its actions take less than two
        // seconds.
        ASSERT_LT(t, 5.0);
    }
    // Frames counted from the script's start at 60 per second; y from the top becomes y from the bottom.
    // Finger 2 drives the mouse; the hold's press waits a frame for the drag's release.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 640,600 @30", "up @31", "down 0,800 @60", "finger 2 began 0,800",
                                              "up @90", "finger 2 ended 200,700", "down 320,400 @91", "up @102",
                                              "escape"}));
}

TEST_F(InputTest, ADragMovesEveryFrameWhilePlaying) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("drag 0 100 600 100 1\ndrag 0 0 1 1 3600", &error)) << error;
    // The second drag lasts an hour and still takes three actions, so a script's size does not
    // grow with the length of its drags.
    EXPECT_EQ(s.actions().size(), 6u) << "a press, the glide and a release each: no move is listed beforehand";
    auto* player = engine->GetSystem<InputScriptPlayer>();
    player->Play(s);
    std::vector<int> xs;
    // One second is 60 frames; the other ten leave room for the press and the release.
    for (int frame = 0; frame < 70; ++frame) {
        engine->Step();
        if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) xs.push_back(int(Input::mousePosition().x + 0.5f));
        // Stops at the first release, before the hour-long drag can add its own positions.
        if (Input::GetMouseButtonUp(0)) break;
    }
    ASSERT_GE(xs.size(), 58u);
    EXPECT_EQ(xs.front(), 0);
    EXPECT_EQ(xs.back(), 600) << "released at the end point";
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
    // Thirty frames are half a second, so half of the 600 pixels; the tolerance of 20 equals two
    // frames of movement.
    EXPECT_NEAR(xs[30], 300, 20) << "halfway at half the time";
}

TEST_F(InputTest, APathGlidesAlongItsPolylineAtAnEvenSpeed) {
    InputScript s;
    std::string error;
    // Two legs: 600 px right, then 200 px down the screen (up in y from the bottom).
    ASSERT_TRUE(s.Parse("path 0 100 600 100 600 300 2", &error)) << error;
    auto* player = engine->GetSystem<InputScriptPlayer>();
    player->Play(s);
    std::vector<Vector2> ps;
    // Two seconds are 120 frames, with twenty to spare for the press and the release.
    for (int frame = 0; frame < 140; ++frame) {
        engine->Step();
        // Checked before this frame's position is stored, so the list is empty at the first press
        // and a second press would fail.
        if (Input::GetMouseButtonDown(0)) EXPECT_TRUE(ps.empty()) << "one press, at the start";
        if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) ps.push_back(Input::mousePosition());
        if (Input::GetMouseButtonUp(0)) break;
    }
    ASSERT_GE(ps.size(), 118u);
    EXPECT_NEAR(ps.front().x, 0, 0.5f);
    EXPECT_NEAR(ps.back().x, 600, 0.5f);
    // The last point is 300 down from the top, which reads as 800 - 300 = 500 from the bottom.
    EXPECT_NEAR(ps.back().y, 500, 0.5f) << "released at the last point";
    // 800 px in 2 s: the corner (600 px) is passed at 1.5 s, every frame moves about 6.7 px.
    EXPECT_NEAR(ps[90].x, 600, 8);
    // On the first leg y stays 100 from the top, which is 700 from the bottom; by frame 90 the 600
    // pixels of that leg are used up.
    EXPECT_NEAR(ps[90].y, 700, 8);
    // Whole pixels: each frame's step is 6 or 7 of them.
    for (size_t i = 2; i + 1 < ps.size(); ++i) EXPECT_NEAR(Vector2::Distance(ps[i], ps[i - 1]), 800.f / 120.f, 1.0f) << i;
}

TEST_F(InputTest, TheInputFlagLoadsAScriptFile) {
    std::filesystem::create_directories(dataDir);
    auto file = dataDir / "play.txt";
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the engine opens it.
    std::ofstream(file) << "tap 10 10\n";
    const char* argv[] = {"velloram", "--headless", "--input", file.c_str()};
    CommandLine cl;
    ASSERT_TRUE(cl.Parse(4, const_cast<char**>(argv))) << cl.error;
    // A flag keeps a list of values, here with the one path given.
    ASSERT_EQ(cl.options.flags["input"], std::vector<std::string>{file.string()});
    cl.options.logToFile = false;
    cl.options.assetRoots = {std::string(VELLORAM_TEST_FIXTURES) + "/assets"};
    // The fixture's engine goes first, so that two engines never exist side by side.
    engine.reset();
    engine = std::make_unique<Engine>(cl.options);
    // The scene is not loaded yet, so the script was already taken up while the engine was being
    // built.
    EXPECT_TRUE(Log::Contains("InputScript :: playing"));
    ASSERT_TRUE(engine->LoadScene("CoreFixture"));
    // The script sets no time, so its tap is due at once and the press shows in the first frame.
    engine->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 790, 0));
}
