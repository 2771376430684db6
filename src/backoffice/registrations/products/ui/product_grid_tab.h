#pragma once

#include <functional>
#include <optional>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice {

// The product form's "Grade" tab over the form's record: the grid items with "Incluir" (a copy of the
// current item without codes, levels or quantity), "Alterar", "Excluir" and "Cancelar"; the editing panel's
// "Quantidade:", "Cor:", "Tamanho:", "Código de Barras:", "Referência:", "Ativo" and "Confirma". Choosing a
// row makes that item current on every tab.
class TAbaGradeProduto : public TAbaProduto
{
    Q_OBJECT
public:
    // What the tab asks of the form.
    struct Ligacoes : TLigacoesAbaProduto
    {
        // The first tab's quantity is read-only (a stored product with a fiscal printer).
        std::function<bool()> quantidadeSomenteLeitura;
        // Leaving the panel's quantity: the form's quantity check.
        std::function<bool(QLineEdit *)> confereQuantidade;
        // Leaving the panel's bar code: the form's bar code checks on the code and reference typed, which it
        // may change (a code moved to the reference, a wrong code cleared); the refusal, if any.
        std::function<std::optional<FalhaProduto>(QString &codigo, QString &referencia)> confereCodigoBarras;
    };

    // `tamanhoCodBarras`/`tamanhoReferencia`: the lengths of the first tab's bar code and reference.
    TAbaGradeProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro, int tamanhoCodBarras,
                     int tamanhoReferencia, Ligacoes ligacoes, QWidget *parent = nullptr);

    QTableWidget *DBGridEst_produto = nullptr;
    QWidget *PanelGrade = nullptr;
    QComboBox *DBLookupComboBoxCor = nullptr, *DBLookupComboBoxTamanho = nullptr;
    QCheckBox *DBCheckBoxAtivoGrade = nullptr;
    QLineEdit *KvDBEditQuantidadeGrade = nullptr, *KvDBEditCodBarrasGrade = nullptr,
              *KvDBEditReferenciaGrade = nullptr;
    QPushButton *BitBtnEst_ProdutoIncluir = nullptr, *BitBtnEst_ProdutoAlterar = nullptr,
                *BitBtnEst_ProdutoExcluir = nullptr, *BitBtnProdutoCancelar = nullptr,
                *BitBtnProdutoOk = nullptr;

    // The grid items of the record again, the current one chosen.
    void mostra();
    void selecionaItemGrade(int linha);
    void BitBtnEst_ProdutoIncluirClick();
    void BitBtnEst_ProdutoAlterarClick();
    void BitBtnEst_ProdutoExcluirClick();
    void BitBtnProdutoOkClick();
    void BitBtnProdutoCancelarClick();

private:
    Ligacoes m_ligacoes;
    // The item added by "Incluir" and not confirmed yet ("Cancelar" removes it); -1 for none.
    int m_itemGradeIncluido = -1;
};

} // namespace tavil::backoffice
