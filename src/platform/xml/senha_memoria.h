#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

namespace tavil::platform {

// Overwrites a buffer that held a secret (the bytes of its own copy: a shared buffer is left alone).
void LimpaSegredo(QByteArray &dados);

// A secret (a certificate password, a PIN) kept in memory enciphered: XORed with a random key of its
// own length, made anew on every change. The clear text exists only while it is being used; both
// buffers are overwritten when the value changes and when the object goes.
class SenhaEmMemoria
{
public:
    SenhaEmMemoria() = default;
    SenhaEmMemoria(const QString &senha); // NOLINT: written like the plain text it replaces
    SenhaEmMemoria(const SenhaEmMemoria &outra);
    SenhaEmMemoria &operator=(const SenhaEmMemoria &outra);
    SenhaEmMemoria &operator=(const QString &senha);
    ~SenhaEmMemoria();

    // Stores the value; returns false (and changes nothing, key included) when it is the one stored.
    bool Define(const QString &senha);
    // The clear text.
    QString texto() const;
    operator QString() const { return texto(); } // NOLINT
    // The clear text in UTF-8; the caller overwrites it with LimpaSegredo after use.
    QByteArray utf8() const;
    bool isEmpty() const { return m_cifrado.empty(); }
    // Grows on every effective change (0: never set): whoever used the value can tell it changed.
    std::uint64_t geracao() const { return m_geracao; }

    friend bool operator==(const SenhaEmMemoria &a, const QString &b);
    friend bool operator==(const SenhaEmMemoria &a, const SenhaEmMemoria &b) { return a == b.texto(); }

private:
    void limpa();
    std::vector<unsigned char> m_chave;
    std::vector<unsigned char> m_cifrado;
    std::uint64_t m_geracao = 0;
};

} // namespace tavil::platform
