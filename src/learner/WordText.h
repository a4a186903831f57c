#pragma once
// Word texts as the exercises see them: sequences of characters (code
// points), never bytes, so "é" is one vowel and "école" has five letters.
#include <string>
#include <string_view>
#include <vector>

class WordText {
public:
    // The characters of a UTF-8 text, each as its own UTF-8 text. Bytes that do
    // not decode are kept one per character, so nothing is lost.
    static std::vector<std::string> Characters(std::string_view text);
    static size_t Length(std::string_view text);
    // Character `index` (from 0), or "" when the text is shorter.
    static std::string CharacterAt(std::string_view text, size_t index);
    // `count` characters from character `first`, cut at the end of the text.
    static std::string Substring(std::string_view text, size_t first, size_t count);
    static std::string Lower(std::string_view text);
    static std::string Upper(std::string_view text);
    // Without white space at both ends.
    static std::string Trim(std::string_view text);
    // Split at every `separator`; empty parts kept.
    static std::vector<std::string> Split(std::string_view text, char separator);
};
