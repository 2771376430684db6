/*
 * Runs the agenda and report windows on the rows of the optical fixture. The agenda is first
 * checked on the current month, where the form opens, and then moved to a fixed month whose
 * weekdays and holidays are known. The report form works in two steps, with one button that first
 * advances and then runs the report.
 */
#include "optical_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "backoffice/registrations/optical/ui/optical_forms.h"
#include "forms_test_support.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The application object has to exist before a test builds its first widget, hence formsApp()
// ahead of the data set-up.
class OpticalFormsTest : public OpticalTest
{
protected:
    void SetUp() override
    {
        formsApp();
        OpticalTest::SetUp();
    }
};

TEST_F(OpticalFormsTest, AgendaDoMesComNavegacaoEDetalhes)
{
    const QDate hoje = QDate::currentDate();
    // The temporary behind constData() lives until the end of this full statement, which is long
    // enough because receita() builds and runs its SQL before returning.
    receita(1, 1, hoje.toString(Qt::ISODate).toLatin1().constData(), "null", 1);
    receita(2, 2, hoje.toString(Qt::ISODate).toLatin1().constData(), "null", 2);
    TfrmAgendaOtica f(conexao());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.lblMes->text(), TituloMes(hoje.month(), hoje.year()));
    const int linha = f.strgAgenda->currentRow();
    // A row of -1 would make item() return null and the next line would dereference it.
    ASSERT_GE(linha, 0);
    EXPECT_EQ(f.strgAgenda->item(linha, 1)->text(), QStringLiteral("Reagendamento - ANA"));
    EXPECT_TRUE(f.pnlDetalhes->isVisible());
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("ANA"));
    saveScreenshot(&f, QStringLiteral("TfrmAgendaOtica"));
    // Day, month and year go in as text. Starting from January 2024 makes the step back cross the
    // year.
    f.pMontaAgenda(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2024"));
    f.imgAnteriorClick();
    EXPECT_EQ(f.lblMes->text(), QStringLiteral("Dezembro de 2023"));
    const int domingo = LinhaDoDia(f.Linhas(), 3); // 03/12/2023, a Sunday
    EXPECT_EQ(f.strgAgenda->item(domingo, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f.strgAgenda->item(LinhaDoDia(f.Linhas(), 4), 0)->foreground().color(), QColor(Qt::black));
    // 25 December 2023 was a Monday, so the red comes from the holiday and not from a Sunday.
    EXPECT_EQ(f.strgAgenda->item(LinhaDoDia(f.Linhas(), 25), 0)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(f.pnlNenhum->isVisible());
}

TEST_F(OpticalFormsTest, RelatoriosEmDoisPassosESemDados)
{
    TfrmRelReceitasOtica r;
    r.show();
    QApplication::processEvents();
    EXPECT_TRUE(r.NoPrimeiroPasso());
    EXPECT_EQ(r.btnVisualizar->text(), QStringLiteral("Próximo"));
    saveScreenshot(&r, QStringLiteral("TfrmRelReceitasOtica_passo1"));
    r.btnVisualizarClick();
    EXPECT_FALSE(r.NoPrimeiroPasso());
    EXPECT_EQ(r.cbVendedor->itemText(0), QStringLiteral("Todos os Vendedores"));
    // The entry for all sellers plus CARLA, the one seller in the fixture.
    EXPECT_EQ(r.cbVendedor->count(), 2);
    saveScreenshot(&r, QStringLiteral("TfrmRelReceitasOtica"));
    // The second press runs the report. No prescription was added, so it ends in the no-data
    // message.
    r.btnVisualizarClick();
    EXPECT_EQ(hook->texts().last(), kSemDadosRelatorio);

    TfrmRelReagendamentoOticaFast v;
    v.show();
    QApplication::processEvents();
    saveScreenshot(&v, QStringLiteral("TfrmRelReagendamentoOticaFast"));
}

} // namespace
} // namespace tavil::test
