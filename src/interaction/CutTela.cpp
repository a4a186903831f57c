/*
 * OnGUI recomputes the rectangle on each call, so the box follows the screen's size.
 */
#include "interaction/CutTela.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/GUI.h"

using namespace vl;

void CutTela::Describe(Describer<CutTela>& d) { d.field("theRect", &CutTela::theRect); }
VL_COMPONENT(CutTela)

bool CutTela::BoxRect(Rect& out) const {
    if (theRect.x == 0 || theRect.y == 0 || theRect.width == 0 || theRect.height == 0) return false;
    float w = static_cast<float>(Camera::ScreenWidth()), h = static_cast<float>(Camera::ScreenHeight());
    // The default divisors 4, 4, 2, 2 on an 800 by 600 screen give x 200, y 150, width 400 and
    // height 300.
    out = {w / theRect.x, h / theRect.y, w / theRect.width, h / theRect.height};
    return true;
}

void CutTela::OnGUI() {
    Rect r;
    if (!BoxRect(r)) {
        // OnGUI runs repeatedly; the flag keeps this to one warning.
        if (!warned_) Log::Warning("CutTela :: a divisor of theRect is zero; no box is drawn");
        warned_ = true;
        return;
    }
    GUI::Box(r, "QRArea");
}
