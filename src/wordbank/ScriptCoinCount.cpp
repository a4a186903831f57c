/*
 * Reads the child's gold every frame, 0 without a child, and rewrites the text only when the
 * number differs from the last one shown.
 */
#include "wordbank/ScriptCoinCount.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

VL_COMPONENT(ScriptCoinCount)

void ScriptCoinCount::Describe(vl::Describer<ScriptCoinCount>&) {}

void ScriptCoinCount::Update() {
    KidState* state = CurrentKidAccess::State();
    int coins = state ? state->rewardGold : 0;
    // shown_ starts at -1, so a balance of 0 is written too.
    if (coins == shown_) return;
    shown_ = coins;
    if (auto* text = gameObject()->GetComponentInChildren<vl::TextMesh>(true)) text->text = std::to_string(coins);
}
