/*
 * Digests the whole input in one OpenSSL call and returns an empty string when that fails.
 */
#include "services/MD5Hasher.h"

#include <openssl/evp.h>

std::string MD5Hasher::Hash(const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 10 gives "0a", zero kept.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}
