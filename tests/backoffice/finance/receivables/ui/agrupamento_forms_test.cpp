// "Agrupamento de Contas a Receber" driven offscreen on the test database: a new group typed from the keyboard
// and saved, the refusals of the selection and of the save, the bearer lock of a transmitted group, and a
// stored item removed then cancelled; screenshots go to <build>/screenshots.
#include "agrupamento_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "backoffice/finance/receivables/ui/form_conta_receber_grupo_cad.h"
#include "forms_test_support.h"

namespace tavil::test {
namespace {

using backoffice::TFContaReceberGrupoCad;

// Each test stores its accounts through the fixture, opens the window on the same connection,
// works it with key and mouse events, then checks the widgets and the tables. The steps build on
// each other: choosing the customer fills the grid of open accounts, and selecionaDocumento picks
// its rows from that grid. Messages and questions go through the fixture, so a test reads them
// back as text and queues its answers beforehand.
class AgrupamentoForms : public AgrupamentoContasTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so the base set-up has to be called by hand.
        // The application comes first because Qt cannot create a widget without one.
        formsApp();
        AgrupamentoContasTest::SetUpTestSuite();
    }

    // The default id 0 opens a new group and the id of a saved one opens that group. Showing the
    // window active matters to the tests that read QApplication::focusWidget(), which gives
    // nothing for an inactive window.
    std::unique_ptr<TFContaReceberGrupoCad> janela(int id = 0)
    {
        auto f = std::make_unique<TFContaReceberGrupoCad>(id, 0, &conexao());
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    static void escolheCliente(TFContaReceberGrupoCad &f, const QString &codigo)
    {
        f.caixaCliente->edit->setFocus();
        QTest::keyClicks(f.caixaCliente->edit, codigo);
        QTest::keyClick(f.caixaCliente->edit, Qt::Key_Return);
    }

    static void selecionaDocumento(TFContaReceberGrupoCad &f, const QString &documento)
    {
        // Column 0 is compared as text and the loop runs to the end, so the last match becomes
        // current. With no match the current row stays as it was and the button is clicked all the
        // same.
        for (int r = 0; r < f.GridAbertas->rowCount(); ++r)
            if (f.GridAbertas->item(r, 0)->text() == documento)
                f.GridAbertas->setCurrentCell(r, 0);
        QTest::mouseClick(f.BitBtnSelecionar, Qt::LeftButton);
    }
};

TEST_F(AgrupamentoForms, NovoGrupoDigitadoEGravado)
{
    receber(QStringLiteral("G-1"), "100,00");
    receber(QStringLiteral("G-2"), "50,00");
    auto f = janela();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Agrupamento de Contas a Receber"));
    EXPECT_EQ(f->EditDocumento->text(), QStringLiteral("90000042"));
    EXPECT_EQ(f->EditEmissao->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The proposed due date is ten days after the issue date; the refusal test below counts on
    // that distance.
    EXPECT_EQ(f->EditVencimento->text(), hoje.addDays(10).toString(QStringLiteral("dd/MM/yyyy")));

    escolheCliente(*f, QStringLiteral("123"));
    EXPECT_EQ(f->caixaCliente->idEscolhido(), 123);
    EXPECT_EQ(f->GridAbertas->rowCount(), 2);
    selecionaDocumento(*f, QStringLiteral("G-1"));
    selecionaDocumento(*f, QStringLiteral("G-2"));
    EXPECT_EQ(f->GridSelecionadas->rowCount(), 2);
    EXPECT_EQ(f->EditValor->text(), QStringLiteral("150,00"));
    f->EditHistorico->setFocus();
    QTest::keyClicks(f->EditHistorico, QStringLiteral("DUAS PARCELAS"));
    QTest::keyClick(f->EditHistorico, Qt::Key_Return);
    // Return acts as a step to the next field here, so a change of the tab order shows up in this
    // line.
    EXPECT_EQ(QApplication::focusWidget(), f->EditValor);
    f->ComboPortador->setCurrentIndex(f->ComboPortador->findText(QStringLiteral("CARTEIRA")));
    saveScreenshot(f.get(), QStringLiteral("TFContaReceberGrupoCad"));

    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Dados gravados com sucesso."));
    // The typed accounts, 100,00 + 50,00, appear as "150,00" in the window and as 150 in the
    // table; the final 1 is the bearer chosen as CARTEIRA.
    EXPECT_EQ(linhas(QStringLiteral("select DOCUMENTO, HISTORICO, VLR_CTAREC, ID_PORTADOR from TB_CTAREC_AGRUPA")),
              QStringList{QStringLiteral("90000042 DUAS PARCELAS 150 1")});
    // Both grouped accounts are read back with the same bearer number as the group's row.
    EXPECT_EQ(portadores(), (QStringList{QStringLiteral("G-1 1"), QStringLiteral("G-2 1")}));
}

TEST_F(AgrupamentoForms, RecusasDaSelecaoEDaGravacaoNaoEscrevemNada)
{
    const int comBoleto = receber(QStringLiteral("H-BOL"), "10,00");
    receber(QStringLiteral("H-1"), "10,00");
    // The boleto is tied to the account by the id that receber returned, and is stored before the
    // window opens.
    exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM) values (%1, '000999')").arg(comBoleto));
    auto f = janela();
    escolheCliente(*f, QStringLiteral("123"));
    selecionaDocumento(*f, QStringLiteral("H-BOL"));
    EXPECT_EQ(mensagens().last(), QStringLiteral("Essa conta tem boleto gerado, não pode ser agrupada."));
    EXPECT_EQ(f->GridSelecionadas->rowCount(), 0);
    selecionaDocumento(*f, QStringLiteral("H-1"));
    // A selected account remains in the open grid, so the same row can be picked again and has to
    // be refused by the rule, not by its absence.
    selecionaDocumento(*f, QStringLiteral("H-1"));
    EXPECT_EQ(mensagens().last(), QStringLiteral("Essa conta já encontra-se selecionada."));

    f->ComboPortador->setCurrentIndex(0);
    // The due date still stands at today + 10, so an issue date of today + 11 breaks the order by
    // a single day.
    f->EditEmissao->setText(hoje.addDays(11).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), QStringLiteral("A data de EMISSÃO não deve ser posterior a data de VENCIMENTO."));
    EXPECT_TRUE(f->isVisible());
    // The refusal comes before any write: the window stays open and the table has no group.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA")), 0);
}

TEST_F(AgrupamentoForms, GrupoTransmitidoTravaOPortadorERemocaoCanceladaNaoMudaNada)
{
    receber(QStringLiteral("T-1"), "10,00");
    receber(QStringLiteral("T-2"), "20,00");
    backoffice::contas::TAgrupamento g = grupoCom({QStringLiteral("T-1"), QStringLiteral("T-2")});
    // The group is stored through the rules, without the window, because the boleto row and the
    // reopening below both need its id.
    ASSERT_TRUE(backoffice::contas::GravaAgrupamento(conexao(), g).gravado);
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA_BOLETO (ID_RECAGRUPA, NOSSO_NUM, INV_TRANSMIT) values (%1, "
                        "'777', 'S')")
             .arg(g.id));

    auto f = janela(g.id);
    EXPECT_EQ(f->EditDocumento->text(), QStringLiteral("90000042"));
    EXPECT_EQ(f->caixaCliente->idEscolhido(), 123);
    EXPECT_EQ(f->GridSelecionadas->rowCount(), 2);
    EXPECT_FALSE(f->ComboPortador->isEnabled());
    EXPECT_EQ(f->LabelPortador->toolTip(), QStringLiteral("Boleto já transmitido para o banco!"));
    saveScreenshot(f.get(), QStringLiteral("TFContaReceberGrupoCad_transmitido"));

    // The answer is queued before the click, since the removal asks its question during the click.
    hook->answers = {platform::AnswerYes};
    f->GridSelecionadas->setCurrentCell(0, 0);
    QTest::mouseClick(f->BitBtnRemover, Qt::LeftButton);
    EXPECT_EQ(f->GridSelecionadas->rowCount(), 1);
    // Removing row 0 takes T-1 out of the total: 30,00 - 10,00 = 20,00, so far only in the window.
    EXPECT_EQ(f->EditValor->text(), QStringLiteral("20,00"));
    QTest::mouseClick(f->BitBtnCancelar, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    // After the cancel the table still has both items and the value 30, so the removal had not
    // been written when it was made.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS")), 2);
    EXPECT_EQ(le(QStringLiteral("select VLR_CTAREC from TB_CTAREC_AGRUPA")), QStringLiteral("30"));
}

} // namespace
} // namespace tavil::test
