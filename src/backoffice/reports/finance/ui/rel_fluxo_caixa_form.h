#pragma once

#include "backoffice/reports/finance/cash_flow.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Fluxo de Caixa": from the server's today (not editable) to a final date (30 days ahead at
// first). The opener may bring the cash balance `cSaldoCaixa` (the cash module: its last running balance);
// while it is 0 it is read from the cash account (general parameter CTA_CAIXA) and kept for later previews.
class TformRelFluxoCaixaFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(double cSaldoCaixa READ saldoCaixa WRITE setSaldoCaixa)
public:
    explicit TformRelFluxoCaixaFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    platform::Currency cSaldoCaixa;
    QCheckBox *CHBdetalhado;
    const TDadosFluxoCaixa &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    double saldoCaixa() const { return cSaldoCaixa.toDouble(); }
    void setSaldoCaixa(double v) { cSaldoCaixa = platform::Currency::fromDouble(v); }
    TDadosFluxoCaixa m_dados;
};

} // namespace tavil::backoffice
