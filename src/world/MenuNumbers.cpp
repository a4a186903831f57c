/*
 * Does nothing without an Animation component.
 */
#include "world/MenuNumbers.h"

#include "platform/anim/Animation.h"
#include "platform/core/Random.h"

using namespace vl;

VL_COMPONENT(MenuNumbers)

void MenuNumbers::Start() {
    Animation* anim = GetComponent<Animation>();
    if (!anim) return;
    // Set before Play, so the clip starts from this offset.
    if (AnimationState* s = anim->GetState("Number")) s->time = Random::Float(0, 1);
    anim->Play();
}
