#pragma once

#include <QObject>

#include "platform/dataset/client_dataset.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::backoffice::sale {

class TFormNFVenda;

// The transport section of the sale window ("Transportador/Volumes transportados"): the freight mode, the
// carrier (its document, address, city, state and registration shown) with its vehicle (plate, state, ANTT,
// "Veículos" among the carrier's registered ones) and the volumes (quantity, kind, brand, gross and net
// weight). It builds its widgets into the section's body and writes what is typed to the invoice's header.
class TSecaoTransporteNFVenda : public QObject
{
public:
    TSecaoTransporteNFVenda(TFormNFVenda &janela, QWidget *corpo);

    // The active carriers (an empty first entry).
    void PreencheTransportadoras();
    // Whether the carrier is among the active ones.
    bool TransportadoraAtiva(int idTransportadora) const;
    // The invoice's carrier chosen and shown (one not among the active ones clears the choice).
    void MostraTransportadora(int idTransportadora);
    // Whether a carrier is chosen.
    bool TemTransportadora() const;
    // The section from the header: freight mode, vehicle and volumes.
    void MostraTransporte();
    // The carrier chosen in the list: its data shown and written (none: cleared, with the vehicle's state
    // and ANTT).
    void dblTransportadoraChange();
    // "Veículos": the carrier's vehicles (one is taken at once, several open the list).
    void btnVeiculoClick();
    // A new supplier registered in the carriers' line of business becomes the invoice's carrier.
    void MenuTransportadorNovoClick();
    // The plate typed: 1 to 5 characters are refused ("Placa inválida."), otherwise written in capitals.
    void KvDBEditPlacaExit();
    // Leaving the carrier by the keyboard goes on to the billing: with several payment forms (layout 4.00)
    // to their button, with one and no instalment plan chosen to the payment form; true when it moved the
    // focus (otherwise the focus follows the tab order).
    bool dblTransportadoraExit();

    QComboBox *ComboBoxFrete = nullptr, *dblTransportadora = nullptr, *ComboBoxUF_VEICULO = nullptr;
    QLineEdit *EditCNPJTransp = nullptr, *EditEndTransp = nullptr, *EditMunicipioTransp = nullptr,
              *EditUFTransp = nullptr, *EditIETransp = nullptr, *KvDBEditPlaca = nullptr,
              *KvDBEditANTT = nullptr;
    QPushButton *btnVeiculo = nullptr, *BitBtnNovoTranspo = nullptr;
    QAction *MenuTransportadorNovo = nullptr; // "Novo transportador..." of the carrier box (Insert)
    QLineEdit *KvDBEditQtdVolumes = nullptr, *KvDBEditEspecie = nullptr, *KvDBEditMarca = nullptr,
              *KvDBEditPesoBruto = nullptr, *KvDBEditPesoLiquido = nullptr;
    // The active carriers (V_TRANSPORTADORAS).
    platform::dataset::ClientDataSet cdsTransportadora;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormNFVenda &m_janela;

    void Monta(QWidget *corpo);
};

} // namespace tavil::backoffice::sale
