#pragma once

#include <memory>

#include "backoffice/reports/stock/imported_documents.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QDateEdit;
class QRadioButton;

namespace tavil::backoffice {

// "Relatório de documentos importados": the sale orders ("DAV") or service orders ("DavOS") taken over by
// coupons and sale invoices in its own period (no period check: a reversed one finds nothing), per document
// or, "Detalhar por itens", per product.
class TformRelDocImportados : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TformRelDocImportados(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QDateEdit *dtpInicial, *dtpFinal;
    QRadioButton *rbDav, *rbDavOS;
    QCheckBox *chbxPorItens;

    TOpcoesDocImportados Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    // The user chose a new initial date: the month's last day from a 1st, else a month later.
    void dtpInicialChange();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Lotes na Composição": the ingredient lots written off by production orders in the period,
// "Por Ordem de Composição" or "Por produto produzido".
class TformRelComposicaoLotes : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TformRelComposicaoLotes(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rbOrdem, *rbProduto;

    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

// "Relatório de Composição % - Saldos de Produtos": the products of percentage compositions with the stock
// they would gain by taking the composed product apart.
class TFRelComposicaoSaldos : public shared::TformRelPadraoFast
{
    Q_OBJECT
public:
    explicit TFRelComposicaoSaldos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rdbPorDescricao, *rdbPorCodigo, *rdbTodos, *rdbComSaldo;

    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;

private:
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
