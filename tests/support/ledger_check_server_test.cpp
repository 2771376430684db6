// The books of a private Firebird server are judged after every test as the shared test database's are: a
// test that leaves one half of a posting there fails under its own name, in a run of its own.
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/connection.h"
#include "shared/routines/finance/daily_movements.h"
#include "support/server_database.h"

namespace {

using tavil::platform::Currency;

class ConferenciaServidorFilho : public tavil::test::ServerTestSuite<>
{
};

// Run on its own by the next test (the variable set), it leaves one half of a posting on the server.
TEST_F(ConferenciaServidorFilho, DeixaMeioLancamento)
{
    if (qEnvironmentVariable("TAVIL_TESTE_LIVRO_SERVIDOR") != QLatin1String("1"))
        GTEST_SKIP() << "run by ConferenciaServidorOuvinte.ReprovaOTesteQueDeixouOLivroErrado";
    tavil::platform::db::Connection c(banco->params());
    c.open();
    ASSERT_NE(tavil::shared::LancaMovimentoDiario(
                  c, 901, tavil::platform::TDateTime(), QStringLiteral("10:00"), QStringLiteral("Venda NF 6"),
                  QStringLiteral("D"), Currency(14), -1, QString(), QString(), QString()),
              0);
}

TEST(ConferenciaServidorOuvinte, ReprovaOTesteQueDeixouOLivroErrado)
{
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVIL_TESTE_LIVRO_SERVIDOR"), QStringLiteral("1"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=ConferenciaServidorFilho.*")});
    ASSERT_TRUE(filho.waitForFinished(300000));
    const QString saida = QString::fromUtf8(filho.readAll());
    EXPECT_NE(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral(
        "ConferenciaServidorFilho.DeixaMeioLancamento left the books wrong:\nlançamento desequilibrado")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("conta 901 D 14.0000 \"Venda NF 6\""))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral(" 1 FAILED TEST"))) << saida.toStdString();
}

} // namespace
