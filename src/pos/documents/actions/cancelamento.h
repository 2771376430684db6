#pragma once

// "Cancelar NFCe" of an authorised NFC-e, plain or by substitution: the justification and the substitute's
// key checked before anything is sent; the authority's cancellation and every write that follows it (the
// event, the sale's cancellation with stock and money, the promotions-service mark, the imported pre-sales
// set to "C", the optical prescriptions released) are one transaction,
// and "Concluído!" is shown only after its commit. A rejection ends with its own message; a local failure
// after the authority accepted keeps nothing and says the authority cancelled (a later query brings the
// database in line). The outside payments are undone only after the commit.

#include <functional>
#include <optional>

#include "pos/documents/actions/envio_documento.h"

namespace tavil::pos {

// An access key of 44 digits whose last one is its modulo-11 check digit.
bool ChaveAcessoValida(const QString &chave);

// The dialog's input refusals, nothing sent: the substitute's key (when substituting) not a valid access
// key ("Informe uma chave de NFC-e válida."); the justification, trimmed, under 15 or over 255 characters
// ("Preencha a Justificativa com no mínimo 15 caracteres").
std::optional<QString> RecusaCancelamento(const QString &justificativa, bool substituicao,
                                          const QString &chaveSubstituta);

struct TCancelamento
{
    int idNFVenda = 0;
    QString justificativa;
    QString chaveSubstituta; // empty: a plain cancellation
};

// The cancellation at the authority and its writes; `estornaPagamentos` (the sale's outside payments:
// wallet orders, PIX order) runs after the commit. True when committed.
bool CancelaNFCe(const TCancelamento &c, TContextoAcoes &ctx,
                 const std::function<void(int idNFVenda)> &estornaPagamentos = {});

} // namespace tavil::pos
