#pragma once

#include "backoffice/reports/sales/cfop_customer_report.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

namespace tavil::backoffice {

// "Vendas por CFOP e totalização por cliente": the items of the ticked natures' sales and the total per
// customer.
class TformRelVendasPorCFOPTotCliente : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasPorCFOPTotCliente(QWidget *parent = nullptr,
                                             platform::db::Connection *conexao = nullptr);

    ListaNaturezas naturezas; // clbOperacoes, chbxMarcarDesmarcar

    TOpcoesVendasCFOPCliente Opcoes() const;
    const TDadosVendasCFOPCliente &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TDadosVendasCFOPCliente m_dados;
};

} // namespace tavil::backoffice
