#pragma once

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
    explicit TRegistroFixo(int largura);

    // The field at `posicao` (it must follow the previous one) of `tamanho` columns: a shorter value is
    // filled with blanks on the right, a longer one keeps its first `tamanho` characters.
    TRegistroFixo &campo(int posicao, int tamanho, const QString &valor);
    TRegistroFixo &campo(TCampoFixo c, const QString &valor) { return campo(c.Posicao, c.Tamanho, valor); }
    // The record; throws std::logic_error when the fields do not end at the record's width.
    QString linha() const;

private:
    int m_largura;
    QString m_texto;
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
QString LeCampo(const QString &linha, TCampoFixo c);
// Digits holding cents (blanks read as zero); nothing when the field holds anything else.
std::optional<platform::Currency> LeCentavos(const QString &linha, TCampoFixo c);

} // namespace tavil::backoffice::bankfiles
