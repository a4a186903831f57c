/*
 * Plays a character's clips and voice in routines and passes the id of each to the owner when it
 * ends. Reactions go through PlayReaction to CheckProgressAnim, which polls the clip until it
 * stops. A talk runs as two routines: one starts the voice on the audio source, and WatchTalk
 * keeps the idle clips stopped until the source is silent, then brings them back and reports. Only
 * the voice routine is ever cancelled by name; the watchers run to their own end.
 */
#include "interaction/ScriptAnimCharacter.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "services/Utils.h"

VL_COMPONENT(ScriptAnimCharacter)

namespace {
const char* kPlayTalk = "PlayTalk";
}

void ScriptAnimCharacter::Describe(vl::Describer<ScriptAnimCharacter>& d) {
    d.field("animationStand", &ScriptAnimCharacter::animationStand);
    d.field("animationEye", &ScriptAnimCharacter::animationEye);
    d.field("animationClick", &ScriptAnimCharacter::animationClick);
    d.field("animationAppear", &ScriptAnimCharacter::animationAppear);
    d.field("animationDisappear", &ScriptAnimCharacter::animationDisappear);
    d.field("animationHappy", &ScriptAnimCharacter::animationHappy);
    d.field("animationWrong", &ScriptAnimCharacter::animationWrong);
    d.field("soundAppear", &ScriptAnimCharacter::soundAppear);
    d.field("soundDisappear", &ScriptAnimCharacter::soundDisappear);
    d.field("soundHappy", &ScriptAnimCharacter::soundHappy);
    d.field("soundWrong", &ScriptAnimCharacter::soundWrong);
    d.message("StartAnimationStand", &ScriptAnimCharacter::StartAnimationStand);
    d.message("StartAnimationClick", &ScriptAnimCharacter::StartAnimationClick);
    d.message("StartAnimationAppear", &ScriptAnimCharacter::StartAnimationAppear);
    d.message("StartAnimationDisappear", &ScriptAnimCharacter::StartAnimationDisappear);
    d.message("StartAnimationHappy", &ScriptAnimCharacter::StartAnimationHappy);
    d.message("StartAnimationWrong", &ScriptAnimCharacter::StartAnimationWrong);
    // The cast picks the one-argument overload, since the address of an overloaded name is
    // ambiguous without it. A talk started by this message therefore has id 0.
    d.message("StartAnimationTalk",
              static_cast<float (ScriptAnimCharacter::*)(std::shared_ptr<vl::AudioClip>)>(
                  &ScriptAnimCharacter::StartAnimationTalk));
    d.message("StopTalk", &ScriptAnimCharacter::StopTalk);
    d.message("OnMouseDown", &ScriptAnimCharacter::OnMouseDown);
}

void ScriptAnimCharacter::Start() {
    auto* anim = GetComponent<vl::Animation>();
    // A clip that is already playing, or one the animation starts by itself, is not replaced by
    // the idle pose.
    if (anim && !anim->isPlaying() && !anim->playAutomatically) StartAnimationStand();
}

// A non-null result also proves that the object has an Animation, which is why callers use their
// own pointer to it unchecked after this test. An empty name means "no such clip" and gives null
// without a warning.
vl::AnimationState* ScriptAnimCharacter::Clip(const std::string& name) {
    if (name.empty()) return nullptr;
    auto* anim = GetComponent<vl::Animation>();
    vl::AnimationState* state = anim ? anim->GetState(name) : nullptr;
    if (!state && warned_.insert(name).second)
        vl::Log::Warning("ScriptAnimCharacter :: " + gameObject()->name() +
                         (anim ? " has no clip named " + name : " has no clip animation for " + name));
    return state;
}

vl::AudioSource* ScriptAnimCharacter::Source() {
    if (auto* s = GetComponent<vl::AudioSource>()) return s;
    vl::Log::Warning("ScriptAnimCharacter :: " + gameObject()->name() + " has no audio source: one is added");
    return gameObject()->AddComponent<vl::AudioSource>();
}

void ScriptAnimCharacter::Report(int id) {
    if (IAnimCharacter* owner = animCharacterDelegate.get()) owner->AnimEnd(id);
}

void ScriptAnimCharacter::StartAnimationStand() {
    auto* anim = GetComponent<vl::Animation>();
    if (Clip(animationStand)) anim->Play(animationStand);
    if (vl::AnimationState* eye = Clip(animationEye)) {
        // The layer is set before Play, so the eye clip already runs on its own layer beside the
        // standing clip.
        eye->layer = kEyeLayer;
        anim->Play(animationEye);
    }
}

void ScriptAnimCharacter::HoldStill() {
    auto* anim = GetComponent<vl::Animation>();
    if (Clip(animationStand)) anim->Stop(animationStand);
    if (Clip(animationEye)) anim->Stop(animationEye);
}

void ScriptAnimCharacter::StartAnimationClick(int newAnimId) {
    PlayReaction(animationClick, nullptr, SoundAt::Character, newAnimId);
}
void ScriptAnimCharacter::StartAnimationAppear(int newAnimId) {
    PlayReaction(animationAppear, soundAppear, SoundAt::Character, newAnimId);
}
void ScriptAnimCharacter::StartAnimationDisappear(int newAnimId) {
    PlayReaction(animationDisappear, soundDisappear, SoundAt::Character, newAnimId);
}
void ScriptAnimCharacter::StartAnimationHappy(int newAnimId) {
    PlayReaction(animationHappy, soundHappy, SoundAt::Camera, newAnimId);
}
void ScriptAnimCharacter::StartAnimationWrong(int newAnimId) {
    PlayReaction(animationWrong, soundWrong, SoundAt::Camera, newAnimId);
}

// An empty clip name or an inactive object reports the id before this call returns and plays no
// sound either. A name that the animation lacks is different: the sound is still heard, and
// CheckProgressAnim reports the id.
void ScriptAnimCharacter::PlayReaction(const std::string& clip, const std::shared_ptr<vl::AudioClip>& sound, SoundAt at,
                                       int id) {
    if (clip.empty() || !gameObject()->activeInHierarchy()) {
        Report(id);
        return;
    }
    if (sound) {
        vl::Vector3 where = transform()->position();
        // Without a main camera the sound falls back to the character's position.
        if (at == SoundAt::Camera)
            if (vl::Camera* cam = vl::Camera::main()) where = cam->transform()->position();
        vl::AudioSource::PlayClipAtPoint(sound, where, 1.f);
    }
    StartRoutine(CheckProgressAnim(clip, id), "CheckProgressAnim");
}

// The name is taken by value because the routine outlives the caller's string. A looping clip
// holds back the report until something else stops it.
vl::Routine ScriptAnimCharacter::CheckProgressAnim(std::string animName, int newAnimId) {
    auto* anim = GetComponent<vl::Animation>();
    if (Clip(animName)) {
        anim->Play(animName);
        while (anim && anim->IsPlaying(animName)) {
            co_await vl::Wait(0.01f);
            // Fetched again after each wait, because the component may have been removed
            // meanwhile; the loop then ends and the id is still reported.
            anim = GetComponent<vl::Animation>();
        }
    }
    Report(newAnimId);
}

float ScriptAnimCharacter::StartAnimationTalk(std::shared_ptr<vl::AudioClip> clip) {
    return StartAnimationTalk(std::move(clip), 0);
}

float ScriptAnimCharacter::StartAnimationTalk(std::shared_ptr<vl::AudioClip> clip, int newAnimId) {
    if (!clip) {
        Report(newAnimId);
        return 0;
    }
    if (!gameObject()->activeInHierarchy()) {
        vl::Log::Warning("ScriptAnimCharacter :: " + gameObject()->name() + " is inactive and cannot talk");
        Report(newAnimId);
        return 0;
    }
    vl::AudioSource* source = Source();
    // A new voice replaces the one still waiting to start.
    StopRoutine(kPlayTalk);
    source->clip = clip;
    lastAnimId = newAnimId;
    // The name lets StopTalk or the next talk cancel the start, while the handle tells the watcher
    // when that routine is over, whether it finished or was stopped.
    vl::RoutineHandle playback = StartRoutine(Utils::PlayAudioClip(source, kPlayTimeout), kPlayTalk);
    // Finished handles are dropped only here, so the list does not grow with each line spoken, and
    // isTalking has to skip the finished ones itself.
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(), [](const auto& h) { return h.finished(); }),
                    watchers_.end());
    watchers_.push_back(StartRoutine(WatchTalk(playback, clip, newAnimId), "WatchTalk"));
    return clip->length();
}

// Waits first for the playback routine, then for silence. The clip comparison in between keeps the
// watcher of a replaced talk from stopping a newer voice that uses another clip.
vl::Routine ScriptAnimCharacter::WatchTalk(vl::RoutineHandle playback, std::shared_ptr<vl::AudioClip> clip, int id) {
    // Until playback has started the source or given up, the voice is still to come.
    while (!playback.finished()) {
        HoldStill();
        co_await vl::NextFrame();
    }
    // Given up on a clip that never became ready: the talk ends now, and the
    // voice must not start later over whatever comes next.
    if (auto* source = GetComponent<vl::AudioSource>(); source && source->clip == clip && !clip->ready()) {
        vl::Log::Warning("ScriptAnimCharacter :: " + gameObject()->name() + " :: the clip " + clip->name() +
                         " was not ready in time");
        source->Stop();
    }
    for (;;) {
        auto* source = GetComponent<vl::AudioSource>();
        if (!source || !source->isPlaying()) break;
        // Repeated each frame because the idle clips can be started again meanwhile, for example
        // by the watcher of an earlier talk as it ends.
        HoldStill();
        co_await vl::NextFrame();
    }
    StartAnimationStand();
    // Reported after the idle pose is back, so a reaction that the owner starts from AnimEnd is
    // not overridden by the standing clip.
    Report(id);
}

// Cancels a start still pending and silences the source, but leaves the watcher alone. The watcher
// then finds the playback over and the source silent, restores the idle pose and reports the id,
// so a stopped talk still reaches the owner.
void ScriptAnimCharacter::StopTalk() {
    StopRoutine(kPlayTalk);
    if (auto* source = GetComponent<vl::AudioSource>()) source->Stop();
}

// Asks the watchers rather than the audio source, because the source is silent while a voice is
// still loading.
bool ScriptAnimCharacter::isTalking() const {
    return std::any_of(watchers_.begin(), watchers_.end(), [](const auto& h) { return !h.finished(); });
}
