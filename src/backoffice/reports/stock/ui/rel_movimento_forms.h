#pragma once

#include <memory>

#include <QVariantList>

#include "backoffice/reports/stock/lots_report.h"
#include "backoffice/reports/stock/movement_reports.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QRadioButton;

namespace tavil::backoffice {

// "Histórico de Quantidade": every change of the stock quantity of the product `iIDIdentificador` (the stock
// browse's current row) in the period.
class TformRelHistoricoQtdeEstoque : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(int iIDIdentificador MEMBER iIDIdentificador)
public:
    explicit TformRelHistoricoQtdeEstoque(QWidget *parent = nullptr,
                                          platform::db::Connection *conexao = nullptr);
    int iIDIdentificador = 0;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Produtos mais vendidos": the products sold in the period by quantity; "Considerar filtros" over a filtered
// stock browse keeps its listed products (`identificadores`, `filtrosRelatorio`).
class TProdMaisVendidos : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER sFiltroCurva)
public:
    explicit TProdMaisVendidos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QCheckBox *cbMovimentacao, *chbxDocGR, *cbConsiderarFiltros;
    QString sFiltroCurva;
    TOpcoesMaisVendidos Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList m_identificadores;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatórios de Lotes em Estoque": the lots that still hold stock, all ("Todos os lotes em estoque": the
// period pickers disabled) or those whose validity falls in the period, optionally per product.
class TformRelLoteValidade : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelLoteValidade(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QCheckBox *chbxTodos, *chbxItem;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void FormShow() override;
    void chbxTodosClick();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Tempo de Produção": the production orders generated that started in the period (the last 30 days at
// start).
class TformRelTempoDeProducao : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelTempoDeProducao(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Lotes e Validade": the lots of the products the stock browse lists (`identificadores`) that
// left in coupons and sale documents ("Saídas"), by exit date or by validity; TformRelLoteItem: those that
// came in purchase invoices ("Entradas"), by entry date or by validity.
class TformRelLoteItemSaida : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
public:
    explicit TformRelLoteItemSaida(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QRadioButton *rbSaida, *rbValidade;
    QCheckBox *chbxDocGR;
    bool bTipoNormal = false;
    TOpcoesLotesSaida Opcoes() const;
    const TLotesSaida &Lotes() const { return m_lotes; }
    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

protected:
    TformRelLoteItemSaida(QWidget *parent, platform::db::Connection *conexao, bool entrada);

private:
    bool m_entrada = false;
    QVariantList m_identificadores;
    TLotesSaida m_lotes;
};

class TformRelLoteItem : public TformRelLoteItemSaida
{
    Q_OBJECT
public:
    explicit TformRelLoteItem(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
};

} // namespace tavil::backoffice
