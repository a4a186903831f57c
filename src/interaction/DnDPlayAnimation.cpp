/*
 * Turns the drag messages into one clip run in two directions on a list of characters. Start fills
 * the list by tag, and messages can add or remove entries later. Both drag handlers go through
 * Waiting, which filters the list afresh on every call. The two directions share one animation
 * state, so speed and time are set before the clip is played.
 */
#include "interaction/DnDPlayAnimation.h"

#include <algorithm>

#include "interaction/ScriptDropZone.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

using namespace vl;

void DnDPlayAnimation::Describe(Describer<DnDPlayAnimation>& d) {
    d.field("tagObjectAnimated", &DnDPlayAnimation::tagObjectAnimated);
    d.field("characters", &DnDPlayAnimation::characters);
    d.field("OnDragStartAnim", &DnDPlayAnimation::OnDragStartAnim);
    d.field("OnDragEndAnim", &DnDPlayAnimation::OnDragEndAnim);
    d.field("OnPositionRestoredAnim", &DnDPlayAnimation::OnPositionRestoredAnim);
    d.field("OnDropAnim", &DnDPlayAnimation::OnDropAnim);
    d.message("OnDragStart", &DnDPlayAnimation::OnDragStart);
    d.message("OnDragEnd", &DnDPlayAnimation::OnDragEnd);
    d.message("OnPositionRestored", &DnDPlayAnimation::OnPositionRestored);
    d.message("AddCharacter", &DnDPlayAnimation::AddCharacter);
    d.message("RemoveCharacter", &DnDPlayAnimation::RemoveCharacter);
}
VL_COMPONENT(DnDPlayAnimation)

void DnDPlayAnimation::Start() {
    // Whatever the list held before is dropped, so with an empty tag it stays empty until
    // AddCharacter runs.
    characters.clear();
    if (tagObjectAnimated.empty()) return;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tagObjectAnimated)) characters.push_back(go);
}

void DnDPlayAnimation::AddCharacter(GameObject* go) {
    if (go) characters.push_back(go);
}

void DnDPlayAnimation::RemoveCharacter(GameObject* go) {
    // Only the first match is erased; a character added twice stays in the list once.
    auto it = std::find_if(characters.begin(), characters.end(), [&](const Ref<GameObject>& c) { return c.get() == go; });
    if (it != characters.end()) characters.erase(it);
}

std::vector<GameObject*> DnDPlayAnimation::Waiting() const {
    std::vector<GameObject*> out;
    for (const auto& c : characters) {
        if (!c) continue;
        auto* zone = c->GetComponent<ScriptDropZone>();
        if (zone && zone->objectLinked) continue;
        out.push_back(c.get());
    }
    return out;
}

void DnDPlayAnimation::OnDragStart() {
    for (GameObject* c : Waiting()) {
        auto* anim = c->GetComponent<Animation>();
        AnimationState* s = anim ? anim->GetState(OnDragStartAnim) : nullptr;
        if (!s) continue;
        s->speed = 1;
        // A rewind can leave the time below zero: -0.2 becomes 0, while 0.4 from an unfinished
        // rewind is kept.
        if (s->time < 0) s->time = 0;
        anim->Play(OnDragStartAnim);
    }
}

void DnDPlayAnimation::OnDragEnd() {
    StopAllRoutines();
    StartRoutine(PlayBackward());
}

Routine DnDPlayAnimation::PlayBackward() {
    for (GameObject* c : Waiting()) {
        auto* anim = c->GetComponent<Animation>();
        AnimationState* s = anim ? anim->GetState(OnDragStartAnim) : nullptr;
        if (!s) continue;
        s->speed = -1;
        if (s->time > s->length()) s->time = s->length();
        // A clip still playing turns round where it is; one that has stopped must first be put at
        // its end, or there would be nothing to rewind.
        if (!anim->IsPlaying(OnDragStartAnim)) {
            s->time = s->length();
            anim->Play(OnDragStartAnim);
        }
    }
    // This co_await makes the function a coroutine; the loop has handled the characters before it
    // suspends.
    co_await NextFrame();
}
