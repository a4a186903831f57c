#pragma once
// UTF-8 text by code points: what widgets count and edit ("é" is one character).
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class Utf8 {
public:
    // Code points of a text; bad bytes become U+FFFD.
    static std::u32string Decode(std::string_view s);
    static std::string Encode(char32_t cp);
    static std::string Encode(const std::u32string& s);
    static size_t Length(std::string_view s);
    // The text without its last code point.
    static std::string DropLast(std::string_view s);
};

}  // namespace vl
