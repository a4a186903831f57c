#pragma once
#include <optional>
#include <string>

class Base64 {
public:
    static std::string Encode(const std::string& bytes);
    // Null when the text is not Base64.
    static std::optional<std::string> Decode(const std::string& text);
};
