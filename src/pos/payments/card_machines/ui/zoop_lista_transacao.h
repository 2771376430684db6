#pragma once

#include <QDialog>

#include "pos/payments/card_machines/zoop_payment.h"

class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::zoop {

// "Últimas transações": the last three days' Zoop transactions (`lblPeriodo`, `grdTransacoes` with "Data",
// "Valor", "Autorização"); "Cancelar transação" voids the current row's transaction and shows both results;
// "Sair" and Esc close.
class TfrmZoopListaTransacao : public QDialog
{
    Q_OBJECT
public:
    TfrmZoopListaTransacao(platform::db::Connection &conexao, TConfigZoop config, QWidget *parent = nullptr);

private:
    void cancelar();
    TPagamentoZoop m_zoop;
    QTableWidget *m_grade;
};

} // namespace tavil::pos::zoop
