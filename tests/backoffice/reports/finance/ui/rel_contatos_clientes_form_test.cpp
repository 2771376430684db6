/*
 * Follows the contacts report from the customer list to its printed rows. The first block opens it
 * from the list's menu and reads back the customer, the name and the listed ids it was given; the
 * second part sets those properties by hand on a form that counts its previews. That form is then
 * printed for one customer, for the listed customers and for a month without contacts, all on the
 * same window, so each print starts from the choices left by the one before.
 */
#include "backoffice/reports/finance/ui/rel_contatos_clientes_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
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

TEST(FormContatosClientes, DaListaDeClientesComOClienteAtualEOsListados)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaDiaGerencial(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    auto hook = test::RecordingMessageHook::install();
    int cliente = 0;
    QString nome;
    QVariantList listados;
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = 1;
        // The list gets its current day from this function, which keeps it on the fixture's day
        // and not on the day the test runs.
        c.hoje = [] { return rel::kHojeContas; };
        TFormBrowse janela(QStringLiteral("CLIENTES"), c);
        janela.resize(1200, 640);
        janela.FormShow();
        QAction *a = janela.ItensMenu.value(QStringLiteral("mniRelContatosFast"));
        // value() gives a null pointer for a name that is not in the menu, so this stops the test
        // before the action is used.
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->text(), QStringLiteral("Contatos"));
        QString aberto;
        // Queued ahead of trigger(), which does not return while the modal window is open. The
        // values are copied out before close() because the window may not outlive the call.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(w->metaObject()->className());
                cliente = w->property("iIDCliente").toInt();
                nome = w->property("sNomeCliente").toString();
                listados = w->property("identificadores").toList();
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(aberto, QStringLiteral("tavil::backoffice::TformRelContatosClientesFast"));
        EXPECT_EQ(cliente, janela.cdsModulo.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(listados.isEmpty());
    }
    rel::SemPrevia<TformRelContatosClientesFast> f(nullptr, shared::ConexaoPrincipal);
    // The customer's name must be set before the window is shown, as it becomes the caption of the
    // first radio button.
    f.setProperty("iIDCliente", 2);
    f.setProperty("sNomeCliente", QStringLiteral("JOAO SOUZA"));
    f.setProperty("identificadores", QVariantList{1, 2});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contatos do Cliente"));
    EXPECT_EQ(f.rbSelecionado->text(), QStringLiteral("JOAO SOUZA"));
    EXPECT_TRUE(f.rbSelecionado->isChecked());
    EXPECT_TRUE(f.RadioButtonAgendados->isChecked());
    // from 30 days before the first day of the server's month to the server's date
    EXPECT_EQ(f.dtpInicial->date().addDays(30), QDate(f.dtpFinal->date().year(), f.dtpFinal->date().month(), 1));
    // The window starts with a period of its own: with a final date of 15 March 2024 it would
    // begin on 31 January. The fixture's month therefore has to be set after showing.
    f.dtpInicial->setDate(rel::kInicioMes);
    f.dtpFinal->setDate(rel::kFimMes);
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(rel::Linhas(*f.Contatos, {"ID_CONTATO"}), "3");
    // the listed customers, made contacts
    f.rbFiltrados->setChecked(true);
    // Both choices change before the next print, from the selected customer to the listed ones and
    // from scheduled to made, and the result moves from contact 3 to contact 2. setChecked() emits
    // toggled() but not clicked().
    f.RadioButtonEfetuados->setChecked(true);
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(rel::Linhas(*f.Contatos, {"ID_CONTATO"}), "2");
    test::saveScreenshot(&f, QStringLiteral("financereports_contatos_clientes"));
    // nothing in April
    f.dtpInicial->setDate(QDate(2024, 4, 1));
    f.dtpFinal->setDate(QDate(2024, 4, 30));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 2);
    // The two sentences are separated by a carriage return, which is part of the compared text.
    EXPECT_EQ(hook->texts(),
              QStringList{QString::fromUtf8("Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}
