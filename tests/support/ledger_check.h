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
#include <mutex>
#include <set>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/db/connection.h"

namespace tavil::test {

class ContasPorTipo;

// One line per finding; empty when the books agree. An unbalanced ledger is followed by its unbalanced days
// and its latest rows (read in `transacao` when given).
QStringList ConfereLivros(platform::db::Connection &conexao, platform::db::Transaction *transacao = nullptr);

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
// first look (`anterior` not read) only records.
//
// A row carries the transaction that wrote its last version, and a later transaction that only locked it
// ("with lock" writes a version) or rewrote it unchanged would take it over: `origens` holds the rows new
// since `anterior` as the commit that wrote them left them (VigiaLivros reads them at each commit), and a
// row found there counts for that commit's posting, its later change (if any) for the later transaction's.
QStringList ConfereMudancasLivro(platform::db::Connection &conexao, FotoLivro &anterior,
                                 const std::map<int, FotoLivro::Linha> &origens = {});

// The watch of one database: after each test that ended a write transaction in the process (the database
// layer counts them: platform::db::WriteTransactionsEnded) it opens a connection of its own, answers
// ConfereMudancasLivro when TB_MOVDIARIO changed (its row count or newest transaction) and closes the
// connection again; after any other test it answers nothing without opening one. A database that cannot be
// opened (removed by its test) answers nothing. Between its looks it reads, on the committing connection
// right after each write commit in the process (platform::db::SetWriteCommitObserver), the rows that
// commit added, so each row is judged with the posting that wrote it; rows of a transaction still open are
// not the books yet and wait for its commit.
class VigiaLivros
{
public:
    explicit VigiaLivros(platform::db::ConnectionParams banco);
    ~VigiaLivros();
    VigiaLivros(const VigiaLivros &) = delete;
    VigiaLivros &operator=(const VigiaLivros &) = delete;

    // What the books show since the last look, the known findings of the running test printed instead
    // (the table in ledger_check.cpp).
    QStringList confere();
    // The same, every finding answered.
    QStringList achados();
    // Takes the books as they are now as the next look's start (after the database was put back).
    void recomeca();
    // Notes the rows a commit on `conexao` (of this watch's database) added since the last look.
    void anotaOrigens(platform::db::Connection &conexao);
    const platform::db::ConnectionParams &banco() const { return m_banco; }

private:
    platform::db::ConnectionParams m_banco;
    FotoLivro m_foto;
    qint64 m_linhas = -1, m_ultimaTransacao = -1;
    quint64 m_escritas = 0; // the write transactions ended in the process at the last look
    std::mutex m_mutex;     // m_origens and the ids of m_foto, written by any committing thread
    std::set<int> m_vistas; // the ids of m_foto
    std::map<int, FotoLivro::Linha> m_origens;
};

} // namespace tavil::test
