/*
 * Keeps one volume and one pause flag for the whole program, shared by all listeners, and passes
 * changes on to the mixer or audio system when there is one.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace vl {
namespace {
float gVolume = 1;
bool gPause = false;
}  // namespace

void AudioListener::Describe(Describer<AudioListener>&) {}

float AudioListener::volume() { return gVolume; }

void AudioListener::SetVolume(float v) {
    // Stored clamped even without a mixer, so volume() still reports it: 1.5 becomes 1.
    gVolume = std::clamp(v, 0.f, 1.f);
    if (AudioMixer* m = AudioSystem::Mixer()) m->SetMasterVolume(gVolume);
}

bool AudioListener::pause() { return gPause; }

void AudioListener::SetPause(bool p) {
    gPause = p;
    if (AudioSystem* s = AudioSystem::Current()) s->ApplyPause();
}

// Null when no listener is both active and enabled.
AudioListener* AudioListener::Main() {
    for (AudioListener* l : GameObject::FindObjectsOfType<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

VL_COMPONENT(AudioListener)

}  // namespace vl
