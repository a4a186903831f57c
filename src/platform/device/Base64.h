#pragma once
// Standard Base64 (RFC 4648, with padding), through OpenSSL.
#include <string>

namespace vl {

class Base64 {
public:
    static std::string Encode(const std::string& bytes);
    // False when the text is not Base64.
    static bool Decode(const std::string& text, std::string& bytes);
};

}  // namespace vl
