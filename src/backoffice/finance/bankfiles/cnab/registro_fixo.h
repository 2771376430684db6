#pragma once

#include <QString>

// Fixed-width records of the bank and notary files. A record is declared field by field, each with its
// 1-based position and width; the one fitter of every record (TRegistroFixo) places each value in its
// columns and refuses a declaration with a gap, an overlap or a wrong total width. The helpers below give
// the field forms the layouts are written in.
namespace tavil::backoffice::bankfiles {

class TRegistroFixo
{
public:
    explicit TRegistroFixo(int largura);

    // The field at `posicao` (it must follow the previous one) of `tamanho` columns: a shorter value is
    // filled with blanks on the right, a longer one keeps its first `tamanho` characters.
    TRegistroFixo &campo(int posicao, int tamanho, const QString &valor);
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
// Left-aligned, blanks on the right, cut to `n`.
QString L(const QString &texto, int n);
// Right-aligned, blanks on the left, keeping the rightmost `n` characters.
QString R(const QString &texto, int n);
// Followed by zeros, the first `n` characters.
QString ZR(const QString &texto, int n);
// The integer of the text with at least `n` digits, zeros in front (0 when the text is empty or no number).
QString F(const QString &texto, int n);
QString F(qint64 valor, int n);
QString Brancos(int n);
QString Zeros(int n);

} // namespace tavil::backoffice::bankfiles
