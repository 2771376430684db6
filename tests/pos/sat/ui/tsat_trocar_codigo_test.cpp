// The change-code dialog of the SAT device: the refusals with focus on their field and nothing sent, the
// label of each option, the change stored in the station file only when the device accepted it.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/ini/ini_file.h"
#include "pos/sat/ui/tsat_trocar_codigo.h"
#include "pos/station/cfe_dados.h"
#include "sat_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {

// Fills the three fields, clicks the button and compares four results: the messages, the calls
// that reached the device, the code in the station file and bTrocado. The entries pass the
// dialog's own checks first, then go to the device, and its answer decides whether the station
// file changes. The tests count on 87654321 being the stored code at the start.
class TrocarCodigo : public TSatFixture
{
protected:
    void SetUp() override
    {
        AplicacaoSatUi();
        TSatFixture::SetUp();
    }
    QString codigoDaEstacao()
    {
        // A new IniFile is opened on each call, so the answer comes from the file as it stands
        // after the click.
        return platform::IniFile(pos::TCFeDados::sArquivoIni)
            .ReadString(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"));
    }
    // setText replaces what an earlier call left, so one open form can serve several attempts in a
    // row.
    void preenche(TfrmSatTrocarCodigoAtivacao &f, const QString &atual, const QString &novo,
                  const QString &conf)
    {
        f.edtCodigoAtual->setText(atual);
        f.edtNovoCodigoAtivacao->setText(novo);
        f.edtNovoCodigoAtivacaoConf->setText(conf);
        QTest::mouseClick(f.btnTrocarCodigoAtivacao, Qt::LeftButton);
    }
};

} // namespace

TEST_F(TrocarCodigo, RecusasComFocoNoCampoENadaEnviado)
{
    TfrmSatTrocarCodigoAtivacao f(1, &conexao());
    f.show();
    // Qt gives keyboard focus only inside the active window, so the form is activated before focus
    // is checked.
    QApplication::setActiveWindow(&f);
    struct Caso
    {
        const char *atual, *novo, *conf, *mensagem, *foco;
    };
    // Each row breaks one rule and keeps the others: an empty current code with a good pair, a new
    // code of seven characters confirmed correctly, and a confirmation that differs only in its
    // last digit. The expected message therefore points to a single check.
    const Caso casos[] = {
        {"", "12341234", "12341234",
         "Informe o código de ativação atual ou o código de emergência para poder configurar um novo código "
         "de ativação.",
         "edtCodigoAtual"},
        {"87654321", "1234123", "1234123", "O código de ativação deve ser maior que 8 caracteres.",
         "edtNovoCodigoAtivacao"},
        {"87654321", "12341234", "12341235",
         "O código de ativação e o código de confirmação estão diferentes. Verifique.",
         "edtNovoCodigoAtivacaoConf"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Without this the second pass would still hold the first one's message and the one-item
        // comparison would fail.
        hook->clear();
        preenche(f, QString::fromUtf8(c.atual), QString::fromUtf8(c.novo), QString::fromUtf8(c.conf));
        EXPECT_EQ(mensagens(), QStringList({QString::fromUtf8(c.mensagem)}));
        // With no focused widget the name becomes empty and the check fails, instead of a null
        // pointer being followed.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromUtf8(c.foco));
    }
    // Counted after the loop, so it covers the three refusals together.
    EXPECT_EQ(standin.chamadas("TrocarCodigoDeAtivacao"), 0);
    EXPECT_EQ(codigoDaEstacao(), QStringLiteral("87654321"));
    EXPECT_FALSE(f.bTrocado);
}

TEST_F(TrocarCodigo, OitoCaracteresTrocadosEGravados)
{
    TfrmSatTrocarCodigoAtivacao f(1, &conexao());
    f.show();
    EXPECT_EQ(f.lbTipoCodigo->text(), QStringLiteral("Código de ativação atual:"));
    QTest::mouseClick(f.rbCodigoEmergencia, Qt::LeftButton);
    EXPECT_EQ(f.lbTipoCodigo->text(), QStringLiteral("Código de emergência:"));

    // the device refuses: nothing stored
    standin.responder("TrocarCodigoDeAtivacao",
                      QStringLiteral("{sessao}|18001|Código de ativação inválido|||"));
    // These entries satisfy the dialog, eight characters being enough, so it is the device's 18001
    // that keeps the old code in the file.
    preenche(f, QStringLiteral("EMERG-0001"), QStringLiteral("12341234"), QStringLiteral("12341234"));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("18001 - Código de ativação inválido")}));
    EXPECT_EQ(codigoDaEstacao(), QStringLiteral("87654321"));
    EXPECT_FALSE(f.bTrocado);

    hook->clear();
    // The same form tries again with only the device's answer changed, which ties the stored code
    // to 18000.
    standin.responder("TrocarCodigoDeAtivacao",
                      QStringLiteral("{sessao}|18000|Código de ativação alterado|||"));
    preenche(f, QStringLiteral("EMERG-0001"), QStringLiteral("12341234"), QStringLiteral("12341234"));
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 0), QStringLiteral("EMERG-0001"));
    // The "2" goes with the emergency option clicked above; the typed emergency code is sent in
    // front of it and the new code after it.
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 1), QStringLiteral("2"));
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 2), QStringLiteral("12341234"));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("18000 - Código de ativação alterado")}));
    // What is stored is the new code, never the emergency code typed in the first field.
    EXPECT_EQ(codigoDaEstacao(), QStringLiteral("12341234"));
    EXPECT_TRUE(f.bTrocado);

    QDir().mkpath(QStringLiteral("screenshots"));
    f.grab().save(QStringLiteral("screenshots/pos_sat_trocar_codigo.png"));
    // Esc closes
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}
