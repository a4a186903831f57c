/*
 * Hashes a whole byte string in one OpenSSL call and spells the result in hex; both public digests
 * differ only in the algorithm passed in.
 */
#include "platform/device/Digest.h"

#include <openssl/evp.h>

#include <cstdio>

namespace vl {
namespace {

std::string HexOf(const std::string& bytes, const EVP_MD* md) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // A failed digest gives "", which no successful one can.
    if (EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr) != 1) return "";
    std::string hex;
    char buf[3];
    for (unsigned i = 0; i < len; ++i) {
        // The padding keeps two digits per byte: 10 becomes "0a".
        std::snprintf(buf, sizeof buf, "%02x", out[i]);
        hex += buf;
    }
    return hex;
}

}  // namespace

std::string Digest::Md5Hex(const std::string& bytes) { return HexOf(bytes, EVP_md5()); }
std::string Digest::Sha1Hex(const std::string& bytes) { return HexOf(bytes, EVP_sha1()); }

}  // namespace vl
