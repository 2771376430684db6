#pragma once

#include <QHash>
#include <QString>

#include "backoffice/browse/browse_context_rules.h"

class QAction;
class QMenu;
class QPoint;

namespace tavil::backoffice {

class TFormBrowse;

// The browse window's grid context menu: the actions on the current record (the documents' and finance
// modules' installed handlers, and its own), the employee's marks behind the batch actions with their total
// in the "Totaliza marcadas" page, and the list read again after a record action, back on the row that was
// current.
class TMenuContextoBrowse
{
public:
    explicit TMenuContextoBrowse(TFormBrowse &janela);
    // The menu's items (hidden until the menu opens) and the grid's right click.
    void Monta();

    QMenu *PopupMenuContexto = nullptr;
    QHash<QString, QAction *> ItensContexto; // by name (MenuItemReceberEstaConta ...)
    int iNF_Clonar = 0;                      // the sale invoice the new one copies (0: none)

    // Decides the items shown and enabled for the current row.
    void PopupMenuContextoPopup();
    // Opens the menu at the grid's position (after PopupMenuContextoPopup); nothing when no item shows.
    void MostraMenuContexto(const QPoint &posicao);
    void MenuItemMarcarReceberClick();
    void MenuItemMarcarPagarClick();
    void MenuItemMarcarChequeClick();
    void MenuItemMarcarParaReceberTodasClick();
    void MenuItemMarcarParaPagarTodasClick();
    void MenuItemMarcarParaDepositarTodosClick();
    void MenuItemDesMarcarTodasClick();
    void LimparTX_IDReceberClick();
    void mniClonarNotaClick();
    // The total of the employee's marked titles in the "Totaliza marcadas" page (while it shows).
    void TotalizaMarcadas();
    // Reads the list again with the filters in force, back on the row that was current.
    void AtualizaListaMantendoPosicao();

private:
    // The current row's columns as the rules read them.
    ValorCampo linhaAtual() const;
    bool marcaAtual(bool remover);
    // The current row's title marked (or unmarked) when `pode`, the list read again and the total shown.
    void alternaMarcaAtual(bool pode);
    void marcaTodas();
    int numeroModulo() const;

    TFormBrowse &m_janela;
};

} // namespace tavil::backoffice
