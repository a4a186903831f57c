/*
 * Fills an action from an XML element: attributes become flags, a repeat count and a parameter
 * list, and the element's text becomes Value. The parse helpers write their result only on
 * success, so a bad attribute leaves its field as it was.
 */
#include "interaction/ActionData.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "learner/WordText.h"

bool ActionData::ParseBool(const char* text, bool& out) {
    // Null text is read as empty and refused. Case matters: "True" does not read.
    std::string t = WordText::Trim(text ? text : "");
    if (t == "true" || t == "1") out = true;
    else if (t == "false" || t == "0") out = false;
    else return false;
    return true;
}

bool ActionData::ParseInt(const char* text, int& out) {
    std::string t = WordText::Trim(text ? text : "");
    // from_chars accepts no leading plus, so "+12" is cut to "12" first.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end check refuses trailing characters as in "12a"; a number too large for int fails
    // through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return false;
    out = v;
    return true;
}

const std::string& ActionData::valueField() const {
    static const std::string none;
    return Value ? *Value : none;
}

std::vector<std::string>& ActionData::customParameters() {
    // The first call copies customParams; later changes to that list, including by ReadXml, no
    // longer show here.
    if (!customParameters_) customParameters_ = customParams;
    return *customParameters_;
}

bool ActionData::HasParameter(const std::string& parameter) {
    const auto& list = customParameters();
    return std::find(list.begin(), list.end(), parameter) != list.end();
}

bool ActionData::ReadXml(const pugi::xml_node& node, std::string* error) {
    auto fail = [&](const char* attribute, const char* text) {
        if (error) *error = std::string("Action attribute ") + attribute + " does not read: \"" + text + "\"";
        return false;
    };
    // Unknown attributes are skipped. The first unreadable one ends the read, but fields set
    // before it keep their new values.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        bool* flag = name == "IsMovie"       ? &IsMovie
                     : name == "IsAnimation" ? &IsAnimation
                     : name == "IsSound"     ? &IsSound
                     : name == "IsWait"      ? &IsWait
                     : name == "IsEvent"     ? &IsEvent
                                             : nullptr;
        if (flag) {
            if (!ParseBool(a.value(), *flag)) return fail(a.name(), a.value());
        } else if (name == "Repeat") {
            if (!ParseInt(a.value(), Repeat)) return fail(a.name(), a.value());
        } else if (name == "customParams") {
            // A list attribute: words separated by any run of white space.
            std::istringstream words(a.value());
            customParams.clear();
            for (std::string w; words >> w;) customParams.push_back(w);
        }
    }
    // Only the element's own text counts; a child element is not a value.
    bool hasText = false;
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Pieces around a child element are joined: "ab", a child, then "cd" give "abcd".
            // Without text Value is left alone.
            text += child.value();
            hasText = true;
        }
    if (hasText) Value = text;
    return true;
}
