#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

// The rules of the line editor's remaining fields without widgets: the discount typed as an amount or,
// with a minus sign, as a percentage; the observation's copy keys; the vehicle checks; the registration
// shortcuts' permission.
namespace tavil::backoffice::items {

using platform::Currency;

inline constexpr const char *kMsgDescontoMaior = "Desconto maior que o total dos produtos.";
inline constexpr const char *kMsgChassi = "Nº do chassi deve ter 17 dígitos.";
inline constexpr const char *kMsgAno = "Ano inválido, deve contar 4 dígitos.";
inline constexpr const char *kMsgSemPermissao = "Usuário sem permissão para acessar essa rotina.";
inline constexpr const char *kMsgObservacaoLonga =
    "O máximo permitido para NFe são 500 caracteres. \r\nEste produto possui mais de 500 caracteres em seu "
    "cadastro, portanto serão utilizados apenas os primeiros 500 caracteres do cadastro.";
inline constexpr int kTamanhoObservacao = 500;

// The discount of a typed text: empty is 0; "-p" is p% of quantity × unit price, two decimals half to
// even; nothing when the text is not a number.
std::optional<Currency> DescontoDigitado(const QString &texto, Currency qtd, Currency unitario);
// The discount is refused when not below quantity × unit price (for a quantity above 0).
bool DescontoExcedeTotal(Currency desconto, Currency qtd, Currency unitario);
// The unit price is refused when negative or above 999.999.999.
bool UnitarioForaDoLimite(Currency unitario);

// `atual` with as much of `extra` as fits in `limite` characters.
QString AnexaAteLimite(const QString &atual, const QString &extra, int limite = kTamanhoObservacao);

// The refusal of a chassis (17 characters) or a model/manufacture year (4), or empty.
QString ValidaChassi(const QString &chassi);
QString ValidaAno(const QString &ano);
// Only digits (and the editing keys the caller lets through) go into the digit-only vehicle fields.
bool SoDigitos(const QString &texto);
// A taxable quantity or unit value: digits, space, "." and at most one ",".
bool AceitaCaracterTributavel(const QString &textoAtual, QChar c);

// The vehicle combos of "Controles Especiais" (the NF-e vehicle codes): the combo's name, the line column
// and the code's length (the first characters of an item "code - description").
struct TComboVeiculo
{
    const char *nome;
    const char *rotulo;
    const char *campo;
    int tamanho;
    QStringList itens;
};
const std::vector<TComboVeiculo> &CombosVeiculo();
// The item whose code is the line's value (-1: none), and the code of an item's text (empty for none).
int IndiceItemVeiculo(const QStringList &itens, const QString &valor, int tamanho);
QString CodigoItemVeiculo(const QString &texto, int tamanho);

// The product registration opens from the editor only for full rights in module 3.
bool PodeAbrirCadastroProduto(const QString &permissoes);

} // namespace tavil::backoffice::items
