#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QDialog>

#include "platform/core/currency.h"
#include "shared/routines/finance/cashback_history.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// "Gerenciamento do Cashback do cliente": the customer's cash-back history under the customer's programme
// (money or points), the balance of the kind shown, a manual credit or debit ("Confirmar", after the
// supervisor's password) and the reversal of a manual credit (the history's pop-up "Estornar"). Opened
// by the registry name "TFHistCashback" with the properties "id_cliente", "cliente" and "ID_CASHBACK" (the
// customer's programme).
class TFHistCashback : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int id_cliente MEMBER id_cliente)
    Q_PROPERTY(QString cliente MEMBER cliente)
    Q_PROPERTY(int ID_CASHBACK MEMBER ID_CASHBACK)
public:
    explicit TFHistCashback(QWidget *parent = nullptr);

    int id_cliente = 0;
    QString cliente;
    int ID_CASHBACK = 0;
    platform::db::Connection *conection = nullptr; // none: the main connection
    // The supervisor's password of a posting and of a reversal.
    std::function<bool()> SenhaSupervisor;
    // What decides validity; the server's date when not set before showing.
    QDate hoje;

    QLabel *lblCodigo, *lblCliente, *lblValor, *lblSaldo, *lblSaldoValor;
    QComboBox *cbbTipo;
    QLineEdit *edtValor, *edtObs;
    QPushButton *btnConfirmar, *btnOK;
    QTableWidget *grdHistorico;
    QWidget *pnlTipo;
    QRadioButton *rbCashback, *rbPontos;
    QMenu *PopupMenu;
    QAction *Estornar1;

    bool pontos() const; // the programme's kind
    platform::Currency FSaldoCash_Cli, FSaldoPontos_Cli;

    void Carrega();
    void btnConfirmarClick();
    void Estornar1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void lePrograma();
    void mostraTipo();
    bool tipoPontos() const; // the kind shown
    platform::Currency valorDigitado() const;

    int m_fator = 0;
    int m_diasVenc = 0;
    std::vector<TLinhaHistoricoCashback> m_linhas;  // the customer's whole history
    std::vector<const TLinhaHistoricoCashback *> m_vistas; // the rows shown (the kind's)
};

// Installs the window in the form registry under "TFHistCashback".
void RegistraJanelaHistoricoCashback();

} // namespace tavil::shared
