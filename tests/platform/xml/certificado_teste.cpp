/*
 * Generates a self-signed RSA certificate for the tests and checks signed files with the xmlsec1
 * program. The password-protected PFX goes to the code being tested, while the PEM of the same
 * certificate is what the verification trusts, so both files must come from the same call.
 */
#include "certificado_teste.h"

#include <memory>

#include <QFile>
#include <QProcess>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

namespace tavil::testes {

CertificadoTeste GeraCertificadoTeste(const QString &pasta, bool legado)
{
    CertificadoTeste r;
    r.senha = QStringLiteral("senha-de-teste-123");
    // The names depend on legado alone, so both kinds fit in one folder, but repeating a kind
    // there overwrites it.
    r.arquivoPFX = pasta + (legado ? QStringLiteral("/teste-legado.pfx") : QStringLiteral("/teste.pfx"));
    r.arquivoPEM = pasta + (legado ? QStringLiteral("/teste-legado.pem") : QStringLiteral("/teste.pem"));

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // X.509 versions are encoded from zero, so 2 means version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago, which tolerates small clock differences, until 365 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24 * 365);
    X509_set_pubkey(cert.get(), chave.get());
    X509_NAME *nome = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("Tavil Testes"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        nome, "CN", MBSTRING_ASC,
        reinterpret_cast<const unsigned char *>("EMPRESA DE TESTE LTDA:11222333000181"), -1, -1, 0);
    // Issuer equals subject, making it self-signed. Signing comes last because the signature
    // covers the fields set before it.
    X509_set_issuer_name(cert.get(), nome);
    X509_sign(cert.get(), chave.get(), EVP_sha256());

    const QByteArray senha = r.senha.toUtf8();
    if (legado) {
        // RC2 lives in OpenSSL's legacy provider. Loading a provider explicitly stops the default
        // one from loading by itself, so that is requested too.
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    }
    // Zero leaves the choice of encryption to PKCS12_create.
    const int nidChave = legado ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC : 0;
    const int nidCert = legado ? NID_pbe_WithSHA1And40BitRC2_CBC : 0;
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(PKCS12_create(senha.constData(), "teste", chave.get(),
                                                                      cert.get(), nullptr, nidChave, nidCert,
                                                                      0, 0, 0),
                                                        PKCS12_free);
    unsigned char *der = nullptr;
    const int tamanho = p12 ? i2d_PKCS12(p12.get(), &der) : 0;
    QFile pfx(r.arquivoPFX);
    if (tamanho > 0 && pfx.open(QIODevice::WriteOnly))
        pfx.write(reinterpret_cast<const char *>(der), tamanho);
    OPENSSL_free(der);

    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert.get());
    char *dados = nullptr;
    // dados points into the BIO's own buffer, so it must be written out before BIO_free.
    const long n = BIO_get_mem_data(bio, &dados);
    QFile pem(r.arquivoPEM);
    if (pem.open(QIODevice::WriteOnly))
        pem.write(dados, n);
    BIO_free(bio);
    return r;
}

bool VerificaAssinaturaXmlsec1(const QString &arquivoXml, const QString &arquivoPEM,
                               const QString &elementoId, QString *mensagens)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Without a DTD, xmlsec1 has to be told that Id on this element is an ID, or the reference
    // cannot be resolved.
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                        arquivoPEM, QStringLiteral("--id-attr:Id"), elementoId, arquivoXml});
    // After 30 seconds, or if the program cannot start, the result is false and mensagens stays
    // untouched.
    if (!p.waitForFinished(30000))
        return false;
    if (mensagens)
        *mensagens = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace tavil::testes
