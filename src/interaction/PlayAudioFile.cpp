/*
 * Registers a component that has no fields, messages or behaviour.
 */
#include "interaction/PlayAudioFile.h"

VL_COMPONENT(PlayAudioFile)
