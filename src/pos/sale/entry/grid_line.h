#pragma once

#include <QString>

#include "platform/core/currency.h"

// One line of the sale's grid: 113 characters at fixed positions (item number 1-3, bar code 4-23,
// description 24-73, quantity 74-83, unit 84-93, unit price 94-103, line total 104-113), the texts already
// formatted. Item, discount, cancellation and promotion-reversal lines are told apart by the description.
namespace tavil::pos {

inline constexpr int kTamanhoLinhaCupom = 113;
inline constexpr const char *kDescricaoDescontoItem = "Desconto sobre o item anterior";

// RolaCupom's text: the item number as its last three characters of "000" + the text; every other field
// left-justified, blank-padded and cut to its width.
QString MontaLinhaCupom(const QString &sItem, const QString &sCodigo, const QString &sTotal,
                        const QString &sUnitario, const QString &sMedida, const QString &sQuantidade,
                        const QString &sDescricao);

// The fields of a line, trimmed.
struct TLinhaCupom
{
    QString item, codigo, descricao, quantidade, medida, unitario, total;
    // The drawing's special lines: the description, upper-cased, holds "ACRÉSCIMO ", "DESCONTO " or
    // "CANCELADO ".
    bool especial() const;
    bool desconto() const; // "DESCONTO " (drawn in the scheme's text colour)
};
TLinhaCupom LeLinhaCupom(const QString &linha);

// "%9.<casas>n" trimmed: thousands separator ".", decimal ",", halves away from zero.
QString FormataNumero(platform::Currency valor, int casas = 2);

// The cancellation line's description: Cancelado o item "003".
QString DescricaoCancelamento(const QString &numeroItem3);

} // namespace tavil::pos
