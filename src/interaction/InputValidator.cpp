/*
 * Filters typing through a callback that Start hooks into the text field. The callback hands the
 * text so far and the next character to Validator, which tests the character against the
 * expression from Pattern. That expression is compiled on first use and kept until regex changes.
 */
#include "interaction/InputValidator.h"

#include "learner/WordText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/Utf8.h"

using namespace vl;

namespace {

std::wstring Wide(const std::u32string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

void InputValidator::Describe(Describer<InputValidator>& d) {
    d.field("startWithCaption", &InputValidator::startWithCaption);
    d.field("stringMaxLength", &InputValidator::stringMaxLength);
    d.field("stringMinLength", &InputValidator::stringMinLength);
    d.field("regex", &InputValidator::regex);
}
VL_COMPONENT(InputValidator)

void InputValidator::Start() {
    input = GetComponent<UIInput>();
    if (!input) {
        Log::Warning("InputValidator :: Start: no text field on " + name());
        return;
    }
    // The callback may outlive this component; the reference then tests false and characters pass
    // unchanged.
    Ref<InputValidator> self = this;
    input->onValidate = [self](const std::string& text, char32_t next) -> char32_t {
        return self ? self->Validator(text, next) : next;
    };
}

void InputValidator::Destroy() {
    if (input) input->onValidate = nullptr;
}

const std::wregex& InputValidator::Pattern() {
    if (compiled_ && compiledFrom_ == regex) return pattern_;
    compiledFrom_ = regex;
    // Set before the attempt, so a bad pattern is compiled and logged once, not at every key.
    compiled_ = true;
    try {
        pattern_ = std::wregex(Wide(Utf8::Decode(regex)));
    } catch (const std::regex_error&) {
        // Nothing gets through a pattern that cannot be read.
        Log::Warning("InputValidator :: Validator: the pattern " + regex + " is not a valid expression");
        pattern_ = std::wregex(L"[^\\s\\S]");
    }
    return pattern_;
}

char32_t InputValidator::Validator(const std::string& currentText, char32_t nextChar) {
    char32_t c = nextChar;
    if (startWithCaption && currentText.empty()) {
        // Upper-casing comes before the match, so the pattern judges the capital; if it yields
        // several code points, the first is used.
        std::u32string upper = Utf8::Decode(WordText::Upper(Utf8::Encode(c)));
        if (!upper.empty()) c = upper.front();
    }
    if (!std::regex_match(Wide(std::u32string(1, c)), Pattern())) c = 0;
    // With a maximum of 15, a character is accepted after 14 and refused after 15; a negative
    // maximum counts as 0.
    if (Utf8::Length(currentText) >= static_cast<size_t>(std::max(stringMaxLength, 0))) return 0;
    return c;
}
