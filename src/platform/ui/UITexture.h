#pragma once
// A widget showing a whole texture (a photo, a downloaded picture), or the
// part of it in `uvRect`.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/UIWidget.h"

namespace vl {

class UITexture : public UIWidget {
public:
    static void Describe(Describer<UITexture>& d);
    std::shared_ptr<Texture> mainTexture;
    Rect uvRect{0, 0, 1, 1};

protected:
    void DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) override;
};

}  // namespace vl
