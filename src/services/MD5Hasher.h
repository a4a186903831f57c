#pragma once
#include <string>

class MD5Hasher {
public:
    // MD5 of the UTF-8 bytes, as 32 lower-case hex digits (names cached pictures).
    static std::string Hash(const std::string& input);
};
