#include "interaction/MuteSound.h"

#include "platform/device/Prefs.h"

using namespace vl;

void MuteSound::Describe(Describer<MuteSound>& d) {
    d.field("musicOn", &MuteSound::musicOn);
    d.field("musicOff", &MuteSound::musicOff);
    d.field("music", &MuteSound::music);
}
VL_COMPONENT(MuteSound)

void MuteSound::Start() {
    if (!music) return;
    // A source set to play on its own would ignore the parent's choice.
    if (Prefs::GetInt("MenuMusic", 1) == 1) music->Play();
    else music->Stop();
}
