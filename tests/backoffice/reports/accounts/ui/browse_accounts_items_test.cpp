/*
 * Opens the browse window of several modules and checks that its actions lead to the right report
 * form with the right data. Each case builds a TFormBrowse, shows it and triggers one action,
 * which holds the test until the modal report closes. A timer started beforehand therefore does
 * the looking: it waits for the report form, copies its class name and properties into local
 * variables and closes it. The assertions run afterwards on those copies, against the row that is
 * current in the browse.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "accounts_fixtures.h"
#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(BrowseRelatoriosContabeis, ItensDosModulosAbremOsFormularios)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaListagensMes(*shared::ConexaoPrincipal);
    // The report forms are installed before the loop builds any window, so the menu items
    // triggered below have a form to open.
    InstalaRelatoriosContabeis();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    // Pins "today" inside the fixture's month, so the result does not depend on the day the test
    // runs.
    c.hoje = [] { return QDate(2024, 3, 20); };
    const struct
    {
        // The class column holds the namespace-qualified name because that is what Qt's
        // meta-object reports. The same class may appear under two modules, as the discount totals
        // form does for FUNCIONARIOS and DESCONTOS.
        const char *modulo, *item, *classe, *titulo;
    } casos[] = {
        {"MOVDIARIO", "mniRelBalanceteFast", "tavil::backoffice::TformRelBalanceteFast",
         "Balancete - Por Período"},
        {"MOVDIARIO", "BalanceteCentrodeCustos1", "tavil::backoffice::TformRelBalanceteCCFast",
         "Balancete - Centro de Custos"},
        {"MOVDIARIO", "mniRelMovDiarioFast", "tavil::backoffice::TformRelMovDiarioFast", "Movimento Diário"},
        {"MOVDIARIO", "mniRelPlanoContasFast", "tavil::backoffice::TformRelPlanodeContasFast",
         "Plano de Contas - Resumido"},
        {"MOVDIARIO", "mniRelResultados", "tavil::backoffice::TformRelResultados", "Resultados"},
        {"MOVDIARIO", "mniRelMovimentoPorConta", "tavil::backoffice::TformRelMovimentoPorConta",
         "Movimento por Conta"},
        {"CTASPAGAR", "mniRelPagamentosFast", "tavil::backoffice::TformRelPagamentosFast", "Pagamentos"},
        {"CTASPAGAR", "mniRelContasPagarPlanoContasFast",
         "tavil::backoffice::TformRelContasPagarPlanoContasFast", "Plano de Contas"},
        {"CTASRECEBER", "mniRelContasReceberPlanoContasFast",
         "tavil::backoffice::TformRelContasReceberPlanoContasFast", "Plano de Contas"},
        {"CTASPAGAR", "mniRelPlanoContasPagarReceber", "tavil::backoffice::TformRelPlanoContas_Pagar_Receber",
         "Contas a Receber / Pagar por Plano de Contas"},
        {"NFVENDA", "mniRelNotasCanceladasFast", "tavil::backoffice::TformRelNotasCanceladasFast",
         "Notas Fiscais Canceladas"},
        {"NFVENDA", "mniRelCorrelacaoNSUFast", "tavil::backoffice::TformRelCorrelacaoNSUFast", "Correlação"},
        {"CLIENTES", "Aniversariantes1", "tavil::backoffice::TFormRelAniversariantesFast", "Aniversariantes"},
        {"ESTOQUE", "Alteraodepreos1", "tavil::backoffice::TformRelAlteracaoPrecos", "Alteração de preços"},
        {"CTASRECEBER", "ContasRecebidasparcielamente1",
         "tavil::backoffice::TformRelRecebimentosParciaisFast", "Contas Recebidas parcialmente"},
        {"FUNCIONARIOS", "otalizaodeDescontosFast1", "tavil::backoffice::TformRelTotDescontoFuncFast",
         "Totalização de Salário/Descontos"},
        {"DESCONTOS", "mniRelTotDescontoFuncFastDescontos", "tavil::backoffice::TformRelTotDescontoFuncFast",
         "Totalização de Salário/Descontos"},
    };
    for (const auto &caso : casos) {
        // A new window for each case keeps filters, position and menu state from carrying over to
        // the next module.
        TFormBrowse janela(QLatin1String(caso.modulo), c);
        janela.resize(1200, 640);
        janela.FormShow();
        // An unknown name yields a null pointer here, so a missing menu item stops at the
        // assertion below with its module and name instead of being dereferenced.
        QAction *a = janela.ItensMenu.value(QLatin1String(caso.item));
        ASSERT_TRUE(a) << caso.modulo << " " << caso.item;
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->text(), QString::fromUtf8(caso.titulo));
        // Filled while the report is open, because the form may no longer exist when trigger()
        // returns.
        QString aberto;
        QVariant funcionario, linhas;
        // the report form once it is the modal window (a wait popup may come first while it loads)
        QTimer fecha;
        fecha.setInterval(10);
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            // With no modal window yet, or one of another kind, the handler returns and the timer
            // asks again 10 ms later.
            if (!w || !qobject_cast<shared::TformRelPadraoFast *>(w))
                return;
            // Goes through the object's own meta-object, so it names the concrete form and not the
            // base class used in the cast.
            aberto = QString::fromLatin1(w->metaObject()->className());
            funcionario = w->property("iIDFunc");
            linhas = w->property("linhasBrowse");
            // Closing the report ends its modal loop, and that is what lets trigger() return to
            // the test.
            w->close();
            fecha.stop();
        });
        // Must start before the trigger: while the report is modal no later line of this loop body
        // runs.
        fecha.start();
        a->trigger();
        // Also covers the case where no report appeared and the handler never stopped the timer.
        // The class name is then still empty and the next comparison fails.
        fecha.stop();
        EXPECT_EQ(aberto, QLatin1String(caso.classe));
        // the payables report works on the rows the browse lists
        if (QLatin1String(caso.item) == QLatin1String("mniRelPagamentosFast")) {
            // All rows are fetched before counting, so that the count covers the whole listing and
            // not just the part read so far.
            janela.cdsModulo.fetchAll();
            EXPECT_EQ(linhas.toList().size(), janela.cdsModulo.recordCount());
            // Without this check, two empty lists would agree at 0 and the comparison above would
            // pass with nothing tested.
            EXPECT_GT(janela.cdsModulo.recordCount(), 0);
        }
        // the employee of the current row (of the employee or of its discount)
        if (QLatin1String(caso.modulo) == QLatin1String("FUNCIONARIOS") ||
            QLatin1String(caso.modulo) == QLatin1String("DESCONTOS")) {
            // The field is read only when there is a current row. An empty listing gives 0, which
            // the last check rejects, so 0 equal to 0 cannot count as success.
            const int esperado =
                janela.cdsModulo.isEmpty()
                    ? 0
                    : janela.cdsModulo.fieldByName(QStringLiteral("ID_FUNCIONARIO")).asInteger();
            EXPECT_EQ(funcionario.toInt(), esperado) << caso.modulo;
            EXPECT_NE(esperado, 0) << caso.modulo << ": the fixture has rows";
        }
    }
}

// "Visualizar" (F4) of each module opens its record sheet with the key of the current row.
TEST(BrowseRelatoriosContabeis, VisualizarAbreAFichaDoModulo)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaFichaNFCompra(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    c.hoje = [] { return QDate(2024, 3, 20); };
    const struct
    {
        // The property is where the record sheet receives its key, and the field is the browse
        // column the key must come from.
        const char *modulo, *classe, *propriedade, *campo;
    } casos[] = {
        {"MOVDIARIO", "tavil::backoffice::TformRelMovDiarioFichaFast", "iIDMovDiario", "ID_MOVTO"},
        {"FUNCIONARIOS", "tavil::backoffice::TformRelFuncionarioFichaFast", "iIDFuncionario", "ID_FUNCIONARIO"},
        {"DESCONTOS", "tavil::backoffice::TformRelDescontoFuncFichaFast", "iIDFuncDesc", "ID_FUNDESC"},
        {"NFCOMPRA", "tavil::backoffice::TformRelNFCompraFichaFast", "iIDNFCompra", "ID_NFCOMPRA"},
    };
    for (const auto &caso : casos) {
        // a user of the module's full profile
        platform::db::Query perfil(*shared::ConexaoPrincipal,
                                   QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, "
                                                  "ID_MODULO, NIVEL_1) values (1, :M, '11100000') matching "
                                                  "(ID_FUNCIONARIO, ID_MODULO)"));
        // The rights are written before the window is built for the same employee, 1. Firebird's
        // "update or insert ... matching" overwrites an existing row for that employee and module,
        // so repeated runs do not pile up duplicates.
        perfil.param(QStringLiteral("M")).setInteger(ModuloBrowsePorNome(QLatin1String(caso.modulo))->numero);
        perfil.execute();
        TFormBrowse janela(QLatin1String(caso.modulo), c);
        janela.resize(1200, 640);
        janela.FormShow();
        ASSERT_TRUE(janela.MenuItemVisualizar->isEnabled()) << caso.modulo;
        // The key is read from the current row just below, so an empty listing has to end the test
        // here.
        ASSERT_FALSE(janela.cdsModulo.isEmpty()) << caso.modulo;
        // Taken before the trigger, so it is the key of the row that was current when the sheet
        // was requested.
        const int esperado = janela.cdsModulo.fieldByName(QLatin1String(caso.campo)).asInteger();
        QString aberto;
        int chave = 0;
        QTimer fecha;
        fecha.setInterval(10);
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !qobject_cast<shared::TformRelPadraoFast *>(w))
                return;
            aberto = QString::fromLatin1(w->metaObject()->className());
            // A property that does not exist converts to 0, which the final check on the key
            // refuses.
            chave = w->property(caso.propriedade).toInt();
            w->close();
            fecha.stop();
        });
        fecha.start();
        janela.MenuItemVisualizar->trigger();
        fecha.stop();
        EXPECT_EQ(aberto, QLatin1String(caso.classe)) << caso.modulo;
        EXPECT_EQ(chave, esperado) << caso.modulo;
        EXPECT_NE(chave, 0) << caso.modulo;
    }
}
