/*
 * Exercises the comparison of version texts, the check of the program's version against the one
 * stored in RDB$SUP, and the rule by which active fiscal printers block NFC-e in SC. The database
 * tests write their rows through one shared connection, call the check on that same connection and
 * look at its result, its message or the row it left. Each sets the values it depends on before
 * calling, because rows persist from one case to the next.
 */
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "pos/station/startup_checks.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/versions.h"
#include "support/test_database.h"

using namespace tavil;
using pos::ResultadoVersao;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Binds the value only when the statement names a parameter V, so the same helper also runs
// statements without parameters.
void executa(const QString &sql, const QString &valor = QString())
{
    platform::db::Query q(conexao(), sql);
    if (q.paramNames().contains(QStringLiteral("V")))
        q.param(QStringLiteral("V")).setString(valor);
    q.execute();
}

QString cfeGravada()
{
    platform::db::Query q(conexao(), QStringLiteral("select first 1 CFE from RDB$SUP"));
    q.open();
    return q.field(0).asString().trimmed();
}

TEST(ComparaVersoes, ParteAParteComoNumeros)
{
    struct Caso
    {
        const char *a;
        const char *b;
        int sinal;
    };
    // The parts compare as numbers: 10 is above 9, although "10" sorts before "9" as text. Missing
    // parts count as zero, so "2024.1" equals "2024.1.0.0", and an empty text is below a real
    // version.
    const Caso casos[] = {
        {"2024.3.10.0", "2024.3.9.0", 1},  {"2024.3.10.0", "2024.4.0.0", -1},
        {"2024.1.50.0", "2024.1.50.0", 0}, {"", "2024.1.50.0", -1},
        {"2024.1", "2024.1.0.0", 0},       {"2025.0.0.0", "2024.99.99.99", 1},
    };
    for (const Caso &c : casos) {
        const int r = shared::ComparaVersoes(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Reduces the result to -1, 0 or 1, so the test relies on its sign and not on its size.
        EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a << " x " << c.b;
    }
}

TEST(VerificaVersaoCFe, GravaIgualOuEncerra)
{
    struct Caso
    {
        const char *gravada;
        ResultadoVersao resultado;
        const char *depois;
    };
    // The running version is 2024.3.10.0 throughout. An empty or older stored version is
    // overwritten with it; a newer one stays as it was and the program is reported as outdated.
    const Caso casos[] = {
        {"", ResultadoVersao::Gravada, "2024.3.10.0"},
        {"2024.3.10.0", ResultadoVersao::Igual, "2024.3.10.0"},
        {"2024.3.9.0", ResultadoVersao::Gravada, "2024.3.10.0"},
        {"2024.4.0.0", ResultadoVersao::Desatualizada, "2024.4.0.0"},
    };
    for (const Caso &c : casos) {
        executa(QStringLiteral("update RDB$SUP set CFE = :V"), QString::fromLatin1(c.gravada));
        QString mensagem;
        EXPECT_EQ(pos::VerificaVersaoCFe(conexao(), QStringLiteral("2024.3.10.0"), &mensagem), c.resultado)
            << c.gravada;
        EXPECT_EQ(cfeGravada(), QString::fromLatin1(c.depois));
        if (c.resultado == ResultadoVersao::Desatualizada)
            EXPECT_EQ(mensagem,
                      QStringLiteral("A versão em uso do programa está desatualizada.\r\rVersão atual: "
                                     "2024.3.10.0\rVersão esperada: 2024.4.0.0\r\rCaso tenha sido "
                                     "efetuada atualizações no servidor pode ser necessário atualizar "
                                     "as estações de trabalho.\rEntre em contato com o suporte técnico "
                                     "para maiores informações.\r\rEsse programa será finalizado."));
    }
}

TEST(ImpressorasFiscaisSC, TTD707)
{
    executa(QStringLiteral("delete from TB_IFS"));
    executa(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (1, 'S')"));
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("TTDKvECFNFCE"), QStringLiteral("N"), QString()));
    QString mensagem;
    EXPECT_TRUE(pos::ImpressorasFiscaisImpedemNFCe(conexao(), QStringLiteral("SC"), &mensagem));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("TTD 707")));
    // Printer and parameter are unchanged, so the state alone lifts the block. The message
    // argument can be left out.
    EXPECT_FALSE(pos::ImpressorasFiscaisImpedemNFCe(conexao(), QStringLiteral("PR")));
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("TTDKvECFNFCE"), QStringLiteral("S"), QString()));
    EXPECT_FALSE(pos::ImpressorasFiscaisImpedemNFCe(conexao(), QStringLiteral("SC")));
    // The parameter goes back to "N" first, so that only the inactive printer can explain the last
    // result.
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("TTDKvECFNFCE"), QStringLiteral("N"), QString()));
    executa(QStringLiteral("update TB_IFS set ATIVO = 'N'"));
    EXPECT_FALSE(pos::ImpressorasFiscaisImpedemNFCe(conexao(), QStringLiteral("SC")));
}

} // namespace
