#pragma once

#include <cstring>

#include <QByteArray>

namespace tavil::platform {

// Bytes that no XML serializer escapes in a text or an attribute value (printable ASCII but for & < > "
// and the tab and line breaks): a serializer's scan runs over them without looking closer.
struct TabelaBytes
{
    bool simples[256];
};
inline constexpr TabelaBytes kBytesSimples = [] {
    TabelaBytes t{};
    for (int c = 0x20; c < 0x80; ++c)
        t.simples[c] = c != '&' && c != '<' && c != '>' && c != '"';
    return t;
}();

// Bytes written piece by piece into one buffer that doubles as it grows (the serializers of a parsed tree
// append thousands of short pieces).
class SaidaBytes
{
public:
    explicit SaidaBytes(qsizetype inicial = 4096) : m_bytes(inicial, Qt::Uninitialized) {}

    void poe(const char *texto, qsizetype n)
    {
        if (m_tamanho + n > m_bytes.size())
            m_bytes.resize(qMax(m_bytes.size() * 2, m_tamanho + n));
        std::memcpy(m_bytes.data() + m_tamanho, texto, size_t(n));
        m_tamanho += n;
    }
    void poe(const char *texto) { poe(texto, qsizetype(std::strlen(texto))); }
    void poe(char c) { poe(&c, 1); }

    // Writes a zero-ended text, each byte for which `troca(c, parar)` gives a replacement written as that
    // replacement. `troca` sets `parar` to give up: false then, with part of the text written.
    template <class Troca>
    bool poeEscapado(const char *texto, Troca troca)
    {
        const char *inicio = texto;
        const char *p = texto;
        for (; *p; ++p) {
            while (kBytesSimples.simples[static_cast<unsigned char>(*p)])
                ++p;
            if (!*p)
                break;
            bool parar = false;
            const char *substituto = troca(*p, parar);
            if (parar)
                return false;
            if (substituto) {
                poe(inicio, p - inicio);
                poe(substituto);
                inicio = p + 1;
            }
        }
        poe(inicio, p - inicio);
        return true;
    }

    void limpa() { m_tamanho = 0; }
    // The bytes written (the writer is left empty).
    QByteArray fecha()
    {
        m_bytes.truncate(m_tamanho);
        m_tamanho = 0;
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    qsizetype m_tamanho = 0;
};

} // namespace tavil::platform
