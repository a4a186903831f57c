#pragma once
// Pointer events on colliders for the primary pointer (the mouse, or the
// first finger): the nearest collider under the pointer, 3D or 2D, gets by
// message name "OnMouseDown" when pressed, "OnMouseDrag" every later frame
// while held, "OnMouseUp" on release wherever the pointer is, and
// "OnMouseUpAsButton" when released over the collider it went down on;
// "OnMouseEnter", "OnMouseOver" and "OnMouseExit" follow the pointer. A
// collider in front (an overlay) hides what is behind it. Disabled
// components get them too.
//
// The widget layer sits above the colliders: a pointer over a widget that
// catches touches reaches no collider. Other layers above (a movie) add an
// overlay hit test.
#include <functional>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vl {

class GameObject;

class PointerEvents : public EngineSystem {
public:
    // True when something above the colliders takes the pointer at that screen point.
    using OverlayHitTest = std::function<bool(const Vector2& screenPoint)>;
    static int AddOverlay(OverlayHitTest test);
    static void RemoveOverlay(int token);

    explicit PointerEvents(Engine& engine) {}
    // The object whose collider is nearest under a screen point (null when
    // none, or when an overlay takes the point).
    static GameObject* ObjectAt(const Vector2& screenPoint);
    GameObject* pressed() const { return pressed_.get(); }
    GameObject* hovered() const { return hovered_.get(); }

    void OnInput() override;
    void OnSceneUnloading() override;

private:
    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
};

}  // namespace vl
