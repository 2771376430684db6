/*
 * Prints today's management report with every list ticked, with none and with one ticked again,
 * and checks which data is read each time. The movements come from the fixture and the receivable
 * due today is inserted by the test, as the fixture's dates lie in the past. The account of the
 * till has to be set on the form before it is shown, which the helper does for the form under
 * test.
 */
#include "backoffice/reports/finance/ui/rel_gerencial_hoje_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "backoffice/reports/finance/ui/install_finance_reports.h"
#include "commercial_test_support.h"
#include "finance_fixtures.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Runs one statement on the main connection, so the test database must already have been made the
// main one.
void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// The form of the registry as F10 makes it, with the till account set.
template <typename T> std::unique_ptr<T> abreGerencial()
{
    auto f = std::make_unique<T>(nullptr, shared::ConexaoPrincipal);
    // Set here so that the property is in place before the caller shows or prints the form.
    f->setProperty("iContaCaixa", rel::kContaCaixa);
    return f;
}

} // namespace

TEST(FormGerencialHoje, CaixaEListasDeHojePelaJanela)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaDiaGerencial(*shared::ConexaoPrincipal);
    InstalaRelatoriosFinanceiros();
    // a receivable due on the server's today
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
        "ID_CLIENTE, ID_PORTADOR, TIP_CTAREC) values (30, 'HOJE30', current_date, current_date, 12, 1, "
        "1, 'N')"));
    std::unique_ptr<QWidget> registrado(
        shared::CriaFormulario(QStringLiteral("TformRelGerencialHojeFast"), nullptr));
    // A first form is made through the registry to check that the name leads to this class and
    // that the property exists on it. It is destroyed before the counting form is opened.
    ASSERT_TRUE(qobject_cast<TformRelGerencialHojeFast *>(registrado.get()));
    ASSERT_TRUE(registrado->setProperty("iContaCaixa", rel::kContaCaixa));
    registrado.reset();

    auto f = abreGerencial<rel::SemPrevia<TformRelGerencialHojeFast>>();
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório Gerencial de Hoje - ") +
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(f->chklbInformacoes->count(), 6);
    EXPECT_EQ(f->chklbInformacoes->item(5)->text(), QStringLiteral("Funcionários Aniversariantes"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->chklbInformacoes->item(i)->checkState(), Qt::Checked) << i;
    f->btnVisualizar->setFocus();
    QTest::keyClick(f->btnVisualizar, Qt::Key_Space);
    ASSERT_EQ(f->previas, 1);
    // every movement of March 2024 is before today: 1 999,00 with 300,00 of cheques in hand
    const auto &disp = *f->Dados().disponivel;
    // The available cash is shown without the cheques in hand: 1999.00 less 300.00 gives 1699.00.
    // The next row has the 300.00, and the two together make the TotalCaixa of 1999.0 checked
    // below.
    EXPECT_EQ(rel::valor(disp, 0, "SALDO"), QStringLiteral("1699.00"));
    EXPECT_EQ(rel::valor(disp, 1, "SALDO"), QStringLiteral("300.00"));
    // A ticked item has a table behind its pointer and an unticked one has a null pointer, so this
    // must hold before rowCount() is called.
    ASSERT_TRUE(f->Dados().itens[0]);
    EXPECT_EQ(f->Dados().itens[0]->rowCount(), 1);
    EXPECT_EQ(f->frxReportPrincipal->variable(QStringLiteral("TotalCaixa")).toDouble(), 1999.0);
    // The total is the 12 of the receivable inserted above, the one row of the list.
    EXPECT_EQ(f->frxReportPrincipal->variable(QStringLiteral("TotalContasReceber")).toDouble(), 12.0);
    test::saveScreenshot(f.get(), QStringLiteral("financereports_gerencial_hoje"));

    // "Marcar/Desmarcar Todos" clears every item: only the cash block, no list read
    QTest::mouseClick(f->chbxMarcarDesmarcar, Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_FALSE(f->chbxMarcarDesmarcar->isChecked());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->chklbInformacoes->item(i)->checkState(), Qt::Unchecked) << i;
    f->btnVisualizar->click();
    ASSERT_EQ(f->previas, 2);
    // Unticked lists leave null pointers and not empty tables, even though the previous print on
    // this same form had filled the first one.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(f->Dados().itens[i]) << i;
    EXPECT_FALSE(f->frxReportPrincipal->variable(QStringLiteral("bContasReceber")).toBool());
    // one item ticked again from the keyboard
    f->chklbInformacoes->setFocus();
    f->chklbInformacoes->setCurrentRow(2);
    // Space toggles the current row of the list, so focus and row are set first. Row 2 of the list
    // matches itens[2], and the others stay unread.
    QTest::keyClick(f->chklbInformacoes, Qt::Key_Space);
    EXPECT_EQ(f->chklbInformacoes->item(2)->checkState(), Qt::Checked);
    f->btnVisualizar->click();
    EXPECT_TRUE(f->Dados().itens[2]);
    EXPECT_FALSE(f->Dados().itens[0]);
}
