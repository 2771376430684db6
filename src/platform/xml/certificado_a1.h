#pragma once

#include <memory>
#include <stdexcept>

#include <QByteArray>
#include <QString>

struct _xmlSecKey;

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

// An A1 certificate: the private key and the certificate of a PKCS#12 (PFX) file, kept in memory only
// (the password is used to open the file and not kept). The key is decoded once, when the file is
// loaded, and shared by the copies and by signatures made on several threads at once.
// Files protected with the older ciphers (RC2, 3DES) are read through OpenSSL's legacy provider.
class CertificadoA1
{
public:
    // Throws ErroAssinaturaXml when the file cannot be read, the password is wrong or the file holds
    // no key and certificate.
    static CertificadoA1 CarregaPFX(const QString &arquivo, const QString &senha);
    static CertificadoA1 CarregaPFXMemoria(const QByteArray &pfx, const QString &senha);

    const QByteArray &chavePEM() const { return m_chavePEM; }
    const QByteArray &certificadoPEM() const { return m_certificadoPEM; }
    // Base64 of the certificate in DER form, as the signature's X509Certificate carries it.
    QString certificadoBase64() const;
    // The subject's common name.
    QString titular() const { return m_titular; }
    // The decoded signing key with its certificate (read only: signers work on a duplicate).
    const _xmlSecKey *chaveAssinatura() const { return m_chave.get(); }

private:
    QByteArray m_chavePEM;
    QByteArray m_certificadoPEM;
    QByteArray m_certificadoDER;
    QString m_titular;
    std::shared_ptr<_xmlSecKey> m_chave;
};

} // namespace tavil::platform
