#pragma once

#include "backoffice/reports/commercial/orders_report.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de Pedidos" (FModulo "4") or "Relatório de Orçamentos" (FModulo "17"), opened from the stock
// browse; the period opens on the last 30 days.
class TformRelPedidosFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QString FModulo MEMBER FModulo)
public:
    explicit TformRelPedidosFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QString FModulo = QStringLiteral("4");
    QCheckBox *chbItens, *chbPeso, *cbAgrupaItens, *cbDataEntrega;
    QRadioButton *rdbDtEmissao, *rdbDtValidade, *rdbDtEntrega, *rdbTodos, *rdbPendentes;

    TOpcoesPedidos Opcoes() const;
    const TDadosPedidos &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void cbAgrupaItensClick();
    void chbItensClick();

private:
    TDadosPedidos m_dados;
};

} // namespace tavil::backoffice
