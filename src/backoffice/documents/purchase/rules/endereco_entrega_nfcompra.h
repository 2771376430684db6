#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::dataset {
class ClientDataSet;
}

// The CFOPs of a purchase issued by the store when a delivery address of the counterpart is used: an
// interstate operation begins with "2", one inside the emitter's state with "1".
namespace tavil::backoffice::purchase_form {

// The invoice CFOP for the destination state: another state turns it into "2..." (with a delivery address
// only when its recipient is not an ICMS taxpayer: indicator other than "1"), the emitter's state into
// "1..."; the rest of the CFOP is kept, anything else leaves it as it is.
QString CFOPEnderecoEntrega(const QString &cfop, const QString &ufDestino, const QString &ufEmitente,
                            bool usaEndereco, const QString &indIeDest);

// An item's CFOP with the invoice CFOP's first digit; `difere` tells when its last three digits are not the
// invoice CFOP's (the user is asked whether every item takes the invoice's).
QString CFOPItemEnderecoEntrega(const QString &cfopItem, const QString &cfopNota, bool *difere);

// Every item of `itens` (CFOP field) takes the invoice CFOP's first digit; the first item whose operation
// differs asks `todosComONota` once whether every such item takes the invoice CFOP itself. Items without a
// CFOP are left alone; the dataset ends on its first record.
void AplicaCFOPItensEnderecoEntrega(platform::dataset::ClientDataSet &itens, const QString &cfopNota,
                                    const std::function<bool()> &todosComONota);

} // namespace tavil::backoffice::purchase_form
