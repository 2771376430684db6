/*
 * Opens browse windows for several modules and checks that their report items lead to the right
 * forms, loaded with what the browse is showing. A menu action is triggered while a queued timer
 * inspects and closes the modal form it opens, so the test runs without a user. The database, the
 * deliveries and the commercial reports are set up once at the top, and the windows that follow
 * depend on that setup.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
#include "platform/db/query.h"
#include "backoffice/reports/commercial/ui/rel_entregas_forms.h"
#include "commercial_fixtures.h"
#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

ContextoBrowse contexto()
{
    // The connection pointer is read at the time of the call, so the test database has to be made
    // the main one first. Today is pinned to the last day of the loaded month, which keeps the
    // result independent of the clock.
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;
    c.hoje = [] { return QDate(2024, 3, 31); };
    return c;
}

// Triggers the item and returns the properties of the modal form it opened (closed at once).
QVariantMap abre(TFormBrowse &janela, const char *item, const QStringList &propriedades)
{
    QVariantMap visto;
    // The timer is queued before the trigger because opening a modal form blocks inside its own
    // event loop. The callback runs in that loop, reads the form and closes it, which lets
    // trigger() return; queued afterwards, it would never get the chance.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        visto.insert(QStringLiteral("#classe"), QString::fromLatin1(w->metaObject()->className()));
        // An unknown property name gives an invalid QVariant, which later reads as 0, false or an
        // empty list. The values must be copied here, while the form is still open.
        for (const QString &p : propriedades)
            visto.insert(p, w->property(p.toUtf8().constData()));
        w->close();
    });
    QAction *a = janela.ItensMenu.value(QLatin1String(item));
    if (!a)
        return {{QStringLiteral("#sem item"), true}};
    a->trigger();
    return visto;
}

TEST(BrowseRelatoriosComerciais, OsItensAbremOsFormulariosComOQueOBrowseLista)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaEntregasMes();
    // Installed before the first window is built, since the tests below look for the report items
    // in windows that already exist.
    InstalaRelatoriosComerciais();
    {
        TFormBrowse vendas(QStringLiteral("NFVENDA"), contexto());
        vendas.resize(1200, 640);
        vendas.FormShow();
        ASSERT_TRUE(vendas.cdsModulo.active());
        // Positions the browse on invoice 1; the form is then expected to receive that record's
        // carrier 50, number 1001 and id 1.
        ASSERT_TRUE(vendas.cdsModulo.locate(QStringLiteral("ID_NFVENDA"), 1));
        const QVariantMap p = abre(
            vendas, "mniRelEntregas",
            {QStringLiteral("iTransportador"), QStringLiteral("sNFNumero"), QStringLiteral("iIDNFVenda")});
        EXPECT_EQ(p.value(QStringLiteral("#classe")).toString(),
                  QStringLiteral("tavil::backoffice::TformRelEntregasFast"));
        EXPECT_EQ(p.value(QStringLiteral("iTransportador")).toInt(), 50);
        EXPECT_EQ(p.value(QStringLiteral("sNFNumero")).toString(), QStringLiteral("1001"));
        EXPECT_EQ(p.value(QStringLiteral("iIDNFVenda")).toInt(), 1);
        for (const char *item : {"mniRelRomaneioCargas", "mniRelComissoesVendas"})
            EXPECT_TRUE(vendas.ItensMenu.contains(QLatin1String(item))) << item;
    }
    {
        // "Visualizar" (for a user of the module's full profile): the current invoice's sheet
        platform::db::Query perfil(*shared::ConexaoPrincipal,
                                   QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, "
                                                  "ID_MODULO, NIVEL_1) values (1, :M, '11100000') "
                                                  "matching (ID_FUNCIONARIO, ID_MODULO)"));
        // The number comes from the module table, so the permission row matches the module being
        // opened, and employee 1 is the one contexto() logs in. Updating or inserting by employee
        // and module lets the test run again on the same database.
        perfil.param(QStringLiteral("M")).setInteger(ModuloBrowsePorNome(QStringLiteral("NFVENDA"))->numero);
        perfil.execute();
        TFormBrowse vendas(QStringLiteral("NFVENDA"), contexto());
        vendas.resize(1200, 640);
        vendas.FormShow();
        ASSERT_TRUE(vendas.cdsModulo.locate(QStringLiteral("ID_NFVENDA"), 9));
        ASSERT_TRUE(vendas.MenuItemVisualizar->isEnabled());
        QVariantMap visto;
        // The same timer technique as in abre(), written out because this action is a member of
        // the window and is not looked up in ItensMenu.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                visto.insert(QStringLiteral("#classe"), QString::fromLatin1(w->metaObject()->className()));
                visto.insert(QStringLiteral("iIDNFVenda"), w->property("iIDNFVenda"));
                w->close();
            }
        });
        vendas.MenuItemVisualizar->trigger();
        EXPECT_EQ(visto.value(QStringLiteral("#classe")).toString(),
                  QStringLiteral("tavil::backoffice::TformRelNFVendaFichaFast"));
        EXPECT_EQ(visto.value(QStringLiteral("iIDNFVenda")).toInt(), 9);
    }
    {
        // a module whose sheet is not installed here keeps "Visualizar" disabled with the not-yet hint
        TFormBrowse fornecedores(QStringLiteral("FORNECEDORES"), contexto());
        fornecedores.FormShow();
        // FichaDoModulo still names a sheet class for FORNECEDORES, so the disabled action does
        // not mean that the module lacks a sheet. CAIXA is the different case, where the class
        // name itself is empty.
        EXPECT_FALSE(fornecedores.MenuItemVisualizar->isEnabled());
        EXPECT_EQ(FichaDoModulo(QStringLiteral("FORNECEDORES")).classe, QStringLiteral("TformRelFornecedorFichaFast"));
        EXPECT_EQ(FichaDoModulo(QStringLiteral("ESTOQUE")).classe, QStringLiteral("TformRelMovItemFast"));
        EXPECT_TRUE(FichaDoModulo(QStringLiteral("CAIXA")).classe.isEmpty());
    }
    {
        TFormBrowse clientes(QStringLiteral("CLIENTES"), contexto());
        clientes.resize(1200, 640);
        clientes.FormShow();
        const QVariantMap p = abre(clientes, "mniRelCurvaABCClientes", {QStringLiteral("identificadores")});
        EXPECT_EQ(p.value(QStringLiteral("#classe")).toString(),
                  QStringLiteral("tavil::backoffice::TformRelCurvaABCClientesFast"));
        // The form gets the ids of the listed customers, so the list must not be empty while the
        // browse shows records.
        EXPECT_FALSE(p.value(QStringLiteral("identificadores")).toList().isEmpty());
        EXPECT_TRUE(clientes.ItensMenu.contains(QStringLiteral("mniRelVendasPorClienteFast")));
    }
    {
        TFormBrowse estoque(QStringLiteral("ESTOQUE"), contexto());
        estoque.resize(1200, 640);
        estoque.FormShow();
        const QVariantMap p = abre(estoque, "mniRelPreVendas", {QStringLiteral("conferenciaVisivel")});
        EXPECT_FALSE(p.value(QStringLiteral("conferenciaVisivel")).toBool());
        EXPECT_EQ(p.value(QStringLiteral("#classe")).toString(),
                  QStringLiteral("tavil::backoffice::TformRelPreVendasFast"));
    }
    for (const auto &[modulo, itens] : std::vector<std::pair<const char *, QStringList>>{
             {"ESTOQUE", {"mniRelPedidos", "mniRelPreVendas", "mniRelOrcamentos", "mniRelCurvaABCEstoque"}},
             {"FORNECEDORES", {"mniRelCurvaABCFornecedoresFast"}},
             {"FUNCIONARIOS", {"RankingdosVendedores1", "mniRelComissoesFuncionarios"}}}) {
        // FormShow is not called for these windows, so their items have to be in ItensMenu once
        // construction ends.
        TFormBrowse janela(QLatin1String(modulo), contexto());
        for (const QString &item : itens)
            EXPECT_TRUE(janela.ItensMenu.contains(item)) << modulo << " " << item.toStdString();
    }
}

} // namespace
