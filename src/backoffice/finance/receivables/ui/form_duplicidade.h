#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/finance/receivables/inclusao_recebimento.h"

class QTableWidget;

// "Duplicidade de Contas": the small list in which the user picks one of the receivables or payables that
// share a typed or imported document. A double click or Enter on a row chooses it and closes; closing any
// other way leaves iID_DOCUMENTO at -1.
namespace tavil::backoffice {

class TFormDuplicidade : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDuplicidade(QWidget *parent = nullptr);

    // cdsContas: the candidates, in the order given.
    void DefineContas(const std::vector<contas::TContaDuplicada> &contas);

    int iID_DOCUMENTO = -1;
    QString TIP_CTAPAG;
    QTableWidget *DBGridContas;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolhe(int linha);
    std::vector<contas::TContaDuplicada> m_contas;
};

// The picker the receiving and cheque rules ask, shown modally over `dono`.
contas::EscolheDuplicidade EscolhaDuplicidadeNaTela(QWidget *dono);

} // namespace tavil::backoffice
