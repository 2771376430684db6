/*
 * Opens the finance reports from the menus of the browse windows and checks which form appears and
 * what it was handed. A shared helper prepares the application, database, report forms and browse
 * context; each test then builds a browse for a module and triggers its menu items. The forms are
 * modal, so a zero timer queued before the trigger runs inside the form's own event loop, reads
 * its class name or properties into local variables and closes it. Control then returns to the
 * test, which compares those values.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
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

namespace {

// The day of the management report loaded, the forms installed, and the browse's context on that day with the
// till account.
ContextoBrowse preparaBrowse()
{
    // The order counts: the application comes before any widget, and the test database must be the
    // main one before rows are loaded into it and its connection goes into the context.
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaDiaGerencial(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    // A fixed "today" keeps the results independent of the day the tests run.
    c.hoje = [] { return rel::kHojeContas; };
    c.iContaIntegracaoCAIXA = rel::kContaCaixa;
    return c;
}

} // namespace

TEST(BrowseRelatoriosFinanceiros, ItensDosModulosAbremOsFormularios)
{
    const ContextoBrowse c = preparaBrowse();
    const struct
    {
        const char *modulo, *item, *classe, *titulo;
        int conta; // the till account the form got (-1: none asked)
    } casos[] = {
        {"CTASRECEBER", "ResumodeContasaReceber1", "tavil::backoffice::TformRelResumoContasReceberFast",
         "Resumo de Contas à Receber", -1},
        {"CTASPAGAR", "ResumodeContasaPagar1", "tavil::backoffice::TformRelResumoContasPagarFast",
         "Resumo de Contas à Pagar", -1},
        {"MOVDIARIO", "mniRelGerencialHoje", "tavil::backoffice::TformRelGerencialHojeFast",
         "Gerencial de Hoje...", rel::kContaCaixa},
        {"CAIXA", "mniRelGerencialHoje", "tavil::backoffice::TformRelGerencialHojeFast",
         "Gerencial de Hoje...", rel::kContaCaixa},
    };
    for (const auto &caso : casos) {
        TFormBrowse janela(QLatin1String(caso.modulo), c);
        janela.resize(1200, 640);
        janela.FormShow();
        // value() gives null for a name that is not in the menu, so the assertion below must stop
        // the test before the action is used; its message lists the names that do exist.
        QAction *a = janela.ItensMenu.value(QLatin1String(caso.item));
        ASSERT_TRUE(a) << caso.modulo << " " << caso.item << " "
                       << QStringList(janela.ItensMenu.keys()).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(a->isEnabled());
        EXPECT_EQ(a->text(), QString::fromUtf8(caso.titulo));
        QString aberto;
        int conta = -1;
        // Must be queued before trigger(), which blocks until the form closes. If no form opens,
        // aberto stays empty and the class comparison fails.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(w->metaObject()->className());
                // property() gives an invalid variant for an unknown name, and toInt() would turn
                // that into 0; checking isValid() keeps -1 for forms that take no till account.
                conta = w->property("iContaCaixa").isValid() ? w->property("iContaCaixa").toInt() : -1;
                // Closing the form ends its modal loop, which lets trigger() return.
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(aberto, QLatin1String(caso.classe));
        EXPECT_EQ(conta, caso.conta) << caso.item;
    }
}

// The day report must open on the date of the browse's current row, not on today's date from the
// context, and the menu caption must name that same date.
TEST(BrowseRelatoriosFinanceiros, CaixaDoDiaLevaODiaDaLinhaAtual)
{
    const ContextoBrowse c = preparaBrowse();
    TFormBrowse janela(QStringLiteral("CAIXA"), c);
    janela.resize(1200, 640);
    janela.FormShow();
    QAction *a = janela.ItensMenu.value(QStringLiteral("mniRelCaixaDiaFast"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(janela.cdsModulo.active());
    ASSERT_FALSE(janela.cdsModulo.isEmpty());
    const QDate esperado = janela.cdsModulo.fieldByName(QStringLiteral("DT_MOVTO")).asDate();
    // Emitted by hand to run what is connected to the menu's opening without popping it up.
    Q_EMIT janela.MenuRelatorios->aboutToShow();
    EXPECT_EQ(a->text(), QStringLiteral("Caixa do Dia ") + esperado.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(a->isEnabled());
    QDate dia;
    int conta = -1;
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            dia = w->property("dtDia").toDate();
            conta = w->property("iContaCaixa").toInt();
            w->close();
        }
    });
    a->trigger();
    EXPECT_EQ(dia, esperado);
    EXPECT_EQ(conta, rel::kContaCaixa);
    // "Fluxo de Caixa": the last row's running balance
    QAction *fluxo = janela.ItensMenu.value(QStringLiteral("mniRelFluxoCaixaFast"));
    ASSERT_TRUE(fluxo);
    // Stays at -1 if no form opens, so a missing form is not mistaken for a zero balance.
    double saldo = -1;
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            saldo = w->property("cSaldoCaixa").toDouble();
            w->close();
        }
    });
    fluxo->trigger();
    // The cursor moves to the last row only after the form has closed, so the form cannot owe its
    // balance to this test having placed the cursor there.
    janela.cdsModulo.last();
    EXPECT_EQ(saldo, janela.cdsModulo.fieldByName(QStringLiteral("SALDO")).asFloat());
}

// Checks the class for each module and item pair and, where a property is named, what the browse
// put in it. An empty property name means that only the class is compared. The same renegotiation
// form serves three modules, told apart by Fidcliente and tipoConta.
TEST(BrowseRelatoriosFinanceiros, CreditoCashbackERenegociacaoDosModulos)
{
    const ContextoBrowse c = preparaBrowse();
    const struct
    {
        const char *modulo, *item, *classe, *propriedade;
    } casos[] = {
        {"CLIENTES", "mniRelControleCredito", "tavil::backoffice::TfmRelCreditoCliente", "identificadores"},
        {"CLIENTES", "mniRelControleCashback", "tavil::backoffice::TfrmRelCashbackCli", "identificadores"},
        {"CLIENTES", "Renegociao1", "tavil::backoffice::TformRelResumoRenegociacao", "Fidcliente"},
        {"CTASRECEBER", "mniRelRenegociacao", "tavil::backoffice::TformRelResumoRenegociacao", "Fidcliente"},
        {"CTASRECEBER", "mniRelResumoCredAdiantados", "tavil::backoffice::TformRelResumoCredAdiantados", ""},
        {"CTASPAGAR", "mniRelRenegociacao", "tavil::backoffice::TformRelResumoRenegociacao", "tipoConta"},
        {"CTASRECEBER", "mniRelReceberAgrupadoCliente",
         "tavil::backoffice::TfrmRelContasReceberAgrupadoCliente", "identificadores"},
        {"CTASRECEBER", "mniRelContasBaixadas", "tavil::backoffice::TFormRelContasBaixadas", ""},
        {"CTASRECEBER", "mniRelCobrancasFast", "tavil::backoffice::TformRelCobrancasFast", "identificadores"},
        {"CTASRECEBER", "mniRelInadimplenciaFast", "tavil::backoffice::TformRelInadimplenciaFast", ""},
        {"CTASPAGAR", "mniRelContasBaixadas", "tavil::backoffice::TFormRelContasBaixadas", ""},
    };
    for (const auto &caso : casos) {
        TFormBrowse janela(QLatin1String(caso.modulo), c);
        janela.resize(1200, 640);
        janela.FormShow();
        QAction *a = janela.ItensMenu.value(QLatin1String(caso.item));
        ASSERT_TRUE(a) << caso.modulo << " " << caso.item;
        EXPECT_TRUE(a->isEnabled());
        QString aberto;
        QVariant valor;
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(w->metaObject()->className());
                // Tests the first character, so an empty name skips the read and leaves valor
                // invalid.
                if (*caso.propriedade)
                    valor = w->property(caso.propriedade);
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(aberto, QLatin1String(caso.classe)) << caso.modulo << " " << caso.item;
        const QString p = QLatin1String(caso.propriedade);
        if (p == QLatin1String("identificadores")) {
            // every listed customer (receivable)
            const QString campo = QLatin1String(caso.modulo) == QLatin1String("CLIENTES")
                                      ? QStringLiteral("ID_CLIENTE")
                                      : QStringLiteral("ID_CTAREC");
            QVariantList esperado;
            // Brings in the rows not yet fetched, so that recordCount() covers the whole list. It
            // runs after the form was opened, so the form's list had to be complete without this
            // help.
            janela.cdsModulo.fetchAll();
            for (int r = 0; r < janela.cdsModulo.recordCount(); ++r)
                esperado << janela.cdsModulo.valueAt(r, janela.cdsModulo.findField(campo)->index()).toInt();
            // Without this, two empty lists would compare as equal and prove nothing.
            EXPECT_FALSE(esperado.isEmpty());
            // List equality also checks the order: the ids must come in the order of the browse's
            // rows.
            EXPECT_EQ(valor.toList(), esperado);
        } else if (p == QLatin1String("Fidcliente")) {
            // the customers browse hands its current customer; the receivables browse every customer
            EXPECT_EQ(valor.toInt() > 0, QLatin1String(caso.modulo) == QLatin1String("CLIENTES"))
                << caso.modulo;
        } else if (p == QLatin1String("tipoConta")) {
            // The payables browse passes 1.
            EXPECT_EQ(valor.toInt(), 1);
        }
    }
}
