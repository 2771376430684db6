#pragma once

#include <memory>

#include "backoffice/reports/finance/account_summaries.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo de Contas à Receber": to receive, received, overdue and in grace in the period, for all bearers or
// per bearer ("Agrupar por portador"). The dashboards set `sPeriodo` ("D" today, "M" the month) before
// showing it; without one it opens on the last 30 days.
class TformRelResumoContasReceberFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QString sPeriodo MEMBER sPeriodo)
public:
    explicit TformRelResumoContasReceberFast(QWidget *parent = nullptr,
                                             platform::db::Connection *conexao = nullptr);

    QString sPeriodo;
    QCheckBox *cbAgrupaPortador;
    bool bAgrupa = false;
    TResumoReceber Resumo;
    std::shared_ptr<platform::report::TableReportData> Portadores;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Resumo de Contas à Pagar": to pay, paid and overdue in the period.
class TformRelResumoContasPagarFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QString sPeriodo MEMBER sPeriodo)
public:
    explicit TformRelResumoContasPagarFast(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);

    QString sPeriodo;
    TResumoPagar Resumo;

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
