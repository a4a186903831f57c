/*
 * Registers the sound and picture localisers and swaps the audio source's clip for the one the
 * content manager finds under the same name.
 */
#include "services/ScriptLocalizedSound.h"

#include "platform/audio/AudioSource.h"
#include "services/ContentManager.h"

using namespace vl;

void ScriptLocalizedSound::Describe(Describer<ScriptLocalizedSound>& d) {
    d.message("UpdateLocalization", &ScriptLocalizedSound::UpdateLocalization);
}
VL_COMPONENT(ScriptLocalizedSound)

void ScriptLocalizedSprite::Describe(Describer<ScriptLocalizedSprite>& d) {
    d.message("UpdateLocalization", &ScriptLocalizedSprite::UpdateLocalization);
}
VL_COMPONENT(ScriptLocalizedSprite)

void ScriptLocalizedSound::UpdateLocalization() {
    auto* source = GetComponent<AudioSource>();
    if (!source || !source->clip) return;
    // When nothing is found the present clip stays, so the source is not left silent by a failed
    // lookup.
    if (auto clip = ContentManager::Shared().Load<AudioClip>(source->clip->name())) source->clip = clip;
}
