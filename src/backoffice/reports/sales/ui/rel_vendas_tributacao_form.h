#pragma once

#include "backoffice/reports/sales/taxation_report.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QComboBox;

namespace tavil::backoffice {

// "Relatório de Vendas por Tributação": the tax values of the NF-e, SAT and NFC-e sales per document, CFOP
// and ICMS situation.
class TformRelVendasTributacaoFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasTributacaoFast(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    ListaNaturezas naturezas; // chbOperacoes, cbMarcarDesmarcar
    QComboBox *cbSerie;
    QComboBox *cbModelo;
    QCheckBox *cbAut;
    bool FSimplesNac = false;

    TOpcoesVendasTributacao Opcoes() const;
    const TDadosVendasTributacao &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TDadosVendasTributacao m_dados;
};

} // namespace tavil::backoffice
