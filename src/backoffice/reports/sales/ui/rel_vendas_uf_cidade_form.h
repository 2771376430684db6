/*
 * Declares a report form whose filter controls are gathered into one options value by Opcoes,
 * while the rows to print are held in a shared table. The overrides plug the form into the period
 * report base class.
 */
#pragma once

#include <memory>

#include "backoffice/reports/sales/state_city_report.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;

namespace tavil::backoffice {

// "Relatório de Vendas" by the customer's state (and city): the documents or the items sold per state.
class TformRelVendasUFCidadeFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasUFCidadeFast(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    ListaNaturezas naturezas; // chbOperacoes, chbxMarcarDesmarcar
    QComboBox *cbSerie;
    QComboBox *cbxModelo;
    QCheckBox *chbxItem;
    QCheckBox *chkAgrupaCidade;
    QCheckBox *cbAut;
    QCheckBox *chbxDocGR;
    bool bTipoNormal = false;

    TOpcoesVendasUFCidade Opcoes() const;
    // Hands out a reference to the member itself, so a caller that must keep these rows should
    // copy the pointer.
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void cbAutClick();
    void cbxModeloChange();

private:
    // Starts out null, so Linhas() can return an empty pointer.
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
