// The cancellation of an authorised NFC-e at the stand-in: accepted and recorded as one unit, refused,
// by substitution (refused for a substitute not authorised), and a database failure after the authority
// accepted that the query then repairs.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/finance/cashback_manual.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_cashback_apoio.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

// Each call returns the connection of the one test database instance, so the SQL run by these
// tests and the helpers that take a connection work over the same one.
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// 35 characters, well inside the 15 to 255 that the length check accepts, so no test using it is
// refused for its justification.
const QString kJustificativa = QStringLiteral("Cliente desistiu da compra no caixa");

// Adds to the sending fixture a sale that is already authorised, the usual starting point here,
// and two reads of what a cancellation changes besides the NFC-e's own status and the stock.
class CancelamentoNFCeTest : public EnvioNFCeTest
{
protected:
    // An NFC-e authorised in production: the sale `gravada` recorded, else the sale gravaVenda records.
    int autorizada(int gravada = 0)
    {
        // Must come before the send: only an authorisation in production takes stock, and the
        // checks of 99 and 100 units rest on that.
        ambiente(QStringLiteral("1"));
        const int id = gravada > 0 ? gravada : gravaVenda();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. A failed authorisation is reported and the test still goes on.
        EXPECT_TRUE(nfce()->EnviarNFCe(id));
        EXPECT_EQ(estoque(1), QStringLiteral("99"));
        return id;
    }
    // Counts the whole table, not the rows of one sale, so the expected numbers hold only because
    // each test starts with the table empty.
    QString cancelamentos() { return Valor(conexao(), QStringLiteral("select count(*) from TB_NFE_CANC")); }
    // "C" is a cancelled sale. The cash-back test also sees "E", the state an authorised sale
    // keeps while its cancellation is refused.
    QString situacaoVenda(int id)
    {
        return Valor(conexao(),
                     QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    }
};

} // namespace

TEST_F(CancelamentoNFCeTest, AceitoGravaAsDuasLinhasDevolveOEstoqueECancelaAVenda)
{
    const int id = autorizada();
    // Installed after the authorisation, so the messages it collects come from the cancellation
    // calls alone.
    auto hook = test::RecordingMessageHook::install();
    const QString xml = nfce()->CancelarNFCe(id, kJustificativa, QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>135</cStat>"))) << xml.toStdString();
    EXPECT_EQ(status(id), QStringLiteral("135"));
    // The coalesce makes a missing substitute key read as empty text instead of "<null>", hence
    // the expected row ending in a bare "|".
    EXPECT_EQ(Linhas(conexao(),
                     QStringLiteral("select NSEQEVENTO, STATUS, JUSTIFICATIVA, coalesce(CHAVE_NFCE_ANTERIOR, "
                                    "'') from TB_NFE_CANC")),
              QStringList{QStringLiteral("1|135|") + kJustificativa + QStringLiteral("|")});
    // The unit the authorisation took comes back: 100 - 1 = 99 after the send, 99 + 1 = 100 after
    // the cancellation.
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(situacaoVenda(id), QStringLiteral("C"));
    const auto eventos = sefaz->eventLog();
    ASSERT_EQ(eventos.size(), 1u);
    // 110111 is the plain cancellation event. A cancellation that names a substitute goes out as
    // 110112 instead.
    EXPECT_EQ(eventos.front().type, QStringLiteral("110111"));
    EXPECT_TRUE(eventos.front().detailSchemaValid) << eventos.front().detailSchemaMessage.toStdString();
    EXPECT_TRUE(eventos.front().signatureMessage.isEmpty());

    // A second try: refused before anything is sent.
    EXPECT_EQ(nfce()->CancelarNFCe(id, kJustificativa, QString()), QString());
    // The NFC-e is now at status 135, no longer an authorised one, which is why the second call
    // stops with this message. The event count staying at 1 and the stock at 100 show that a
    // repeated call neither sends nor gives stock back again.
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Nota Fiscal de Consumidor Eletrônica não autorizada, não é possível cancelar"));
    EXPECT_EQ(sefaz->eventLog().size(), 1u);
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
}

// In homologation the authorisation moved no stock, so the accepted cancellation records the event, cancels
// the sale and gives no stock back.
TEST_F(CancelamentoNFCeTest, EmHomologacaoCancelaSemMexerNoEstoque)
{
    ambiente(QStringLiteral("2"));
    const QString antes = estoque(1);
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    // Fatal on purpose: had the authorisation taken stock here, an unchanged quantity at the end
    // would prove nothing about the cancellation.
    ASSERT_EQ(estoque(1), antes);
    auto hook = test::RecordingMessageHook::install();
    const QString xml = nfce()->CancelarNFCe(id, kJustificativa, QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>135</cStat>"))) << xml.toStdString();
    EXPECT_EQ(status(id), QStringLiteral("135"));
    EXPECT_EQ(Linhas(conexao(), QStringLiteral("select NSEQEVENTO, STATUS from TB_NFE_CANC")),
              QStringList{QStringLiteral("1|135")});
    EXPECT_EQ(situacaoVenda(id), QStringLiteral("C"));
    EXPECT_EQ(estoque(1), antes);
}

// The cash-back the sale earned was already spent: once the authority accepts, the store's books must record
// the cancellation, and taking the cash-back back would leave the customer's balance below zero, so the
// cancellation is refused before the event is sent and nothing is written. With the cash-back credited again
// at the cash-back window it is accepted, and the take-back leaves the balance at zero.
TEST_F(CancelamentoNFCeTest, CashbackJaGastoRecusaAntesDoEventoEDepoisCancela)
{
    // Nothing reads this object again; it counts only for what it does while it lives, which is
    // until the end of the test.
    const CidadeDoClienteDesfeita cidade(conexao());
    // The sale is recorded by the cash-back helper and only then authorised, so autorizada
    // receives its number instead of recording a new one.
    const int id = autorizada(VendaComCashbackGasto(conexao(), 1, QStringLiteral("NFCE")));
    // The sale gave 5,00 and the customer spent it, so the balance is already 0 and taking the
    // 5,00 back would leave -5.
    ASSERT_EQ(SaldoCashbackCliente(conexao()), QStringLiteral("0"));
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(nfce()->CancelarNFCe(id, kJustificativa, QString()), QString());
    // Compares the complete list, so this must be the only message shown. The "\r" is part of the
    // expected text.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "O cashback que a venda deu ao cliente (5,00) já foi usado: o saldo disponível "
                  "é 0,00.\rCancele antes a venda em que esse cashback foi gasto.")});
    EXPECT_TRUE(sefaz->eventLog().empty());
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(situacaoVenda(id), QStringLiteral("E"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    EXPECT_EQ(SaldoCashbackCliente(conexao()), QStringLiteral("0"));

    shared::LancamentoCashbackManual devolvido;
    devolvido.idCliente = 1;
    // The new credit is tied to the highest ID_CASHBACK among the customer cash-back rows.
    devolvido.idCashback =
        Valor(conexao(), QStringLiteral("select max(ID_CASHBACK) from TB_CASHBACK_CLI")).toInt();
    devolvido.diasValidade = 30;
    // Exactly what the sale gave: 0 + 5 = 5 before the second try, and 5 - 5 = 0 after the
    // cancellation takes it back.
    devolvido.valor = platform::Currency(5);
    devolvido.obs = QStringLiteral("Devolvido no balcão");
    ASSERT_TRUE(shared::GravaLancamentoCashback(conexao(), devolvido));
    hook->clear();
    const QString xml = nfce()->CancelarNFCe(id, kJustificativa, QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>135</cStat>"))) << xml.toStdString();
    EXPECT_EQ(situacaoVenda(id), QStringLiteral("C"));
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(SaldoCashbackCliente(conexao()), QStringLiteral("0"));
}

// Two kinds of refusal are told apart: one by the authority gives a message and an empty return,
// while a justification of the wrong length throws before anything is sent.
TEST_F(CancelamentoNFCeTest, RecusadoNaoGravaNadaEJustificativaForaDoTamanho)
{
    const int id = autorizada();
    for (int codigo : {573, 501}) {
        SCOPED_TRACE(codigo);
        test::SefazEventScript script;
        // The answer is set for this sale's access key. Both codes can be tried on the same NFC-e
        // because a refusal must leave it authorised.
        script.keyStatus[chave(id)] = codigo;
        sefaz->events(script);
        auto hook = test::RecordingMessageHook::install();
        EXPECT_EQ(nfce()->CancelarNFCe(id, kJustificativa, QString()), QString());
        // Fatal because back() on an empty list is undefined.
        ASSERT_FALSE(hook->entries().empty());
        EXPECT_TRUE(hook->entries().back().text.startsWith(QString::number(codigo) + QStringLiteral(" - ")));
        EXPECT_EQ(status(id), QStringLiteral("100"));
        EXPECT_EQ(cancelamentos(), QStringLiteral("0"));
        EXPECT_EQ(estoque(1), QStringLiteral("99"));
    }
    // Counted after the refusals above, so the comparison at the end speaks only of the two
    // justifications tried below.
    const size_t enviados = sefaz->eventLog().size();
    // Just outside each limit: the first text has 14 characters, one below the minimum of 15, and
    // the second has 256, one above the maximum of 255.
    for (const QString &texto : {QStringLiteral("Desistiu agora"), QString(256, QLatin1Char('a'))}) {
        try {
            nfce()->CancelarNFCe(id, texto, QString());
            ADD_FAILURE() << "sem recusa";
        } catch (const pos::EGeracaoNFCe &e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("A justificativa do cancelamento deve ter no mínimo 15 e no máximo "
                                     "255 caracteres."));
        }
    }
    EXPECT_EQ(sefaz->eventLog().size(), enviados);
}

// An authorisation whose stock is owed: cancelled, it gives nothing back and the mark goes.
TEST_F(CancelamentoNFCeTest, AutorizadaSemEstoqueCanceladaNaoDevolveEstoque)
{
    const AutorizadaSemEstoque a = autorizadaSemEstoque();
    ASSERT_TRUE(a.enviada);
    ASSERT_EQ(estoquePendente(a.id), QStringLiteral("S"));
    auto hook = test::RecordingMessageHook::install();
    EXPECT_FALSE(nfce()->CancelarNFCe(a.id, kJustificativa, QString()).isEmpty());
    EXPECT_EQ(status(a.id), QStringLiteral("135"));
    EXPECT_EQ(situacaoVenda(a.id), QStringLiteral("C"));
    // The stock was never taken, so it must stay at 100; a give-back that ignored the mark would
    // make it 101.
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(estoquePendente(a.id), QString());
}

TEST_F(CancelamentoNFCeTest, PorSubstituicaoEnviaUm110112Valido)
{
    const int id = autorizada();
    // The substitute has to be recorded and authorised before the cancellation names its key.
    const int substituta = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(substituta));
    auto hook = test::RecordingMessageHook::install();
    EXPECT_FALSE(nfce()->CancelarNFCe(id, kJustificativa, chave(substituta)).isEmpty());
    const auto eventos = sefaz->eventLog();
    // Two NFC-e were sent before this, so a size of 1 also shows that authorisations are not
    // counted in the event log.
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos.front().type, QStringLiteral("110112"));
    EXPECT_TRUE(eventos.front().batchSchemaValid) << eventos.front().batchSchemaMessage.toStdString();
    EXPECT_TRUE(eventos.front().detailSchemaValid) << eventos.front().detailSchemaMessage.toStdString();
    // The column receives the key of the substitute, the one passed as the third argument, not the
    // key of the NFC-e being cancelled.
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select CHAVE_NFCE_ANTERIOR from TB_NFE_CANC")),
              chave(substituta));
}

// The authority takes a cancellation by substitution only for a substitute it authorised: one never sent is
// refused, and nothing of the cancellation is written.
TEST_F(CancelamentoNFCeTest, PorSubstituicaoDeNFCeNaoAutorizadaERecusada)
{
    const int id = autorizada();
    // Recorded but deliberately not sent, so the authority has no authorisation for it.
    const int substituta = gravaVenda();
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(nfce()->CancelarNFCe(id, kJustificativa, chave(substituta)).isEmpty());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("693 - Rejeição: NFC-e substituta não autorizada")});
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(cancelamentos(), QStringLiteral("0"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    EXPECT_NE(situacaoVenda(id), QStringLiteral("C"));
}

TEST_F(CancelamentoNFCeTest, FalhaDepoisDoAceiteNaoGuardaNadaEAConsultaConserta)
{
    const int id = autorizada();
    // The exception has to exist before the trigger that raises it can be created.
    Executa(conexao(), QStringLiteral("create or alter exception E_TESTE_CANC 'falha forcada'"));
    // Makes the insert of an ordinary cancellation fail while letting through the row the query
    // writes, which is recognised by its fixed justification.
    Executa(conexao(),
            QStringLiteral("create or alter trigger TB_NFE_CANC_TESTE for TB_NFE_CANC before insert as "
                           "begin if (NEW.JUSTIFICATIVA <> 'Atualizado status para cancelado ao consultar') "
                           "then exception E_TESTE_CANC; end"));
    auto hook = test::RecordingMessageHook::install();
    // The return is not empty even though the recording failed, because the authority did accept
    // the event. Callers cannot take a non-empty return as proof that the database was updated.
    EXPECT_FALSE(nfce()->CancelarNFCe(id, kJustificativa, QString()).isEmpty());
    // Dropped before the next fatal check, so a failure there cannot leave the trigger behind for
    // other tests. The trigger goes first because the exception cannot be dropped while it is in
    // use.
    Executa(conexao(), QStringLiteral("drop trigger TB_NFE_CANC_TESTE"));
    Executa(conexao(), QStringLiteral("drop exception E_TESTE_CANC"));
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_TRUE(hook->entries().back().text.startsWith(QStringLiteral(
        "O cancelamento foi aceito pela SEFAZ, mas não foi possível gravá-lo no banco de dados.")));
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(cancelamentos(), QStringLiteral("0"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    EXPECT_NE(situacaoVenda(id), QStringLiteral("C"));

    // The query finds the cancellation: the row, the sale cancelled, the stock back once.
    nfce()->ConsultaNFCe(chave(id), id);
    // Asks whether the status counts as cancelled instead of expecting 135, leaving open which
    // cancelled status the query stores.
    EXPECT_TRUE(pos::StatusCanceladaNFCe(status(id))) << status(id).toStdString();
    EXPECT_EQ(Linhas(conexao(), QStringLiteral("select JUSTIFICATIVA from TB_NFE_CANC")),
              QStringList{QStringLiteral("Atualizado status para cancelado ao consultar")});
    EXPECT_EQ(situacaoVenda(id), QStringLiteral("C"));
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    // A second query on an already cancelled sale must change nothing: a repeated give-back would
    // show 101 in stock, and a repeated record 2 rows.
    nfce()->ConsultaNFCe(chave(id), id);
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    EXPECT_EQ(cancelamentos(), QStringLiteral("1"));
}
