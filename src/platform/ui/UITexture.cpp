/*
 * Draws a shared texture over the widget's rectangle, with the matrix and final colour that the
 * base class hands to DrawWidget.
 */
#include "platform/ui/UITexture.h"

#include "platform/render/RenderContext.h"

namespace vl {

VL_COMPONENT(UITexture)

void UITexture::Describe(Describer<UITexture>& d) {
    d.base<UIWidget>();
    d.field("mainTexture", &UITexture::mainTexture);
    d.field("uvRect", &UITexture::uvRect);
}

void UITexture::DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) {
    // Without a texture there is nothing to draw.
    if (!mainTexture) return;
    ctx.DrawQuad(mainTexture.get(), m, LocalRect(), uvRect, c, c);
}

}  // namespace vl
