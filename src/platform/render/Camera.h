#pragma once
// A view of the world. Orthographic by default (`orthographicSize` is half
// the viewed height in world units); perspective with `fieldOfView`
// (vertical, degrees). The camera looks along its transform's forward (+z).
// Screen points are pixels from the bottom-left corner of the screen, with z
// the distance in front of the camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"

namespace vl {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
public:
    static void Describe(Describer<Camera>& d);

    bool orthographic = true;
    float orthographicSize = 5.f;
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw in rising depth.
    float depth = 0.f;
    // Normalised viewport (0..1, bottom-left origin).
    Rect rect{0, 0, 1, 1};
    // Object layers drawn (bit per layer).
    int cullingMask = -1;

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    static std::vector<Camera*> allCameras();
    // Screen size in pixels.
    static int ScreenWidth();
    static int ScreenHeight();

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // World units per half viewport height at a distance.
    float HalfHeightAt(float distance) const;

    // Scenes are laid out for a screen of kLeastAspect (1280x800): on a
    // narrower one (4:3, 5:4) every camera widens its view so that the whole
    // laid-out width stays seen, showing more above and below instead of
    // cutting the sides. 1 on that shape or a wider one.
    static constexpr float kLeastAspect = 1.6f;
    static float NarrowScreenZoom();
};

}  // namespace vl
