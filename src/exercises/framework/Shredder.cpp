/*
 * Plays a shredder's entrance, cutting and refusals as routines, and resizes a magnifying glass
 * and sends it home. Start shuts the mouth and Appear opens it after the entrance; drops then
 * arrive as CheckDrop or CheckWrongDrop, which report to the level by message and start Cut or
 * Upset. The mouth is the drop zone itself, and the clips belong to the Animation on its object.
 * For the glass, drag messages change the scale, while SendBackFrom frees the zone at once and
 * leaves the trip home to ReturnHome.
 */
#include "exercises/framework/Shredder.h"

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptHandleWordData.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

VL_COMPONENT(Shredder)
VL_COMPONENT(MagGlass)

namespace {
constexpr const char* kAppear = "broyeuse_appear";
constexpr const char* kStand = "broyeuse_stand";
constexpr const char* kCut = "broyeuse_cut";
constexpr const char* kUpset = "broyeuse_upset";
constexpr float kUpsetFade = 0.6f;
}  // namespace

void Shredder::Describe(vl::Describer<Shredder>& d) {
    d.field("dropZone", &Shredder::dropZone);
    d.field("appearAfter", &Shredder::appearAfter);
    d.field("Cut_Sound_Fx", &Shredder::Cut_Sound_Fx);
    d.field("Tongue_Sound_Fx", &Shredder::Tongue_Sound_Fx);
    d.field("Sound_Fx", &Shredder::Sound_Fx);
    d.message("OnShredderClic", &Shredder::OnShredderClic);
    d.message("CheckDrop", &Shredder::CheckDrop);
    d.message("CheckWrongDrop", &Shredder::CheckWrongDrop);
    d.message("CheckCompletion", &Shredder::CheckCompletion);
}

void Shredder::Start() {
    // Shut before the entrance starts, so nothing can be fed until Appear opens it at its end.
    SetMouthOpen(false);
    StartRoutine(Appear(), "Appear");
    audio_ = gameObject()->AddComponent<vl::AudioSource>();
}

vl::Animation* Shredder::Clips() const {
    return dropZone ? dropZone->GetComponent<vl::Animation>() : nullptr;
}

void Shredder::SetMouthOpen(bool open) {
    if (dropZone) dropZone->SetEnabled(open);
}

// A missing animation or clip gives 0, which the routines take as nothing to wait for.
float Shredder::ClipLength(const char* clip) const {
    vl::Animation* anim = Clips();
    vl::AnimationState* s = anim ? anim->GetState(clip) : nullptr;
    return s ? s->length() : 0.f;
}

void Shredder::PlaySound(const std::shared_ptr<vl::AudioClip>& clip) {
    if (clip && audio_) audio_->PlayOneShot(clip);
}

void Shredder::OnShredderClic() { PlaySound(Sound_Fx); }

void Shredder::CheckDrop() {
    gameObject()->SendMessageUpwards("RightAnswer", vl::Value(gameObject()), vl::SendMessageOptions::RequireReceiver);
    if (animShred) {
        // A new feed cuts the last one short, sound and all.
        if (audio_) audio_->Stop();
        animShred.Stop();
    }
    // The handle is kept so that the next drop can stop this cut; otherwise the older routine
    // would wake up and put the stand clip over the new cut.
    animShred = StartRoutine(Cut(), "Cut");
}

void Shredder::CheckWrongDrop() {
    StartRoutine(Upset(), "Upset");
    gameObject()->SendMessageUpwards("WrongAnswer", vl::Value(gameObject()), vl::SendMessageOptions::RequireReceiver);
}

void Shredder::CheckCompletion() { gameObject()->SendMessageUpwards("CheckLevelCompletion"); }

vl::Routine Shredder::Appear() {
    if (appearAfter > 0) co_await vl::Wait(appearAfter);
    if (vl::Animation* anim = Clips()) {
        anim->Play(kAppear);
        float length = ClipLength(kAppear);
        if (length > 0) co_await vl::Wait(length);
        // Looked up again because the zone may have been destroyed during the wait, which would
        // leave the old pointer dangling.
        if ((anim = Clips())) anim->Play(kStand);
    }
    // Outside the animation branch, so a shredder without clips still opens.
    SetMouthOpen(true);
}

vl::Routine Shredder::Cut() {
    if (vl::Animation* anim = Clips()) anim->Stop();
    co_await vl::EndOfFrame();
    PlaySound(Cut_Sound_Fx);
    if (vl::Animation* anim = Clips()) {
        anim->Play(kCut);
        float length = ClipLength(kCut);
        if (length > 0) co_await vl::Wait(length);
        if ((anim = Clips())) anim->Play(kStand);
    }
}

// The mouth is shut only until the end of the frame, but stickers stay disabled for the whole
// length of the upset clip. Without that clip the length is 0 and they are enabled again at once.
vl::Routine Shredder::Upset() {
    SetMouthOpen(false);
    if (vl::Animation* anim = Clips()) anim->Stop();
    co_await vl::EndOfFrame();
    PlaySound(Tongue_Sound_Fx);
    activateSticker.Invoke(false);
    if (vl::Animation* anim = Clips()) {
        anim->CrossFade(kUpset, kUpsetFade);
        // Queued behind the upset clip, so the return to standing needs no wait of its own.
        anim->CrossFadeQueued(kStand, kUpsetFade);
    }
    SetMouthOpen(true);
    float length = ClipLength(kUpset);
    if (length > 0) co_await vl::Wait(length);
    activateSticker.Invoke(true);
}

void MagGlass::Describe(vl::Describer<MagGlass>& d) {
    d.field("dragScale", &MagGlass::dragScale);
    d.field("dropScale", &MagGlass::dropScale);
    d.field("scaleTime", &MagGlass::scaleTime);
    d.message("OnDragStart", &MagGlass::OnDragStart);
    d.message("OnDragEnd", &MagGlass::OnDragEnd);
    d.message("OnPositionRestored", &MagGlass::OnPositionRestored);
    d.message("OnDrop", &MagGlass::OnDrop);
    d.message("CheckCompletion", &MagGlass::CheckCompletion);
}

// Taken before any drag changes the scale; OnDragEnd returns to this value, whatever size the
// scene gave the glass.
void MagGlass::Start() { defaultScale = transform()->localScale(); }

void MagGlass::ScaleTo(vl::GameObject* go, const vl::Vector3& scale, float time) {
    if (!go) return;
    if (time <= 0) {
        // A scale tween still running would overwrite the size set on the next line.
        vl::Tween::Stop(go, vl::TweenProperty::Scale);
        go->transform()->SetLocalScale(scale);
        return;
    }
    vl::Tween::ScaleTo(go, scale, time);
}

bool MagGlass::SendBackFrom(vl::GameObject* go) {
    auto* zone = go ? go->GetComponent<ScriptDropZone>() : nullptr;
    if (!zone) return false;
    // The held glass is read before the zone lets go of it. Its routine runs on the glass's own
    // drag component, not on the zone.
    if (vl::GameObject* held = zone->GetObjectLinked())
        if (auto* drag = held->GetComponent<ScriptDragAndDrop>()) drag->StartRoutine(ReturnHome(drag), "ReturnHome");
    zone->UnlinkObject();
    if (auto* holder = go->GetComponentInChildren<ScriptHandleWordData>(true)) holder->StartRoutine(holder->ReadText(), "ReadText");
    return true;
}

vl::Routine MagGlass::ReturnHome(vl::Ref<ScriptDragAndDrop> drag) {
    // A zone's drop message comes before the zone starts its snap, which
    // would carry the glass back onto the word: it leaves on the next frame.
    co_await vl::NextFrame();
    // The glass may have been destroyed during the frame waited.
    if (!drag) co_return;
    if (auto* glass = drag->GetComponent<MagGlass>()) glass->OnWrongDrop();
    drag->Unlink(true, false);
}

void MagGlass::OnDragStart() { ScaleTo(gameObject(), Uniform(dragScale), scaleTime); }
void MagGlass::OnDragEnd() { ScaleTo(gameObject(), defaultScale, scaleTime); }
void MagGlass::OnDrop(vl::GameObject*) { ScaleTo(gameObject(), Uniform(dropScale), scaleTime); }

void MagGlass::CheckCompletion(vl::GameObject* go) {
    gameObject()->SendMessageUpwards("CheckLevelCompletion", vl::Value(go), vl::SendMessageOptions::RequireReceiver);
}
