/*
 * Steps a real engine by hand and checks what the sprite behaviours send, to whom and after how
 * long. A test builds its objects, sets the behaviours' public fields and points their messages at
 * a LevelProbe, which stores a label, the game time and the argument of what it receives.
 * StepUntil turns an event into a game time, so delays are compared with a tolerance of a frame or
 * two. The fixture makes a new level and probe for each test, and ClickBehaviours adds injected
 * mouse presses on top of it. Since frames only pass when a test steps, the order of setup, step
 * and check matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/AutoDestroyAfterTimerBeh.h"
#include "interaction/ChangeSpriteBeh.h"
#include "interaction/OnClickDownSendMessageBeh.h"
#include "interaction/OnClickDragSendMessageBeh.h"
#include "interaction/OnCollisionBeh.h"
#include "interaction/SetRotationBeh.h"
#include "interaction/TranslateFromToBeh.h"
#include "interaction/WaitAndSendMessageBeh.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CameraRays.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// For a plain message, argument is empty when no object parameter came and "null" when the
// parameter was a null object, so the two cases can be told apart.
struct Heard {
    std::string message;
    double time;
    std::string argument;
};

// Stands for the exercise level and the saw: writes down what reaches it, and when.
class LevelProbe : public Component {
public:
    static void Describe(Describer<LevelProbe>& d) {
        // Both forms are registered under each name, so the probe hears a message whether the
        // behaviour sends it with an object or without.
        for (const char* m : {"wordIsArrived", "PartCutted", "EnableLetterBox", "Done"}) {
            std::string name = m;
            d.message(name, &LevelProbe::Bare);
            d.message(name, &LevelProbe::WithObject);
        }
        d.message("CollisionEnterDetected", &LevelProbe::Enter);
        d.message("CollisionDetected", &LevelProbe::Stay);
        d.message("CollisionExitDetected", &LevelProbe::Exit);
    }
    // The handlers cannot see their message's name; the message under way is kept by the sender side.
    void Bare() { heard.push_back({current, Time::time, ""}); }
    void WithObject(GameObject* go) { heard.push_back({current, Time::time, go ? go->name() : "null"}); }
    // The collision handlers write fixed labels, so unlike Bare and WithObject they do not depend
    // on what current holds.
    void Enter(Collision c) { heard.push_back({"enter", Time::time, c.gameObject ? c.gameObject->name() : ""}); }
    void Stay(Collision c) { heard.push_back({"stay", Time::time, c.gameObject ? c.gameObject->name() : ""}); }
    void Exit(Collision c) { heard.push_back({"exit", Time::time, c.gameObject ? c.gameObject->name() : ""}); }
    // Compares the stored label. For a plain message that label is whatever current held on
    // arrival, so Count("Done") finds it only if the test set current to "Done" beforehand.
    int Count(const std::string& m) const {
        int n = 0;
        for (const auto& h : heard) n += h.message == m;
        return n;
    }
    std::vector<Heard> heard;
    // Tests that look only at the number, time or argument of messages can leave this default in
    // place.
    std::string current = "message";
};
VL_COMPONENT(LevelProbe)

}  // namespace

class SpriteBehaviours : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        level = GameObject::Create("Level");
        probe = level->AddComponent<LevelProbe>();
    }
    // Steps until the condition holds; the game time then, or -1 after `limit` seconds.
    template <class F>
    double StepUntil(F done, double limit = 5) {
        // The limit counts from now, not from the start of the test. A step is taken before the
        // first check, so even a condition that already holds costs one frame. The -1 on timeout
        // is what the ASSERT_GT(..., 0) checks catch.
        double end = Time::time + limit;
        while (Time::time < end) {
            engine->Step();
            if (done()) return Time::time;
        }
        return -1;
    }
    GameObject* level = nullptr;
    LevelProbe* probe = nullptr;
};

// Exercise 5's piece: a move that ends with "WaitAndSend" to itself, beside a 0.1 s wait.
TEST_F(SpriteBehaviours, AMoveEndingInAWaitReportsTheArrivalATenthLaterAndBothLeave) {
    auto* piece = GameObject::Create("Piece");
    auto* slot = GameObject::Create("Slot");
    slot->transform()->SetPosition({4, -2, 0});
    auto* move = piece->AddComponent<TranslateFromToBeh>();
    move->activateAtStart = true;
    move->removeAtEnd = true;
    move->endPoint = slot->transform();
    // The move reports to its own object, where the wait below takes "WaitAndSend" as its starting
    // signal. The 0.1 s therefore count from the arrival and not from the first frame.
    move->messageToSendWhenFinish = "WaitAndSend";
    move->messageDestination = piece;
    auto* wait = piece->AddComponent<WaitAndSendMessageBeh>();
    wait->removeAtEnd = true;
    wait->timeToWait = 0.1f;
    wait->messageToSendWhenFinish = "wordIsArrived";
    wait->parameterToSendWhenFinish = piece;
    wait->messageDestination = level;
    probe->current = "wordIsArrived";

    double start = Time::time;
    // The comparison is exact, so the move has to finish on the end point itself; stopping just
    // short would run into the limit and give -1.
    double arrived = StepUntil([&] { return piece->transform()->position() == Vector3(4, -2, 0); });
    ASSERT_GT(arrived, 0);
    // The path is about 4.47 units long (4 across, 2 down) yet takes one second, so speed 1 means
    // one whole journey per second, not one unit per second.
    EXPECT_NEAR(arrived - start, 1.0, 0.05) << "speed 1: a little over a second";
    EXPECT_TRUE(probe->heard.empty());
    double reported = StepUntil([&] { return !probe->heard.empty(); });
    // A wait can only end on a frame, so the report may be off by up to one frame; 1e-6 absorbs
    // rounding.
    EXPECT_NEAR(reported - arrived, 0.1, 1.0 / 60 + 1e-6);
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].argument, "Piece");
    // The components are looked up one step after the report, which leaves room for a removal that
    // completes with the frame.
    engine->Step();
    EXPECT_EQ(piece->GetComponent<TranslateFromToBeh>(), nullptr);
    EXPECT_EQ(piece->GetComponent<WaitAndSendMessageBeh>(), nullptr);
    engine->StepSeconds(1);
    EXPECT_EQ(probe->heard.size(), 1u) << "once";
}

// The cutting area: a rise by (0, 3, 0), then "DestroyTimerMessage" to its own timer.
TEST_F(SpriteBehaviours, ARiseThenTheTimerWakesTheLevelAtOnceAndGoesATenthLater) {
    auto* root = GameObject::Create("CutRoot");
    root->transform()->SetPosition({1, 0, 0});
    // Switched off beforehand, so the later activeSelf check can only pass if the timer switched
    // the level on.
    level->SetActive(false);
    auto* rise = root->AddComponent<TranslateFromToBeh>();
    rise->activateAtStart = true;
    // An offset is added to the starting position: from (1, 0, 0) the rise ends at (1, 3, 0), as
    // checked below.
    rise->endOffset = {0, 3, 0};
    rise->messageToSendWhenFinish = "DestroyTimerMessage";
    rise->messageDestination = root;
    auto* timer = root->AddComponent<AutoDestroyAfterTimerBeh>();
    timer->timeBeforeDestroy = 0.1f;
    timer->startOnDestroyTimerMessage = true;
    timer->forceDestinationGameObjectActivation = true;
    timer->messageToSendWhenFinish = "EnableLetterBox";
    timer->messageDestination = level;
    probe->current = "EnableLetterBox";
    // The Ref turns false once the object is destroyed, which a raw pointer could not show. After
    // that point root must not be used.
    Ref<GameObject> kept(root);

    double start = Time::time;
    engine->StepSeconds(0.5);
    EXPECT_TRUE(probe->heard.empty()) << "the timer waits for its message";
    // At an even pace the root would be near y = 1.5 after half a second; the bound of 1 only
    // proves that the rise is under way.
    EXPECT_GT(root->transform()->position().y, 1.f);
    // The timer sends its message when it is started, not when it destroys: the level hears it at
    // about 1.0 s and the root goes at about 1.1 s.
    double woke = StepUntil([&] { return !probe->heard.empty(); });
    ASSERT_GT(woke, 0);
    EXPECT_NEAR(woke - start, 1.0, 0.05);
    EXPECT_EQ(root->transform()->position(), Vector3(1, 3, 0)) << "sent on arrival";
    EXPECT_TRUE(level->activeSelf()) << "the destination is switched on first";
    engine->StepSeconds(0.05);
    EXPECT_TRUE(kept);
    double gone = StepUntil([&] { return !kept; });
    EXPECT_NEAR(gone - woke, 0.1, 1.0 / 60 + 1e-6);
}

// Both objects count from the same first step. The timer sends at once and destroys its piece at
// 0.5 s; the wait sends at 1.0 s.
TEST_F(SpriteBehaviours, ATimerWithoutItsMessageFlagStartsByItselfAndAWaitStartsAtStart) {
    auto* piece = GameObject::Create("Piece");
    Ref<GameObject> kept(piece);
    auto* timer = piece->AddComponent<AutoDestroyAfterTimerBeh>();
    timer->timeBeforeDestroy = 0.5f;
    timer->messageToSendWhenFinish = "Done";
    timer->messageDestination = level;
    auto* half = GameObject::Create("LeftHalf");
    auto* wait = half->AddComponent<WaitAndSendMessageBeh>();
    wait->activateAtStart = true;
    wait->timeToWait = 1.f;
    wait->messageToSendWhenFinish = "PartCutted";
    wait->parameterToSendWhenFinish = half;
    wait->messageDestination = level;

    double start = Time::time;
    engine->Step();
    ASSERT_EQ(probe->heard.size(), 1u) << "activateAtStart false, yet the timer ran at its start";
    EXPECT_TRUE(kept);
    double gone = StepUntil([&] { return !kept; });
    // Two frames of tolerance, because start is read before the step in which the timer begins.
    EXPECT_NEAR(gone - start, 0.5, 1.0 / 30);
    double cut = StepUntil([&] { return probe->heard.size() == 2; });
    EXPECT_NEAR(cut - start, 1.0, 1.0 / 30);
    // Both records carry the default label, so the wait's message is known by its place after the
    // timer's and by its argument.
    EXPECT_EQ(probe->heard[1].argument, "LeftHalf");
}

TEST_F(SpriteBehaviours, AProgressiveTurnComesUprightThenSendsAnInstantOneSendsNothing) {
    auto* piece = GameObject::Create("Piece");
    piece->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 70));
    auto* turn = piece->AddComponent<SetRotationBeh>();
    turn->activateAtStart = true;
    turn->timeProgressive = true;
    turn->messageToSendWhenFinish = "Done";
    turn->messageDestination = level;
    engine->StepSeconds(0.5);
    // The target rotation is left at its default, the identity, so this angle is what remains of
    // the turn. An even turn from 70 degrees would have 35 left at half time; 20 to 50 allows for
    // uneven pace and frame steps.
    float halfway = Quaternion::Angle(piece->transform()->localRotation(), Quaternion::identity());
    EXPECT_GT(halfway, 20.f);
    EXPECT_LT(halfway, 50.f);
    EXPECT_TRUE(probe->heard.empty());
    double done = StepUntil([&] { return !probe->heard.empty(); });
    EXPECT_GT(done, 0);
    EXPECT_EQ(piece->transform()->localRotation(), Quaternion::identity());

    auto* other = GameObject::Create("Other");
    other->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 70));
    auto* instant = other->AddComponent<SetRotationBeh>();
    instant->messageToSendWhenFinish = "Done";
    instant->messageDestination = level;
    // Called directly with no step in between, so the new rotation has to be in place when the
    // call returns.
    instant->SetOrientation();
    EXPECT_EQ(other->transform()->localRotation(), Quaternion::identity());
    engine->StepSeconds(1);
    // The one message is still that of the progressive turn; a full second of frames has added
    // none from the instant one.
    EXPECT_EQ(probe->heard.size(), 1u);
}

// Three seconds is three times what either behaviour needs at speed 1. Both would send to the same
// level, so one empty list covers the move and the turn.
TEST_F(SpriteBehaviours, SpeedZeroNeverFinishes) {
    auto* piece = GameObject::Create("Piece");
    piece->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 70));
    auto* move = piece->AddComponent<TranslateFromToBeh>();
    move->activateAtStart = true;
    move->speed = 0;
    move->endOffset = {0, 3, 0};
    move->messageToSendWhenFinish = "Done";
    move->messageDestination = level;
    auto* turn = piece->AddComponent<SetRotationBeh>();
    turn->activateAtStart = true;
    turn->timeProgressive = true;
    turn->speed = 0;
    turn->messageToSendWhenFinish = "Done";
    turn->messageDestination = level;
    engine->StepSeconds(3);
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_EQ(piece->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(SpriteBehaviours, WithoutADestinationTheOwnObjectReceives) {
    auto* self = GameObject::Create("Self");
    // A second probe, on the object itself; the level's probe plays no part here.
    auto* own = self->AddComponent<LevelProbe>();
    own->current = "Done";
    auto* wait = self->AddComponent<WaitAndSendMessageBeh>();
    wait->timeToWait = 0.2f;
    wait->messageToSendWhenFinish = "Done";
    self->SendMessage("WaitAndSend");
    engine->StepSeconds(0.3);
    EXPECT_EQ(own->Count("Done"), 1);
    // The fallback is written into the field, not just used for the one send, so later readers of
    // messageDestination find the own object there.
    EXPECT_EQ(wait->messageDestination.get(), self);
}

TEST_F(SpriteBehaviours, ChangeSpriteShowsTheNamedFrameAndAMissingFrameSendsNothing) {
    auto* piece = GameObject::Create("Piece");
    auto* sprite = piece->AddComponent<SpriteRenderer>();
    auto tex = Texture::Create(4, 2);
    auto board = Sprite::Create(tex, {0, 0, 2, 2});
    // ChangeSpriteBeh picks a frame by this name, so the names have to be set for the lookup below
    // to find anything.
    board->SetName("planche");
    auto word = Sprite::Create(tex, {2, 0, 2, 2});
    word->SetName("mot");
    sprite->SetAtlas(SpriteAtlas::FromSprites({board, word}));
    auto* change = piece->AddComponent<ChangeSpriteBeh>();
    change->messageToSendWhenFinish = "Done";
    change->messageDestination = level;
    // A name that is not in the atlas gives a warning and no message, so a receiver waiting for
    // "Done" is not told of a change that did not happen.
    change->spriteName = "nothing-by-that-name";
    change->ChangeSprite();
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ChangeSpriteBeh :: no frame nothing-by-that-name"));
    change->spriteName = "mot";
    change->ChangeSprite();
    EXPECT_EQ(sprite->spriteName(), "mot");
    EXPECT_EQ(probe->heard.size(), 1u);
}

class ClickBehaviours : public SpriteBehaviours {
protected:
    void SetUp() override {
        SpriteBehaviours::SetUp();
        // ScreenOf assumes the default view. A ray provider set elsewhere would map the same
        // pixels to other points, and the taps would miss.
        CameraRays::ResetProvider();
    }
    InputSystem& in() { return *InputSystem::Current(); }
    // The default view: 1280x800 pixels over x in [-8, 8] and y in [-5, 5].
    static Vector2 ScreenOf(float x, float y) { return {(x / 16.f + 0.5f) * 1280.f, (y / 10.f + 0.5f) * 800.f}; }
    // Press and release each last two frames, so the press is held for more than one frame and the
    // next Tap starts from a released button.
    void Tap(const Vector2& at) {
        in().InjectMouseButton(0, true, at);
        engine->StepFrames(2);
        in().InjectMouseButton(0, false, at);
        engine->StepFrames(2);
    }
};

TEST_F(ClickBehaviours, AOneShotClickSendsOnceThenSwitchesOffThenDoesNothing) {
    auto* piece = GameObject::Create("Piece");
    auto* click = piece->AddComponent<OnClickDownSendMessageBeh>();
    click->messageToSendWhenFinish = "Done";
    click->messageDestination = level;
    // The behaviour adds its own collider during this step; before it there is nothing for a tap
    // to hit.
    engine->Step();
    ASSERT_NE(piece->GetComponent<BoxCollider>(), nullptr) << "a collider to be tapped";
    Tap(ScreenOf(0, 0));
    EXPECT_EQ(probe->heard.size(), 1u);
    // The first tap sends but leaves the behaviour on. The second is the one that switches it off,
    // without sending.
    EXPECT_TRUE(click->enabled());
    Tap(ScreenOf(0, 0));
    EXPECT_EQ(probe->heard.size(), 1u);
    EXPECT_FALSE(click->enabled());
    Tap(ScreenOf(0, 0));
    EXPECT_EQ(probe->heard.size(), 1u);

    // Without the one-shot flag every press sends.
    click->oneShotClick = false;
    // Clearing the flag is not enough, since the second tap left the behaviour disabled. Two more
    // presses then bring the count from 1 to 3.
    click->SetEnabled(true);
    Tap(ScreenOf(0, 0));
    Tap(ScreenOf(0, 0));
    EXPECT_EQ(probe->heard.size(), 3u);
}

TEST_F(ClickBehaviours, ADragSendsEveryHeldFrameWithoutTheOneShotFlag) {
    auto* saw = GameObject::Create("Saw");
    auto* drag = saw->AddComponent<OnClickDragSendMessageBeh>();
    // The flag is spelled onShotClick in this class, unlike oneShotClick in
    // OnClickDownSendMessageBeh.
    drag->onShotClick = false;
    drag->messageToSendWhenFinish = "Done";
    drag->messageDestination = level;
    engine->Step();
    in().InjectMouseButton(0, true, ScreenOf(0, 0));
    engine->StepFrames(11);
    in().InjectMouseButton(0, false, ScreenOf(0, 0));
    engine->StepFrames(5);
    // The button is down for 11 frames at one message each; the lower bound of 9 allows for the
    // frames at the edges of the hold. The five frames after the release must not push the count
    // past 11.
    EXPECT_GE(probe->heard.size(), 9u);
    EXPECT_LE(probe->heard.size(), 11u);
}

TEST_F(SpriteBehaviours, TheSidesOfACutNeverReportTouchingButDoReportParting) {
    auto box = [](const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        return go;
    };
    auto* left = box("left", {0, 0, 0});
    auto* report = left->AddComponent<OnCollisionBeh>();
    report->destinationScript = level;
    auto* right = box("right", {5, 0, 0});
    auto* body = right->AddComponent<Rigidbody>();
    // Kinematic, so neither gravity nor contact moves the box: it is only where the test puts it.
    // At x = 0.5 the two boxes overlap, at x = 5 they are apart.
    body->isKinematic = true;
    engine->StepSeconds(0.1);
    right->transform()->SetPosition({0.5f, 0, 0});
    engine->StepSeconds(0.3);
    EXPECT_EQ(probe->Count("enter") + probe->Count("stay"), 0);
    right->transform()->SetPosition({5, 0, 0});
    engine->StepSeconds(0.1);
    // Only touching is held back for this pair. The parting still gets through, so a receiver can
    // get an exit with no enter before it.
    EXPECT_EQ(probe->Count("exit"), 1);

    // Any other pair reports all three.
    right->SetName("plank");
    // Only the name has changed, so the behaviour has to read names when a contact happens and not
    // keep them from the start.
    right->transform()->SetPosition({0.5f, 0, 0});
    engine->StepSeconds(0.3);
    right->transform()->SetPosition({5, 0, 0});
    engine->StepSeconds(0.1);
    EXPECT_EQ(probe->Count("enter"), 1);
    EXPECT_GT(probe->Count("stay"), 3);
    // One exit from the "left" and "right" pair above and one from the plank.
    EXPECT_EQ(probe->Count("exit"), 2);
    EXPECT_EQ(probe->heard.back().argument, "plank");

    EXPECT_TRUE(OnCollisionBeh::IsIgnoredPair("Particules", "right"));
    EXPECT_TRUE(OnCollisionBeh::IsIgnoredPair("left", "Particules"));
    // It takes the two different sides to be ignored; having a side's name on both objects does
    // not count.
    EXPECT_FALSE(OnCollisionBeh::IsIgnoredPair("left", "left"));
}
