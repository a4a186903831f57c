#pragma once
// UTF-8 text by characters (code points): what widgets count and edit, what the
// word rules cut and what log lines may quote ("é" is one character). The one
// place that steps through UTF-8 bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class Utf8 {
public:
    // The character that starts at byte `at`: its code point and its length in
    // bytes. A byte that does not start a well-formed sequence (cut short,
    // overlong, a surrogate, past U+10FFFF) is a character of one byte on its
    // own, with `valid` false and the code point U+FFFD.
    struct Character {
        char32_t codePoint;
        size_t length;
        bool valid;
    };
    static Character At(std::string_view s, size_t at);

    // Calls f(bytes, character) for each character in order; f returns false to stop.
    template <class F>
    static void ForEach(std::string_view s, F&& f) {
        for (size_t at = 0; at < s.size();) {
            Character c = At(s, at);
            if (!f(s.substr(at, c.length), c)) return;
            at += c.length;
        }
    }

    // Code points of a text; bad bytes become U+FFFD.
    static std::u32string Decode(std::string_view s);
    static std::string Encode(char32_t cp);
    static std::string Encode(const std::u32string& s);
    static size_t Length(std::string_view s);
    // The first `count` characters (the whole text when it is shorter).
    static std::string_view Prefix(std::string_view s, size_t count);
    // The text without its last code point.
    static std::string DropLast(std::string_view s);
};

}  // namespace vl
