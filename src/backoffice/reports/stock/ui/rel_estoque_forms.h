#pragma once

#include <memory>

#include <QVariantList>

#include "backoffice/reports/stock/stock_reports.h"
#include "backoffice/reports/stock/valuation_reports.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

class QCheckBox;
class QDateEdit;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de Quantidade Mínima em Estoque": the active products at or below their minimum or, with
// "Considerar filtros", those of the stock browse's list (handed as `identificadores`). Opened from a
// dashboard (`bDashboard`) it offers no "Considerar filtros".
class TformRelEstoqueQtdMinimaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(bool bDashboard MEMBER bDashboard)
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
public:
    explicit TformRelEstoqueQtdMinimaFast(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);

    bool bDashboard = false;
    QRadioButton *rDescricao, *rQuantidade, *rIdentificador;
    QCheckBox *chbxFiltros;

    TOrdemQtdMinima Ordem() const;
    bool Filtros() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList m_identificadores;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Estoque por Local": the products that control locations, each with its locations.
class TformRelLocaisEstoque : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelLocaisEstoque(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Produtos Custo x Venda por Data": the stock at a base date (or the current one) with its cost and sale
// price.
class TformRelProdutoCustoVendaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelProdutoCustoVendaFast(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);

    QRadioButton *rdbUltimaCompra, *rdbCustoMedio;
    QCheckBox *chbxEstoqueAtual;
    QDateEdit *dtpDataBase;
    QRadioButton *rdbPorDescricao, *rdbPorCodigo;

    TOpcoesCustoVenda Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void chbxEstoqueAtualClick();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
    QDate m_dataAtual;
};

// "Totalização do Estoque": quantity × sale price, × cost and × average cost of the products the stock browse
// lists (`identificadores`), with their totals.
class TformRelTotalizacaoEstoqueFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
public:
    explicit TformRelTotalizacaoEstoqueFast(QWidget *parent = nullptr,
                                            platform::db::Connection *conexao = nullptr);
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList m_identificadores;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Produtos com Grade": the active products with a grid and the quantity of each colour and
// size.
class TformRelProdutosGradeFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelProdutosGradeFast(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Produtos Reservados": the reserved sums per product ("Agrupar itens iguais") or each
// reservation of the period ("Selecionar Período", its own dates); exactly one of the two is ticked.
class TformRelEstoqueQtdReservadaFast : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelEstoqueQtdReservadaFast(QWidget *parent = nullptr,
                                             platform::db::Connection *conexao = nullptr);
    QCheckBox *chbxAgrupar, *cbPeriodo;
    QWidget *PanelPeriodo;
    QDateEdit *dtpInicial, *dtpFinal;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void FormShow() override;
    void chbxAgruparClick();
    void cbPeriodoClick();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
