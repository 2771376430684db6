#pragma once

#include <QDialog>

#include "shared/routines/finance/cost_centres.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// "Centro de Custos": the split of an amount over the cost centres of a chart account, written straight
// into the caller's split. A centre is chosen from the account's list and given a percentage or a value
// ("+", or Enter in either field); Delete in the grid removes a row. With items carrying accounts of their
// own the account is chosen above and each one closes at 100 % apart. OK checks the shares; "Cancelar" or
// Escape empties the split.
class TFNFCompraCentroCustos : public QDialog
{
    Q_OBJECT
public:
    TFNFCompraCentroCustos(QWidget *owner, platform::db::Connection &conexao, TRateioCentroCustos &rateio,
                           const std::vector<TItemCentroCustos> *itens, platform::Currency total,
                           int idPlanoConta);

    TCentroCustosRateio regras;
    bool PlanoDeContaPorItem() const { return regras.PlanoDeContaPorItem(); }
    int QtdCentroCustos() const { return regras.QtdCentroCustos(); }

    QLabel *lblPlanoConta, *lblMsgCompra, *lblTotal;
    QComboBox *cbPlanoContas, *cbCC;
    QLineEdit *edtPercentual, *edtValor;
    QPushButton *btnAdicionar, *btnOK, *btnCancelar;
    QTableWidget *grdCC;

    void FormShow();
    void cbPlanoContasChange(int indice);
    // "+": by percentage when one is typed or no value is, else by value.
    bool btnAdicionarClick();
    void btnOKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void preencheCentros();
    void mostra();
    bool m_mostrado = false;
};

} // namespace tavil::shared
