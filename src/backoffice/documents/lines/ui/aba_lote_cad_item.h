#pragma once

#include <memory>

#include <QAbstractItemDelegate>
#include <QObject>

#include "platform/core/currency.h"

class QFormLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Lote" of the line-item editor: on a sale line the lots to take the quantity from (the
// quantity of each typed in its grid); on a purchase line the lots entering (number, manufacturing and
// expiry dates, quantity) added, written, dropped or marked for deletion in the editor's CDSLOTE.
class TAbaLoteCadItem : public QObject
{
public:
    TAbaLoteCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);
    ~TAbaLoteCadItem() override;

    // The sale or the purchase part of the tab.
    void MostraParte(bool venda);
    // What a sale line may do with its lots: lots chosen by hand are typed and give the line's quantity;
    // automatic lots are taken at the OK (the grid is locked) unless the line is a return, whose lots are
    // typed beside a fixed quantity.
    void PreparaLotesVenda(bool manual, bool devolucao, bool importado);
    // The quantity to take of the current lot, ready for typing.
    void FocaQuantidadeBaixar();
    // The line's purchase lots, those marked for deletion left out.
    void MostraLotesCompra();
    // A new purchase lot row (a row being typed is written first), its edits open.
    void btnLoteIncluirClick();
    // The edits written to the row being typed (an empty number drops it); false when a date or the
    // quantity is refused (the focus stays).
    bool btnLoteOKClick();
    // The current lot deleted (a new one) or marked "D"; a lot already sold stays.
    void btnLoteExcluirClick();
    // The date checks of the edits (false: refused, the focus kept).
    bool dbedtDT_FABRICACAOExit();
    bool dbedtDT_VALIDADExit();
    // Leaving the lot number: a lot the product already has shows its stored validity (fixed, the quantity
    // next) or lets it be typed; a new lot goes on to its manufacture date.
    void dbedtNUM_LOTEExit();
    // Leaving the quantity: a negative one is refused and becomes 0.
    bool dbedtQTD_ENTRADAExit();

    // Sale lots: "Quantidade baixar" typed into the current lot (empty: 0). A price table that does not let
    // the line's quantity change keeps the lot's quantity; otherwise the lots drive the line's quantity.
    bool dbgLoteVendaCellEdited(int coluna, const QString &texto);
    // A lot asked for more than its balance while the stock may not go negative: "Não há quantidade
    // suficiente…" asked; false on No (the cell opens again).
    bool VerificaSaldoLoteVenda();
    // Tab, Enter, Down and Up check the balance first; Enter goes to the next lot and Enter or Tab on the
    // last one to the unit price; Ctrl+Delete removes nothing. True when the key was taken.
    bool dbgLoteVendaKeyDown(QKeyEvent *evento);
    bool dbgLoteVendaEditEnd(QAbstractItemDelegate::EndEditHint dica);
    // Leaving the grid: the line's quantity goes through the quantity edit's check.
    void dbgLoteVendaExit();
    // "Pesquisar": the first lot whose number begins with the text; "Lote não encontrado" otherwise.
    void btnPesquisarClick();

    QWidget *pnlLoteVenda = nullptr, *pnlLoteCompra = nullptr;
    platform::ui::DBGrid *dbgLoteVenda = nullptr, *dbgLote = nullptr;
    QLineEdit *dbedtNUM_LOTE = nullptr, *dbedtDT_FABRICACAO = nullptr, *dbedtDT_VALIDAD = nullptr,
              *dbedtQTD_ENTRADA = nullptr;
    QPushButton *btnLoteIncluir = nullptr, *btnLoteExcluir = nullptr, *btnLoteOK = nullptr;
    QLineEdit *edtPesquisarLote = nullptr;
    QPushButton *btnPesquisar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormCadItem &m_editor;
    std::unique_ptr<platform::dataset::DataSource> dsLoteVenda, dsLote;

    platform::Currency cValorLote; // the lot's quantity before the typing

    void Monta(QWidget *aba, QFormLayout *formulario);
    // The line's quantity after a lot went from `antes` to `agora`.
    void QtdLinhaPelosLotes(platform::Currency antes, platform::Currency agora);
    // The next lot (Enter, Tab), or the unit price after the last one.
    void ProximoLote();
    void ReabreCelula();
};

} // namespace tavil::backoffice::items
