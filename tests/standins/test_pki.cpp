/*
 * Builds a certificate authority with OpenSSL and signs leaf certificates with it, passing
 * everything between its methods as PEM text. The constructor here generates the authority and
 * keeps only its PEM pair in m_ca; issue() parses that pair again for each certificate, so an
 * authority restored from PEM signs just as a fresh one does. server() and client() choose the
 * name, purpose and validity window, and issue() does the rest. writePfx() packs such a pair into
 * PKCS#12 and stores it through writeFile().
 */
#include "standins/test_pki.h"

#include <memory>

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace tavil::test {

namespace {

// One deleter serves each OpenSSL type used here: unique_ptr calls it and overload resolution
// picks the matching free function. Holding a further type needs an overload here, or the
// unique_ptr won't compile.
struct Free
{
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
    void operator()(X509_EXTENSION *p) const { X509_EXTENSION_free(p); }
};

std::unique_ptr<EVP_PKEY, Free> newKey()
{
    return std::unique_ptr<EVP_PKEY, Free>(EVP_RSA_gen(2048));
}

QByteArray toPem(X509 *cert)
{
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    // The memory BIO owns the bytes behind data, so they are copied into the QByteArray before bio
    // is freed on return.
    return QByteArray(data, int(n));
}

QByteArray toPem(EVP_PKEY *key)
{
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    // With no cipher and no passphrase the key is written unencrypted, which is what lets
    // readKey() load it without a password.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(n));
}

std::unique_ptr<X509, Free> readCert(const QByteArray &pem)
{
    // The BIO reads straight from the buffer of pem without copying it, so pem has to outlive bio.
    // Text that holds no certificate gives a null pointer, which writePfx() tests for.
    std::unique_ptr<BIO, Free> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    return std::unique_ptr<X509, Free>(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

std::unique_ptr<EVP_PKEY, Free> readKey(const QByteArray &pem)
{
    std::unique_ptr<BIO, Free> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    return std::unique_ptr<EVP_PKEY, Free>(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL whose keys to use: "hash" is computed from the public key of cert,
    // "keyid" is taken from issuer. Both must therefore be filled in before the extension is made.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    // X509_add_ext stores a copy, so ext is still freed here; -1 appends it after the extensions
    // already present.
    if (ext)
        X509_add_ext(cert, ext.get(), -1);
}

void setSerial(X509 *cert)
{
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    // The bytes are read big-endian, so this clears the highest bit of the number: a first byte of
    // 0xff becomes 0x7f. The serial stays positive and fits eight bytes in DER with no leading
    // zero.
    bytes[0] &= 0x7f;
    BIGNUM *bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
}

} // namespace

TestPki::TestPki(const QString &commonName)
{
    auto key = newKey();
    std::unique_ptr<X509, Free> cert(X509_new());
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    setSerial(cert.get());
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400L * 3650);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    // Self-signed, so the issuer is the subject. The name is copied, so the CN must already be in
    // it.
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    // The signature covers all the fields above, so signing comes last; a change made afterwards
    // would invalidate it.
    X509_sign(cert.get(), key.get(), EVP_sha256());
    m_ca = {toPem(key.get()), toPem(cert.get())};
}

TestCertificate TestPki::issue(const QString &commonName, bool server, const QString &cnpj, long fromSeconds,
                               long toSeconds) const
{
    auto caCert = readCert(m_ca.certificatePEM);
    auto caKey = readKey(m_ca.keyPEM);
    auto key = newKey();
    std::unique_ptr<X509, Free> cert(X509_new());
    X509_set_version(cert.get(), 2);
    setSerial(cert.get());
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), toSeconds);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    // Verifiers build the chain by matching this name with the authority's subject, so it is read
    // from the authority's certificate.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
    addExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid");
    if (server) {
        addExtension(cert.get(), caCert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    } else {
        // For a cnpj of "123" the value reads "otherName:2.16.76.1.3.3;OCTETSTRING:123": the
        // identifier, then the type and content that OpenSSL encodes.
        const QByteArray san = "otherName:2.16.76.1.3.3;OCTETSTRING:" + cnpj.toLatin1();
        addExtension(cert.get(), caCert.get(), NID_subject_alt_name, san.constData());
        addExtension(cert.get(), caCert.get(), NID_ext_key_usage, "clientAuth,emailProtection");
    }
    addExtension(cert.get(), caCert.get(), NID_key_usage,
                 "critical,digitalSignature,keyEncipherment,nonRepudiation");
    // Signed with the authority's key; the new key only supplies the public half and is returned
    // to the caller.
    X509_sign(cert.get(), caKey.get(), EVP_sha256());
    return {toPem(key.get()), toPem(cert.get())};
}

TestCertificate TestPki::server() const
{
    return issue(QStringLiteral("127.0.0.1"), true, {}, -86400, 86400L * 365);
}

TestCertificate TestPki::client(const QString &cnpj, int fromDays, int toDays, int toSeconds) const
{
    // Offsets count from now, in seconds: the defaults give -86400 and 31536000, while toDays 0
    // with toSeconds 5 expires five seconds from now. A negative toDays makes a certificate that
    // has already expired.
    return issue(QStringLiteral("EMPRESA TESTE:") + cnpj, false, cnpj, long(fromDays) * 86400,
                 long(toDays) * 86400 + toSeconds);
}

bool TestPki::writePfx(const TestCertificate &certificate, const QString &password, const QString &fileName)
{
    auto cert = readCert(certificate.certificatePEM);
    auto key = readKey(certificate.keyPEM);
    if (!cert || !key)
        return false;
    const QByteArray pass = password.toUtf8();
    // The null is the list of extra certificates, so the file carries the leaf without its
    // authority. The zeros leave algorithms and iteration counts to OpenSSL's defaults.
    std::unique_ptr<PKCS12, Free> p12(
        PKCS12_create(pass.constData(), "certificado", key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
    if (!p12)
        return false;
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(bio.get(), p12.get());
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return writeFile(QByteArray(data, int(n)), fileName);
}

bool TestPki::writeFile(const QByteArray &content, const QString &fileName)
{
    QFile f(fileName);
    // The flush pushes Qt's buffer out, so a write that fails only at that point still returns
    // false.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size() &&
           f.flush();
}

} // namespace tavil::test
