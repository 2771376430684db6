#include "backoffice/browse/ui/browse_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "backoffice/reports/commercial/ui/install_commercial_reports.h"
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
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        visto.insert(QStringLiteral("#classe"), QString::fromLatin1(w->metaObject()->className()));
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
    InstalaRelatoriosComerciais();
    {
        TFormBrowse vendas(QStringLiteral("NFVENDA"), contexto());
        vendas.resize(1200, 640);
        vendas.FormShow();
        ASSERT_TRUE(vendas.cdsModulo.active());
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
        TFormBrowse clientes(QStringLiteral("CLIENTES"), contexto());
        clientes.resize(1200, 640);
        clientes.FormShow();
        const QVariantMap p = abre(clientes, "mniRelCurvaABCClientes", {QStringLiteral("identificadores")});
        EXPECT_EQ(p.value(QStringLiteral("#classe")).toString(),
                  QStringLiteral("tavil::backoffice::TformRelCurvaABCClientesFast"));
        EXPECT_FALSE(p.value(QStringLiteral("identificadores")).toList().isEmpty());
        EXPECT_TRUE(clientes.ItensMenu.contains(QStringLiteral("mniRelVendasPorClienteFast")));
    }
    {
        TFormBrowse estoque(QStringLiteral("ESTOQUE"), contexto());
        estoque.resize(1200, 640);
        estoque.FormShow();
        const QVariantMap p = abre(estoque, "mniRelPreVendas", {});
        EXPECT_EQ(p.value(QStringLiteral("#classe")).toString(),
                  QStringLiteral("tavil::backoffice::TformRelPreVendasFast"));
    }
    for (const auto &[modulo, itens] : std::vector<std::pair<const char *, QStringList>>{
             {"ESTOQUE", {"mniRelPedidos", "mniRelPreVendas", "mniRelOrcamentos", "mniRelCurvaABCEstoque"}},
             {"FORNECEDORES", {"mniRelCurvaABCFornecedoresFast"}},
             {"FUNCIONARIOS", {"RankingdosVendedores1", "mniRelComissoesFuncionarios"}}}) {
        TFormBrowse janela(QLatin1String(modulo), contexto());
        for (const QString &item : itens)
            EXPECT_TRUE(janela.ItensMenu.contains(item)) << modulo << " " << item.toStdString();
    }
}

} // namespace
