/*
 * Holds a text as two byte vectors of equal length, a random key and the UTF-8 bytes XORed with
 * it, so both are needed to get the text back. New values are enciphered in Define, while the copy
 * constructor takes key and bytes as they are. Reading and comparing both decode through utf8().
 */
#include "platform/xml/senha_memoria.h"

#include <atomic>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace tavil::platform {

namespace {

// One counter serves all objects, so two of them share a nonzero number only through copy
// construction.
std::uint64_t proximaGeracao()
{
    static std::atomic<std::uint64_t> contador{0};
    return ++contador;
}

} // namespace

void LimpaSegredo(QByteArray &dados)
{
    // On a shared array data() would first copy the secret to a new buffer and overwrite just that
    // copy, so sharing is tested before it is called.
    if (!dados.isEmpty() && !dados.isDetached())
        dados = QByteArray(); // another copy still uses the buffer: only this reference goes
    if (!dados.isEmpty())
        OPENSSL_cleanse(dados.data(), size_t(dados.size()));
    dados.clear();
}

SenhaEmMemoria::SenhaEmMemoria(const QString &senha)
{
    Define(senha);
}

SenhaEmMemoria::SenhaEmMemoria(const SenhaEmMemoria &outra)
    : m_chave(outra.m_chave), m_cifrado(outra.m_cifrado), m_geracao(outra.m_geracao)
{
}

SenhaEmMemoria &SenhaEmMemoria::operator=(const SenhaEmMemoria &outra)
{
    if (this != &outra) {
        // Unlike copy construction, this enciphers under a new key and takes a new number, unless
        // the value is equal.
        QByteArray claro = outra.utf8();
        Define(QString::fromUtf8(claro));
        LimpaSegredo(claro);
    }
    return *this;
}

SenhaEmMemoria &SenhaEmMemoria::operator=(const QString &senha)
{
    Define(senha);
    return *this;
}

SenhaEmMemoria::~SenhaEmMemoria()
{
    limpa();
}

void SenhaEmMemoria::limpa()
{
    if (!m_chave.empty())
        OPENSSL_cleanse(m_chave.data(), m_chave.size());
    if (!m_cifrado.empty())
        OPENSSL_cleanse(m_cifrado.data(), m_cifrado.size());
    m_chave.clear();
    m_cifrado.clear();
}

bool SenhaEmMemoria::Define(const QString &senha)
{
    if (*this == senha)
        return false;
    limpa();
    QByteArray claro = senha.toUtf8();
    if (!claro.isEmpty()) {
        m_chave.resize(size_t(claro.size()));
        m_cifrado.resize(size_t(claro.size()));
        if (RAND_bytes(m_chave.data(), int(m_chave.size())) != 1)
            throw std::runtime_error("RAND_bytes");
        // For example, 0x41 under key byte 0x0F is stored as 0x4E, and utf8() XORs again to get
        // 0x41.
        for (size_t i = 0; i < m_cifrado.size(); ++i)
            m_cifrado[i] = static_cast<unsigned char>(claro[qsizetype(i)]) ^ m_chave[i];
    }
    LimpaSegredo(claro);
    m_geracao = proximaGeracao();
    return true;
}

QByteArray SenhaEmMemoria::utf8() const
{
    QByteArray claro(qsizetype(m_cifrado.size()), Qt::Uninitialized);
    for (size_t i = 0; i < m_cifrado.size(); ++i)
        claro[qsizetype(i)] = char(m_cifrado[i] ^ m_chave[i]);
    return claro;
}

QString SenhaEmMemoria::texto() const
{
    QByteArray claro = utf8();
    QString r = QString::fromUtf8(claro);
    LimpaSegredo(claro);
    return r;
}

bool operator==(const SenhaEmMemoria &a, const QString &b)
{
    QByteArray claro = a.utf8();
    QByteArray outro = b.toUtf8();
    // CRYPTO_memcmp takes the same time wherever the bytes differ, but needs equal lengths, hence
    // the size test first.
    const bool igual =
        claro.size() == outro.size() &&
        (claro.isEmpty() || CRYPTO_memcmp(claro.constData(), outro.constData(), size_t(claro.size())) == 0);
    LimpaSegredo(claro);
    LimpaSegredo(outro);
    return igual;
}

} // namespace tavil::platform
