#pragma once

#include <vector>

#include "backoffice/reports/accounts/trial_balance.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;

namespace tavil::backoffice {

// "Balancete": the debits, credits and balance of every active analytic account in the period.
class TformRelBalanceteFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelBalanceteFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxOcultarSemMov, *chbxPagRec;
    QRadioButton *rbOrdemCodigo, *rbOrdemDesc;
    // cdsBalancete
    std::vector<TLinhaBalancete> cdsBalancete;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
