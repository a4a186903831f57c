/*
 * Handles a balloon on a string and the sticker it flies off with. Balloon redraws its string each
 * frame between its own anchor and an external one, and scales itself in answer to drag and drop
 * messages. When a balloon lands, Fly finds it through the drop zone's link, ties its string to
 * the sticker, starts the flight clip after a delay and reports to the level above by messages.
 */
#include "exercises/ex2/Balloon.h"

#include "exercises/framework/Shredder.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDropZone.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

VL_COMPONENT(Balloon)
VL_COMPONENT(Fly)

void Balloon::Describe(vl::Describer<Balloon>& d) {
    d.field("dragScale", &Balloon::dragScale);
    d.field("dropScale", &Balloon::dropScale);
    d.field("scaleTime", &Balloon::scaleTime);
    d.field("balloonAnchor", &Balloon::balloonAnchor);
    d.field("externalAnchor", &Balloon::externalAnchor);
    d.message("OnDragStart", &Balloon::OnDragStart);
    d.message("OnDragEnd", &Balloon::OnDragEnd);
    d.message("OnPositionRestored", &Balloon::OnPositionRestored);
    d.message("OnDrop", &Balloon::OnDrop);
}

void Balloon::Start() {
    // Replaces the field's initial value with the scale the balloon has in the scene, so that
    // OnDragEnd can restore it.
    defaultScale = transform()->localScale();
    line = GetComponent<vl::LineRenderer>();
}

void Balloon::Update() {
    // A hidden string is not updated, and without both anchors there are no two ends to draw
    // between.
    if (!line || !line->enabled() || !balloonAnchor || !externalAnchor) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, balloonAnchor->transform()->position());
    line->SetPosition(1, externalAnchor->transform()->position());
}

void Balloon::OnDragStart() {
    // The line is only disabled. OnDragEnd or TieTo shows it again, and Update then moves its ends
    // to the current anchors.
    if (line) line->SetEnabled(false);
    MagGlass::ScaleTo(gameObject(), MagGlass::Uniform(dragScale), scaleTime);
}

void Balloon::OnDragEnd() {
    if (line) line->SetEnabled(true);
    MagGlass::ScaleTo(gameObject(), defaultScale, scaleTime);
}

void Balloon::OnDrop(vl::GameObject*) { MagGlass::ScaleTo(gameObject(), MagGlass::Uniform(dropScale), scaleTime); }

void Balloon::TieTo(vl::GameObject* anchor) {
    externalAnchor = anchor;
    if (line) line->SetEnabled(true);
}

void Fly::Describe(vl::Describer<Fly>& d) {
    d.field("balloonAnchor", &Fly::balloonAnchor);
    d.field("stickerFlyDelay", &Fly::stickerFlyDelay);
    d.message("CheckDrop", &Fly::CheckDrop);
    d.message("CheckCompletion", &Fly::CheckCompletion);
}

// Gives null when there is no zone, nothing is linked to it, or the linked object is not a
// balloon.
Balloon* Fly::LinkedBalloon(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    vl::GameObject* linked = zone ? zone->GetObjectLinked() : nullptr;
    return linked ? linked->GetComponent<Balloon>() : nullptr;
}

void Fly::CheckDrop(vl::GameObject* go) {
    if (!go) return;
    Balloon* balloon = LinkedBalloon(go);
    if (balloon) balloon->TieTo(balloonAnchor.get());
    // The sticker is used up by this drop, so it no longer answers taps.
    if (auto* click = gameObject()->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = false;
    // In front of the scene, so the flight passes over the other stickers.
    float z = go->transform()->position().z - 0.1f;
    // Sticker and balloon get the same depth and keep their own x and y. With the zone at z = 2
    // both move to 1.9. A missing balloon is skipped, and the sticker still flies.
    for (vl::GameObject* obj : {gameObject(), balloon ? balloon->gameObject() : nullptr}) {
        if (!obj) continue;
        vl::Vector3 p = obj->transform()->position();
        obj->transform()->SetPosition(vl::Vector3(p.x, p.y, z));
    }
    // With the default delay of 0.2 seconds the clip starts after both messages below have been
    // sent.
    StartRoutine(PlayAnimaterAfter(stickerFlyDelay, gameObject()), "PlayAnimaterAfter");
    // The word first, so the right-answer talk can say it.
    gameObject()->SendMessageUpwards("OnBalloonDrop", vl::Value(gameObject()), vl::SendMessageOptions::RequireReceiver);
    gameObject()->SendMessageUpwards("RightAnswer", vl::Value(gameObject()), vl::SendMessageOptions::RequireReceiver);
}

// Ties the string as CheckDrop does, but then asks the level only whether it is complete.
void Fly::CheckCompletion(vl::GameObject* go) {
    if (Balloon* balloon = LinkedBalloon(go)) balloon->TieTo(balloonAnchor.get());
    gameObject()->SendMessageUpwards("CheckLevelCompletion", vl::Value(gameObject()), vl::SendMessageOptions::RequireReceiver);
}

vl::Routine Fly::PlayAnimaterAfter(float time, vl::GameObject* go) {
    vl::Ref<vl::GameObject> target(go);
    if (time > 0) co_await vl::Wait(time);
    // The sticker may have been destroyed during the delay, so the Ref is tested before the clip
    // is played.
    if (!target) co_return;
    if (auto* anim = target->GetComponentInChildren<vl::Animation>(true)) anim->Play(kFlyClip);
}
