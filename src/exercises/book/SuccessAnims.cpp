/*
 * Plays the effects of a completed sentence: a move along a path, a fade, a particle effect or a
 * rotation. Animate runs DoPrepare at once and DoAnimate after startDelay, so a subclass settles
 * its target and first look in the former and starts moving in the latter. Move and rotate hand
 * over to a tween, while the fade advances in its own Update.
 */
#include "exercises/book/SuccessAnims.h"

#include <cmath>

#include "exercises/book/BookPieces.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Template.h"

using namespace vl;

void AbstractSuccessAnim::Describe(Describer<AbstractSuccessAnim>& d) {
    d.field("startDelay", &AbstractSuccessAnim::startDelay);
    d.field("offset", &AbstractSuccessAnim::offset);
    d.message("Animate", &AbstractSuccessAnim::Animate);
}
VL_COMPONENT(AbstractSuccessAnim)

void AbstractSuccessAnim::Animate() {
    gameObject()->SetActive(true);
    // Runs before the delay, so that a fade-in is already invisible while it waits.
    DoPrepare();
    StartRoutine(AnimationDelay(), "AnimationDelay");
}

Routine AbstractSuccessAnim::AnimationDelay() {
    co_await Wait(startDelay);
    DoAnimate();
}

// A word without a picture gives null and not the word's own object, so each subclass must accept
// a missing target.
GameObject* AbstractSuccessAnim::Target() const {
    if (auto* destination = GetComponent<WordDestination>()) {
        Ex9Picture* picture = destination->DroppedPicture();
        return picture ? picture->gameObject() : nullptr;
    }
    return gameObject();
}

void SuccesAnimMove::Describe(Describer<SuccesAnimMove>& d) {
    // The base entries bring in startDelay, offset and the Animate message, which every animation
    // shares.
    d.base<AbstractSuccessAnim>();
    d.field("path", &SuccesAnimMove::path);
    d.field("duration", &SuccesAnimMove::duration);
    d.field("moveToPath", &SuccesAnimMove::moveToPath);
    d.field("easeType", &SuccesAnimMove::easeType);
    d.field("isLocal", &SuccesAnimMove::isLocal);
}
VL_COMPONENT(SuccesAnimMove)

void SuccesAnimMove::DoPrepare() {
    gameobjectToMove = Target();
    if (path.size() == 1) {
        // One point: a jump from where the word sits to that point, not a trip to the point first.
        moveToPath = false;
        // The start is read from this component's own transform, in the space the tween will use.
        // With isLocal, a word at (1, 0, 0) and a path of (3, 0, 0) give the path (1, 0, 0), (3,
        // 0, 0).
        Vector3 from = isLocal ? transform()->localPosition() : transform()->position();
        path = {from, path.front()};
    }
}

void SuccesAnimMove::DoAnimate() {
    // Nothing moves when the word held no picture or the path has no points.
    if (!gameobjectToMove || path.empty()) return;
    Tween::MoveOnPath(gameobjectToMove.get(), path, duration).Ease(easeType).Local(isLocal).MoveToPath(moveToPath);
}

void SuccessAnimFade::Describe(Describer<SuccessAnimFade>& d) {
    d.base<AbstractSuccessAnim>();
    d.field("fadeSpeed", &SuccessAnimFade::fadeSpeed);
    d.field("startFade", &SuccessAnimFade::startFade);
    d.field("endFade", &SuccessAnimFade::endFade);
}
VL_COMPONENT(SuccessAnimFade)

void SuccessAnimFade::Begin() {
    // Both Start and DoPrepare come here, in either order. The guard keeps a later Start from
    // putting back the alpha and stopping a fade already under way.
    if (begun_) return;
    begun_ = true;
    animationStarted = false;
    currentAlpha = destAlpha = startFade;
}

void SuccessAnimFade::Paint() {
    if (currentRenderer) currentRenderer->material()->SetColor(Color(1, 1, 1, currentAlpha));
}

void SuccessAnimFade::Update() {
    if (!animationStarted) return;
    // Each frame covers a share of what remains, so the fade slows towards its end. With fadeSpeed
    // 1 and a frame of 0.02, going from 1 to 0 gives 0.98 first, then about 0.96.
    currentAlpha = Mathf::Lerp(currentAlpha, destAlpha, fadeSpeed * Time::deltaTime);
    Paint();
}

void SuccessAnimFade::DoPrepare() {
    Begin();
    GameObject* target = Target();
    // Stays null for an empty word, and Paint then does nothing.
    currentRenderer = target ? target->GetComponent<Renderer>() : nullptr;
    // A fade-in starts invisible.
    if (currentAlpha == 0) Paint();
}

void SuccessAnimFade::DoAnimate() {
    // Only opens the gate in Update and sets the goal; the alpha itself changes there, frame by
    // frame.
    animationStarted = true;
    destAlpha = endFade;
}

void SuccessAnimParticles::Describe(Describer<SuccessAnimParticles>& d) {
    d.base<AbstractSuccessAnim>();
    d.field("particleEffectTemplate", &SuccessAnimParticles::particleEffectTemplate);
    d.field("attachToImage", &SuccessAnimParticles::attachToImage);
}
VL_COMPONENT(SuccessAnimParticles)

void SuccessAnimParticles::DoAnimate() {
    if (!particleEffectTemplate) return;
    GameObject* effect = Object::Instantiate(*particleEffectTemplate, gameObject());
    // The effect is placed relative to this object before any change of parent, so offset is
    // measured from the word even when the picture takes the effect over. An offset z of 0 gives
    // -0.25.
    effect->transform()->SetLocalPosition(Vector3(offset.x, offset.y, offset.z - 0.25f));
    if (!attachToImage) return;
    // If there is no destination or no picture, the effect stays under this object.
    auto* destination = GetComponent<WordDestination>();
    if (Ex9Picture* picture = destination ? destination->DroppedPicture() : nullptr)
        effect->transform()->SetParent(picture->transform(), true);
}

void SuccessAnimRotate::Describe(Describer<SuccessAnimRotate>& d) {
    d.base<AbstractSuccessAnim>();
    d.field("zRotation", &SuccessAnimRotate::zRotation);
    d.field("duration", &SuccessAnimRotate::duration);
    d.field("easeType", &SuccessAnimRotate::easeType);
}
VL_COMPONENT(SuccessAnimRotate)

void SuccessAnimRotate::DoPrepare() { gameobjectToRotate = Target(); }

void SuccessAnimRotate::DoAnimate() {
    // The target was fixed in DoPrepare and is null for a word without a picture.
    if (!gameobjectToRotate) return;
    Tween::RotateBy(gameobjectToRotate.get(), Vector3(0, 0, zRotation), duration).Ease(easeType);
}
