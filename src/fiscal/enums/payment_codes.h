#pragma once

#include <cstdint>

#include <QString>

namespace tavil::fiscal {

// Codes of the payment group: payment form (tPag), card brand (tBand), integration (tpIntegra).

// The codes do not rise with the values: "90", "98" and "99" come before "20", "21" and "22".
enum class TfscFormaPagamento : std::uint8_t {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecial,
    fpOutro,
    fpPagamentoInstantaneoEstatico,
    fpCreditoEmLojaPorDevolucao,
    fpFalhaHardware
};
QString FormaPagamentoToStr(TfscFormaPagamento valor);
TfscFormaPagamento StrToFormaPagamento(bool &ok, const QString &codigo);
// Printed text; for fpOutro a non-empty xPag (the free description) is printed instead.
QString FormaPagamentoToDescricao(TfscFormaPagamento valor, const QString &xPag);

enum class TfscBandeiraCartao : std::uint8_t {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcAlelo,
    bcBanesCard,
    bcCalCard,
    bcCredz,
    bcDiscover,
    bcGoodCard,
    bcGreenCard,
    bcHiper,
    bcJcB,
    bcMais,
    bcMaxVan,
    bcPolicard,
    bcRedeCompras,
    bcSodexo,
    bcValeCard,
    bcVerocheque,
    bcVR,
    bcTicket,
    bcOutros,
    bcNaoInformado = 255
};
QString BandeiraCartaoToStr(TfscBandeiraCartao valor);
TfscBandeiraCartao StrToBandeiraCartao(bool &ok, const QString &codigo);
QString BandeiraCartaoToDescricao(TfscBandeiraCartao valor);
// The brand of a name typed or received as text: the first of the known brand words (visa, mastercard,
// american, ..., ticket, in that order) found anywhere in the lower-cased name; bcOutros for a blank name
// or when none is found.
TfscBandeiraCartao BandeiraCartaoPorNome(const QString &nome);

enum class TtpIntegra : std::uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
QString TpIntegraToStr(TtpIntegra valor);
TtpIntegra StrToTpIntegra(bool &ok, const QString &codigo);

} // namespace tavil::fiscal
