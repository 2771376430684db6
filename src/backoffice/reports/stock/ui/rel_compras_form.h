#pragma once

#include <memory>

#include "backoffice/reports/stock/purchases_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;

namespace tavil::backoffice {

class ListaNaturezas;

// "Relatório de Compras": the purchase invoices of the period per invoice and CFOP ("Crédito de ICMS") or
// item by item, over the ticked entry natures.
class TformRelComprasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelComprasFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    ~TformRelComprasFast() override;

    QRadioButton *rdbCredICMS, *rdbItemPorItem;
    QRadioButton *RadioButtonDt_Entrada, *RadioButtonDt_Emissao;
    QCheckBox *CheckBoxValorAdic, *CheckBoxFatorConv, *cbNaoGerarValorICMS;
    std::unique_ptr<ListaNaturezas> Naturezas;

    TOpcoesRelCompras Opcoes() const;
    const TDadosRelCompras &Dados() const { return m_dados; }

    void FormShow() override;
    void AplicaLeiaute(); // rdbCredICMSClick, rdbItemPorItemClick
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TDadosRelCompras m_dados;
};

} // namespace tavil::backoffice
