#pragma once

#include <QVariantList>

#include "backoffice/reports/sales/sales_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo das Vendas": per sold product quantity, cost, net sale and profit, over all products or the
// products the browse window lists (bProdutosGrid with `identificadores` and `filtrosRelatorio`), with the
// totals per instalment plan, payment means and, on request, product group. The openers set the Qt
// properties before showing it: the dashboards `bProdutosGrid`, `sPeriodo` ("D" today, "M" the month) and
// tick `chbTotGrupo`.
class TformRelResumoVendasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(bool bProdutosGrid MEMBER bProdutosGrid)
    Q_PROPERTY(QString sPeriodo MEMBER sPeriodo)
    Q_PROPERTY(bool bGravarCarregarOpcoes MEMBER bGravarCarregarOpcoes)
    Q_PROPERTY(QVariantList identificadores MEMBER identificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER filtrosRelatorio)
public:
    explicit TformRelResumoVendasFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    bool bProdutosGrid = false;
    QString sPeriodo;
    bool bGravarCarregarOpcoes = false;
    QVariantList identificadores;
    QString filtrosRelatorio;

    ListaNaturezas naturezas; // clbOperacoes
    QCheckBox *chbTotGrupo;
    QCheckBox *chbxIgnorarDevolvidos;
    QCheckBox *cbAut;
    QCheckBox *chbxDocGR;

    TOpcoesResumoVendas Opcoes() const;
    const TDadosResumoVendas &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void cbAutClick();

protected:
    // With bGravarCarregarOpcoes the options go to DashBoard_Filtros.Ini when the form closes.
    void hideEvent(QHideEvent *event) override;

private:
    // The kept options' boxes (the managerial one only when shown) and the natures, with their keys.
    QList<QPair<QCheckBox *, QString>> caixasGravadas() const;
    void AplicaOpcoesGravadas();
    void GravaOpcoes();
    TDadosResumoVendas m_dados;
};

} // namespace tavil::backoffice
