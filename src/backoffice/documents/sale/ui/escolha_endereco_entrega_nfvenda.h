#pragma once

#include <vector>

#include <QObject>

#include "backoffice/registrations/customers/delivery_addresses.h"

class QCheckBox;
class QWidget;

namespace tavil::backoffice::sale {

class TFormNFVenda;

// "Usar endereço entrega" of the sale window's recipient: the customer's delivery addresses, the one in
// use (one is taken at once, several open the chooser) and what follows its choice or its absence (the
// state the taxes follow, the recorded address, the CFOP of the invoice and of its lines, a notice shown
// once).
class TEscolhaEnderecoEntregaNFVenda : public QObject
{
public:
    // The box is made in `pai` (the window places it).
    TEscolhaEnderecoEntregaNFVenda(TFormNFVenda &janela, QWidget *pai);

    // The box clicked: ticked, the address chosen; cleared (or nothing chosen), none.
    void dbchbxEnderecoEntregaClick();
    // The delivery address chosen (or its absence) applied: state, recorded address, CFOP and lines.
    void AplicaEnderecoEntrega();
    // The customer's delivery address from the chooser; empty (ID_Cidade 0) when the box is clear, without
    // a customer or when the chooser is cancelled.
    TEnderecoEntrega GetEnderecoEntrega(int idCliente);
    // The customer's addresses read (the box enabled when there is one; none clears the choice).
    void LeEnderecosEntrega(int idCliente);
    // The address the invoice was recorded with, when it is still among the customer's: taken (the box
    // ticked, the notice already given); false otherwise.
    bool RetomaEndereco(int idEndereco);
    // The address in use (null: none).
    const TEnderecoEntrega *Atual() const;
    // The box cleared as if clicked (a changed or removed customer).
    void Desmarca();

    QCheckBox *dbchbxEnderecoEntrega = nullptr;
    // The customer's delivery addresses (QRYTEMP) and the one in use (-1 none).
    std::vector<TEnderecoEntrega> enderecosEntrega;
    int enderecoEntregaAtual = -1;
    bool bMensagemExibidaEndEntrega = false;
    int iID_END_CMPL = 0;

private:
    TFormNFVenda &m_janela;
};

} // namespace tavil::backoffice::sale
