/*
 * Replaces the clip name that the base class takes from a label by the syllables stored beside
 * that label; the rest of the reading is inherited.
 */
#include "interaction/ScriptReadTextAudioSyllabs.h"

#include "exercises/ex5/AudioSyllabsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"

VL_COMPONENT(ScriptReadTextAudioSyllabs)

void ScriptReadTextAudioSyllabs::Describe(vl::Describer<ScriptReadTextAudioSyllabs>& d) { d.base<ScriptReadText>(); }

bool ScriptReadTextAudioSyllabs::LabelTextValue(const vl::UILabel& label, std::string& text) {
    // A label without its syllable holder has nothing to say.
    auto* holder = label.gameObject()->GetComponent<AudioSyllabsHandler>();
    // False makes FindTextValue fail, so ReadTextWithId returns without loading a clip.
    if (!holder || holder->syllabs.empty()) return false;
    text = holder->syllabs;
    return true;
}
