// "Alterar NFCe não transmitida": the checks, the PIX receipt's reversal and the undoing in one transaction
// before the sale screen opens the sale.
#include <gtest/gtest.h>

#include <QAction>

#include "aplicacao.h"
#include "gravacao_apoio.h"
#include "linha_reabertura_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "pos/documents/actions/reabertura.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_pix_apoio.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;

namespace {

// Drives `pos::ReabreDocumento` on sales recorded for the purpose, directly and from the
// issued-sales window, and checks both what the cashier is told and what the books hold. The tests
// read the list row from the database, install the message hook just before the action and take a
// call to `abreVenda` as proof that the sale reached the sale screen. The counts of settlements
// and reversals, taken before and after, tell whether the undoing was kept or rolled back.
class ReaberturaTest : public EnvioNFCeTest
{
protected:
    int vendaPix() { return GravaVendaPix(loja()); }
    pos::TLinhaReabertura linha(int id) { return LinhaReabertura(loja(), id, 1); }
    // Goes from the settlement to the sale through TB_NFV_CTAREC, so the count is also 0 when the
    // link row is gone, not only when the settlement is.
    int baixas(int id)
    {
        return Valor(loja(), QStringLiteral("select count(*) from TB_CTAREC_BAIXA b join TB_NFV_CTAREC n on "
                                            "n.ID_CTAREC = b.ID_CTAREC where n.ID_NFVENDA = %1")
                                 .arg(id))
            .toInt();
    }
    // Counts over the whole table, not for one sale: the number means something only against one
    // taken earlier in the same test.
    int estornos()
    {
        return Valor(loja(), QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with "
                                            "'Estorno recebimento'"))
            .toInt();
    }
};

} // namespace

TEST_F(ReaberturaTest, CasosDeRecusaNaoReabrem)
{
    struct Caso
    {
        const char *nome;
        // Gets both the sale and the row, because a refusal may depend on either: two cases change
        // the database, the other two only the row in memory.
        std::function<void(int id, pos::TLinhaReabertura &l)> prepara;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"autorizada na consulta",
         [this](int id, pos::TLinhaReabertura &) {
             ASSERT_TRUE(nfce()->EnviarNFCe(id)); // another station sent it
             // Clears the status the sending recorded, so that the local row no longer says the
             // note was processed and the refusal cannot come from it.
             Executa(loja(), QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = %1").arg(id));
         },
         QStringLiteral("Nota fiscal de consumidor eletrônica processada. Apenas notas fiscais não processadas "
                        "podem ser alteradas")},
        {"CFOP 5949", [](int, pos::TLinhaReabertura &l) { l.idCtaRecNFCe5949 = 3; },
         QStringLiteral("Não é possível reabrir NFC-e referente ao Decreto 56670/22.\r\nUtilize a opção \"Enviar "
                        "NFCe\" ou \"Inutilizar NFCe\".")},
        {"TEF confirmado",
         [this](int id, pos::TLinhaReabertura &) {
             // One payment row is picked so that the confirmation and the TB_NFCE_BANDEIRA row
             // below fall on the same ID_NUMPAG.
             const QString p = Valor(loja(), QStringLiteral("select min(ID_NUMPAG) from TB_NFVENDA_FMAPAGTO_NFCE "
                                                            "where ID_NFVENDA = %1")
                                                 .arg(id));
             Executa(loja(), QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = 'S' where "
                                            "ID_NUMPAG = %1")
                                 .arg(p));
             Executa(loja(),
                     QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, FORMA_ENVIO) values (%1, 1)").arg(p));
         },
         QStringLiteral("Não é possível alterar notas com pagamento via TEF vinculado e autorizado.  \r\n\r\nUtilize "
                        "o clique da direita sobre a nota na listagem / enviar NFCe.")},
        {"contingência", [](int, pos::TLinhaReabertura &l) { l.contingencia = true; },
         QStringLiteral("Não é possível alterar notas geradas em contingência.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A sale per case, so that what one case writes does not decide the next one's refusal.
        const int id = gravaVenda();
        // Read before `prepara`: what a case then writes to the database is not in the row, as
        // with a list loaded before the change.
        auto l = linha(id);
        c.prepara(id, l);
        // Installed after `prepara`, which may itself send the note, so that only the reopening's
        // messages are compared.
        auto hook = test::RecordingMessageHook::install();
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = 1;
        ctx.criaNFCe = [this] { return nfce(); };
        pos::TOpcoesReabertura o;
        bool aberta = false;
        o.abreVenda = [&](const pos::TAberturaVenda &) { aberta = true; };
        EXPECT_FALSE(pos::ReabreDocumento(l, ctx, o));
        EXPECT_FALSE(aberta);
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(hook->texts().last(), c.texto);
    }
}

TEST_F(ReaberturaTest, PixRecebidoEEstornadoEAVendaReaberta)
{
    const int id = vendaPix();
    // The sale must start with its PIX settled, otherwise the 0 expected later would prove
    // nothing.
    ASSERT_EQ(baixas(id), 1);
    const int antes = estornos();
    auto hook = test::RecordingMessageHook::install();
    pos::TContextoAcoes ctx(loja());
    ctx.idPdvTela = 1;
    ctx.criaNFCe = [this] { return nfce(); };
    pos::TOpcoesReabertura o;
    int aberta = 0;
    o.abreVenda = [&](const pos::TAberturaVenda &a) {
        aberta = a.idNFVenda;
        // The undoing was committed before the sale screen opens the sale.
        EXPECT_EQ(baixas(id), 0);
    };
    EXPECT_TRUE(pos::ReabreDocumento(linha(id), ctx, o)) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(aberta, id);
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Essa NFCe possui um recebimento PIX, o valor será estornado "
                                                        "para a NFCe ser reaberta.")});
    // Exactly one reversal: with 3 in the table before, 4 are expected after.
    EXPECT_EQ(estornos(), antes + 1);
    EXPECT_EQ(baixas(id), 0);
}

// Makes the cash-back step fail inside the database and checks that the PIX reversal does not
// survive it: the settlement is still there and no reversal was added.
TEST_F(ReaberturaTest, FalhaNoCashbackNaoReabreEGuardaORecebimento)
{
    const int id = vendaPix();
    Executa(loja(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (901, 'Cliente "
                                   "Cashback') matching (ID_CLIENTE)"));
    const QString cliente = QStringLiteral("901");
    Executa(loja(), QStringLiteral("update or insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, DIAS_VENC) values (91, "
                                   "'Teste', 30) matching (ID_CASHBACK)"));
    // Gives the sale a cash-back row for the reopening to deal with. It goes in before the trigger
    // exists, since the trigger refuses inserts as well as updates.
    Executa(loja(), QStringLiteral("insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, "
                                   "VLR_CRED_CASH, DATA, ID_NFVENDA) values (9001, %1, 91, 5, current_timestamp, %2)")
                        .arg(cliente)
                        .arg(id));
    // The exception comes first because the trigger names it; for the same reason the trigger is
    // dropped before it below.
    Executa(loja(), QStringLiteral("create exception E_TESTE_CASHBACK 'falha forcada'"));
    Executa(loja(), QStringLiteral("create trigger TR_TESTE_CASHBACK for TB_CASHBACK_CLI before insert or update as "
                                   "begin exception E_TESTE_CASHBACK; end"));
    const int antes = estornos();
    auto l = linha(id);
    // `LinhaReabertura` leaves the customer unset, so the one holding the cash-back is put in
    // here.
    l.idCliente = cliente.toInt();
    auto hook = test::RecordingMessageHook::install();
    pos::TContextoAcoes ctx(loja());
    ctx.idPdvTela = 1;
    ctx.criaNFCe = [this] { return nfce(); };
    pos::TOpcoesReabertura o;
    bool aberta = false;
    o.abreVenda = [&](const pos::TAberturaVenda &) { aberta = true; };
    // The answer is kept and checked only after the drops: an assertion that ended the test
    // earlier would leave the trigger blocking TB_CASHBACK_CLI.
    const bool r = pos::ReabreDocumento(l, ctx, o);
    Executa(loja(), QStringLiteral("drop trigger TR_TESTE_CASHBACK"));
    Executa(loja(), QStringLiteral("drop exception E_TESTE_CASHBACK"));
    EXPECT_FALSE(r);
    EXPECT_FALSE(aberta);
    EXPECT_EQ(baixas(id), 1);
    EXPECT_EQ(estornos(), antes);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Não foi possível reabrir o documento.")))
        << hook->texts().last().toStdString();
}

TEST_F(ReaberturaTest, JanelaEntregaAVendaATelaDeVendaESeFecha)
{
    test::AplicacaoAcoes();
    const int id = gravaVenda();
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("NFCE");
    o.criaNFCe = [this] { return nfce(); };
    {
        // Without a sale screen that reopens sales the item stays disabled.
        pos::TFormVendasEmitidas j(loja(), o);
        EXPECT_FALSE(j.mnuAlterar->isEnabled());
    }
    int aberta = 0;
    // The only option that differs from the first window, so it alone accounts for the item being
    // enabled.
    o.abreVenda = [&](const pos::TAberturaVenda &a) { aberta = a.idNFVenda; };
    pos::TFormVendasEmitidas j(loja(), o);
    // A window never shown is already not visible, so without this the last check would pass even
    // if the window did not close itself.
    j.show();
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    // Triggering a disabled action does nothing in Qt; stopping here tells that apart from a
    // reopening that was refused.
    ASSERT_TRUE(j.mnuAlterar->isEnabled());
    auto hook = test::RecordingMessageHook::install();
    j.mnuAlterar->trigger();
    EXPECT_EQ(aberta, id) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(j.isVisible());
}
