#pragma once

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"

class QAction;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::ui {
class DBEdit;
}

namespace tavil::backoffice::purchase_form {

// The transport section of the purchase window: the freight mode, the carrier (its document, address and
// state shown, "Novo" beside it, F5 reads the list again, Delete clears it) with its vehicle (plate, state,
// ANTT, "Veículo" among the carrier's registered ones), the volumes and the delivery-address box. It builds
// its widgets into the section's body over the purchase header; the window routes the focus and key events
// of the section's widgets to Filtra.
class TSecaoTransporteNFCompra : public TParteNFCompra
{
public:
    TSecaoTransporteNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);

    // The section's focus and key steps (true: the key was consumed).
    bool Filtra(QWidget *w, QEvent *evento);
    // The active carriers (an empty first entry).
    void PreencheTransportadoras();
    // The carriers read again, the chosen one kept.
    void RecarregaTransportadoras();
    // The display of carrier `idFornec` (cleared for 0, with the vehicle's fields).
    void MostraTransportadora(int idFornec);
    // The section from the header: freight mode, vehicle state and the delivery-address box (only for an
    // invoice the store issues).
    void MostraTransporte();
    // The freight list on the header's mode (the computation may have changed it).
    void MostraTipoFrete();
    // The carrier chosen (the look-up's change) and the look-up left.
    void dblTransportadoraChange(int idTransportadora);
    void dblTransportadoraExit();
    void ComboBoxFreteEnter();
    void ComboBoxFreteExit();
    void btnVeiculoClick();

    QComboBox *ComboBoxFrete = nullptr, *dblTransportadora = nullptr, *ComboBoxUF_VEICULO = nullptr;
    QPushButton *BitBtnNovoTransportador = nullptr, *btnVeiculo = nullptr;
    // "Novo transportador..." of the carrier look-up's menu.
    QAction *mniTransportadorNovo = nullptr;
    QLabel *LabelCNPJTransportadora = nullptr;
    QLineEdit *EditCNPJTransp = nullptr, *EditEndTransp = nullptr, *EditMunicipioTransp = nullptr,
              *EditUFTransp = nullptr, *EditIETransp = nullptr;
    platform::ui::DBEdit *C4DBEditANTT = nullptr, *C4DBEditPlaca = nullptr;
    QCheckBox *dbchbxEnderecoEntrega = nullptr;

private:
    int iFreteConta_Ant = -1;

    void Monta(QWidget *corpo);
};

} // namespace tavil::backoffice::purchase_form
