#pragma once

#include "backoffice/reports/finance/customer_ledger.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QLineEdit;

namespace tavil::backoffice {

// "Relatório Razão Clientes (Contas a Receber)": the ledger of every customer, or of the one whose CNPJ or
// CPF is typed in "CNPJ/CPF", for the period; printed, or written as a CSV ("Exportar em formato CSV") to the
// export folder.
class TFormRelRazaoCliente : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TFormRelRazaoCliente(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QLineEdit *edtCNPJCPF;
    QCheckBox *chbxCSV;
    TDadosRazaoCliente Dados;
    QString ArquivoCsv; // the last CSV written

    // Leaving "CNPJ/CPF": a valid document is written in its layout; an invalid one is refused (false).
    bool edtCNPJCPFExit();
    void Validacoes() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    bool VisualizaRelatorio() override;
    platform::Currency SaldoAnterior(int iIDCliente) const { return Dados.SaldoAnterior(iIDCliente); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace tavil::backoffice
