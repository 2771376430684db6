#pragma once

#include <memory>

#include "backoffice/reports/sales/detailed_daily_sales.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Vendas Detalhadas Por Data": per model, the day lines of the sales with their payment forms.
class TfrmVendasDetalhadasPorData : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfrmVendasDetalhadasPorData(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxDocGR;

    TOpcoesVendasDetalhadas Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
