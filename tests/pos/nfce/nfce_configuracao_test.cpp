// The NFC-e object's component set-up over a table of parameters, its status texts, the receipt number of
// a batch answer and the NFC-e files found whatever the case of their folders.
#include "pos/nfce/nfce.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/integrador.h"
#include "platform/core/convert_error.h"
#include "platform/core/scramble.h"
#include "platform/ini/ini_file.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil::fiscal;
using tavil::pos::TNFCe;

namespace {

using Parametros = QList<QPair<QString, QString>>;

// Leaves the parameter table with exactly the given rows. A parameter not listed has no row at
// all, which the configuration can treat differently from a row with empty text, as the
// legacy-library cases show.
void preparaBanco(const Parametros &parametros)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    // A global pointer, set here so that shared routines reading through it see the test database
    // as well.
    tavil::shared::ConexaoPrincipal = &tdb.connection();
    tdb.emptyTables({"TB_PARAMETRO"});
    // GravaParametro has to answer false here. A failed assertion leaves only this helper, and the
    // calling test carries on.
    for (const auto &p : parametros)
        ASSERT_FALSE(tavil::shared::GravaParametro(tdb.connection(), p.first, p.second, {}, 0, true));
}

// One row of the table: the parameters to write, the issuer's state, and what the component must
// hold afterwards. The defaults are the result for an empty parameter table in SP, so a row spells
// out only what differs, up to its last changed field.
struct CasoNFCe
{
    const char *nome;
    Parametros parametros;
    TfscTipoAmbiente ambiente = TfscTipoAmbiente::taProducao;
    TfscVersaoDF versao = TfscVersaoDF::ve400;
    QString idCSC;
    QString csc;
    // Compared in every case, so leaving it empty also asserts that no certificate file was set;
    // the password is checked only when a file is expected.
    QString arquivoPFX;
    // Part of the certificate's serial number, checked only when given.
    QString serie;
    TSSLLib lib = TSSLLib::libCapicom;
    // Both an input and an expectation: it is set as the issuer's state before the configuration
    // and must then appear in the web service settings.
    QString uf = QStringLiteral("SP");
    // In milliseconds.
    int timeOut = 5000;
    TSSLType tls = TSSLType::LT_TLSv1_2;
};

} // namespace

TEST(ConfiguraFscNFe, TabelaDeParametros)
{
    // The parameter row holds the scrambled password, while the component must end up with the
    // plain "segredo", so the configuration has to undo the scrambling.
    const QString senha = tavil::platform::EmbaralhaTexto(QStringLiteral("segredo"));
    // Both switches matter: the advanced configuration is on and the legacy default is "0", which
    // lets the individual library rows count. The cases built on this list expect libCustom.
    const Parametros avancado = {{"NFCE-CONF_AVANCADA", "1"}, {"NFCE-LIB_OLD_DEFAULT", "0"},
                                 {"NFCE-SSL_LIB", "1"},       {"NFCE-CRYPT_LIB", "1"},
                                 {"NFCE-HTTP_LIB", "3"},      {"NFCE-XMLSIGN_LIB", "1"}};
    // Fields are filled by position. An explicit {} gives an empty value and not the field's
    // default, which is harmless for the texts, but it is why the environment and version are
    // written out whenever a later field is needed.
    const QList<CasoNFCe> casos = {
        {"nada_producao_4_00", {}},
        {"ambiente_1_producao", {{"NFCE_AMBIENTE", "1"}}},
        {"ambiente_vazio_producao", {{"NFCE_AMBIENTE", ""}}},
        {"ambiente_2_homologacao", {{"NFCE_AMBIENTE", "2"}}, TfscTipoAmbiente::taHomologacao},
        {"a_chave_da_nfe_nao_conta", {{"NFE-AMBIENTE", "2"}, {"NFE-VERSAO", "3.10"}}},
        {"versao_4_0_e_3_10", {{"NFCE_VERSAO", "4.0"}}, TfscTipoAmbiente::taProducao, TfscVersaoDF::ve310},
        {"versao_3_10", {{"NFCE_VERSAO", "3.10"}}, TfscTipoAmbiente::taProducao, TfscVersaoDF::ve310},
        {"token_completo",
         {{"NFCE_TOKEN", "000001ABCDEF0123456789"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         QStringLiteral("000001"),
         QStringLiteral("ABCDEF0123456789")},
        {"token_de_seis",
         {{"NFCE_TOKEN", "000002"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         QStringLiteral("000002"),
         QString()},
        {"token_de_quatro",
         {{"NFCE_TOKEN", "0003"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         QStringLiteral("0003"),
         QString()},
        {"arquivo_pfx_avancado",
         {{"NFCE-CONF_AVANCADA", "1"},
          {"NFCE-CERT-REPOSITORIO", "1"},
          {"NFCE-CERT-CAMINHO", "/cert/a1.pfx"},
          {"NFCE-CERT-SENHA", senha}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         QStringLiteral("/cert/a1.pfx"),
         {},
         TSSLLib::libWinCrypt}, // advanced, no legacy row: the advanced libraries' defaults
        {"repositorio_sem_avancado_usa_o_token",
         {{"NFCE-CERT-REPOSITORIO", "1"}, {"NFCE-CERT-CAMINHO", "/cert/a1.pfx"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         QStringLiteral("A1B2C3")},
        {"bibliotecas_avancadas",
         avancado + Parametros{{"NFCE-SSL_TYPE", "6"}, {"NFCE-TIMEOUT", "9000"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         {},
         TSSLLib::libCustom,
         QStringLiteral("SP"),
         9000,
         TSSLType::LT_TLSv1_3},
        {"bibliotecas_avancadas_sem_tempo_nem_tls",
         avancado,
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         {},
         TSSLLib::libCustom},
        {"tls_abaixo_de_1_2_vira_1_2",
         avancado + Parametros{{"NFCE-SSL_TYPE", "3"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         {},
         TSSLLib::libCustom},
        {"tls_qualquer_vira_1_2",
         avancado + Parametros{{"NFCE-SSL_TYPE", "0"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         {},
         TSSLLib::libCustom},
        {"legado_vazio_fica_no_padrao",
         {{"NFCE-CONF_AVANCADA", "1"}, {"NFCE-LIB_OLD_DEFAULT", ""}, {"NFCE-SSL_LIB", "1"}}},
        {"legado_sem_linha_usa_as_avancadas",
         {{"NFCE-CONF_AVANCADA", "1"}, {"NFCE-SSL_LIB", "1"}},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         {},
         TSSLLib::libWinCrypt},
        {"minas_120_segundos",
         {},
         TfscTipoAmbiente::taProducao,
         TfscVersaoDF::ve400,
         {},
         {},
         {},
         {},
         TSSLLib::libCapicom,
         QStringLiteral("MG"),
         120000},
    };
    auto &tdb = tavil::test::TestDatabase::instance();
    // The station's own certificate number, expected in the case where the repository and path
    // rows exist but the advanced configuration is off.
    tavil::pos::TCFeDados::sNumCertificado = QStringLiteral("A1B2C3");
    for (const CasoNFCe &caso : casos) {
        SCOPED_TRACE(caso.nome);
        preparaBanco(caso.parametros);
        // State and parameters must be in place before ConfiguraFscNFe runs, since the component
        // is filled from them.
        tavil::pos::TEmitente::UF = caso.uf;
        // A new object and a new component for each case, so no setting carries over from the one
        // before.
        TNFCe nfce(nullptr, &tdb.connection());
        TFscNFe nfe;
        nfce.ConfiguraFscNFe(nfe);
        const TConfiguracoesNFe &d = nfe.Configuracoes;
        // The model and the QR code version are the same in every case; no parameter in the table
        // changes them.
        EXPECT_EQ(d.Geral.ModeloDF, TfscModeloDF::moNFCe);
        EXPECT_EQ(d.Geral.VersaoQRCode, TfscVersaoQrCode::veqr200);
        // Only NFCE_AMBIENTE decides: "2" gives homologation, while "1", an empty text or no row
        // gives production. The NFE-AMBIENTE row of the other document has no effect.
        EXPECT_EQ(d.WebServices.Ambiente, caso.ambiente);
        // Without an NFCE_VERSAO row the result is ve400. With one, both "4.0" and "3.10" give
        // ve310.
        EXPECT_EQ(d.Geral.VersaoDF, caso.versao);
        // The token is split after its sixth character: "000001ABCDEF0123456789" gives the id
        // "000001" and the CSC "ABCDEF0123456789". With six characters or fewer, such as "0003",
        // all of it is the id and the CSC stays empty.
        EXPECT_EQ(d.Geral.IdCSC, caso.idCSC);
        EXPECT_EQ(d.Geral.CSC, caso.csc);
        // The path is used only with the advanced configuration on. The same repository and path
        // rows without it leave this empty, and the station's certificate number is used.
        EXPECT_EQ(d.Certificados.ArquivoPFX, caso.arquivoPFX);
        if (!caso.arquivoPFX.isEmpty()) {
            EXPECT_EQ(d.Certificados.Senha.texto(), QStringLiteral("segredo"));
        }
        if (!caso.serie.isEmpty()) {
            EXPECT_TRUE(nfe.Config().Certificados.NumeroSerie.contains(caso.serie, Qt::CaseInsensitive))
                << qPrintable(nfe.Config().Certificados.NumeroSerie);
        }
        // Three outcomes: libCapicom without the advanced configuration or with an empty legacy
        // row, libWinCrypt when the legacy row is absent, and libCustom when it is "0" and the
        // library rows are given.
        EXPECT_EQ(nfe.Config().Geral.SSLLib, caso.lib);
        EXPECT_EQ(nfe.Config().WebServices.UF, caso.uf);
        // 5000 by default and 9000 from the NFCE-TIMEOUT row. Minas Gerais gets 120000, that is
        // 120 seconds, with no row at all.
        EXPECT_EQ(nfe.Config().WebServices.TimeOut, caso.timeOut);
        // TLS 1.2 is the floor: types "0" and "3" are raised to it, a missing row gives it too,
        // and "6" selects 1.3.
        EXPECT_EQ(nfe.Config().WebServices.SSLType, caso.tls);
        // Only the end of the path is compared, because the folder in front of it depends on where
        // the tests run.
        EXPECT_TRUE(d.Arquivos.PathNFe.endsWith(QStringLiteral("logNFCe/NFCe")))
            << qPrintable(d.Arquivos.PathNFe);
        EXPECT_TRUE(d.Arquivos.PathSalvar.endsWith(QStringLiteral("logNFCe")));
        // None of these cases is in Ceará, so no integrator may be created.
        EXPECT_EQ(nfe.Integrador, nullptr);
    }
    // The state is a static shared by the whole process, so it goes back to SP for the tests that
    // follow.
    tavil::pos::TEmitente::UF = QStringLiteral("SP");
}

TEST(ConfiguraFscNFe, BibliotecaQueNaoEInteiroLevantaErro)
{
    // The first two rows let the library rows take effect; only then does the "x" have to be
    // converted to a number, which must raise an error instead of falling back to a default.
    preparaBanco({{"NFCE-CONF_AVANCADA", "1"}, {"NFCE-LIB_OLD_DEFAULT", "0"}, {"NFCE-SSL_LIB", "x"}});
    TNFCe nfce(nullptr, &tavil::test::TestDatabase::instance().connection());
    TFscNFe nfe;
    EXPECT_THROW(nfce.ConfiguraFscNFe(nfe), tavil::platform::EConvertError);
}

// The CSC is written to an INI only enciphered, and the signed document saved carries only its hash.
TEST(ConfiguraFscNFe, CSCNuncaEmTextoClaro)
{
    QTemporaryDir pasta;
    // The first six characters are the id, so the CSC starts at "SEGREDOCSC", the text searched
    // for below. CAMINHO_XML points to the temporary folder, which is removed at the end.
    preparaBanco({{"NFCE_TOKEN", "000001SEGREDOCSC0123456789ABCDEF"}, {"CAMINHO_XML", pasta.path()}});
    TNFCe nfce(nullptr, &tavil::test::TestDatabase::instance().connection());
    TFscNFe nfe;
    nfce.ConfiguraFscNFe(nfe);
    const QString ini = pasta.filePath(QStringLiteral("componente.ini"));
    {
        tavil::platform::IniFile arquivo(ini);
        nfe.Config().GravarIni(arquivo);
        // The file must be written out before it is opened again below; the block also ends the
        // IniFile's life before that.
        ASSERT_TRUE(arquivo.UpdateFile());
    }
    // Read as raw bytes and not through the INI class, so the search sees exactly what is on disk.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // Without this, a file with nothing in it would pass the next check.
    EXPECT_FALSE(texto.isEmpty());
    EXPECT_FALSE(texto.contains("SEGREDOCSC"));
}

// Ceará: an NFC-e station talks through the integrator unless a SAT setting says otherwise.
TEST(ConfiguraFscNFe, IntegradorDoCeara)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tavil::pos::TEmitente::UF = QStringLiteral("CE");
    const struct
    {
        Parametros parametros;
        // Whether the component must have an integrator. With no rows it has one;
        // SAT_COM_INTEGRADOR at "1" or SAT_SEM_INTEGRADOR at "True" removes it, while
        // SAT_SEM_INTEGRADOR at "0" leaves it.
        bool integrador;
    } casos[] = {{{}, true},
                 {{{"SAT_COM_INTEGRADOR", "1"}}, false},
                 {{{"SAT_SEM_INTEGRADOR", "True"}}, false},
                 {{{"SAT_SEM_INTEGRADOR", "0"}}, true}};
    for (const auto &caso : casos) {
        preparaBanco(caso.parametros);
        TNFCe nfce(nullptr, &tdb.connection());
        TFscNFe nfe;
        nfce.ConfiguraFscNFe(nfe);
        ASSERT_EQ(nfe.Integrador != nullptr, caso.integrador);
        if (nfe.Integrador) {
            // The text given when the integrator does not answer, which the configuration has to
            // set on it.
            EXPECT_EQ(nfe.Integrador->TextoSemResposta,
                      QStringLiteral("Sem resposta do Integrador. Abra-o e faça novamente a operação."));
        }
    }
    tavil::pos::TEmitente::UF = QStringLiteral("SP");
}

// The integrator's folders are those the settings wrote in the company file (section MFE), each under the
// program folder when the file names none.
TEST(ConfiguraFscNFe, PastasDoIntegradorDoArquivoDaEmpresa)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The company file's path is a static, so it is kept here and put back at the end.
    const QString anterior = tavil::pos::TCFeDados::sArquivoIniEmpresa;
    tavil::pos::TCFeDados::sArquivoIniEmpresa = pasta.filePath(QStringLiteral("tavilcfe_empresa.ini"));
    tavil::pos::TEmitente::UF = QStringLiteral("CE");
    // No SAT rows, so in Ceará the integrator is present and its folders can be read.
    preparaBanco({});
    const QString entrada = pasta.filePath(QStringLiteral("integrador_loja/entrada"));
    const QString saida = pasta.filePath(QStringLiteral("integrador_loja/saida"));
    // Each folder falls back on its own: in the second case only INPUT is empty, so the input
    // folder is the default while the output still comes from the file. A configured path gains a
    // final slash.
    const struct
    {
        QString input, output, esperadoInput, esperadoOutput;
    } casos[] = {
        {entrada, saida, entrada + QLatin1Char('/'), saida + QLatin1Char('/')},
        {QString(), saida, QStringLiteral("integrador/input/"), saida + QLatin1Char('/')},
        {QString(), QString(), QStringLiteral("integrador/input/"), QStringLiteral("integrador/output/")}};
    for (const auto &caso : casos) {
        {
            tavil::platform::IniFile ini(tavil::pos::TCFeDados::sArquivoIniEmpresa);
            // Both keys are written in every round, even when empty, because the file is reused
            // and a value from the previous case would otherwise remain. The block closes the INI
            // before the configuration runs.
            ASSERT_TRUE(ini.WriteString(QStringLiteral("MFE"), QStringLiteral("INPUT"), caso.input));
            ASSERT_TRUE(ini.WriteString(QStringLiteral("MFE"), QStringLiteral("OUTPUT"), caso.output));
        }
        TNFCe nfce(nullptr, &tdb.connection());
        TFscNFe nfe;
        nfce.ConfiguraFscNFe(nfe);
        ASSERT_NE(nfe.Integrador, nullptr);
        // Compared by its end, since a default folder comes after the program folder, whose path
        // varies.
        EXPECT_TRUE(nfe.Integrador->ComandoIntegrador().PastaInput().endsWith(caso.esperadoInput))
            << qPrintable(nfe.Integrador->ComandoIntegrador().PastaInput());
        EXPECT_TRUE(nfe.Integrador->ComandoIntegrador().PastaOutput().endsWith(caso.esperadoOutput))
            << qPrintable(nfe.Integrador->ComandoIntegrador().PastaOutput());
    }
    tavil::pos::TCFeDados::sArquivoIniEmpresa = anterior;
    tavil::pos::TEmitente::UF = QStringLiteral("SP");
}

TEST(ConfiguraFscNFe, StatusDaNFCeNaJanela)
{
    QStringList vistos;
    // The callback is registered outside the component and holds a reference to the local list, so
    // it has to be removed before the list goes away.
    DefineExibicaoStatusNFe([&](const QString &t) { vistos << t; });
    preparaBanco({});
    tavil::pos::TCFeDados::sTipoDispositivo = QStringLiteral("NFCE_DESKTOP");
    TNFCe nfce(nullptr, &tavil::test::TestDatabase::instance().connection());
    TFscNFe nfe;
    nfce.ConfiguraFscNFe(nfe);
    nfe.SetStatus(TStatusFscNFe::stNFeRecepcao);
    nfe.SetStatus(TStatusFscNFe::stNFeCancelamento);
    nfe.SetStatus(TStatusFscNFe::stNFeEvento);
    nfe.SetStatus(TStatusFscNFe::stDistDFeInt);
    nfe.SetStatus(TStatusFscNFe::stIdle);
    // Unregisters the callback before the checks, so no later status change can reach the list.
    DefineExibicaoStatusNFe({});
    // Five status changes must arrive as four texts, the last of them empty, so one change passes
    // without calling the callback. The outer parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Enviando dados da NFC-e..."),
                                   QStringLiteral("Enviando cancelamento de NFC-e..."),
                                   QStringLiteral("Enviando Evento de Cancelamento..."), QString()}));
}

TEST(TNFCe, ExtraiNumeroRecibo)
{
    // The number is found although it lies inside infRec and the answer declares a default
    // namespace.
    EXPECT_EQ(TNFCe::ExtraiNumeroRecibo(
                  QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>103</cStat>"
                                 "<infRec><nRec>351000012345678</nRec><tMed>1</tMed></infRec></retEnviNFe>")),
              QStringLiteral("351000012345678"));
    // An answer without a receipt gives empty text.
    EXPECT_EQ(TNFCe::ExtraiNumeroRecibo(QStringLiteral("<retEnviNFe><cStat>104</cStat></retEnviNFe>")),
              QString());
    // Text that is not XML, even with the start of the tag in it, also gives empty text and no
    // exception.
    EXPECT_EQ(TNFCe::ExtraiNumeroRecibo(QStringLiteral("não é xml <nRec")), QString());
}

TEST(TNFCe, ArquivoDaNFCeAchadoSemDiferencaDeCaixa)
{
    QTemporaryDir pasta;
    const QString chave = QStringLiteral("35240311222333000181650010000001231102030405");
    // Only builds the path; no file or folder exists yet, which is why the search below first
    // finds nothing.
    const QString esperado = tavil::pos::CaminhoArquivoNFCe(pasta.path(), chave);
    EXPECT_EQ(esperado, pasta.path() + QStringLiteral("/logNFCe/NFCe/") + chave + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(tavil::pos::LocalizaArquivoNFCe(esperado), QString());

    // copied from a Windows station
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("LogNFCE/NFCe")));
    const QString copiado =
        pasta.path() + QStringLiteral("/LogNFCE/NFCe/") + chave + QStringLiteral("-nfe.xml");
    QFile f(copiado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe/>");
    f.close();
    // The result is the path as it stands on disk, not the one asked for, so the caller can open
    // it where names are case-sensitive.
    EXPECT_EQ(tavil::pos::LocalizaArquivoNFCe(esperado), copiado);
    // A path that already matches exactly comes back unchanged.
    EXPECT_EQ(tavil::pos::LocalizaArquivoNFCe(copiado), copiado);
}
