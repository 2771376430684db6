#include "backoffice/reports/sales/ncm_summary.h"
#include "backoffice/reports/sales/pis_cofins_summary.h"

#include <gtest/gtest.h>

#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// The month with PIS/COFINS data on its items: CAMISETA lines of NF-e 1001 and 1004 (100,00 each) at CST
// 01, 1,65 % PIS and 7,60 % COFINS (1,65 + 7,60 each); NFC-e 2001 (50,00) and SAT 3001 (45,00) at CST 04;
// the BONE line of NFC-e 2002 (60,00) at CST 06 with BONE's revenue nature 918; the BONE line of 1001
// (30,00) and the conditional NFC-e 2003 (80,00) without a situation.
void CarregaMesPisCofins()
{
    rel::CarregaMesLoja(conexao());
    rel::Exec("update TB_NFV_ITEM set CST_PIS = '01', CST_COFINS = '01', ALIQ_PIS = 1.65, VLR_PIS = 1.65, "
              "ALIQ_COFINS = 7.6, VLR_COFINS = 7.6 where ID_NFVITEM in (1, 10)");
    rel::Exec("update TB_NFV_ITEM set CST_PIS = '04', CST_COFINS = '04' where ID_NFVITEM in (3, 5)");
    rel::Exec("update TB_NFV_ITEM set CST_PIS = '06', CST_COFINS = '06' where ID_NFVITEM = 4");
    rel::Exec("update TB_ESTOQUE set NAT_RECEITA = '918' where ID_ESTOQUE = 11");
}

TOpcoesResumoPisCofins todasPisCofins()
{
    TOpcoesResumoPisCofins o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.naturezas = {{1, QStringLiteral("VENDA DE MERCADORIA"), QStringLiteral("5102")},
                   {2, QStringLiteral("VENDA FORA DO ESTADO"), QStringLiteral("6102")}};
    return o;
}

TEST(ResumoPisCofins, SituacoesEValoresDoMes)
{
    CarregaMesPisCofins();
    const auto d = CarregaResumoPisCofins(conexao(), todasPisCofins());
    // the managerial document (25,00) is never counted; the conditional sale is, by issue date
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TOT_VENDA_LIQ"), 465.0);
    EXPECT_NEAR(rel::SomaCampo(*d, "TOT_PIS"), 3.30, 1e-9);
    EXPECT_NEAR(rel::SomaCampo(*d, "TOT_COFINS"), 15.20, 1e-9);
    EXPECT_EQ(rel::ValoresCampo(*d, "CST_PIS_COFINS"), (QStringList{"", "", "01", "04", "06"}));
    EXPECT_EQ(rel::ValoresCampo(*d, "QTD_ITEM")[2], QStringLiteral("4"));
    struct Caso
    {
        const char *nome;
        QList<int> naturezas;
        bool porAutorizacao;
        double total;
    };
    // by authorisation: NF-e 1001 and 1004, NFC-e 2001 and SAT 3001 (2002 is not at status 100, 2003 is
    // conditional)
    const Caso casos[] = {{"nenhuma natureza", {}, false, 0},
                          {"natureza 2", {2}, false, 100},
                          {"por autorização", {1, 2}, true, 325}};
    for (const Caso &c : casos) {
        TOpcoesResumoPisCofins o = todasPisCofins();
        o.naturezas.clear();
        for (int id : c.naturezas)
            o.naturezas.append({id, QString(), QString()});
        o.porAutorizacao = c.porAutorizacao;
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaResumoPisCofins(conexao(), o), "TOT_VENDA_LIQ"), c.total)
            << c.nome;
    }
}

TEST(ResumoPisCofins, MonofasicosDiaADiaComOuSemCst06)
{
    CarregaMesPisCofins();
    TOpcoesResumoPisCofins o = todasPisCofins();
    o.monofasicos = true;
    auto d = CarregaResumoPisCofins(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*d, "CST_PIS_COFINS"), (QStringList{"04", "04"}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TOT_VENDA_LIQ"), 95.0);
    o.cst06 = true;
    d = CarregaResumoPisCofins(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*d, "CST_PIS_COFINS"), (QStringList{"04", "04", "06"}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d, "TOT_VENDA_LIQ"), 155.0);
    // CST 06 of another revenue nature stays out
    rel::Exec("update TB_ESTOQUE set NAT_RECEITA = '999' where ID_ESTOQUE = 11");
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaResumoPisCofins(conexao(), o), "TOT_VENDA_LIQ"), 95.0);
}

TEST(ResumoPisCofins, CuponsDoECFEntramPelaSituacaoDoProduto)
{
    CarregaMesPisCofins();
    rel::CarregaCuponsECF(conexao());
    rel::Exec("update TB_ESTOQUE set CST_PIS = '01', PIS = 1, COFINS = 2 where ID_ESTOQUE = 10");
    const auto d = CarregaResumoPisCofins(conexao(), todasPisCofins());
    // the coupon items as the coupon report values them (less the discount not cancelled, plus the item's
    // surcharge): BONE 45,00, CAMISETA 55,00 + 42,00 (1 % and 2 % of 97,00)
    EXPECT_NEAR(rel::SomaCampo(*d, "TOT_VENDA_LIQ"), 465.0 + 142.0, 1e-6);
    EXPECT_NEAR(rel::SomaCampo(*d, "TOT_PIS"), 3.30 + 0.97, 1e-6);
    EXPECT_NEAR(rel::SomaCampo(*d, "TOT_COFINS"), 15.20 + 1.94, 1e-6);
}

TEST(ResumoPisCofins, PaginasNormalEMonofasica)
{
    CarregaMesPisCofins();
    for (bool mono : {false, true}) {
        TOpcoesResumoPisCofins o = todasPisCofins();
        o.monofasicos = mono;
        o.cst06 = mono;
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelResumoPisCofins(r);
        ConfiguraRelResumoPisCofins(r, o, CarregaResumoPisCofins(conexao(), o));
        const QString caso =
            mono ? QStringLiteral("resumo_pis_cofins_monofasico") : QStringLiteral("resumo_pis_cofins");
        const QString texto = rel::GeraPdf(r, caso);
        EXPECT_NE(texto.indexOf(QStringLiteral("CST PIS/Co")), -1); // "fi" comes out as a ligature
        EXPECT_NE(texto.indexOf(QStringLiteral("Operações Listadas")), -1);
        EXPECT_NE(texto.indexOf(QStringLiteral("Este relatório inclui operações de ECF")), -1);
        EXPECT_EQ(texto.indexOf(QStringLiteral("Atenção: Itens com CST")) != -1, !mono);
        EXPECT_EQ(texto.indexOf(QStringLiteral("(Operação Tributável Monofásica)")) != -1, mono);
        EXPECT_NE(texto.indexOf(mono ? QStringLiteral("155,00") : QStringLiteral("465,00")), -1);
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), caso, r);
    }
}

TOpcoesResumoNCM mesNCM()
{
    return {rel::kInicioMes, rel::kFimMes, false, false};
}

TEST(ResumoNCM, ProdutosSemNcmFicamDeFora)
{
    rel::CarregaMesLoja(conexao());
    // CAMISETA (NCM 61091000) of NF-e 1001 and 1004, NFC-e 2001 and SAT 3001: 6 units, 295,00, cost 120,00
    TDadosResumoNCM d = CarregaResumoNCM(conexao(), mesNCM());
    ASSERT_EQ(d.itens->rowCount(), 1);
    EXPECT_EQ(rel::ValoresCampo(*d.itens, "DESCRICAO"), QStringList{QStringLiteral("CAMISETA")});
    EXPECT_EQ(rel::ValoresCampo(*d.ncms, "NCM"), QStringList{QStringLiteral("61091000")});
    for (const auto *t : {d.itens.get(), d.ncms.get()}) {
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "QTD_ITEM"), 6);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "TOT_VENDA_LIQ"), 295);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "TOT_CUSTO"), 120);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "TOT_LUCRO"), 175);
    }
    // the managerial document counts only when asked for (its line made a CAMISETA for the test)
    rel::Exec("update TB_NFV_ITEM set ID_IDENTIFICADOR = 100 where ID_NFVITEM = 6");
    TOpcoesResumoNCM o = mesNCM();
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaResumoNCM(conexao(), o).ncms, "TOT_VENDA_LIQ"), 295);
    o.gerenciais = true;
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaResumoNCM(conexao(), o).ncms, "TOT_VENDA_LIQ"), 320);
    // by authorisation: NF-e 1001, 1004, NFC-e 2001 and SAT 3001 (the managerial one has none)
    o.porAutorizacao = true;
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaResumoNCM(conexao(), o).ncms, "TOT_VENDA_LIQ"), 295);
    // no product with an NCM: nothing
    rel::Exec("update TB_EST_PRODUTO set COD_NCM = ''");
    EXPECT_EQ(CarregaResumoNCM(conexao(), mesNCM()).itens->rowCount(), 0);
}

TEST(ResumoNCM, PaginaComItensENcms)
{
    rel::CarregaMesLoja(conexao());
    rel::Exec("update TB_EST_PRODUTO set COD_NCM = '65050022' where ID_IDENTIFICADOR = 110");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelResumoNCM(r);
    const TDadosResumoNCM d = CarregaResumoNCM(conexao(), mesNCM());
    EXPECT_EQ(d.ncms->rowCount(), 2);
    ConfiguraRelResumoNCM(r, d);
    const QString texto = rel::GeraPdf(r, QStringLiteral("resumo_ncm"));
    for (const char *t :
         {"Resumo de vendas por NCM", "Totalizando por itens", "Totalizando por NCM", "65050022", "385,00"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
    rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QStringLiteral("resumo_ncm"), r);
}

} // namespace
