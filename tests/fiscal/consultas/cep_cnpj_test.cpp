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

// Runs f and gives the message of the EFscException it throws, or an empty string when it returns
// normally. Comparing the result with a real text therefore also fails when nothing was thrown.
// Exceptions of other types pass through and GoogleTest reports them as a failure.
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
            // The match is exact and without the hyphen: a request for "01001-000" would fall
            // through to the erro answer and the search would give 0 addresses.
            if (r.path == "/ws/01001000/xml") {
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep>\n  <cep>01001-000</cep>\n"
                         "  <logradouro>Praça da Sé</logradouro>\n  <complemento>lado ímpar</complemento>\n"
                         "  <bairro>Sé</bairro>\n  <localidade>São Paulo</localidade>\n  <uf>SP</uf>\n"
                         "  <ibge>3550308</ibge>\n</xmlcep>";
            } else if (r.path.startsWith("/ws/sp/")) {
                // The first address spells its element CEP and the second cep, and the second
                // street carries an escaped ampersand. The street test reads both, so keep these
                // differences when editing the text.
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><enderecos>"
                         "<endereco><CEP>13560-001</CEP><logradouro>Rua São Joaquim</logradouro>"
                         "<localidade>São Carlos</localidade><uf>SP</uf><ibge>3548906</ibge></endereco>"
                         "<endereco><cep>13560-002</cep><logradouro>Rua São Joaquim &amp; Filhos</logradouro>"
                         "<localidade>São Carlos</localidade><uf>SP</uf><ibge>3548906</ibge></endereco>"
                         "</enderecos></xmlcep>";
            } else {
                // An unknown postal code is told inside the document, with the answer's status
                // left as it was, so the search has to read the body to learn that nothing was
                // found.
                a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><erro>true</erro></xmlcep>";
            }
            return a;
        });
        cep.SetWebService(TFscCEPWebService::wsViaCep);
        cep.URLViaCEP = https.baseUrl() + QStringLiteral("/ws/");
        cep.ArquivoCAs = https.caBundle();
        // Counts the searches that ran to their end, whether or not they found an address: the
        // tests expect 1 in both cases.
        cep.OnBuscaEfetuada = [this] { ++buscas; };
    }

    test::HttpsStandIn https;
    fiscal::TFscCEP cep;
    int buscas = 0;
};

// The hyphen is dropped for the request, while the address keeps the spelling of the answer:
// "01001-000" goes in, 01001000 is asked and "01001-000" is read back.
TEST_F(CEPFixture, PostalCodeIsAskedAsEightDigitsAndGivesOneAddress)
{
    ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001-000")), 1);

    ASSERT_EQ(https.requests().size(), 1u);
    EXPECT_EQ(https.requests()[0].path, QByteArray("/ws/01001000/xml"));
    const auto &e = cep.Enderecos()[0];
    EXPECT_EQ(e.CEP, QStringLiteral("01001-000"));
    // The answer has no element for the street type, so it stays empty and "Praça da Sé" is kept
    // whole in Logradouro instead of being split.
    EXPECT_EQ(e.Tipo_Logradouro, QString());
    EXPECT_EQ(e.Logradouro, QStringLiteral("Praça da Sé"));
    EXPECT_EQ(e.Complemento, QStringLiteral("lado ímpar"));
    EXPECT_EQ(e.Bairro, QStringLiteral("Sé"));
    EXPECT_EQ(e.Municipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(e.UF, QStringLiteral("SP"));
    EXPECT_EQ(e.IBGE_Municipio, QStringLiteral("3550308"));
    // The answer holds no state code; it is the first two digits of the municipality code, so
    // 3550308 gives 35.
    EXPECT_EQ(e.IBGE_UF(), QStringLiteral("35"));
    EXPECT_EQ(buscas, 1);
}

// Finding nothing is a normal result, not an exception: the count is 0 and the callback still runs
// once.
TEST_F(CEPFixture, UnknownPostalCodeGivesNothingAndStillTellsTheSearchWasMade)
{
    EXPECT_EQ(cep.BuscarPorCEP(QStringLiteral("99999-999")), 0);
    EXPECT_EQ(buscas, 1);
}

TEST_F(CEPFixture, StreetSearchSendsTheTextsWithoutAccentsLowerCasedAndEncoded)
{
    // The path is built from state, city and street in that order, so "SP", "São Carlos" and "São
    // Joaquim" become sp, sao carlos and sao joaquim. The street type "Rua" and the district
    // "Centro" do not appear in it.
    ASSERT_EQ(cep.BuscarPorLogradouro(QStringLiteral("São Carlos"), QStringLiteral("Rua"),
                                      QStringLiteral("São Joaquim"), QStringLiteral("SP"),
                                      QStringLiteral("Centro")),
              2);
    ASSERT_EQ(https.requests().size(), 1u);
    // (the stand-in sees the path decoded; the request went out encoded)
    EXPECT_EQ(https.requests()[0].path, QByteArray("/ws/sp/sao carlos/sao joaquim/xml"));
    EXPECT_EQ(cep.Enderecos()[0].CEP, QStringLiteral("13560-001")) << "nome do elemento sem caixa";
    // The XML entity is decoded while reading, so &amp; in the answer ends up as a plain ampersand
    // in the field.
    EXPECT_EQ(cep.Enderecos()[1].Logradouro, QStringLiteral("Rua São Joaquim & Filhos"));
}

TEST_F(CEPFixture, MissingInputIsRefusedBeforeAnyRequest)
{
    // "-" holds no digits and so counts as no postal code. In the second case both city and street
    // are empty and the message names the city, which fixes the order of these two checks. The
    // last case fills both and leaves only the state empty.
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
    // Checked once after the loop, this covers all four cases: one request sent by any of them
    // would fail it.
    EXPECT_TRUE(https.requests().empty());
}

TEST_F(CEPFixture, ProvidersAndTheirChanges)
{
    // No provider is chosen for this object, so it holds the base one, which refuses the search
    // and gives its own class name in the message.
    fiscal::TFscCEP outro;
    EXPECT_EQ(falha([&] { outro.BuscarPorCEP(QStringLiteral("01001000")); }),
              QStringLiteral("WebService TFscCEPWSClass não implementa o método: BuscarPorCEP"));
    // The address of the provider object is kept so that the next lines can tell whether choosing
    // the same value again built a new one.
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

    // The check digits are right: the weighted sum of the first twelve digits is 102, remainder 3
    // by 11, giving 8; with that digit the next sum is 120, remainder 10, giving 1. The number
    // passes, yet this provider has nowhere to ask, so the result is false and not an exception.
    EXPECT_FALSE(consulta.Consulta(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(consulta.RazaoSocial, QStringLiteral("ANTERIOR")) << "nada muda";

    // One case for each check: a wrong last digit (82 where 81 is due), thirteen digits instead of
    // fourteen, and no number at all. Each has a message of its own.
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
    // The refusal comes before anything is written, so the caller's buffer stays empty.
    EXPECT_EQ(imagem.size(), 0);
    EXPECT_TRUE(https.requests().empty());
}

// The three CNPJ services, each a stand-in on 127.0.0.1 that answers as its service does: the company
// for a known CNPJ, the service's own refusal for any other.
class ConsultaCNPJServicos : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(https.isRunning());
        https.setHandler([](const test::ReceivedRequest &r) {
            test::HttpsStandIn::Answer a;
            // Two shapes of path count as known: those that end in the number, and those that go
            // on after it, such as /v1/cnpj/11222333000181/days/30.
            const bool conhecido = r.path.endsWith("11222333000181") || r.path.contains("11222333000181/");
            // The services share one host here, so the path prefix alone decides which one
            // answers.
            if (r.path.startsWith("/api/cnpj/v1/")) {
                if (conhecido) {
                    a.body =
                        R"({"cnpj":"11222333000181","razao_social":"LOJA AÇÃO LTDA","nome_fantasia":"AÇÃO",
                        "descricao_identificador_matriz_filial":"MATRIZ","porte":"MICRO EMPRESA",
                        "natureza_juridica":"Sociedade Empresária Limitada","data_inicio_atividade":"2010-05-03",
                        "cnae_fiscal":4751201,"cnae_fiscal_descricao":"Comércio varejista de informática",
                        "cnaes_secundarios":[{"codigo":4753900,"descricao":"Comércio de eletrodomésticos"},
                                             {"codigo":4761003,"descricao":"Papelaria"}],
                        "descricao_tipo_de_logradouro":"RUA","logradouro":"DAS FLORES","numero":"100",
                        "complemento":"SALA 2","bairro":"CENTRO","municipio":"SAO CARLOS","uf":"SP",
                        "cep":"13560001","codigo_municipio_ibge":3548906,
                        "descricao_situacao_cadastral":"ATIVA","data_situacao_cadastral":"2010-05-03",
                        "situacao_especial":"","data_situacao_especial":null,"email":"loja@acao.com.br",
                        "ddd_telefone_1":"1633334444","ente_federativo_responsavel":"",
                        "descricao_motivo_situacao_cadastral":"SEM MOTIVO","capital_social":15000.5})";
                } else {
                    // This service refuses with HTTP status 404 and puts its words in message. The
                    // number in the text is fixed and matches the one the refusal test asks for.
                    a.status = 404;
                    a.body = R"({"message":"CNPJ 11444777000161 não encontrado.","type":"service_error"})";
                }
            } else if (r.path.startsWith("/v1/cnpj/")) {
                // Here a refusal does not touch the HTTP status and only the status field in the
                // body tells it apart. The data differs in form too: the date is day/month/year,
                // the capital is text, and the one secondary activity has the code 00.00-0-00,
                // which the test expects to be left out of the list.
                a.body = conhecido ? R"({"status":"OK","cnpj":"11.222.333/0001-81","nome":"LOJA AÇÃO LTDA",
                                  "fantasia":"AÇÃO","tipo":"MATRIZ","abertura":"03/05/2010",
                                  "atividade_principal":[{"code":"47.51-2-01","text":"Comércio varejista de informática"}],
                                  "atividades_secundarias":[{"code":"00.00-0-00","text":"Não informada"}],
                                  "logradouro":"RUA DAS FLORES","numero":"100","cep":"13.560-001",
                                  "bairro":"CENTRO","municipio":"SAO CARLOS","uf":"SP","situacao":"ATIVA",
                                  "efr":"","capital_social":"15000.50"})"
                                   : R"({"status":"ERROR","message":"CNPJ inválido"})";
            } else if (r.path.startsWith("/cnpj/") || r.path.startsWith("/comercial/cnpj/")) {
                if (conhecido) {
                    // Of the three state registrations, only the first is both active and of the
                    // company's own state, SP. The second is active but of MG, the third is of SP
                    // but inactive, so a search that ignored either condition could pick a wrong
                    // one.
                    a.body = R"({"razao_social":"LOJA AÇÃO LTDA","capital_social":"15000.50",
                        "porte":{"descricao":"Micro Empresa"},
                        "natureza_juridica":{"descricao":"Sociedade Empresária Limitada"},
                        "estabelecimento":{"cnpj":"11222333000181","tipo":"Matriz","nome_fantasia":"AÇÃO",
                          "situacao_cadastral":"Ativa","data_inicio_atividade":"2010-05-03",
                          "tipo_logradouro":"Rua","logradouro":"das Flores","numero":"100","bairro":"Centro",
                          "cep":"13560001","ddd1":"16","telefone1":"33334444",
                          "atividade_principal":{"subclasse":"4751201","descricao":"Comércio varejista de informática"},
                          "atividades_secundarias":[{"subclasse":"4761003","descricao":"Papelaria"}],
                          "estado":{"sigla":"SP"},"cidade":{"nome":"São Carlos","ibge_id":3548906},
                          "inscricoes_estaduais":[{"inscricao_estadual":"111222333444","ativo":true,"estado":{"sigla":"SP"}},
                                                  {"inscricao_estadual":"999","ativo":true,"estado":{"sigla":"MG"}},
                                                  {"inscricao_estadual":"555","ativo":false,"estado":{"sigla":"SP"}}]}})";
                } else {
                    a.status = 404;
                    a.body = R"({"status":404,"titulo":"Não Encontrado","detalhes":"CNPJ não encontrado"})";
                }
            }
            return a;
        });
        consulta.ArquivoCAs = https.caBundle();
        consulta.URLBrasilAPI = https.baseUrl();
        consulta.URLReceitaWS = https.baseUrl();
        consulta.URLCNPJWS = https.baseUrl();
        // The commercial base has an extra path segment, which lets the recorded path show which
        // of the two bases was used.
        consulta.URLCNPJWSComercial = https.baseUrl() + QStringLiteral("/comercial");
    }

    test::HttpsStandIn https;
    fiscal::TFscConsultaCNPJ consulta;
};

TEST_F(ConsultaCNPJServicos, EachServiceGivesTheCompanyAsTheFormsReadIt)
{
    using P = fiscal::TFscCNPJProvedorWS;
    // A row holds the provider and its credential, then the request expected from them, then the
    // fields in which the services differ. An empty cabecalho means that no particular header is
    // looked for.
    struct Caso
    {
        P provedor;
        QString usuario;
        QByteArray caminho;
        QByteArray cabecalho;
        QByteArray valorCabecalho;
        QString cnae1;
        QStringList cnae2;
        QString ibge;
        QString ie;
    } casos[] = {
        {P::cwsBrasilAPI,
         QString(),
         "/api/cnpj/v1/11222333000181",
         {},
         {},
         QStringLiteral("4751201 Comércio varejista de informática"),
         {QStringLiteral("4753900 Comércio de eletrodomésticos"), QStringLiteral("4761003 Papelaria")},
         QStringLiteral("3548906"),
         QString()},
        {P::cwsReceitaWS,
         QStringLiteral("tk-1"),
         "/v1/cnpj/11222333000181/days/30",
         "Authorization",
         "Bearer tk-1",
         QStringLiteral("47.51-2-01 Comércio varejista de informática"),
         {},
         QString(),
         QString()},
        {P::cwsCNPJWS,
         QString(),
         "/cnpj/11222333000181",
         {},
         {},
         QStringLiteral("4751201 Comércio varejista de informática"),
         {QStringLiteral("4761003 Papelaria")},
         QStringLiteral("3548906"),
         QStringLiteral("111222333444")},
        {P::cwsCNPJWS,
         QStringLiteral("tk-2"),
         "/comercial/cnpj/11222333000181",
         "x_api_token",
         "tk-2",
         QStringLiteral("4751201 Comércio varejista de informática"),
         {QStringLiteral("4761003 Papelaria")},
         QStringLiteral("3548906"),
         QStringLiteral("111222333444")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        // Clears what the previous row filled in. Without it the 3548906 read from the first
        // service could remain for the second, whose answer has no municipality code and whose row
        // expects none.
        consulta.Clear();
        consulta.Provedor = c.provedor;
        consulta.Usuario = c.usuario;
        // Only the row with a ReceitaWS token shows this value in its path, as /days/30; the other
        // paths do not change with it.
        consulta.DefasagemMaximo = 30;
        const size_t antes = https.requests().size();
        ASSERT_TRUE(consulta.Consulta(QStringLiteral("11.222.333/0001-81")));
        // The log grows from row to row, so the check is for one more request than before. It also
        // ensures that back() is this row's request.
        ASSERT_EQ(https.requests().size(), antes + 1);
        const test::ReceivedRequest r = https.requests().back();
        EXPECT_EQ(r.method, QByteArray("GET"));
        EXPECT_EQ(r.path, c.caminho);
        EXPECT_EQ(r.header("Accept"), QByteArray("application/json"));
        if (!c.cabecalho.isEmpty()) {
            EXPECT_EQ(r.header(c.cabecalho), c.valorCabecalho);
        }
        // The token must travel only under the header its service uses: tk-2 goes in x_api_token,
        // and Authorization has to be empty there.
        EXPECT_TRUE(r.header("Authorization").isEmpty() || c.cabecalho == "Authorization");
        EXPECT_EQ(consulta.RazaoSocial, QStringLiteral("LOJA AÇÃO LTDA"));
        EXPECT_EQ(consulta.Fantasia, QStringLiteral("AÇÃO"));
        // Both date forms, 2010-05-03 and 03/05/2010, must give 3 May; reading the second as
        // month/day would give 5 March.
        EXPECT_EQ(consulta.Abertura.date(), QDate(2010, 5, 3));
        EXPECT_EQ(consulta.CNAE1, c.cnae1);
        EXPECT_EQ(consulta.CNAE2, c.cnae2);
        EXPECT_EQ(consulta.Numero, QStringLiteral("100"));
        // One service writes 13.560-001 and the others 13560001; the field holds the digits alone.
        EXPECT_EQ(consulta.CEP, QStringLiteral("13560001"));
        EXPECT_EQ(consulta.UF, QStringLiteral("SP"));
        EXPECT_EQ(consulta.IBGE_Municipio, c.ibge);
        EXPECT_EQ(consulta.IBGE_UF(), c.ibge.left(2));
        EXPECT_EQ(consulta.InscricaoEstadual, c.ie);
        // The capital arrives as a JSON number from one service and as the text "15000.50" from
        // the others, and must give the same value.
        EXPECT_DOUBLE_EQ(consulta.CapitalSocial, 15000.5);
    }
}

TEST_F(ConsultaCNPJServicos, AServiceRefusalIsRaisedInItsWordsAndTheResultStays)
{
    using P = fiscal::TFscCNPJProvedorWS;
    // The number in each message is the HTTP status, which is why the second one reads 200: that
    // service refuses within a successful answer.
    const std::pair<P, QString> casos[] = {
        {P::cwsBrasilAPI, QStringLiteral("Erro:404 - CNPJ 11444777000161 não encontrado.")},
        {P::cwsReceitaWS, QStringLiteral("Erro:200 - CNPJ inválido")},
        {P::cwsCNPJWS, QStringLiteral("Erro: 404 - CNPJ não encontradoCódigo:404 - Not Found")},
    };
    for (const auto &[provedor, texto] : casos) {
        consulta.Provedor = provedor;
        consulta.RazaoSocial = QStringLiteral("ANTERIOR");
        // 11.444.777/0001-61 has right check digits, so it passes the local check and the refusal
        // really comes from the service.
        EXPECT_EQ(falha([&] { consulta.Consulta(QStringLiteral("11.444.777/0001-61")); }), texto);
        EXPECT_EQ(consulta.RazaoSocial, QStringLiteral("ANTERIOR"));
    }
    // An invalid CNPJ is refused before any service is asked.
    const size_t pedidos = https.requests().size();
    consulta.Provedor = P::cwsBrasilAPI;
    EXPECT_EQ(falha([&] { consulta.Consulta(QStringLiteral("11.222.333/0001-82")); }),
              QStringLiteral("CNPJ inválido."));
    // The loop above has already left requests in the log, so the count is compared with the one
    // taken before the call instead of with zero.
    EXPECT_EQ(https.requests().size(), pedidos);
}

} // namespace
} // namespace tavil::testes
