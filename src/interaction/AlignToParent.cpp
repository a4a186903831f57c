/*
 * Start measures the parent's and the own widgets in the space of `mRoot`, then works out one
 * local position from the parent's position, half its size, the own pivot and the padding. This
 * happens once, so later changes of size are not followed.
 */
#include "interaction/AlignToParent.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/UIWidget.h"

using namespace vl;

void AlignToParent::Describe(Describer<AlignToParent>& d) {
    d.field("mRoot", &AlignToParent::mRoot);
    d.field("mParent", &AlignToParent::mParent);
    d.field("mPivot", &AlignToParent::mPivot);
    d.field("mPadding", &AlignToParent::mPadding);
}
VL_COMPONENT(AlignToParent)

namespace {
// The widgets of an object (its own, else its children's) in the space of `root`.
bool RelativeBounds(GameObject* go, const Transform* root, Bounds& out) {
    std::vector<UIWidget*> widgets;
    if (auto* w = go->GetComponent<UIWidget>()) widgets.push_back(w);
    else widgets = go->GetComponentsInChildren<UIWidget>(true);
    bool any = false;
    for (UIWidget* w : widgets) {
        Bounds b = w->BoundsRelativeTo(root);
        // The first box is taken as it is; growing a default box instead could draw an unrelated
        // point into the union.
        if (!any) out = b;
        else { out.Encapsulate(b.min()); out.Encapsulate(b.max()); }
        any = true;
    }
    return any;
}
}  // namespace

void AlignToParent::Start() {
    if (!mRoot || !mParent) {
        Log::Warning("AlignToParent :: " + name() + " needs a root and a parent");
        return;
    }
    const Transform* root = mRoot->transform();
    Bounds b;
    if (!RelativeBounds(mParent.get(), root, b)) {
        Log::Warning("AlignToParent :: the parent of " + name() + " has no widget");
        return;
    }
    Bounds own;
    RelativeBounds(gameObject(), root, own);
    // Distances from the own pivot to each edge.
    Vector2 pivot{0.5f, 0.5f};
    if (auto* w = GetComponent<UIWidget>()) pivot = w->pivot;
    // With pivot.x 0.25 and a width of 100, left is 25 and right is 75.
    float left = pivot.x * own.size.x, right = (1 - pivot.x) * own.size.x;
    float bottom = pivot.y * own.size.y, top = (1 - pivot.y) * own.size.y;

    Vector3 p = mParent->transform()->localPosition();
    float x = p.x, y = p.y;
    // Pivots are numbered row by row from the top: Right is 5, so column 2 and row 1. A middle
    // column or row keeps the parent's coordinate and ignores the padding.
    int column = static_cast<int>(mPivot) % 3, row = static_cast<int>(mPivot) / 3;
    // For a parent at 0 and 200 wide, left 25 and padding 10 give 0 - 100 + 25 + 10 = -65, which
    // puts the own left edge at -90, 10 inside the parent's.
    if (column == 0) x = x - b.size.x / 2 + left + mPadding.x;
    else if (column == 2) x = x + b.size.x / 2 - right - mPadding.x;
    if (row == 2) y = y - b.size.y / 2 + bottom + mPadding.y;
    else if (row == 0) y = y + b.size.y / 2 - top - mPadding.y;
    transform()->SetLocalPosition({x, y, transform()->localPosition().z});
}
