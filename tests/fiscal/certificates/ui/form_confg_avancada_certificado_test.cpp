// The advanced certificate dialog: the library presets as the lists show them, the enabled controls, the
// path limit and what "&OK" writes.
#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/core/scramble.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/stored_secret.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::fiscal;
using namespace tavil::test::emissor;

namespace {

// Built on the first call and reused after that, since Qt permits one application object per
// process. It is not deleted, so its destructor does not run among the static destructors at exit.
QApplication &app()
{
    // QApplication keeps references to argc and argv for its whole life, so both have to be
    // static, not locals of this call.
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Picks a row as a user would. setCurrentIndex alone does not emit activated, which Qt keeps for
// user interaction, so the signal is emitted by hand. Callers pass an enum value as the row, so
// the rows of each list must stay in the order of its enum.
void escolhe(QComboBox *lista, int indice)
{
    lista->setCurrentIndex(indice);
    Q_EMIT lista->activated(indice);
}

// Every test gets a new fixture object, so it starts with empty tables and with a hook that has
// recorded nothing.
class DialogoCertificado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No widget can be built before the application exists, so this comes first.
        app();
        // The dialog reads stored parameters when it is built; rows left by an earlier test would
        // change the values it starts with.
        tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO", "TB_EMITENTE"});
        conexao();
        hook = tavil::test::RecordingMessageHook::install();
    }
    // Holds the texts of the messages raised during the test. They pile up until clear(), so a
    // step that compares the whole list has to clear it first.
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(DialogoCertificado, PresetsAndEnabledControls)
{
    // The serial given here is what "&OK" later writes to NFE-NUMSERIE, and the last argument is
    // the prefix of the keys written.
    TFormConfgAvancadaCertificado d(conexao(), QStringLiteral("0A1B"), QStringLiteral("NFE"));
    d.show();
    // A disabled entry can still be selected from code, so the preset is testable even where the
    // list does not offer it. One choice here fills the three lists below it.
    escolhe(d.cbSSLLib, int(TSSLLib::libWinCrypt));
    EXPECT_EQ(d.cbCryptLib->currentData().toString(), QStringLiteral("cryWinCrypt"));
    EXPECT_EQ(d.cbHttpLib->currentData().toString(), QStringLiteral("httpWinHttp"));
    EXPECT_EQ(d.cbXmlSignLib->currentData().toString(), QStringLiteral("xsLibXml2"));
    EXPECT_TRUE(d.cbSSLType->isEnabled());
    // Changing a single library by hand breaks the preset, so the first list falls back to
    // libCustom.
    escolhe(d.cbHttpLib, int(TSSLHttpLib::httpIndy));
    EXPECT_EQ(d.cbSSLLib->currentData().toString(), QStringLiteral("libCustom"));
    // The SSL type follows the HTTP library: enabled with httpWinHttp above, disabled with
    // httpWinINet, enabled again with httpOpenSSL.
    escolhe(d.cbHttpLib, int(TSSLHttpLib::httpWinINet));
    EXPECT_FALSE(d.cbSSLType->isEnabled());
    escolhe(d.cbHttpLib, int(TSSLHttpLib::httpOpenSSL));
    EXPECT_TRUE(d.cbSSLType->isEnabled());

    // click() toggles the box and also emits clicked, which setChecked would not do.
    d.chkDefaultLib->click();
    EXPECT_EQ(d.cbSSLLib->currentData().toString(), QStringLiteral("libCapicomDelphiSoap"));
    EXPECT_FALSE(d.cbSSLLib->isEnabled());
    EXPECT_FALSE(d.seTimeOut->isEnabled());
    EXPECT_FALSE(d.edtCaminho->isEnabled());
    // isVisible() is true only when the parents are shown too, hence the show() at the start.
    EXPECT_TRUE(d.lblRepWindows->isVisible());
    d.btnOK->click();
    EXPECT_TRUE(hook->texts().isEmpty());
    // Every library key is written even with the default configuration.
    EXPECT_EQ(valor(QStringLiteral("NFE-LIB_OLD_DEFAULT")), QStringLiteral("1"));
    // Enums are stored as their ordinals, so reordering one would change the meaning of values
    // already in the table.
    EXPECT_EQ(valor(QStringLiteral("NFE-SSL_LIB")), QString::number(int(TSSLLib::libCapicomDelphiSoap)));
    // httpIndy shows that the default configuration replaced the httpOpenSSL chosen just before
    // it.
    EXPECT_EQ(valor(QStringLiteral("NFE-HTTP_LIB")), QString::number(int(TSSLHttpLib::httpIndy)));
    EXPECT_EQ(valor(QStringLiteral("NFE-TIMEOUT")), QStringLiteral("5000"));
    EXPECT_EQ(valor(QStringLiteral("NFE-NUMSERIE")), QStringLiteral("0A1B"));
}

// What the dialog shows is words: no setting's identifier ("libOpenSSL", "xsLibXml2", "LT_all") and no
// library's name, in the lists nor beside them.
TEST_F(DialogoCertificado, TheSettingsAreShownInWords)
{
    TFormConfgAvancadaCertificado d(conexao(), QString(), QStringLiteral("NFE"));
    d.show();
    QStringList vistos;
    // Reads each row, not just the selected one, so an identifier in an entry nobody picks is
    // found too.
    for (QComboBox *c : {d.cbSSLLib, d.cbCryptLib, d.cbHttpLib, d.cbXmlSignLib, d.cbSSLType})
        for (int i = 0; i < c->count(); ++i)
            vistos << c->itemText(i);
    for (QLabel *l : d.findChildren<QLabel *>())
        vistos << l->text();
    // QAbstractButton takes in check boxes as well as push buttons, and findChildren searches
    // nested widgets.
    for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
        vistos << b->text();
    for (QGroupBox *g : d.findChildren<QGroupBox *>())
        vistos << g->title();
    // The first alternative must match the whole text: "LT_all" is LT_ plus "all". The others
    // match anywhere in it, and case counts, so "Biblioteca" passes while a separate word "Lib"
    // does not.
    static const QRegularExpression identificador(QStringLiteral(
        "^(lib|cry|http|xs|LT_)[A-Z_a-z0-9]+$|OpenSSL|LibXml|Capicom|WinCrypt|WinINet|WinHttp|Indy|"
        "XmlSec|MsXml|SSLLib|CryptLib|HttpLib|XmlSignLib|SSLType|TimeOut|\\bLib\\b"));
    for (const QString &t : vistos)
        EXPECT_FALSE(identificador.match(t).hasMatch()) << t.toStdString();
    // The identifier is kept as the item's data, which is where the other tests read the choice
    // from.
    EXPECT_EQ(d.cbXmlSignLib->itemData(int(TSSLXmlSignLib::xsLibXml2)).toString(),
              QStringLiteral("xsLibXml2"));
}

TEST_F(DialogoCertificado, PfxFileRulesAndTheMaskedPassword)
{
    TFormConfgAvancadaCertificado d(conexao(), QString(), QStringLiteral("NFE"));
    d.show();
    // The store of this system is the PKCS#11 token: no Windows store is offered.
    EXPECT_EQ(d.cbxLocalCertificado->itemText(0), QStringLiteral("Token do sistema (PKCS#11)"));
    // Row 0 is the token and row 1 the file; that row number is what NFE-CERT-REPOSITORIO
    // receives.
    d.cbxLocalCertificado->setCurrentIndex(0);
    EXPECT_TRUE(d.lblRepWindows->isVisible());
    EXPECT_TRUE(d.lblRepWindows->text().contains(QStringLiteral("PKCS11_MODULO")));
    d.cbxLocalCertificado->setCurrentIndex(1);
    EXPECT_TRUE(d.edtCaminho->isEnabled());
    EXPECT_FALSE(d.lblRepWindows->isVisible());
    EXPECT_EQ(d.edtSenha->echoMode(), QLineEdit::Password);
    // The limit is 100 characters: 101 are refused with a message and the field stays empty, while
    // 100 are accepted. No such file exists, so it is the length that is checked here, and
    // existence waits for "&OK".
    d.EscolheCaminho(QString(101, QLatin1Char('a')));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Caminho muito extenso. Por favor copie o arquivo do "
                                         "certificado para outro local, ou renomeie o arquivo.")});
    EXPECT_TRUE(d.edtCaminho->text().isEmpty());
    d.EscolheCaminho(QString(100, QLatin1Char('a')));
    EXPECT_EQ(d.edtCaminho->text().size(), 100);

    hook->clear();
    escolhe(d.cbSSLLib, int(TSSLLib::libOpenSSL));
    d.btnOK->click();
    // The password is empty too, yet only the path is reported: the path is checked first and
    // "&OK" stops there.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Selecione o local correto do arquivo do certificado.")});
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath(QStringLiteral("a1.pfx"));
    QFile f(pfx);
    // An empty file is enough, because "&OK" checks that the path exists and does not refuse
    // content that is no certificate.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The temporary path is subject to the same 100-character limit, so a very deep temporary
    // folder would make this step fail.
    d.EscolheCaminho(pfx);
    hook->clear();
    d.btnOK->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Senha não informada.")});
    d.edtSenha->setText(QStringLiteral("segredo"));
    hook->clear();
    d.btnOK->click();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("NFE-CERT-REPOSITORIO")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("NFE-CERT-CAMINHO")), pfx);
    EXPECT_NE(valor(QStringLiteral("NFE-CERT-SENHA")), QStringLiteral("segredo"));
    // The stored text carries the marker in front, and LeSenhaParametro turns it back into what
    // was typed.
    EXPECT_TRUE(valor(QStringLiteral("NFE-CERT-SENHA")).startsWith(tavil::shared::kMarcaSegredo));
    EXPECT_EQ(tavil::shared::LeSenhaParametro(valor(QStringLiteral("NFE-CERT-SENHA"))),
              QStringLiteral("segredo"));

    // A new dialog reads it all back.
    TFormConfgAvancadaCertificado outro(conexao(), QString(), QStringLiteral("NFE"));
    // This dialog is never shown: the stored values are loaded by the constructor.
    EXPECT_EQ(outro.cbxLocalCertificado->currentIndex(), 1);
    EXPECT_EQ(outro.edtCaminho->text(), pfx);
    EXPECT_EQ(outro.cbSSLLib->currentData().toString(), QStringLiteral("libOpenSSL"));
}

// A certificate shared between the modules shares its libraries: chosen in one module's dialog, the dialog of
// a module that stored none of its own shows them (not "libNone" to be chosen again).
TEST_F(DialogoCertificado, SharedCertificateSharesItsLibraries)
{
    {
        TFormConfgAvancadaCertificado nfe(conexao(), QStringLiteral("0A1B"), QStringLiteral("NFE"));
        nfe.show();
        nfe.chkCompartilhaCertificado->setChecked(true);
        // Only the preset is chosen; the httpOpenSSL expected from the other modules comes from
        // it.
        escolhe(nfe.cbSSLLib, int(TSSLLib::libOpenSSL));
        // 9000 differs from the 5000 a dialog starts with, so a module that ignored the shared
        // value would be noticed.
        nfe.seTimeOut->setValue(9000);
        nfe.btnOK->click();
        // Everything after this depends on what was saved, so a message from "&OK" ends the test
        // here and is printed.
        ASSERT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    }
    for (const char *modulo : {"NFCE", "CTE", "MDFE"}) {
        // Names the module in any failure reported inside the loop.
        SCOPED_TRACE(modulo);
        TFormConfgAvancadaCertificado outro(conexao(), QString(), QString::fromLatin1(modulo));
        EXPECT_TRUE(outro.chkCompartilhaCertificado->isChecked());
        EXPECT_EQ(outro.cbSSLLib->currentData().toString(), QStringLiteral("libOpenSSL"));
        EXPECT_EQ(outro.cbHttpLib->currentData().toString(), QStringLiteral("httpOpenSSL"));
        EXPECT_EQ(outro.seTimeOut->value(), 9000);
    }
    // a module that stores its own libraries reads its own from then on
    {
        TFormConfgAvancadaCertificado nfce(conexao(), QString(), QStringLiteral("NFCE"));
        nfce.show();
        // The sharing box is still ticked here, as it was read from the table. Choosing httpIndy
        // turns the preset into libCustom, now saved under the NFCE keys.
        escolhe(nfce.cbHttpLib, int(TSSLHttpLib::httpIndy));
        nfce.btnOK->click();
        ASSERT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(TFormConfgAvancadaCertificado(conexao(), QString(), QStringLiteral("NFCE"))
                  .cbSSLLib->currentData()
                  .toString(),
              QStringLiteral("libCustom"));
    // CTE has stored nothing of its own, so NFCE's save leaves it with the shared libraries.
    EXPECT_EQ(TFormConfgAvancadaCertificado(conexao(), QString(), QStringLiteral("CTE"))
                  .cbSSLLib->currentData()
                  .toString(),
              QStringLiteral("libOpenSSL"));

    // An installation whose shared certificate kept its libraries in the NF-e module only.
    tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
    // The values are ordinals written straight to the table: "1" reads back as libOpenSSL and "3"
    // as httpOpenSSL. A false result from GravaParametro is what lets the test go on.
    for (const auto &[chave, v] :
         {std::pair{"COMPARTILHA-INFO-CERT", "1"}, std::pair{"NFE-SSL_LIB", "1"},
          std::pair{"NFE-HTTP_LIB", "3"}, std::pair{"NFE-CRYPT_LIB", "1"}, std::pair{"NFE-XMLSIGN_LIB", "4"}})
        ASSERT_FALSE(
            tavil::shared::GravaParametro(conexao(), QLatin1String(chave), QLatin1String(v), {}, 0, true));
    // With the table emptied, NFCE has no keys left, so what it shows can only come from the NFE
    // ones.
    TFormConfgAvancadaCertificado nfce(conexao(), QString(), QStringLiteral("NFCE"));
    EXPECT_EQ(nfce.cbSSLLib->currentData().toString(), QStringLiteral("libOpenSSL"));
    EXPECT_EQ(nfce.cbHttpLib->currentData().toString(), QStringLiteral("httpOpenSSL"));
    // not shared: each module reads its own
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("COMPARTILHA-INFO-CERT"),
                                               QStringLiteral("0"), {}, 0, true));
    // A new dialog is needed because the flag is read at construction. The NFE keys are still
    // there, but with the flag at "0" they are passed over and the list stays at libNone.
    TFormConfgAvancadaCertificado proprio(conexao(), QString(), QStringLiteral("NFCE"));
    EXPECT_EQ(proprio.cbSSLLib->currentData().toString(), QStringLiteral("libNone"));
}

// The libraries that exist only on Windows are not offered: their entries cannot be chosen, and the
// keyboard passes over them.
TEST_F(DialogoCertificado, WindowsOnlyLibrariesAreNotOffered)
{
    TFormConfgAvancadaCertificado d(conexao(), QString(), QStringLiteral("NFE"));
    d.show();
    const QStringList windows{QStringLiteral("libCapicom"),    QStringLiteral("libCapicomDelphiSoap"),
                              QStringLiteral("libWinCrypt"),   QStringLiteral("cryCapicom"),
                              QStringLiteral("cryWinCrypt"),   QStringLiteral("httpWinINet"),
                              QStringLiteral("httpWinHttp"),   QStringLiteral("xsMsXml"),
                              QStringLiteral("xsMsXmlCapicom")};
    for (QComboBox *l : {d.cbSSLLib, d.cbCryptLib, d.cbHttpLib, d.cbXmlSignLib})
        for (int i = 0; i < l->count(); ++i) {
            const bool oferecida = l->model()->flags(l->model()->index(i, 0)) & Qt::ItemIsEnabled;
            // Checks both directions: a listed entry must be disabled, and any other, libNone
            // included, must be enabled.
            EXPECT_EQ(oferecida, !windows.contains(l->itemData(i).toString()))
                << l->itemData(i).toString().toStdString();
        }
    escolhe(d.cbSSLLib, int(TSSLLib::libOpenSSL));
    d.cbSSLLib->setFocus();
    // One key press moves to the next enabled row, so it lands on libCustom and not on a disabled
    // entry in between.
    QTest::keyClick(d.cbSSLLib, Qt::Key_Down);
    EXPECT_EQ(d.cbSSLLib->currentData().toString(), QStringLiteral("libCustom"));
}
