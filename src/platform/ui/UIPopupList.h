#pragma once
// A drop-down list: a rounded box showing the selected item; a tap opens
// the list of items below it, a tap on an item selects it and closes the
// list. Items and selection survive hiding and showing the object.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/EventBinding.h"
#include "platform/ui/Font.h"
#include "platform/ui/UIWidget.h"

namespace vl {

class UIPopupList : public UIWidget {
public:
    static void Describe(Describer<UIPopupList>& d);
    UIPopupList();

    std::vector<std::string> items;
    std::shared_ptr<Font> font;
    int fontSize = 28;
    Color textColor{0.15f, 0.15f, 0.2f, 1};
    Color highlightColor{1.f, 0.85f, 0.35f, 1};
    Event<const std::string&> onChange;
    std::vector<EventBinding> onChangeBindings;
    Event<> onClick;

    const std::string& value() const { return value_; }
    // Selects an item (any text is accepted, as the list shows what it is given).
    void SetValue(const std::string& v);
    void AddItem(const std::string& item) { items.push_back(item); }
    void Clear() { items.clear(); }
    bool isOpen() const { return open_; }
    void Open() { open_ = true; }
    void Close() { open_ = false; }

    bool ContainsScreenPoint(const Vector2& screen) const override;
    void Awake() override;
    void OnDisable() override;
    void OnClick();

protected:
    void DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) override;

private:
    void DrawText(RenderContext& ctx, const Matrix4x4& m, const std::string& text, const Rect& box, float alpha);
    std::string value_;
    bool open_ = false;
};

}  // namespace vl
