/*
 * Declares the dialog whose controls supply the options of the condensed sales summary and which
 * holds the loaded rows between the query step and the layout step.
 */
#pragma once

#include <memory>

#include "backoffice/reports/sales/synthetic_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;

namespace tavil::backoffice {

// "Resumo Sintético das Vendas": the net sales, discounts and surcharges per month or per day.
class TformRelResumoVendasSinteticoFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelResumoVendasSinteticoFast(QWidget *parent = nullptr,
                                               platform::db::Connection *conexao = nullptr);

    // Built in the constructor's initialiser list from the base class's group box, which therefore
    // has to exist by then.
    ListaNaturezas naturezas; // clbOperacoes
    QCheckBox *chbxTotalizaDia;
    // Both combos are children of the group box, which deletes them.
    QComboBox *cbSerie;
    QComboBox *cbxModelo;
    QCheckBox *chbxIgnorarDevolvidos;
    QCheckBox *cbAut;
    QCheckBox *chbxDocGR;

    TOpcoesResumoSintetico Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    // Null until a load has run with at least one nature ticked.
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
