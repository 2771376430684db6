#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Cancelling a recorded sale (TB_NFVENDA) or purchase (TB_NFCOMPRA) document in the database. The
// tax authority is not involved: callers do what it requires first.
namespace tavil::shared {

// Cancels the document `idDocumento` of `tabela` ("NFVENDA" or "NFCOMPRA") on the main connection
// (or `conexao`), in a transaction of its own that is committed with the audit row "Cancelamento
// <tabela> <number/series/model>" (type 12, employee `idFuncionario`; -1 the logged-in one) or rolled
// back with "Não foi possível gravar os dados.". `mensagens` shows "Nota fiscal não encontrada." and
// "Nota Fiscal cancelada com sucesso."; `cancelaContas` lets a purchase's payables be reversed.
//
// A sale's cash-back is undone in the same transaction. A document already cancelled is not found. Documents of models other than 55, 65, 59, NS, 77, GR and 1
// outside the current month are refused, and those of models other than 55, 65, NS, 59, 77 and GR are
// confirmed first. True when the cancellation was committed.
bool CancelaNotaFiscal(int idDocumento, const QString &tabela, int idFuncionario, bool mensagens,
                       bool cancelaContas, platform::db::Connection *conexao = nullptr);

} // namespace tavil::shared
