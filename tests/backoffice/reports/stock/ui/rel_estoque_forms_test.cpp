/*
 * Drives the stock report forms as a user would, by clicks and keys, and checks what each one
 * enables, refuses and sends to its report. The usual path is to start the application, point the
 * main connection at the test database, load a fixture, install the message hook, show the form
 * and ask for the preview. SemPrevia stands in for the form and counts the previews reached in
 * previas, which grows over the whole life of the form. A refused request leaves that count
 * unchanged and its message in the hook. The connection must be redirected before a fixture or
 * form uses ConexaoPrincipal.
 */
#include "backoffice/reports/stock/ui/rel_composicao_forms.h"
#include "backoffice/reports/stock/ui/rel_compras_form.h"
#include "backoffice/reports/stock/ui/rel_estoque_forms.h"
#include "backoffice/reports/stock/ui/rel_lista_precos_form.h"
#include "backoffice/reports/stock/ui/rel_movimento_forms.h"
#include "backoffice/reports/stock/ui/rel_previsao_compra_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/dashboard/dashboard_address.h"
#include "backoffice/dashboard/ui/dashboard_context.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "backoffice/reports/stock/ui/install_stock_reports.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "printed_texts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"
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

TEST(FormQtdMinima, ListaComFiltrosDaListaDoBrowseESemDados)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    est::execPrincipal(QStringLiteral("update TB_EST_PRODUTO set QTD_MINIM = 5 where ID_IDENTIFICADOR in (1002, 1003)"));
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelEstoqueQtdMinimaFast> f(nullptr, shared::ConexaoPrincipal);
    // The browse's list overlaps the products given a minimum in 1003 alone; 1010 is there to show
    // that being listed isn't enough. The list has no effect until the filter box is ticked.
    f.setProperty("identificadores", QVariantList{1003, 1010});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Quantidade Mínima em Estoque"));
    EXPECT_TRUE(f.rIdentificador->isChecked());
    EXPECT_TRUE(f.chbxFiltros->isVisible());
    visualiza(f);
    // An ASSERT, because the row checks below need a loaded data set; the recorded messages are
    // printed to tell why a preview was refused.
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 2);
    test::saveScreenshot(&f, QStringLiteral("stockreports_qtd_minima"));
    f.chbxFiltros->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    ASSERT_EQ(f.Linhas()->rowCount(), 1);
    EXPECT_EQ(f.Linhas()->value(0, 0).toInt(), 1003);
    // The report gets the state of the box as a variable, apart from the rows it has already
    // narrowed.
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("bFiltros")).toBool());
    // nothing at or below a minimum
    est::execPrincipal(QStringLiteral("update TB_EST_PRODUTO set QTD_MINIM = 0"));
    // Clears the box again, so the empty result comes from the minimums alone and not from the
    // browse's list.
    f.chbxFiltros->click();
    visualiza(f);
    EXPECT_EQ(f.previas, 2);
    // Comparing the whole list also proves that the two earlier previews raised no message.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\rVerifique os dados e tente novamente.")});
}

// The dashboard's "minimum stock" click opens the registered form itself, without "Considerar filtros".
TEST(FormQtdMinima, PedidoDoPainelAbreORelatorioSemConsiderarFiltros)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    InstalaRelatoriosEstoque();
    bool aberto = false, semFiltros = false;
    // Queued before the form is opened, because the opening call runs a modal loop and returns
    // only when the dialog closes. The timer fires inside that loop, reads the form and rejects
    // it, which lets the call return. The two flags start false, so a form of another class fails
    // both checks.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TformRelEstoqueQtdMinimaFast *>(QApplication::activeModalWidget());
        aberto = f != nullptr;
        if (f) {
            // The dialog is already on screen here, so a box that isn't visible was hidden by the
            // form itself and not by an unshown parent.
            semFiltros = f->bDashboard && !f->chbxFiltros->isVisible();
            f->reject();
        }
    });
    AbreRelatorioDashboard(RelatorioDoClique(TCliqueDashboard::EstoqueMinimo), nullptr);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(semFiltros);
    // The form registrations outlive this test, so each of these class names is registered again
    // with an empty entry.
    for (const char *classe : {"TformRelInventarioFast", "TformRelEstoqueQtdMinimaFast",
                               "TformRelLocaisEstoque", "TformRelProdutoCustoVendaFast"})
        shared::RegistraFormulario(QLatin1String(classe), {});
}

TEST(FormCustoVenda, DataBaseSoSemEstoqueAtualECustoMedio)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelProdutoCustoVendaFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.dtpDataBase->isEnabled());
    EXPECT_TRUE(f.rdbUltimaCompra->isChecked());
    EXPECT_TRUE(f.rdbPorDescricao->isChecked());
    // A list of the current stock has no use for a base date, so ticking this box must disable the
    // date field.
    f.chbxEstoqueAtual->click();
    EXPECT_FALSE(f.dtpDataBase->isEnabled());
    // The cost and the sort order are separate radio groups. In a single group, choosing the
    // average cost would clear the order by description, which the next check guards against.
    f.rdbCustoMedio->click();
    EXPECT_TRUE(f.rdbPorDescricao->isChecked()) << "the two questions exclude only their own buttons";
    test::saveScreenshot(&f, QStringLiteral("stockreports_custo_venda"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 60);
    // The chosen cost reaches the report as the text to print, not as a code.
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("custo")).toString(),
              QStringLiteral("Custo Médio"));
}

} // namespace

namespace {

TEST(FormPrevisaoCompra, FornecedorPeloTecladoERelatorioDosCompradosDele)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaVendasCompras(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelPrevisaoCompraFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Previsão de Compra"));
    EXPECT_TRUE(f.CheckBoxQtdMinima->isChecked());
    // The forecast date opens 30 days ahead of today, so the expected value is worked out at run
    // time and not written as a constant.
    EXPECT_EQ(f.dtpPrevista->date(), QDate::currentDate().addDays(30));
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    // several words find one supplier not typed as it is: the list opens, Enter chooses
    f.EditFornecedor->setFocus();
    QTest::keyClicks(f.EditFornecedor, QStringLiteral("distribuidora"));
    // Enter on a partial name only opens the list, even with a single match; the supplier isn't
    // settled until Enter is pressed in the grid.
    QTest::keyClick(f.EditFornecedor, Qt::Key_Return);
    ASSERT_TRUE(f.DBGridFornecedor->isVisible());
    EXPECT_EQ(f.DBGridFornecedor->rowCount(), 1);
    test::saveScreenshot(&f, QStringLiteral("stockreports_previsao_compra"));
    QTest::keyClick(f.DBGridFornecedor, Qt::Key_Return);
    EXPECT_FALSE(f.DBGridFornecedor->isVisible());
    EXPECT_EQ(f.FornecedorEscolhido(), 7);
    // Choosing replaces the typed fragment with the supplier's full name, so the field and the
    // chosen code stay in step.
    EXPECT_EQ(f.EditFornecedor->text(), QStringLiteral("DISTRIBUIDORA SUL LTDA"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    // With supplier 7 chosen, only the product bought from that supplier is left; the last preview
    // of this test, without a supplier, lists 3.
    ASSERT_EQ(f.Linhas()->rowCount(), 1);
    EXPECT_EQ(f.Linhas()->value(0, 0).toInt(), 1001);
    // the code typed settles the supplier at once; an empty text clears it
    f.EditFornecedor->setText(QStringLiteral("8"));
    // Setting the text alone doesn't choose anyone; Enter is what makes the form look up the code.
    QTest::keyClick(f.EditFornecedor, Qt::Key_Return);
    EXPECT_EQ(f.FornecedorEscolhido(), 8);
    EXPECT_EQ(f.EditFornecedor->text(), QStringLiteral("ATACADO NORTE"));
    f.EditFornecedor->clear();
    QTest::keyClick(f.EditFornecedor, Qt::Key_Return);
    // Zero stands for no supplier, and the preview that follows then lists the products of all
    // suppliers.
    EXPECT_EQ(f.FornecedorEscolhido(), 0);
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Linhas()->rowCount(), 3);
}

} // namespace

namespace {

TEST(FormCompras, LeiautesOpcoesPeriodoInvertidoENenhumaNatureza)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaCompras(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelComprasFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Compras"));
    EXPECT_TRUE(f.rdbCredICMS->isChecked());
    EXPECT_TRUE(f.RadioButtonDt_Entrada->isChecked());
    EXPECT_FALSE(f.CheckBoxValorAdic->isEnabled());
    EXPECT_EQ(f.Naturezas->chbOperacoes->count(), 3);
    f.cbNaoGerarValorICMS->click();
    EXPECT_TRUE(f.cbNaoGerarValorICMS->isChecked());
    // Changing the layout must both clear and disable the option of the ICMS layout. If it were
    // only disabled, the tick would stay in force for a layout that doesn't offer it. The two
    // options of the item layout become available in its place.
    f.rdbItemPorItem->click();
    EXPECT_FALSE(f.cbNaoGerarValorICMS->isChecked());
    EXPECT_FALSE(f.cbNaoGerarValorICMS->isEnabled());
    EXPECT_TRUE(f.CheckBoxValorAdic->isEnabled());
    EXPECT_TRUE(f.CheckBoxFatorConv->isEnabled());
    // Back to the ICMS layout before printing, since the rows checked next are the notes.
    f.rdbCredICMS->click();
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    test::saveScreenshot(&f, QStringLiteral("stockreports_compras"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Dados().notas->rowCount(), 2);
    // a reversed period: the base's message
    f.dtpInicial->setDate(QDate(2024, 4, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 1));
    visualiza(f);
    EXPECT_EQ(f.previas, 1);
    // Guards the call to last below, which needs a list with at least one message.
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Período inválido.")))
        << hook->texts().last().toStdString();
    // no nature ticked
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    // All natures start ticked, so one click clears them. The valid period is restored first;
    // otherwise the period message would come up again and this case wouldn't be reached.
    f.Naturezas->chbxMarcarDesmarcar->click();
    visualiza(f);
    EXPECT_EQ(f.previas, 1);
    // Only the last message is compared, because the hook still holds the one about the reversed
    // period.
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
}

} // namespace

namespace {

// Covers two forms in turn. The first reports on the single product of the browse's current row;
// the second lists the products sold and narrows them only when the browse really has a filter.
TEST(FormHistoricoEMaisVendidos, ProdutoDaLinhaAtualEFiltrosSoComBrowseFiltrado)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaVendasCompras(*shared::ConexaoPrincipal);
    // Run before the form is opened, this change of stock is what the history must show as its
    // latest line.
    est::execPrincipal(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where ID_IDENTIFICADOR = 1002"));
    auto hook = test::RecordingMessageHook::install();
    {
        SemPrevia<TformRelHistoricoQtdeEstoque> f(nullptr, shared::ConexaoPrincipal);
        f.setProperty("iIDIdentificador", 1002);
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Histórico de Quantidade"));
        // The change is made during this run, so the period is built around today, with a day to
        // spare on either side.
        f.dtpInicial->setDate(QDate::currentDate().addDays(-1));
        f.dtpFinal->setDate(QDate::currentDate().addDays(1));
        visualiza(f);
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
        ASSERT_EQ(f.Linhas()->rowCount(), 2);
        // The change is signed: taking the stock down to 0 appears as -2, a fall of two units.
        EXPECT_DOUBLE_EQ(
            f.Linhas()->value(1, f.Linhas()->fieldIndex(QStringLiteral("QTD_ALTERADA"))).toDouble(), -2.0);
    }
    SemPrevia<TProdMaisVendidos> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("identificadores", QVariantList{1010});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.dtpInicial->date(), QDate::currentDate().addDays(-30));
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    f.cbConsiderarFiltros->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 3) << "a browse without a filter: the box changes nothing";
    // The form is already open, so the filter text is read at each preview and not just once when
    // the form is shown. With a text present the list of identifiers applies, and 3 rows become
    // the single row of 1010.
    f.setProperty("filtrosRelatorio", QStringLiteral("Descrição contém \"PRODUTO 10\""));
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Linhas()->rowCount(), 1);
}

} // namespace

namespace {

TEST(FormListaPrecos, SemDiaRecusadoAcrescimoVazioGuardadoComoZeroEPaginaDoEstoque)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    // The form remembers its days and surcharges under these parameter names. They are removed
    // before it is created, so that its fields open empty; with a saved day the refusal below
    // would never happen.
    est::execPrincipal(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO starting with 'LISTA_'"));
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelListadeprecosfast> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("identificadores", QVariantList{1002, 1001});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de preços"));
    // "Foto em dimenções original" only with "Foto do produto"
    EXPECT_FALSE(f.ckFotoMaior->isVisible());
    f.chkImprimeFoto->setFocus();
    // Uses the space bar where other steps click, so that the keyboard also brings up the
    // dependent box.
    QTest::keyClick(f.chkImprimeFoto, Qt::Key_Space);
    EXPECT_TRUE(f.ckFotoMaior->isVisible());
    f.ckFotoMaior->click();
    EXPECT_TRUE(f.Opcoes().fotos);
    EXPECT_TRUE(f.Opcoes().fotoMaior);
    f.chkImprimeFoto->click();
    EXPECT_FALSE(f.ckFotoMaior->isVisible());
    // The option reads as false once photos are off, although its hidden box keeps its tick. That
    // tick counts again when photos are turned back on, which is why the report's fotomaior
    // variable is true further down without another click on the box.
    EXPECT_FALSE(f.Opcoes().fotoMaior);
    f.chkImprimeFoto->click();
    visualiza(f);
    // No day is filled in, so the form must refuse before it reaches the preview.
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe um dos dias para gerar o relatório.")});
    f.eDia[0]->setFocus();
    // The letter in the middle is swallowed while typing, so 3x0 leaves 30.
    QTest::keyClicks(f.eDia[0], QStringLiteral("3x0"));
    EXPECT_EQ(f.eDia[0]->text(), QStringLiteral("30")) << "digits only";
    test::saveScreenshot(&f, QStringLiteral("stockreports_lista_precos"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    // The preview writes the missing surcharge back into the field as 0, and the report receives
    // the same 0 in p1.
    EXPECT_EQ(f.eAcresc[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.Lista().linhas->rowCount(), 2);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("p1")).toString(), QStringLiteral("0"));
    // Both products fit in one batch of photos.
    EXPECT_EQ(f.Lista().lotesFotos, 1);
    EXPECT_TRUE(f.frxReportPrincipal->variable(QStringLiteral("fotomaior")).toBool());
    // the stock page: wholesale columns, its own grouping
    f.PageControl->setCurrentWidget(f.tsEstoque);
    f.chbxAgrupaGrupo->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Lista().lotesFotos, 0) << "the stock page prints no photos";
    // A product without a group gets a printable name instead of an empty group title.
    EXPECT_EQ(f.Lista().linhas->value(0, f.Lista().linhas->fieldIndex(QStringLiteral("GRUPO"))).toString(),
              QStringLiteral("SEM GRUPO"));
    EXPECT_EQ(f.frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text,
              QStringLiteral("Lista de preços (Estoque)"));
}

// "Totais:" is printed in the program's masks like the rows: the prices' sums in the price mask, the
// quantities' in the quantity mask, on both pages.
TEST(FormListaPrecos, TotaisNasMascarasDoPrograma)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    est::execPrincipal(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO starting with 'LISTA_'"));
    auto hook = test::RecordingMessageHook::install();
    // The two masks differ in their number of decimals, three for prices and four for quantities,
    // so a value printed in the wrong one can't pass. Declared outside the form's block, the
    // object is built before the form and outlives it.
    const test::MascarasPrograma mascaras(QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
    {
        SemPrevia<TformRelListadeprecosfast> f(nullptr, shared::ConexaoPrincipal);
        f.setProperty("identificadores", QVariantList{1002, 1001});
        ASSERT_TRUE(test::showActive(&f));
        f.eDia[0]->setFocus();
        QTest::keyClicks(f.eDia[0], QStringLiteral("30"));
        f.eAcresc[0]->setFocus();
        QTest::keyClicks(f.eAcresc[0], QStringLiteral("10"));
        visualiza(f);
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
        // Anchored at both ends, so the count of decimals is exact: 1.234,500 passes here but
        // fails the four-decimal pattern.
        const QRegularExpression tresCasas(QStringLiteral("^[0-9.]+,[0-9]{3}$"));
        const QRegularExpression quatroCasas(QStringLiteral("^[0-9.]+,[0-9]{4}$"));
        for (const char *nome : {"MMListaPRC_VENDA", "MMTotListaV0", "MMTotListaV1"}) {
            const QStringList t = test::TextosImpressos(*f.frxReportPrincipal, QString::fromLatin1(nome));
            // Without this check a misspelt or unprinted object would give an empty list, and the
            // loop below would pass without testing anything.
            ASSERT_FALSE(t.isEmpty()) << nome;
            for (const QString &v : t)
                EXPECT_TRUE(tresCasas.match(v).hasMatch()) << nome << ": " << v.toStdString();
        }
        // the stock page: stock and wholesale quantities, wholesale price
        f.PageControl->setCurrentWidget(f.tsEstoque);
        visualiza(f);
        ASSERT_EQ(f.previas, 2) << hook->texts().join(u'|').toStdString();
        // The same total names serve both pages with different contents: MMTotListaV1 is a price
        // sum on the first page but a quantity sum here, where quantities and prices alternate.
        // Each name is therefore tied to its own pattern.
        const std::pair<const char *, const QRegularExpression *> casos[] = {
            {"MMListaQTD_ATUAL", &quatroCasas},
            {"MMTotListaV0", &tresCasas},
            {"MMTotListaV1", &quatroCasas},
            {"MMTotListaV2", &tresCasas},
            {"MMTotListaV3", &quatroCasas}};
        for (const auto &[nome, mascara] : casos) {
            const QStringList t = test::TextosImpressos(*f.frxReportPrincipal, QString::fromLatin1(nome));
            ASSERT_FALSE(t.isEmpty()) << nome;
            for (const QString &v : t)
                EXPECT_TRUE(mascara->match(v).hasMatch()) << nome << ": " << v.toStdString();
        }
    }
}

} // namespace

namespace {

TEST(FormProdutosReservados, UmaDasDuasOpcoesSempreMarcada)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    // Clears the order and service order items of the fixture, so the single row inserted next is
    // the only reservation the report can find.
    test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_ITEM", "TB_OS_ITEM"});
    est::execPrincipal(QStringLiteral(
        "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM) values (1, 4, 1001, 2)"));
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelEstoqueQtdReservadaFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.chbxAgrupar->isChecked());
    EXPECT_FALSE(f.PanelPeriodo->isVisible());
    EXPECT_EQ(f.dtpInicial->date().day(), 1);
    // The two boxes behave like a pair of radio buttons: ticking the period clears the grouping
    // and brings up the date panel.
    f.cbPeriodo->click();
    EXPECT_FALSE(f.chbxAgrupar->isChecked());
    EXPECT_TRUE(f.PanelPeriodo->isVisible());
    f.cbPeriodo->click(); // clearing the ticked one ticks the other
    EXPECT_TRUE(f.chbxAgrupar->isChecked());
    EXPECT_FALSE(f.PanelPeriodo->isVisible());
    // The rule works in the other direction too: clearing the grouping ticks the period.
    f.chbxAgrupar->click();
    EXPECT_TRUE(f.cbPeriodo->isChecked());
    // Returns to the grouped view, so the preview below isn't limited by dates.
    f.chbxAgrupar->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 1);
}

} // namespace

namespace {

TEST(FormLotesEstoque, TodosDesabilitaOPeriodoEAgrupaPorItem)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    test::TestDatabase::instance().emptyTables(
        {"TB_NFV_LOTE", "TB_NFC_ITEM_LOTE", "TB_CUPOM_ITEM_LOTE", "TB_EST_LOTE_BX", "TB_LOTE"});
    // One lot expires inside March 2024 and the other in 2030, so the two previews differ: 2 rows
    // with all lots, 1 row with the period.
    est::execPrincipal(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) values (1, 1001, "
        "'A', '2024-03-09', 5)"));
    est::execPrincipal(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) values (2, 1002, "
        "'B', '2030-01-01', 2)"));
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelLoteValidade> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.chbxTodos->isChecked());
    // While all lots are wanted the dates play no part, and the form shows this by disabling them.
    EXPECT_FALSE(f.dtpInicial->isEnabled());
    f.chbxItem->click();
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Linhas()->rowCount(), 2);
    // The group band is in the report because grouping by item was ticked before the preview.
    EXPECT_NE(f.frxReportPrincipal->findBand(QStringLiteral("GHLotes")), nullptr);
    f.chbxTodos->click();
    EXPECT_TRUE(f.dtpInicial->isEnabled());
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    visualiza(f);
    // The period is matched against the expiry date: 9 March 2024 falls inside it and 1 January
    // 2030 doesn't.
    ASSERT_EQ(f.previas, 2);
    EXPECT_EQ(f.Linhas()->rowCount(), 1);
}

} // namespace

namespace {

TEST(FormComposicoes, IntervaloEOrdensComValoresPeloTeclado)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaOrdensProducao(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    {
        SemPrevia<TformRelComposicaoFast> f(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_FALSE(f.SpinEditDe->isVisible());
        f.RadioButtonIntervalo->click();
        EXPECT_TRUE(f.SpinEditDe->isVisible());
        // Choosing the range also moves the focus to its first field, so the user can type at
        // once. Focus exists only in an active window, hence showActive.
        EXPECT_TRUE(f.SpinEditDe->hasFocus());
        f.SpinEditDe->setValue(2);
        f.SpinEditAte->setValue(1);
        // A range from 2 to 1 isn't refused as such; it simply finds nothing and ends in the
        // message for no data, unlike the reversed period of the purchases form.
        visualiza(f);
        EXPECT_EQ(f.previas, 0);
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
        f.SpinEditAte->setValue(2);
        visualiza(f);
        ASSERT_EQ(f.previas, 1);
        // Both ends of the range count, so 2 to 2 gives exactly composition 2.
        EXPECT_EQ(f.Linhas()->rowCount(), 1);
    }
    SemPrevia<TformRelOrdensComposicaoFast> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.RadioButtonProcessadas->isChecked());
    EXPECT_FALSE(f.rgValores->isEnabled());
    // The choice is read as a number: -1 for no value column, 0 for the cost and 1 for the sale
    // price.
    EXPECT_EQ(f.ValorEscolhido(), -1);
    // ticked: the cost; the sale price chosen; cleared: no value column
    f.chbxExibir->click();
    EXPECT_TRUE(f.rgValores->isEnabled());
    EXPECT_EQ(f.ValorEscolhido(), 0);
    f.rbVenda->click();
    EXPECT_EQ(f.ValorEscolhido(), 1);
    f.chbxExibir->click();
    EXPECT_FALSE(f.rgValores->isEnabled());
    EXPECT_EQ(f.ValorEscolhido(), -1);
    // Ticking again starts over at the cost and doesn't return to the sale price chosen before;
    // the report's iValor is expected to be 0 at the end.
    f.chbxExibir->click();
    f.ChkItemPorItem->click();
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    test::saveScreenshot(&f, QStringLiteral("stockreports_ordens_composicao"));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(f.Dados().ordens->rowCount(), 2);
    EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("iValor")).toInt(), 0);
}

} // namespace

namespace {

TEST(FormResumoCompras, TodosOsProdutosOuOsListadosDoBrowse)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaCompras(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    // Both rounds give the form the same identifiers and filter text, so bProdutosGrid alone
    // decides: without it the list is ignored, 2 products appear and the printed filter is empty;
    // with it only 1002 remains. A new form each round makes previas start again from 0.
    for (bool grade : {false, true}) {
        SemPrevia<TformRelResumoComprasFast> f(nullptr, shared::ConexaoPrincipal);
        f.setProperty("bProdutosGrid", grade);
        f.setProperty("identificadores", QVariantList{1002});
        f.setProperty("filtrosRelatorio", QStringLiteral("Descrição contém \"02\""));
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.btnInfo->isVisible(), grade);
        f.dtpInicial->setDate(QDate(2024, 3, 1));
        f.dtpFinal->setDate(QDate(2024, 3, 31));
        visualiza(f);
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(f.Resumo().linhas->rowCount(), grade ? 1 : 2);
        EXPECT_EQ(f.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
                  grade ? QStringLiteral("Descrição contém \"02\"") : QString());
    }
}

} // namespace

namespace {

// The purchases report and the purchase summary print their lines and their footers' sums in the program's
// masks: amounts in the price mask, the item quantities of the purchases report in the quantity mask.
TEST(FormCompras, LinhasETotaisNasMascarasDoPrograma)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaCompras(*shared::ConexaoPrincipal);
    auto hook = test::RecordingMessageHook::install();
    const test::MascarasPrograma mascaras(QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
    // Unlike the patterns of the price list test, these accept a leading minus sign.
    const QRegularExpression preco(QStringLiteral("^-?[0-9.]+,[0-9]{3}$"));
    const QRegularExpression quantidade(QStringLiteral("^-?[0-9.]+,[0-9]{4}$"));
    {
        SemPrevia<TformRelComprasFast> f(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&f));
        f.dtpInicial->setDate(QDate(2024, 3, 1));
        f.dtpFinal->setDate(QDate(2024, 3, 31));
        visualiza(f);
        ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
        // The form opens in the ICMS layout, so the first preview covers the notes with their
        // totals and the second, after the switch, the items.
        test::ConfereTextosImpressos(*f.frxReportPrincipal, {{"MMComprasTOTALNF", &preco},
                                                             {"MMComprasTOT_ICMS", &preco},
                                                             {"MMTotComprasV0", &preco},
                                                             {"MMTotComprasV1", &preco}});
        f.rdbItemPorItem->click();
        visualiza(f);
        ASSERT_EQ(f.previas, 2) << hook->texts().join(u'|').toStdString();
        // The item layout mixes both masks in one line: four decimals for the quantity, three for
        // the cost and its total.
        test::ConfereTextosImpressos(*f.frxReportPrincipal, {{"MMComprasItemQTD_ITEM", &quantidade},
                                                             {"MMComprasItemCUSTO_COMPRA", &preco},
                                                             {"MMTotComprasItemV0", &preco}});
    }
    SemPrevia<TformRelResumoComprasFast> g(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&g));
    g.dtpInicial->setDate(QDate(2024, 3, 1));
    g.dtpFinal->setDate(QDate(2024, 3, 31));
    visualiza(g);
    ASSERT_EQ(g.previas, 1) << hook->texts().join(u'|').toStdString();
    // In the purchase summary even QTD_ITEM follows the price mask, so it shows three decimals
    // where the item layout of the purchases report shows four. Changing it to the quantity mask
    // would break this check.
    test::ConfereTextosImpressos(*g.frxReportPrincipal, {{"MMResumoComprasQTD_ITEM", &preco},
                                                         {"MMResumoComprasTOT_COMPRA", &preco},
                                                         {"MMTotResumoComprasV0", &preco},
                                                         {"MMTotResumoComprasV1", &preco},
                                                         {"MMTotAcrescimosV0", &preco},
                                                         {"MMTotDescontosV0", &preco},
                                                         {"MMTotCustoV0", &preco}});
}

TEST(FormLotesSaida, ListadosPorDataDeSaida)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    // Emptied from the detail tables to the main ones, coupon items before coupons, so no row is
    // left pointing at a deleted one.
    test::TestDatabase::instance().emptyTables({"TB_NFV_LOTE", "TB_NFC_ITEM_LOTE", "TB_CUPOM_ITEM_LOTE",
                                                "TB_EST_LOTE_BX", "TB_LOTE", "TB_CUPOM_ITEM", "TB_CUPOM"});
    est::execPrincipal(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) values (1, 1001, "
        "'A', '2024-03-09', 5)"));
    // The inserts go the other way, main rows first: coupon, its item, then the link that says 2
    // units of lot 1 left with that item. The report needs the whole chain to get from the lot to
    // a document and its date.
    est::execPrincipal(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, COO) values (1, '2024-03-12', 555)"));
    est::execPrincipal(QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT) "
                        "values (1, 1, 1001, 2, 1)"));
    est::execPrincipal(QStringLiteral("insert into TB_CUPOM_ITEM_LOTE (ID_ITEMCUP, ID_LOTE, QTIDADE) values (1, 1, 2)"));
    auto hook = test::RecordingMessageHook::install();
    SemPrevia<TformRelLoteItemSaida> f(nullptr, shared::ConexaoPrincipal);
    f.setProperty("identificadores", QVariantList{1001});
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_TRUE(f.rbSaida->isChecked());
    EXPECT_TRUE(f.btnInfo->isVisible());
    f.dtpInicial->setDate(QDate(2024, 3, 1));
    f.dtpFinal->setDate(QDate(2024, 3, 31));
    visualiza(f);
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(f.Lotes().linhas->rowCount(), 1);
    // The document model is worked out from where the lot left: a row that came through a coupon
    // shows ECF.
    EXPECT_EQ(f.Lotes().linhas->value(0, f.Lotes().linhas->fieldIndex(QStringLiteral("MODELO"))).toString(),
              QStringLiteral("ECF"));
}

} // namespace

namespace {

// Nothing is previewed here, so no message hook is installed; only the labels and the visible
// controls of the entry form are checked.
TEST(FormLotesEntrada, PorDataDeEntradaSemCaixaGerencial)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    est::CarregaEstoque(*shared::ConexaoPrincipal);
    SemPrevia<TformRelLoteItem> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.rbSaida->text(), QStringLiteral("Data de entrada"));
    // The member is still called rbSaida, but this form gives the widget another text and object
    // name. Code that looks it up by name has to ask for rbEntrada here.
    EXPECT_EQ(f.rbSaida->objectName(), QStringLiteral("rbEntrada"));
    EXPECT_FALSE(f.chbxDocGR->isVisible());
}

} // namespace
