/*
 * Leafs through the tutorial's pages by sending button messages and checks which page shows and
 * when the garden opens, then tests the character's random animation on objects built by hand. The
 * fixture loads the scene before each test and keeps the manager and the last page seen, which
 * Release uses to tell a press from a release.
 */
#include "world/GardenFixture.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/Resources.h"
#include "world/TutorialAnimHandler.h"
#include "world/TutorialManager.h"

using namespace vl;

class Tutorial : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        Box(1);
        ASSERT_TRUE(engine->LoadScene("SceneTutorial"));
        engine->StepFrames(2);
        // Fetched after the load, since the manager comes with the tutorial scene.
        manager = TutorialManager::Instance();
    }
    // Sends both halves of a click. The page must still equal the stored one after the press; only
    // the release may change it, and the new page is then stored for the next call.
    void Release(const char* button) {
        GameObject* b = At("UI", button);
        b->SendMessage("OnPress", Value(true));
        EXPECT_EQ(manager->mCurrentScreen, page) << "a press going down does nothing";
        b->SendMessage("OnPress", Value(false));
        page = manager->mCurrentScreen;
        engine->StepFrames(1);
    }
    // Takes an index from 0, while the objects are numbered from 1: Shown(0) looks at Page1.
    bool Shown(int i) { return At("UI", "Book/Page" + std::to_string(i + 1))->activeSelf(); }
    bool PreviousShown() { return At("UI", "ButtonPrevious")->activeSelf(); }
    TutorialManager* manager = nullptr;
    int page = 0;
};

TEST_F(Tutorial, NextLeafsThroughThePagesThenOpensTheGarden) {
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(PreviousShown());
    manager->PreviousScreen();
    EXPECT_EQ(manager->mCurrentScreen, 0) << "nothing before the first page";
    for (int expected : {1, 2}) {
        Release("ButtonNext");
        EXPECT_EQ(manager->mCurrentScreen, expected);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), i == expected);
        EXPECT_TRUE(PreviousShown());
    }
    Release("ButtonPrevious");
    EXPECT_EQ(manager->mCurrentScreen, 1);
    Release("ButtonNext");
    // The pages run 0, 1, 2, back to 1, then 2 again, so this last release goes past the final
    // page and opens the garden.
    Release("ButtonNext");
    EXPECT_EQ(LastTransition(), TransitionType::NONE);
    engine->StepSeconds(1);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu");
}

TEST_F(Tutorial, HomeOpensTheGardenFromAnyPage) {
    Release("ButtonNext");
    Release("ButtonHome");
    EXPECT_EQ(LastTransition(), TransitionType::NONE);
    engine->StepSeconds(1);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu");
}

TEST_F(Tutorial, TheLaughLoopsWithItsSoundThenTheRestPoseComesBack) {
    // A seed whose first draw is the laugh, so the cycle below is the laugh's.
    std::uint64_t seed = 0;
    int wait = 0;
    for (std::uint64_t s = 1; s < 200; ++s) {
        Random::Seed(s);
        // Repeats the handler's draws in the same order, first the wait and then the clip, where 1
        // is the laugh. A draw added to the handler or moved there would make this search pick the
        // wrong seed.
        int w = Random::Int(2, 6);
        if (Random::Int(0, 1) == 1) {
            seed = s;
            wait = w;
            break;
        }
    }
    // Zero is never tried, so it means that no seed from 1 to 199 drew the laugh.
    ASSERT_NE(seed, 0u);
    GameObject* go = GameObject::Create("Character");
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(Resources::Load<AnimationClip>("anims/tavolie-stand"), "tavolie-stand");
    anim->AddClip(Resources::Load<AnimationClip>("anims/tavolie-laught"), "tavolie-laught");
    auto* voice = go->AddComponent<AudioSource>();
    // Four seconds of sound outlast the whole laugh cycle, so the silence at the end comes from
    // the handler stopping it and not from the clip running out.
    voice->clip = AudioClip::Create("laugh", 44100 * 4, 1, 44100);
    // Seeded again right before the handler is added, because the search used up draws and the
    // handler has to start at the first one.
    Random::Seed(seed);
    go->AddComponent<TutorialAnimHandler>();
    engine->StepFrames(1);
    EXPECT_TRUE(anim->IsPlaying("tavolie-stand"));
    engine->StepSeconds(wait + 0.1);
    AnimationState* laugh = anim->GetState("tavolie-laught");
    EXPECT_TRUE(anim->IsPlaying("tavolie-laught"));
    EXPECT_EQ(laugh->wrapMode, WrapMode::Loop);
    EXPECT_TRUE(voice->isPlaying());
    engine->StepSeconds(1.0);
    EXPECT_TRUE(anim->IsPlaying("tavolie-laught")) << "still laughing past its clip's length";
    engine->StepSeconds(0.5);
    // Once the looping time is over, the wrap mode turns to Once, so the laugh finishes its
    // current pass instead of being cut off.
    EXPECT_EQ(laugh->wrapMode, WrapMode::Once);
    engine->StepSeconds(laugh->length() + 0.1);
    EXPECT_FALSE(voice->isPlaying()) << "the sound stops with the cycle";
    EXPECT_TRUE(anim->IsPlaying("tavolie-stand")) << "a new cycle begins with the rest pose";
}

TEST_F(Tutorial, ACharacterWithoutClipsWaitsAndTriesAgain) {
    GameObject* go = GameObject::Create("Character");
    go->AddComponent<Animation>();
    go->AddComponent<TutorialAnimHandler>();
    // Tries fall at about 0, 2 and 4 s, which makes three; stopping at 4.5 s keeps clear of the
    // next one at 6 s.
    engine->StepSeconds(4.5);
    int warnings = 0;
    for (const auto& l : Log::History())
        warnings += l.text.find("TutorialAnimHandler :: LaunchRandomAnimation :: no clip to draw") != std::string::npos;
    EXPECT_EQ(warnings, 3) << "once at the start, then every 2 s";
}
