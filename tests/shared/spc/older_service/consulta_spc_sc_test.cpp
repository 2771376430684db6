#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <QFileInfo>

#include "captura_log.h"
#include "preenche_spc.h"
#include "shared/spc/older_service/consulta_spc_sc_ws_service.h"
#include "standins/https_standin.h"

using namespace tavil;
using namespace tavil::shared::spc;
using test::spc::CapturaLog;
using test::spc::Preenche;

namespace {

const QString kHost = QStringLiteral("https://consulta.spc.exemplo");
// Distinctive enough that finding it in a log line or a message means the password was written
// there.
const QString kSenha = QStringLiteral("s3nh@-Antiga");
// Has to equal kHost plus the service path, since the expected requests below are compared with it
// byte by byte.
const QByteArray kEspaco = "https://consulta.spc.exemplo/sispc/consulta";

// The answers use the prefix S while the requests use SOAP-ENV, so the reader has to accept a
// prefix other than the one it writes.
QByteArray Envelope(const QByteArray &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope "
           "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>" +
           corpo + "</S:Body></S:Envelope>";
}

// The answer's wrapper is the operation's external name plus "Response", for example
// ScorePuro-41Response, in the service's namespace.
QByteArray Resposta(const QByteArray &operacao, const QByteArray &resultado)
{
    return Envelope("<ns2:" + operacao + "Response xmlns:ns2=\"" + kEspaco + "\">" + resultado +
                    "</ns2:" + operacao + "Response>");
}

class ConsultaSpcSc : public ::testing::Test
{
public:
    // Runs once before the tests of this suite, since the operations need the registered types and
    // names.
    static void SetUpTestSuite() { RegistraConsultaSpcscService(kHost); }
    void SetUp() override
    {
        configuracao.hostConsultaSc = standin.baseUrl();
        configuracao.caBundle = QFileInfo(standin.caBundle()).absoluteFilePath();
    }
    void Responde(int status, const QByteArray &corpo)
    {
        // The lambda captures copies, because it runs during a later request, when the caller's
        // arguments may be gone. A second call to Responde replaces the answer for the requests
        // that follow.
        standin.setHandler([status, corpo](const test::ReceivedRequest &) {
            return test::HttpsStandIn::Answer{status, corpo, "text/xml; charset=utf-8"};
        });
    }
    // Builds a new service from the present configuration, so a test that changes configuracao
    // calls this again to use the change.
    ConsultaSpcScWSService Servico() const
    {
        return ConsultaSpcScWSService(configuracao, QStringLiteral("op7"), kSenha);
    }
    // The request's operation element as sent.
    QByteArray Pedido(const QByteArray &operacao) const
    {
        // Takes the latest request, so at least one must have arrived; back() on an empty list is
        // undefined.
        const QByteArray corpo = standin.requests().back().body;
        const qsizetype inicio = corpo.indexOf("<ns1:" + operacao);
        const qsizetype fim = corpo.indexOf("</SOAP-ENV:Body>");
        // If either mark is missing the whole body is returned, so that the failed comparison
        // prints what was really sent.
        return inicio < 0 || fim < 0 ? corpo : corpo.mid(inicio, fim - inicio);
    }

    // googletest makes a new fixture for each test, so the request list starts empty and changes
    // to the configuration do not reach the next test.
    test::HttpsStandIn standin;
    ConfiguracaoSPC configuracao;
};

// One operation: a filled request goes as the operation's element with its parameter element; the filled
// answer the stand-in returns as "resultado" comes back equal.
template <class P, class R>
void UmaOperacao(ConsultaSpcSc &t, R (ConsultaSpcScWSService::*operacao)(const P &),
                 const QByteArray &externo, const QByteArray &parametro,
                 const std::function<void(ConsultaSpcSc &)> &responde,
                 const std::function<QByteArray(const P &)> &esperado,
                 const std::function<void(const R &)> &confere)
{
    SCOPED_TRACE(externo.toStdString());
    // Counting from 0 is relied on by the CancelarAssociado case, whose expected text contains
    // "v0".
    int n = 0;
    P pedido{};
    Preenche{n}(parametro.constData(), pedido);
    responde(t);
    ConsultaSpcScWSService servico = t.Servico();
    const R resposta = (servico.*operacao)(pedido);
    confere(resposta);
    // Compares the complete element, so member order, escaping and the namespace declaration all
    // have to match.
    EXPECT_EQ(t.Pedido(externo), "<ns1:" + externo + " xmlns:ns1=\"" + kEspaco + "\">" + esperado(pedido) +
                                     "</ns1:" + externo + ">");
}

template <class P, class R>
void OperacaoDeRegistro(ConsultaSpcSc &t, R (ConsultaSpcScWSService::*operacao)(const P &),
                        const char *externo, const char *parametro)
{
    // Starts far from the 0 used for the request, so values of the request and of the answer are
    // easy to tell apart.
    int n = 500;
    R resultado{};
    Preenche{n}("resultado", resultado);
    // The same writer produces this answer and the expected request, so these round trips show
    // that writer and reader agree. The exact form of the XML is pinned by the literal texts in
    // other cases.
    const QByteArray canned = EscreveDocumentoSpc(resultado, "resultado");
    // The lambdas capture local variables by reference, which holds because UmaOperacao runs them
    // before it returns.
    UmaOperacao<P, R>(
        t, operacao, externo, parametro,
        [&](ConsultaSpcSc &c) { c.Responde(200, Resposta(externo, canned)); },
        [&](const P &p) { return EscreveDocumentoSpc(p, parametro); },
        [&](const R &lido) { EXPECT_TRUE(lido == resultado); });
}

} // namespace

TEST_F(ConsultaSpcSc, OneOperationOfEachFamilyTravelsAndComesBack)
{
    // The method name has an underscore where the element name has a hyphen, so both are passed.
    OperacaoDeRegistro(*this, &ConsultaSpcScWSService::SpcMixPefin_58, "SpcMixPefin-58",
                       "filtroConsultaSpcMixPefinJWS");
    OperacaoDeRegistro(*this, &ConsultaSpcScWSService::SPCPlusMaster_162, "SPCPlusMaster-162",
                       "filtroConsultaSpcPlusMasterSPCWS");
    OperacaoDeRegistro(*this, &ConsultaSpcScWSService::SpcMix_59, "SpcMix-59", "filtroConsultaSpcMixJWS");
    OperacaoDeRegistro(*this, &ConsultaSpcScWSService::SPCJuridicaPleno_25, "SPCJuridicaPleno-25",
                       "filtroConsultaSpcJuridicaPlenoWS");
    OperacaoDeRegistro(*this, &ConsultaSpcScWSService::DeclaracaoAutomotiva_89, "DeclaracaoAutomotiva-89",
                       "filtroConsultaDeclaracaoAutomotivaWS");
    OperacaoDeRegistro(*this, &ConsultaSpcScWSService::CheckautoSenior_94, "CheckautoSenior-94",
                       "filtroConsultaCheckautoSeniorWS");
    // The answer is a bare text instead of a record, and its &amp; has to come back as a single &.
    UmaOperacao<associadoWS2, QString>(
        *this, &ConsultaSpcScWSService::CadastrarAssociado, "CadastrarAssociado", "associadoWS",
        [](ConsultaSpcSc &c) {
            c.Responde(200, Resposta("CadastrarAssociado",
                                     "<resultado>Associado 123 cadastrado &amp; ativo</resultado>"));
        },
        [](const associadoWS2 &a) { return EscreveDocumentoSpc(a, "associadoWS"); },
        [](const QString &r) { EXPECT_EQ(r, QStringLiteral("Associado 123 cadastrado & ativo")); });
    // The parameter is a plain text. Preenche gives "v0 <&> ção" for counter 0, and the expected
    // bytes show the three markup characters escaped and the accented letters left as UTF-8.
    UmaOperacao<QString, QString>(
        *this, &ConsultaSpcScWSService::CancelarAssociado, "CancelarAssociado", "codigoAssociado",
        [](ConsultaSpcSc &c) { c.Responde(200, Resposta("CancelarAssociado", "<resultado>OK</resultado>")); },
        [](const QString &) { return QByteArray("<codigoAssociado>v0 &lt;&amp;&gt; ção</codigoAssociado>"); },
        [](const QString &r) { EXPECT_EQ(r, QStringLiteral("OK")); });
}

TEST_F(ConsultaSpcSc, TheRequestIsSoapOneOneWithBasicCredentialsAndAnEmptyAction)
{
    // Created before the call whose log lines are checked at the end.
    CapturaLog log;
    Responde(200, Resposta("ScorePuro-41", "<resultado><score><indice>700</indice></score></resultado>"));
    filtroConsultaScorePuroWS2 filtro;
    filtro.cpf = QStringLiteral("11144477735");
    const RespostaConsultaScorePuro2 resposta = Servico().ScorePuro_41(filtro);
    ASSERT_EQ(standin.requests().size(), 1u);
    const test::ReceivedRequest req = standin.requests().front();
    EXPECT_EQ(req.method, QByteArray("POST"));
    EXPECT_EQ(req.path, QByteArray("/sispc/consulta"));
    // Basic credentials are the Base64 form of user, colon and password, here taken from UTF-8
    // bytes.
    EXPECT_EQ(req.header("Authorization"), "Basic " + ("op7:" + kSenha).toUtf8().toBase64());
    EXPECT_EQ(req.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    // SOAP 1.1 over HTTP requires this header. The expected value is two quote characters, an
    // empty action, not an empty header.
    EXPECT_EQ(req.header("SOAPAction"), QByteArray("\"\""));
    EXPECT_TRUE(req.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << req.body.toStdString();
    // Just cpf was set, and it is the sole member in the request: unset optional members leave no
    // element behind.
    EXPECT_TRUE(
        req.body.contains("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body><ns1:ScorePuro-41 xmlns:ns1=\"" +
                          kEspaco +
                          "\"><filtroConsultaScorePuroWS><cpf>11144477735</cpf>"
                          "</filtroConsultaScorePuroWS></ns1:ScorePuro-41></SOAP-ENV:Body>"))
        << req.body.toStdString();
    ASSERT_TRUE(resposta.score);
    // The answer had a score and nothing else, so the consumer stays absent.
    EXPECT_FALSE(resposta.consumidor);
    std::lock_guard l(log.registro.m);
    for (const QString &linha : log.registro.linhas) {
        EXPECT_FALSE(linha.contains(kSenha)) << linha.toStdString();
        // Base64 is an encoding that anyone can reverse, so the encoded pair must stay out of the
        // log as much as the plain password.
        EXPECT_FALSE(linha.contains(QString::fromLatin1(("op7:" + kSenha).toUtf8().toBase64())));
    }
}

TEST_F(ConsultaSpcSc, SaleConfirmationsGoOneElementPerItemAndTheListingSendsNoParameter)
{
    Responde(
        200,
        Resposta("ConfirmacaoVendaConsulta",
                 "<resultado><quantidade>2</quantidade><confirmacoesPassagemAConfirmar><protocolo>P1"
                 "</protocolo><erro>false</erro></confirmacoesPassagemAConfirmar>"
                 "<confirmacoesPassagemAConfirmar><protocolo>P2</protocolo><mensagem>Protocolo "
                 "inexistente</mensagem><erro>true</erro></confirmacoesPassagemAConfirmar></resultado>"));
    // The second item's statusVenda is left unset on purpose; the expected request shows it still
    // goes out, as false.
    Lista<confirmacaoVenda2> confirmacoes(2);
    confirmacoes[0].protocolo = QStringLiteral("P1");
    confirmacoes[0].statusVenda = true;
    confirmacoes[1].protocolo = QStringLiteral("P2");
    const RespostaConfirmacaoPassagemAConfirmar2 resposta = Servico().ConfirmacaoVendaConsulta(confirmacoes);
    // The list has no element around it: each item becomes its own confirmacoesVenda directly
    // below the operation.
    EXPECT_EQ(Pedido("ConfirmacaoVendaConsulta"),
              "<ns1:ConfirmacaoVendaConsulta xmlns:ns1=\"" + kEspaco +
                  "\"><confirmacoesVenda><protocolo>P1</protocolo><statusVenda>true</statusVenda>"
                  "</confirmacoesVenda><confirmacoesVenda><protocolo>P2</protocolo><statusVenda>false"
                  "</statusVenda></confirmacoesVenda></ns1:ConfirmacaoVendaConsulta>");
    ASSERT_EQ(resposta.confirmacoesPassagemAConfirmar.size(), 2u);
    // An item's error arrives as data within a successful answer, so the call returns and the
    // caller has to look at erro for each item.
    EXPECT_TRUE(resposta.confirmacoesPassagemAConfirmar[1].erro);
    EXPECT_EQ(resposta.confirmacoesPassagemAConfirmar[1].mensagem, QStringLiteral("Protocolo inexistente"));

    Responde(200, Resposta("ListarPassagemAConfirmar",
                           "<resultado><passagensAConfirmar><cpfCnpj>11144477735</cpfCnpj><protocolo>X9"
                           "</protocolo></passagensAConfirmar></resultado>"));
    const RespostaListagemPassagemAConfirmar2 lista = Servico().ListarPassagemAConfirmar();
    // With no input parameter the operation's element is sent empty and self-closed.
    EXPECT_EQ(Pedido("ListarPassagemAConfirmar"),
              "<ns1:ListarPassagemAConfirmar xmlns:ns1=\"" + kEspaco + "\"/>");
    ASSERT_EQ(lista.passagensAConfirmar.size(), 1u);
    EXPECT_EQ(lista.passagensAConfirmar[0].protocolo, QStringLiteral("X9"));
}

TEST_F(ConsultaSpcSc, ASoapFaultBecomesTheServiceFault)
{
    struct Caso
    {
        QByteArray corpo;
        QString texto, codigo;
    };
    // The first fault has no detail, so its outer text and code are used. In the second the detail
    // carries the service's own fault, and its "99" and text win over the outer "S:Server" and
    // "Falha".
    for (const Caso &c : std::vector<Caso>{
             {"<S:Fault><faultcode>S:Server</faultcode><faultstring>Operador sem "
              "permissão</faultstring></S:Fault>",
              QStringLiteral("Operador sem permissão"), QStringLiteral("S:Server")},
             {"<S:Fault><faultcode>S:Server</faultcode><faultstring>Falha</faultstring><detail><ns2:"
              "ConsultaSpcScWSFault xmlns:ns2=\"" +
                  kEspaco +
                  "\"><faultCode>99</faultCode><faultString>Produto não liberado</faultString></ns2:"
                  "ConsultaSpcScWSFault></detail></S:Fault>",
              QStringLiteral("Produto não liberado"), QStringLiteral("99")}}) {
        // SOAP 1.1 sends faults with HTTP status 500, so the body has to be read for a fault
        // before the status is reported as a plain HTTP error.
        Responde(500, Envelope(c.corpo));
        try {
            Servico().SoPefin_38(filtroConsultaSoPefinWS2{});
            // Reached when nothing was thrown; without it a missing exception would let the case
            // pass.
            ADD_FAILURE() << "no fault";
        } catch (const ConsultaSpcScWSFault &f) {
            EXPECT_EQ(f.faultString, c.texto);
            EXPECT_EQ(f.faultCode, c.codigo);
            EXPECT_TRUE(f.mensagem().contains(c.texto));
            EXPECT_FALSE(f.mensagem().contains(kSenha));
        }
    }
}

TEST_F(ConsultaSpcSc, TransportFailuresBecomeClearErrors)
{
    CapturaLog log;
    struct Caso
    {
        int status;
        QByteArray corpo;
        QString mensagem;
    };
    // A 503 with an HTML body is reported by its status. With status 200, broken XML and
    // well-formed XML with a foreign root get the same message, since neither is a SOAP message.
    for (const Caso &c : std::vector<Caso>{
             {503, "<html><body>Service Temporarily Unavailable</body></html>",
              QStringLiteral("O serviço de consulta do SPC respondeu com o erro HTTP 503.")},
             {200, "\x01lixo<<",
              QStringLiteral("A resposta do serviço de consulta do SPC não é uma mensagem SOAP.")},
             {200, "<outro/>",
              QStringLiteral("A resposta do serviço de consulta do SPC não é uma mensagem SOAP.")},
         }) {
        Responde(c.status, c.corpo);
        try {
            Servico().CCF_11(filtroConsultaCCFWS2{});
            ADD_FAILURE() << "no error for " << c.corpo.toStdString();
        } catch (const ErroConsultaSPC &e) {
            EXPECT_EQ(e.mensagem(), c.mensagem);
        }
    }
    // The envelope is valid but "muitos" is no integer, so the failure comes from reading the
    // record. It must still reach the caller as ErroConsultaSPC.
    Responde(200,
             Resposta("CCF-11",
                      "<resultado><ccfs><quantidadeCheques>muitos</quantidadeCheques></ccfs></resultado>"));
    EXPECT_THROW(Servico().CCF_11(filtroConsultaCCFWS2{}), ErroConsultaSPC);

    // The answer takes 1500 ms against a limit of 200 ms, so the client gives up well before it
    // comes.
    standin.setHandler([](const test::ReceivedRequest &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return test::HttpsStandIn::Answer{200, "", "text/xml"};
    });
    configuracao.timeoutMilissegundos = 200;
    try {
        Servico().CCF_11(filtroConsultaCCFWS2{});
        ADD_FAILURE() << "no time-out";
    } catch (const ErroConsultaSPC &e) {
        // Just the start of the message is compared; the rest is left open.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível comunicar com o SPC!")))
            << e.mensagem().toStdString();
        EXPECT_FALSE(e.mensagem().contains(kSenha));
    }
    // Keeps the short limit from causing the later failures in place of the reasons they are meant
    // to test.
    configuracao.timeoutMilissegundos = 0;

    const size_t antes = standin.requests().size();
    ConfiguracaoSPC claro = configuracao;
    // A host without TLS must be refused before any request goes out, as the unchanged request
    // count below confirms. The change is made on a copy because the next case needs the https
    // address.
    claro.hostConsultaSc.replace(QLatin1String("https://"), QLatin1String("http://"));
    EXPECT_THROW(ConsultaSpcScWSService(claro, QStringLiteral("op7"), kSenha).CCF_11(filtroConsultaCCFWS2{}),
                 ErroConsultaSPC);
    configuracao.caBundle.clear(); // the stand-in's certificate is then not trusted
    EXPECT_THROW(Servico().CCF_11(filtroConsultaCCFWS2{}), ErroConsultaSPC);
    // Neither of the last two calls may deliver a request, which would carry the credentials.
    EXPECT_EQ(standin.requests().size(), antes);
    std::lock_guard l(log.registro.m);
    for (const QString &linha : log.registro.linhas)
        EXPECT_FALSE(linha.contains(kSenha)) << linha.toStdString();
}
