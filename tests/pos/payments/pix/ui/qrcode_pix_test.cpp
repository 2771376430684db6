/*
 * Covers the general PIX QR window in its two modes: with idbank 0 the cashier confirms by hand
 * and no query is sent, with another number the window polls the service until the charge is paid,
 * the user cancels or the service cannot be reached. The service address comes from tavil.ini,
 * which is written before the window opens. Tests call the timer handlers themselves, read the
 * pauses the window asked for from a counting sleeper and catch printing through a hook.
 */
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fiscal/danfe/codigos_barras.h"
#include "pix_ui_fixture.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/install_pix.h"
#include "pos/payments/pix/ui/qrcode_pix.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"
#include "support/counting_sleeper.h"

using namespace tavil;
using namespace tavil::pos::pix;
using tavil::test::filho;

namespace {

const QString kPayload = QStringLiteral("00020101021226870014br.gov.bcb.pix2565qrcode.exemplo/v2/cobv/"
                                        "9d36b84fc70b478fb95c12729b90ca255204000053039865406012.505802BR");
// The remaining time is appended as 00:00:05, so the trailing blank belongs to the text.
const QString kConsultando = QStringLiteral("Consultando confirmação do pagamento... ");

class QrCodePix : public test::PixUiTest
{
protected:
    void SetUp() override
    {
        test::PixUiTest::SetUp();
        escreveIni(servico.baseUrl());
        // The stored number has blanks around it, while the token header of the query must carry
        // it trimmed.
        platform::db::Query q(conexao(), QStringLiteral("update RDB$SUP set NSE_TAVIL = ' NSE-0042 '"));
        q.execute();
    }
    void escreveIni(const QString &endereco)
    {
        QFile f(pasta.path() + QStringLiteral("/tavil.ini"));
        // Append keeps the settings already in the file, and the newline written first puts the
        // section header on a line of its own.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("\n[PIX]\nENDERECO=" + endereco.toUtf8() +
                "\nHOMOLOGACAO=N\nCA_BUNDLE=" + servico.caBundle().toUtf8() + "\n");
    }
    // Opens the window with a complete charge; idbank alone chooses the mode. Everything is set
    // before show, so the labels, the picture and the timers can be checked right after the call.
    std::unique_ptr<TFapresentaQRCodePix> abre(int idbank)
    {
        auto d = std::make_unique<TFapresentaQRCodePix>(nullptr, &conexao());
        d->qrcodeTxt = kPayload;
        d->NomeImpressora = QStringLiteral("Caixa01");
        d->Cliente = QStringLiteral("Maria da Silva");
        d->DataVencimento = QDate(2027, 1, 10);
        d->setValor(platform::Currency::fromDouble(12.5));
        d->chave = QStringLiteral("loja@exemplo.com.br");
        d->txId = QStringLiteral("tx-90");
        d->idbankAcount = 41;
        d->descBanco = QStringLiteral("Banco do Brasil");
        d->idbank = idbank;
        // Takes the place of the printer: it notes the printer's name and reports success. It
        // captures the fixture, which outlives the windows local to a test.
        d->imprime = [this](const platform::report::Report &, const QString &impressora) {
            impressoras << impressora;
            return true;
        };
        d->show();
        return d;
    }
    size_t consultas() const { return servico.requests("/api/pix/get").size(); }

    // Has to be declared before servico, which is initialised with it; members are built in the
    // order of declaration.
    test::TestPki pki;
    test::PixStandIn servico{pki};
    // It is never handed to the window: its mere existence puts it in effect, so it has to live as
    // long as the test.
    test::CountingSleeper pausas;
    QStringList impressoras;
};

TEST_F(QrCodePix, TheImageMeasuresTheModulesTimesThreeWithoutMargin)
{
    const QImage comZona = fiscal::ImagemQrCode(kPayload);
    // The fiscal image draws one pixel for each module plus a margin of one on either side. A
    // width of 47 would mean 45 modules, and a picture of 135 pixels here.
    const int modulos = comZona.width() - 2;
    const QImage qr = ImagemQrCodePix(kPayload);
    ASSERT_EQ(qr.size(), QSize(modulos * 3, modulos * 3));
    // the finder pattern starts at the first pixel: no margin
    EXPECT_EQ(qr.pixelColor(0, 0), QColor(Qt::black));
    // Still inside the first module, which covers pixels 0 to 2 in both directions.
    EXPECT_EQ(qr.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(qr.pixelColor(qr.width() - 1, 0), QColor(Qt::black));
    EXPECT_TRUE(ImagemQrCodePix(QString()).isNull());
    auto d = abre(0);
    EXPECT_EQ(d->Imageqr->pixmap().size(), qr.size());
}

TEST_F(QrCodePix, WithoutAnIntegratedBankNothingIsAskedAndTheCashierConfirms)
{
    auto d = abre(0);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("QrCode para Pix"));
    EXPECT_EQ(d->lblValor->text(), QStringLiteral("R$12,50"));
    EXPECT_TRUE(d->btnOK->isEnabled());
    EXPECT_EQ(d->btnOK->text(), QStringLiteral("Confirmar"));
    EXPECT_FALSE(d->TimerPix->isActive());
    EXPECT_FALSE(d->Timer1->isActive());
    EXPECT_EQ(d->LabelAviso->text(),
              QStringLiteral("Atenção! Confira o recebimento do PIX em sua conta bancária "
                             "para posterior confirmação."));
    EXPECT_LE(d->width(), 1366);
    EXPECT_LE(d->height(), 768);
    d->grab().save(QStringLiteral("screenshots/pix_qrcode_manual.png"));
    // Runs the event loop briefly, so a query queued at opening would show up in the count below.
    QTest::qWait(50);
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    EXPECT_EQ(d->result(), platform::ui::mrOk);
    EXPECT_EQ(consultas(), 0u);
}

TEST_F(QrCodePix, APaidChargeAtTheFirstQueryShowsTheApprovalAndEndsWithOk)
{
    auto d = abre(756);
    // In the polling mode the cashier cannot confirm by hand; the answer of the service decides.
    EXPECT_FALSE(d->btnOK->isEnabled());
    EXPECT_EQ(d->TimerPix->interval(), 5000);
    EXPECT_EQ(d->Timer1->interval(), 1000);
    EXPECT_TRUE(d->TimerPix->isActive());
    EXPECT_TRUE(d->Timer1->isActive());
    // The countdown starts at 5 to match the polling interval of 5000 ms.
    EXPECT_EQ(d->LabelAviso->text(), kConsultando + QStringLiteral("00:00:05"));
    d->Timer1Timer();
    EXPECT_EQ(d->LabelAviso->text(), kConsultando + QStringLiteral("00:00:04"));
    d->grab().save(QStringLiteral("screenshots/pix_qrcode_consultando.png"));

    servico.roteiro("/api/pix/get", {200, "{\"idBankAccount\":41,\"txId\":\"tx-90\",\"paidOut\":true}"});
    d->TimerPixTimer();
    EXPECT_EQ(d->result(), platform::ui::mrOk);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(pausas.pauses().size(), 1u);
    // The approval stays on the screen for two seconds before the window closes.
    EXPECT_EQ(pausas.pauses()[0], std::chrono::milliseconds(2000));
    const auto pedidos = servico.requests("/api/pix/get");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].body, "{\"idBankAccount\":41,\"txId\":\"tx-90\"}");
    EXPECT_EQ(pedidos[0].header("token"), "NSE-0042");
    EXPECT_EQ(pedidos[0].header("Content-Type"), "application/json");
    EXPECT_EQ(pedidos[0].header("Content-Encoding"), "utf-8");
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(QrCodePix, AnUnpaidChargeOrAnErrorBodyKeepsAsking)
{
    auto d = abre(1);
    const std::vector<test::HttpsStandIn::Answer> respostas = {
        {200, "{\"idBankAccount\":41,\"txId\":\"tx-90\",\"paidOut\":false}"},
        {500, "{\"status\":500,\"message\":\"falhou\"}"},
        {200, "<html>manutenção</html>", "text/html"}};
    for (const auto &r : respostas)
        servico.roteiro("/api/pix/get", r);
    // One round more than there are scripted answers: the fourth query meets an exhausted script
    // and must not end the polling either.
    for (size_t i = 0; i < respostas.size() + 1; ++i) {
        d->TimerPixTimer();
        EXPECT_TRUE(d->isVisible()) << i;
        EXPECT_TRUE(d->TimerPix->isActive()) << i;
    }
    EXPECT_EQ(consultas(), 4u);
    // Unpaid, error status and unreadable body are all passed over silently, without a message or
    // a pause.
    EXPECT_TRUE(mensagens->texts().isEmpty());
    EXPECT_TRUE(pausas.pauses().empty());
    // the countdown runs 5 to 0 and starts over
    for (int i = 0; i < 5; ++i)
        d->Timer1Timer();
    EXPECT_EQ(d->LabelAviso->text(), kConsultando + QStringLiteral("00:00:00"));
    d->Timer1Timer();
    EXPECT_EQ(d->LabelAviso->text(), kConsultando + QStringLiteral("00:00:05"));
}

TEST_F(QrCodePix, AServiceOutOfReachEndsWithCancelAfterTheMessage)
{
    // escreveIni appends, so the file is removed and its other settings are written anew;
    // otherwise it would hold two PIX sections.
    QFile::remove(pasta.path() + QStringLiteral("/tavil.ini"));
    itau.configura(pasta.path());
    // Port 1 of the local machine stands for a service that does not answer, so the connection
    // itself fails. Unlike an error body, this ends the window.
    escreveIni(QStringLiteral("https://127.0.0.1:1/"));
    auto d = abre(1);
    d->TimerPixTimer();
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral(
                  "Não foi possível efetuar a consulta, verifique a conexão com a internet!")});
    EXPECT_EQ(d->result(), platform::ui::mrCancel);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->LabelAviso->text(), QStringLiteral("Cancelando processo. Aguarde..."));
    ASSERT_EQ(pausas.pauses().size(), 1u);
    // The cancelling notice is given five seconds before the window closes.
    EXPECT_EQ(pausas.pauses()[0], std::chrono::milliseconds(5000));
}

TEST_F(QrCodePix, CancelStopsTheQueriesAndEndsWithCancel)
{
    auto d = abre(1);
    QTest::mouseClick(d->btnCancela, Qt::LeftButton);
    EXPECT_EQ(d->result(), platform::ui::mrCancel);
    EXPECT_FALSE(d->TimerPix->isActive());
    EXPECT_FALSE(d->Timer1->isActive());
    EXPECT_EQ(consultas(), 0u);
}

TEST_F(QrCodePix, PrintingWritesThePdfPrintsOnTheChosenPrinterAndRestartsTheQueries)
{
    auto d = abre(1);
    // Both timers are stopped by hand, so finding them active afterwards proves that printing
    // started them again.
    d->TimerPix->stop();
    d->Timer1->stop();
    const QString pdf = pasta.path() + QStringLiteral("/PDF/QrCodePIX.pdf");
    QTest::mouseClick(d->btnimprimir, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_EQ(impressoras, QStringList{QStringLiteral("Caixa01")});
    EXPECT_TRUE(d->TimerPix->isActive());
    EXPECT_TRUE(d->Timer1->isActive());

    // in the manual mode printing starts nothing
    auto m = abre(0);
    QTest::mouseClick(m->btnimprimir, Qt::LeftButton);
    // Both windows report to the same list, so the second print brings it to two.
    EXPECT_EQ(impressoras.size(), 2);
    EXPECT_FALSE(m->TimerPix->isActive());
}

TEST_F(QrCodePix, OpenedByClassNameWithItsProperties)
{
    InstalaFormulariosPix();
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TFapresentaQRCodePix"), nullptr));
    auto *d = qobject_cast<TFapresentaQRCodePix *>(w.get());
    ASSERT_NE(d, nullptr);
    d->setProperty("qrcodeTxt", kPayload);
    d->setProperty("valor", 1234.5);
    d->setProperty("txId", QStringLiteral("tx-90"));
    d->setProperty("idbankAcount", 41);
    d->setProperty("idbank", 0);
    // Setting the valor property must refresh the label as well, with a point for thousands and a
    // comma for decimals.
    EXPECT_EQ(d->lblValor->text(), QStringLiteral("R$1.234,50"));
    // Queued before exec because exec blocks; the click runs once its loop starts. With idbank 0
    // the button is enabled, so the click counts.
    QTimer::singleShot(0, d, [d] { d->btnOK->click(); });
    EXPECT_EQ(d->exec(), platform::ui::mrOk);
    EXPECT_FALSE(d->Imageqr->pixmap().isNull());
}

} // namespace
