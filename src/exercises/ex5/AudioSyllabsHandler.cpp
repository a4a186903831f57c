/*
 * Registers the component and exposes its clip name as "syllabs".
 */
#include "exercises/ex5/AudioSyllabsHandler.h"

VL_COMPONENT(AudioSyllabsHandler)

void AudioSyllabsHandler::Describe(vl::Describer<AudioSyllabsHandler>& d) {
    d.field("syllabs", &AudioSyllabsHandler::syllabs);
}
