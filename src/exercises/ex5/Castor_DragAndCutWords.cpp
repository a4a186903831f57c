/*
 * Turns pointer drags and collision messages into a progressing cut. Update measures the saw's
 * move since the last frame into objectDisp, which GoodCollisionDetected takes as the stroke, and
 * LateUpdate stores the positions the next frame is measured from. A stroke shifts the chip
 * emitter, CutRatio reads the progress from its distance to the left half, and Update calls Cut
 * once the ratio is down to a half. After that isCutted stops moves, strokes and bounces, while
 * dispLocked blocks moves for a moment after a wrong hit.
 */
#include "exercises/ex5/Castor_DragAndCutWords.h"

#include "exercises/ex5/Exercise5Board.h"

#include <algorithm>
#include <any>
#include <utility>

#include "interaction/WaitAndSendMessageBeh.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Handheld.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "services/ContentManager.h"
#include "services/Utils.h"

VL_COMPONENT(Castor_DragAndCutWords)

void Castor_DragAndCutWords::Describe(vl::Describer<Castor_DragAndCutWords>& d) {
    d.field("currentLevelManager", &Castor_DragAndCutWords::currentLevelManager);
    d.field("leftText", &Castor_DragAndCutWords::leftText);
    d.field("rightText", &Castor_DragAndCutWords::rightText);
    d.field("pivot1", &Castor_DragAndCutWords::pivot1);
    d.field("pivot2", &Castor_DragAndCutWords::pivot2);
    d.field("woodCutParticles", &Castor_DragAndCutWords::woodCutParticles);
    d.field("reactionForce", &Castor_DragAndCutWords::reactionForce);
    d.field("vectorForMouseX", &Castor_DragAndCutWords::vectorForMouseX);
    d.field("vectorForMouseY", &Castor_DragAndCutWords::vectorForMouseY);
    d.field("threshold", &Castor_DragAndCutWords::threshold);
    d.field("wrongCutSoundName", &Castor_DragAndCutWords::wrongCutSoundName);
    d.field("translationSpeed", &Castor_DragAndCutWords::translationSpeed);
    d.message("Moving", &Castor_DragAndCutWords::Moving);
    d.message("GoodCollisionDetected", &Castor_DragAndCutWords::GoodCollisionDetected);
    d.message("GoodCollisionExit", &Castor_DragAndCutWords::GoodCollisionExit);
    d.message("WrongCollisionDetected", &Castor_DragAndCutWords::WrongCollisionDetected);
}

namespace {
vl::ParticleSystem* Chips(vl::GameObject* go) { return go ? go->GetComponent<vl::ParticleSystem>() : nullptr; }
const vl::Collision* CollisionOf(const vl::Value& v) {
    const std::any* a = v.AsAny();
    return a ? std::any_cast<vl::Collision>(a) : nullptr;
}
}  // namespace

float Castor_DragAndCutWords::CutRatio() const {
    // Without an emitter, a left half or a starting distance the ratio stays 1, so Update sees an
    // uncut plank and nothing is divided by zero.
    if (!woodCutParticles || !pivot1 || startDistance <= 0) return 1;
    vl::Vector3 d = woodCutParticles->transform()->position() - pivot1->transform()->position();
    return d.magnitude() / startDistance;
}

void Castor_DragAndCutWords::Start() {
    // Taking 95 percent of the distance leaves a small margin before the halves begin to turn. At
    // 2 units startDistance is 1.9, the first ratio is about 1.05, and the cut completes when 0.95
    // units remain.
    if (woodCutParticles && pivot1)
        startDistance =
            0.95f * (woodCutParticles->transform()->position() - pivot1->transform()->position()).magnitude();
    if (auto* chips = Chips(woodCutParticles.get())) chips->Stop();
    isCutted = false;
    // With the default vectors the cross product is (0, 0, 1), so the halves open 10 degrees in
    // opposite directions about z.
    vl::Vector3 axis = vl::Vector3::Cross(vectorForMouseX, vectorForMouseY);
    pivot1EndRotation = vl::Quaternion::AngleAxis(10, axis);
    pivot2EndRotation = vl::Quaternion::AngleAxis(-10, axis);
    objectDisp = vl::Vector3();
    // Both start from the current values, otherwise the first frame would measure a jump from the
    // origin.
    lastObjectPosition = transform()->position();
    lastMousePosition = vl::Input::mousePosition();
}

void Castor_DragAndCutWords::SetWordCuttedParts(const std::string& left, const std::string& right) {
    for (auto [label, text] : {std::pair{leftText.get(), left}, std::pair{rightText.get(), right}}) {
        if (!label) continue;
        Exercise5Board::SetLabelText(label, text);
        // Its background fits the text.
        label->SendMessage("Adjust");
    }
}

vl::Vector3 Castor_DragAndCutWords::PointerWorld(const vl::Vector3& screen) const {
    vl::Camera* cam = vl::Camera::main();
    if (!cam) return vl::Vector3();
    // ScreenToWorldPoint needs a depth; the saw's own makes a pointer move match the saw's move at
    // that distance from the camera.
    float depth = cam->WorldToScreenPoint(transform()->position()).z;
    return cam->ScreenToWorldPoint(vl::Vector3(screen.x, screen.y, depth));
}

void Castor_DragAndCutWords::Moving() {
    if (isCutted || dispLocked) return;
    // lastMousePosition changes once per frame, in LateUpdate, so a second call within one frame
    // would apply the same step again.
    MoveBy(PointerWorld(vl::Input::mousePosition()) - PointerWorld(lastMousePosition));
}

void Castor_DragAndCutWords::MoveBy(vl::Vector3 d) {
    if (isCutted || dispLocked) return;
    // Beyond a side of its box the saw can only come back.
    vl::Vector3 local = transform()->localPosition();
    // threshold holds a low and a high limit, x and y, and both axes use that pair. At local x 0.9
    // with the default 0.8, a step of 0.2 becomes 0 while -0.2 passes. The position is tested
    // before the step, so one step can still end outside.
    if (local.x > threshold.y) d.x = std::min(d.x, 0.f);
    else if (local.x < threshold.x) d.x = std::max(d.x, 0.f);
    if (local.y > threshold.y) d.y = std::min(d.y, 0.f);
    else if (local.y < threshold.x) d.y = std::max(d.y, 0.f);
    transform()->Translate(d, true);
}

void Castor_DragAndCutWords::Update() {
    if (isCutted) return;
    objectDisp = transform()->position() - lastObjectPosition;
    float r = CutRatio();
    if (r <= 0.5f) {
        Cut();
        return;
    }
    // The ratio may exceed 1 at the start, hence the clamp. At 1 the halves have the default
    // rotation; at 0.75 they are a quarter of the way to their end rotations, and the cut comes
    // before they get past half.
    float t = std::clamp(r, 0.f, 1.f);
    if (pivot1) pivot1->transform()->SetLocalRotation(vl::Quaternion::Slerp(pivot1EndRotation, vl::Quaternion(), t));
    if (pivot2) pivot2->transform()->SetLocalRotation(vl::Quaternion::Slerp(pivot2EndRotation, vl::Quaternion(), t));
}

void Castor_DragAndCutWords::LateUpdate() {
    if (isCutted) return;
    // Stored after Update has used the old values; storing them earlier would make the measured
    // displacement zero.
    lastObjectPosition = transform()->position();
    lastMousePosition = vl::Input::mousePosition();
}

void Castor_DragAndCutWords::Cut() {
    isCutted = true;
    // The left half goes first because the level keeps the pieces in the order reported and later
    // joins them in pairs, left text before right.
    PrepareFalling(pivot1.get(), vl::Vector3(-fallForce, 0, 0));
    PrepareFalling(pivot2.get(), vl::Vector3(fallForce, 0, 0));
    if (auto* chips = Chips(woodCutParticles.get())) chips->Stop();
}

void Castor_DragAndCutWords::PrepareFalling(vl::GameObject* half, vl::Vector3 force) {
    if (!half) return;
    auto* collider = half->GetComponentInChildren<vl::Collider>(true);
    vl::GameObject* target = collider ? collider->gameObject() : half;
    // Removed immediately, so the old body is gone before the new one is added to the same object.
    if (auto* old = target->GetComponent<vl::Rigidbody>()) vl::Object::DestroyImmediate(old);
    auto* body = target->AddComponent<vl::Rigidbody>();
    body->constraints = vl::RigidbodyConstraints::FreezeRotationY;
    body->AddForce(force);
    // Both reports wait on the left half, so the left one comes first.
    if (!pivot1) return;
    auto* report = pivot1->AddComponent<WaitAndSendMessageBeh>();
    // The half falls for a second before the level hears of it. The parameter is the object that
    // carries the collider, which may be a child of the half.
    report->timeToWait = 1;
    report->messageToSendWhenFinish = "PartCutted";
    report->parameterToSendWhenFinish = target;
    report->messageDestination = currentLevelManager.get();
    report->removeAtEnd = true;
    report->WaitAndSend();
}

void Castor_DragAndCutWords::GoodCollision(float up) {
    if (isCutted) return;
    vl::Handheld::Vibrate();
    // A stroke that comes while the sound is still playing does not restart it.
    if (auto* source = GetComponent<vl::AudioSource>(); source && !source->isPlaying())
        StartRoutine(Utils::PlayAudioClip(source, 1.0f));
    if (woodCutParticles) {
        // The emitter moves backwards along its own forward axis: a stroke of 0.1 shifts it by
        // 0.1, and one of -0.1 by nothing.
        vl::Transform* t = woodCutParticles->transform();
        // Only an upward stroke digs.
        t->SetPosition(t->position() - t->forward() * std::max(0.f, up));
        if (auto* chips = Chips(woodCutParticles.get())) chips->Play();
    }
}

void Castor_DragAndCutWords::GoodCollisionDetected(vl::Value) { GoodCollision(objectDisp.y); }

void Castor_DragAndCutWords::GoodCollisionExit(vl::Value) {
    if (auto* source = GetComponent<vl::AudioSource>()) source->Stop();
    if (!isCutted)
        if (auto* chips = Chips(woodCutParticles.get())) chips->Stop();
}

void Castor_DragAndCutWords::WrongCollisionDetected(vl::Value collision) {
    const vl::Collision* c = CollisionOf(collision);
    // Without a contact the normal is zero, and the bounce then comes from vectorForMouseY alone.
    WrongHit(c && !c->contacts.empty() ? c->contacts[0].normal : vl::Vector3());
}

void Castor_DragAndCutWords::WrongHit(vl::Vector3 contactNormal) {
    if (isCutted) return;
    vl::Handheld::Vibrate();
    PlayWrongCutSound();
    // With the default force and vectors, a normal of (1, 0, 0) gives v = (1, -1, 0), and the saw
    // is pushed by (0.5, -1, 0).
    vl::Vector3 v = contactNormal * reactionForce - vectorForMouseY * reactionForce;
    if (auto* anim = GetComponent<vl::Animation>()) anim->Play();
    transform()->Translate(vl::Vector3(0.5f * v.x, v.y, 0), true);
    StartRoutine(LockDisplacement());
}

vl::Routine Castor_DragAndCutWords::LockDisplacement() {
    dispLocked = true;
    co_await vl::Wait(lockTime);
    dispLocked = false;
}

void Castor_DragAndCutWords::PlayWrongCutSound() {
    // The clip is kept after the first successful load; a failed load is tried again at the next
    // hit. Playing it at the listener's position keeps distance from changing its volume.
    if (!wrongCutSound) wrongCutSound = ContentManager::Shared().Load<vl::AudioClip>(wrongCutSoundName);
    auto* listener = vl::GameObject::FindObjectOfType<vl::AudioListener>();
    if (wrongCutSound && listener) vl::AudioSource::PlayClipAtPoint(wrongCutSound, listener->transform()->position(), 0.2f);
}
