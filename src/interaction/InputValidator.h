#pragma once
// Filters what is typed into the text field on its object: one code point
// at a time against `regex` (letters, digits and the French accented
// letters by default), at most `stringMaxLength` of them, the first one
// upper-cased with `startWithCaption`.
#include <regex>
#include <string>

#include "platform/core/Component.h"

namespace vl {
class UIInput;
}

class InputValidator : public vl::Component {
public:
    static void Describe(vl::Describer<InputValidator>& d);

    bool startWithCaption = false;
    int stringMaxLength = 15;
    int stringMinLength = 2;
    std::string regex = "[a-zA-Z0-9àâäéèëêîïôöûùüœæçÀÂÄÉÈËÊÎÏÔÖÛÙÜŒÆÇ]";
    vl::Ref<vl::UIInput> input;

    void Start() override;
    // The character to insert, or 0 to refuse it.
    char32_t Validator(const std::string& currentText, char32_t nextChar);
    void Destroy();

private:
    // The pattern, over code points; rebuilt when `regex` changes.
    const std::wregex& Pattern();
    std::string compiledFrom_;
    std::wregex pattern_;
    bool compiled_ = false;
};
