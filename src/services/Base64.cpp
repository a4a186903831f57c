/*
 * Converts between raw bytes and Base64 text through OpenSSL's block functions, which work on
 * whole groups of 3 bytes and 4 characters. Both directions size a buffer up front, then cut the
 * result to its true length.
 */
#include "services/Base64.h"

#include <openssl/evp.h>

#include <vector>

std::string Base64::Encode(const std::string& bytes) {
    // Each started group of 3 bytes gives 4 characters, and the last byte is for the terminating
    // NUL that OpenSSL writes. For 5 bytes, (5 + 2) / 3 = 2 groups, so 8 + 1.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n));
}

std::optional<std::string> Base64::Decode(const std::string& text) {
    // Unpadded text is refused here, which also makes the division below exact.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out(3 * (text.size() / 4) + 1);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t len = static_cast<size_t>(n);
    // The block decoder counts padding as bytes.
    if (!text.empty() && text.back() == '=') --len;
    // Two padding characters mean two bytes to drop: "TQ==" decodes to n = 3, and both decrements
    // leave the single byte "M".
    if (text.size() >= 2 && text[text.size() - 2] == '=') --len;
    return std::string(reinterpret_cast<char*>(out.data()), len);
}
