#pragma once

#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavil::platform::ui {
class TKvNumEdit;
}
namespace tavil::pos {
class TGravacaoVenda;
}

// "Desconto / Despesas": the sale's discount, freight, insurance and other expenses, each as an amount or
// as a percentage of the items' total (subtotal). Confirming sets the header of the sale and stores the
// discount type last used (NFCE_TIPO_DESC); cancelling leaves the header as it was. On a CF-e station
// freight and insurance cannot be changed.
namespace tavil::pos::fechamento {

class TFormDespesasAdicionais : public shared::TFormPadraoCFe
{
public:
    TFormDespesasAdicionais(TGravacaoVenda &gravacao, bool estacaoSat, QWidget *parent = nullptr);

    platform::ui::TKvNumEdit *edtDesconto = nullptr, *edtFrete = nullptr, *edtSeguro = nullptr,
                             *edtDespesas = nullptr;
    QComboBox *cbDesc = nullptr, *cbFrete = nullptr, *cbSeguro = nullptr, *cbDespesas = nullptr,
              *cbDesoneracao = nullptr;
    QLineEdit *edtDesoneracao = nullptr;
    QLabel *lbBase = nullptr, *lbFrete = nullptr, *lbSeguro = nullptr;

    void btnOkClick();
    void btnSairClick();
    QPushButton *botaoOk() const { return btnOk; }

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;

private:
    TGravacaoVenda &m_gravacao;
    bool m_sat;
};

} // namespace tavil::pos::fechamento
