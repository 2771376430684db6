#pragma once

// Another station holding rows while the code under test runs: its connection and its write transaction
// live on a thread of their own, as another station's live in another program, so a message the code
// under test shows is checked against the transactions of the showing thread only. The statements run
// at construction (which returns once they did); the rows stay locked until libera(), confirma() or
// destruction (confirma() commits: a statement of the code under test waiting on the rows then meets the
// conflict of a row another station changed).
//
//     test::TOutraEstacaoTravando trava([&] { return tdb.connect(); },
//                                       {QStringLiteral("update TB_X set A = A")});
//     ... the code under test waits on the rows ...
//     trava.libera();

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace tavil::test {

class TOutraEstacaoTravando
{
public:
    using AbreConexao = std::function<std::unique_ptr<platform::db::Connection>()>;

    TOutraEstacaoTravando(AbreConexao abre, QStringList comandos)
    {
        std::promise<void> travou;
        auto travada = travou.get_future();
        m_thread = std::thread([this, abre = std::move(abre), comandos = std::move(comandos),
                                travou = std::move(travou)]() mutable {
            try {
                auto conexao = abre();
                platform::db::Transaction t(*conexao);
                for (const QString &sql : comandos) {
                    platform::db::Query q(*conexao, sql, &t);
                    q.execute();
                }
                travou.set_value();
                // Kept until released: undone or committed then, or only forgotten when the server is gone.
                const Fim fim = m_liberada.get_future().get();
                try {
                    if (fim == Fim::Desfaz)
                        t.rollback();
                    else if (fim == Fim::Confirma)
                        t.commit();
                    else
                        t.abandon();
                } catch (const platform::db::DbError &) {
                    t.abandon();
                }
            } catch (const platform::db::DbError &e) {
                ADD_FAILURE() << "a outra estação não travou: " << e.message().toStdString();
                travou.set_value();
            }
        });
        travada.wait();
    }

    ~TOutraEstacaoTravando() { libera(); }

    TOutraEstacaoTravando(const TOutraEstacaoTravando &) = delete;
    TOutraEstacaoTravando &operator=(const TOutraEstacaoTravando &) = delete;

    // Rolls the other station's transaction back (or, with desfaz false, forgets it: the server that held
    // it has stopped) and waits for its thread.
    void libera(bool desfaz = true) { termina(desfaz ? Fim::Desfaz : Fim::Esquece); }
    // Commits the other station's transaction and waits for its thread.
    void confirma() { termina(Fim::Confirma); }

private:
    enum class Fim { Desfaz, Esquece, Confirma };
    void termina(Fim fim)
    {
        if (!m_thread.joinable())
            return;
        m_liberada.set_value(fim);
        m_thread.join();
    }
    std::promise<Fim> m_liberada;
    std::thread m_thread;
};

} // namespace tavil::test
