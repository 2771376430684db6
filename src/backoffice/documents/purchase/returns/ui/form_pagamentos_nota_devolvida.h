#pragma once

#include <QDialog>

#include "backoffice/documents/purchase/save/devolucao_financeiro_nfcompra.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice::purchase_returns {

// "Pagamentos referente a NF devolvida": how the returned document was paid and what of it was received,
// the amount returned, and the choice between the standard return ("Continuar") and the store credit of
// the customer ("Inserir crédito na Loja", hidden without a customer). The choice is only recorded: the save
// writes the credit in its own transaction. A confirmation required disables "Continuar" and the close box.
class TfPagamentosNotaDevolvida : public QDialog
{
    Q_OBJECT
public:
    TfPagamentosNotaDevolvida(platform::db::Connection &conexao,
                              const purchase_save::TPedidoPagamentosDevolucao &pedido, QWidget *parent = nullptr);

    // "Crédito Loja", "CONTINUAR" or empty (closed otherwise).
    QString TipoConfirmacao;

    QLabel *labelValorDevolvido;
    QTableWidget *DBCtrlGridItemComanda;
    QPushButton *BitBtnSair, *BitBtnInsereCredito;

    void BitBtnSairClick();
    void BitBtnInsereCreditoClick();

protected:
    void reject() override;

private:
    void CarregaPagamentos(platform::db::Connection &conexao, const purchase_save::TDocumentoDevolvido &doc);
    bool m_exigeConfirmacao = false;
};

} // namespace tavil::backoffice::purchase_returns
