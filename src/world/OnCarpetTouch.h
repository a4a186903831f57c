#pragma once
// The garden carpet: a touch shakes it and lets one to three ants scurry out.
#include <memory>

#include "platform/core/Component.h"

namespace vl {
class AudioClip;
class Template;
}  // namespace vl

class OnCarpetTouch : public vl::Component {
public:
    static void Describe(vl::Describer<OnCarpetTouch>& d);

    std::shared_ptr<vl::Template> prefabAnt;
    std::shared_ptr<vl::AudioClip> antAudio;
    bool inAnim = false;

    void OnMouseDown();
    vl::Routine Animate();
    void PlayAudioFile(std::shared_ptr<vl::AudioClip> pAudioClip);
};
