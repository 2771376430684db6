/*
 * Checks the sales report by state and city, both with one line per document and with one line per
 * product. Each test reloads the store month with its two customers placed in different states,
 * takes the options from todas() and changes the ones it needs. The loader's rows are compared by
 * field name, and the sums with the month's known totals. The last test sends the rows and the
 * result of VerificaTipoNormal to the page builder and compares both layouts with golden copies.
 */
#include "backoffice/reports/sales/state_city_report.h"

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

// The store month with customer 1 in Florianópolis (SC) and customer 2 in São Paulo (SP).
void carregaMesComCidades()
{
    // The month comes first: the updates below change customers that must already exist, and an
    // SQL update that matches no row raises no error, so the cities would just be missing.
    rel::CarregaMesLoja(conexao());
    // "Update or insert" lets this run before each test: a city left by an earlier run is
    // rewritten, not duplicated.
    rel::Exec(
        QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, "
                       "'FLORIANOPOLIS', 'SC') matching (ID_CIDADE)"));
    rel::Exec(
        QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, "
                       "'SAO PAULO', 'SP') matching (ID_CIDADE)"));
    rel::Exec(QStringLiteral("update TB_CLIENTE set ID_CIDADE = 4205407 where ID_CLIENTE = 1"));
    rel::Exec(QStringLiteral("update TB_CLIENTE set ID_CIDADE = 3550308 where ID_CLIENTE = 2"));
}

TOpcoesVendasUFCidade todas()
{
    // Series and model keep their defaults, and the flags too, so a test shows just the options
    // that matter to it.
    TOpcoesVendasUFCidade o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    o.naturezas = {1, 2};
    return o;
}

// Gives -1 when the field is missing, so the name must match the loader's field exactly.
int campo(const platform::report::TableReportData &d, const char *nome)
{
    return int(d.fieldNames().indexOf(QLatin1String(nome)));
}

TEST(RelVendasUFCidade, DocumentosPorEstadoSemCondicionaisNemGerenciais)
{
    carregaMesComCidades();
    // The rows come by state, and inside a state in the order of the sales (1, 4, then 2, 3, 9),
    // not of the document numbers: 1004 is last.
    auto linhas = CarregaVendasUFCidade(conexao(), todas());
    // documents 1 and 4 of customer 1 (SC), 2, 3 and 9 of customer 2 (SP); 5 (GR), 6 (C), 7 (X), 8
    // (conditional) and 10 (April) are left out
    EXPECT_EQ(rel::ValoresCampo(*linhas, "NF_NUMERO"), (QStringList{"1001", "3001", "2001", "2002", "1004"}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "CONCAT_UF_CIDADE"), (QStringList{"SC", "SC", "SP", "SP", "SP"}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "CIDADE"), (QStringList{"", "", "", "", ""}));
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "TOTALNF"), rel::kTotalMes);

    TOpcoesVendasUFCidade o = todas();
    // Grouping by city fills CIDADE, which was blank above, and extends the group key from "SC" to
    // "SC FLORIANOPOLIS".
    o.agrupaCidade = true;
    linhas = CarregaVendasUFCidade(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "CONCAT_UF_CIDADE").first(), QStringLiteral("SC FLORIANOPOLIS"));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "CIDADE").last(), QStringLiteral("SAO PAULO"));

    o.gerenciais = true;
    linhas = CarregaVendasUFCidade(conexao(), o);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "TOTALNF"), rel::kTotalMes + rel::kGerencial);
    // the managerial document shows its sale id
    EXPECT_TRUE(rel::ValoresCampo(*linhas, "NF_NUMERO").contains(QStringLiteral("5")));
    // True here because no model is chosen, so normal documents are still listed beside the
    // managerial ones.
    EXPECT_TRUE(VerificaTipoNormal(conexao(), o));
    o.modelo = QStringLiteral("GR");
    EXPECT_FALSE(VerificaTipoNormal(conexao(), o)); // managerial ones only
    o.gerenciais = false;                           // "GR" chosen, the managerial box cleared: nothing
    EXPECT_EQ(CarregaVendasUFCidade(conexao(), o)->rowCount(), 0);
}

TEST(RelVendasUFCidade, FiltrosDeNaturezaSerieModeloEAutorizacao)
{
    carregaMesComCidades();
    struct Caso
    {
        const char *nome;
        QList<int> naturezas;
        QString serie, modelo;
        double total;
    };
    // "-" stands for no filter on series or model, while an empty list of natures selects nothing.
    // Model 55 gives 230: 130 from document 1001 and 100 from 1004. The text with apostrophes must
    // be compared as plain data and match no model; pasted into the statement, it would close the
    // literal and change the condition.
    const Caso casos[] = {
        {"nenhuma natureza", {}, "-", "-", 0},
        {"natureza 2", {2}, "-", "-", rel::kNatureza2},
        {"série 2", {1, 2}, "2", "-", 110},
        {"modelo 55", {1, 2}, "-", "55", 230},
        {"modelo digitado com apóstrofo", {1, 2}, "-", "x' or '1'='1", 0},
    };
    for (const Caso &c : casos) {
        TOpcoesVendasUFCidade o = todas();
        o.naturezas = c.naturezas;
        o.serie = c.serie;
        o.modelo = c.modelo;
        // The case name is added to a failure, and EXPECT lets the remaining cases run.
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*CarregaVendasUFCidade(conexao(), o), "TOTALNF"), c.total) << c.nome;
    }
    // by authorisation: the newest record's date text; documents without one fall out, and document 9,
    // authorised in April, too
    rel::Exec(QStringLiteral("update TB_NFE set DATA_HORA = '05/03/2024 10:00:00' where ID_REGISTRO = 1"));
    rel::Exec(QStringLiteral("update TB_NFE set DATA_HORA = '10/03/2024 10:00:00' where ID_REGISTRO = 2"));
    // DATA_HORA is text with the day first, so it must be read as a date. Compared as text,
    // "01/04/2024" would fall between "01/03/2024" and "31/03/2024" and count as March.
    rel::Exec(QStringLiteral("update TB_NFE set DATA_HORA = '01/04/2024 09:00:00' where ID_REGISTRO = 5"));
    TOpcoesVendasUFCidade o = todas();
    o.porAutorizacao = true;
    EXPECT_EQ(rel::ValoresCampo(*CarregaVendasUFCidade(conexao(), o), "NF_NUMERO"),
              (QStringList{"1001", "2001"}));
    // a newer record of a sale decides its date
    rel::Exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, DATA_HORA) values (7, 9, "
                             "'100', '30/03/2024 08:00:00')"));
    EXPECT_EQ(CarregaVendasUFCidade(conexao(), o)->rowCount(), 3);
}

TEST(RelVendasUFCidade, ItensPorProdutoEEstado)
{
    carregaMesComCidades();
    TOpcoesVendasUFCidade o = todas();
    o.porItem = true;
    auto linhas = CarregaVendasUFCidade(conexao(), o);
    EXPECT_EQ(rel::ValoresCampo(*linhas, "UF"), (QStringList{"SC", "SC", "SP", "SP"}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "DESC_GRADE"),
              (QStringList{"BONE", "CAMISETA", "BONE", "CAMISETA"}));
    // The units add up across states and products: 1 + 3 + 2 + 3 = 9.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "QTD_ITEM"), (QStringList{"1", "3", "2", "3"}));
    EXPECT_EQ(rel::ValoresCampo(*linhas, "ID_ESTOQUE"), (QStringList{"11", "10", "11", "10"}));
    // Row 1 is CAMISETA in SC, following the order checked above.
    EXPECT_DOUBLE_EQ(linhas->value(1, campo(*linhas, "VLR_TOTAL")).toDouble(), 145.0);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "VLR_TOTAL"), rel::kTotalMes);
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "TOT_ICMS"), 18.0);
}

TEST(RelVendasUFCidade, PaginasDosDoisLeiautes)
{
    carregaMesComCidades();
    struct Caso
    {
        const char *nome;
        bool item, cidade, gerenciais;
        const char *titulo, *esperado;
    };
    const Caso casos[] = {
        {"vendas_uf_documentos", false, false, true, "Relatório de Vendas por Estado", "Pendentes"},
        {"vendas_uf_cidade_itens", true, true, false, "Relatório de Vendas por Estado e Cidade",
         "CIDADE: FLORIANOPOLIS"},
    };
    for (const Caso &c : casos) {
        TOpcoesVendasUFCidade o = todas();
        o.porItem = c.item;
        o.agrupaCidade = c.cidade;
        o.gerenciais = c.gerenciais;
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelVendasUFCidade(r);
        ConfiguraRelVendasUFCidade(r, o, VerificaTipoNormal(conexao(), o),
                                   CarregaVendasUFCidade(conexao(), o));
        const QString texto = rel::GeraPdf(r, QLatin1String(c.nome));
        // The titles have accents, so they are decoded as UTF-8. The first title is also the
        // beginning of the second, so this check alone does not tell the two layouts apart.
        EXPECT_NE(texto.indexOf(QString::fromUtf8(c.titulo)), -1) << c.nome;
        EXPECT_NE(texto.indexOf(QStringLiteral("UF: SC")), -1) << c.nome;
        EXPECT_NE(texto.indexOf(QString::fromUtf8(c.esperado), 0, Qt::CaseInsensitive), -1) << c.nome;
        // Checked both ways: the city heading must appear when cities are grouped and be absent
        // when they are not.
        EXPECT_EQ(texto.indexOf(QStringLiteral("CIDADE:")) != -1, c.cidade) << c.nome;
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QLatin1String(c.nome), r);
    }
}

} // namespace
