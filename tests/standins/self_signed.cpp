/*
 * Builds a short-lived EC key and an X.509 certificate signed with that same key, then writes both
 * as PEM. Everything is made in memory first, so a failure in OpenSSL leaves the folder untouched.
 * The OpenSSL objects and the file handle sit in unique_ptr, which releases them on every early
 * return.
 */
#include "standins/self_signed.h"

#include <cstdio>
#include <memory>

#include <QDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace tavil::test {

namespace {

template <auto Free> struct Deleter
{
    template <typename T> void operator()(T *p) const { Free(p); }
};

bool addExtension(X509 *cert, int nid, const char *value)
{
    // The certificate stands as issuer and subject. The "hash" identifier is computed from its
    // public key, so the key must be set before this runs.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>> ext(
        X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

bool writePem(const QString &path, auto write)
{
    std::unique_ptr<FILE, Deleter<fclose>> file(std::fopen(QFile::encodeName(path).constData(), "wb"));
    return file && write(file.get());
}

} // namespace

bool writeSelfSignedCertificate(const QString &folder)
{
    std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>> key(EVP_EC_gen("prime256v1"));
    std::unique_ptr<X509, Deleter<X509_free>> cert(X509_new());
    if (!key || !cert)
        return false;
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting an hour back tolerates a small clock difference; the whole span is 25 hours.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !addExtension(cert.get(), NID_subject_key_identifier, "hash"))
        return false;
    // The signature covers all fields and extensions set above, so it comes last.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return false;
    const QDir dir(folder);
    return writePem(dir.filePath(QStringLiteral("cert.pem")),
                    [&](FILE *f) { return PEM_write_X509(f, cert.get()) == 1; }) &&
           writePem(dir.filePath(QStringLiteral("key.pem")), [&](FILE *f) {
               return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
           });
}

} // namespace tavil::test
