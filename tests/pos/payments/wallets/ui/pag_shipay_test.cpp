#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../../payments_test_app.h"
#include "../shipay_fixture.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/wallets/ui/install_wallets.h"
#include "pos/payments/wallets/ui/pag_shipay.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "support/counting_sleeper.h"

using namespace tavil;
using namespace tavil::pos::shipay;

namespace {

// Both texts are compared whole, with \r as the line break, so a new wording in the dialog has to
// be repeated here.
const QString kAindaNao =
    QStringLiteral("O Pagamento ainda não foi confirmado.\rDeseja continuar aguardando a confirmação?");
const QString kConfirmaSistema = QStringLiteral(
    "O pagamento será confirmado no sistema.\rA confirmação desta transação ainda não foi "
    "confirmada pela carteira Digital, e deverá ser consultada posteriormente.\rDeseja proseguir?");

class PagShipay : public test::ShiPayTest
{
protected:
    void SetUp() override
    {
        test::aplicacaoPagamentos();
        test::ShiPayTest::SetUp();
        // QPixmap::save creates no directories and its result is not checked, so without this the
        // pictures would be missing silently. The path is relative to the working directory, not
        // to the temporary folder, so they outlast the test.
        QDir().mkpath(QStringLiteral("screenshots"));
    }
    // Opens the dialog as a register without a sale would: idNFVenda 0 goes out as order_ref "0".
    // Register 3 is the default because the fixture stores its keys. The register is set before
    // show(), since the wallet list or the message panel is already there when this returns.
    std::unique_ptr<TFPagShipay> abre(int caixa = 3)
    {
        auto d = std::make_unique<TFPagShipay>(nullptr, &conexao());
        d->valor = platform::Currency::fromDouble(12.5);
        d->idNFVenda = 0;
        d->idPDV = caixa;
        d->Serial = QStringLiteral("NSE-1");
        d->NomeImpressora = QStringLiteral("Caixa01");
        // Records the printer's name instead of printing and reports success. It captures the
        // fixture, so the dialog must not outlive the test.
        d->imprime = [this](const platform::report::Report &, const QString &impressora) {
            impressoras << impressora;
            return true;
        };
        // show() returns at once and leaves the test in control; exec() would block here in its
        // own event loop.
        d->show();
        return d;
    }
    // Relies on row i of the grid showing entry i of Carteiras(). A failed ASSERT_GE leaves just
    // this helper: the calling test goes on with the former selection.
    void escolhe(TFPagShipay &d, const QString &carteira)
    {
        const int i = int(d.Carteiras().indexOf(carteira));
        ASSERT_GE(i, 0);
        d.grdWallets->setFocus();
        d.grdWallets->setCurrentCell(i, 0);
    }
    test::CountingSleeper pausas;
    QStringList impressoras;
};

TEST_F(PagShipay, ListsTheActiveWalletsAndAPixApprovalGivesCode17AndTheNoticeOnce)
{
    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Shipay"));
    EXPECT_EQ(d->Carteiras(), (QStringList{QStringLiteral("pix"), QStringLiteral("PicPay")}));
    EXPECT_FALSE(d->PanelMSG->isVisible());
    EXPECT_EQ(d->grdWallets->currentRow(), 0);
    EXPECT_LE(d->width(), 1366);
    EXPECT_LE(d->height(), 768);
    d->grab().save(QStringLiteral("screenshots/shipay_carteiras.png"));

    // Row 0, pix, is already current, so Return on the grid creates the order without a selection
    // or the button.
    QTest::keyClick(d->grdWallets, Qt::Key_Return);
    EXPECT_EQ(d->idOrdem, QStringLiteral("shp-1"));
    EXPECT_EQ(d->qrCodeText, QStringLiteral("00020101shipay-shp-1"));
    EXPECT_FALSE(d->Imageqr->pixmap().isNull());
    EXPECT_TRUE(d->tmTimeConsulta->isActive());
    EXPECT_EQ(d->tmTimeConsulta->interval(), 3500);
    d->grab().save(QStringLiteral("screenshots/shipay_qrcode.png"));

    // The answers are used up one per query: pending leaves the dialog open, approved closes it
    // with mrOk. Calling the handler directly makes the number of queries exact and avoids two
    // waits of 3.5 seconds.
    shipay.estados(QStringLiteral("shp-1"), {QStringLiteral("pending"), QStringLiteral("approved")});
    d->tmTimeConsultaTimer();
    EXPECT_TRUE(d->isVisible());
    d->tmTimeConsultaTimer();
    EXPECT_EQ(d->result(), platform::ui::mrOk);
    EXPECT_EQ(d->MeioPgto(), QStringLiteral("17"));
    EXPECT_EQ(d->statusOrder, QStringLiteral("approved"));
    EXPECT_TRUE(d->ShipayEnviado);
    EXPECT_EQ(shipay.requests("POST", "/aviso/api/produto_marketplace").size(), 1u);
    EXPECT_EQ(parametro(QStringLiteral("SHIPAY_TRANSACAO")), QStringLiteral("S"));
    // The approval path pauses once, for one second; the counting sleeper records this pause.
    ASSERT_EQ(pausas.pauses().size(), 1u);
    EXPECT_EQ(pausas.pauses()[0], std::chrono::milliseconds(1000));
    EXPECT_TRUE(mensagens->texts().isEmpty());

    // another approval with the notice already sent: code 18 for another wallet, no notice
    auto e = abre();
    e->ShipayEnviado = true;
    escolhe(*e, QStringLiteral("PicPay"));
    QTest::mouseClick(e->btnGerar, Qt::LeftButton);
    shipay.estados(e->idOrdem, {QStringLiteral("approved")});
    e->tmTimeConsultaTimer();
    EXPECT_EQ(e->result(), platform::ui::mrOk);
    EXPECT_EQ(e->MeioPgto(), QStringLiteral("18"));
    // The requests are counted from the start of the test, so a total still at 1 is the first
    // approval's notice and no second one.
    EXPECT_EQ(shipay.requests("POST", "/aviso/api/produto_marketplace").size(), 1u);
    // back() takes the latest order, the one for PicPay, not the pix order from the first half.
    const QJsonObject pedido =
        QJsonDocument::fromJson(shipay.requests("POST", "/order").back().body).object();
    EXPECT_EQ(pedido.value("buyer").toObject().value("cpf").toString(), QStringLiteral("00000000000"));
    // The total travels as a JSON number, so a text such as "12,50" would fail here.
    EXPECT_EQ(pedido.value("total"), QJsonValue(12.5));
    EXPECT_EQ(pedido.value("order_ref").toString(), QStringLiteral("0"));
}

TEST_F(PagShipay, WithoutKeysOrWalletsTheMessagePanelTellsWhy)
{
    struct Caso
    {
        const char *nome;
        int caixa;
        QByteArray carteiras;
        QString texto;
    };
    // Register 8 has no row in the key table, so the first case stops at authentication. The
    // second one has valid keys but gets a JSON object where the wallets are expected, and so ends
    // in a different text.
    const std::vector<Caso> casos = {
        {"no keys",
         8,
         {},
         QStringLiteral(
             "Não foi possível autenticar o PDV no ShiPay.\rVerifique as credenciais de acesso de seu "
             "usuário no Menu F9 > Caixa > Shipay > Como Integrar. E tente novamente.")},
        {"not a list", 3, "{\"outra\":1}",
         QStringLiteral("Atenção: Verifique as carteiras cadastradas no Shipay")},
    };
    for (const Caso &c : casos) {
        if (!c.carteiras.isEmpty())
            shipay.carteiras(c.carteiras);
        LimpaEstadoShiPay();
        auto d = abre(c.caixa);
        EXPECT_TRUE(d->PanelMSG->isVisible()) << c.nome;
        EXPECT_EQ(d->LabelINF->text(), c.texto) << c.nome;
        EXPECT_FALSE(d->btnImprimir->isVisible()) << c.nome;
        EXPECT_EQ(d->grdWallets->rowCount(), 0) << c.nome;
        if (c.caixa == 8)
            d->grab().save(QStringLiteral("screenshots/shipay_sem_chaves.png"));
        // the cashier can only cancel: no order, no question
        QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
        EXPECT_EQ(d->result(), platform::ui::mrCancel) << c.nome;
    }
    // Checked after the loop and so for both cases: the panel takes the place of a message box,
    // and cancelling without an order asks nothing.
    EXPECT_TRUE(mensagens->entries().empty());
}

TEST_F(PagShipay, ARefusedOrderIsExplainedAndTheDialogStaysOnTheList)
{
    auto d = abre();
    struct Caso
    {
        int status;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {400, QStringLiteral("Não foi possível realizar o pagamento.\rConfira os dados e tente novamente.")},
        {401, QStringLiteral("Falha na autorização do pagamento.\rConfira os dados e tente novamente.")},
        {403, QStringLiteral("Usuário não autorizado para realizar a operação.")},
        {500, QStringLiteral("Erro ao criar pedido.")},
        {422, QStringLiteral("Não foi possível gerar o pagamento.")}};
    // One dialog goes through all the refusals, so a pass also shows that the refusal before it
    // left the dialog usable.
    for (const Caso &c : casos) {
        // The whole list of texts is compared below, so the message of the previous pass has to go
        // first.
        mensagens->clear();
        shipay.statusPedido(c.status);
        QTest::mouseClick(d->btnGerar, Qt::LeftButton);
        EXPECT_EQ(mensagens->texts(), QStringList{c.texto}) << c.status;
        // No order id and a stopped timer belong together: there is nothing to query after a
        // refusal.
        EXPECT_TRUE(d->idOrdem.isEmpty()) << c.status;
        EXPECT_FALSE(d->tmTimeConsulta->isActive()) << c.status;
        EXPECT_TRUE(d->isVisible()) << c.status;
    }
}

// Traces the count of queries. From a new order, 26 calls pass in silence and the 27th asks. After
// an answer the count restarts at 1 and not at 0, as qtdeConsulta() shows further down, so the
// later rounds pass 25 calls and ask on the 26th.
TEST_F(PagShipay, AfterTwentyFivePendingQueriesTheCashierDecides)
{
    auto d = abre();
    QTest::mouseClick(d->btnGerar, Qt::LeftButton);
    // Used in the order of the questions: keep waiting, yes; keep waiting, no; confirm in the
    // system, no; keep trying, no; confirm in the system, yes.
    mensagens->answers = {platform::AnswerYes, platform::AnswerNo, platform::AnswerNo, platform::AnswerNo,
                          platform::AnswerYes};
    for (int i = 0; i < 26; ++i)
        d->tmTimeConsultaTimer();
    EXPECT_TRUE(mensagens->entries().empty());
    d->tmTimeConsultaTimer(); // the 27th
    ASSERT_EQ(mensagens->entries().size(), 1u);
    EXPECT_EQ(mensagens->entries()[0].text, kAindaNao);
    EXPECT_EQ(mensagens->entries()[0].caption, QStringLiteral("ShiPay"));
    EXPECT_TRUE(d->tmTimeConsulta->isActive());
    // Yes restarted the count: the next question with the 26th query after it
    for (int i = 0; i < 25; ++i)
        d->tmTimeConsultaTimer();
    EXPECT_EQ(mensagens->entries().size(), 1u);
    d->tmTimeConsultaTimer();
    // One call adds two entries, from 1 to 3, because a No to waiting leads straight to the
    // question about confirming in the system.
    ASSERT_EQ(mensagens->entries().size(), 3u);
    EXPECT_EQ(mensagens->entries()[1].text, kAindaNao);
    EXPECT_EQ(mensagens->entries()[2].text, kConfirmaSistema);
    // The second button is preselected, so a hasty Enter does not confirm a payment that the
    // wallet has not confirmed.
    EXPECT_TRUE(mensagens->entries()[2].flags & platform::MbDefButton2);
    // No to confirming: the queries go on
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->tmTimeConsulta->isActive());
    EXPECT_EQ(d->qtdeConsulta(), 1);
    // no answer at all: the other question, then the confirmation accepted
    shipay.falhaConsulta(502);
    for (int i = 0; i < 26; ++i)
        d->tmTimeConsultaTimer();
    ASSERT_EQ(mensagens->entries().size(), 5u);
    EXPECT_EQ(mensagens->entries()[3].text,
              QStringLiteral("Não conseguimos obter retorno da consulta.\rDeseja continuar tentando?"));
    EXPECT_EQ(mensagens->entries()[4].text, kConfirmaSistema);
    EXPECT_EQ(d->result(), platform::ui::mrOk);
    EXPECT_EQ(d->MeioPgto(), QStringLiteral("17"));
    // mrOk alone does not mean that the wallet approved: after the cashier's own confirmation the
    // state is still pending, and a caller has to look at statusOrder to tell the two apart.
    EXPECT_EQ(d->statusOrder, QStringLiteral("pending"));
}

TEST_F(PagShipay, RejectedOrCancelledByTheWalletStopsTheQueries)
{
    auto d = abre();
    struct Caso
    {
        const char *estado;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"reject",
         QStringLiteral("O Pagamento foi rejeitado.\rVerifique com sua carteira digital e tente novamente")},
        {"cancelled",
         QStringLiteral("O Pagamento foi cancelado.\rVerifique com sua carteira digital e tente novamente")}};
    for (const Caso &c : casos) {
        mensagens->clear();
        QTest::mouseClick(d->btnGerar, Qt::LeftButton);
        // The id is read after the click, so the answer is set for the order the dialog now holds.
        // The second pass also shows that a new payment can be started after a rejection.
        shipay.estados(d->idOrdem, {QLatin1String(c.estado)});
        d->tmTimeConsultaTimer();
        EXPECT_EQ(mensagens->texts(), QStringList{c.texto}) << c.estado;
        EXPECT_FALSE(d->tmTimeConsulta->isActive()) << c.estado;
        EXPECT_TRUE(d->isVisible()) << c.estado;
    }
}

TEST_F(PagShipay, CancelAsksThenCancelsTheOrderAndEndsWithCancel)
{
    auto d = abre();
    QTest::mouseClick(d->btnGerar, Qt::LeftButton);
    mensagens->answers = {platform::AnswerNo};
    // Escape takes the same way as the cancel button: with No the dialog stays open and no DELETE
    // is sent.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(shipay.requests("DELETE", "/order/shp-1").empty());
    // No answer is queued for the second try; the hook's own reply lets the cancellation go
    // through.
    mensagens->clear();
    QTest::mouseClick(d->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts(), (QStringList{QStringLiteral("Deseja cancelar a ordem de pagamento?"),
                                               QStringLiteral("Ordem cancelada com sucesso.")}));
    EXPECT_EQ(shipay.requests("DELETE", "/order/shp-1").size(), 1u);
    EXPECT_EQ(d->result(), platform::ui::mrCancel);
    // A cancelled payment gives the caller no payment code, unlike the "17" or "18" of an approved
    // one.
    EXPECT_TRUE(d->MeioPgto().isEmpty());
}

TEST_F(PagShipay, PrintingWritesItsPdfAndCreatesTheOrderWhenThereIsNone)
{
    auto d = abre();
    QTest::mouseClick(d->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(d->idOrdem, QStringLiteral("shp-1"));
    // The PDF goes below the program folder, which is new for this test, so a file from an earlier
    // run cannot pass the check.
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/PDF/QrCodeShipay.pdf")));
    EXPECT_EQ(impressoras, QStringList{QStringLiteral("Caixa01")});
    // The second print reuses the order: still one POST, but two entries from the print hook.
    QTest::mouseClick(d->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(shipay.requests("POST", "/order").size(), 1u);
    EXPECT_EQ(impressoras.size(), 2);
}

// Builds the dialog by its class name and fills it through properties and invokeMethod, as a
// caller without its header would. The names are plain strings, so a renamed property or method
// shows up when this runs and not when it compiles.
TEST_F(PagShipay, TheCustomersMobileAndTheSaleLinesOfASale)
{
    platform::db::Query c(conexao(),
                          QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, DDD_CELUL, "
                                         "FONE_CELUL) values (41, 'Maria da Silva', '11', '988887777') "
                                         "matching (ID_CLIENTE)"));
    c.execute();
    InstalaFormulariosShiPay();
    // The dialog made by name is given no connection, so the global one has to be set before the
    // form is created. It is cleared once the order has been sent.
    shared::ConexaoPrincipal = &conexao();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TFPagShipay"), nullptr));
    auto *d = qobject_cast<TFPagShipay *>(w.get());
    ASSERT_NE(d, nullptr);
    d->setProperty("valor", 20.0);
    d->setProperty("idNFVenda", 900);
    d->setProperty("idCliente", 41);
    d->setProperty("cliente", QStringLiteral("Maria da Silva"));
    d->setProperty("idPDV", 3);
    // The amount arrives as text with a decimal comma: "20,00" becomes the number 20 in
    // unit_price.
    QMetaObject::invokeMethod(d, "adicionaProduto", Q_ARG(int, 999999), Q_ARG(QString, QStringLiteral("2")),
                              Q_ARG(QString, QStringLiteral("20,00")));
    d->show();
    QTest::mouseClick(d->btnGerar, Qt::LeftButton);
    shared::ConexaoPrincipal = nullptr;
    const QJsonObject pedido =
        QJsonDocument::fromJson(shipay.requests("POST", "/order").back().body).object();
    // The phone is the area code joined to the number: '11' and '988887777' give 11988887777.
    EXPECT_EQ(pedido.value("buyer").toObject().value("phone").toString(), QStringLiteral("11988887777"));
    EXPECT_EQ(pedido.value("order_ref").toString(), QStringLiteral("900"));
    EXPECT_EQ(pedido.value("total"), QJsonValue(20));
    const QJsonObject linha = pedido.value("items").toArray().at(0).toObject();
    EXPECT_EQ(linha.value("item_title").toString(), QStringLiteral("Produto"));
    EXPECT_EQ(linha.value("unit_price"), QJsonValue(20));
    d->close();
}

TEST_F(PagShipay, ThePhoneIsSentOnlyForASaleAndTakesThePlaceholderOnlyThen)
{
    struct Caso
    {
        int idNFVenda;
        QString carteira;
        QString telefone;
    };
    // With customer 0 there is no stored number to send. Out of the four combinations, just a sale
    // paid by PicPay gets the nines; pix goes without a phone even for a sale.
    const std::vector<Caso> casos = {{0, QStringLiteral("PicPay"), QString()},
                                     {0, QStringLiteral("pix"), QString()},
                                     {900, QStringLiteral("pix"), QString()},
                                     {900, QStringLiteral("PicPay"), QStringLiteral("99999999999")}};
    for (const Caso &c : casos) {
        auto d = abre();
        d->idNFVenda = c.idNFVenda;
        d->idCliente = 0;
        escolhe(*d, c.carteira);
        QTest::mouseClick(d->btnGerar, Qt::LeftButton);
        // Has to stop the test: without a new order, back() could show the request of the case
        // before.
        ASSERT_FALSE(d->idOrdem.isEmpty()) << c.idNFVenda << c.carteira.toStdString();
        const QJsonObject comprador = QJsonDocument::fromJson(shipay.requests("POST", "/order").back().body)
                                          .object()
                                          .value("buyer")
                                          .toObject();
        // A missing phone field and an empty one both read as empty text here, so this check does
        // not tell them apart.
        EXPECT_EQ(comprador.value("phone").toString(), c.telefone) << c.idNFVenda << c.carteira.toStdString();
        d->close();
    }
}

} // namespace
