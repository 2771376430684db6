/*
 * Exercises the dialog that shows the QR code of one Itaú order, counts down its validity and
 * polls the service until it is paid. TimerConsultaTimer reads the order and, on approval, stores
 * the state, sets Aprovou and starts TimerOk; Esc, the cancel button and the end of the countdown
 * start the same timer without setting Aprovou. TimerOkTimer then closes the dialog with mrOk or
 * mrCancel according to that flag. Most tests call these handlers directly, so nothing waits for
 * the real intervals; the last one lets the event loop fire them.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "pix_ui_fixture.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/install_pix.h"
#include "pos/payments/pix/ui/pagamento_pix.h"
#include "pos/payments/pix/ui/qrcode_pix.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::pos::pix;
using tavil::test::filho;
using tavil::test::ItauPixStandIn;

namespace {

class PagamentoPix : public test::PixUiTest
{
protected:
    void SetUp() override
    {
        test::PixUiTest::SetUp();
        ItauPixStandIn::Pedido p;
        p.aprovaNaLeitura = 3;
        p.total = 12.5;
        itau.cria(QStringLiteral("ord-7"), p);
        inserePedido(QStringLiteral("ord-7"), QStringLiteral("pending"));
    }
    std::unique_ptr<TfrmPagamentoPIX> abre()
    {
        auto d = std::make_unique<TfrmPagamentoPIX>(nullptr, QStringLiteral("ord-7"), &conexao());
        // The dialog is constructed with the order id alone; amount and picture are filled in by
        // whoever opens it.
        d->lblValor->setText(QStringLiteral("R$ 12,50"));
        d->lblValor2->setText(QStringLiteral("R$ 12,50"));
        d->imgPIX->setPixmap(
            QPixmap::fromImage(ImagemQrCodePix(QStringLiteral("00020126580014br.gov.bcb.pix"))));
        d->show();
        return d;
    }
};

TEST_F(PagamentoPix, ApprovedAtTheThirdReadStoresTheStateShowsTheConfirmationAndEndsWithOk)
{
    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Venda NFC-e"));
    EXPECT_EQ(d->TimerConsulta->interval(), 4000);
    EXPECT_TRUE(d->TimerConsulta->isActive());
    EXPECT_EQ(d->TimerExpira->interval(), 1000);
    EXPECT_TRUE(d->TimerExpira->isActive());
    // This is the delay between an outcome and the closing of the dialog, so the timer stays idle
    // until there is one.
    EXPECT_EQ(d->TimerOk->interval(), 3000);
    EXPECT_FALSE(d->TimerOk->isActive());
    EXPECT_FALSE(d->btngravar->isVisible());
    EXPECT_EQ(d->btnCancelar->text(), QStringLiteral("ESC - Cancelar"));
    EXPECT_LE(d->width(), 1366);
    EXPECT_LE(d->height(), 768);

    // Each call takes one second off: three of them bring five minutes down to 04:57.
    for (int i = 0; i < 3; ++i)
        d->TimerExpiraTimer();
    EXPECT_EQ(d->lblExpira->text(), QStringLiteral("Seu QR Code expira em 04:57"));
    d->grab().save(QStringLiteral("screenshots/pix_itau_pagamento.png"));

    // Reads one and two leave the order pending; the third one, below, finds it approved.
    d->TimerConsultaTimer();
    d->TimerConsultaTimer();
    EXPECT_TRUE(d->pnlQrCode->isVisible());
    EXPECT_EQ(linha(QStringLiteral("ord-7")).status, QStringLiteral("pending"));
    d->TimerConsultaTimer();
    EXPECT_TRUE(d->Aprovou);
    EXPECT_FALSE(d->pnlQrCode->isVisible());
    EXPECT_TRUE(d->pnlOk->isVisible());
    EXPECT_FALSE(d->btnCancelar->isVisible());
    EXPECT_FALSE(d->TimerConsulta->isActive());
    EXPECT_TRUE(d->TimerOk->isActive());
    const auto l = linha(QStringLiteral("ord-7"));
    EXPECT_EQ(l.status, QStringLiteral("approved"));
    // The two dates differ by a day, so storing one in place of the other would be noticed.
    EXPECT_EQ(l.data, QDate(2024, 3, 5));
    EXPECT_EQ(l.pagamento, QDate(2024, 3, 6));
    EXPECT_EQ(filho<QLabel>(*d, "lblConfirmado")->text(), QStringLiteral("Confirmado"));
    d->grab().save(QStringLiteral("screenshots/pix_itau_confirmado.png"));

    // Esc no longer cancels once approved
    QTest::keyClick(d.get(), Qt::Key_Escape);
    // An empty wait text shows that Esc did not start the cancelling wait.
    EXPECT_TRUE(textoAguarde().isEmpty());
    d->TimerOkTimer();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), platform::ui::mrOk);
    for (const auto &r : itau.requests()) {
        if (r.path == "/order/ord-7") {
            EXPECT_EQ(r.header("Authorization"), "Bearer tok-1");
        }
    }
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(PagamentoPix, EscOpensTheWaitAndAnApprovalSeenMeanwhileStillEndsWithOk)
{
    auto d = abre();
    QTest::keyClick(d.get(), Qt::Key_Escape);
    // Esc does not close at once. Polling goes on while TimerOk runs, so a payment arriving in
    // that interval is not lost.
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->TimerOk->isActive());
    EXPECT_TRUE(d->TimerConsulta->isActive());
    EXPECT_EQ(textoAguarde(), QStringLiteral("Atualizando registro..."));
    // Works on a copy and stores it again under the same id, which makes the next read the
    // approving one.
    auto p = *itau.pedido(QStringLiteral("ord-7"));
    p.aprovaNaLeitura = 1;
    itau.cria(QStringLiteral("ord-7"), p);
    d->TimerConsultaTimer();
    EXPECT_TRUE(d->Aprovou);
    d->TimerOkTimer();
    EXPECT_TRUE(textoAguarde().isEmpty());
    EXPECT_EQ(d->result(), platform::ui::mrOk);
    EXPECT_EQ(linha(QStringLiteral("ord-7")).status, QStringLiteral("approved"));
}

TEST_F(PagamentoPix, EscWithoutApprovalAndTheEndOfTheCountdownEndWithCancel)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmPagamentoPIX &)> cancela;
    };
    const std::vector<Caso> casos = {
        {"Esc", [](TfrmPagamentoPIX &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"button", [](TfrmPagamentoPIX &d) { QTest::mouseClick(d.btnCancelar, Qt::LeftButton); }},
        {"00:00",
         [](TfrmPagamentoPIX &d) {
             // Two seconds left: the first tick gives 00:01 and must not end anything, the second
             // reaches 00:00 and starts the wait.
             d.maxtime = QTime(0, 0, 2);
             d.TimerExpiraTimer();
             EXPECT_FALSE(d.TimerOk->isActive());
             d.TimerExpiraTimer();
             EXPECT_EQ(d.lblExpira->text(), QStringLiteral("Seu QR Code expira em 00:00"));
         }},
    };
    for (const Caso &c : casos) {
        // A default order is never approved by reading, so each way of cancelling starts from the
        // same pending state.
        itau.cria(QStringLiteral("ord-7"), ItauPixStandIn::Pedido());
        auto d = abre();
        d->TimerConsultaTimer();
        c.cancela(*d);
        EXPECT_TRUE(d->TimerOk->isActive()) << c.nome;
        EXPECT_EQ(textoAguarde(), QStringLiteral("Atualizando registro...")) << c.nome;
        d->TimerOkTimer();
        EXPECT_EQ(d->result(), platform::ui::mrCancel) << c.nome;
        EXPECT_FALSE(d->Aprovou) << c.nome;
        EXPECT_TRUE(textoAguarde().isEmpty()) << c.nome;
    }
    EXPECT_EQ(linha(QStringLiteral("ord-7")).status, QStringLiteral("pending"));
}

TEST_F(PagamentoPix, AFailedPollIsShownAndTheDialogKeepsPolling)
{
    auto d = abre();
    itau.forca("/order/ord-7", test::HttpsStandIn::Answer{500, "{\"message\": \"indisponível\"}"});
    d->TimerConsultaTimer();
    ASSERT_EQ(mensagens->texts().size(), 1);
    // The service's own error body has to reach the message, not just a general text.
    EXPECT_TRUE(mensagens->texts()[0].contains(QStringLiteral("\"message\": \"indisponível\"")))
        << mensagens->texts()[0].toStdString();
    EXPECT_TRUE(d->TimerConsulta->isActive());
    EXPECT_FALSE(d->Aprovou);
    EXPECT_EQ(linha(QStringLiteral("ord-7")).status, QStringLiteral("pending"));
    // Lifts the forced answer, so the next poll reaches the stored order again.
    itau.forca("/order/ord-7", std::nullopt);
    auto p = *itau.pedido(QStringLiteral("ord-7"));
    p.aprovaNaLeitura = 1;
    itau.cria(QStringLiteral("ord-7"), p);
    d->TimerConsultaTimer();
    EXPECT_TRUE(d->Aprovou);
}

TEST_F(PagamentoPix, OpenedByClassNameWithTheOrderAsProperty)
{
    // Registers the form classes by name; CriaFormulario can only create them afterwards.
    InstalaFormulariosPix();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TfrmPagamentoPIX"), nullptr));
    ASSERT_NE(w, nullptr);
    auto *d = qobject_cast<TfrmPagamentoPIX *>(w.get());
    ASSERT_NE(d, nullptr);
    // On this path the order arrives as a property after construction, and no connection is
    // passed; the fixture has set ConexaoPrincipal.
    d->setProperty("id_order_envio", QStringLiteral("ord-7"));
    auto p = *itau.pedido(QStringLiteral("ord-7"));
    p.aprovaNaLeitura = 1;
    itau.cria(QStringLiteral("ord-7"), p);
    // the poll timer runs from creation: the dialog ends by itself once its timers fire
    d->TimerConsulta->setInterval(0);
    d->TimerOk->setInterval(0);
    const int resultado = d->exec();
    EXPECT_EQ(resultado, platform::ui::mrOk);
    EXPECT_EQ(linha(QStringLiteral("ord-7")).status, QStringLiteral("approved"));
    for (const char *classe : {"TfrmListaPIXItau", "TFapresentaQRCodePix"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(classe))) << classe;
}

} // namespace
