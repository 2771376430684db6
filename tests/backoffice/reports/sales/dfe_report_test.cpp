/*
 * Checks the report of sales by fiscal document type: totals and shares per type, the list of
 * documents, the breakdown by payment form and the printed pages. Each test starts with carrega,
 * then loads the report with the options from mes and compares its data sets with each other and
 * with the fixture's constants. The list must add up to the same grand total whether it has one
 * row per document or one per payment plan. Page tests alternate between the daily layout and the
 * one by payment form.
 */
#include "backoffice/reports/sales/vendas_dfe.h"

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

// Puts the extra fiscal documents on top of the store month; the totals in this file need both
// loads.
void carrega()
{
    rel::CarregaMesLoja(conexao());
    rel::CarregaDocumentosDFe(conexao());
}

// The flags keep their defaults, under which rentals count, the managerial sale does not, and
// payments are not broken down.
TOpcoesVendasDFe mes()
{
    TOpcoesVendasDFe o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    return o;
}

// The default total of the report is the sum of its four document types, 765 in the fixture; it is
// the base from which the option cases add or subtract.
constexpr double kTotalDFe = rel::kDFeNFe + rel::kDFeCupons + rel::kDFeCTe + rel::kDFeLocacao;

// The value of `campo` on the row whose `chave` is `valor`.
double valorDe(const platform::report::TableReportData &d, const char *chave, const QString &valor,
               const char *campo = "VLR_TOTAL")
{
    // Matching rows are summed, so a repeated key gives their total and an absent one gives 0. The
    // result alone cannot tell one row from two, hence the separate count of 1004 below.
    const QStringList chaves = rel::ValoresCampo(d, chave);
    const int c = d.fieldIndex(QLatin1String(campo));
    double s = 0;
    for (int r = 0; r < chaves.size(); ++r)
        if (chaves[r] == valor)
            s += d.value(r, c).toDouble();
    return s;
}

TEST(RelVendasDFe, TotaisPorTipoEParticipacoes)
{
    carrega();
    const TDadosVendasDFe d = CarregaVendasDFe(conexao(), mes());
    EXPECT_EQ(rel::ValoresCampo(*d.totalTipo, "DOCUMENTO"), (QStringList{"CFe/CF", "CTe", "Locação", "NFe"}));
    EXPECT_DOUBLE_EQ(valorDe(*d.totalTipo, "DOCUMENTO", "NFe"), rel::kDFeNFe);
    EXPECT_DOUBLE_EQ(valorDe(*d.totalTipo, "DOCUMENTO", "CFe/CF"), rel::kDFeCupons);
    EXPECT_DOUBLE_EQ(valorDe(*d.totalTipo, "DOCUMENTO", "CTe"), rel::kDFeCTe);
    EXPECT_DOUBLE_EQ(valorDe(*d.totalTipo, "DOCUMENTO", "Locação"), rel::kDFeLocacao);
    EXPECT_DOUBLE_EQ(d.totalGeralDoc, kTotalDFe);
    // Each share is a rounded quotient, so their sum is compared with a tolerance.
    EXPECT_NEAR(rel::SomaCampo(*d.totalTipo, "PARTICIPACAO"), 100.0, 1e-9);
    // The list and the totals by type are separate data sets and must agree on the grand total.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d.dados, "VLR_TOTAL"), kTotalDFe);
    // one list row per document: NF-e 1004 paid in two plans, SAT 3001 with two equal payments
    EXPECT_DOUBLE_EQ(valorDe(*d.dados, "NUMERO", "1004"), 100.0);
    EXPECT_EQ(rel::ValoresCampo(*d.dados, "NUMERO").count(QStringLiteral("1004")), 1);
    EXPECT_DOUBLE_EQ(valorDe(*d.dados, "NUMERO", "3001"), 45.0);
    // the half conditional sale keeps only its cash payment
    EXPECT_DOUBLE_EQ(valorDe(*d.dados, "NUMERO", "2003"), 40.0);
    // without payments the payment rows are one row of nulls
    ASSERT_EQ(d.formasPagto->rowCount(), 1);
    // An invalid QVariant stands for null here, so the row exists but carries no payment form.
    EXPECT_FALSE(d.formasPagto->value(0, 0).isValid());
    // a document of no value: every share is 0
    EXPECT_DOUBLE_EQ(ParticipacaoDFe(10, 0), 0.0);
}

TEST(RelVendasDFe, OpcoesDaTela)
{
    carrega();
    struct Caso
    {
        const char *nome;
        bool locacoes, gerencial, autorizacao;
        double total;
    };
    const Caso casos[] = {
        {"sem as locações", false, false, false, kTotalDFe - rel::kDFeLocacao},
        {"com o gerencial", true, true, false, kTotalDFe + rel::kGerencial},
        // by authorisation only the sale whose record carries the date (1001) is left of the sales
        {"por autorização", true, false, true, 130.0 + 20.0 + rel::kDFeCTe + rel::kDFeLocacao},
    };
    // Gives the sale of 130 the authorisation date that the last case needs. It is set before the
    // loop, and the cases not filtered by authorisation keep their totals with it.
    platform::db::Query(conexao(), QStringLiteral("update TB_NFE set DATA_HORA = '06/03/2024 10:00:00' where "
                                                  "ID_REGISTRO = 1"))
        .execute();
    for (const Caso &c : casos) {
        TOpcoesVendasDFe o = mes();
        o.locacoes = c.locacoes;
        o.gerencial = c.gerencial;
        o.porAutorizacao = c.autorizacao;
        const TDadosVendasDFe d = CarregaVendasDFe(conexao(), o);
        // The grand total and the list are checked together, so an option applied to only one of
        // them is noticed.
        EXPECT_DOUBLE_EQ(d.totalGeralDoc, c.total) << c.nome;
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*d.dados, "VLR_TOTAL"), c.total) << c.nome;
    }
    // the managerial document shows its sale id as number
    TOpcoesVendasDFe o = mes();
    o.gerencial = true;
    const TDadosVendasDFe d = CarregaVendasDFe(conexao(), o);
    EXPECT_DOUBLE_EQ(valorDe(*d.dados, "DOCUMENTO", "Gerencial"), rel::kGerencial);
    EXPECT_DOUBLE_EQ(valorDe(*d.dados, "NUMERO", "5"), rel::kGerencial);
}

TEST(RelVendasDFe, FormasDePagamentoEParcelamentos)
{
    carrega();
    TOpcoesVendasDFe o = mes();
    // Changes the list from one row per document to one per document and payment plan, and fills
    // the payment rows.
    o.formasPagto = true;
    const TDadosVendasDFe d = CarregaVendasDFe(conexao(), o);
    // NF-e 1004 gives two rows, one per plan
    EXPECT_EQ(rel::ValoresCampo(*d.dados, "NUMERO").count(QStringLiteral("1004")), 2);
    // Splitting a document over its plans must divide its value, not repeat it: 1004 has two rows
    // but still counts 100 in all.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*d.dados, "VLR_TOTAL"), kTotalDFe);
    EXPECT_EQ(rel::ValoresCampo(*d.formasPagto, "FORMA_PAGTO"),
              (QStringList{"CARTAO CREDITO", "DINHEIRO", "DINHEIRO"}));
    EXPECT_EQ(rel::ValoresCampo(*d.formasPagto, "PARCELAMENTO"),
              (QStringList{"CARTAO 2X", "A VISTA", "Nenhum"}));
    // 340 + 405 + 20 = 765, the same total as the list. The two DINHEIRO rows differ in their
    // plan, which is why they are not merged.
    EXPECT_EQ(rel::ValoresCampo(*d.formasPagto, "VLR_TOTAL"), (QStringList{"340", "405", "20"}));
    // the form is printed once per run; its total and share on each of its rows
    EXPECT_EQ(rel::ValoresCampo(*d.formasPagto, "FORMA_EXIBE"),
              (QStringList{"CARTAO CREDITO", "DINHEIRO", ""}));
    // The total of a form is repeated on its rows, 405 + 20 = 425 twice, so this column must not
    // be summed over rows.
    EXPECT_EQ(rel::ValoresCampo(*d.formasPagto, "TOTAL_FORMA"), (QStringList{"340", "425", "425"}));
    // The share is that of the row, not of the form: about 44.4, 52.9 and 2.6 for 340, 405 and 20
    // out of 765. Shares of the whole form would count DINHEIRO twice and pass 100.
    EXPECT_NEAR(rel::SomaCampo(*d.formasPagto, "PARTICIPACAO"), 100.0, 1e-9);
}

TEST(RelVendasDFe, PaginasDaListaEDosDias)
{
    carrega();
    for (const bool dia : {false, true}) {
        TOpcoesVendasDFe o = mes();
        o.totalizarDia = dia;
        // The breakdown by payment is on only when the daily totals are off, so each pass covers
        // one layout.
        o.formasPagto = !dia;
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelVendasDFe(r);
        ConfiguraRelVendasDFe(r, o, CarregaVendasDFe(conexao(), o));
        const QString caso = dia ? QStringLiteral("vendas_dfe_dias") : QStringLiteral("vendas_dfe_formas");
        const QString texto = rel::GeraPdf(r, caso);
        for (const char *t : {"Relatório de Vendas por DFe", "Total por tipo de documento", "765,00",
                              "* Considera apenas locações não importadas."})
            EXPECT_NE(texto.indexOf(QString::fromUtf8(t)), -1) << t;
        // Each layout must show its own sections and leave out the other's, so the flag itself is
        // the expected result.
        EXPECT_EQ(texto.contains(QStringLiteral("Data Emissão:")), dia);
        EXPECT_EQ(texto.contains(QStringLiteral("Total por forma de pagamento")), !dia);
        EXPECT_EQ(texto.contains(QStringLiteral("Total Vendas")), !dia);
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), caso, r);
    }
}

} // namespace
