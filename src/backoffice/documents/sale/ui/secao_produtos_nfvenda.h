#pragma once

#include <memory>

#include <QObject>

class QAction;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The products section of the sale window ("Dados dos produtos/serviços"): the grid of the invoice's lines
// and their buttons — "&Incluir" (a price table with a minimum quantity, the nature and the model's line
// limit checked first), "&Alterar" (also a double click) and "&Excluir" (also Delete; a later line of the
// same product under a price table goes first) — each opening the line-item editor on the line or removing
// it, the taxes then computed again.
class TSecaoProdutosNFVenda : public QObject
{
public:
    TSecaoProdutosNFVenda(TFormNFVenda &janela, QWidget *corpo);
    ~TSecaoProdutosNFVenda() override;

    void BitBtnNovoClick();
    // "Venda Interna" after an inclusion: taken only while the list is empty and the customer is of another
    // state.
    void AtualizaVendaInterna();
    // The invoice's nature adds the relieved ICMS to the lines' price (ACRES_ITEM_COMP_DESO "S").
    bool NaturezaAcrescentaDesoneracao() const;
    // The focus came into the section: an invoice that does not yet say whether its products go to a final
    // consumer says they do.
    void PanelDadosProdutosEnter();
    // "Exibir/ocultar colunas": switches the list between its summarised and full layouts, one setting for
    // every user (NFV_GRID_RESUMIDA); `alterna` false applies the stored layout (the window's opening).
    void MenuItem1Click(bool alterna = true);
    void BitBtnAlterarClick();
    void BitBtnExcluirClick();
    // "&Alterar" and "&Excluir" only with lines; "Calcular ST última compra" turned on once a line carries
    // ICMS already charged by substitution.
    void AtualizaBotoesItens();
    // "Calcular ST última compra": the lines with ICMS already charged by substitution take the ST of their
    // product's last purchase, and the user is told.
    void btnCalculaSTClick();
    // The button follows the mark exactly (after the invoice is opened, a line changed or deleted).
    void AtualizaCalculaST();

    platform::ui::DBGrid *DBGridItens = nullptr;
    QPushButton *BitBtnNovo = nullptr, *BitBtnAlterar = nullptr, *BitBtnExcluir = nullptr;
    QPushButton *btnCalculaST = nullptr;
    QAction *MenuItem1 = nullptr; // "Exibir/ocultar colunas" of the grid's menu
    // The column of the line buttons (the window adds its import buttons under them).
    QVBoxLayout *botoes = nullptr;

private:
    TFormNFVenda &m_janela;
    std::unique_ptr<platform::dataset::DataSource> dsItens;

    // The line-item editor on the current line (a new one: the product's places, otherwise the line's own).
    // `agrupar`: the product whose earlier line opens on its quantity (the user typed it again).
    // Answers the editor's result.
    int AbreEditorItem(bool novaLinha, int agrupar = 0);
};

} // namespace tavil::backoffice::sale
