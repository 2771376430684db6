#pragma once

// The books of a test database agree with themselves: TB_MOVDIARIO balances (its debits equal its
// credits), each posting (the rows one transaction wrote) balances on its own and touches only the chart
// accounts its kind uses (posting_accounts.h), and every bank account's stored balances equal the sums of
// its movements.
//
// After every test (test_end_checks.h) the test database's watch reads what the test changed in
// TB_MOVDIARIO, when it changed anything, and fails that test with what it found; the same look runs before
// anything empties the ledger through TestDatabase::emptyTables (a fixture's tear-down, a table test between
// its cases), so a test is judged on what it posted before its fixture cleans up. A private server
// (server_database.h) has a watch of its own while it runs. When a binary ends the whole books are read once
// more (the shared database's tear-down and the private server's).

#include <map>
#include <memory>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/db/connection.h"

namespace tavil::test {

class ContasPorTipo;

// One line per finding; empty when the books agree. An unbalanced ledger is followed by its unbalanced days
// and its latest rows.
QStringList ConfereLivros(platform::db::Connection &conexao);

// Runs ConfereLivros on a connection of its own and prints its findings (the books as the last test left
// them; every test is judged by VigiaLivros), naming the database `origem`. A database that can no longer
// be opened is left alone.
void ReportaLivros(const platform::db::ConnectionParams &banco, const char *origem);

// TB_MOVDIARIO as one look saw it: each row's writing transaction (RDB$RECORD_VERSION), account, kind and
// amount, and the whole ledger's debits less credits.
struct FotoLivro
{
    struct Linha
    {
        qint64 transacao = 0;
        int conta = 0;
        QString tipo;
        platform::Currency valor;
        QString historico;
        bool nulo = false; // no history at all
    };
    bool lida = false;
    std::map<int, Linha> linhas; // by ID_MOVTO
    platform::Currency diferenca;
    // the accounts of each kind as the settings named them then
    std::shared_ptr<const ContasPorTipo> contas;
};

// Reads TB_MOVDIARIO and answers what went wrong since `anterior` (then replaced by what was read): each
// transaction's new rows (a row whose account, kind or amount changed counts as its old form taken out and
// its new one written) must balance, and those of an amount stay on the accounts of their kind as the
// settings named them at either look (a test may set its accounts and clear them again); a ledger whose
// imbalance changed is reported with ConfereLivros' lines. Rows deleted are left to the whole-ledger sum. A
// first look
// (`anterior` not read) only records.
QStringList ConfereMudancasLivro(platform::db::Connection &conexao, FotoLivro &anterior);

// The watch of one database: after each test that ended a write transaction in the process (the database
// layer counts them: platform::db::WriteTransactionsEnded) it opens a connection of its own, answers
// ConfereMudancasLivro when TB_MOVDIARIO changed (its row count or newest transaction) and closes the
// connection again; after any other test it answers nothing without opening one. A database that cannot be
// opened (removed by its test) answers nothing.
class VigiaLivros
{
public:
    explicit VigiaLivros(platform::db::ConnectionParams banco);
    QStringList confere();
    // Takes the books as they are now as the next look's start (after the database was put back).
    void recomeca();

private:
    platform::db::ConnectionParams m_banco;
    FotoLivro m_foto;
    qint64 m_linhas = -1, m_ultimaTransacao = -1;
    quint64 m_escritas = 0; // the write transactions ended in the process at the last look
};

} // namespace tavil::test
