#pragma once

#include <memory>

#include "platform/report/report_data.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Relatório de Pagamentos": the open payables the payables browse lists, per supplier. The opener sets
// "linhasBrowse" (the browse's rows, QVariantList of QVariantMap) and "filtrosRelatorio" (its filter text).
class TformRelPagamentosFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelPagamentosFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxInfoFor;
    std::shared_ptr<platform::report::TableReportData> cdsContasPagar;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Relatório de Movimento Diário": the daily movements of the period.
class TformRelMovDiarioFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelMovDiarioFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> SQLMovDiario;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Relatório de Plano de Contas - Resumido": revenues and expenses per account of the period.
class TformRelPlanodeContasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelPlanodeContasFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxManuais;
    std::shared_ptr<platform::report::TableReportData> QRYPlanodeContas;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
