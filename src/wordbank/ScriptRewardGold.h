#pragma once
// The coin reward: a big coin in front of the word time line, announced by a
// voice. A tap plays its gain clip, whose events ring the win sound and then
// open the coin store, where the new coin can be spent at once.
#include "platform/core/Component.h"

class ScriptRewardGold : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptRewardGold>& d);
    static constexpr const char* kGainClip = "sequence2_gain_anim";
    // The store shows its "new coin" banner once when it finds this under "storeMode".
    static constexpr const char* kStoreModeKey = "storeMode";
    static constexpr const char* kTransitionMode = "transitionMode";

    void Start() override;
    void OnClickGold(vl::Value coin);
    void PlaySoundWinCoin();
    void TransitionGainToKangourou();
};
