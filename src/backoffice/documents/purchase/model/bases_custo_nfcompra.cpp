/*
 * Packs tick boxes into integer codes and unpacks them, spreads typed ICMS-ST amounts over the
 * items and derives an item's unit cost. The two base codes are binary numbers with one digit per
 * box, so writer and reader must agree on the digit order. The ST spreads run in sequence: the
 * value is shared out by the base that the earlier spread wrote to the items.
 */
#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"

#include "shared/routines/text/text_layout.h"

namespace tavil::backoffice::purchase {

using platform::RoundingMode;

namespace {

QString bit(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

bool ligado(const QString &bits, int i)
{
    return bits.at(i) == QLatin1Char('1');
}

// A negative code counts as 0 and digits beyond the width are cut off, so ligado finds a character
// at each position: 34 in six digits is 100010.
QString bitsDe(int codigo, int digitos)
{
    return shared::CompletaEsquerda(shared::IntParaBinario(codigo < 0 ? 0 : codigo), digitos,
                                    QStringLiteral("0"))
        .right(digitos);
}

Currency bruto(const TLinhaCompra &l)
{
    return l.QTD_ITEM.multiplied(l.VLR_UNIT, RoundingMode::HalfAwayFromZero);
}

} // namespace

// The first box is the highest digit: freight and IPI ticked give 100010, which is 34.
int GravaCodigoBase(const TBasesICMS &b)
{
    return shared::BinarioParaInt(bit(b.frete) + bit(b.seguro) + bit(b.outrasDespesas) +
                                  bit(b.impostoImportacao) + bit(b.ipi) + bit(b.desconto));
}

int GravaCodigoBaseIPI(const TBasesIPI &b)
{
    return shared::BinarioParaInt(bit(b.seguro) + bit(b.frete) + bit(b.outrasDespesas) +
                                  bit(b.impostoImportacao) + bit(b.desconto));
}

TBasesICMS LeCodigoBase(int codigo)
{
    const QString s = bitsDe(codigo, 6);
    return {ligado(s, 0), ligado(s, 1), ligado(s, 2), ligado(s, 3), ligado(s, 4), ligado(s, 5)};
}

// Insurance comes before freight here, unlike in the ICMS code: 8 is 01000 and means freight,
// while LeCodigoBase reads 8 as 001000, other expenses.
TBasesIPI LeCodigoBaseIPI(int codigo)
{
    const QString s = bitsDe(codigo, 5);
    return {ligado(s, 0), ligado(s, 1), ligado(s, 2), ligado(s, 3), ligado(s, 4)};
}

QString MontaIncluirBaseIPI(const TBasesIPI &b)
{
    QString s;
    for (const bool v : {b.seguro, b.frete, b.outrasDespesas, b.impostoImportacao, b.desconto})
        s += v ? QLatin1Char('S') : QLatin1Char('N');
    return s;
}

// The leading digit plays no part, so 1403 and 2403 both pass as 403; an ending that is not a
// number fails.
bool ItemComICMSST(const TLinhaCompra &linha)
{
    const QString cfop = shared::CompletaEsquerda(linha.CFOP.trimmed(), 4, QStringLiteral("0"));
    bool ok = false;
    const int n = cfop.right(3).toInt(&ok);
    return ok && n >= 401 && n <= 415;
}

void RateiaBaseSTDigitada(std::vector<TLinhaCompra> &linhas, Currency baseIcmsSt)
{
    Currency soma;
    for (const auto &l : linhas)
        if (ItemComICMSST(l))
            soma += bruto(l);
    if (soma.isZero())
        return;
    for (auto &l : linhas) {
        if (!ItemComICMSST(l))
            continue;
        // Multiplying before dividing keeps digits that a rounded share would lose: 90 over gross
        // values of 10 and 20 gives 30 and 60.
        l.VLR_BC_ICMS_ST_DG = baseIcmsSt.multiplied(bruto(l), RoundingMode::HalfAwayFromZero)
                                  .divided(soma, RoundingMode::HalfAwayFromZero);
        l.POR_BC_ICMS_ST = Currency();
        l.INFORMA_ST = QStringLiteral("S");
    }
}

// Needs RateiaBaseSTDigitada to have run with the same base: value 18, base 90 and an item base of
// 30 give 6.
void RateiaValorSTDigitado(std::vector<TLinhaCompra> &linhas, Currency valorIcmsSt, Currency baseIcmsSt)
{
    if (baseIcmsSt.isZero())
        return;
    for (auto &l : linhas) {
        if (!ItemComICMSST(l))
            continue;
        l.VLR_ICMS_ST_DG = valorIcmsSt.multiplied(l.VLR_BC_ICMS_ST_DG, RoundingMode::HalfAwayFromZero)
                               .divided(baseIcmsSt, RoundingMode::HalfAwayFromZero);
        l.INFORMA_ST = QStringLiteral("S");
    }
}

void AplicaICMSDigitado(TLinhaCompra &linha, Currency vlrIcms, Currency baseIcms)
{
    linha.VLR_ICMS = vlrIcms;
    linha.VLR_BC_ICMS = baseIcms;
    // A base of 0 or less leaves POR_ICMS as it was.
    if (baseIcms > Currency())
        linha.POR_ICMS = vlrIcms.divided(baseIcms, RoundingMode::HalfAwayFromZero)
                             .multiplied(Currency(100), RoundingMode::HalfAwayFromZero);
}

std::optional<Currency> CustoUnitarioItem(const TLinhaCompra &l, const TParametrosCusto &p,
                                          const QString &modoFrete, const QString &cnpjTransportadora)
{
    if (l.QTD_ITEM.isZero() || l.CONVERSOR.isZero())
        return std::nullopt;
    const Currency d = l.POR_ICMS - p.aliquotaInternaCusto;
    Currency c = l.VLR_TOTAL + l.VLR_SEGURO + l.VLR_DESPESA + l.VLR_IPI + l.VLR_FCP_ST;
    if (!modoFrete.startsWith(QLatin1Char('9')) && !cnpjTransportadora.trimmed().isEmpty())
        c += l.VLR_FRETE;
    c += l.VLR_ICMS_ST;
    if (p.bEmitenteSimples && l.CFOP.trimmed().startsWith(QLatin1Char('2')) &&
        p.aliquotaInternaCusto > Currency() && d > Currency() &&
        p.tipoInclusaoDifIcmsCusto != QLatin1String("0")) {
        // Type 2 takes the rate difference on the cost gathered so far, the others on VLR_TOTAL:
        // with d at 6, a cost of 110 and a VLR_TOTAL of 100, the addition is 6.60 or 6.00.
        const Currency sobre = p.tipoInclusaoDifIcmsCusto == QLatin1String("2") ? c : l.VLR_TOTAL;
        c += sobre.multiplied(d, RoundingMode::HalfAwayFromZero)
                 .divided(Currency(100), RoundingMode::HalfAwayFromZero);
    }
    if (p.bDebitar_PisCofins_Custo)
        c -= l.VLR_PIS + l.VLR_COFINS;
    const QString cst = l.CST.mid(1, 2);
    if (!p.bEmitenteSimples && !p.bSubtrai_ICMS_Custo && cst != QLatin1String("10") &&
        cst != QLatin1String("30") && cst != QLatin1String("70"))
        c -= l.VLR_ICMS;
    // Cost 120, quantity 2 and converter 12 give 120 / 24 = 5 here, but 120 × 12 / 2 = 720 for
    // OPERACAO 1.
    if (l.OPERACAO != 1)
        return c.divided(l.CONVERSOR.multiplied(l.QTD_ITEM, RoundingMode::HalfAwayFromZero),
                         RoundingMode::HalfAwayFromZero);
    return c.multiplied(l.CONVERSOR, RoundingMode::HalfAwayFromZero)
        .divided(l.QTD_ITEM, RoundingMode::HalfAwayFromZero);
}

bool IndicadorPresencaValido(const QString &textoIndPres)
{
    // Empty text or a leading letter converts to 0 and is refused.
    const int n = textoIndPres.left(1).toInt();
    return n == 1 || n == 2 || n == 3 || n == 9;
}

} // namespace tavil::backoffice::purchase
