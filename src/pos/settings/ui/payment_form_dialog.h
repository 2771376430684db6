#pragma once

#include "pos/settings/payment_form_order.h"
#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Pagamentos": one payment form's status, shortcut key and cash-back (forms 3 and 4 are the one entry
// "Cartão"). F3 saves after the checks and closes with "Dados gravados com sucesso."; Esc writes nothing.
class TFormCadFormasPagamento : public shared::TFormPadraoCFe
{
public:
    TFormCadFormasPagamento(platform::db::Connection &conexao, int pIDFmaNfce, QWidget *parent = nullptr);

    void btnOkClick();
    int iIDFmaNfce = 0;
    QString sID_NFCe;
    int id_comando = 0;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    TFormaPagamentoEdicao m_forma;
    QLineEdit *edtDescricao = nullptr;
    QComboBox *cbxStatus = nullptr, *cbComandos = nullptr, *cbbCashback = nullptr;
    bool m_mostrado = false;
};

} // namespace tavil::pos
