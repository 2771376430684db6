#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/core/currency.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::payments {

class TfrmPagamentoPOSVFPe;

// "Venda - POS" of a CF-e on an MF-e in Ceará: operation, plan, brand, administrator and bearer of one
// card row, then the payment registered with the state's validator (TfrmPagamentoPOSVFPe, kept while this
// dialog lives so that a second OK shows it again with what it holds). OK (F3) closes with Accepted only
// once the validator payment is recorded: edtNumAut then holds its NSU, idPagamento and idVFPe its ids.
class TFormPagamentoCartaoPOSCE : public shared::TFormPadraoCFe
{
public:
    explicit TFormPagamentoCartaoPOSCE(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormPagamentoCartaoPOSCE() override;

    QString sParcela;
    platform::dataset::ClientDataSet *cdsBandeiras = nullptr;
    platform::dataset::ClientDataSet *cdsAdministradoras = nullptr;
    QString sArqIni;
    bool bEntrada = false;
    platform::Currency cValor, cValorIcms;
    int iCaixa = 0;

    int idPagamento = 0;
    int idVFPe = 0;

    // The card's number among the sale's cards ("Cartão 1/2") and its value, set by the caller.
    QLabel *lbCartaoNum, *lbCartaoValor;
    QComboBox *cbOperacao, *cbParcelas, *cbBandeira, *cbAdministradora, *cbPortador;
    QLineEdit *edtNumAut;
    TfrmPagamentoPOSVFPe *Validador() const { return m_validador.get(); }

    void btnOkClick();
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shared::pos::TAcoesCartao Acoes();
    void reject() override;

private:
    void FormShow();
    void cbOperacaoChange();
    platform::db::Connection &m_conexao;
    std::unique_ptr<TfrmPagamentoPOSVFPe> m_validador;
};

} // namespace tavil::pos::payments
