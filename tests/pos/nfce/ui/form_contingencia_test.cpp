// The contingency windows offscreen through their controls: the manual entry (14 characters refused, 15
// accepted after the question, a second entry refused) and the resend window over documents issued in
// contingency, with its 24-hour warning; screenshots go to <build>/screenshots.
#include "pos/nfce/ui/form_contingencia.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "../gravacao_apoio.h"
#include "../nfce_envio_apoio.h"
#include "platform/core/sleeper.h"
#include "pos/nfce/nfce.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_nfce_contingencia_ui";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// The number of contingency entries still open, as text; an entry counts as open while it has no
// exit time.
QString abertas()
{
    return Valor(conexao(), QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null"));
}

// Adds to the sending fixture the application the windows need and a sleeper that does not wait.
class ContingenciaUiTest : public EnvioNFCeTest
{
protected:
    void SetUp() override
    {
        app();
        EnvioNFCeTest::SetUp();
        // Pauses taken through the sleeper return at once, so sending does not slow the tests. The
        // previous sleeper is kept for TearDown.
        anterior = platform::setSleeper([](std::chrono::milliseconds) {});
    }
    void TearDown() override
    {
        // Also drops the sleeper of the cancel test, which refers to that test's local window and
        // must not be called once it is gone.
        platform::setSleeper(anterior);
        EnvioNFCeTest::TearDown();
    }
    platform::Sleeper anterior;
};

} // namespace

TEST_F(ContingenciaUiTest, EntradaManualPeloTeclado)
{
    pos::TFormContingencia f(conexao());
    f.idFuncionario = 7;
    f.serialEstacao = QStringLiteral("1001");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto *motivo = f.findChild<QLineEdit *>(QStringLiteral("edtMotivo"));
    ASSERT_NE(motivo, nullptr);
    EXPECT_EQ(motivo->maxLength(), 256);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contingência"));
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("btnOk"))->text(), QStringLiteral("F3 - OK"));
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("btnSair"))->text(), QStringLiteral("ESC - Sair"));
    motivo->setFocus();

    // Installed before the first F3, so that the refusal is recorded.
    auto hook = test::RecordingMessageHook::install();
    // Fourteen characters, one fewer than the minimum.
    QTest::keyClicks(motivo, QStringLiteral("12345678901234"));
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(
        hook->entries().front().text,
        QStringLiteral("Conforme o manual da nota fiscal de consumidor eletrônica, o motivo para entrada em "
                       "contingência deve ter no mínimo 15 caracteres."));
    EXPECT_EQ(abertas(), QStringLiteral("0"));
    EXPECT_TRUE(f.isVisible());

    // 15 characters: the question, answered No, writes nothing; Yes opens the row for every station.
    QTest::keyClicks(motivo, QStringLiteral("5"));
    QDir().mkpath(QStringLiteral("screenshots"));
    f.grab().save(QStringLiteral("screenshots/pos_nfce_contingencia.png"));
    // Used in order: the F3 press gets No, and the click on btnOk further down gets Yes.
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    QTest::keyClick(&f, Qt::Key_F3);
    // The refusal of the short text and now the question. The click on btnOk will bring a third
    // entry.
    ASSERT_EQ(hook->entries().size(), 2u);
    EXPECT_TRUE(hook->entries().back().question);
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(abertas(), QStringLiteral("0"));
    f.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // SERIAL_HD is null, read here as "-": although the window was given a station serial, the
    // entry is not tied to that station.
    EXPECT_EQ(Linhas(conexao(), QStringLiteral("select MOTIVO, ID_FUNCIONARIO, coalesce(SERIAL_HD, '-') from "
                                               "TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringList{QStringLiteral("123456789012345|7|-")});

    // Entering again: said, nothing written.
    pos::TFormContingencia g(conexao());
    g.serialEstacao = QStringLiteral("1001");
    // This time the entry is asked for one station only, and it is still refused because the
    // general one is open.
    g.FContingenciaPorCaixa = true;
    g.show();
    g.findChild<QLineEdit *>(QStringLiteral("edtMotivo"))->setText(QStringLiteral("SEFAZ fora do ar agora"));
    QTest::keyClick(&g, Qt::Key_F3);
    // Three entries came from the first window, so this press added two; the last of them is the
    // refusal.
    ASSERT_EQ(hook->entries().size(), 5u);
    EXPECT_EQ(hook->entries().back().text,
              QStringLiteral("Você já está no modo de emissão em contingência off-line."));
    EXPECT_EQ(abertas(), QStringLiteral("1"));
    EXPECT_TRUE(g.isVisible());
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
}

TEST_F(ContingenciaUiTest, JanelaDeReenvioComAvisoDoPrazo)
{
    // Contingency has to be open before the sales are sent, so that they are issued offline and
    // remain to be transmitted.
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), QStringLiteral("Queda da internet na loja"), 1, QString(),
                                         QStringLiteral("1001")),
              pos::TEntradaContingencia::Aberta);
    std::vector<pos::TDocumentoReenvio> lista;
    for (int i = 0; i < 2; ++i) {
        const int id = gravaVenda();
        ASSERT_TRUE(nfce()->EnviarNFCe(id));
        pos::TDocumentoReenvio d;
        d.idNFVenda = id;
        d.numero = Valor(conexao(),
                         QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
        d.contingencia = true;
        lista.push_back(d);
    }
    // Contingency is left before the window opens, with both documents still waiting to be sent.
    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("1001"));

    pos::TfrmAguardeCont f(conexao());
    f.lista = lista;
    f.Setcaixa(2);
    // The window's clock runs 21 hours ahead of the documents just issued: past the 20 hours that
    // bring up the warning, but still short of the 24-hour limit.
    f.Agora = [] { return QDateTime::currentDateTime().addSecs(21 * 3600); };
    auto hook = test::RecordingMessageHook::install();
    // the result is said once the box has gone (never the box at 100% left under it)
    QStringList sobreOAguarde;
    // Runs at each message and keeps the text only if the window is still visible, so an empty
    // list at the end shows that the window had closed first.
    hook->aoMostrar = [&f, &sobreOAguarde](const test::RecordingMessageHook::Entry &e) {
        if (f.isVisible())
            sobreOAguarde << e.text;
    };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto *aviso = f.findChild<QLabel *>(QStringLiteral("lblAviso"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(),
              QStringLiteral("Atenção: existem NFC-e emitidas em contingência há mais de 20 horas. "
                             "Transmita-as antes de completarem 24 horas."));
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->text(), QStringLiteral("Cancelar"));
    f.grab().save(QStringLiteral("screenshots/pos_nfce_aguarde_contingencia.png"));
    // The window sends one second after it opens and closes itself.
    QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 60000);
    EXPECT_EQ(f.Enviados, 2);
    EXPECT_EQ(f.findChild<QProgressBar *>(QStringLiteral("pbar"))->value(), 2);
    // 100 is the SEFAZ code for an authorised document.
    for (const auto &d : lista)
        EXPECT_EQ(status(d.idNFVenda), QStringLiteral("100"));
    // The result is said: both sent and authorised.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Notas transmitidas à SEFAZ: 2\r\nAutorizadas: 2")});
    // Compared as joined text, so that a failure shows which messages came too early.
    EXPECT_EQ(sobreOAguarde.join(u'\n').toStdString(), "");
}

// Cancelling does not break off the document being sent: that one is completed and the others are
// left alone.
TEST_F(ContingenciaUiTest, CancelarParaDepoisDoDocumentoEmAndamento)
{
    ASSERT_EQ(pos::EntraContingenciaNFCe(conexao(), QStringLiteral("Queda da internet na loja"), 1, QString(),
                                         QStringLiteral("1001")),
              pos::TEntradaContingencia::Aberta);
    std::vector<pos::TDocumentoReenvio> lista;
    for (int i = 0; i < 3; ++i) {
        const int id = gravaVenda();
        ASSERT_TRUE(nfce()->EnviarNFCe(id));
        pos::TDocumentoReenvio d;
        d.idNFVenda = id;
        d.contingencia = true;
        lista.push_back(d);
    }
    pos::SaiContingenciaNFCe(conexao(), QStringLiteral("1001"));
    pos::TfrmAguardeCont f(conexao());
    f.lista = lista;
    // The click lands while the first document (the list's last row) is being sent.
    platform::setSleeper([&](std::chrono::milliseconds) {
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
    });
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 60000);
    // One of three was sent. The list is worked from its end, so the last row is authorised and
    // the first still has no status.
    EXPECT_EQ(f.Enviados, 1);
    EXPECT_EQ(status(lista.back().idNFVenda), QStringLiteral("100"));
    EXPECT_EQ(status(lista.front().idNFVenda), QString());
}
