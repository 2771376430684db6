#pragma once

#include <QDialog>

#include "platform/core/currency.h"
#include "pos/sale/closing/cheque_customers.h"
#include "pos/sale_data/parcela_aberta.h"
#include "shared/routines/finance/cheque_band.h"
#include "shared/routines/ui/focus_exit.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::shared {
class TDesenhoChequePanel;
}

// "Cheque Pré-Datado" at closing: one pre-dated cheque given in payment of the sale, read from its CMC-7
// line, with its customer, issuer's document, amount (at most what is still to pay), issue and good-for
// dates, drawn on top as it is typed. All cheques of one sale have one customer: from the second on it is
// locked. On OK `LancaCheque` copies the cheque into the sale's cheques.
namespace tavil::pos::fechamento {

inline const QString kChequeJaNaVenda = QStringLiteral("Já Cadastrado");

class TFormCadChequePrePagto : public QDialog
{
public:
    explicit TFormCadChequePrePagto(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormCadChequePrePagto() override;

    // The sale's cheques already taken (the open sale's `cheques`); may be null.
    std::vector<TChequeAberto> *ChequesDaVenda = nullptr;
    platform::Currency cValorDoCheque;
    int NumSeqCheque = 0;
    int iid_Cupom = 0;

    const shared::TChequePre &cheque() const { return m_cheque; }
    QString documento() const;
    // Appends the confirmed dialog's cheque to `cheques` (not yet confirmed as a payment line).
    void LancaCheque(std::vector<TChequeAberto> &cheques) const;

    QLineEdit *EditDocumento, *EditCliente, *EditCMC7, *EditCPFCNPJ, *EditValor, *EditEmissao, *EditBomPara,
        *EditObservacao, *EditHistorico;
    QListWidget *ListaClientes;
    QSpinBox *SpinEditDias;
    shared::TDesenhoChequePanel *desenho;
    QPushButton *BitBtnOK, *BitBtnCancelar;

    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void focoMudou(QWidget *antes, QWidget *agora);
    void saiDe(QWidget *antes);
    void leCampos();
    void DesenhaCheque();
    void PanelCMC7Exit();
    void ClienteExit();
    void BuscaCliente();
    // The customer into the edit and the cheque; the match list closes unless `fechaLista` is false.
    void TomaCliente(const TClienteCheque &c, bool fechaLista = true);
    QStringList bandasDaVenda() const;

    platform::db::Connection &m_conexao;
    shared::TSaidaDeCampo m_saida;
    shared::TChequePre m_cheque;
    std::vector<TClienteCheque> m_lista;
    QString m_nomeTomado;
    bool m_mostrado = false;
};

} // namespace tavil::pos::fechamento
