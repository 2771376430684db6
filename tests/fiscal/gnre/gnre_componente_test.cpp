// The component's configuration in its INI section, the link to a printing component, mail, and the
// layout 1.00 guide lines saved as text files.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_guias.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre/gnre_webservices.h"
#include "gnre_casos.h"
#include "platform/ini/ini_file.h"

namespace tavil::testes::gnre {
namespace {

using namespace fiscal::gnre;

// Records what it is asked to print instead of printing. It keeps the pointers themselves, so a
// test can tell by address which guide was passed; they hold good only while the component's guide
// list does.
class Impressora : public TFscGNREGuiaClass
{
public:
    void ImprimirGuia(const TGNRERetorno *guia) override { impressas << guia; }
    void ImprimirGuiaPDF(const TGNRERetorno *guia) override { pdfs << guia; }
    // Fixed folder that the mail test finds again in the PDF attachment's path; nothing is written
    // there.
    QString PathPDF() const override { return QStringLiteral("/tmp/pdf"); }
    QList<const TGNRERetorno *> impressas;
    QList<const TGNRERetorno *> pdfs;
};

// Keeps a copy of each message instead of sending it, so the test can read it after EnviarEmail
// has returned.
class Correio : public fiscal::TNFeMail
{
public:
    void Enviar(const fiscal::TNFeEmail &m) override { enviadas.push_back(m); }
    std::vector<fiscal::TNFeEmail> enviadas;
};

TEST(GnreComponente, ConfigurationInItsIniSection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("gnre.ini"));
    {
        // The block ends the writing component and its IniFile before the file is opened again, so
        // the values checked below can reach the second component only through the file.
        TFscGNRE gnre;
        gnre.Config().PastaChaveINI = dir.path();
        gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve200;
        gnre.Configuracoes().Arquivos.PathGNRE = QStringLiteral("/dados/gnre");
        gnre.Configuracoes().Arquivos.SalvarTXT = true;
        platform::IniFile ini(arquivo);
        gnre.Configuracoes().GravarIni(ini);
        // The version is stored as the text 1, not as 2.00, and configuration files already
        // written depend on that mapping.
        EXPECT_EQ(ini.ReadString(QStringLiteral("GNRe"), QStringLiteral("VersaoDF")), QStringLiteral("1"));
    }
    platform::IniFile ini(arquivo);
    // The writing component never set PathArqTXT; putting it straight into the file shows that
    // LerIni picks up this key.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("GNRe"), QStringLiteral("PathArqTXT"), QStringLiteral("/dados/txt")));
    TFscGNRE lida;
    lida.Config().PastaChaveINI = dir.path();
    lida.Configuracoes().LerIni(ini);
    EXPECT_EQ(lida.Configuracoes().Geral.VersaoDF, TVersaoGNRE::ve200);
    EXPECT_EQ(lida.Configuracoes().Arquivos.PathGNRE, QStringLiteral("/dados/gnre"));
    EXPECT_EQ(lida.Configuracoes().Arquivos.PathArqTXT, QStringLiteral("/dados/txt"));
    EXPECT_TRUE(lida.Configuracoes().Arquivos.SalvarTXT);
}

TEST(GnreComponente, BuiltInTableGivesThePortalsAddressesWhateverTheState)
{
    TFscGNRE gnre;
    // No such file exists, so the addresses have to come from the built-in table.
    gnre.Config().Arquivos.IniServicos = QStringLiteral("/nao/existe/FscGNREServicos.ini");
    // A state other than Pernambuco: the expected addresses stay on the pe.gov.br portal all the
    // same.
    gnre.Config().SetUF(QStringLiteral("RS"));
    gnre.Config().Dados.Arquivos.PathSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/gnre/v2.13");
    gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve200;
    double versao = 0;
    QString url;
    gnre.Config().Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    gnre.LerServicoDeParams(TLayOutGNRE::LayGNRERecepcao, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://www.testegnre.pe.gov.br/gnreWS/services/GnreLoteRecepcao"));
    EXPECT_EQ(versao, 2.0);
    gnre.Config().Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taProducao;
    gnre.LerServicoDeParams(TLayOutGNRE::LayGNRERetRecepcao, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://www.gnre.pe.gov.br/gnreWS/services/GnreResultadoLote"));
    gnre.LerServicoDeParams(TLayOutGNRE::LayGNREConsultaConfigUF, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://www.gnre.pe.gov.br/gnreWS/services/GnreConfigUF"));
    // The component is set to 2.00, yet this service reports its own version, so the caller must
    // use the value handed back in versao.
    EXPECT_EQ(versao, 1.0) << "the configuration request's schema is 1.00";
}

TEST(GnreComponente, PrintingComponentLinksBothWaysAndUnlinksWhenFreed)
{
    TFscGNRE gnre;
    {
        Impressora impressora;
        gnre.SetGNREGuia(&impressora);
        EXPECT_EQ(impressora.FscGNRE(), &gnre);
        gnre.SetGNREGuia(nullptr);
        EXPECT_EQ(impressora.FscGNRE(), nullptr);
        // Linked again so that the printer is destroyed while still in use. Its end has to clear
        // the component's pointer, which would otherwise dangle.
        gnre.SetGNREGuia(&impressora);
    }
    EXPECT_EQ(gnre.GNREGuia(), nullptr);

    Impressora impressora;
    gnre.SetGNREGuia(&impressora);
    gnre.GuiasRetorno().Add();
    gnre.GuiasRetorno().Add();
    gnre.GuiasRetorno().Imprimir();
    // Printing through one item passes that guide's address, whereas printing through the list
    // passes null once for the whole list.
    gnre.GuiasRetorno()[1].ImprimirPDF();
    ASSERT_EQ(impressora.impressas.size(), 1);
    EXPECT_EQ(impressora.impressas[0], nullptr) << "all guides";
    ASSERT_EQ(impressora.pdfs.size(), 1);
    EXPECT_EQ(impressora.pdfs[0], &gnre.GuiasRetorno()[1].GNRE);
}

TEST(GnreComponente, MailCarriesTheGuideXmlAndThePdf)
{
    TFscGNRE gnre;
    Guia &g = gnre.Guias().Add();
    preencheGuiaCNPJ(g.GNRE());
    try {
        // No mail component is linked yet, so the call has to raise before anything is handed
        // over.
        g.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("GNRE"), {}, false);
        FAIL() << "no exception";
    } catch (const EFscGNREException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente ZAVoRaza não associado"));
    }
    Correio correio;
    Impressora impressora;
    gnre.MAIL = &correio;
    gnre.SetGNREGuia(&impressora);
    // The last argument asks for the PDF, which takes its folder from the linked printing
    // component.
    g.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("GNRE"), {QStringLiteral("Segue a guia")}, true);
    ASSERT_EQ(correio.enviadas.size(), 1u);
    const auto &m = correio.enviadas[0];
    EXPECT_EQ(m.NomeAnexoXML, QStringLiteral("1234-guia.xml"));
    EXPECT_TRUE(m.XML.startsWith("<TDadosGNRE"));
    EXPECT_EQ(m.Anexos, QStringList{QStringLiteral("/tmp/pdf/1234-guia.pdf")});
    // The exception of the first attempt and the later success must both leave the component idle.
    EXPECT_EQ(gnre.Status(), TStatusFscGNRE::stGNREIdle);
}

} // namespace
} // namespace tavil::testes::gnre
