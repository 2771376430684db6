/*
 * Queues product tax writes and runs them on background threads, each thread with a database
 * connection of its own. adiciona picks a writer from the stock id and queues the write, libera
 * marks what is queued as ready, and the writer's loop in executa takes ready writes in batches. A
 * batch is first tried as one transaction and, if that fails, replayed one statement at a time.
 * Failures end up as texts in two shared lists, complete for the writes given so far once aguarda
 * has returned. m_mutex guards those lists and the pending count, while each queue has a mutex of
 * its own.
 */
#include "backoffice/registrations/taxdata/imendes_writers.h"

#include <chrono>
#include <map>

#include "platform/core/sleeper.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/connection_setup.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice {

namespace {

// Serves both as the number of held writes that triggers a release and as the largest batch a
// writer takes, so a full batch fits one transaction.
constexpr size_t kMaximoLote = 500;
// Product masters of consecutive ids go to one writer in runs of this many, so that each writer's rows
// lie mostly on pages of their own.
constexpr qint64 kMestresPorFaixa = 256;
// Distinct statements a writer keeps prepared; past it they are prepared again.
constexpr size_t kMaximoPreparados = 64;

// Tells errors worth retrying from final ones by the wording of the database message, as the
// exception is caught as a plain std::exception. Other wordings count as final.
bool Conflito(const QString &mensagem)
{
    const QString m = mensagem.toLower();
    return m.contains(QLatin1String("deadlock")) || m.contains(QLatin1String("update conflicts"));
}

} // namespace

// Renders the value for error texts. Quotes inside a text are not doubled, so the result is for
// reading and not for running as SQL.
QString TValorSql::descricao() const
{
    switch (tipo) {
    case Tipo::Nulo:
        return QStringLiteral("null");
    case Tipo::Texto:
        return QLatin1Char('\'') + texto + QLatin1Char('\'');
    case Tipo::Valor:
        return valor.toPlainString();
    case Tipo::Inteiro:
        return QString::number(inteiro);
    case Tipo::Data:
        return data.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return QString();
}

qint64 TComandoSql::executa(platform::db::Connection &conexao, platform::db::Transaction *transacao) const
{
    platform::db::Query q(conexao, transacao);
    q.setSql(sql);
    vincula(q);
    q.execute();
    return q.rowsAffected();
}

// Batches share one prepared statement among the commands with the same text, so a command has to
// define all the parameters its text names, including those that are null.
void TComandoSql::vincula(platform::db::Query &q) const
{
    for (const auto &[nome, v] : parametros) {
        platform::db::Param &p = q.param(nome);
        switch (v.tipo) {
        case TValorSql::Tipo::Nulo:
            p.setNull();
            break;
        case TValorSql::Tipo::Texto:
            p.setString(v.texto);
            break;
        case TValorSql::Tipo::Valor:
            p.setCurrency(v.valor);
            break;
        case TValorSql::Tipo::Inteiro:
            p.setInteger(v.inteiro);
            break;
        case TValorSql::Tipo::Data:
            p.setDate(v.data);
            break;
        }
    }
}

// For example, parameters ID = 7 and CST = '060' give the statement followed by [ID = 7, CST =
// '060'].
QString TComandoSql::descricao() const
{
    QStringList valores;
    for (const auto &[nome, v] : parametros)
        valores << nome + QStringLiteral(" = ") + v.descricao();
    return sql + QStringLiteral(" [") + valores.join(QStringLiteral(", ")) + QLatin1Char(']');
}

int GravadoresIMendes(const platform::db::Connection &conexao)
{
    // Decided from the database text in the connection's parameters, without a query; whatever is
    // not parsed as a server location gets 2.
    const auto local = platform::db::parseDatabaseLocation(conexao.params().database);
    return local.kind == platform::db::DatabaseLocation::Server ? 8 : 2;
}

std::unique_ptr<platform::db::Connection> ConexaoPropriaIMendes()
{
    auto conexao = std::make_unique<platform::db::Connection>();
    shared::ConfiguraConexaoBanco(*conexao, QStringLiteral("SYSDBA"),
                                  shared::LeConfiguracaoSistema().senhaAdministradorPadrao, QString(),
                                  QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false);
    return conexao;
}

// State shared by the calling thread and one writer. The mutex guards fila, liberados and
// encerrar, and liberados may not exceed the size of fila.
struct TGravadoresIMendes::Gravador
{
    std::thread thread;
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<TGravacaoIMendes> fila;
    size_t liberados = 0; // writes at the front of `fila` that may be taken
    bool encerrar = false;
};

TGravadoresIMendes::TGravadoresIMendes(FabricaConexaoIMendes fabrica, int maximo)
    : m_fabrica(std::move(fabrica)), m_maximo(maximo < 1 ? 1 : maximo)
{
    m_gravadores.resize(size_t(m_maximo));
}

TGravadoresIMendes::~TGravadoresIMendes()
{
    // Waiting comes first, so that the queues are empty and the error lists filled before the
    // writers are told to stop.
    aguarda();
    for (auto &g : m_gravadores) {
        if (!g)
            continue;
        {
            // encerrar is set under the lock so that a writer between testing its condition and
            // going to sleep cannot miss the notification.
            std::lock_guard lock(g->mutex);
            g->encerrar = true;
        }
        g->cv.notify_all();
        if (g->thread.joinable())
            g->thread.join();
    }
}

// Starts the chosen writer on its first write. m_gravadores is read and filled without a lock, so
// adiciona, libera, aguarda and gravadoresIniciados have to be called from one thread.
void TGravadoresIMendes::adiciona(TGravacaoIMendes gravacao)
{
    // Widened before negation, so the smallest int does not overflow; a negative id would
    // otherwise give a negative remainder and a wrong index.
    const qint64 id = gravacao.idEstoque < 0 ? -qint64(gravacao.idEstoque) : qint64(gravacao.idEstoque);
    // With 8 writers, id 1000 gives 1000 / 256 = 3 and goes to writer 3, while id 2100 gives 8 and
    // wraps round to writer 0.
    const size_t indice = size_t((id / kMestresPorFaixa) % m_maximo);
    {
        // Counted before the write is queued, so aguarda cannot see zero while this one is still
        // on its way.
        std::lock_guard lock(m_mutex);
        ++m_pendentes;
    }
    auto &g = m_gravadores[indice];
    if (!g) {
        g = std::make_unique<Gravador>();
        Gravador *ptr = g.get();
        g->thread = std::thread([this, ptr] { executa(*ptr); });
    }
    bool cheio = false;
    {
        std::lock_guard lock(g->mutex);
        g->fila.push_back(std::move(gravacao));
        // Counts the held writes alone: with 500 released and 499 held, one more makes 500 and
        // releases the whole queue.
        cheio = g->fila.size() - g->liberados >= kMaximoLote;
        if (cheio)
            g->liberados = g->fila.size();
    }
    if (cheio)
        g->cv.notify_one();
}

void TGravadoresIMendes::libera()
{
    for (auto &g : m_gravadores) {
        if (!g)
            continue;
        {
            std::lock_guard lock(g->mutex);
            g->liberados = g->fila.size();
        }
        g->cv.notify_one();
    }
}

// Releasing first is essential: a held write is not taken by its writer, so the pending count
// would not reach zero.
void TGravadoresIMendes::aguarda()
{
    libera();
    std::unique_lock lock(m_mutex);
    m_fim.wait(lock, [this] { return m_pendentes == 0; });
}

QStringList TGravadoresIMendes::errosProduto() const
{
    std::lock_guard lock(m_mutex);
    return m_errosProduto;
}

QStringList TGravadoresIMendes::errosEstoque() const
{
    std::lock_guard lock(m_mutex);
    return m_errosEstoque;
}

int TGravadoresIMendes::gravadoresIniciados() const
{
    int n = 0;
    for (const auto &g : m_gravadores)
        n += g ? 1 : 0;
    return n;
}

// Body of a writer thread. It opens the connection, loops over batches until told to stop, then
// closes the connection.
void TGravadoresIMendes::executa(Gravador &g)
{
    std::unique_ptr<platform::db::Connection> conexao;
    QString erroConexao;
    try {
        // The factory runs on the writer's own thread, so several writers may call it at the same
        // time. A failure is kept as text and the loop goes on, because the queued writes still
        // have to be counted off for aguarda to return.
        conexao = m_fabrica();
        if (!conexao || !conexao->isConnected())
            erroConexao = QStringLiteral("Não foi possível conectar ao banco de dados.");
    } catch (const std::exception &e) {
        erroConexao =
            QStringLiteral("Não foi possível conectar ao banco de dados: ") + QString::fromUtf8(e.what());
    }

    const auto grava = [&](const TComandoSql &cmd) -> QString {
        if (!erroConexao.isEmpty())
            return erroConexao;
        // A conflict is retried after 50 ms, up to 100 times, which adds about 5 seconds of
        // waiting before the last message is returned. Other errors return at once, and an empty
        // text means success.
        for (int tentativa = 0;; ++tentativa) {
            try {
                cmd.executa(*conexao);
                return QString();
            } catch (const std::exception &e) {
                const QString msg = QString::fromUtf8(e.what());
                if (!Conflito(msg) || tentativa >= 100)
                    return msg;
                platform::sleepFor(std::chrono::milliseconds(50));
            }
        }
    };

    struct Resultado
    {
        QString erroProduto, erroEstoque;
    };
    // The statements of the batches, prepared once per text on this writer's connection.
    std::map<QString, std::unique_ptr<platform::db::Query>> preparados;
    const auto preparado = [&](const QString &sql, platform::db::Transaction &t) -> platform::db::Query & {
        auto it = preparados.find(sql);
        if (it == preparados.end()) {
            // Dropping the whole cache destroys the statements handed out before, so a returned
            // reference is good only until the next call.
            if (preparados.size() >= kMaximoPreparados)
                preparados.clear();
            auto q = std::make_unique<platform::db::Query>(*conexao, &t);
            q->setSql(sql);
            it = preparados.emplace(sql, std::move(q)).first;
        } else {
            it->second->setTransaction(&t);
        }
        return *it->second;
    };
    // The batch's transaction ends before the prepared statements: they let go of it first.
    struct Desliga
    {
        std::map<QString, std::unique_ptr<platform::db::Query>> &preparados;
        ~Desliga()
        {
            for (auto &[sql, q] : preparados)
                q->setTransaction(nullptr);
        }
    };

    // The writes of one batch go in one transaction; a write refused by the database is undone alone
    // (the statement's own undo) and reported. A conflict with another transaction rolls the whole batch
    // back: it is then written one statement per transaction with retries.
    const auto gravaLote = [&](const std::vector<TGravacaoIMendes> &lote,
                               std::vector<Resultado> &resultados) -> bool {
        if (!erroConexao.isEmpty())
            return false;
        try {
            platform::db::Transaction t(*conexao);
            Desliga desliga{preparados};
            for (size_t i = 0; i < lote.size(); ++i) {
                const auto tenta = [&](const TComandoSql &cmd, QString &erro) -> bool {
                    if (cmd.vazio())
                        return true;
                    try {
                        platform::db::Query &q = preparado(cmd.sql, t);
                        cmd.vincula(q);
                        q.execute();
                    } catch (const std::exception &e) {
                        erro = QString::fromUtf8(e.what());
                        if (Conflito(erro))
                            return false;
                    }
                    return true;
                };
                if (!tenta(lote[i].produto, resultados[i].erroProduto) ||
                    !tenta(lote[i].estoque, resultados[i].erroEstoque)) {
                    t.rollback();
                    return false;
                }
            }
            t.commit();
            return true;
        } catch (const std::exception &) {
            return false; // the transaction is rolled back when it goes out of scope
        }
    };

    for (;;) {
        std::vector<TGravacaoIMendes> lote;
        {
            std::unique_lock lock(g.mutex);
            // At shutdown the writer leaves only with an empty queue, so ending does not drop
            // queued writes.
            g.cv.wait(lock, [&] { return g.liberados > 0 || (g.encerrar && g.fila.empty()); });
            if (g.liberados == 0)
                break;
            // With 1200 writes released, the batches are 500, 500 and 200. The lock covers just
            // this move, so adiciona is not held up while the database works.
            while (g.liberados > 0 && lote.size() < kMaximoLote) {
                lote.push_back(std::move(g.fila.front()));
                g.fila.pop_front();
                --g.liberados;
            }
        }
        std::vector<Resultado> resultados(lote.size());
        if (!gravaLote(lote, resultados)) {
            // The failed batch left nothing in the database, so its partial errors are discarded
            // and all its writes run again, goods rows before product master.
            resultados.assign(lote.size(), Resultado());
            for (size_t i = 0; i < lote.size(); ++i) {
                if (!lote[i].produto.vazio())
                    resultados[i].erroProduto = grava(lote[i].produto);
                if (!lote[i].estoque.vazio())
                    resultados[i].erroEstoque = grava(lote[i].estoque);
            }
        }
        {
            // Errors are added under the same lock that lowers the count, so a caller woken by
            // aguarda finds the errors of all finished writes.
            std::lock_guard lock(m_mutex);
            for (size_t i = 0; i < lote.size(); ++i) {
                const Resultado &r = resultados[i];
                if (!r.erroProduto.isEmpty())
                    m_errosProduto << QStringLiteral(
                                          "Erro ao gravar alteração na tabela TB_EST_PRODUTO.\r\r") +
                                          r.erroProduto + QStringLiteral("\r\r") +
                                          lote[i].produto.descricao() + QStringLiteral("\r\r");
                if (!r.erroEstoque.isEmpty())
                    m_errosEstoque << QStringLiteral(
                                          "Erro ao gravar alteração na tabela TB_ESTOQUE. Entre em contato "
                                          "com o Suporte Técnico.\r\r") +
                                          r.erroEstoque;
            }
            m_pendentes -= int(lote.size());
        }
        m_fim.notify_all();
    }
    // The statements belong to the connection and have to go before it is closed.
    preparados.clear();
    if (conexao)
        conexao->close();
}

} // namespace tavil::backoffice
