/*
 * Checks the sales-by-seller summary: two windows open at once keep their product lists apart, the
 * information button explains which invoices are left out, and the options are remembered per
 * employee. There is no fixture class, so a test prepares the application, the database and the
 * month itself, in that order. The options test also swaps PastaLocal and the logged-in employee,
 * both global, and puts them back at its end.
 */
#include "backoffice/reports/sales/ui/rel_resumo_vendedor_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "forms_test_support.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "store_month_fixture.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

TEST(FormResumoVendedor, DuasJanelasEmDuasConexoesNaoMisturamProdutos)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    // One connection per form, so that the two product selections can be told apart. Both are
    // declared before the forms and therefore destroyed after them, which matters because the
    // forms are given raw pointers.
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    TformRelResumoVendasVendedor fa(nullptr, a.get());
    TformRelResumoVendasVendedor fb(nullptr, b.get());
    fa.AddFilterName(QStringLiteral("Filtros: Descrição contém CAMISETA"));
    // The product reaches fa through this call and fb through the identificadores property; both
    // ways have to narrow the query.
    fa.AddConsultaIdentificadorProduto(QStringLiteral("100"));
    fb.setProperty("identificadores", QVariantList{110});
    for (TformRelResumoVendasVendedor *f : {&fa, &fb}) {
        test::showActive(f);
        f->dtpInicial->setDate(rel::kInicioMes);
        f->dtpFinal->setDate(rel::kFimMes);
    }
    EXPECT_EQ(fa.naturezas.chbOperacoes->count(), 3);
    test::saveScreenshot(&fa, QStringLiteral("salesreports_resumo_vendedor"));
    // The order matters: fa loads again after fb, so a product list shared by the two windows
    // would show up as BONE, or as a second row, in the summary of fa.
    fa.CarregaConsultas();
    fb.CarregaConsultas();
    fa.CarregaConsultas();
    ASSERT_EQ(fa.Dados().resumo->rowCount(), 1);
    // Column 1 is the product description, taken by position.
    EXPECT_EQ(fa.Dados().resumo->value(0, 1).toString(), QStringLiteral("CAMISETA"));
    ASSERT_EQ(fb.Dados().resumo->rowCount(), 1);
    EXPECT_EQ(fb.Dados().resumo->value(0, 1).toString(), QStringLiteral("BONE"));
    fa.ConfiguraRelatorio();
    // The text given to AddFilterName has to reach the report unchanged.
    EXPECT_EQ(fa.frxReportPrincipal->variable(QStringLiteral("Filtro")).toString(),
              QStringLiteral("Filtros: Descrição contém CAMISETA"));
}

TEST(FormResumoVendedor, BotaoDeInformacaoDizPorQueANatureza929NaoEntra)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    TformRelResumoVendasVendedor f(nullptr, shared::ConexaoPrincipal);
    test::showActive(&f);
    // Looked up by object name, which gives null if the button is renamed.
    auto *info = f.findChild<QPushButton *>(QStringLiteral("btnInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    // Installed after the form is shown, so the count covers the click and not the opening.
    auto hook = test::RecordingMessageHook::install();
    // Sends press and release events to the middle of the button, so unlike click() it goes
    // through Qt's event handling.
    QTest::mouseClick(info, Qt::LeftButton);
    // Asserted before entry 0 is read. In the expected text, the two blanks before "(CFOP" mark
    // the place where a nature would be named.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Information);
    // the store has no nature of CFOP x929: the sentence names none
    EXPECT_EQ(
        hook->entries()[0].text,
        QStringLiteral("Este relatório não listará Notas Fiscais feitas com Natureza da Operação  "
                       "(CFOP 5929/6929), pois duplicaria os valores ao exibir o documento original e a "
                       "Nota Fiscal."));
}

TEST(FormResumoVendedor, OpcoesDoDashboardGuardadasPorFuncionario)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMesLoja(*shared::ConexaoPrincipal);
    // Declared before the forms, so the folder outlives them and is removed when the test returns.
    QTemporaryDir pasta;
    const QString pastaAntes = shared::PastaLocal;
    shared::PastaLocal = pasta.path() + QLatin1Char('/');
    const qint16 antes = shared::CodigoFuncionarioLogado;
    shared::CodigoFuncionarioLogado = 7;
    // Opens the form in the same way for all four rounds: the flag is set before the form is
    // shown, and the employee is the one logged in at the call.
    const auto abre = [](bool gravar) {
        auto f = std::make_unique<TformRelResumoVendasVendedor>(nullptr, shared::ConexaoPrincipal);
        f->setProperty("bGravarCarregarOpcoes", gravar);
        test::showActive(f.get());
        return f;
    };
    {
        auto f = abre(true);
        ASSERT_GT(f->naturezas.chbOperacoes->count(), 1);
        EXPECT_FALSE(f->chbxIgnorarDevolvidos->isChecked());
        // click() toggles the box as a user would, while setCheckState changes the list item
        // directly. Both changes must survive the closing of the form.
        f->chbxIgnorarDevolvidos->click();
        f->naturezas.chbOperacoes->item(0)->setCheckState(Qt::Unchecked);
        f->close();
    }
    {
        auto f = abre(true); // the same employee gets them back
        EXPECT_TRUE(f->chbxIgnorarDevolvidos->isChecked());
        EXPECT_EQ(f->naturezas.chbOperacoes->item(0)->checkState(), Qt::Unchecked);
        // Item 1 was left alone, so its tick shows that the states are kept item by item.
        EXPECT_EQ(f->naturezas.chbOperacoes->item(1)->checkState(), Qt::Checked);
        f->close();
    }
    {
        auto f = abre(false); // not asked for: the defaults
        // The options of employee 7 are still stored; with the flag false they must not be
        // applied.
        EXPECT_FALSE(f->chbxIgnorarDevolvidos->isChecked());
        EXPECT_EQ(f->naturezas.chbOperacoes->item(0)->checkState(), Qt::Checked);
        f->close();
    }
    shared::CodigoFuncionarioLogado = 8; // another employee: the defaults
    {
        auto g = abre(true);
        EXPECT_FALSE(g->chbxIgnorarDevolvidos->isChecked());
        EXPECT_EQ(g->naturezas.chbOperacoes->item(0)->checkState(), Qt::Checked);
        // Closed inside its block, while employee 8 and the temporary folder are still in force.
        g->close();
    }
    shared::CodigoFuncionarioLogado = antes;
    shared::PastaLocal = pastaAntes;
}
