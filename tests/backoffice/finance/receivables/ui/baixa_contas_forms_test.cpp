// The write-off window driven offscreen on the test database: the document typed and written off by "OK", the
// marked accounts by "Baixar contas selecionadas", a document typed twice chosen in the duplicate picker, the
// refusals and Esc; screenshots of both modes go to <build>/screenshots.
#include "baixa_contas_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/finance/receivables/ui/form_baixa_conta_receber.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "forms_test_support.h"

namespace tavil::test {
namespace {

using backoffice::TFormBaixaContaReceber;
using backoffice::contas::TModoBaixa;

// Each test stores accounts through the fixture, opens the window in one of its two modes and
// types a document or presses a button, then checks the window's result against the write-off,
// movement and mark tables. Typing a document ends in Return, which starts the look-up; the found
// account is what "OK" writes off. The password question is replaced by a counting one, so a test
// can tell whether it was reached.
class BaixaContasForms : public BaixaContasTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up is hidden by this function and so is called explicitly, after the
        // application that widgets need.
        formsApp();
        BaixaContasTest::SetUpTestSuite();
    }

    std::unique_ptr<TFormBaixaContaReceber> janela(TModoBaixa modo, int despesasCobranca = kContaDespCobranca)
    {
        auto f = std::make_unique<TFormBaixaContaReceber>(modo, despesasCobranca, kFuncionario, &conexao());
        // The counting password is put in before the window is shown, so no test waits for someone
        // to type; pedidosSenha tells how often it was asked.
        f->senha = senhaContada();
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    static void digita(TFormBaixaContaReceber &f, const QString &documento)
    {
        f.EditDocumento->setFocus();
        QTest::keyClicks(f.EditDocumento, documento);
        QTest::keyClick(f.EditDocumento, Qt::Key_Return);
    }
};

TEST_F(BaixaContasForms, ReceberDigitadaEBaixadaPeloOK)
{
    const int id = receber(QStringLiteral("R-500"), "1234,50");
    auto f = janela(TModoBaixa::Receber);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Baixa de Conta a Receber Incobrável"));
    EXPECT_EQ(f->LabelNome->text(), QStringLiteral("Cliente:"));
    EXPECT_EQ(f->EditDocumento->maxLength(), 12);
    // With no account loaded there is nothing to write off, so "OK" starts disabled and the
    // look-up below enables it.
    EXPECT_FALSE(f->BitBtnOK->isEnabled());

    digita(*f, QStringLiteral("R-500"));
    EXPECT_EQ(f->idConta(), id);
    EXPECT_EQ(f->EditNome->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f->EditValor->text(), QStringLiteral("1.234,50"));
    // The fixture's receivable fell due sixty days before today, and the window shows that stored
    // date.
    EXPECT_EQ(f->EditVencimento->text(), hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(f->BitBtnOK->isEnabled());
    // Once the account is found the focus moves on to "OK", so the keyboard alone can carry the
    // user from the document to the write-off.
    EXPECT_EQ(QApplication::focusWidget(), f->BitBtnOK);
    saveScreenshot(f.get(), QStringLiteral("TFormBaixaContaReceber_receber"));

    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(pedidosSenha, 1);
    // The write-off row and the movement carry the same number, 901; the movement is a debit "D"
    // here, while the payable test expects a credit "C" on 902.
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", id), QStringLiteral("B 901"));
    EXPECT_EQ(movimentosBaixa(), QStringList{QStringLiteral("D 901 1234.50 Baixa de conta incobrável")});
}

TEST_F(BaixaContasForms, PagarMarcadasPeloBotaoNomeiaAsQueFicaram)
{
    const int a = pagar(QStringLiteral("P-600"), "60,00");
    const int b = pagar(QStringLiteral("P-601"), "222,00");
    // Marks are kept per module, so the payables are marked under the payables' own number; the
    // button works from these marks and no document is typed.
    marca(a, backoffice::contas::kModuloMarcasPagar);
    marca(b, backoffice::contas::kModuloMarcasPagar);
    auto f = janela(TModoBaixa::Pagar);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Baixa de Conta a Pagar"));
    EXPECT_EQ(f->LabelNome->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(f->EditDocumento->maxLength(), 25);
    saveScreenshot(f.get(), QStringLiteral("TFormBaixaContaReceber_pagar"));

    QTest::mouseClick(f->BitBtnBaixarSelecionadas, Qt::LeftButton);
    // The window closes as accepted though just one of the two marked accounts was written off;
    // the message, not the result, tells of the other.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(baixa("TB_CTAPAG_BAIXA", "ID_CTAPAG", "TIP_PAGTO", a), QStringLiteral("B 902"));
    EXPECT_EQ(baixa("TB_CTAPAG_BAIXA", "ID_CTAPAG", "TIP_PAGTO", b), QStringLiteral("<nenhum>"));
    EXPECT_EQ(movimentosBaixa(), QStringList{QStringLiteral("C 902 60.00 Baixa de conta impagável")});
    // P-600 loses its mark with its write-off, while P-601 keeps its own and can be tried again.
    EXPECT_EQ(linhas(QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO")), QStringList{QString::number(b)});
    EXPECT_TRUE(mensagens().last().contains(QStringLiteral("P-601"))) << mensagens().last().toStdString();
}

TEST_F(BaixaContasForms, DocumentoRepetidoEscolhidoNaListaDeDuplicidade)
{
    receber(QStringLiteral("D-700"), "70,00");
    const int segunda = receber(QStringLiteral("D-700"), "71,00");
    auto f = janela(TModoBaixa::Receber);
    int oferecidas = 0;
    // The picker is modal and holds up the Return sent by digita, so its answer must be scheduled
    // beforehand; the timer fires inside the picker's own event loop.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<backoffice::TFormDuplicidade *>(QApplication::activeModalWidget());
        // If another window or none is active, oferecidas stays 0 and the check for 2 fails.
        if (!d)
            return;
        oferecidas = d->DBGridContas->rowCount();
        // The two rows share their document, so the value in column 4 tells them apart: 71,00 is
        // the second account.
        for (int r = 0; r < d->DBGridContas->rowCount(); ++r)
            if (d->DBGridContas->item(r, 4) && d->DBGridContas->item(r, 4)->text() == QStringLiteral("71,00"))
                d->DBGridContas->setCurrentCell(r, 0);
        QTest::keyClick(d->DBGridContas, Qt::Key_Return);
    });
    // This call returns only after the picker has closed, so the locals the timer's function holds
    // by reference are still alive.
    digita(*f, QStringLiteral("D-700"));
    EXPECT_EQ(oferecidas, 2);
    EXPECT_EQ(f->idConta(), segunda);
    EXPECT_EQ(f->EditValor->text(), QStringLiteral("71,00"));
}

TEST_F(BaixaContasForms, NaoEncontradaLimpaECopiaOTexto)
{
    auto f = janela(TModoBaixa::Pagar);
    digita(*f, QStringLiteral("SEM-CONTA"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Conta não encontrada.\rVerifique se a mesma já foi paga ou "
                                                      "cancelada.")});
    EXPECT_TRUE(f->EditDocumento->text().isEmpty());
    // The field is cleared for the next document, and the text that found nothing is kept on the
    // clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("SEM-CONTA"));
    EXPECT_FALSE(f->BitBtnOK->isEnabled());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(BaixaContasForms, EscFechaSemEscreverESemContaDeCobrancaNadaAcontece)
{
    receber(QStringLiteral("R-800"), "80,00");
    // The 0 stands for a collection-expenses account that is not set, the case the message below
    // reports.
    auto f = janela(TModoBaixa::Receber, 0);
    digita(*f, QStringLiteral("R-800"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Conta de integração de Despesas de Cobrança não definida.\nCadastre-a "
                                                 "em Parâmetros/Contas."));
    // The missing account is found before the password is asked, so the user is not made to type
    // one in vain.
    EXPECT_EQ(pedidosSenha, 0);
    EXPECT_TRUE(f->isVisible());

    f->EditDocumento->setFocus();
    QTest::keyClicks(f->EditDocumento, QStringLiteral("X"));
    // Esc works from inside a field holding unfinished text: the window closes as rejected with no
    // look-up of the "X".
    QTest::keyClick(f->EditDocumento, Qt::Key_Escape);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(f->isVisible());
    // One count covers both ways out, the refused "OK" and the Esc.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
}

} // namespace
} // namespace tavil::test
