// ConfiguraComponenteNFe over a table of parameters, and the status texts.
#include "fiscal/issuing/configura_componente_nfe.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/convert_error.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

using namespace tavil::fiscal;

namespace {

struct CasoConfig
{
    const char *nome;
    QList<QPair<QString, QString>> parametros;
    TfscModeloDF modelo = TfscModeloDF::moNFe;
    TfscTipoAmbiente ambiente = TfscTipoAmbiente::taHomologacao;
    TfscVersaoDF versao = TfscVersaoDF::ve400;
    TfscTipoEmissao emissao = TfscTipoEmissao::teNormal;
    QString arquivoPFX;
    QString senha;
    QString serie;
    TSSLLib lib = TSSLLib::libCapicom;
};

void preparaBanco(const QList<QPair<QString, QString>> &parametros)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tavil::shared::ConexaoPrincipal = &tdb.connection();
    tdb.emptyTables({"TB_PARAMETRO"});
    for (const auto &p : parametros)
        ASSERT_FALSE(tavil::shared::GravaParametro(tdb.connection(), p.first, p.second, {}, 0, true));
}

} // namespace

TEST(ConfiguraComponenteNFe, TabelaDeParametros)
{
    const QString senhaEmbaralhada = tavil::platform::EmbaralhaTexto(QStringLiteral("segredo"));
    const QList<CasoConfig> casos = {
        {"vazio_homologacao", {}},
        {"producao", {{"NFE-AMBIENTE", "1"}}, TfscModeloDF::moNFe, TfscTipoAmbiente::taProducao},
        {"ambiente_2", {{"NFE-AMBIENTE", "2"}}},
        {"nfce_so_a_sua_chave", {{"NFE-AMBIENTE", "1"}}, TfscModeloDF::moNFCe},
        {"nfce_producao", {{"NFCE_AMBIENTE", "1"}}, TfscModeloDF::moNFCe, TfscTipoAmbiente::taProducao},
        {"versao_310",
         {{"NFE-VERSAO", "3.10"}},
         TfscModeloDF::moNFe,
         TfscTipoAmbiente::taHomologacao,
         TfscVersaoDF::ve310},
        {"versao_4_0_fica_padrao", {{"NFE-VERSAO", "4.0"}}},
        {"svc_an",
         {{"NFE-EMISSAO", "6"}},
         TfscModeloDF::moNFe,
         TfscTipoAmbiente::taHomologacao,
         TfscVersaoDF::ve400,
         TfscTipoEmissao::teSVCAN},
        {"arquivo_pfx",
         {{"NFE-CONF_AVANCADA", "1"},
          {"NFE-CERT-REPOSITORIO", "1"},
          {"NFE-CERT-CAMINHO", "/cert/a1.pfx"},
          {"NFE-CERT-SENHA", senhaEmbaralhada}},
         TfscModeloDF::moNFe,
         TfscTipoAmbiente::taHomologacao,
         TfscVersaoDF::ve400,
         TfscTipoEmissao::teNormal,
         QStringLiteral("/cert/a1.pfx"),
         QStringLiteral("segredo")},
        {"repositorio_sem_avancado_usa_serie",
         {{"NFE-CERT-REPOSITORIO", "1"}, {"NFE-CERT-CAMINHO", "/cert/a1.pfx"}, {"NFE-NUMSERIE", "0A1B2C"}},
         TfscModeloDF::moNFe,
         TfscTipoAmbiente::taHomologacao,
         TfscVersaoDF::ve400,
         TfscTipoEmissao::teNormal,
         {},
         {},
         QStringLiteral("A1B2C")},
        {"avancado_legado_zero",
         {{"NFE-CONF_AVANCADA", "1"},
          {"NFE-LIB_OLD_DEFAULT", "0"},
          {"NFE-SSL_LIB", "1"},
          {"NFE-CRYPT_LIB", "1"},
          {"NFE-HTTP_LIB", "3"},
          {"NFE-XMLSIGN_LIB", "1"},
          {"NFE-SSL_TYPE", "5"},
          {"NFE-TIMEOUT", "9000"}},
         TfscModeloDF::moNFe,
         TfscTipoAmbiente::taHomologacao,
         TfscVersaoDF::ve400,
         TfscTipoEmissao::teNormal,
         {},
         {},
         {},
         TSSLLib::libCustom},
        {"legado_zero_sem_avancado", {{"NFE-LIB_OLD_DEFAULT", "0"}, {"NFE-SSL_LIB", "1"}}},
    };
    auto &tdb = tavil::test::TestDatabase::instance();
    for (const CasoConfig &caso : casos) {
        SCOPED_TRACE(caso.nome);
        preparaBanco(caso.parametros);
        NumeroSerieCertificado.clear();
        TFscNFe nfe;
        ConfiguraComponenteNFe(nfe, caso.modelo, tdb.connection());
        EXPECT_EQ(nfe.Configuracoes.Geral.ModeloDF, caso.modelo);
        EXPECT_EQ(nfe.Configuracoes.WebServices.Ambiente, caso.ambiente);
        EXPECT_EQ(nfe.Configuracoes.Geral.VersaoDF, caso.versao);
        EXPECT_EQ(nfe.Configuracoes.Geral.FormaEmissao, caso.emissao);
        EXPECT_EQ(nfe.Configuracoes.Certificados.ArquivoPFX, caso.arquivoPFX);
        EXPECT_EQ(nfe.Configuracoes.Certificados.Senha.texto(), caso.senha);
        if (!caso.serie.isEmpty()) {
            EXPECT_TRUE(nfe.Config().Certificados.NumeroSerie.contains(caso.serie, Qt::CaseInsensitive))
                << qPrintable(nfe.Config().Certificados.NumeroSerie);
        }
        EXPECT_EQ(nfe.Config().Geral.SSLLib, caso.lib);
        EXPECT_TRUE(nfe.Configuracoes.Arquivos.PathNFe.endsWith(caso.modelo == TfscModeloDF::moNFCe
                                                                    ? QStringLiteral("logNFCe/NFCe")
                                                                    : QStringLiteral("log/NFe")));
        EXPECT_EQ(nfe.Configuracoes.Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre);
        if (QByteArray(caso.nome) == "avancado_legado_zero") {
            EXPECT_EQ(nfe.Config().WebServices.TimeOut, 9000);
            EXPECT_EQ(nfe.Config().WebServices.SSLType, TSSLType::LT_TLSv1_2);
        }
    }
}

TEST(ConfiguraComponenteNFe, SerieGuardadaNaoMudaAteSerRelida)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    preparaBanco({{"NFE-NUMSERIE", "AA"}});
    NumeroSerieCertificado.clear();
    TFscNFe a;
    ConfiguraComponenteNFe(a, TfscModeloDF::moNFe, tdb.connection());
    preparaBanco({{"NFE-NUMSERIE", "BB"}});
    TFscNFe b;
    ConfiguraComponenteNFe(b, TfscModeloDF::moNFe, tdb.connection());
    EXPECT_EQ(NumeroSerieCertificado, QStringLiteral("AA"));
}

TEST(ConfiguraComponenteNFe, BackEndNaoInteiroLevantaErro)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    preparaBanco({{"NFE-CONF_AVANCADA", "1"}, {"NFE-LIB_OLD_DEFAULT", "0"}, {"NFE-SSL_LIB", "x"}});
    TFscNFe nfe;
    EXPECT_THROW(ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, tdb.connection()),
                 tavil::platform::EConvertError);
}

TEST(ConfiguraComponenteNFe, StatusMostradoPeloGancho)
{
    QStringList vistos;
    DefineExibicaoStatusNFe([&](const QString &t) { vistos << t; });
    auto &tdb = tavil::test::TestDatabase::instance();
    preparaBanco({});
    TFscNFe nfe;
    ConfiguraComponenteNFe(nfe, TfscModeloDF::moNFe, tdb.connection());
    nfe.SetStatus(TStatusFscNFe::stNFeRecepcao);
    nfe.SetStatus(TStatusFscNFe::stDistDFeInt);
    nfe.SetStatus(TStatusFscNFe::stIdle);
    DefineExibicaoStatusNFe({});
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Enviando dados da Nota Fiscal..."), QString()}));
}

TEST(ConfiguraComponenteNFe, ValidadeDoCertificadoConfigurado)
{
    QTemporaryDir pasta;
    const tavil::test::TestPki pki;
    // an A1 file of the advanced settings that expires in ten days
    const QString arquivo = pasta.filePath(QStringLiteral("a1.pfx"));
    ASSERT_TRUE(tavil::test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181"), -1, 10),
                                               QStringLiteral("segredo"), arquivo));
    const auto a1 = [&arquivo](const QString &senha) {
        return QList<QPair<QString, QString>>{{"NFE-CONF_AVANCADA", "1"},
                                              {"NFE-CERT-REPOSITORIO", "1"},
                                              {"NFE-CERT-CAMINHO", arquivo},
                                              {"NFE-CERT-SENHA", tavil::platform::EmbaralhaTexto(senha)}};
    };
    preparaBanco(a1(QStringLiteral("segredo")));
    auto &conexao = tavil::test::TestDatabase::instance().connection();
    const QDate esperada = QDateTime::currentDateTimeUtc().addDays(10).toLocalTime().date();
    EXPECT_EQ(ValidadeCertificadoNFe(conexao), esperada);

    // a wrong password, a missing file and no certificate at all are told, never a date
    const auto falha = [&conexao] {
        try {
            ValidadeCertificadoNFe(conexao);
        } catch (const EFscException &e) {
            return e.mensagem();
        }
        return QStringLiteral("<sem erro>");
    };
    preparaBanco(a1(QStringLiteral("outra")));
    EXPECT_TRUE(falha().contains(QStringLiteral("Senha informada está errada"))) << falha().toStdString();
    preparaBanco({{"NFE-CONF_AVANCADA", "1"},
                  {"NFE-CERT-REPOSITORIO", "1"},
                  {"NFE-CERT-CAMINHO", pasta.filePath(QStringLiteral("sumiu.pfx"))}});
    EXPECT_TRUE(falha().contains(QStringLiteral("Certificado Digital não encontrado")))
        << falha().toStdString();
    NumeroSerieCertificado.clear();
    preparaBanco({});
    EXPECT_EQ(falha(), QStringLiteral("Certificado Digital não configurado!"));
}
