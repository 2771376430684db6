/*
 * Drives the supervisor password prompt with simulated keys and clicks against a real test
 * database, and checks its result, visibility and recorded messages. The suite setup runs once and
 * writes a master password plus four employees, so the tests share those rows and a change made by
 * one is seen by the next. Each test then installs a message hook, opens forms on the shared
 * connection, types into the field found by object name, and reads the form's state after the
 * confirming or cancelling key.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/core/cp1252.h"
#include "platform/db/query.h"
#include "pos/shift/ui/supervisor_form.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/security/user_passwords.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using pos::TFormSenhaSupervisor;

namespace {

// Widgets need a QApplication first. It keeps references to argc and argv, so these are static,
// and the object is never deleted, so it lasts until the process ends.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_shift_forms";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Binds values by position to the names the query reports, so the list must follow that order: in
// the employee insert, :N, :S and :P take nome, status and senha. The loop stops at the shorter
// list.
void executa(const QString &sql, const QStringList &valores = {})
{
    platform::db::Query q(conexao(), sql);
    const QStringList nomes = q.paramNames();
    for (int i = 0; i < valores.size() && i < nomes.size(); ++i)
        q.param(nomes[i]).setString(valores[i]);
    q.execute();
}

// Gives the first field of the first row, trimmed, or an empty string when no row is found.
QString coluna(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

void funcionario(int id, const QString &nome, const QString &status, const QString &senha, bool supervisor)
{
    executa(
        QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SENHA, IP) values (%1, :N, "
                       ":S, :P, 'x')")
            .arg(id),
        {nome, status, senha});
    if (supervisor)
        executa(
            QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (%1, 5)").arg(id));
}

// The name goes into the hashed text along with the password, so a stored value belongs to one
// employee name.
QString salgada(const QString &nome, const QString &senha)
{
    return shared::GeraHashSenha(shared::TextoSenhaUsuario(nome, senha), 1000);
}

class SenhaSupervisor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        app();
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_FUNC_PAPEL"), QStringLiteral("TB_FUNCIONARIO")});
        // An update adds no row, so the table must already hold one for the master password to
        // take effect.
        executa(QStringLiteral("update RDB$SUP set PWD = :P"),
                {shared::HashSenhaSupervisor(QStringLiteral("MESTRE"))});
        funcionario(1, QStringLiteral("ANA"), QStringLiteral("A"),
                    salgada(QStringLiteral("ANA"), QStringLiteral("ana5")), true);
        funcionario(2, QStringLiteral("BRUNO"), QStringLiteral("A"),
                    salgada(QStringLiteral("BRUNO"), QStringLiteral("caixa")), false);
        funcionario(3, QStringLiteral("CARLA"), QStringLiteral("I"),
                    salgada(QStringLiteral("CARLA"), QStringLiteral("carla")), true);
        // The legacy format: name and password joined in capitals, as cp1252 bytes, then MD5 as 32
        // uppercase hex digits. Typing "velha" must match DIEGO + VELHA.
        const QString md5 =
            QString::fromLatin1(QCryptographicHash::hash(platform::toCp1252(QStringLiteral("DIEGOVELHA")),
                                                         QCryptographicHash::Md5)
                                    .toHex()
                                    .toUpper());
        funcionario(4, QStringLiteral("DIEGO"), QStringLiteral("A"), md5, true);
    }

    void SetUp() override { hook = test::RecordingMessageHook::install(); }

    // Types the password into the open form and confirms with the key given.
    void digita(TFormSenhaSupervisor &form, const QString &senha, Qt::Key tecla)
    {
        form.show();
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("EditSenha"));
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, senha);
        QTest::keyClick(edit, tecla);
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(SenhaSupervisor, SenhasAceitas)
{
    struct Caso
    {
        const char *senha;
        Qt::Key tecla;
    };
    // One case per stored format: master, salted, legacy. Each is typed in the opposite case to
    // the text that was hashed, as with "ANA5" for "ana5", so letter case must not matter. The
    // three keys must all confirm.
    const Caso casos[] = {{"mestre", Qt::Key_Return}, {"ANA5", Qt::Key_F3}, {"velha", Qt::Key_Enter}};
    for (const Caso &c : casos) {
        TFormSenhaSupervisor form(conexao());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Supervisor/Gerente"));
        form.show();
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("EditSenha"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QString::fromLatin1(c.senha));
        // What is typed shows as asterisks.
        EXPECT_EQ(edit->displayText(), QString(int(qstrlen(c.senha)), u'*'));
        QTest::keyClick(edit, c.tecla);
        EXPECT_TRUE(form.senhaValida()) << c.senha;
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.senha;
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(hook->texts().isEmpty());
    // The legacy value that matched is stored in the salted form now.
    EXPECT_TRUE(coluna(QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 4"))
                    .startsWith(QStringLiteral("pbkdf2-sha256$")));
}

TEST_F(SenhaSupervisor, SenhaRecusadaMantemOFormulario)
{
    // A wrong one, a cashier without the role, an inactive supervisor.
    for (const char *senha : {"errada", "caixa", "carla"}) {
        TFormSenhaSupervisor form(conexao());
        digita(form, QString::fromLatin1(senha), Qt::Key_Return);
        EXPECT_FALSE(form.senhaValida()) << senha;
        EXPECT_TRUE(form.isVisible()) << senha;
        // The refused text stays fully selected, so the next typing replaces it.
        EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("EditSenha"))->selectedText(),
                  QString::fromLatin1(senha));
        // The hook gathers messages across the loop, so the newest one is compared.
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("A senha informada não confere.\rFavor tentar novamente."));
    }
}

TEST_F(SenhaSupervisor, CancelarDeixaSenhaInvalida)
{
    {
        TFormSenhaSupervisor form(conexao());
        // The password is correct, which shows that typing alone does not validate it: Escape must
        // still leave it invalid.
        digita(form, QStringLiteral("mestre"), Qt::Key_Escape);
        EXPECT_FALSE(form.senhaValida());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    TFormSenhaSupervisor form(conexao());
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton);
    EXPECT_FALSE(form.senhaValida());
    EXPECT_FALSE(form.isVisible());
    // Offscreen picture of the prompt, kept in the build folder.
    form.show();
    // Saving an image does not create folders, so the directory has to exist first. The path is
    // relative to the working directory.
    QDir().mkpath(QStringLiteral("screenshots"));
    form.grab().save(QStringLiteral("screenshots/pos_senha_supervisor.png"));
}

} // namespace
