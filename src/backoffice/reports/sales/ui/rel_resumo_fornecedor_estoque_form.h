#pragma once

#include <QVariantList>

#include "backoffice/reports/sales/supplier_stock_summary.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo de Compras por Fornecedor" (the suppliers a browse window lists, bBrowseFornecedores) or "Resumo
// de Compras por Item/Fornecedor" (the listed products, bBrowseEstoque). The browse hands the listed ids as
// `identificadores` and its filter text as `filtrosRelatorio`.
class TformRelResumoComprasFornecedorEstoque : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(bool bBrowseFornecedores MEMBER bBrowseFornecedores)
    Q_PROPERTY(bool bBrowseEstoque MEMBER bBrowseEstoque)
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER filtrosRelatorio)
public:
    explicit TformRelResumoComprasFornecedorEstoque(QWidget *parent = nullptr,
                                                    platform::db::Connection *conexao = nullptr);

    bool bBrowseFornecedores = false;
    bool bBrowseEstoque = false;
    QString filtrosRelatorio;
    QCheckBox *CheckBoxValorAdic;
    QCheckBox *CheckBoxFatorConv;

    TOpcoesResumoFornecedorEstoque Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    QVariantList m_identificadores;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
