#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The desktop's mail client and the e-mail sender that the messaging routines hand addresses to.
namespace tavil::shared {

// Opens the desktop mail client's compose window (xdg-email, found on PATH) with the subject, the body,
// the attachments and the recipient ("name <address>", or the address alone when the name is empty), so
// that the user sees and may edit the message before it goes. Attachments that do not exist are removed
// from `anexos` first (null counts as none). The mail client sends from its own account: the sender's
// address and name are not passed. True when xdg-email ended with 0; another exit code shows "Error
// sending mail (N)." and gives false; without xdg-email nothing is opened and the answer is false.
// Every value travels as an argument of its own: no shell is involved.
bool EnviaEmailMAPI(const QString &assunto, const QString &corpo, QStringList *anexos,
                    const QString &enderecoDestinatario, const QString &nomeDestinatario,
                    const QString &enderecoRemetente, const QString &nomeRemetente);

// The e-mail sender for a list of addresses (";"-separated) and a customer (-1: none). The e-mail
// subsystem installs its own; until then the addresses go to the desktop's mail client.
using RemetenteEmail =
    std::function<void(platform::db::Connection &conexao, int idCliente, const QString &enderecos)>;

// Hands the addresses to the installed sender. The default one cleans the list (no doubled, leading or
// trailing ";") and opens the mail client with it, raising "Não foi possível abrir o gerenciador de e-mail
// padrão." (std::runtime_error) when that fails.
void EnviaEmailEnderecos(platform::db::Connection &conexao, int idCliente, const QString &enderecos);
// Installs a sender and returns the previous one; an empty one restores the default.
RemetenteEmail InstalaRemetenteEmail(RemetenteEmail remetente);

// The list without doubled separators and without one leading and one trailing ";".
QString LimpaListaEmails(const QString &enderecos);

} // namespace tavil::shared
