#pragma once
// Poses objects from clips: each clip at its time, with its weight, on its
// layer. Within a layer weights share the value; a higher layer covers the
// lower ones as far as its weight goes (fully at 1). Active state and
// sprite frames take the value of the heaviest clip.
#include <vector>

namespace vl {

class AnimationClip;
class GameObject;

struct ClipSample {
    const AnimationClip* clip = nullptr;
    float time = 0;
    float weight = 1;
    int layer = 0;
};

class ClipSampler {
public:
    static void Apply(GameObject* root, const std::vector<ClipSample>& samples);
};

}  // namespace vl
