#pragma once

#include <memory>
#include <stdexcept>

#include <QByteArray>
#include <QString>

struct _xmlSecKey;
struct evp_pkey_st;
struct x509_st;

namespace tavil::platform {

// Failure to read a certificate or to sign a document; the message never carries a password.
class ErroAssinaturaXml : public std::runtime_error
{
public:
    explicit ErroAssinaturaXml(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A signing certificate with its private key. An A1 certificate comes from a PKCS#12 (PFX) file and is
// kept in memory only, as an OpenSSL key (the password is used to open the file and not kept; no
// clear copy of the key is made). An A3 certificate's key stays on its token (see
// platform/pkcs11): the key object only reaches it. The key is decoded once and shared by the copies,
// by the TLS client and by signatures made on several threads at once.
// Files protected with the older ciphers (RC2, 3DES) are read through OpenSSL's legacy provider.
class CertificadoA1
{
public:
    // Throws ErroAssinaturaXml when the file cannot be read, the password is wrong or the file holds
    // no key and certificate. The same file bytes opened again with the same password give the
    // certificate decoded the first time (the process keeps the last few it decoded).
    static CertificadoA1 CarregaPFX(const QString &arquivo, const QString &senha);
    static CertificadoA1 CarregaPFXMemoria(const QByteArray &pfx, const QString &senha);
    // A key (adopted) and its certificate (copied); the key may be an object that reaches a token.
    static CertificadoA1 DeChave(evp_pkey_st *chave, const x509_st *certificado);

    const QByteArray &certificadoPEM() const { return m_certificadoPEM; }
    // The key and the certificate as OpenSSL objects (for the TLS client).
    const std::shared_ptr<evp_pkey_st> &chavePrivada() const { return m_chavePrivada; }
    const std::shared_ptr<x509_st> &certificadoX509() const { return m_x509; }
    // The serial number in hexadecimal, upper case, without leading zeros.
    QString numeroSerie() const;
    // Base64 of the certificate in DER form, as the signature's X509Certificate carries it.
    QString certificadoBase64() const;
    // The subject's common name.
    QString titular() const { return m_titular; }
    // The decoded signing key with its certificate (read only: signers work on a duplicate).
    const _xmlSecKey *chaveAssinatura() const { return m_chave.get(); }

private:
    std::shared_ptr<evp_pkey_st> m_chavePrivada;
    std::shared_ptr<x509_st> m_x509;
    QByteArray m_certificadoPEM;
    QByteArray m_certificadoDER;
    QString m_titular;
    std::shared_ptr<_xmlSecKey> m_chave;
};

} // namespace tavil::platform
