/*
 * Checks the slideshow shown during a download, the swipe handling beneath it and the progress
 * bar. The fixture loads a small scene and steps game time, so automatic changes are checked by
 * looking just before and just after they are due. Swipes reach the slider either directly through
 * DoSwipe or, for the measuring test, as injected mouse events on a probe that records what its
 * base class hands over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/ScriptProgressBar.h"
#include "interaction/SwipableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "services/DownloadSlider.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Records what a swipe target hands to its subclasses.
class SwipeProbe : public SwipableObject {
public:
    // Takes over what the base class describes, so the probe is set up like any other swipe
    // target.
    static void Describe(Describer<SwipeProbe>& d) { d.base<SwipableObject>(); }
    void OnClicked() override { ++clicks; }
    void DoSwipe(Vector3 swipe) override { swipes.push_back(swipe); }
    int clicks = 0;
    std::vector<Vector3> swipes;
};
VL_COMPONENT(SwipeProbe)

}  // namespace

class Slideshow : public EngineTest {
protected:
    // Adds the download fixtures to the asset roots, where the scene loaded in SetUp is found.
    void Customize(EngineOptions& o) override { o.assetRoots.push_back(std::string(VELLORAM_TEST_FIXTURES) + "/download"); }
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine->LoadScene("SlideshowFixture"));
        slider = GameObject::Find("Slider")->GetComponent<DownloadSlider>();
        engine->Step();
    }
    float X(int slide) { return slider->slides[static_cast<size_t>(slide)]->transform()->localPosition().x; }
    std::string Dot(int i) { return slider->dots[static_cast<size_t>(i)]->GetComponent<SpriteRenderer>()->emoji; }
    void For(double seconds) { engine->StepSeconds(seconds); }
    // Presses at the middle of the screen, moves by `dx` pixels, releases.
    void Drag(float dx) {
        auto& in = *InputSystem::Current();
        Vector2 mid(Screen::width() / 2.f, Screen::height() / 2.f);
        in.InjectMouseButton(0, true, mid);
        // Frames are stepped between press, move and release so that each is handled as a separate
        // event, as with a real finger.
        engine->Step();
        in.InjectMouseMove({mid.x + dx, mid.y});
        engine->StepFrames(2);
        in.InjectMouseButton(0, false, {mid.x + dx, mid.y});
        engine->StepFrames(2);
    }
    DownloadSlider* slider = nullptr;
};

TEST_F(Slideshow, StartsOnTheFirstSlideAndTurnsBySelfAfterTheDelay) {
    EXPECT_EQ(X(0), 0.f);
    EXPECT_EQ(X(1), 10.f);
    EXPECT_EQ(Dot(0), "🟠");
    EXPECT_EQ(Dot(1), "⚪");
    // The pair of waits brackets the delay: nothing at 4.8 seconds, a change under way at 5.2.
    For(4.8);
    EXPECT_FALSE(slider->sliding);
    For(0.4);
    EXPECT_TRUE(slider->sliding);
    For(1.2);
    EXPECT_FALSE(slider->sliding);
    EXPECT_EQ(slider->currentSlide, 1);
    EXPECT_NEAR(X(0), -10.f, 1e-3) << "the old slide left to the left";
    EXPECT_NEAR(X(1), 0.f, 1e-3);
    EXPECT_EQ(Dot(0), "⚪");
    EXPECT_EQ(Dot(1), "🟠");
    // The next automatic change comes slideSpeed seconds after the end of this one.
    For(4.2);
    // About 10.6 seconds in. Counted from the start of the first change, at most 5.2, the next one
    // would be due by 10.4 and already running.
    EXPECT_FALSE(slider->sliding);
    For(0.6);
    EXPECT_TRUE(slider->sliding);
}

TEST_F(Slideshow, SwipesTurnBothWaysWrapAndAreIgnoredDuringAChange) {
    struct Step {
        float x;
        int expected;
        float fromX;  // where the slide that leaves ends
    } steps[] = {
        {-1.f, 1, -10.f},  // to the left: the next one
        {2.f, 0, 10.f},    // to the right: the previous one
        {3.f, 2, 10.f},    // past the first: the last one
        {-1.f, 0, -10.f},  // past the last: the first one
    };
    for (const auto& s : steps) {
        int from = slider->currentSlide;
        slider->DoSwipe(Vector3(s.x, 0, 0));
        For(0.3);
        // The opposite direction is used on purpose: if it were taken, the slider would end on
        // another slide than expected.
        slider->DoSwipe(Vector3(-s.x, 0, 0));  // ignored: a change is under way
        For(1.0);
        EXPECT_EQ(slider->currentSlide, s.expected) << "swipe " << s.x << " from " << from;
        EXPECT_NEAR(X(s.expected), 0.f, 1e-3);
        EXPECT_NEAR(X(from), s.fromX, 1e-3);
        EXPECT_EQ(Dot(s.expected), "🟠");
    }
    // A swipe just before the automatic change is not cut short by it.
    For(4.5);
    slider->DoSwipe(Vector3(-1, 0, 0));
    For(1.2);
    // The slider was on slide 0, so 1 means exactly one change; an automatic one on top would have
    // led to 2.
    EXPECT_EQ(slider->currentSlide, 1);
    EXPECT_FALSE(slider->sliding);
}

TEST_F(Slideshow, HiddenDuringAChangeItGoesOnFromTheShownSlideWhenShownAgain) {
    For(5.3);
    ASSERT_TRUE(slider->sliding);
    // Hidden in the middle of a change, which is then dropped: the current slide stays 0 and the
    // positions return to those of the start.
    slider->gameObject()->SetActive(false);
    For(7);
    slider->gameObject()->SetActive(true);
    engine->Step();
    EXPECT_FALSE(slider->sliding) << "swipes are taken again";
    EXPECT_EQ(slider->currentSlide, 0);
    EXPECT_EQ(X(0), 0.f);
    EXPECT_EQ(X(1), 10.f);
    For(5.2);
    EXPECT_TRUE(slider->sliding) << "the automatic changes start again";
}

TEST_F(Slideshow, ASwipeIsMeasuredInWorldUnitsFromDownToUpAndASmallOneAlsoClicks) {
    auto* probe = GameObject::Find("Pad")->GetComponent<SwipeProbe>();
    const float limit = 0.05f * Screen::width();  // pixels a click may move
    // The orthographic size is half the visible height, so 10 units span the screen; at 800 pixels
    // high, 80 pixels make one unit.
    const float pixelsPerUnit = Screen::height() / 10.f;  // orthographic size 5
    struct Case {
        float dx;
        // The limit itself still counts as a click and one pixel more does not. The last case
        // drags two units to the left.
        int clicks;
    } cases[] = {{0, 1}, {limit, 1}, {limit + 1, 0}, {-2 * pixelsPerUnit, 0}};
    for (const auto& c : cases) {
        probe->clicks = 0;
        probe->swipes.clear();
        Drag(c.dx);
        EXPECT_EQ(probe->clicks, c.clicks) << c.dx;
        // A swipe is handed over at each release, even when the pointer has not moved.
        ASSERT_EQ(probe->swipes.size(), 1u) << c.dx;
        EXPECT_NEAR(probe->swipes[0].x, c.dx / pixelsPerUnit, 1e-3) << c.dx;
        EXPECT_EQ(probe->swipes[0].y, 0.f);
        EXPECT_FALSE(probe->IsPressed());
        EXPECT_EQ(probe->currentSwipe, Vector3()) << "reset for the next touch";
    }
    probe->SetIsLock(true);
    Drag(-100);
    // Still the single swipe left from the last case, so the locked drag added none.
    EXPECT_TRUE(probe->swipes.size() == 1u) << "a locked target takes no touch";
}

TEST_F(Slideshow, TheProgressBarClampsItsBarButShowsTheValueAsItIs) {
    GameObject* progress = GameObject::Find("Progress");
    auto* bar = GameObject::Find("Progress/Bar")->GetComponent<SpriteRenderer>();
    auto* text = GameObject::Find("Progress/Text")->GetComponent<TextMesh>();
    struct Case {
        float value;
        float bar;
        const char* text;
    } cases[] = {{0.999f, 0.999f, "99%"}, {1.5f, 1.f, "150%"}, {-0.2f, 0.f, "-20%"}, {0.625f, 0.625f, "62%"}};
    for (const auto& c : cases) {
        progress->SendMessage("SetProgress", Value(c.value));
        EXPECT_EQ(progress->GetComponent<ScriptProgressBar>()->progress, c.value);
        EXPECT_FLOAT_EQ(bar->material()->GetFloat("_Progress"), c.bar) << c.value;
        EXPECT_EQ(text->text, c.text) << c.value;
    }
}
