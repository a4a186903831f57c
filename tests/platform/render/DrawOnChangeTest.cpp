// The window back end presents a frame only when the picture can have
// changed, and the engine knows when nothing has work until a routine wakes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/ui/GUI.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/PresentFixture.h"

using namespace vl;

namespace {

struct Sleeper : Component {
    static void Describe(Describer<Sleeper>&) {}
    void Start() override { StartRoutine(Nap()); }
    Routine Nap() {
        co_await Wait(2);
        woke = true;
    }
    bool woke = false;
};
VL_COMPONENT(Sleeper)

struct Ticker : Component {
    static void Describe(Describer<Ticker>&) {}
    void Update() override { ++ticks; }
    int ticks = 0;
};
VL_COMPONENT(Ticker)

// An interface pass that acts each time it runs, as a spinner does.
struct Spinner : Component, ImmediateGui {
    static void Describe(Describer<Spinner>&) {}
    void OnGUI() override {
        ++passes;
        GUI::Box(Rect(10, 10, 40, 40), "");
    }
    int passes = 0;
};
VL_COMPONENT(Spinner)

}  // namespace

// A 640 × 400 window on SDL's dummy driver, game time stepped: a camera of
// 40 pixels a unit centred on the screen, a red box, a label and a button.
class DrawOnChange : public PresentTest {
protected:
    void Customize(EngineOptions& o) override {
        PresentTest::Customize(o);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        o.headless = false;
        o.steppedClock = true;
    }
    void SetUp() override {
        PresentTest::SetUp();
        if (!engine->renderer()->isWindow()) GTEST_SKIP() << "no window could be opened here";
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Hex("#518BC1");
        box = GameObject::Create("Box");
        box->transform()->SetPosition({-3, 0, 0});
        auto* s = box->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Rectangle;
        s->size = {1.5f, 1.5f};
        s->color = Hex("#E53935");
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<UIRoot>()->manualHeight = 400;
        GameObject* word = GameObject::Create("Word");
        word->transform()->SetParent(root->transform(), false);
        word->transform()->SetLocalPosition({0, 150, 0});
        label = word->AddComponent<UILabel>();
        label->fontSize = 40;
        label->color = Color(0, 0, 0, 1);
        label->text = "chat";
        button = GameObject::Create("Button");
        button->transform()->SetParent(root->transform(), false);
        button->transform()->SetLocalPosition({0, -120, 0});
        auto* face = button->AddComponent<UISprite>();
        face->width = 160;
        face->height = 80;
        face->color = Hex("#FFD93B");
        button->AddComponent<UIButton>();
    }
    std::uint64_t Presents() { return engine->renderer()->presentCount(); }
    // Frames presented while stepping `seconds` of game time.
    std::uint64_t PresentsOver(double seconds) {
        std::uint64_t before = Presents();
        engine->StepSeconds(seconds);
        return Presents() - before;
    }
    // The colours of a screen rectangle (top-left origin), to tell two pictures apart.
    std::vector<Uint32> Region(int x, int y, int w, int h) {
        std::vector<Uint32> px(static_cast<size_t>(w) * h);
        SDL_Rect r{x, y, w, h};
        SDL_RenderReadPixels(engine->renderer()->sdl(), &r, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
        return px;
    }
    // One frame after a change: it is presented and the next frames are not.
    void ExpectOnePresent(const char* what) {
        EXPECT_EQ(PresentsOver(1.0 / 60), 1u) << what << " is shown in the frame after it";
        EXPECT_EQ(PresentsOver(1), 0u) << "and then the still screen is not drawn again (" << what << ")";
    }
    GameObject* box = nullptr;
    GameObject* button = nullptr;
    UILabel* label = nullptr;
};

TEST_F(DrawOnChange, AStillScreenIsPresentedOnceAndEachChangeOnceMore) {
    EXPECT_EQ(PresentsOver(10), 1u) << "a scene where nothing moves presents its first frame only";
    EXPECT_TRUE(Near(Pixel(200, 200), Hex("#E53935")));

    box->transform()->SetPosition({3, 0, 0});
    ExpectOnePresent("a moved object");
    EXPECT_TRUE(Near(Pixel(440, 200), Hex("#E53935")));
    EXPECT_TRUE(Near(Pixel(200, 200), Hex("#518BC1")));

    auto before = Region(220, 25, 200, 50);
    label->text = "lapin";
    ExpectOnePresent("a label's new text");
    EXPECT_NE(Region(220, 25, 200, 50), before);

    box->GetComponent<SpriteRenderer>()->SetEnabled(false);
    ExpectOnePresent("a renderer disabled");
    EXPECT_TRUE(Near(Pixel(440, 200), Hex("#518BC1")));
    box->GetComponent<SpriteRenderer>()->SetEnabled(true);
    ExpectOnePresent("a renderer enabled");

    // A press through the device's own road squeezes the button.
    EXPECT_TRUE(Near(Pixel(243, 320), Hex("#FFD93B")));
    InputSystem::Current()->InjectMouseButton(0, true, {320, 80});
    std::uint64_t pressed = PresentsOver(0.1);
    EXPECT_GE(pressed, 1u) << "a pressed button is drawn";
    EXPECT_TRUE(Near(Pixel(243, 320), Hex("#518BC1"))) << "the squeezed button left its edge";
    InputSystem::Current()->InjectMouseButton(0, false, {320, 80});
    EXPECT_GE(PresentsOver(0.1), 1u);
    EXPECT_TRUE(Near(Pixel(243, 320), Hex("#FFD93B"))) << "released, it is whole again";
    EXPECT_EQ(PresentsOver(1), 0u);
}

TEST_F(DrawOnChange, WhatMovesWhollyOffTheScreenDrawsNothing) {
    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPosition({40, 0, 0});
    auto* s = far->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Rectangle;
    s->size = {1.5f, 1.5f};
    s->color = Hex("#43A047");
    PresentsOver(0.5);
    std::uint64_t before = Presents();
    for (int i = 0; i < 30; ++i) {
        far->transform()->SetPosition({40.f + 0.1f * static_cast<float>(i), 0.3f * static_cast<float>(i % 3), 0});
        engine->StepSeconds(1.0 / 60);
    }
    EXPECT_EQ(Presents(), before) << "an object moving beyond the screen's edge changes no pixel";

    far->transform()->SetPosition({8, 0, 0});  // its left half comes in at the right edge
    ExpectOnePresent("an object that came on screen");
    EXPECT_TRUE(Near(Pixel(625, 200), Hex("#43A047")));
    far->transform()->SetPosition({40, 0, 0});
    ExpectOnePresent("an object that left the screen");
    EXPECT_TRUE(Near(Pixel(625, 200), Hex("#518BC1")));
}

TEST_F(DrawOnChange, TweensAndClipsPresentEveryFrameWhileTheyRun) {
    PresentsOver(0.5);
    Tween::MoveTo(box, {3, 0, 0}, 0.5f);
    // Eased, its first and last frames move the box by less than a pixel: those are not drawn.
    const std::uint64_t moving = PresentsOver(0.5);
    EXPECT_GE(moving, 24u) << "a running tween is drawn every frame it moves the box by a pixel";
    EXPECT_LE(moving, 30u);
    EXPECT_TRUE(Near(Pixel(440, 200), Hex("#E53935"))) << "the last frame shows where it ended";
    EXPECT_LE(PresentsOver(1), 1u);
    EXPECT_EQ(PresentsOver(1), 0u);

    auto* anim = box->AddComponent<Animation>();
    anim->playAutomatically = false;
    auto pop = Resources::Load<AnimationClip>("anims/present/Pop");
    ASSERT_TRUE(pop);
    anim->AddClip(pop, "Pop");
    anim->Play("Pop");
    EXPECT_GE(PresentsOver(0.5), 29u) << "a playing clip is drawn as it moves";
    EXPECT_TRUE(Near(Pixel(360, 200), Hex("#E53935"))) << "the clip's end: one unit right of the origin";
    PresentsOver(0.2);
    EXPECT_EQ(PresentsOver(1), 0u) << "an ended clip leaves a still screen";

    auto spin = Resources::Load<AnimationClip>("anims/spin");
    ASSERT_TRUE(spin);
    anim->AddClip(spin, "spin");
    anim->Play("spin");
    EXPECT_EQ(PresentsOver(2), 120u) << "a looping animation presents every frame";
}

TEST_F(DrawOnChange, TheEngineKnowsHowLongNothingHasWork) {
    engine->StepSeconds(0.5);
    EXPECT_GT(engine->SecondsUntilWork(), 100.0) << "a still screen has no work until an event";
    auto* sleeper = box->AddComponent<Sleeper>();
    // A few frames: the engine learns which per-frame hooks a component leaves alone by calling them once.
    engine->StepFrames(4);
    EXPECT_NEAR(engine->SecondsUntilWork(), 2.0 - 3.0 / 60, 1e-6) << "a routine's wait is the next work";
    engine->StepSeconds(2);
    EXPECT_TRUE(sleeper->woke);
    EXPECT_GT(engine->SecondsUntilWork(), 100.0);

    auto* ticker = box->AddComponent<Ticker>();
    engine->StepFrames(3);
    EXPECT_EQ(engine->SecondsUntilWork(), 0.0) << "a component with an Update works every frame";
    EXPECT_GE(ticker->ticks, 2);
    ticker->SetEnabled(false);
    EXPECT_GT(engine->SecondsUntilWork(), 100.0);

    Tween::MoveTo(box, {0, 0, 0}, 0.5f);
    EXPECT_EQ(engine->SecondsUntilWork(), 0.0) << "a tween steps every frame";
    engine->StepSeconds(0.6);
    InputSystem::Current()->InjectMouseButton(0, true, {10, 10});
    engine->Step();
    EXPECT_EQ(engine->SecondsUntilWork(), 0.0) << "a held button is watched every frame";
    InputSystem::Current()->InjectMouseButton(0, false, {10, 10});
    engine->StepFrames(3);
    EXPECT_GT(engine->SecondsUntilWork(), 100.0);
}

TEST_F(DrawOnChange, AnInterfacePassRunsTwiceAFrameAsWhenEveryFrameWasDrawn) {
    auto* spinner = box->AddComponent<Spinner>();
    engine->StepFrames(2);
    int before = spinner->passes;
    std::uint64_t presents = Presents();
    engine->StepFrames(10);
    EXPECT_EQ(spinner->passes - before, 20) << "once for its logic, once while drawn; never once more to see whether it changed";
    EXPECT_EQ(Presents() - presents, 10u) << "what it draws is not in the frame's record: every frame is drawn";
}

// Software drawing keeps the last picture, so a frame where little moved is
// drawn again only around what moved: the picture must be the very one a full
// redraw gives, over overlapping layers, a spinning shape, a moving one and
// one that goes away.
TEST_F(DrawOnChange, AFrameRedrawnWhereItChangedMatchesAFullRedraw) {
    if (!engine->renderer()->keepsPicture()) GTEST_SKIP() << "this window's renderer does not keep its picture";
    for (int i = 0; i < 6; ++i) {
        GameObject* layer = GameObject::Create("Layer");
        layer->transform()->SetPosition({-6.f + 2.2f * i, -1.f + 0.4f * i, 0});
        auto* s = layer->AddComponent<SpriteRenderer>();
        s->shape = i % 2 ? SpriteShape::Circle : SpriteShape::Rectangle;
        s->size = {3.f, 2.5f};
        s->color = Color(0.2f + 0.12f * i, 0.9f - 0.1f * i, 0.4f, 0.7f);
        s->sortingOrder = i;
    }
    auto* anim = box->AddComponent<Animation>();
    auto spin = Resources::Load<AnimationClip>("anims/spin");
    ASSERT_TRUE(spin);
    anim->AddClip(spin, "spin");
    anim->Play("spin");
    GameObject* going = GameObject::Create("Going");
    going->transform()->SetPosition({5, 2, 0});
    going->AddComponent<SpriteRenderer>()->size = {1, 1};
    engine->StepSeconds(0.5);
    Tween::MoveTo(going, {4, -2, 0}, 0.5f);
    engine->StepSeconds(0.3);
    going->SetActive(false);
    engine->StepSeconds(0.2);
    EXPECT_GT(engine->renderer()->partialPresentCount(), 20u) << "most of these frames changed in a small area";

    const int w = engine->renderer()->width(), h = engine->renderer()->height();
    auto partial = Region(0, 0, w, h);
    engine->SetPaused(true);
    engine->renderer()->Invalidate();
    std::uint64_t before = engine->renderer()->partialPresentCount();
    engine->StepFrames(1);
    ASSERT_EQ(engine->renderer()->partialPresentCount(), before) << "this frame was drawn whole";
    auto whole = Region(0, 0, w, h);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != partial[i];
    EXPECT_EQ(differing, 0) << "pixels that differ from a full redraw";
    engine->SetPaused(false);
}

// A slow camera or a breathing animal moves things by less than a pixel a frame: frames whose
// copies all land on the same pixels are not drawn, and the picture still follows every move.
TEST_F(DrawOnChange, AMoveOfAFractionOfAPixelIsDrawnOnlyWhenItReachesAnotherPixel) {
    PresentsOver(0.5);
    // The box's left edge is at x = 170 (40 pixels a unit); each case moves it from there.
    struct Case {
        float pixels;
        bool drawn;
    };
    const Case cases[] = {{0.2f, false}, {0.4f, false}, {0.6f, true}, {1.f, true}, {-0.3f, true}, {0.f, true}};
    float at = 0;
    for (const Case& c : cases) {
        box->transform()->SetPosition({-3 + c.pixels / 40, 0, 0});
        EXPECT_EQ(PresentsOver(1.0 / 60), c.drawn ? 1u : 0u) << "a move to " << c.pixels << " pixels from " << at;
        at = c.pixels;
    }
    box->transform()->SetPosition({-3 + 1.f / 40, 0, 0});
    PresentsOver(0.1);
    EXPECT_TRUE(Near(Pixel(170, 200), Hex("#518BC1"))) << "a whole pixel moved: the old edge column is uncovered";
    EXPECT_TRUE(Near(Pixel(230, 200), Hex("#E53935")));
    const int w = engine->renderer()->width(), h = engine->renderer()->height();
    auto shown = Region(0, 0, w, h);
    engine->renderer()->Invalidate();
    box->transform()->SetPosition({-3 + 1.2f / 40, 0, 0});
    EXPECT_EQ(PresentsOver(1.0 / 60), 1u) << "drawn whole after the window asked for it";
    EXPECT_EQ(Region(0, 0, w, h), shown) << "what was shown matches a full redraw of the same place";
}

// Emitters are kept in a list of their own as they are enabled, disabled and destroyed: only
// live ones move and keep the engine busy.
TEST_F(DrawOnChange, OnlyLiveEmittersMoveAndKeepTheEngineBusy) {
    engine->StepSeconds(0.5);
    GameObject* sparks = GameObject::Create("Sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 10;
    engine->StepSeconds(0.5);
    EXPECT_EQ(engine->SecondsUntilWork(), 0.0) << "a playing emitter works every frame";
    const int live = ps->particleCount();
    EXPECT_GT(live, 10);
    ps->SetEnabled(false);
    engine->StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), live) << "a disabled emitter is not moved on";
    EXPECT_GT(engine->SecondsUntilWork(), 100.0) << "nor does it keep the engine busy";
    ps->SetEnabled(true);
    engine->StepSeconds(0.5);
    EXPECT_GT(ps->particleCount(), live) << "enabled again, it emits again";
    sparks->SetActive(false);
    engine->StepFrames(3);
    EXPECT_GT(engine->SecondsUntilWork(), 100.0) << "on a hidden object it rests";
    sparks->SetActive(true);
    EXPECT_EQ(engine->SecondsUntilWork(), 0.0);
    GameObject::Destroy(sparks);
    engine->StepSeconds(0.2);
    EXPECT_GT(engine->SecondsUntilWork(), 100.0) << "a destroyed emitter is gone from the list";
}
