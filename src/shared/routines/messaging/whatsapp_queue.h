#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The WhatsApp queue that the messaging service serves (TB_MENSAGENS_MESSENGER) and the sender number of
// an employee.
namespace tavil::shared {

// A message to queue.
struct TParametroMessenger
{
    QString numeroOrigem;   // sender number
    QString numeroDestino;  // recipient number
    QString mensagem;       // text
    int idFuncionario = 0;  // employee
    QString caminhoArquivo; // a file to send along; may be empty
};

// Queues the message as "PENDENTE" on the main connection, the sender laid out for messaging with the
// prefix "+55" and the recipient without prefix. A file is queued from the messaging folder
// (MESSENGER_CAMINHO_ARQUIVOS), copied there by its file name when it is elsewhere (replacing a file of
// that name). An empty number, a missing folder or a failed copy is told to the user and gives false; a
// failed insert gives false without a message. With `transacao` the row is inserted in it, on its
// connection (the caller commits several rows at once).
bool EnfileiraMensagemWhatsApp(const TParametroMessenger &parametro,
                               platform::db::Transaction *transacao = nullptr);

// The employee's business area code and phone ("49 999998888", trimmed; an area code alone stays), or
// the default sender number MESSENGER_NUM_PADRAO when the employee has none. `conexao` null: the main
// connection.
QString NumeroRemetenteFuncionario(int idFuncionario, platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
