#pragma once

#include "backoffice/reports/sales/vendas_dfe.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Vendas por DFe": every sale document of the period with its customer and value, the totals per document
// type and, optionally, per payment form and instalment plan.
class TformRelVendasDFe : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasDFe(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *chbxTotalizarDia;
    QCheckBox *chbxLocacoes;
    QCheckBox *cbVendaGerencial;
    QCheckBox *cbFormaPagto;
    QCheckBox *cbDataAut; // never shown: a setting kept in Data_Filtro.INI [FILTRO] VENDASDFE
    double totalGeralDoc = 0;

    TOpcoesVendasDFe Opcoes() const;
    const TDadosVendasDFe &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    TDadosVendasDFe m_dados;
};

} // namespace tavil::backoffice
