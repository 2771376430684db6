// The postal-code providers no screen selects, each against a stand-in of its service on 127.0.0.1: what it
// asks, the credentials it checks before asking, the searches it does not offer and how it reads its answer.
#include <gtest/gtest.h>

#include "fiscal/consultas/fsc_cep.h"
#include "fiscal/consultas/fsc_cep_provedores.h"
#include "standins/https_standin.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using fiscal::TFscCEPWebService;
using W = TFscCEPWebService;

// Gives the message of the EFscException that f throws, or an empty string if f returns normally,
// so one comparison checks both that the call was refused and in which words.
QString falha(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EFscException &e) {
        return e.mensagem();
    }
    return {};
}

// One row of the provider table: what to select, the request it should produce, the answer to
// serve and the address that should be read from it. Rows are filled by position, so a field added
// or moved here shifts the columns of the whole table.
struct CasoCEP
{
    W ws;
    const char *classe;
    QByteArray metodo, caminho; // the request the provider makes for "01001-000"
    // Only a fragment is compared, so the rest of the query or body may vary, but parameters
    // within the fragment must keep their order.
    QByteArray trecho;          // found in the query or the body (the credentials go there)
    QByteArray resposta, tipo;
    // the address read
    const char *cep, *tipoLogradouro, *logradouro, *bairro, *municipio, *uf, *ibge, *latitude;
};

// The table is built on the first call and lives until the program ends, so the handlers and tests
// can keep references to its rows.
const std::vector<CasoCEP> &casos()
{
    // The answers cover URL-encoded pairs, CSV, XML, SOAP, bar-separated text and JSON. Where an
    // answer carries no postal code, as in the wsBuscarCep row, the expected value is 01001000,
    // the digits that were asked; where it carries one, its own spelling is kept, with or without
    // hyphen. The municipality code is expected empty when the answer has none.
    static const std::vector<CasoCEP> c{
        {W::wsBuscarCep, "TFscWSBuscarCEP", "GET", "/buscarcep/", "cep=01001000&formato=string&chave=K1",
         "&resultado=1&resultado_txt=sucesso&uf=SP&cidade=S%C3%A3o+Paulo&bairro=S%C3%A9&tipo_logradouro=Pra%"
         "C3%A7a"
         "&logradouro=da+S%C3%A9&ibge_municipio=3550308",
         "text/plain; charset=utf-8", "01001000", "Praça", "da Sé", "Sé", "São Paulo", "SP", "3550308", ""},
        {W::wsCepLivre, "TFscWSCEPLivre", "GET", "/ceplivre/", "cep=01001000&token=K1&formato=csv",
         "\"Praça\",\"da Sé\",\"lado ímpar\",\"Sé\",\"São Paulo\",\"SP\",\"01001-000\",\"3550308\"\n",
         "text/csv; charset=utf-8", "01001-000", "Praça", "da Sé", "Sé", "São Paulo", "SP", "3550308", ""},
        {W::wsRepublicaVirtual, "TFscWSRepublicaVirtual", "GET", "/republica/web_cep.php",
         "cep=01001000&formato=xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><webservicecep><resultado>1</resultado><uf>SP</uf>"
         "<cidade>São Paulo</cidade><bairro>Sé</bairro><tipo_logradouro>Praça</tipo_logradouro>"
         "<logradouro>da Sé</logradouro></webservicecep>",
         "text/xml; charset=utf-8", "01001000", "Praça", "da Sé", "Sé", "São Paulo", "SP", "", ""},
        {W::wsBases4you, "TFscWSBases4you", "POST", "/bases4you/wsCep.php", "<chave>K1</chave>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Envelope><Body><resposta><cep>01001-000</cep>"
         "<tipo_logradouro>Praça</tipo_logradouro><logradouro>da Sé</logradouro><bairro>Sé</bairro>"
         "<cidade>São Paulo</cidade><uf>SP</uf><ibge>3550308</ibge></resposta></Body></Envelope>",
         "text/xml; charset=utf-8", "01001-000", "Praça", "da Sé", "Sé", "São Paulo", "SP", "3550308", ""},
        {W::wsRNSolucoes, "TFscWSRNSolucoes", "POST", "/rn/cep", "user_key=K1&cep=01001000",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enderecos><endereco><CEP>01001-000</CEP>"
         "<logradouro>Praça da Sé</logradouro><bairro>Sé</bairro><cidade>São Paulo</cidade><UF>SP</UF>"
         "</endereco></enderecos>",
         "text/xml; charset=utf-8", "01001-000", "", "Praça da Sé", "Sé", "São Paulo", "SP", "", ""},
        {W::wsKingHost, "TFscWSKingHost", "GET", "/kinghost/web_cep.php", "auth=K1&formato=xml&cep=01001000",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><webservicecep><resultado>1</resultado><uf>SP</uf>"
         "<cidade>São Paulo</cidade><bairro>Sé</bairro><tipo_logradouro>Praça</tipo_logradouro>"
         "<logradouro>da Sé</logradouro></webservicecep>",
         "text/xml; charset=utf-8", "01001000", "Praça", "da Sé", "Sé", "São Paulo", "SP", "", ""},
        {W::wsByJG, "TFscWSByJG", "GET", "/byjg/cep", "httpmethod=obterlogradouroauth&cep=01001000",
         "OK|Praça da Sé, Sé, São Paulo, SP, 3550308", "text/plain; charset=utf-8", "01001000", "",
         "Praça da Sé", "Sé", "São Paulo", "SP", "3550308", ""},
        {W::wsCorreiosSIGEP, "TFscWSCorreiosSIGEP", "POST", "/correios/AtendeCliente",
         "<usuario>ana</usuario><senha>s3</senha>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:consultaCEPResponse "
         "xmlns:ns2=\"http://cliente.bean.master.sigep.bsb.correios.com.br/\"><return><bairro>Sé</bairro>"
         "<cep>01001000</cep><cidade>São Paulo</cidade><complemento2>lado ímpar</complemento2>"
         "<end>Praça da Sé</end><uf>SP</uf></return></ns2:consultaCEPResponse></soap:Body></soap:Envelope>",
         "text/xml; charset=utf-8", "01001000", "", "Praça da Sé", "Sé", "São Paulo", "SP", "", ""},
        {W::wsDevMedia, "TFscWSDevMedia", "GET", "/devmedia/", "cep=01001000&chave=K1",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resultado><cep>01001000</cep><logradouro>Praça da Sé"
         "</logradouro><bairro>Sé</bairro><cidade>São Paulo</cidade><uf>SP</uf></resultado>",
         "text/xml; charset=utf-8", "01001000", "", "Praça da Sé", "Sé", "São Paulo", "SP", "", ""},
        {W::wsCepAberto, "TFscWSCEPAberto", "GET", "/cepaberto/cep", "cep=01001000",
         R"({"cep":"01001000","logradouro":"Praça da Sé","bairro":"Sé","cidade":{"nome":"São Paulo",)"
         R"("ibge":"3550308"},"estado":{"sigla":"SP"},"latitude":"-23.55","longitude":"-46.63","altitude":760})",
         "application/json", "01001000", "", "Praça da Sé", "Sé", "São Paulo", "SP", "3550308", "-23.55"},
        {W::wsWSCep, "TFscWSWSCEP", "GET", "/wscep/01001000", "chave=K1",
         R"({"cep":"01001-000","tipo_logradouro":"Praça","logradouro":"da Sé","bairro":"Sé",)"
         R"("cidade":"São Paulo","uf":"SP","ibge":"3550308","latitude":"-23.55","longitude":"-46.63"})",
         "application/json", "01001-000", "Praça", "da Sé", "Sé", "São Paulo", "SP", "3550308", "-23.55"},
        {W::wsOpenCep, "TFscWSOpenCEP", "GET", "/opencep/01001000", "",
         R"({"cep":"01001-000","logradouro":"Praça da Sé","bairro":"Sé","localidade":"São Paulo","uf":"SP",)"
         R"("ibge":"3550308"})",
         "application/json", "01001-000", "", "Praça da Sé", "Sé", "São Paulo", "SP", "3550308", ""},
        {W::wsBrasilAPI, "TFscWSBrasilAPI", "GET", "/brasilapi/01001000", "",
         R"({"cep":"01001000","state":"SP","city":"São Paulo","neighborhood":"Sé","street":"Praça da Sé",)"
         R"("location":{"type":"Point","coordinates":{"longitude":"-46.63","latitude":"-23.55"}}})",
         "application/json", "01001000", "", "Praça da Sé", "Sé", "São Paulo", "SP", "", "-23.55"},
    };
    return c;
}

class ProvedoresCEP : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(https.isRunning());
        const QString base = https.baseUrl();
        // A path prefix for each provider lets one server tell them apart. Some bases end in a
        // slash and others do not: both /wscep/ and /opencep are expected to lead to a single
        // slash before 01001000, and /rn leads to /rn/cep. The map can be filled only here, since
        // the base URL comes from the running server.
        cep.URLsProvedores = {
            {W::wsBuscarCep, base + QStringLiteral("/buscarcep/")},
            {W::wsCepLivre, base + QStringLiteral("/ceplivre/")},
            {W::wsRepublicaVirtual, base + QStringLiteral("/republica/web_cep.php")},
            {W::wsBases4you, base + QStringLiteral("/bases4you/wsCep.php")},
            {W::wsRNSolucoes, base + QStringLiteral("/rn")},
            {W::wsKingHost, base + QStringLiteral("/kinghost/web_cep.php")},
            {W::wsByJG, base + QStringLiteral("/byjg/cep")},
            {W::wsCorreiosSIGEP, base + QStringLiteral("/correios/AtendeCliente")},
            {W::wsDevMedia, base + QStringLiteral("/devmedia/")},
            {W::wsCepAberto, base + QStringLiteral("/cepaberto")},
            {W::wsWSCep, base + QStringLiteral("/wscep/")},
            {W::wsOpenCep, base + QStringLiteral("/opencep")},
            {W::wsBrasilAPI, base + QStringLiteral("/brasilapi/")},
        };
        cep.ArquivoCAs = https.caBundle();
        // With the IBGE look-up on, a provider could send further requests, and the tests that
        // count one request for each search would no longer hold.
        cep.PesquisarIBGE = false;
        // Tells a search that finished, even with no address, from one that was refused: the
        // refusals in this fixture's tests leave the counter at 0.
        cep.OnBuscaEfetuada = [this] { ++buscas; };
    }

    test::HttpsStandIn https;
    fiscal::TFscCEP cep;
    int buscas = 0;
};

// Runs each row of the table through the same steps: serve its answer, select the provider,
// search, then compare the request and the address.
TEST_F(ProvedoresCEP, EachProviderAsksItsServiceAndReadsItsAnswer)
{
    for (const CasoCEP &c : casos()) {
        SCOPED_TRACE(c.classe);
        // The server keeps its log across rows, so this row's request is found at the index that
        // was the size before the search.
        const std::size_t antes = https.requests().size();
        // The handler holds a reference to the row, which stays valid because the table is static;
        // the next row replaces the handler before it searches.
        https.setHandler([&c](const test::ReceivedRequest &) {
            test::HttpsStandIn::Answer a;
            a.body = c.resposta;
            a.contentType = c.tipo;
            return a;
        });
        cep.SetWebService(c.ws);
        // The three credentials are set for all rows, though a provider may use only some of them
        // or none.
        cep.ChaveAcesso = QStringLiteral("K1");
        cep.Usuario = QStringLiteral("ana");
        cep.Senha = QStringLiteral("s3");
        buscas = 0;
        EXPECT_EQ(cep.Provedor().NomeClasse(), QLatin1String(c.classe));
        // Must be a fatal check: the code below reads the first address, which does not exist when
        // the count is 0.
        ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001-000")), 1);
        const std::vector<test::ReceivedRequest> pedidos = https.requests();
        ASSERT_EQ(pedidos.size(), antes + 1);
        const test::ReceivedRequest &r = pedidos[antes];
        EXPECT_EQ(r.method, c.metodo);
        EXPECT_EQ(r.path, c.caminho);
        // GET rows carry the fragment in the query and POST rows in the body. Joining the two lets
        // one check serve both, and the joined text is printed on failure.
        EXPECT_TRUE((r.query + r.body).contains(c.trecho)) << (r.query + r.body).toStdString();
        // Looks for an Authorization header with exactly this value. The name is compared in lower
        // case because HTTP header names do not depend on case.
        const auto autorizacao = [&r](const QByteArray &valor) {
            return std::any_of(r.headers.begin(), r.headers.end(), [&valor](const auto &h) {
                return h.first.toLower() == "authorization" && h.second == valor;
            });
        };
        // This provider sends its key in a header, so the fragment in its row shows only the
        // postal code and the key has to be checked here.
        if (c.ws == W::wsCepAberto)
            EXPECT_TRUE(autorizacao("Token token=K1"));
        // the user and password never in the address
        if (c.ws == W::wsByJG) {
            // Basic authentication is the Base64 form of user, colon and password, here of ana:s3.
            EXPECT_TRUE(autorizacao("Basic " + QByteArray("ana:s3").toBase64()));
            EXPECT_FALSE(r.target.contains("s3"));
        }
        const fiscal::TFscCEPEndereco &e = cep.Enderecos()[0];
        EXPECT_EQ(e.CEP, QString::fromUtf8(c.cep));
        EXPECT_EQ(e.Tipo_Logradouro, QString::fromUtf8(c.tipoLogradouro));
        EXPECT_EQ(e.Logradouro, QString::fromUtf8(c.logradouro));
        EXPECT_EQ(e.Bairro, QString::fromUtf8(c.bairro));
        EXPECT_EQ(e.Municipio, QString::fromUtf8(c.municipio));
        EXPECT_EQ(e.UF, QString::fromUtf8(c.uf));
        EXPECT_EQ(e.IBGE_Municipio, QString::fromUtf8(c.ibge));
        // The latitude is compared as text, as the service wrote it. Three rows expect -23.55: two
        // read it from the top level of their JSON, and wsBrasilAPI from coordinates nested inside
        // location.
        EXPECT_EQ(e.Latitude, QString::fromUtf8(c.latitude));
        EXPECT_EQ(buscas, 1);
    }
}

// Credentials that a provider checks are asked before any request; the searches a provider does not offer
// name it and the search.
TEST_F(ProvedoresCEP, CredentialsAndSearchesNotOfferedAreRefusedBeforeAnyRequest)
{
    const QString semChave = QStringLiteral("Chave de Autenticação é obrigatório e deve ser informado!");
    // These five providers refuse a search without a key, all with the same text, so the
    // provider's class name is added to the output to show which one failed.
    for (W ws : {W::wsBuscarCep, W::wsCepLivre, W::wsDevMedia, W::wsCepAberto, W::wsWSCep}) {
        cep.SetWebService(ws);
        cep.ChaveAcesso.clear();
        EXPECT_EQ(falha([&] { cep.BuscarPorCEP(QStringLiteral("01001000")); }), semChave)
            << cep.Provedor().NomeClasse().toStdString();
    }
    cep.SetWebService(W::wsByJG);
    // User and password are both unset at this point and the message names the user, so the user
    // is checked first. The password is named only once the user is given.
    cep.Usuario.clear();
    EXPECT_EQ(falha([&] { cep.BuscarPorCEP(QStringLiteral("01001000")); }),
              QStringLiteral("Usuario é obrigatório e deve ser informado!"));
    cep.Usuario = QStringLiteral("ana");
    cep.Senha = QString();
    EXPECT_EQ(falha([&] { cep.BuscarPorCEP(QStringLiteral("01001000")); }),
              QStringLiteral("Senha é obrigatório e deve ser informado!"));

    // With the credentials filled in, the refusals that follow can come only from the search
    // fields or from the search not being offered.
    cep.ChaveAcesso = QStringLiteral("K1");
    cep.Senha = QStringLiteral("s3");
    // Each row leaves one field empty. wsBuscarCep and wsByJG answer with one text that names all
    // three fields whichever is empty, wsCepLivre names two, and wsCepAberto names just the field
    // that is not filled.
    const struct
    {
        W ws;
        QString cidade, logradouro, uf, mensagem;
    } ruas[] = {
        {W::wsBuscarCep,
         QStringLiteral("Santos"),
         {},
         QStringLiteral("SP"),
         QStringLiteral("Logradouro, Cidade e UF é obrigatório e deve ser informado!")},
        {W::wsByJG,
         {},
         QStringLiteral("Rua A"),
         QStringLiteral("SP"),
         QStringLiteral("Logradouro, Cidade e UF é obrigatório e deve ser informado!")},
        {W::wsCepLivre,
         QStringLiteral("Santos"),
         {},
         QStringLiteral("SP"),
         QStringLiteral("Cidade e Logradouro devem ser informados")},
        {W::wsCepAberto,
         QStringLiteral("Santos"),
         QStringLiteral("Rua A"),
         {},
         QStringLiteral("UF é obrigatório e deve ser informado!")},
        {W::wsCepAberto,
         {},
         QStringLiteral("Rua A"),
         QStringLiteral("SP"),
         QStringLiteral("Município é obrigatório e deve ser informado!")},
    };
    for (const auto &r : ruas) {
        cep.SetWebService(r.ws);
        // The street type and the district are passed empty in all rows, and no message asks for
        // them: they are optional.
        EXPECT_EQ(falha([&] { cep.BuscarPorLogradouro(r.cidade, {}, r.logradouro, r.uf, {}); }), r.mensagem)
            << cep.Provedor().NomeClasse().toStdString();
    }
    // City, street and state are all given here, so the refusal can be only about the search
    // itself. The text is built from the class name, for example "WebService TFscWSDevMedia não
    // implementa o método: BuscarPorLogradouro".
    for (W ws : {W::wsRepublicaVirtual, W::wsBases4you, W::wsKingHost, W::wsCorreiosSIGEP, W::wsDevMedia,
                 W::wsWSCep, W::wsOpenCep, W::wsBrasilAPI}) {
        cep.SetWebService(ws);
        EXPECT_EQ(falha([&] {
                      cep.BuscarPorLogradouro(QStringLiteral("Santos"), {}, QStringLiteral("Rua A"),
                                              QStringLiteral("SP"), {});
                  }),
                  QStringLiteral("WebService %1 não implementa o método: BuscarPorLogradouro")
                      .arg(cep.Provedor().NomeClasse()));
    }
    // Covers the whole test: none of the refusals above sent a request or ran the callback.
    EXPECT_TRUE(https.requests().empty());
    EXPECT_EQ(buscas, 0);
}

TEST_F(ProvedoresCEP, CorreiosMakeOneProviderAndTellAnUnknownPostalCode)
{
    // Two selectable values lead to the same provider class. The URL map has an entry only for
    // wsCorreiosSIGEP, and wsCorreios is expected to use that address too.
    cep.SetWebService(W::wsCorreios);
    EXPECT_EQ(cep.Provedor().NomeClasse(), QStringLiteral("TFscWSCorreiosSIGEP"));
    EXPECT_EQ(cep.URL(), https.baseUrl() + QStringLiteral("/correios/AtendeCliente"));
    cep.SetWebService(W::wsCorreiosSIGEP);
    EXPECT_EQ(cep.Provedor().NomeClasse(), QStringLiteral("TFscWSCorreiosSIGEP"));
    // The service tells an unknown postal code through a SOAP fault with HTTP status 500. The
    // provider must read the body in spite of the status, or the user would see a server error
    // instead of the plain message.
    https.setHandler([](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.status = 500;
        a.contentType = "text/xml; charset=utf-8";
        a.body =
            "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>CEP NAO ENCONTRADO"
            "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
        return a;
    });
    cep.Usuario = QStringLiteral("ana");
    EXPECT_EQ(falha([&] { cep.BuscarPorCEP(QStringLiteral("99999-999")); }),
              QStringLiteral("CEP Não foi encontrado."));
    // Unlike providers that give 0 for an unknown postal code and still run the callback, this one
    // raises an exception, so the callback is not run and the list stays empty.
    EXPECT_TRUE(cep.Enderecos().empty());
    EXPECT_EQ(buscas, 0);
}

// With PesquisarIBGE the Correios provider fills the municipality code through the IBGE look-up.
TEST_F(ProvedoresCEP, CorreiosFillTheMunicipalityCodeThroughTheIBGE)
{
    // The result is dereferenced without a check, so the table must keep its wsCorreiosSIGEP row:
    // with no match, find_if gives end().
    const CasoCEP &correios = *std::find_if(casos().begin(), casos().end(),
                                            [](const CasoCEP &c) { return c.ws == W::wsCorreiosSIGEP; });
    https.setHandler([&correios](const test::ReceivedRequest &r) {
        test::HttpsStandIn::Answer a;
        a.contentType = "application/json; charset=utf-8";
        // the 27 states, SP among them
        QByteArrayList estados;
        // The two arrays are read in parallel, so their order must agree: SP is at index 19 here,
        // and index 19 of the codes is 35.
        const char *siglas[] = {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI",
                                "CE", "RN", "PB", "PE", "AL", "SE", "BA", "MG", "ES",
                                "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"};
        const int codigos[] = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};
        // The bound must equal the length of both arrays. Only the code and the abbreviation
        // change from state to state; name and region are the same filler for all.
        for (int i = 0; i < 27; ++i)
            estados << QByteArray(R"({"id":)") + QByteArray::number(codigos[i]) + R"(,"sigla":")" +
                           siglas[i] + R"(","nome":"Estado","regiao":{"sigla":"SE","nome":"Sudeste"}})";
        const QByteArray capital = R"([{"id":3550308,"nome":"São Paulo","microrregiao":{"mesorregiao":)"
                                   R"({"UF":{"id":35,"sigla":"SP","nome":"São Paulo"}}}}])";
        // One handler plays both services: the Correios path gives the table's answer, the states
        // path gives the list of states, and any other path gives the list of municipalities,
        // which holds only São Paulo.
        if (r.path.startsWith("/correios")) {
            a.body = correios.resposta;
            a.contentType = correios.tipo;
        } else if (r.path == "/api/v1/localidades/estados/") {
            a.body = "[" + estados.join(',') + "]";
        } else {
            a.body = capital;
        }
        return a;
    });
    cep.SetWebService(W::wsCorreiosSIGEP);
    cep.Usuario = QStringLiteral("ana");
    cep.Senha = QStringLiteral("s3");
    cep.URLServicoIBGE = https.baseUrl();
    cep.PesquisarIBGE = true;
    ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001-000")), 1);
    // The Correios answer has no municipality code. It can come only from the look-up, which
    // matches São Paulo in SP to 3550308; the state code 35 is then its first two digits.
    EXPECT_EQ(cep.Enderecos()[0].IBGE_Municipio, QStringLiteral("3550308"));
    EXPECT_EQ(cep.Enderecos()[0].IBGE_UF(), QStringLiteral("35"));
    // The service calls this element complemento2, and its text must still reach Complemento.
    EXPECT_EQ(cep.Enderecos()[0].Complemento, QStringLiteral("lado ímpar"));
}

// A street search of the providers that offer it; an answer without an address gives 0 and still tells.
TEST_F(ProvedoresCEP, StreetSearchesAndEmptyAnswers)
{
    https.setHandler([](const test::ReceivedRequest &r) {
        test::HttpsStandIn::Answer a;
        // The street search of this provider uses /address, while its postal-code search uses /cep
        // under the same base.
        if (r.path == "/cepaberto/address") {
            a.body =
                R"([{"cep":"11010-001","logradouro":"Rua A","cidade":{"nome":"Santos"},"estado":{"sigla":"SP"}},)"
                R"({"cep":"11010-002","logradouro":"Rua A","cidade":{"nome":"Santos"},"estado":{"sigla":"SP"}}])";
        } else if (r.path == "/byjg/cep") {
            a.contentType = "text/plain; charset=utf-8";
            // A street answer has one line for each address, with the postal code in a part of its
            // own before the text. The answer to a postal-code search has no such part, so the two
            // need different reading.
            a.body = "OK|11010-001|Rua A, Centro, Santos, SP\nOK|11010-002|Rua A, Vila, Santos, SP";
        } else {
            a.body = R"({"erro":true})";
        }
        return a;
    });
    // The credentials are set once, before a provider is chosen, and must survive SetWebService:
    // wsCepAberto needs the key and wsByJG the user and password.
    cep.ChaveAcesso = QStringLiteral("K1");
    cep.Usuario = QStringLiteral("ana");
    cep.Senha = QStringLiteral("s3");
    cep.SetWebService(W::wsCepAberto);
    ASSERT_EQ(cep.BuscarPorLogradouro(QStringLiteral("Santos"), {}, QStringLiteral("Rua A"),
                                      QStringLiteral("SP"), {}),
              2);
    EXPECT_EQ(cep.Enderecos()[1].CEP, QStringLiteral("11010-002"));
    EXPECT_EQ(cep.Enderecos()[1].Municipio, QStringLiteral("Santos"));
    // The query is seen still encoded, with the space as %20 and not as a plus sign. The street
    // type, which was passed empty, is not between these parameters.
    EXPECT_TRUE(https.requests().back().query.contains("estado=SP&cidade=Santos&logradouro=Rua%20A"));
    cep.SetWebService(W::wsByJG);
    ASSERT_EQ(cep.BuscarPorLogradouro(QStringLiteral("Santos"), {}, QStringLiteral("Rua A"),
                                      QStringLiteral("SP"), {}),
              2);
    EXPECT_EQ(cep.Enderecos()[0].CEP, QStringLiteral("11010-001"));
    // The second line differs from the first in its district, so reading Vila here shows that each
    // address is filled from its own line.
    EXPECT_EQ(cep.Enderecos()[1].Bairro, QStringLiteral("Vila"));
    cep.SetWebService(W::wsOpenCep);
    // The street searches above used the same counter, so it is reset to count the next search
    // alone.
    buscas = 0;
    EXPECT_EQ(cep.BuscarPorCEP(QStringLiteral("99999-999")), 0);
    EXPECT_EQ(buscas, 1);
}

TEST(ProvedoresCEPPadrao, EveryProviderHasItsBaseAddress)
{
    // Uses an object as constructed, without the fixture's URL map, so the built-in addresses are
    // what is checked. Nothing is sent.
    const fiscal::TFscCEP cep;
    // The object is const and the map is read with at(), which throws when an entry does not
    // exist, so a provider left out of the map fails the test instead of giving an empty address.
    for (W ws : {W::wsBuscarCep, W::wsCepLivre, W::wsRepublicaVirtual, W::wsBases4you, W::wsRNSolucoes,
                 W::wsKingHost, W::wsByJG, W::wsCorreiosSIGEP, W::wsDevMedia, W::wsCepAberto, W::wsWSCep,
                 W::wsOpenCep, W::wsBrasilAPI})
        EXPECT_TRUE(cep.URLsProvedores.at(ws).startsWith(QLatin1String("https://"))) << int(ws);
}

} // namespace
} // namespace tavil::testes
