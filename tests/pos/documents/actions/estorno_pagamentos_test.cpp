// The outside payments of a cancelled or voided sale: its ShiPay orders cancelled at the ShiPay stand-in
// with their new state stored, its Itaú PIX order refunded at the Itaú stand-in, and the restaurant
// pre-sales imported into it set to "C" with the cancellation's writes.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include "aplicacao.h"

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/documents/actions/cancelamento.h"
#include "pos/documents/actions/cfe_cancelamento.h"
#include "pos/documents/actions/estorno_pagamentos.h"
#include "pos/documents/ui/form_cancelar.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/station_files.h"
#include "platform/ini/ini_file.h"
#include "pos/payments/wallets/shipay_api.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/itau_pix_standin.h"
#include "standins/shipay_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_pix_apoio.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

// Twenty characters long. The same text is passed straight to CancelaNFCe and typed into the
// dialog by the window test.
const QString kJustificativa = QStringLiteral("Cliente desistiu ago");
// Shown when a ShiPay order reads "refunded" after its cancellation. The tests compare it whole,
// including the \r between its two sentences.
const QString kDevolvido = QStringLiteral("O Pagamento foi devolvido.\rConfira em sua carteira digital.");

class EstornoPagamentosTest : public EnvioNFCeTest
{
protected:
    void SetUp() override
    {
        // The inherited set-up has to run before anything here uses programa or loja().
        EnvioNFCeTest::SetUp();
        shipay.configura(programa.path());
        itau.configura(programa.path());
        shared::pix::DefineEnderecoConexaoItau(QString());
        // The tests insert rows under fixed ids (payment 71, pre-sale 501, order ord-42), so what
        // an earlier test left would collide with them or be picked up as an order of the new
        // sale.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_SHIPAY_API"), QStringLiteral("TB_PAG_SHIPAY"), QStringLiteral("TB_PEDIDO_CONEXAO_ITAU"),
             QStringLiteral("TB_CONFIG_CONEXAOITAU"), QStringLiteral("TB_PREVENDA"), QStringLiteral("TB_PREVENDA_ITEM"),
             QStringLiteral("TB_PREVENDA_ITEM_IMPORTADO")});
        // This state is kept outside the fixture object and outlives a test. It is cleared here
        // and again in TearDown, so that no test starts with another's.
        pos::shipay::LimpaEstadoShiPay();
        shipay.registra(QStringLiteral("ak-3"), QStringLiteral("cid-3"), QStringLiteral("sk-3"));
        platform::db::Query k(loja(), QStringLiteral("insert into TB_SHIPAY_API (ID_CAIXA, CLIENT_ID, ACCESS_KEY, "
                                                     "SECRET_KEY) values (3, 'cid-3', 'ak-3', :SK)"));
        k.param(QStringLiteral("SK")).setString(shared::ProtegeSegredo(QStringLiteral("sk-3")));
        k.execute();
        Executa(loja(), QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ATIVO, USUARIO, SENHA, CLIENTID) values "
                                       "('S', 'chave-acesso', 'segredo-1', 'cliente-1')"));
    }
    // Undone in the reverse order of SetUp: the ShiPay state first, the inherited fixture last.
    void TearDown() override
    {
        pos::shipay::LimpaEstadoShiPay();
        EnvioNFCeTest::TearDown();
    }
    int autorizada()
    {
        ambiente(QStringLiteral("1"));
        const int id = gravaVenda();
        EXPECT_TRUE(nfce()->EnviarNFCe(id));
        return id;
    }
    // A ShiPay order of the sale known to the stand-in (made through it), stored as payment `idNumPag`.
    QString ordemShipay(int idNFVenda, int idNumPag, const std::vector<QString> &estados)
    {
        pos::shipay::TShiPay::create(loja(), 3);
        pos::shipay::TItensProduto p;
        p.setWallet(QStringLiteral("pix"));
        p.setTotal(QStringLiteral("10.00"));
        p.addItens({QStringLiteral("Item"), QStringLiteral("1"), QStringLiteral("10.00")});
        // Both ids are set before Order: statusShipay later finds the row by this payment number,
        // and cancelaShipay is given only the sale and the register.
        p.idNumPag = idNumPag;
        p.idNFVenda = idNFVenda;
        EXPECT_EQ(p.Order(loja()), 200);
        // The states are scripted only after the order exists, so its row keeps the state of its
        // creation until something asks again. That is why the rejection test still reads
        // "pending" for an order scripted as "refunded".
        shipay.estados(p.OrderId, estados);
        return p.OrderId;
    }
    void ordemItau(int idNFVenda, const QString &orderId = QStringLiteral("ord-42"))
    {
        test::ItauPixStandIn::Pedido p;
        p.status = QStringLiteral("approved");
        p.pagoEm = QStringLiteral("Wed, 06 Mar 2024 09:15:00 GMT");
        p.total = 25.9;
        itau.cria(orderId, p);
        Executa(loja(), QStringLiteral("insert into TB_PEDIDO_CONEXAO_ITAU (ORDER_ID, STATUS, DATA, VALOR, ID_NFCE) "
                                       "values ('%1', 'approved', current_date, 25.9, %2)")
                            .arg(orderId)
                            .arg(idNFVenda));
    }
    // Pre-sales 501 and 502 imported into the sale's first two items; 503 imported into nothing.
    void preVendas(int idNFVenda)
    {
        // The import rows point at items of the sale, not at the sale itself, so the two lowest
        // item ids are looked up. The sale must have at least two items, otherwise the second
        // lookup finds none.
        const QString primeiro =
            Valor(loja(), QStringLiteral("select min(ID_NFVITEM) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(idNFVenda));
        const QString segundo = Valor(loja(), QStringLiteral("select min(ID_NFVITEM) from TB_NFV_ITEM where "
                                                             "ID_NFVENDA = %1 and ID_NFVITEM > %2")
                                                  .arg(idNFVenda)
                                                  .arg(primeiro));
        // Each pre-sale gets one item numbered 100 above it: 501 has item 601, 502 has 602 and 503
        // has 603.
        for (int p : {501, 502, 503}) {
            Executa(loja(), QStringLiteral("insert into TB_PREVENDA (ID_PREVENDA, STATUS) values (%1, 'A')").arg(p));
            Executa(loja(), QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA) values (%1, %2)")
                                .arg(p + 100)
                                .arg(p));
        }
        // Only items 601 and 602 are linked to the sale. Item 603 gets no row here, which makes
        // pre-sale 503 the control that has to stay "A" whatever happens to the sale.
        Executa(loja(), QStringLiteral("insert into TB_PREVENDA_ITEM_IMPORTADO (ID_ITEMPREV, DOCUMENTO, NUM_DOCTO) "
                                       "values (601, 'N', %1)")
                            .arg(primeiro));
        Executa(loja(), QStringLiteral("insert into TB_PREVENDA_ITEM_IMPORTADO (ID_ITEMPREV, DOCUMENTO, NUM_DOCTO) "
                                       "values (602, 'N', %1)")
                            .arg(segundo));
    }
    // Joins the three states in the order 501, 502, 503. "CCA" means that the two imported
    // pre-sales were cancelled and the unrelated one was left alone; "AAA" means that nothing was
    // touched.
    QString statusPreVendas()
    {
        QString s;
        for (int p : {501, 502, 503})
            s += Valor(loja(), QStringLiteral("select STATUS from TB_PREVENDA where ID_PREVENDA = %1").arg(p));
        return s;
    }
    QString statusShipay(int idNumPag)
    {
        return Valor(loja(), QStringLiteral("select STATUS from TB_PAG_SHIPAY where ID_NUMPAG = %1").arg(idNumPag));
    }
    QString statusItau()
    {
        return Valor(loja(), QStringLiteral("select STATUS from TB_PEDIDO_CONEXAO_ITAU where ORDER_ID = 'ord-42'"));
    }
    // The context carries register 3 and a factory that captures this fixture, so it must not be
    // used after the test has ended.
    pos::TContextoAcoes contexto()
    {
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = 3;
        ctx.criaNFCe = [this] { return nfce(); };
        return ctx;
    }
    int pedidos(const char *metodo, const QString &caminho)
    {
        return int(shipay.requests(metodo, caminho.toUtf8()).size());
    }

    test::ShiPayStandIn shipay;
    test::ItauPixStandIn itau;
};

} // namespace

TEST_F(EstornoPagamentosTest, CancelamentoDevolveShipayEstornaItauCancelaPreVendasEDepoisConcluido)
{
    const int id = autorizada();
    const QString ordem = ordemShipay(id, 71, {QStringLiteral("refunded")});
    ordemItau(id);
    preVendas(id);
    // The check further down selects from this table without a condition, so it must hold just the
    // one row inserted next.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_OTICARECEITA")});
    Executa(loja(), QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, IMPORTADO, "
                                   "ID_DOC_IMPORTADO) values (1, 2, 'S', %1)")
                        .arg(id));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // The callback receives the sale's id once the document is cancelled. The status check inside
    // it fixes the order: 135 must already be readable before any money is asked back.
    const bool r = pos::CancelaNFCe({id, kJustificativa, QString()}, ctx, [&](int venda) {
        EXPECT_EQ(status(venda), QStringLiteral("135")); // committed before
        pos::EstornaPagamentosExternos(loja(), venda, 3);
    });
    ASSERT_TRUE(r) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(statusPreVendas(), QStringLiteral("CCA"));
    // The three columns are read as one text. The row went in as situation 2, imported "S" and
    // linked to the sale; "1N0" means situation 1, "N" and no document, since coalesce turns a
    // null link into 0.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select ID_SITUACAO || IMPORTADO || coalesce(ID_DOC_IMPORTADO, 0) from "
                                           "TB_OTICARECEITA")),
              QStringLiteral("1N0")); // the prescription released
    EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 1);
    EXPECT_EQ(statusShipay(71), QStringLiteral("refunded"));
    EXPECT_EQ(statusItau(), QStringLiteral("refunded"));
    // Stops the test here if there are fewer than two messages, because the next line starts
    // counting two from the end.
    ASSERT_GE(hook->texts().size(), 2);
    // Only the last two messages are compared, so others may come before them. Their order shows
    // that the refund ran inside CancelaNFCe, before its closing message.
    EXPECT_EQ(hook->texts().mid(hook->texts().size() - 2), (QStringList{kDevolvido, QStringLiteral("Concluído!")}));
}

TEST_F(EstornoPagamentosTest, RejeicaoNaoCancelaPreVendasNemPedeDevolucao)
{
    const int id = autorizada();
    const QString ordem = ordemShipay(id, 71, {QStringLiteral("refunded")});
    ordemItau(id);
    preVendas(id);
    test::SefazEventScript script;
    // Makes the authority answer this sale's key with 573 instead of accepting the cancellation.
    script.keyStatus[chave(id)] = 573;
    sefaz->events(script);
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // The same refund callback is passed as in the accepted case, so the untouched states below
    // show that a rejection never reaches it.
    EXPECT_FALSE(pos::CancelaNFCe({id, kJustificativa, QString()}, ctx,
                                  [&](int venda) { pos::EstornaPagamentosExternos(loja(), venda, 3); }));
    EXPECT_EQ(statusPreVendas(), QStringLiteral("AAA"));
    EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 0);
    // Still the state stored when the order was made. Had the refund been asked for, the row would
    // read the scripted "refunded".
    EXPECT_EQ(statusShipay(71), QStringLiteral("pending"));
    EXPECT_EQ(statusItau(), QStringLiteral("approved"));
    // No request of any kind reached Itaú, not just no refund.
    EXPECT_TRUE(itau.requests().empty());
}

// What each state read after an accepted ShiPay cancellation shows and stores.
TEST_F(EstornoPagamentosTest, EstadoDepoisDoCancelamentoShipay)
{
    // The last case matters most: an order still "pending" after the accepted cancellation shows
    // no message, yet the call succeeds and the state is stored.
    const struct
    {
        QString estado;
        QString mensagem; // empty: none
        QString gravado;
    } casos[] = {
        {QStringLiteral("refunded"), kDevolvido, QStringLiteral("refunded")},
        {QStringLiteral("cancelled"), QStringLiteral("O Pagamento foi cancelado."), QStringLiteral("cancelled")},
        {QStringLiteral("reject"), QStringLiteral("O Pagamento foi rejeitado.\rVerifique com sua carteira digital."),
         QStringLiteral("reject")},
        {QStringLiteral("pending"), QString(), QStringLiteral("pending")},
    };
    const int id = gravaVenda();
    int numPag = 80;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estado.toStdString());
        // All cases share one sale, so the order of the previous case would still belong to it and
        // be cancelled along with the new one.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PAG_SHIPAY")});
        // The payment number grows before use, so the four cases run as payments 81 to 84.
        ordemShipay(id, ++numPag, {c.estado});
        // A new hook for each case keeps the messages of the earlier ones out of the comparison.
        auto hook = test::RecordingMessageHook::install();
        EXPECT_TRUE(pos::cancelaShipay(loja(), id, 3));
        EXPECT_EQ(hook->texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(statusShipay(numPag), c.gravado);
    }
}

TEST_F(EstornoPagamentosTest, OrdemShipayNaoCanceladaENomeadaEGuardaOEstado)
{
    const int id = gravaVenda();
    Executa(loja(), QStringLiteral("insert into TB_PAG_SHIPAY (ID_NUMPAG, ORDER_ID, STATUS, ID_NFVENDA) values "
                                   "(90, 'shp-desconhecida', 'approved', %1)")
                        .arg(id));
    auto hook = test::RecordingMessageHook::install();
    EXPECT_FALSE(pos::cancelaShipay(loja(), id, 3));
    EXPECT_EQ(statusShipay(90), QStringLiteral("approved"));
    ASSERT_FALSE(hook->texts().isEmpty());
    // Only the beginning is compared: the order must be named, whatever text follows.
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("O pagamento Shipay shp-desconhecida não foi cancelado.")));
}

TEST_F(EstornoPagamentosTest, CaixaSemChavesShipayAvisaEVendaSemOrdemNaoPergunta)
{
    const int id = gravaVenda();
    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(pos::cancelaShipay(loja(), id, 3)); // no order: nothing asked
    EXPECT_TRUE(shipay.requests().empty());
    Executa(loja(), QStringLiteral("insert into TB_PAG_SHIPAY (ID_NUMPAG, ORDER_ID, STATUS, ID_NFVENDA) values "
                                   "(91, 'shp-1', 'approved', %1)")
                        .arg(id));
    EXPECT_FALSE(pos::cancelaShipay(loja(), id, 9)); // register 9 has no keys
    // The list covers both calls. Exactly one message means that the call for the sale without an
    // order was silent and that the call for register 9 warned once.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível estabelecer conexão com a Shipay.\rTente novamente.")});
    EXPECT_EQ(statusShipay(91), QStringLiteral("approved"));
}

// The Itaú order refunded, then the sale's settled PIX receipt reversed; when the receipt was already
// reversed with the document (as the cancellation and the voiding do) the order is refunded and no money is
// taken out again.
TEST_F(EstornoPagamentosTest, ItauDevolvidoEstornaORecebimentoUmaVezSo)
{
    const int aberta = GravaVendaPix(loja());
    const int jaEstornada = GravaVendaPix(loja());
    ordemItau(aberta, QStringLiteral("ord-1"));
    ordemItau(jaEstornada, QStringLiteral("ord-2"));
    {
        // The second sale's receipt is reversed and committed before the calls under test, which
        // puts it in the state that a cancelled document leaves behind.
        platform::db::Transaction t(loja());
        // The receipts are reversed by their reference, not by the sale's id, so the reference is
        // first read through the link table TB_NFV_CTAREC.
        ASSERT_TRUE(shared::EstornaRecebimentosDaNota(
            t, Valor(loja(), QStringLiteral("select first 1 R.INV_REFERENCIA from TB_CONTA_RECEBER R join "
                                            "TB_NFV_CTAREC N on N.ID_CTAREC = R.ID_CTAREC where N.ID_NFVENDA = %1")
                                 .arg(jaEstornada)),
            false, true, 0));
        t.commit();
    }
    // Counts the "C" settlement rows of a sale's receipts, which is where a reversal shows: 0
    // before and 1 after. A second reversal would make it 2.
    const auto baixasC = [&](int id) {
        return Valor(loja(), QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_NFV_CTAREC N on "
                                            "N.ID_CTAREC = B.ID_CTAREC where N.ID_NFVENDA = %1 and B.TIP_RECBTO = 'C'")
                                 .arg(id));
    };
    const auto movimentos = [&] { return Valor(loja(), QStringLiteral("select count(*) from TB_MOVDIARIO")); };
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(baixasC(aberta), QStringLiteral("0"));
    EXPECT_TRUE(pos::cancelaConexaoItau(loja(), aberta)) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(baixasC(aberta), QStringLiteral("1"));
    EXPECT_EQ(itau.pedido(QStringLiteral("ord-1"))->status, QStringLiteral("refunded"));

    // Taken after the first refund, so the movements of that one are already counted and any
    // difference later comes from the second call alone.
    const QString antes = movimentos();
    EXPECT_TRUE(pos::cancelaConexaoItau(loja(), jaEstornada));
    EXPECT_EQ(itau.pedido(QStringLiteral("ord-2"))->status, QStringLiteral("refunded"));
    EXPECT_EQ(baixasC(jaEstornada), QStringLiteral("1"));
    // The order of the second sale was refunded at the service, but the daily movements did not
    // grow: the money was not taken out twice.
    EXPECT_EQ(movimentos(), antes);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(EstornoPagamentosTest, ItauRecusadoENomeadoEODocumentoFicaComoEsta)
{
    const int id = gravaVenda();
    ordemItau(id);
    auto p = *itau.pedido(QStringLiteral("ord-42"));
    p.status = QStringLiteral("pending"); // the service refuses to refund it
    itau.cria(QStringLiteral("ord-42"), p);
    auto hook = test::RecordingMessageHook::install();
    EXPECT_FALSE(pos::cancelaConexaoItau(loja(), id));
    EXPECT_EQ(statusItau(), QStringLiteral("approved"));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("O PIX Itaú ord-42 da venda não foi estornado")));
}

TEST_F(EstornoPagamentosTest, NumeroInutilizadoDesfazAVendaQueOCarregavaENadaParaZero)
{
    const int id = gravaVenda();
    const QString ordem = ordemShipay(id, 72, {QStringLiteral("cancelled")});
    preVendas(id);
    auto hook = test::RecordingMessageHook::install();
    // Sale id 0 stands for a number that no sale carried. It is tried first, while the pre-sales
    // are still open, so that any effect would show in the next check.
    pos::EstornaVendaInutilizada(loja(), 0, 3);
    EXPECT_EQ(statusPreVendas(), QStringLiteral("AAA"));
    pos::EstornaVendaInutilizada(loja(), id, 3);
    EXPECT_EQ(statusPreVendas(), QStringLiteral("CCA"));
    // Counted over both calls, so the one cancellation belongs to the call with the real sale id.
    EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 1);
    EXPECT_EQ(statusShipay(72), QStringLiteral("cancelled"));
}

TEST_F(EstornoPagamentosTest, CFeCanceladoOuInutilizadoCancelaAsOrdensShipay)
{
    const int id = gravaVenda();
    const QString ordem = ordemShipay(id, 73, {QStringLiteral("refunded")});
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    // The callback below captures this flag by reference, so one context serves first a refused
    // cancellation and then an accepted one.
    bool cancela = false;
    ctx.cancelaCFe = [&](int) { return cancela; };
    QList<int> recibos;
    // Checks the order from inside: when the receipt is printed, no ShiPay cancellation may have
    // been sent yet.
    ctx.imprimeCancelamentoCFe = [&](int venda) {
        recibos << venda;
        EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 0); // the receipt comes first
    };
    pos::TLinhaDocumento l;
    l.idNFVenda = id;
    l.modelo = QStringLiteral("59");
    l.status = QStringLiteral("06000");
    EXPECT_FALSE(pos::CancelaCFe(l, ctx));
    // A refused cancellation leaves the ShiPay order alone and prints no receipt.
    EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 0);
    EXPECT_TRUE(recibos.isEmpty());
    cancela = true;
    EXPECT_TRUE(pos::CancelaCFe(l, ctx));
    EXPECT_EQ(recibos, QList<int>{id});
    EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 1);
    EXPECT_EQ(statusShipay(73), QStringLiteral("refunded"));
    EXPECT_EQ(hook->texts(), QStringList{kDevolvido});
}

// Through the issued-sales window: the supervisor, the dialog's justification and its button; the refund
// runs on the window's register.
TEST_F(EstornoPagamentosTest, JanelaCancelaEDevolveOPagamentoShipayDoCaixaDaTela)
{
    // Qt needs its application object before any widget is made, so this comes ahead of the window
    // and its dialogs.
    test::AplicacaoAcoes();
    platform::IniFile ini(pos::ArquivoIniEstacao());
    // Turns the supervisor rule on through the station file; the prompt defined below answers yes
    // without showing anything.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SUPERVISOR"), QStringLiteral("ID"), QStringLiteral("3")));
    ASSERT_TRUE(ini.UpdateFile());
    struct Pedido : pos::IPedidoSenhaSupervisor
    {
        bool confirmaSenha() override { return true; }
    };
    pos::DefinePedidoSenhaSupervisor(std::make_shared<Pedido>());
    const int id = autorizada();
    const QString ordem = ordemShipay(id, 74, {QStringLiteral("refunded")});
    preVendas(id);
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("NFCE");
    o.caixa = 3;
    o.criaNFCe = [this] { return nfce(); };
    // Takes the place of the modal loop. The cancellation dialog is shown without exec(), filled
    // in and clicked, so the whole run happens inside click() and nothing waits for a user. Other
    // dialogs still run normally.
    o.executaModal = [&](QDialog &d) {
        auto *f = dynamic_cast<pos::TFormCancelar *>(&d);
        if (!f)
            return d.exec();
        f->show();
        f->mmJustificativa->setPlainText(kJustificativa);
        f->bbtProc->click();
        return f->result();
    };
    pos::TFormVendasEmitidas j(loja(), o);
    auto hook = test::RecordingMessageHook::install();
    // The button acts on the current row of the list, so the sale has to be located first.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    j.ImageButtonCancelaClick();
    // The prompt and the station file live outside the fixture and would change the tests that
    // follow, so both are taken away here.
    pos::DefinePedidoSenhaSupervisor(nullptr);
    QFile::remove(pos::ArquivoIniEstacao());
    EXPECT_EQ(status(id), QStringLiteral("135"));
    EXPECT_EQ(statusPreVendas(), QStringLiteral("CCA"));
    EXPECT_EQ(pedidos("DELETE", QStringLiteral("/order/") + ordem), 1);
    EXPECT_EQ(statusShipay(74), QStringLiteral("refunded"));
    ASSERT_GE(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts().mid(hook->texts().size() - 2), (QStringList{kDevolvido, QStringLiteral("Concluído!")}));
}
