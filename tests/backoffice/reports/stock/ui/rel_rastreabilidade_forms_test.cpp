/*
 * Checks three stock report forms from their options down to the rows they load. Each test loads
 * its own data and shows the form wrapped in SemPrevia, which counts previews instead of opening
 * them. It then changes options, presses the view button and compares the count, the rows of
 * Linhas() and the report's variables. Each test ends with a selection that finds nothing, where
 * the count must stay still and the message must appear.
 */
#include "backoffice/reports/stock/ui/rel_rastreabilidade_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "stock_fixture.h"
#include "stock_forms_support.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace est = tavil::testes::estoque;
using est::SemPrevia;
using est::visualiza;

namespace {

// Compared character by character, including the carriage return between the two sentences. Tests
// expect it as the only recorded message, which also proves that the earlier views raised none.
const QString kSemDados = QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.");

TEST(FormDocImportados, PeriodoProprioDavEDavOsPorItensESemDados)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaDocImportados(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelDocImportados> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de documentos importados"));
    // The expected dates come from the database server's clock and not from this machine's, since
    // the two may disagree about today.
    const QDate hoje = shared::LeDataHoraServidor(shared::ConexaoPrincipal, u'D').date();
    EXPECT_EQ(f.dtpInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f.dtpFinal->date(), hoje);
    EXPECT_TRUE(f.rbDav->isChecked());
    EXPECT_FALSE(f.chbxPorItens->isChecked());
    // choosing the initial date proposes the final one
    f.dtpInicial->setDate(QDate(2024, 3, 15));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 4, 15));
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(f.dtpFinal->date(), QDate(2024, 3, 31));
    test::saveScreenshot(&f, QStringLiteral("stockreports_doc_importados"));
    visualiza(f);
    // The recorded messages are printed on failure, because a missing preview usually comes with a
    // message that explains it.
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 3);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bDAV")).toBool());
    // the service orders, per product
    f.rbDavOS->click();
    f.chbxPorItens->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Linhas()->rowCount(), 3);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bItens")).toBool());
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("TituloImportados")).toString(),
              QStringLiteral("Relatório de DAV-OS Importados"));
    // a final date before the initial one is no error: it finds nothing
    f.dtpFinal->setDate(QDate(2024, 2, 1));
    visualiza(f);
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
}

TEST(FormComposicaoLotes, PorOrdemEPorProdutoProduzido)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaLotesComposicao(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelComposicaoLotes> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Lotes na Composição"));
    EXPECT_TRUE(f.rbOrdem->isChecked());
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    test::saveScreenshot(&f, QStringLiteral("stockreports_composicao_lotes"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 4);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bOrdem")).toBool());
    // This text belongs to the grouping by order. Further down it must be absent from the report,
    // not just hidden, once the grouping is by product.
    EXPECT_NE(f.frxReportPrincipal->findText(QStringLiteral("MMGrupoLotesComp2")), nullptr);
    f.rbProduto->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Linhas()->rowCount(), 4) << "order 4 wrote off on another day";
    // The same form is viewed twice, so the variable and the layout have to be set again at each
    // view.
    EXPECT_FALSE(f.frxReportPrincipal->variable(QStringLiteral("bOrdem")).toBool());
    EXPECT_EQ(f.frxReportPrincipal->findText(QStringLiteral("MMGrupoLotesComp2")), nullptr);
    // nothing written off
    f.dtpInicial->setDate(QDate(2024, 2, 1));
    visualiza(f);
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
}

TEST(FormComposicaoSaldos, OrdenacaoEComSaldoPeloTecladoESemComposicao)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaComposicaoPercentual(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TFRelComposicaoSaldos> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Composição % - Saldos de Produtos"));
    EXPECT_TRUE(f.rdbPorDescricao->isChecked());
    EXPECT_TRUE(f.rdbTodos->isChecked());
    test::saveScreenshot(&f, QStringLiteral("stockreports_composicao_saldos"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    // Both products appear while all balances are accepted; the filter below has to leave one of
    // them.
    EXPECT_EQ(f.Linhas()->rowCount(), 2);
    // "Com Saldo" by the keyboard; the two questions exclude only their own buttons
    f.rdbComSaldo->setFocus();
    QTest::keyClick(f.rdbComSaldo, Qt::Key_Space);
    ASSERT_TRUE(f.rdbComSaldo->isChecked());
    // Clicked after the balance filter on purpose: if all the radio buttons shared one group, this
    // click would clear the filter.
    f.rdbPorCodigo->click();
    EXPECT_TRUE(f.rdbComSaldo->isChecked());
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    ASSERT_EQ(f.Linhas()->rowCount(), 1);
    // The column is found by its name, so the check does not depend on the order of the fields in
    // the query.
    EXPECT_EQ(f.Linhas()->value(0, f.Linhas()->fieldIndex(QStringLiteral("ID_IDENTIFICADOR"))).toInt(), 1004);
    // no percentage composition
    est::execPrincipal(QStringLiteral("update TB_EST_COMPOSICAO set CTRL_PERCENTUAL = 'N'"));
    visualiza(f);
    EXPECT_EQ(f.previas, 2);
    EXPECT_EQ(hook->texts(), QStringList{kSemDados});
}

} // namespace
