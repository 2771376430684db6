#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <QFileInfo>

#include "captura_log.h"
#include "platform/db/query.h"
#include "shared/spc/consulta_spc.h"
#include "spc_respostas.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared::spc;
namespace r = tavil::test::spc;

namespace {

// Turns an object into its XML text so that whole answers can be compared with one EXPECT_EQ and a
// mismatch prints both texts. T must offer tipoXml. This overload has to stay above the other two:
// they call it by a name looked up where they are defined, and argument-dependent lookup does not
// search this unnamed namespace.
template <class T> std::string xml(const T &objeto)
{
    return EscreveDocumentoSpc(objeto, T::tipoXml).toStdString();
}
// Joins the elements in list order, so two lists with the same elements in another order compare
// as different.
template <class T> std::string xml(const std::vector<T> &lista)
{
    std::string s;
    for (const T &o : lista)
        s += xml(o);
    return s;
}
template <class T> std::string xml(const std::optional<T> &o)
{
    // The marker keeps a missing object distinct from one that is present but empty.
    return o ? xml(*o) : std::string("(nenhum)");
}

// A distinctive text, so that searching a log line or a message for it shows whether the password
// got in.
const QString kSenha = QStringLiteral("s3nh@-Secreta");

using test::spc::CapturaLog;

class ConsultaSPC : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        tdb.emptyTables({QStringLiteral("TB_SPC_CONSUMIDOR"), QStringLiteral("TB_SPC_PROTESTOS"),
                         QStringLiteral("TB_SPC_REGISTROS_CHEQUE"), QStringLiteral("TB_SPC_REGISTROS_SPC"),
                         QStringLiteral("TB_SPC_CCFS"), QStringLiteral("TB_SPC_ACOES"),
                         QStringLiteral("TB_SPC_PARTICIPACOES"), QStringLiteral("TB_SPC_SCORE"),
                         QStringLiteral("TB_SPC")});
        // The default answer is a complete result with status 200. Tests that need another one
        // replace the handler before they query.
        standin.setHandler([](const test::ReceivedRequest &) {
            return test::HttpsStandIn::Answer{200, r::RespostaCompleta(), "text/xml; charset=utf-8"};
        });
        configuracao.hostHomologacao = standin.baseUrl();
        configuracao.hostProducao = producao.baseUrl();
        configuracao.namespaceServico = QStringLiteral("http://webservice.consulta.spcjava.spcbrasil.org/");
        configuracao.caBundle = QFileInfo(standin.caBundle()).absoluteFilePath();
        parametros.tipoConsulta = QStringLiteral("7");
        parametros.cpfCnpj = QStringLiteral("11144477735");
        parametros.usuario = QStringLiteral("operador1");
        parametros.senha = kSenha;
        parametros.conexao = &tdb.connection();
    }
    // Copies the configuration and swaps only the CA bundle. The hosts stay as they are, so
    // parametros.ambiente still decides where the query goes.
    ConfiguracaoSPC doProducao() const
    {
        ConfiguracaoSPC c = configuracao;
        c.caBundle = QFileInfo(producao.caBundle()).absoluteFilePath();
        return c;
    }
    // The table name is joined into the SQL because an identifier cannot be a parameter, so pass
    // only fixed names. count(*) returns one row even for an empty table, which is why the end of
    // the query is not checked.
    int linhas(const QString &tabela)
    {
        platform::db::Query q(test::TestDatabase::instance().connection(),
                              QStringLiteral("select count(*) from ") + tabela);
        q.open();
        return q.field(0).asInteger();
    }

    test::HttpsStandIn standin;
    test::HttpsStandIn producao;
    ConfiguracaoSPC configuracao;
    ParametrosConsultaSPC parametros;
};

TEST_F(ConsultaSPC, TheRequestCarriesTheFilterAndTheBasicLogin)
{
    // Built before the client so that the lines logged during the whole query are kept. Only one
    // may live at a time, since the handler writes through a single global pointer.
    CapturaLog log;
    // The part after the bar is what gets sent, or the whole text where there is no bar. The two
    // entries with 101 therefore yield one element, and the body carries 101 and then LIMITE.
    parametros.listaAdicionais = {QStringLiteral("RENDA|101"), QStringLiteral("LIMITE"),
                                  QStringLiteral("OUTRA|101")};
    // Characters that are markup in XML; the body must carry them as &lt;&amp;7.
    parametros.tipoConsulta = QStringLiteral("<&7");
    TConsultaSPCBrasil cliente(configuracao);
    ASSERT_TRUE(cliente.ConsultarCliente(parametros));
    ASSERT_EQ(standin.requests().size(), 1u);
    const test::ReceivedRequest req = standin.requests().front();
    EXPECT_EQ(req.method, QByteArray("POST"));
    EXPECT_EQ(req.path, QByteArray("/spc/remoting/ws/consulta/consultaWebService"));
    EXPECT_EQ(req.header("Authorization"), "Basic " + ("operador1:" + kSenha).toUtf8().toBase64());
    EXPECT_EQ(req.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    EXPECT_TRUE(req.header("SOAPAction").isEmpty());
    const QByteArray corpo = req.body;
    EXPECT_TRUE(corpo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""));
    EXPECT_TRUE(corpo.contains("xmlns:web=\"http://webservice.consulta.spcjava.spcbrasil.org/\""));
    // Matched as one unbroken piece, so the order of the elements and the absence of anything
    // between them are checked as well.
    EXPECT_TRUE(
        corpo.contains("<soapenv:Header/><soapenv:Body><web:filtro><codigo-produto>&lt;&amp;7"
                       "</codigo-produto><tipo-consumidor>F</tipo-consumidor><documento-consumidor>"
                       "11144477735</documento-consumidor><codigo-insumo-opcional>101"
                       "</codigo-insumo-opcional><codigo-insumo-opcional>LIMITE</codigo-insumo-opcional>"
                       "</web:filtro></soapenv:Body>"))
        << corpo.toStdString();
    EXPECT_FALSE(cliente.RetornosC4().consultouNaBase);
    EXPECT_EQ(cliente.RetornosC4().Protestos.size(), 3u);
    std::lock_guard l(log.registro.m);
    for (const QString &linha : log.registro.linhas)
        EXPECT_FALSE(linha.contains(kSenha)) << linha.toStdString();
}

TEST_F(ConsultaSPC, ACompanyIsSentAsJAndProductionGoesToItsHost)
{
    producao.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, r::RespostaCompleta(), "text/xml"};
    });
    parametros.cpfCnpj = QStringLiteral("11222333000181");
    parametros.tipoConsumidor = TConsumidor::J;
    parametros.ambiente = TAmbiente::producao;
    TConsultaSPCBrasil cliente(doProducao());
    ASSERT_TRUE(cliente.ConsultarCliente(parametros));
    // An empty list here proves that the environment, and not only the certificate, chose the
    // host.
    EXPECT_TRUE(standin.requests().empty());
    ASSERT_EQ(producao.requests().size(), 1u);
    EXPECT_TRUE(producao.requests().front().body.contains("<tipo-consumidor>J</tipo-consumidor>"));
    EXPECT_EQ(cliente.RetornosC4().ambiente, QStringLiteral("PRODUCAO"));
}

TEST_F(ConsultaSPC, AnHttpErrorShowsTheGuidanceAndTheBureausMessage)
{
    // Each entry of trechos must occur somewhere in the one message shown.
    struct Caso
    {
        int status;
        QByteArray corpo;
        QStringList trechos;
    };
    // The first case has a SOAP fault, so its own text is quoted and a hint is added. The HTML
    // bodies hold no fault, and the status line is quoted instead. In the last case no hint
    // applies, so the original message follows the headline directly.
    const Caso casos[] = {
        {500,
         r::kFaultSenha,
         {QStringLiteral("Não foi possível realizar a consulta!\r"),
          QStringLiteral("- Usuário e senha incorretos;"),
          QStringLiteral("\rMensagem original: \rOperador ou senha inválidos")}},
        {503,
         "<html>down</html>",
         {QStringLiteral("Serviço temporariamente indisponível!"),
          QStringLiteral("Mensagem original: \rHTTP/1.1 503 Service Temporarily Unavailable")}},
        {500,
         "<html>erro interno</html>",
         {QStringLiteral("Não foi possível realizar a consulta!\r\rMensagem original: \r"
                         "HTTP/1.1 500 Internal Server Error")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        standin.setHandler([&](const test::ReceivedRequest &) {
            return test::HttpsStandIn::Answer{c.status, c.corpo, "text/xml"};
        });
        // Installed anew for each case, so exactly one entry is expected every time.
        auto hook = test::RecordingMessageHook::install();
        TConsultaSPCBrasil cliente(configuracao);
        // An HTTP error status is reported by a message and a false result, whereas a failure to
        // communicate or to read the answer throws ErroConsultaSPC.
        EXPECT_FALSE(cliente.ConsultarCliente(parametros));
        ASSERT_EQ(hook->entries().size(), 1u);
        for (const QString &t : c.trechos)
            EXPECT_TRUE(hook->entries()[0].text.contains(t)) << hook->entries()[0].text.toStdString();
        EXPECT_FALSE(hook->entries()[0].text.contains(kSenha));
        EXPECT_FALSE(cliente.RetornosC4().Consumidor);
    }
}

TEST_F(ConsultaSPC, GuidanceRulesLaterMatchWins)
{
    // The text names both documents, but the result is one hint and not two joined together. A
    // later rule replaces what an earlier one chose, so the order of the rules matters.
    EXPECT_EQ(
        TConsultaSPCBrasil::DicaMensagemErro(QStringLiteral("CNPJ inválido e CPF inválido")),
        QStringLiteral("\rVerifique: \r\n- CPF Inválido;\r\n- Tipo de consulta disponível apenas para CPF, "
                       "não utilizar CNPJ.\r"));
    // No matching rule gives an empty hint, which leaves the message without guidance.
    EXPECT_EQ(TConsultaSPCBrasil::DicaMensagemErro(QStringLiteral("outra coisa")), QString());
}

TEST_F(ConsultaSPC, TimeOutsGarbageAndUntrustedCertificatesFailCleanly)
{
    // Covers all the blocks below: these failures must reach the caller as exceptions, and the
    // check at the end expects that no message was shown along the way.
    auto hook = test::RecordingMessageHook::install();
    {
        standin.setHandler([](const test::ReceivedRequest &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return test::HttpsStandIn::Answer{200, r::RespostaCompleta(), "text/xml"};
        });
        ConfiguracaoSPC curto = configuracao;
        curto.timeoutMilissegundos = 200;
        TConsultaSPCBrasil cliente(curto);
        // A try block instead of EXPECT_THROW, because the text of the exception is checked too.
        try {
            cliente.ConsultarCliente(parametros);
            ADD_FAILURE() << "no time-out";
        } catch (const ErroConsultaSPC &e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível comunicar com o SPC!")));
            EXPECT_FALSE(e.mensagem().contains(kSenha));
        }
    }
    {
        standin.setHandler([](const test::ReceivedRequest &) {
            // Status 200 with an unreadable body: success at the HTTP level is not enough, and the
            // consumer must stay unset.
            return test::HttpsStandIn::Answer{200, "\x01garbage<<", "text/xml"};
        });
        TConsultaSPCBrasil cliente(configuracao);
        EXPECT_THROW(cliente.ConsultarCliente(parametros), ErroConsultaSPC);
        EXPECT_FALSE(cliente.RetornosC4().Consumidor);
    }
    {
        // The earlier blocks already left requests in the list, so the count is compared with this
        // value and not with zero.
        const size_t antes = standin.requests().size();
        ConfiguracaoSPC semAutoridade = configuracao;
        semAutoridade.caBundle.clear();
        TConsultaSPCBrasil cliente(semAutoridade);
        EXPECT_THROW(cliente.ConsultarCliente(parametros), ErroConsultaSPC);
        EXPECT_EQ(standin.requests().size(), antes); // refused at the handshake: no body was sent
    }
    {
        ConfiguracaoSPC claro = configuracao;
        // The scheme is plain http, which would carry the Basic login unencrypted.
        claro.hostHomologacao = QStringLiteral("http://127.0.0.1:1");
        TConsultaSPCBrasil cliente(claro);
        EXPECT_THROW(cliente.ConsultarCliente(parametros), ErroConsultaSPC);
    }
    EXPECT_TRUE(hook->entries().empty());
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 0);
}

TEST_F(ConsultaSPC, TheExtraInputsAreSentOnceEach)
{
    // Cuts at the first bar only, so "D|x|y" gives "x|y". "A|1" and "B|1" both give "1", which is
    // kept once at its first position.
    EXPECT_EQ(TConsultaSPCBrasil::MontaInsumosOpcionais({QStringLiteral("A|1"), QStringLiteral("B|1"),
                                                         QStringLiteral("C"), QStringLiteral("D|x|y")}),
              (QStringList{QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("x|y")}));
    EXPECT_TRUE(TConsultaSPCBrasil::MontaInsumosOpcionais({}).isEmpty());
}

TEST_F(ConsultaSPC, AStoredAnswerReadsBackEqualAndIsReusedWithinTheGraceDays)
{
    TConsultaSPCBrasil cliente(configuracao);
    ASSERT_TRUE(cliente.ConsultarCliente(parametros));
    // A reference into the client: what is changed through it below is what GravaDadosConsulta
    // stores.
    TRetornosSPC &a = cliente.RetornosC4();
    // The caller fills in the product and the user before storing; they come back below as
    // ID_CAD_CONSULTA 7 and ID_FUNCIONARIO 3.
    a.tipoConsulta = parametros.tipoConsulta;
    a.codigoUsuario = 3;
    // A risk scoring and partners, which the bureau's answer does not bring, are stored by kind.
    riskScoring2 rs;
    rs.fatorRiskscoring = XsDecimal{QStringLiteral("0.75")};
    rs.fatorPrinad = XsDecimal{QStringLiteral("1.5")};
    rs.mensagemInterpretacao = QStringLiteral("Risco moderado");
    a.riskScoring = rs;
    socio2 s;
    s.nome = QStringLiteral("JOAO");
    s.documento = QStringLiteral("52998224725");
    s.cargo = QStringLiteral("SOCIO");
    s.dataEntrada = QDate(2010, 5, 5);
    s.participacao = QStringLiteral("30");
    a.socios = {s};
    ASSERT_TRUE(TConsultaSPCBrasil::GravaDadosConsulta(cliente));

    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 1);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_PROTESTOS")), 3);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_PARTICIPACOES")), 3);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_SCORE")), 3);
    platform::db::Query q(
        *parametros.conexao,
        QStringLiteral("select CPF_CNPJ, ID_CAD_CONSULTA, ID_FUNCIONARIO, PROTOCOLO_NUMERO, "
                       "AMBIENTE, DT_CONSULTA from TB_SPC"));
    q.open();
    // The document was sent as bare digits but is stored with its punctuation, and a look-up has
    // to use that stored form.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(q.field(1).asInteger(), 7);
    EXPECT_EQ(q.field(2).asInteger(), 3);
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("20240001"));
    EXPECT_EQ(q.field(4).asString(), QStringLiteral("HOMOLOGACAO"));
    EXPECT_FALSE(q.field(5).isNull());

    // Within 3 grace days the same query is answered by the database.
    parametros.consultaNaBase = true;
    parametros.diasCarenciaConsulta = 3;
    TConsultaSPCBrasil segundo(configuracao);
    ASSERT_TRUE(segundo.ConsultarCliente(parametros));
    // Still the one request of the first client, so the second client did not ask the service.
    EXPECT_EQ(standin.requests().size(), 1u);
    const TRetornosSPC &b = segundo.RetornosC4();
    EXPECT_TRUE(b.consultouNaBase);
    EXPECT_EQ(b.ambiente, a.ambiente);
    ASSERT_TRUE(b.Consumidor);
    consumidor2 esperado = *a.Consumidor;
    esperado.sexo.reset(); // the sex is stored, not read back
    EXPECT_EQ(xml(*b.Consumidor), xml(esperado));
    // Takes the list by value, so the original answer stays in its own order for the later
    // comparisons.
    auto invertida = [](auto lista) {
        std::reverse(lista.begin(), lista.end());
        return lista;
    };
    auto protestos = invertida(a.Protestos); // newest protest first
    for (protesto2 &p : protestos)
        p.mensagemInativo = p.cartorio; // the office comes back as the inactive message too
    EXPECT_EQ(xml(b.Protestos), xml(protestos));
    EXPECT_EQ(xml(b.RegistrosCheque), xml(a.RegistrosCheque));
    // A copy is adjusted to what the tables can give back, so the comparison still covers every
    // other field.
    auto registros = a.Registros;
    registros[0].associado->telefone.reset(); // the member's phone is not stored
    EXPECT_EQ(xml(b.Registros), xml(registros));
    EXPECT_EQ(xml(b.CCFs), xml(a.CCFs));
    EXPECT_EQ(xml(b.acoes), xml(a.acoes));
    EXPECT_EQ(xml(b.participacoes), xml(invertida(a.participacoes)));
    EXPECT_EQ(xml(b.socios), xml(a.socios));
    auto score3 = a.score3meses;
    score3->probabilidade = score3->probabilidade->left(5); // stored with its first 5 characters
    EXPECT_EQ(xml(b.score3meses), xml(score3));
    EXPECT_EQ(xml(b.score12meses), xml(a.score12meses));
    ASSERT_TRUE(b.riskScoring);
    EXPECT_EQ(b.riskScoring->fatorRiskscoring, rs.fatorRiskscoring);
    EXPECT_EQ(b.riskScoring->fatorPrinad, rs.fatorPrinad);
    EXPECT_EQ(b.riskScoring->mensagemInterpretacao, rs.mensagemInterpretacao);
    // The bureau's plain score must stay absent: the rows of the other kinds of score may not be
    // taken for it.
    EXPECT_FALSE(b.score);

    // A stored query's code shows it without asking.
    ParametrosConsultaSPC porCodigo = parametros;
    // Turned off so that the stored code alone can be the reason for reading from the database.
    porCodigo.consultaNaBase = false;
    porCodigo.codigoConsulta = segundo.idConsulta();
    TConsultaSPCBrasil terceiro(configuracao);
    ASSERT_TRUE(terceiro.ConsultarCliente(porCodigo));
    EXPECT_TRUE(terceiro.RetornosC4().consultouNaBase);
    EXPECT_EQ(standin.requests().size(), 1u);
}

TEST_F(ConsultaSPC, TheLookUpKeepsToTheGraceDaysTheProductAndTheEnvironment)
{
    auto &conn = *parametros.conexao;
    // Inserts a bare TB_SPC row dated a number of days before the database's current date and
    // returns its new ID. The row has no child rows, which the look-up must tolerate.
    auto grava = [&](int diasAtras, int produto, const char *ambiente, const char *hora) {
        // The cast gives the parameter a type; in date arithmetic Firebird cannot infer one for a
        // bare parameter.
        platform::db::Query q(conn,
                              QStringLiteral("insert into TB_SPC (ID_CONSULTA, CPF_CNPJ, ID_CAD_CONSULTA, "
                                             "AMBIENTE, DT_CONSULTA, HR_CONSULTA) values (next value for "
                                             "GEN_TB_SPC_ID, '111.444.777-35', :P, :A, current_date - "
                                             "cast(:D as integer), :H) returning ID_CONSULTA"));
        q.param(QStringLiteral("P")).setInteger(produto);
        q.param(QStringLiteral("A")).setString(QLatin1String(ambiente));
        q.param(QStringLiteral("D")).setInteger(diasAtras);
        q.param(QStringLiteral("H")).setTime(QTime::fromString(QLatin1String(hora), QStringLiteral("HH:mm")));
        q.execute();
        return q.field(0).asInteger();
    };
    // With 3 grace days this row is one day too old, while the two rows of 3 days are just inside
    // the limit.
    const int quatroDias = grava(4, 7, "HOMOLOGACAO", "10:00");
    const int cedo = grava(3, 7, "HOMOLOGACAO", "08:00");
    const int tarde = grava(3, 7, "HOMOLOGACAO", "18:00");
    const int producao = grava(0, 7, "PRODUCAO", "09:00");
    // Made today but for product 8, so it would win if the product were ignored.
    grava(0, 8, "HOMOLOGACAO", "09:00");
    (void)quatroDias;
    (void)cedo;
    parametros.diasCarenciaConsulta = 3;
    parametros.consultaNaBase = true;
    {
        TConsultaSPCBrasil c(configuracao);
        ASSERT_TRUE(c.ConsultarCliente(parametros));
        EXPECT_EQ(c.idConsulta(), tarde); // the later of the same day
        EXPECT_TRUE(c.RetornosC4().consultouNaBase);
    }
    {
        ParametrosConsultaSPC p = parametros;
        p.ambiente = TAmbiente::producao;
        TConsultaSPCBrasil c(doProducao());
        ASSERT_TRUE(c.ConsultarCliente(p));
        EXPECT_EQ(c.idConsulta(), producao);
    }
    // Both look-ups were answered from the table, so the service was not asked.
    EXPECT_TRUE(standin.requests().empty());
    {
        ParametrosConsultaSPC p = parametros;
        // One day less puts the 3-day rows out of reach as well, so the service is asked.
        p.diasCarenciaConsulta = 2;
        TConsultaSPCBrasil c(configuracao);
        ASSERT_TRUE(c.ConsultarCliente(p));
        // The code stays 0 because a fresh answer is not stored until GravaDadosConsulta is
        // called.
        EXPECT_EQ(c.idConsulta(), 0);
        EXPECT_FALSE(c.RetornosC4().consultouNaBase);
        EXPECT_EQ(standin.requests().size(), 1u);
    }
}

TEST_F(ConsultaSPC, AFailingChildInsertLeavesNoStoredQuery)
{
    auto &conn = *parametros.conexao;
    // The exception must exist before the trigger that names it. "create or alter" lets both
    // statements work again when an earlier run left them behind.
    conn.executeImmediate(QStringLiteral("create or alter exception ERRO_TESTE_SPC 'falha de teste'"));
    // Makes the insert of a child row fail after the store has begun, which is what puts the
    // undoing to the test.
    conn.executeImmediate(QStringLiteral(
        "create or alter trigger TG_TESTE_SPC_FALHA for TB_SPC_CCFS active before insert position 0 as "
        "begin if (new.AGENCIA = '0001') then exception ERRO_TESTE_SPC; end"));
    TConsultaSPCBrasil cliente(configuracao);
    ASSERT_TRUE(cliente.ConsultarCliente(parametros));
    // The failure comes back as false and not as an exception, so the caller has to look at the
    // result.
    EXPECT_FALSE(TConsultaSPCBrasil::GravaDadosConsulta(cliente));
    // The trigger lives in the shared database and would make later tests fail when they store the
    // same answer.
    conn.executeImmediate(QStringLiteral("drop trigger TG_TESTE_SPC_FALHA"));
    // The query, its consumer and its protests must all be gone: a store is kept whole or not at
    // all.
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 0);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_CONSUMIDOR")), 0);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_PROTESTOS")), 0);
    // Without a consumer nothing can be stored.
    TConsultaSPCBrasil vazio(configuracao);
    // This client never ran a query, so its answer has no consumer.
    EXPECT_FALSE(TConsultaSPCBrasil::GravaDadosConsulta(vazio));
}

} // namespace
