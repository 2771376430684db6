/*
 * Converts four enums to and from their CF-e code texts, with one constant table for each. Reading
 * hands the table to the shared TextoToEnum; writing walks the same table in codigoDe. The tax
 * regime differs: its table serves reading only, because two of its codes mean one value, and its
 * text is chosen directly.
 */
#include "pos/sat/cfe_codes.h"

#include "fiscal/enums/conversion.h"

namespace tavil::pos::fscCFe {

using fiscal::CodeRow;
using fiscal::TextoToEnum;

namespace {

// "0" is read as the normal regime too; the normal regime is the table's first row so that an unknown
// code reads as it.
constexpr CodeRow<TfscRegTrib> kRegTribLeitura[] = {{"3", TfscRegTrib::RTRegimeNormal},
                                                    {"0", TfscRegTrib::RTRegimeNormal},
                                                    {"1", TfscRegTrib::RTSimplesNacional}};
// Row order matters in these tables: the first row is also the result for an unknown code, here
// irSim with ok false.
constexpr CodeRow<TfscindRatISSQN> kRatISSQN[] = {{"S", TfscindRatISSQN::irSim},
                                                  {"N", TfscindRatISSQN::irNao}};
constexpr CodeRow<TfscindRegra> kRegra[] = {{"A", TfscindRegra::irArredondamento},
                                            {"T", TfscindRegra::irTruncamento}};
// The codes have gaps, so they cannot be computed from the enum's position: mpValeAlimentacao is
// at position 5 but has the code "10". An unknown code reads as mpDinheiro, the first row.
constexpr CodeRow<TfscCodigoMP> kCodigoMP[] = {
    {"01", TfscCodigoMP::mpDinheiro},         {"02", TfscCodigoMP::mpCheque},
    {"03", TfscCodigoMP::mpCartaodeCredito},  {"04", TfscCodigoMP::mpCartaodeDebito},
    {"05", TfscCodigoMP::mpCreditoLoja},      {"10", TfscCodigoMP::mpValeAlimentacao},
    {"11", TfscCodigoMP::mpValeRefeicao},     {"12", TfscCodigoMP::mpValePresente},
    {"13", TfscCodigoMP::mpValeCombustivel},  {"15", TfscCodigoMP::mpBoletoBancario},
    {"16", TfscCodigoMP::mpDepositoBancario}, {"17", TfscCodigoMP::mpPagamentoInstantaneo},
    {"18", TfscCodigoMP::mpTransfBancario},   {"19", TfscCodigoMP::mpProgramaFidelidade},
    {"90", TfscCodigoMP::mpSemPagamento},     {"99", TfscCodigoMP::mpOutros}};

template <typename E, std::size_t N> QString codigoDe(E valor, const CodeRow<E> (&tabela)[N])
{
    for (const CodeRow<E> &linha : tabela) {
        if (linha.value == valor)
            return QString::fromLatin1(linha.code);
    }
    // Reached when no row holds the value, for example a number cast to the enum.
    return {};
}

} // namespace

QString RegTribToStr(TfscRegTrib valor)
{
    // Not a round trip for "0": it reads as RTRegimeNormal, which is written back as "3".
    return valor == TfscRegTrib::RTSimplesNacional ? QStringLiteral("1") : QStringLiteral("3");
}

TfscRegTrib StrToRegTrib(bool &ok, const QString &codigo)
{
    return TextoToEnum(ok, codigo, kRegTribLeitura);
}

QString indRatISSQNToStr(TfscindRatISSQN valor)
{
    return codigoDe(valor, kRatISSQN);
}

TfscindRatISSQN StrToindRatISSQN(bool &ok, const QString &codigo)
{
    return TextoToEnum(ok, codigo, kRatISSQN);
}

QString indRegraToStr(TfscindRegra valor)
{
    return codigoDe(valor, kRegra);
}

TfscindRegra StrToindRegra(bool &ok, const QString &codigo)
{
    return TextoToEnum(ok, codigo, kRegra);
}

QString CodigoMPToStr(TfscCodigoMP valor)
{
    return codigoDe(valor, kCodigoMP);
}

TfscCodigoMP StrToCodigoMP(bool &ok, const QString &codigo)
{
    return TextoToEnum(ok, codigo, kCodigoMP);
}

} // namespace tavil::pos::fscCFe
