#pragma once
// Anything the world pass draws: renderers, and widgets of a widget root
// placed in the world. The pass sorts by render queue, then sorting layer,
// then sorting order, then distance (farther first), then creation.
#include <cstdint>

namespace vl {

class RenderContext;
class Camera;

struct DrawKey {
    int queue = 3000;
    int layerValue = 0;
    int order = 0;
    float depth = 0;  // distance along the camera's view
    std::uint64_t sequence = 0;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(RenderContext& ctx) = 0;
};

// Gives every drawable a creation number that breaks sorting ties stably.
std::uint64_t NextDrawSequence();

}  // namespace vl
