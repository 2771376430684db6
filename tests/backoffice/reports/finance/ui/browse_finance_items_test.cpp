#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "finance_fixtures.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(BrowseRelatoriosFinanceiros, ResumosNosMenusDasContasAbremOFormulario)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    c.hoje = [] { return rel::kHojeContas; };
    const struct
    {
        const char *modulo, *item, *classe, *titulo;
    } casos[] = {
        {"CTASRECEBER", "ResumodeContasaReceber1", "tavil::backoffice::TformRelResumoContasReceberFast",
         "Resumo de Contas à Receber"},
        {"CTASPAGAR", "ResumodeContasaPagar1", "tavil::backoffice::TformRelResumoContasPagarFast",
         "Resumo de Contas à Pagar"},
    };
    for (const auto &caso : casos) {
        TFormBrowse janela(QLatin1String(caso.modulo), c);
        janela.resize(1200, 640);
        janela.FormShow();
        QAction *a = janela.ItensMenu.value(QLatin1String(caso.item));
        ASSERT_TRUE(a) << caso.item;
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->text(), QString::fromUtf8(caso.titulo));
        QString aberto;
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(aberto, QLatin1String(caso.classe));
    }
}
