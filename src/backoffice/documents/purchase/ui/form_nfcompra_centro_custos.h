#pragma once

#include <QDialog>

#include "backoffice/documents/purchase/rules/centro_custos_compra.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// The cost-centre split dialog: the cost centres of a chart account with each one's share and amount over a
// total. With no purchase items it lists the account's cost centres (the rows already in the list kept); OK
// writes the edited rows back into the caller's list.
namespace tavil::backoffice::purchase {

class TFNFCompraCentroCustos : public QDialog
{
    Q_OBJECT
public:
    TFNFCompraCentroCustos(int modo, QWidget *owner, platform::db::Connection &conexao, int idContaPlano,
                           platform::Currency total, TRateioCentroCustos *rateio);

    // The number of cost centres of the account (0: none).
    int FQtdCentroCustos = 0;
    QLabel *lblMsgCompra;
    QTableWidget *grdCentroCustos;
    QLabel *lblTotal;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    void CalcularValores(TCalculoValores calculo = TCalculoValores::tcvlr_Todos);
    platform::Currency SomarValores() const;
    bool Valida_PlanoContas();
    bool ValoresOk() const;
    // The rows as the grid holds them.
    TRateioCentroCustos Rateio() const;

private:
    void mostra();
    void btnOKClick();

    platform::db::Connection &m_conexao;
    int m_idContaPlano;
    platform::Currency m_total;
    TRateioCentroCustos *m_destino;
    TRateioCentroCustos m_linhas;
    bool m_mostrando = false;
};

} // namespace tavil::backoffice::purchase
