#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/reports/accounts/results_options.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Selecionar contas": the accounts of the results statement, each ticked unless left out; OK stores the
// choice (the unticked ones become "N", every other account "S") in one transaction, and a failure keeps
// the earlier choice and says so.
class TFormSelecionarContas : public QDialog
{
    Q_OBJECT
public:
    TFormSelecionarContas(platform::db::Connection &conexao, const TOpcoesResultados &grupos,
                          QWidget *parent = nullptr);

    QTableWidget *dbgContas;
    QCheckBox *chbxMarcarDesmarcar;
    QPushButton *btnOK, *btnCancelar;
    std::vector<TContaResultado> Contas;

    // Space or a double click on a row toggles its mark.
    void pMarca();
    void btnOKClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
