// The matching of a day with the acquirer's statement, one folder per case under golden/conciliacao:
//   fixture.sql   the receivables, card links and sales of the case (statements ending with ";")
//   extrato.xml   the statement file of the day, as the acquirer sends it
//   dias.txt      "dia=yyyy-mm-dd" (the chosen day) and, when set, "ultimo=" / "primeiro=" (reconciled days)
//   esperado.txt  the rows of the day after the matching (a second pass when the first linked receivables by
//                 their NSU), then what is stored: TB_CTAREC_CONCIL_ADM, the card links, the sales' card rows
//                 and the two days' parameters
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "card_recon_fixture.h"
#include "platform/core/format.h"
#include "shared/payments/acquirer/stone_extrato.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test {
namespace {

// The path is built from the source tree, so the cases are read where they are edited. The final
// slash matters because folder names are appended directly.
const QString kPastaGolden = QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/finance/cards/golden/conciliacao/");

// A file that cannot be opened reads as empty text. A missing dias.txt then shows up as an invalid
// day and a missing esperado.txt as a difference; the last test of the file names the absent one.
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// An invalid date prints as nothing, so a row without acquirer data has empty columns.
QString texto(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
// Two decimals with a point, whatever separator the formatting gives, so the expected files have
// one form.
QString texto(Currency v) { return platform::FormatFloat(QStringLiteral("0.00"), v).replace(QLatin1Char(','), QLatin1Char('.')); }

// The database state comes from the shared fixture, which is already a gtest Test; only the
// parameter interface is added. The parameter is the name of the case's folder.
class CardReconGoldenTest : public CardReconEngineTest, public ::testing::WithParamInterface<std::string>
{
protected:
    QString pasta() const { return kPastaGolden + QString::fromStdString(GetParam()) + QLatin1Char('/'); }

    // Every column of the rows of a query, "|"-joined, one line per row.
    static QStringList linhas(const QString &sql)
    {
        // Null and empty text both print as nothing here, unlike in le(), so an expected file
        // cannot tell them apart.
        Query q(conexao(), sql);
        QStringList saida;
        for (q.open(); !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << (q.field(i).isNull() ? QString() : q.field(i).asString());
            saida << campos.join(QLatin1Char('|'));
        }
        return saida;
    }

    // Writes the whole outcome as text in bracketed sections. The rows keep the engine's own
    // order, while the table sections are sorted by key, since the database promises no order
    // without it and the comparison is made on the full text.
    QString resultado(const MotorConciliacaoCartao &m) const
    {
        QStringList s{QStringLiteral("[linhas]")};
        for (const LinhaConciliacaoCartao &r : m.linhas())
            s << QStringList{QString::number(r.ID_CTAREC), QString::number(r.STATUS_CONCILIACAO),
                             QString::number(r.STATUS_CONCIL_BAIXA), r.DOCUMENTO, r.STONE_ID, r.NUM_AUT,
                             texto(r.ADM_VLR_PARCELA), texto(r.ADM_VLR_LIQ_RECEB), texto(r.ADM_DT_VENCTO),
                             r.ADM_ID_PAGAMENTO}
                     .join(QLatin1Char('|'));
        s << QStringLiteral("[TB_CTAREC_CONCIL_ADM]")
          << linhas(QStringLiteral("select ID_CTAREC, STATUS, STATUS_BAIXA, DT_EMISSAO, DT_VENCTO, VLR_PARCELA, VLR_LIQUIDO, "
                                   "ID_PAGAMENTO, DT_PAGAMENTO, BANCO_BX_COD from TB_CTAREC_CONCIL_ADM order by ID_CTAREC"));
        s << QStringLiteral("[TB_CTAREC_BANDEIRA]")
          << linhas(QStringLiteral("select ID_CTAREC, STONE_ID, NUM_AUT, ID_BANDEIRA, ID_ADMINISTRADORA from "
                                   "TB_CTAREC_BANDEIRA order by ID_CTAREC"));
        s << QStringLiteral("[TB_NFCE_BANDEIRA]")
          << linhas(QStringLiteral("select ID_NUMPAG, STONE_ID, NUM_AUT from TB_NFCE_BANDEIRA order by ID_NUMPAG"));
        s << QStringLiteral("[parametros]")
          << linhas(QStringLiteral("select INFORMACAO, CONTEUDO from TB_PARAMETRO where INFORMACAO starting with "
                                   "'STONE_' order by INFORMACAO"));
        // The number of receivables is enough to show that matching neither creates nor removes
        // one.
        s << QStringLiteral("[contas]") << linhas(QStringLiteral("select count(*) from TB_CONTA_RECEBER"));
        return s.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
};

TEST_P(CardReconGoldenTest, MatchingGivesTheExpectedRowsAndStoredData)
{
    // Statements are split at a semicolon followed by a line feed, so a semicolon in the middle of
    // a line stays in its statement. The file is read without newline translation: with carriage
    // returns before the line feeds the split would not happen.
    for (const QString &sql : leArquivo(pasta() + QStringLiteral("fixture.sql")).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        if (!sql.trimmed().isEmpty())
            exec(sql.trimmed());
    QDate dia;
    for (const QString &l : leArquivo(pasta() + QStringLiteral("dias.txt")).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString chave = l.section(QLatin1Char('='), 0, 0).trimmed();
        const QDate data = QDate::fromString(l.section(QLatin1Char('='), 1).trimmed(), Qt::ISODate);
        // A key other than "dia" and "ultimo" is stored as the first reconciled day. The
        // parameters have to be written before LeDiasConciliados reads them.
        if (chave == QLatin1String("dia"))
            dia = data;
        else
            tavil::shared::GravaParametro(conexao(),
                                          QString::fromLatin1(chave == QLatin1String("ultimo") ? kParamUltimoDia
                                                                                              : kParamPrimeiroDia),
                                          data.toString(QStringLiteral("dd/MM/yyyy")), QString(), 0, true);
    }
    // A missing or misspelt date ends the case here, with its folder name, before anything is
    // matched.
    ASSERT_TRUE(dia.isValid()) << GetParam();
    shared::acquirer::TStone_ExtratoAgenda extrato;
    extrato.LerXML(pasta() + QStringLiteral("extrato.xml"));
    // ConciliaDia does nothing with a statement of another date, so a mismatch would only appear
    // later as a confusing difference.
    ASSERT_EQ(extrato.Header.ReferenceDate, dia);

    MotorConciliacaoCartao motor(conexao());
    // A fixed today keeps the result independent of the day on which the tests run.
    motor.hoje = QDate(2024, 5, 20);
    // Has to precede CarregaDia, because the last reconciled day decides whether stored receipt
    // statuses are read.
    motor.LeDiasConciliados();
    motor.CarregaDia(QStringLiteral("Stone"), true, dia);
    motor.ConciliaDia(extrato, QStringLiteral("Stone"));
    // The first pass may create card links for receivables known by their NSU alone. Those were
    // not in the loaded rows, so the day is loaded again before matching a second time. The flag
    // is cleared by the caller, and there is at most one repeat.
    if (motor.FRefazerConciliacao) {
        motor.FRefazerConciliacao = false;
        motor.CarregaDia(QStringLiteral("Stone"), true, dia);
        motor.ConciliaDia(extrato, QStringLiteral("Stone"));
    }
    // Compared as std::string so that gtest prints a readable difference on failure.
    EXPECT_EQ(resultado(motor).toStdString(), leArquivo(pasta() + QStringLiteral("esperado.txt")).toStdString());
}

// Each subfolder is a case, in name order; a new folder becomes a new test without a change here.
std::vector<std::string> casos()
{
    std::vector<std::string> nomes;
    for (const QString &c : QDir(kPastaGolden).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        nomes.push_back(c.toStdString());
    return nomes;
}

// The folder name becomes part of the test name. gtest accepts only letters, digits and
// underscores there, and the names must be unique, so folders have to be named accordingly.
INSTANTIATE_TEST_SUITE_P(Casos, CardReconGoldenTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

// Not parameterised, so it still runs and fails when the golden folder is empty or its path is
// wrong, a situation in which no matching case would exist.
TEST(CardReconGoldenFolders, EveryCaseHasItsFiles)
{
    const std::vector<std::string> lista = casos();
    EXPECT_FALSE(lista.empty());
    for (const std::string &c : lista)
        for (const char *arquivo : {"fixture.sql", "extrato.xml", "dias.txt", "esperado.txt"})
            EXPECT_TRUE(QFile::exists(kPastaGolden + QString::fromStdString(c) + QLatin1Char('/') + QLatin1String(arquivo)))
                << c << " " << arquivo;
}

} // namespace
} // namespace tavil::test
