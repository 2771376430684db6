#pragma once

#include <memory>
#include <vector>

#include "backoffice/reports/accounts/received_paid_by_chart.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QLabel;

namespace tavil::backoffice {

class ListaNaturezas;

// "Relatório de Plano de Contas X Contas a Pagar e Receber": received and paid in the period per ticked
// account, the balance, and the receipts' difference movements.
class TformRelPlanoContas_Pagar_Receber : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelPlanoContas_Pagar_Receber(QWidget *parent = nullptr,
                                               platform::db::Connection *conexao = nullptr);
    ~TformRelPlanoContas_Pagar_Receber() override;

    QLabel *lblReceber, *lblPagar;
    std::unique_ptr<ListaNaturezas> Receber, Pagar; // clbOperacoesReceber / clbOperacoesPagar
    std::vector<TContaPlano> cdsPlanoContasRec, cdsPlanoContasPag;
    std::vector<TBaixaPlano> cdsContasRec, cdsContasPag;
    std::vector<TMovimentoDiferenca> cdsDif;

    // The base's show, then the accounts the receivables and the payables use, every one ticked.
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
