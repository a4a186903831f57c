/*
 * Checks scene changes through SceneManager: what the overlay shows, whether it blocks touches and
 * which scene ends up active. The SceneLoading tests call LoadScene and then step the engine,
 * reading the overlay's collider, background, mask and clip along the way, because a change
 * spreads over several frames. The last test draws frames and reads pixels instead, to show that
 * an active mask really covers the picture.
 */
#include <gtest/gtest.h>

#include "interaction/SceneManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "support/ContentFixture.h"

using namespace vl;

class SceneLoading : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        ASSERT_TRUE(engine->LoadScene("TransitionA"));
        engine->Step();
    }
    SceneTransition* overlay() { return SceneManager::Shared().sceneTransition.get(); }
    bool backgroundShown() { return overlay()->background->activeSelf(); }
    bool maskShown() { return overlay()->mask->activeSelf(); }
    AnimationState* overlayClip() { return overlay()->GetComponent<Animation>()->GetState("scene_transition_anim"); }
};

TEST_F(SceneLoading, InOutCoversTheLoadStripsOtherClipsAndUncoversBackwards) {
    GameObject* kept = GameObject::Find("Spinner");
    // Spinner is carried over the load so that its Animation can still be read afterwards; the
    // stripping reaches objects that outlive their scene.
    Object::DontDestroyOnLoad(kept);
    auto* keptAnim = kept->GetComponent<Animation>();
    ASSERT_TRUE(keptAnim->IsPlaying("spin"));

    SceneManager::Shared().LoadScene("TransitionB", TransitionType::IN_OUT);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->colliderEnabled()) << "touches are blocked from the call";
    EXPECT_TRUE(backgroundShown());

    bool sawForward = false, sawBackward = false, maskBeforeLoad = false;
    int frames = 0;
    // The cap makes a load that never finishes end in the failed ASSERT_EQ below rather than in an
    // endless loop.
    while (SceneLoader::ActiveSceneName() != "TransitionB" && frames++ < 200) {
        if (overlayClip()->enabled && overlayClip()->speed > 0) sawForward = true;
        engine->Step();
        if (maskShown()) maskBeforeLoad = true;
        EXPECT_TRUE(overlay()->colliderEnabled());
    }
    ASSERT_EQ(SceneLoader::ActiveSceneName(), "TransitionB");
    EXPECT_TRUE(sawForward);
    EXPECT_TRUE(maskBeforeLoad) << "the mask covers the screen once the clip has run";
    EXPECT_EQ(keptAnim->GetClipCount(), 0) << "every other clip animation is stripped";
    EXPECT_EQ(overlay()->GetComponent<Animation>()->GetClipCount(), 1) << "the overlay's own is spared";

    // The same counter runs on, so the limit of 400 covers both phases. The collider going off
    // marks the end of the uncovering.
    while (overlay()->colliderEnabled() && frames++ < 400) {
        if (overlayClip()->enabled && overlayClip()->speed < 0) sawBackward = true;
        engine->Step();
    }
    EXPECT_TRUE(sawBackward) << "the clip plays backwards over the new scene";
    EXPECT_FALSE(backgroundShown());
    EXPECT_FALSE(maskShown());
    EXPECT_NE(GameObject::Find("Arrived"), nullptr);
}

TEST_F(SceneLoading, NoneNeverShowsTheOverlay) {
    SceneManager::Shared().LoadScene("TransitionB", TransitionType::NONE);
    EXPECT_TRUE(overlay()->colliderEnabled());
    bool shown = false;
    for (int i = 0; i < 20; ++i) {
        engine->Step();
        shown = shown || backgroundShown() || maskShown();
    }
    EXPECT_FALSE(shown);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "TransitionB");
    EXPECT_FALSE(overlay()->colliderEnabled()) << "touches come back after the closing steps";
}

TEST_F(SceneLoading, TwoLoadsInOneFrameLoadOnlyTheSecondWithOneOverlay) {
    SceneManager::Shared().LoadScene("TransitionB", TransitionType::IN);
    SceneManager::Shared().LoadScene("CoreFixture", TransitionType::NONE);
    bool sawB = false;
    for (int i = 0; i < 30; ++i) {
        engine->Step();
        // Looked at after each frame, since TransitionB could otherwise come and go unseen before
        // CoreFixture.
        sawB = sawB || SceneLoader::ActiveSceneName() == "TransitionB";
    }
    EXPECT_FALSE(sawB);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "CoreFixture");
    EXPECT_EQ(&SceneManager::Shared(), &SceneManager::Shared());
    EXPECT_EQ(GameObject::FindObjectsOfType<SceneTransition>().size(), 1u) << "one overlay";
}

TEST_F(SceneLoading, TheIntroFlagOutlivesLoads) {
    SceneManager::setFlag(1);
    SceneManager::Shared().LoadScene("TransitionB", TransitionType::NONE);
    engine->StepFrames(5);
    EXPECT_EQ(SceneManager::getFlag(), 1);
    // The flag is static and would outlive the test too, so it is put back to 0.
    SceneManager::setFlag(0);
}

#include "support/PresentFixture.h"

class TransitionPicture : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        // The reset is static, so it acts on state shared between tests: it runs before this one
        // loads scenes and again before the base fixture is torn down.
        ContentManager::ResetForTests();
    }
    void TearDown() override {
        ContentManager::ResetForTests();
        PresentTest::TearDown();
    }
};

TEST_F(TransitionPicture, TheCurtainCoversTheScreenWhileTheSceneLoads) {
    ASSERT_TRUE(engine->LoadScene("TransitionA"));
    DrawFrame();
    // Compared at the end with the same pixel of TransitionB, so both scenes must have nearly the
    // same colour there.
    Color before = Pixel(320, 200);
    SceneManager::Shared().LoadScene("TransitionB", TransitionType::IN_OUT);
    SceneTransition* overlay = SceneManager::Shared().sceneTransition.get();
    bool covered = false;
    for (int i = 0; i < 120 && !covered; ++i) {
        DrawFrame();
        // Frames are passed over until the mask is on; the picture is then judged once and the
        // loop is left, whatever the result.
        if (!overlay->mask->activeSelf()) continue;
        // Once the clip has run the green curtain is opaque over the whole scene.
        for (int y : {20, 120, 380}) {
            Color c = Pixel(40, y);
            // Green must lead both other channels by more than 0.2: (0.3, 0.6, 0.2) counts as
            // curtain, (0.5, 0.6, 0.2) does not. The first height that fails leaves covered false.
            covered = c.g > c.r + 0.2f && c.g > c.b + 0.2f;
            if (!covered) break;
        }
        engine->renderer()->SavePng(Artefact("transition.png"));
        break;
    }
    EXPECT_TRUE(covered) << "the green curtain is drawn over the scene";
    for (int i = 0; i < 120; ++i) DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 200), before)) << "and gone once the new scene shows";
}
