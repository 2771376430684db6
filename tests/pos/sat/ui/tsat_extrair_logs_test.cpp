// The log dialog of the SAT device: the lines extracted into the memo (emptied first), a device error
// shown, the save under the program folder's "sat" with the default name, a cancelled save writing nothing.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/core/program_folder.h"
#include "pos/sat/ui/tsat_extrair_logs.h"
#include "sat_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {

// Clicks the dialog's own buttons against a device library that answers from prepared text, then
// checks the memo, the recorded messages and the saved file. SetUp calls AplicacaoSatUi ahead of
// the base fixture, because Qt needs its application object before a widget is built. The file
// choice goes through a replaceable function, so the save runs without a file window waiting for
// the user.
class ExtrairLogs : public TSatFixture
{
protected:
    void SetUp() override
    {
        AplicacaoSatUi();
        TSatFixture::SetUp();
    }
};

} // namespace

TEST_F(ExtrairLogs, ExtraiMostraESalva)
{
    TfrmSatExtrairLogs f(1, &conexao());
    f.show();
    f.mmLog->setPlainText(QStringLiteral("anterior"));
    // The log travels as Base64 in the sixth field of the reply, so its line breaks cannot disturb
    // the fields split by "|".
    const QString logs = QString::fromLatin1(QByteArray("linha 1\r\nlinha 2\r\n").toBase64());
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15000|Transferência completa|0||") + logs);
    QTest::mouseClick(f.btnExtrairLogs, Qt::LeftButton);
    EXPECT_EQ(f.mmLog->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(mensagens(), QStringList());

    QString pastaDada, nomeDado, escolhido = dir.filePath(QStringLiteral("log.txt"));
    // The lambda holds escolhido by reference: emptying that string later turns the same chooser
    // into a cancelled one.
    f.EscolheArquivo = [&](const QString &pasta, const QString &nome) {
        pastaDada = pasta;
        nomeDado = nome;
        return escolhido;
    };
    QTest::mouseClick(f.btnSalvarLog, Qt::LeftButton);
    EXPECT_EQ(pastaDada, QDir(platform::programFolder()).filePath(QStringLiteral("sat")));
    // The default folder must exist after the save even though the chosen path lies elsewhere.
    EXPECT_TRUE(QDir(pastaDada).exists());
    EXPECT_EQ(nomeDado, QStringLiteral("log_Emulador_") +
                            QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                            QStringLiteral(".txt"));
    // The memo holds "\n" and no final break, yet the file ends each line with "\r\n", the last
    // one included.
    EXPECT_EQ(LeArquivo(escolhido), QByteArray("linha 1\r\nlinha 2\r\n"));
    QDir().mkpath(QStringLiteral("screenshots"));
    f.grab().save(QStringLiteral("screenshots/pos_sat_extrair_logs.png"));

    // cancelled: nothing written
    QFile::remove(escolhido);
    escolhido.clear();
    QTest::mouseClick(f.btnSalvarLog, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("log.txt"))));
}

TEST_F(ExtrairLogs, BibliotecaAusenteMostraOErroEEsvaziaOMemo)
{
    estacao(QStringLiteral("SAT_BIBLIOTECAS"), QStringLiteral("Emulador"),
            dir.filePath(QStringLiteral("nao/existe.so")));
    TfrmSatExtrairLogs f(1, &conexao());
    f.show();
    f.mmLog->setPlainText(QStringLiteral("anterior"));
    QTest::mouseClick(f.btnExtrairLogs, Qt::LeftButton);
    // The old text must go even when the call fails, or it could be taken for the device's log.
    EXPECT_EQ(f.mmLog->toPlainText(), QString());
    EXPECT_EQ(mensagens().size(), 1);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}
