/*
 * Runs the employee, user-account and salary-discount forms for real, calling their handlers or
 * sending key events, and then checks the widgets, the messages collected by `hook` and the rows
 * left in the database. The fixture replaces two process-wide hooks, the supervisor login form and
 * the password-change routine, so no modal dialog waits for a person. Tests steer those hooks by
 * filling `roteiro` and `digitacao` before the click that needs them, and message boxes by filling
 * `hook->answers`. `SetUp` keeps the previous hooks and the supervisor's stored password, and
 * `TearDown` puts them back, because both outlive a single test.
 */
#include "staff_fixture.h"

#include <deque>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "backoffice/main/ui/login_forms.h"
#include "backoffice/registrations/staff/ui/cadastro_descontos.h"
#include "backoffice/registrations/staff/ui/cadastro_funcionarios.h"
#include "backoffice/registrations/staff/ui/cadastro_usuarios.h"
#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/ui/photo_frame.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/user_account_hooks.h"
#include "support/recording_desktop_launcher.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The login form of the supervisor requests: each showing takes the next typed user and password from the
// script (none left: cancelled) and checks them against the stored digests as the login does.
class FormSenhaRoteiro : public shared::TFormSenhaBase
{
public:
    explicit FormSenhaRoteiro(std::deque<std::pair<int, QString>> &roteiro, int &pedidos)
        : m_roteiro(roteiro), m_pedidos(pedidos)
    {
    }

    // Returns 1 when the entry is accepted and 2 otherwise; `sSenha` tells the two refusals apart,
    // `kSenhaNenhuma` for no answer and `kSenhaInvalida` for a wrong one. The count goes up before
    // anything else, so cancelled showings are counted too.
    int ShowModal() override
    {
        ++m_pedidos;
        if (m_roteiro.empty()) {
            sSenha = shared::kSenhaNenhuma;
            return 2;
        }
        // The pair is copied rather than bound by reference, because `pop_front` destroys the
        // element it came from.
        const auto [id, senha] = m_roteiro.front();
        m_roteiro.pop_front();
        bool permitido = true;
        // With the filter on, a correct password is not enough: the id must also be in the list of
        // supervisor logins. The entry {2, "NOVA2"} used further down holds BRUNO's valid password
        // and is still refused for this reason.
        if (bsupervisor_filtrar) {
            permitido = false;
            for (const shared::UsuarioLogin &u : shared::UsuariosLogin(*shared::ConexaoPrincipal, true))
                permitido = permitido || u.idFuncionario == id;
        }
        if (!permitido || !tavil::shared::ConfereSenhaUsuario(*shared::ConexaoPrincipal, id, senha)) {
            sSenha = shared::kSenhaInvalida;
            return 2;
        }
        // Acceptance leaves its result in two places: the password in the form and the id in a
        // global. The audit checks below depend on that global, since records are expected under
        // the employee who confirmed. `TearDown` sets it back to 0.
        sSenha = senha;
        shared::CodigoFuncionarioConfirmado = static_cast<qint16>(id);
        return 1;
    }
    void SelecionaSenha() override {}

private:
    // References into the fixture, because the factory builds a new form each time it is called:
    // the remaining script and the count have to survive from one form to the next, and a test can
    // refill the script after the factory is installed.
    std::deque<std::pair<int, QString>> &m_roteiro;
    int &m_pedidos;
};

// What is typed into the password-change dialog: the current password (empty: none asked) and the new one.
struct Digitacao
{
    // `atual` is ignored when the dialog has its current-password field disabled.
    QString atual, nova;
};

// The accounts are 0 SUPERVISOR with MESTRE, 1 ANA with ANA1 and 2 BRUNO with BRUNO1; employee 3,
// CARLA, is left without a password. ANA counts as a supervisor, BRUNO and CARLA do not.
class StaffFormsTest : public StaffTest
{
protected:
    void SetUp() override
    {
        formsApp();
        StaffTest::SetUp();
        // Read before the next statement replaces the supervisor's password. A null comes back as
        // an empty string, and that is what `TearDown` would write.
        m_pwd = le("select coalesce(PWD, '') from RDB$SUP");
        tavil::shared::GravaSenhaUsuario(conexao(), 0, QStringLiteral("SUPERVISOR"),
                                         QStringLiteral("MESTRE"));
        tavil::shared::GravaSenhaUsuario(conexao(), 1, QStringLiteral("ANA"), QStringLiteral("ANA1"));
        tavil::shared::GravaSenhaUsuario(conexao(), 2, QStringLiteral("BRUNO"), QStringLiteral("BRUNO1"));
        // The call returns the factory that was installed before. The lambda captures `this`, so
        // it must be uninstalled before the fixture is destroyed.
        m_fabrica = shared::DefineFabricaFormSenha(
            [this] { return std::make_unique<FormSenhaRoteiro>(roteiro, pedidosSupervisor); });
        // The real `AlteraSenhaFuncionario` still runs; only the step that would show the dialog
        // is replaced by this callback, which fills the fields and presses OK through the form's
        // own handlers. The count rises on entry, so it includes changes that end up refused.
        m_alteracao = shared::DefineAlteracaoSenhaUsuario([this](int id, const QString &nome) {
            ++alteracoesSenha;
            return AlteraSenhaFuncionario(conexao(), id, nome, [this](TFormSenhaAlteracao &form) {
                // Called by hand because the dialog is not shown here, and it has to come before
                // the test of `EditSenhaAtual`, whose state tells whether a current password is
                // asked.
                form.FormShow();
                if (form.EditSenhaAtual->isEnabled()) {
                    form.EditSenhaAtual->setText(digitacao.atual);
                    form.EditSenhaAtualEnter();
                }
                // When OK is not enabled the attempt ends as rejected and the new password is not
                // typed at all.
                if (!form.BitBtnOK->isEnabled())
                    return int(QDialog::Rejected);
                // Both fields get the same text, so a mismatch between the new password and its
                // repetition does not occur in these tests.
                form.EditSenhaNova->setText(digitacao.nova);
                form.EditSenhaRedigite->setText(digitacao.nova);
                form.BitBtnOKClick();
                return form.result();
            });
        });
    }

    // Undoes `SetUp` before the base class tears down its own part, since the statements here
    // still need the connection.
    void TearDown() override
    {
        shared::DefineAlteracaoSenhaUsuario(m_alteracao);
        shared::DefineFabricaFormSenha(m_fabrica);
        exec(QStringLiteral("update RDB$SUP set PWD = '%1'").arg(m_pwd));
        // Most tests do not create this trigger, so there is usually nothing to drop. The tests
        // that force a failing insert share this one name, which lets a single statement clean up
        // after them; a trigger left behind would break inserts in later tests.
        exec("drop trigger TESTE_FALHA_MODULO", true);
        shared::CodigoFuncionarioConfirmado = 0;
        StaffTest::TearDown();
    }

    // Finds a module's row by its exact text, accents included, so the tests do not depend on the
    // order of the list. The result is -1 when nothing matches, a row for which `item()` returns
    // null.
    static int linhaModulo(TFormCadastroDeUsuarios &d, const QString &descricao)
    {
        for (int i = 0; i < d.CheckListBoxModulos->count(); ++i)
            if (d.CheckListBoxModulos->item(i)->text() == descricao)
                return i;
        return -1;
    }

    // Toggles the check mark as a click would; changing it makes the list emit its item-changed
    // signal. The permission constant doubles as the row number, and the list shows the module
    // current at that moment, so select the module first.
    static void clicaPermissao(TFormCadastroDeUsuarios &d, int item)
    {
        QListWidgetItem *i = d.CheckListBoxPermissoesN1->item(item);
        i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    // Reads the stored digest, with an empty string standing for no password. Comparing it before
    // and after an action shows whether the password was touched.
    QString senha(int id)
    {
        return le(QStringLiteral("select coalesce(SENHA, '') from TB_FUNCIONARIO where "
                                 "ID_FUNCIONARIO = %1")
                      .arg(id));
    }

    // Answers for the supervisor form as employee id and password, used from the front. Entries
    // left over show that the form was not asked for.
    std::deque<std::pair<int, QString>> roteiro;
    // Counts showings of the supervisor form, whether answered or not.
    int pedidosSupervisor = 0;
    // Counts entries into the password-change routine, which is how a test sees that a refused
    // supervisor stopped the flow before it.
    int alteracoesSenha = 0;
    Digitacao digitacao;

private:
    QString m_pwd;
    shared::FabricaFormSenha m_fabrica;
    shared::AlteracaoSenhaUsuario m_alteracao;
};

TEST_F(StaffFormsTest, PermissoesPorFuncionarioGravadasACadaClique)
{
    TFormCadastroDeUsuarios d(conexao());
    // `Tag` carries the employee to select and has to be set before `show()`. Left alone, the form
    // opens with nobody selected, as the supervisor test checks.
    d.Tag = 2;
    d.show();
    EXPECT_EQ(d.NomeSelecionado(), "BRUNO");
    EXPECT_FALSE(d.CheckListBoxModulos->isEnabled());
    // The module list stays locked until a supervisor confirms. After that the employee combo is
    // locked instead, so the edits cannot slip to another person halfway.
    roteiro = {{1, QStringLiteral("ANA1")}};
    d.BitBtnAlterarPermissoesClick();
    ASSERT_TRUE(d.CheckListBoxModulos->isEnabled());
    EXPECT_FALSE(d.dblFUNCIONARIO->isEnabled());

    const int estoque = linhaModulo(d, QStringLiteral("Estoque"));
    d.CheckListBoxModulos->setCurrentRow(estoque);
    ASSERT_EQ(d.CheckListBoxPermissoesN1->count(), 5);
    // No save button is pressed: each click writes `NIVEL_1` at once. Its characters are flags in
    // the order of the permission rows, so rows 1 and 3 counted from 0 give "01010000".
    clicaPermissao(d, AcessoRestrito);
    clicaPermissao(d, Relatorios);
    EXPECT_EQ(le("select NIVEL_1 from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 3"),
              "01010000");
    // Granting a permission also ticks the module itself.
    EXPECT_EQ(d.CheckListBoxModulos->item(estoque)->checkState(), Qt::Checked);

    const int caixa = linhaModulo(d, QStringLiteral("Caixa"));
    // Ticking the module instead of single permissions grants the first four flags together. The
    // fifth, `AcessoVisualizacao`, stays 0 and its row is not enabled.
    d.CheckListBoxModulos->item(caixa)->setCheckState(Qt::Checked);
    EXPECT_EQ(le("select NIVEL_1 from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 19"),
              "11110000");
    EXPECT_FALSE(d.CheckListBoxPermissoesN1->item(AcessoVisualizacao)->flags() & Qt::ItemIsEnabled);

    // This module shows as ticked although the employee has no row for it: without one its rights
    // count as "11100000". A module such as 3 gives "00000000" in the same situation, as the end
    // of this test shows.
    const int m50 = linhaModulo(d, QStringLiteral("Alteração de Quantidade no Estoque"));
    d.CheckListBoxModulos->setCurrentRow(m50);
    EXPECT_EQ(d.CheckListBoxModulos->item(m50)->checkState(), Qt::Checked);
    clicaPermissao(d, AcessoRestrito);
    EXPECT_EQ(shared::PermissoesFuncionarioModulo(2, 50), "01000000");
    // Taking away the last flag deletes the row rather than storing zeros, so the module falls
    // back to its default "11100000" and `AcessoCompleto` appears ticked again.
    clicaPermissao(d, AcessoRestrito);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 50"), 0);
    EXPECT_EQ(shared::PermissoesFuncionarioModulo(2, 50), "11100000");
    EXPECT_EQ(d.CheckListBoxModulos->item(m50)->checkState(), Qt::Checked);
    EXPECT_EQ(d.CheckListBoxPermissoesN1->item(AcessoCompleto)->checkState(), Qt::Checked);
    // One audit record per change: two clicks in Estoque, one tick in Caixa and two clicks in
    // module 50 make 5. They belong to ANA, who confirmed, and not to BRUNO, whose rights changed.
    EXPECT_EQ(
        conta("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 and ID_FUNCIONARIO = 1"), 5);
    saveScreenshot(&d, QStringLiteral("TFormCadastroDeUsuarios"));

    // Another employee logs in with rights of its own.
    EXPECT_EQ(shared::PermissoesFuncionarioModulo(3, 3), "00000000");
    EXPECT_EQ(shared::PermissoesFuncionarioModulo(2, 3), "01010000");
}

TEST_F(StaffFormsTest, FalhaAoGravarPermissaoEAvisadaEMostraOBanco)
{
    TFormCadastroDeUsuarios d(conexao());
    d.Tag = 2;
    d.show();
    roteiro = {{0, QStringLiteral("MESTRE")}};
    d.BitBtnAlterarPermissoesClick();
    // Makes each insert into the table fail inside the database, so the form goes through its real
    // error path. It is created after the confirmation, just before the write it is meant to stop.
    exec("create or alter trigger TESTE_FALHA_MODULO for TB_FUNC_MODULO active before insert as "
         "begin exception EX_RANGE_EXISTS; end");
    const int estoque = linhaModulo(d, QStringLiteral("Estoque"));
    d.CheckListBoxModulos->item(estoque)->setCheckState(Qt::Checked);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Não foi possível gravar os dados.")));
    // The tick set two statements earlier must be gone again: after a failed write the lists have
    // to show what is stored, not what was clicked.
    EXPECT_EQ(d.CheckListBoxModulos->item(estoque)->checkState(), Qt::Unchecked);
    for (int i = 0; i < d.CheckListBoxPermissoesN1->count(); ++i)
        EXPECT_EQ(d.CheckListBoxPermissoesN1->item(i)->checkState(), Qt::Unchecked);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_MODULO"), 0);
    // A permission that was not stored must leave no audit record either.
    EXPECT_EQ(conta("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11"), 0);
}

TEST_F(StaffFormsTest, SupervisorNaoTemPermissoesEditadasNemSenhaRemovida)
{
    TFormCadastroDeUsuarios d(conexao());
    d.show();
    EXPECT_EQ(d.FuncionarioSelecionado(), -1);
    // Row 0 is the supervisor's own account. Its permission button is disabled, while the remove
    // button stays enabled and its click ends in a message that points to the login screen.
    d.dblFUNCIONARIO->setCurrentIndex(0);
    EXPECT_EQ(d.NomeSelecionado(), "SUPERVISOR");
    EXPECT_FALSE(d.BitBtnAlterarPermissoes->isEnabled());
    EXPECT_TRUE(d.BitBtnSenhaRemover->isEnabled());
    d.BitBtnSenhaRemoverClick();
    EXPECT_EQ(hook->texts().last(),
              "Para remover a senha de usuário supervisor, utilize a tela de login inicial.");
    EXPECT_NE(le("select coalesce(PWD, '') from RDB$SUP"), "");
    // Neither step asks for another supervisor's confirmation; the removal is refused before that
    // point.
    EXPECT_EQ(pedidosSupervisor, 0);

    // Its own password needs the current one.
    digitacao = {QStringLiteral("ERRADA"), QStringLiteral("NOVA")};
    d.BitBtnSenhaAlterarClick();
    EXPECT_EQ(hook->texts().last(), "Senha inválida.");
    EXPECT_TRUE(tavil::shared::ConfereSenhaUsuario(conexao(), 0, QStringLiteral("MESTRE")));
}

TEST_F(StaffFormsTest, AlterarSenhaPedeASenhaAtualOuADoSupervisor)
{
    TFormCadastroDeUsuarios d(conexao());
    d.Tag = 2;
    d.show();
    const QString antes = senha(2);
    // BRUNO has a password, so the current one is what gets checked: a wrong one leaves the digest
    // as it was, and the supervisor form is not shown.
    digitacao = {QStringLiteral("ERRADA"), QStringLiteral("NOVA2")};
    d.BitBtnSenhaAlterarClick();
    EXPECT_EQ(hook->texts().last(), "Senha inválida.");
    EXPECT_EQ(senha(2), antes);
    EXPECT_EQ(pedidosSupervisor, 0);

    digitacao = {QStringLiteral("BRUNO1"), QStringLiteral("NOVA2")};
    d.BitBtnSenhaAlterarClick();
    // The prefix shows that a digest is stored and not the typed text. The old password must stop
    // working at the same moment.
    EXPECT_TRUE(senha(2).startsWith(QStringLiteral("pbkdf2-sha256$"))) << senha(2).toStdString();
    EXPECT_TRUE(tavil::shared::ConfereSenhaUsuario(conexao(), 2, QStringLiteral("NOVA2")));
    EXPECT_FALSE(tavil::shared::ConfereSenhaUsuario(conexao(), 2, QStringLiteral("BRUNO1")));
    EXPECT_EQ(conta("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO = 'Senha Alterada do "
                    "Usuário: 2-BRUNO'"),
              1);

    // An account without a password: the supervisor's first; a wrong or no answer changes nothing.
    d.dblFUNCIONARIO->setCurrentIndex(d.dblFUNCIONARIO->findData(3));
    EXPECT_FALSE(d.BitBtnSenhaRemover->isEnabled());
    const int chamadas = alteracoesSenha;
    // Neither entry may pass: the first has the right password of someone who is no supervisor,
    // the second a supervisor with a wrong password. The unchanged call count proves that the
    // change routine was not reached.
    roteiro = {{2, QStringLiteral("NOVA2")}, {1, QStringLiteral("ERRADA")}};
    d.BitBtnSenhaAlterarClick();
    EXPECT_EQ(alteracoesSenha, chamadas);
    EXPECT_EQ(senha(3), "");
    roteiro = {{1, QStringLiteral("ANA1")}};
    // CARLA has no current password to give, so the supervisor's answer takes its place and only
    // the new one is typed.
    digitacao = {QString(), QStringLiteral("CARLA3")};
    d.BitBtnSenhaAlterarClick();
    EXPECT_TRUE(tavil::shared::ConfereSenhaUsuario(conexao(), 3, QStringLiteral("CARLA3")));

    // Removing asks the supervisor and is audited as the supervisor who confirmed.
    roteiro = {{1, QStringLiteral("ANA1")}};
    d.BitBtnSenhaRemoverClick();
    EXPECT_EQ(senha(3), "");
    EXPECT_EQ(hook->texts().last(), "Senha removida com sucesso.\rInforme-a novamente.");
    EXPECT_EQ(conta("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_FUNCIONARIO = 1 and "
                    "DESCRICAO = 'Senha Removida do Usuário: 3-CARLA'"),
              1);
}

TEST_F(StaffFormsTest, RenomearUmSupervisorPedeASenhaDoSupervisor)
{
    // CARLA may edit employees but is no supervisor.
    exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, 12, '11100000')");
    // The form takes the rights of the logged-in employee, so this is set before it is built. The
    // "11100000" row for module 12 is what keeps OK enabled for CARLA.
    shared::CodigoFuncionarioLogado = 3;
    TFormCadFuncionarios f(conexao());
    f.iid_funcionario = 1;
    f.show();
    EXPECT_EQ(f.EditNome->text(), "ANA");
    EXPECT_TRUE(f.BitBtnOK->isEnabled());
    f.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
    f.EditNome->setText(QStringLiteral("ANA INTRUSA"));
    const QString antes = senha(1);

    // Yes to the question, but the script is empty, so the supervisor request counts as cancelled.
    // The save must fail as a whole: name and digest stay the same and ANA1 still works.
    hook->answers = {platform::AnswerYes};
    EXPECT_FALSE(f.Grava(false));
    EXPECT_EQ(pedidosSupervisor, 1);
    EXPECT_EQ(le("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = 1"), "ANA");
    EXPECT_EQ(senha(1), antes);
    EXPECT_TRUE(tavil::shared::ConfereSenhaUsuario(conexao(), 1, QStringLiteral("ANA1")));

    // No stops the save before the supervisor form is shown, so the entry queued here stays in the
    // script. The next attempt uses it.
    hook->answers = {platform::AnswerNo};
    roteiro = {{0, QStringLiteral("MESTRE")}};
    EXPECT_FALSE(f.Grava(false));
    EXPECT_EQ(roteiro.size(), 1u);
    EXPECT_EQ(senha(1), antes);

    hook->answers = {platform::AnswerYes};
    EXPECT_TRUE(f.Grava(true));
    EXPECT_EQ(le("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = 1"), "ANA INTRUSA");
    // A confirmed rename also clears the employee's password, which then has to be set anew.
    EXPECT_EQ(senha(1), "");
}

TEST_F(StaffFormsTest, FormularioDeFuncionarioSoLeituraParaQuemSoVisualiza)
{
    // Only the fifth flag is set, the one for viewing. The form still opens, but with OK, the
    // permissions button and each tab page disabled.
    exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, 12, '00001000')");
    shared::CodigoFuncionarioLogado = 3;
    TFormCadFuncionarios f(conexao());
    f.iid_funcionario = 2;
    f.show();
    EXPECT_FALSE(f.BitBtnOK->isEnabled());
    EXPECT_FALSE(f.BitBtnPermissoes->isEnabled());
    for (int i = 0; i < f.PageControl->count(); ++i)
        EXPECT_FALSE(f.PageControl->widget(i)->isEnabled()) << i;
}

TEST_F(StaffFormsTest, NovoFuncionarioEPermissoes)
{
    TFormCadFuncionarios f(conexao());
    f.show();
    f.EditNome->setText(QStringLiteral("DANIELA"));
    f.EditCPF->setText(QStringLiteral("52998224725"));
    // The handlers for leaving a field are called directly here, so the test needs no real focus
    // change.
    f.EditCPFExit();
    EXPECT_EQ(f.EditCPF->text(), "529.982.247-25");
    f.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
    f.PageControl->setCurrentIndex(0);
    saveScreenshot(&f, QStringLiteral("TFormCadFuncionarios"));
    // Permissions belong to users only. Without that role the click gives a message and must not
    // save the half-filled employee as a side effect.
    f.BitBtnPermissoesClick();
    EXPECT_EQ(hook->texts().last(), "Funcionário não possui a função \"Usuário\".");
    EXPECT_EQ(conta("select count(*) from TB_FUNCIONARIO where NOME = 'DANIELA'"), 0);

    for (int i = 0; i < f.CheckListBoxFuncoes->count(); ++i)
        if (f.CheckListBoxFuncoes->item(i)->data(Qt::UserRole).toInt() == kPapelUsuario)
            f.CheckListBoxFuncoes->item(i)->setCheckState(Qt::Checked);
    int aberto = -1;
    // Takes the place of running the permissions dialog and notes which employee it was opened
    // for.
    f.ExecutaPermissoes = [&aberto](TFormCadastroDeUsuarios &u) {
        aberto = u.Tag;
        return 0;
    };
    // The employee is new, so the click has to save it first: the dialog needs an id to work on.
    // That is why `aberto` is above 0 and the row can be read back under it.
    f.BitBtnPermissoesClick();
    EXPECT_GT(aberto, 0);
    EXPECT_EQ(f.Tag, 1);
    EXPECT_EQ(le(QStringLiteral("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = %1").arg(aberto)),
              "DANIELA");
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_FUNC_PAPEL where ID_PAPEL = 4 and ID_FUNCIONARIO = %1")
                  .arg(aberto)),
        1);
}

// The commission percentages are typed in their column with a decimal comma and two decimals at most; Enter
// goes down the percentages, Tab leaves the grid for the registration number.
TEST_F(StaffFormsTest, PercentuaisDeComissaoDigitadosNaGrade)
{
    TFormCadFuncionarios f(conexao());
    f.show();
    // Keyboard focus is only given within an active window, so the events are processed before any
    // key is sent.
    f.activateWindow();
    QApplication::processEvents();
    f.EditNome->setText(QStringLiteral("FABIO"));
    f.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
    f.PageControl->setCurrentIndex(1);
    QApplication::processEvents();
    QTableWidget *grade = f.DBGridComissoes;
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(grade->item(0, 0)->flags().testFlag(Qt::ItemIsEditable));

    // Enter on a description goes to its percentage.
    grade->setFocus();
    grade->setCurrentCell(0, 0);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_EQ(grade->currentColumn(), 1);
    // Types into the current cell through its real editor, which is the focus widget once editing
    // starts. `selectAll` makes the text replace the old value, and the events are processed so
    // that the move to the next cell is done before the checks. A failed assertion leaves this
    // lambda only, not the test.
    const auto digita = [grade](const QString &texto) {
        grade->editItem(grade->currentItem());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    digita(QStringLiteral("5,5"));
    // The text stays as typed, without being padded to "5,50", and Enter moves from row 0 to row 1
    // in the same column.
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("5,5"));
    EXPECT_EQ(grade->currentRow(), 1);
    EXPECT_EQ(grade->currentColumn(), 1);
    // A letter, a point, a third decimal and a percentage above 100 are not taken.
    digita(QStringLiteral("150"));
    EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("15"));
    EXPECT_EQ(grade->currentRow(), 1);
    // Taken key by key: 12 passes, the letter and the point are dropped, the comma passes, then 3
    // and 4; the 5 would be a third decimal. The result is "12,34".
    digita(QStringLiteral("12a.,345"));
    EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("12,34"));
    EXPECT_EQ(grade->currentRow(), 1);
    // The Enter keys sent to the grid must not have reached a default button and closed the form.
    EXPECT_TRUE(f.isVisible());

    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(f.PageControl->currentIndex(), 0);
    EXPECT_TRUE(f.EditRegistro->hasFocus());

    f.BitBtnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    const QString id = le("select ID_FUNCIONARIO from TB_FUNCIONARIO where NOME = 'FABIO'");
    // Compared as numbers, which shows that the decimal comma was converted on saving and not
    // stored as text.
    EXPECT_EQ(le(QStringLiteral("select POR_COMISSAO from TB_FUNC_COMISSAO where ID_FUNCIONARIO = %1 and "
                                "ID_COMISSAO = 1")
                     .arg(id))
                  .toDouble(),
              5.5);
    EXPECT_EQ(le(QStringLiteral("select POR_COMISSAO from TB_FUNC_COMISSAO where ID_FUNCIONARIO = %1 and "
                                "ID_COMISSAO = 2")
                     .arg(id))
                  .toDouble(),
              12.34);
}

// The area code takes digits and moves on after its second keypad digit, phones are laid out on leaving
// and the notes take 1000 characters at most.
TEST_F(StaffFormsTest, DDDFonesEObservacoesDoFuncionario)
{
    TFormCadFuncionarios f(conexao());
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.EditDDD->setFocus();
    // The letter and the hyphen are ignored. One digit is not yet a full area code, so the focus
    // stays.
    QTest::keyClicks(f.EditDDD, QStringLiteral("a-1"));
    EXPECT_EQ(f.EditDDD->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.EditDDD->hasFocus());
    QTest::keyClick(f.EditDDD, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(f.EditDDD->text(), QStringLiteral("11"));
    EXPECT_FALSE(f.EditDDD->hasFocus());

    for (QLineEdit *fone : {f.EditFone, f.EditCelular}) {
        fone->setFocus();
        QTest::keyClicks(fone, QStringLiteral("33334444"));
        f.EditNome->setFocus();
        // The second check guards the first: if the formatter returned its input unchanged,
        // equality alone would prove nothing.
        EXPECT_EQ(fone->text(), shared::FormataTelefoneExibicao(QStringLiteral("33334444")));
        EXPECT_NE(fone->text(), QStringLiteral("33334444"));
    }

    // The notes are on another page, which has to be current before the field can take the focus.
    f.PageControl->setCurrentIndex(3);
    f.MemoObservacao->setFocus();
    // Starting from 995 characters, only 5 of the 10 typed fit under the limit of 1000, so the
    // text ends in "bcdef".
    f.MemoObservacao->insertPlainText(QString(995, QLatin1Char('a')));
    QTest::keyClicks(f.MemoObservacao, QStringLiteral("bcdefghij"));
    EXPECT_EQ(f.MemoObservacao->toPlainText(), QString(995, QLatin1Char('a')) + QStringLiteral("bcdef"));
}

// The buttons beside the CPF, the CEP and the e-mail: the CPF's digits to the clipboard and, with 11 of
// them, the federal revenue's CPF page; the postal service's address search; a message to the address.
TEST_F(StaffFormsTest, BotoesDoCpfDoCepEDoEmailDoFuncionario)
{
    // Records what would be opened instead of starting a browser, and so keeps the test off the
    // network.
    auto abridor = std::make_shared<RecordingDesktopLauncher>();
    const auto lancadorAnterior = shared::instalaLancadorDesktop(abridor);
    QStringList enviados;
    // The replacement sender writes into a local list, so the previous one has to be put back
    // before this test returns.
    const auto remetenteAnterior = shared::InstalaRemetenteEmail(
        [&enviados](platform::db::Connection &, int idCliente, const QString &e) {
            enviados << QString::number(idCliente) + QLatin1Char(' ') + e;
        });
    TFormCadFuncionarios f(conexao());
    f.show();
    QApplication::processEvents();

    // Six digits are copied without punctuation, but no page opens; that takes all 11.
    f.EditCPF->setText(QStringLiteral("529.982"));
    f.SpeedButtonCPF->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("529982"));
    EXPECT_TRUE(abridor->abertos.isEmpty());
    f.EditCPF->setText(QStringLiteral("529.982.247-25"));
    f.SpeedButtonCPF->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("52998224725"));
    ASSERT_EQ(abridor->abertos.size(), 1);
    EXPECT_TRUE(abridor->abertos.first().endsWith(
        QStringLiteral("/Servicos/CPF/ConsultaSituacao/ConsultaPublica.asp")))
        << abridor->abertos.first().toStdString();

    f.SpeedButtonCEP->click();
    ASSERT_EQ(abridor->abertos.size(), 2);
    EXPECT_TRUE(abridor->abertos.last().endsWith(QStringLiteral("/app/endereco/index.php")))
        << abridor->abertos.last().toStdString();

    // With an empty address the button does nothing, without even a message. With one, the
    // surrounding spaces are trimmed and the customer id is passed as -1.
    f.SpeedButtonEmail->click();
    EXPECT_TRUE(enviados.isEmpty());
    f.EditEmail->setText(QStringLiteral(" fabio@loja.com.br "));
    f.SpeedButtonEmail->click();
    EXPECT_EQ(enviados, QStringList{QStringLiteral("-1 fabio@loja.com.br")});
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();

    shared::InstalaRemetenteEmail(remetenteAnterior);
    shared::instalaLancadorDesktop(lancadorAnterior);
}

TEST_F(StaffFormsTest, EnterNoFuncionarioPassaAoProximoControleSemFechar)
{
    TFormCadastroDeUsuarios d(conexao());
    d.Tag = 2;
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    d.dblFUNCIONARIO->setFocus();
    QTest::keyClick(d.dblFUNCIONARIO, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.dblFUNCIONARIO->hasFocus());
    // Both counts at zero show that Enter did not press one of the dialog's buttons on its way.
    EXPECT_EQ(pedidosSupervisor, 0);
    EXPECT_EQ(alteracoesSenha, 0);
}

TEST_F(StaffFormsTest, FuncionarioPisConferidoEEnterPassaDeCampo)
{
    TFormCadFuncionarios f(conexao());
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    // Enter walks the fields instead of saving.
    f.EditNome->setFocus();
    QTest::keyClicks(f.EditNome, QStringLiteral("ELISA"));
    QTest::keyClick(f.EditNome, Qt::Key_Return);
    EXPECT_FALSE(f.EditNome->hasFocus());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(conta("select count(*) from TB_FUNCIONARIO where NOME = 'ELISA'"), 0);
    // A PIS that fails its check digit is refused; a valid one is laid out.
    f.EditPIS->setFocus();
    // With the PIS weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 the first ten digits sum to 231, a
    // multiple of 11, so the check digit should be 0 and not 1. For 12056412545 the sum is 149,
    // remainder 6, and 11 - 6 gives the final 5.
    f.EditPIS->setText(QStringLiteral("12345678901"));
    f.EditPISExit();
    EXPECT_EQ(hook->texts().last(), "Número do PIS inválido.");
    EXPECT_TRUE(f.EditPIS->hasFocus());
    f.EditPIS->setText(QStringLiteral("12056412545"));
    f.EditPISExit();
    EXPECT_EQ(f.EditPIS->text(), shared::FormataDocumento(QStringLiteral("12056412545"), 1));
    // Still one message in total, so the valid number raised none.
    EXPECT_EQ(hook->texts().size(), 1);
    // A new employee's CEP chooses its state; one of no state is refused.
    f.EditCEP->setText(QStringLiteral("01310-100"));
    f.EditCEPExit();
    EXPECT_EQ(f.ComboBoxUF->currentText(), QStringLiteral("SP"));
    // One digit short, so it is refused as a CEP before any state is considered.
    f.EditCEP->setText(QStringLiteral("0131010"));
    f.EditCEPExit();
    EXPECT_EQ(hook->texts().last(), "CEP inválido.");
    // A state that is not the CEP's.
    f.EditCEP->setText(QStringLiteral("01310-100"));
    f.ComboBoxUF->setCurrentText(QStringLiteral("RJ"));
    f.ComboBoxUFExit();
    EXPECT_EQ(hook->texts().last(), "Estado errado para o CEP: 01310-100");
}

TEST_F(StaffFormsTest, FotoDoFuncionarioPeloQuadroDeFoto)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retrato.jpg"));
    // Both files hold the same picture, so only the format can explain why one is refused. At 1024
    // by 768 it is larger than what is stored: the saved photo comes back as 320 by 240, with the
    // same proportions.
    QImage grande(1024, 768, QImage::Format_RGB32);
    grande.fill(Qt::darkCyan);
    ASSERT_TRUE(grande.save(arquivo, "JPEG"));
    const QString png = pasta.filePath(QStringLiteral("retrato.png"));
    ASSERT_TRUE(grande.save(png, "PNG"));
    // Queries the database anew on each call and gives an empty array when there is no photo.
    const auto fotoGravada = [] {
        platform::db::Query q(conexao(),
                              QStringLiteral("select FOTO from TB_FUNCIONARIO where ID_FUNCIONARIO = 2"));
        q.open();
        return q.field(0).isNull() ? QByteArray() : q.field(0).asBytes();
    };

    {
        TFormCadFuncionarios f(conexao());
        f.iid_funcionario = 2;
        f.show();
        auto *frame = f.findChild<shared::TFrFoto *>(QStringLiteral("FrFoto1"));
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->LabelFoto->isHidden());
        // Only JPEG files are taken in.
        frame->ProcurarFotoClick(png);
        EXPECT_EQ(hook->texts().last(), "Somente imagens com formato .JPG e .JPEG são permitidas!");
        EXPECT_FALSE(frame->temFoto());
        frame->ProcurarFotoClick(arquivo);
        ASSERT_TRUE(frame->temFoto());
        f.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
        ASSERT_TRUE(f.Grava(true));
    }
    EXPECT_EQ(QImage::fromData(fotoGravada(), "JPEG").size(), QSize(320, 240));

    {
        TFormCadFuncionarios f(conexao());
        f.iid_funcionario = 2;
        f.show();
        auto *frame = f.findChild<shared::TFrFoto *>(QStringLiteral("FrFoto1"));
        ASSERT_TRUE(frame->temFoto());
        EXPECT_TRUE(frame->LabelFoto->isHidden());
        hook->answers = {platform::AnswerYes};
        frame->LimparfotoClick();
        EXPECT_EQ(hook->texts().last(), "Confirma a remoção da foto ? ");
        f.ComboBoxUF->setCurrentText(QStringLiteral("SP"));
        // Clearing the frame changes the form; the stored photo is gone after this save.
        ASSERT_TRUE(f.Grava(true));
    }
    EXPECT_TRUE(fotoGravada().isEmpty());
}

// Adds what a discount needs in order to be posted: ledger account 900 and the two parameters that
// name the cash and the discount accounts.
class DescontoFormsTest : public StaffFormsTest
{
protected:
    void SetUp() override
    {
        StaffFormsTest::SetUp();
        exec("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (900, '9.9', "
             "'DESCONTOS FUNCIONARIOS') matching (ID_CTAPLA)");
        // `GravaParametro` gives a value that tests false when the parameter was written, hence
        // the inverted assertion.
        ASSERT_FALSE(
            shared::GravaParametro(conexao(), QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), QString()));
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CTA_DESC_FUNC"), QStringLiteral("900"),
                                            QString()));
    }

    // Fills a complete discount for BRUNO. The month is March of the year in the form's date,
    // typed without the slash, so the test holds in any year: a date in 2031 gives "0331".
    void preenche(TFormCadDescontos &d, double valor)
    {
        d.dblFuncionario->setCurrentIndex(d.dblFuncionario->findText(QStringLiteral("BRUNO")));
        d.dblDescricao->setCurrentIndex(0);
        d.EditValor->setValue(valor);
        d.EditHistorico->setText(QStringLiteral("VALE"));
        d.EditMesAno->setText(QStringLiteral("03") + d.EditData->date().toString(QStringLiteral("yy")));
    }

    // The same month as the form is expected to show and store it, "03/31" for a date in 2031.
    // Keep it in step with `preenche`.
    static QString marco(const TFormCadDescontos &d)
    {
        return QStringLiteral("03/") + d.EditData->date().toString(QStringLiteral("yy"));
    }
};

TEST_F(DescontoFormsTest, EnterPassaDeCampoSemGravarODesconto)
{
    TFormCadDescontos d(conexao());
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    preenche(d, 50);
    d.EditHistorico->setFocus();
    QTest::keyClick(d.EditHistorico, Qt::Key_Return);
    EXPECT_FALSE(d.EditHistorico->hasFocus());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(conta("select count(*) from TB_FUNC_DESCONTO"), 0);
}

TEST_F(DescontoFormsTest, AdiantamentoComReciboSoDepoisDeGravado)
{
    TFormCadDescontos d(conexao());
    int recibos = 0;
    ReciboAdiantamento impresso;
    // Replaces the printing and keeps a copy of the receipt's data, so the test can check both how
    // often and what was printed.
    d.ImprimeRecibo = [&](const ReciboAdiantamento &r) {
        ++recibos;
        impresso = r;
    };
    d.show();
    ASSERT_GE(d.dblContaOrigem->count(), 1);
    preenche(d, 0);
    d.BitBtnReciboClick();
    EXPECT_EQ(hook->texts().last(), "Campo Valor deve ser preenchido.");

    preenche(d, 80);
    saveScreenshot(&d, QStringLiteral("TFormCadDescontos"));
    // Answering No must leave no trace: no receipt, no discount and no cash movement.
    hook->answers = {platform::AnswerNo};
    d.BitBtnReciboClick();
    EXPECT_EQ(recibos, 0);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_DESCONTO"), 0);
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO"), 0);

    // A save that fails prints nothing.
    exec("create or alter trigger TESTE_FALHA_MODULO for TB_FUNC_MOVTO active before insert as "
         "begin exception EX_RANGE_EXISTS; end");
    hook->answers = {platform::AnswerYes};
    d.BitBtnReciboClick();
    // Dropped here rather than left to `TearDown`, because the next click has to succeed.
    exec("drop trigger TESTE_FALHA_MODULO");
    EXPECT_EQ(recibos, 0);
    EXPECT_EQ(hook->texts().last(), "Não foi possível gravar os dados.");
    EXPECT_EQ(conta("select count(*) from TB_FUNC_DESCONTO"), 0);
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO"), 0);

    hook->answers = {platform::AnswerYes};
    d.BitBtnReciboClick();
    EXPECT_EQ(recibos, 1);
    EXPECT_EQ(impresso.funcionario, "BRUNO");
    EXPECT_EQ(impresso.documento, "Desc. " + marco(d));
    EXPECT_EQ(impresso.historico, "ADIANTAMENTO SALARIAL - VALE - " + marco(d));
    EXPECT_EQ(le("select MES_ANO from TB_FUNC_DESCONTO where VALOR = 80"), marco(d));
    // One advance makes two rows in each movement table. No bank movement is expected.
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO"), 2);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_MOVTO"), 2);
    EXPECT_EQ(conta("select count(*) from TB_BANCO_CTA_MOVTO"), 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(DescontoFormsTest, MesAnoInvalidoAssumeOAtualEReciboNoMotor)
{
    TFormCadDescontos d(conexao());
    // Used after the click only to see that the callback ran. The report's content is copied into
    // `dump` inside the callback, while the reference is certain to be valid.
    platform::report::Report *visto = nullptr;
    QString dump;
    d.VisualizaRecibo = [&](platform::report::Report &r) {
        visto = &r;
        ASSERT_TRUE(r.prepare());
        dump = r.prepared().dump();
    };
    d.show();
    // There is no month 13, so leaving the field replaces it with the month and year of the form's
    // date.
    d.EditMesAno->setText(QStringLiteral("1399"));
    d.EditMesAnoExit();
    EXPECT_EQ(hook->texts().last(), "Mês/Ano inválidos, assumirá mês/ano atuais.");
    EXPECT_EQ(d.EditMesAno->text(), d.EditData->date().toString(QStringLiteral("MM/yy")));

    preenche(d, 150);
    hook->answers = {platform::AnswerYes};
    d.BitBtnReciboClick();
    ASSERT_NE(visto, nullptr);
    EXPECT_TRUE(dump.contains(QStringLiteral("RECIBO DE ADIANTAMENTO"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Funcionário: BRUNO"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("150,00"))) << dump.toStdString();
}

} // namespace
} // namespace tavil::test
