/*
 * Splits marked-up text into runs of equal style, for either angle or square bracket tags. Parse
 * collects plain characters and hands them to the Parser before each tag, so they get the style
 * that was in force before it. The Parser keeps open tags as a list of small style changes, with a
 * stack of the styles they add up to. Text uses the top of that stack. Tags that are not
 * recognised go back into the text unchanged.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <functional>
#include <map>

namespace vl {
namespace {

struct Style {
    bool hasColor = false;
    Color color = Color::white();
    bool bold = false, italic = false, underline = false;
    // Index into the result's links, or -1 outside a link.
    int link = -1;
    float scale = 1.f;
};

bool NamedColor(const std::string& n, Color& out) {
    static const std::map<std::string, Color> names = {
        {"black", {0, 0, 0, 1}},     {"white", {1, 1, 1, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},    {"lime", {0, 1, 0, 1}}};
    auto it = names.find(n);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

bool IsHex(const std::string& s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

class Parser {
public:
    // The plain style at the bottom stays for good, so stack_ is one longer than names_ and ops_,
    // and back() is valid with no tag open.
    Parser(RichText& out, int baseSize) : out_(out), baseSize_(baseSize) { stack_.push_back(Style{}); }

    void Text(const std::string& t) {
        if (t.empty()) return;
        const Style& s = stack_.back();
        if (!out_.runs.empty()) {
            TextRun& last = out_.runs.back();
            // Joins text to the previous run when every style field matches, so a tag without
            // visible effect, or one kept as text, does not split a run.
            if (last.hasColor == s.hasColor && last.color == s.color && last.bold == s.bold && last.italic == s.italic &&
                last.underline == s.underline && last.link == s.link && last.scale == s.scale) {
                last.text += t;
                return;
            }
        }
        out_.runs.push_back({t, s.hasColor, s.color, s.bold, s.italic, s.underline, s.link, s.scale});
    }

    // Returns false when the tag is not one of ours (it then stays as text).
    bool AngleTag(const std::string& body) {
        std::string name = body, value;
        size_t eq = body.find('=');
        if (eq != std::string::npos) { name = body.substr(0, eq); value = Unquote(body.substr(eq + 1)); }
        // Only the name is lowered; the value keeps its case, which matters for link targets.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!name.empty() && name[0] == '/') return Close(name.substr(1));
        if (name == "color" || name == "colour") {
            Color c;
            // Fails before anything is pushed, so a tag with an unreadable colour stays visible as
            // text.
            if (!(Color::FromHex(value, c) || NamedColor(value, c))) return false;
            Push("color", [c](Style& s) { s.hasColor = true; s.color = c; });
        } else if (name == "b") Push(name, [](Style& s) { s.bold = true; });
        else if (name == "i") Push(name, [](Style& s) { s.italic = true; });
        else if (name == "u") Push(name, [](Style& s) { s.underline = true; });
        else if (name == "size") {
            float px = std::strtof(value.c_str(), nullptr);
            if (px <= 0) return false;
            // Stores size as a factor of the base: 48 with base 32 gives 1.5. A base of zero or
            // less gives 1.
            float k = baseSize_ > 0 ? px / static_cast<float>(baseSize_) : 1.f;
            Push(name, [k](Style& s) { s.scale = k; });
        } else if (name == "link") {
            // The index is taken before the push, so the first link gets 0.
            int id = static_cast<int>(out_.links.size());
            out_.links.push_back(value);
            Push(name, [id](Style& s) { s.link = id; });
        } else if (name == "material") {
            // Pushed with no effect on style, so that the tag disappears from the text and its
            // closing tag finds a partner.
            Push(name, [](Style&) {});
        } else return false;
        return true;
    }

    bool BracketTag(const std::string& body) {
        if (body == "-") return Close("");
        std::string lower = body;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!lower.empty() && lower[0] == '/') {
            std::string n = lower.substr(1);
            // Url is stored under the name link, as in the angle syntax, so its closing name has
            // to be translated too.
            if (n == "b" || n == "i" || n == "u" || n == "url" || n == "c" || n == "s" || n == "sub" || n == "sup")
                return Close(n == "url" ? "link" : n);
            return false;
        }
        // Six or eight hex digits are a colour by themselves, closed by [-].
        if ((body.size() == 6 || body.size() == 8) && IsHex(body)) {
            Color c;
            Color::FromHex(body, c);
            Push("color", [c](Style& s) { s.hasColor = true; s.color = c; });
            return true;
        }
        if (lower == "b") Push(lower, [](Style& s) { s.bold = true; });
        else if (lower == "i") Push(lower, [](Style& s) { s.italic = true; });
        else if (lower == "u") Push(lower, [](Style& s) { s.underline = true; });
        else if (lower == "c" || lower == "s" || lower == "sub" || lower == "sup") Push(lower, [](Style&) {});
        else if (lower.rfind("url=", 0) == 0) {
            int id = static_cast<int>(out_.links.size());
            out_.links.push_back(Unquote(body.substr(4)));
            Push("link", [id](Style& s) { s.link = id; });
        } else return false;
        return true;
    }

private:
    using Op = std::function<void(Style&)>;
    // Names and changes are added and removed together, so the same index means the same tag in
    // both lists.
    void Push(const std::string& name, Op op) {
        Style s = stack_.back();
        op(s);
        stack_.push_back(s);
        names_.push_back(name);
        ops_.push_back(std::move(op));
    }
    // Closes the latest open tag of that name ("" closes the latest colour).
    bool Close(const std::string& name) {
        std::string want = name.empty() || name == "colour" ? "color" : name;
        // Searches from the newest tag back; the decrement inside the test lets the unsigned index
        // stop at zero.
        for (size_t i = names_.size(); i-- > 0;)
            if (names_[i] == want) {
                names_.erase(names_.begin() + static_cast<long>(i));
                ops_.erase(ops_.begin() + static_cast<long>(i));
                // Tags opened later keep their own settings but lose this one's.
                Rebuild();
                return true;
            }
        // A colour reset with no colour open still counts as a tag and vanishes; any other
        // unmatched closing tag stays as text.
        return name.empty() ? true : false;
    }
    // Replays the remaining changes from the plain style. After <color=red><b>x</color>y only bold
    // is left, so y is bold without the red.
    void Rebuild() {
        std::vector<Style> rebuilt{Style{}};
        for (const Op& op : ops_) {
            Style s = rebuilt.back();
            op(s);
            rebuilt.push_back(s);
        }
        stack_ = std::move(rebuilt);
    }

    RichText& out_;
    int baseSize_;
    std::vector<Style> stack_;
    std::vector<std::string> names_;
    std::vector<Op> ops_;
};

}  // namespace

std::string RichText::Plain() const {
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

RichText RichText::Parse(const std::string& text, RichTextSyntax syntax, int baseSize) {
    RichText out;
    if (syntax == RichTextSyntax::None) {
        // With no syntax chosen, brackets are ordinary characters and the whole text is one run;
        // empty text gives none.
        if (!text.empty()) out.runs.push_back({text});
        return out;
    }
    Parser p(out, baseSize);
    const char open = syntax == RichTextSyntax::Angle ? '<' : '[';
    const char close = syntax == RichTextSyntax::Angle ? '>' : ']';
    std::string pending;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == open) {
            // An opening bracket with no closing one after it is ordinary text.
            size_t end = text.find(close, i + 1);
            if (end != std::string::npos) {
                std::string body = text.substr(i + 1, end - i - 1);
                // Must come before the tag is applied, or the earlier text would take the new
                // style.
                p.Text(pending);
                pending.clear();
                bool known = syntax == RichTextSyntax::Angle ? p.AngleTag(body) : p.BracketTag(body);
                if (known) {
                    i = end + 1;
                    continue;
                }
                // Puts the whole unknown tag back, brackets included, and continues after it.
                pending += text.substr(i, end - i + 1);
                i = end + 1;
                continue;
            }
        }
        pending += text[i++];
    }
    // Text after the last tag is still waiting here.
    p.Text(pending);
    return out;
}

}  // namespace vl
