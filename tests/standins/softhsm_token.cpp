/*
 * Prepares SoftHSM tokens for tests and loads them with a key and certificate. The constructor
 * writes a configuration and exports SOFTHSM2_CONF, which both the softhsm2-util child process and
 * the module loaded in this process depend on, so the object has to exist first. A token is then
 * created by label and PIN, and filled by a search for that same label. Failures are reported as
 * false or an empty string.
 */
#include "standins/softhsm_token.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <libp11.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace tavil::test {

namespace {

struct Free
{
    void operator()(BIO *b) const { BIO_free(b); }
    void operator()(X509 *x) const { X509_free(x); }
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};

// Yields null when the text holds no readable PEM certificate. The BIO only views the bytes of
// pem, while the returned X509 owns its own data and may outlive them.
std::unique_ptr<X509, Free> readCertificate(const QByteArray &pem)
{
    std::unique_ptr<BIO, Free> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    return std::unique_ptr<X509, Free>(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

} // namespace

SoftHsmTokens::SoftHsmTokens()
{
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("tokens")))
        return;
    const QString conf = m_dir.filePath(QStringLiteral("softhsm2.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write("directories.tokendir = " + QFile::encodeName(m_dir.filePath(QStringLiteral("tokens"))) +
            "\nobjectstore.backend = file\nlog.level = ERROR\nslots.removable = false\n");
    f.close();
    qputenv("SOFTHSM2_CONF", QFile::encodeName(conf));
    // The early returns above leave m_valido false, so isValid() means both that the configuration
    // was written and that the module file exists.
    m_valido = QFile::exists(module());
}

QString SoftHsmTokens::module()
{
    return QStringLiteral("/usr/lib/softhsm/libsofthsm2.so");
}

bool SoftHsmTokens::createToken(const QString &label, const QString &pin)
{
    QProcess p;
    p.start(QStringLiteral("softhsm2-util"),
            {QStringLiteral("--init-token"), QStringLiteral("--free"), QStringLiteral("--label"), label,
             QStringLiteral("--pin"), pin, QStringLiteral("--so-pin"), QStringLiteral("87654321")});
    // A program that cannot be started or runs past 30 seconds makes waitForFinished return false,
    // so it counts as a failure like a non-zero exit code.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool SoftHsmTokens::store(const QString &label, const QString &pin, const TestCertificate &certificate,
                          unsigned char id)
{
    PKCS11_CTX *ctx = PKCS11_CTX_new();
    if (!ctx || PKCS11_CTX_load(ctx, QFile::encodeName(module()).constData()) != 0)
        return false;
    bool ok = false;
    PKCS11_SLOT *slots = nullptr;
    unsigned int count = 0;
    if (PKCS11_enumerate_slots(ctx, &slots, &count) == 0) {
        for (unsigned int i = 0; i < count && !ok; ++i) {
            PKCS11_SLOT *slot = &slots[i];
            // PKCS#11 pads token labels with blanks, hence the trim; a label argument with blanks
            // at either end would never match.
            if (!slot->token || !slot->token->initialized ||
                QString::fromUtf8(slot->token->label).trimmed() != label)
                continue;
            std::unique_ptr<BIO, Free> bio(
                BIO_new_mem_buf(certificate.keyPEM.constData(), int(certificate.keyPEM.size())));
            std::unique_ptr<EVP_PKEY, Free> key(
                PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
            auto cert = readCertificate(certificate.certificatePEM);
            QByteArray objectLabel = "certificado-" + QByteArray::number(id);
            // The order matters: the session is opened read-write (1), then the normal user logs
            // in (0), and then objects can be written. Key and certificate share the one-byte id
            // and the label, "certificado-7" for id 7, which lets a reader pair them.
            ok = key && cert && PKCS11_open_session(slot, 1) == 0 &&
                 PKCS11_login(slot, 0, pin.toUtf8().constData()) == 0 &&
                 PKCS11_store_private_key(slot->token, key.get(), objectLabel.data(), &id, 1) == 0 &&
                 PKCS11_store_certificate(slot->token, cert.get(), objectLabel.data(), &id, 1, nullptr) == 0;
        }
        PKCS11_release_all_slots(ctx, slots, count);
    }
    // Empties this thread's OpenSSL error queue so that errors left here are not taken for those
    // of a later call.
    ERR_clear_error();
    PKCS11_CTX_unload(ctx);
    PKCS11_CTX_free(ctx);
    return ok;
}

QString SoftHsmTokens::serialOf(const TestCertificate &certificate)
{
    auto cert = readCertificate(certificate.certificatePEM);
    if (!cert)
        return {};
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert.get()), nullptr);
    // Whole bytes are printed in upper case, so serial 300 gives "012C", with its leading zero.
    char *hex = BN_bn2hex(bn);
    const QString r = QString::fromLatin1(hex);
    OPENSSL_free(hex);
    BN_free(bn);
    return r;
}

} // namespace tavil::test
