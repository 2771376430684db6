#pragma once

#include <QVariantList>

#include "backoffice/reports/sales/salesperson_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo das Vendas por Vendedor". The products browse restricts it to its listed products
// (AddConsultaIdentificadorProduto, or the `identificadores` property) and hands its filter text
// (AddFilterName, or `filtrosRelatorio`); the product rows go to this form's connection's own
// TB_TMP_PRODUTO on the first "Visualizar".
class TformRelResumoVendasVendedor : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(bool bGravarCarregarOpcoes MEMBER bGravarCarregarOpcoes)
    Q_PROPERTY(QVariantList identificadores READ Identificadores WRITE DefineIdentificadores)
    Q_PROPERTY(QString filtrosRelatorio READ Filtro WRITE AddFilterName)
public:
    explicit TformRelResumoVendasVendedor(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    bool bGravarCarregarOpcoes = false;
    ListaNaturezas naturezas; // clbOperacoes
    QCheckBox *chbxIgnorarDevolvidos;
    QCheckBox *chbxDocGR;

    void AddConsultaIdentificadorProduto(const QString &identificador);
    void AddFilterName(const QString &texto) { m_filtro = texto; }
    QString Filtro() const { return m_filtro; }
    QVariantList Identificadores() const;
    void DefineIdentificadores(const QVariantList &ids);

    TOpcoesResumoVendedor Opcoes() const;
    const TDadosResumoVendedor &Dados() const { return m_dados; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    // Tells why the sales under the nature of CFOP x929 are not listed.
    void btnInfoClick() override;

protected:
    // With bGravarCarregarOpcoes the options go to DashBoard_Filtros.Ini when the form closes.
    void hideEvent(QHideEvent *event) override;

private:
    QList<QPair<QCheckBox *, QString>> caixasGravadas() const;
    QString m_filtro;
    QList<int> m_produtos;
    bool m_restricao = false;        // a product restriction was asked for
    bool m_produtosGravados = false; // and its rows are in TB_TMP_PRODUTO
    TDadosResumoVendedor m_dados;
};

} // namespace tavil::backoffice
