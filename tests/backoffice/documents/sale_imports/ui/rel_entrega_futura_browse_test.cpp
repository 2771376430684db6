// The future-delivery report reached from the browse windows: the customers' "Entregas Futuras" hands over
// the current customer, the listed customers and the filter line; the stock module's opens it for every
// customer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/sale/ui/imports/rel_entrega_futura_cliente.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace {

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::backoffice::sale_imports;

// Drives the report from both ends: through the browse menus, and directly on its form. For the
// menu route, a helper triggers the action, reads what the modal report was given and closes it,
// returning a snapshot that the test compares with the browse's own data set. The direct route
// sets the same two dynamic properties by hand and checks which widgets become visible. Both tests
// need the application and the main test database set up first.
void executa(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Snapshot taken while the dialog is open, since the assertions run after it has closed.
struct Aberto
{
    QString classe;
    // Starts at -1 so that a report never read differs from the 0 expected of the stock module.
    int cliente = -1;
    QVariantList listados;
    bool opcaoFiltrados = false;
};

Aberto Dispara(TFormBrowse &janela, const char *item)
{
    Aberto r;
    QAction *a = janela.ItensMenu.value(QLatin1String(item));
    EXPECT_TRUE(a) << item;
    if (!a)
        return r;
    EXPECT_TRUE(a->isEnabled()) << item;
    EXPECT_EQ(a->text(), QStringLiteral("Entregas Futuras"));
    // Queued before the trigger because trigger() does not return while the modal dialog runs; the
    // dialog's own event loop fires this timer. Capturing r by reference relies on that, as r must
    // outlive the callback.
    QTimer::singleShot(0, [&r] {
        if (auto *w = qobject_cast<TformRelEntregaFuturaCliente *>(QApplication::activeModalWidget())) {
            r.classe = QString::fromLatin1(w->metaObject()->className());
            r.cliente = w->property("FID_ClienteSelec").toInt();
            r.listados = w->property("identificadores").toList();
            r.opcaoFiltrados = w->chbClientesFiltrados->isEnabled();
            w->close();
        } else if (QWidget *o = QApplication::activeModalWidget()) {
            // Another modal window is recorded by class and closed too, so the test fails on the
            // name instead of hanging.
            r.classe = QString::fromLatin1(o->metaObject()->className());
            o->close();
        }
    });
    a->trigger();
    return r;
}

} // namespace

TEST(RelEntregaFuturaBrowse, CustomersAndStockModulesOpenTheReport)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    // Clears rows left by a run that ended early: a failed ASSERT returns from the test and skips
    // the closing delete.
    executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE in (901, 902)"));
    executa(
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (901, 'ANA ENTREGA', 'A')"));
    executa(
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (902, 'BIA ENTREGA', 'A')"));
    InstalaRelatorioEntregaFutura();
    ContextoBrowse c;
    c.conexao = shared::ConexaoPrincipal;
    c.iFuncionarioLogado = 1;

    {
        TFormBrowse clientes(QStringLiteral("CLIENTES"), c);
        clientes.resize(1200, 640);
        clientes.FormShow();
        // All rows are fetched first so that the count and the expected list cover the whole
        // listing.
        clientes.cdsModulo.fetchAll();
        ASSERT_GT(clientes.cdsModulo.recordCount(), 0);
        QVariantList esperado;
        for (int r = 0; r < clientes.cdsModulo.recordCount(); ++r)
            esperado << clientes.cdsModulo
                            .valueAt(r, clientes.cdsModulo.findField(QStringLiteral("ID_CLIENTE"))->index())
                            .toInt();
        // Puts the cursor on a known row, whose ID must arrive as the selected customer.
        clientes.cdsModulo.first();
        const int atual = clientes.cdsModulo.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        const Aberto a = Dispara(clientes, "EntregasFuturas1");
        EXPECT_EQ(a.classe, QStringLiteral("tavil::backoffice::sale_imports::TformRelEntregaFuturaCliente"));
        EXPECT_EQ(a.cliente, atual);
        EXPECT_EQ(a.listados, esperado);
        EXPECT_TRUE(a.opcaoFiltrados);
    }
    {
        TFormBrowse estoque(QStringLiteral("ESTOQUE"), c);
        estoque.resize(1200, 640);
        estoque.FormShow();
        const Aberto a = Dispara(estoque, "EntregasFuturas2");
        EXPECT_EQ(a.classe, QStringLiteral("tavil::backoffice::sale_imports::TformRelEntregaFuturaCliente"));
        // 0 stands for no particular customer, and with an empty list the filtered-customers box
        // stays disabled.
        EXPECT_EQ(a.cliente, 0);
        EXPECT_TRUE(a.listados.isEmpty());
        EXPECT_FALSE(a.opcaoFiltrados);
    }
    executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE in (901, 902)"));
}

// With the browse's customers, ticking "Considerar clientes filtrados" shows the period and the information
// button; "Detalhado" then leaves the button as it was.
TEST(RelEntregaFuturaBrowse, FilteredCustomersShowThePeriodAndTheInformationButton)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    TformRelEntregaFuturaCliente f;
    f.setProperty("identificadores", QVariantList{1, 2});
    f.setProperty("FID_ClienteSelec", 1);
    // isVisible() is true only once the parent window is shown, so the form is shown before any
    // check.
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.chbClientesFiltrados->isEnabled());
    EXPECT_FALSE(f.btnInfo->isVisible());
    EXPECT_FALSE(f.gbData->isVisible());
    // click() also emits clicked(), which setChecked() would not.
    f.chbClientesFiltrados->click();
    EXPECT_TRUE(f.btnInfo->isVisible());
    EXPECT_TRUE(f.gbData->isVisible());
    f.chkDetalhado->click();
    EXPECT_TRUE(f.btnInfo->isVisible());
    EXPECT_TRUE(f.gbData->isVisible());
    // Unticking must hide both again, even with "Detalhado" still ticked.
    f.chbClientesFiltrados->click();
    EXPECT_FALSE(f.btnInfo->isVisible());
    EXPECT_FALSE(f.gbData->isVisible());
}
