#pragma once

#include <vector>

#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "backoffice/registrations/customers/delivery_addresses.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice::purchase_form {

// The delivery address of a purchase the store issues ("Usar endereço entrega"): ticked, the counterpart's
// one address is applied at once and several are shown in the panel "Selecione o endereço de entrega" (on the
// one remembered); unticked, none is remembered. The chosen address's state (the supplier's when unticked)
// turns the invoice's and the items' CFOPs interstate or not.
class TEscolhaEnderecoEntregaNFCompra : public TParteNFCompra
{
public:
    explicit TEscolhaEnderecoEntregaNFCompra(const TContextoParteNFCompra &contexto);

    // The box ticked or unticked.
    void Marcado(bool marcado);
    // The address chosen (or none) applied to the invoice's state and CFOPs.
    void Aplica();
    // The panel's "X": no delivery address (the box unticked) and the panel closed.
    void Label44Click();

    // The panel with its grid and "OK" (made when several addresses are first shown).
    QFrame *pnlEndEntrega = nullptr;
    QTableWidget *grdEndEntrega = nullptr;
    QPushButton *btnEndEntregaOK = nullptr;
    QLabel *Label44 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::vector<TEnderecoEntrega> m_enderecos;
    // The interstate notice was shown once for this invoice.
    bool m_mensagemExibida = false;

    void MontaPainel();
};

} // namespace tavil::backoffice::purchase_form
