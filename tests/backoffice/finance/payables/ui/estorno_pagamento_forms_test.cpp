// "Estorno de Pagamento" driven offscreen through its controls on the test database; the screenshot goes to
// <build>/screenshots.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "backoffice/finance/payables/ui/form_estorno_pagamento.h"
#include "backoffice/finance/payables/ui/form_pagar_contas.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "forms_test_support.h"
#include "pagamento_fixture.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using backoffice::TFormEstornoPagamento;
using backoffice::pagar::TDadosPagamento;

// Tests for the payment reversal window. Most of them pay a payable through the fixture's
// processa(), open the window with abre(), look the document up with busca() and confirm with
// BitBtnOK. Balances taken with saldos() before the payment are compared afterwards through
// diferencas(), where an empty list means that the reversal undid the payment exactly. The
// messages collected by hook are part of what is checked.
class EstornoPagamentoForms : public PagamentoTest
{
protected:
    void SetUp() override
    {
        formsApp();
        PagamentoTest::SetUp();
        // Gives account 1 a known description, since the tests choose and compare the payment form
        // by its text.
        exec(QStringLiteral("update TB_BANCO_CTA set DESCRICAO = 'BANCO DO POVO' where ID_CONTA = 1"));
    }

    // The caller owns the window. The employee is set here, before the window is shown.
    std::unique_ptr<TFormEstornoPagamento> abre()
    {
        auto f = std::make_unique<TFormEstornoPagamento>(&conexao());
        f->idFuncionario = 1;
        return f;
    }

    // setText() sends no key event, so the Enter that follows is what starts the search.
    static void busca(TFormEstornoPagamento &f, const QString &documento)
    {
        f.EditDocumento->setText(documento);
        QTest::keyClick(f.EditDocumento, Qt::Key_Return);
    }
};

// The keys of both reversal windows: F1 opens the help topic, Enter moves on from the destination, Up and
// Down move between the edits; Esc in the document clears it and closes the window.
TEST_F(EstornoPagamentoForms, AsTeclasDasJanelasDeEstornoDeRecebimentoEDePagamento)
{
    auto abertos = recordDesktopOpens();
    backoffice::TFormEstornoRecebimento recebimento(&conexao());
    auto pagamento = abre();
    // An ASSERT inside this lambda leaves only the lambda, so a failure in the first window does
    // not keep the second from being checked.
    const auto confere = [&](QDialog &janela, QLineEdit *documento, QComboBox *forma) {
        ASSERT_TRUE(showActive(&janela));
        documento->setFocus();
        QTest::keyClick(documento, Qt::Key_F1);
        ASSERT_FALSE(abertos->targets.isEmpty());
        EXPECT_TRUE(abertos->targets.last().endsWith(QStringLiteral("/cadastros.htm")));
        forma->setFocus();
        QTest::keyClick(forma, Qt::Key_Return);
        QWidget *depois = QApplication::focusWidget();
        ASSERT_NE(depois, nullptr);
        EXPECT_NE(depois, forma);
        EXPECT_TRUE(janela.isAncestorOf(depois));
        // Enter may land on a widget that is not an edit; the way back with Up is checked only
        // when it is one.
        if (auto *edicao = qobject_cast<QLineEdit *>(depois)) {
            QTest::keyClick(edicao, Qt::Key_Up);
            EXPECT_EQ(QApplication::focusWidget(), forma);
        }
        documento->setFocus();
        documento->setText(QStringLiteral("XYZ"));
        QTest::keyClick(documento, Qt::Key_Escape);
        EXPECT_TRUE(documento->text().isEmpty());
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), QDialog::Rejected);
    };
    confere(recebimento, recebimento.EditDocumento, recebimento.ComboBoxFormaPgto);
    confere(*pagamento, pagamento->EditDocumento, pagamento->ComboBoxFormaPgto);
    // One F1 in each window gives two opens; a key handled twice would show up here.
    EXPECT_EQ(abertos->targets.size(), 2);
}

TEST_F(EstornoPagamentoForms, UmPagamentoPeloBancoVoltaAoBancoETodosOsSaldosFicamComoAntes)
{
    backoffice::InstalaFormularioPagarContas();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormEstornoPagamento")));
    // Taken before the payment, so the comparison at the end covers payment and reversal together.
    const auto antes = saldos();
    TDadosPagamento d = dados(QStringLiteral("BANCO DO POVO"), "250,00", {conta(1, "250,00", "250,00")});
    ASSERT_TRUE(processa(d));
    // Drops the payment's own messages, because the last check compares the whole list with the
    // reversal's single message.
    hook->clear();
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    // OK stays disabled until a search has found a payment.
    EXPECT_FALSE(f->BitBtnOK->isEnabled());
    busca(*f, QStringLiteral("D1-01"));
    EXPECT_EQ(f->EditValorPago->text(), QStringLiteral("250,00"));
    EXPECT_EQ(f->EditNomeFornecedor->text(), QStringLiteral("Fornecedor 1"));
    EXPECT_EQ(f->ComboBoxFormaPgto->currentText(), QStringLiteral("BANCO DO POVO"));
    EXPECT_TRUE(f->BitBtnOK->isEnabled());
    EXPECT_TRUE(f->lblDiferenca->isHidden());
    saveScreenshot(f.get(), QStringLiteral("TFormEstornoPagamento"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(diferencas(antes, saldos()), QStringList());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
}

TEST_F(EstornoPagamentoForms, UmDocumentoNuncaPagoERecusado)
{
    // The payable exists with 0 paid, so the search finds the document but no payment to reverse.
    conta(1, "100,00", "0");
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    busca(*f, QStringLiteral("D1-01"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Esta conta não foi paga, foi cancelada ou já foi estornada.")});
    EXPECT_TRUE(f->EditDocumento->text().isEmpty());
    // The refused document leaves the edit but is kept on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("D1-01"));
    EXPECT_FALSE(f->BitBtnOK->isEnabled());
}

TEST_F(EstornoPagamentoForms, ADiferencaEPerguntadaEEstornada)
{
    const auto antes = saldos();
    // 95,00 paid for a payable of 100,00 leaves 5,00, posted to the account set in the next line.
    // The window must show this same 5,00.
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "95,00", {conta(1, "100,00", "100,00")});
    d.idContaDiferenca = 5;
    ASSERT_TRUE(processa(d));
    hook->clear();
    auto f = abre();
    ASSERT_TRUE(showActive(f.get()));
    busca(*f, QStringLiteral("D1-01"));
    EXPECT_FALSE(f->lblDiferenca->isHidden());
    EXPECT_EQ(f->lblDiferenca->text(), QStringLiteral("Diferença Conta: R$ 5,00"));
    // The payment was made as <Dinheiro>, yet the window shows the combined entry for cash and
    // cheque.
    EXPECT_EQ(f->ComboBoxFormaPgto->currentText(), QStringLiteral("<Dinheiro/Cheque>"));
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    ASSERT_FALSE(mensagens().isEmpty());
    // No answer is queued, so the hook's default reply lets the reversal of the difference go
    // ahead.
    EXPECT_EQ(mensagens().front(), QStringLiteral("Deseja estornar R$ 5,00 referente a diferença de conta?"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(diferencas(antes, saldos()), QStringList());
}

// Two windows on one payment: the second's reversal finds no settlement, is rolled back and stays open.
TEST_F(EstornoPagamentoForms, OSegundoEstornoFicaAbertoSemGravar)
{
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "100,00", {conta(1, "100,00", "100,00")});
    ASSERT_TRUE(processa(d));
    auto primeira = abre();
    auto segunda = abre();
    ASSERT_TRUE(showActive(primeira.get()));
    busca(*primeira, QStringLiteral("D1-01"));
    ASSERT_TRUE(showActive(segunda.get()));
    // Both windows must have loaded the payment before either confirms, otherwise the second
    // search would already be refused.
    busca(*segunda, QStringLiteral("D1-01"));
    QTest::mouseClick(primeira->BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(primeira->result(), QDialog::Accepted);
    // Read after the first reversal, whose movements are legitimate; the second attempt must leave
    // this number unchanged.
    const int movimentos = ultimoMovimento();
    hook->clear();
    QTest::mouseClick(segunda->BitBtnOK, Qt::LeftButton);
    EXPECT_NE(segunda->result(), QDialog::Accepted);
    EXPECT_TRUE(segunda->isVisible());
    // The failed window keeps its loaded values instead of being cleared.
    EXPECT_EQ(segunda->EditValorPago->text(), QStringLiteral("100,00"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Não foi possível gravar os dados.\r\nNão encontramos o "
                                         "registro de baixa.\r\nOutro usuário já pode ter "
                                         "realizado o estorno.")});
    EXPECT_EQ(ultimoMovimento(), movimentos);
}

} // namespace
} // namespace tavil::test
