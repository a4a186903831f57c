/*
 * Plays the voice found on its own object over lowered music, then starts a routine that waits for
 * the clip's length and raises the music again.
 */
#include "wordbank/NotEnoughCoins.h"

#include "platform/core/Log.h"

VL_COMPONENT(NotEnoughCoins)

void NotEnoughCoins::Describe(vl::Describer<NotEnoughCoins>& d) {
    d.field("music", &NotEnoughCoins::music);
    d.message("PlayNotEnoughCoins", &NotEnoughCoins::PlayNotEnoughCoins);
}

void NotEnoughCoins::PlayNotEnoughCoins() {
    auto* voice = GetComponent<vl::AudioSource>();
    if (!voice || !voice->clip) {
        vl::Log::Warning("NotEnoughCoins :: PlayNotEnoughCoins :: no voice to play on " + name());
        return;
    }
    // speaking_ holds until the music is back up, while isPlaying also catches a voice started by
    // other means; either one drops the message.
    if (speaking_ || voice->isPlaying()) return;
    speaking_ = true;
    if (music) music->volume = kDuckedVolume;
    voice->Play();
    StartRoutine(RestoreMusicAfter(voice->clip->length()), "RestoreMusicAfter");
}

vl::Routine NotEnoughCoins::RestoreMusicAfter(float seconds) {
    co_await vl::Wait(seconds);
    if (music) music->volume = 1.f;
    speaking_ = false;
}
