#pragma once

#include <memory>

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// The transaction of one finance operation: the caller's when it passes one (the operation's writes are
// then fenced by a savepoint, so a refused operation takes back only its own rows and the caller decides
// what is committed), else a read-committed transaction of its own that `confirma` commits. Without
// `confirma` everything the operation wrote is undone when the object goes away. With a transaction of its
// own, the messages of the operation are kept and shown once it is committed or undone; in the caller's
// transaction they are the caller's to keep (TMensagensAdiadas).
class TMensagensAdiadas;

class TransacaoFinanceira
{
public:
    // `pontoSalvamento` is the start of the savepoint's name (an SQL identifier chosen by the code); a
    // sequence number is appended, so an operation may run inside another of its own kind.
    TransacaoFinanceira(platform::db::Connection &conexao, platform::db::Transaction *transacaoChamador,
                        const QString &pontoSalvamento);
    ~TransacaoFinanceira();
    TransacaoFinanceira(const TransacaoFinanceira &) = delete;
    TransacaoFinanceira &operator=(const TransacaoFinanceira &) = delete;

    platform::db::Transaction &transacao() const { return *m_transacao; }
    platform::db::Transaction *operator->() const { return m_transacao; }

    void confirma();
    void desfaz();

private:
    void mostraMensagens();

    std::unique_ptr<TMensagensAdiadas> m_mensagens;
    std::unique_ptr<platform::db::Transaction> m_propria;
    platform::db::Transaction *m_transacao = nullptr;
    QString m_pontoSalvamento;
    bool m_encerrada = false;
};

} // namespace tavil::shared
