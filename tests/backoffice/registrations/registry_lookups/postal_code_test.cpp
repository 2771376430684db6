/*
 * Checks the postal code search against a local HTTPS server and the saving and loading of its
 * settings in a temporary INI file. The fixture answers one known code with two addresses and
 * other paths with an error document, so a search runs from the HTTPS request through the XML to
 * the rows and log the tests look at. The settings test needs no server. It works on one file from
 * start to end, so its later steps depend on what the earlier ones left there, and it swaps the
 * process-wide program folder for the time of the test.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/registrations/registry_lookups/postal_code_lookup.h"
#include "fiscal/consultas/fsc_cep.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/ini/ini_file.h"
#include "standins/https_standin.h"

namespace tavil::test {
namespace {

using namespace backoffice;

class PostalCodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(https.isRunning());
        // The path holds digits only, so the known answer is reached only if the search drops the
        // hyphen: "01001-000" must arrive as /ws/01001000/xml.
        https.setHandler([](const ReceivedRequest &r) {
            HttpsStandIn::Answer a;
            a.contentType = "application/xml; charset=utf-8";
            if (r.path == "/ws/01001000/xml")
                a.body =
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><enderecos>"
                    "<endereco><cep>01001-000</cep><logradouro>Praça da Sé</logradouro><complemento>lado "
                    "ímpar</complemento><bairro>Sé</bairro><localidade>São Paulo</localidade><uf>SP</uf>"
                    "<ibge>3550308</ibge></endereco>"
                    "<endereco><cep>01001-000</cep><logradouro>Rua &lt;b&gt; Nova Esperança</logradouro>"
                    "<bairro>Sé</bairro><localidade>São Paulo</localidade><uf>SP</uf><ibge>3550308</ibge>"
                    "</endereco></enderecos></xmlcep>";
            else
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><erro>true</erro></xmlcep>";
            return a;
        });
        // The address ends in a slash because the search puts the code and "/xml" straight after
        // it.
        cep.URLViaCEP = https.baseUrl() + QStringLiteral("/ws/");
        cep.ArquivoCAs = https.caBundle();
    }
    // Declared before cep, so it is destroyed after the client that points at it.
    HttpsStandIn https;
    fiscal::TFscCEP cep;
};

TEST_F(PostalCodeTest, DoisEnderecosDuasLinhasEMarcacaoFicaTexto)
{
    const auto r = PesquisaCEP(cep, {}, QStringLiteral("01001-000"));
    // The rows are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(r.linhas.size(), 2u);
    // The street type is cut from the front of logradouro and keeps its space: "Praça da Sé"
    // becomes "Praça " and "da Sé". The text of complemento ends up in numero.
    EXPECT_EQ(r.linhas[0].tipo, QString::fromUtf8("Praça "));
    EXPECT_EQ(r.linhas[0].logradouro, QString::fromUtf8("da Sé"));
    EXPECT_EQ(r.linhas[0].numero, QString::fromUtf8("lado ímpar"));
    EXPECT_EQ(r.linhas[1].tipo, "Rua ");
    // The escaped &lt;b&gt; comes back as the plain characters <b>; it is neither dropped as a tag
    // nor left escaped.
    EXPECT_EQ(r.linhas[1].logradouro, QString::fromUtf8("<b> Nova Esperança"));
    EXPECT_EQ(r.linhas[1].ibge, "3550308");
    ASSERT_GE(r.log.size(), 3);
    EXPECT_EQ(r.log[0], "Efetuando consulta HTTP em:");
    EXPECT_TRUE(r.log[1].endsWith("/ws/01001000/xml"));
    EXPECT_TRUE(r.log.contains("Resposta HTTP:"));
    EXPECT_FALSE(r.log.contains(QString::fromUtf8("Nenhum Endereço encontrado")));
}

TEST_F(PostalCodeTest, CEPDesconhecidoRegistraNenhumEndereco)
{
    // The erro document yields no row, and the log line is what tells this from a search that
    // found something.
    const auto r = PesquisaCEP(cep, {}, QStringLiteral("99999-999"));
    EXPECT_TRUE(r.linhas.empty());
    EXPECT_TRUE(r.log.contains(QString::fromUtf8("Nenhum Endereço encontrado")));
}

TEST(PostalCodeSettings, ChaveESenhaGuardadasProtegidasSoParaODono)
{
    QTemporaryDir dir;
    // The folder is global to the process, so the old value is kept here and put back in the last
    // line for the tests that follow.
    const QString programaAnterior = platform::programFolder();
    platform::setProgramFolder(dir.path()); // the installation's key file is made there
    const QString arquivo = dir.filePath("config.ini");
    TConfigPesquisaCEP c;
    c.modelo = 8; // the customer form's wsCorreios choice is kept
    c.chaveAcesso = QStringLiteral("chave-secreta");
    c.host = "proxy.local";
    c.senha = QStringLiteral("senha-proxy");
    ASSERT_TRUE(GravaConfigPesquisaCEP(arquivo, c));
    // The raw bytes are read instead of going through the INI reader, since only they show what is
    // really stored on disk.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_FALSE(texto.contains("chave-secreta"));
    EXPECT_FALSE(texto.contains("senha-proxy"));
    // The prefix marks a value stored in protected form; the value read back below must come
    // without it.
    EXPECT_TRUE(texto.contains("ChaveAcesso=#GCM#")) << texto.constData();
    EXPECT_TRUE(texto.contains("Senha=#GCM#")) << texto.constData();
    // The mask keeps only the group and other bits, so an empty result means that none of the four
    // is set.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const auto lido = LeConfigPesquisaCEP(arquivo);
    EXPECT_EQ(lido.modelo, 8);
    EXPECT_EQ(lido.chaveAcesso.texto(), "chave-secreta");
    EXPECT_EQ(lido.senha.texto(), "senha-proxy");
    EXPECT_EQ(lido.host, "proxy.local");
    // modelo is a position in this list, so the order of its entries must stay as it is for saved
    // settings to keep their meaning: 8 is wsCorreios and 10 is wsViaCep.
    EXPECT_EQ(ServicosCEP().at(8), "wsCorreios");
    EXPECT_EQ(ServicosCEP().at(10), "wsViaCep");

    // The forms of earlier versions (the scramble, the clear text) are read once and written back protected;
    // a missing file reads as empty.
    platform::IniFile ini(arquivo);
    // Written directly through IniFile, because GravaConfigPesquisaCEP would protect the value and
    // the old form would never reach the file.
    ASSERT_TRUE(ini.WriteString("PROXY", "Senha", "emclaro"));
    ASSERT_TRUE(ini.WriteString("GERAL", "ChaveAcesso", platform::EmbaralhaTexto("chave-antiga")));
    const auto antigo = LeConfigPesquisaCEP(arquivo);
    EXPECT_EQ(antigo.senha.texto(), "emclaro");
    EXPECT_EQ(antigo.chaveAcesso.texto(), "chave-antiga");
    // Loading also writes: the call above has already replaced both old values in the file, with
    // no save asked for.
    EXPECT_TRUE(ini.ReadString("PROXY", "Senha").startsWith("#GCM#"));
    EXPECT_TRUE(ini.ReadString("GERAL", "ChaveAcesso").startsWith("#GCM#"));
    // A second load now goes through the protected form, which proves that the rewriting kept the
    // values.
    const auto regravado = LeConfigPesquisaCEP(arquivo);
    EXPECT_EQ(regravado.senha.texto(), "emclaro");
    EXPECT_EQ(regravado.chaveAcesso.texto(), "chave-antiga");
    EXPECT_EQ(LeConfigPesquisaCEP(dir.filePath("nenhum.ini")).modelo, 0);
    platform::setProgramFolder(programaAnterior);
}

} // namespace
} // namespace tavil::test
