/*
 * Drives the window that generates remittance files for banks, using a test database and a program
 * folder of its own. Each test prepares its wallets first and then opens the window, clicks as a
 * user would, and compares the grid with the files, the database rows and the messages gathered by
 * the hook. The clock is fixed through Relogio because file names and transmission dates are
 * derived from it. The program folder is shared by the whole process, so it is set before each
 * test and replaced after it.
 */
#include "remessa_db_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "backoffice/finance/bankfiles/remittance/ui/banco_transmissao_form.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;
using namespace Qt::StringLiterals;

namespace {

// Starts with two wallets: bank 341 has boletos waiting to be sent, while those of bank 756 are
// already marked as sent. The difference decides which row opens ticked.
class BancoTransmissaoForm : public RemessaDbTest
{
protected:
    void SetUp() override
    {
        // The Qt application has to exist before a widget can be created.
        formsApp();
        RemessaDbTest::SetUp();
        // Redirects generated files and tavil.ini to the test's own folder.
        platform::setProgramFolder(programa());
        // Folder openings are recorded in this shared list, so a test can read which target was
        // requested.
        abertos = recordDesktopOpens();
        addCarteira(1, "341", "1", "240", "109");
        const int sicoob = addCarteira(2, "756", "1", "240", "1");
        // Boletos and their groups each have their own sent flag; both are set so that nothing of
        // this wallet remains pending.
        exec(u"update TB_CTAREC_BOLETO set INV_TRANSMIT = 'S' where ID_CTA_CART = %1"_s.arg(sicoob));
        exec(u"update TB_CTAREC_AGRUPA_BOLETO set INV_TRANSMIT = 'S' where ID_CTA_CART = %1"_s.arg(sicoob));
        exec("delete from TB_CTAREC_ADIC where ID_CTAREC = 23");
    }

    void TearDown() override
    {
        platform::setProgramFolder(QString());
        RemessaDbTest::TearDown();
    }

    std::unique_ptr<TFBancoTransmissao> abre()
    {
        auto f = std::make_unique<TFBancoTransmissao>();
        // File names depend on this moment: 31 December 2026 gives 311226.TXT for bank 341 and the
        // prefix 31122026 for bank 001.
        f->Relogio = [] { return QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30)); };
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    static QString celula(TFBancoTransmissao &f, int linha, int coluna)
    {
        // The item is dereferenced unchecked, so the row must exist; the first test asserts the
        // row count before reading cells.
        return f.dbgCarteiras->item(linha, coluna)->text();
    }
    static bool marcada(TFBancoTransmissao &f, int linha)
    {
        return f.dbgCarteiras->item(linha, 0)->checkState() == Qt::Checked;
    }
    QStringList mensagens() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            r << e.text;
        return r;
    }

    bool arquivosVazios() const
    {
        // Folders count as content too, so even an empty bank folder left by a run makes this
        // false.
        return QDir(programa()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
    }

    std::shared_ptr<OpenedTargets> abertos;
};

} // namespace

// The wallets with something to send come first and ticked; "Gerar arquivos " runs them, the row shows
// "Gerado" with the file, and "Mostrar arquivo na pasta" opens the file's folder.
TEST_F(BancoTransmissaoForm, GeneratesTheTickedWalletsAndOpensTheFolder)
{
    auto f = abre();
    ASSERT_EQ(f->dbgCarteiras->rowCount(), 2);
    EXPECT_EQ(celula(*f, 0, 1), u"Banco 341 (Conta: 12345-6)");
    EXPECT_EQ(celula(*f, 0, 3), u"2");
    EXPECT_EQ(celula(*f, 0, 4), u"1");
    EXPECT_EQ(celula(*f, 0, 6), u"Não gerado");
    EXPECT_TRUE(marcada(*f, 0));
    EXPECT_FALSE(marcada(*f, 1));
    EXPECT_TRUE(f->radioButtonPendentes->isChecked());
    // The period fields are hidden while "Pendentes" is chosen; they appear only for re-creation.
    EXPECT_FALSE(f->panelDate->isVisible());
    EXPECT_TRUE(f->CheckBoxGeraSegS->isChecked());
    EXPECT_FALSE(f->btnAbrirArquivo->isEnabled());
    // This default follows the real date, not the fixed Relogio, so it is compared with the
    // current day.
    EXPECT_EQ(f->dateInicio->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(QApplication::focusWidget(), f->btnGerar);
    saveScreenshot(f.get(), u"remessa_antes"_s);

    // No answer is queued in this test and the run goes ahead, so the confirmation needs an entry
    // in the queue only when the reply should be "Não".
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    const QString arquivo = QDir(programa()).filePath(u"ITAU/311226.TXT"_s);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(celula(*f, 0, 6), u"Gerado");
    EXPECT_EQ(celula(*f, 0, 5), arquivo);
    // The pending count falls from 2 to 0 without reopening the window, so the row is refreshed
    // after the run.
    EXPECT_EQ(celula(*f, 0, 3), u"0");
    EXPECT_EQ(le("select NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = 9002"), u"41");
    // The state of the tick box is stored as a parameter when generating: 1 here, and 0 in the
    // test that clears it.
    EXPECT_EQ(
        le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BOLETO_GERA_SEG_S' and ID_FUNCIONARIO = 0"),
        u"1");
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_EQ(hook->entries().front().text, u"Gerar os arquivos de transmissão de boletos?");
    EXPECT_EQ(hook->entries().front().caption, u"Arquivos de envio aos bancos");
    EXPECT_FALSE(mensagens().contains(u"Nenhuma carteira com boletos a gerar foi selecionada."_s));
    // The button follows the current row: enabled on row 0, which now has a file, and disabled on
    // row 1, which has none.
    f->dbgCarteiras->setCurrentCell(0, 1);
    EXPECT_TRUE(f->btnAbrirArquivo->isEnabled());
    saveScreenshot(f.get(), u"remessa_depois"_s);
    QTest::mouseClick(f->btnAbrirArquivo, Qt::LeftButton);
    // The recorded target is the folder that holds the file, not the file itself.
    EXPECT_EQ(abertos->targets, QStringList{QDir(programa()).filePath(u"ITAU"_s)});
    f->dbgCarteiras->setCurrentCell(1, 1);
    EXPECT_FALSE(f->btnAbrirArquivo->isEnabled());
}

// "Não" runs nothing and says so; an unticked wallet with nothing to send is skipped in "Pendentes" even when
// ticked by hand (the space bar), and run when re-creating a period.
TEST_F(BancoTransmissaoForm, NoAnswerAndTicksAndRecreation)
{
    auto f = abre();
    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    hook->answers.push_back(platform::AnswerNo);
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    EXPECT_TRUE(mensagens().contains(u"Nenhuma carteira com boletos a gerar foi selecionada."_s));
    EXPECT_TRUE(arquivosVazios());

    // The same message is expected again below; without clearing, the earlier one would satisfy
    // that check.
    hook->clear();
    f->dbgCarteiras->setFocus();
    f->dbgCarteiras->setCurrentCell(0, 0);
    QTest::keyClick(f->dbgCarteiras, Qt::Key_Space);
    EXPECT_FALSE(marcada(*f, 0));
    f->dbgCarteiras->setCurrentCell(1, 0);
    QTest::keyClick(f->dbgCarteiras, Qt::Key_Space);
    EXPECT_TRUE(marcada(*f, 1));
    // Only row 1 is ticked now, but it has nothing pending, so the run finds no wallet to process.
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    EXPECT_TRUE(mensagens().contains(u"Nenhuma carteira com boletos a gerar foi selecionada."_s));

    hook->clear();
    f->radioButtonRecriar->click();
    EXPECT_TRUE(f->panelDate->isVisible());
    f->dateInicio->setDate(QDate(2025, 1, 1));
    f->dateFim->setDate(QDate(2025, 1, 31));
    f->CheckBoxGeraSegS->setChecked(false);
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    // Naming bank 756 proves that its wallet was actually run this time; it merely has no boleto
    // in January 2025.
    EXPECT_TRUE(mensagens().contains(
        u"Nenhum boleto encontrado, no período informado, para Banco 756 (Conta: 12345-6)"_s))
        << mensagens().join(u" | "_s).toStdString();
    EXPECT_EQ(celula(*f, 1, 6), u"Não gerado");
    EXPECT_EQ(
        le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BOLETO_GERA_SEG_S' and ID_FUNCIONARIO = 0"),
        u"0");
}

// A run that fails stops the walk: its message, the database's error, and the next wallet not run.
TEST_F(BancoTransmissaoForm, AFailingRunStopsTheWalk)
{
    // Puts the second wallet's boletos back to unsent, so both rows open ticked and there is a
    // next wallet that must not be run.
    exec("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'N' where ID_CTA_CART = 9002");
    // Dividing by zero makes the database reject the moment a group is marked as sent. The trigger
    // is created after SetUp, whose own update to 'S' would otherwise fire it.
    exec("create or alter trigger TR_TESTE_FALHA_JANELA for TB_CTAREC_AGRUPA_BOLETO active before update as "
         "declare variable x integer; begin if (new.INV_TRANSMIT = 'S') then x = 1 / 0; end");
    auto f = abre();
    ASSERT_TRUE(marcada(*f, 0));
    ASSERT_TRUE(marcada(*f, 1));
    QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    // Dropped before the next assertions, as a failing ASSERT leaves the test at once and would
    // keep the trigger in the database.
    exec("drop trigger TR_TESTE_FALHA_JANELA");
    ASSERT_GE(hook->entries().size(), 2u);
    // Entry 0 is the confirmation question, so the error is entry 1.
    EXPECT_TRUE(hook->entries()[1].text.startsWith(u"Não foi possível gravar os dados.\r"_s))
        << hook->entries()[1].text.toStdString();
    EXPECT_EQ(celula(*f, 0, 6), u"Não gerado");
    EXPECT_EQ(celula(*f, 1, 6), u"Não gerado");
    EXPECT_TRUE(arquivosVazios() || QDir(programa()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    // The date is that of the fixed clock, so a count of 0 means this run left no boleto recorded
    // as sent.
    EXPECT_EQ(
        le("select count(*) from TB_CTAREC_BOLETO where INV_TRANSMIT = 'S' and DT_TRANSMIT = '2026-12-31'"),
        u"0");
}

// A Banco do Brasil 400-column wallet through the window: with tavil.ini's [REMESSA] PASTA_COPIA_BB the
// file is copied into the transfer folder; a folder that cannot take it is told and the file still stands.
TEST_F(BancoTransmissaoForm, BancoDoBrasilFileIsCopiedIntoTheTransferFolder)
{
    const QString transferencia = QDir(programa()).filePath(u"bbtransf"_s);
    ASSERT_TRUE(QDir().mkpath(transferencia));
    // Truncating lets the second call replace the first folder instead of adding to it. An ASSERT
    // in here leaves only the lambda, not the test.
    const auto configura = [&](const QString &pasta) {
        QFile ini(QDir(programa()).filePath(u"tavil.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(("[REMESSA]\r\nPASTA_COPIA_BB=" + pasta + "\r\n").toUtf8());
    };
    // Written before the window is opened and the file generated, so the run sees this folder.
    configura(transferencia);
    addCarteira(3, "001", "2", "400", "17-019");
    {
        auto f = abre();
        QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    }
    const QString arquivo = QDir(programa()).filePath(u"bb/31122026-17-019.txt"_s);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(QFile::exists(QDir(transferencia).filePath(u"31122026-17-019.txt"_s)));
    EXPECT_EQ(
        le("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO starting with 'BANCO DO BRASIL='"),
        u"1");

    // This folder is never created, so the copy has to fail.
    configura(QDir(programa()).filePath(u"nao_existe"_s));
    // The new wallet number gives the file a name of its own, so the check below cannot be met by
    // the file from the first run.
    addCarteira(4, "001", "2", "400", "17-027");
    {
        auto f = abre();
        QTest::mouseClick(f->btnGerar, Qt::LeftButton);
    }
    EXPECT_TRUE(QFile::exists(QDir(programa()).filePath(u"bb/31122026-17-027.txt"_s)));
    // The hook still holds the messages of the first run as well, so the whole list is searched;
    // only the start is compared because the folder's path follows it.
    bool avisou = false;
    for (const QString &m : mensagens())
        avisou =
            avisou || m.startsWith(u"O arquivo foi gerado, mas não foi possível copiá-lo para a pasta "_s);
    EXPECT_TRUE(avisou) << mensagens().join(u" | "_s).toStdString();
    // A failed copy does not undo the transmission: the boleto stays marked as sent.
    EXPECT_EQ(le("select INV_TRANSMIT from TB_CTAREC_BOLETO where ID_CTAREC = 41"), u"S");
}
