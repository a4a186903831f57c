/*
 * Registers the marker component, which has no fields or messages to describe.
 */
#include "interaction/CharacterAnimPlayer.h"

VL_COMPONENT(CharacterAnimPlayer)
