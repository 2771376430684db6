/*
 * Opens the purchase invoice sheet window three times under two employees and checks that the
 * ticked sections and the item summary shape the report and are remembered per employee. The first
 * window previews the sheet in full, then again without the supplier and with summarised items.
 * The other two windows only read back what was remembered, so their expectations rest on the
 * choices made in the first. The logged employee is a shared global, which the test changes before
 * it builds each window.
 */
#include "backoffice/reports/accounts/ui/rel_nfcompra_ficha_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Runs the report again and returns a text dump of its prepared pages, so that printed strings can
// be counted or searched without going through a PDF.
QString textoDaPrevia(platform::report::Report &r)
{
    r.prepare();
    return r.prepared().dump();
}

} // namespace

// The sections and "Resumir informações dos itens" chosen in the window reach the sheet and are kept for the
// user who chose them only.
TEST(FormFichaNFCompra, SecoesEResumoPorUsuarioPelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaFichaNFCompra(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    const int antes = shared::CodigoFuncionarioLogado;
    shared::CodigoFuncionarioLogado = 1;
    {
        rel::SemPrevia<TformRelNFCompraFichaFast> f(nullptr, shared::ConexaoPrincipal);
        // The window learns which purchase to show through this property, which is set before it
        // appears.
        f.setProperty("iIDNFCompra", 70);
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Visualização da Nota Fiscal de Compra"));
        QListWidget &l = *f.findChild<QListWidget *>(QStringLiteral("chklbInformacoes"));
        ASSERT_EQ(l.count(), 6);
        EXPECT_EQ(l.item(0)->text(), QStringLiteral("Fornecedor"));
        EXPECT_EQ(l.item(4)->text(), QStringLiteral("Fatura"));
        for (int i = 0; i < l.count(); ++i)
            EXPECT_EQ(l.item(i)->checkState(), Qt::Checked) << i;
        QCheckBox &resumo = *f.findChild<QCheckBox *>(QStringLiteral("chkItemResumo"));
        EXPECT_FALSE(resumo.isChecked());
        test::saveScreenshot(&f, QStringLiteral("accountsreports_ficha_nfcompra"));
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
        QString t = textoDaPrevia(*f.frxReportPrincipal);
        // The dump puts printed texts in quotes, so the search includes them and matches the whole
        // label. Three labels appear with the items in full and none once they are summarised.
        EXPECT_EQ(t.count(QStringLiteral("\"Serial:\"")), 3) << t.toStdString();
        EXPECT_NE(t.indexOf(QStringLiteral("TRANSPORTES SUL")), -1);
        // the supplier unticked and the items summarised: previewed again in the same window
        l.item(0)->setCheckState(Qt::Unchecked);
        resumo.setChecked(true);
        f.btnVisualizar->click();
        ASSERT_EQ(f.previas, 2);
        t = textoDaPrevia(*f.frxReportPrincipal);
        EXPECT_EQ(t.indexOf(QStringLiteral("\"Serial:\"")), -1) << t.toStdString();
        EXPECT_EQ(t.indexOf(QStringLiteral("11.111.111/0001-91")), -1);
        EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bItemResumo")).toBool());
        EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bFornecedor")).toBool());
        f.close();
    }
    // employee 2 sees every section ticked and the items in full
    shared::CodigoFuncionarioLogado = 2;
    {
        // Nothing is previewed from here on, so the plain form is enough.
        TformRelNFCompraFichaFast g(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&g));
        EXPECT_EQ(g.lista.chklbInformacoes->item(0)->checkState(), Qt::Checked);
        EXPECT_FALSE(g.chkItemResumo->isChecked());
        g.close();
    }
    shared::CodigoFuncionarioLogado = 1;
    {
        TformRelNFCompraFichaFast h(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&h));
        EXPECT_EQ(h.lista.chklbInformacoes->item(0)->checkState(), Qt::Unchecked);
        // The second section still ticked shows that each section keeps its own state: unticking
        // the supplier did not clear the rest.
        EXPECT_EQ(h.lista.chklbInformacoes->item(1)->checkState(), Qt::Checked);
        EXPECT_TRUE(h.chkItemResumo->isChecked());
        h.close();
    }
    shared::CodigoFuncionarioLogado = antes;
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'\n').toStdString();
}
