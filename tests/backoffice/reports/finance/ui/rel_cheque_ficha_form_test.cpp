/*
 * Checks the cheque sheet in two stages on one test database: first opened from the cheque list,
 * to see that the list hands over its current cheque, then created directly, to see what the
 * report receives. The fixture and the update of the magnetic strip run before either window is
 * shown. In the first stage a timer inspects and closes the modal window; in the second the
 * counter previas tells whether a report came out.
 */
#include "backoffice/reports/finance/ui/rel_cheque_ficha_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormChequeFicha, VisualizarDaListaDeChequesAbreAFichaDoChequeAtual)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaDiaGerencial(*shared::ConexaoPrincipal);
    platform::db::Query(*shared::ConexaoPrincipal,
                        QStringLiteral("update TB_CTAREC_CHEQUE set CMC7 = '104056780010003215123456789012', "
                                       "VLR_CHEQUE = VALOR where ID_CHEQUE = 1"))
        .execute();
    InstalaRelatoriosFinanceiros();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    c.hoje = [] { return rel::kHojeContas; };
    TFormBrowse janela(QStringLiteral("CHEQUESPRE"), c);
    janela.resize(1200, 640);
    janela.FormShow();
    ASSERT_TRUE(janela.cdsModulo.active());
    ASSERT_FALSE(janela.cdsModulo.isEmpty());
    // an employee with the full profile of the module
    janela.FPermissaoUsuario = QStringLiteral("11100000");
    // Assigning the permission string does not refresh the menu by itself; this call applies it,
    // and the view action is checked just after.
    janela.AplicaPermissoes();
    EXPECT_TRUE(janela.MenuItemVisualizar->isEnabled());
    const int atual = janela.cdsModulo.fieldByName(QStringLiteral("ID_CHEQUE")).asInteger();
    QString aberto;
    int cheque = 0;
    // The timer is queued before trigger() because the modal window holds that call until it is
    // closed. If no modal window comes up, aberto stays empty and the class name comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            aberto = QString::fromLatin1(w->metaObject()->className());
            cheque = w->property("iIDCheque").toInt();
            w->close();
        }
    });
    janela.MenuItemVisualizar->trigger();
    EXPECT_EQ(aberto, QStringLiteral("tavil::backoffice::TformRelChequeFichaFast"));
    EXPECT_EQ(cheque, atual);

    rel::SemPrevia<TformRelChequeFichaFast> ficha(nullptr, shared::ConexaoPrincipal);
    ficha.setProperty("iIDCheque", 1);
    ASSERT_TRUE(test::showActive(&ficha));
    EXPECT_EQ(ficha.windowTitle(), QString::fromUtf8("Dados do Cheque Pré-Datado"));
    ficha.btnVisualizar->setFocus();
    QTest::keyClick(ficha.btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(ficha.previas, 1);
    ASSERT_EQ(ficha.Dados.cheque->rowCount(), 1);
    EXPECT_EQ(rel::valor(*ficha.Dados.cheque, 0, "NUM_CHEQUE"), QStringLiteral("000101"));
    // The strip set above starts with 104, the expected bank, and its digits 21 to 29 are
    // 345678901, the expected account.
    EXPECT_EQ(ficha.frxReportPrincipal->variable(QStringLiteral("Conta")).toString(), QStringLiteral("345678901"));
    EXPECT_EQ(ficha.frxReportPrincipal->variable(QStringLiteral("Banco")).toString(), QStringLiteral("104"));
}
