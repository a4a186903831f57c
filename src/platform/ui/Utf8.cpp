/*
 * Reads and writes UTF-8 one code point at a time. At decodes and checks a single character,
 * ForEach in the header steps by the length At returns, and the counting and cutting methods are
 * built on ForEach, so they agree on where characters begin, also in malformed text.
 */
#include "platform/ui/Utf8.h"

namespace vl {

Utf8::Character Utf8::At(std::string_view s, size_t at) {
    // The length is 1, never 0, so that ForEach moves on past a bad byte.
    const Character bad{0xFFFD, 1, false};
    if (at >= s.size()) return bad;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[at + k]); };
    unsigned char c = byte(0);
    if (c < 0x80) return {c, 1, true};
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so 2 bytes. A continuation
    // byte matches no case and gives 0.
    size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return bad;
    // Keeps the payload bits of the first byte. "é" is C3 A9: 0xC3 & 0x1F is 3, and (3 << 6) |
    // 0x29 is 0xE9.
    char32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return bad;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    // Smallest code point for each length; C0 80 decodes to 0, below 0x80, and is rejected as
    // overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    return {cp, n, true};
}

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    // Enough room, since a character takes at least one byte.
    out.reserve(s.size());
    ForEach(s, [&](std::string_view, Character c) {
        out.push_back(c.codePoint);
        return true;
    });
    return out;
}

// Does not check `cp`: the caller passes a valid code point. U+20AC becomes E2 82 AC.
std::string Utf8::Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Utf8::Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += Encode(c);
    return out;
}

size_t Utf8::Length(std::string_view s) {
    size_t n = 0;
    ForEach(s, [&](std::string_view, Character) { return ++n, true; });
    return n;
}

// Returns a view into `s`, which must outlive it. Two characters of "été" are 3 bytes.
std::string_view Utf8::Prefix(std::string_view s, size_t count) {
    size_t bytes = 0, n = 0;
    ForEach(s, [&](std::string_view ch, Character) {
        if (n == count) return false;
        ++n;
        bytes += ch.size();
        return true;
    });
    return s.substr(0, bytes);
}

std::string Utf8::DropLast(std::string_view s) {
    size_t last = 0;
    ForEach(s, [&](std::string_view ch, Character) {
        // Ends as the byte offset of the last character: 1 for "né", which leaves "n". An empty
        // text stays empty.
        last = static_cast<size_t>(ch.data() - s.data());
        return true;
    });
    return std::string(s.substr(0, last));
}

}  // namespace vl
