#pragma once

#include <QString>

#include "platform/core/currency.h"

// What the cashier types on the sale screen's command line before Enter: an item number to cancel
// ("-3"), a total value ("10$123") or a quantity ("1.5*123") in front of the product code, or the code
// alone. A "." typed in a number is taken as the decimal ",".
namespace tavil::pos {

enum class TTipoComando {
    Produto,            // the code alone
    CancelaItem,        // "-" followed only by digits
    VendaPorValor,      // digits, "$", code
    VendaPorQuantidade, // "*", code (with or without a typed quantity)
    Invalido            // refused with `erro`
};

struct TComandoVenda
{
    TTipoComando tipo = TTipoComando::Produto;
    QString numeroItem;              // CancelaItem: the 3-digit number compared ("003" for "-1003")
    platform::Currency valor;        // VendaPorValor: the total typed
    bool quantidadeDigitada = false; // VendaPorQuantidade with digits before the "*" (ApesoInformado)
    platform::Currency quantidade;   // ... and that quantity
    QString textoQuantidade;         // the text before the "*" ("." taken as ",")
    QString codigo;                  // the product code left for the look-up
    QString erro;                    // Invalido: the warning shown
};

inline constexpr const char *kMsgItemNaoInformado = "Item não informado.\rInforme-o novamente.";
inline constexpr const char *kMsgValorTotalInvalido = "Valor total inválido.\rInforme-a novamente.";
inline constexpr const char *kMsgQuantidadeInvalida = "Quantidade inválida.\rInforme-a novamente.";
inline constexpr const char *kMsgItemJaCancelado = "Este item já foi cancelado na venda.";
inline constexpr const char *kMsgQuantidadeAcima = "Quantidade lançada acima do permitido.";

TComandoVenda AnalisaComando(const QString &texto);

// An item number as the sale compares and shows it: the last three characters of "000" + the number.
QString NumeroItemCupom(const QString &numero);
QString NumeroItemCupom(int numero);

// The typed quantity check (ValidaQuantidadeDigitada without the look-up): a fractional quantity of a unit
// not sold in fractions, or more than 5 integer digits, is refused with the message returned; empty: fine.
QString ValidaQuantidadeDigitada(const QString &textoQuantidade, bool vendaFracionada,
                                 const QString &unidade);
QString ValidaQuantidadeDigitada(platform::Currency quantidade, bool vendaFracionada, const QString &unidade);

// --- scale labels --------------------------------------------------------------------------------

// A typed code is a scale label of the product when the product's bar code begins with "2", the code
// begins with "2", is longer than 11 characters and its characters 7 to 13 hold a digit.
bool EhEtiquetaBalanca(const QString &codigoDigitado, const QString &codBarraProduto);

// What the label gives: the quantity and, for a price label, its total (the caller then fits price and
// quantity with AjustaPrecoQuantidadeBalanca). `alterouQuantidade` false: the quantity stays as it was.
struct TEtiquetaPdv
{
    bool alterouQuantidade = false;
    platform::Currency quantidade;
    bool etiquetaPreco = false;
    platform::Currency total;
};
// The label's number is characters 7 to 12 (digits kept). `padrao` is TIPO_ETIQUETA_BALANCA: "PRC" reads a
// total in cents (quantity = total ÷ unit price, nothing when the price is 0), else "KG" reads grams and
// "KU" units.
TEtiquetaPdv LeEtiquetaPdv(const QString &codigoDigitado, const QString &padrao, const QString &unidade,
                           platform::Currency unitario);

} // namespace tavil::pos
