/*
 * Checks the agreements report as opened from the customer list, which asks for every agreement,
 * and then on its own for agreement 1. The printed part goes from a month with accounts to one
 * that has items only, where the outcome depends on the item box: clear, it raises a message;
 * ticked, it prints.
 */
#include "backoffice/reports/finance/ui/rel_convenios_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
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
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormConvenios, DosClientesEDeUmConvenioComESemItens)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    // This loader takes no connection argument, so the test database is made the main one before
    // it is called.
    rel::CarregaConvenios();
    InstalaRelatoriosFinanceiros();
    auto hook = test::RecordingMessageHook::install();
    {
        // the customer list's "Convênios": every agreement
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = 1;
        c.hoje = [] { return rel::kHojeContas; };
        TFormBrowse janela(QStringLiteral("CLIENTES"), c);
        janela.resize(1200, 640);
        janela.FormShow();
        QAction *a = janela.ItensMenu.value(QStringLiteral("RelConvenios"));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        QString aberto, selecao;
        // The lambda runs inside the modal window opened by trigger(), so it has to be waiting
        // before that call. It also closes the window, without which the test would not go on.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(w->metaObject()->className());
                selecao = w->property("sIDConvenio").toString();
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(aberto, QStringLiteral("tavil::backoffice::TformRelConveniosFast"));
        EXPECT_EQ(selecao, QStringLiteral("> 0"));
    }
    rel::SemPrevia<TformRelConveniosFast> f(nullptr, shared::ConexaoPrincipal);
    // The property carries a comparison with its operator and not a plain id: the list sends "> 0"
    // for every agreement, and " = 1" here narrows it to one.
    f.setProperty("sIDConvenio", QStringLiteral(" = 1"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Relatório de Convênios"));
    EXPECT_FALSE(f.chbxItens->isChecked());
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(rel::Linhas(*f.Dados.contas, {"NOME", "DOCUMENTO"}), "MARIA SILVA|DOC4");
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bItens")).toBool());
    test::saveScreenshot(&f, QStringLiteral("financereports_convenios"));
    // April: items only; without "Discriminado item por item" nothing to show
    f.dtpInicial->setDate(QDate(2024, 4, 1));
    f.dtpFinal->setDate(QDate(2024, 4, 30));
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QString::fromUtf8("Não há dados para exibir.\rVerifique os dados e tente novamente.")});
    EXPECT_EQ(f.previas, 1);
    // Cleared so that the text printed by the next check, should it fail, comes from the second
    // April print and not from the first.
    hook->clear();
    QTest::mouseClick(f.chbxItens, Qt::LeftButton, {}, QPoint(8, f.chbxItens->height() / 2));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2) << hook->texts().join(u'\n').toStdString();
    // The accounts table is empty and the report still comes out, because with the box ticked the
    // rows of the item table are enough.
    EXPECT_EQ(f.Dados.contas->rowCount(), 0);
    EXPECT_EQ(rel::Linhas(*f.Dados.itens, {"NOME", "NUMERO"}), "MARIA SILVA|1005");
}
