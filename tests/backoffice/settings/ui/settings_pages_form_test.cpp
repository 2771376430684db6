/*
 * Drives the settings form through the database, the station's INI file and its widgets, and
 * checks what ends up stored for charging, accounts, backup, printers, mail, credit bureau, scale,
 * card terminal and purchase statuses. A typical test seeds rows or INI keys, builds the form,
 * sets its public members, calls show(), which loads the values, then acts on widgets or handlers
 * and reads the result back after OK or Cancel. Message boxes go to the fixture's hook, which
 * records their texts and supplies queued answers. Some tests also replace process-wide
 * registrations, such as form factories or the mail sender, and put them back before ending,
 * because later tests expect the uninstalled state.
 */
#include "settings_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <cups/cups.h>

#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/rel_teste_80_colunas_form.h"
#include "backoffice/settings/charging_rules.h"
#include "backoffice/settings/scale_settings.h"
#include "backoffice/settings/settings_table.h"
#include "backoffice/settings/ui/dav_printers_dialog.h"
#include "backoffice/settings/ui/parametrizacoes_form.h"
#include "forms_test_support.h"
#include "platform/core/field_type.h"
#include "platform/core/scramble.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/reports/print_queue.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/cups_server.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// Adds what the page tests share: seeding a parameter row, reading the station's INI file and
// opening a page by name. The helpers that touch storage bypass the form, so an expectation checks
// what was really stored and not what the form believes it stored.
class SettingsPagesFormTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // Comes first because Qt widgets cannot be built before the application object exists, and
        // nearly every test here builds a form.
        formsApp();
        SettingsTest::SetUp();
        // Leaves the seven statuses with ids 1 to 7. The purchase order test counts exactly seven
        // rows and expects the first status it adds to get id 8.
        exec(QStringLiteral("delete from TB_PED_COMPRA_STATUS where ID_STATUS > 7"));
    }

    // Plain insert, not an update: a second call with the same key adds a second row. The backup
    // test relies on this to hold BACKUP_PARAM1 once for employee 0, the shared row, and once for
    // employee 4. Call it before show(), since the form reads the parameters there.
    static void grava(const QString &chave, const QString &valor, int funcionario = 0)
    {
        platform::db::Query q(conexao(), QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, "
                                                        "CONTEUDO, ID_FUNCIONARIO) values "
                                                        "(gen_id(GEN_TB_PARAMETRO_ID, 1), :I, :C, :F)"));
        q.param(QStringLiteral("I")).setString(chave);
        q.param(QStringLiteral("C")).setString(valor);
        q.param(QStringLiteral("F")).setInteger(funcionario);
        q.execute();
    }

    // The default "<nenhum>" tells a missing key apart from one stored empty. The printer test
    // uses that: with three printers, section "Impressora 04" must read "<nenhum>".
    static QString ini(const QString &arquivo, const QString &secao, const QString &chave)
    {
        return shared::LeParametroIni(arquivo, secao, chave, platform::ftString, QStringLiteral("<nenhum>"))
            .toString();
    }
    static QString local(const QString &secao, const QString &chave)
    {
        return ini(shared::ArquivoIniLocal, secao, chave);
    }

    bool sucesso() const { return hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")); }

    // Looks the page up by name, so a test does not depend on the tab order. A misspelt name gives
    // -1, which QTabWidget ignores, leaving the old page open. Choosing the page that is already
    // current emits no change signal either, so code that reacts to entering a page does not run
    // again.
    static void abrePagina(TFormParametrizacoes &f, const char *nome)
    {
        f.PageControlParametros->setCurrentIndex(
            int(NomesPaginasParametrizacoes().indexOf(QString::fromLatin1(nome))));
    }
};

// --- "Cobrança" ---

TEST_F(SettingsPagesFormTest, RatesFollowTheKindAndTheDailyRateIsStoredWithFourDecimals)
{
    // The values are stored as text with a decimal comma, so 0,1 means 0.1% a day. "C" selects
    // compound interest and must be in place before the form loads.
    grava(QStringLiteral("PERC_JUROS"), QStringLiteral("0,1"));
    grava(QStringLiteral("TIPO_JUROS"), QStringLiteral("C"));
    {
        TFormParametrizacoes form;
        form.show();
        EXPECT_TRUE(form.RadioButtonJurosCompostos->isChecked());
        // Without the full month option the compound rates use 21 days a month and 252 a year:
        // 1.001^21 - 1 = 2.121134% and 1.001^252 - 1 = 28.643404%.
        EXPECT_EQ(form.KvNumEditMensal->text().trimmed(), QStringLiteral("2,121134"));
        EXPECT_EQ(form.KvNumEditAnual->text().trimmed(), QStringLiteral("28,643404"));
        form.Controle<QCheckBox>(QStringLiteral("chbxMesCheio"))->click();
        EXPECT_EQ(form.iDiasMes, 30);
        // The option alone converts nothing; leaving the daily rate does.
        EXPECT_EQ(form.KvNumEditMensal->text().trimmed(), QStringLiteral("2,121134"));
        // Called directly because nothing here moves the focus out of the field. The daily 0.1% is
        // now compounded over 30 and 360 days: 1.001^30 - 1 = 3.043909% and 1.001^360 - 1 =
        // 43.307161%.
        form.KvNumEditDiariaExit();
        EXPECT_EQ(form.KvNumEditMensal->text().trimmed(), QStringLiteral("3,043909"));
        EXPECT_EQ(form.KvNumEditAnual->text().trimmed(), QStringLiteral("43,307161"));
        // Changing the kind converts at once, with the daily rate as the source: 0.1 x 30 = 3 and
        // 0.1 x 360 = 36.
        form.RadioButtonJurosSimples->click();
        EXPECT_EQ(form.KvNumEditMensal->text().trimmed(), QStringLiteral("3,000000"));
        EXPECT_EQ(form.KvNumEditAnual->text().trimmed(), QStringLiteral("36,000000"));
        // The conversion also runs backwards. With simple interest and 30 days, a monthly 6% gives
        // 6 / 30 = 0.2% a day.
        form.KvNumEditMensal->setNumericValue(6);
        form.KvNumEditMensalExit();
        EXPECT_EQ(form.KvNumEditDiaria->text().trimmed(), QStringLiteral("0,200000"));
        // Six decimals are typed, but the parameter keeps four, so 0.123456 is stored as 0,1235.
        // The click then returns to compound interest, which is the kind that gets saved.
        form.KvNumEditDiaria->setNumericValue(0.123456);
        form.RadioButtonJurosCompostos->click();
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    EXPECT_EQ(parametro(QStringLiteral("PERC_JUROS")), QStringLiteral("0,1235"));
    EXPECT_EQ(parametro(QStringLiteral("TIPO_JUROS")), QStringLiteral("C"));
    EXPECT_EQ(parametro(QStringLiteral("JURO_COMPOSTO_MES_CHEIO")), QStringLiteral("S"));
    // A fresh form shows the rounded rate, padded to six decimals, and derives the monthly and
    // yearly rates from 0.1235 and not from the 0.123456 typed before.
    TFormParametrizacoes form;
    form.show();
    EXPECT_EQ(form.KvNumEditDiaria->text().trimmed(), QStringLiteral("0,123500"));
    const TTaxasJuros esperadas = TaxasPelaDiaria(0.1235, false, 30, 360);
    // The fields show six decimals, so rounding can move a value by at most half a unit in the
    // sixth place, which is the tolerance of 5e-7.
    EXPECT_NEAR(form.KvNumEditMensal->NumericValue(), esperadas.mensal, 5e-7);
    EXPECT_NEAR(form.KvNumEditAnual->NumericValue(), esperadas.anual, 5e-7);
}

TEST_F(SettingsPagesFormTest, AnUnknownKindSelectsNeitherAndSavesCompound)
{
    // "X" is neither of the two kinds the form knows. Loading leaves both buttons off instead of
    // picking one, yet saving still writes a valid kind, so the unknown letter does not survive an
    // OK.
    grava(QStringLiteral("TIPO_JUROS"), QStringLiteral("X"));
    TFormParametrizacoes form;
    form.show();
    EXPECT_FALSE(form.RadioButtonJurosSimples->isChecked());
    EXPECT_FALSE(form.RadioButtonJurosCompostos->isChecked());
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(parametro(QStringLiteral("TIPO_JUROS")), QStringLiteral("C"));
}

// These keys do not follow the plain S/N pattern. VCTO_DIA_UTIL holds P for the next working day
// or A for the previous one. BLOQUEAR_VENDA_PRAZO_DIAS folds a check box and a number into one
// value, where 0 means off. LIMITE_DESC_RECEB_CONTAS is trimmed on loading and becomes 100 when
// the field is left empty.
TEST_F(SettingsPagesFormTest, ChargingOptionsWithEncodingsOfTheirOwn)
{
    grava(QStringLiteral("VCTO_DIA_UTIL"), QStringLiteral("P"));
    grava(QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS"), QStringLiteral("15"));
    grava(QStringLiteral("LIMITE_DESC_RECEB_CONTAS"), QStringLiteral(" 20 "));
    TFormParametrizacoes form;
    form.show();
    EXPECT_TRUE(form.CheckBoxProximoDiaUtil->isChecked());
    EXPECT_TRUE(form.chbxBloquearVendasPrazo->isChecked());
    EXPECT_TRUE(form.seDiasVencidas->isEnabled());
    EXPECT_EQ(form.seDiasVencidas->value(), 15);
    EXPECT_EQ(form.editPerclDescRecebContas->text(), QStringLiteral("20"));
    // The two working day boxes exclude each other: ticking the previous day clears the next day,
    // so a single letter is enough to store the choice.
    form.CheckBoxDiaUtilAnterior->click();
    EXPECT_FALSE(form.CheckBoxProximoDiaUtil->isChecked());
    form.editPerclDescRecebContas->clear();
    // Switching the block off disables the day count, and the save writes 0 whatever number the
    // spin box last showed, here 15.
    form.chbxBloquearVendasPrazo->click();
    EXPECT_FALSE(form.seDiasVencidas->isEnabled());

    // The 2% limit only warns. The value stays in the field and is saved as 2,5 below.
    form.KvNumEditMulta->setNumericValue(2.5);
    form.KvNumEditMultaExit();
    // Compares the whole list, so it has to stand before the OK click, which adds messages of its
    // own.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O Código do Consumidor prevê um máximo de 2% para multa.")});
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(parametro(QStringLiteral("PERC_MULTA")), QStringLiteral("2,5"));
    EXPECT_EQ(parametro(QStringLiteral("VCTO_DIA_UTIL")), QStringLiteral("A"));
    EXPECT_EQ(parametro(QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS")), QStringLiteral("0"));
    EXPECT_EQ(parametro(QStringLiteral("LIMITE_DESC_RECEB_CONTAS")), QStringLiteral("100"));
}

// --- "Contas" ---

TEST_F(SettingsPagesFormTest, AccountsShowCodesStoreIdsAndAVanishedAccountSavesZero)
{
    // Account 900 exists only to be removed while the form is open. It has to be there when the
    // form loads, or the case would be the same as that of 9999, which never existed.
    exec(QStringLiteral(
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, COD_PAI, DESCRICAO, STATUS) values "
        "(900, '1.01.01.01.90', '1.01.01.01', 'CAIXA TEMPORÁRIO', 'A')"));
    grava(QStringLiteral("CTA_CAIXA"), QStringLiteral("5"));
    grava(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("9999"));
    grava(QStringLiteral("CTA_DESC_FUNC"), QStringLiteral("900"));
    TFormParametrizacoes form;
    form.show();
    // The parameter stores the account id, while the form works with the account code: id 5
    // becomes 1.01.01.01.01 on loading and is turned back into 5 on saving.
    EXPECT_EQ(form.cdsContas.value(QStringLiteral("CAIXA")), QStringLiteral("1.01.01.01.01"));
    EXPECT_TRUE(form.lookupsContas.value(QStringLiteral("DBLookupComboBoxCaixa"))
                    ->currentText()
                    .startsWith(QStringLiteral("1.01.01.01.01")));
    // Id 9999 matches no account, so the form holds the code "0" and the combo box selects
    // nothing. Saving then replaces the dangling id with 0.
    EXPECT_EQ(form.cdsContas.value(QStringLiteral("RECEBER")), QStringLiteral("0"));
    EXPECT_EQ(form.lookupsContas.value(QStringLiteral("DBLookupComboBoxCtasReceber"))->currentIndex(), -1);
    // Saving unchanged accounts gives no warning.
    exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 900"));
    // This one real change is what brings up the warning about future entries. The code
    // 2.01.01.01.01 is looked up again on saving and stored as id 75.
    form.EscolheConta(QStringLiteral("DBLookupComboBoxCtasPagar"), QStringLiteral("2.01.01.01.01"));
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("As alterações na contas terão efeitos apenas nos lançamentos futuros"));
    EXPECT_EQ(parametro(QStringLiteral("CTA_CAIXA")), QStringLiteral("5"));
    EXPECT_EQ(parametro(QStringLiteral("CTA_CTAS_PAGAR")), QStringLiteral("75"));
    EXPECT_EQ(parametro(QStringLiteral("CTA_CTAS_RECEBER")), QStringLiteral("0"));
    EXPECT_EQ(parametro(QStringLiteral("CTA_DESC_FUNC")), QStringLiteral("0")); // vanished after loading
    // A key that had no row before the save gets one holding 0, so after an OK a missing account
    // setting is stored explicitly.
    EXPECT_EQ(parametro(QStringLiteral("CTA_JUROS_REC")), QStringLiteral("0"));
    // The row was seeded without a description, so the text found here was added by the save.
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'CTA_CAIXA'")),
              QStringLiteral("Conta Caixa"));

    hook->clear();
    TFormParametrizacoes semMudanca;
    semMudanca.show();
    // The Delete key clears a choice. The form then holds an empty code, unlike the "0" of an
    // account that was not found, but both are stored as 0.
    QTest::keyClick(semMudanca.lookupsContas.value(QStringLiteral("DBLookupComboBoxCaixa")), Qt::Key_Delete);
    EXPECT_EQ(semMudanca.cdsContas.value(QStringLiteral("CAIXA")), QString());
    ASSERT_TRUE(semMudanca.BitBtnOKClick());
    EXPECT_EQ(parametro(QStringLiteral("CTA_CAIXA")), QStringLiteral("0"));
}

// --- "Backup" ---

TEST_F(SettingsPagesFormTest, InsertingATimeTwiceIsRefusedAndOkUpsertsEveryTime)
{
    // Puts one time in the table beforehand, so that duplicates can be tried both against a stored
    // time and against one typed in this session.
    exec(QStringLiteral("insert into TB_BACKUP (HORA, SHUTDOWN) values ('12:00', 0)"));
    TFormParametrizacoes form;
    form.show();
    ASSERT_EQ(form.DBGridBkp->rowCount(), 1);
    form.eHoraBkp->setText(QStringLiteral("08:00"));
    form.chkShutdown->setChecked(true);
    form.btnInserirBkpClick();
    // A successful insert resets the inputs. ":" is what the time field reads as when it holds no
    // digits.
    EXPECT_EQ(form.eHoraBkp->text(), QStringLiteral(":"));
    EXPECT_FALSE(form.chkShutdown->isChecked());
    form.eHoraBkp->setText(QStringLiteral("08:00"));
    form.btnInserirBkpClick();
    form.eHoraBkp->setText(QStringLiteral("12:00"));
    form.btnInserirBkpClick();
    // Three messages for three clicks: the first comes from the ticked shutdown box, the other two
    // from refused duplicates. 08:00 is refused although it is not in the table yet, and 12:00
    // because it was loaded from there.
    const auto entradas = hook->entries();
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_TRUE(
        entradas.at(0).text.contains(QStringLiteral("ATENÇÃO: Todos os processos serão finalizados")));
    EXPECT_EQ(entradas.at(1).text, QStringLiteral("Horário já configurado!"));
    EXPECT_EQ(entradas.at(1).caption, QStringLiteral("Atenção"));
    EXPECT_EQ(entradas.at(2).text, QStringLiteral("Horário já configurado!"));
    // The grid is kept in time order, so 08:00 stands above 12:00 although it was added later.
    EXPECT_EQ(form.DBGridBkp->item(0, 0)->text(), QStringLiteral("08:00"));
    // The new time reaches the table only with OK.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_BACKUP")), 1);
    ASSERT_TRUE(form.BitBtnOKClick());
    // The inner select sorts the rows because LIST joins them in the order in which they arrive.
    // The result also shows that the stored 12:00 row was not doubled by the save.
    EXPECT_EQ(le(QStringLiteral(
                  "select list(HORA || '=' || SHUTDOWN, ' ') from (select * from TB_BACKUP order by HORA)")),
              QStringLiteral("08:00=1 12:00=0"));
}

// Deleting differs from inserting: a new time waits for OK, while the Delete key removes the row
// from TB_BACKUP straight away, so Cancel cannot bring it back. Row 0 is 07:00, which leaves
// 09:30.
TEST_F(SettingsPagesFormTest, ADeletedTimeStaysDeletedAfterCancel)
{
    exec(QStringLiteral("insert into TB_BACKUP (HORA, SHUTDOWN) values ('07:00', 0)"));
    exec(QStringLiteral("insert into TB_BACKUP (HORA, SHUTDOWN) values ('09:30', 1)"));
    TFormParametrizacoes form;
    form.show();
    form.DBGridBkp->setCurrentCell(0, 0);
    QTest::keyClick(form.DBGridBkp, Qt::Key_Delete);
    EXPECT_EQ(form.DBGridBkp->rowCount(), 1);
    form.BitBtnCancelarClick();
    EXPECT_EQ(le(QStringLiteral("select list(HORA) from TB_BACKUP")), QStringLiteral("09:30"));
}

TEST_F(SettingsPagesFormTest, RestoringTheDefaultsEmptiesTheScheduleAtOnceAndTheKeysOnlyWithOk)
{
    exec(QStringLiteral("insert into TB_BACKUP (HORA, SHUTDOWN) values ('07:00', 0)"));
    // BACKUP_NOME1 chooses between a fixed file name, which ticks the "original" button, and the
    // word DATA. The second copy counts as switched on here because BACKUP_EXE2 holds a program
    // name.
    grava(QStringLiteral("BACKUP_PARAM1"), QStringLiteral("/srv/copias"));
    grava(QStringLiteral("BACKUP_NOME1"), QStringLiteral("ACBACKUP.KvB"));
    grava(QStringLiteral("BACKUP_EXE2"), QStringLiteral("KvB.EXE"));
    grava(QStringLiteral("BACKUP_PARAM2"), QStringLiteral("/mnt/usb"));
    {
        TFormParametrizacoes form;
        // Has to be set before the defaults are restored, because this folder becomes the
        // destination of the first copy.
        form.sAtual = QStringLiteral("/opt/tavil");
        form.show();
        EXPECT_EQ(form.EditDestinoBackup1->text(), QStringLiteral("/srv/copias"));
        EXPECT_TRUE(form.RadioButtonOriginalBackup1->isChecked());
        EXPECT_TRUE(form.CheckBoxBackup2->isChecked());
        EXPECT_FALSE(form.GroupBoxBackup2->isHidden());
        // One queued No covers the first click alone, and the schedule keeps its row. The second
        // click finds the queue empty, takes the hook's default answer and goes through.
        hook->answers = {platform::AnswerNo};
        form.BitBtn1Click();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_BACKUP")), 1);
        form.BitBtn1Click();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_BACKUP")), 0);
        EXPECT_EQ(form.EditDestinoBackup1->text(), QStringLiteral("/opt/tavil"));
        EXPECT_TRUE(form.RadioButtonDataBackup1->isChecked());
        EXPECT_FALSE(form.CheckBoxBackup2->isChecked());
        EXPECT_TRUE(form.GroupBoxBackup2->isHidden());
        // Cancel drops the restored fields, so the parameters checked below keep their old values,
        // while the schedule rows are already gone.
        form.BitBtnCancelarClick();
    }
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_PARAM1")), QStringLiteral("/srv/copias"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_EXE2")), QStringLiteral("KvB.EXE"));
    TFormParametrizacoes form;
    form.sAtual = QStringLiteral("/opt/tavil");
    form.show();
    hook->answers = {platform::AnswerYes};
    form.BitBtn1Click();
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_PARAM1")), QStringLiteral("/opt/tavil"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_NOME1")), QStringLiteral("DATA"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_EXE1")), QStringLiteral("KvB.EXE"));
    // With the second copy off, its three keys are written empty. The rows remain, so a reader has
    // to treat an empty value as "no second copy".
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_EXE2")), QString());
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_PARAM2")), QString());
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_NOME2")), QString());
}

TEST_F(SettingsPagesFormTest, TheEmployeesOwnBackupRowsAreReadAndWrittenBack)
{
    // BACKUP_PARAM1 exists both as a shared row and as employee 4's own row, and the own row wins
    // on loading. The keys of the second copy exist only as shared rows.
    grava(QStringLiteral("BACKUP_PARAM1"), QStringLiteral("/compartilhado"));
    grava(QStringLiteral("BACKUP_PARAM1"), QStringLiteral("/home/joao/copias"), 4);
    grava(QStringLiteral("BACKUP_EXE2"), QStringLiteral("OUTRO.EXE"));
    grava(QStringLiteral("BACKUP_PARAM2"), QStringLiteral("/nao/mostrado"));
    TFormParametrizacoes form;
    // Set before show(), because loading uses it to choose between an employee's row and the
    // shared one.
    form.idFuncionario = 4;
    form.show();
    EXPECT_EQ(form.EditDestinoBackup1->text(), QStringLiteral("/home/joao/copias"));
    // Another program as the second copy: the box stays checked without a destination.
    EXPECT_TRUE(form.CheckBoxBackup2->isChecked());
    EXPECT_EQ(form.EditDestinoBackup2->text(), QString());
    EXPECT_TRUE(form.RadioButtonDataBackup2->isChecked());
    // Replaces the folder dialog, which would otherwise wait for a user. The function's return
    // value is the chosen folder, and an empty string means that nothing was chosen.
    form.EscolhePasta = [](const QString &) { return QStringLiteral("/home/joao/novo"); };
    form.SpeedButtonDestinoBackup1Click();
    // Typing does not edit the destination: the key press runs the folder chooser, so the field
    // gets the chosen path and no letter "a".
    QTest::keyClick(form.EditDestinoBackup2, Qt::Key_A);
    EXPECT_EQ(form.EditDestinoBackup2->text(), QStringLiteral("/home/joao/novo"));
    form.EscolhePasta = [](const QString &) { return QString(); };
    // An empty answer from the chooser must leave the earlier destination in place instead of
    // clearing it.
    form.SpeedButtonDestinoBackup2Click();
    EXPECT_EQ(form.EditDestinoBackup2->text(), QStringLiteral("/home/joao/novo"));
    ASSERT_TRUE(form.BitBtnOKClick());
    // Each value goes back to the row it came from. Employee 4's BACKUP_PARAM1 changes while the
    // shared one keeps /compartilhado. BACKUP_PARAM2 and BACKUP_EXE2 have no row of his own, so
    // the shared rows are updated.
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'BACKUP_PARAM1' and "
                                "ID_FUNCIONARIO = 4")),
              QStringLiteral("/home/joao/novo"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_PARAM1")), QStringLiteral("/compartilhado"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_PARAM2")), QStringLiteral("/home/joao/novo"));
    EXPECT_EQ(parametro(QStringLiteral("BACKUP_EXE2")), QStringLiteral("KvB.EXE"));
}

// --- "Impressões" ---

TEST_F(SettingsPagesFormTest, PrintersOfTheStationAreListedRebuiltAndKeptByName)
{
    // Supplies the printers the form sees as installed on the station, so the test does not depend
    // on the machine it runs on.
    impressorasSistema = {{QStringLiteral("Escritorio"), QStringLiteral("ipp://srv/escritorio")},
                          {QStringLiteral("Caixa"), QStringLiteral("usb://Bematech/MP4200")},
                          {QStringLiteral("PDF"), QString()}};
    {
        TFormParametrizacoes form;
        form.show();
        // With no list stored yet, showing the form writes one at once, without OK. The sections
        // are numbered from 1, so three printers end at "Impressora 03".
        EXPECT_EQ(local(QStringLiteral("Impressora 03"), QStringLiteral("Nome")), QStringLiteral("PDF"));
        EXPECT_EQ(local(QStringLiteral("Impressora 04"), QStringLiteral("Nome")), QStringLiteral("<nenhum>"));
        ASSERT_EQ(form.cdsImpressora.size(), 3);
        ASSERT_EQ(form.DBGridImpressoras->rowCount(), 3);
        // The record of "Caixa": an 80-column printer with a margin, switched off.
        abrePagina(form, "TabSheetImpressoes");
        // Row 1 is "Caixa". Opening its record hides the panel with the document printers, and the
        // margin field stays hidden until the type becomes the 80-column one.
        form.DBGridImpressoras->setCurrentCell(1, 0);
        form.DBGridImpressorasDblClick();
        EXPECT_FALSE(form.PanelFicha->isHidden());
        EXPECT_TRUE(form.PanelImpressoes->isHidden());
        EXPECT_TRUE(form.edtMargemEsquerda->isHidden());
        form.DBComboBoxTipo->setCurrentText(kTipoMiniImpressora);
        form.DBComboBoxTipoClick();
        EXPECT_FALSE(form.edtMargemEsquerda->isHidden());
        EXPECT_EQ(form.PanelFicha->minimumHeight(), 212);
        EXPECT_FALSE(form.btTesteImpressaoMini->isEnabled()); // the test print's form is not installed
        form.edtMargemEsquerda->setText(QStringLiteral("-4"));
        form.DBCheckBoxAtivo->setChecked(false);
        // The record's own OK writes the printer to the INI file immediately. That is why the
        // Cancel of the whole form further down does not undo the type, the margin or the inactive
        // flag.
        form.BitBtnOKFichaClick();
        EXPECT_TRUE(form.PanelFicha->isHidden());
        EXPECT_EQ(local(QStringLiteral("Impressora 02"), QStringLiteral("Tipo")), kTipoMiniImpressora);
        EXPECT_EQ(local(QStringLiteral("Impressora 02"), QStringLiteral("MargemEsquerda")),
                  QStringLiteral("-4"));
        EXPECT_EQ(local(QStringLiteral("Impressora 02"), QStringLiteral("Ativo")), QStringLiteral("N"));
        EXPECT_EQ(form.DBGridImpressoras->item(1, 2)->foreground().color(), QColor(0xC0, 0xC0, 0xC0));
        // Inactive printers are not offered for a document.
        EXPECT_EQ(form.Controle<QComboBox>(QStringLiteral("DBLookupComboBoxEtiqueta"))->count(), 2);
        form.BitBtnCancelarClick();
    }
    // "Escritorio" is removed and "Nova" added: entering the page rebuilds the list.
    impressorasSistema = {{QStringLiteral("Caixa"), QStringLiteral("usb://Bematech/MP4200")},
                          {QStringLiteral("PDF"), QString()},
                          {QStringLiteral("Nova"), QStringLiteral("ipp://nova")}};
    // On loading, the stored list is still used as it is, including the printer that no longer
    // exists. Only opening the page compares it with the installed printers.
    TFormParametrizacoes form;
    form.show();
    EXPECT_EQ(form.cdsImpressora.size(), 3);
    EXPECT_EQ(form.cdsImpressora.at(0).nome, QStringLiteral("Escritorio"));
    abrePagina(form, "TabSheetImpressoes");
    ASSERT_EQ(form.cdsImpressora.size(), 3);
    // Matching goes by name, not by number: "Caixa" moves from position 2 to 1 and keeps its type,
    // its margin of -4 and its inactive flag. "Nova" has no earlier record, so it starts as an
    // active printer of the other type with margin 0.
    EXPECT_EQ(form.cdsImpressora.at(0),
              (TImpressoraLocal{1, kTipoMiniImpressora, QStringLiteral("Caixa"),
                                QStringLiteral("usb://Bematech/MP4200"), -4, QStringLiteral("N")}));
    EXPECT_EQ(form.cdsImpressora.at(2),
              (TImpressoraLocal{3, kTipoOutra, QStringLiteral("Nova"), QStringLiteral("ipp://nova"), 0,
                                QStringLiteral("S")}));
    // The list reaches the file with "Atualizar".
    EXPECT_EQ(local(QStringLiteral("Impressora 01"), QStringLiteral("Nome")), QStringLiteral("Escritorio"));
    form.BitBtnAtualizaClick();
    EXPECT_EQ(local(QStringLiteral("Impressora 01"), QStringLiteral("Nome")), QStringLiteral("Caixa"));
    EXPECT_EQ(local(QStringLiteral("Impressora 03"), QStringLiteral("Nome")), QStringLiteral("Nova"));
}

// "Teste de Impressão" of an 80-column printer prints the test page on its queue (a CUPS stand-in), with
// the margin typed in the record; a queue the station does not have is named and nothing is printed.
TEST_F(SettingsPagesFormTest, TheTestPrintOfAnEightyColumnPrinterGoesToItsQueue)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start()) << cups.error().toStdString();
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Caixa")));
    // Points the CUPS client functions at the test server, so the job cannot reach a real queue.
    // It is set back with nullptr at the end of the test.
    cupsSetServer(cups.address().toUtf8().constData());
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ) values (1, 'LOJA DO TESTE', "
                        "'11222333000181')"));
    // Registers the form behind the test print, which is what enables the button. The previous
    // test expects that button to be disabled, so the registration is removed again at the end.
    InstalaTeste80Colunas();
    // Both printers are known to the form, but only "Caixa" got a queue on the server. "Sumida"
    // therefore takes the path where the queue is not found.
    impressorasSistema = {{QStringLiteral("Caixa"), QStringLiteral("ipp://127.0.0.1/printers/Caixa")},
                          {QStringLiteral("Sumida"), QStringLiteral("ipp://127.0.0.1/printers/Sumida")}};
    TFormParametrizacoes form;
    form.show();
    abrePagina(form, "TabSheetImpressoes");
    for (int linha : {0, 1}) {
        form.DBGridImpressoras->setCurrentCell(linha, 0);
        form.DBGridImpressorasDblClick();
        form.DBComboBoxTipo->setCurrentText(kTipoMiniImpressora);
        form.DBComboBoxTipoClick();
        ASSERT_TRUE(form.btTesteImpressaoMini->isEnabled());
        // The margin is typed but the record is never confirmed, as the loop closes it with
        // Cancel. The test print has to use the values on screen and not the stored ones.
        form.edtMargemEsquerda->setText(QStringLiteral("3"));
        QTest::mouseClick(form.btTesteImpressaoMini, Qt::LeftButton);
        form.BitBtnCancelarFichaClick();
    }
    const auto trabalhos = cups.jobs();
    // Two clicks, one job: the second printer yields just the message checked below. On failure
    // the recorded messages are printed, since they tell why a job is missing.
    ASSERT_EQ(trabalhos.size(), 1u) << hook->texts().join('|').toStdString();
    EXPECT_EQ(trabalhos.front().queue, QStringLiteral("Caixa"));
    EXPECT_EQ(cups.copies(trabalhos.front().id), 1);
    EXPECT_FALSE(cups.document(trabalhos.front().id).isEmpty());
    EXPECT_EQ(hook->texts(), QStringList{shared::kImpressoraNaoLocalizada});
    // the page: the store, the printer and a roll 75 mm wide (72 and the margin)
    const auto pagina =
        contas::CriaTeste80Colunas({QStringLiteral("Caixa"), 3}, {QStringLiteral("LOJA DO TESTE")});
    EXPECT_EQ(pagina->pages.front()->paperWidth, 75);
    pagina->prepare();
    // Gathers the texts of the first page in band and object order, so comparing two positions in
    // the list compares the order on the page.
    QStringList impressos;
    for (const auto &banda : pagina->prepared().pages.at(0).bands)
        for (const auto &objeto : banda.objects)
            if (!objeto.text.isEmpty())
                impressos << objeto.text;
    EXPECT_TRUE(impressos.contains(QStringLiteral("LOJA DO TESTE"))) << impressos.join('|').toStdString();
    // the store's block first, then the framed text
    EXPECT_GT(
        impressos.indexOf(QStringLiteral("Este é um teste de impressão emitido pelo sistema Tavil Store.")),
        impressos.indexOf(QStringLiteral("LOJA DO TESTE")));
    EXPECT_EQ(impressos.count(QStringLiteral("Verifique as margens deste teste de impressão.")), 10);
    EXPECT_EQ(impressos.count(QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z")), 6);
    EXPECT_EQ(impressos.last(), QStringLiteral("Fim do teste de impressão."));
    form.BitBtnCancelarClick();
    cupsSetServer(nullptr);
    shared::RegistraFormulario(QStringLiteral("TformRelTeste80Colunas"), {});
}

TEST_F(SettingsPagesFormTest, UncheckingTheReceipts80mmBoxStoresZero)
{
    impressorasSistema = {{QStringLiteral("Caixa"), QStringLiteral("usb://x")},
                          {QStringLiteral("Laser"), QString()}};
    // Documents refer to a printer by its number in the station's list, starting at 1: 1 is
    // "Caixa" and 2 is "Laser". 0 means that no printer is chosen.
    shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("Recibo"), QStringLiteral("Impressora"),
                              platform::ftInteger, 1);
    shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("Nota Fiscal 1"),
                              QStringLiteral("Impressora"), platform::ftInteger, 2);
    TFormParametrizacoes form;
    form.show();
    auto *recibo = form.Controle<QComboBox>(QStringLiteral("DBLookupComboBoxRecibo"));
    // The box has no stored value of its own in this test: a printer number for the receipt ticks
    // it, while the other box, without a number, stays clear.
    EXPECT_TRUE(form.chkReciboMiniImpressora->isChecked());
    EXPECT_TRUE(recibo->isEnabled());
    // An entry reads name;type;address. A printer without an address keeps the last semicolon, as
    // the DAV dialog's test shows with "Escritorio;Laser;".
    EXPECT_EQ(recibo->currentText(), QStringLiteral("Caixa;Outra;usb://x"));
    EXPECT_FALSE(form.chkDAVsMiniImpressora->isChecked());
    EXPECT_TRUE(form.LinhaReceita->isHidden()); // not a pharmacy
    // The combo box is merely disabled, so the box and not the selection must decide what is
    // saved: 0, although "Caixa" was chosen.
    form.chkReciboMiniImpressora->click();
    EXPECT_FALSE(recibo->isEnabled());
    QTest::keyClick(form.Controle<QComboBox>(QStringLiteral("DBLookupComboBoxNFS1")), Qt::Key_Delete);
    auto *etiqueta = form.Controle<QComboBox>(QStringLiteral("DBLookupComboBoxEtiqueta"));
    etiqueta->setCurrentIndex(1);
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
    // sent by hand to reach the form's handler. List position 1 is stored as printer number 2.
    Q_EMIT etiqueta->activated(1);
    form.Controle<QCheckBox>(QStringLiteral("chbxFUNCIONARIO_APELIDO"))->setChecked(true);
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(local(QStringLiteral("Recibo"), QStringLiteral("Impressora")), QStringLiteral("0"));
    EXPECT_EQ(local(QStringLiteral("Nota Fiscal 1"), QStringLiteral("Impressora")), QStringLiteral("0"));
    EXPECT_EQ(local(QStringLiteral("Etiquetas"), QStringLiteral("Termica")), QStringLiteral("2"));
    EXPECT_EQ(parametro(QStringLiteral("UTILIZA_APELIDO_FUNCIONARIO")), QStringLiteral("S"));
}

TEST_F(SettingsPagesFormTest, ThePrescriptionLineShowsForPharmaciesOnly)
{
    // The form reads the issuer's line of business when it is shown. The test before this one has
    // no issuer row and finds the same line hidden.
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_RAMO) values (1, 26)"));
    TFormParametrizacoes form;
    form.show();
    EXPECT_FALSE(form.LinhaReceita->isHidden());
}

TEST(SettingsDavPrinters, TheDialogWritesStraightIntoTheChoicesAndDeleteClears)
{
    // This test uses no fixture, so it has to set up the application itself before building the
    // dialog.
    formsApp();
    QHash<QString, int> escolhas = {{QStringLiteral("DAV_OS"), 2}, {QStringLiteral("DAV_PEDIDO_80MM"), 1}};
    const QList<TImpressoraLocal> impressoras = {
        {1, kTipoMiniImpressora, QStringLiteral("Caixa"), QStringLiteral("usb://x"), 0, QStringLiteral("S")},
        {2, QStringLiteral("Laser"), QStringLiteral("Escritorio"), QString(), 0, QStringLiteral("S")}};
    // The dialog works on the caller's map, so escolhas has to outlive it. After Save the caller
    // reads the choices from that map and gets nothing else back except the dialog's result.
    TfmConfigImpressoraDAV dialogo(escolhas, impressoras);
    ASSERT_EQ(dialogo.lookups.size(), 6);
    EXPECT_EQ(dialogo.lookups.value(QStringLiteral("DAV_OS"))->currentText(),
              QStringLiteral("Escritorio;Laser;"));
    // Delete stores 0 for the document instead of removing its key. DAV_PEDIDO_80MM, which is not
    // touched, keeps its 1.
    QTest::keyClick(dialogo.lookups.value(QStringLiteral("DAV_OS")), Qt::Key_Delete);
    auto *orcamento = dialogo.lookups.value(QStringLiteral("DAV_ORCAMENTO_80MM"));
    orcamento->setCurrentIndex(0);
    Q_EMIT orcamento->activated(0);
    dialogo.btnSalvar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(escolhas.value(QStringLiteral("DAV_OS")), 0);
    EXPECT_EQ(escolhas.value(QStringLiteral("DAV_ORCAMENTO_80MM")), 1);
    EXPECT_EQ(escolhas.value(QStringLiteral("DAV_PEDIDO_80MM")), 1);
}

// --- "E-mail / SMS / WhatsApp" and the hidden page ---

TEST_F(SettingsPagesFormTest, SmtpFieldsAreCheckedOnlyWhenSmtpIsUsed)
{
    {
        TFormParametrizacoes form;
        form.show();
        // A malformed address in a disabled field must not block the save. It is stored as typed,
        // since the checks run only while SMTP is switched on.
        form.Controle<QLineEdit>(QStringLiteral("edtFrom"))->setText(QStringLiteral("invalido"));
        EXPECT_FALSE(form.Controle(QStringLiteral("edtFrom"))->isEnabled());
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_EQ(parametro(QStringLiteral("SMTP_FROM")), QStringLiteral("invalido"));
    }
    // Empties what the first form saved, so that the count of 0 further down proves that the
    // refused saves wrote nothing at all.
    TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
    hook->clear();
    TFormParametrizacoes form;
    form.show();
    // Using SMTP locks out Outlook and opens the SMTP fields. The reverse direction is covered by
    // the next test.
    form.Controle<QCheckBox>(QStringLiteral("chkUsaSMTP"))->click();
    EXPECT_FALSE(form.Controle(QStringLiteral("chkOutlook"))->isEnabled());
    EXPECT_TRUE(form.Controle(QStringLiteral("edtFrom"))->isEnabled());
    auto texto = [&](const char *nome, const QString &valor) {
        form.Controle<QLineEdit>(QString::fromLatin1(nome))->setText(valor);
    };
    texto("edtFrom", QStringLiteral("loja@exemplo.com.br"));
    texto("edtSMTP_Host", QStringLiteral("smtp.exemplo.com.br"));
    texto("edtPort", QStringLiteral("587"));
    texto("edtUser", QStringLiteral("loja"));
    // Three characters here and 21 below lie just outside the allowed 4 to 20, so both ends of the
    // range are tried.
    texto("edtPaswd", QStringLiteral("abc"));
    EXPECT_FALSE(form.BitBtnOKClick());
    texto("edtPaswd", QString(21, QLatin1Char('x')));
    EXPECT_FALSE(form.BitBtnOKClick());
    // A refusal also takes the user to the field at fault: its page is opened and it receives the
    // focus.
    EXPECT_EQ(form.focusWidget(), form.Controle(QStringLiteral("edtPaswd")));
    EXPECT_EQ(form.PageControlParametros->currentWidget()->objectName(), QStringLiteral("tsSMS"));
    // The password is still 21 characters long at this point, yet the message is about the port.
    // The port is checked first and the checks stop at the first failure, so each click adds one
    // message.
    texto("edtPort", QStringLiteral("5"));
    EXPECT_FALSE(form.BitBtnOKClick());
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("A senha deve ter entre 4 e até 20 caracteres."),
                                          QStringLiteral("A senha deve ter entre 4 e até 20 caracteres."),
                                          QStringLiteral("Porta inválida.")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PARAMETRO")), 0);
    texto("edtPort", QStringLiteral("587"));
    texto("edtPaswd", QStringLiteral("s3gr3d0"));
    // The copy address takes "Seu e-mail" when entered empty.
    form.edtEmailCopyEnter();
    EXPECT_EQ(form.Controle<QLineEdit>(QStringLiteral("edtEmailCopy"))->text(),
              QStringLiteral("loja@exemplo.com.br"));
    EXPECT_EQ(form.Controle<QLineEdit>(QStringLiteral("edtPaswd"))->echoMode(), QLineEdit::Password);
    form.ButtonMostraSenhaClick();
    EXPECT_EQ(form.Controle<QLineEdit>(QStringLiteral("edtPaswd"))->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(form.ButtonMostraSenha->text(), QStringLiteral("Ocultar Senha"));
    QList<QList<int>> usos;
    // The callback writes to the local list usos, so the earlier one is put back right after the
    // save, before that list goes out of scope. The save must report exactly one use.
    const auto anterior = shared::setRegistroUsoRecurso([&](int modulo, int recurso, int quantidade) {
        usos.append({modulo, recurso, quantidade});
    });
    ASSERT_TRUE(form.BitBtnOKClick());
    shared::setRegistroUsoRecurso(anterior);
    EXPECT_EQ(usos, (QList<QList<int>>{{15, 145, 1}}));
    EXPECT_EQ(parametro(QStringLiteral("SMTP_ENVIO")), QStringLiteral("S"));
    // The password is stored protected, not as typed, so the test checks three things: the value
    // has the protected form, it reads back as the original, and it differs from the plain text.
    EXPECT_TRUE(shared::SegredoProtegido(parametro(QStringLiteral("SMTP_PWD"))));
    EXPECT_EQ(shared::LeSenhaParametro(parametro(QStringLiteral("SMTP_PWD"))), QStringLiteral("s3gr3d0"));
    EXPECT_NE(parametro(QStringLiteral("SMTP_PWD")), QStringLiteral("s3gr3d0"));
}

TEST_F(SettingsPagesFormTest, OutlookDisablesSmtpAndEveryField)
{
    grava(QStringLiteral("EMAIL_OUTLOOK"), QStringLiteral("S"));
    TFormParametrizacoes form;
    form.show();
    EXPECT_FALSE(form.Controle(QStringLiteral("chkUsaSMTP"))->isEnabled());
    // The names belong to widgets of different classes, line edits, check boxes and a button, so
    // they are looked up as plain QWidget. The name is printed on failure to show which one stayed
    // enabled.
    for (const char *nome : {"edtFrom", "edtSMTP_Host", "edtPort", "edtUser", "edtPaswd", "edtEmailCopy",
                             "chkSSL", "chkTLS", "chkConfirmaLeitura", "ButtonMostraSenha"})
        EXPECT_FALSE(form.findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
    form.Controle<QCheckBox>(QStringLiteral("chkOutlook"))->click();
    EXPECT_TRUE(form.Controle(QStringLiteral("chkUsaSMTP"))->isEnabled());
}

TEST_F(SettingsPagesFormTest, TheHiddenMailboxNeedsAllFiveFieldsOrNone)
{
    TFormParametrizacoes form;
    form.show();
    // The page exists but its tab is hidden, and its fields still take part in the check on OK.
    // When they fail, the form makes the hidden page current so that the user can reach them.
    const int oculta = int(NomesPaginasParametrizacoes().indexOf(QStringLiteral("tsEmail")));
    EXPECT_FALSE(form.PageControlParametros->isTabVisible(oculta));
    form.Controle<QLineEdit>(QStringLiteral("mskEdtEmail"))
        ->setText(QStringLiteral("cobranca@exemplo.com.br"));
    EXPECT_FALSE(form.BitBtnOKClick());
    EXPECT_EQ(form.PageControlParametros->currentIndex(), oculta);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Informe todos os campos da configuração de e-mail.")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PARAMETRO")), 0);
    form.Controle<QLineEdit>(QStringLiteral("mskEdtHost"))->setText(QStringLiteral("mail.exemplo.com.br"));
    form.Controle<QLineEdit>(QStringLiteral("mskEdtUsername"))->setText(QStringLiteral("cobranca"));
    form.Controle<QLineEdit>(QStringLiteral("mskEdtPassword"))->setText(QStringLiteral("senha"));
    auto *porta = form.Controle<QLineEdit>(QStringLiteral("mskEdtPort"));
    // Typed key by key because the field's input filter acts on typing: the letter is dropped and
    // "5a87" becomes "587".
    QTest::keyClicks(porta, QStringLiteral("5a87"));
    EXPECT_EQ(porta->text(), QStringLiteral("587"));
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_TRUE(shared::SegredoProtegido(parametro(QStringLiteral("EMAIL_PASSWORD"))));
    EXPECT_EQ(shared::LeSenhaParametro(parametro(QStringLiteral("EMAIL_PASSWORD"))), QStringLiteral("senha"));
    EXPECT_EQ(parametro(QStringLiteral("EMAIL_PORT")), QStringLiteral("587"));
}

TEST_F(SettingsPagesFormTest, TheModemChoiceEndsInItsFailurePathWithoutItsLibrary)
{
    // Runs the same choice twice: 0 leaves the form's own modem routine in place, which fails
    // here, and 1 replaces it with one that reports success.
    for (const int resposta : {0, 1}) {
        SCOPED_TRACE(resposta);
        hook->clear();
        // Both passes must start with no modem selected, because the configuration runs only when
        // the choice changes from the stored one.
        shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                  platform::ftInteger, 0);
        TFormParametrizacoes form;
        QList<int> avisados;
        // Hooked up before show(), because loading already reports the stored server. Each pass
        // thus gives two values: the 0 just loaded, then the outcome of the save.
        form.AoDefinirServidorSMS = [&](int v) { avisados.append(v); };
        if (resposta == 1)
            form.LeConfiguracaoModem = [] { return 1; };
        form.show();
        form.rdgrpSMS[1]->setChecked(true);
        ASSERT_TRUE(form.BitBtnOKClick());
        const QStringList textos = hook->texts();
        EXPECT_EQ(textos.first(),
                  QStringLiteral("O sistema irá configurar o modem DARUMA. \nEsta operação pode "
                                 "demorar alguns segundos."));
        if (resposta == 0) {
            EXPECT_EQ(textos.at(1),
                      QStringLiteral("Não foi possível configurar o modem DARUMA. Verifique as conexões."));
            // After a failure the choice falls back to the first option and 0 is stored, but OK
            // still succeeds: a modem that does not answer must not stop the other settings from
            // being saved.
            EXPECT_TRUE(form.rdgrpSMS[0]->isChecked());
            EXPECT_EQ(local(QStringLiteral("SMS"), QStringLiteral("Servidor")), QStringLiteral("0"));
            EXPECT_EQ(avisados, (QList<int>{0, 0}));
        } else {
            EXPECT_EQ(local(QStringLiteral("SMS"), QStringLiteral("Servidor")), QStringLiteral("1"));
            EXPECT_EQ(form.iServidorSMS, 1);
            EXPECT_EQ(avisados, (QList<int>{0, 1}));
        }
        EXPECT_TRUE(form.BitBtnOK->isEnabled());
    }
    // A modem already configured is left alone.
    hook->clear();
    // The last pass left server 1 in the INI file. No success routine is installed on this form,
    // so an attempt to configure the modem again would show up as extra messages.
    TFormParametrizacoes form;
    form.show();
    EXPECT_TRUE(form.rdgrpSMS[1]->isChecked());
    form.rdgrpWhatsApp[1]->setChecked(true);
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(local(QStringLiteral("WHATSAPP"), QStringLiteral("Metodo")), QStringLiteral("1"));
}

TEST_F(SettingsPagesFormTest, TheTestEmailGoesAfterTheSaveThroughTheInstalledSender)
{
    QStringList enviados;
    // Takes the place of the real sender and records the arguments. The attachment is a file on
    // disk, so it is read inside the call and then removed. The callback uses the local list
    // enviados, so the previous sender is put back before the test ends.
    const auto anterior = InstalaEnvioEmailTeste(
        [&](const QString &para, const QString &assunto, const QString &corpo, const QStringList &anexos) {
            QFile xml(anexos.value(0));
            EXPECT_TRUE(xml.open(QIODevice::ReadOnly));
            enviados << para << assunto << corpo << QString::fromUtf8(xml.readAll()).trimmed();
            xml.remove();
        });
    grava(QStringLiteral("SMTP_ENVIO"), QStringLiteral("S"));
    grava(QStringLiteral("SMTP_FROM"), QStringLiteral("loja@exemplo.com.br"));
    grava(QStringLiteral("SMTP_HOST"), QStringLiteral("smtp.exemplo.com.br"));
    grava(QStringLiteral("SMTP_PORT"), QStringLiteral("587"));
    grava(QStringLiteral("SMTP_USER"), QStringLiteral("loja"));
    // Stored in scrambled form here, while a save writes the protected form. Loading has to
    // understand both, and the field must show the readable password.
    grava(QStringLiteral("SMTP_PWD"), platform::EmbaralhaTexto(QStringLiteral("segredo")));
    // The working directory belongs to the whole process, so it is remembered and restored. For
    // the duration of the test it points to the temporary folder, which sAtual names as well.
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pastaLocal.path());
    {
        TFormParametrizacoes form;
        form.sAtual = pastaLocal.path();
        form.show();
        EXPECT_EQ(form.Controle<QLineEdit>(QStringLiteral("edtPaswd"))->text(), QStringLiteral("segredo"));
        ASSERT_TRUE(form.chkEnvioEmailTeste->isEnabled());
        form.chkEnvioEmailTeste->setChecked(true);
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    QDir::setCurrent(atual);
    InstalaEnvioEmailTeste(anterior);
    EXPECT_EQ(enviados,
              (QStringList{QStringLiteral("loja@exemplo.com.br"), QStringLiteral("Kv - Configuração SMTP"),
                           QStringLiteral("Teste configuração de envio de email."),
                           QStringLiteral("<teste>XML de Teste</teste>")}));
}

// --- "SPC" ---

TEST_F(SettingsPagesFormTest, TheBureauKeysAreWrittenOnlyWhileItIsUsed)
{
    // One query type is active and the other has the status "X", which is neither A nor I. That
    // odd value shows whether a save touched the table.
    exec(QStringLiteral(
        "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
        "(10, 'SPC MIX', 'A', 2)"));
    exec(QStringLiteral(
        "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
        "(11, 'SPC PLUS', 'X', 2)"));
    {
        TFormParametrizacoes form;
        form.show();
        EXPECT_TRUE(form.gbUsuarioSenhaSPC->isHidden());
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_EQ(parametro(QStringLiteral("SPC_UTILIZA_CONSULTA_API")), QStringLiteral("N"));
        // With the bureau unused, the save writes the N flag but no user name, so the key has no
        // row. The "X" below must survive for the same reason.
        EXPECT_EQ(parametro(QStringLiteral("SPC_USUARIO")), QStringLiteral("<nenhum>"));
        EXPECT_EQ(
            le(QStringLiteral("select STATUS from TB_SPC_CAD_CONSULTAS_SIS where ID_CAD_CONSULTA = 11")),
            QStringLiteral("X"));
    }
    TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
    grava(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("S"));
    grava(QStringLiteral("SPC_USUARIO"), QStringLiteral("SUPERVISOR"));
    grava(QStringLiteral("SPC_SENHA"), platform::EmbaralhaTexto(QStringLiteral("bureau")));
    grava(QStringLiteral("SPC_DIAS_CARENCIA_CONSULTA"), QStringLiteral("30"));
    TFormParametrizacoes form;
    form.show();
    EXPECT_FALSE(form.gbUsuarioSenhaSPC->isHidden());
    EXPECT_EQ(form.editSenhaSPC->text(), QStringLiteral("bureau"));
    ASSERT_EQ(form.DBGridSPCTiposConsulta->rowCount(), 2);
    EXPECT_EQ(form.DBGridSPCTiposConsulta->item(0, 2)->checkState(), Qt::Checked);
    // A click in column 2 flips the status and writes it straight to the table, before OK: A
    // becomes I, and the check mark follows.
    form.DBGridSPCTiposConsultaCellClick(0, 2);
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_SPC_CAD_CONSULTAS_SIS where ID_CAD_CONSULTA = 10")),
              QStringLiteral("I"));
    EXPECT_EQ(form.DBGridSPCTiposConsulta->item(0, 2)->checkState(), Qt::Unchecked);
    form.DBGridSPCTiposConsultaCellClick(0, 1); // only the "Ativo" column toggles
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_SPC_CAD_CONSULTAS_SIS where ID_CAD_CONSULTA = 10")),
              QStringLiteral("I"));
    // With the bureau in use, the save also writes the status of the listed query types as A or I,
    // which turns the "X" of row 11 into I. The password, seeded scrambled, is stored again in
    // protected form.
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(parametro(QStringLiteral("SPC_USUARIO")), QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(shared::SegredoProtegido(parametro(QStringLiteral("SPC_SENHA"))));
    EXPECT_EQ(shared::LeSenhaParametro(parametro(QStringLiteral("SPC_SENHA"))), QStringLiteral("bureau"));
    EXPECT_EQ(parametro(QStringLiteral("SPC_DIAS_CARENCIA_CONSULTA")), QStringLiteral("30"));
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_SPC_CAD_CONSULTAS_SIS where ID_CAD_CONSULTA = 11")),
              QStringLiteral("I"));
}

// --- "Balança" ---

TEST_F(SettingsPagesFormTest, AnOldBaudIndexBecomesItsNumberAndNenhumaSurvivesAReload)
{
    const QString arquivo = ArquivoConfigBalanca();
    // The stored 6 is a position in the list of speeds, not a speed. Showing the form translates
    // it to 9600 and writes that number back at once, so the INI file changes even without OK.
    shared::GravaParametroIni(arquivo, QStringLiteral("BALANCA"), QStringLiteral("BITS POR SEGUNDO"),
                              platform::ftInteger, 6);
    shared::GravaParametroIni(arquivo, QStringLiteral("BALANCA"), QStringLiteral("PORTA"), platform::ftString,
                              QStringLiteral("COM1"));
    {
        TFormParametrizacoes form;
        form.show();
        EXPECT_EQ(form.cmbBaudRate->currentText(), QStringLiteral("9600"));
        EXPECT_EQ(ini(arquivo, QStringLiteral("BALANCA"), QStringLiteral("BITS POR SEGUNDO")),
                  QStringLiteral("9600"));
        EXPECT_EQ(form.cmbBalanca->currentText(), QStringLiteral("Filizola"));
        // COM1 is not among the ports offered, so no entry is selected, but the editable box still
        // shows the stored text. Saving therefore cannot rely on the index.
        EXPECT_EQ(form.cmbPortaSerial->currentIndex(), -1);
        EXPECT_EQ(form.cmbPortaSerial->currentText(), QStringLiteral("COM1"));
        EXPECT_TRUE(form.rbEtiqBal_Qtd->isChecked());
        // Entry 0 is "Nenhuma". With nothing stored the form shows "Filizola", so the choice of no
        // scale has to be stored explicitly or it would turn into "Filizola" on the next load.
        form.cmbBalanca->setCurrentIndex(0);
        form.cmbPortaSerial->setEditText(QStringLiteral("/dev/ttyUSB3"));
        form.cmbParity->setCurrentIndex(2);
        form.rbEtiqBal_Preco->setChecked(true);
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    EXPECT_EQ(parametro(QStringLiteral("TIPO_ETIQUETA_BALANCA")), QStringLiteral("PRC"));
    TFormParametrizacoes form;
    form.show();
    EXPECT_EQ(form.cmbBalanca->currentText(), QStringLiteral("Nenhuma"));
    EXPECT_EQ(form.cmbPortaSerial->currentText(), QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(form.cmbParity->currentText(), QStringLiteral("even"));
    EXPECT_EQ(form.cmbBaudRate->currentText(), QStringLiteral("9600"));
    EXPECT_TRUE(form.rbEtiqBal_Preco->isChecked());
}

// --- "TEF" ---

TEST_F(SettingsPagesFormTest, TheTefPageAsksForTheIntegratedOption)
{
    TFormParametrizacoes form;
    form.show();
    abrePagina(form, "tsTEF");
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para configurar TEF, a opção \"Usar TEF integrado (nas "
                                         "operações presenciais)\" precisa estar marcada.")});
    EXPECT_EQ(form.lblInfoTEF->text(), QStringLiteral("A NF Venda usará a configuração Daxo do caixa 001"));
    hook->clear();
    form.Controle<QCheckBox>(QStringLiteral("cbTEFIntegradoNFe"))->setChecked(true);
    // Leaves the page and returns, because selecting the current page again would not trigger the
    // check. The option is ticked but not saved, so the page looks at the box itself.
    abrePagina(form, "tsSPC");
    abrePagina(form, "tsTEF");
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(SettingsPagesFormTest, TheTefPageShowsThePosTerminalFrameOnTheFirstTill)
{
    // Registers the real frame, which the TEF page then creates. The previous test runs without it
    // and sees just the label.
    shared::pos::InstalaConfigDaxo();
    {
        TFormParametrizacoes form;
        form.show();
        form.Controle<QCheckBox>(QStringLiteral("cbTEFIntegradoNFe"))->setChecked(true);
        abrePagina(form, "tsTEF");
        // The cast fails if the page holds some other widget in that place, so this also proves
        // that the registered frame was built.
        auto *frame = qobject_cast<shared::pos::TfraConfigDaxo *>(form.fraConfigDaxo1);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isVisible());
        // The sales invoice uses the terminal settings of the first till, so the frame is fixed to
        // 001 and its till list is locked.
        EXPECT_TRUE(frame->bUsarCaixa001());
        EXPECT_FALSE(frame->cbCaixas->isEnabled());
        EXPECT_EQ(frame->cbCaixas->currentText(), QStringLiteral("001"));
        EXPECT_EQ(form.lblInfoTEF->text(),
                  QStringLiteral("A NF Venda usará a configuração Daxo do caixa 001"));
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblTEFNaoDisponivel")), nullptr);
    }
    // Done after the inner block, when the form and its frame are already destroyed, so nothing
    // still uses the registration or the terminal environment.
    shared::RegistraFormulario(QStringLiteral("TfraConfigDaxo"), {});
    shared::pos::setAmbienteDaxo({});
}

// --- "Ordem de Compra" ---

// A stand-in of the status dialog of the purchasing subsystem: answers OK with a description.
class DialogoStatusTeste : public QDialog
{
public:
    // Builds the two controls under the object names edDescricao and cbAtivo, through which the
    // form can fill them in and read them without knowing this class.
    explicit DialogoStatusTeste(QWidget *dono) : QDialog(dono)
    {
        auto *l = new QVBoxLayout(this);
        auto *d = new QLineEdit(this);
        d->setObjectName(QStringLiteral("edDescricao"));
        auto *a = new QCheckBox(this);
        a->setObjectName(QStringLiteral("cbAtivo"));
        l->addWidget(d);
        l->addWidget(a);
    }
    // Returns at once instead of waiting for a user. It first records what the form filled in, as
    // description|A or I|id, and only then overwrites the fields with the answer. In the other
    // order the record would show the answer.
    int exec() override
    {
        recebidos << findChild<QLineEdit *>()->text() + QLatin1Char('|') +
                         (findChild<QCheckBox *>()->isChecked() ? QStringLiteral("A") : QStringLiteral("I")) +
                         QLatin1Char('|') + property("id").toString();
        findChild<QLineEdit *>()->setText(proximaDescricao);
        findChild<QCheckBox *>()->setChecked(false);
        return QDialog::Accepted;
    }
    // Static because the form creates the dialog through the registered factory, so the test has
    // no instance to ask. The values outlive a dialog and have to be reset before use.
    static inline QStringList recebidos;
    static inline QString proximaDescricao;
};

TEST_F(SettingsPagesFormTest, SystemStatusesCanBeNeitherChangedNorDeletedAndUserStatusesCan)
{
    TFormParametrizacoes form;
    form.show();
    ASSERT_EQ(form.qryStatus.size(), 7);
    // Finds the row by status id, because the position may change when the list is reloaded. If
    // the id is not listed, the selection stays where it was.
    auto seleciona = [&](int id) {
        for (int i = 0; i < form.qryStatus.size(); ++i)
            if (form.qryStatus.at(i).id == id)
                form.dbgOrdemCompra->setCurrentCell(i, 0);
    };
    seleciona(5);
    EXPECT_FALSE(form.btnAlterarStatus->isEnabled());
    EXPECT_FALSE(form.btnExcluirStatus->isEnabled());
    EXPECT_FALSE(form.btnIncluirStatus->isEnabled()); // the dialog is not installed
    // The buttons are disabled, so the handlers are called directly. They refuse system statuses
    // by themselves and do not depend on the button state.
    form.btnAlterarStatusClick();
    form.btnExcluirStatusClick();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Esse Status é padrão do sistema, impossível alterar."),
                           QStringLiteral("Esse Status é padrão do sistema, impossível excluir.")}));

    shared::RegistraFormulario(QStringLiteral("TfrmCadStatusOrdemCompra"),
                               [](QWidget *dono) { return new DialogoStatusTeste(dono); });
    DialogoStatusTeste::recebidos.clear();
    DialogoStatusTeste::proximaDescricao = QStringLiteral("AGUARDANDO ENTREGA");
    // Registering the dialog does not refresh the buttons. This handler works out their state
    // again, and now finds the factory.
    form.dsStatusDataChange();
    ASSERT_TRUE(form.btnIncluirStatus->isEnabled());
    form.btnIncluirStatusClick();
    const QString id = le(
        QStringLiteral("select ID_STATUS from TB_PED_COMPRA_STATUS where DESCRICAO = 'AGUARDANDO ENTREGA'"));
    EXPECT_EQ(id, QStringLiteral("8"));
    EXPECT_EQ(le(QStringLiteral("select STATUS || RESERVA from TB_PED_COMPRA_STATUS where ID_STATUS = 8")),
              QStringLiteral("IS"));
    seleciona(8);
    EXPECT_TRUE(form.btnAlterarStatus->isEnabled());
    DialogoStatusTeste::proximaDescricao = QStringLiteral("ENTREGA PARCIAL");
    form.btnAlterarStatusClick();
    EXPECT_EQ(DialogoStatusTeste::recebidos,
              (QStringList{QStringLiteral("|A|0"), QStringLiteral("AGUARDANDO ENTREGA|I|8")}));
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_PED_COMPRA_STATUS where ID_STATUS = 8")),
              QStringLiteral("ENTREGA PARCIAL"));

    // A status in use stays, with the message and without an error.
    conexao().executeImmediate(
        QStringLiteral("create table TESTE_ORDEM (ID integer not null primary key, "
                       "STATUS_ID integer references TB_PED_COMPRA_STATUS (ID_STATUS))"));
    // The foreign key makes the database refuse to delete status 8. The form has to turn that
    // error into its message after the user has confirmed.
    exec(QStringLiteral("insert into TESTE_ORDEM (ID, STATUS_ID) values (1, 8)"));
    hook->clear();
    seleciona(8);
    hook->answers = {platform::AnswerYes};
    form.btnExcluirStatusClick();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Deseja realmente excluir o Status selecionado?"),
                           QStringLiteral("Esse registro já foi utilizado, impossível excluir.")}));
    exec(QStringLiteral("delete from TESTE_ORDEM"));
    conexao().executeImmediate(QStringLiteral("drop table TESTE_ORDEM"));
    // The refused deletion must leave status 8 selected, as the next two clicks act on it without
    // a new selection. No keeps the eight rows, and Yes then brings them back to seven.
    hook->answers = {platform::AnswerNo};
    form.btnExcluirStatusClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PED_COMPRA_STATUS")), 8);
    hook->answers = {platform::AnswerYes};
    form.btnExcluirStatusClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PED_COMPRA_STATUS")), 7);
    EXPECT_EQ(form.qryStatus.size(), 7);
    shared::RegistraFormulario(QStringLiteral("TfrmCadStatusOrdemCompra"), {});
}

TEST_F(SettingsPagesFormTest, ScreenshotsOfTheSecondHalfOfThePages)
{
    impressorasSistema = {{QStringLiteral("Escritorio"), QStringLiteral("ipp://srv/escritorio")},
                          {QStringLiteral("Caixa"), QStringLiteral("usb://Bematech/MP4200")}};
    // These rows put content on the pages: one backup time, the credit bureau switched on, which
    // shows its login group, and a daily rate from which the others follow.
    exec(QStringLiteral("insert into TB_BACKUP (HORA, SHUTDOWN) values ('12:00', 0)"));
    grava(QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("S"));
    grava(QStringLiteral("PERC_JUROS"), QStringLiteral("0,1"));
    TFormParametrizacoes form;
    form.show();
    // Opening a page can raise a message, as the TEF page does without the integrated option, so a
    // standing answer is set for whatever is asked on the way.
    hook->defaultAnswer = platform::AnswerYes;
    for (const char *nome : {"TabSheetJuros", "TabSheetContas", "TabSheetBackup", "TabSheetImpressoes",
                             "tsSMS", "tsSPC", "TabSheetBalanca", "tsTEF", "TabSheet1"}) {
        abrePagina(form, nome);
        EXPECT_TRUE(QFile::exists(
            saveScreenshot(&form, QStringLiteral("TFormParametrizacoes_") + QString::fromLatin1(nome))))
            << nome;
    }
}

} // namespace
} // namespace tavil::test
