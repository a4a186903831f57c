#pragma once
// Where the scene is heard from, and the global output volume.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vl {

class AudioListener : public Component {
public:
    static void Describe(Describer<AudioListener>& d);
    // Global output volume 0..1 (kept across scenes and engines).
    static float volume();
    static void SetVolume(float v);
    // Whether every sound is held.
    static bool pause();
    static void SetPause(bool p);
    // The first active, enabled listener of the loaded scenes (null when none).
    static AudioListener* Main();
};

}  // namespace vl
