// The correction letter and the cancellation of the issued fixture sale against the tax-authority stand-in.
#include <QDate>

#include <thread>

#include "eventos_teste.h"
#include "issuer/events/envio_eventos_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::issuer;
using tavil::test::eventos::EventosNFe;

namespace {

// Just the start of the message: the status and the reason follow it, so tests compare with
// startsWith.
const QString kNaoConfirmada = QStringLiteral("Atenção:\r\rCarta de Correção Eletrônica não confirmada.");
// The text shown for a letter that is too short; the limits themselves are 15 and 1000 characters,
// both inclusive by the wording.
const QString kLimites = QStringLiteral("Atenção:\r\rA Correção deve possuir no mínimo 15 e no máximo 1000 "
                                        "caracteres\rCorrija e tente novamente.");

class CartaCorrecao : public EventosNFe
{
};

// Gives the text of the latest letter sent, as it stands in the XML with entities left undecoded,
// or a null string when no request carries one.
QString correcaoEnviada(const test::SefazStandIn &sefaz)
{
    // Requests are kept in order of arrival, so the walk runs backwards to meet the second letter
    // before the first.
    for (auto it = sefaz.requests().rbegin(); it != sefaz.requests().rend(); ++it) {
        const QByteArray &m = it->message;
        // The 11 used below is the length of "<xCorrecao>"; the text runs from there up to the
        // closing tag.
        const int i = m.indexOf("<xCorrecao>");
        if (i >= 0)
            return QString::fromUtf8(m.mid(i + 11, m.indexOf("</xCorrecao>") - i - 11));
    }
    return {};
}

TEST_F(CartaCorrecao, LimitesSequenciasLoteECaracteresEspeciais)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    const TLinhaNFe l = linha();
    // Fourteen characters, one below the minimum; the same digits with a 5 added reach 15 and are
    // accepted further down. The 1001 letters are one above the maximum.
    EXPECT_EQ(EnviaCartaCorrecao(*shared::ConexaoPrincipal, l, QStringLiteral("12345678901234")),
              TDesfechoEventoNFe::TextoInvalido);
    EXPECT_EQ(hook->texts().value(0), kLimites);
    // The length is checked before anything is sent, so a refused text costs no request.
    EXPECT_EQ(pedidos("RecepcaoEvento"), 0);
    EXPECT_EQ(EnviaCartaCorrecao(*shared::ConexaoPrincipal, l, QString(1001, QLatin1Char('a'))),
              TDesfechoEventoNFe::TextoInvalido);

    const QString digitado = QStringLiteral("Peso \"bruto\" & <liq> nº 5");
    // Guards the sample itself: "º" must count as one character, and a source file read in the
    // wrong encoding would give another length.
    ASSERT_EQ(digitado.size(), 25);
    ASSERT_EQ(EnviaCartaCorrecao(*shared::ConexaoPrincipal, l, QStringLiteral("123456789012345")),
              TDesfechoEventoNFe::Gravado)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Concluído!"));
    ASSERT_EQ(EnviaCartaCorrecao(*shared::ConexaoPrincipal, l, digitado), TDesfechoEventoNFe::Gravado);
    // Quotes, "&", "<", ">" and "º" go out as blanks (the XML writer joins runs of blanks into one); the row
    // keeps them as typed.
    EXPECT_EQ(correcaoEnviada(*sefaz), QStringLiteral("Peso bruto liq n 5"));
    const std::vector<test::SefazEventRecord> log = sefaz->eventLog();
    // The two refused texts leave no event and use up no sequence number, so the accepted letters
    // are 1 and 2.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sequence, 1);
    EXPECT_EQ(log[1].sequence, 2);
    EXPECT_EQ(log[1].type, QStringLiteral("110110"));
    EXPECT_TRUE(log[1].batchSchemaValid) << qPrintable(log[1].batchSchemaMessage);
    EXPECT_EQ(log[1].author, QStringLiteral("11222333000181"));
    EXPECT_EQ(texto(QStringLiteral("select CORRECAO_D from TB_NFE_CCE where NSEQEVENTO = 2")), digitado);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from V_NFE_CCE where ID_NFE = '") + l.chave +
                       QStringLiteral("' and STATUS = '135' and AMBIENTE = '2' and NF_NUMERO = 123")),
              2);
    // The batch number is the current year followed by the row's ID padded to six digits: ID 2 in
    // 2026 gives 2026000002.
    const int id = texto(QStringLiteral("select ID_CORRECAO from TB_NFE_CCE where NSEQEVENTO = 2")).toInt();
    EXPECT_EQ(texto(QStringLiteral("select ID_LOTE from TB_NFE_CCE where NSEQEVENTO = 2")),
              QString::number(QDate::currentDate().year()) +
                  QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')));
}

// The letter must keep the ID it drew before sending. Reading the generator again after the answer
// would pick up a number that belongs to another station.
TEST_F(CartaCorrecao, GuardaOValorSorteadoMesmoQueOutraEstacaoSorteieOutro)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    const TLinhaNFe l = linha();
    test::SefazAnswer espera;
    // Holds the answer back until releaseHeld, which opens a window for the second station to draw
    // in.
    espera.holdUntilReleased = true;
    sefaz->script(QStringLiteral("NFeRecepcaoEvento4"), {espera});
    // Starts with a value other than Gravado, so the check at the end cannot pass unless the
    // thread has stored its result.
    TDesfechoEventoNFe desfecho = TDesfechoEventoNFe::Recusado;
    // The call blocks until the answer arrives, hence its own thread. It writes desfecho by
    // reference, which may be read only after the join.
    std::thread envio([&] {
        desfecho = EnviaCartaCorrecao(*shared::ConexaoPrincipal, l, QStringLiteral("Correção do peso bruto"));
    });
    // Waits up to 1000 times 10 ms, about ten seconds, for the request to arrive; by then the
    // letter has to have drawn its number.
    for (int i = 0; i < 1000 && pedidos("RecepcaoEvento") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Another station draws the next value while the letter waits for the authority.
    auto outra = test::TestDatabase::instance().connect();
    int depois = 0;
    {
        platform::db::Transaction t(*outra);
        // gen_id with step 1 moves the generator on and returns the new value. Firebird generators
        // stand outside transaction control, so the number is taken at once.
        platform::db::Query q(*outra, QStringLiteral("select gen_id(GEN_TB_NFE_CCE_ID, 1) from RDB$DATABASE"),
                              &t);
        q.open();
        depois = q.field(0).asInteger();
        t.commit();
    }
    // The release has to come before the join, which would otherwise wait for an answer still
    // being held. The assertions wait until after the join, because leaving the test with the
    // thread still joinable would end the program.
    sefaz->releaseHeld();
    envio.join();
    ASSERT_EQ(desfecho, TDesfechoEventoNFe::Gravado) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The letter drew n and the other station n + 1, so the stored ID is one less than depois.
    EXPECT_EQ(texto(QStringLiteral("select ID_CORRECAO from TB_NFE_CCE")).toInt(), depois - 1);
}

// With a CPF in the issuer table the author goes out with 11 digits. Status 136 counts as not
// confirmed here and writes no row.
TEST_F(CartaCorrecao, EmitenteCPFEnviaOnzeDigitosEStatus136NaoGrava)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    const TLinhaNFe l = linha();
    // Changed after the sale was issued, so the note's key still carries the earlier issuer
    // number.
    executa(QStringLiteral("update TB_EMITENTE set CNPJ = '123.456.789-09'"));
    test::SefazEventScript roteiro;
    roteiro.keyStatus[l.chave] = 136;
    sefaz->events(roteiro);
    EXPECT_EQ(EnviaCartaCorrecao(*shared::ConexaoPrincipal, l, QStringLiteral("Correção do peso bruto")),
              TDesfechoEventoNFe::NaoConfirmado);
    ASSERT_EQ(sefaz->eventLog().size(), 1u);
    // In the key the 14-digit issuer field starts at index 6, so index 9 gives its last 11 digits:
    // 11222333000181 would yield 22333000181. The expected author comes from the key and not from
    // the table.
    EXPECT_EQ(sefaz->eventLog()[0].author, l.chave.mid(9, 11));
    EXPECT_TRUE(hook->texts().last().startsWith(kNaoConfirmada + QStringLiteral("\r\r        136\r        ")))
        << qPrintable(hook->texts().last());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_CCE")), 0);
}

// No sale is issued first, so the row has no authorisation; the text is long enough, which leaves
// the status as the reason for refusal.
TEST_F(CartaCorrecao, NotaNaoAutorizadaRecusada)
{
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(
        EnviaCartaCorrecao(*shared::ConexaoPrincipal, linha(), QStringLiteral("Correção do peso bruto")),
        TDesfechoEventoNFe::Recusado);
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("Atenção:\r\rNFe não autorizada, não é possível enviar Carta "
                             "de Correção Eletrônica.\rEncontre a Nota Fiscal correta."));
    EXPECT_EQ(pedidos("RecepcaoEvento"), 0);
}

class Cancelamento : public EventosNFe
{
};

TEST_F(Cancelamento, AceitoGravaLiberaReceitasEConsultaDeixa101)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    const TLinhaNFe l = linha();
    // A prescription marked as imported by this very sale, so the cancellation has something to
    // release: IMPORTADO must go from S to N.
    executa(QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, IMPORTADO, "
                           "ID_DOC_IMPORTADO) values (7, 2, 'S', ") +
            QString::number(l.idNFVenda) + QLatin1Char(')'));
    EXPECT_EQ(ProcessaCancelamento(*shared::ConexaoPrincipal, l, QStringLiteral("curta"), {}),
              TDesfechoEventoNFe::TextoInvalido);
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("Atenção:\r\rA Justificativa deve possuir no mínimo 15 e no máximo 255 "
                             "caracteres\rCorrija e tente novamente."));
    ASSERT_EQ(ProcessaCancelamento(*shared::ConexaoPrincipal, l,
                                   QStringLiteral("Venda cancelada pelo cliente"), {}),
              TDesfechoEventoNFe::Gravado)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from V_NFE_CANC where STATUS = '135' and CORRECAO_D = "
                                      "'Venda cancelada pelo cliente' and AMBIENTE = '2'")),
              1);
    // Read again from the database, because l still holds the row as it was before the
    // cancellation. The event is stored with 135 while the note itself ends with 101.
    EXPECT_EQ(linha().status, QStringLiteral("101"));
    EXPECT_EQ(texto(QStringLiteral("select IMPORTADO from TB_OTICARECEITA where ID_OTICARECEITA = 7")),
              QStringLiteral("N"));
}

// With the parameter at S the callback decides. Its false stops the cancellation without a message
// or a request, and it is asked just once.
TEST_F(Cancelamento, SenhaDoSupervisorPedidaQuandoConfigurada)
{
    emiteVenda();
    auto hook = test::RecordingMessageHook::install();
    parametro("NFE_SENHA_CANCELAMENTO", QStringLiteral("S"));
    int perguntas = 0;
    EXPECT_EQ(ProcessaCancelamento(*shared::ConexaoPrincipal, linha(),
                                   QStringLiteral("Venda cancelada pelo cliente"),
                                   [&] {
                                       ++perguntas;
                                       return false;
                                   }),
              TDesfechoEventoNFe::Recusado);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(pedidos("RecepcaoEvento"), 0);
    EXPECT_TRUE(hook->texts().isEmpty());
    // Clears the parameter again; the other cancellation tests pass an empty callback and have no
    // answer to give.
    parametro("NFE_SENHA_CANCELAMENTO", QString());
}

TEST_F(Cancelamento, NotaNaoAutorizadaRecusada)
{
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(ProcessaCancelamento(*shared::ConexaoPrincipal, linha(),
                                   QStringLiteral("Venda cancelada pelo cliente"), {}),
              TDesfechoEventoNFe::Recusado);
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("Atenção:\r\rNota Fiscal não autorizada, não é possível Cancelar."));
}

} // namespace
