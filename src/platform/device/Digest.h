#pragma once
// Message digests as lowercase hex, through OpenSSL: MD5 (32 digits, for
// naming and matching files the server knows, never for security) and SHA-1.
#include <string>

namespace vl {

class Digest {
public:
    static std::string Md5Hex(const std::string& bytes);
    static std::string Sha1Hex(const std::string& bytes);
};

}  // namespace vl
