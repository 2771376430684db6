#pragma once

#include "backoffice/reports/sales/sales_report.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de Vendas": the sale documents of a period one per line (tax column ICMS or PIS/COFINS) or
// item by item with the optional totals per group, CFOP and CST/CSOSN; the natures' totals always.
class TformRelVendasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rdbICMS;
    QRadioButton *rdbPISCofins;
    QRadioButton *rdbItemPorItem;
    QCheckBox *chbxDataAutorizacao;
    QCheckBox *chbTotGrupo;
    QCheckBox *CBcfop;
    QCheckBox *chbxPorCST;
    QCheckBox *chbxImpRef;
    QCheckBox *chbxData;
    QCheckBox *chbxExibirTot;
    ListaNaturezas naturezas;
    QLabel *lblSerie;
    QComboBox *cbSerie;
    QLabel *lblModelo;
    QComboBox *cbxModelo;
    QCheckBox *chbxDocGR;

    // Documents of the item layout (the ticket average's divisor).
    int FQtdVendas = 0;
    // The options as the controls hold them.
    TOpcoesRelVendas Opcoes() const;
    // What the last run loaded.
    const TDadosRelVendas &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

    void rdbItemPorItemClick();
    void CBcfopClick();
    void chbxPorCSTClick();
    void chbxExibirTotClick();
    void cbxModeloChange();

private:
    void atualizaTotalizadores();
    TDadosRelVendas m_dados;
};

} // namespace tavil::backoffice
