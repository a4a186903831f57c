/*
 * Converts bytes to padded Base64 and back with OpenSSL's block functions.
 */
#include "platform/device/Base64.h"

#include <openssl/evp.h>

#include <vector>

namespace vl {

std::string Base64::Encode(const std::string& bytes) {
    // Four characters per started group of three bytes, plus the closing zero OpenSSL writes: 5
    // bytes need 8 + 1.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n));
}

bool Base64::Decode(const std::string& text, std::string& bytes) {
    if (text.size() % 4 != 0) return false;
    std::vector<unsigned char> out(3 * (text.size() / 4) + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    // DecodeBlock counts the padding as zero bytes.
    size_t pad = text.size() >= 2 && text[text.size() - 1] == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
    // "TQ==" decodes to 3 bytes with a pad of 2, leaving 1.
    bytes.assign(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n) - pad);
    return true;
}

}  // namespace vl
