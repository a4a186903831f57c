#pragma once
// The not-enough-coins voice of the garden, on the object a locked node
// names: the music steps back while the voice says it, and comes back after.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class NotEnoughCoins : public vl::Component {
public:
    static void Describe(vl::Describer<NotEnoughCoins>& d);
    static constexpr float kDuckedVolume = 0.1f;

    vl::Ref<vl::AudioSource> music;

    // Ignored while the voice is still playing; never fails for the sender.
    void PlayNotEnoughCoins();

private:
    vl::Routine RestoreMusicAfter(float seconds);
    bool speaking_ = false;
};
