#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../../payments_test_app.h"
#include "../troco_fixture.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::pos::troco;
using platform::Currency;

namespace {

class JanelasTroco : public test::TrocoSimplesTest
{
protected:
    void SetUp() override
    {
        // Comes before the rest because Qt needs its application object before a widget is built.
        test::aplicacaoPagamentos();
        test::TrocoSimplesTest::SetUp();
        // Saving a picture does not create its folder, so it is made here.
        QDir().mkpath(QStringLiteral("screenshots"));
    }
    // Types key by key so that the box's own filtering takes part; setText would bypass the key
    // handling. The box is cleared first, or the digits would be added to those of the previous
    // case.
    void digitaCpf(TfrmTrocoFacilCpf &d, const QString &cpf)
    {
        d.edCPF->clear();
        d.edCPF->setFocus();
        QTest::keyClicks(d.edCPF, cpf);
    }
};

TEST_F(JanelasTroco, TheChargeWindowChecksTheCpf)
{
    TfrmTrocoFacilCobranca d(nullptr, Currency::fromDouble(1234.5), QString());
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Troco Simples - Cobrança"));
    EXPECT_EQ(d.lblValor->text(), QStringLiteral("R$ 1.234,50"));
    struct Caso
    {
        QString digitado;
        QString mensagem;
    };
    // The valid CPF is 52998224725. The cases are an empty box, eleven equal digits, ten digits,
    // and a wrong last digit. 11111111111 needs a rule of its own, since it satisfies the check
    // digit sums: 54 * 10 mod 11 = 1 and 65 * 10 mod 11 = 1.
    const std::vector<Caso> casos = {
        {QString(), QStringLiteral("Informe o CPF do cliente")},
        {QStringLiteral("11111111111"), QStringLiteral("CPF inválido. Informe um CPF válido.")},
        {QStringLiteral("5299822472"), QStringLiteral("CPF inválido. Informe um CPF válido.")},
        {QStringLiteral("52998224724"), QStringLiteral("CPF inválido. Informe um CPF válido.")}};
    // A refused CPF leaves the window open, so one window can go through all the cases.
    for (const Caso &c : casos) {
        mensagens->clear();
        digitaCpf(d, c.digitado);
        QTest::keyClick(&d, Qt::Key_F3);
        EXPECT_EQ(mensagens->texts(), QStringList{c.mensagem}) << c.digitado.toStdString();
        EXPECT_TRUE(d.isVisible());
    }
    // letters are not taken; leaving the box lays the CPF out
    digitaCpf(d, QStringLiteral("52a998b22472c5"));
    EXPECT_EQ(d.edCPF->text(), QStringLiteral("52998224725"));
    QTest::keyClick(d.edCPF, Qt::Key_Return); // moves on
    EXPECT_EQ(d.edCPF->text(), QStringLiteral("529.982.247-25"));
    d.grab().save(QStringLiteral("screenshots/troco_simples_cobranca.png"));
    // Cleared so that the empty list below speaks for this click alone.
    mensagens->clear();
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_TRUE(mensagens->texts().isEmpty());
    EXPECT_EQ(d.result(), platform::ui::mrOk);
    EXPECT_EQ(d.cpf, QStringLiteral("529.982.247-25"));

    TfrmTrocoFacilCobranca e(nullptr, Currency(5), QStringLiteral("529.982.247-25"));
    e.show();
    // A CPF passed in is shown already selected, so typing replaces it.
    EXPECT_EQ(e.edCPF->selectedText(), QStringLiteral("529.982.247-25"));
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(e.result(), platform::ui::mrCancel);
}

TEST_F(JanelasTroco, TheDepositWindowRefusesMoreThanTheChange)
{
    // The first amount is the change available, 3.50, and the second is the deposit proposed,
    // 0.50. The user may raise the proposal up to the change: 3,51 is refused and 3,50, exactly
    // the limit, is accepted.
    TfrmTrocoFacilEntrega d(nullptr, Currency::fromDouble(3.5), Currency::fromDouble(0.5),
                            QStringLiteral("52998224725"));
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Troco Simples - Entrega de troco ao consumidor"));
    EXPECT_EQ(d.edValor->text(), QStringLiteral("0,50"));
    d.edValor->setText(QStringLiteral("3,51"));
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("Valor de depósito não pode ser maior que o troco")});
    EXPECT_TRUE(d.isVisible());
    d.edValor->setText(QStringLiteral("3,50"));
    d.grab().save(QStringLiteral("screenshots/troco_simples_deposito.png"));
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(d.result(), platform::ui::mrOk);
    EXPECT_EQ(d.valor, Currency::fromDouble(3.5));
    // Given as bare digits, the CPF comes back laid out with its punctuation.
    EXPECT_EQ(d.cpf, QStringLiteral("529.982.247-25"));
}

TEST_F(JanelasTroco, TheResultCountsDownAndClosesOrShowsTheDetails)
{
    TfrmTrocoFacilEntregaFinaliza ok(nullptr, QString(), Currency::fromDouble(2.25),
                                     QStringLiteral("529.982.247-25"), true);
    ok.show();
    EXPECT_EQ(ok.lblTitulo->text(), QStringLiteral("Parabéns! :)"));
    EXPECT_EQ(ok.lblTexto->text(),
              QStringLiteral("Depósito de R$ 2,25 efetuado com sucesso no CPF: 529.982.247-25"));
    EXPECT_EQ(ok.tmContador->interval(), 1000);
    EXPECT_TRUE(ok.tmContador->isActive());
    EXPECT_FALSE(ok.mmDetalhes->isVisible());
    QStringList vistos{ok.lblContador->text()};
    // The timer's handler is called directly, so the test does not wait three seconds. The text is
    // read once before the first call and after each of the three, giving 3, 2, 1, 0; the window
    // closes on reaching 0.
    for (int i = 0; i < 3; ++i) {
        ok.tmContadorTimer();
        vistos << ok.lblContador->text();
    }
    EXPECT_EQ(
        vistos,
        (QStringList{QStringLiteral("Esta tela fechará em 3"), QStringLiteral("Esta tela fechará em 2"),
                     QStringLiteral("Esta tela fechará em 1"), QStringLiteral("Esta tela fechará em 0")}));
    EXPECT_FALSE(ok.isVisible());

    // A failure stays open until the user closes it: the countdown is not started, and the error
    // text is shown in a read-only box.
    TfrmTrocoFacilEntregaFinaliza falha(nullptr,
                                        QStringLiteral("Não foi possível transferir o troco.\r\r500 - erro"),
                                        Currency(2), QStringLiteral("529.982.247-25"), false);
    falha.show();
    EXPECT_EQ(falha.lblTitulo->text(), QStringLiteral("Atenção! :("));
    EXPECT_EQ(falha.lblTexto->text(),
              QStringLiteral("Não foi possível depositar o troco de R$ 2,00 no CPF: 529.982.247-25"));
    EXPECT_TRUE(falha.mmDetalhes->isVisible());
    EXPECT_TRUE(falha.mmDetalhes->isReadOnly());
    EXPECT_FALSE(falha.tmContador->isActive());
    EXPECT_EQ(falha.height(), 505);
    QTest::keyClick(&falha, Qt::Key_Escape);
    EXPECT_FALSE(falha.isVisible());
}

TEST_F(JanelasTroco, TheLoginStoresTheDataLogsInAndRecordsTheFeatureOnce)
{
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_USO_RECURSO_MODULO"), QStringLiteral("TB_USO_RECURSO")});
    // The recorder is installed for the whole program, so it is removed again at the end of the
    // test.
    shared::InstalaRegistroUsoRecurso(&conexao());
    // Blanks the login stored by the fixture, so that the first window opens empty.
    GravaLoginTrocoSimples(QString(), QString());
    // The first round goes through each refusal before it logs in. The second opens a new window,
    // which must be filled from the stored login, and logs in again to show that the feature is
    // not counted twice.
    for (int vez = 0; vez < 2; ++vez) {
        TfrmTrocoFacilLogin d(nullptr, &conexao());
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Troco Simples - Login"));
        EXPECT_EQ(d.edSenha->echoMode(), QLineEdit::Password);
        if (vez == 0) {
            EXPECT_TRUE(d.edEmail->text().isEmpty());
            QTest::mouseClick(d.btnLogin, Qt::LeftButton);
            EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Informe o e-mail para login.")});
            QTest::keyClicks(d.edEmail, QStringLiteral("loja@exemplo.com"));
            mensagens->clear();
            QTest::mouseClick(d.btnLogin, Qt::LeftButton);
            EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Informe a senha para login.")});
            QTest::keyClicks(d.edSenha, QStringLiteral("errada"));
            mensagens->clear();
            QTest::mouseClick(d.btnLogin, Qt::LeftButton);
            EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("O login ou senha está incorreto.")});
            EXPECT_TRUE(d.isVisible());
            // After a refused login the wait window must be gone and the login window enabled
            // again, or the user could not correct the password.
            EXPECT_EQ(ProgressoTrocoSimples(), nullptr);
            EXPECT_TRUE(d.isEnabled());
            d.edSenha->setText(QStringLiteral("s3nha&1"));
        } else {
            EXPECT_EQ(d.edEmail->text(), QStringLiteral("loja@exemplo.com"));
            EXPECT_EQ(d.edSenha->text(), QStringLiteral("s3nha&1"));
        }
        mensagens->clear();
        QTest::mouseClick(d.btnLogin, Qt::LeftButton);
        EXPECT_EQ(mensagens->texts(),
                  QStringList{QStringLiteral(
                      "Login efetuado com sucesso!\r\rO Troco Simples estará disponível na tela de "
                      "pagamentos quando houver troco na venda.")});
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(ProgressoTrocoSimples(), nullptr);
    }
    EXPECT_TRUE(TTrocoFacilApi::isActive());
    platform::db::Query q(conexao(),
                          QStringLiteral("select sum(QUANTIDADE) from TB_USO_RECURSO_MODULO where ID_RECURSO "
                                         "= 122 and ID_MODULO = 33"));
    q.open();
    // The tables were emptied at the start, so a sum of 1 after two successful logins means that
    // only one use was recorded.
    EXPECT_EQ(q.field(0).asInteger(), 1);
    shared::setRegistroUsoRecurso({});
}

TEST_F(JanelasTroco, TheWaitWindowAndTheWelcomePage)
{
    QWidget dono;
    dono.show();
    // A message of blanks alone is replaced by the standard text.
    showProgress(&dono, QStringLiteral("  "));
    ASSERT_NE(ProgressoTrocoSimples(), nullptr);
    EXPECT_EQ(ProgressoTrocoSimples()->lblMensagem->text(),
              QStringLiteral("Aguarde, processando requisição..."));
    EXPECT_EQ(ProgressoTrocoSimples()->size(), QSize(281, 163));
    EXPECT_FALSE(dono.isEnabled());
    updateMessage(QStringLiteral("Consultando..."));
    EXPECT_EQ(ProgressoTrocoSimples()->lblMensagem->text(), QStringLiteral("Consultando..."));
    // Takes the same owner as showProgress, which disabled it; closing enables it again.
    closeProgress(&dono);
    EXPECT_EQ(ProgressoTrocoSimples(), nullptr);
    EXPECT_TRUE(dono.isEnabled());

    InstalaFormulariosTrocoSimples();
    // The form is created by its class name with no connection passed in, so the global one is set
    // for the creation and cleared straight after.
    shared::ConexaoPrincipal = &conexao();
    // Created without a parent, so the pointer here owns the window and deletes it.
    std::unique_ptr<QWidget> w(shared::CriaFormulario(QStringLiteral("TfrmTrocoFacilPrincipal"), nullptr));
    shared::ConexaoPrincipal = nullptr;
    auto *p = qobject_cast<TfrmTrocoFacilPrincipal *>(w.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Troco Simples"));
    // the pages' addresses are not set here: their links are disabled
    EXPECT_FALSE(p->lblSaibaMais->isEnabled());
    EXPECT_FALSE(p->lblCadastro->isEnabled());
    EXPECT_TRUE(p->lblLogin->isEnabled());
    p->show();
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    // The same installation call also registers the login window under its class name.
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TfrmTrocoFacilLogin")));
}

} // namespace
