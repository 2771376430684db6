#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/finance/payables/lista_pagamento.h"
#include "platform/core/currency.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// "Pagamento de contas": pays one or more payables in one operation. The list and its rules live in
// pagar::TListaPagamento and the look-ups of lista_pagamento.h, "Processar" in pagar::ProcessaPagamento;
// this window binds to them. Tag 0: the payables the employee marked in the browse, more added by document;
// Tag 1: the one payable `idPagConta` (document `sPagDocumento`), its steps run as direct calls.
namespace tavil::backoffice {

class TFormPagarContas : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPagarContas(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);

    // Set by the caller before showing.
    int Tag = 0;
    QString sPagDocumento;
    int idPagConta = 0;
    int idFuncionario = 0;
    int iModulo = 11;
    QString pastaAdiados; // the folder of the postponed list (default PastaLocal)
    // Set by "Processar": the complement a payment with the supplier's credit left.
    int id_ctapag_novo = 0;
    platform::Currency FvalorCredFornec;
    // The supervisor's release asked by "Renegociar" under SENHA_RENEGOCIAR_DIVIDAS "1" (default: the
    // supervisor password prompt) and the renegotiation window's modal run (default exec), which answers
    // whether it ended with OK; tests script both.
    std::function<bool()> supervisor;
    std::function<bool(class TFrenegociarContas &)> renegociacao;

    pagar::TListaPagamento &lista() { return m_lista; }
    platform::Currency Total() const { return m_total; }

    QFrame *PanelDocumento;
    QLineEdit *EditDocumento;
    QPushButton *BitBtnNovo, *BitBtnExcluir;
    QTableWidget *DBGridContas;
    QFrame *PanelValores;
    QLineEdit *KvDBEditDataPagamento, *KvDBEditValorPago, *KvDBEditDESC, *KvDBEditACRESC;
    QPushButton *BitBtnOK;
    QLabel *LabelTotalItens, *LabelTotalPago;
    QFrame *PanelTotal;
    QLineEdit *KvDBEditTOTAL;
    QComboBox *ComboBoxFormaPgto, *ComboBoxCodigoFormaPgto;
    QLineEdit *EditHistorico;
    QFrame *PanelDiferenca;
    QLabel *LabelContaDiferenca, *LabelHistoricoDiferenca, *DBTextDescConta;
    QComboBox *DBLookupComboBoxContaDiferenca;
    QLineEdit *EditHistoricoDiferenca;
    QProgressBar *ProgressBar;
    QPushButton *BitBtnProcessar, *BitBtnRenegociar, *BitBtnAdiar, *BitBtnDesistir;

    // The form's steps, as the keys run them.
    void PanelDocumentoExit();
    void KvDBEditValorPagoExit();
    void KvDBEditDESCExit();
    void KvDBEditACRESCExit();
    void KvDBEditDataPagamentoExit();
    void BitBtnOKClick();
    void BitBtnExcluirClick();
    void KvDBEditTOTALExit();
    void ComboBoxFormaPgtoExit();
    void BitBtnProcessarClick();
    void BitBtnAdiarClick();
    // "Renegociar": the listed payables of one supplier handed to the renegotiation window (payables).
    void btnRenegociarClick();
    QString ArquivoAdiado() const;
    void HabilitaDiferenca(bool ativo);
    void CarregaCreditoFornecedor(int idFornecedor);

    void BitBtnDesistirClick();
    // A close with listed payables asks "As alterações serão perdidas.\r\rFechar?"; the list is not saved.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaTela();
    void FormShow();
    void montaFormasPagamento();
    void atualizaGrade();
    void mostraLinha();
    void mostraTotal(bool visivel);
    void incluiBuscada(const pagar::TResultadoBusca &busca);
    void poeDeLado();
    bool verificaContasPagas();
    QDate hoje() const;

    platform::db::Connection *m_conexao;
    pagar::TListaPagamento m_lista;
    platform::Currency m_total;
    bool m_mostrado = false;
    bool m_fechar = false; // the close needs no question (emptied, postponed or given up)
    // A close with listed payables asked first; true when the window may close.
    bool podeFechar();
};

// Installs the window in the form registry and the payables browse's "Pagar Contas" and "Pagar esta conta"
// (a complement left by a payment with the supplier's credit is paid next, once).
void InstalaFormularioPagarContas();

} // namespace tavil::backoffice
