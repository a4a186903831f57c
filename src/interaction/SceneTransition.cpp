/*
 * Plays a clip to cover the screen and, for IN_OUT, backwards to uncover it. PlayTransition sets
 * the type, blocks touches and starts PlayAnim; StopTransition then starts DisableAfterAnim, which
 * reads that type and ends by switching background and blocker off. The handles returned let the
 * caller wait for each half.
 */
#include "interaction/SceneTransition.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

using namespace vl;

void SceneTransition::Describe(Describer<SceneTransition>& d) {
    d.field("fadeInSpeed", &SceneTransition::fadeInSpeed);
    d.field("fadeOutSpeed", &SceneTransition::fadeOutSpeed);
    d.field("background", &SceneTransition::background);
    d.field("mask", &SceneTransition::mask);
    d.field("animName", &SceneTransition::animName);
    d.field("blocker", &SceneTransition::blocker);
    d.message("PlayAnim", &SceneTransition::PlayAnim);
    d.message("DisableAfterAnim", &SceneTransition::DisableAfterAnim);
    d.message("Enable", &SceneTransition::Enable);
    d.message("EnableMask", &SceneTransition::EnableMask);
}
VL_COMPONENT(SceneTransition)

void SceneTransition::Awake() {
    if (mask) mask->SetActive(false);
    anchor = GetComponent<UIAnchor>();
    Object::DontDestroyOnLoad(gameObject());
}

// Null when there is no Animation component or no clip of that name; callers then skip the clip
// and still finish.
AnimationState* SceneTransition::anim() {
    auto* a = GetComponent<Animation>();
    return a ? a->GetState(animName) : nullptr;
}

void SceneTransition::SetCollider(bool on) {
    if (blocker) blocker->raycastTarget = on;
}

bool SceneTransition::colliderEnabled() const { return blocker && blocker->raycastTarget; }

RoutineHandle SceneTransition::PlayTransition(TransitionType transType) {
    // Also ends a DisableAfterAnim left from an earlier transition, which would otherwise switch
    // this one's background and blocker off midway.
    StopAllRoutines();
    if (mask) mask->SetActive(false);
    type = transType;
    UpdateCamera();
    SetCollider(true);
    if (AnimationState* s = anim()) {
        s->time = 0;
        s->speed = fadeInSpeed;
    }
    // Started by name, so that StopTransition can stop it by the same name.
    return StartRoutine("PlayAnim", Value(true));
}

RoutineHandle SceneTransition::StopTransition() {
    StopRoutine("PlayAnim");
    return StartRoutine("DisableAfterAnim");
}

RoutineHandle SceneTransition::PlayTransitionReverse() {
    if (AnimationState* s = anim()) {
        // Starts at the clip's end with negative speed: a 1 second clip at fadeOutSpeed 2 runs
        // from 1 to 0 in half a second.
        s->time = s->length();
        s->speed = -fadeOutSpeed;
    }
    return StartRoutine("PlayAnim", Value(false));
}

void SceneTransition::UpdateCamera() {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    if (!cam || !anchor) return;
    if (auto* c = cam->GetComponent<Camera>()) anchor->uiCamera = c;
}

void SceneTransition::Enable(bool state) {
    if (background) background->SetActive(state);
    SetCollider(state);
}

void SceneTransition::EnableMask(bool state) {
    if (mask) mask->SetActive(state);
}

Routine SceneTransition::PlayAnim(bool activateMaskAfter) {
    bool plays = type != TransitionType::NONE;
    // NONE shows neither background nor mask and plays no clip, yet the routine still waits for
    // one end of frame below.
    if (!plays) activateMaskAfter = false;
    else if (background) background->SetActive(true);
    auto* animation = GetComponent<Animation>();
    if (plays && animation && anim()) {
        animation->Play(animName);
        while (animation->IsPlaying(animName)) co_await NextFrame();
    }
    co_await EndOfFrame();
    // The mask changes only after the clip has ended: on after the way in, off after the way back.
    if (mask) mask->SetActive(activateMaskAfter);
}

Routine SceneTransition::DisableAfterAnim() {
    co_await EndOfFrame();
    // The overlay outlives the load, so its anchor must be pointed at the camera that is now
    // tagged as main.
    UpdateCamera();
    co_await EndOfFrame();
    if (mask) mask->SetActive(false);
    // Waits for the reverse clip, so that background and blocker stay on until it has played out.
    // Other types drop the overlay at once.
    if (type == TransitionType::IN_OUT) co_await PlayTransitionReverse();
    Enable(false);
}
