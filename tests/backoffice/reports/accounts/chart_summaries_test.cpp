/*
 * Checks the summary by account, the daily movement and the open payables listing, from the
 * database rows down to the printed text. A database test compares the loaded rows as text, then
 * prepares, builds and configures a report, in that order, and searches the text of its PDF; some
 * also compare the report with a golden file. The ResumoPlano tests share one connection and rows
 * loaded once for the suite, so the expected amounts hold while no test changes those rows. The
 * account type and supplier address functions are tested on plain strings.
 */
#include "backoffice/reports/accounts/chart_summaries.h"
#include "backoffice/reports/accounts/open_payables.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "finance_test_support.h"
#include "platform/db/query.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class ResumoPlano : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaResumoPlanoMes(rel::conexao()); }
};

// The rows of the test accounts (911 to 913) only: the store month has movements of its own.
std::shared_ptr<platform::report::TableReportData> SoContasTeste(const platform::report::TableReportData &d)
{
    QStringList campos = d.fieldNames();
    auto r = std::make_shared<platform::report::TableReportData>(campos);
    // Found by name, so the filter does not depend on the column's position; COD_CONTA has to be
    // among the fields, as indexOf gives -1 otherwise.
    const int cod = int(campos.indexOf(QStringLiteral("COD_CONTA")));
    for (int i = 0; i < d.rowCount(); ++i)
        if (d.value(i, cod).toString().endsWith(QLatin1String(".91"))) {
            // The row is copied whole and in field order, so the copy can go to the report in
            // place of the full table.
            QVariantList l;
            for (int c = 0; c < campos.size(); ++c)
                l << d.value(i, c);
            r->addRow(l);
        }
    return r;
}

// The payables browse's rows, as the browse lists them.
QList<QVariantMap> LinhasBrowsePagar()
{
    // Ordered by id, which is not the order the report prints: ALFA30 (id 30) comes before ALFA31
    // (id 31) here, so the order by due date asserted later has to come from
    // CarregaContasPagarAbertas.
    platform::db::Query q(rel::conexao(), QStringLiteral("select * from V_CONTAS_PAGAR order by ID_CTAPAG"));
    q.open();
    QList<QVariantMap> linhas;
    for (; !q.eof(); q.next()) {
        QVariantMap m;
        // Keyed by the view's field names; the map does not keep the column order, so readers have
        // to look values up by name.
        for (int c = 0; c < q.fieldCount(); ++c)
            m.insert(q.fieldNames().at(c), q.field(c).asVariant());
        linhas << m;
    }
    return linhas;
}

} // namespace

TEST(TipoConta, PeloPrimeiroCaractereDoPai)
{
    const struct
    {
        const char *pai, *tipo;
    } casos[] = {{"1.01", "Ativo"},   {"2", "Passivo"}, {"3.09.01.01", "Receita"},
                 {"4.01", "Despesa"}, {"9.01", ""},     {"", ""}};
    for (const auto &k : casos)
        EXPECT_EQ(TipoContaPlano(QLatin1String(k.pai)), QLatin1String(k.tipo)) << k.pai;
}

TEST_F(ResumoPlano, ReceitasEDespesasPorContaEOsTotais)
{
    // With false, movements born of sales and payments count too: 911 gives 300 + 50 − 20 = 330
    // and 912 gives 120 + 80 = 200. The asset account 913 passes the filter by suffix but has no
    // row in this mode.
    const auto todas = CarregaPlanoContasResumido(rel::conexao(), rel::kInicioMes, rel::kFimMes, false);
    const auto d = SoContasTeste(*todas);
    // credits less debits for revenues, debits less credits for expenses; April's rows never
    EXPECT_EQ(rel::Linhas(*d, {"TIPO", "COD_CONTA", "DESCRICAO", "VALOR"}),
              "ENTRADAS|3.09.01.01.91|RECEITA TESTE|330\n"
              "SAIDAS|4.09.01.01.91|DESPESA TESTE|200");
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelPlanoContasResumido(r);
    // Configured with the filtered rows, so the totals cover the test accounts alone. The
    // variables are read right after this call, before any printing: 330 − 200 leaves a balance of
    // 130.
    ConfiguraRelPlanoContasResumido(r, d, false);
    EXPECT_DOUBLE_EQ(r.variable(QStringLiteral("TotalReceitas")).toDouble(), 330.0);
    EXPECT_DOUBLE_EQ(r.variable(QStringLiteral("TotalDespesas")).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(r.variable(QStringLiteral("Saldo")).toDouble(), 130.0);
    const QString t = rel::GeraPdf(r, QStringLiteral("plano_contas_resumido"));
    for (const char *e : {"Relatório de Plano de Contas - Resumido", "ENTRADAS", "SAÍDAS",
                          "3.09.01.01.91 RECEITA TESTE 330,00", "Valor total R$: 330,00",
                          "Total de Receitas R$: 330,00", "Total de Despesas R$: 200,00", "Saldo R$: 130,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // The account type column belongs to the listing of manual entries, so its heading must be
    // absent here.
    EXPECT_EQ(t.indexOf(QStringLiteral("Tipo Conta")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("plano_contas_resumido"), r);
}

TEST_F(ResumoPlano, SomenteLancamentosManuais)
{
    // With true, the two sides of an account are not netted: 911 shows 300 under ENTRADAS and 20
    // under SAIDAS, where the other mode would subtract one from the other.
    const auto todas = CarregaPlanoContasResumido(rel::conexao(), rel::kInicioMes, rel::kFimMes, true);
    const auto d = SoContasTeste(*todas);
    // the sale's history, the payable's movement and the till account are left out; one row per side
    EXPECT_EQ(rel::Linhas(*d, {"TIPO", "COD_CONTA", "VALOR", "TIPO_CONTA"}),
              "ENTRADAS|3.09.01.01.91|300|Receita\n"
              "SAIDAS|1.09.01.01.91|500|Ativo\n"
              "SAIDAS|3.09.01.01.91|20|Receita\n"
              "SAIDAS|4.09.01.01.91|120|Despesa");
    // Looked for in the unfiltered rows: SoContasTeste drops this code anyway, so the same check
    // on its result could not fail.
    EXPECT_FALSE(rel::ValoresCampo(*todas, "COD_CONTA").contains(QStringLiteral("1.01.01.01.01")))
        << "the till account";
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelPlanoContasResumido(r);
    // The balance goes negative and keeps its sign: 300 − (500 + 20 + 120) = −340.
    ConfiguraRelPlanoContasResumido(r, d, true);
    const QString t = rel::GeraPdf(r, QStringLiteral("plano_contas_manuais"));
    for (const char *e : {"Tipo Conta", "1.09.01.01.91 ATIVO TESTE 500,00 Ativo", "Saldo R$: -340,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
}

TEST_F(ResumoPlano, MovimentoDiarioComCreditosEDebitos)
{
    // Both end dates are included, and "Venda NF 15" of 13/03 stays out. The rows are not filtered
    // by account, so the 40 of 9.01.01.01.04 enters the totals: credits 300 + 40 = 340, debits 20
    // + 120 = 140.
    const auto d = CarregaMovDiario(rel::conexao(), QDate(2024, 3, 10), QDate(2024, 3, 12));
    EXPECT_EQ(rel::Linhas(*d, {"DT_MOVTO", "HISTORICO", "VLR_CREDITO", "VLR_DEBITO", "CTA_REFERE"}),
              "2024-03-10|VENDA BALCAO|300|0|3.09.01.01.91\n"
              "2024-03-10|DESPESA|40|0|9.01.01.01.04\n"
              "2024-03-11|ESTORNO MANUAL|0|20|3.09.01.01.91\n"
              "2024-03-12|ALUGUEL|0|120|4.09.01.01.91");
    platform::report::Report r;
    rel::PreparaBase(r, QDate(2024, 3, 10), QDate(2024, 3, 12));
    MontaRelMovDiario(r);
    ConfiguraRelMovDiario(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("mov_diario"));
    for (const char *e : {"Relatório de Movimento Diário", "Valor Crédito", "Valor Débito", "11/03/2024",
                          "ESTORNO MANUAL 0,00 20,00 3.09.01.01.91 RECEITA TESTE", "Totais: 340,00 140,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("mov_diario"), r);
}

TEST(EnderecoFornecedor, NumeroEComplementoSoQuandoHa)
{
    // The comma comes with the number and the dash with the complement, independently of each
    // other; a complement of spaces counts as empty, so no separator is left hanging.
    EXPECT_EQ(EnderecoFornecedor("RUA", "A", "10", "SALA 2"), QStringLiteral("RUA A, 10 - SALA 2"));
    EXPECT_EQ(EnderecoFornecedor("RUA", "A", "", "  "), QStringLiteral("RUA A"));
    EXPECT_EQ(EnderecoFornecedor("AV", "B", "", "FUNDOS"), QStringLiteral("AV B - FUNDOS"));
}

TEST_F(ResumoPlano, PagamentosEmAbertoPorFornecedorEVencimento)
{
    // The loader starts from the browse's rows and adds the supplier's address; a supplier without
    // a city still gets its rows, with those fields empty.
    const auto d = CarregaContasPagarAbertas(rel::conexao(), LinhasBrowsePagar());
    // paid and partly paid payables are left out; by supplier name, then due date
    EXPECT_EQ(rel::Linhas(*d, {"NOME", "DOCUMENTO", "DT_VENCTO", "VLR_CTAPAG", "ENDERECO", "CIDADE"}),
              "ALFA FORNECEDOR|ALFA31|2024-03-10|40.00|RUA DAS PALMEIRAS|BLUMENAU\n"
              "ALFA FORNECEDOR|ALFA30|2024-03-18|60.00|RUA DAS PALMEIRAS|BLUMENAU\n"
              "FORNECEDOR UM|PAG3|2024-03-15|120.00||\n"
              "FORNECEDOR UM||2024-03-20|999.00||\n"
              "FORNECEDOR UM|PAG4|2024-03-25|90.00||");
    // The same rows are printed with and without the contact lines. Comparing "found" with info
    // checks their presence in one pass and their absence in the other, while the totals stay the
    // same: 40 + 60 = 100, 120 + 999 + 90 = 1 209, together 1 309.
    for (bool info : {true, false}) {
        platform::report::Report r;
        rel::PreparaBase(r);
        MontaRelPagamentos(r);
        ConfiguraRelPagamentos(r, d, QStringLiteral("Filtros: Vencimento de 01/03/2024 a 31/03/2024"), info);
        // Each variant needs its own name, since the name also selects the golden file.
        const QString nome = info ? QStringLiteral("pagamentos_contatos") : QStringLiteral("pagamentos");
        const QString t = rel::GeraPdf(r, nome);
        for (const char *e : {"Relatório de Pagamentos", "Filtros: Vencimento de 01/03/2024 a 31/03/2024",
                              "Fornecedor: ALFA FORNECEDOR CNPJ: 11.222.333/0001-81", "Total: 100,00",
                              "Total: 1.209,00", "Total à Pagar: R$ 1.309,00"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        EXPECT_EQ(t.indexOf(QString::fromUtf8("Endereço: RUA DAS PALMEIRAS - Bairro: CENTRO")) != -1, info)
            << t.toStdString();
        EXPECT_EQ(t.indexOf(QString::fromUtf8("Município: BLUMENAU - SC")) != -1, info);
        rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), nome, r);
    }
}
