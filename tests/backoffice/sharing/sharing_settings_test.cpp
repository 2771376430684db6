/*
 * Drives the sharing settings window and its terms-of-use dialog through their real widgets,
 * against a test database and a loopback Redis server. SharingWindowTest resets the tables, swaps
 * the terms, backup and supervisor-password dialogs for lambdas that count their calls, and
 * records messages instead of showing them. A test stores its settings row, opens the window with
 * abre, clicks, and then compares the recorded messages with what SQL reads back. The answers to
 * questions must be queued in the hook before the click that asks them. ReplicationTest adds a
 * seeded Redis store and one pending log row, so that flushing and log deletion can be observed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include "backoffice/sharing/central_settings.h"
#include "backoffice/sharing/ui/config_central_window.h"
#include "backoffice/sharing/ui/termo_uso_multi_empresa.h"
#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/redis/redis_client.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "standins/loopback.h"
#include "standins/redis_server.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

// Created on the first call and kept for the whole run, because Qt allows one application object
// per process. It is never deleted, so no widget outlives it. argc and argv are static because
// QApplication keeps references to them.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_sharing";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// mkpath also succeeds when the directory already exists, so each call can repeat it. A second
// call with the same name overwrites the image.
void screenshot(QWidget *w, const QString &nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
}

// A login form that accepts (or cancels) at once.
class FormSenhaAceita : public shared::TFormSenhaBase
{
public:
    // The counter belongs to the fixture, because the factory builds a new form for each request
    // and a count kept in the form would be lost with it.
    explicit FormSenhaAceita(int *aberturas, bool aceita) : m_aberturas(aberturas), m_aceita(aceita) {}
    int ShowModal() override
    {
        ++*m_aberturas;
        // The typed password and the modal result are set together: an accepted form carries a
        // password and mrOk, a cancelled one carries kSenhaNenhuma and mrCancel.
        sSenha = m_aceita ? QStringLiteral("chefe") : shared::kSenhaNenhuma;
        return m_aceita ? platform::ui::mrOk : platform::ui::mrCancel;
    }
    void SelecionaSenha() override {}

private:
    int *m_aberturas;
    bool m_aceita;
};

// The same CNPJ as kNossoNumero, here with its mask. Without punctuation it is 01234567000189, and
// as a number it loses the leading zero: 1234567000189. Change both together.
const QString kNossoCnpj = QStringLiteral("01.234.567/0001-89");
constexpr qint64 kNossoNumero = 1234567000189LL;

// GoogleTest builds a new fixture object for each test, so the counters, the answers and the
// temporary folder start afresh; the database does not, which is why SetUp empties tables.
class SharingWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        shared::ConexaoPrincipal = conn;
        // Turns change logging off before the setup touches the tables. With state 1 an update of
        // TB_FILIAIS leaves a row in TB_FILIAIS_LOG, as ReplicationTest uses on purpose.
        conn->executeImmediate(QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(0);"));
        tdb.emptyTables({QStringLiteral("TB_MULTI_CONFIG"), QStringLiteral("TB_FILIAIS"),
                         QStringLiteral("TB_RANGE"), QStringLiteral("TB_FILIAIS_LOG"),
                         QStringLiteral("TB_CLIENTE_LOG"), QStringLiteral("TB_ESTOQUE_LOG"),
                         QStringLiteral("TB_FORNECEDOR_LOG"), QStringLiteral("TB_EST_IDENTIFICADOR_LOG"),
                         QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_FUNC_AUDITORIA_SIS")});
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '%1')").arg(kNossoCnpj));
        // The installation serial that the window is expected to give the main company when it
        // adds it to the list.
        exec(QStringLiteral("update RDB$SUP set NSE_TAVIL = 'SERIE-77'"));
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        termos = 0;
        // The lambda reads respostaTermo through this when it is called, so a test can change the
        // answer between two clicks on the same window.
        TfmConfigCentralCompartilhamento::MostraTermoUso = [this](QWidget *) {
            ++termos;
            return respostaTermo;
        };
        // The setter hands back the previous handler, which TearDown needs. Each call records the
        // perguntar flag it was given, so the tests can check both that a backup started and how.
        backupAnterior = shared::setInicioBackup([this](bool perguntar) {
            backups.push_back(perguntar);
            return backupOk;
        });
        // supervisorAceita is read when the form is built, so changing it affects the next
        // password request and not an earlier one.
        fabricaAnterior = shared::DefineFabricaFormSenha(
            [this] { return std::make_unique<FormSenhaAceita>(&senhas, supervisorAceita); });
    }
    // The backup and password lambdas capture this fixture, so the earlier handlers must be back
    // before the object is destroyed.
    void TearDown() override
    {
        shared::setInicioBackup(backupAnterior);
        shared::DefineFabricaFormSenha(fabricaAnterior);
        platform::setProgramFolder(QString());
    }
    void exec(const QString &sql) { conn->executeImmediate(sql); }
    // Reads the first column of the first row as an integer, so the statement should be one that
    // yields a row, such as a count.
    int conta(const QString &sql)
    {
        Query q(*conn, sql);
        q.open();
        return q.field(0).asInteger();
    }
    // Stores the single settings row under CNPJ 1, with customers, products and suppliers shared.
    // For example, configura(1, 1, 1) turns on sharing, the main base and the ID ranges, while
    // configura(0) leaves the three categories at 1 with sharing itself off.
    void configura(int utiliza, int base = 0, int faixa = 0)
    {
        exec(QStringLiteral(
                 "insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA, BASE_PRINCIPAL, USE_RANGE_ID, "
                 "SINC_CLIENTE, SINC_PRODUTOS, SINC_FORNEC) values (1, %1, %2, %3, 1, 1, 1)")
                 .arg(utiliza)
                 .arg(base)
                 .arg(faixa));
    }
    // Call configura first: the boxes take their starting state from the stored row. processEvents
    // lets the show events run before the test touches the controls.
    std::unique_ptr<TfmConfigCentralCompartilhamento> abre()
    {
        auto w = std::make_unique<TfmConfigCentralCompartilhamento>(nullptr, conn);
        w->show();
        QApplication::processEvents();
        return w;
    }

    platform::db::Connection *conn = nullptr;
    // Installed while the fixture is being constructed, so it is in place before SetUp or any
    // window can raise a message.
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    QTemporaryDir pasta;
    int termos = 0;
    int respostaTermo = platform::ui::mrOk;
    // One entry for each backup started. An empty vector means the code stopped before reaching
    // the backup.
    std::vector<bool> backups;
    bool backupOk = true;
    int senhas = 0;
    bool supervisorAceita = true;
    shared::InicioBackup backupAnterior;
    shared::FabricaFormSenha fabricaAnterior;
};

TEST_F(SharingWindowTest, EnablingRulesFollowTheBoxes)
{
    configura(1, 0, 0);
    auto w = abre();
    // The letters are the boxes in the order they are set below: sharing, customers, suppliers,
    // products, main base, ID range and NF-e rate.
    struct Caso
    {
        bool S, C, F, P, B, R, T;
    };
    // The first two cases differ only in sharing, which shows that ticked categories enable
    // nothing by themselves. The last one ticks the range without the main base, so the company
    // list must stay disabled.
    const std::vector<Caso> casos = {
        {false, true, true, true, false, false, false}, {true, true, true, true, false, false, false},
        {true, false, true, true, true, true, true},    {true, true, false, false, true, true, false},
        {true, true, true, true, true, true, true},     {true, true, true, true, false, true, true},
    };
    // The same window serves all the cases, so each one starts from the state the previous one
    // left. That is why every box in the table is set again each time.
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.S << c.C << c.F << c.P << c.B << c.R << c.T);
        w->cbSincronizaMultiEmpresas->setChecked(c.S);
        w->cbClientes->setChecked(c.C);
        w->cbFornecedores->setChecked(c.F);
        w->cbProdutos->setChecked(c.P);
        w->cbBasePrincipal->setChecked(c.B);
        w->chkRangeID->setChecked(c.R);
        w->chkTaxaNFe->setChecked(c.T);
        // setChecked emits toggled but not clicked, so the rules are applied explicitly once the
        // whole combination is in place.
        w->AtualizaControles();
        EXPECT_EQ(w->cbClientes->isEnabled(), c.S);
        EXPECT_EQ(w->edCNPJ->isEnabled(), c.S);
        EXPECT_EQ(w->cbLimiteCredito->isEnabled(), c.S && c.C);
        EXPECT_EQ(w->chkAdicionaisFornecedor->isEnabled(), c.S && c.F);
        EXPECT_EQ(w->chkTaxaNFCe->isEnabled(), c.S && c.P);
        // Reads the live box instead of c.T, because AtualizaControles may itself have unticked
        // the rate.
        EXPECT_EQ(w->chkAliquotaISS->isEnabled(), c.S && c.P && w->chkTaxaNFe->isChecked());
        EXPECT_EQ(w->cbParametrizacao->isEnabled(), c.S && c.F && c.P);
        EXPECT_EQ(w->cbxEmpresa->isEnabled(), c.R && c.B);
        EXPECT_EQ(w->pcPrincipal->isTabVisible(w->pcPrincipal->indexOf(w->tabFaixa)), c.S);
        EXPECT_EQ(w->pcPrincipal->isTabVisible(w->pcPrincipal->indexOf(w->tabReplicacao)), c.S);
        // isHidden looks at the widget's own hidden flag, so the result does not depend on which
        // tab is in front.
        EXPECT_EQ(w->lblMensagem->isHidden(), c.B);
        if (!(c.S && c.P)) {
            EXPECT_FALSE(w->chkTaxaNFe->isChecked()); // unchecked with the disabled product extras
            EXPECT_FALSE(w->cbProd_PrecoVenda->isChecked());
        }
        if (!c.C) {
            EXPECT_FALSE(w->cbLimiteCredito->isChecked());
        }
    }
    EXPECT_TRUE(w->cbProd_ICMS->isHidden());
    w->pcPrincipal->setCurrentWidget(w->tabDados);
    screenshot(w.get(), QStringLiteral("TfmConfigCentralCompartilhamento_dados"));
}

TEST_F(SharingWindowTest, TermsAreShownOnlyWhenSharingWasOff)
{
    configura(1);
    {
        auto w = abre();
        EXPECT_TRUE(w->cbSincronizaMultiEmpresas->isChecked());
        // The box starts ticked, so the first click switches sharing off and the second switches
        // it on again. The terms stay unseen because the stored flag was already 1.
        w->cbSincronizaMultiEmpresas->click();
        w->cbSincronizaMultiEmpresas->click();
        EXPECT_EQ(termos, 0);
    }
    exec(QStringLiteral("update TB_MULTI_CONFIG set UTILIZA_MULTI_EMPRESA = 0"));
    // A new window is opened because the stored flag decides whether the terms appear, and it has
    // just changed to 0.
    auto w = abre();
    EXPECT_FALSE(w->cbSincronizaMultiEmpresas->isChecked());
    respostaTermo = platform::ui::mrCancel;
    // The click ticks the box, and the refused terms untick it again. The next click therefore
    // ticks it once more and asks a second time.
    w->cbSincronizaMultiEmpresas->click();
    EXPECT_EQ(termos, 1);
    EXPECT_FALSE(w->cbSincronizaMultiEmpresas->isChecked());
    respostaTermo = platform::ui::mrOk;
    w->cbSincronizaMultiEmpresas->click();
    EXPECT_EQ(termos, 2);
    EXPECT_TRUE(w->cbSincronizaMultiEmpresas->isChecked());

    TfrmTermoUsoMultiEmpresa termo;
    termo.show();
    EXPECT_EQ(termo.windowTitle(), QStringLiteral("Termo de uso"));
    EXPECT_TRUE(termo.Memo->toPlainText().contains(QStringLiteral("sequência de códigos")));
    screenshot(&termo, QStringLiteral("TfrmTermoUsoMultiEmpresa"));
}

TEST_F(SharingWindowTest, AddingCompaniesChecksTheFieldsAndTheList)
{
    configura(1);
    auto w = abre();
    // The name is left empty on purpose, so this first attempt must be refused.
    w->edCNPJ->setText(QStringLiteral("22222222000122"));
    w->edSerial->setText(QStringLiteral("ABC"));
    w->Button1->click();
    // Comparing with a whole list also proves that exactly one message was raised. Messages pile
    // up until clear is called.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Verifique os campos obrigatório")});
    EXPECT_EQ(w->cdsFiliais.recordCount(), 0);
    EXPECT_EQ(w->edSerial->text(), QStringLiteral("ABC")); // the fields are kept

    w->edNome->setText(QStringLiteral("LOJA 2"));
    w->Button1->click();
    EXPECT_EQ(w->cdsFiliais.recordCount(), 1);
    EXPECT_TRUE(w->edNome->text().isEmpty());
    EXPECT_EQ(w->cdsFiliais.fieldByName(QStringLiteral("CNPJMASK")).asString(),
              QStringLiteral("22.222.222/0001-22"));
    EXPECT_EQ(w->cdsFiliais.fieldByName(QStringLiteral("LOCAL")).value().toInt(), 0);

    hook->clear();
    // Serial and name are new here; only the CNPJ repeats, and that alone must block the
    // insertion.
    w->edCNPJ->setText(QStringLiteral("22222222000122"));
    w->edSerial->setText(QStringLiteral("X"));
    w->edNome->setText(QStringLiteral("OUTRA"));
    w->Button1->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ já cadastrado")});
    EXPECT_EQ(w->cdsFiliais.recordCount(), 1);

    // The main company once, with the installation serial; after it, a repeated CNPJ is silent.
    hook->clear();
    w->cbBasePrincipal->click();
    // The box starts off because configura stored 0, so the three clicks go on, off, on. The list
    // must still end with two rows: the branch and the main company.
    w->cbBasePrincipal->click();
    w->cbBasePrincipal->click();
    EXPECT_EQ(w->cdsFiliais.recordCount(), 2);
    // locate also moves the cursor to the row it finds, and the field checks that follow read from
    // that row.
    EXPECT_TRUE(w->cdsFiliais.locate(QStringLiteral("CNPJ"), QVariant::fromValue(kNossoNumero)));
    EXPECT_EQ(w->cdsFiliais.fieldByName(QStringLiteral("NOME")).asString(),
              QStringLiteral("Empresa Principal"));
    EXPECT_EQ(w->cdsFiliais.fieldByName(QStringLiteral("SERIAL")).asString(), QStringLiteral("SERIE-77"));
    EXPECT_EQ(w->cdsFiliais.fieldByName(QStringLiteral("LOCAL")).value().toInt(), 1);
    EXPECT_EQ(w->cdsFiliais.fieldByName(QStringLiteral("CNPJMASK")).asString(), kNossoCnpj);
    EXPECT_TRUE(hook->texts().isEmpty());
}

// The window driven by its controls' names: a company added through "Inserir", the terms accepted
// through "ACEITO", and the products' ICMS never shared even when its box is ticked.
TEST_F(SharingWindowTest, ByNameTheCompanyIsAddedAndTheIcmsIsNeverShared)
{
    configura(1);
    auto w = abre();
    w->findChild<QLineEdit *>(QStringLiteral("edCNPJ"))->setText(QStringLiteral("22222222000122"));
    w->findChild<QLineEdit *>(QStringLiteral("edSerial"))->setText(QStringLiteral("S2"));
    w->findChild<QLineEdit *>(QStringLiteral("edNome"))->setText(QStringLiteral("LOJA 2"));
    auto *inserir = w->findChild<QPushButton *>(QStringLiteral("Button1"));
    ASSERT_NE(inserir, nullptr);
    EXPECT_EQ(inserir->text(), QStringLiteral("Inserir"));
    inserir->click();
    EXPECT_EQ(w->cdsFiliais.recordCount(), 1);
    // These names are part of what is tested: a renamed control would make findChild return null.
    for (const char *nome : {"Label1", "Label2", "Button2", "Button5", "bForcarSincronizacao", "tabFaixa"})
        EXPECT_NE(w->findChild<QWidget *>(QLatin1String(nome)), nullptr) << nome;

    auto *icms = w->findChild<QCheckBox *>(QStringLiteral("cbProd_ICMS"));
    ASSERT_NE(icms, nullptr);
    hook->answers = {platform::AnswerYes, platform::AnswerYes}; // the rates' warning, then the backup
    // The box is hidden in the window, so it is ticked from code.
    icms->setChecked(true);
    // Without this check the 0 read below could simply mean that the box was never ticked. With
    // it, the 0 shows that saving dropped the value.
    ASSERT_TRUE(icms->isChecked());
    w->findChild<QPushButton *>(QStringLiteral("btngravar"))->click();
    EXPECT_EQ(w->result(), platform::ui::mrOk) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("select SINC_PROD_ICMS from TB_MULTI_CONFIG where CNPJ = 1")), 0);
    EXPECT_EQ(conta(QStringLiteral("select UTILIZA_MULTI_EMPRESA from TB_MULTI_CONFIG where CNPJ = 1")), 1);

    TfrmTermoUsoMultiEmpresa termo;
    termo.show();
    auto *aceito = termo.findChild<QPushButton *>(QStringLiteral("btnAceito"));
    ASSERT_NE(aceito, nullptr);
    aceito->click();
    EXPECT_EQ(termo.result(), platform::ui::mrOk);
    auto *naoAceito = termo.findChild<QPushButton *>(QStringLiteral("btnNaoAceito"));
    ASSERT_NE(naoAceito, nullptr);
    EXPECT_EQ(naoAceito->text(), QStringLiteral("NÃO ACEITO"));
}

TEST_F(SharingWindowTest, SavingWithSharingOffWritesEveryFlagZeroInOneGo)
{
    exec(QStringLiteral(
        "insert into TB_FILIAIS (CNPJ, NOME, LOCAL, ATIVO, ID, SERIAL) values (5, 'VELHA', 0, 1, 1, 'S')"));
    // A pending synchronisation entry, which saving with sharing off must remove.
    exec(QStringLiteral("insert into TB_SINCRONIZAR (TABELA) values ('TB_CLIENTE')"));
    configura(0);
    auto w = abre();
    EXPECT_EQ(w->cdsFiliais.recordCount(), 1);
    // ExcluiFilialAtual works on the current row, so the cursor is placed first.
    w->cdsFiliais.first();
    w->ExcluiFilialAtual();
    // Sharing is on only while the branch is typed in, since the CNPJ field is enabled by it. It
    // goes off again before saving, so neither a backup nor a question is expected.
    w->cbSincronizaMultiEmpresas->setChecked(true);
    w->edCNPJ->setText(QStringLiteral("33333333000133"));
    w->edSerial->setText(QStringLiteral("S3"));
    w->edNome->setText(QStringLiteral("TERCEIRA"));
    w->Button1->click();
    w->cbSincronizaMultiEmpresas->setChecked(false);
    w->btngravarClick();

    EXPECT_EQ(w->result(), platform::ui::mrOk);
    EXPECT_TRUE(backups.empty());
    EXPECT_FALSE(std::any_of(hook->entries().begin(), hook->entries().end(),
                             [](const auto &e) { return e.question; }));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MULTI_CONFIG")), 1);
    // A null counts as 9, so a column left unwritten would show up in the sum. A result of 0 means
    // the seven flags were really written as 0.
    EXPECT_EQ(conta(QStringLiteral(
                  "select coalesce(UTILIZA_MULTI_EMPRESA,9) + coalesce(SINC_CLIENTE,9) + "
                  "coalesce(SINC_PRODUTOS,9) + coalesce(SINC_FORNEC,9) + coalesce(BASE_PRINCIPAL,9) + "
                  "coalesce(USE_RANGE_ID,9) + coalesce(SINC_PROD_ICMS,9) from TB_MULTI_CONFIG")),
              0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FILIAIS")), 1);
    // The new branch takes ID 1, the number held by the removed one.
    EXPECT_EQ(conta(QStringLiteral(
                  "select count(*) from TB_FILIAIS where CNPJ = 33333333000133 and ID = 1 and ATIVO "
                  "= 1 and NOME = 'TERCEIRA'")),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_SINCRONIZAR")), 0);
    EXPECT_EQ(conta(QStringLiteral("select ATIVO from TB_MULTI_LOG_ESTADO")), 0);
    // The acceptance (the stored flag was off) and the ticked categories, as type 11.
    Query q(*conn,
            QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 order by "
                           "ID_AUDITORIA"));
    // The category boxes keep the 1s stored by configura, so the audit names all three although
    // the saved flags are 0.
    QStringList auditorias;
    for (q.open(); !q.eof(); q.next())
        auditorias << q.field(0).asString();
    EXPECT_EQ(auditorias,
              (QStringList{QStringLiteral("Multiempresa -  ACEITE de utilização do módulo de sincronização"),
                           QStringLiteral("Multiempresa - Marcada a opção de sincronização de clientes"),
                           QStringLiteral("Multiempresa - Marcada a opção de sincronização de fornecedores"),
                           QStringLiteral("Multiempresa - Marcada a opção de sincronização de produtos")}));
}

TEST_F(SharingWindowTest, SavingWithSharingOnNeedsTheBackupAndAFailureChangesNothing)
{
    configura(1);
    exec(QStringLiteral(
        "insert into TB_FILIAIS (CNPJ, NOME, LOCAL, ATIVO, ID, SERIAL) values (5, 'VELHA', 0, 1, 1, 'S')"));
    {
        auto w = abre();
        // Refusing the question must end the save before any backup starts.
        hook->answers = {platform::AnswerNo};
        w->btngravarClick();
        EXPECT_EQ(hook->entries().back().text,
                  QStringLiteral("Backup obrigatório!\rIniciar o procedimento de backup?"));
        EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Cópia de segurança dos dados"));
        EXPECT_TRUE(backups.empty());
        EXPECT_NE(w->result(), platform::ui::mrOk);

        backupOk = false; // a failed copy saves nothing either
        w->btngravarClick();
        // A single entry, because the first click stopped at the question and only this one
        // reached the backup.
        EXPECT_EQ(backups, std::vector<bool>{false});
        EXPECT_NE(w->result(), platform::ui::mrOk);
    }
    backupOk = true;
    // Makes the log-state procedure raise an exception, so the save fails at the database after
    // the backup has succeeded.
    exec(QStringLiteral(
        "create or alter procedure SP_CHANGE_STATE_TB_LOG_MULTI (ESTADO smallint) as begin exception "
        "EX_RANGE_EXISTS 'falha de teste'; end"));
    auto w = abre();
    w->cdsFiliais.first();
    w->ExcluiFilialAtual();
    w->cbClientes->setChecked(false);
    EXPECT_THROW(w->btngravarClick(), platform::db::DbError);
    // Restored straight after the failure, because the SetUp of each later test calls this
    // procedure. EXPECT_THROW does not end the test, so this line is reached even if nothing was
    // thrown.
    exec(QStringLiteral(
        "create or alter procedure SP_CHANGE_STATE_TB_LOG_MULTI (ESTADO smallint) as begin update or "
        "insert into TB_MULTI_LOG_ESTADO (ID, ATIVO) values (1, iif(:ESTADO = 1, 1, 0)) matching (ID); "
        "end"));
    EXPECT_TRUE(w->isVisible());
    // The branch was removed in the window and customers were unticked, yet the stored row, the
    // flag of 1 and the empty audit show that nothing of the save remained.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FILIAIS where CNPJ = 5")), 1);
    EXPECT_EQ(conta(QStringLiteral("select SINC_CLIENTE from TB_MULTI_CONFIG")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
}

TEST_F(SharingWindowTest, RangesAreCheckedWrittenAndFilledBack)
{
    configura(1, 1, 1);
    exec(QStringLiteral(
        "insert into TB_FILIAIS (CNPJ, NOME, LOCAL, ATIVO, ID, SERIAL) values (22222222000122, 'B', 0, "
        "1, 1, 'S2')"));
    auto w = abre();
    ASSERT_EQ(w->cdsFiliais.recordCount(), 2); // the stored one and the main company of BASE_PRINCIPAL
    w->pcPrincipal->setCurrentWidget(w->tabFaixa);
    ASSERT_EQ(w->cbxEmpresa->count(), 2);
    ASSERT_EQ(w->cbxTable->count(), 8);
    EXPECT_TRUE(w->cbxEmpresa->isEnabled());

    struct Caso
    {
        int de, ate, tabela;
        const char *mensagem;
    };
    // Index 5 is a weighed-product entry, so the third case shows that the order rule holds there
    // too. In the last one, 1 to 0 also breaks the order, but an end of 0 is reported as a missing
    // range.
    const std::vector<Caso> recusas = {
        {1, 99999, 0, "Intervalo inválido, o mesmo deve ser maior ou igual a 100.000."},
        {200000, 200000, 0, "Intervalo inválido. O valor inicial deve ser menor que o valor final."},
        {300000, 100000, 5, "Intervalo inválido. O valor inicial deve ser menor que o valor final."},
        {1, 0, 0, "É obrigatório informar o intervalo."},
    };
    // Chosen by text, not by position, so the test does not depend on the order of the companies.
    w->cbxEmpresa->setCurrentIndex(w->cbxEmpresa->findText(QStringLiteral("22.222.222/0001-22")));
    for (const Caso &c : recusas) {
        hook->clear();
        w->cbxTable->setCurrentIndex(c.tabela);
        w->SpinEditFrom->setValue(c.de);
        w->SpinEditTo->setValue(c.ate);
        w->Button4->click();
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.de << "-" << c.ate;
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RANGE")), 0);

    // A small range is fine for weighed products.
    hook->clear();
    w->cbxTable->setCurrentIndex(5);
    w->SpinEditFrom->setValue(1);
    w->SpinEditTo->setValue(99999);
    w->Button4->click();
    EXPECT_TRUE(hook->texts().isEmpty());
    // The row is in TB_RANGE before any save: the button writes ranges at once.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RANGE where TABLE_NAME = 'pesado'")), 1);

    // Every table but the weighed ones, then the list moves to them.
    w->cbxTable->setCurrentIndex(0);
    w->chkAll->setChecked(true);
    w->SpinEditFrom->setValue(100001);
    w->SpinEditTo->setValue(200000);
    w->Button4->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Se necessário, informe agora a faixa de produtos pesados.")});
    // Eight tables less the weighed entries leave six rows. With the weighed range stored before,
    // the grid then shows 7.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RANGE where START_ID = 100001")), 6);
    EXPECT_EQ(w->cbxTable->currentText(), QStringLiteral("Pesado Estoque"));
    EXPECT_EQ(w->cdsFaixas.recordCount(), 7);

    // Another company's range that overlaps.
    hook->clear();
    w->chkAll->setChecked(false);
    w->cbxEmpresa->setCurrentIndex(w->cbxEmpresa->findText(kNossoCnpj));
    w->cbxTable->setCurrentIndex(0);
    // 150000 to 400000 meets the other company's 100001 to 200000 between 150000 and 200000, so it
    // is refused and the table stays at 7 rows.
    w->SpinEditFrom->setValue(150000);
    w->SpinEditTo->setValue(400000);
    w->Button4->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Intervalo já em uso por outra empresa.")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RANGE")), 7);

    // Saving with "Utilizar faixa de ID" needs 2 x 8 ranges.
    hook->clear();
    // Two companies and eight tables require 16 ranges, and only 7 exist.
    w->btngravarClick();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Faixa de IDs não foi definida para todas filiais e/ou tabelas.")});

    // A double click fills company, table and bounds.
    ASSERT_TRUE(w->cdsFaixas.locate(QStringLiteral("TABLE_NAME"), QStringLiteral("tb_fornecedor")));
    // The controls still hold the refused 150000 to 400000 and the main company, so the values
    // checked next can only come from the selected row.
    w->SelecionaFaixaDaGrade();
    EXPECT_EQ(w->cbxEmpresa->currentText(), QStringLiteral("22.222.222/0001-22"));
    EXPECT_EQ(w->cbxTable->currentText(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(w->SpinEditFrom->value(), 100001);
    EXPECT_EQ(w->SpinEditTo->value(), 200000);
    screenshot(w.get(), QStringLiteral("TfmConfigCentralCompartilhamento_faixas"));

    // The highest keys in use.
    hook->clear();
    w->Button2->click();
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Central de Compartilhamento"));
    // Lines are separated by two carriage returns. Skipping empty parts keeps a trailing separator
    // from counting as a sixth line.
    const QStringList linhas = hook->entries()[0].text.split(QStringLiteral("\r\r"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("CLIENTE = ")));
    EXPECT_TRUE(linhas[4].startsWith(QStringLiteral("PREÇO VENDA HISTÓRICO = ")));
}

class ReplicationTest : public SharingWindowTest
{
protected:
    void SetUp() override
    {
        // Must run first: it opens the connection, empties the tables and makes pasta the program
        // folder, where the settings file is written next.
        SharingWindowTest::SetUp();
        ASSERT_TRUE(redis.start()) << redis.error().toStdString();
        const QString ini = pasta.filePath(QStringLiteral("CentralCompartilhamento.ini"));
        const QString secao = QStringLiteral("CentralCompartilhamento");
        shared::GravaValorIni(ini, secao, QStringLiteral("Host"), platform::ftString,
                              QStringLiteral("127.0.0.1"));
        shared::GravaValorIni(ini, secao, QStringLiteral("Porta"), platform::ftInteger, redis.port());
        // The file holds the password scrambled, while the server expects it plain, so the window
        // can only connect if it unscrambles what it reads.
        shared::GravaValorIni(ini, secao, QStringLiteral("Senha"), platform::ftString,
                              platform::EmbaralhaTexto(QStringLiteral("segredo-redis")));
        store.connect({QStringLiteral("127.0.0.1"), redis.port(), QStringLiteral("segredo-redis")});
        // One entry to start with, so that an empty hash later proves a flush.
        store.hset("db0.1.TB_CLIENTE", "tb_cliente_1", "{}");
        configura(1);
        exec(QStringLiteral(
            "insert into TB_FILIAIS (CNPJ, NOME, LOCAL, ATIVO, ID, SERIAL) values (9, 'N', 0, 1, 1, "
            "'S')"));
        // Logging is on for just one update, so TB_FILIAIS_LOG ends with exactly one row; the
        // insert above is not logged.
        exec(QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(1);"));
        exec(QStringLiteral("update TB_FILIAIS set NOME = 'M' where CNPJ = 9")); // a pending log row
        exec(QStringLiteral("execute procedure SP_CHANGE_STATE_TB_LOG_MULTI(0);"));
    }
    bool lojaVazia() { return store.hgetall("db0.1.TB_CLIENTE").empty(); }
    int logs() { return conta(QStringLiteral("select count(*) from TB_FILIAIS_LOG")); }

    test::RedisTestServer redis{QStringLiteral("segredo-redis")};
    // Declared after the server and so destroyed before it, which closes the client while the
    // server still exists.
    platform::redis::RedisClient store;
};

TEST_F(ReplicationTest, ForcingClearsTheStoreAndTheLogsThenForces)
{
    // SetUp does not empty TB_CLIENTE, so the number of customers is measured instead of assumed.
    const int clientes = conta(QStringLiteral("select count(*) from TB_CLIENTE"));
    auto w = abre();
    w->pcPrincipal->setCurrentWidget(w->tabReplicacao);
    // Nothing is ticked yet, so there is nothing to force.
    EXPECT_FALSE(w->bForcarSincronizacao->isEnabled());
    w->checkClientes->click();
    w->CheckBoxFlushDB->click();
    EXPECT_TRUE(w->bForcarSincronizacao->isEnabled());
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    w->bForcarSincronizacao->click();

    EXPECT_EQ(senhas, 1);
    EXPECT_EQ(backups, std::vector<bool>{false});
    EXPECT_TRUE(lojaVazia());
    EXPECT_FALSE(w->LabelFlushDB->isHidden());
    EXPECT_EQ(logs(), 0);
    // One log row per customer shows the order of the steps: had the logs been cleared after the
    // forcing, this count would be 0.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLIENTE_LOG")), clientes);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Sincronização realizada com sucesso!"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 12")), 1);
    screenshot(w.get(), QStringLiteral("TfmConfigCentralCompartilhamento_replicacao"));
}

TEST_F(ReplicationTest, OnlyTheCacheBoxRunsNoProcedure)
{
    auto w = abre();
    w->CheckBoxFlushDB->click();
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    w->bForcarSincronizacao->click();
    EXPECT_TRUE(lojaVazia());
    // The pending logs go together with the cache, even with no category ticked.
    EXPECT_EQ(logs(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CLIENTE_LOG")), 0);
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Sincronização realizada com sucesso!")));
}

TEST_F(ReplicationTest, WithoutTheBackupOrTheStoreNothingIsFlushedOrDeleted)
{
    auto w = abre();
    w->checkProdutos->click();
    w->CheckBoxFlushDB->click();

    hook->answers = {platform::AnswerNo}; // the backup question refused
    w->bForcarSincronizacao->click();
    EXPECT_TRUE(backups.empty());
    backupOk = false; // the copy failed
    w->bForcarSincronizacao->click();
    EXPECT_EQ(backups.size(), 1u);
    supervisorAceita = false; // the supervisor password refused
    w->bForcarSincronizacao->click();
    // Still one backup: the password is asked before the copy, so a refused supervisor never
    // starts it.
    EXPECT_EQ(backups.size(), 1u);
    EXPECT_FALSE(lojaVazia());
    EXPECT_EQ(logs(), 1);

    // An unreachable store fails before the logs are deleted.
    supervisorAceita = true;
    backupOk = true;
    // Points the settings at a port where nothing listens. The window is already open, so the
    // flush must read the file when the button is clicked.
    shared::GravaValorIni(pasta.filePath(QStringLiteral("CentralCompartilhamento.ini")),
                          QStringLiteral("CentralCompartilhamento"), QStringLiteral("Porta"),
                          platform::ftInteger, test::freeLoopbackPort());
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    w->bForcarSincronizacao->click();
    // The log row survives because the flush comes first and its failure stops the deletion.
    EXPECT_EQ(logs(), 1);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Não foi possível limpar o cache")));
    EXPECT_TRUE(w->LabelFlushDB->isHidden());

    // "Limpar log agora" deletes the logs only after a copy, and closes the window.
    backupOk = false;
    // The answer is queued again before each click, since a question uses up the one it gets.
    hook->answers = {platform::AnswerYes};
    w->Button5->click();
    EXPECT_EQ(logs(), 1);
    backupOk = true;
    hook->clear();
    hook->answers = {platform::AnswerYes};
    w->Button5->click();
    EXPECT_EQ(logs(), 0);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Logs excluídos com sucesso!"));
    // One audit row after two clicks: the attempt whose backup failed is not recorded.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO = 'Multiempresa -  "
                             "Delete Log'")),
        1);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
