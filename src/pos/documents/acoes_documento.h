#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The rules of the issued-sales window's document actions that need no widget: which model a row is, the
// refusal of the WhatsApp link for a document not authorised and the customer's mobile of a sale.
namespace tavil::pos {

// True for a CF-e SAT row (model "59"); every other model is handled as an NFC-e.
bool EhModeloSAT(const QString &modelo);

// True when the row's document is authorised in its own kind (NFC-e "100", CF-e "06000").
bool DocumentoAutorizado(const QString &modelo, const QString &status);

// The refusal of an action offered only for authorised documents: the caption without "&", " disponível
// apenas para ", NomeDocumento, " autorizad" + ending, "." ("Enviar link pelo WhatsApp disponível apenas
// para NFCe autorizada.").
QString MensagemApenasAutorizado(const QString &legenda, const QString &modelo);

// The customer's mobile of an NFC-e sale as the contact box proposes it: area code followed by the
// number, and the customer's name. Empty for a sale without customer or a CF-e.
struct TContatoCliente
{
    QString celular;
    QString nome;
};
TContatoCliente ContatoClienteVenda(platform::db::Connection &conexao, int idNFVenda);

} // namespace tavil::pos
