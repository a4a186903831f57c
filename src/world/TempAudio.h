#pragma once
// A one-shot sound of the garden decor: an object "TempAudio" at the main
// camera that plays the clip and is destroyed after its length.
#include <memory>

namespace vl {
class AudioClip;
class GameObject;
}  // namespace vl

vl::GameObject* PlayTempAudio(const std::shared_ptr<vl::AudioClip>& clip);
