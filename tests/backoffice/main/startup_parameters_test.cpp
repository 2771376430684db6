/*
 * Exercises two groups of start-up code: the parameters kept in TB_PARAMETRO and the database
 * paths listed in an ini file. A parameter test writes rows with set(), has read() turn the whole
 * table into a TParametrosInicio, and compares the fields and the messages caught by the recording
 * hook. Rows stay in the table between calls within one test, so a later read still sees what an
 * earlier step stored. The path tests need no database, only text and a temporary folder.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "backoffice/main/database_paths.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/startup_parameters.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/numbers.h"
#include "startup_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::platform::Currency;
using tavil::platform::db::Connection;

namespace {

class StartupParameters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database is one instance shared by the tests, so rows left by an earlier test would
        // otherwise be read here as settings.
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        world = std::make_unique<test::StartupWorld>(tdb.connection(), tdb.folder());
    }
    void set(const char *key, const QString &value)
    {
        shared::GravaParametro(tdb.connection(), QString::fromLatin1(key), value, QString());
    }
    // Reads the table again at each call, so a test can change rows and read once more without
    // rebuilding anything.
    TParametrosInicio read() { return LeParametros(tdb.connection(), 0, QString()); }
    QString value(const char *key) { return shared::LeParametro(tdb.connection(), QString::fromLatin1(key)); }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    std::unique_ptr<test::StartupWorld> world;
};

} // namespace

TEST_F(StartupParameters, DecimalPlacesGiveTheDisplayMasks)
{
    set("CASAS_DEC_PRECO", QStringLiteral("3"));
    set("CASAS_DEC_QTDE", QStringLiteral(" 1 "));
    // The number of places becomes the number of zeros after the point: 3 gives ",0.000". The
    // blanks around " 1 " do not count, so the quantity gets one zero.
    TParametrosInicio p = read();
    EXPECT_EQ(p.sFormatoPreco, QStringLiteral(",0.000"));
    EXPECT_EQ(p.sFormatoPrecoSimples, QStringLiteral("##0.000"));
    EXPECT_EQ(p.sFormatoQtde, QStringLiteral(",0.0"));
    EXPECT_EQ(p.sFormatoQtdeSimples, QStringLiteral("##0.0"));
    // published, they are the masks the shared routines and the back office's windows read
    PublicaParametros(p);
    EXPECT_EQ(shared::FormataQuantidade(Currency::fromDouble(1234.5)), QStringLiteral("1.234,5"));
    EXPECT_EQ(shared::FormataPreco(Currency::fromDouble(1234.5)), QStringLiteral("1.234,500"));
    // Compares addresses, not texts: the back office's name has to be the same variable as the
    // shared one, or a mask published through one would not be seen through the other.
    EXPECT_EQ(&sFormatoQtde, &shared::sFormatoQtde);
    EXPECT_EQ(shared::sFormatoQtdeSimples, QStringLiteral("##0.0"));
    // The masks are global and outlive the test, so they are set to two places here instead of
    // leaving 3 and 1 to the tests that follow.
    shared::DefineMascarasExibicao(2, 2);

    tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
    // With no rows the number of places is 0 and the mask still keeps its point. Absent keys are
    // no error, so no message is expected.
    p = read();
    EXPECT_EQ(p.sFormatoPreco, QStringLiteral(",0."));
    EXPECT_EQ(p.sFormatoPrecoSimples, QStringLiteral("##0."));
    EXPECT_EQ(world->hook->texts(), QStringList());
    EXPECT_EQ(value("EXIBIR_LOTE_QTD_ZERO"), QStringLiteral("S"));
}

TEST_F(StartupParameters, StripeColourAndConversions)
{
    // The colour is read as hexadecimal in the order written: F3F3E9 is 243 * 65536 + 243 * 256 +
    // 233 = 15987689. A blank value takes that default silently; "ZZ" takes it with a message.
    struct Case
    {
        const char *cor;
        int esperado;
        bool mensagem;
    } casos[] = {{"FFFFFF", 16777215, false},
                 {"", 15987689, false},
                 {"00F3F3E9", 15987689, false},
                 {"ZZ", 15987689, true}};
    for (const Case &c : casos) {
        SCOPED_TRACE(c.cor);
        world->hook->clear();
        set("COR_LISTRA", QString::fromLatin1(c.cor));
        EXPECT_EQ(read().iCorListraPadrao, c.esperado);
        EXPECT_EQ(world->hook->texts().size(), c.mensagem ? 1 : 0);
    }

    // A value that does not convert names the key and the value, takes the default and the reading goes on.
    world->hook->clear();
    set("CASAS_DEC_PRECO", QStringLiteral("dois"));
    set("PERC_MULTA", QStringLiteral("2,5"));
    set("CTA_CAIXA", QStringLiteral("x5"));
    // COR_LISTRA still holds "ZZ" from the last case above, which is why its message is expected
    // too. CTA_CAIXA becomes 0 without a message.
    const TParametrosInicio p = read();
    EXPECT_EQ(p.iCasasDecPreco, 0);
    // The raw amount counts ten-thousandths, so "2,5" is 25000.
    EXPECT_EQ(p.cMulta.raw(), 25000);
    EXPECT_EQ(p.iContaIntegracaoCAIXA, 0);
    EXPECT_EQ(
        world->hook->texts(),
        (QStringList{QStringLiteral("Parâmetro CASAS_DEC_PRECO com valor inválido: \"dois\".\rSerá usado o "
                                    "valor padrão: 0."),
                     QStringLiteral("Parâmetro COR_LISTRA com valor inválido: \"ZZ\".\rSerá usado o valor "
                                    "padrão: F3F3E9.")}));
}

TEST_F(StartupParameters, NFSeRule)
{
    // The flag is on when a provider other than "NÃO UTILIZA" is named, or when the second
    // parameter is exactly "-1", whatever the provider; "1" does not count.
    struct Case
    {
        const char *provedor;
        const char *novo;
        bool emite;
    } casos[] = {
        {"", "", false},  {"GINFES", "", true}, {"NÃO UTILIZA", "-1", true}, {"NÃO UTILIZA", "", false},
        {"", "-1", true}, {"", "1", false}};
    for (const Case &c : casos) {
        SCOPED_TRACE(c.provedor);
        set("NFSE_PROVEDOR", QString::fromUtf8(c.provedor));
        set("NFSE_NOVO_COMPONENTE", QString::fromLatin1(c.novo));
        EXPECT_EQ(read().bEmiteNFSe, c.emite);
    }
}

TEST_F(StartupParameters, LayoutVersions)
{
    const TDatasLeiaute troca{QDate(2018, 8, 2), QDate(2018, 8, 2)};
    // The switch day itself already counts: 3.10 stays on 1 August and becomes 4.00 on 2 August.
    // Before that day an NFCE_VERSAO of its own is kept, even beside a 4.00 in the other key.
    struct Case
    {
        const char *nfe;
        const char *nfce;
        QDate hoje;
        const char *nfeDepois;
        const char *nfceDepois;
    } casos[] = {
        {"", "", QDate(2026, 1, 1), "4.00", "4.00"},
        {"3.10", "", QDate(2018, 8, 1), "3.10", "3.10"},
        {"3.10", "", QDate(2018, 8, 2), "4.00", "4.00"},
        {"4.00", "3.10", QDate(2018, 8, 1), "4.00", "3.10"},
        {"4.00", "3.10", QDate(2019, 1, 1), "4.00", "4.00"},
    };
    for (const Case &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.nfe, c.nfce, c.hoje.toString()).toStdString());
        // The call under test writes its result to the table, so each case has to start from an
        // empty one.
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        // An empty text in the case means no row at all, not a row with a blank value.
        if (*c.nfe)
            set("NFE-VERSAO", QString::fromLatin1(c.nfe));
        if (*c.nfce)
            set("NFCE_VERSAO", QString::fromLatin1(c.nfce));
        AtualizaVersoesLeiaute(tdb.connection(), c.hoje, troca);
        EXPECT_EQ(value("NFE-VERSAO"), QString::fromLatin1(c.nfeDepois));
        EXPECT_EQ(value("NFCE_VERSAO"), QString::fromLatin1(c.nfceDepois));
    }
    // The shipped switch dates.
    EXPECT_EQ(LeDatasLeiaute().nfe, QDate(2018, 8, 2));
    EXPECT_EQ(LeDatasLeiaute().nfce, QDate(2018, 8, 2));
}

TEST_F(StartupParameters, NFeOnlyModeAndPafProfile)
{
    // Either sign is enough: the first argument "tavil_nf", or a program file called TavilNFe.bin.
    EXPECT_TRUE(ModoSomenteNFe(QStringLiteral("tavil_nf"), QStringLiteral("/opt/tavil/tavilstore")));
    EXPECT_TRUE(ModoSomenteNFe(QString(), QStringLiteral("/opt/tavil/TavilNFe.bin")));
    EXPECT_FALSE(ModoSomenteNFe(QStringLiteral("12"), QStringLiteral("/opt/tavil/tavilstore")));
    tdb.emptyTables({QStringLiteral("TB_PERFIL_PAF")});
    platform::db::Query(tdb.connection(),
                        QStringLiteral("insert into TB_PERFIL_PAF (SIGLA_UF, PERFIL) values ('SC', 'R')"))
        .execute();
    EXPECT_EQ(PerfilPAF(tdb.connection(), QStringLiteral("SC")), QStringLiteral("R"));
    // The quote mark is plain data here: no row matches and the profile comes back empty.
    EXPECT_EQ(PerfilPAF(tdb.connection(), QStringLiteral("'1")), QString());
}

TEST(DatabasePaths, ActiveAndCommentedLinesAreListedOnce)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tavil.ini"));
    test::writeFile(
        ini, "[FB]\r\n//DATABASE=outro:/srv/dados/Base2.fdb\r\nDATABASE=srv/3051:/srv/Dados/BASE.FDB\r\n"
             "PASSWORD=123\r\n//database=srv/3051:/srv/Dados/BASE.FDB\r\nDATABASETV=/home/loja/tv.fdb\r\n");
    // Values come in file order, whether commented out or not, and the key's case does not matter.
    // The last //database line repeats the active value and is dropped, while DATABASETV is listed
    // as well.
    const TBancosConhecidos bancos = LeBancosConhecidos(ini);
    EXPECT_EQ(bancos.valores, (QStringList{QStringLiteral("outro:/srv/dados/Base2.fdb"),
                                           QStringLiteral("srv/3051:/srv/Dados/BASE.FDB"),
                                           QStringLiteral("/home/loja/tv.fdb")}));
    // An index into valores: the line without comment signs is the second entry.
    EXPECT_EQ(bancos.ativo, 1);
}

TEST(DatabasePaths, ValuesSplitAndJoin)
{
    // Without a port 3050 is assumed, even when there is no server. In "OUTRO:D:\BASE2.FDB" the
    // first colon ends the server and the drive's colon stays in the path.
    struct Case
    {
        const char *valor;
        const char *servidor;
        const char *porta;
        const char *caminho;
    } casos[] = {
        {"SRV/3050:/dados/base.fdb", "SRV", "3050", "/dados/base.fdb"},
        {"srv/30511:/dados/Base.fdb", "srv", "30511", "/dados/Base.fdb"},
        {"OUTRO:D:\\BASE2.FDB", "OUTRO", "3050", "D:\\BASE2.FDB"},
        {"/home/loja/tavil.fdb", "", "3050", "/home/loja/tavil.fdb"},
    };
    for (const Case &c : casos) {
        SCOPED_TRACE(c.valor);
        const TCaminhoBanco campos = SeparaCaminhoBanco(QString::fromLatin1(c.valor));
        EXPECT_EQ(campos.servidor, QString::fromLatin1(c.servidor));
        EXPECT_EQ(campos.porta, QString::fromLatin1(c.porta));
        EXPECT_EQ(campos.caminho, QString::fromLatin1(c.caminho));
    }
    EXPECT_EQ(MontaCaminhoBanco({QStringLiteral("srv"), QStringLiteral("3051"), QStringLiteral("/d/B.fdb")}),
              QStringLiteral("srv/3051:/d/B.fdb"));
    // Without a server the port is dropped, leaving the bare path.
    EXPECT_EQ(MontaCaminhoBanco({QString(), QStringLiteral("3050"), QStringLiteral("/d/B.fdb")}),
              QStringLiteral("/d/B.fdb"));
    // The path is needed in any case, the port only when a server is given.
    EXPECT_FALSE(CamposCaminhoCompletos({QStringLiteral("srv"), QStringLiteral("3050"), QString()}));
    EXPECT_FALSE(CamposCaminhoCompletos({QStringLiteral("srv"), QString(), QStringLiteral("/d/B.fdb")}));
    EXPECT_TRUE(CamposCaminhoCompletos({QString(), QString(), QStringLiteral("/d/B.fdb")}));
}
