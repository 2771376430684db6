#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "accounts_fixtures.h"
#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(BrowseRelatoriosContabeis, ItensDosModulosAbremOsFormularios)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaPlanoContasMes(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    c.hoje = [] { return QDate(2024, 3, 20); };
    const struct
    {
        const char *modulo, *item, *classe, *titulo;
    } casos[] = {
        {"MOVDIARIO", "mniRelBalanceteFast", "tavil::backoffice::TformRelBalanceteFast",
         "Balancete - Por Período"},
        {"NFVENDA", "mniRelNotasCanceladasFast", "tavil::backoffice::TformRelNotasCanceladasFast",
         "Notas Fiscais Canceladas"},
        {"NFVENDA", "mniRelCorrelacaoNSUFast", "tavil::backoffice::TformRelCorrelacaoNSUFast", "Correlação"},
    };
    for (const auto &caso : casos) {
        TFormBrowse janela(QLatin1String(caso.modulo), c);
        janela.resize(1200, 640);
        janela.FormShow();
        QAction *a = janela.ItensMenu.value(QLatin1String(caso.item));
        ASSERT_TRUE(a) << caso.modulo << " " << caso.item;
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
