#pragma once

#include <memory>

#include <QObject>

#include "platform/core/currency.h"

class QFormLayout;
class QTableWidget;
class QWidget;

namespace tavil::shared {
class TProdutoLocais;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Locais" of the line-item editor: the product's stock places with their quantities and the
// quantity the line takes from (sale) or puts in (purchase) each; once their total passes the line's
// quantity, the places drive it.
class TAbaLocaisCadItem : public QObject
{
public:
    TAbaLocaisCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);
    ~TAbaLocaisCadItem() override;

    // The line's entries: the host's list when it keeps one, otherwise the tab's own.
    shared::TProdutoLocais &Locais();
    // The places in the grid: while the line has none, every place row of the product (whatever the place's
    // status) is read once; a line that has its own shows them plus the product's other active places with
    // nothing to move.
    void MostraLocais();
    // At the line's save: the places with nothing to move and nothing moved before leave the line's entries.
    void atualizarProdutoLocais();
    // A place's quantity typed (row of the grid): negative refused as 0; a total above the line's quantity
    // (or once it did) becomes the line's quantity.
    void frameLocaismemLocaisBeforePost(int linha, platform::Currency quantidade);

    QTableWidget *gridLocais = nullptr;
    // The line's quantity follows the places (a changed line starts so; a typed quantity stops it).
    bool bAtlzQtdItem_APartirLocais = false;

private:
    TFormCadItem &m_editor;
    std::unique_ptr<shared::TProdutoLocais> m_locaisProprios;
};

} // namespace tavil::backoffice::items
