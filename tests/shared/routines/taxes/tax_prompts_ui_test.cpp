/*
 * Drives the real Qt dialogs behind the tax prompts, in place of the scripted ones. A dialog
 * blocks its caller, so each test first arms a timer that will act on it, then calls the routine
 * that opens it.
 */
#include "taxes_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/taxes/ui/tax_prompts_ui.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::test {
namespace {

QApplication &app()
{
    // QApplication keeps a reference to argc and uses argv for its whole life, so these must be
    // static, not locals of the first call.
    static int argc = 1;
    static char nome[] = "test_shared_routines_taxes";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Runs `acao` on the modal dialog once it is shown.
void quandoModal(std::function<void(QWidget *)> acao)
{
    // The timer ticks inside the dialog's own event loop, which is why it must be started before
    // the blocking call.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action, whose simulated input may process events and let another tick
        // run it twice. Deletion is deferred because the timer is still emitting.
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

class TaxPromptsUiTest : public TaxesTest
{
protected:
    void SetUp() override
    {
        app();
        TaxesTest::SetUp();
        // Must follow the base SetUp, which would otherwise put its scripted prompts over these
        // dialogs.
        shared::InstalaGanchosTributos();
    }
    void TearDown() override
    {
        // The base TearDown restores only the text prompt and the wait notice.
        shared::setSenhaSupervisorTributos({});
        TaxesTest::TearDown();
    }
};

TEST_F(TaxPromptsUiTest, SimplesRateTypedInTheTextPrompt)
{
    quandoModal([](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Informe a nova Alíquota de ICMS"));
        EXPECT_TRUE(d->findChild<QLabel *>(QStringLiteral("lblPergunta"))
                        ->text()
                        .startsWith(QStringLiteral("Alíquota de ICMS do Simples Nacional \npara o mês de ")));
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("edtResposta")), QStringLiteral("2,5"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, true), platform::Currency::fromDouble(2.5));

    quandoModal([](QWidget *d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("edtResposta")), QStringLiteral("9"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Escape discards the typed 9: the maximum below would be 9 if it had been stored.
    EXPECT_EQ(shared::AliquotaICMSSimplesMes(nullptr, true), platform::Currency());
    EXPECT_EQ(le(QStringLiteral("select max(ALIQUOTA) from TB_ICMS_SIMPLES")), QStringLiteral("2.5"));
}

TEST_F(TaxPromptsUiTest, WaitPopupShownAndClosed)
{
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, atualizando tabelas de alíquotas..."));
    // Asserted because the next check dereferences the pointer, which closing the popup clears
    // again.
    ASSERT_TRUE(shared::uFuncoesKv::FormAguarde);
    EXPECT_EQ(shared::uFuncoesKv::FormAguarde->lblProgresso->text(),
              QStringLiteral("Aguarde, atualizando tabelas de alíquotas..."));
    shared::MostraAguardeTributos(false);
    EXPECT_FALSE(shared::uFuncoesKv::FormAguarde);
}

} // namespace
} // namespace tavil::test
