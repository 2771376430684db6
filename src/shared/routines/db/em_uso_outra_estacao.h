#pragma once

// The one bound of the lock waits of a save, and the refusal of a save whose wait ran out.

#include <stdexcept>

#include <QString>

#include "platform/db/transaction.h"

namespace tavil::platform::db {
class Connection;
class DbError;
class Query;
} // namespace tavil::platform::db

namespace tavil::shared {

// The seconds a save waits for a row another station holds before it is refused: installation setting
// [CONFIG] ESPERA_TRAVA of tavil.ini (1 to 60; shipped 5), unless a station set its own below.
int EsperaTravaSegundos();
// Sets the bound for this program (0 goes back to the installation setting).
void DefineEsperaTravaSegundos(int segundos);

// A save's transaction: read committed, read-write, each lock wait bounded by EsperaTravaSegundos().
platform::db::TransactionOptions OpcoesTransacaoGravacao();

// After a lock wait ended in an error: whether the row is still another station's, so that waiting again
// would only wait another bound: the engine's lock time-out, or a conflict whose concurrent transaction is
// still running (the engine answers a wait that ran out on a taken row with an update conflict). False for a
// lost connection and for the conflict of a row the other station has since committed (taken again, it is
// had). `estacao`, when given, receives EstacaoQueTrava.
bool EsperaTravaEsgotada(platform::db::Connection &conexao, const platform::db::DbError &erro,
                         QString *estacao = nullptr);

// A statement on a row another station's save of the same product may hold (the product's last sale, its
// stock, a lot's balance): it waits for that save and, once it ends, runs again on the row as committed
// (ExecSQLComRetentativa, 30 more times 50 ms apart). Every station that writes such a row runs it so.
void ExecSQLAposOutraEstacao(platform::db::Query &query);

// The station whose transaction holds the row a wait ended on: the "concurrent transaction number is N" of
// the engine's text looked up in the monitoring tables (its host, else its address, else its process; ""
// when it has none of them). Null when the text names no transaction or it is no longer there.
QString EstacaoQueTrava(platform::db::Connection &conexao, const QString &erro);

// "<oQue> está em uso em outra estação[ (<estacao>)]: a espera de N s terminou sem que fosse liberado.
// Aguarde a outra estação concluir e pressione novamente."
QString MensagemEmUsoOutraEstacao(const QString &oQue, int segundos = EsperaTravaSegundos(),
                                  const QString &estacao = QString());

// The refusal of a save that waited its bound for a row another station holds; what() is the message.
class EEmUsoOutraEstacao : public std::runtime_error
{
public:
    explicit EEmUsoOutraEstacao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace tavil::shared
