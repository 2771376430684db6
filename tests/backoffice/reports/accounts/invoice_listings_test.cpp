/*
 * Checks the listing of cancelled invoices, with the parsing of its series choice, and the NSU
 * correlation listing. The NotasCanceladas suite marks two more documents as cancelled before its
 * tests and sets them back afterwards, because the connection is shared with other tests. The NSU
 * tests need no fixture: one fills TB_NSUS itself, the other builds its table in memory to check
 * the number mask. Rows are compared first, then the printed text and, for the listings read from
 * the database, a golden file.
 */
#include "backoffice/reports/accounts/invoice_listings.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "finance_test_support.h"
#include "printed_texts.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class NotasCanceladas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Loaded before the update, which can change only rows that already exist.
        rel::CarregaPlanoContasMes(rel::conexao());
        // invoice 6 (55, series 1) is cancelled; an NFC-e and a managerial document cancelled as well
        rel::Exec(QStringLiteral("update TB_NFVENDA set STATUS = 'C' where ID_NFVENDA in (3, 5)"));
    }
    static void TearDownTestSuite()
    {
        // Writes a fixed 'F' instead of a remembered status, so any document added to this list
        // has to be an 'F' one after loading.
        rel::Exec(QStringLiteral("update TB_NFVENDA set STATUS = 'F' where ID_NFVENDA in (3, 5)"));
    }
};

TEST_F(NotasCanceladas, SeriesAtivasSemNSETodasPorUltimo)
{
    EXPECT_EQ(SeriesNotasCanceladas(rel::conexao()),
              (QStringList{QStringLiteral("1/55"), QStringLiteral("2/65"), QStringLiteral("3/59"),
                           QStringLiteral("Todas")}));
    // Blanks around the series are trimmed and the model is cut to four characters ("65ABCDE"
    // gives "65AB"). "Todas" has no slash and gives both parts empty, the value that selects all
    // series in the loader.
    const struct
    {
        const char *escolha, *serie, *modelo;
    } casos[] = {{"1/55", "1", "55"}, {" 12 /65", "12", "65"}, {"Todas", "", ""}, {"2/65ABCDE", "2", "65AB"}};
    for (const auto &k : casos) {
        const TSerieModelo s = LeSerieModelo(QLatin1String(k.escolha));
        EXPECT_EQ(s.serie, QLatin1String(k.serie)) << k.escolha;
        EXPECT_EQ(s.modelo, QLatin1String(k.modelo)) << k.escolha;
    }
}

TEST_F(NotasCanceladas, UmaSerieOuTodasNuncaGerencial)
{
    const auto uma = CarregaNotasCanceladas(rel::conexao(), rel::kInicioMes, rel::kFimMes, {"1", "55"});
    EXPECT_EQ(rel::ValoresCampo(*uma, "NF_NUMERO"), QStringList{QStringLiteral("1002")});
    // An empty choice lifts the series filter but not the exclusion of managerial documents. 2002
    // before 1002 shows that the order follows the issue date, not the number.
    const auto todas = CarregaNotasCanceladas(rel::conexao(), rel::kInicioMes, rel::kFimMes, {});
    EXPECT_EQ(rel::ValoresCampo(*todas, "NF_NUMERO"),
              (QStringList{QStringLiteral("2002"), QStringLiteral("1002")}))
        << "by issue date; the managerial document never";
    // Invoice 1002 was issued on 20/03, so a period ending the day before finds nothing.
    EXPECT_EQ(
        CarregaNotasCanceladas(rel::conexao(), rel::kInicioMes, QDate(2024, 3, 19), {"1", "55"})->rowCount(),
        0);
    // a series value is bound, never part of the statement
    EXPECT_EQ(
        CarregaNotasCanceladas(rel::conexao(), rel::kInicioMes, rel::kFimMes, {"1'-", "55"})->rowCount(), 0);
    platform::report::Report r;
    rel::PreparaBase(r, rel::kInicioMes, rel::kFimMes);
    MontaRelNotasCanceladas(r);
    // The caption is passed apart from the rows, so the caller has to give the same choice it
    // loaded with.
    ConfiguraRelNotasCanceladas(r, todas, QStringLiteral("Todas"));
    const QString t = rel::GeraPdf(r, QStringLiteral("notas_canceladas"));
    for (const char *e : {"Relatório de Notas Fiscais Canceladas", "Série/Modelo: Todas",
                          "Data Número Cliente Série/Modelo", "20/03/2024 1002", "1/55"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("notas_canceladas"), r);
}

TEST(CorrelacaoNSU, EmOrdemDeNSU)
{
    // Emptied first, so that the zero rows expected next and the two NSUs after them do not depend
    // on what an earlier run left in the table.
    rel::Exec(QStringLiteral("delete from TB_NSUS"));
    EXPECT_EQ(CarregaCorrelacaoNSU(rel::conexao())->rowCount(), 0);
    // The higher NSU is inserted first, so the ascending order must come from the loader. NSU is
    // text: its leading zeros have to survive to the printed page.
    rel::Exec(
        QStringLiteral("insert into TB_NSUS (NSU, MOTIVO, VALORNEG, NRDOC, DATAGERA, HORAGERA, VALORTOT) "
                       "values ('000200', 'ESTORNO', 12.5, '555', '2024-03-05', '10:20:00', 100)"));
    rel::Exec(
        QStringLiteral("insert into TB_NSUS (NSU, MOTIVO, VALORNEG, NRDOC, DATAGERA, HORAGERA, VALORTOT) "
                       "values ('000100', 'AJUSTE', 0, '444', '2024-03-04', '09:00:00', 1234.5)"));
    const auto d = CarregaCorrelacaoNSU(rel::conexao());
    EXPECT_EQ(rel::ValoresCampo(*d, "NSU"),
              (QStringList{QStringLiteral("000100"), QStringLiteral("000200")}));
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelCorrelacaoNSU(r);
    ConfiguraRelCorrelacaoNSU(r, d);
    // A zero negative value prints as "0,00" rather than blank, and the date column is turned into
    // day/month/year.
    const QString t = rel::GeraPdf(r, QStringLiteral("correlacao_nsu"));
    for (const char *e :
         {"Relatório de Correlação", "NSU Motivo Valor Negativo N. Documento Data Hora Valor Total",
          "000100 AJUSTE 0,00 444 04/03/2024 09:00:00 1.234,50",
          "000200 ESTORNO 12,50 555 05/03/2024 10:20:00 100,00"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("correlacao_nsu"), r);
}

// The negative and total values print in the program's price mask.
TEST(CorrelacaoNSU, ValoresNaMascaraDePrecoDoPrograma)
{
    // The values of addRow follow the order of these names, and the report finds its columns by
    // them, so both lists have to change together.
    auto d = std::make_shared<platform::report::TableReportData>(QStringList{
        QStringLiteral("NSU"), QStringLiteral("MOTIVO"), QStringLiteral("VALORNEG"), QStringLiteral("NRDOC"),
        QStringLiteral("DATAGERA"), QStringLiteral("HORAGERA"), QStringLiteral("VALORTOT")});
    d->addRow({QStringLiteral("000100"), QStringLiteral("AJUSTE"), 12.5, QStringLiteral("444"),
               QDate(2024, 3, 4), QStringLiteral("09:00:00"), 1234.5});
    platform::report::Report r;
    // The two masks differ in their decimals to show which one applies: 12.5 prints as "12,500",
    // from the first, where the second would give "12,5000". The total follows the same mask.
    rel::PreparaBase(r, {}, {}, QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
    MontaRelCorrelacaoNSU(r);
    ConfiguraRelCorrelacaoNSU(r, d);
    EXPECT_EQ(test::TextosImpressos(r, QStringLiteral("MMCorrelacaoVALORNEG")),
              QStringList{QStringLiteral("12,500")});
    EXPECT_EQ(test::TextosImpressos(r, QStringLiteral("MMCorrelacaoVALORTOT")),
              QStringList{QStringLiteral("1.234,500")});
}

} // namespace
