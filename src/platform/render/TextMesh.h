#pragma once
// A text drawn in the world. A line of `fontSize` pixels is drawn
// `fontSize` × `characterSize` / 10 world units high (times the object's
// scale), placed around the object by `anchor`. Rich-text tags
// (<color=#409E43>…</color>, <b>, <i>, <u>, <size>) are understood unless
// `richText` is off.
#include <memory>
#include <string>

#include "platform/render/DataCodecs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace vl {

enum class TextAnchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The pivot (0..1, bottom-left origin) of an anchor.
Vector2 AnchorPivot(TextAnchor a);

}  // namespace vl

VL_ENUM_NAMES(vl::TextAnchor, {"UpperLeft", vl::TextAnchor::UpperLeft}, {"UpperCenter", vl::TextAnchor::UpperCenter},
              {"UpperRight", vl::TextAnchor::UpperRight}, {"MiddleLeft", vl::TextAnchor::MiddleLeft},
              {"MiddleCenter", vl::TextAnchor::MiddleCenter}, {"MiddleRight", vl::TextAnchor::MiddleRight},
              {"LowerLeft", vl::TextAnchor::LowerLeft}, {"LowerCenter", vl::TextAnchor::LowerCenter},
              {"LowerRight", vl::TextAnchor::LowerRight})

namespace vl {

class TextMesh : public Renderer {
public:
    static void Describe(Describer<TextMesh>& d);

    std::string text;
    std::shared_ptr<Font> font;
    // 0: the font's own size.
    int fontSize = 0;
    float characterSize = 1.f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.f;
    bool richText = true;

    // The text box in local units (before the object's scale).
    Rect LocalRect();
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

private:
    struct Measure {
        std::string key;
        TextLayoutResult layout;
    };
    const TextLayoutResult& Layout(bool draw, int pixelSize);
    int EffectiveSize() const;
    std::string Key(int px) const;
    mutable Measure measured_;
    Measure drawn_;
};

}  // namespace vl
