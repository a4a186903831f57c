/*
 * Scrolls by moving the view's own object and shifting its panel's clip the opposite way, so the
 * content slides under a window that stays put. Press and Drag take the input and measure a
 * velocity, LateUpdate lets the view glide on with it, and SpringPanel carries out the eased moves
 * back to the content's edge or onto an item. Content and clip are both measured in the view's
 * local space: there, scrolling leaves the content where it is and moves the clip.
 */
#include "platform/ui/UIScrollView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vl {

VL_COMPONENT(UIScrollView)

void UIScrollView::Describe(Describer<UIScrollView>& d) {
    d.field("movement", &UIScrollView::movement);
    d.field("momentum", &UIScrollView::momentum);
    d.field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
    d.field("springStrength", &UIScrollView::springStrength);
    d.field("snapToChildren", &UIScrollView::snapToChildren);
    d.message("OnPress", &UIScrollView::OnPress);
    d.message("OnDrag", &UIScrollView::OnDrag);
}

void UIScrollView::Awake() {
    // A view without a panel gets a clipping one; a panel already present keeps its own settings.
    if (!GetComponent<UIPanel>()) {
        auto* p = gameObject()->AddComponent<UIPanel>();
        p->clipping = true;
    }
}

// Moving the object by (10, 0) lowers clipOffset.x by 10, which cancels the move for the clip.
// Code that scrolls by setting the position alone would drag the window along with the content.
void UIScrollView::MovePanel(GameObject* go, const Vector3& d) {
    Transform* t = go->transform();
    t->SetLocalPosition(t->localPosition() + d);
    if (auto* p = go->GetComponent<UIPanel>()) p->clipOffset -= Vector2(d.x, d.y);
}

Rect UIScrollView::clipRect() const {
    auto* p = GetComponent<UIPanel>();
    return p ? p->ClipRect() : Rect();
}

Bounds UIScrollView::contentBounds() const {
    bool any = false;
    Bounds b;
    for (UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) {
        // A widget on the view's own object, such as a background, is not content and must not
        // widen the bounds.
        if (w->gameObject() == gameObject()) continue;
        Bounds wb = w->BoundsRelativeTo(transform());
        if (!any) { b = wb; any = true; }
        else { b.Encapsulate(wb.min()); b.Encapsulate(wb.max()); }
    }
    return b;
}

// Gives the move that would bring the content back to the clip, or zero when none is needed; an
// axis the view does not scroll stays zero.
Vector3 UIScrollView::ConstrainOffset() const {
    Bounds c = contentBounds();
    Rect clip = clipRect();
    Vector3 off;
    // Content that fits is lined up with the clip's left or top edge. Larger content must leave no
    // gap: with content from 0 to 1000 and a clip from -40 to 260, the result is -40, and moving
    // by it puts the clip at 0 to 300.
    auto axis = [](float cMin, float cMax, float vMin, float vMax, bool topFirst) {
        if (cMax - cMin <= vMax - vMin) return topFirst ? vMax - cMax : vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.f;
    };
    if (movement != UIScrollMovement::Vertical) off.x = axis(c.min().x, c.max().x, clip.x, clip.xMax(), false);
    if (movement != UIScrollMovement::Horizontal) off.y = axis(c.min().y, c.max().y, clip.y, clip.yMax(), true);
    return off;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    Vector3 off = ConstrainOffset();
    // Squared length: offsets under a tenth of a pixel count as already inside.
    if (off.sqrMagnitude() < 0.01f) return false;
    // Moving the content by off means moving the panel object by off in its parent.
    if (instant) MoveRelative(off);
    else SpringPanel::Begin(gameObject(), transform()->localPosition() + off, springStrength);
    // Stops the glide, which would otherwise move the panel in LateUpdate while the spring pulls
    // it back.
    velocity = {};
    return true;
}

void UIScrollView::MoveRelative(const Vector3& d) { MovePanel(gameObject(), d); }

void UIScrollView::ResetPosition() {
    Bounds c = contentBounds();
    Rect clip = clipRect();
    Vector3 d;
    if (movement != UIScrollMovement::Vertical) d.x = clip.x - c.min().x;
    if (movement != UIScrollMovement::Horizontal) d.y = clip.yMax() - c.max().y;
    MoveRelative(d);
}

void UIScrollView::Press(bool down) {
    if (!isActiveAndEnabled()) return;
    if (down) {
        pressed_ = true;
        moved_ = false;
        velocity = {};
        // Touching the view halts a spring still under way, so that it does not pull against the
        // finger.
        if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
        return;
    }
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        bool snapped = snapToChildren && SnapToNearestChild();
        // A handler may destroy this view, so the reference is tested before any member is used
        // again.
        Ref<UIScrollView> self(this);
        onDragFinished();
        if (!self || snapped) return;
    }
    // 100 is a squared speed, so this is a release slower than 10 pixels per second. After a
    // faster one LateUpdate does the springing back, once the glide has died down.
    if (!momentum || velocity.sqrMagnitude() < 100.f)
        if (restrictWithinPanel) RestrictWithinBounds(false);
}

void UIScrollView::Drag(const Vector2& delta) {
    if (!isActiveAndEnabled()) return;
    Vector3 d(delta.x, delta.y, 0);
    if (movement == UIScrollMovement::Horizontal) d.y = 0;
    if (movement == UIScrollMovement::Vertical) d.x = 0;
    // The first movement, not the press, starts a drag. Setting pressed_ here also holds off the
    // glide when no press came before.
    if (!dragging_) {
        dragging_ = true;
        pressed_ = true;
        onDragStarted();
    }
    // Pulling past the content's edge moves at half speed.
    Vector3 off = ConstrainOffset();
    if (restrictWithinPanel && off.sqrMagnitude() > 1.f) d *= 0.5f;
    MoveRelative(d);
    // The floor keeps the division below finite when a frame has no duration.
    float dt = std::max(Time::deltaTime, 1e-3f);
    // Averages the old and the new speed to smooth out jitter: 10 pixels in 0.02 s is 500 per
    // second, so a drag from rest records 250 at first.
    velocity = Vector3::Lerp(velocity, d / dt, 0.5f);
    moved_ = true;
}

void UIScrollView::LateUpdate() {
    if (pressed_) return;
    float dt = Time::deltaTime;
    if (momentum && velocity.sqrMagnitude() > 100.f) {
        MoveRelative(velocity * dt);
        // Exponential decay makes the slowdown independent of the frame rate; half a second leaves
        // about 5% of the speed.
        velocity *= std::exp(-6.f * dt);
        if (restrictWithinPanel && ConstrainOffset().sqrMagnitude() > 1.f) {
            velocity *= 0.5f;
        }
        // Reached in the frame where the glide drops to the threshold; later frames skip the whole
        // block, so the spring is started once.
        if (velocity.sqrMagnitude() <= 100.f && restrictWithinPanel) RestrictWithinBounds(false);
    }
}

bool UIScrollView::SnapToNearestChild() {
    // The content is the view's first child (a grid); its children are the items.
    Transform* content = nullptr;
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeSelf()) {
            content = c;
            break;
        }
    if (!content) return false;
    Rect clip = clipRect();
    Vector3 centre(clip.x + clip.width / 2, clip.y + clip.height / 2, 0);
    bool found = false;
    Vector3 best;
    float bestDistance = 0;
    for (Transform* item : content->children()) {
        if (!item->gameObject()->activeSelf()) continue;
        // Distance is taken from the item's position, not from the bounds of its widgets. On a tie
        // the earlier child is kept.
        Vector3 p = transform()->InverseTransformPoint(item->position());
        Vector3 d = p - centre;
        if (movement == UIScrollMovement::Horizontal) d.y = 0;
        if (movement == UIScrollMovement::Vertical) d.x = 0;
        if (!found || d.sqrMagnitude() < bestDistance) {
            found = true;
            best = d;
            bestDistance = d.sqrMagnitude();
        }
    }
    if (!found) return false;
    // The panel moves against the offset: an item 40 to the right of the centre needs the panel 40
    // further left.
    SpringPanel::Begin(gameObject(), transform()->localPosition() - best, springStrength);
    velocity = {};
    return true;
}

// 0 shows the content's left end and 1 its right end: content from 0 to 1000 under a 300 wide clip
// starting at 350 gives 350 / 700 = 0.5. Content that fits gives 0.
float UIScrollView::horizontalNormalizedPosition() const {
    Bounds c = contentBounds();
    Rect clip = clipRect();
    float range = c.size.x - clip.width;
    return range > 0 ? (clip.x - c.min().x) / range : 0.f;
}

// The inverse of the getter. v is not clamped, so values outside 0 to 1 scroll past the ends.
void UIScrollView::SetHorizontalNormalizedPosition(float v) {
    Bounds c = contentBounds();
    Rect clip = clipRect();
    float range = c.size.x - clip.width;
    if (range <= 0) return;
    float want = c.min().x + v * range;
    MoveRelative({clip.x - want, 0, 0});
}

// Measured downwards from the top: 0 shows the content's upper end, 1 its lower end.
float UIScrollView::verticalNormalizedPosition() const {
    Bounds c = contentBounds();
    Rect clip = clipRect();
    float range = c.size.y - clip.height;
    return range > 0 ? (c.max().y - clip.yMax()) / range : 0.f;
}

void UIScrollView::SetVerticalNormalizedPosition(float v) {
    Bounds c = contentBounds();
    Rect clip = clipRect();
    float range = c.size.y - clip.height;
    if (range <= 0) return;
    float want = c.max().y - v * range;
    MoveRelative({0, clip.yMax() - want, 0});
}

}  // namespace vl
