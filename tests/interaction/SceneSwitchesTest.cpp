/*
 * Exercises small scene components one by one: a test builds game objects or loads a scene, sets
 * the component's fields, steps the engine or sends a message, and reads the effect on an audio
 * source, animation, sprite, label or transform. Preferences are the input for the music and for
 * the switched object, so those tests set up the key before the component first runs.
 */
#include <gtest/gtest.h>

#include "interaction/CutTela.h"
#include "interaction/MuteSound.h"
#include "interaction/PlayAnimationClip.h"
#include "interaction/Rotate.h"
#include "interaction/ScriptLabelSwitchColor.h"
#include "interaction/SetFrontLayer.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Prefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UILabel.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
// Looks through inactive objects too, which is needed to find StoreHint once it is switched off.
// The first match wins, and callers use the result without a null check.
GameObject* FindAny(const std::string& name) {
    for (GameObject* go : GameObject::AllObjects(true))
        if (go->name() == name) return go;
    return nullptr;
}
}  // namespace

using SceneSwitches = EngineTest;

TEST_F(SceneSwitches, TheMenuMusicPlaysUnlessTheParentSwitchedItOff) {
    for (int stored : {-1, 0, 1}) {
        // -1 stands for a parent who never chose: the key is deleted, and the music plays as it
        // does for 1. Only a stored 0 silences it.
        if (stored < 0) Prefs::DeleteKey("MenuMusic");
        else Prefs::SetInt("MenuMusic", stored);
        auto* go = GameObject::Create("Music");
        auto* source = go->AddComponent<AudioSource>();
        source->clip = AudioClip::Create("garden", 44100 * 2, 1, 44100);
        go->AddComponent<MuteSound>()->music = source;
        engine->Step();
        EXPECT_EQ(source->isPlaying(), stored != 0) << "MenuMusic " << stored << " (-1: never set)";
        Object::Destroy(go);
        engine->Step();
    }
}

TEST_F(SceneSwitches, APreferenceShowsAnObjectForOneLoadWhenItsKeyIsRemoved) {
    Prefs::SetString("storeMode", "1");
    ASSERT_TRUE(engine->LoadScene("PreferenceSwitch"));
    engine->Step();
    EXPECT_TRUE(FindAny("StoreHint")->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("storeMode"));
    ASSERT_TRUE(engine->LoadScene("PreferenceSwitch"));
    engine->Step();
    EXPECT_FALSE(FindAny("StoreHint")->activeSelf()) << "the value is gone the second time";
    EXPECT_TRUE(FindAny("Always")->activeSelf()) << "an empty value matches an absent key";
}

TEST_F(SceneSwitches, RotateTurnsOnceIn3Point6Seconds) {
    auto* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<Rotate>();
    engine->Step();
    double start = Time::time;
    // Each wait is the target minus the time already gone, so an overshoot in the first does not
    // add to the second. A turn in 3.6 s is 100 degrees a second, giving 180 at 1.8 s.
    engine->StepSeconds(1.8 - (Time::time - start));
    EXPECT_NEAR(spinner->transform()->eulerAngles().y, 180.f, 2.f);
    engine->StepSeconds(3.6 - (Time::time - start));
    float y = spinner->transform()->eulerAngles().y;
    // Angles just under a full turn are folded below zero: 359 becomes -1, which is within 2 of 0.
    EXPECT_NEAR(y > 180 ? y - 360 : y, 0.f, 2.f);
}

TEST_F(SceneSwitches, CutTelaPlacesItsBoxByDivisorsOfTheScreen) {
    auto* go = GameObject::Create("QR");
    auto* cut = go->AddComponent<CutTela>();
    // The four numbers divide the screen instead of measuring it: on 1280 x 800 the box starts at
    // 320, 200 and is 640 x 400.
    cut->theRect = {4, 4, 2, 2};
    Rect r;
    ASSERT_TRUE(cut->BoxRect(r));
    EXPECT_EQ(r.x, 1280 / 4.f);
    EXPECT_EQ(r.y, 800 / 4.f);
    EXPECT_EQ(r.width, 1280 / 2.f);
    EXPECT_EQ(r.height, 800 / 2.f);
    cut->theRect = {4, 0, 2, 2};
    EXPECT_FALSE(cut->BoxRect(r));
    engine->StepFrames(2);
    EXPECT_EQ(Log::Count("CutTela :: a divisor of theRect is zero"), 1u) << "warned once, not every frame";
}

TEST_F(SceneSwitches, FastForwardTakesThePlayingClipsAndTheSoundTo90Percent) {
    auto* intro = GameObject::Create("LoginIntro");
    auto* anim = intro->AddComponent<Animation>();
    anim->AddClip(Resources::Load<AnimationClip>("anims/spin"), "spin");
    auto* voice = GameObject::Create("Voice");
    auto* source = voice->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("hello", 44100 * 4, 1, 44100);
    auto* ff = intro->AddComponent<PlayAnimationClip>();
    ff->objectAnimated = voice;
    ff->animsToPlayAtStart = {"spin"};
    engine->Step();
    source->Play();
    engine->StepSeconds(0.2);
    ASSERT_TRUE(anim->IsPlaying("spin"));
    intro->SendMessage("FastForward");
    EXPECT_NEAR(anim->GetState("spin")->normalizedTime(), 0.9f, 1e-4f);
    // The sound lasts 4 s, so 90 percent is 3.6 s. Its source sits on Voice and is reached through
    // objectAnimated, while the message goes to LoginIntro.
    EXPECT_NEAR(source->time(), 3.6f, 0.05f);

    source->clip = nullptr;
    intro->SendMessage("FastForward");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "PlayAnimationClip :: FastForward: the audio source of Voice has no clip"));
}

TEST_F(SceneSwitches, FrontLayerAndLabelColourSwitches) {
    auto* go = GameObject::Create("Sign");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* front = go->AddComponent<SetFrontLayer>();
    front->onFrontLayer = true;
    front->sortingOrder = 5;
    engine->Step();
    EXPECT_EQ(sprite->sortingLayerName, "Front");
    EXPECT_EQ(sprite->sortingOrder, 5);
    // Put back by hand, so the next check shows that Set(false, 2) keeps the sprite out of Front
    // while still applying the order.
    sprite->sortingLayerName = "Default";
    front->Set(false, 2);
    EXPECT_EQ(sprite->sortingLayerName, "Default");
    EXPECT_EQ(sprite->sortingOrder, 2);

    auto* box = GameObject::Create("SoundBox");
    auto* caption = GameObject::Create("Caption");
    // The label is on a child while the message goes to the parent, so the switch has to look
    // below itself for it.
    caption->transform()->SetParent(box->transform());
    auto* label = caption->AddComponent<UILabel>();
    auto* sw = box->AddComponent<ScriptLabelSwitchColor>();
    sw->firstColor = Color(0, 1, 0);
    sw->secondColor = Color(0.5f, 0.5f, 0.5f);
    box->SendMessage("OnActivate", true);
    EXPECT_EQ(label->color, Color(0, 1, 0));
    box->SendMessage("OnActivate", false);
    EXPECT_EQ(label->color, Color(0.5f, 0.5f, 0.5f));
}
