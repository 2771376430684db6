#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// Fixed-width records of the bank and notary files, written and read. A field is named by its 1-based
// position and its width (TCampoFixo); a record is declared field by field and the one fitter of every record
// (TRegistroFixo) places each value in its columns, refusing a declaration with a gap, an overlap or a wrong
// total width. The fitting rules by kind:
// - text: left-aligned with blanks on the right (L) or right-aligned with blanks on the left (R, RE); a
// longer
//   text is cut, to its first characters (L, RE) or to its last (R);
// - digits: zeros in front; a longer number keeps its last digits (Z) or its first (ZE);
// - amount: whole cents (halves to the even neighbour), zeros in front; an amount that does not fit, or is
//   negative, is refused, never cut (Centavos);
// - date: in the field's pattern ("ddmmyy", "ddmmyyyy", "hhnnss"), zeros of the pattern when not set.
// Reading takes a field out of a line, padded with blanks past the line's end (banks send right-trimmed
// lines); an amount read is digits of cents, blanks being zero.
namespace tavil::backoffice::bankfiles {

namespace detalhe {

// The few characters of a field copied and filled four at a time in fixed-size moves (a record's fields are
// short: a call to the library's copy per field costs more than the copy).
inline void copiaCampo(char16_t *d, const char16_t *s, qsizetype n)
{
    for (; n >= 4; n -= 4, d += 4, s += 4)
        std::memcpy(d, s, 8);
    if (n & 2) {
        std::memcpy(d, s, 4);
        d += 2;
        s += 2;
    }
    if (n & 1)
        *d = *s;
}

inline void encheCampo(char16_t *d, qsizetype n, char16_t c)
{
    const std::uint64_t quatro = std::uint64_t(c) * 0x0001000100010001ULL;
    for (; n >= 4; n -= 4, d += 4)
        std::memcpy(d, &quatro, 8);
    for (; n > 0; --n)
        *d++ = c;
}

} // namespace detalhe

// A field of a fixed-width record: its 1-based position and its width.
struct TCampoFixo
{
    int Posicao;
    int Tamanho;
    constexpr int Fim() const { return Posicao + Tamanho - 1; }
    // True when every column of this field lies inside `campo` (an empty field, width 0, lies anywhere).
    constexpr bool Dentro(TCampoFixo campo) const
    {
        return Tamanho == 0 || (Tamanho > 0 && Posicao >= campo.Posicao && Fim() <= campo.Fim());
    }
};

class TRegistroFixo
{
public:
    // A record of `largura` columns whose first field starts at `primeira` (a part of a record, a single
    // field, begins further on).
    explicit TRegistroFixo(int largura, int primeira = 1);
    // A record of `largura` columns written at the end of `destino` (which grows by them at once), after the
    // records already there.
    TRegistroFixo(QString &destino, int largura);
    TRegistroFixo(TRegistroFixo &&outro) noexcept;
    TRegistroFixo(const TRegistroFixo &) = delete;
    TRegistroFixo &operator=(const TRegistroFixo &) = delete;

    // The field at `posicao` (it must follow the previous one) of `tamanho` columns: a shorter value is
    // filled with blanks on the right, a longer one keeps its first `tamanho` characters.
    TRegistroFixo &campo(int posicao, int tamanho, QStringView valor)
    {
        // (as L(valor, tamanho), written in place)
        char16_t *d = abre(posicao, tamanho);
        const qsizetype n = std::min<qsizetype>(valor.size(), tamanho);
        detalhe::copiaCampo(d, valor.utf16(), n);
        detalhe::encheCampo(d + n, tamanho - n, u' ');
        return *this;
    }
    TRegistroFixo &campo(TCampoFixo c, QStringView valor) { return campo(c.Posicao, c.Tamanho, valor); }
    // The same field fitted otherwise, written in its columns: digits with zeros in front keeping the first
    // characters (ZE), text right-aligned with blanks on the left keeping the first characters (RE), and
    // a number's decimal text with zeros in front, as ZE of it (a longer number keeps its first digits; -5 in
    // three columns is "0-5").
    TRegistroFixo &zerosFrente(int posicao, int tamanho, QStringView valor)
    {
        return alinhadoDireita(posicao, tamanho, valor, u'0');
    }
    TRegistroFixo &brancosFrente(int posicao, int tamanho, QStringView valor)
    {
        return alinhadoDireita(posicao, tamanho, valor, u' ');
    }
    TRegistroFixo &numero(int posicao, int tamanho, qint64 valor);
    // The date in a pattern (DataOuZeros) with zeros in front.
    TRegistroFixo &dataOuZeros(int posicao, int tamanho, platform::TDateTime data, QStringView formato);
    // The record; throws std::logic_error when the fields do not end at the record's width.
    QString linha() const;
    // Throws std::logic_error when the fields do not end at the record's width (a record written into its
    // destination is complete).
    void confere() const;

private:
    // The `tamanho` columns of the field at `posicao`, after the last written (std::logic_error when out of
    // place).
    char16_t *abre(int posicao, int tamanho)
    {
        if (posicao != m_primeira + m_fim || tamanho <= 0 || m_fim + tamanho > m_largura)
            return abreForaDoComum(posicao, tamanho);
        char16_t *d = reinterpret_cast<char16_t *>(m_texto->data()) + m_inicio + m_fim;
        m_fim += tamanho;
        return d;
    }
    char16_t *abreForaDoComum(int posicao, int tamanho);
    // (as ZE and RE, filled with `enche`)
    TRegistroFixo &alinhadoDireita(int posicao, int tamanho, QStringView valor, char16_t enche)
    {
        char16_t *d = abre(posicao, tamanho);
        const qsizetype n = std::min<qsizetype>(valor.size(), tamanho);
        detalhe::encheCampo(d, tamanho - n, enche);
        detalhe::copiaCampo(d + (tamanho - n), valor.utf16(), n);
        return *this;
    }

    int m_largura;
    int m_primeira;
    int m_fim = 0;      // the columns written
    QString m_proprio;  // the record's own columns, those past m_fim not written yet
    QString *m_texto;   // &m_proprio, or the destination
    qsizetype m_inicio; // where the record starts in *m_texto
};

// The characters 0-9 of the text.
QString Digitos(const QString &texto);
// Zeros in front, keeping the rightmost `n` characters.
QString Z(const QString &texto, int n);
// Zeros in front, keeping the first `n` characters.
QString ZE(const QString &texto, int n);
// Left-aligned, blanks on the right, cut to `n`.
QString L(const QString &texto, int n);
// Right-aligned, blanks on the left, keeping the rightmost `n` characters.
QString R(const QString &texto, int n);
// Right-aligned, blanks on the left, keeping the first `n` characters.
QString RE(const QString &texto, int n);
// Followed by zeros, the first `n` characters.
QString ZR(const QString &texto, int n);
// The integer of the text with at least `n` digits, zeros in front (0 when the text is empty or no number).
QString F(const QString &texto, int n);
QString F(qint64 valor, int n);
QString Brancos(int n);
QString Zeros(int n);
// `valor` in whole cents (halves to the even neighbour) with zeros in front to `n` digits; nothing when it
// is negative or has more than `n` digits (an amount is never cut).
std::optional<QString> Centavos(platform::Currency valor, int n);
// The date in a pattern, or zeros of the pattern's length when the date is not set.
QString DataOuZeros(platform::TDateTime data, const QString &formato);

// The field of a line, padded with blanks past the line's end.
QString LeCampo(QStringView linha, TCampoFixo c);
// Digits holding cents (blanks read as zero); nothing when the field holds anything else.
std::optional<platform::Currency> LeCentavos(QStringView linha, TCampoFixo c);

} // namespace tavil::backoffice::bankfiles
