// The sales-by-CPF/CNPJ dialog offscreen: what OK writes, an invalid CPF refused, Cancelar, and its
// screenshot.
#include "pos/documents/paf/ui/frm_vendas_cpf_cnpj.h"

#include "aplicacao_teste.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace tavil;

namespace {

// Googletest builds a new fixture for each test, so each one gets its own temporary folder and no
// output file is carried over.
class FrmVendasCpfCnpj : public ::testing::Test
{
protected:
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    QTemporaryDir dir;

    void SetUp() override
    {
        aplicacaoTeste();
        test::TestDatabase::instance().emptyTables({"TB_EMITENTE"});
        c.executeImmediate(
            "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME) values (1, '11222333000181', 'LOJA')");
    }
};

} // namespace

TEST_F(FrmVendasCpfCnpj, OkWritesTheMonthFile)
{
    auto hook = test::RecordingMessageHook::install();
    pos::TfrmVendasCpfCnpj f(c, {"99888777000166", "", "", "TAVIL"}, dir.filePath("CFE"));
    // Replaces the clock after construction. The month field was already filled from the real
    // date, which is why it is compared with currentDate below and then set to March 2024.
    f.Agora = [] { return QDateTime(QDate(2024, 4, 2), QTime(10, 0)); };
    f.show();
    auto *mes = f.findChild<QSpinBox *>("SpinMes");
    auto *ano = f.findChild<QSpinBox *>("SpinAno");
    ASSERT_TRUE(mes && ano && f.findChild<QLineEdit *>("edtCpfCnpj"));
    EXPECT_EQ(mes->value(), QDate::currentDate().month());
    mes->setValue(3);
    ano->setValue(2024);
    QDir().mkpath("screenshots");
    f.grab().save("screenshots/pos_paf_vendas_cpf_cnpj.png");
    EXPECT_LE(f.sizeHint().width(), 1366);
    QTest::mouseClick(f.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    // The CFE folder does not exist beforehand; confirming the dialog has to create it.
    const QString arquivo = dir.filePath("CFE/VENDAS_POR_CPF_CNPJ.txt");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts()[0], "Arquivo de vendas por CPF/CNPJ gerado com sucesso.\r" + arquivo);
    QFile z(arquivo);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    // With no sale to report the file has four records, Z1, Z2, Z3 and Z9. Each ends with a
    // newline, so the split gives those four and an empty last piece.
    EXPECT_EQ(z.readAll().split('\n').size(), 5);
}

TEST_F(FrmVendasCpfCnpj, InvalidCpfIsRefusedAndTheDialogStays)
{
    auto hook = test::RecordingMessageHook::install();
    pos::TfrmVendasCpfCnpj f(c, {}, dir.filePath("CFE"));
    f.show();
    auto *doc = f.findChild<QLineEdit *>("edtCpfCnpj");
    // The typed letter is dropped and eleven digits remain. They fail as a CPF because 123456789
    // calls for the check digits 09, not 00.
    QTest::keyClicks(doc, "12a345678900");
    EXPECT_EQ(doc->text(), "12345678900");
    QTest::mouseClick(f.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"CPF/CNPJ inválido!"});
    EXPECT_TRUE(f.isVisible());
    // The refusal must come before anything is written, so no file may exist at this point.
    EXPECT_FALSE(QFile::exists(dir.filePath("CFE/VENDAS_POR_CPF_CNPJ.txt")));
    // The dialog is still usable after the refusal and can be closed with Cancelar.
    QTest::mouseClick(f.findChild<QPushButton *>("btnCancelar"), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// A file that cannot be written is said as it is, the folder's name whole, and the dialog stays open.
TEST_F(FrmVendasCpfCnpj, AFileThatCannotBeWrittenIsSaidAndTheDialogStays)
{
    auto hook = test::RecordingMessageHook::install();
    // The brackets make the folder name unusual on purpose of the check below, which wants it
    // unchanged in the message.
    const QString pasta = dir.filePath("CFE[1]");
    // a folder where the file goes: nothing can replace it
    ASSERT_TRUE(QDir().mkpath(pasta + "/VENDAS_POR_CPF_CNPJ.txt"));
    // The document field is left empty, so the dialog gets past the CPF check and reaches the
    // writing of the file.
    pos::TfrmVendasCpfCnpj f(c, {}, pasta);
    f.show();
    QTest::mouseClick(f.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    const auto entradas = hook->entries();
    ASSERT_EQ(entradas.size(), 1u) << hook->texts().join(" | ").toStdString();
    EXPECT_EQ(entradas.front().kind, platform::MessageKind::Information);
    // The path may be shown with native or with forward slashes; either form passes as long as the
    // folder appears whole.
    EXPECT_TRUE(entradas.front().text.contains(QDir::toNativeSeparators(pasta)) ||
                entradas.front().text.contains(pasta))
        << entradas.front().text.toStdString();
    EXPECT_TRUE(f.isVisible());
}
