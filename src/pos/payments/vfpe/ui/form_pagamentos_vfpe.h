#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "platform/core/currency.h"
#include "pos/payments/vfpe/vfpe_pagamento.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::payments {

// "Pagamentos - VFP-e": the validator payments of authorised CF-e, red when sent without internet, olive
// without the fiscal answer, green when finished; the button sends what the current row still lacks.
// Esc closes.
class TfrmPagamentosVFPe : public QDialog
{
public:
    explicit TfrmPagamentosVFPe(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int iCaixa = 0;
    // The validator calls (by default through the SAT administration's TSat).
    std::function<int(const QString &serial, platform::Currency icms, platform::Currency valor)>
        EnviarPagamento;
    std::function<void(int idFila)> RespostaFiscal;

    QTableWidget *grdPagamentos;
    QPushButton *btnAcao;
    QLabel *lbSemInternet, *lbSemVinculo, *lbFinalizado;

    void Carrega();
    void btnAcaoClick();
    static QColor CorSituacao(TSituacaoVFPe situacao);

private:
    void AtualizaAcao();
    platform::db::Connection &m_conexao;
    std::vector<TPagamentoVFPe> m_lista;
};

} // namespace tavil::pos::payments
