/*
 * Checks the delinquency report: the rate itself, the age bands, and the four views built on them,
 * by month and year, by days overdue, by age band and by base date. The rate is the unpaid share
 * of what fell due, in percent. One fixture with a few added customers feeds all four loaders,
 * whose rows are compared and then printed together. The chart is checked by counting coloured
 * pixels on the page image, since its bars leave no text to search.
 */
#include "backoffice/reports/finance/delinquency.h"

#include <gtest/gtest.h>

#include <QImage>

#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
using platform::Currency;

namespace {

// Only the current day varies between calls. Years, month and base period are fixed, so a
// difference between two grids comes from which months are already over.
TOpcoesInadimplencia opcoes(const QDate &hoje)
{
    TOpcoesInadimplencia o;
    o.anoInicial = 2023;
    o.anoFinal = 2024;
    o.inicio = rel::kInicioMes;
    o.fim = rel::kFimMes;
    o.dataBaseInicio = rel::kInicioMes;
    o.dataBaseFim = rel::kFimMes;
    o.hoje = hoje;
    return o;
}

QString taxa(const platform::report::TableReportData &d, int mes, int ano)
{
    // Month and year are looked up in the first two columns. A missing row gives a dash, which
    // cannot be mistaken for a rate of 0.00.
    for (int i = 0; i < d.rowCount(); ++i)
        if (d.value(i, 0).toInt() == mes && d.value(i, 1).toInt() == ano)
            return rel::valor(d, i, "INADIMPLENCIA");
    return QStringLiteral("-");
}

} // namespace

TEST(Inadimplencia, TaxaEFaixas)
{
    EXPECT_EQ(TaxaInadimplencia(Currency(), Currency()), Currency()); // nothing due: 0,00 %
    EXPECT_EQ(TaxaInadimplencia(Currency(100), Currency(25)), Currency(75));
    // 570 of 1005 is 56.72 % received, which leaves 43.28 %; the result is held to two decimals.
    EXPECT_EQ(TaxaInadimplencia(Currency(1005), Currency(570)), Currency::fromDouble(43.28));
    const struct
    {
        // Both ends of a band belong to it, hence the ages tested on either side of a limit: 24
        // and 25 fall in different bands. Below 18 and above 99 there is no band.
        int idade;
        const char *faixa;
    } casos[] = {{17, "Sem Faixa"},    {18, "18 a 24 anos"}, {24, "18 a 24 anos"}, {25, "25 a 29 anos"},
                 {39, "30 a 39 anos"}, {64, "50 a 64 anos"}, {99, "85 a 99 anos"}, {100, "Sem Faixa"}};
    for (const auto &c : casos)
        EXPECT_EQ(FaixaEtaria(c.idade).toStdString(), c.faixa) << c.idade;
}

TEST(Inadimplencia, GradeAnualDiasFaixasEDataBase)
{
    rel::CarregaContasMes(rel::conexao());
    // MARIA SILVA is 34 on 20/03/2024, customer 3 is 14 (a receivable of 40,00 due 12/03), JOAO SOUZA a
    // company
    rel::Exec(
        QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (1, '529.982.247-25', "
                       "'1990-03-10')"));
    rel::Exec(
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (3, 'CLIENTE 03', 0)"));
    rel::Exec(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (3, '2010-01-01')"));
    // This title is never received. It raises what is due in March from 1005 to 1045 and, through
    // the customer's age, lands in the group without a band.
    rel::Exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
        "ID_CLIENTE, ID_PORTADOR, TIP_CTAREC) values (30, 'DOC30', '2024-03-01', '2024-03-12', "
        "40, 3, 1, 'N')"));
    // in May every month up to April is over: March 1045 due (receivable 2 paid in two parts counts once, 8
    // with a cancelled write-off not at all), 570 received
    const auto maio = CarregaInadimplenciaAnual(rel::conexao(), opcoes(QDate(2024, 5, 15)));
    // Twelve months for each of the two years, plus one average row for each year, stored as month
    // 13.
    ASSERT_EQ(maio->rowCount(), 12 * 2 + 2);
    EXPECT_EQ(taxa(*maio, 2, 2024), QStringLiteral("100.00"));
    EXPECT_EQ(taxa(*maio, 3, 2024), QStringLiteral("45.45")); // 100 - 570 x 100 / 1045
    EXPECT_EQ(taxa(*maio, 4, 2024), QStringLiteral("100.00"));
    // A month that is not over yet counts as 0, and so does one with nothing due, such as February
    // 2023; both still have their row.
    EXPECT_EQ(taxa(*maio, 6, 2024), QStringLiteral("0.00"));
    EXPECT_EQ(taxa(*maio, 2, 2023), QStringLiteral("0.00"));
    // The sum is divided by all twelve months, including those at 0, not by the three that have a
    // rate.
    EXPECT_EQ(taxa(*maio, 13, 2024), QStringLiteral("20.45")); // (100 + 45,45 + 100) / 12
    // The rows run by month and then by year, so index 2 follows January 2023 and January 2024 and
    // is the first February.
    EXPECT_EQ(rel::ValoresCampo(*maio, "MES").at(2), QStringLiteral("Fevereiro"));
    EXPECT_EQ(rel::ValoresCampo(*maio, "MES").last(), QStringLiteral("Média"));
    // on 20/03 the current month and April are not over: 0
    const auto marco = CarregaInadimplenciaAnual(rel::conexao(), opcoes(rel::kHojeContas));
    EXPECT_EQ(taxa(*marco, 2, 2024), QStringLiteral("100.00"));
    EXPECT_EQ(taxa(*marco, 3, 2024), QStringLiteral("0.00"));
    EXPECT_EQ(taxa(*marco, 4, 2024), QStringLiteral("0.00"));
    // years without receivables
    TOpcoesInadimplencia antigos = opcoes(rel::kHojeContas);
    antigos.anoInicial = antigos.anoFinal = 2020;
    // When no receivable falls in the whole range the grid is empty instead of full of zeros.
    EXPECT_EQ(CarregaInadimplenciaAnual(rel::conexao(), antigos)->rowCount(), 0);

    // due 2 to 89 days before 20/03: 1375 due, 480 received; nothing due in the older bands: 0,00 %
    const auto dias = CarregaInadimplenciaDias(rel::conexao(), rel::kHojeContas);
    // 480 of 1375 is 34.91 % received, leaving 65.09 %. All three bands are returned even when
    // empty.
    EXPECT_EQ(
        rel::Linhas(*dias, {"TIPO", "INADIMPLENCIA", "VLR_RECEBER", "VLR_RECEBIDO"}),
        "1 a 89 dias|65.09|1375.00|480.00\n90 a 180 dias|0.00|0.00|0.00\n181 ou mais dias|0.00|0.00|0.00");
    const auto faixa =
        CarregaInadimplenciaFaixa(rel::conexao(), rel::kInicioMes, rel::kFimMes, rel::kHojeContas);
    // Sem Faixa takes those without a usable age: the company, which has no birth date, and
    // customer 3, who is 14. The bands together give back the month: 560 + 485 = 1045 due and 380
    // + 190 = 570 received.
    EXPECT_EQ(rel::Linhas(*faixa, {"FAIXA_ETARIA", "INADIMPLENCIA", "VLR_RECEBER", "VLR_RECEBIDO"}),
              "18 a 24 anos|0.00|0.00|0.00\n25 a 29 anos|0.00|0.00|0.00\n30 a 39 anos|32.14|560.00|380.00\n"
              "40 a 49 anos|0.00|0.00|0.00\n50 a 64 anos|0.00|0.00|0.00\n65 a 84 anos|0.00|0.00|0.00\n"
              "85 a 99 anos|0.00|0.00|0.00\nSem Faixa|60.82|485.00|190.00");
    // at the end of March the write-off of 02/04 was not made yet
    const auto base = CarregaInadimplenciaDataBase(rel::conexao(), opcoes(rel::kHojeContas));
    // Receipts count only up to the base date, so 90 of the 570 drops out and 480 remains: 100 -
    // 45.93 = 54.07.
    EXPECT_EQ(rel::Linhas(*base, {"INADIMPLENCIA", "VLR_RECEBER", "VLR_RECEBIDO"}), "54.07|1045.00|480.00");

    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelInadimplencia(r);
    // The four flags follow the order of the row sets after the options: year, days, age band,
    // base date.
    ConfiguraRelInadimplencia(r, {true, true, true, true}, opcoes(QDate(2024, 5, 15)), maio, dias, faixa,
                              base);
    const QString t = rel::GeraPdf(r, QStringLiteral("inadimplencia"));
    for (const char *e :
         {"Relatório de Inadimplência", "Inadimplência Anual", "Fevereiro", "Média", "2023", "20,45",
          "Inadimplência por Dias", "Inadimplência real = Títulos com mais de 90 dias", "65,09 %",
          "R$ 1.375,00", "Inadimplência por Faixa Etária", "Período analisado: 01/03/2024 até 31/03/2024",
          "Sem Faixa", "Inadimplência por Data Base", "54,07 %"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_FINANCE_GOLDEN), QStringLiteral("inadimplencia"), r);
    // the yearly averages are drawn as filled bars on the page
    const QImage pagina(QStringLiteral(TAVIL_SCREENSHOT_DIR "/inadimplencia.png"));
    // A null image has no pixels, so without this stop a missing picture would show up only as a
    // count of zero.
    ASSERT_FALSE(pagina.isNull());
    int barra = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            // Each channel may differ by less than 12 from the bar colour, which tolerates slight
            // changes from rendering. The whole condition is added as 0 or 1, so the sum is the
            // number of matching pixels.
            barra += std::abs(c.red() - 70) < 12 && std::abs(c.green() - 110) < 12 &&
                     std::abs(c.blue() - 170) < 12;
        }
    // The count has to pass 500, so that a few stray pixels of a similar colour are not taken for
    // bars.
    EXPECT_GT(barra, 500);
    // the grid alone
    platform::report::Report so;
    rel::PreparaBase(so);
    MontaRelInadimplencia(so);
    // The rows by days and by age are still passed while their flags are off, so it is the flag
    // that hides a section; the unused base date set may be null.
    ConfiguraRelInadimplencia(so, {true, false, false, false}, opcoes(QDate(2024, 5, 15)), maio, dias, faixa,
                              nullptr);
    const QString s = rel::GeraPdf(so, QStringLiteral("inadimplencia_anual"));
    EXPECT_EQ(s.indexOf(QStringLiteral("Inadimplência por Dias")), -1);
}
