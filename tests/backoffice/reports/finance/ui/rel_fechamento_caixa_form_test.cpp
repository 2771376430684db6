/*
 * Exercises the cash closing report from the cash module's menu and then on its own. The window is
 * printed three times: a month without movement, which must give a message and no preview, then
 * one day with every register, then three days with a single register. The dates, boxes and
 * register stay as the previous print left them, so the order of the steps matters.
 */
#include "backoffice/reports/finance/ui/rel_fechamento_caixa_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "finance_test_support.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormFechamentoCaixa, DoModuloCaixaComCaixaMotivosETotalizador)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaFechamentosPdv(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    auto hook = test::RecordingMessageHook::install();
    {
        // the cash module's "Fechamento de Caixa" opens it
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = 1;
        c.hoje = [] { return rel::kHojeContas; };
        // Besides the connection, the employee and the day, the context of the CAIXA list carries
        // the fixture's cash account.
        c.iContaIntegracaoCAIXA = rel::kContaCaixa;
        TFormBrowse janela(QStringLiteral("CAIXA"), c);
        janela.resize(1200, 640);
        janela.FormShow();
        QAction *a = janela.ItensMenu.value(QStringLiteral("FechamentodeCaixa1"));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->text(), QStringLiteral("Fechamento de Caixa"));
        QString aberto;
        // The timer fires once the modal window runs its own event loop, which happens inside
        // trigger(). The window is closed there, so that trigger() can return and the class name
        // can be compared.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(aberto, QStringLiteral("tavil::backoffice::TfrmRelFechamentoCaixaFast"));
    }

    rel::SemPrevia<TfrmRelFechamentoCaixaFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Fechamento de Caixa"));
    EXPECT_EQ(f.LabelDataInicial->text(), QStringLiteral("Período de :"));
    EXPECT_EQ(f.dtpInicial->date(), f.dtpFinal->date()); // both today
    ASSERT_EQ(f.cbCaixas->count(), 5); // and register 1234 of the store month
    EXPECT_EQ(f.cbCaixas->currentText(), QStringLiteral("TODOS"));
    // Register 2 is picked by position further down, so this pins the entry at index 2 to that
    // register.
    EXPECT_EQ(f.cbCaixas->itemText(2), QStringLiteral("2"));
    EXPECT_FALSE(f.cbMotivo->isChecked());
    EXPECT_FALSE(f.cbTotalizar->isChecked());
    // an empty period: the message and no report
    f.dtpInicial->setDate(QDate(2024, 4, 1));
    f.dtpFinal->setDate(QDate(2024, 4, 30));
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("Não houve movimentação neste período.")});
    // Zero shows that the message replaced the report and did not just come along with it.
    EXPECT_EQ(f.previas, 0);
    // Without this the message of the empty month would still be listed if the next print failed.
    hook->clear();
    // the 10th of March, every register, with the reasons and the totals
    f.dtpInicial->setDate(QDate(2024, 3, 10));
    f.dtpFinal->setDate(QDate(2024, 3, 10));
    QTest::mouseClick(f.cbMotivo, Qt::LeftButton, {}, QPoint(8, f.cbMotivo->height() / 2));
    QTest::mouseClick(f.cbTotalizar, Qt::LeftButton, {}, QPoint(8, f.cbTotalizar->height() / 2));
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    // Each row is joined with bars and the rows with line breaks, so values, decimals and order
    // are compared at once. Movement 10 comes before movement 3 and has a cash difference of
    // -10.00, which keeps its sign.
    EXPECT_EQ(rel::Linhas(*f.Dados.movimentos, {"ID_PDV_MOV", "DIF_DINHEIRO", "DIF_CREDITO"}),
              "10|-10.00|0.00\n3|0.00|0.00");
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bMotivo")).toBool());
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bTotalizar")).toBool());
    test::saveScreenshot(&f, QStringLiteral("financereports_fechamento_caixa"));
    // register 2 alone over three days
    f.dtpFinal->setDate(QDate(2024, 3, 12));
    // The start date is still 10 March, so the period is the 10th to the 12th. Choosing the
    // register leaves movement 11 alone, and movements 10 and 3 from the print before are gone.
    f.cbCaixas->setCurrentIndex(2);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(rel::Linhas(*f.Dados.movimentos, {"ID_PDV_MOV"}), "11");
}
