#pragma once
// The overlay that covers the screen while a scene loads ("Prefabs/SceneTransition").
// Its clip plays forwards before the load and, for IN_OUT, backwards after it;
// its touch blocker keeps the scene behind from being touched meanwhile.
#include <string>

#include "interaction/TransitionType.h"
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIWidget.h"

class SceneTransition : public vl::Component {
public:
    static void Describe(vl::Describer<SceneTransition>& d);

    float fadeInSpeed = 1.f;
    float fadeOutSpeed = 1.f;
    vl::Ref<vl::GameObject> background;
    vl::Ref<vl::GameObject> mask;
    std::string animName = "scene_transition_anim";
    vl::Ref<vl::UIAnchor> anchor;
    // What stands for the overlay's collider: a screen-wide widget that takes every touch while enabled.
    vl::Ref<vl::UIWidget> blocker;
    TransitionType type = TransitionType::NONE;

    void Awake() override;
    vl::RoutineHandle PlayTransition(TransitionType transType);
    vl::RoutineHandle StopTransition();
    vl::RoutineHandle PlayTransitionReverse();
    void UpdateCamera();
    void Enable(bool state);
    void EnableMask(bool state);
    // Whether touches are blocked now.
    bool colliderEnabled() const;

    vl::Routine PlayAnim(bool activateMaskAfter);
    vl::Routine DisableAfterAnim();

private:
    vl::AnimationState* anim();
    void SetCollider(bool on);
};
