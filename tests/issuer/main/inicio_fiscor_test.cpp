// Fiscor's start-up: the database build and program version guards on a real database, the start-up keys
// and the command line.
#include "issuer/main/inicio_fiscor.h"

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/parameters/nfe_parameters.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// The column name is placed in the SQL text, since a parameter can stand only for a value. A null
// column comes back as an empty string, which the checks on FISCOR below rely on.
QString sup(const char *coluna)
{
    Transaction t(conexao());
    Query q(conexao(), QStringLiteral("select %1 from RDB$SUP").arg(QLatin1String(coluna)), &t);
    q.open();
    return q.field(0).asString();
}

// The update has no where clause, so it sets each row of RDB$SUP. An empty `fiscor` is written as
// null, while an empty `build` stays an empty string. The commit makes the values visible to the
// later transactions that read them.
void defineSup(const QString &build, const QString &fiscor)
{
    Transaction t(conexao());
    Query q(conexao(), QStringLiteral("update RDB$SUP set BUILD_BD = :B, FISCOR = :F"), &t);
    q.param(QStringLiteral("B")).setString(build);
    if (fiscor.isEmpty())
        q.param(QStringLiteral("F")).setNull();
    else
        q.param(QStringLiteral("F")).setString(fiscor);
    q.execute();
    t.commit();
}

} // namespace

TEST(InicioFiscor, GuardsOnTheDatabase)
{
    // The guard's test overwrites both columns, so their values are kept here and written back at
    // the end.
    const QString buildOriginal = sup("BUILD_BD");
    const QString fiscorOriginal = sup("FISCOR");
    // The messages are compared letter by letter, including the \r line breaks, so a change to the
    // wording has to be made here too.
    const QString banco = QStringLiteral("Base de Dados desatualizada, atualize!\rVersão mínima requerida: "
                                         "2024.000.00\rVersão Atual: %1\r\rEsse "
                                         "programa será fechado.");
    const QString arquivo = QStringLiteral("Arquivo desatualizado, atualize o arquivo para rodar o "
                                           "programa\rExecutável gravado : %1\rExecutável "
                                           "Atual   : %2\r\rEsse programa será fechado.");
    struct Caso
    {
        const char *build, *fiscor, *atual;
        QString mensagem; // empty: passes
        const char *fiscorDepois;
    };
    // A build below 2024.000.00 stops the start before the version is stored, so FISCOR stays
    // empty. After that the versions are compared part by part: 2024.2.0.0 is newer than
    // 2024.1.100.0, although with the dots removed 2024200 would be less than 202411000.
    const Caso casos[] = {
        {"", "", "2024.1.50.0", banco.arg(QString()), ""},
        {"2023.999.99", "", "2024.1.50.0", banco.arg(QStringLiteral("2023.999.99")), ""},
        {"2024.000.00", "", "2024.1.50.0", {}, "2024.1.50.0"},
        {"2024.002.44", "2024.1.50.0", "2024.1.50.0", {}, "2024.1.50.0"},
        {"2024.002.44", "2024.1.50.0", "2024.1.49.9",
         arquivo.arg(QStringLiteral("2024.1.50.0"), QStringLiteral("2024.1.49.9")), "2024.1.50.0"},
        {"2024.002.44", "2024.1.40.0", "2024.1.49.9", {}, "2024.1.49.9"},
        {"2024.002.44", "2024.1.100.0", "2024.2.0.0", {}, "2024.2.0.0"},
        {"2024.002.44", "2024.2.0.0", "2024.1.100.0",
         arquivo.arg(QStringLiteral("2024.2.0.0"), QStringLiteral("2024.1.100.0")), "2024.2.0.0"},
    };
    int termino = 0;
    // The callback counts the requests to end the program instead of ending it. It holds a
    // reference to the local `termino`, so the former callback must be put back before this test
    // returns.
    auto anterior = tavil::shared::setSolicitacaoTermino([&termino] { ++termino; });
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.build) + " " + k.fiscor + " " + k.atual);
        // A new recorder for each case starts with no texts, so a message from one case cannot be
        // counted in the next.
        auto hook = tavil::test::RecordingMessageHook::install();
        defineSup(QString::fromLatin1(k.build), QString::fromLatin1(k.fiscor));
        termino = 0;
        const bool passa = VerificaBancoEVersao(conexao(), QString::fromLatin1(k.atual));
        EXPECT_EQ(passa, k.mensagem.isEmpty());
        // A refusal asks for the end exactly once and shows exactly one message; a pass does
        // neither.
        EXPECT_EQ(termino, k.mensagem.isEmpty() ? 0 : 1);
        EXPECT_EQ(hook->texts(), k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem});
        // A newer program records its own version, as when 2024.1.49.9 replaces 2024.1.40.0. An
        // older one is refused and must leave the stored version untouched, or the next start
        // would let it in.
        EXPECT_EQ(sup("FISCOR"), QString::fromLatin1(k.fiscorDepois));
    }
    tavil::shared::setSolicitacaoTermino(anterior);
    defineSup(buildOriginal, fiscorOriginal);
}

TEST(InicioFiscor, StartUpKeysWithTheirDefaults)
{
    // The table starts empty so that the values read later can only come from this test or from
    // the defaults.
    tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
    // A result that tests false goes with a value that was stored, as the reads below confirm. The
    // environment is set before the defaults are written, to see that a value already there is
    // kept.
    ASSERT_FALSE(
        tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), {}));
    GravaParametrosIniciais(conexao());
    const auto chaves = tavil::shared::TNFE::chavesInicioEmissor();
    // A key added to or taken from the start-up list has to be matched by this count.
    EXPECT_EQ(chaves.size(), 21u);
    for (const auto &d : chaves) {
        const QString chave = QString::fromUtf8(d.informacao);
        const QString esperado =
            chave == QLatin1String("NFE-AMBIENTE") ? QStringLiteral("2") : QString::fromUtf8(d.padrao);
        EXPECT_EQ(tavil::shared::LeParametro(conexao(), chave), esperado) << d.informacao;
    }
    // No printer named: the DANFE goes to the system's default queue.
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("NFE-IMPRESSORA")), QString());
    // A value cleared later is written again at the next start.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-RATEIOICMS"), QString(), {}));
    // Blank counts as absent: the default returns, whereas the "2" set earlier for NFE-AMBIENTE
    // survived the first call.
    GravaParametrosIniciais(conexao());
    EXPECT_EQ(tavil::shared::LeParametro(conexao(), QStringLiteral("NFE-RATEIOICMS")),
              QStringLiteral("60X40"));

    // An empty database environment "0": not configured; the certificate check needs a serial or a file.
    EXPECT_FALSE(AmbienteConfigurado(QStringLiteral("0")));
    EXPECT_FALSE(AmbienteConfigurado(QString()));
    EXPECT_TRUE(AmbienteConfigurado(QStringLiteral("2")));
    // The defaults written above name no certificate, so this is still the unconfigured state.
    EXPECT_TRUE(CertificadoNaoConfigurado(conexao()));
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("NFE-CERT-CAMINHO"),
                                               QStringLiteral("/a.pfx"), {}));
    // The path alone is enough for this check; no serial was given, and the test creates no file
    // at that path.
    EXPECT_FALSE(CertificadoNaoConfigurado(conexao()));
}

TEST(InicioFiscor, CommandLinePanelsAndCertificateQuestions)
{
    EXPECT_FALSE(LeArgumentosFiscor({}).eventoManifesto);
    // The lower-case word on its own does not set the flag. In the call below, with its capitals
    // and a second argument, it does, and that argument becomes the access key.
    EXPECT_FALSE(LeArgumentosFiscor({QStringLiteral("eventomanifesto")}).eventoManifesto);
    const TArgumentosFiscor a =
        LeArgumentosFiscor({QStringLiteral("EventoManifesto"), QStringLiteral("3524")});
    EXPECT_TRUE(a.eventoManifesto);
    EXPECT_EQ(a.chaveAcesso, QStringLiteral("3524"));
    // Of the values tried, "6" means contingency, while "1" and an empty value count as normal
    // issue.
    EXPECT_TRUE(EmContingencia(QStringLiteral("6")));
    EXPECT_FALSE(EmContingencia(QStringLiteral("1")));
    EXPECT_FALSE(EmContingencia(QString()));
    EXPECT_EQ(TextoPainelAmbiente(QStringLiteral("1"), QStringLiteral("4.00")),
              QStringLiteral("v. 4.00 - Produção"));
    EXPECT_EQ(TextoPainelAmbiente(QStringLiteral("2"), QStringLiteral("3.10")),
              QStringLiteral("v. 3.10 - Homologação"));
    // The failure text is matched to a question for the user, joined by \r. For the missing
    // certificate an exclamation mark is added as well; for the wrong password the text is kept as
    // it came.
    EXPECT_EQ(PerguntasFalhaCertificado(QStringLiteral("Certificado Digital não configurado")),
              QStringList{QStringLiteral("Certificado Digital não configurado!\rSelecionar o certificado?")});
    EXPECT_EQ(PerguntasFalhaCertificado(QStringLiteral("Senha informada está errada")),
              QStringList{QStringLiteral("Senha informada está errada\rInformar nova senha?")});
    // A failure that matches neither case gives an empty list, so the user is asked nothing.
    EXPECT_TRUE(PerguntasFalhaCertificado(QStringLiteral("outra coisa")).isEmpty());
}
