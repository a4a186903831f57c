/*
 * Stops the animation on its own object at start when the current child's word box is empty; with
 * no child state it changes nothing.
 */
#include "wordbank/WordBankLaunchAnim.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

VL_COMPONENT(WordBankLaunchAnim)

void WordBankLaunchAnim::Describe(vl::Describer<WordBankLaunchAnim>&) {}

void WordBankLaunchAnim::Start() {
    KidState* state = CurrentKidAccess::State();
    if (!state || !state->WordBox().empty()) return;
    if (auto* clips = GetComponent<vl::Animation>()) clips->Stop();
}
