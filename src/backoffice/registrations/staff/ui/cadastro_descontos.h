#pragma once

#include <functional>

#include <QDialog>

#include "backoffice/registrations/staff/desconto_funcionario.h"
#include "backoffice/registrations/staff/recibo_adiantamento.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Cadastro de Descontos de Funcionários": a new advance or salary discount of an active employee with its
// cash or bank movements. A saved discount is never changed; "Recibo" saves and then prints the receipt.
class TFormCadDescontos : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadDescontos(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QComboBox *dblFuncionario;
    QDateEdit *EditData;
    QDoubleSpinBox *EditValor;
    QLineEdit *EditHistorico;
    QLineEdit *EditMesAno;
    QComboBox *dblDescricao;
    QComboBox *dblContaOrigem;
    QPushButton *BitBtnRecibo, *BitBtnCancelar, *BitBtnOK;

    // Prints the receipt: by the local setting "Recibo"/"Impressora" (0 the report engine, n the 80-column
    // printer n). Replaced by tests.
    std::function<void(const ReciboAdiantamento &)> ImprimeRecibo;
    // Shows the prepared report-engine receipt; the default is the preview.
    std::function<void(platform::report::Report &)> VisualizaRecibo;

    void FormShow();
    void EditMesAnoExit();
    // Checks, confirms and saves; the new discount's id, 0 when nothing was saved.
    int Grava();
    void BitBtnOKClick();
    void BitBtnReciboClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DescontoFuncionario coleta() const;
    void imprimePadrao(const ReciboAdiantamento &recibo);

    platform::db::Connection &m_conexao;
    QList<ContaOrigem> m_contas;
    QDate m_data;
    bool m_mostrado = false;
};

} // namespace tavil::backoffice
