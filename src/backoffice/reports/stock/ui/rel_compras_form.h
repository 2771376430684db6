#pragma once

#include <memory>

#include <QVariantList>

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

// "Resumo das Compras": quantity and cost bought per product in the period over the ticked entry natures;
// from the stock browse (`bProdutosGrid`) only its listed products (`identificadores`), its filter text
// printed.
class TformRelResumoComprasFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(bool bProdutosGrid MEMBER bProdutosGrid)
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER m_filtro)
public:
    explicit TformRelResumoComprasFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);
    ~TformRelResumoComprasFast() override;
    bool bProdutosGrid = false;
    QCheckBox *CheckBoxValorAdic, *CheckBoxUnConversao;
    std::unique_ptr<ListaNaturezas> Naturezas;
    TOpcoesResumoCompras Opcoes() const;
    const TResumoCompras &Resumo() const { return m_resumo; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList m_identificadores;
    QString m_filtro;
    TResumoCompras m_resumo;
};

} // namespace tavil::backoffice
