// A customer's credit in the other companies of a group through the maker's relay (an HTTPS stand-in on
// 127.0.0.1): the sum of the companies that answered, a failure never read as 0, the request bodies laid out
// as the relay reads them, and "Padronizar" writing here and sending to the companies that know the customer.
#include <map>

#include <nlohmann/json.hpp>

#include "finance_fixture.h"
#include "shared/routines/finance/credit_relay.h"
#include "standins/https_standin.h"
#include "support/scripted_answers.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using platform::Currency;
using shared::TLimiteEmpresa;
using Json = nlohmann::json;

// The amounts passed here, such as 1500.5 and 1234567.25, are exact in binary, so the conversion
// brings no rounding into the comparisons.
Currency reais(double v)
{
    return Currency::fromDouble(v);
}

constexpr const char *kCpf = "529.982.247-25";

class CreditRelayTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_MULTI_EMPRESA", "TB_EMITENTE"});
        exec("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME) values (1, '99.888.777/0001-66', 'LOJA')");
        // From this serial the request bodies are expected to carry product "T", version "120" and
        // serial "654321".
        exec("update RDB$SUP set NSE_TAVIL = 'T12XXX654321', TAVIL = '2024.1.50'");
        exec("insert into TB_MULTI_EMPRESA (ID_EMPRESA, SERIAL, PRODUTO, VERSAO, DESCRICAO, ATIVO) values "
             "(1, '000001', 'T', '120', 'LOJA NORTE', 'A')");
        exec("insert into TB_MULTI_EMPRESA (ID_EMPRESA, SERIAL, PRODUTO, VERSAO, DESCRICAO, ATIVO) values "
             "(2, '000002', 'T', '120', 'LOJA SUL', 'A')");
        // The third company is inactive: it must be neither asked nor listed, which is why the
        // tests expect two entries for three rows.
        exec("insert into TB_MULTI_EMPRESA (ID_EMPRESA, SERIAL, PRODUTO, VERSAO, DESCRICAO, ATIVO) values "
             "(3, '000003', 'T', '120', 'LOJA FECHADA', 'I')");
        relay.endereco = servidor.baseUrl();
        relay.caBundle = servidor.caBundle();
        relay.timeoutSegundos = 10;
    }

    // The relay answers each company by its serial.
    void respostas(std::map<std::string, HttpsStandIn::Answer> porSerial)
    {
        // the relay reads its text by position: the serial is the first member ({"serial": "000001", ...)
        servidor.setHandler([porSerial](const ReceivedRequest &r) {
            // The handler runs long after respostas has returned, so it holds its own copy of the
            // map.
            const std::string corpo = r.body.toStdString();
            const std::string inicio = "{\"serial\": \"";
            // The start is compared character by character, including the space after the colon. A
            // body laid out differently gets a 400 and shows up as a failed company.
            if (corpo.rfind(inicio, 0) != 0)
                return HttpsStandIn::Answer{400, "{}"};
            const auto fim = corpo.find('"', inicio.size());
            // The serial is the text between the opening quote and the next one, 000001 for
            // example. A serial with no entry in the map gets a default answer.
            const auto it = porSerial.find(corpo.substr(inicio.size(), fim - inicio.size()));
            return it == porSerial.end() ? HttpsStandIn::Answer{} : it->second;
        });
    }

    HttpsStandIn servidor;
    shared::TConfiguracaoRelay relay;
};

// The body carries its own status "403" while HTTP says 200, and the company still counts as
// answered. Amounts come as text with a decimal comma, and the customer key as text too.
const QByteArray kUso150 =
    R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[)"
    R"({"limite_em_uso":"150,00","limite_cadastrado":"1000,00","id_cliente_origem":"77"}]})";

TEST_F(CreditRelayTest, LimiteComUmaEmpresaForaDoArEOutraUsando150)
{
    // One company fails at the gateway with an HTML page and the other answers normally, so the
    // total is partial: 150 alone would look complete without the error flag.
    respostas({{"000001", {502, "<html>gateway</html>", "text/html"}}, {"000002", {200, kUso150}}});
    QStringList aguarde;
    const Currency total = shared::ConsultaLimiteCreditoMultiEmpresa(
        conexao(), kCpf, relay, [&aguarde](const QString &t) { aguarde << t; });
    EXPECT_EQ(total, reais(150));
    EXPECT_TRUE(shared::ErroConsultaLimiteExterno);
    ASSERT_EQ(shared::ListaLimitesEmpresas.size(), 2u);
    // The failed company keeps its place in the list with zero amounts and customer key 0; its
    // text is what tells it from a company where nothing is in use. The flag and the list are
    // globals that describe the latest query, so they are read right after it.
    EXPECT_EQ(shared::ListaLimitesEmpresas[0],
              (TLimiteEmpresa{"000001", "LOJA NORTE", {}, {}, "Não foi possível consultar", 0}));
    EXPECT_EQ(shared::ListaLimitesEmpresas[1],
              (TLimiteEmpresa{"000002", "LOJA SUL", reais(1000), reais(150), "OK", 77}));
    EXPECT_TRUE(aguarde.contains("Aguarde, consultando o limite de crédito na empresa LOJA SUL"));

    // The request: the relay's path, the company's identity, this installation's and the document.
    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    // Requests arrive in company order, so the second one belongs to LOJA SUL. The content type
    // says form data although the body is JSON text.
    EXPECT_EQ(pedidos[1].path, "/api/v1/Retorno/teste1");
    EXPECT_EQ(pedidos[1].header("Content-Type"), "application/x-www-form-urlencoded");
    const Json corpo = Json::parse(pedidos[1].body.toStdString());
    EXPECT_EQ(corpo["serial"], "000002");
    EXPECT_EQ(corpo["tag"], "consulta_limite_credito");
    EXPECT_EQ(corpo["dados"]["doc_consumidor"], kCpf);
    // Two serials travel in one body: the outer one names the company being asked, this one the
    // installation that asks.
    EXPECT_EQ(corpo["dados"]["serial"], "654321");
    EXPECT_EQ(corpo["dados"]["versao"], "120");
    EXPECT_EQ(corpo["dados"]["produto"], "T");
    EXPECT_EQ(corpo["dados"]["cnpj"], "99.888.777/0001-66");
    EXPECT_EQ(corpo["dados"]["versao_tavil"], "2024.1.50");
}

TEST_F(CreditRelayTest, RespostaSemSentidoNuncaViraZeroSemAviso)
{
    // Four ways for a reply with HTTP 200 to be unusable: no JSON at all, an amount that is no
    // number, an object where a list is expected, and a list entry without the amount in use.
    const QByteArray respostasRuins[] = {
        "isto não é json",
        R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[{"limite_em_uso":"abc",)"
        R"("limite_cadastrado":"1","id_cliente_origem":"1"}]})",
        R"({"status_consulta_limite_credito":"403","consulta_limite_credito":{"x":1}})",
        R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[{"limite_cadastrado":"1"}]})",
    };
    for (const QByteArray &ruim : respostasRuins) {
        SCOPED_TRACE(ruim.toStdString());
        // The second company answers properly that it does not know the customer, which also adds
        // nothing. The total is zero in every round, so the flag has to show that the zero is not
        // a real answer.
        respostas({{"000001", {200, ruim}}, {"000002", {200, R"({"motivo":"Cliente inexistente"})"}}});
        EXPECT_EQ(shared::ConsultaLimiteCreditoMultiEmpresa(conexao(), kCpf, relay), Currency());
        EXPECT_TRUE(shared::ErroConsultaLimiteExterno);
        ASSERT_EQ(shared::ListaLimitesEmpresas.size(), 2u);
        // a text that is no amount ("abc") is named as such
        EXPECT_TRUE(shared::ListaLimitesEmpresas[0].retorno.startsWith("Não foi possível consultar"))
            << shared::ListaLimitesEmpresas[0].retorno.toStdString();
        EXPECT_EQ(shared::ListaLimitesEmpresas[1].retorno, "Cliente não encontrado");
    }
}

// A limit the relay answers that money cannot hold (beyond ±9.2·10^14 whole, as a number or a text, NaN or
// infinite) is refused, named, and never summed; nor is a customer id beyond the integer range.
TEST_F(CreditRelayTest, ValorForaDoIntervaloNuncaEntraNaSoma)
{
    struct Caso
    {
        // Both are raw JSON fragments: the quotes inside them decide whether the relay sends a
        // text or a number.
        const char *uso, *id;
        // True when the amount is what gets refused, which adds the reason to the company's text;
        // a refused customer key gives the general text.
        bool valor;
    };
    // The first amount passes the bound of 920000000000000 by one. The last two rows carry a good
    // amount, 150,00, so the customer key alone causes the refusal: 99999999999 is above
    // 2147483647, the largest 32-bit integer.
    const Caso casos[] = {
        {"920000000000001", "\"1\"", true},
        {"-1e15", "\"1\"", true},
        {"\"1e300\"", "\"1\"", true},
        {"\"inf\"", "\"1\"", true},
        {"\"nan\"", "\"1\"", true},
        {"\"150,00\"", "99999999999", false},
        {"\"150,00\"", "\"-99999999999\"", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.uso) + " / " + c.id);
        const QByteArray resposta =
            QByteArray(
                R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[{"limite_em_uso":)") +
            c.uso + R"(,"limite_cadastrado":"1000,00","id_cliente_origem":)" + c.id + "}]}";
        respostas({{"000001", {200, resposta}}, {"000002", {200, kUso150}}});
        // A refused company is left out as a whole. In the rows with a bad key its 150,00 was
        // readable, yet the sum stays at the other company's 150 and does not become 300.
        EXPECT_EQ(shared::ConsultaLimiteCreditoMultiEmpresa(conexao(), kCpf, relay), reais(150));
        EXPECT_TRUE(shared::ErroConsultaLimiteExterno);
        ASSERT_EQ(shared::ListaLimitesEmpresas.size(), 2u);
        EXPECT_EQ(shared::ListaLimitesEmpresas[0].retorno,
                  c.valor ? QStringLiteral("Não foi possível consultar: valor fora do intervalo aceito")
                          : QStringLiteral("Não foi possível consultar"));
        EXPECT_EQ(shared::ListaLimitesEmpresas[1].retorno, "OK");
    }
}

TEST_F(CreditRelayTest, SemEmpresaAtivaOuSemRelay)
{
    // With no active company there is nobody to ask, so this zero is a true answer: no error flag
    // and an empty list.
    exec("update TB_MULTI_EMPRESA set ATIVO = 'I'");
    EXPECT_EQ(shared::ConsultaLimiteCreditoMultiEmpresa(conexao(), kCpf, relay), Currency());
    EXPECT_FALSE(shared::ErroConsultaLimiteExterno);
    EXPECT_TRUE(shared::ListaLimitesEmpresas.empty());

    exec("update TB_MULTI_EMPRESA set ATIVO = 'A'");
    shared::TConfiguracaoRelay semTls{servidor.baseUrl().replace("https://", "http://"), {}, 5};
    EXPECT_EQ(shared::ConsultaLimiteCreditoMultiEmpresa(conexao(), kCpf, semTls), Currency());
    EXPECT_TRUE(shared::ErroConsultaLimiteExterno);
    EXPECT_TRUE(servidor.requests().empty());
    shared::TConfiguracaoRelay desconhecido{servidor.baseUrl(), {}, 5}; // certificate not trusted
    EXPECT_EQ(shared::ConsultaLimiteCreditoMultiEmpresa(conexao(), kCpf, desconhecido), Currency());
    EXPECT_TRUE(shared::ErroConsultaLimiteExterno);
}

TEST_F(CreditRelayTest, CorposSeguemOLayoutDoRelayByteAByte)
{
    const shared::TEmpresaGrupo empresa{"000001", "T", "120", "LOJA NORTE"};
    const auto local = shared::MontaIdentidadeLocal("T12XXX654321", "11.222.333/0001-81", "2024.1.50");
    // The bytes are compared rather than the parsed JSON, because spacing and member order are
    // part of the contract. Note the missing space before the first colon and the trailing space
    // at the end.
    EXPECT_EQ(shared::CorpoConsultaLimite(empresa, "123.456.789-09", local),
              QByteArray(R"({"serial": "000001", "produto" : "T", "versao" : "120", "tag" : )"
                         R"("consulta_limite_credito", "dados" : {"versao_tavil" : "2024.1.50", )"
                         R"("cnpj" : "11.222.333/0001-81", "serial" : "654321", "versao" : "120", )"
                         R"("produto" : "T", "doc_consumidor" : "123.456.789-09"}} )"));
    // the limit goes unquoted, in the program's money text
    struct Caso
    {
        double limite;
        const char *texto;
    };
    // The decimal comma makes 1500,5 invalid as a JSON number, so this body cannot be checked by
    // parsing. A whole amount has no decimals, and 1234567,25 has no thousands separator.
    for (const Caso &c : {Caso{1500.5, "1500,5"}, Caso{2000, "2000"}, Caso{1234567.25, "1234567,25"}})
        EXPECT_EQ(
            shared::CorpoAlteracaoLimite(empresa, reais(c.limite), 77, local),
            QByteArray(R"({"serial": "000001", "produto" : "T", "versao" : "120", "tag" : )"
                       R"("update_limite_credito", "dados" : {"cnpj" : "11.222.333/0001-81", )"
                       R"("serial" : "654321", "versao" : "120", "produto" : "T", "id_cliente" : "77", )"
                       R"("limite_credito" : )") +
                c.texto + "}} ");
}

TEST_F(CreditRelayTest, TextosDosCorposSaoEscapadosComoStringsJson)
{
    const shared::TEmpresaGrupo empresa{"00\"01", "T", "120", "X"};
    const auto local = shared::MontaIdentidadeLocal("T12XXX654321", "11.222.333/0001-81", "v\"1");
    // The document holds a quote, a backslash and a non-ASCII letter. The first two must come out
    // with a backslash before them, and the letter as its two UTF-8 bytes.
    const QByteArray consulta = shared::CorpoConsultaLimite(empresa, "12\"3\\ç", local);
    EXPECT_TRUE(consulta.startsWith(R"({"serial": "00\"01", )"));
    EXPECT_TRUE(consulta.contains(R"("versao_tavil" : "v\"1")"));
    // The letter's bytes stand in an ordinary literal because a raw one would keep \xc3 as four
    // characters.
    EXPECT_TRUE(consulta.endsWith(QByteArray(R"("doc_consumidor" : "12\"3\\)") + "\xc3\xa7\"}} "));
    // without the unquoted limit the text is JSON
    const Json lido = Json::parse(consulta.trimmed().toStdString());
    EXPECT_EQ(lido["dados"]["doc_consumidor"].get<std::string>(), "12\"3\\\xc3\xa7");
}

// Stands in for the user: questions and the supervisor password are answered from the script,
// notices are collected in avisos, and progress texts are dropped.
class InteracaoLimite : public shared::TInteracaoLimite, public RespostasRoteirizadas
{
public:
    QStringList avisos;
    bool pergunta(const QString &t, const QString &, bool) override { return responde(t); }
    bool senhaSupervisor() override { return senha(); }
    void informa(const QString &t) override { avisos << t; }
    void aguarde(const QString &) override {}
};

TEST_F(CreditRelayTest, PadronizarGravaAquiEEnviaAsEmpresasQueConhecemOCliente)
{
    const int id = 5;
    cliente(id, QStringLiteral("0"));
    respostas({{"000001", {200, R"({"status_update_limite_credito":"200"})"}}});
    // Just the first company knows the customer, under its own key 41. The second has key 0 and
    // must be skipped, so exactly one request is expected.
    const std::vector<TLimiteEmpresa> lista = {{"000001", "LOJA NORTE", reais(900), reais(100), "OK", 41},
                                               {"000002", "LOJA SUL", {}, {}, "Cliente não encontrado", 0}};
    InteracaoLimite interacao;
    const auto r = shared::PadronizaLimiteCredito(conexao(), relay, {reais(2000), reais(100), {}, id, false},
                                                  lista, interacao);
    EXPECT_TRUE(r.alterouBaseLocal);
    EXPECT_EQ(r.limiteAlterar, reais(2000));
    EXPECT_TRUE(r.fecha);
    EXPECT_EQ(valor(QStringLiteral("select LIMITE from TB_CLIENTE where ID_CLIENTE = %1").arg(id)), "2000");
    ASSERT_EQ(servidor.requests().size(), 1u);
    // The key sent is the company's 41, not the local 5: each company numbers its customers by
    // itself.
    EXPECT_TRUE(servidor.requests()[0].body.contains(R"("id_cliente" : "41", "limite_credito" : 2000}} )"));
    EXPECT_EQ(interacao.avisos, QStringList{"Limite alterado com sucesso em todas as empresas!"});
}

TEST_F(CreditRelayTest, PadronizarSemSenhaOuSemCoberturaNaoMudaNada)
{
    InteracaoLimite semSenha;
    semSenha.senhaAceita = false;
    auto r = shared::PadronizaLimiteCredito(conexao(), relay, {reais(2000), reais(100), {}, 1, false}, {},
                                            semSenha);
    // A refused password yields a zero limit and asks for the edit to be cleared, so the caller
    // has nothing to apply.
    EXPECT_EQ(r.limiteAlterar, Currency());
    EXPECT_FALSE(r.alterouBaseLocal);
    EXPECT_TRUE(r.limpaEdicao);

    InteracaoLimite naoCobre;
    naoCobre.respostas = {false};
    // 500 leaves 100 over the 400, less than the 300 that follows, so the user is asked whether to
    // go on.
    r = shared::PadronizaLimiteCredito(conexao(), relay, {reais(500), reais(400), reais(300), 1, false}, {},
                                       naoCobre);
    EXPECT_EQ(
        naoCobre.perguntas,
        QStringList{
            "O novo limite informado não é suficiente para finalizar esta operação. Deseja continuar?"});
    // The question comes before the password, so answering no ends the routine without asking for
    // one.
    EXPECT_EQ(naoCobre.senhasPedidas, 0);
    EXPECT_TRUE(r.limpaEdicao);

    InteracaoLimite soEsta;
    soEsta.respostas = {false}; // not for all companies
    r = shared::PadronizaLimiteCredito(conexao(), relay, {reais(2000), reais(100), {}, 1, false}, {}, soEsta);
    // Declining the other companies still returns the new limit, but the dialog is not told to
    // close.
    EXPECT_EQ(r.limiteAlterar, reais(2000));
    EXPECT_FALSE(r.fecha);
    EXPECT_TRUE(servidor.requests().empty());
}

} // namespace
} // namespace tavil::test
