/*
 * Checks the taxation report, whose three tables show the same sold items by document, by tax code
 * and by CFOP. The tests load the store month, take the options from todas() and compare sums,
 * mostly through the CFOP table, since the first test asserts that the three agree. Filters,
 * authorisation dates and the list of models are checked next, and the last test prints the three
 * tables on one page.
 */
#include "backoffice/reports/sales/taxation_report.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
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

TOpcoesVendasTributacao todas()
{
    TOpcoesVendasTributacao o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    // Both natures are listed because an empty list finds nothing.
    o.naturezas = {1, 2};
    return o;
}

// Documents 1, 2, 3, 4, 8 and 9 of models 55/59/65 (the managerial one, the cancelled and the voided ones
// and April's are left out): 385,00 and the 80,00 of sale 8.
constexpr double kTotalTributacao = rel::kTotalMes + 80.0;

TEST(RelVendasTributacao, OsTresQuadrosSomamOMesmo)
{
    rel::CarregaMesLoja(conexao());
    const TDadosVendasTributacao d = CarregaVendasTributacao(conexao(), todas());
    // 1001 appears twice, so a document can take more than one row here and its number is not a
    // unique key.
    EXPECT_EQ(rel::ValoresCampo(*d.documentos, "NF_NUMERO"),
              (QStringList{"1001", "1001", "2001", "2002", "3001", "2003", "1004"}));
    // Value, ICMS and ST must agree in all three tables, so an item lost or repeated by one
    // grouping shows up. The raw pointers are only borrowed; d owns the tables.
    for (const auto *t : {d.documentos.get(), d.agrupados.get(), d.cfops.get()}) {
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "VLR_TOTAL"), kTotalTributacao);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "VLR_ICMS"), 18.0);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*t, "VLR_ST"), 5.0);
    }
    // items without a CST are "Em branco"
    EXPECT_TRUE(rel::ValoresCampo(*d.agrupados, "CSTCSOSN").contains(QStringLiteral("Em branco")));
    EXPECT_TRUE(rel::ValoresCampo(*d.agrupados, "CSTCSOSN").contains(QStringLiteral("000")));
}

TEST(RelVendasTributacao, FiltrosDeModeloSerieNaturezaEAutorizacao)
{
    rel::CarregaMesLoja(conexao());
    // With several models, the first entry joins them all and the single ones follow.
    EXPECT_EQ(ModelosTributacao(conexao()), (QStringList{"55/59/65", "55", "59", "65"}));
    struct Caso
    {
        const char *nome;
        QList<int> naturezas;
        QString serie, modelo;
        double total;
    };
    // An empty series or model means no filter. Model 65 gives 190: 110 from documents 2001 and
    // 2002 plus the 80 of sale 8. The text with apostrophes must be compared as a plain value and
    // so finds nothing.
    const Caso casos[] = {
        {"nenhuma natureza", {}, "", "", 0},
        {"natureza 2", {2}, "", "", rel::kNatureza2},
        {"modelo 65", {1, 2}, "", "65", 190},
        {"série 3", {1, 2}, "3", "", 45},
        {"modelo digitado com apóstrofo", {1, 2}, "", "x' or '1'='1", 0},
    };
    for (const Caso &c : casos) {
        TOpcoesVendasTributacao o = todas();
        o.naturezas = c.naturezas;
        o.serie = c.serie;
        o.modelo = c.modelo;
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaVendasTributacao(conexao(), o).cfops, "VLR_TOTAL"), c.total)
            << c.nome;
    }
    // by authorisation: two records of sale 1 count its items once, by the newest one's date
    platform::db::Query(conexao(), QStringLiteral("update TB_NFE set DATA_HORA = '01/01/2020 10:00:00' where "
                                                  "ID_REGISTRO = 1"))
        .execute();
    // Record 9 is the newer one for sale 1, and its March date must win over the 2020 date of
    // record 1.
    platform::db::Query(conexao(), QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, "
                                                  "DATA_HORA) values (9, 1, '100', '06/03/2024 09:00:00')"))
        .execute();
    TOpcoesVendasTributacao o = todas();
    // Without the authorisation option the second record must not change anything: the total is
    // still 465.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaVendasTributacao(conexao(), o).cfops, "VLR_TOTAL"),
                     kTotalTributacao);
    o.porAutorizacao = true;
    // Only sale 1 counts, with its 130; joined to both of its records it would give 260.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaVendasTributacao(conexao(), o).cfops, "VLR_TOTAL"), 130.0);
    // only one model in the numbering: that model alone
    platform::db::Query(conexao(), QStringLiteral("delete from TB_NFVENDA_GEN_ID where NF_MODELO <> '65'"))
        .execute();
    // With a single model there is no joined entry, just the model itself. The deletion comes last
    // because it changes the numbering for the rest of the test.
    EXPECT_EQ(ModelosTributacao(conexao()), QStringList{QStringLiteral("65")});
}

TEST(RelVendasTributacao, PaginaComOsTresQuadros)
{
    rel::CarregaMesLoja(conexao());
    TOpcoesVendasTributacao o = todas();
    // With this option the page must head the table with CSOSN, as checked below.
    o.simplesNacional = true;
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelVendasTributacao(r);
    ConfiguraRelVendasTributacao(r, o, CarregaVendasTributacao(conexao(), o));
    const QString texto = rel::GeraPdf(r, QStringLiteral("vendas_tributacao"));
    for (const char *t :
         {"Relatório de Vendas por Tributação", "CSOSN x CFOP", "Total por CFOP dos Itens", "465,00"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
    rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QStringLiteral("vendas_tributacao"), r);
}

} // namespace
