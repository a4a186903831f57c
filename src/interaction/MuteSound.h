#pragma once
// A scene's music, played when it starts only while the "MenuMusic"
// preference is 1 (1 when never set); otherwise it stays silent.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class MuteSound : public vl::Component {
public:
    static void Describe(vl::Describer<MuteSound>& d);

    vl::Ref<vl::GameObject> musicOn;
    vl::Ref<vl::GameObject> musicOff;
    vl::Ref<vl::AudioSource> music;

    void Start() override;
};
