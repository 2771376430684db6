#pragma once

#include <cstdint>

#include <QString>

namespace tavil::pos::fscCFe {

// The code tables of the CF-e that the NF-e layouts do not have.
enum class TfscRegTrib : std::uint8_t { RTSimplesNacional, RTRegimeNormal };
enum class TfscindRatISSQN : std::uint8_t { irSim, irNao };
enum class TfscindRegra : std::uint8_t { irArredondamento, irTruncamento };
enum class TfscCodigoMP : std::uint8_t {
    mpDinheiro,
    mpCheque,
    mpCartaodeCredito,
    mpCartaodeDebito,
    mpCreditoLoja,
    mpValeAlimentacao,
    mpValeRefeicao,
    mpValePresente,
    mpValeCombustivel,
    mpBoletoBancario,
    mpDepositoBancario,
    mpPagamentoInstantaneo,
    mpTransfBancario,
    mpProgramaFidelidade,
    mpSemPagamento,
    mpOutros
};

// Writing: a value without a code gives an empty text. Reading: case-insensitive over the whole table,
// the last match wins; no match sets ok false and yields the table's first value.
QString RegTribToStr(TfscRegTrib valor);
TfscRegTrib StrToRegTrib(bool &ok, const QString &codigo);
QString indRatISSQNToStr(TfscindRatISSQN valor);
TfscindRatISSQN StrToindRatISSQN(bool &ok, const QString &codigo);
QString indRegraToStr(TfscindRegra valor);
TfscindRegra StrToindRegra(bool &ok, const QString &codigo);
QString CodigoMPToStr(TfscCodigoMP valor);
TfscCodigoMP StrToCodigoMP(bool &ok, const QString &codigo);

} // namespace tavil::pos::fscCFe
