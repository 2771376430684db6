#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/consultas/fsc_cep.h"
#include "fiscal/consultas/fsc_consulta_cnpj.h"
#include "standins/https_standin.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using fiscal::TFscCEPWebService;

QString falha(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EFscException &e) {
        return e.mensagem();
    }
    return {};
}

class CEPFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(https.isRunning());
        https.setHandler([](const test::ReceivedRequest &r) {
            test::HttpsStandIn::Answer a;
            a.contentType = "application/xml; charset=utf-8";
            if (r.path == "/ws/01001000/xml") {
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep>\n  <cep>01001-000</cep>\n"
                         "  <logradouro>Praça da Sé</logradouro>\n  <complemento>lado ímpar</complemento>\n"
                         "  <bairro>Sé</bairro>\n  <localidade>São Paulo</localidade>\n  <uf>SP</uf>\n"
                         "  <ibge>3550308</ibge>\n</xmlcep>";
            } else if (r.path.startsWith("/ws/sp/")) {
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><enderecos>"
                         "<endereco><CEP>13560-001</CEP><logradouro>Rua São Joaquim</logradouro>"
                         "<localidade>São Carlos</localidade><uf>SP</uf><ibge>3548906</ibge></endereco>"
                         "<endereco><cep>13560-002</cep><logradouro>Rua São Joaquim &amp; Filhos</logradouro>"
                         "<localidade>São Carlos</localidade><uf>SP</uf><ibge>3548906</ibge></endereco>"
                         "</enderecos></xmlcep>";
            } else {
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><erro>true</erro></xmlcep>";
            }
            return a;
        });
        cep.SetWebService(TFscCEPWebService::wsViaCep);
        cep.URLViaCEP = https.baseUrl() + QStringLiteral("/ws/");
        cep.ArquivoCAs = https.caBundle();
        cep.OnBuscaEfetuada = [this] { ++buscas; };
    }

    test::HttpsStandIn https;
    fiscal::TFscCEP cep;
    int buscas = 0;
};

TEST_F(CEPFixture, PostalCodeIsAskedAsEightDigitsAndGivesOneAddress)
{
    ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001-000")), 1);

    ASSERT_EQ(https.requests().size(), 1u);
    EXPECT_EQ(https.requests()[0].path, QByteArray("/ws/01001000/xml"));
    const auto &e = cep.Enderecos()[0];
    EXPECT_EQ(e.CEP, QStringLiteral("01001-000"));
    EXPECT_EQ(e.Tipo_Logradouro, QString());
    EXPECT_EQ(e.Logradouro, QStringLiteral("Praça da Sé"));
    EXPECT_EQ(e.Complemento, QStringLiteral("lado ímpar"));
    EXPECT_EQ(e.Bairro, QStringLiteral("Sé"));
    EXPECT_EQ(e.Municipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(e.UF, QStringLiteral("SP"));
    EXPECT_EQ(e.IBGE_Municipio, QStringLiteral("3550308"));
    EXPECT_EQ(e.IBGE_UF(), QStringLiteral("35"));
    EXPECT_EQ(buscas, 1);
}

TEST_F(CEPFixture, UnknownPostalCodeGivesNothingAndStillTellsTheSearchWasMade)
{
    EXPECT_EQ(cep.BuscarPorCEP(QStringLiteral("99999-999")), 0);
    EXPECT_EQ(buscas, 1);
}

TEST_F(CEPFixture, StreetSearchSendsTheTextsWithoutAccentsLowerCasedAndEncoded)
{
    ASSERT_EQ(cep.BuscarPorLogradouro(QStringLiteral("São Carlos"), QStringLiteral("Rua"),
                                      QStringLiteral("São Joaquim"), QStringLiteral("SP"),
                                      QStringLiteral("Centro")),
              2);
    ASSERT_EQ(https.requests().size(), 1u);
    // (the stand-in sees the path decoded; the request went out encoded)
    EXPECT_EQ(https.requests()[0].path, QByteArray("/ws/sp/sao carlos/sao joaquim/xml"));
    EXPECT_EQ(cep.Enderecos()[0].CEP, QStringLiteral("13560-001")) << "nome do elemento sem caixa";
    EXPECT_EQ(cep.Enderecos()[1].Logradouro, QStringLiteral("Rua São Joaquim & Filhos"));
}

TEST_F(CEPFixture, MissingInputIsRefusedBeforeAnyRequest)
{
    const std::pair<std::function<void()>, QString> casos[] = {
        {[&] { cep.BuscarPorCEP(QStringLiteral("-")); },
         QStringLiteral("CEP é obrigatório e deve ser informado!")},
        {[&] { cep.BuscarPorLogradouro({}, {}, {}, QStringLiteral("SP"), {}); },
         QStringLiteral("Município é obrigatório e deve ser informado!")},
        {[&] { cep.BuscarPorLogradouro(QStringLiteral("Santos"), {}, {}, QStringLiteral("SP"), {}); },
         QStringLiteral("Logradouro é obrigatório e deve ser informado!")},
        {[&] { cep.BuscarPorLogradouro(QStringLiteral("Santos"), {}, QStringLiteral("Rua A"), {}, {}); },
         QStringLiteral("UF é obrigatório e deve ser informado!")},
    };
    for (const auto &[f, texto] : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(falha(f), texto);
    }
    EXPECT_TRUE(https.requests().empty());
}

TEST_F(CEPFixture, ProvidersAndTheirChanges)
{
    fiscal::TFscCEP outro;
    EXPECT_EQ(falha([&] { outro.BuscarPorCEP(QStringLiteral("01001000")); }),
              QStringLiteral("WebService TFscCEPWSClass não implementa o método: BuscarPorCEP"));
    const fiscal::TFscCEPWSClass *antes = &cep.Provedor();
    cep.SetWebService(TFscCEPWebService::wsViaCep);
    EXPECT_EQ(&cep.Provedor(), antes) << "o mesmo valor mantém o provedor";
    EXPECT_EQ(cep.Provedor().NomeClasse(), QStringLiteral("TFscWSViaCEP"));
    EXPECT_EQ(cep.URL(), https.baseUrl() + QStringLiteral("/ws/"));
}

TEST(ConsultaCNPJ, DefaultProviderOnlyChecksTheCnpj)
{
    test::HttpsStandIn https;
    fiscal::TFscConsultaCNPJ consulta;
    consulta.RazaoSocial = QStringLiteral("ANTERIOR");
    consulta.ArquivoCAs = https.caBundle();

    EXPECT_FALSE(consulta.Consulta(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(consulta.RazaoSocial, QStringLiteral("ANTERIOR")) << "nada muda";

    const std::pair<QString, QString> invalidos[] = {
        {QStringLiteral("11.222.333/0001-82"), QStringLiteral("CNPJ inválido.")},
        {QStringLiteral("1122233300018"), QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)")},
        {QString(), QStringLiteral("CNPJ não informado.")},
    };
    for (const auto &[cnpj, texto] : invalidos)
        EXPECT_EQ(falha([&] { consulta.Consulta(cnpj); }), texto) << cnpj.toStdString();

    QBuffer imagem;
    imagem.open(QIODevice::WriteOnly);
    EXPECT_EQ(falha([&] { consulta.Captcha(imagem); }),
              QStringLiteral("Utilize comunicação via WebServices."));
    EXPECT_EQ(imagem.size(), 0);
    EXPECT_TRUE(https.requests().empty());
}

} // namespace
} // namespace tavil::testes
