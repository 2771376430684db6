/*
 * Drives the notary-office file window against the test database, from the missing settings to a
 * written file. The fixture prepares one title to send and blanks the two settings, so the single
 * test is a chain in which each step needs the state left by the previous one. Messages are read
 * from the recording hook, cleared between steps so that each comparison sees only its own step,
 * and folder openings are captured by a recorder.
 */
#include "remessa_db_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "backoffice/finance/bankfiles/remittance/ui/cartorio_form.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;
using namespace Qt::StringLiterals;

namespace {

class CartorioForm : public RemessaDbTest
{
protected:
    void SetUp() override
    {
        formsApp();
        RemessaDbTest::SetUp();
        platform::setProgramFolder(programa());
        abertos = recordDesktopOpens();
        exec("delete from TB_CIDADE_CARTORIO");
        exec("insert into TB_CIDADE_CARTORIO (ID_CIDADE, ID_CIDADE_COMARCA) values (9001, 9001)");
        // Both settings start blank, whatever an earlier run saved; otherwise the first generation
        // would not stop for the missing account.
        exec("update TB_PARAMETRO set CONTEUDO = '' where INFORMACAO in ('CARTORIO_CONTA_CREDITO', "
             "'CARTORIO_CODIGO_APRESENTANTE')");
        addCarteira(1, "748", "1", "240", "1");
        exec("insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS) values (11, 13)");
    }

    void TearDown() override
    {
        platform::setProgramFolder(QString());
        RemessaDbTest::TearDown();
    }

    // Texts in the order shown, so comparing the whole list also catches an extra or repeated
    // message.
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            r << e.text;
        return r;
    }

    std::shared_ptr<OpenedTargets> abertos;
};

} // namespace

// Without an account the generation sends the user to "Configurações"; the settings saved there let the
// file be written, its path shown and its folder opened.
TEST_F(CartorioForm, SettingsThenFile)
{
    TFormCartorioArquivos f;
    // The date is fixed because it becomes part of the file name checked below.
    f.DataServidor = [] { return QDate(2026, 12, 31); };
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.labelQuantidadeCartorio->text(), u"1");
    EXPECT_FALSE(f.btnAbrirLocalArquivo->isEnabled());
    EXPECT_FALSE(f.DBGridRemessa->isVisible());
    QTest::mouseClick(f.btnGerarArquivo, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList{u"Nenhuma conta crédito informada!"_s});
    EXPECT_EQ(f.PageControl->currentIndex(), 2);

    hook->clear();
    QTest::mouseClick(f.btnSalvaConta, Qt::LeftButton);
    // A refused save gives two messages in this order: the reason, then the general failure.
    EXPECT_EQ(mensagens(), (QStringList{u"Informe a conta e o código do apresentante!"_s,
                                        u"Não foi possível gravar os dados."_s}));
    hook->clear();
    f.cbConta->setCurrentIndex(0);
    EXPECT_EQ(f.edtAgencia->text(), u"0718");
    EXPECT_EQ(f.edtCedente->text(), u"12345");
    f.edtApresentante->setFocus();
    // Four lower-case letters go in and three capitals remain: the field converts the case and
    // drops the fourth.
    QTest::keyClicks(f.edtApresentante, u"abcd"_s);
    EXPECT_EQ(f.edtApresentante->text(), u"ABC");
    QTest::mouseClick(f.btnSalvaConta, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList{u"Dados gravados com sucesso."_s});
    saveScreenshot(&f, u"cartorio_configuracoes"_s);

    hook->clear();
    f.PageControl->setCurrentIndex(0);
    QTest::mouseClick(f.btnListarBoletos, Qt::LeftButton);
    EXPECT_TRUE(f.DBGridRemessa->isVisible());
    EXPECT_EQ(f.DBGridRemessa->rowCount(), 1);
    QTest::mouseClick(f.btnGerarArquivo, Qt::LeftButton);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    // ABC is the presenter code saved above, 3112 the day and month of 31/12/2026, and 26 its
    // year.
    const QString arquivo = QDir(programa()).filePath(u"CARTORIO_EXPRESSO/BABC3112.261"_s);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(f.labelCaminhoArquivo->text(), arquivo);
    EXPECT_TRUE(f.labelCaminhoArquivo->isVisible());
    // Writing the file uses up the title: grid and counter fall to zero, which is why the last
    // click finds nothing to send.
    EXPECT_EQ(f.DBGridRemessa->rowCount(), 0);
    EXPECT_EQ(f.labelQuantidadeCartorio->text(), u"0");
    saveScreenshot(&f, u"cartorio_remessa"_s);
    QTest::mouseClick(f.btnAbrirLocalArquivo, Qt::LeftButton);
    EXPECT_EQ(abertos->targets, QStringList{QDir(programa()).filePath(u"CARTORIO_EXPRESSO"_s)});

    QTest::mouseClick(f.btnGerarArquivo, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList{u"Nenhum registro para envio!"_s});
}
