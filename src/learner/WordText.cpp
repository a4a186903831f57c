/*
 * Works on UTF-8 text by character rather than by byte. The functions that need character
 * boundaries go through ForEachCharacter, whose callback gets the bytes of a character and its
 * code point, and returns true to go on to the next one. Bytes that do not decode arrive with code
 * point -1 and are passed through unchanged.
 */
#include "learner/WordText.h"

#include <utf8proc.h>

#include "platform/ui/Utf8.h"

namespace {

// Each character with its code point, -1 for a byte that does not decode.
template <class F>
void ForEachCharacter(std::string_view text, F&& f) {
    vl::Utf8::ForEach(text, [&](std::string_view ch, vl::Utf8::Character c) {
        return f(ch, c.valid ? static_cast<utf8proc_int32_t>(c.codePoint) : -1);
    });
}

// Maps one code point to one code point, so the number of characters stays the same while the
// number of bytes may change.
std::string MapCase(std::string_view text, bool upper) {
    std::string out;
    ForEachCharacter(text, [&](std::string_view ch, utf8proc_int32_t cp) {
        if (cp < 0) {
            out.append(ch);
            return true;
        }
        // Four bytes are the longest UTF-8 form of a code point; n is how many of them were
        // written.
        utf8proc_uint8_t buf[4];
        utf8proc_ssize_t n = utf8proc_encode_char(upper ? utf8proc_toupper(cp) : utf8proc_tolower(cp), buf);
        out.append(reinterpret_cast<const char*>(buf), n);
        return true;
    });
    return out;
}

}  // namespace

std::vector<std::string> WordText::Characters(std::string_view text) {
    std::vector<std::string> out;
    ForEachCharacter(text, [&](std::string_view ch, utf8proc_int32_t) {
        out.emplace_back(ch);
        return true;
    });
    return out;
}

size_t WordText::Length(std::string_view text) { return vl::Utf8::Length(text); }

std::string WordText::CharacterAt(std::string_view text, size_t index) { return Substring(text, index, 1); }

std::string WordText::Substring(std::string_view text, size_t first, size_t count) {
    std::string out;
    size_t i = 0;
    ForEachCharacter(text, [&](std::string_view ch, utf8proc_int32_t) {
        // Ends the walk once the range is complete. For "école" with first 1 and count 2, "é" is
        // passed over, "c" and "o" are appended, and the walk stops at "l".
        if (i >= first + count) return false;
        if (i++ >= first) out.append(ch);
        return true;
    });
    return out;
}

std::string WordText::Lower(std::string_view text) { return MapCase(text, false); }
std::string WordText::Upper(std::string_view text) { return MapCase(text, true); }

std::string WordText::Trim(std::string_view text) {
    // ASCII white space plus the no-break and ideographic spaces a typed name may carry.
    auto isSpace = [](utf8proc_int32_t cp) {
        return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0xA0 || cp == 0x2007 || cp == 0x202F ||
               cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
    };
    // Byte offsets, not character counts, because substr cuts by bytes. For "  Léa " first becomes
    // 2 and last 6, as "é" takes two bytes, so four bytes are kept. A text of white space alone
    // leaves first at npos.
    size_t first = std::string_view::npos, last = 0, pos = 0;
    ForEachCharacter(text, [&](std::string_view ch, utf8proc_int32_t cp) {
        if (!isSpace(cp)) {
            if (first == std::string_view::npos) first = pos;
            last = pos + ch.size();
        }
        pos += ch.size();
        return true;
    });
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, last - first));
}

std::vector<std::string> WordText::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t begin = 0;
    for (;;) {
        size_t at = text.find(separator, begin);
        // "a;;b" split at ';' gives "a", "" and "b", and an empty text gives one empty part, so
        // the result has at least one entry.
        out.emplace_back(text.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin));
        if (at == std::string_view::npos) return out;
        begin = at + 1;
    }
}
