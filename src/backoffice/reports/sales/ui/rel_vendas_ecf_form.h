#pragma once

#include "backoffice/reports/sales/ecf_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QLineEdit;

namespace tavil::backoffice {

// "Relatório de Vendas no ECF": the fiscal-printer coupons' items, cancelled items, payment forms or ICMS
// rates of a period, for every register or one.
class TformRelVendasECFFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelVendasECFFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QLineEdit *EdtCaixa;
    QCheckBox *chkFormasPgto;
    QCheckBox *cbCancelados;
    QCheckBox *chbxTributacao;

    TOpcoesVendasECF Opcoes() const;
    const TDadosVendasECF &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    // Ticking one of the three boxes clears and disables the other two; clearing it enables them.
    void OpcaoExclusiva(QCheckBox *marcada);
    TDadosVendasECF m_dados;
};

} // namespace tavil::backoffice
