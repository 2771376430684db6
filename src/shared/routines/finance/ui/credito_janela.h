#pragma once

#include <vector>

#include <QDialog>
#include <QList>

#include "platform/core/currency.h"
#include "shared/routines/finance/consultas_credito.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

namespace tavil::shared {

// What the customer and supplier credit windows share: the header (id in six digits and name), the amount
// typed (digits, "," and "." only, one ","), the account list, the observation, the balance, the history of
// postings with its pop-up menu, "Confirmar" and "OK"; Enter goes from the amount to the account, to the
// observation and to "Confirmar"; Delete in the account list clears it (LimpaConta).
class TJanelaCredito : public QDialog
{
    Q_OBJECT
public:
    enum Coluna { ColObs, ColCredito, ColDebito, ColData };

    QLabel *lblCodigo;
    QLabel *lblNome;
    QLineEdit *EditValorCredito;
    QComboBox *DBLookupComboBoxConta;
    QLineEdit *Editobs;
    QLabel *lblSaldo;
    QTableWidget *DBGridHistorico;
    QMenu *PopupMenuHistorico;
    QPushButton *btnConfirmar;
    QPushButton *btnOK;

protected:
    // `colunas` gives the history's column order; `pontoMilhar` reads "." in the amount as a thousands mark
    // (dropped), otherwise a text with "." does not read as a number.
    TJanelaCredito(QWidget *parent, const QString &legendaConta, const QString &legendaSaldo,
                   const QList<Coluna> &colunas, bool pontoMilhar);

    // The amount typed; 0 when it does not read as a number.
    platform::Currency valorDigitado() const;
    // The key of the chosen account; -1 when none is chosen.
    int contaEscolhida() const;
    void mostraCabecalho(int id, const QString &nome);
    // Fills the history with the postings, the row of key `atual` made current (the first when absent). The
    // key is kept in the observation's cell.
    void preencheHistorico(const std::vector<TLancamentoCredito> &historico, int atual);
    // The key of the current history row; 0 when none.
    int idLinhaAtual() const;
    // Resets the inputs after a posting: amount "0,00", observation empty, no account.
    void limpaEntradas();
    // Delete in the account list; by default no account.
    virtual void LimpaConta();
    // Leaving the amount: a number is shown with four decimals.
    virtual void SaiValor();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool TeclaValor(QKeyEvent *event);
    int coluna(Coluna c) const;

    QList<Coluna> m_colunas;
    bool m_pontoMilhar;
};

} // namespace tavil::shared
