// The cashier login offscreen through its controls: the lists and the register preselected, the password
// check (case, legacy MD5, the supervisor without a password), the supervisor's consent for another
// register, the remembered register and the end by "Sair".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "closing_forms_fixture.h"
#include "pos/shift/ui/cashier_login_form.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/security/supervisor_password.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace formas_caixa;
using pos::TFormSenhaEntrada;

namespace {

// Each test starts from the same four registers and five employees, built so that every list rule
// has one row that breaks only that rule. The forms write to ini and their messages end up in
// hook, so both are new for each test.
class LoginCaixa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        // The audit table is emptied because SenhasAceitasERecusadas compares an absolute count of
        // refused attempts.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_PAPEL"),
                                                    QStringLiteral("TB_FUNCIONARIO"),
                                                    QStringLiteral("TB_FUNC_AUDITORIA_SIS")});
        // Register 1 survives and is only reset. The others go, so the fixed ids 2 to 4 can be
        // inserted again below.
        executa(QStringLiteral("delete from TB_PDV where ID_PDV <> 1"));
        // The reset matters between tests: ListasERegistroPreSelecionado leaves register 1 with
        // REGIME 'D', which would keep it out of the list in the next one.
        executa(QStringLiteral("update TB_PDV set ID_FUNCIONARIO = 0, STATUS = 'A', REGIME = 'F'"));
        // Set again for each test, because SupervisorSemCaixasNemSenha leaves the supervisor's
        // password null.
        executa(QStringLiteral("update RDB$SUP set PWD = :P"),
                {shared::HashSenhaSupervisor(QStringLiteral("MESTRE"))});
        // With "S" instead, CARLA's login on register 1, whose responsible is BRUNO, would bring
        // up the supervisor's prompt, and a test with no handler for it would hang there.
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_SENHA_TROCAR_CAIXA"),
                                            QStringLiteral("N"), QString()));
        funcionario(10, QStringLiteral("ANA"), QStringLiteral("A"),
                    salgada(QStringLiteral("ANA"), QStringLiteral("Ana123")), {4});
        // BRUNO and CARLA hold the same kind of legacy MD5 value and differ only in the case of
        // its hex digits.
        funcionario(11, QStringLiteral("BRUNO"), QStringLiteral("A"),
                    md5Legado(QStringLiteral("BRUNO"), QStringLiteral("velha"), true), {4});
        // Role 4 puts CARLA in the cashier list. Role 5 lets her password authorise ANA's change
        // of register in TrocaDeCaixaPedeOSupervisor.
        funcionario(12, QStringLiteral("CARLA"), QStringLiteral("A"),
                    md5Legado(QStringLiteral("CARLA"), QStringLiteral("minusc"), false), {4, 5});
        // DIEGO has the cashier's role but is inactive, and EDU is active but lacks role 4, so
        // each is left out of the list for one reason alone.
        funcionario(13, QStringLiteral("DIEGO"), QStringLiteral("I"),
                    salgada(QStringLiteral("DIEGO"), QStringLiteral("x")), {4});
        funcionario(14, QStringLiteral("EDU"), QStringLiteral("A"),
                    salgada(QStringLiteral("EDU"), QStringLiteral("x")), {3});
        // Register 2 is the only one added here that may be listed: 3 fails by its status and 4 by
        // its REGIME.
        executa(QStringLiteral(
            "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (2, 10, 'A', 'F')"));
        executa(QStringLiteral(
            "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (3, 11, 'I', 'F')"));
        executa(QStringLiteral(
            "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (4, 11, 'A', 'D')"));
        // Gives register 1 a responsible other than register 2's, so the tests can see the
        // employee list follow the register.
        executa(QStringLiteral("update TB_PDV set ID_FUNCIONARIO = 11 where ID_PDV = 1"));
        hook = test::RecordingMessageHook::install();
        // Only the path is made here. The file does not exist until a test or an accepted login
        // writes it, so the first form finds no remembered register.
        ini = dir.filePath(QStringLiteral("tavilcfe.ini"));
    }

    // Opens the form without running an event loop of its own, so the test goes on and drives the
    // controls. The exit code goes to codigoSaida, or is dropped when that is null; the pointer
    // must stay valid as long as the form.
    std::unique_ptr<TFormSenhaEntrada> abre(int *codigoSaida = nullptr)
    {
        auto form = std::make_unique<TFormSenhaEntrada>(conexao(), ini);
        // Replaced before the form is shown, so that leaving it reports a code to the test.
        form->encerraPrograma = [codigoSaida](int codigo) {
            if (codigoSaida)
                *codigoSaida = codigo;
        };
        form->show();
        return form;
    }
    // Finds a control by its object name. The result is null when no control of that type has the
    // name, and the callers use it unchecked.
    template <class T> static T *filho(QWidget &w, const char *nome)
    {
        return w.findChild<T *>(QString::fromLatin1(nome));
    }
    // Chooses the register first and the employee second. The reverse order would lose the
    // employee, because leaving the register list selects the register's responsible.
    static void escolhe(TFormSenhaEntrada &f, const char *caixa, const QString &funcionario)
    {
        auto *caixas = filho<QComboBox>(f, "dblCaixa");
        // findText gives -1 for a text that is not listed, which would leave the list without a
        // choice.
        caixas->setCurrentIndex(caixas->findText(QString::fromLatin1(caixa)));
        // Setting the index from code moves no focus, so the exit handler is called by hand.
        f.dblCaixaExit();
        auto *funcionarios = filho<QComboBox>(f, "dblFuncionario");
        funcionarios->setCurrentIndex(funcionarios->findText(funcionario));
    }
    // Replaces the password and submits it with Return. An empty password types nothing but is
    // still submitted, which the refused BRUNO case relies on.
    static void digita(TFormSenhaEntrada &f, const QString &senha)
    {
        auto *edit = filho<QLineEdit>(f, "EditSenha");
        edit->clear();
        QTest::keyClicks(edit, senha);
        // What is typed shows as asterisks.
        EXPECT_EQ(edit->displayText(), QString(senha.size(), u'*'));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir dir;
    QString ini;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(LoginCaixa, ListasERegistroPreSelecionado)
{
    auto form = abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Identificação do Caixa"));
    EXPECT_EQ(form->size(), QSize(428, 210));
    auto *caixas = filho<QComboBox>(*form, "dblCaixa");
    auto *funcionarios = filho<QComboBox>(*form, "dblFuncionario");
    // Active registers that keep cash, "000"; active cashiers (role 4) by name.
    ASSERT_EQ(caixas->count(), 2);
    EXPECT_EQ(caixas->itemText(0), QStringLiteral("001"));
    EXPECT_EQ(caixas->itemText(1), QStringLiteral("002"));
    // Three of the five employees are left: ANA, BRUNO and CARLA.
    ASSERT_EQ(funcionarios->count(), 3);
    EXPECT_EQ(funcionarios->itemText(0), QStringLiteral("ANA"));
    EXPECT_EQ(funcionarios->itemText(2), QStringLiteral("CARLA"));
    // No CAIXA section: register 1 with its responsible employee.
    EXPECT_EQ(caixas->currentText(), QStringLiteral("001"));
    EXPECT_EQ(funcionarios->currentText(), QStringLiteral("BRUNO"));
    // Leaving the register list with Enter: the next control, and the register's responsible.
    caixas->setFocus();
    // Changing the index alone is not what is tested; the employee is compared only after Return
    // has left the list.
    caixas->setCurrentIndex(1);
    QTest::keyClick(caixas, Qt::Key_Return);
    EXPECT_EQ(funcionarios->currentText(), QStringLiteral("ANA"));
    salvaTela(form.get(), QStringLiteral("pos_identificacao_caixa"));

    // A remembered register that is still listed; an inactive one or one without cash: register 1.
    for (const auto &[lembrado, esperado] :
         {std::pair{"2", "002"}, std::pair{"3", "001"}, std::pair{"4", "001"}}) {
        // Truncate leaves a single ID in the file on each pass.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[CAIXA]\r\nID=") + lembrado + "\r\n");
        // Closed before the form opens, since bytes still in the QFile buffer would not be seen by
        // its reader.
        f.close();
        auto outro = abre();
        EXPECT_EQ(filho<QComboBox>(*outro, "dblCaixa")->currentText(), QString::fromLatin1(esperado))
            << lembrado;
    }
    // Register 1 not listed either: the first listed one.
    executa(QStringLiteral("update TB_PDV set REGIME = 'D' where ID_PDV = 1"));
    // The file still names register 4 from the last pass. With 4 and 1 at REGIME 'D' and 3
    // inactive, only register 2 remains, and its responsible is ANA.
    auto sem1 = abre();
    EXPECT_EQ(filho<QComboBox>(*sem1, "dblCaixa")->currentText(), QStringLiteral("002"));
    EXPECT_EQ(filho<QComboBox>(*sem1, "dblFuncionario")->currentText(), QStringLiteral("ANA"));
}

TEST_F(LoginCaixa, SenhasAceitasERecusadas)
{
    struct Caso
    {
        const char *caixa;
        const char *funcionario;
        const char *senha;
        bool aceita;
    };
    // ANA's value was made from "Ana123", so her three accepted spellings show that case is
    // ignored. The last two rows are the only refusals, which gives the audit count of 2 at the
    // end.
    const Caso casos[] = {
        {"002", "ANA", "ana123", true},  {"002", "ANA", "ANA123", true},  {"002", "ANA", "aNa123", true},
        {"001", "BRUNO", "VELHA", true}, {"001", "BRUNO", "velha", true}, // legacy MD5, upper-case digits
        {"002", "ANA", "errada", false}, {"001", "BRUNO", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.funcionario) + " " + c.senha);
        // Cleared so that the message list compared below belongs to this case alone.
        hook->clear();
        auto form = abre();
        escolhe(*form, c.caixa, QString::fromLatin1(c.funcionario));
        digita(*form, QString::fromLatin1(c.senha));
        EXPECT_EQ(form->result() == QDialog::Accepted, c.aceita);
        if (c.aceita) {
            EXPECT_FALSE(form->isVisible());
            EXPECT_TRUE(form->UsuarioAutorizado);
            EXPECT_EQ(form->NomeFuncionario, QString::fromLatin1(c.funcionario));
            EXPECT_EQ(form->iCaixa, QString::fromLatin1(c.caixa).toInt());
            EXPECT_TRUE(hook->texts().isEmpty());
        } else {
            // A refusal keeps the form open for another try, with one message and the field
            // emptied.
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(form->UsuarioAutorizado);
            EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Senha incorreta.")});
            EXPECT_TRUE(filho<QLineEdit>(*form, "EditSenha")->text().isEmpty());
        }
    }
    // The legacy value that matched is the salted form now; lower-case digits are accepted too.
    EXPECT_TRUE(coluna(QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 11"))
                    .startsWith(QStringLiteral("pbkdf2-sha256$")));
    // CARLA's value comes from "minusc" and she types it in capitals, on a register whose
    // responsible is BRUNO; the parameter "N" lets her in without a prompt.
    auto form = abre();
    escolhe(*form, "001", QStringLiteral("CARLA"));
    digita(*form, QStringLiteral("MINUSC"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The register is remembered in the station file; the attempts are audited (30 accepted, 31 refused).
    EXPECT_EQ(pos::CaixaLembrado(ini), 1);
    // Counts ANA with "errada" and BRUNO with an empty password. The accepted logins are stored
    // under the other type and do not enter the count.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 31")),
              QStringLiteral("2"));
}

TEST_F(LoginCaixa, SupervisorSemCaixasNemSenha)
{
    // The employees stay in their table; without roles none of them counts as a cashier any more.
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_PAPEL")});
    executa(QStringLiteral("update RDB$SUP set PWD = null"));
    // Opened only after both changes, since the employee list is already filled when the form
    // comes up.
    auto form = abre();
    // No employee may open a register (a new installation): the supervisor is the one listed.
    auto *funcionarios = filho<QComboBox>(*form, "dblFuncionario");
    ASSERT_EQ(funcionarios->count(), 1);
    EXPECT_EQ(funcionarios->currentText(), QStringLiteral("SUPERVISOR"));
    // Any text will do: with no password defined, the message about that replaces "Senha
    // incorreta.".
    digita(*form, QStringLiteral("qualquer"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Não foi definida uma senha para o Supervisor. Acesse o Tavil Store e defina a senha "
                  "do Supervisor para utilizá-lo neste módulo.")});
    EXPECT_TRUE(form->isVisible());
    // With its password the supervisor logs in (no employee listed: id 0).
    executa(QStringLiteral("update RDB$SUP set PWD = :P"),
            {shared::HashSenhaSupervisor(QStringLiteral("MESTRE"))});
    // Turned on to show that the supervisor is not asked for consent, although register 1 belongs
    // to BRUNO. No dialog handler is waiting, so a prompt would block the next step.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_SENHA_TROCAR_CAIXA"),
                                        QStringLiteral("S"), QString()));
    // The same form accepts a password stored after it was opened, so the value is read at the
    // attempt and not kept from the opening.
    digita(*form, QStringLiteral("mestre"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->IdFuncionario, 0);
}

TEST_F(LoginCaixa, TrocaDeCaixaPedeOSupervisor)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_SENHA_TROCAR_CAIXA"),
                                        QStringLiteral("S"), QString()));
    // The register's own responsible: no prompt.
    {
        auto form = abre();
        escolhe(*form, "002", QStringLiteral("ANA"));
        digita(*form, QStringLiteral("ana123"));
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    // Another cashier: the prompt; cancelled -> refused, the form stays.
    {
        auto form = abre();
        escolhe(*form, "001", QStringLiteral("ANA"));
        bool perguntou = false;
        // Armed before the password is submitted, because the Return in digita does not come back
        // until the prompt has closed.
        quandoModal([&perguntou](QWidget *modal) {
            perguntou = modal->objectName() == QLatin1String("FormSenhaSupervisor");
            salvaTela(modal, QStringLiteral("pos_senha_supervisor_troca"));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        digita(*form, QStringLiteral("ana123"));
        EXPECT_TRUE(perguntou);
        EXPECT_TRUE(form->isVisible());
        // The cashier's own password passed, so this flag is already true while the login is
        // refused. Only the dialog result tells that the login is complete.
        EXPECT_TRUE(form->UsuarioAutorizado);
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("Não é possível trocar de caixa sem a autorização do usuário supervisor"));
        // A role-5 employee's password allows it.
        quandoModal([](QWidget *modal) {
            // Searched from the prompt, whose password field has the same object name as the one
            // in the login form.
            auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("EditSenha"));
            QTest::keyClicks(edit, QStringLiteral("minusc"));
            QTest::keyClick(edit, Qt::Key_F3);
        });
        // The cashier's password is typed again, since a refused change of register ends the whole
        // attempt.
        digita(*form, QStringLiteral("ana123"));
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(form->iCaixa, 1);
    }
}

TEST_F(LoginCaixa, SairEncerraOPrograma)
{
    for (bool porTecla : {false, true}) {
        // Starts at -1 so that a 0 proves the callback ran. Declared before the form, so it
        // outlives the pointer the form holds.
        int codigo = -1;
        auto form = abre(&codigo);
        if (porTecla)
            QTest::keyClick(filho<QLineEdit>(*form, "EditSenha"), Qt::Key_Escape);
        else
            QTest::mouseClick(filho<QPushButton>(*form, "ButtonCancelar"), Qt::LeftButton);
        EXPECT_EQ(codigo, 0) << porTecla;
        EXPECT_FALSE(form->UsuarioAutorizado);
    }
}

} // namespace
