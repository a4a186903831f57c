/*
 * Passes an object's presses and drags on to a scroll view. Both handlers look up the view on
 * first need and keep it, so either may come first.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"

namespace vl {

VL_COMPONENT(UIDragScrollView)

void UIDragScrollView::Describe(Describer<UIDragScrollView>& d) {
    d.field("scrollView", &UIDragScrollView::scrollView);
    d.message("OnPress", &UIDragScrollView::OnPress);
    d.message("OnDrag", &UIDragScrollView::OnDrag);
}

void UIDragScrollView::Awake() { MakeTouchable(gameObject()); }

void UIDragScrollView::OnPress(bool down) {
    // With no view above, the field stays empty, the event is dropped and the next one searches
    // again.
    if (!scrollView) scrollView = gameObject()->GetComponentInParent<UIScrollView>();
    if (UIScrollView* s = scrollView.get()) s->Press(down);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (!scrollView) scrollView = gameObject()->GetComponentInParent<UIScrollView>();
    if (UIScrollView* s = scrollView.get()) s->Drag(delta);
}

}  // namespace vl
