#pragma once

#include <memory>

#include "backoffice/reports/sales/pis_cofins_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo das Vendas por PIS/Cofins": the products sold per PIS/COFINS situation, or the single-phase items
// day by day.
class TformRelResumoVendasPisCofins : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelResumoVendasPisCofins(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);

    ListaNaturezas naturezas; // clbOperacoes, chbxMarcarDesmarcar
    QCheckBox *chbxMonofasicos;
    QCheckBox *chbxCST06;
    QCheckBox *cbAut;

    TOpcoesResumoPisCofins Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
