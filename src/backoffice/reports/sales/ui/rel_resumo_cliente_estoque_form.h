#pragma once

#include <QVariantList>

#include "backoffice/reports/sales/customer_stock_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;

namespace tavil::backoffice {

// "Resumo de Vendas por Cliente" (the customers a browse window lists, bBrowseClientes) or "Resumo de
// Vendas por Item/Cliente" (the listed products, bBrowseEstoque): what each bought, or who bought each one.
// The browse hands the listed ids as `identificadores` and its filter text as `filtrosRelatorio`.
class TformRelResumoVendasClienteEstoque : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(bool bBrowseClientes MEMBER bBrowseClientes)
    Q_PROPERTY(bool bBrowseEstoque MEMBER bBrowseEstoque)
    Q_PROPERTY(QVariantList identificadores READ Identificadores WRITE DefineIdentificadores)
    Q_PROPERTY(QString filtrosRelatorio MEMBER filtrosRelatorio)
public:
    explicit TformRelResumoVendasClienteEstoque(QWidget *parent = nullptr,
                                                platform::db::Connection *conexao = nullptr);

    bool bBrowseClientes = false;
    bool bBrowseEstoque = false;
    QString filtrosRelatorio;
    ListaNaturezas naturezas; // chbOperacoes, cbMarcarDesmarcar
    QCheckBox *cbAut;
    QCheckBox *chbxDocGR;

    QVariantList Identificadores() const { return m_identificadores; }
    void DefineIdentificadores(const QVariantList &ids) { m_identificadores = ids; }
    TOpcoesResumoClienteEstoque Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    int Consultas() const { return m_consultas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    void cbAutClick();

private:
    QVariantList m_identificadores;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
    int m_consultas = 0;
};

} // namespace tavil::backoffice
