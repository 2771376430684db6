// The fixed payables list and editor driven offscreen on the test database: the paid row in dark green, a new
// template saved from the editor with its defaults, a template without period refused; screenshots go to
// <build>/screenshots.
#include "contas_pagar_fixas_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "backoffice/finance/payables/ui/form_contas_pagar_fixa.h"
#include "forms_test_support.h"

namespace tavil::test {
namespace {

using backoffice::TFContasPagarFixa;
using backoffice::TFContasPagarFixaCad;

// Tests for the fixed payables list and its editor, run on the fixture's test database. One test
// stores two templates and payments through the business functions, then reads the grid; the other
// fills in the editor, clicks OK and reads the table back. formsApp() runs once for the suite,
// before a widget is built.
class ContasPagarFixaForms : public ContasPagarFixasTest
{
protected:
    static void SetUpTestSuite() { formsApp(); }
};

TEST_F(ContasPagarFixaForms, ListaMostraOPagamentoDoPeriodoEmVerde)
{
    backoffice::contas::TContaPagarFixa aluguel = modelo();
    ASSERT_TRUE(backoffice::contas::GravaContaFixa(conexao(), aluguel));
    backoffice::contas::TContaPagarFixa outra = modelo();
    outra.documento = QStringLiteral("INTERNET");
    outra.historico = QStringLiteral("INTERNET");
    ASSERT_TRUE(backoffice::contas::GravaContaFixa(conexao(), outra));
    // The 10th lies after the list's default start, the 1st of the current month checked below.
    const QDate dia10(hoje.year(), hoje.month(), 10);
    pagaEm(5, QStringLiteral("ALUGUEL-03"), dia10);
    // Paid under 8, while ALUGUEL-03 is paid under 5. The INTERNET row is expected to stay unpaid
    // in spite of this payment's document.
    pagaEm(8, QStringLiteral("INTERNET-04"), dia10);

    TFContasPagarFixa f(&conexao());
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Contas a Pagar - Despesas Fixas"));
    EXPECT_EQ(f.EditDe->text(), QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(f.Grid->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        // Rows are told apart by the document in column 0, so the test does not depend on the
        // grid's order.
        const bool ehAluguel = f.Grid->item(r, 0)->text() == QLatin1String("ALUGUEL");
        EXPECT_EQ(f.Grid->item(r, 7)->text(),
                  ehAluguel ? dia10.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        EXPECT_EQ(f.Grid->item(r, 7)->foreground().color(),
                  ehAluguel ? QColor::fromRgb(backoffice::kCorContaFixaPaga) : QColor(Qt::black));
        EXPECT_EQ(f.Grid->item(r, 4)->text(), QStringLiteral("MENSALMENTE"));
    }
    saveScreenshot(&f, QStringLiteral("TFContasPagarFixa"));

    f.Grid->setFocus();
    // F5 must reload rather than append: the count is still 2 afterwards.
    QTest::keyClick(f.Grid, Qt::Key_F5);
    EXPECT_EQ(f.BarraStatus->currentMessage(), QStringLiteral("Dados em exibição atualizados com sucesso."));
    EXPECT_EQ(f.Grid->rowCount(), 2);
}

TEST_F(ContasPagarFixaForms, EditorGravaNovoERecusaSemPeriodo)
{
    TFContasPagarFixaCad f(0, &conexao());
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de Contas a Pagar Fixas"));
    EXPECT_EQ(f.EditEmissao->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.EditVencimento->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.ComboPortador->currentText(), QStringLiteral("CARTEIRA"));
    EXPECT_TRUE(f.CheckAtivo->isChecked());
    // -1 means that no period is chosen, which the first OK click below depends on.
    EXPECT_EQ(f.ComboRepetir->currentIndex(), -1);

    f.EditHistorico->setText(QStringLiteral("ALUGUEL DA LOJA"));
    f.EditDocumento->setText(QStringLiteral("ALUGUEL"));
    f.EditValor->setText(QStringLiteral("2.500,00"));
    f.ComboFornecedor->setCurrentIndex(f.ComboFornecedor->findText(QStringLiteral("IMOBILIARIA")));
    f.ComboPlano->setCurrentIndex(f.ComboPlano->findText(QStringLiteral("ALUGUEL")));
    saveScreenshot(&f, QStringLiteral("TFContasPagarFixaCad"));
    // With the other fields filled in, the missing period is what stops the save, and the count of
    // 0 shows that nothing was written.
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Campo Repetir deve ser selecionado."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_PAGAR_FIXA")), 0);

    // The same window is used again, so the values typed before the refusal must still be there
    // for this save.
    f.ComboRepetir->setCurrentIndex(f.ComboRepetir->findText(QStringLiteral("Mensalmente")));
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_GT(f.conta().id, 0);
    // The typed 2.500,00 is stored as 2500, Mensalmente as 30 and the ticked box as A; IMOBILIARIA
    // is supplier 5 and CARTEIRA is 1.
    EXPECT_EQ(
        linhas(QStringLiteral("select DOCUMENTO, ID_FORNEC, ID_PORTADOR, VLR_CTAPAG, PERIODICIDADE, STATUS, "
                              "ID_CTAPLA from TB_CONTA_PAGAR_FIXA")),
        QStringList{QStringLiteral("ALUGUEL 5 1 2500 30 A 311")});
}

} // namespace
} // namespace tavil::test
