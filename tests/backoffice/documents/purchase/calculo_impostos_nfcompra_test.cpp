/*
 * Runs the whole purchase tax calculation on small invoices and compares lines, header totals,
 * warnings and panel flags with hand-worked amounts. A test takes a fresh context, state, lines
 * and header, changes what it needs and passes them to CalculaImpostos, which hands back a result
 * with its own lines and header. The table casos() feeds the parametrized test; the later tests
 * cover discounts, freight, typed bases, XML import and documents without value. Several feed the
 * result back into a second calculation, because recalculating a document must not change its
 * amounts or repeat its texts.
 */
#include <functional>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/bases_custo_nfcompra.h"
#include "impostos_compra_fixture.h"

namespace tavil::test::compra {
namespace {

using backoffice::purchase::TCalculoImpostosNFCompra;
using backoffice::purchase::TProdutoCompra;
using backoffice::purchase::TResultadoCompra;

// Amounts expected on one line, as decimal-comma text read by R: ICMS base and value, ST base and
// value, IPI, and desonerated ICMS. The order matters, since the table fills the fields by
// position.
struct Esperado
{
    const char *bcIcms, *icms, *bcSt, *st, *ipi, *deso;
};

// One row of the table. prepara may change the context, the state, the lines and the header before
// the calculation; itens needs one entry for each line it creates, in the same order.
struct Caso
{
    const char *nome;
    std::function<void(TContextoCompra &, TEstadoCompra &, std::vector<TLinhaCompra> &, TCabecalhoCompra &)>
        prepara;
    std::vector<Esperado> itens;
    // header: BASEICMS, VLR_ICMS, BASEICMSST, VLR_ICMS_ST, VLR_IPI, VLR_TOTAL; deferred and desonerated
    // totals
    const char *baseIcms, *vlrIcms, *baseSt, *vlrSt, *vlrIpi, *total, *diferido, *desonerado;
};

// Puts issuer, supplier and the state of the document all in PR, which the partial deferral cases
// below rely on.
void paranaense(TContextoCompra &c, TEstadoCompra &e)
{
    c.emitente.UF = QStringLiteral("PR");
    c.fornecedor.UF = QStringLiteral("PR");
    e.sEstado = QStringLiteral("PR");
}

const std::vector<Caso> &casos()
{
    // Built once, on the first call, so the list is ready whether the suite's range or a test body
    // asks for it first. The rows keep their position, which is the test parameter.
    static const std::vector<Caso> k = {
        {"CST 000 a 18 %",
         [](auto &, auto &, auto &l, auto &) { l = {item(1)}; },
         {{"100", "18", "0", "0", "0", "0"}},
         "100",
         "18",
         "0",
         "0",
         "0",
         "100",
         "0",
         "0"},
        {"Paraná, CST 000 a 18 %, classe sem diferimento: alíquota 12,0000",
         [](auto &c, auto &e, auto &l, auto &) {
             // Of the 18 % due on 100, 12 stays as ICMS and the other 6 is reported as deferred.
             // The document total is not reduced by the deferred part.
             paranaense(c, e);
             l = {item(1)};
         },
         {{"100", "12", "0", "0", "0", "0"}},
         "100",
         "12",
         "0",
         "0",
         "0",
         "100",
         "6",
         "0"},
        {"Natureza de consumo não difere",
         [](auto &c, auto &e, auto &l, auto &) {
             paranaense(c, e);
             // Still inside PR, but the description of the operation marks it as consumption, so
             // the full 18 is due and nothing is deferred.
             c.natureza->DESCRICAO = QStringLiteral("COMPRA PARA CONSUMO");
             l = {item(1)};
         },
         {{"100", "18", "0", "0", "0", "0"}},
         "100",
         "18",
         "0",
         "0",
         "0",
         "100",
         "0",
         "0"},
        {"Paraná, CST 051 com POR_DIF 33,33; o item seguinte sem diferimento tem base x alíquota",
         [](auto &c, auto &e, auto &l, auto &) {
             paranaense(c, e);
             c.taxas.emplace("D33", taxa("D33", "33,33"));
             c.produtos[1] = TProdutoCompra{std::nullopt, Currency(), QStringLiteral("D33")};
             c.produtos[2] = TProdutoCompra{std::nullopt, Currency(), QStringLiteral("D33")};
             l = {item(1, "051"), item(2, "000")};
         },
         {{"100", "12", "0", "0", "0", "0"}, {"100", "18", "0", "0", "0", "0"}},
         "200",
         "30",
         "0",
         "0",
         "0",
         "200",
         "6",
         "0"},
        {"ICMS-ST com MVA 40 % vindo de MG; sem base de ST o ST é 0",
         [](auto &c, auto &e, auto &l, auto &) {
             e.sEstado = QStringLiteral("MG");
             c.fornecedor.UF = QStringLiteral("MG");
             c.taxas.emplace("S00", taxa("S00", "0", "0"));
             c.produtos[1] = TProdutoCompra{std::nullopt, Currency(40), QString()};
             c.produtos[2] = TProdutoCompra{std::nullopt, Currency(40), QStringLiteral("S00")};
             l = {item(1, "010", "12"), item(2, "010", "12")};
             l[0].ALIQ_ST_DEST = l[1].ALIQ_ST_DEST = Currency(18);
         },
         {{"100", "12", "140", "13,2", "0", "0"}, {"100", "12", "0", "0", "0", "0"}},
         "200",
         "24",
         "140",
         "13,2",
         "0",
         "213,2",
         "0",
         "0"},
        {"CST 060 sem ST digitado fica fora dos totais de ST",
         [](auto &c, auto &, auto &l, auto &) {
             // The line arrives with an ST base and value already filled. As they are not marked
             // as typed, the calculation clears them, so they reach neither the line's result nor
             // the header.
             c.produtos[1] = TProdutoCompra{std::nullopt, Currency(40), QString()};
             l = {item(1, "060")};
             l[0].VLR_BC_ICMS_ST = Currency(50);
             l[0].VLR_ICMS_ST = Currency(5);
         },
         {{"100", "18", "0", "0", "0", "0"}},
         "100",
         "18",
         "0",
         "0",
         "0",
         "100",
         "0",
         "0"},
        {"IPI 10 % com CODIGO_BASE_IPI 24 (seguro e frete na base)",
         [](auto &, auto &, auto &l, auto &cab) {
             // The IPI base is 100 + 10 + 5 = 115, so the tax is 11,5. The ICMS base stays at 100
             // because only the IPI code was set. The total adds everything: 100 + 10 + 5 + 11,5 =
             // 126,5.
             l = {item(1)};
             l[0].POR_IPI = Currency(10);
             cab.CODIGO_BASE_IPI = 24;
             cab.VLR_FRETE = Currency(10);
             cab.VLR_SEGURO = Currency(5);
         },
         {{"100", "18", "0", "0", "11,5", "0"}},
         "100",
         "18",
         "0",
         "0",
         "11,5",
         "126,5",
         "0",
         "0"},
        {"Importação com declaração: II e despesas aduaneiras na base, ICMS por dentro",
         [](auto &c, auto &, auto &l, auto &cab) {
             // The import amounts bring the value to 100 + 20 + 5 = 125. The ICMS is part of its
             // own base, so the base is 125 / (1 - 0,18) = 152,44 and the tax 27,44. The document
             // total stays at 125, as the ICMS is already inside the price.
             c.declaracoes[1] = {Currency(20), Currency(5)};
             cab.CODIGO_BASE = 4;
             l = {item(1)};
         },
         {{"152,44", "27,44", "0", "0", "0", "0"}},
         "152,44",
         "27,44",
         "0",
         "0",
         "0",
         "125",
         "0",
         "0"},
        {"CST 010 perde o motivo da desoneração",
         [](auto &, auto &, auto &l, auto &) {
             // The incoming desonerated value of 5 must be dropped, otherwise it would show on the
             // line and be carried to the header. That the reason itself is emptied is checked in
             // a test of its own below.
             l = {item(1, "010")};
             l[0].ID_MOTIVO_DESO = 9;
             l[0].VLR_ICM_DESO = Currency(5);
         },
         {{"100", "18", "0", "0", "0", "0"}},
         "100",
         "18",
         "0",
         "0",
         "0",
         "100",
         "0",
         "0"},
        {"CST 040 com motivo: desonerado = bruto x alíquota - ICMS",
         [](auto &, auto &, auto &l, auto &) {
             // With 0 % of the base taxed the ICMS is 0, so the whole 100 x 18 % = 18 counts as
             // desonerated. Here it is also taken off the document total: 100 - 18 = 82.
             l = {item(1, "040")};
             l[0].POR_BC_ICMS = Currency();
             l[0].ID_MOTIVO_DESO = 7;
         },
         {{"0", "0", "0", "0", "0", "18"}},
         "0",
         "0",
         "0",
         "0",
         "0",
         "82",
         "0",
         "18"},
    };
    return k;
}

// The parameter is an index into casos(), not the case itself, so a failure is identified by the
// case name given to SCOPED_TRACE.
class CalculoCompra : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(CalculoCompra, ItensECabecalho)
{
    const Caso &caso = casos()[GetParam()];
    SCOPED_TRACE(caso.nome);
    TContextoCompra ctx = contexto();
    TEstadoCompra est = estado();
    std::vector<TLinhaCompra> linhas;
    TCabecalhoCompra cab;
    caso.prepara(ctx, est, linhas, cab);
    const TResultadoCompra r = TCalculoImpostosNFCompra(ctx).CalculaImpostos(linhas, cab, est);
    // Stops here when the number of lines differs; the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(r.linhas.size(), caso.itens.size());
    for (std::size_t i = 0; i < caso.itens.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &l = r.linhas[i];
        const auto &e = caso.itens[i];
        EXPECT_EQ(l.VLR_BC_ICMS, R(e.bcIcms));
        EXPECT_EQ(l.VLR_ICMS, R(e.icms));
        EXPECT_EQ(l.VLR_BC_ICMS_ST, R(e.bcSt));
        EXPECT_EQ(l.VLR_ICMS_ST, R(e.st));
        EXPECT_EQ(l.VLR_IPI, R(e.ipi));
        EXPECT_EQ(l.VLR_ICM_DESO, R(e.deso));
    }
    EXPECT_EQ(r.cabecalho.BASEICMS, R(caso.baseIcms));
    EXPECT_EQ(r.cabecalho.VLR_ICMS, R(caso.vlrIcms));
    EXPECT_EQ(r.cabecalho.BASEICMSST, R(caso.baseSt));
    EXPECT_EQ(r.cabecalho.VLR_ICMS_ST, R(caso.vlrSt));
    EXPECT_EQ(r.cabecalho.VLR_IPI, R(caso.vlrIpi));
    EXPECT_EQ(r.cabecalho.VLR_TOTAL, R(caso.total));
    EXPECT_EQ(r.icmsDiferido, R(caso.diferido));
    EXPECT_EQ(r.icmsDesonerado, R(caso.desonerado));
}

// The range follows the size of the table, so a new row runs without further change. The prefix
// names this suite Casos/CalculoCompra, which keeps it apart from the plain tests that also use
// the name CalculoCompra.
INSTANTIATE_TEST_SUITE_P(Casos, CalculoCompra, ::testing::Range<std::size_t>(0, casos().size()));

// Complements the table row for CST 010: the reason must come back empty, not merely with a zero
// amount beside it.
TEST(CalculoCompra, CST010PerdeMotivo)
{
    TContextoCompra ctx = contexto();
    auto l = item(1, "010");
    l.ID_MOTIVO_DESO = 9;
    const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos({l}, {}, estado());
    EXPECT_FALSE(r.linhas[0].ID_MOTIVO_DESO.has_value());
}

TEST(CalculoCompra, SoServicosISSERetencoes)
{
    TContextoCompra ctx = contexto();
    // Turns on all three retentions for the operation; the texts and rates checked below depend on
    // them.
    ctx.natureza->RET_PIS_COF_CSLL = ctx.natureza->RET_INSS = ctx.natureza->RET_IRRF = QStringLiteral("S");
    // The first field is what makes product 1 a service here: its 1000 goes to VLR_TOTSERV and
    // pays ISS of 5 %, which is 50, instead of ICMS.
    ctx.produtos[1] = TProdutoCompra{9, Currency(), QString()};
    TLinhaCompra l = item(1, "000", "0", "1", "1000");
    const TCalculoImpostosNFCompra calc(ctx);
    auto r = calc.CalculaImpostos({l}, {}, estado());
    // The second pass checks the recalculated result against the same numbers, so amounts must not
    // pile up and each retention text must still appear once.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto &c = r.cabecalho;
        EXPECT_EQ(c.VLR_ISS, Currency(50));
        EXPECT_EQ(c.BASEISS, Currency(1000));
        EXPECT_EQ(c.VLR_ICMS, Currency());
        EXPECT_EQ(c.VLR_IPI, Currency());
        EXPECT_EQ(c.VLR_ICMS_ST, Currency());
        EXPECT_EQ(c.VLR_TOTSERV, Currency(1000));
        // The retentions are withheld from the payment, not added to the document's total.
        EXPECT_EQ(c.VLR_TOTAL, Currency(1000));
        EXPECT_EQ(c.RET_IRRF, Currency(15));
        // Line and header do not use the same units. On the line, ALIQ_ISS, RET_INSS and RET_CSLL
        // hold rates, with the amounts 110,00 and 46,50 appearing in the text, while RET_IRRF
        // holds the amount, 1000 x 1,5 % = 15. BASEISS is 100 on the line against 1000 in the
        // header.
        EXPECT_EQ(r.linhas[0].ALIQ_ISS, Currency(5));
        EXPECT_EQ(r.linhas[0].BASEISS, Currency(100));
        EXPECT_EQ(r.linhas[0].RET_INSS, Currency(11));
        EXPECT_EQ(r.linhas[0].RET_CSLL, R("4,65"));
        EXPECT_EQ(r.linhas[0].RET_IRRF, Currency(15));
        const QStringList linhas = c.INF_COMP_FIXA.split(QLatin1Char('\n'));
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("RETENÇÃO PARA A PREVIDÊNCIA SOCIAL 11 % R$ 110,00"),
                                       QStringLiteral("RETENÇÃO 4,65% PIS-COFINS-CSLL R$ 46,50"),
                                       QStringLiteral("RETENÇÃO IRRF 1,5% R$ 15,00")}));
        r = calc.CalculaImpostos(r.linhas, r.cabecalho, estado());
    }
}

// The document total takes each item discount off once: the header's products and services totals are the
// lines' gross values and VLR_DESC is subtracted from them.
TEST(CalculoCompra, DescontoSaiUmaVezDoTotal)
{
    // Expected header amounts for one discount scenario. linhaRetencao defaults to an empty text,
    // which makes the loop skip the check of the complementary text.
    struct Linha
    {
        const char *nome;
        std::function<void(TContextoCompra &, std::vector<TLinhaCompra> &, TCabecalhoCompra &)> prepara;
        const char *totProd, *totServ, *desc, *total, *retIrrf;
        const char *linhaRetencao = ""; // a line the complementary text must hold
    };
    // Gives the line its discount and takes it off VLR_TOTAL, so the line enters the calculation
    // already net. This is what would let a discount be subtracted twice if the header were summed
    // from net lines.
    const auto comDesconto = [](int num, const char *qtd, const char *unit, const char *desc) {
        TLinhaCompra l = item(num, "000", "18", qtd, unit);
        l.VLR_DESC = R(desc);
        l.VLR_TOTAL -= l.VLR_DESC;
        return l;
    };
    const std::vector<Linha> casos = {
        {"4 x 10,00 com desconto 2,00 e 1 x 120,00; frete, seguro, despesas e FCP-ST",
         [&](auto &, auto &l, auto &cab) {
             l = {comDesconto(1, "4", "10", "2"), item(2, "000", "18", "1", "120")};
             l[1].VLR_FCP_ST = R("1,8");
             cab.VLR_FRETE = Currency(7);
             cab.VLR_SEGURO = Currency(1);
             cab.VLR_DESP = R("0,5");
         },
         "160", "0", "2", "168,3", "0"},
        {"Só produtos, dois descontos",
         [&](auto &, auto &l, auto &) { l = {comDesconto(1, "10", "10", "5"), comDesconto(2, "1", "50", "2,5")}; },
         "150", "0", "7,5", "142,5", "0"},
        {"Serviço com desconto: retenções sobre o líquido, IRRF sobre o bruto",
         [&](auto &c, auto &l, auto &) {
             // The two bases differ: 4,65 % is taken on the net 900, giving 41,85, while IRRF uses
             // the gross 1000, giving 15.
             c.natureza->RET_PIS_COF_CSLL = c.natureza->RET_INSS = c.natureza->RET_IRRF = QStringLiteral("S");
             c.produtos[1] = TProdutoCompra{9, Currency(), QString()};
             l = {comDesconto(1, "1", "1000", "100")};
         },
         "0", "1000", "100", "900", "15", "RETENÇÃO 4,65% PIS-COFINS-CSLL R$ 41,85"},
        {"Produto e serviço, cada um com desconto",
         [&](auto &c, auto &l, auto &) {
             // Product 2 is the service, so the gross values split into 100 and 200, and the total
             // is 300 - 30 = 270. IRRF counts the service alone: 200 x 1,5 % = 3.
             c.produtos[2] = TProdutoCompra{9, Currency(), QString()};
             l = {comDesconto(1, "2", "50", "10"), comDesconto(2, "1", "200", "20")};
         },
         "100", "200", "30", "270", "3"},
    };
    for (const Linha &t : casos) {
        SCOPED_TRACE(t.nome);
        TContextoCompra ctx = contexto();
        std::vector<TLinhaCompra> linhas;
        TCabecalhoCompra cab;
        t.prepara(ctx, linhas, cab);
        const TCalculoImpostosNFCompra calc(ctx);
        auto r = calc.CalculaImpostos(linhas, cab, estado());
        // On the second pass the lines and the header discount are already calculated ones, which
        // is where a discount taken off again would show.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            const auto &c = r.cabecalho;
            EXPECT_EQ(c.VLR_TOTPROD, R(t.totProd));
            EXPECT_EQ(c.VLR_TOTSERV, R(t.totServ));
            EXPECT_EQ(c.VLR_DESC, R(t.desc));
            EXPECT_EQ(c.VLR_TOTAL, R(t.total));
            EXPECT_EQ(c.RET_IRRF, R(t.retIrrf));
            if (*t.linhaRetencao)
                EXPECT_TRUE(c.INF_COMP_FIXA.split(QLatin1Char('\n')).contains(QString::fromUtf8(t.linhaRetencao)))
                    << c.INF_COMP_FIXA.toStdString();
            r = calc.CalculaImpostos(r.linhas, r.cabecalho, estado());
        }
    }
}

TEST(CalculoCompra, FreteRateadoAteOCentavo)
{
    TContextoCompra ctx = contexto();
    TCabecalhoCompra cab;
    // Three equal lines get 10 / 3 = 3,33 each, which adds up to 9,99; the shares must still close
    // on the header's 10.
    cab.VLR_FRETE = Currency(10);
    const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos(
        {item(1, "000", "18", "1", "10"), item(2, "000", "18", "1", "10"), item(3, "000", "18", "1", "10")},
        cab, estado());
    // The cent the rounding leaves over goes to the first line, as the form's own spreading gives it.
    EXPECT_EQ(r.linhas[0].VLR_FRETE, R("3,34"));
    EXPECT_EQ(r.linhas[1].VLR_FRETE, R("3,33"));
    EXPECT_EQ(r.linhas[2].VLR_FRETE, R("3,33"));
    EXPECT_EQ(r.cabecalho.VLR_TOTAL, Currency(40));
    EXPECT_TRUE(r.avisos.empty()); // no carrier, no warning
}

// An item whose ICMS base was typed closes the ICMS-base panel: from that item on freight, insurance, other
// expenses, IPI and import tax enter no base and the header keeps only the discount box; an item with its
// IPI typed as a value (no rate) closes the IPI-base panel.
TEST(CalculoCompra, BaseDigitadaFechaOsPaineisDeBase)
{
    TContextoCompra ctx = contexto();
    ctx.fornecedor.CNPJ = QStringLiteral("123.456.789-01"); // no taxpayer: the ticked boxes add to the base
    ctx.fornecedor.INSC_ESTAD.clear();
    TCabecalhoCompra cab;
    cab.VLR_FRETE = Currency(20);
    backoffice::purchase::TBasesICMS marcadas;
    marcadas.frete = marcadas.seguro = marcadas.outrasDespesas = marcadas.ipi = marcadas.impostoImportacao =
        marcadas.desconto = true;
    cab.CODIGO_BASE = backoffice::purchase::GravaCodigoBase(marcadas);
    // Works on a copy of the lines and sets the taxed part of the base to 100 %, so the expected
    // bases are full amounts. cab is captured by reference and stays unchanged, so all three runs
    // start from the same ticked boxes.
    const auto calcula = [&](const std::vector<TLinhaCompra> &linhas) {
        std::vector<TLinhaCompra> l = linhas;
        for (auto &x : l)
            x.POR_BC_ICMS = Currency(100);
        return TCalculoImpostosNFCompra(ctx).CalculaImpostos(l, cab, estado());
    };

    const TResultadoCompra automatico = calcula({item(1), item(2)});
    EXPECT_TRUE(automatico.baseIcmsLiberada);
    EXPECT_TRUE(automatico.baseIpiLiberada);
    EXPECT_EQ(automatico.cabecalho.CODIGO_BASE, cab.CODIGO_BASE);
    EXPECT_EQ(automatico.linhas[1].VLR_BC_ICMS, Currency(110)); // 100,00 and its freight share

    TLinhaCompra digitada = item(1);
    digitada.VLR_BC_ICMS_DG = QStringLiteral("S");
    digitada.VLR_BC_ICMS = Currency(80);
    const TResultadoCompra r = calcula({digitada, item(2)});
    EXPECT_FALSE(r.baseIcmsLiberada);
    EXPECT_TRUE(r.baseIpiLiberada);
    const backoffice::purchase::TBasesICMS ficaram =
        backoffice::purchase::LeCodigoBase(r.cabecalho.CODIGO_BASE);
    EXPECT_FALSE(ficaram.frete || ficaram.seguro || ficaram.outrasDespesas || ficaram.ipi ||
                 ficaram.impostoImportacao);
    EXPECT_TRUE(ficaram.desconto);
    // The freight is still shared out, 20 / 2 = 10 for each line; it is just no longer added to
    // the ICMS base.
    EXPECT_EQ(r.linhas[1].VLR_FRETE, Currency(10));
    EXPECT_EQ(r.linhas[1].VLR_BC_ICMS, Currency(100)); // the freight no longer enters the base

    // Value without a rate, the sign of a typed IPI. The 5 must survive the calculation, and the
    // ICMS panel must stay open, since the two panels close independently.
    TLinhaCompra ipiEmValor = item(2);
    ipiEmValor.VLR_IPI = Currency(5);
    const TResultadoCompra ipi = calcula({item(1), ipiEmValor});
    EXPECT_FALSE(ipi.baseIpiLiberada);
    EXPECT_TRUE(ipi.baseIcmsLiberada);
    EXPECT_EQ(ipi.linhas[1].VLR_IPI, Currency(5));
}

TEST(CalculoCompra, DuasVezesUmaLinhaDeDiferido)
{
    TContextoCompra ctx = contexto();
    TEstadoCompra est = estado();
    paranaense(ctx, est);
    TCabecalhoCompra cab;
    // Text already in the field must stay in front, with the deferral note added after it.
    cab.INF_COMP_FIXA = QStringLiteral("Texto do usuário");
    const TCalculoImpostosNFCompra calc(ctx);
    auto r = calc.CalculaImpostos({item(1)}, cab, est);
    // The lines going in now already carry the reduced ICMS. The result must remain 12 with 6
    // deferred, and the note must be there once, not twice.
    r = calc.CalculaImpostos(r.linhas, r.cabecalho, est);
    EXPECT_EQ(r.cabecalho.INF_COMP_FIXA,
              QStringLiteral("Texto do usuário\nDiferimento Parcial - Artigo 28 do RICMS/PR. \n"
                             "Valor do ICMS Diferido - R$ 6,00"));
    EXPECT_EQ(r.cabecalho.VLR_ICMS, Currency(12));
}

TEST(CalculoCompra, FretePorContaETransportadora)
{
    // avisos is the number of warnings expected, and frete the freight that remains in the header,
    // on the line and in the total.
    struct Linha
    {
        const char *nome, *cnpj;
        std::size_t avisos;
        const char *frete;
    };
    for (const Linha &t : {Linha{"com CNPJ", "33.444.555/0001-66", 1, "10"}, Linha{"sem CNPJ", "", 2, "0"}}) {
        SCOPED_TRACE(t.nome);
        TContextoCompra ctx = contexto();
        ctx.cnpjTransportadora = QString::fromLatin1(t.cnpj);
        TEstadoCompra est = estado();
        // With a carrier chosen, a freight value forces TIPO_FRETE from 1 to 0 and gives the first
        // warning. The carrier's CNPJ then decides whether the value stays: with it the total is
        // 110, without it a second warning comes and the freight becomes 0.
        est.transportadoraEscolhida = true;
        TCabecalhoCompra cab;
        cab.TIPO_FRETE = QStringLiteral("1");
        cab.VLR_FRETE = Currency(10);
        const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos({item(1)}, cab, est);
        // Both the count and the order of the warnings matter, as the texts below are read by
        // position.
        ASSERT_EQ(r.avisos.size(), t.avisos);
        EXPECT_EQ(r.avisos[0].texto,
                  QStringLiteral("O campo \"Frete por conta\" será alterado para \"Emitente\"\r"
                                 "pois foi informado um valor de frete."));
        if (t.avisos == 2) {
            EXPECT_EQ(
                r.avisos[1].texto,
                QStringLiteral("CNPJ do transportador está em branco ou \"Frete por conta\" diferente de "
                               "\"emitente\".\rO valor do frete será zerado."));
        }
        EXPECT_EQ(r.cabecalho.TIPO_FRETE, QStringLiteral("0"));
        EXPECT_EQ(r.cabecalho.VLR_FRETE, R(t.frete));
        EXPECT_EQ(r.linhas[0].VLR_FRETE, R(t.frete));
        EXPECT_EQ(r.cabecalho.VLR_TOTAL, Currency(100) + R(t.frete));
    }
}

TEST(CalculoCompra, TotalDoXmlComDesonerado)
{
    struct Linha
    {
        const char *xml, *total, *subtrai;
    };
    for (const Linha &t :
         {Linha{"100,05", "100", "N"}, Linha{"100", "100", "N"}, Linha{"100,10", "82", "S"}}) {
        SCOPED_TRACE(t.xml);
        TContextoCompra ctx = contexto();
        TEstadoCompra est = estado();
        // The total found in the XML decides whether the desonerated 18 is deducted. A total of
        // 100,05 is still taken as the gross 100, so nothing is deducted and the flag is N. At
        // 100,10 the difference is too large, so the total becomes 100 - 18 = 82 and the flag S.
        est.importacaoXmlAberta = true;
        est.cValorNF_XML = R(t.xml);
        auto l = item(1, "040");
        l.POR_BC_ICMS = Currency();
        l.ID_MOTIVO_DESO = 7;
        l.VLR_ICM_DESO = Currency(18);
        const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos({l}, {}, est);
        EXPECT_EQ(r.cabecalho.VLR_TOTAL, R(t.total));
        EXPECT_EQ(r.cabecalho.SUBTRAI_ICMS_DESON, QString::fromLatin1(t.subtrai));
    }
}

TEST(CalculoCompra, EmitenteSimplesZeraBaseEICMS)
{
    TContextoCompra ctx = contexto();
    // When the issuer is under Simples the header carries no ICMS base or value, while the
    // document total is not affected.
    ctx.emitente.SIMPLES = QStringLiteral("S");
    const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos({item(1)}, {}, estado());
    EXPECT_EQ(r.cabecalho.BASEICMS, Currency());
    EXPECT_EQ(r.cabecalho.VLR_ICMS, Currency());
    EXPECT_EQ(r.cabecalho.VLR_TOTAL, Currency(100));
}

TEST(CalculoCompra, SemItensNemNaturezaNadaDivide)
{
    TContextoCompra ctx = contexto();
    // Neither an operation nor a line is present, so a share-out has nothing to divide by. The
    // discount is rebuilt from the lines and falls to 0, whereas the freight stays and makes up
    // the whole total of 5.
    ctx.natureza.reset();
    TCabecalhoCompra cab;
    cab.VLR_DESC = Currency(5);
    cab.VLR_FRETE = Currency(5);
    const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos({}, cab, estado());
    EXPECT_TRUE(r.linhas.empty());
    EXPECT_EQ(r.cabecalho.VLR_DESC, Currency());
    EXPECT_EQ(r.cabecalho.VLR_TOTAL, Currency(5));
}

// A document without value pays nothing, when a goods item of a taxpaying supplier has no value and no
// import declaration is carried.
TEST(CalculoCompra, DocumentoSemValorDeFornecedorContribuinteNaoTemPagamento)
{
    // Each row starts from the same single line worth 0 and changes one condition; semValor tells
    // whether the document must be marked as having no payment.
    struct CasoSemValor
    {
        const char *nome;
        std::function<void(TContextoCompra &, TEstadoCompra &, std::vector<TLinhaCompra> &)> prepara;
        bool semValor;
    };
    const std::vector<CasoSemValor> tabela = {
        {"item sem valor", [](auto &, auto &, auto &) {}, true},
        {"item com valor", [](auto &, auto &, auto &l) { l = {item(1)}; }, false},
        {"um sem valor e outro com valor", [](auto &, auto &, auto &l) { l.push_back(item(2)); }, false},
        {"fornecedor sem inscrição nem CNPJ",
         [](auto &c, auto &, auto &) {
             c.fornecedor.CNPJ = QStringLiteral("123.456.789-09");
             c.fornecedor.INSC_ESTAD.clear();
         },
         false},
        {"com declaração de importação", [](auto &, auto &e, auto &) { e.bDI = true; }, false},
    };
    for (const auto &caso : tabela) {
        SCOPED_TRACE(caso.nome);
        TContextoCompra ctx = contexto();
        TEstadoCompra est = estado();
        // Quantity 1 at price 0. The row that pushes a second line worth 100 keeps this one,
        // showing that a single zero line is not enough once the document has value.
        std::vector<TLinhaCompra> linhas = {item(1, "000", "18", "1", "0")};
        caso.prepara(ctx, est, linhas);
        const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos(linhas, {}, est);
        EXPECT_EQ(r.pagamentoSemValor, caso.semValor);
    }
}

// With the supplier's XML open and "Frete" ticked, a taxpaying supplier's item with IPI has its base started
// again from the item's value before the freight is added: the XML's base, which already holds the freight,
// does not get it twice, and the ICMS follows the base. Without a ticked box the imported base and ICMS stay.
TEST(CalculoCompra, XmlComFreteMarcadoNaoSomaOFreteDuasVezes)
{
    // Input code with the ICMS base and value expected. Codes 32 and 0 lead to the same numbers by
    // different ways: the first rebuilds 100 + 10 = 110, the second keeps the imported 110.
    struct Linha
    {
        int codigoBase;
        const char *base, *icms;
    };
    for (const Linha &t : {Linha{32, "110", "19,8"}, Linha{0, "110", "19,8"}, Linha{48, "115", "20,7"}}) {
        SCOPED_TRACE(t.codigoBase);
        TEstadoCompra est = estado();
        est.importacaoXmlAberta = true;
        auto l = item(1);
        // The IPI rate is what makes the base start again from 100 when a box is ticked. With code
        // 48 insurance joins the freight: 100 + 10 + 5 = 115, and 18 % of that is 20,7.
        l.POR_IPI = Currency(10);
        l.VLR_FRETE = Currency(10);
        l.VLR_SEGURO = Currency(5);
        l.VLR_BC_ICMS = Currency(110);
        l.VLR_ICMS = R("19,8");
        TCabecalhoCompra cab;
        // The lowest bit is set in all rows and does not by itself make the base start again: code
        // 0 becomes 1 and the imported amounts still stay.
        cab.CODIGO_BASE = t.codigoBase | 1;
        const auto r = TCalculoImpostosNFCompra(contexto()).CalculaImpostos({l}, cab, est);
        EXPECT_EQ(r.linhas[0].VLR_BC_ICMS, R(t.base));
        EXPECT_EQ(r.linhas[0].VLR_ICMS, R(t.icms));
    }
}

} // namespace
} // namespace tavil::test::compra
