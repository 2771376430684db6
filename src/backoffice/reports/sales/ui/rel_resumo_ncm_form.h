#pragma once

#include "backoffice/reports/sales/ncm_summary.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo das vendas por NCM": the products sold with their NCM code, then the totals per NCM code.
class TformRelResumoVendasNCMFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelResumoVendasNCMFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    QCheckBox *cbAut;
    QCheckBox *chbxDocGR;

    TOpcoesResumoNCM Opcoes() const;
    const TDadosResumoNCM &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TDadosResumoNCM m_dados;
};

} // namespace tavil::backoffice
