#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "platform/core/currency.h"
#include "pos/sale/closing/instalment_table.h"
#include "shared/routines/finance/credit_relay.h"
#include "shared/routines/finance/gerador_parcelas.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tavil::platform::db {
class Connection;
}

// The instalment dialog of the closing: the plan of an amount of the sale, its instalments (values and
// due dates that the cashier may change) and, on confirmation, the table's checks and the customer's
// credit limit.
namespace tavil::pos::fechamento {

class TGradeParcelas;

class TFormFechamentoParcelamento : public shared::TFormPadraoCFe
{
public:
    explicit TFormFechamentoParcelamento(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormFechamentoParcelamento() override;

    // --- set by the opener before showing
    QString FormaPgtoSis = QStringLiteral("3"); // "3", "4" or the payment form's description
    platform::Currency cValorParcelar;          // the amount; with the interest after confirmation
    int idCliente = 0;
    QString nomeCliente;
    bool bTemDinheiro = false; // form "3": the plans with a down payment
    QString Parcelamento;      // the plan to select when listed
    QDate hoje;                // the server's date when not set
    bool multiEmpresa = false; // MULTI_EMPRESA_LIMITE "S"
    // The relay that asks the other companies for the customer's debts (with multiEmpresa); the
    // installation's unless set.
    shared::TConfiguracaoRelay relay = shared::ConfiguracaoRelayInstalacao();
    std::function<QDate(const QDate &, const QString &)> ajustaDiaUtil; // injected calendar (tests)
    bool bLancarAuto = false; // confirm the chosen plan without the cashier (the dialog shrunk to nothing)
    int idParcelaPrazo = 0;   // form "3": the plan of the imported order (the document's idParcelaPrazo)
    bool bConsignado = false; // a consigned sale: the plan cannot be changed

    // --- results
    int ID_Parcela = 0, ID_Portador = 0, ID_Conta_Banco = 0;
    const TTabelaParcelas &tabela() const { return m_tabela; }

    QLabel *lbCliente;
    QLabel *lblTitTotal; // "   Total " + the payment form + ":   ", over the amount
    QLabel *lbTotal;     // the amount to spread
    QComboBox *ComboBoxParcelamento;
    QTableWidget *GridParcelas;
    QPushButton *btnOK;       // the dialog base's "F3 - OK"; its "ESC - Sair" and close label cancel
    QCheckBox *cbPromissoria; // "Imprimir Nota Promissória", term sales only
    // Confirms (with a plan) or closes (without one) by itself once started; the opener starts it for
    // store credit, the dialog for `bLancarAuto` or when no plan exists.
    QTimer *TimerFechar;

    void Mostra(); // loads the plans (also on showing)
    void AplicaPlano();
    void btnOKClick();
    // The edit of a cell ended (`enter`: with Enter): the value or date read back, spread or dated again.
    // Ignored once the dialog was confirmed.
    void FimEdicao(int linha, int coluna, bool enter);
    void TimerFecharTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TRegrasTabelaParcelas regras() const;
    void preencheGrade();
    bool leGrade();

    platform::db::Connection &m_conexao;
    std::vector<shared::TPlanoParcelas> m_planos;
    TTabelaParcelas m_tabela;
    TGradeParcelas *m_grade;
    bool m_mostrado = false;
    bool m_confirmado = false;
};

} // namespace tavil::pos::fechamento
