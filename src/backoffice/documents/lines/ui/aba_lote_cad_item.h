#pragma once

#include <memory>

#include <QObject>

class QFormLayout;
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

    QWidget *pnlLoteVenda = nullptr, *pnlLoteCompra = nullptr;
    platform::ui::DBGrid *dbgLoteVenda = nullptr, *dbgLote = nullptr;
    QLineEdit *dbedtNUM_LOTE = nullptr, *dbedtDT_FABRICACAO = nullptr, *dbedtDT_VALIDAD = nullptr,
              *dbedtQTD_ENTRADA = nullptr;
    QPushButton *btnLoteIncluir = nullptr, *btnLoteExcluir = nullptr, *btnLoteOK = nullptr;

private:
    TFormCadItem &m_editor;
    std::unique_ptr<platform::dataset::DataSource> dsLoteVenda, dsLote;

    void Monta(QWidget *aba, QFormLayout *formulario);
};

} // namespace tavil::backoffice::items
