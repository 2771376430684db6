// The NFC-e of a recorded sale at the tax-authority stand-in: authorised and stored, the answers and their
// guidance, a lost connection, a lost answer recovered by the query, and two stations on one sale.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <QFile>
#include <QThread>

#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/core/scramble.h"
#include "platform/db/active_transactions.h"
#include "platform/ini/ini_file.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "standins/https_standin.h"
#include "standins/loopback.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using pos::EGeracaoNFCe;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Gives the text of the exception thrown by f, or an empty string when f returns normally, so
// tests compare with an empty text to state that nothing was thrown. Exceptions not derived from
// std::exception pass through.
QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The feature use goes to this test's connection, for this test only: a later test running two stations
// on two threads must not have one station's use written on the other's connection.
class UsoRecursoNaConexao
{
public:
    // setRegistroUsoRecurso returns the recorder it replaces, so an idle one is set just to get
    // hold of the current one. This happens in the initialiser, before the body installs the
    // recorder for this connection; the other way round, the saved value would be the new one.
    UsoRecursoNaConexao() : m_anterior(shared::setRegistroUsoRecurso([](int, int, int) {}))
    {
        shared::InstalaRegistroUsoRecurso(&conexao());
    }
    ~UsoRecursoNaConexao() { shared::setRegistroUsoRecurso(m_anterior); }

private:
    shared::RegistroUsoRecurso m_anterior;
};

// The coalesce turns the null sum of an empty selection into 0.
int usosDoRecurso117()
{
    return Valor(conexao(),
                 QStringLiteral("select coalesce(sum(QUANTIDADE), 0) from TB_USO_RECURSO_MODULO where "
                                "ID_RECURSO = 117"))
        .toInt();
}

// A plain TCP server on 127.0.0.1 that reads the start of each request and resets the connection.
class ServidorQueRedefine
{
public:
    ServidorQueRedefine()
    {
        // The thread starts only if the socket is listening; otherwise porta() answers 0 and the
        // test stops at its own assertion.
        m_fd = test::listenLoopback(8, m_porta);
        if (m_fd >= 0)
            m_thread = std::thread([this] { atende(); });
    }
    ~ServidorQueRedefine()
    {
        // The order matters: the flag is raised first, then shutdown wakes the thread blocked in
        // accept, and only then is it joined. Joining first would wait for a connection that may
        // not come.
        m_parar = true;
        if (m_fd >= 0) {
            ::shutdown(m_fd, SHUT_RDWR);
            ::close(m_fd);
        }
        // A std::thread destroyed while still joinable ends the process, and the thread uses
        // members of this object, so it must have finished before they go.
        if (m_thread.joinable())
            m_thread.join();
    }
    int porta() const { return m_fd >= 0 ? m_porta : 0; }

private:
    void atende()
    {
        while (!m_parar) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            char buffer[512];
            (void)::recv(c, buffer, sizeof buffer, 0);
            // Linger switched on with a time of zero makes close send a reset instead of an
            // orderly end, which is what the client has to see.
            const linger l{1, 0};
            ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::close(c);
        }
    }
    int m_fd = -1;
    int m_porta = 0;
    // Atomic because the test's thread writes it while the server's thread reads it.
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

} // namespace

TEST_F(EnvioNFCeTest, AutorizadaEmHomologacaoGravaORetornoENaoMexeNoEstoque)
{
    // Declared first so that the recorder is in place for both sends and is put back even if an
    // assertion leaves the test early.
    const UsoRecursoNaConexao uso;
    const int id = gravaVenda();
    const QString antes = estoque(1);
    auto n = nfce();
    ASSERT_TRUE(n->EnviarNFCe(id));
    const QStringList linha = Linhas(
        conexao(),
        QStringLiteral("select STATUS, PROTOCOLO, STATUS_DES, EMISSAO, HR_EMISSAO, DATA_HORA from TB_NFE "
                       "where ID_NFVENDA = %1")
            .arg(id));
    ASSERT_EQ(linha.size(), 1);
    // Linhas joins the columns with "|", so the positions below follow the order of the select: 0
    // is STATUS, 3 is EMISSAO, 5 is DATA_HORA. Reordering the select means renumbering them.
    const QStringList c = linha.front().split(QLatin1Char('|'));
    EXPECT_EQ(c.at(0), QStringLiteral("100"));
    EXPECT_FALSE(c.at(1).isEmpty());
    EXPECT_EQ(c.at(2), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(c.at(3), n->dEmissao.toString(QStringLiteral("dd/MM/yyyy")));
    // Only the first eight characters are compared, hh:mm:ss, since the column's text may go on
    // with fractions of a second.
    EXPECT_EQ(c.at(4).left(8), n->hEmissao.toString(QStringLiteral("hh:mm:ss")));
    EXPECT_TRUE(QDateTime::fromString(c.at(5), QStringLiteral("dd/MM/yyyy hh:mm:ss")).isValid())
        << c.at(5).toStdString();
    // Authorised, but in homologation, so the stock does not move.
    EXPECT_EQ(estoque(1), antes);

    const QString k = chave(id);
    ASSERT_EQ(k.size(), 44);
    const QByteArray recebido = sefaz->receivedNFe(k);
    ASSERT_FALSE(recebido.isEmpty());
    // The saved file wraps the document in nfeProc, so only its NFe element can equal the bytes
    // the authority received.
    EXPECT_EQ(elementoNFe(arquivo(k)), recebido);
    EXPECT_TRUE(arquivo(k).contains("<nfeProc"));
    EXPECT_EQ(usosDoRecurso117(), 1);
    // A second authorised sale leaves the feature recorded once.
    ASSERT_TRUE(nfce()->EnviarNFCe(gravaVenda()));
    EXPECT_EQ(usosDoRecurso117(), 1);
}

// The authorised document reaches the document archive as it was signed: the NFe the authority received,
// byte for byte, with its key.
TEST_F(EnvioNFCeTest, AutorizadaChegaAoArquivoDeDocumentos)
{
    test::HttpsStandIn arquivoDocs;
    ASSERT_TRUE(arquivoDocs.isRunning());
    // The archive answers each upload with an empty JSON list; the request itself is what the test
    // examines.
    arquivoDocs.setHandler([](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.body = "[]";
        return a;
    });
    {
        // The upload opens a connection of its own from the installation's settings: the data folder's.
        QFile dados(test::TestDatabase::instance().folder() + QStringLiteral("/tavil.ini"));
        QFile programaIni(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(dados.open(QIODevice::ReadOnly) && programaIni.open(QIODevice::Append));
        // The line break in front keeps the first section header of the appended text from being
        // glued to the last line already in the file.
        programaIni.write("\r\n" + dados.readAll());
        programaIni.close();
        platform::IniFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        // (the data folder names its database from itself: from this folder it is named by its path)
        ASSERT_TRUE(ini.WriteString(QStringLiteral("FB"), QStringLiteral("DATABASE"),
                                    test::TestDatabase::instance().databasePath()));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_HOMOLOGACAO"),
                                    arquivoDocs.baseUrl() + QStringLiteral("/homolog/rpc/v1/")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_HOMOLOGACAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("TokenHomologacao9"))));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), arquivoDocs.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The upload needs both this acceptance mark and the parameter below. Both are database-wide
    // and are reset further down.
    Executa(conexao(), QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("API_ENVIO_NFCE"), QStringLiteral("S"), {},
                                        0, true));
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    // The result is kept and asserted only after the settings are restored, because a failing
    // ASSERT leaves the test at once and would leave the upload switched on for the tests that
    // follow.
    const bool chegou = arquivoDocs.waitForRequests(1, 60000);
    // The upload outlives EnviarNFCe, so the test polls until none is in progress, for at most
    // 6000 rounds of 10 ms, about a minute. Changing the settings earlier could disturb an upload
    // still running.
    for (int i = 0; i < 6000 && fiscal::EnviosXmlEmAndamento() > 0; ++i)
        QThread::msleep(10);
    Executa(conexao(), QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = null"));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("API_ENVIO_NFCE"), QStringLiteral("N"), {},
                                        0, true));
    ASSERT_TRUE(chegou);
    const QString k = chave(id);
    const QByteArray recebido = sefaz->receivedNFe(k);
    ASSERT_FALSE(recebido.isEmpty());
    const auto pedidos = arquivoDocs.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    QByteArray xml;
    QByteArray chaveEnviada;
    // The parts are picked by name, so their order in the request does not matter.
    for (const auto &parte : pedidos.front().parts) {
        if (parte.name == "file")
            xml = parte.data;
        else if (parte.name == "docKey")
            chaveEnviada = parte.data;
    }
    EXPECT_EQ(chaveEnviada, k.toLatin1());
    // The archive must get the signed bytes: a document written out anew could differ from the one
    // received and no longer match its signature.
    EXPECT_EQ(elementoNFe(xml), recebido);
}

TEST_F(EnvioNFCeTest, EmProducaoOEstoqueSaiUmaVez)
{
    ambiente(QStringLiteral("1"));
    const int id = gravaVenda();
    ASSERT_EQ(estoque(1), QStringLiteral("100"));
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    // Sent again (another station's list): nothing goes out, the stock stays.
    const size_t recepcoes = sefaz->receptions().size();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    EXPECT_EQ(sefaz->receptions().size(), recepcoes);
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
}

// An answer of 150 counts as authorised and is stored as "100". The refusals 302 and 999 are
// raised with their code in the text and stored under that same code.
TEST_F(EnvioNFCeTest, RespostasDaSefaz)
{
    struct Caso
    {
        int cStat;
        bool autorizada;
        const char *status;
    };
    for (const Caso &caso : {Caso{150, true, "100"}, Caso{302, false, "302"}, Caso{999, false, "999"}}) {
        SCOPED_TRACE(caso.cStat);
        const int id = gravaVenda();
        test::SefazAuthorisationScript script;
        script.nfceCsc = kCSCEnvio;
        // The answer is tied to the document's key, which exists since the recording. A new sale
        // per case keeps an earlier status from deciding the next one.
        script.keyStatus[chave(id)] = caso.cStat;
        sefaz->authorisation(script);
        auto n = nfce();
        if (caso.autorizada) {
            EXPECT_TRUE(n->EnviarNFCe(id));
        } else {
            const QString erro = erroDe([&] { n->EnviarNFCe(id); });
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Rejeição: código %1").arg(caso.cStat)))
                << erro.toStdString();
        }
        EXPECT_EQ(status(id), QString::fromLatin1(caso.status));
    }
}

TEST_F(EnvioNFCeTest, IntermediadorPerguntaGravaEReenvia)
{
    const int id = gravaVenda();
    test::SefazAuthorisationScript script;
    script.nfceCsc = kCSCEnvio;
    // Every send of this key is answered with 434, so the resend is refused as well and the
    // refusal finally reaches the caller.
    script.keyStatus[chave(id)] = 434;
    sefaz->authorisation(script);
    auto hook = test::RecordingMessageHook::install();
    // The replies are used in order. The first, Yes, stores "S" and sends again; after the second
    // 434 the No ends the exchange. That makes two questions and two receptions.
    hook->answers = {platform::AnswerYes, platform::AnswerNo};
    const QString erro = erroDe([&] { nfce()->EnviarNFCe(id); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Rejeição: código 434"))) << erro.toStdString();
    ASSERT_EQ(hook->entries().size(), 2u);
    EXPECT_TRUE(hook->entries().at(0).text.startsWith(QStringLiteral(
        "Conforme Nota Técnica 2020.006 - v.1.00 é necessário enviar os dados do intermediador")));
    EXPECT_EQ(hook->entries().at(0).caption, QStringLiteral("NFe"));
    // The stored choice stays although the resend was refused too.
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE_DADOS_INTERMEDIADOR")),
              QStringLiteral("S"));
    EXPECT_EQ(sefaz->receptions().size(), 2u);
}

// 435 (the intermediary's data sent where they must not be): Yes stores "N" and sends again; No stores
// nothing, sends nothing more and raises the refusal.
TEST_F(EnvioNFCeTest, Intermediador435PerguntaENaoEnviaMaisOsDados)
{
    struct Caso
    {
        int resposta;
        const char *gravado;
        size_t envios;
    };
    for (const Caso &caso : {Caso{platform::AnswerYes, "N", 2u}, Caso{platform::AnswerNo, "S", 1u}}) {
        SCOPED_TRACE(caso.gravado);
        // Put back to "S" in each round, because the Yes round leaves "N" behind and the No round
        // must show that the value was left untouched.
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_DADOS_INTERMEDIADOR"),
                                            QStringLiteral("S"), {}, 0, true));
        const int id = gravaVenda();
        test::SefazAuthorisationScript script;
        script.nfceCsc = kCSCEnvio;
        script.keyStatus[chave(id)] = 435;
        sefaz->authorisation(script);
        const size_t antes = sefaz->receptions().size();
        auto hook = test::RecordingMessageHook::install();
        // The second reply is needed only in the Yes round, where the resend is refused again and
        // asks once more.
        hook->answers = {caso.resposta, platform::AnswerNo};
        const QString erro = erroDe([&] { nfce()->EnviarNFCe(id); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Rejeição: código 435"))) << erro.toStdString();
        ASSERT_FALSE(hook->entries().empty());
        EXPECT_TRUE(hook->entries().front().text.startsWith(
            QStringLiteral("Deseja não enviar os dados do intermediador ao emitir o documento?")));
        // One question follows each refused send, so the number of questions equals the number of
        // sends: two after Yes, one after No.
        EXPECT_EQ(hook->entries().size(), caso.envios);
        EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE_DADOS_INTERMEDIADOR")),
                  QString::fromLatin1(caso.gravado));
        EXPECT_EQ(sefaz->receptions().size() - antes, caso.envios);
    }
}

TEST_F(EnvioNFCeTest, ConexaoCaidaLevantaErroInternoParaOFechamento)
{
    const int id = gravaVenda();
    test::SefazAnswer queda;
    queda.kind = test::SefazAnswer::Kind::Dropped;
    // The connection is dropped in place of an answer, so the send cannot know what became of the
    // document and the row keeps no status.
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {queda});
    const QString erro = erroDe([&] { nfce()->EnviarNFCe(id); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Erro Interno"))) << erro.toStdString();
    EXPECT_EQ(status(id), QString());

    // The closing's automatic entry asks and opens a row for this station alone.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_AUTOCONTINGENCIA"),
                                        QStringLiteral("S"), {}, 0, true));
    auto hook = test::RecordingMessageHook::install();
    // The text passed in is the one the failed send really produced, which ties the wording of the
    // send's error to what the automatic entry recognises.
    EXPECT_TRUE(pos::EntraContingenciaAutomatica(conexao(), erro, 3, QStringLiteral("4242")));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries().front().text.startsWith(
        QStringLiteral("Não foi possível emitir a NFC-e.\rDeseja alterar automaticamente para emissão em "
                       "contingência?\rMensagem do sistema: \r\r")));
    // A null DT_HR_SAIDA marks the open contingency. The 3 and the 4242 are the employee and the
    // disk serial from the call, which bind the row to this station.
    EXPECT_EQ(
        Linhas(conexao(), QStringLiteral("select MOTIVO, ID_FUNCIONARIO, SERIAL_HD from TB_NFCE_CONTING "
                                         "where DT_HR_SAIDA is null")),
        QStringList{QStringLiteral("Dificuldades com conexão com o serviço da NFC-e.|3|4242")});
    // Already in contingency: no question.
    EXPECT_FALSE(pos::EntraContingenciaAutomatica(conexao(), erro, 3, QStringLiteral("4242")));
    // Still the one entry from before: the second call returned False without asking.
    EXPECT_EQ(hook->entries().size(), 1u);
}

// "Erro Interno: 0" (the authority answered with an HTTP failure): the status service decides.
TEST_F(EnvioNFCeTest, FalhaHttpConsultaOStatusDoServico)
{
    QStringList janelas;
    // The window opens once the send's transaction has ended.
    fiscal::DefineJanelaInformacoes([&](const QString &texto, const QString &) {
        janelas << texto;
        // A window left open inside a transaction would hold the sale's locks for as long as the
        // user takes to close it.
        EXPECT_TRUE(platform::db::ActiveWriteTransactionsOfThisThread().empty());
    });
    test::SefazAnswer falha;
    falha.kind = test::SefazAnswer::Kind::Http500Fault;
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {falha});
    const int id = gravaVenda();
    auto hook = test::RecordingMessageHook::install();
    // The status service has not been scripted yet and reports no stoppage, so the send answers
    // False with neither window nor message.
    EXPECT_FALSE(nfce()->EnviarNFCe(id));
    EXPECT_TRUE(janelas.isEmpty());
    EXPECT_TRUE(hook->entries().empty());

    test::SefazAnswer parado;
    // With 108 the service itself reports that it is stopped, and now the same failed send opens
    // the information window.
    parado.cStat = 108;
    parado.xMotivo = QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)");
    sefaz->script(QStringLiteral("NFeStatusServico4"), {parado});
    EXPECT_FALSE(nfce()->EnviarNFCe(id));
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_TRUE(janelas.front().contains(
        QStringLiteral("Caso seu estado estiver indisponível tente novamente emitir a NFCe em 30 minutos.")));
    // The callback refers to the local list, so it must be removed before the test ends.
    fiscal::DefineJanelaInformacoes({});
    // The service's answer comes back as code, hyphen and reason; here it is still the 108
    // scripted above.
    EXPECT_EQ(nfce()->ConsultarServidorNFCe(),
              QStringLiteral("108 - Serviço Paralisado Momentaneamente (curto prazo)"));
}

// The connection reset while sending (the "12031" of the Windows transport): the status service decides,
// in operation (107) the send answers False quietly, stopped (108) the information window opens.
TEST_F(EnvioNFCeTest, ConexaoRedefinidaConsultaOStatusDoServico)
{
    ServidorQueRedefine servidor;
    ASSERT_NE(servidor.porta(), 0);
    {
        platform::IniFile servicos(programa.filePath(QStringLiteral("FscNFeServicos.ini")));
        ASSERT_TRUE(servicos.WriteString(
            QStringLiteral("NFCe_SP_H"), QStringLiteral("NfeAutorizacao_4.00"),
            QStringLiteral("http://127.0.0.1:%1/ws/NFeAutorizacao4").arg(servidor.porta())));
        ASSERT_TRUE(servicos.UpdateFile());
    }
    QStringList janelas;
    fiscal::DefineJanelaInformacoes([&](const QString &texto, const QString &) { janelas << texto; });
    struct Caso
    {
        int cStat;
        int janelas;
    };
    for (const Caso &caso : {Caso{107, 0}, Caso{108, 1}}) {
        SCOPED_TRACE(caso.cStat);
        janelas.clear();
        test::SefazAnswer servico;
        servico.cStat = caso.cStat;
        servico.xMotivo = caso.cStat == 107
                              ? QStringLiteral("Serviço em Operação")
                              : QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)");
        sefaz->script(QStringLiteral("NFeStatusServico4"), {servico});
        const int id = gravaVenda();
        auto n = nfce();
        auto hook = test::RecordingMessageHook::install();
        // Starts as true so that the check for False below proves the send answered, and not
        // merely that the variable was never assigned.
        bool r = true;
        const QString erro = erroDe([&] { r = n->EnviarNFCe(id); });
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_FALSE(r);
        // The cause is kept in sErro even though the send neither throws nor shows a message; a
        // caller that wants to explain the False has to read it there.
        EXPECT_TRUE(n->sErro.contains(QStringLiteral("A conexão com o servidor foi redefinida")))
            << n->sErro.toStdString();
        EXPECT_TRUE(hook->entries().empty());
        EXPECT_EQ(janelas.size(), caso.janelas);
        // No answer about the document was received, so its row stays without a status and the
        // sale can be sent again.
        EXPECT_EQ(status(id), QString());
    }
    fiscal::DefineJanelaInformacoes({});
}

TEST_F(EnvioNFCeTest, RespostaPerdidaDuplicidadeTomaOProtocoloEMoveEstoqueUmaVez)
{
    const UsoRecursoNaConexao uso;
    ambiente(QStringLiteral("1"));
    const int id = gravaVenda();
    test::SefazAnswer queda;
    queda.kind = test::SefazAnswer::Kind::Dropped;
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {queda, test::SefazAnswer{}});
    // The resend is built seconds later: another emission time, so another document under the same key.
    const QDate hoje = QDate::currentDate();
    {
        auto primeira = nfce();
        // The clock is fixed at 10:00:00 here and at 10:00:07 for the resend, so the two documents
        // are certain to differ whatever the speed of the machine.
        primeira->Relogio = [&] { return QDateTime(hoje, QTime(10, 0, 0)); };
        EXPECT_TRUE(erroDe([&] { primeira->EnviarNFCe(id); }).contains(QStringLiteral("Erro Interno")));
    }
    // The authority has the document, but the station does not know it yet, so nothing has left
    // the stock.
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    // Read before the resend, because the later comparison needs the document as the first send
    // saved it.
    const QByteArray primeiro = arquivo(chave(id));
    ASSERT_FALSE(primeiro.isEmpty());

    // Sent again: the authority answers that it holds the document; its situation is queried at once, so
    // the sale is authorised with the first send's protocol and its stock moves, nothing told as failed.
    auto n = nfce();
    n->Relogio = [&] { return QDateTime(hoje, QTime(10, 0, 7)); };
    auto hook = test::RecordingMessageHook::install();
    bool enviada = false;
    const QString erro = erroDe([&] { enviada = n->EnviarNFCe(id); });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(enviada);
    // The sale ends with the 100 of the first document, not with the duplicity code the resend
    // received.
    EXPECT_EQ(n->sStatusRetorno, QStringLiteral("100"));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const auto recebidos = sefaz->requests();
    ASSERT_FALSE(recebidos.empty());
    // The last request is the query by key, made within the same call to EnviarNFCe.
    EXPECT_EQ(recebidos.back().service, QStringLiteral("NFeConsultaProtocolo4"));
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_FALSE(
        Valor(conexao(), QStringLiteral("select PROTOCOLO from TB_NFE where ID_NFVENDA = %1").arg(id))
            .isEmpty());
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    // The feature use of an authorised NFC-e, as on a first answer of 100.
    EXPECT_EQ(usosDoRecurso117(), 1);
    // The document kept is still the one the authority authorised, now with its protocol.
    const QByteArray documento = primeiro.mid(primeiro.indexOf("<NFe"));
    const QByteArray kept = arquivo(chave(id));
    // documento starts at "<NFe" and is cut 6 characters after the start of "</NFe>", so the
    // element is compared with its closing tag. Had the resend's document been kept, its emission
    // time of 10:00:07 would make this fail.
    EXPECT_TRUE(kept.contains(documento.left(documento.indexOf("</NFe>") + 6)));
    EXPECT_TRUE(kept.contains("<protNFe"));

    // A later query finds it authorised and moves nothing again.
    EXPECT_EQ(nfce()->ConsultaNFCe(chave(id), id), QString());
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
}

// What follows the authorisation fails after the stock moved: the stock goes back, the answer stays "100"
// with the stock owed, the cashier is told, a resend sends nothing, and the query moves the stock once.
TEST_F(EnvioNFCeTest, FalhaDepoisDaAutorizacaoMantem100EAConsultaConserta)
{
    const AutorizadaSemEstoque a = autorizadaSemEstoque();
    // The authorisation cannot be taken back by a local failure, so the send answers True and
    // raises nothing. The failure shows only in the message and in the stock mark.
    EXPECT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
    EXPECT_TRUE(a.enviada);
    EXPECT_EQ(a.mensagens, QStringList{QStringLiteral(
                               "A NFC-e foi autorizada pela SEFAZ, mas não foi possível movimentar o "
                               "estoque da venda.\rUtilize a consulta da NFC-e para atualizar a "
                               "situação.")});
    EXPECT_EQ(status(a.id), QStringLiteral("100"));
    // The stock had moved when the feature record failed; 100 shows that the move was undone.
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(estoquePendente(a.id), QStringLiteral("S"));
    EXPECT_FALSE(arquivo(chave(a.id)).isEmpty());

    const size_t recepcoes = sefaz->receptions().size();
    // A resend finds the sale authorised and stops there. It does not settle the owed stock; that
    // is left to the query.
    ASSERT_TRUE(nfce()->EnviarNFCe(a.id));
    EXPECT_EQ(sefaz->receptions().size(), recepcoes);
    EXPECT_EQ(estoque(1), QStringLiteral("100"));

    // By now the helper has put the ordinary recorder back, so the move can complete and the mark
    // is cleared.
    nfce()->ConsultaNFCe(chave(a.id), a.id);
    EXPECT_EQ(status(a.id), QStringLiteral("100"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    EXPECT_EQ(estoquePendente(a.id), QString());
    // With the mark gone a repeated query has nothing to settle, so the stock stays at 99 and does
    // not fall to 98.
    nfce()->ConsultaNFCe(chave(a.id), a.id);
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
}

// The database refuses one item's stock write on an authorised sale: the failure is not silent. The
// authorisation stays "100" with the stock owed (none of the sale's items moved), the cashier is told, and
// the query moves the stock once the database takes it.
TEST_F(EnvioNFCeTest, EstoqueRecusadoPeloBancoNaVendaAutorizadaFicaDevido)
{
    ambiente(QStringLiteral("1"));
    const int id = gravaVenda();
    // The exception is created before the trigger that names it and dropped after it, since the
    // database refuses to drop an object still in use. "create or alter" also copes with one left
    // by an interrupted run.
    Executa(conexao(), QStringLiteral("create or alter exception E_TESTE_ESTOQUE 'falha forcada'"));
    Executa(conexao(),
            QStringLiteral("create or alter trigger TB_EST_PRODUTO_TESTE for TB_EST_PRODUTO before update as "
                           "begin if (NEW.ID_IDENTIFICADOR = 2) then exception E_TESTE_ESTOQUE; end"));
    bool enviada = false;
    QStringList mensagens;
    {
        auto hook = test::RecordingMessageHook::install();
        enviada = nfce()->EnviarNFCe(id);
        for (const auto &m : hook->entries())
            mensagens << m.text;
    }
    // Removed before the query below, which needs to write product 2 to settle the stock.
    Executa(conexao(), QStringLiteral("drop trigger TB_EST_PRODUTO_TESTE"));
    Executa(conexao(), QStringLiteral("drop exception E_TESTE_ESTOQUE"));
    EXPECT_TRUE(enviada);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "A NFC-e foi autorizada pela SEFAZ, mas não foi possível movimentar o "
                             "estoque da venda.\rUtilize a consulta da NFC-e para atualizar a situação.")});
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(estoquePendente(id), QStringLiteral("S"));
    // Product 2 alone is refused, yet all three stay at 100: the sale's stock moves as a whole or
    // not at all.
    for (int produto : {1, 2, 3})
        EXPECT_EQ(estoque(produto), QStringLiteral("100")) << produto;

    nfce()->ConsultaNFCe(chave(id), id);
    EXPECT_EQ(estoquePendente(id), QString());
    for (int produto : {1, 2, 3})
        EXPECT_EQ(estoque(produto), QStringLiteral("99")) << produto;
}

TEST_F(EnvioNFCeTest, DuasEstacoesNaMesmaVendaUmaMensagemUmDocumento)
{
    const int id = gravaVenda();
    auto outra = test::TestDatabase::instance().connect();
    {
        // The other connection holds the sale's issuing lock for this block. A send from the main
        // connection must then give up with the message and send nothing, instead of waiting or
        // issuing a second document.
        fiscal::TTravaEmissaoNFe trava(*outra, id);
        ASSERT_TRUE(trava.obtida());
        EXPECT_EQ(erroDe([&] { nfce()->EnviarNFCe(id); }), fiscal::MensagemEmissaoEmAndamento());
        EXPECT_TRUE(sefaz->receptions().empty());
    }
    // The lock ended with the block, so the station that held it can send.
    ASSERT_TRUE(nfce(outra.get())->EnviarNFCe(id));
    // The second station gets True because the sale is already authorised; the single reception
    // shows that no second document went out.
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    EXPECT_EQ(sefaz->receptions().size(), 1u);
}

TEST_F(EnvioNFCeTest, ConsultaComIdDaVendaReconstroiAChave)
{
    const int id = gravaVenda();
    const QString gravada = chave(id);
    test::TestDatabase::instance().connection();
    // Without the stored key the query is left with the sale's id, passed below as text where a
    // key is expected. The key it rebuilds must equal the recorded one digit for digit.
    Executa(conexao(), QStringLiteral("update TB_NFE set ID_NFE = null where ID_NFVENDA = %1").arg(id));
    nfce()->ConsultaNFCe(QString::number(id), id);
    EXPECT_EQ(chave(id), gravada);

    // A row marked 102 has its number voided. The query shows the message and stops before
    // contacting the authority, so neither the request count nor the status changes.
    Executa(conexao(), QStringLiteral("update TB_NFE set STATUS = '102' where ID_NFVENDA = %1").arg(id));
    auto hook = test::RecordingMessageHook::install();
    const size_t pedidos = sefaz->requests().size();
    nfce()->ConsultaNFCe(gravada, id);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries().front().text, QStringLiteral("Status indicando como inutilizada"));
    EXPECT_EQ(sefaz->requests().size(), pedidos);
    EXPECT_EQ(status(id), QStringLiteral("102"));
}

// The batch's receipt answer kept in the save folder under the document number written twice gives its
// receipt number to a row that has none; a row that has one keeps it.
TEST_F(EnvioNFCeTest, ConsultaGuardaOReciboDoLoteNaLinhaSemRecibo)
{
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    const auto recibo = [id] {
        return Valor(conexao(), QStringLiteral("select RECIBO from TB_NFE where ID_NFVENDA = %1").arg(id));
    };
    // The authorisation answered directly, with no receipt, so the row starts without one.
    ASSERT_EQ(recibo(), QString());
    const QString numero =
        Valor(conexao(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    const auto guardaResposta = [&](const QByteArray &nRec) {
        // The name repeats the document number: 12 would give "1212-rec.xml". Truncate lets the
        // second call replace the first answer in the same file.
        QFile f(pastaXML() + QStringLiteral("logNFCe/") + numero + numero + QStringLiteral("-rec.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                "<cStat>103</cStat><nRec>" +
                nRec + "</nRec></retEnviNFe>");
    };
    guardaResposta("351000000012345");
    nfce()->ConsultaNFCe(chave(id), id);
    EXPECT_EQ(recibo(), QStringLiteral("351000000012345"));
    // The 103 in the receipt file only says that the batch was received; it must not replace the
    // authorised status.
    EXPECT_EQ(status(id), QStringLiteral("100"));

    // A different receipt under the same name: the row already has a number, so the new one is
    // ignored.
    guardaResposta("359999999999999");
    nfce()->ConsultaNFCe(chave(id), id);
    EXPECT_EQ(recibo(), QStringLiteral("351000000012345"));
}

// A certificate from the store with no number and no file is refused. The document's query signs with the
// company's number the station read at start-up, as the status service does, and still takes the number an
// earlier installation kept in the parameter without the CNPJ; the status service takes only the station's.
TEST_F(EnvioNFCeTest, CertificadoNaoConfiguradoRecusadoPelaConsultaEPeloStatusDoServico)
{
    const QString semCertificado = QStringLiteral(
        "Certificado digital não configurado. Informe o certificado digital nas configurações da "
        "NFCe e tente novamente.");
    // This parameter and the static station value outlive the test, so both are saved here and put
    // back at the end.
    const QString parametroAntes = shared::LeParametro(conexao(), QStringLiteral("NUMCERTIFICADO"));
    const QString estacaoAntes = pos::TCFeDados::sNumCertificado;
    const int id = gravaVenda();
    // "0" selects the certificate store instead of a file, and the path below is cleared, so that
    // only a certificate number can satisfy the check.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE-CERT-REPOSITORIO"),
                                        QStringLiteral("0"), {}, 0, true));
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("NFCE-CERT-CAMINHO"), QString(), {}, 0, true));
    struct Caso
    {
        const char *parametro;
        const char *estacao;
        bool consultaRecusada;
        bool servicoRecusado;
    };
    // "ABC123" in the parameter alone lets the query pass and the service not; " 4F2A " at the
    // station satisfies both; blanks count as no number, so the last case is refused by both.
    for (const Caso &caso :
         {Caso{"ABC123", "", false, true}, Caso{"", " 4F2A ", false, false}, Caso{"", "   ", true, true}}) {
        SCOPED_TRACE(std::string(caso.parametro) + "|" + caso.estacao);
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NUMCERTIFICADO"),
                                            QString::fromLatin1(caso.parametro), {}, 0, true));
        pos::TCFeDados::sNumCertificado = QString::fromLatin1(caso.estacao);
        auto hook = test::RecordingMessageHook::install();
        // Only this exact text counts as the refusal. Another error, such as one from a
        // certificate number the store does not have, means the check was passed.
        EXPECT_EQ(erroDe([&] { nfce()->ConsultaNFCe(chave(id), id); }) == semCertificado,
                  caso.consultaRecusada);
        EXPECT_EQ(erroDe([&] { nfce()->ConsultarServidorNFCe(); }) == semCertificado, caso.servicoRecusado);
    }
    pos::TCFeDados::sNumCertificado = estacaoAntes;
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("NUMCERTIFICADO"), parametroAntes, {}, 0, true));
}

// The rows whose lines differ from the NF-e's read as they always did, and the NF-e's own rows add nothing.
TEST(DicasNFCe, LinhasPropriasDaNFCe)
{
    // A lookup that finds no product, for the rejections that do not concern an item.
    const auto nenhum = [](int) { return QString(); };
    const QString cadastros =
        QStringLiteral("[n]- Cadastro do Cliente[n]- Cadastro do Fornecedor[n]- Cadastro "
                       "do Emitente[n]- Cadastro da Transportadora");
    EXPECT_EQ(
        pos::DicasErroNFCe(QStringLiteral("Rejeição: fone inválido"), nenhum),
        QStringLiteral("[n][n]Telefone Incompleto ou Inválido (máximo 14 caracteres) - Confira e cadastre "
                       "de forma correta. (Telefone)") +
            cadastros + QStringLiteral("[n]"));
    // This line differs from the telephone one by its two blanks before the hyphen and its closing
    // certificate entry. The comparison is exact, so such details of the text must be kept.
    EXPECT_EQ(pos::DicasErroNFCe(QStringLiteral("Rejeição: CNPJ do contador inválido"), nenhum),
              QStringLiteral("[n][n]Dados Incompletos ou Inválidos  - Confira e cadastre de forma correta. "
                             "(CNPJ)") +
                  cadastros + QStringLiteral("[n]- Certificado Digital Incorreto"));
    EXPECT_EQ(pos::DicasErroNFCe(QStringLiteral("Rejeição: uCom inválido"), nenhum),
              QStringLiteral("[n][n]Dados Incompletos ou Inválidos - Confira e cadastre de forma correta. "
                             "(Unidade de Medida)[n]- Cadastro do Produto"));
    // These fragments belong to the NF-e alone. Here they give an empty text, so the rejection is
    // shown without hints.
    for (const char *soDaNFe :
         {"Rejeição: cProdANVISA inválido", "Rejeição: descANP não informado", "Rejeição: GLNn somatório",
          "Rejeicao: a Sefaz do destinatario nao permite "
          "contribuinte isento de inscricao estadual"})
        EXPECT_EQ(pos::DicasErroNFCe(QString::fromUtf8(soDaNFe), nenhum), QString()) << soDaNFe;
    const QString cfop = pos::DicasErroNFCe(QStringLiteral("Rejeição: CFOP de operação inválida"), nenhum);
    EXPECT_TRUE(cfop.startsWith(QStringLiteral("[n][n]Dados Incompletos ou Inválidos - Confira e cadastre de "
                                               "forma correta. (CFOP)[n]- Cadastro do Produto[n][n] CFOPs "
                                               "aceitos pela NFCe: [n]– 5.101: Venda de produção do "
                                               "estabelecimento[n]– 5.102: Venda de mercadoria de terceiros"
                                               "[n]– 5.103: ")))
        << cfop.toStdString();
    // This entry has a plain hyphen where its neighbours have a dash, and the text is matched
    // exactly, so evening out the list would break it.
    EXPECT_TRUE(cfop.contains(QStringLiteral("[n]- 5.104: Venda de mercadoria adquirida")));
    EXPECT_TRUE(
        cfop.contains(QStringLiteral("[n]– 5.667: Venda de combustível ou lubrificante a consumidor")));
    // The list holds only the CFOPs accepted for an NFC-e, and 5.401 must not appear in it.
    EXPECT_FALSE(cfop.contains(QStringLiteral("5.401")));
}

// A product that cannot be looked up leaves the NCM hint without its name; the failure text still comes.
TEST(DicasNFCe, ProdutoQueNaoSeLeNaoDerrubaAsDicas)
{
    // The return type is written out because the body only throws; left to deduction it would be
    // void and not fit a lookup that returns a QString.
    const auto falha = [](int) -> QString { throw std::runtime_error("conexão perdida"); };
    QString dicas;
    EXPECT_NO_THROW(dicas = pos::DicasErroNFCe(QStringLiteral("Rejeição: NCM inexistente [nItem:2]"), falha));
    // The gap between the line breaks is where the product's name would stand. The exception from
    // the lookup is swallowed, so the rejection still reaches the user.
    EXPECT_TRUE(dicas.startsWith(QStringLiteral("[n]O seguinte produto está com o NCM incorreto: \r   \r\r")))
        << dicas.toStdString();
}

TEST(DicasNFCe, TabelaDeFragmentos)
{
    // Only item 2 is known, so a hint bearing PRODUTO DOIS proves that the item number was read
    // from the rejection text.
    const auto produto = [](int item) { return item == 2 ? QStringLiteral("2 - PRODUTO DOIS") : QString(); };
    // One rejection can match several fragments. CNPJ and UF both occur here and both hints are
    // given, in the order of the table.
    const QString cnpjUf =
        pos::DicasErroNFCe(QStringLiteral("Rejeição: CNPJ do emitente e UF divergentes"), produto);
    const qsizetype cnpj = cnpjUf.indexOf(QStringLiteral("(CNPJ)"));
    const qsizetype uf = cnpjUf.indexOf(QStringLiteral("(Estado)[n]- Cadastro do Cliente"));
    // indexOf gives -1 when the text is absent. Checking the first position this way also keeps
    // the order check below from passing with the CNPJ hint missing.
    EXPECT_GE(cnpj, 0);
    EXPECT_GT(uf, cnpj);
    EXPECT_TRUE(
        cnpjUf.startsWith(QStringLiteral("[n][n]Dados Incompletos ou Inválidos  - Confira e cadastre de "
                                         "forma correta. (CNPJ)[n]- Cadastro do Cliente[n]- Cadastro do "
                                         "Fornecedor[n]- Cadastro do Emitente[n]- Cadastro da "
                                         "Transportadora[n]- Certificado Digital Incorreto")))
        << cnpjUf.toStdString();

    // The 2 in "[nItem:2]" is passed to the lookup, and the text it returns is placed in the hint
    // as it stands.
    EXPECT_EQ(
        pos::DicasErroNFCe(QStringLiteral("Rejeição: NCM inexistente [nItem:2]"), produto),
        QStringLiteral("[n]O seguinte produto está com o NCM incorreto: \r   2 - PRODUTO DOIS\r\r"
                       "-  Acesse o cadastro do produto no módulo Estoque.\r-  Altere o NCM para um código "
                       "Válido.\r-  Em caso de dúvida, consulte seu contador.\r"));
    // With no number after "nItem:" there is no product to look up, so the general NCM hint is
    // given instead.
    EXPECT_TRUE(
        pos::DicasErroNFCe(QStringLiteral("Rejeição: NCM inexistente [nItem:]"), produto)
            .startsWith(QStringLiteral("[n]Dados Incompletos ou Inválidos - Confira e cadastre de forma "
                                       "correta. (NCM)\r")));
    EXPECT_EQ(
        pos::DicasErroNFCe(QStringLiteral("Certificado Digital não encontrado!"), produto),
        QStringLiteral("[n]Verifique se o mesmo foi corretamente instalado e/ou encontra-se conectado em seu "
                       "computador"));
    // The fragment is matched as the authority writes it, with "diferenca" unaccented, and gives
    // its own hint about another access key.
    EXPECT_EQ(
        pos::DicasErroNFCe(QStringLiteral("Rejeição: Duplicidade de NF-e, com diferenca na Chave de Acesso"),
                           produto),
        QStringLiteral("[n][n]Nota fiscal já consta na base de dados da SEFAZ com outra chave de acesso, "
                       "provavelmente emitida em outro mês.[n]- Verifique com seu contador"));
    // The CFOP list closes the hint: 5.933 is its last entry and nothing is added after it.
    EXPECT_TRUE(
        pos::DicasErroNFCe(QStringLiteral("Rejeição: CFOP de operação inválida"), produto)
            .endsWith(QStringLiteral("– 5.933: Prestação de serviço tributado pelo ISSQN (Nota Fiscal "
                                     "conjugada)")));
    // A text that matches no fragment gives an empty result, not a general hint.
    EXPECT_EQ(pos::DicasErroNFCe(QStringLiteral("Rejeição: código 999"), produto), QString());
}
