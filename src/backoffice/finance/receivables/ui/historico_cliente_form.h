#pragma once

#include <QDate>
#include <QDialog>

#include "backoffice/finance/receivables/historico_cliente.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// The customer history: the customer found from a code, CPF/CNPJ or name, its summary, its receivables
// with their receipts and three totals, and its service-order report.
namespace tavil::backoffice {

// "Histórico do Cliente".
class TFormHistoricoCliente : public QDialog
{
public:
    // `AID_Cliente`: the customer code as text (empty: the digits on the clipboard, or none).
    TFormHistoricoCliente(QWidget *AOwner, bool AEnabledSearch, const QString &AID_Cliente,
                          platform::db::Connection *conexao = nullptr);

    QString FID_Cliente;
    bool FEnabledSearch = true;
    QDate dtservidor;

    QWidget *pnlCliente;
    QLineEdit *EditCliente;
    QPushButton *btnBuscaCliente;
    QMenu *popModoBusca;
    QTableWidget *grdClientes;
    QPlainTextEdit *memResumo;
    QTableWidget *grdReceber;
    QLabel *lblRecebidas, *lblAtrasadas, *lblAReceber;
    QPushButton *bttGerar, *btnOrdensServico, *btnOK;

    historico::TModoBuscaNome modoBusca = historico::TModoBuscaNome::ComecandoCom;

    // The customer the field names (id 0: none found).
    const historico::TClienteHistorico &cliente() const { return m_cliente; }
    void bttGerarClick();
    void btnOrdensServicoClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void FormShow();
    void limpa();
    void localiza();
    void escolheLinha();
    void fechaLista();
    platform::db::Connection &m_conexao;
    historico::TClienteHistorico m_cliente;
    QList<historico::TClienteHistorico> m_encontrados;
    QList<historico::TContaHistorico> m_contas;
    bool m_mostrado = false;
};

// "Relatório de Ordens de Serviço": the customer's service orders in the period, by order.
class TformRelOSHistorico : public shared::TformRelPadraoPeriodoFast
{
public:
    TformRelOSHistorico(QWidget *AOwner, int AID_Cliente, platform::db::Connection *conexao = nullptr);
    int FID_Cliente = 0;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// Installs "TFormHistoricoCliente" in the form registry (customer search enabled; the owner's "Tag" or
// the property "idCliente" names the customer).
void InstalaHistoricoCliente();

} // namespace tavil::backoffice
