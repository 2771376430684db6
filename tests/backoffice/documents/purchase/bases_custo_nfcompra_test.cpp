/*
 * Checks the helpers that work beside the purchase tax calculation: the unit cost of an item, the
 * codes that pack the ticked base options, the spreading of a typed ST base and value, a typed
 * ICMS and the presence indicator. Amounts are compared exactly, so rounding is part of what is
 * checked. The cost table starts from one common item and lets each case change it. The ST test
 * runs in sequence: the value is spread over lines that already carry their share of the base.
 */
#include <functional>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "impostos_compra_fixture.h"

namespace tavil::test::compra {
namespace {

using namespace backoffice::purchase;

// Gross value 10 x 5 = 50, with IPI 5 and ICMS 9 (18 % of 50) set as ready amounts; the expected
// costs below are all worked out from these three numbers.
TLinhaCompra itemCusto()
{
    TLinhaCompra l = item(1, "000", "18", "10", "5");
    l.VLR_IPI = Currency(5);
    l.VLR_ICMS = Currency(9);
    return l;
}

TEST(CustoUnitarioItem, TabelaDeCasos)
{
    // prepara receives the line, the parameters, the freight mode and the carrier's CNPJ by
    // reference and changes just what its case is about. custo is text with a decimal comma, read
    // by R.
    struct Caso
    {
        const char *nome;
        std::function<void(TLinhaCompra &, TParametrosCusto &, QString &, QString &)> prepara;
        const char *custo;
    };
    // The first row is the plain rule, 46 / 10 = 4,6. With bSubtrai_ICMS_Custo set the ICMS stays
    // in the cost, so 55 / 10 = 5,5.
    const std::vector<Caso> casos = {
        {"(50 + 5 - 9) / 10", [](auto &, auto &, auto &, auto &) {}, "4,6"},
        {"SUBTRAI_ICMS_CUSTO S", [](auto &, auto &p, auto &, auto &) { p.bSubtrai_ICMS_Custo = true; },
         "5,5"},
        {"conversor 12, OPERACAO 0", [](auto &l, auto &, auto &, auto &) { l.CONVERSOR = Currency(12); },
         "0,3833"},
        {"conversor 12, OPERACAO 1",
         [](auto &l, auto &, auto &, auto &) {
             // OPERACAO picks the direction of the conversion: 1 multiplies, 4,6 x 12 = 55,2, and
             // 0 divides, 4,6 / 12 = 0,3833, kept to four decimals.
             l.CONVERSOR = Currency(12);
             l.OPERACAO = 1;
         },
         "55,2"},
        {"frete com transportadora com CNPJ",
         [](auto &l, auto &, auto &, auto &) { l.VLR_FRETE = Currency(10); }, "5,6"},
        {"frete sem CNPJ da transportadora",
         [](auto &l, auto &, auto &, auto &cnpj) {
             // Freight of 10 would give (46 + 10) / 10 = 5,6 as in the row above; without a
             // carrier CNPJ it is left out.
             l.VLR_FRETE = Currency(10);
             cnpj.clear();
         },
         "4,6"},
        {"frete no modo 9",
         [](auto &l, auto &, auto &modo, auto &) {
             // The CNPJ is still filled here, so it is the mode that keeps the freight out.
             l.VLR_FRETE = Currency(10);
             modo = QStringLiteral("9-Sem Ocorrência de Transporte");
         },
         "4,6"},
        {"Simples interestadual a 12 % com interna 18 %: nada soma",
         [](auto &l, auto &p, auto &, auto &) {
             // For a Simples issuer the ICMS of 9 is not taken off, hence 55 / 10. The item's 12 %
             // is below the internal 18 %, so no rate difference is added.
             p.bEmitenteSimples = true;
             p.aliquotaInternaCusto = Currency(18);
             p.tipoInclusaoDifIcmsCusto = QStringLiteral("1");
             l.CFOP = QStringLiteral("2102");
             l.POR_ICMS = Currency(12);
         },
         "5,5"},
        {"Simples interestadual a 20 % com interna 18 %, modo 1",
         [](auto &l, auto &p, auto &, auto &) {
             // The item's rate exceeds the internal one by 2 points: 2 % of 50 is 1, and (55 + 1)
             // / 10 = 5,6.
             p.bEmitenteSimples = true;
             p.aliquotaInternaCusto = Currency(18);
             p.tipoInclusaoDifIcmsCusto = QStringLiteral("1");
             l.CFOP = QStringLiteral("2102");
             l.POR_ICMS = Currency(20);
         },
         "5,6"},
        {"CST 010 não subtrai o ICMS", [](auto &l, auto &, auto &, auto &) { l.CST = QStringLiteral("010"); },
         "5,5"},
        {"PIS e COFINS debitados",
         [](auto &l, auto &p, auto &, auto &) {
             // Both contributions come off together with the ICMS: (46 - 1 - 3) / 10 = 4,2.
             p.bDebitar_PisCofins_Custo = true;
             l.VLR_PIS = Currency(1);
             l.VLR_COFINS = Currency(3);
         },
         "4,2"},
    };
    // Line, parameters, mode and CNPJ are rebuilt for each case, so no change leaks into the next
    // one.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaCompra l = itemCusto();
        TParametrosCusto p;
        QString modo = QStringLiteral("0-Emitente"), cnpj = QStringLiteral("33.444.555/0001-66");
        c.prepara(l, p, modo, cnpj);
        const auto custo = CustoUnitarioItem(l, p, modo, cnpj);
        // The result is an optional; this must hold before it is dereferenced below.
        ASSERT_TRUE(custo.has_value());
        EXPECT_EQ(*custo, R(c.custo));
    }
}

TEST(CustoUnitarioItem, QuantidadeOuConversorZeroNaoTemCusto)
{
    // Quantity and converter can both act as divisors, so a zero in either gives an empty result
    // instead of a cost.
    TLinhaCompra l = itemCusto();
    l.QTD_ITEM = Currency();
    EXPECT_FALSE(CustoUnitarioItem(l, {}, QStringLiteral("0"), QString()).has_value());
    l = itemCusto();
    l.CONVERSOR = Currency();
    EXPECT_FALSE(CustoUnitarioItem(l, {}, QStringLiteral("0"), QString()).has_value());
}

TEST(CodigosDeBase, IcmsEIpi)
{
    // The code is a sum of bits, 40 = 32 + 8. Reading 45 and writing it back must lose none of
    // them.
    const TBasesICMS b40 = LeCodigoBase(40);
    EXPECT_TRUE(b40.frete);
    EXPECT_TRUE(b40.outrasDespesas);
    EXPECT_FALSE(b40.seguro || b40.impostoImportacao || b40.ipi || b40.desconto);
    TBasesICMS soIpi;
    soIpi.ipi = true;
    EXPECT_EQ(GravaCodigoBase(soIpi), 2);
    EXPECT_EQ(GravaCodigoBase(LeCodigoBase(45)), 45);

    const TBasesIPI b24 = LeCodigoBaseIPI(24);
    EXPECT_TRUE(b24.seguro);
    EXPECT_TRUE(b24.frete);
    EXPECT_FALSE(b24.outrasDespesas || b24.impostoImportacao || b24.desconto);
    EXPECT_EQ(GravaCodigoBaseIPI(b24), 24);
    TBasesIPI soDesconto;
    soDesconto.desconto = true;
    // The text form has one S or N per option, with the discount in the last place and insurance
    // and freight in the first two.
    EXPECT_EQ(MontaIncluirBaseIPI(soDesconto), QStringLiteral("NNNNS"));
    EXPECT_EQ(MontaIncluirBaseIPI(b24), QStringLiteral("SSNNN"));
}

TEST(STDigitado, BaseEValorRateadosNosItensDeST)
{
    std::vector<TLinhaCompra> l = {item(1, "010", "18", "3", "100"), item(2, "010", "18", "1", "100"),
                                   item(3, "000", "18", "7", "13")};
    l[0].CFOP = QStringLiteral("1403");
    l[1].CFOP = QStringLiteral("2403");
    const TLinhaCompra terceiro = l[2];
    RateiaBaseSTDigitada(l, Currency(100));
    EXPECT_EQ(l[0].VLR_BC_ICMS_ST_DG, Currency(75));
    EXPECT_EQ(l[1].VLR_BC_ICMS_ST_DG, Currency(25));
    EXPECT_EQ(l[0].INFORMA_ST, QStringLiteral("S"));
    EXPECT_EQ(l[0].POR_BC_ICMS_ST, Currency());
    EXPECT_EQ(l[2], terceiro);

    // The value follows the same proportion as the base: 20 x 75 / 100 = 15 and 20 x 25 / 100 = 5.
    RateiaValorSTDigitado(l, Currency(20), Currency(100));
    EXPECT_EQ(l[0].VLR_ICMS_ST_DG, Currency(15));
    EXPECT_EQ(l[1].VLR_ICMS_ST_DG, Currency(5));
    EXPECT_EQ(l[2], terceiro);

    const auto antes = l;
    RateiaValorSTDigitado(l, Currency(20), Currency()); // BASEICMSST 0 spreads nothing
    EXPECT_EQ(l, antes);
    std::vector<TLinhaCompra> zerados = {item(1, "010", "18", "0", "0")};
    zerados[0].CFOP = QStringLiteral("1403");
    const auto zeradosAntes = zerados;
    RateiaBaseSTDigitada(zerados, Currency(100)); // ST items of gross 0 spread nothing
    EXPECT_EQ(zerados, zeradosAntes);
}

TEST(ICMSDigitado, NoItemAtual)
{
    TLinhaCompra l = item(1);
    // The two typed amounts are stored as given; the rate still reads 18, which agrees with 9 /
    // 50.
    AplicaICMSDigitado(l, Currency(9), Currency(50));
    EXPECT_EQ(l.VLR_ICMS, Currency(9));
    EXPECT_EQ(l.VLR_BC_ICMS, Currency(50));
    EXPECT_EQ(l.POR_ICMS, Currency(18));
}

TEST(IndicadorPresenca, SoUmDoisTresENove)
{
    for (const char *t : {"1 - Operação presencial", "2 - Internet", "3 - Teleatendimento", "9 - Outros"})
        EXPECT_TRUE(IndicadorPresencaValido(QString::fromUtf8(t))) << t;
    // An empty text is refused as well, so a choice that was not made does not count as valid.
    for (const char *t : {"0 - Não se aplica (ex.: NF complementar ou de ajuste)",
                          "5 - Operação presencial, fora do estabelecimento;", ""})
        EXPECT_FALSE(IndicadorPresencaValido(QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace tavil::test::compra
