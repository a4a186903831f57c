/*
 * Poses a mouth clip from the voice's loudness and runs a body clip beside it. Start prepares the
 * loudness window; Update then listens to the source, moves the offset and has PoseMouth apply it,
 * also in silence.
 */
#include "interaction/ScriptTalk.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

VL_COMPONENT(ScriptTalk)

void ScriptTalk::Describe(vl::Describer<ScriptTalk>& d) {
    d.field("character", &ScriptTalk::character);
    d.field("animationBody", &ScriptTalk::animationBody);
    d.field("animationMouth", &ScriptTalk::animationMouth);
    d.field("speakSpeed", &ScriptTalk::speakSpeed);
}

void ScriptTalk::Start() { window.Prepare(); }

vl::Animation* ScriptTalk::CharacterAnimation() const {
    vl::GameObject* owner = character ? character.get() : gameObject();
    return owner->GetComponent<vl::Animation>();
}

vl::AnimationState* ScriptTalk::Clip(vl::Animation* anim, const std::string& name) {
    if (name.empty()) return nullptr;
    vl::AnimationState* state = anim ? anim->GetState(name) : nullptr;
    // insert reports true only for a new name, so a missing clip is logged once and not in every
    // frame.
    if (!state && warned_.insert(name).second)
        vl::Log::Warning("ScriptTalk :: " + gameObject()->name() + " has no clip named " + name);
    return state;
}

void ScriptTalk::PoseMouth(vl::Animation& anim, vl::AnimationState& mouth) {
    // The mouth shows the pose of one moment of its clip; it never runs.
    mouth.time = speakCurrentOffset;
    mouth.enabled = true;
    anim.Sample();
    mouth.enabled = false;
}

void ScriptTalk::Update() {
    // Without a mouth clip the update ends early, and the body clip is not driven either.
    if (animationMouth.empty()) return;
    vl::Animation* anim = CharacterAnimation();
    vl::AnimationState* mouth = Clip(anim, animationMouth);
    // Clip returns null for a null animation, so past this line anim can be dereferenced.
    if (!mouth) return;
    mouth->layer = kMouthLayer;
    auto* source = GetComponent<vl::AudioSource>();
    if (source && source->isPlaying()) {
        // Play is called only when the body clip is not already running, not in every frame of the
        // voice.
        if (!animationBody.empty() && Clip(anim, animationBody) && !anim->IsPlaying(animationBody))
            anim->Play(animationBody);
        window.Listen(*source, vl::Time::deltaTime);
        speakCurrentOffset = window.Move(speakCurrentOffset, speakSpeed, vl::Time::deltaTime, mouth->length());
    } else {
        if (!animationBody.empty() && Clip(anim, animationBody)) anim->Stop(animationBody);
        // Reset before PoseMouth, so the mouth closes in the same frame in which silence is
        // noticed.
        speakCurrentOffset = 0;
    }
    PoseMouth(*anim, *mouth);
}
