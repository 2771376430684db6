#pragma once

#include <QColor>

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "platform/dataset/client_dataset.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QWidget;

namespace tavil::platform::ui {
class DBEdit;
}

namespace tavil::backoffice::purchase_form {

// The invoice number of the purchase window: number, series and model typed for a supplier's invoice, or,
// for the store's own entry invoice, the series chosen among its own (TB_NFVENDA_GEN_ID) with the next number
// and the environment shown. Leaving the panel checks the number (empty, homologation series, the own sale
// sequence question); the model and series are checked as they are left. The window routes the panel's
// keys to FiltraTecla and its focus exits to Sai.
class TSecaoNumeroNFCompra : public TParteNFCompra
{
public:
    TSecaoNumeroNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);

    bool PanelNumeroExit();
    bool ModeloExit();
    void SerieExit();
    void dblSerieModeloExit();
    // The own series in the list (of model 55 only, for a new own invoice).
    void PreencheSeriesProprias(bool soModelo55);
    // The panel as the store's own entry invoice shows it: the series list, the next number, the
    // environment; the colour of the environment (red in homologation) for the window's titles.
    QColor ConfiguraNotaFiscalPropria();
    // The focus left `w` for `novo`: the exit steps of the model, the series, the series list and the panel.
    void Sai(QWidget *w, QWidget *novo, bool saiuDoPainel);
    // The panel's keys (true: the key was consumed).
    bool FiltraTecla(QObject *objeto, QKeyEvent *tecla);
    // A new own entry invoice: the series list shown and focused.
    void LabelSerieModeloClick();

    QWidget *PanelNumero = nullptr;
    platform::ui::DBEdit *C4DBEditNF_NUMERO = nullptr, *DBEditNF_SERIE = nullptr,
                         *C4DBEditNF_MODELO = nullptr;
    QLabel *lblAmbiente = nullptr, *LabelNumeroNotaFiscal = nullptr, *LabelSerieModelo = nullptr;
    QComboBox *dblSerieModelo = nullptr;
    // The store's own series (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, SERIEMODELO).
    platform::dataset::ClientDataSet CDSNFVENDA_GEN_ID;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Monta(QWidget *corpo);
};

} // namespace tavil::backoffice::purchase_form
