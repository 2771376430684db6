// What the files of the sale invoice's tax computation share: the includes and the rate and rounding
// helpers.
#pragma once

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"

#include <QVariant>

#include "backoffice/documents/sale/model/rateio_nfvenda.h"
#include "platform/core/format.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::sale {

using platform::MessageKind;
using platform::RoundingMode;

namespace calculo {

const Currency kCem(100);

// Cents-rounded: two decimals, halves away from zero.
inline Currency c2(Currency v)
{
    // Cents are reached from Currency's four decimals, so 1.8150 becomes 1.82 and -1.8150 becomes
    // -1.82.
    return v.rounded(2, RoundingMode::HalfAwayFromZero);
}

// v × taxa / 100, each step kept at four decimals (halves to even).
// The service withholdings, in percent: social security (INSS) and PIS, COFINS and CSLL together.
inline const Currency kRetencaoINSS = Currency(11);
// Raw values count ten-thousandths, so 46500 is 4.65.
inline const Currency kRetencaoPCC = Currency::fromRaw(46500);

// The product is taken before the division and the result is not cut to cents: pct(110.00, 1.65)
// gives 1.8150. Callers that need a money amount wrap it in c2.
inline Currency pct(Currency v, Currency taxa)
{
    return v.multiplied(taxa).divided(kCem);
}

inline Currency max0(Currency v)
{
    return v < Currency() ? Currency() : v;
}

inline bool sim(const QString &flag)
{
    return flag.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// Skips the first character, the goods' origin, and keeps the next two: "060" gives "60". The text
// is not trimmed, so the positions count from its very first character.
inline QString cst(const TLinhaImpostos &l)
{
    return l.CST.mid(1, 2);
}

inline bool cstEm(const TLinhaImpostos &l, std::initializer_list<const char *> codigos)
{
    const QString c = cst(l);
    for (const char *k : codigos)
        if (c == QLatin1String(k))
            return true;
    return false;
}

// Compares the whole trimmed code, since a CSOSN has no origin digit to skip as cst does.
inline bool csosnEm(const TLinhaImpostos &l, std::initializer_list<const char *> codigos)
{
    const QString c = l.CSOSN.trimmed();
    for (const char *k : codigos)
        if (c == QLatin1String(k))
            return true;
    return false;
}

// Carries the raw ten-thousandths, not the decimal value: 18.00 travels as 180000. Only moeda,
// which reads the same scale, should turn it back.
inline QVariant var(Currency v)
{
    return QVariant(qint64(v.raw()));
}

// An absent value becomes a null variant, which stays distinct from a stored zero until moeda
// reads both as zero.
inline QVariant var(const std::optional<Currency> &v)
{
    return v ? var(*v) : QVariant();
}

inline Currency moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromRaw(v.toLongLong());
}

// basesDaTaxa fills this by position, so swapping the two fields would silently exchange the ICMS
// and ST bases.
struct Bases
{
    Currency icms, st;
};

// DefineBaseCalculo over a rate code: the in-state, interstate and per-state bases.
inline Bases basesDaTaxa(const TTaxaUF &t, const QString &ufEmitente, const QString &ufDestino,
                         const QString &ufColuna)
{
    shared::TCalcBase calc;
    calc.base = var(t.BASE_ICMS);
    calc.baseFe = var(t.BASE_ICMSFE);
    calc.baseSt = var(t.BASE_ICMS_ST);
    calc.ufEmitente = ufEmitente;
    calc.ufDestino = ufDestino;
    // Without a state, or for a destination abroad ("EX"), there is no state column to read, so
    // the per-state bases stay unset.
    if (!ufDestino.isEmpty() && ufDestino != QLatin1String("EX")) {
        calc.bcIcmsUF = var(t.bcUf.value(ufColuna));
        calc.bcIcmsUFST = var(t.bcStUf.value(ufColuna));
    }
    calc = shared::DefineBaseCalculo(calc);
    return {moeda(calc.baseCalculada), moeda(calc.baseCalculadaST)};
}

// The reduction factor of the Paraná deferral (as a fraction num/den) for a line's rate.
inline bool fatorDiferimentoPR(Currency aliquota, const QString &idCti, std::int64_t &num, std::int64_t &den)
{
    // The denominator is written before a rate is matched, so on false it holds 10000 while num is
    // untouched; use the pair only after true. A rate of 18 gives 3333/10000, and 25 or 27 match
    // only together with their own rate code.
    den = 10000;
    if (aliquota == Currency(18))
        num = 3333;
    else if (aliquota == Currency(19))
        num = 3684;
    else if (aliquota == Currency::fromRaw(195000))
        num = 3846;
    else if (aliquota == Currency(27) && idCti.trimmed() == QLatin1String("D27")) {
        // This factor has seven digits, so the denominator must grow with it: 5555556/10000000 is
        // 0.5555556.
        num = 5555556;
        den = 10000000;
    } else if (aliquota == Currency(25) && idCti.trimmed() == QLatin1String("D25"))
        num = 5200;
    else
        return false;
    return true;
}

const QString kDifParcial = QStringLiteral("Diferimento Parcial - Artigo 28 do RICMS/PR. ");
const QString kDifTotal = QStringLiteral("Diferimento Total - Artigo 31 do RICMS/PR. ");
const QString kIcmsDiferido = QStringLiteral("Valor do ICMS Diferido - ");
// The percentages in this text and the next repeat kRetencaoINSS and kRetencaoPCC by hand, so a
// changed rate must be changed in both places.
const QString kRetINSS = QStringLiteral("RETENÇÃO PARA A PREVIDÊNCIA SOCIAL 11 % ");
const QString kRetPCC = QStringLiteral("RETENÇÃO 4,65% PIS-COFINS-CSLL ");
const QString kRetIRRF = QStringLiteral("RETENÇÃO IRRF ");

// The fragment must lie within one line; one that spans a line break is not found. The match is
// case-sensitive, and an empty fragment matches even an empty text.
inline bool contemLinha(const QString &texto, const QString &trecho)
{
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (const QString &l : linhas)
        if (l.contains(trecho))
            return true;
    return false;
}

// Adds without looking for duplicates; contemLinha is the test for a note that is already there.
inline QString adicionaLinha(const QString &texto, const QString &nova)
{
    if (texto.isEmpty())
        return nova;
    return texto + QLatin1Char('\n') + nova;
}

// The freight-payer rule: a carrier with freight makes the issuer pay it; without the carrier's CNPJ the
// freight is cleared.
inline void regraFrete(const TContextoImpostos &ctx, TCabecalhoImpostos &cab, TEstadoImpostos &estado,
                       std::vector<TAvisoImpostos> &avisos)
{
    // Must run before rateiaDespesas: a freight cleared here after the spreading would remain in
    // the lines while the header shows zero.
    if (!estado.transportadoraExibida || cab.VLR_FRETE <= Currency())
        return;
    // The notice appears only when the payer really changes, so a second run over the same header
    // stays silent on this point.
    if (cab.TIPO_FRETE != QLatin1String("0"))
        avisos.push_back({QStringLiteral("O campo \"Frete por conta\" será alterado para \"Emitente\"\r"
                                         "pois foi informado um valor de frete."),
                          MessageKind::Information});
    cab.TIPO_FRETE = QStringLiteral("0");
    estado.textoFrete = QStringLiteral("0-Emitente");
    // The payer set above stays "0" even when the freight is then cleared.
    if (ctx.transportadora.CNPJ.trimmed().isEmpty()) {
        avisos.push_back(
            {QStringLiteral("CNPJ do transportador está em branco ou \"Frete por conta\" diferente "
                            "de \"emitente\"\rO valor do frete será zerado"),
             MessageKind::Information});
        cab.VLR_FRETE = Currency();
    }
}

// Spreads the header discount; a discount above products and services is refused with the notice and 0.
inline void rateiaDesconto(std::vector<TLinhaImpostos> &linhas, TCabecalhoImpostos &cab,
                           std::vector<TAvisoImpostos> &avisos)
{
    Currency bruto;
    for (const auto &l : linhas)
        bruto += ValorBrutoLinha(l);
    // A discount equal to the gross is accepted. With 500.00 of gross, 500.00 passes, while 500.01
    // raises the notice and drops to zero; with no lines, any positive discount is refused.
    if (cab.VLR_DESC > Currency() && cab.VLR_DESC > bruto) {
        avisos.push_back(
            {QStringLiteral("Valor de Desconto maior que o total dos produtos."), MessageKind::Information});
        cab.VLR_DESC = Currency();
    }
    // Rounded before the spreading, so that the header and the lines start from the same cents
    // figure; a negative discount counts as zero.
    cab.VLR_DESC = c2(max0(cab.VLR_DESC));
    RateiaValor(linhas, cab.VLR_DESC, &TLinhaImpostos::VLR_DESC);
}

inline void rateiaDespesas(std::vector<TLinhaImpostos> &linhas, TCabecalhoImpostos &cab)
{
    cab.VLR_DESP = c2(max0(cab.VLR_DESP));
    cab.VLR_SEGURO = c2(max0(cab.VLR_SEGURO));
    cab.VLR_FRETE = c2(max0(cab.VLR_FRETE));
    RateiaValor(linhas, cab.VLR_DESP, &TLinhaImpostos::VLR_DESPESA);
    RateiaValor(linhas, cab.VLR_SEGURO, &TLinhaImpostos::VLR_SEGURO);
    RateiaValor(linhas, cab.VLR_FRETE, &TLinhaImpostos::VLR_FRETE);
}

inline Currency arredondaPreco(Currency v, int casas)
{
    // Currency holds four decimals, so a setting outside 0 to 4 is pulled to the nearest limit: 6
    // acts as 4 and -1 as 0.
    return v.rounded(std::clamp(casas, 0, 4), RoundingMode::HalfAwayFromZero);
}

} // namespace calculo
using namespace calculo;

} // namespace tavil::backoffice::sale
