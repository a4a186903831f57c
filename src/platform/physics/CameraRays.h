#pragma once
// Where pointer events get their world ray for a screen point: the main
// camera's ScreenPointToRay when the build has cameras and the scene has a
// main camera; otherwise an orthographic view stands in (centre (0, 0) at
// z -10, half-height 5, looking along +z). Tests may set their own.
#include <functional>

#include "platform/core/Math.h"
#include "platform/physics/Ray.h"

namespace vl {

class CameraRays {
public:
    // Screen pixels from the bottom-left corner -> a world ray; false when there is no camera.
    using Provider = std::function<bool(const Vector2& screenPoint, Ray& ray)>;
    static void SetProvider(Provider provider);
    static void ResetProvider();
    static bool ScreenPointToRay(const Vector2& screenPoint, Ray& ray);
    // An orthographic view of half-height `size` centred on `position`.
    static Provider Orthographic(const Vector3& position, float size);
};

}  // namespace vl
