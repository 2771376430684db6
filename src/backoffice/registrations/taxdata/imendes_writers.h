#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

// The writes of the tax-rule answers: statements with bound values, and a bounded pool of writers, each
// with a database connection of its own, that run each product's two writes in order off the caller's
// thread.
namespace tavil::backoffice {

// A value bound to a statement parameter.
struct TValorSql
{
    enum class Tipo { Nulo, Texto, Valor, Inteiro, Data };
    Tipo tipo = Tipo::Nulo;
    QString texto;
    platform::Currency valor;
    qint64 inteiro = 0;
    QDate data;

    static TValorSql nulo() { return {}; }
    static TValorSql deTexto(const QString &t)
    {
        TValorSql v;
        v.tipo = Tipo::Texto;
        v.texto = t;
        return v;
    }
    // An empty text binds NULL.
    static TValorSql textoOuNulo(const QString &t) { return t.isEmpty() ? nulo() : deTexto(t); }
    static TValorSql deValor(platform::Currency c)
    {
        TValorSql v;
        v.tipo = Tipo::Valor;
        v.valor = c;
        return v;
    }
    static TValorSql deInteiro(qint64 i)
    {
        TValorSql v;
        v.tipo = Tipo::Inteiro;
        v.inteiro = i;
        return v;
    }
    static TValorSql deData(const QDate &d)
    {
        TValorSql v;
        v.tipo = Tipo::Data;
        v.data = d;
        return v;
    }
    QString descricao() const;
};

// A statement and its parameters; empty `sql` = nothing to do.
struct TComandoSql
{
    QString sql;
    std::vector<std::pair<QString, TValorSql>> parametros;

    bool vazio() const { return sql.isEmpty(); }
    void define(const QString &nome, const TValorSql &valor) { parametros.emplace_back(nome, valor); }
    // Binds the values to `consulta`, which already holds `sql`.
    void vincula(platform::db::Query &consulta) const;
    // Runs the statement on the connection (in `transacao` when given, else committing by itself); rows
    // changed.
    qint64 executa(platform::db::Connection &conexao, platform::db::Transaction *transacao = nullptr) const;
    // The statement followed by its values, for error logs.
    QString descricao() const;
};

// The two writes of one product: its goods rows, then its product master.
struct TGravacaoIMendes
{
    int idEstoque = 0;
    int idIdentificador = 0;
    TComandoSql produto; // TB_EST_PRODUTO
    TComandoSql estoque; // TB_ESTOQUE
};

using FabricaConexaoIMendes = std::function<std::unique_ptr<platform::db::Connection>()>;

// A connection of its own from the installation's tavil.ini (user SYSDBA, the installation's password);
// the connection comes back closed when it could not be opened.
std::unique_ptr<platform::db::Connection> ConexaoPropriaIMendes();

// How many writers a run on `conexao` uses: 8 against a Firebird server, 2 on the embedded engine, whose
// connections keep page caches of their own and hand every page they share over through the disk (past
// two writers they spend their time on those hand-overs).
int GravadoresIMendes(const platform::db::Connection &conexao);

// At most `maximo` writers; the writes of one product master always go to the same writer, in the order
// given, so two writes of one product never run out of order and two writers never race for one master.
// A writer that cannot connect reports each of its writes as failed. A writer takes its writes in
// batches of up to 500, one transaction each, with its statements prepared once: writes given are held
// until `libera` (or until a full batch is waiting), so that one answer's writes go in few commits.
// `aguarda` releases what is held and returns once every write given so far has ended.
class TGravadoresIMendes
{
public:
    explicit TGravadoresIMendes(FabricaConexaoIMendes fabrica, int maximo = 8);
    ~TGravadoresIMendes(); // waits and ends the writers
    TGravadoresIMendes(const TGravadoresIMendes &) = delete;
    TGravadoresIMendes &operator=(const TGravadoresIMendes &) = delete;

    void adiciona(TGravacaoIMendes gravacao);
    void libera();
    void aguarda();

    // The failed TB_EST_PRODUTO writes (as the error log holds them) and the failed TB_ESTOQUE writes.
    QStringList errosProduto() const;
    QStringList errosEstoque() const;
    // Writers started so far (at most `maximo`).
    int gravadoresIniciados() const;

private:
    struct Gravador;
    void executa(Gravador &g);

    FabricaConexaoIMendes m_fabrica;
    int m_maximo;
    std::vector<std::unique_ptr<Gravador>> m_gravadores;
    mutable std::mutex m_mutex;
    std::condition_variable m_fim;
    int m_pendentes = 0;
    QStringList m_errosProduto, m_errosEstoque;
};

} // namespace tavil::backoffice
