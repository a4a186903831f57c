#pragma once
// A draggable panel: dragging it (or a row carrying a UIDragScrollView)
// moves its content under its clipping panel, along x, y or both; let go,
// it glides on (`momentum`) and springs back inside its content. Handlers
// hear the start and the end of each drag.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Bounds.h"
#include "platform/render/DataCodecs.h"

namespace vl {

class UIPanel;

enum class UIScrollMovement { Horizontal = 0, Vertical, Unrestricted };

}  // namespace vl

VL_ENUM_NAMES(vl::UIScrollMovement, {"horizontal", vl::UIScrollMovement::Horizontal}, {"vertical", vl::UIScrollMovement::Vertical},
              {"unrestricted", vl::UIScrollMovement::Unrestricted})

namespace vl {

class UIScrollView : public Component {
public:
    static void Describe(Describer<UIScrollView>& d);

    UIScrollMovement movement = UIScrollMovement::Horizontal;
    bool momentum = true;
    bool restrictWithinPanel = true;
    float springStrength = 13.f;
    // Let go, the view springs to bring its content child nearest to the
    // clip's centre there (a wheel of items); the spring's target is set
    // before the drag-finished handlers run, so they can read where it goes.
    bool snapToChildren = false;

    Event<> onDragStarted;
    Event<> onDragFinished;
    // Virtual pixels per second.
    Vector3 velocity;
    bool isDragging() const { return dragging_; }
    bool canScrollHorizontally() const { return movement != UIScrollMovement::Vertical; }

    // Content of the view (its widgets) in its local pixels, and the clip.
    Bounds contentBounds() const;
    Rect clipRect() const;
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    void Press(bool down);
    void Drag(const Vector2& delta);
    void MoveRelative(const Vector3& delta);
    // Springs back inside the content (or jumps with `instant`); false when already inside.
    bool RestrictWithinBounds(bool instant);
    void ResetPosition();
    // Springs the content child nearest to the clip's centre onto it; false without children.
    bool SnapToNearestChild();

    // Moves a panel object while its clip stays put on screen.
    static void MovePanel(GameObject* panelObject, const Vector3& delta);

    void Awake() override;
    void LateUpdate() override;
    // Only while it glides on after a drag.
    bool HasFrameWork() const override { return momentum && velocity.sqrMagnitude() > 100.f; }
    void OnPress(bool down) { Press(down); }
    void OnDrag(Vector2 d) { Drag(d); }

private:
    Vector3 ConstrainOffset() const;
    bool pressed_ = false;
    bool dragging_ = false;
    bool moved_ = false;
};

}  // namespace vl
