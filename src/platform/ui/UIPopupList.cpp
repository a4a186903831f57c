/*
 * A field that opens a list of choices below itself. The first click sets open_, which makes
 * ContainsScreenPoint cover the rows as well, so that the next click on a row reaches OnClick and
 * picks it. OnClick, ContainsScreenPoint and DrawWidget each work out the rows from the widget's
 * height, one height per item going down, and have to stay in step.
 */
#include "platform/ui/UIPopupList.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIEventSystem.h"

namespace vl {

VL_COMPONENT(UIPopupList)

void UIPopupList::Describe(Describer<UIPopupList>& d) {
    d.base<UIWidget>();
    d.field("items", &UIPopupList::items);
    d.field("font", &UIPopupList::font);
    d.field("fontSize", &UIPopupList::fontSize);
    d.field("textColor", &UIPopupList::textColor);
    d.field("value", &UIPopupList::value_);
    d.field("onChange", &UIPopupList::onChangeBindings);
    d.message("OnClick", &UIPopupList::OnClick);
}

UIPopupList::UIPopupList() {
    width = 320;
    height = 72;
}

void UIPopupList::Awake() {
    MakeTouchable(gameObject());
    // Written directly, so choosing the first item by default calls no change handlers.
    if (value_.empty() && !items.empty()) value_ = items.front();
}

void UIPopupList::OnDisable() {
    // Otherwise the list would still be open when the widget is enabled again.
    open_ = false;
    UIWidget::OnDisable();
}

void UIPopupList::SetValue(const std::string& v) {
    if (v == value_) return;
    value_ = v;
    // A handler may destroy the list, so the Ref is tested before the bound methods are called.
    Ref<UIPopupList> self(this);
    onChange(v);
    if (self) EventBinding::FireAll(onChangeBindings, gameObject(), Value(v));
}

bool UIPopupList::ContainsScreenPoint(const Vector2& s) const {
    if (!open_) return UIWidget::ContainsScreenPoint(s);
    Vector2 l;
    if (!ScreenToLocal(s, l)) return false;
    Rect r = LocalRect();
    // With a height of 72 and three items, the area starts 216 below the field and is 288 high.
    Rect all(r.x, r.y - height * static_cast<float>(items.size()), r.width, r.height * (1 + static_cast<float>(items.size())));
    return all.Contains(l);
}

void UIPopupList::OnClick() {
    if (!open_) {
        open_ = true;
        onClick();
        return;
    }
    Vector2 l;
    if (ScreenToLocal(UIEventSystem::pointerPosition(), l)) {
        Rect r = LocalRect();
        float below = r.y - l.y;
        if (below > 0) {
            // Counts whole rows below the field's bottom edge: 100 below with a height of 72 gives
            // 1, the second item.
            size_t i = static_cast<size_t>(std::floor(below / height));
            if (i < items.size()) {
                // Closed before the handlers run, so they find the list shut, and nothing here is
                // touched after SetValue.
                open_ = false;
                SetValue(items[i]);
                return;
            }
        }
    }
    // A click on the field itself, or one that matches no row, closes the list and leaves the
    // value alone.
    open_ = false;
}

void UIPopupList::DrawText(RenderContext& ctx, const Matrix4x4& m, const std::string& text, const Rect& box, float alpha) {
    if (text.empty()) return;
    Vector2 a = ctx.Project(m.MultiplyPoint({0, 0, 0})), b = ctx.Project(m.MultiplyPoint({0, 1, 0}));
    float k = std::max(1e-3f, (b - a).magnitude());
    TextStyle st;
    st.font = font;
    // Rasterised at the size seen on screen, then divided by k below to return to local units: 150
    // texture pixels at k = 1.5 cover 100.
    st.pixelSize = std::max(6, static_cast<int>(std::lround(fontSize * k)));
    st.color = textColor;
    // Without a syntax, tags inside an item show as written.
    auto l = TextLayout::Build(RichText::Parse(text, RichTextSyntax::None), st, true);
    if (!l.texture) return;
    float w = l.texture->width() / k, h = l.texture->height() / k;
    Rect q(box.x + 20, box.y + (box.height - h) / 2, w, h);
    ctx.DrawQuad(l.texture.get(), m, q, Rect(0, 0, 1, 1), Color(1, 1, 1, alpha), Color(1, 1, 1, alpha));
}

void UIPopupList::DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) {
    Rect r = LocalRect();
    float radius = std::min(24.f, r.height / 2);
    ctx.DrawRoundedRect(m, r, radius, c, c);
    DrawText(ctx, m, value_, r, c.a);
    // A small down arrow at the right.
    float s = r.height * 0.18f;
    Vector2 ctr(r.xMax() - r.height * 0.5f, r.center().y);
    std::vector<RenderVertex> tri = {{{ctr.x - s, ctr.y + s * 0.5f, 0}, textColor, {0.5f, 0.5f}},
                                     {{ctr.x + s, ctr.y + s * 0.5f, 0}, textColor, {0.5f, 0.5f}},
                                     {{ctr.x, ctr.y - s * 0.6f, 0}, textColor, {0.5f, 0.5f}}};
    ctx.DrawTriangles(ctx.White(), m, tri, {});
    if (!open_ || items.empty()) return;
    Rect list(r.x, r.y - r.height * static_cast<float>(items.size()), r.width, r.height * static_cast<float>(items.size()));
    ctx.DrawRoundedRect(m, list, radius, Color(1, 1, 1, c.a), Color(1, 1, 1, c.a));
    for (size_t i = 0; i < items.size(); ++i) {
        // Row 0 touches the field's bottom edge and later rows go down, the same order OnClick
        // counts in.
        Rect row(list.x, list.yMax() - r.height * static_cast<float>(i + 1), list.width, r.height);
        // Compared by text, so items with equal text light up together.
        if (items[i] == value_) {
            Color h = highlightColor;
            h.a *= c.a;
            ctx.DrawRoundedRect(m, Rect(row.x + 6, row.y + 4, row.width - 12, row.height - 8), radius * 0.7f, h, h);
        }
        DrawText(ctx, m, items[i], row, c.a);
    }
}

}  // namespace vl
