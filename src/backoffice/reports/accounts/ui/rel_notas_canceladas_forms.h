#pragma once

#include <memory>

#include "backoffice/reports/accounts/invoice_listings.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QComboBox;

namespace tavil::backoffice {

// "Relatório de Notas Fiscais Canceladas": the cancelled sale invoices of a period, of one series/model
// ("Série/Modelo:" CBSerie) or of all ("Todas").
class TformRelNotasCanceladasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelNotasCanceladasFast(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);

    QComboBox *CBSerie;
    std::shared_ptr<platform::report::TableReportData> SQLNotas;

    // The last 30 days up to the workstation's date; the active series, the first chosen, "Todas" last.
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// "Relatório de Correlação": the NSU correlation table.
class TformRelCorrelacaoNSUFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelCorrelacaoNSUFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    std::shared_ptr<platform::report::TableReportData> SQLCorrelacao;

    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

} // namespace tavil::backoffice
