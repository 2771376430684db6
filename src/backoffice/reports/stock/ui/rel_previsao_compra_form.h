#pragma once

#include <memory>

#include <QVariantList>

#include "backoffice/reports/stock/purchase_forecast.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace tavil::backoffice {

// "Relatório de Previsão de Compra": each product's need until "Prever estoque Até:" from its sales in the
// period; "Considerar filtro atual do estoque" takes the products the stock browse lists (`identificadores`);
// "Fornecedor (NF Compra):" keeps the products bought from one supplier (Enter searches by name, code, phone
// or document, F3 by trade name; several found: the list under the edit, Enter or a double click chooses).
class TformRelPrevisaoCompraFast : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
    Q_PROPERTY(QVariantList identificadores MEMBER m_identificadores)
public:
    explicit TformRelPrevisaoCompraFast(QWidget *parent = nullptr,
                                        platform::db::Connection *conexao = nullptr);

    QDateEdit *dtpPrevista;
    QCheckBox *CheckBoxProdutosSemMov, *CheckBoxFornecedor, *CheckBoxQtdMinima, *CheckBoxFiltroEstoque;
    QWidget *PanelFornecedor;
    QLineEdit *EditFornecedor;
    QTableWidget *DBGridFornecedor;

    // The chosen supplier's id (the edit's Tag), 0 when none.
    int FornecedorEscolhido() const { return m_fornecedor; }
    TOpcoesPrevisaoCompra Opcoes() const;
    const std::shared_ptr<platform::report::TableReportData> &Linhas() const { return m_linhas; }

    void FormShow() override;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    // Enter (or F3 with `nomeFantasia`) in the supplier's edit.
    void PesquisaFornecedor(bool nomeFantasia);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void escolheDaLista();
    void fechaLista();
    QVariantList m_identificadores;
    QList<TFornecedorEncontrado> m_encontrados;
    int m_fornecedor = 0;
    std::shared_ptr<platform::report::TableReportData> m_linhas;
};

} // namespace tavil::backoffice
