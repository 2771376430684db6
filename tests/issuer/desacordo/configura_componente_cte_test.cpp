// The CT-e component configured from Fiscor's NF-e settings: layout, environment, certificate, back ends,
// folders and the schema folder of tavil.ini, over a table of parameters.
#include "issuer/desacordo/configura_componente_cte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "platform/core/convert_error.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"

using namespace tavil;
using namespace tavil::issuer;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace tavil::test::emissor;

namespace {

// Starts each test from an empty parameter table holding only CAMINHO_XML, with separate temporary
// folders for the program and the XML files.
class ConfiguraCTe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programa.isValid() && xml.isValid());
        platform::setProgramFolder(programa.path());
        test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        parametro("CAMINHO_XML", xml.path());
        // A global that outlives the test, so it is cleared here and again in TearDown.
        NumeroSerieCertificado.clear();
    }
    void TearDown() override
    {
        platform::setProgramFolder({});
        NumeroSerieCertificado.clear();
    }
    // A failed write is reported, but the fatal check only leaves this helper and the calling test
    // goes on.
    void parametro(const QString &chave, const QString &v)
    {
        ASSERT_FALSE(shared::GravaParametro(conexao(), chave, v, {}, 0, true));
    }
    // Truncates, so each call replaces the previous settings entirely. The file is flushed and
    // closed when f goes out of scope, before the caller goes on to configure a component.
    void tavilIni(const QString &texto)
    {
        QFile f(QDir(programa.path()).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    QString noXml(const char *resto) const { return QDir(xml.path()).filePath(QString::fromLatin1(resto)); }

    QTemporaryDir programa, xml;
};

} // namespace

TEST_F(ConfiguraCTe, TabelaDeParametros)
{
    // The defaults are the values expected from an empty table, so a case names only what its
    // parameters change.
    struct Caso
    {
        const char *nome;
        QList<QPair<QString, QString>> parametros;
        TfscTipoAmbiente ambiente = TfscTipoAmbiente::taHomologacao;
        const char *pfx = "";
        const char *senha = "";
        const char *serie = "";
        TSSLLib lib = TSSLLib::libCapicom;
        int timeout = 5000;
    };
    const QString embaralhada = platform::EmbaralhaTexto(QStringLiteral("segredo"));
    // The pairs of cases show which switch counts. The same repository and path give a PFX file
    // only with NFE-CONF_AVANCADA at 1; without it the serial number is used. The library and the
    // 9000 timeout need that switch as well as NFE-LIB_OLD_DEFAULT at 0, and the last case,
    // without the switch, stays at libCapicom and 5000. The NFC-e environment has no effect on the
    // CT-e.
    const Caso casos[] = {
        {"vazio", {}},
        {"producao", {{"NFE-AMBIENTE", "1"}}, TfscTipoAmbiente::taProducao},
        {"so_nfce_em_producao", {{"NFCE_AMBIENTE", "1"}}},
        {"arquivo_pfx",
         {{"NFE-CONF_AVANCADA", "1"},
          {"NFE-CERT-REPOSITORIO", "1"},
          {"NFE-CERT-CAMINHO", "/cert/a1.pfx"},
          {"NFE-CERT-SENHA", embaralhada}},
         TfscTipoAmbiente::taHomologacao,
         "/cert/a1.pfx",
         "segredo"},
        {"serie_do_token",
         {{"NFE-CERT-REPOSITORIO", "1"}, {"NFE-CERT-CAMINHO", "/cert/a1.pfx"}, {"NFE-NUMSERIE", "0A1B2C"}},
         TfscTipoAmbiente::taHomologacao,
         "",
         "",
         "A1B2C"},
        {"avancado_legado_zero",
         {{"NFE-CONF_AVANCADA", "1"},
          {"NFE-LIB_OLD_DEFAULT", "0"},
          {"NFE-SSL_LIB", "1"},
          {"NFE-CRYPT_LIB", "1"},
          {"NFE-HTTP_LIB", "3"},
          {"NFE-XMLSIGN_LIB", "1"},
          {"NFE-SSL_TYPE", "5"},
          {"NFE-TIMEOUT", "9000"}},
         TfscTipoAmbiente::taHomologacao,
         "",
         "",
         "",
         TSSLLib::libCustom,
         9000},
        {"legado_zero_sem_avancado", {{"NFE-LIB_OLD_DEFAULT", "0"}, {"NFE-SSL_LIB", "1"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the previous case's rows, and CAMINHO_XML with them, which is why it is written
        // again.
        test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        parametro(QStringLiteral("CAMINHO_XML"), xml.path());
        for (const auto &p : c.parametros)
            parametro(p.first, p.second);
        // Without this, the serial number of one case could reach the next.
        NumeroSerieCertificado.clear();
        TFscCTe cte;
        ConfiguraComponenteCTe(cte, conexao());
        TConfiguracoesCTe &conf = cte.Configuracoes();
        EXPECT_EQ(conf.GeralCTe.VersaoDF, TVersaoCTe::ve400);
        EXPECT_EQ(conf.Dados.WebServices.Ambiente, c.ambiente);
        EXPECT_EQ(conf.Dados.Certificados.ArquivoPFX, QString::fromLatin1(c.pfx));
        EXPECT_EQ(conf.Dados.Certificados.Senha.texto(), QString::fromLatin1(c.senha));
        // Looks for the number without its leading zero and in any letter case: "0A1B2C" is stored
        // and "A1B2C" is searched for. Cases with no serial skip the check.
        if (*c.serie) {
            EXPECT_TRUE(conf.Certificados.NumeroSerie.contains(QLatin1String(c.serie), Qt::CaseInsensitive))
                << qPrintable(conf.Certificados.NumeroSerie);
        }
        EXPECT_EQ(conf.Geral.SSLLib, c.lib);
        EXPECT_EQ(conf.WebServices.TimeOut, c.timeout);
        EXPECT_TRUE(conf.Geral.Salvar);
        EXPECT_TRUE(conf.Dados.Arquivos.Salvar);
        EXPECT_TRUE(conf.WebServices.Salvar);
        EXPECT_TRUE(conf.Arquivos.AdicionarLiteral);
        // cleanPath drops a trailing slash on either side, so only the folder itself is compared.
        EXPECT_EQ(QDir::cleanPath(conf.ArquivosCTe.PathCTe), QDir::cleanPath(noXml("LogCTe/CTe")));
        // These three share one folder, LegCTe, apart from the CT-e files under LogCTe.
        for (const QString &pasta :
             {conf.Arquivos.PathInu, conf.Arquivos.PathEvento, conf.Dados.Arquivos.PathSalvar})
            EXPECT_EQ(QDir::cleanPath(pasta), QDir::cleanPath(noXml("LegCTe")));
        // Compared without cleanPath, so the final slash is part of what is expected. No tavil.ini
        // exists in this test, hence the default folder.
        EXPECT_EQ(conf.Dados.Arquivos.PathSchemas,
                  QDir(programa.path()).filePath(QStringLiteral("SchemasCTe/")));
    }
}

TEST_F(ConfiguraCTe, PastaDosSchemasPeloTavilIni)
{
    struct Caso
    {
        const char *ini;
        QString esperado;
    };
    const QString base = programa.path() + QLatin1Char('/');
    // A relative path is joined to the program folder and given a final slash, an absolute one is
    // kept as it is, and a missing or blank value falls back to SchemasCTe/.
    const Caso casos[] = {
        {"", base + QStringLiteral("SchemasCTe/")},
        {"[FISCAL]\nSCHEMAS_CTE=pacotes/PL_CTe_400\n", base + QStringLiteral("pacotes/PL_CTe_400/")},
        {"[FISCAL]\nSCHEMAS_CTE=/opt/schemas/cte/\n", QStringLiteral("/opt/schemas/cte/")},
        {"[FISCAL]\nSCHEMAS_CTE=   \n", base + QStringLiteral("SchemasCTe/")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ini);
        tavilIni(QString::fromLatin1(c.ini));
        // Checks the path function by itself first, then the value that the component receives.
        EXPECT_EQ(shared::PastaSchemasCTe(), c.esperado);
        TFscCTe cte;
        ConfiguraComponenteCTe(cte, conexao());
        EXPECT_EQ(cte.Configuracoes().Dados.Arquivos.PathSchemas, c.esperado);
    }
}

TEST_F(ConfiguraCTe, MaquinaEBackEndInvalido)
{
    tavilIni(QStringLiteral("[FISCAL]\nCA_BUNDLE=cas/teste.pem\nPKCS11_MODULO=/usr/lib/modulo.so\n"));
    TFscCTe cte;
    ConfiguraComponenteCTe(cte, conexao());
    // The relative bundle path is resolved against the program folder, while the absolute module
    // path below passes unchanged.
    EXPECT_EQ(cte.Config().WebServices.ArquivoCAs,
              QDir(programa.path()).filePath(QStringLiteral("cas/teste.pem")));
    EXPECT_EQ(cte.Config().Certificados.ModuloPKCS11, QStringLiteral("/usr/lib/modulo.so"));

    // Both this switch and the zero in the next row are needed, or NFE-SSL_LIB would be ignored,
    // as the last case of the parameter table shows.
    parametro(QStringLiteral("NFE-CONF_AVANCADA"), QStringLiteral("1"));
    parametro(QStringLiteral("NFE-LIB_OLD_DEFAULT"), QStringLiteral("0"));
    parametro(QStringLiteral("NFE-SSL_LIB"), QStringLiteral("x"));
    TFscCTe outro;
    // A value that isn't a number raises an error and doesn't fall back to a default library.
    EXPECT_THROW(ConfiguraComponenteCTe(outro, conexao()), platform::EConvertError);
    // The rows above stay in the table, so the advanced settings are still on when this text is
    // read.
    parametro(QStringLiteral("NFE-LIB_OLD_DEFAULT"), QStringLiteral("zero"));
    TFscCTe terceiro;
    EXPECT_THROW(ConfiguraComponenteCTe(terceiro, conexao()), platform::EConvertError);
}
