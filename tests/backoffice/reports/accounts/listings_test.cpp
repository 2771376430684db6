/*
 * Runs the salary and discount, birthday, price change and partial receipt listings against a test
 * database and checks both the rows they load and the text they print. A test usually loads the
 * rows, prepares a fresh report for the same period, builds its layout, binds the rows to it and
 * searches the text returned for the generated PDF. The layout has to exist before the rows are
 * bound, and the report is compared with its golden copy last. The database tests share rows
 * loaded once per suite, while the birthday key test works on plain dates.
 */
#include "backoffice/reports/accounts/salary_totals.h"
#include "backoffice/reports/accounts/small_listings.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class Listagens : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one, so the tests share these
    // rows. A test that changed them would alter what later tests see.
    static void SetUpTestSuite() { rel::CarregaListagensMes(rel::conexao()); }
};

TEST_F(Listagens, SalarioEDescontosPorFuncionario)
{
    // The last argument picks the employee, and 0 brings back both active ones. RESTANTE is salary
    // plus extra less the discounts of the period, repeated on each of the employee's rows: 2000 +
    // 100 - 150 - 50 = 1900.
    const auto d = CarregaTotDescontoFunc(rel::conexao(), rel::kInicioMes, rel::kFimMes, 0);
    // dates at both ends of the period count; "E" entries and the inactive employee never
    EXPECT_EQ(rel::Linhas(*d, {"ID_FUNCIONARIO", "NOME", "HISTORICO", "VALOR", "RESTANTE"}),
              "1|ANA VENDEDORA|VALE|150.00|1900.00\n"
              "1|ANA VENDEDORA|FARMACIA|50.00|1900.00\n"
              "2|BRUNO CAIXA|Nenhum desconto no período|0.00|1500.00");
    // Employee 2 has no discount, yet still gets one row with an empty date and a value of 0.00.
    // Without that row the salary would be missing from the listing.
    const auto um = CarregaTotDescontoFunc(rel::conexao(), rel::kInicioMes, rel::kFimMes, 2);
    EXPECT_EQ(rel::Linhas(*um, {"NOME", "DATA", "HISTORICO", "VALOR"}),
              "BRUNO CAIXA||Nenhum desconto no período|0.00");
    // Asking for the inactive employee by key does not bring the record back, so the active test
    // applies along with the key filter.
    EXPECT_EQ(CarregaTotDescontoFunc(rel::conexao(), rel::kInicioMes, rel::kFimMes, 3)->rowCount(), 0)
        << "an inactive employee";
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelTotDescontoFunc(r);
    ConfiguraRelTotDescontoFunc(r, d, rel::kInicioMes, rel::kFimMes);
    const QString t = rel::GeraPdf(r, QStringLiteral("tot_desconto_func"));
    // Each text only has to occur somewhere in the output, so this loop does not check their
    // order. On a miss the whole extracted text is shown, which tells a changed number format from
    // an absent line.
    for (const char *e : {"Relatório de Salário/Descontos", "De 01/03/2024 até 31/03/2024",
                          "Nome: ANA VENDEDORA CPF: 111.222.333-44", "Salário: 2.000,00 Extra: 100,00",
                          "01/03/2024 150,00 VALE", "31/03/2024 50,00 FARMACIA", "Totais: 1.900,00",
                          "0,00 Nenhum desconto no período", "Totais: 1.500,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("tot_desconto_func"), r);
}

TEST(Aniversario, PeriodoQueViraOAno)
{
    // A period whose initial key is greater than its final key crosses the year's end, and a
    // birthday is then inside if it lies on or after the start or on or before the end. From 20
    // December to 10 January, 25 December passes the first test and 5 January the second, while 15
    // January and 10 March fail both. Both end days count.
    const struct
    {
        QDate nascimento, inicial, final;
        bool dentro;
    } casos[] = {
        {{1980, 12, 25}, {2024, 12, 20}, {2025, 1, 10}, true},
        {{1990, 1, 5}, {2024, 12, 20}, {2025, 1, 10}, true},
        {{1970, 1, 15}, {2024, 12, 20}, {2025, 1, 10}, false},
        {{2000, 3, 10}, {2024, 12, 20}, {2025, 1, 10}, false},
        {{2000, 3, 10}, {2024, 3, 1}, {2024, 3, 10}, true},
        {{2000, 3, 11}, {2024, 3, 1}, {2024, 3, 10}, false},
        {{2000, 2, 29}, {2024, 2, 28}, {2024, 3, 1}, true},
    };
    for (const auto &k : casos)
        EXPECT_EQ(AniversarioNoPeriodo(ChaveAniversario(k.nascimento), ChaveAniversario(k.inicial),
                                       ChaveAniversario(k.final)),
                  k.dentro)
            << k.nascimento.toString().toStdString() << " " << k.inicial.toString().toStdString();
    // The key keeps month and day and drops the year, with the month leading: 5 March gives 305.
    // Keys therefore compare in calendar order within one year.
    EXPECT_EQ(ChaveAniversario(QDate(2024, 3, 5)), 305);
}

TEST_F(Listagens, AniversariantesNoPeriodoENaViradaDoAno)
{
    // The expected order follows the period and not the calendar: 25 December comes before 5
    // January, although its key is the larger one. Sorting by the key alone would turn the two
    // names round.
    const auto virada = CarregaAniversariantes(rel::conexao(), QDate(2024, 12, 20), QDate(2025, 1, 10));
    EXPECT_EQ(rel::ValoresCampo(*virada, "NOME"),
              (QStringList{QStringLiteral("NATAL"), QStringLiteral("JANEIRO CINCO")}))
        << "from the initial day on, wrapping at the year's end";
    const auto marco = CarregaAniversariantes(rel::conexao(), rel::kInicioMes, QDate(2024, 3, 10));
    EXPECT_EQ(rel::ValoresCampo(*marco, "NOME"), QStringList{QStringLiteral("MARCO DEZ")});
    // Even a period covering the whole year leaves out the employee without a birth date, so a
    // missing date must not be turned into a key that falls inside the period.
    const auto ano = CarregaAniversariantes(rel::conexao(), QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_FALSE(rel::ValoresCampo(*ano, "NOME").contains(QStringLiteral("SEM NASCIMENTO")));
    platform::report::Report r;
    rel::PreparaBase(r, QDate(2024, 12, 20), QDate(2025, 1, 10));
    MontaRelAniversariantes(r);
    ConfiguraRelAniversariantes(r, virada);
    const QString t = rel::GeraPdf(r, QStringLiteral("aniversariantes"));
    for (const char *e :
         {"Aniversariantes", "Ident. Nome Data nasc. Celular UF Cidade E-mail",
          "31 NATAL 25/12/1980 47 999990001 SC BLUMENAU natal@exemplo.com", "32 JANEIRO CINCO 05/01/1990"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("aniversariantes"), r);
}

TEST_F(Listagens, AlteracaoDePrecosPorProdutoComCNPJSoEmMultiEmpresa)
{
    // The mask is applied to the 14 digits of a full CNPJ, and a text of another length, such as
    // 123, comes back as it was.
    EXPECT_EQ(FormataCNPJHistorico(QStringLiteral("12345678000195")), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(FormataCNPJHistorico(QStringLiteral("123")), QStringLiteral("123"));
    const auto d = CarregaAlteracaoPrecos(rel::conexao(), rel::kInicioMes, rel::kFimMes);
    EXPECT_EQ(rel::Linhas(*d, {"ID_ESTOQUE", "PRC_ANTERIOR", "PRC_NOVO", "CNPJ"}),
              "11|5|6|98.765.432/0001-10\n10|25|30|98.765.432/0001-10\n10|20|25|98.765.432/0001-10")
        << "by date, product and time";
    // The test database is not set up for several companies, so the loop below passes the flag
    // itself to reach both layouts.
    EXPECT_FALSE(UsaMultiEmpresa(rel::conexao()));
    // The same loaded rows feed both passes. They carry the CNPJ either way, and the flag alone
    // decides whether the column and its heading are printed. A fresh report per pass keeps the
    // first layout out of the second.
    for (bool multi : {false, true}) {
        platform::report::Report r;
        rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
        MontaRelAlteracaoPrecos(r);
        ConfiguraRelAlteracaoPrecos(r, d, multi);
        const QString t = rel::GeraPdf(r, multi ? QStringLiteral("alteracao_precos_multi")
                                                : QStringLiteral("alteracao_precos"));
        for (const char *e : {"Relatório de alteração de preços", "10 - CAMISETA", "11 - BONE",
                              "05/03/2024 09:00:00 25,00 30,00 ANA"})
            EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("98.765.432/0001-10")), multi) << t.toStdString();
        EXPECT_EQ(t.contains(QString::fromUtf8("Usuário CNPJ")), multi);
        // The golden copy covers the single company layout, and the other one is checked by its
        // text alone.
        if (!multi)
            rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("alteracao_precos"), r);
    }
}

TEST_F(Listagens, RecebimentosParciaisRenegociadosNoPeriodo)
{
    // The two rows belong to one document. Receivable 40 of 300 received 100, and the remaining
    // 200 became receivable 41, which still carries 300 as its original value. The receipts of 100
    // and 50 give the printed total of 150,00.
    const auto d = CarregaRecebimentosParciais(rel::conexao(), rel::kInicioMes, rel::kFimMes);
    // DOC42's partial receipt with a remainder lies in February: not listed though it had a receipt in March
    EXPECT_EQ(rel::Linhas(*d, {"ID_CTAREC", "DOCUMENTO", "VLR_CTAREC", "VLR_RECEB", "VLR_ORIGINAL"}),
              "40|DOC40|300|100|300\n41|DOC40|200|50|300");
    // February selects DOC42 and returns it on two rows, so a document picked by its partial
    // receipt is not cut down to a single line.
    const auto fevereiro = CarregaRecebimentosParciais(rel::conexao(), QDate(2024, 2, 1), QDate(2024, 2, 29));
    EXPECT_EQ(rel::ValoresCampo(*fevereiro, "DOCUMENTO"),
              (QStringList{QStringLiteral("DOC42"), QStringLiteral("DOC42")}));
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelRecebimentosParciais(r);
    ConfiguraRelRecebimentosParciais(r, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("recebimentos_parciais"));
    for (const char *e : {"Recebimentos Parciais", "Cliente: MARIA SILVA",
                          "Documento Histórico Vlr. Original Data Baixa Vlr. Recebido",
                          "DOC40 PARCELA UNICA 300,00 10/03/2024 100,00", "Valor original: 300,00",
                          "Total Recebido: 150,00", "Saldo devedor: 200,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("recebimentos_parciais"), r);
    // an empty period prints the header only
    platform::report::Report vazio;
    rel::PreparaBase(vazio, QDate(2023, 1, 1), QDate(2023, 1, 31));
    MontaRelRecebimentosParciais(vazio);
    ConfiguraRelRecebimentosParciais(
        vazio, CarregaRecebimentosParciais(rel::conexao(), QDate(2023, 1, 1), QDate(2023, 1, 31)));
    EXPECT_NE(rel::GeraPdf(vazio, QStringLiteral("recebimentos_parciais_vazio"))
                  .indexOf(QStringLiteral("Recebimentos Parciais")),
              -1);
}

} // namespace
