/*
 * Drives the two QR payment dialogs against scripted library answers, through to payment, error or
 * cancel. A test usually writes the script, builds and shows the dialog, sets its timers to zero
 * and runs the event loop until the dialog closes or a message box appears. Widgets are looked up
 * by object name, so renaming one in a dialog breaks these tests. The order of the script lines
 * matters, because successive polls are meant to get successive ConsultaPagamento answers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "pos/payments/qr_libraries/ui/qr_bancryp.h"
#include "pos/payments/qr_libraries/ui/qr_mercado_pago.h"
#include "standins/https_standin.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

#include "../qr_test_fixture.h"

using namespace tavil;

namespace {

// QApplication keeps a reference to argc and uses argv for as long as it lives, hence the statics.
// Later calls return the same object, since a process can hold only one.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Draws a picture that merely resembles a QR code but does decode as a PNG. Besides the solid 7 by
// 7 corner, a pixel is black when 7x + 3y divides by 5: (7, 2) gives 55 and is black, (8, 0) gives
// 56 and stays white.
QByteArray pngQr()
{
    QImage img(21, 21, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            if ((x * 7 + y * 3) % 5 == 0 || (x < 7 && y < 7))
                img.setPixel(x, y, qRgb(0, 0, 0));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Searches the whole tree below the widget by type and object name. Asking for QWidget also finds
// a child of a derived class, which serves where only visibility matters. A missing child fails
// the test with its name.
template <typename T> T *filho(QWidget &w, const char *nome)
{
    auto *f = w.findChild<T *>(QLatin1String(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
}

// The poll timer fires at once from here on (its interval checked first), and the test waits for the
// dialog to close or for `ate` to hold.
void buscaAgora(QWidget &d, const std::function<bool()> &ate)
{
    auto *t = filho<QTimer>(d, "tmBuscaPagamento");
    EXPECT_EQ(t->interval(), 5000);
    // At zero a running QTimer fires on each pass of the event loop, so several scripted polls go
    // by without five seconds between them.
    t->setInterval(0);
    // Gives up quietly after 500 waits of 10 ms, about five seconds, so the caller has to check
    // the outcome itself.
    for (int i = 0; i < 500 && !ate(); ++i)
        QTest::qWait(10);
}

class QrDialogTest : public test::QrTest
{
protected:
    // The application comes first because no widget can be built without it. The screenshot folder
    // is made here since saving a pixmap does not create directories.
    void SetUp() override
    {
        app();
        QrTest::SetUp();
        QDir().mkpath(QStringLiteral("screenshots"));
    }
    QByteArray imagemQr() const override { return pngQr(); }
};

TEST_F(QrDialogTest, MercadoPagoShowsTheQrAndConfirmsThePayment)
{
    // The first poll finds a total of 0 and must leave the dialog waiting; the second finds one
    // payment and must close it.
    script({pontoNovo(), QStringLiteral("EnviaProdutos|{\"collector_id\":9}"),
            QStringLiteral("ConsultaPagamento|{\"paging\":{\"total\":0},\"results\":[]}"),
            QStringLiteral(
                "ConsultaPagamento|{\"paging\":{\"total\":1},\"results\":[{\"date_of_expiration\":null,"
                "\"id\":12345678901,\"payment_type_id\":\"account_money\"}]}")});
    test::CountingSleeper pausas;
    pos::qr::TfrmQrMercadoPag d(configMp(), conexao());
    d.VALOR_TOTAL = 12.50;
    d.CAIXA_EXTERNAL_ID = QStringLiteral("12345678000199CX1");
    d.Abrir();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Mercado pago"));
    EXPECT_LE(d.width(), 1366);
    EXPECT_LE(d.height(), 768);
    EXPECT_EQ(filho<QLabel>(d, "lbMSG")->text(), QStringLiteral("Aguardado pagamento do cliente..."));
    EXPECT_FALSE(filho<QLabel>(d, "APicture")->pixmap().isNull());
    EXPECT_FALSE(filho<QWidget>(d, "shapOK")->isVisible());
    EXPECT_TRUE(filho<QTimer>(d, "tmBuscaPagamento")->isActive());
    // Only the beginning of the reference is compared: the register's id followed by a bracket.
    EXPECT_TRUE(d.EXTERNAL_REF.startsWith(QLatin1String("12345678000199CX1(")));
    d.grab().save(QStringLiteral("screenshots/qr_mercado_pago.png"));

    buscaAgora(d, [&] { return !d.isVisible(); });
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // This id does not fit in 32 bits (the unsigned limit is 4294967295), so the check also
    // catches a narrowing on the way from the JSON.
    EXPECT_EQ(d.ID_OPERACAO, 12345678901LL);
    EXPECT_EQ(d.ID_NUMPAG, 0);
    EXPECT_EQ(filho<QLabel>(d, "codok")->text(), QStringLiteral("12345678901"));
    EXPECT_EQ(filho<QLabel>(d, "lbMSG")->text(), QStringLiteral("OK"));
    EXPECT_FALSE(filho<QPushButton>(d, "btnCancelar")->isEnabled());
    // The dialog is closed by now, so isVisible() would be false for each of its children.
    // isHidden() looks at the child's own state and still tells that the mark was shown.
    EXPECT_FALSE(filho<QWidget>(d, "shapOK")->isHidden());
    ASSERT_EQ(pausas.count(), 1);
    // The confirmation is held for one pause of two seconds before the dialog closes.
    EXPECT_EQ(pausas.pauses().front(), std::chrono::milliseconds(2000));
    d.grab().save(QStringLiteral("screenshots/qr_mercado_pago_confirmado.png"));
}

TEST_F(QrDialogTest, MercadoPagoPollErrorStopsAndLeavesOnlyCancel)
{
    script({pontoNovo(), QStringLiteral("ConsultaPagamento|Erro 500: servidor indisponível")});
    pos::qr::TfrmQrMercadoPag d(configMp(), conexao());
    d.VALOR_TOTAL = 1;
    d.CAIXA_EXTERNAL_ID = QStringLiteral("CX");
    d.Abrir();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QMessageBox *caixa = nullptr;
    // The box is caught while still open. This works only if the dialog shows it without blocking:
    // an exec() inside the timer's slot would keep qWait() from returning until somebody closed
    // the box.
    buscaAgora(d, [&] { return (caixa = d.findChild<QMessageBox *>()) != nullptr; });
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->text().contains(QStringLiteral("Erro 500: servidor indisponível")));
    EXPECT_TRUE(filho<QLabel>(d, "lbMSG")->text().contains(QLatin1String("Erro 500")));
    EXPECT_FALSE(filho<QTimer>(d, "tmBuscaPagamento")->isActive()); // the searching stopped
    QTest::keyClick(caixa, Qt::Key_Return);
    auto *cancelar = filho<QPushButton>(d, "btnCancelar");
    EXPECT_TRUE(cancelar->isEnabled());
    QTest::mouseClick(cancelar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.ID_OPERACAO, 0);
}

TEST_F(QrDialogTest, MercadoPagoOrderErrorIsRaisedAndTheDialogDoesNotOpen)
{
    auto c = configMp();
    // The folder is new and empty, so loading the library must fail before there is anything to
    // show.
    c.biblioteca = pasta.filePath(QStringLiteral("nao-existe.so"));
    pos::qr::TfrmQrMercadoPag d(c, conexao());
    d.VALOR_TOTAL = 1;
    d.CAIXA_EXTERNAL_ID = QStringLiteral("CX");
    // An error while the order is being made reaches the caller as an exception, unlike a polling
    // error, which the dialog reports itself.
    EXPECT_THROW(d.Executar(), pos::qr::EPagamentoQr);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(QrDialogTest, BancrypStartsAfterOpeningShowsTheQuoteAndConfirms)
{
    // The numbers come as strings in mixed notation, and the paid status has blanks around it,
    // which must not keep it from counting as paid.
    script({QStringLiteral("IniciaPagamento|{\"coin_rate_brl\":\"312456.7\",\"coin_value\":\"0,00004\","
                           "\"coin_addr\":\"bc1qxyz\",\"value_brl\":\"12.50\",\"payment_id\":\"4321\"}"),
            QStringLiteral("ConsultaPagamento|{\"message\":\"payment not found\"}"),
            QStringLiteral("ConsultaPagamento|não é json"),
            QStringLiteral("ConsultaPagamento|{\"status\":\" 1 \"}")});
    test::CountingSleeper pausas;
    pos::qr::TfrmQrBancryp d(configBc(), conexao());
    d.VALOR_TOTAL = 1234.5;
    EXPECT_EQ(filho<QLabel>(d, "lbCoins")->text(), QStringLiteral("0.00000000"));
    auto *gera = filho<QTimer>(d, "tmGeraQr");
    EXPECT_EQ(gera->interval(), 1000);
    EXPECT_FALSE(gera->isActive());
    // Has to be set before show(), as opening the dialog is what leads to this timer's start;
    // otherwise the test would wait out the full second.
    gera->setInterval(0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (int i = 0; i < 500 && !filho<QWidget>(d, "pnResultado")->isVisible(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bancryp"));
    EXPECT_EQ(filho<QLabel>(d, "lbIdtransacao")->text(), QStringLiteral("4321"));
    EXPECT_EQ(filho<QLabel>(d, "lbCoins")->text(), QStringLiteral("0,00004"));
    // The quote is reformatted, 312456.7 becoming 312.456,70, while the coin amount above appears
    // exactly as the library sent it.
    EXPECT_EQ(filho<QLabel>(d, "lbcontacao")->text(), QStringLiteral("312.456,70"));
    // Comes from VALOR_TOTAL, 1234.5, and not from the value_brl of 12.50 in the answer; the two
    // differ in this test so that a mix-up would show.
    EXPECT_EQ(filho<QLabel>(d, "lvValorReal")->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(filho<QLabel>(d, "lbadr")->text(), QStringLiteral("bc1qxyz"));
    EXPECT_FALSE(filho<QLabel>(d, "APicture")->pixmap().isNull());
    EXPECT_EQ(filho<QLabel>(d, "lbMSG")->text(), QStringLiteral("Aguardado pagamento do cliente..."));
    EXPECT_EQ(d.ID_NUMPAG, 4321);
    EXPECT_GT(d.ID_OPERACAO, 0);
    EXPECT_LE(d.height(), 768);
    d.grab().save(QStringLiteral("screenshots/qr_bancryp.png"));

    // Not found, then an answer that is no JSON (shown, the searching goes on), then paid.
    buscaAgora(d, [&] { return !d.isVisible(); });
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(filho<QLabel>(d, "lbok")->text(), QStringLiteral("Transação : bc1qxyz"));
    EXPECT_EQ(filho<QLabel>(d, "lbMSG")->text(), QStringLiteral("OK"));
    EXPECT_FALSE(filho<QPushButton>(d, "btnCancelar")->isEnabled());
    // The unreadable answer must not have raised a message box, which would have stood in the way
    // of the next poll.
    EXPECT_EQ(d.findChild<QMessageBox *>(), nullptr);
    ASSERT_EQ(pausas.count(), 1);
    EXPECT_EQ(pausas.pauses().front(), std::chrono::milliseconds(2000));
    d.grab().save(QStringLiteral("screenshots/qr_bancryp_confirmado.png"));
}

TEST_F(QrDialogTest, BancrypStartErrorIsShownNothingPollsAndCancelCloses)
{
    script({QStringLiteral("IniciaPagamento|serviço fora do ar")});
    pos::qr::TfrmQrBancryp d(configBc(), conexao());
    d.VALOR_TOTAL = 10;
    filho<QTimer>(d, "tmGeraQr")->setInterval(0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QMessageBox *caixa = nullptr;
    for (int i = 0; i < 500 && !(caixa = d.findChild<QMessageBox *>()); ++i)
        QTest::qWait(10);
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->text().contains(QStringLiteral("serviço fora do ar")));
    // Without a started payment there is no id to ask about, so polling must not begin.
    EXPECT_FALSE(filho<QTimer>(d, "tmBuscaPagamento")->isActive());
    EXPECT_FALSE(filho<QWidget>(d, "pnResultado")->isVisible());
    QTest::keyClick(caixa, Qt::Key_Return);
    // Space presses a Qt button from the keyboard, so this covers cancelling without a mouse.
    QTest::keyClick(filho<QPushButton>(d, "btnCancelar"), Qt::Key_Space);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.ID_NUMPAG, 0);
}

} // namespace
