/*
 * Builds a small certificate chain in memory with OpenSSL and saves it as PEM files for tests to
 * load. Make creates an authority key and certificate, then issues server certificates through
 * MakeCert, which relies on AddExt for the extensions. The server certificates share one key, so
 * the single key file goes with any of them; the authority's key is not written. Paths come back
 * in a Set, and the OpenSSL objects are freed before Make returns.
 */
#pragma once
// A certificate authority made by the test, and server certificates of every
// kind a client must accept or refuse, written as PEM files.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <string>

namespace testcerts {

// The caller owns the key and must free it with EVP_PKEY_free.
inline EVP_PKEY* NewKey() { return EVP_EC_gen("P-256"); }

inline void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL which certificates are subject and issuer, for extension values
    // that are derived from them.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores its own copy, so the one built here has to be freed.
    X509_EXTENSION_free(ext);
}

// Signed by `issuer` (itself when null), valid from `fromSeconds` to `toSeconds` around now.
inline X509* MakeCert(EVP_PKEY* key, const char* cn, const char* san, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                      long fromSeconds = -3600, long toSeconds = 86400) {
    // Shared by all calls, so certificates from the same issuer get different serial numbers
    // within a run.
    static long serial = 1;
    X509* cert = X509_new();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), fromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert), toSeconds);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509* signer = issuer ? issuer : cert;
    // The subject must be filled in before this, because a self-signed certificate copies its own
    // subject as issuer.
    X509_set_issuer_name(cert, X509_get_subject_name(signer));
    if (ca) {
        AddExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExt(cert, signer, NID_basic_constraints, "CA:FALSE");
        AddExt(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    if (san) AddExt(cert, signer, NID_subject_alt_name, san);
    // Signing comes last because the signature covers all the fields set above; a later change
    // would make it invalid.
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

inline void WritePem(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
}

inline void WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    // No cipher and no passphrase, so the key is stored unencrypted and loads without a prompt.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
}

struct Set {
    std::string ca, key, good, selfSigned, wrongHost, expired;
};

// Writes ca.pem, key.pem and the four server certificates into `dir`.
inline Set Make(const std::string& dir) {
    // The values follow the order of Set's members, so reordering the members would mix up the
    // paths.
    Set s{dir + "/ca.pem", dir + "/key.pem", dir + "/good.pem", dir + "/self.pem", dir + "/wrong.pem", dir + "/expired.pem"};
    EVP_PKEY* caKey = NewKey();
    X509* ca = MakeCert(caKey, "Velloram Test CA", nullptr, nullptr, nullptr, true);
    EVP_PKEY* key = NewKey();
    X509* good = MakeCert(key, "localhost", "DNS:localhost,IP:127.0.0.1", ca, caKey, false);
    X509* self = MakeCert(key, "localhost", "DNS:localhost,IP:127.0.0.1", nullptr, nullptr, false);
    X509* wrong = MakeCert(key, "wrong.example", "DNS:wrong.example", ca, caKey, false);
    // Valid from two hours ago until one hour ago; name and issuer are right, so the dates are the
    // only reason to refuse it.
    X509* expired = MakeCert(key, "localhost", "DNS:localhost,IP:127.0.0.1", ca, caKey, false, -7200, -3600);
    WritePem(s.ca, ca);
    WriteKey(s.key, key);
    WritePem(s.good, good);
    WritePem(s.selfSigned, self);
    WritePem(s.wrongHost, wrong);
    WritePem(s.expired, expired);
    for (X509* c : {ca, good, self, wrong, expired}) X509_free(c);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(key);
    return s;
}

}  // namespace testcerts
