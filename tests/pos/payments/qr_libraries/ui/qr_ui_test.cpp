/*
 * Checks that the Bancryp settings dialog saves the secret and switches payment form 13 on or off
 * in the database. One test goes through it twice: first a secret is typed and confirmed with
 * Return, then a new dialog must show it again, and confirming with an empty key must turn the
 * form off. The second pass relies on what the first one stored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "pos/payments/qr_libraries/bancryp_qr.h"
#include "pos/payments/qr_libraries/ui/config_bancrypt.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Reads the status afresh from the table on each call, so it reflects what the dialog wrote
// through the same connection.
QString status13(platform::db::Connection &c)
{
    platform::db::Query q(c, QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 13"));
    q.open();
    return q.field(QStringLiteral("STATUS")).asString();
}

TEST(ConfigBancrypt, ConfirmStoresTheSecretAndSwitchesForm13)
{
    app();
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    auto &c = test::TestDatabase::instance().connection();
    {
        // Works whether or not the row exists, and starts it at I, so that a later A can only come
        // from the dialog.
        platform::db::Query q(c,
                              QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, STATUS) "
                                             "values (13, 'I') matching (ID_FMANFCE)"));
        q.execute();
    }
    {
        pos::qr::TfrmConfigBancrypt d(c);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto *secret = d.findChild<QLineEdit *>(QStringLiteral("edSECRET"));
        auto *chave = d.findChild<QLineEdit *>(QStringLiteral("edAPIKEY"));
        ASSERT_TRUE(secret && chave);
        // The key field is hidden but filled in, so confirming needs nothing but the secret.
        EXPECT_FALSE(chave->isVisible());
        EXPECT_EQ(chave->text(),
                  QStringLiteral("d7b30c96-2e4f-4a85-9c1b-e68a05f2d7c4")); // the shipped partner key
        EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
        secret->setFocus();
        QTest::keyClicks(secret, QStringLiteral("meu-segredo"));
        QDir().mkpath(QStringLiteral("screenshots"));
        d.grab().save(QStringLiteral("screenshots/bancryp_configuracao.png"));
        // Return in the secret field has to confirm the dialog just as the button does.
        QTest::keyClick(secret, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(status13(c), QStringLiteral("A"));
    // Read back through the function that loads the settings, not from the dialog, which is
    // already gone.
    EXPECT_EQ(pos::qr::LeConfigBancryp().secret, QStringLiteral("meu-segredo"));

    // The secret is shown back; with the key field empty Confirmar switches the form off.
    pos::qr::TfrmConfigBancrypt d(c);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("edSECRET"))->text(), QStringLiteral("meu-segredo"));
    // A hidden line edit can still be changed from code, which is how the test reaches the
    // empty-key case.
    d.findChild<QLineEdit *>(QStringLiteral("edAPIKEY"))->clear();
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnConfirmar")), Qt::LeftButton);
    EXPECT_EQ(status13(c), QStringLiteral("I"));
    // Done while the temporary folder still exists; it is removed when the function returns.
    platform::setProgramFolder(QString());
}

} // namespace
