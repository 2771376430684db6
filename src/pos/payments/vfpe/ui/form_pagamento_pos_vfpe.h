#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "pos/payments/vfpe/vfpe_pagamento.h"
#include "shared/payments/pos_terminals/ui/teclas_cartao.h"
#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::payments {

// "VFP-e - Ceará": sends the payment request of one card payment to the validator for the chosen
// terminal, takes the confirmation data printed by the card machine and records the payment in TB_VFPE.
// The send button waits for the operator to pick the terminal, even the one proposed first.
// idPagamento: 0 not sent, above 0 the validator's queue id, below 0 minus the id the integrator kept
// without internet. idVFPe: 0 none, else the TB_VFPE id. The request and the typed data survive a refused
// attempt; closing without recording keeps them for the next showing.
class TfrmPagamentoPOSVFPe : public shared::TFormPadraoCFe
{
public:
    explicit TfrmPagamentoPOSVFPe(platform::db::Connection &conexao, QWidget *parent = nullptr);

    platform::Currency cValor, cValorIcms;
    QString posCbParcelas, posCbAdministradora;
    int iCaixa = 0;
    // The validator's payment request (by default through the SAT administration's TSat).
    std::function<int(const QString &serial, platform::Currency icms, platform::Currency valor)>
        EnviarPagamento;
    // Opens the terminal registration (by default TformCadPOS).
    std::function<void()> CadastraPOS;

    int idPagamento = 0;
    int idVFPe = 0;

    QComboBox *cbPOS;
    QLabel *lbCadastreAgora, *lbStatusSolicitacao, *lbConfirmacaoIndisponivel;
    QPushButton *btnEnviarSolicitacao, *btnSolicitarConfirmacao;
    QLineEdit *edtCodigoAutorizacao, *edtBin, *edtDonoCartao, *edtDataValidade, *edtUltimosDigitos, *edtNSU;

    void CarregaPOS();
    void btnEnviarSolicitacaoClick();
    void btnOkClick();
    TConfirmacaoVFPe Confirmacao() const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shared::pos::TAcoesCartao Acoes();

private:
    void HabilitaConfirmacao(bool habilita);
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos::payments
