#pragma once

// The recorded rows of a sale reopened at the till: their identity read when the sale is reopened, and their
// replacement inside the recording of the reopened sale. Every id is bound.

#include <initializer_list>
#include <utility>
#include <vector>

#include <QString>

#include "pos/sale/recording/gravacao_venda.h"

namespace tavil::pos {

// The statements on a recorded sale's rows, with their ids bound, in one transaction.
class TPassosVenda
{
public:
    TPassosVenda(platform::db::Connection &c, platform::db::Transaction &t) : m_c(c), m_t(t) {}
    // The first column of every row of `sql` with :ID bound to `id`.
    std::vector<qint64> ids(const QString &sql, qint64 id);
    void executa(const QString &sql, std::initializer_list<std::pair<const char *, qint64>> ids);
    platform::db::Connection &conexao() { return m_c; }
    platform::db::Transaction &transacao() { return m_t; }

private:
    platform::db::Connection &m_c;
    platform::db::Transaction &m_t;
};

// What tells the recorded sale `idNFVenda` apart from the same sale recorded or issued again: its item and
// payment rows and its fiscal document's key, status and protocol, read in `t`.
QString RetratoVendaGravada(platform::db::Connection &conexao, platform::db::Transaction &t, int idNFVenda);

// Inside the recording's transaction `t`: locks the sale row, refuses (EGravacaoVenda) when the recorded rows
// are no longer those read when it was reopened, gives the old serials and lots back to stock and deletes
// everything the earlier recording wrote except the sale row itself. The change the earlier recording kept
// as the customer's store credit leaves with it: read under the lock of the customer's row, a change the
// customer spent meanwhile refuses the recording (EGravacaoVenda with the balance).
void SubstituiGravacaoReaberta(platform::db::Connection &conexao, platform::db::Transaction &t,
                               const TVendaReaberta &venda);

} // namespace tavil::pos
