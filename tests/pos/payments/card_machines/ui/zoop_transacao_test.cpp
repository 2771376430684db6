/*
 * Runs the whole payment window against a scripted library while a simulated cashier answers what
 * it opens. The payment call blocks until the transaction ends, so the cashier works from a timer
 * inside the nested event loops and must be created before the call. Each test writes the
 * library's script first; the script fixes which requests arrive and in what order. Afterwards the
 * tests compare what the cashier saw, the payment's result, the pauses counted and the library's
 * call log.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "pos/payments/card_machines/ui/zoop_tipo_transacao.h"
#include "pos/payments/card_machines/ui/zoop_transacao.h"
#include "support/counting_sleeper.h"

using namespace tavil;

namespace {

// One application for all tests of the program, created on first use; argc and argv are static
// because QApplication refers to them as long as it lives.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Plays the cashier: answers every modal window the payment opens, by keys, and records what it saw.
class Operador : public QObject
{
public:
    Operador()
    {
        // The timer belongs to the object, so the cashier stops when the object goes out of scope.
        // Until then it looks every 10 ms for a new modal window.
        connect(&m_timer, &QTimer::timeout, this, &Operador::olha);
        m_timer.start(10);
    }
    QStringList titulos, avisos;
    bool janelaResistiuF4 = false;

private:
    // Handles the active modal window once, choosing the answer by its class. A null, hidden or
    // already answered window is left for a later tick.
    void olha()
    {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || m == m_ultimo || !m->isVisible())
            return;
        // Noted before any key is sent: the keys can run events, the timer may fire again
        // meanwhile, and the same window must not be answered twice.
        m_ultimo = m;
        if (auto *tipo = qobject_cast<pos::zoop::TfrmZoopTipoTransacao *>(m)) {
            // The parent of the type choice is the payment window. F4 and Esc go straight to it
            // while the payment is running, and it has to stay visible after both.
            if (auto *janela = qobject_cast<QWidget *>(tipo->parent())) {
                QDir().mkpath(QStringLiteral("screenshots"));
                janela->grab().save(QStringLiteral("screenshots/zoop_transacao.png"));
                QTest::keyClick(janela, Qt::Key_F4);
                QTest::keyClick(janela, Qt::Key_Escape);
                janelaResistiuF4 = janela->isVisible();
            }
            auto *parcelas = tipo->findChild<QComboBox *>(QStringLiteral("cbParcelas"));
            parcelas->setFocus();
            // The list starts at the cash entry (index 0), so three steps down reach 3x.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(parcelas, Qt::Key_Down); // 3x
            QTest::mouseClick(tipo->findChild<QPushButton *>(QStringLiteral("btnConfirmar")), Qt::LeftButton);
        } else if (auto *caixa = qobject_cast<QInputDialog *>(m)) {
            titulos << caixa->windowTitle();
            auto *campo = caixa->findChild<QLineEdit *>();
            // The title tells the requests apart: CVC gets 123, while the last digits and the
            // expiry date both get 1228.
            QTest::keyClicks(campo, caixa->windowTitle() == QStringLiteral("CVC") ? QStringLiteral("123")
                                                                                  : QStringLiteral("1228"));
            QTest::keyClick(campo, Qt::Key_Return);
        } else if (auto *aviso = qobject_cast<QMessageBox *>(m)) {
            avisos << aviso->text();
            QTest::keyClick(aviso, Qt::Key_Return);
        }
    }
    QTimer m_timer;
    // Only compared with the active window, never dereferenced, so it does no harm that the window
    // may be gone by then.
    QWidget *m_ultimo = nullptr;
};

// GoogleTest builds a new fixture for each test, so every test gets its own folder, script and
// call log. TearDown takes back the settings that belong to the whole process.
class ZoopJanelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        roteiro = pasta.filePath(QStringLiteral("roteiro.txt"));
        qputenv("TAVIL_ZOOP_ROTEIRO", QFile::encodeName(roteiro));
        qputenv("TAVIL_ZOOP_DIARIO", QFile::encodeName(pasta.filePath(QStringLiteral("diario.txt"))));
    }
    void TearDown() override
    {
        qunsetenv("TAVIL_ZOOP_ROTEIRO");
        qunsetenv("TAVIL_ZOOP_DIARIO");
        platform::setProgramFolder(QString());
    }
    // Writes one step per line. Truncate drops an earlier script, and the file is closed on
    // return, so the library finds it complete.
    void script(const QStringList &linhas)
    {
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + "\n");
    }
    // Takes the settings as the program reads them and replaces the library path alone; an empty
    // argument means the scripted library.
    pos::zoop::TConfigZoop config(const QString &biblioteca = QString())
    {
        auto c = pos::zoop::LeConfigZoop();
        c.biblioteca = biblioteca.isEmpty()
                           ? QFileInfo(QStringLiteral("tests/zoop/libzoop.so")).absoluteFilePath()
                           : biblioteca;
        return c;
    }
    QTemporaryDir pasta;
    QString roteiro;
};

TEST_F(ZoopJanelaTest, ApprovedPaymentThroughTheWindow)
{
    // The steps run in this order, which is why the titles are compared as an ordered list. The
    // instalments of the result come from number_installments in the last step, here 3.
    script({QStringLiteral("terminais|USB-VID_1234&PID_0101"), QStringLiteral("msg|Insira o cartão"),
            QStringLiteral("ultimos4"), QStringLiteral("validade"), QStringLiteral("cvc"),
            QStringLiteral("assinatura"),
            QStringLiteral("sucesso|{\"id\":\"0123456789abcdef0123456789abcdef\",\"payment_type\":\"credit\","
                           "\"payment_method\":{\"card_brand\":\"visa\"},\"installment_plan\":"
                           "{\"number_installments\":3}}")});
    test::CountingSleeper pausas;
    // Lives through the IniciaZoop call, which returns only when the window has closed.
    Operador operador;
    const auto r = pos::zoop::IniciaZoop(25.9, config());
    EXPECT_TRUE(operador.janelaResistiuF4);
    EXPECT_EQ(operador.titulos, (QStringList{QStringLiteral("Últimos dígitos"),
                                             QStringLiteral("Data de validade"), QStringLiteral("CVC")}));
    EXPECT_EQ(operador.avisos, QStringList{QStringLiteral("cardHolderSignatureRequestedListener")});
    EXPECT_TRUE(r.aprovado);
    EXPECT_EQ(r.bandeira, QStringLiteral("VISA"));
    EXPECT_EQ(r.administradora, QStringLiteral("ZOOP PAGAMENTOS"));
    EXPECT_EQ(r.transacao, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(r.tipoOperacao, QStringLiteral("C"));
    EXPECT_EQ(r.parcelas, 3);
    // The count is an ASSERT because front() needs at least one pause. The payment asks for a
    // single pause, of 3 seconds.
    ASSERT_EQ(pausas.count(), 1);
    EXPECT_EQ(pausas.pauses().front(), std::chrono::milliseconds(3000));
    QFile diario(pasta.filePath(QStringLiteral("diario.txt")));
    ASSERT_TRUE(diario.open(QIODevice::ReadOnly));
    // The charge as the library received it: the value with six decimals, option 2 for credit in
    // instalments, and 3 instalments, as the cashier picked.
    EXPECT_TRUE(QString::fromUtf8(diario.readAll()).contains(QStringLiteral("cobra|25.900000|2|3")));
}

TEST_F(ZoopJanelaTest, WindowShowsTheTerminalsMessagesAndEndsWhenTheTerminalIsMissing)
{
    script(
        {QStringLiteral("terminais|USB-VID_1234&PID_0101"), QStringLiteral("msg|TERMINAL NÃO ENCONTRADO")});
    test::CountingSleeper pausas;
    Operador operador;
    pos::zoop::TfrmZoopTransacao janela(10, config());
    EXPECT_EQ(janela.size(), QSize(523, 141));
    // Read before exec(), so this is the text the window opens with.
    EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblMensagem"))->text(),
              QStringLiteral("Aguarde, processando pagamento..."));
    // There is no success step in the script: the message itself ends the payment and closes the
    // window, or exec() would not return.
    janela.exec();
    EXPECT_FALSE(janela.bStatusTransacao);
    EXPECT_EQ(janela.findChild<QLabel *>(QStringLiteral("lblMensagem"))->text(),
              QStringLiteral("TERMINAL NÃO ENCONTRADO"));
    EXPECT_EQ(pausas.count(), 1);
}

TEST_F(ZoopJanelaTest, MissingLibraryShowsTheFailureAndEndsNotApproved)
{
    test::CountingSleeper pausas;
    Operador operador;
    // The path points into the new temporary folder, where no such file exists. The failure
    // reaches the cashier as one message box, and the caller gets a result that is not approved,
    // not an exception.
    const auto r = pos::zoop::IniciaZoop(10, config(pasta.filePath(QStringLiteral("libzoop.so"))));
    EXPECT_FALSE(r.aprovado);
    ASSERT_EQ(operador.avisos.size(), 1);
    // Only the start of the text and the file name are compared; the words between them are left
    // free.
    EXPECT_TRUE(
        operador.avisos.first().startsWith(QStringLiteral("Não foi possível finalizar a transação. ")));
    EXPECT_TRUE(operador.avisos.first().contains(QStringLiteral("libzoop.so")));
}

} // namespace
