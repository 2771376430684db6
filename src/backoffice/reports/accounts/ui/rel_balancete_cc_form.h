/*
 * Declares the cost centre balance form, whose filter widgets feed opcoes() and whose loaded rows
 * wait in cdsBalancete between the two overrides.
 */
#pragma once

#include <vector>

#include "backoffice/reports/accounts/balancete_centro_custo.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;
class QFrame;

namespace tavil::backoffice {

// "Balancete - Centro de Custos": what each active cost centre spent in the period.
class TformRelBalanceteCCFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelBalanceteCCFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxOcultarSemMov, *cbDetalha_PlanoConta;
    QRadioButton *rbOrdemCodigo, *rbOrdemDesc;
    QFrame *pnlData;
    QRadioButton *rb_DtEmissao, *rb_DtPagamento;
    // Replaced whole by CarregaConsultas and read by ConfiguraRelatorio.
    std::vector<TLinhaBalanceteCC> cdsBalancete;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    // Shared by both overrides, so loading and printing interpret the filters the same way.
    TOpcoesBalanceteCC opcoes() const;
};

} // namespace tavil::backoffice
