#pragma once

#include <QDialog>

#include "backoffice/finance/bank/cheques_pre.h"
#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "shared/routines/ui/focus_exit.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavil::shared {
class TDesenhoChequePanel;
}

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// "Cheque Pré-Datado": a cheque received from a customer entered by its magnetic band, with its drawing;
// FTag 0 new, 1 alter, 2 send to collection. It writes in its own transaction, or only collects the cheque
// for the caller to record (soColeta).
namespace tavil::backoffice {

class TFormCadChequePre : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadChequePre(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFormCadChequePre() override;

    int FTag = 0;
    int iid_ChequePre = 0;
    int iid_CtaRec = 0;
    QString sBanda;
    platform::Currency cValorDoCheque;
    // OK only checks and keeps the cheque (cheque()): the caller records it later (the receiving, before
    // its transaction opens).
    bool soColeta = false;
    TChequePre &cheque() { return m_cheque; }
    // The duplicate picker of the document look-up (the receivables' one by default).
    contas::EscolheDuplicidade escolheConta;

    QFrame *PanelDocumento;
    QLineEdit *EditDocumento;
    QLabel *LabelCliente;
    QFrame *PanelCMC7;
    QLineEdit *EditCMC7;
    QLineEdit *EditValor;
    QLineEdit *EditCPFCNPJ;
    QLineEdit *EditEmissao;
    QSpinBox *SpinEditDias;
    QLineEdit *EditBomPara;
    QLineEdit *EditObservacao;
    QLineEdit *EditHistorico;
    QFrame *PanelCheque;
    shared::TDesenhoChequePanel *desenho;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancelar;

    void PanelCMC7Exit();
    void PanelDocumentoExit();
    void DesenhaCheque();
    void HabilitaOKCheque();
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void focoMudou(QWidget *antes, QWidget *agora);
    void saiDe(QWidget *antes, QWidget *agora); // the leaving checks
    shared::TSaidaDeCampo m_saida;
    void leCampos();
    platform::db::Connection *m_conexao;
    TChequePre m_cheque;
    bool m_mostrado = false;
};

// The post-dated cheque entry of a receiving's posting (the back office's and the till's "Receber Contas").
void InstalaDialogoChequeRecebimento();
// Installs the cheque windows (TFormCadChequePre, TFormDeposito, TFormEscolheChequesPre) in the form
// registry, with the receiving's cheque entry.
void InstalaFormulariosCheques();

} // namespace tavil::backoffice
