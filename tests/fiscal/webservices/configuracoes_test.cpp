/*
 * Checks the configuration object from several sides: the folders it builds, the rules its setters
 * apply, copying it with Assign, and its round trip through INI files with ciphered secrets. The
 * remaining tests cover the words used for transport failures, the XML declaration of saved files
 * and a missing parameter file. Most tests share a fixture with a temporary folder that serves
 * both as save folder and as key folder. Tests build further TFscNFe objects where they need a
 * configuration that earlier calls have not touched, since a configuration remembers its folder
 * levels after the first path it builds.
 */
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "fiscal/dfe/xml_texto.h"
#include "fiscal/webservices/transporte.h"
#include "fixture_webservices.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/ini/ini_file.h"
#include "platform/net/transport_failure.h"

namespace tavil::testes {
namespace {

using fiscal::TConfiguracoes;
using fiscal::TfscTpEvento;
using platform::TDateTime;

// Gives each test its own TFscNFe and temporary folder. Members are destroyed in reverse order, so
// nfe goes before the folder its configuration points at.
class ConfiguracoesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here makes the test body be skipped, so no test runs with an invalid
        // folder.
        ASSERT_TRUE(dir.isValid());
        conf().Dados.Arquivos.PathSalvar = dir.path();
        // An INI key file made during a test lands in the temporary folder and disappears with it.
        conf().PastaChaveINI = dir.path();
    }
    TConfiguracoes &conf() { return nfe.Config(); }
    // Ends in a slash although PathSalvar is set without one: the configuration gives back its
    // folders with the slash added, and the expected values compare against that form.
    QString raiz() const { return dir.path() + QLatin1Char('/'); }

    QTemporaryDir dir;
    fiscal::TFscNFe nfe;
};

// Year and month interact: month alone gives one level, 202403, while year and month together give
// 2024/03. The day adds a level below whichever form the month took.
TEST_F(ConfiguracoesTest, GetPathDateLevels)
{
    struct Caso
    {
        bool ano, mes, dia;
        QString niveis;
    };
    const Caso casos[] = {
        {true, false, false, QStringLiteral("2024")},      {false, true, false, QStringLiteral("202403")},
        {true, true, false, QStringLiteral("2024/03")},    {true, true, true, QStringLiteral("2024/03/05")},
        {false, false, true, QStringLiteral("202403/05")}, // the day turns the month on
    };
    const TDateTime data = TDateTime::fromDate(QDate(2024, 3, 5));
    for (const Caso &c : casos) {
        // A new object for each case, because the first path built fixes the levels. With a shared
        // object the second case would still follow the levels of the first.
        fiscal::TFscNFe outro;
        auto &cf = outro.Config();
        cf.Dados.Arquivos.PathSalvar = dir.path();
        cf.Arquivos.SepararPorAno = c.ano;
        cf.SetSepararPorMes(c.mes);
        // The day setter is called after the month setter, so in the last case it overrides the
        // month that was just switched off, giving 202403/05.
        if (c.dia)
            cf.SetSepararPorDia(true);
        // The literal "NFe" is passed but is missing from the expected path, because
        // AdicionarLiteral has not been switched on.
        const QString r = cf.GetPath({}, QStringLiteral("NFe"), {}, {}, data);
        EXPECT_EQ(r, raiz() + c.niveis) << c.ano << c.mes << c.dia;
        // Nothing in the test creates these folders, so this shows that GetPath makes the whole
        // chain itself.
        EXPECT_TRUE(QFileInfo(r).isDir());
    }
    fiscal::TFscNFe hoje;
    hoje.Config().Dados.Arquivos.PathSalvar = dir.path();
    hoje.Config().Arquivos.SepararPorAno = true;
    // Without a date argument the levels come from the current day.
    EXPECT_EQ(hoje.Config().GetPath({}, {}), raiz() + QDate::currentDate().toString(QStringLiteral("yyyy")));
}

// Covers three levels that depend on more than a switch: the literal, the model and the CNPJ. Each
// group uses its own object so that the levels remembered by one do not affect the next.
TEST_F(ConfiguracoesTest, LiteralIsNotDoubledAndCnpjComesFromTheCertificate)
{
    conf().Arquivos.AdicionarLiteral = true;
    // The folder already ends in NFe, so the literal for the default model is not added a second
    // time. Model 65 has the literal NFCe, which differs from that ending and therefore becomes a
    // subfolder.
    conf().Dados.Arquivos.PathNFe = dir.filePath(QStringLiteral("NFe"));
    EXPECT_EQ(conf().GetPathNFe(), dir.filePath(QStringLiteral("NFe")));
    EXPECT_EQ(conf().GetPathNFe({}, {}, {}, 65), dir.filePath(QStringLiteral("NFe/NFCe")));
    // No event folder was set, so the path starts from PathSalvar, followed by the literal and
    // then the event code 110111.
    EXPECT_EQ(conf().GetPathEvento(TfscTpEvento::teCancelamento), raiz() + QStringLiteral("Evento/110111"));

    // A model number other than 55 and 65 has no model text: an empty model level, no literal level.
    fiscal::TFscNFe porModelo;
    porModelo.Config().Dados.Arquivos.PathSalvar = dir.path();
    porModelo.Config().Arquivos.SepararPorModelo = true;
    porModelo.Config().Arquivos.AdicionarLiteral = true;
    EXPECT_EQ(porModelo.Config().GetPathNFe({}, {}, {}, 59), raiz());
    // Model and literal are both switched on and would both be NFCe, yet the path has that level
    // once.
    EXPECT_EQ(porModelo.Config().GetPathNFe({}, {}, {}, 65), raiz() + QStringLiteral("NFCe"));
    EXPECT_EQ(porModelo.Config().GetPathNFe(), raiz() + QStringLiteral("NFe"));

    // CNPJ level: the argument's digits, else the certificate's, else none.
    fiscal::TFscNFe semCert;
    semCert.Config().Dados.Arquivos.PathSalvar = dir.path();
    semCert.Config().Arquivos.SepararPorCNPJ = true;
    // The punctuation is dropped, which leaves the 14 digits as the folder name.
    EXPECT_EQ(semCert.Config().GetPath({}, {}, QStringLiteral("11.222.333/0001-81")),
              raiz() + QStringLiteral("11222333000181"));
    // Neither an argument nor a certificate supplies a CNPJ here, so the level vanishes instead of
    // leaving an empty folder name.
    EXPECT_EQ(semCert.Config().GetPath({}, {}), raiz());

    test::TestPki pki;
    const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
    // The certificate is issued for kCNPJ, the value the path must show when the caller passes
    // none.
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ), kSenhaPFX, pfx));
    fiscal::TFscNFe comCert;
    comCert.Config().Dados.Arquivos.PathSalvar = dir.path();
    comCert.Config().Dados.Certificados.ArquivoPFX = pfx;
    comCert.Config().Dados.Certificados.Senha = kSenhaPFX;
    comCert.Config().Arquivos.SepararPorCNPJ = true;
    EXPECT_EQ(comCert.Config().GetPath({}, {}), raiz() + kCNPJ);
    // The order of levels is fixed by the first call that added any.
    comCert.Config().Arquivos.SepararPorCNPJ = false;
    // Switching the level off after a path was built has no effect on this object; a change of the
    // separation switches has to come before the first path.
    EXPECT_EQ(comCert.Config().GetPath({}, {}), raiz() + kCNPJ);
}

TEST_F(ConfiguracoesTest, DownloadFoldersSeparateByName)
{
    conf().Arquivos.AdicionarLiteral = true;
    // SepararPorNome is still off, so the name passed in is ignored.
    EXPECT_EQ(conf().GetPathDownload(QStringLiteral("Loja São João Ltda.")), raiz() + QStringLiteral("Down"));
    // The test never set PathDownload; after the call it holds the save folder with its closing
    // slash.
    EXPECT_EQ(conf().Arquivos.DownloadDFe.PathDownload, raiz());
    conf().Arquivos.DownloadDFe.SepararPorNome = true;
    // Spaces, the full stop and accented letters are removed, not replaced by plain ones: "São
    // João" becomes "SoJoo". Names that differ in those characters alone therefore share a folder.
    EXPECT_EQ(conf().GetPathDownload(QStringLiteral("Loja São João Ltda.")),
              raiz() + QStringLiteral("LojaSoJooLtda/Down"));
    EXPECT_EQ(conf().GetPathDownloadEvento(TfscTpEvento::teCancelamento, QStringLiteral("Loja 1")),
              raiz() + QStringLiteral("Loja1/Evento/110111"));
}

// The setters normalise or correct what they are given and raise no error for the odd values tried
// here. The steps run on one configuration, so a later check can depend on what an earlier call
// left behind.
TEST_F(ConfiguracoesTest, SettersApplyTheirRules)
{
    conf().SetUF(QStringLiteral("PR"));
    EXPECT_EQ(conf().WebServices.UF, QStringLiteral("PR"));
    EXPECT_EQ(conf().UFCodigo(), 41);
    // Neither the lower-case "sp" nor the unknown "XX" is accepted: the code stays at 41, the
    // value PR gave it.
    conf().SetUF(QStringLiteral("sp"));
    conf().SetUF(QStringLiteral("XX"));
    EXPECT_EQ(conf().UFCodigo(), 41);

    // Zero and negative counts become 5, while 3 is kept.
    const std::pair<int, int> tentativas[] = {{0, 5}, {-1, 5}, {3, 3}};
    for (auto [v, esperado] : tentativas) {
        conf().SetTentativas(v);
        EXPECT_EQ(conf().WebServices.Tentativas, esperado);
    }
    // 1000 is the lower bound: 500 is raised to it, and 1000 and 1500 pass unchanged.
    const std::pair<unsigned, unsigned> intervalos[] = {{500, 1000}, {1000, 1000}, {1500, 1500}};
    for (auto [v, esperado] : intervalos) {
        conf().SetIntervaloTentativas(v);
        EXPECT_EQ(conf().WebServices.IntervaloTentativas, esperado);
    }
    // Inner blanks go as well as outer ones, and letters become upper case.
    conf().SetNumeroSerie(QStringLiteral(" 1a 2b 3c "));
    EXPECT_EQ(conf().Certificados.NumeroSerie, QStringLiteral("1A2B3C"));
    // The identifier is padded with zeros to six digits. Text that is not a number counts as 0, so
    // "abc" ends as 000000.
    conf().SetIdCSC(QStringLiteral("1"));
    EXPECT_EQ(conf().Dados.Geral.IdCSC, QStringLiteral("000001"));
    conf().SetIdCSC(QStringLiteral("abc"));
    EXPECT_EQ(conf().Dados.Geral.IdCSC, QStringLiteral("000000"));
    conf().SetCSC(QStringLiteral("  ABC123  "));
    EXPECT_EQ(conf().Dados.Geral.CSC, QStringLiteral("ABC123"));

    // Choosing a library family also sets the parts that belong to it, here the HTTP library.
    conf().SetSSLLib(fiscal::TSSLLib::libOpenSSL);
    EXPECT_EQ(conf().Geral.SSLHttpLib, fiscal::TSSLHttpLib::httpOpenSSL);
    // Changing one part by hand breaks the match with the family, so the family turns into
    // libCustom.
    conf().SetSSLHttpLib(fiscal::TSSLHttpLib::httpWinINet);
    EXPECT_EQ(conf().Geral.SSLLib, fiscal::TSSLLib::libCustom);
    // libCustom imposes no parts: the WinINet choice made above remains.
    conf().SetSSLLib(fiscal::TSSLLib::libCustom);
    EXPECT_EQ(conf().Geral.SSLHttpLib, fiscal::TSSLHttpLib::httpWinINet);
    // A named family takes over again, and this time the signing library shows it.
    conf().SetSSLLib(fiscal::TSSLLib::libCapicom);
    EXPECT_EQ(conf().Geral.SSLLib, fiscal::TSSLLib::libCapicom);
    EXPECT_EQ(conf().Geral.SSLXmlSignLib, fiscal::TSSLXmlSignLib::xsMsXmlCapicom);
}

// One configuration copied into another: every part through its setters, with three switches and the
// technical responsible (on request) left as the copy had them.
TEST_F(ConfiguracoesTest, AssignCopiesThePartsButLeavesIndentationValidityCheckAndYearFolders)
{
    // The source gets values a new configuration does not have, so that a part left out by Assign
    // shows up as a difference in the copy.
    TConfiguracoes &de = conf();
    de.SetSSLLib(fiscal::TSSLLib::libOpenSSL);
    de.SetUF(QStringLiteral("PR"));
    de.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taProducao;
    // Contains none of the % marks of an alert format. The copy is expected to hold the standard
    // format, not this text.
    de.Dados.Geral.FormatoAlerta = QStringLiteral("sem marcas");
    de.Dados.Geral.IdentarXML = true;
    de.Dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
    de.SetIdCSC(QStringLiteral("2"));
    de.SetCSC(QStringLiteral("CSC-SECRETO"));
    de.SetTentativas(3);
    de.SetIntervaloTentativas(2500);
    de.WebServices.ProxyHost = QStringLiteral("proxy.loja");
    de.WebServices.ProxyPass = QStringLiteral("senha-proxy");
    de.Dados.Certificados.ArquivoPFX = QStringLiteral("/certs/loja.pfx");
    de.Dados.Certificados.Senha = QStringLiteral("senha-pfx");
    // Stored as AB12 by the setter, and that form is what the copy must show.
    de.SetNumeroSerie(QStringLiteral("ab 12"));
    de.Certificados.VerificarValidade = false;
    de.Arquivos.SepararPorCNPJ = true;
    de.Arquivos.SepararPorAno = true;
    // Also turns the month on, which is why the copy is checked for both.
    de.SetSepararPorDia(true);
    de.Arquivos.PathInu = QStringLiteral("/inu");
    de.Dados.RespTec.IdCSRT = 7;
    de.Dados.RespTec.CSRT = QStringLiteral("CSRT-7");

    fiscal::TFscNFe outro;
    TConfiguracoes &para = outro.Config();
    para.Assign(de);
    EXPECT_EQ(para.Geral.SSLLib, fiscal::TSSLLib::libOpenSSL);
    EXPECT_EQ(para.Geral.SSLHttpLib, fiscal::TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(para.UFCodigo(), 41);
    EXPECT_EQ(para.Dados.WebServices.Ambiente, fiscal::TfscTipoAmbiente::taProducao);
    EXPECT_EQ(para.Dados.Geral.FormatoAlerta,
              QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    EXPECT_EQ(para.Dados.Geral.ModeloDF, fiscal::TfscModeloDF::moNFCe);
    EXPECT_EQ(para.Dados.Geral.IdCSC, QStringLiteral("000002"));
    EXPECT_EQ(para.Dados.Geral.CSC, QStringLiteral("CSC-SECRETO"));
    EXPECT_EQ(para.WebServices.Tentativas, 3);
    EXPECT_EQ(para.WebServices.IntervaloTentativas, 2500u);
    EXPECT_EQ(para.WebServices.ProxyHost, QStringLiteral("proxy.loja"));
    EXPECT_EQ(QString(para.WebServices.ProxyPass), QStringLiteral("senha-proxy"));
    EXPECT_EQ(para.Dados.Certificados.ArquivoPFX, QStringLiteral("/certs/loja.pfx"));
    EXPECT_EQ(QString(para.Dados.Certificados.Senha), QStringLiteral("senha-pfx"));
    EXPECT_EQ(para.Certificados.NumeroSerie, QStringLiteral("AB12"));
    EXPECT_EQ(para.Dados.Arquivos.PathSalvar, raiz()) << "the folder as read";
    EXPECT_TRUE(para.Arquivos.SepararPorCNPJ);
    EXPECT_TRUE(para.Arquivos.SepararPorMes);
    EXPECT_TRUE(para.Arquivos.SepararPorDia);
    EXPECT_EQ(para.Arquivos.PathInu, QStringLiteral("/inu"));
    EXPECT_EQ(para.Dados.RespTec.IdCSRT, 7);
    EXPECT_EQ(para.Dados.RespTec.CSRT, QStringLiteral("CSRT-7"));
    // Not copied.
    EXPECT_FALSE(para.Dados.Geral.IdentarXML);
    EXPECT_TRUE(para.Certificados.VerificarValidade);
    EXPECT_FALSE(para.Arquivos.SepararPorAno);

    fiscal::TFscNFe semResponsavel;
    // With false as second argument the technical responsible is left out, and the copy keeps its
    // initial 0 and empty text.
    semResponsavel.Config().Assign(de, false);
    EXPECT_EQ(semResponsavel.Config().Dados.RespTec.IdCSRT, 0);
    EXPECT_TRUE(semResponsavel.Config().Dados.RespTec.CSRT.isEmpty());
}

// Writes a configuration, inspects the raw file, then reads it into a second object. The two
// passes differ in where the key comes from: the first gives it in ChaveCryptINI, the second
// leaves that empty and relies on the key file in PastaChaveINI.
TEST_F(ConfiguracoesTest, IniRoundTripKeepsNoSecretInClear)
{
    // The Ç makes the round trip cover a character outside ASCII, which takes two bytes in UTF-8.
    const QString senhaCert = QStringLiteral("Certificado#Çenha");
    const QString senhaProxy = QStringLiteral("proxy-segredo");
    const QString csc = QStringLiteral("CSC-SEGREDO-123456");
    struct Chave
    {
        const char *nome;
        QByteArray chave;
    };
    for (const Chave &k :
         {Chave{"ChaveCryptINI", QByteArray("minha chave")}, Chave{"arquivo de chave", {}}}) {
        SCOPED_TRACE(k.nome);
        // Each pass has its own file: the given key uses tavil-2.ini and the key file tavil-1.ini,
        // so the second pass cannot read what the first wrote.
        const QString arquivo = dir.filePath(QStringLiteral("tavil-%1.ini").arg(k.chave.isEmpty() ? 1 : 2));
        {
            // This block ends the life of the writing object and its IniFile before the file is
            // opened below, so the checks work on what reached the disk.
            fiscal::TFscNFe origem;
            auto &c = origem.Config();
            c.ChaveCryptINI = k.chave;
            c.PastaChaveINI = dir.path();
            c.SetUF(QStringLiteral("MG"));
            c.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taProducao;
            c.Dados.Certificados.Senha = senhaCert;
            c.Dados.Certificados.ArquivoPFX = QStringLiteral("/etc/tavil/a1.pfx");
            c.WebServices.ProxyHost = QStringLiteral("proxy.local");
            c.WebServices.ProxyPass = senhaProxy;
            c.WebServices.TimeOut = 12000;
            c.SetCSC(csc);
            c.SetIdCSC(QStringLiteral("2"));
            c.Dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
            c.Arquivos.SepararPorCNPJ = true;
            c.SetSepararPorDia(true);
            c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("salvar"));
            platform::IniFile ini(arquivo);
            c.GravarIni(ini);
        }
        // Read as plain bytes and not through IniFile, so that a secret would be found under
        // whatever section or key it was written.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        for (const QString &segredo : {senhaCert, senhaProxy, csc})
            EXPECT_FALSE(texto.contains(segredo.toUtf8())) << segredo.toStdString();
        EXPECT_TRUE(texto.contains("Senha=GCM:"));

        fiscal::TFscNFe destino;
        auto &d = destino.Config();
        // The reader needs the same key and key folder as the writer, and needs them before
        // LerIni, which deciphers while reading.
        d.ChaveCryptINI = k.chave;
        d.PastaChaveINI = dir.path();
        platform::IniFile ini(arquivo);
        d.LerIni(ini);
        EXPECT_EQ(d.WebServices.UF, QStringLiteral("MG"));
        // The INI holds the state as MG; its numeric code 31 has to be available again after
        // reading.
        EXPECT_EQ(d.UFCodigo(), 31);
        EXPECT_EQ(d.Dados.WebServices.Ambiente, fiscal::TfscTipoAmbiente::taProducao);
        EXPECT_EQ(d.Dados.Certificados.Senha, senhaCert);
        EXPECT_EQ(d.Dados.Certificados.ArquivoPFX, QStringLiteral("/etc/tavil/a1.pfx"));
        EXPECT_EQ(d.WebServices.ProxyPass, senhaProxy);
        EXPECT_EQ(d.WebServices.TimeOut, 12000);
        EXPECT_EQ(d.Dados.Geral.CSC, csc);
        EXPECT_EQ(d.Dados.Geral.IdCSC, QStringLiteral("000002"));
        EXPECT_EQ(d.Dados.Geral.ModeloDF, fiscal::TfscModeloDF::moNFCe);
        EXPECT_TRUE(d.Arquivos.SepararPorCNPJ);
        EXPECT_TRUE(d.Arquivos.SepararPorMes);
        EXPECT_TRUE(d.Arquivos.SepararPorDia);
        // Written without a closing slash and read back with one.
        EXPECT_EQ(d.Dados.Arquivos.PathSalvar, dir.filePath(QStringLiteral("salvar/")));
    }
    // The test never creates this file; it comes from the pass that has no key of its own. Neither
    // the group nor others may have read permission on it.
    const QFileInfo chave(dir.filePath(QStringLiteral("tavil-ini.key")));
    ASSERT_TRUE(chave.exists());
    EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// The arguments are the text, the key and the key folder. The folder can stay empty as long as a
// key is given.
TEST_F(ConfiguracoesTest, SecretsDoNotDecipherUnderAnotherKey)
{
    const QString cifrado = platform::CifraSegredoIni(QStringLiteral("segredo"), "chave A", {});
    EXPECT_EQ(platform::DecifraSegredoIni(cifrado, "chave A", {}), QStringLiteral("segredo"));
    EXPECT_THROW(platform::DecifraSegredoIni(cifrado, "chave B", {}), platform::ESegredo);
    // Clear text is refused too, and is not handed back as if it had been deciphered.
    EXPECT_THROW(platform::DecifraSegredoIni(QStringLiteral("segredo"), "chave A", {}), platform::ESegredo);
    // Equal text and equal key still give different results, so ciphered values cannot be compared
    // to find out whether a secret changed.
    EXPECT_NE(platform::CifraSegredoIni(QStringLiteral("segredo"), "chave A", {}), cifrado)
        << "nonce novo a cada vez";

    // A key file that others can read is refused.
    const QString pasta = dir.filePath(QStringLiteral("aberta"));
    QDir().mkpath(pasta);
    QFile chave(pasta + QStringLiteral("/tavil-ini.key"));
    ASSERT_TRUE(chave.open(QIODevice::WriteOnly));
    chave.write(QByteArray(32, 'k'));
    chave.close();
    // ReadOther is the permission under test. The key argument below is empty, which makes the
    // function turn to this file.
    chave.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_THROW(platform::CifraSegredoIni(QStringLiteral("x"), {}, pasta), platform::ESegredo);
}

// Migration happens through ordinary use: LerIni accepts the older form, and the next GravarIni
// replaces it. The test follows three secrets in three sections through reading, saving and
// reading again.
TEST_F(ConfiguracoesTest, SecretsAnOlderInstallationStoredAreReadAndWrittenAgainInTheNewForm)
{
    const QString senhaCert = QStringLiteral("Cert#Senha1");
    const QString senhaProxy = QStringLiteral("proxy-antigo");
    const QString csc = QStringLiteral("CSC-ANTIGO-99");
    // the program's digits scramble as it stands, and Base64-encoded
    const QString certAntigo = platform::EmbaralhaTexto(senhaCert);
    const QString proxyAntigo =
        QString::fromLatin1(platform::EmbaralhaTexto(senhaProxy).toLatin1().toBase64());
    const QString cscAntigo = platform::EmbaralhaTexto(csc);
    // Both variants must be recognised, the scrambled digits themselves and their Base64 wrapping.
    EXPECT_TRUE(platform::SegredoIniFormaAntiga(certAntigo));
    EXPECT_TRUE(platform::SegredoIniFormaAntiga(proxyAntigo));
    const QString arquivo = dir.filePath(QStringLiteral("antigo.ini"));
    {
        platform::IniFile ini(arquivo);
        ASSERT_TRUE(ini.WriteString(QStringLiteral("DFe"), QStringLiteral("Senha"), certAntigo));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Senha"), proxyAntigo));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NFe"), QStringLiteral("CSC"), cscAntigo));
    }
    // Hides the fixture's nfe, so nothing from SetUp applies to it; that is why the key folder is
    // set again below.
    fiscal::TFscNFe nfe;
    auto &c = nfe.Config();
    c.ChaveCryptINI = "chave";
    c.PastaChaveINI = dir.path();
    {
        platform::IniFile ini(arquivo);
        c.LerIni(ini);
    }
    EXPECT_EQ(c.Dados.Certificados.Senha, senhaCert);
    EXPECT_EQ(c.WebServices.ProxyPass, senhaProxy);
    EXPECT_EQ(c.Dados.Geral.CSC, csc);

    // the next save writes them in the new form, and they read back the same
    {
        platform::IniFile ini(arquivo);
        c.GravarIni(ini);
    }
    // Opened anew after the save, so the prefixes are checked on the stored values and not on
    // those in memory.
    platform::IniFile gravado(arquivo);
    for (const auto &[secao, chave] :
         {std::pair{"DFe", "Senha"}, std::pair{"Proxy", "Senha"}, std::pair{"NFe", "CSC"}})
        EXPECT_TRUE(gravado.ReadString(QLatin1String(secao), QLatin1String(chave), {})
                        .startsWith(QLatin1String("GCM:")))
            << secao << "/" << chave;
    // A third object, with no secrets in memory, shows that the values really come from the new
    // form.
    fiscal::TFscNFe relido;
    relido.Config().ChaveCryptINI = "chave";
    relido.Config().PastaChaveINI = dir.path();
    relido.Config().LerIni(gravado);
    EXPECT_EQ(relido.Config().Dados.Certificados.Senha, senhaCert);
    EXPECT_EQ(relido.Config().WebServices.ProxyPass, senhaProxy);
    EXPECT_EQ(relido.Config().Dados.Geral.CSC, csc);
}

TEST_F(ConfiguracoesTest, ASecretInNeitherFormIsReportedByName)
{
    // neither "GCM:" nor the scramble: a damaged piece, a clear text, a length that is not whole pieces
    for (const QString &valor : {QStringLiteral("segredo"), QStringLiteral("1234"),
                                 QStringLiteral("12345678"), QStringLiteral("GCM:AAAA")}) {
        SCOPED_TRACE(valor.toStdString());
        EXPECT_FALSE(platform::SegredoIniFormaAntiga(valor));
        const QString arquivo = dir.filePath(QStringLiteral("ruim.ini"));
        // Removes the file of the previous value, so that each pass reads an INI holding just this
        // one entry.
        QFile::remove(arquivo);
        {
            platform::IniFile ini(arquivo);
            ASSERT_TRUE(ini.WriteString(QStringLiteral("DFe"), QStringLiteral("Senha"), valor));
        }
        fiscal::TFscNFe nfe;
        // A key is supplied, so the read can fail over the value itself and not for want of a key.
        nfe.Config().ChaveCryptINI = "chave";
        platform::IniFile ini(arquivo);
        try {
            nfe.Config().LerIni(ini);
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << "lido sem erro";
        } catch (const fiscal::EFscException &e) {
            // The message must give section and key, which tells the user which of the stored
            // secrets to enter again.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DFe/Senha"))) << e.what();
        }
    }
}

// Reads the machine's settings in three states: an empty INI with no bundle on disk, the same INI
// once the bundle exists, and an INI with explicit entries. The program folder is the base for the
// bundle's default place and for relative names.
TEST_F(ConfiguracoesTest, MachineSettingsComeFromTavilIni)
{
    platform::setProgramFolder(dir.path());
    {
        platform::IniFile vazio(dir.filePath(QStringLiteral("vazio.ini")));
        conf().LerConfiguracaoMaquina(vazio);
        EXPECT_EQ(conf().WebServices.ArquivoCAs, QString()); // no installation file: the system's only
        EXPECT_FALSE(conf().WebServices.LegacyServerConnect);
        QDir().mkpath(dir.filePath(QStringLiteral("certificados")));
        // The content is a single letter: at this stage the file's presence is what counts, not
        // its certificates.
        ASSERT_TRUE(
            test::TestPki::writeFile("x", dir.filePath(QStringLiteral("certificados/icp-brasil.pem"))));
        conf().LerConfiguracaoMaquina(vazio);
        EXPECT_EQ(conf().WebServices.ArquivoCAs, dir.filePath(QStringLiteral("certificados/icp-brasil.pem")));
    }
    platform::IniFile ini(dir.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE"), QStringLiteral("cas.pem")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("PKCS11_MODULO"),
                                QStringLiteral("/usr/lib/libtoken.so")));
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("FISCAL"), QStringLiteral("TLS_LEGADO"), true));
    conf().LerConfiguracaoMaquina(ini);
    // The explicit entry wins over icp-brasil.pem, which still exists. Its relative name is
    // resolved against the program folder, and the file need not exist, since the test never
    // creates cas.pem.
    EXPECT_EQ(conf().WebServices.ArquivoCAs, dir.filePath(QStringLiteral("cas.pem")));
    EXPECT_EQ(conf().Certificados.ModuloPKCS11, QStringLiteral("/usr/lib/libtoken.so"));
    EXPECT_TRUE(conf().WebServices.LegacyServerConnect);
    // The program folder is not part of the fixture and would outlast this test, pointing later
    // ones at a temporary folder that is gone.
    platform::setProgramFolder({});
}

// The numbers are libcurl result codes. Each row gives a code, libcurl's detail text and whether
// the session was secure, then the exact Portuguese sentence expected.
TEST(TransporteTextos, FailuresCarryTheGuidancePhrases)
{
    struct Caso
    {
        int codigo;
        QString detalhe;
        bool sessaoSegura;
        QString inicio;
    };
    // The code alone does not settle the sentence. Code 55 means a reset connection when the
    // session flag is false, but a secure channel error when it is true. Code 56 counts as a
    // secure channel error here through its OpenSSL detail, although the flag is false. An
    // unlisted code such as 99 falls back to a general sentence that contains the number.
    const Caso casos[] = {
        {28, QStringLiteral("Operation timed out after 500 milliseconds"), false,
         QStringLiteral("O tempo limite da operação foi atingido")},
        {35, QStringLiteral("OpenSSL SSL_connect: error"), false,
         QStringLiteral("Ocorreu um erro no suporte a canais seguros")},
        {60, QStringLiteral("SSL certificate problem: unable to get local issuer certificate"), false,
         QStringLiteral("Ocorreu um erro no suporte a canais seguros")},
        {58, QStringLiteral("could not load PEM client certificate"), false,
         QStringLiteral("Ocorreu um erro no suporte a canais seguros")},
        {56, QStringLiteral("OpenSSL SSL_read: tlsv1 alert unknown ca"), false,
         QStringLiteral("Ocorreu um erro no suporte a canais seguros")},
        {55, QStringLiteral("getpeername() failed"), true,
         QStringLiteral("Ocorreu um erro no suporte a canais seguros")},
        {55, QStringLiteral("Connection reset"), false,
         QStringLiteral("A conexão com o servidor foi redefinida")},
        {7, QStringLiteral("Failed to connect"), false,
         QStringLiteral("Não foi possível estabelecer conexão com o servidor")},
        {6, QStringLiteral("Could not resolve host"), false,
         QStringLiteral("O nome ou o endereço do servidor não pôde ser resolvido")},
        {52, QStringLiteral("Empty reply from server"), false,
         QStringLiteral("A conexão com o servidor foi encerrada de forma anormal")},
        {18, QStringLiteral("transfer closed"), false,
         QStringLiteral("A conexão com o servidor foi encerrada de forma anormal")},
        {3, QStringLiteral("URL using bad/illegal format"), false,
         QStringLiteral("O endereço do servidor é inválido")},
        {99, QStringLiteral("Some other failure"), false, QStringLiteral("Falha de comunicação (código 99)")},
    };
    for (const Caso &c : casos) {
        // the words alone: libcurl's own English never reaches the user
        const QString texto = platform::net::transportFailureWords(c.codigo, c.detalhe, c.sessaoSegura);
        EXPECT_EQ(texto, c.inicio) << c.codigo << ": " << texto.toStdString();
    }
}

// A send to a peer that refuses the connection: the failure carries the transport's words, never libcurl's
// own English ("Failed to connect to 127.0.0.1 port 1 …") nor the library's name.
TEST_F(ConfiguracoesTest, ARefusedSendIsSaidInWords)
{
    // The test expects nothing to listen on port 1 of the loopback address, so the refusal comes
    // at once and needs no outside network.
    fiscal::TDFeTransporte transporte(conf());
    try {
        transporte.Enviar("<x/>", QStringLiteral("http://127.0.0.1:1/ws"), QStringLiteral("acao"), QString(),
                          QString(), true);
        FAIL() << "the send did not fail";
    } catch (const fiscal::EFscException &e) {
        const QString texto = e.mensagem();
        // Looks for the sentence inside the message, which leaves room for other text around it.
        EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível estabelecer conexão com o servidor")))
            << texto.toStdString();
        // The search ignores case and word limits, so "port" would also match inside Portuguese
        // words such as "suporte" or "transporte". New wording for this message has to avoid them.
        for (const char *ingles : {"Failed", "connect to", "port", "Couldn't", "curl", "libcurl", "OpenSSL"})
            EXPECT_FALSE(texto.contains(QLatin1String(ingles), Qt::CaseInsensitive))
                << ingles << ": " << texto.toStdString();
    }
}

// Covers text with no declaration, with one naming another encoding, and with the right one
// already. All three must give the same file.
TEST_F(ConfiguracoesTest, SavedFilesKeepOneUtf8Declaration)
{
    const struct
    {
        QString conteudo;
        QString esperado;
    } casos[] = {
        {QStringLiteral("<a>é</a>"), fiscal::kDeclaracaoUTF8 + QStringLiteral("<a>é</a>")},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>"),
         fiscal::kDeclaracaoUTF8 + QStringLiteral("<a>é</a>")},
        {fiscal::kDeclaracaoUTF8 + QStringLiteral("<a>é</a>"),
         fiscal::kDeclaracaoUTF8 + QStringLiteral("<a>é</a>")},
    };
    for (const auto &c : casos) {
        // A bare file name is placed in PathSalvar, where the test then looks for it.
        ASSERT_TRUE(nfe.GravarDFe(QStringLiteral("salvo.xml"), c.conteudo));
        QFile f(raiz() + QStringLiteral("salvo.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compares the whole content, so a second declaration or bytes in the old encoding would
        // both fail.
        EXPECT_EQ(QString::fromUtf8(f.readAll()), c.esperado) << c.conteudo.toStdString();
    }
}

// A missing file must raise an error and not leave the defaults silently in place. The message
// carries the full path that was tried.
TEST_F(ConfiguracoesTest, ParamsFileMustExist)
{
    try {
        conf().LerParams(dir.filePath(QStringLiteral("nada.ini")));
        FAIL();
    } catch (const fiscal::EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Arquivo de Parâmetro não encontrado: ") +
                                    dir.filePath(QStringLiteral("nada.ini")));
    }
}

} // namespace
} // namespace tavil::testes
