/*
 * Exercises login, password change, menu permissions, start-up modes, inventory reminders, closing
 * and backup of the main window against a test database. Tests insert employee and module rows,
 * drive the password forms or TForm_Principal, then read the outcome from the form, from the texts
 * collected by world->hook, or from the tables through coluna. The database and the global
 * iFuncionarioLogado outlive a single test, so the fixture resets them first and tests set the
 * global again where it matters. A modal form blocks its caller, so its script step has to be
 * queued before the call that shows it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/main/main_permissions.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/tavilstore_program.h"
#include "modal_script.h"
#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "platform/ui/image_button.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/application.h"
#include "startup_test_support.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

#include <QCryptographicHash>

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Built on the first call and never deleted, so one application object serves every test in the
// process. argc and argv are static too, because Qt keeps referring to them for as long as the
// application lives.
shared::TAplicacao &app()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_main_login";
    static char *argv[] = {nome, nullptr};
    static auto *a = new shared::TAplicacao(argc, argv);
    return *a;
}

// Builds the old unsalted digest: name and password joined, put in capitals, encoded as cp1252,
// hashed with MD5 and written as 32 capital hex digits. MARIA with ABC hashes the bytes of
// "MARIAABC", and "abc" would give the same value. The encoding matters for accented names, whose
// UTF-8 bytes would hash differently.
QString md5Legado(const QString &nome, const QString &senha)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(platform::toCp1252((nome + senha).toUpper()), QCryptographicHash::Md5)
            .toHex()
            .toUpper());
}

// Googletest builds a new fixture object for each test, so world and dir are fresh every time,
// while tdb refers to the one shared database instance. Anything a test changes outside the tables
// emptied in SetUp has to be reset by the test that depends on it.
class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object has to exist before any widget is constructed, and every test
        // below creates forms or windows.
        app();
        world = std::make_unique<test::StartupWorld>(tdb.connection(), tdb.folder());
        // The rows of earlier tests are still in the shared database. Employee ids such as 1, 2
        // and 3 are used again from test to test, and the audit and permission checks expect to
        // see the current test's rows alone.
        tdb.emptyTables({QStringLiteral("TB_FUNC_AUDITORIA_SIS"), QStringLiteral("TB_FUNC_MODULO"),
                         QStringLiteral("TB_FUNCIONARIO"), QStringLiteral("TB_PARAMETRO")});
        iFuncionarioLogado = 0;
        // Points the local settings file into this test's temporary folder, so no run reads or
        // writes the machine's own file.
        shared::ArquivoIniLocal = QDir(dir.path()).filePath(QStringLiteral("tavil_local.ini"));
    }
    // Released here rather than by the destructor: members are destroyed in reverse order of
    // declaration, so dir would otherwise be removed while world still existed.
    void TearDown() override { world.reset(); }

    platform::db::Connection &conexao() { return tdb.connection(); }

    // Inserts one employee. A null senha is stored as SQL NULL, meaning no password. IP is filled
    // with 'x' so that a test can later tell whether closing the window cleared it.
    void funcionario(int id, const QString &nome, const QString &status, const QString &senha)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, "
                                             "SENHA, IP) values (:ID, :NOME, :STATUS, :SENHA, 'x')"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("NOME")).setString(nome);
        q.param(QStringLiteral("STATUS")).setString(status);
        // Tests isNull, not isEmpty: a default QString() becomes NULL, while an empty but non-null
        // string would be stored as text.
        if (senha.isNull())
            q.param(QStringLiteral("SENHA")).setNull();
        else
            q.param(QStringLiteral("SENHA")).setString(senha);
        q.execute();
    }
    // Makes a digest in the current format. The name goes into the hashed text with the password,
    // so the name given here must match the one inserted in the employee's row.
    QString salgada(const QString &nome, const QString &senha)
    {
        return shared::GeraHashSenha(shared::TextoSenhaUsuario(nome, senha), 1000);
    }
    // Reads the first column of the first row, trimmed. No row and a NULL value both come back as
    // a null QString, so a caller cannot tell them apart.
    QString coluna(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }
    // Counts the audit rows of one type for one employee. Callers that repeat logins compare the
    // count before and after.
    int auditorias(int tipo, int funcionario)
    {
        return coluna(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = %1 and "
                                     "ID_FUNCIONARIO = %2")
                          .arg(tipo)
                          .arg(funcionario))
            .toInt();
    }
    // Gives an employee a level string for one module, one character per position, as in
    // "10000000" where only the first is set.
    void modulo(int funcionario, int modulo, const QString &nivel)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, "
                                             "NIVEL_1) values (:F, :M, :N)"));
        q.param(QStringLiteral("F")).setInteger(funcionario);
        q.param(QStringLiteral("M")).setInteger(modulo);
        q.param(QStringLiteral("N")).setString(nivel);
        q.execute();
    }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    std::unique_ptr<test::StartupWorld> world;
    QTemporaryDir dir;
};

// Keeps the combo's own order, so comparing the list also checks the sorting and the place of
// SUPERVISOR.
QStringList nomes(const QComboBox *combo)
{
    QStringList lista;
    for (int i = 0; i < combo->count(); ++i)
        lista << combo->itemText(i);
    return lista;
}

} // namespace

// The four employees cover a salted digest, a legacy digest, an inactive status and a missing
// password. Only the first two may be listed, after SUPERVISOR, who appears without having a row
// in TB_FUNCIONARIO.
TEST_F(Login, ListsActiveEmployeesWithAPasswordAndChecksThem)
{
    funcionario(1, QStringLiteral("JOAO"), QStringLiteral("A"),
                salgada(QStringLiteral("JOAO"), QStringLiteral("SEGREDO")));
    funcionario(2, QStringLiteral("MARIA"), QStringLiteral("A"),
                md5Legado(QStringLiteral("MARIA"), QStringLiteral("ABC")));
    funcionario(3, QStringLiteral("INATIVO"), QStringLiteral("I"),
                salgada(QStringLiteral("INATIVO"), QStringLiteral("X")));
    funcionario(4, QStringLiteral("SEMSENHA"), QStringLiteral("A"), QString());

    TFormSenha form(conexao());
    form.CarregaUsuarios();
    EXPECT_EQ(nomes(form.dblUsuario),
              (QStringList{QStringLiteral("SUPERVISOR"), QStringLiteral("JOAO"), QStringLiteral("MARIA")}));
    // An employee left out of the list cannot be selected by id either: 3 is inactive and 4 has no
    // password.
    EXPECT_FALSE(form.SelecionaUsuario(3));
    EXPECT_FALSE(form.SelecionaUsuario(4));

    const struct
    {
        int id;
        QString senha;
        bool aceita;
    } casos[] = {
        {1, QStringLiteral("SEGREDO"), true},
        {1, QStringLiteral("segredo"), true}, // typed in lower case: the edit turns it into capitals
        {1, QStringLiteral("ERRADA"), false},
        {1, QString(), false},
        {2, QStringLiteral("XYZ"), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.id).arg(c.senha).toStdString());
        world->hook->clear();
        iFuncionarioLogado = 0;
        // Audit rows pile up across the cases, so each case measures its own increase. At the
        // third case employee 1 already has two accepted logins; the wrong password must leave
        // that at two and raise the rejected count from zero to one.
        const int aceitas = auditorias(shared::kAuditoriaLoginEfetuado, c.id);
        const int rejeitadas = auditorias(shared::kAuditoriaLoginRejeitado, c.id);
        // A new form for each case, so the dialog result and sSenha of the previous attempt cannot
        // pass for this one's.
        TFormSenha f(conexao());
        f.CarregaUsuarios();
        ASSERT_TRUE(f.SelecionaUsuario(c.id));
        f.EditSenha->setFocus();
        // Typed key by key instead of set, because the conversion to capitals while typing is part
        // of what is checked.
        QTest::keyClicks(f.EditSenha, c.senha);
        EXPECT_EQ(f.EditSenha->text(), c.senha.toUpper());
        // The handler is called directly and the form is never run modally. A new QDialog starts
        // with the result Rejected, so a refused login simply leaves it there.
        f.BitBtnOKClick();
        EXPECT_EQ(f.result() == QDialog::Accepted, c.aceita);
        EXPECT_EQ(auditorias(shared::kAuditoriaLoginEfetuado, c.id), aceitas + (c.aceita ? 1 : 0));
        EXPECT_EQ(auditorias(shared::kAuditoriaLoginRejeitado, c.id), rejeitadas + (c.aceita ? 0 : 1));
        if (c.aceita) {
            EXPECT_EQ(iFuncionarioLogado, c.id);
            EXPECT_EQ(f.sSenha, c.senha.toUpper());
            // The name is fixed because both accepted cases belong to employee 1. An accepted case
            // for another id would need its own expected name.
            EXPECT_EQ(f.sUsuario, QStringLiteral("JOAO"));
            EXPECT_TRUE(world->hook->texts().isEmpty());
        } else {
            EXPECT_EQ(iFuncionarioLogado, 0);
            // After a refusal sSenha holds the marker for no password, not the text that was
            // typed.
            EXPECT_EQ(f.sSenha, shared::kSenhaNenhuma);
            EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Senha inválida.")});
        }
    }

    // Keeping the logged employee: the password is checked, the program's employee stays.
    iFuncionarioLogado = 7;
    TFormSenha supervisao(conexao());
    // Employee 7 has no row at all, so finding 7 unchanged afterwards shows that the accepted
    // login of employee 1 did not touch the global.
    supervisao.bnao_trocar_usuario_logado = true;
    supervisao.CarregaUsuarios();
    supervisao.SelecionaUsuario(1);
    supervisao.EditSenha->setText(QStringLiteral("SEGREDO"));
    supervisao.BitBtnOKClick();
    EXPECT_EQ(supervisao.result(), QDialog::Accepted);
    EXPECT_EQ(iFuncionarioLogado, 7);
}

// A legacy digest is accepted once and replaced during that same check by a salted one. The steps
// are ordered to show that a wrong password does not trigger the replacement, and that the
// replaced value still accepts the right password and refuses the wrong one.
TEST_F(Login, LegacyDigestWorksOnceAndIsSalted)
{
    funcionario(2, QStringLiteral("MARIA"), QStringLiteral("A"),
                md5Legado(QStringLiteral("MARIA"), QStringLiteral("ABC")));
    EXPECT_FALSE(shared::ConfereSenhaUsuario(conexao(), 2, QStringLiteral("ABD")));
    EXPECT_TRUE(shared::SenhaLegadaMD5(
        coluna(QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 2"))));
    // The digest was made from "ABC"; the lower-case form has to match as well, and this
    // successful check is what rewrites the SENHA column.
    EXPECT_TRUE(shared::ConfereSenhaUsuario(conexao(), 2, QStringLiteral("abc")));
    const QString armazenada =
        coluna(QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 2"));
    EXPECT_TRUE(armazenada.startsWith(QStringLiteral("pbkdf2-sha256$")));
    // From here on the comparison runs against the salted value, no longer against the MD5 one.
    EXPECT_TRUE(shared::ConfereSenhaUsuario(conexao(), 2, QStringLiteral("ABC")));
    EXPECT_FALSE(shared::ConfereSenhaUsuario(conexao(), 2, QStringLiteral("ABD")));
    // The supervisor's legacy value as well.
    world->setSup("PWD", md5Legado(QStringLiteral("SUPERVISOR"), QStringLiteral("MESTRE")));
    EXPECT_TRUE(shared::ConfereSenhaUsuario(conexao(), 0, QStringLiteral("MESTRE")));
    EXPECT_TRUE(world->sup("PWD").startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(shared::ConfereSenhaUsuario(conexao(), 0, QStringLiteral("mestre")));
}

TEST_F(Login, CancelGivesNoneAndEndsTheShowing)
{
    TFormSenha form(conexao());
    // Each passo waits for a modal form with the given object name and then acts on it. It is
    // queued first because ShowModal does not return until the form has closed.
    test::RoteiroModal roteiro;
    roteiro.passo(QStringLiteral("FormSenha"),
                  [](QWidget *w) { static_cast<TFormSenha *>(w)->BitBtnCancelar->click(); });
    form.ShowModal();
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_EQ(form.sSenha, shared::kSenhaNenhuma);

    // Through the main window: Cancel refuses the login and the showing asks to end.
    InstalaFormSenha(conexao());
    shared::TDM dm;
    // The data module opens a connection of its own with the test database's parameters, so the
    // window works on the same tables the fixture fills.
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    TForm_Principal principal(dm);
    roteiro.passo(QStringLiteral("FormSenha"),
                  [](QWidget *w) { static_cast<TFormSenha *>(w)->BitBtnCancelar->click(); });
    // A false result from FormShow is the request to end, and bAcesso stays false because nobody
    // logged in.
    EXPECT_FALSE(principal.FormShow());
    EXPECT_FALSE(principal.bAcesso);
    EXPECT_TRUE(roteiro.concluido());
}

// The desktop is asked for the default browser (a desktop tool, dozens of processes) only when it is wanted,
// never on the way to the login; then once for the run.
TEST_F(Login, TheBrowserIsAskedOnlyWhenWanted)
{
    // Builds a small fake desktop: an xdg-mime script that logs its arguments and names a fixed
    // .desktop file, that file under applications, and the browser it points to. The expected
    // answer, navegador-teste, is the command on the Exec line without its %u.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString perguntas = dir.filePath(QStringLiteral("perguntas.txt"));
    // An ASSERT in here leaves only the lambda, not the test. The execute permission is set
    // explicitly because a newly written file does not have it, and the scripts could not be run.
    const auto escreve = [](const QString &arquivo, const QByteArray &texto) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // The script appends one line per call, so the number of lines in perguntas is the number of
    // times the desktop was asked.
    escreve(bin + QStringLiteral("/xdg-mime"),
            "#!/bin/sh\necho \"$*\" >> '" + perguntas.toUtf8() + "'\necho navegador-teste.desktop\n");
    escreve(bin + QStringLiteral("/navegador-teste"), "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("dados/applications"))));
    escreve(dir.filePath(QStringLiteral("dados/applications/navegador-teste.desktop")),
            "[Desktop Entry]\nName=Navegador\nExec=navegador-teste %u\n");
    // Saves both variables on construction and puts them back in its destructor, so they are
    // restored even when a later ASSERT leaves the test early. It has to be created before the
    // qputenv calls below.
    struct Ambiente
    {
        QByteArray caminho = qgetenv("PATH"), dados = qgetenv("XDG_DATA_HOME");
        ~Ambiente()
        {
            qputenv("PATH", caminho);
            qputenv("XDG_DATA_HOME", dados);
        }
    } antes;
    // The fake folder comes first so that its xdg-mime wins over an installed one; the rest of the
    // old PATH stays reachable behind it.
    qputenv("PATH", (bin + QLatin1Char(':')).toUtf8() + antes.caminho);
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("dados")).toUtf8());

    InstalaFormSenha(conexao());
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    {
        TForm_Principal principal(dm);
        test::RoteiroModal roteiro;
        roteiro.passo(QStringLiteral("FormSenha"),
                      [](QWidget *w) { static_cast<TFormSenha *>(w)->BitBtnCancelar->click(); });
        EXPECT_FALSE(principal.FormShow());
        EXPECT_TRUE(roteiro.concluido());
    }
    // The script creates this file on its first call, so its absence proves that the whole refused
    // login ran without a question.
    EXPECT_FALSE(QFile::exists(perguntas)) << "the desktop was asked for the browser before the login";

    // Two calls but a single logged line below: the second answer comes from the value kept by the
    // first. Because it is kept for the run, an earlier caller in the same process would leave
    // nothing to log here.
    EXPECT_EQ(NavegadorPadraoPrograma(), QStringLiteral("navegador-teste"));
    EXPECT_EQ(NavegadorPadraoPrograma(), QStringLiteral("navegador-teste"));
    QFile f(perguntas);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("query default text/html\n"));
}

// Ids 1 and 12 are chosen because one is the beginning of the other, and each has a different
// password. A loose match on the id, or a lookup by password, would log in the wrong employee.
TEST_F(Login, CommandLineLogsInOnlyTheCheckedEmployee)
{
    funcionario(12, QStringLiteral("CARLOS"), QStringLiteral("A"),
                salgada(QStringLiteral("CARLOS"), QStringLiteral("SENHA12")));
    funcionario(1, QStringLiteral("ANA"), QStringLiteral("A"),
                salgada(QStringLiteral("ANA"), QStringLiteral("SENHA1")));
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();

    // The id is text, as it arrives from the command line. "1x" comes with employee 1's correct
    // password, so it is refused only if the whole text must be a number; "99" is a valid number
    // with no employee behind it.
    const struct
    {
        QString id;
        QString senha;
        int logado; // -1: nobody
    } casos[] = {
        {QStringLiteral("12"), QStringLiteral("senha12"), 12},
        {QStringLiteral("12"), QStringLiteral("ERRADA"), -1},
        {QStringLiteral("12"), QString(), -1},
        {QStringLiteral("1"), QStringLiteral("SENHA12"), -1}, // a partial id never reaches employee 12
        {QStringLiteral("1"), QStringLiteral("SENHA1"), 1},
        {QStringLiteral("99"), QStringLiteral("SENHA1"), -1},
        {QStringLiteral("1x"), QStringLiteral("SENHA1"), -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((c.id + QLatin1Char('/') + c.senha).toStdString());
        iFuncionarioLogado = 0;
        TForm_Principal principal(dm);
        principal.sUsuarioGerencial = c.id;
        principal.sSenhaGerencial = c.senha;
        const bool logou = principal.Login();
        EXPECT_EQ(logou, c.logado >= 0);
        // The global is put back to 0 before each case, so a refused login must leave it at 0.
        EXPECT_EQ(iFuncionarioLogado, c.logado >= 0 ? c.logado : 0);
        // Holds for refused logins too: the password does not stay in the window after the
        // attempt.
        EXPECT_TRUE(principal.sSenhaGerencial.isEmpty());
    }
}

// "TAVIL_NF" on the command line opens the window in its NF-e-only mode: the sale and purchase invoices'
// buttons alone, side by side, no menu; it is no employee to log in.
TEST_F(Login, TheNFeOnlyModeShowsTheTwoInvoiceButtonsAlone)
{
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    TForm_Principal principal(dm);
    // encerraProcesso stands in for ending the process and only records the exit code, so the test
    // can go on after FormCreate.
    std::vector<int> saidas;
    TGanchosInicio ganchos;
    ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
    // The argument is given in lower case, so the mode has to be recognised whatever the case.
    principal.FormCreate({QStringLiteral("tavil_nf")}, ganchos);
    ASSERT_TRUE(saidas.empty());
    EXPECT_TRUE(principal.sUsuarioGerencial.isEmpty());
    principal.HabilitaNFePAF();
    // isVisible is false for a child of a hidden window, so the buttons can only be collected once
    // the window is shown.
    principal.show();
    QStringList visiveis;
    for (const auto *botao : principal.findChildren<platform::ui::TImageButton *>())
        if (botao->objectName().startsWith(QLatin1String("ImageButton")) && botao->isVisible())
            visiveis << botao->objectName();
    // findChildren does not follow the screen order. The names are sorted for a stable comparison,
    // and the left-to-right order is checked separately through x.
    visiveis.sort();
    EXPECT_EQ(visiveis,
              (QStringList{QStringLiteral("ImageButtonCompras"), QStringLiteral("ImageButtonNFVenda")}));
    EXPECT_LT(principal.Botao(QStringLiteral("ImageButtonNFVenda"))->x(),
              principal.Botao(QStringLiteral("ImageButtonCompras"))->x());
    EXPECT_TRUE(principal.menuBar()->isHidden());
}

// An updated copy of the program beside it ("<program>1", the installation's own executable) is started in
// its place, and this one ends before anything else.
TEST_F(Login, AnUpdatedCopyBesideTheProgramRunsInItsPlace)
{
    const QString programa = shared::ExecutavelPrograma();
    const QString copia = shared::CopiaAtualizadaPrograma(programa);
    QFile::remove(copia); // one a run that stopped halfway left
    {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    ASSERT_TRUE(QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The program folder and the launcher are global to the process, so the old values are kept
    // and put back after the window is gone.
    const QString pastaAntes = platform::programFolder();
    platform::setProgramFolder(QFileInfo(programa).absolutePath());
    // Records what would be started instead of running the copy. The shared pointer keeps the
    // record readable after the previous launcher is back in place.
    const auto lancador = std::make_shared<test::RecordingLauncher>();
    const auto lancadorAntes = shared::instalaLancadorDesktop(lancador);
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    std::vector<int> saidas;
    {
        TForm_Principal principal(dm);
        TGanchosInicio ganchos;
        ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
        EXPECT_FALSE(principal.FormCreate({}, ganchos));
        EXPECT_TRUE(principal.Estado.encerrado);
    }
    // Restoring and removing the copy come before the final checks, so a failing ASSERT cannot
    // leave the recording launcher or the copy behind for later tests.
    shared::instalaLancadorDesktop(lancadorAntes);
    platform::setProgramFolder(pastaAntes);
    QFile::remove(copia);
    // Exactly one request to end, with code 0. The recording hook returns, so FormCreate has to
    // stop by itself, which the false result above confirms.
    EXPECT_EQ(saidas, std::vector<int>{0});
    ASSERT_EQ(lancador->starts.size(), 1u);
    EXPECT_EQ(lancador->starts.front().programa, copia);
}

// The three rows cover a level with only its first position set, one with the first four set, and
// one with none. The row for module 1 shows that having a row is not enough to open anything.
TEST_F(Login, PermissionsFollowTheModuleRows)
{
    funcionario(5, QStringLiteral("PEDRO"), QStringLiteral("A"),
                salgada(QStringLiteral("PEDRO"), QStringLiteral("P")));
    modulo(5, 14, QStringLiteral("10000000"));
    modulo(5, 48, QStringLiteral("11110000"));
    modulo(5, 1, QStringLiteral("00000000"));
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    TForm_Principal principal(dm);

    principal.HabilitarOpcoesPermitidasUsuario(5);
    for (const char *aberto :
         {"Cadastros1", "ImageButtonCadastros", "GeradordeRelatorio1", "ImageButtonDashboard"})
        EXPECT_TRUE(principal.Habilitado(QString::fromLatin1(aberto))) << aberto;
    for (const char *fechado : {"Parcelamentos1", "PlanodeContas1", "CentrodeCustos1", "CentrodeCustos2",
                                "PopParcelamentos", "PopPlanodeContas", "Clientes1", "PopClientes",
                                "ImageButtonClientes", "Configuracoes1", "ImageButtonBackup"})
        EXPECT_FALSE(principal.Habilitado(QString::fromLatin1(fechado))) << fechado;

    // Employee 0 gets everything but the report generator when module 48 has no row.
    principal.HabilitarOpcoesPermitidasUsuario(0);
    // Used for its keys, the full set of item names, so an item added there is checked here
    // without changing the test. The module 48 row belongs to employee 5, which is why the report
    // generator stays closed for employee 0.
    const QHash<QString, bool> estado = OpcoesPermitidasUsuario(0);
    for (auto it = estado.cbegin(); it != estado.cend(); ++it)
        EXPECT_EQ(principal.Habilitado(it.key()), it.key() != kItemGeradorRelatorio)
            << it.key().toStdString();

    // -1 is the logged-in employee.
    iFuncionarioLogado = 5;
    // The previous call opened the items for employee 0, so finding this one closed shows that the
    // rights were worked out again for employee 5.
    principal.HabilitarOpcoesPermitidasUsuario();
    EXPECT_FALSE(principal.Habilitado(QStringLiteral("Parcelamentos1")));
}

// The form has two steps: confirm the current password, then type the new one twice. Which step it
// opens in depends on ssenha_atual, so the fields are filled before show.
TEST_F(Login, PasswordChangeStepsAndStoredDigest)
{
    funcionario(1, QStringLiteral("JOAO"), QStringLiteral("A"),
                salgada(QStringLiteral("JOAO"), QStringLiteral("VELHA")));
    {
        // Without a current digest: straight into the new-password step.
        TFormSenhaAlteracao form(conexao());
        form.iid_funcionario = 1;
        form.susuario_nome = QStringLiteral("JOAO");
        form.show();
        EXPECT_FALSE(form.EditSenhaAtual->isEnabled());
        EXPECT_TRUE(form.EditSenhaNova->isEnabled());
        EXPECT_TRUE(form.BitBtnOK->isEnabled());
    }
    TFormSenhaAlteracao form(conexao());
    form.iid_funcionario = 1;
    form.susuario_nome = QStringLiteral("JOAO");
    form.ssenha_atual = coluna(QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 1"));
    form.show();
    EXPECT_TRUE(form.EditSenhaAtual->isEnabled());
    EXPECT_FALSE(form.EditSenhaNova->isEnabled());
    form.EditSenhaAtual->setText(QStringLiteral("OUTRA"));
    // Calls the handler that checks the current password. A wrong one gives the message and keeps
    // the new-password box closed; the right one swaps which of the two boxes is enabled.
    form.EditSenhaAtualEnter();
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Senha inválida.")});
    EXPECT_FALSE(form.EditSenhaNova->isEnabled());
    form.EditSenhaAtual->setText(QStringLiteral("VELHA"));
    form.EditSenhaAtualEnter();
    EXPECT_TRUE(form.EditSenhaNova->isEnabled());
    EXPECT_FALSE(form.EditSenhaAtual->isEnabled());

    world->hook->clear();
    form.EditSenhaNova->setText(QStringLiteral("NOVA1"));
    form.EditSenhaRedigite->setText(QStringLiteral("NOVA2"));
    form.BitBtnOKClick();
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("As senhas que você digitou não são iguais. \rRedigite "
                                         "a nova senha nas duas caixas.")});
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The mismatch must not have written anything, so the old password still has to be accepted.
    EXPECT_TRUE(shared::ConfereSenhaUsuario(conexao(), 1, QStringLiteral("VELHA")));

    form.EditSenhaNova->clear();
    form.EditSenhaRedigite->clear();
    // The two boxes are typed in different case on purpose; they count as equal because the edits
    // turn the text into capitals.
    QTest::keyClicks(form.EditSenhaNova, QStringLiteral("nova"));
    QTest::keyClicks(form.EditSenhaRedigite, QStringLiteral("NOVA"));
    // Enter in the second box moves to OK, and Enter on the focused OK saves.
    form.activateWindow();
    form.EditSenhaRedigite->setFocus();
    QTest::keyClick(form.EditSenhaRedigite, Qt::Key_Return);
    // An ASSERT because the next key goes straight to OK; without the focus there, that press
    // would not show what Enter does for the user.
    ASSERT_EQ(form.focusWidget(), form.BitBtnOK);
    QTest::keyClick(form.BitBtnOK, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(coluna(QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 1"))
                    .startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(shared::ConfereSenhaUsuario(conexao(), 1, QStringLiteral("NOVA")));
    EXPECT_FALSE(shared::ConfereSenhaUsuario(conexao(), 1, QStringLiteral("VELHA")));
}

TEST_F(Login, InventoryRemindersByTheServerDate)
{
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    // SetUp does not empty this table, and a leftover movement of 2026 would suppress the first
    // reminder.
    tdb.emptyTables({QStringLiteral("TB_MOVDIARIO")});
    const QString anual = QStringLiteral("Atenção!\n\nA cada final de ano deve-se imprimir o inventário");
    const QString limite = QStringLiteral("Atenção!\n\nHoje é a data limite para impressão do inventário.");

    // Runs the reminders in a new window for a given server date, last access and inventory flag,
    // and returns the flag as the routine left it. Earlier texts are cleared first, so afterwards
    // the hook holds this call's messages alone.
    const auto lembra = [&](QDate hoje, QDate ultimo, const QString &inventario) {
        TForm_Principal principal(dm);
        principal.dDataeHoraDoServidor = platform::TDateTime::fromDate(hoje);
        principal.dDataUltimoAcesso = platform::TDateTime::fromDate(ultimo);
        principal.sInventario = inventario;
        world->hook->clear();
        principal.LembretesInventario();
        return principal.sInventario;
    };

    // 2 January, no movement of the new year: the year-end text.
    platform::db::Query mov(
        conexao(), QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, DT_MOVTO) values (1, '2025-12-20')"));
    mov.execute();
    EXPECT_EQ(lembra(QDate(2026, 1, 2), QDate(2025, 12, 30), QStringLiteral("N")), QStringLiteral("N"));
    ASSERT_EQ(world->hook->texts().size(), 1);
    EXPECT_TRUE(world->hook->texts().first().startsWith(anual));
    // With a movement of the new year it is not shown.
    platform::db::Query mov2(
        conexao(), QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, DT_MOVTO) values (2, '2026-01-02')"));
    mov2.execute();
    // The movement dated 2 January 2026 changes two things compared with the call above: no
    // message, and the flag goes from "N" to "S".
    EXPECT_EQ(lembra(QDate(2026, 1, 2), QDate(2025, 12, 30), QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_TRUE(world->hook->texts().isEmpty());

    // 15 December: the question counts 16 days; No keeps it quiet for the year.
    world->hook->answers = {platform::AnswerNo};
    // From 15 to 31 December is 31 - 15 = 16 days, the number expected in the text.
    lembra(QDate(2026, 12, 15), QDate(2026, 12, 14), QStringLiteral("S"));
    ASSERT_EQ(world->hook->entries().size(), 1u);
    EXPECT_TRUE(world->hook->entries()[0].question);
    EXPECT_TRUE(
        world->hook->texts().first().startsWith(QStringLiteral("Faltam 16 dias\n\npara o dia 31/12")));
    // The No is remembered as the year. The call for 16 December therefore finds 2026 stored and
    // stays silent, although 15 days would remain.
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("INVENTARIO_MENSAGEM_ANUAL")),
              QStringLiteral("2026"));
    lembra(QDate(2026, 12, 16), QDate(2026, 12, 15), QStringLiteral("S"));
    EXPECT_TRUE(world->hook->texts().isEmpty());

    // 31 December: the deadline text.
    EXPECT_EQ(lembra(QDate(2026, 12, 31), QDate(2026, 12, 30), QStringLiteral("N")), QStringLiteral("N"));
    ASSERT_EQ(world->hook->texts().size(), 1);
    EXPECT_TRUE(world->hook->texts().first().startsWith(limite));
}

TEST_F(Login, ClosingClearsTheAddressAndStoresTheInventory)
{
    funcionario(3, QStringLiteral("LUIZ"), QStringLiteral("A"),
                salgada(QStringLiteral("LUIZ"), QStringLiteral("L")));
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    iFuncionarioLogado = 3;
    {
        TForm_Principal principal(dm);
        // Set by hand because no login runs in this test.
        principal.bAcesso = true;
        principal.sInventario = QStringLiteral("S");
        principal.bEnviandoSMS = true;
        // While messages are being sent, closing asks first. The No keeps the window open, and the
        // address must still be 'x' because the closing work has not been done.
        world->hook->answers = {platform::AnswerNo};
        principal.show();
        EXPECT_FALSE(principal.close());
        EXPECT_EQ(coluna(QStringLiteral("select IP from TB_FUNCIONARIO where ID_FUNCIONARIO = 3")),
                  QStringLiteral("x"));
        principal.bEnviandoSMS = false;
        EXPECT_TRUE(principal.close());
    }
    // QString() compares equal to any empty text, so this accepts a NULL as well as an empty
    // address.
    EXPECT_EQ(coluna(QStringLiteral("select IP from TB_FUNCIONARIO where ID_FUNCIONARIO = 3")), QString());
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'INVENTARIO' and "
                                    "ID_FUNCIONARIO = 3")),
              QStringLiteral("S"));
}

TEST_F(Login, BackupPopupClosingCopyAndTheMessageAFailedCopyLeft)
{
    shared::TDM dm;
    dm.SQLConnPrincipal.params() = tdb.params();
    dm.SQLConnPrincipal.open();
    test::CountingSleeper pausas;
    TForm_Principal principal(dm);
    // The folder where the window later looks for kvbErrorLog.log, here the test's temporary one.
    principal.sAtual = dir.path();

    // The button's pop-up: the copy and the restore.
    auto *popup = principal.findChild<QMenu *>(QStringLiteral("ppmBackup"));
    ASSERT_NE(popup, nullptr);
    QStringList itens;
    for (const QAction *acao : popup->actions())
        itens << acao->text();
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Fazer backup..."), QStringLiteral("Restaurar backup...")}));

    // The routines' copy is this window's: asked first, and refused here.
    world->hook->answers = {platform::AnswerNo};
    // A free function, called without the window, yet it reaches the window's copy routine: the
    // question appears and the No makes it return false.
    EXPECT_FALSE(shared::IniciaBackup(true));
    ASSERT_EQ(world->hook->texts(), QStringList{QStringLiteral("Iniciar o procedimento de backup?")});

    // Leaving with BACKUP_COMANDO "S" offers the copy with its question.
    world->hook->clear();
    // Stored with spaces around the S, so the comparison on leaving has to ignore them.
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("BACKUP_COMANDO"), QStringLiteral(" S "),
                                        QString()));
    principal.bAcesso = true;
    world->hook->answers = {platform::AnswerNo};
    principal.show();
    // Refusing the copy does not keep the window open; the No answers only the backup question.
    EXPECT_TRUE(principal.close());
    EXPECT_EQ(world->hook->texts(), QStringList{QStringLiteral("Iniciar o procedimento de backup?")});

    // The message a failed copy left is shown once, after a pause of a second.
    world->hook->clear();
    QFile log(QDir(dir.path()).filePath(QStringLiteral("kvbErrorLog.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("Disco cheio");
    log.close();
    // Called twice on purpose: the single text and the single pause below show that the second
    // call finds nothing left to report.
    principal.ShowKvBErrorLog();
    principal.ShowKvBErrorLog();
    EXPECT_EQ(world->hook->texts(),
              QStringList{QStringLiteral("Erro ao gerar o último backup.\rEntre em contato com o "
                                         "suporte técnico.\r\rMensagem do sistema:\rDisco cheio")});
    EXPECT_EQ(pausas.count(), 1);
}
