#pragma once

#include <optional>

#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/business/issuer_facts.h"

// The checks of the line-item editor's OK button that do not need a screen: each answers the refusal's
// message (empty when the line passes).
namespace tavil::backoffice::items {

using platform::Currency;

inline constexpr const char *kMsgPromocao = "Produto em Promoção!\rNão é permitido o desconto sobre o item.";
inline constexpr const char *kMsgCustoZerado = "O custo do item está zerado no estoque.";
inline constexpr const char *kMsgArmaQuantidade =
    "Para produto do tipo armamento deve ser informado apenas uma quantidade por item.\rEscolha apenas um "
    "número de série.";
inline constexpr const char *kMsgArmaSerial =
    "Para produto do tipo armamento é obrigatório informar o número de série (guia Seriais).";
inline constexpr const char *kMsgArmaCano =
    "Para produto tipo armamento é obrigatório informar o número de série do cano e a descrição completa da "
    "arma.";
inline constexpr const char *kMsgSeriais =
    "A quantidade não confere com o número de itens de seriais selecionados.";
inline constexpr const char *kMsgMotivoDeso = "Motivo de desoneração inválido para o CST selecionado.";
inline constexpr const char *kMsgLoteRepetido = "Não é possível gravar número de lote repetido.";
inline constexpr const char *kMsgLocaisQuantidade =
    "A quantidade informada nos Locais deve ser igual a quantidade informada no item.";

// Promotion: with `bloqueia` (BloqueiaDescontoPromocao) a line sold below promotion x quantity.
QString RecusaPromocao(std::optional<Currency> prcPromocional, Currency qtdItem, Currency vlrTotal,
                       bool bloqueia);
// Transfer at cost: characters 2 to 4 of the CFOP "152" with a zero unit price.
QString RecusaCustoZerado(const QString &cfop, Currency vlrUnit);
// Weapons (a type chosen): quantity 1, one serial, barrel serial and description.
QString RecusaArma(Currency qtdItem, const QString &serial, const QString &serieCano,
                   const QString &descricao);
// A serial-controlled line on a stock-moving CFOP needs as many checked serials as its quantity.
QString RecusaSeriais(Currency qtdItem, int seriaisMarcados, const QString &tipoBaixaCFOP);
// The desoneration reasons each CST accepts.
bool MotivoDesoneracaoValido(const QString &cst, int motivo);
// The invoice carries ST: CST "x60", CSOSN "500" or a return CFOP.
bool LinhaComST(const QString &cst, const QString &csosn, bool cfopDevolucao);
// The tax-situation field goods need by the issuer's regime: "CSOSN" when the items follow the Simples
// Nacional rules (TributacaoPeloSimples with the regime code EMITENTE_CRT), "CST" for a company not in the
// Simples Nacional or with the regime code "2"; empty when neither applies.
QString CampoSituacaoTributaria(shared::TOpcaoSimples simples, const QString &crt);

} // namespace tavil::backoffice::items
