// The SAT-sharing server's client against a stand-in server that issues through TSat: the connection test
// and its version rule, the stored address and port, the send and cancel as the callers run them, and a
// server that is down or answers garbage or too much.
#include <functional>
#include <vector>

#include <QCoreApplication>

#include "../../nfce/gravacao_apoio.h"
#include "platform/core/sleeper.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/sat/pdv/datasnap_client.h"
#include "pos/station/cfe_dados.h"
#include "servidor_sat_standin.h"
#include "tsat_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {

class DataSnapTest : public TSatFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: the settings written below and the helpers of the tests rely on
        // what it prepares.
        TSatFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no test goes on against a
        // server that is not listening.
        ASSERT_TRUE(servidor.ativo());
        empresa(QStringLiteral("SAT"), QStringLiteral("LOCAL"), QStringLiteral("N"));
        empresa(QStringLiteral("SAT"), QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1"));
        empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QString::number(servidor.porta()));
    }
    // Returns the text of the EDataSnap that f throws. When nothing is thrown the marker comes
    // back, so a comparison fails with a visible value. Exceptions of other types pass through and
    // fail the test.
    QString mensagemDe(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EDataSnap &e) {
            return e.mensagem();
        }
        return QStringLiteral("<nada>");
    }
    // A member, so each test gets its own server with an empty list of requests and the normal
    // mode.
    ServidorSatStandin servidor;
};

} // namespace

TEST_F(DataSnapTest, VersaoDoServidor)
{
    const QString porta = QString::number(servidor.porta());
    EXPECT_TRUE(TestaConexaoDataSnap(QStringLiteral("127.0.0.1"), porta));
    servidor.versao = 201901;
    EXPECT_EQ(
        mensagemDe([&] { TestaConexaoDataSnap(QStringLiteral("127.0.0.1"), porta); }),
        QStringLiteral("A versão do servidor Tavil Móvel é mais atual do que a versão do TavilCFe deste "
                       "terminal.\r\rAtualize o TavilCFe neste terminal para poder emitir CFe Sat através do "
                       "servidor."));
    // One below, which turns the advice round: now the server has to be updated, not the terminal.
    servidor.versao = 201899;
    EXPECT_EQ(
        mensagemDe([&] { TestaConexaoDataSnap(QStringLiteral("127.0.0.1"), porta); }),
        QStringLiteral("A versão do TavilCFe deste terminal é mais atual do que a versão do servidor Tavil "
                       "Móvel.\r\rAtualize o servidor Tavil Móvel para poder emitir CFe Sat através deste "
                       "terminal."));
    // the framing: one GET per method, integers only in the path
    const auto pedidos = servidor.http().requests();
    // Needed before front(), which must not be called on an empty list.
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.front().method, "GET");
    EXPECT_EQ(pedidos.front().path, "/datasnap/rest/TMetodosServidor/TesteConexao");
    // The server is first asked whether it answers and then for its version.
    EXPECT_EQ(pedidos.at(1).path, "/datasnap/rest/TMetodosServidor/Sat_ServerGroupVersion");
}

TEST_F(DataSnapTest, PortaVaziaUsaOEnderecoGuardadoEPortaNaoNumericaRecusada)
{
    // the typed address is not used: nothing listens there
    EXPECT_TRUE(TestaConexaoDataSnap(QStringLiteral("10.255.255.1"), QString()));
    // Both requests of the test, connection and version, arrived at the stored address.
    EXPECT_EQ(servidor.http().requests().size(), 2u);
    // Digits followed by a letter: the whole text has to be a number, and the leading 80 is not
    // taken as the port.
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QStringLiteral("80a"));
    EXPECT_EQ(mensagemDe([] { TestaConexaoDataSnap(QString(), QString()); }),
              QStringLiteral("'80a' não é um valor inteiro válido"));
    // The count is still two, so the port was refused before anything was sent.
    EXPECT_EQ(servidor.http().requests().size(), 2u);
}

TEST_F(DataSnapTest, EnvioECancelamentoPeloServidor)
{
    const int id = gravaVenda();
    statusOk();
    // The sale and the number 3 travel as the last two parts of the path, checked below.
    EXPECT_TRUE(EnviaCFeServidor(id, 3));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("CFe SAT emitido com sucesso.")}));
    EXPECT_EQ(hook->entries().back().kind, platform::MessageKind::Information);
    // The status is read from the database, so the test shows that the sale was really recorded
    // and not just that a message appeared.
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("06000"));
    EXPECT_EQ(servidor.http().requests().back().path,
              QStringLiteral("/datasnap/rest/TMetodosServidor/Sat_EnviaCFe/%1/3").arg(id).toUtf8());

    // the archive copy of the authorised sale writes the sale row: it ends before the cancellation
    esperaEnvios();
    // Empties the list so that the comparison after the cancellation sees its message alone.
    hook->clear();
    EXPECT_TRUE(CancelaCFeServidor(id));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("07000"));
    EXPECT_EQ(
        mensagens(),
        QStringList({QStringLiteral("07000 - Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.")}));

    // a refusal comes back as an error with the device's text
    hook->clear();
    // A new sale, as the first one is already authorised and cancelled.
    const int outra = gravaVenda();
    statusOk();
    standin.responder("EnviarDadosVenda",
                      QStringLiteral("{sessao}|06010|1234|Erro de validação do conteúdo.|||"));
    EXPECT_FALSE(EnviaCFeServidor(outra, 3));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("06010 (1234) - Erro de validação do conteúdo.")}));
    EXPECT_EQ(hook->entries().back().kind, platform::MessageKind::Error);
}

TEST_F(DataSnapTest, ServidorForaDoArLixoOuRespostaGrandeDemais)
{
    // The server answers, but with something unreadable. This gets a message of its own, different
    // from the one for a server that cannot be reached.
    servidor.modo = ServidorSatStandin::Modo::Lixo;
    EXPECT_EQ(mensagemDe([] { EnviaCFeServidor(1, 1); }),
              QStringLiteral("O servidor do SAT compartilhado não respondeu corretamente."));
    // An answer that is too large is treated like a failed connection, and the message names the
    // server's address.
    servidor.modo = ServidorSatStandin::Modo::Enorme;
    EXPECT_TRUE(mensagemDe([] {
                    EnviaCFeServidor(1, 1);
                }).startsWith(QStringLiteral("Não foi possível se comunicar com o servidor 127.0.0.1")));
    int livre = 0;
    {
        // Opened just to obtain a port number. It is closed at the end of this block, so by the
        // time of the call nothing listens there and the connection is refused.
        test::HttpsStandIn fechado(test::HttpsStandIn::Protocolo::Http);
        livre = fechado.port();
    }
    empresa(QStringLiteral("SAT"), QStringLiteral("SERVERPORTA"), QString::number(livre));
    EXPECT_TRUE(mensagemDe([] {
                    CancelaCFeServidor(1);
                }).startsWith(QStringLiteral("Não foi possível se comunicar com o servidor 127.0.0.1")));
    // These failures reach the caller as exceptions; the client itself shows no message.
    EXPECT_EQ(mensagens(), QStringList());
}

// The issued-sales resend loop sends a CF-e left unsent through the server when the device is on another
// computer (the answer not shown), and through the device here when it is attached to this station.
TEST_F(DataSnapTest, ReenvioDeCFePeloServidorOuPeloSatLocal)
{
    struct Caso
    {
        bool local;
        int caixa;
    };
    // Waits inside the resend loop return at once. The earlier sleeper is kept and put back at the
    // end, as it applies to the whole process.
    const platform::Sleeper anterior = platform::setSleeper([](std::chrono::milliseconds) {});
    // Register 3 goes through the server and register 1 through the device here. The 3 comes back
    // as the last part of the path checked below.
    for (const Caso &caso : {Caso{false, 3}, Caso{true, 1}}) {
        SCOPED_TRACE(caso.local);
        pos::TCFeDados::bSatLocal = caso.local;
        const int id = gravaVenda();
        statusOk();
        // The count before the sending. The list keeps growing over both rows, so only the
        // difference tells whether this row used the server.
        const size_t pedidos = servidor.http().requests().size();
        hook->clear();
        pos::TDocumentoReenvio d;
        d.idNFVenda = id;
        d.numero = QString::number(id);
        d.modelo = QStringLiteral("59");
        pos::TReenvioNFCe envio(conexao());
        envio.caixa = caso.caixa;
        // The result counts the documents sent: one was given and one went out.
        EXPECT_EQ(envio.Executa({d}), 1);
        EXPECT_TRUE(envio.Falhas.isEmpty()) << envio.Falhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_SAT where ID_NFVENDA = %1").arg(id)),
                  QStringLiteral("06000"));
        if (caso.local) {
            // With the device attached here, the server must not have been asked at all.
            EXPECT_EQ(servidor.http().requests().size(), pedidos);
        } else {
            // Makes certain that a new request exists; otherwise back() would show one from
            // earlier.
            ASSERT_GT(servidor.http().requests().size(), pedidos);
            EXPECT_EQ(servidor.http().requests().back().path,
                      QStringLiteral("/datasnap/rest/TMetodosServidor/Sat_EnviaCFe/%1/3").arg(id).toUtf8());
            EXPECT_EQ(mensagens(), QStringList());
        }
        // The archive copy of this sale has to finish before the next row works with the same
        // database.
        esperaEnvios();
    }
    // bSatLocal is a static member and outlives the test, so it is set back to true for those that
    // follow.
    pos::TCFeDados::bSatLocal = true;
    platform::setSleeper(anterior);
}

// A method's output texts are emptied before the call, so an answer that cannot be read leaves none of
// an earlier call's text behind.
TEST_F(DataSnapTest, TextosDeSaidaEsvaziadosAntesDaChamada)
{
    // Obtained once for all the calls and released by FinalizaClientDataSnap at the end.
    TMetodosServidorClient *cliente = IniciaClientDataSnap();
    servidor.modo = ServidorSatStandin::Modo::Lixo;
    // Each entry fixes the other arguments of one method and leaves the output text open, so the
    // loop below can treat different signatures alike.
    const std::vector<std::function<void(TMetodosServidorClient &, QString &)>> chamadas = {
        [](TMetodosServidorClient &c, QString &r) { c.Sat_EnviaCFe(1, 1, r); },
        [](TMetodosServidorClient &c, QString &r) { c.Sat_CancelaCFe(1, r); },
        [](TMetodosServidorClient &c, QString &r) { c.ImprimeNFCeTeste(QStringLiteral("x"), r); },
        [](TMetodosServidorClient &c, QString &r) { c.ReImprimeNota(1, QStringLiteral("x"), r); },
        [](TMetodosServidorClient &c, QString &r) { c.Brask_ImprimeItensTeste(QStringLiteral("x"), r); },
        [](TMetodosServidorClient &c, QString &r) {
            c.Brask_ImprimeRelatorioItens(QStringLiteral("l"), QStringLiteral("x"), r);
        },
        [](TMetodosServidorClient &c, QString &r) { c.Brask_LimpaPreVenda(1, r); },
        [](TMetodosServidorClient &c, QString &r) {
            c.Brask_GravaItens(1, 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), r);
        },
        [](TMetodosServidorClient &c, QString &r) { c.Brask_CancelaItem(1, r); },
        [](TMetodosServidorClient &c, QString &r) { c.Brask_GravaCliente(1, 1, r); },
        [](TMetodosServidorClient &c, QString &r) {
            // The copies start with the old text in r and cliente starts at 7, so empty texts and
            // a zero prove that the call reset them.
            QString desc = r, titulo = r, nome = r, funcionario = r;
            int cliente = 7;
            try {
                // The exception is caught here and not left to the loop, because the checks of the
                // extra outputs have to run after the failed call.
                c.Brask_AbreMesa(QStringLiteral("1"), 1, desc, titulo, cliente, nome, funcionario, r);
            } catch (const EDataSnap &) {
            }
            EXPECT_TRUE(desc.isEmpty() && titulo.isEmpty() && nome.isEmpty() && funcionario.isEmpty());
            EXPECT_EQ(cliente, 0);
        },
    };
    for (size_t i = 0; i < chamadas.size(); ++i) {
        SCOPED_TRACE(i);
        // Filled again for each call, so a text emptied by one method cannot hide another that
        // leaves it untouched.
        QString retorno = QStringLiteral("de antes");
        try {
            chamadas[i](*cliente, retorno);
        } catch (const EDataSnap &) {
        }
        // The exception itself is not examined; what counts is that the old text is gone although
        // no answer could be read.
        EXPECT_TRUE(retorno.isEmpty()) << retorno.toStdString();
    }
    FinalizaClientDataSnap();
}
