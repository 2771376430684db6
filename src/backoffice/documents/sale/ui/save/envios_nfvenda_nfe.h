#pragma once

#include <QString>

// The NF-e dialog's senders: the authorised NF-e by e-mail (XML, DANFE, correction letters, boletos), by a
// WhatsApp link to the portal's query page, and its documents queued for the messenger.
namespace tavil::backoffice::sale_save {

// The input box of the customer's mobile, over the active window; false when cancelled.
bool PerguntaCelularNFe(const QString &titulo, const QString &rotulo, QString &valor);

// Installs the three senders as the dialog's e-mail, WhatsApp and messenger actions.
void InstalaEnviosNFe();

} // namespace tavil::backoffice::sale_save
