#pragma once
// Exercise 4, level 1: the squirrel's nuts. Three nuts each say a sound when
// read aloud; the child feeds the squirrel the nut of the chosen sound. The
// squirrel tastes any other nut and spits it back home, with no wrong answer.
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex4/Exercise4Level.h"
#include "interaction/ScriptDropZone.h"

class Ex4Level1 : public Exercise4Level {
public:
    static void Describe(vl::Describer<Ex4Level1>& d);
    static constexpr const char* kConclusion = "ex4_lv1_conclusion";
    static constexpr float kConclusionDelay = 3.5f;

    std::vector<vl::Ref<ScriptDragAndDrop>> nuts;
    vl::Ref<ScriptDropZone> correctDropZone;
    vl::Ref<ScriptDropZone> incorrectDropZone;

    void InitializeLevel() override;
    // The correct zone took the right nut; the conclusion clip, not the
    // complete talk, ends the level. Always false.
    bool CheckLevelCompletion() override;
    void completeGame1();
    void moveGame1();

protected:
    vl::Routine Conclude();
    void SwitchInteraction(bool enabled) override;
};

// The nut: a drag opens the squirrel's mouth, a release closes it, and on the
// squirrel the nut is eaten or tasted and spat back. The squirrel's timed
// sequences all run on one hidden copy of a nut (the scene's host), so that a
// new one always stops the last, whichever nut started it.
class NutSound : public vl::Component {
public:
    static void Describe(vl::Describer<NutSound>& d);
    static constexpr const char* kHostName = "Anim Player";
    static constexpr float kSpitTime = 1.9f;
    static constexpr int kEatLayer = 1;

    // The scene's sequence host; reads none once its level is gone, so the
    // next scene's first nut makes a new one.
    static inline vl::Ref<NutSound> animPlayer;

    float dragScale = 1.f;
    float dropScale = 1.f;
    float scaleTime = 0.f;
    vl::Ref<vl::GameObject> sprite;
    vl::Ref<ScriptDropZone> correctDropZone;
    vl::Ref<ScriptDropZone> incorrectDropZone;
    vl::Ref<Ex4Level1> levelManager;
    vl::Vector3 defaultScale{1, 1, 1};
    vl::Ref<vl::Animation> characterAnim;
    std::string waitAnim = "eat_1_ecureuil";
    std::string eatAnimGood = "eat_2_ecureuil";
    std::string eatAnimBad = "eat_3_ecureuil";
    std::string standAnim = "stand";
    std::string squirrelEats = "3_lv1_squirrel_eats";
    std::string badNut = "3_lv1_squirrel_rejects";

    void Start() override;
    void OnDragStart();
    void PlayWaitAnim();
    void OnDragEnd();
    void OnDrop(vl::GameObject* sender);
    void PlayGoodEatAnim();
    void PlayBadEatAnim();
    void OnPositionRestored();
    vl::Routine StopWaitAnim();
    vl::Routine PlayBadAnim(vl::Ref<NutSound> nut);

private:
    // The host, or this nut when the scene has none.
    NutSound* Host();
    vl::Routine ScaleThen(float scale, std::string method);
    void LevelInteraction(bool enabled);
    void PlayOnSquirrel(const std::string& clip);
};
