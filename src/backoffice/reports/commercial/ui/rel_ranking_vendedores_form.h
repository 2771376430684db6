#pragma once

#include <memory>

#include "backoffice/reports/commercial/salesperson_ranking.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QRadioButton;

namespace tavil::backoffice {

// "Ranking de Vendedores": the salespeople by their customers' accounts of the period (the last 30 days at
// first) under one of the three account choices.
class TformRelRankingVendedores : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelRankingVendedores(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QRadioButton *rbRecebidos, *rbNaoRecebidas, *rbTodas;
    const std::shared_ptr<platform::report::TableReportData> &Ranking() const { return m_ranking; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    ContasComissao contas() const;
    std::shared_ptr<platform::report::TableReportData> m_ranking;
};

} // namespace tavil::backoffice
