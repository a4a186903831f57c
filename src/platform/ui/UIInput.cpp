/*
 * Keeps the text of a field and mirrors it into a label. Insert, Backspace and SetValue edit
 * value_ and end in Changed, which refreshes the label before it calls the handlers; Submit calls
 * its own handlers and edits nothing. Focus is not stored here: it is whatever object
 * UIEventSystem has selected, asked for at each UpdateLabel.
 */
#include "platform/ui/UIInput.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/Utf8.h"

namespace vl {

VL_COMPONENT(UIInput)

void UIInput::Describe(Describer<UIInput>& d) {
    d.field("label", &UIInput::label);
    d.field("defaultText", &UIInput::defaultText);
    d.field("defaultColor", &UIInput::defaultColor);
    d.field("characterLimit", &UIInput::characterLimit);
    d.field("inputType", &UIInput::inputType);
    d.field("value", &UIInput::value_);
    d.field("onSubmit", &UIInput::onSubmitBindings);
    d.field("onChange", &UIInput::onChangeBindings);
    d.message("OnSelect", &UIInput::OnSelect);
}

void UIInput::Awake() {
    MakeTouchable(gameObject());
    if (!label) label = gameObject()->GetComponentInChildren<UILabel>(true);
}

void UIInput::Start() {
    // The label's own colour has to be saved before UpdateLabel paints the placeholder colour over
    // it; the flag stops a later save from picking up that placeholder colour.
    if (label && !labelColorKnown_) {
        labelColor_ = label->color;
        labelColorKnown_ = true;
    }
    UpdateLabel();
}

void UIInput::SetValue(const std::string& text) {
    std::u32string cps = Utf8::Decode(text);
    // The cut is made on code points, so a multi-byte character is never split. The validator is
    // not asked here.
    if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(static_cast<size_t>(characterLimit));
    std::string v = Utf8::Encode(cps);
    if (v == value_) { UpdateLabel(); return; }
    value_ = v;
    Changed();
}

void UIInput::Insert(const std::string& utf8) {
    bool changed = false;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (c == '\n' || c == '\r') continue;
        // Checked again for each character: with a limit of 3 and "ab" in the field, inserting
        // "cde" adds "c" and stops.
        if (characterLimit > 0 && Utf8::Length(value_) >= static_cast<size_t>(characterLimit)) break;
        if (onValidate) c = onValidate(value_, c);
        if (c == 0) continue;
        value_ += Utf8::Encode(c);
        changed = true;
    }
    if (changed) Changed();
}

void UIInput::Backspace() {
    if (value_.empty()) return;
    value_ = Utf8::DropLast(value_);
    Changed();
}

void UIInput::Changed() {
    UpdateLabel();
    // A handler may destroy this field, so the Ref is tested before members are used again. The
    // copy gives both handler lists the same text even if a handler edits value_.
    Ref<UIInput> self(this);
    std::string v = value_;
    onChange(v);
    if (self) EventBinding::FireAll(onChangeBindings, gameObject(), Value(v));
}

void UIInput::Submit() {
    Ref<UIInput> self(this);
    std::string v = value_;
    onSubmit(v);
    if (self) EventBinding::FireAll(onSubmitBindings, gameObject(), Value(v));
}

bool UIInput::isSelected() const { return UIEventSystem::selectedObject() == gameObject(); }

void UIInput::SetFocus(bool on) {
    if (on) UIEventSystem::SetSelected(gameObject());
    else if (isSelected()) UIEventSystem::SetSelected(nullptr);
    UpdateLabel();
}

void UIInput::OnSelect(bool) { UpdateLabel(); }

void UIInput::OnDisable() {
    // Gives up the selection only if this field holds it, so another field's focus survives.
    if (isSelected()) UIEventSystem::SetSelected(nullptr);
}

void UIInput::UpdateLabel() {
    UILabel* l = label.get();
    if (!l) return;
    if (!labelColorKnown_) {
        labelColor_ = l->color;
        labelColorKnown_ = true;
    }
    bool focused = isSelected();
    if (value_.empty() && !focused) {
        l->text = defaultText;
        // The placeholder takes its alpha from the label, not from defaultColor.
        l->color = Color(defaultColor.r, defaultColor.g, defaultColor.b, labelColor_.a);
        l->UpdateLayout();
        return;
    }
    std::string shown = inputType == UIInputType::Password ? std::string(Utf8::Length(value_), '*') : value_;
    if (focused) shown += "|";
    // Typed tags such as "[b]" must show as plain characters.
    l->syntax = RichTextSyntax::None;
    l->text = shown;
    l->color = labelColor_;
    l->UpdateLayout();
}

}  // namespace vl
