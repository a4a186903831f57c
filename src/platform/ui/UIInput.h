#pragma once
// A one-line text field. Typed characters pass, one code point at a time,
// the character limit (counted in code points: "é" is one) and then the
// validator hook, which returns the character to insert or 0 to refuse it.
// The field's label shows the text (stars in password mode), the
// placeholder `defaultText` while empty and unfocused, and a caret while
// focused.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/DataCodecs.h"
#include "platform/ui/EventBinding.h"

namespace vl {

class UILabel;

enum class UIInputType { Standard = 0, Password };

}  // namespace vl

VL_ENUM_NAMES(vl::UIInputType, {"standard", vl::UIInputType::Standard}, {"password", vl::UIInputType::Password})

namespace vl {

class UIInput : public Component {
public:
    static void Describe(Describer<UIInput>& d);
    using Validator = std::function<char32_t(const std::string& text, char32_t next)>;

    Ref<UILabel> label;
    std::string defaultText;
    Color defaultColor{0.55f, 0.55f, 0.6f, 1};
    int characterLimit = 0;
    UIInputType inputType = UIInputType::Standard;
    Validator onValidate;
    // Submit handlers: the code list, then the bound methods (given the text).
    Event<const std::string&> onSubmit;
    std::vector<EventBinding> onSubmitBindings;
    Event<const std::string&> onChange;
    std::vector<EventBinding> onChangeBindings;

    const std::string& value() const { return value_; }
    // Sets the text as it stands (cut to the limit), then tells the change handlers.
    void SetValue(const std::string& text);
    // Types text: each code point through the limit and the validator.
    void Insert(const std::string& utf8);
    void Backspace();
    // Calls the submit handlers with the current text.
    void Submit();

    bool isSelected() const;
    void SetFocus(bool on);
    // Shows the text again (after a change of input type).
    void UpdateLabel();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnSelect(bool on);

private:
    void Changed();
    std::string value_;
    Color labelColor_ = Color::black();
    bool labelColorKnown_ = false;
};

}  // namespace vl
