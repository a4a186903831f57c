#pragma once
// Anchor-to-anchor alignment: points of an object's drawn bounds, of the
// screen seen through a camera, and moves that bring one onto the other.
// Moves of 0.01 world units or less are not made.
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"
#include "platform/render/DataCodecs.h"

namespace vl {
class Camera;
class Renderer;
class Transform;
}  // namespace vl

class AlignTool {
public:
    enum class Anchor : int {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8,
    };
    static constexpr float threshold = 0.01f;

    // The anchor's point of a box; any other anchor value gives the origin.
    static vl::Vector3 GetAnchorPos(const vl::Bounds& box, Anchor anchor);
    static vl::Vector3 GetAnchorPos(const vl::Renderer* renderer, Anchor anchor);
    // Of the object's drawn bounds (its renderer's, else its widget's), else its world position.
    static vl::Vector3 GetPosOnObject(const vl::Transform* transform, Anchor anchor);
    // Of the screen seen through the camera at that distance in front of it.
    static vl::Vector3 GetCameraAnchorPos(const vl::Camera* camera, Anchor anchor, float distanceFromTheCamera);

    static void AlignWithPoint3D(vl::Transform* source, Anchor sourceAnchor, const vl::Transform* destination,
                                 Anchor destAnchor);
    // Moves the source in x and y only: its depth never changes.
    static void AlignWithCameraPoint(vl::Transform* source, Anchor sourceAnchor, const vl::Camera* camera,
                                     Anchor cameraAnchorPt, float offset_x, float offset_y, float offset_z);
    static void AlignWithCameraPoint(vl::Transform* source, Anchor sourceAnchor, const vl::Camera* camera,
                                     Anchor cameraAnchorPt, const vl::Vector3& offset) {
        AlignWithCameraPoint(source, sourceAnchor, camera, cameraAnchorPt, offset.x, offset.y, offset.z);
    }
};

VL_ENUM_NAMES(AlignTool::Anchor, {"UpperLeft", AlignTool::Anchor::UpperLeft}, {"UpperCenter", AlignTool::Anchor::UpperCenter},
              {"UpperRight", AlignTool::Anchor::UpperRight}, {"MiddleLeft", AlignTool::Anchor::MiddleLeft},
              {"MiddleCenter", AlignTool::Anchor::MiddleCenter}, {"MiddleRight", AlignTool::Anchor::MiddleRight},
              {"LowerLeft", AlignTool::Anchor::LowerLeft}, {"LowerCenter", AlignTool::Anchor::LowerCenter},
              {"LowerRight", AlignTool::Anchor::LowerRight})
