#pragma once

#include <memory>

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "platform/core/currency.h"

class QCheckBox;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::purchase_form {

class TFormNFCompra_Pesquisa_Origem;

// The items of the purchase window: the grid with "Incluir", "Alterar" and "Excluir" through the line-item
// editor (the nature's ICMS rate and the last import declaration proposed for a new line; the taxes and the
// instalments computed again after each change), the line's import declaration in its dialog, and "Vincular
// NF", the origin purchases of a freight bill. The section's body holds the window's "Importar NFe" and
// "Devolução" too. The window routes the grid's keys to FiltraTecla.
class TSecaoItensNFCompra : public TParteNFCompra
{
public:
    TSecaoItensNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);
    ~TSecaoItensNFCompra() override;

    void BitBtnNovoClick();
    void BitBtnAlterarClick();
    void BitBtnExcluirClick();
    // "Alterar" and "Excluir" enabled while there are lines; the grid's hint counts them.
    void AtualizaBotoesItens();
    // The line-item editor's import-declaration hook: the item's declaration in its dialog.
    void AbreDeclaracaoImportacao(int numItem);
    // "Vincular NF": the origin purchases of a freight bill (the picker is created by the first click and
    // kept for the save).
    void BitBtnLigacaoOutraNFClick();
    TFormNFCompra_Pesquisa_Origem *PesquisaOrigem() const { return m_origem.get(); }
    // The grid and the buttons placed in a body `altura` pixels high.
    void Dispoe(int altura);
    // Entering the section: "Produtos para revenda" is offered only for a supplier with a CNPJ (14 digits);
    // otherwise it is hidden and the purchase is not for resale ("N").
    void EntraItens();
    // The grid's keys: Insert, Enter and Delete (true: the key was consumed).
    bool FiltraTecla(QObject *objeto, QKeyEvent *tecla);

    platform::ui::DBGrid *DBGridListaProdutos = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *BitBtnAlterar = nullptr, *BitBtnExcluir = nullptr,
                *bitbtnImportarXML = nullptr, *BitBtnLigacaoOutraNF = nullptr, *btnDevolucao = nullptr;
    // PROD_REV of the header: checked "S", unchecked "N".
    QCheckBox *DBCheckBoxProd_Rev = nullptr;
    // The freight of a freight bill's CT-e, proposed to the next line the editor opens.
    platform::Currency cValorItemFrete;

private:
    std::unique_ptr<TFormNFCompra_Pesquisa_Origem> m_origem;

    void Monta(QWidget *corpo);
    int AbreEditorItem(bool novaLinha);
};

} // namespace tavil::backoffice::purchase_form
