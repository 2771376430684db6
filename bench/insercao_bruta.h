#pragma once
// The reference of a bench of a save: the engine's raw insert of as many rows as the save wrote, on the same
// engine and settings. The rows the save wrote are the connection's inserted and changed records (the
// engine's record statistics, triggers included) before and after it; the reference inserts that many rows of
// ten columns (an id, a code, a description, four amounts, a quantity, a date and a status) through one
// prepared statement in one transaction and commits, as the save commits once.

#include <benchmark/benchmark.h>

#include <QDate>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::bench {

// The records this connection has inserted and changed so far.
inline qint64 LinhasEscritasPelaConexao(platform::db::Connection &c)
{
    platform::db::Query q(c, QStringLiteral("select r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES "
                                            "from MON$ATTACHMENTS a join MON$RECORD_STATS r "
                                            "on r.MON$STAT_ID = a.MON$STAT_ID "
                                            "where a.MON$ATTACHMENT_ID = current_connection"));
    q.open();
    return q.field(0).asInt64();
}

// The number the engine gives its next transaction: the difference over some work is the transactions it
// started (each one writes the database's header page, a synchronous write under forced writes).
inline qint64 ProximaTransacao(platform::db::Connection &c)
{
    platform::db::Query q(c, QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE"));
    q.open();
    return q.field(0).asInt64();
}

// The reference's table, made on its first use.
inline void CriaTabelaInsercaoBruta(platform::db::Connection &c)
{
    platform::db::Query existe(c, QStringLiteral("select count(*) from RDB$RELATIONS "
                                                 "where RDB$RELATION_NAME = 'BENCH_INSERCAO_BRUTA'"));
    existe.open();
    if (existe.field(0).asInteger() == 0)
        c.executeImmediate(QStringLiteral(
            "create table BENCH_INSERCAO_BRUTA (ID integer not null primary key, CODIGO varchar(20), "
            "DESCRICAO varchar(120), VALOR1 numeric(18,4), VALOR2 numeric(18,4), VALOR3 numeric(18,4), "
            "VALOR4 numeric(18,4), QUANTIDADE numeric(18,4), DATA date, STATUS char(1))"));
}

// `linhas` rows inserted through one prepared statement in `t` (left open).
inline void InsereLinhasBrutas(platform::db::Transaction &t, qint64 linhas)
{
    static qint64 proximo = 0;
    platform::db::Query q(t.connection(),
                          QStringLiteral("insert into BENCH_INSERCAO_BRUTA values (:ID, :CODIGO, :DESCRICAO, "
                                         ":VALOR, :VALOR, :VALOR, :VALOR, :QUANTIDADE, :DATA, 'A')"),
                          &t);
    for (qint64 i = 0; i < linhas; ++i) {
        q.param(QStringLiteral("ID")).setInteger(++proximo);
        q.param(QStringLiteral("CODIGO")).setString(QString::number(proximo));
        q.param(QStringLiteral("DESCRICAO")).setString(QStringLiteral("LINHA DE REFERÊNCIA %1").arg(proximo));
        q.param(QStringLiteral("VALOR")).setDouble(12.5);
        q.param(QStringLiteral("QUANTIDADE")).setDouble(3);
        q.param(QStringLiteral("DATA")).setDate(QDate(2030, 1, 2));
        q.execute();
    }
}

// One run of the reference: `linhas` rows inserted through one prepared statement and committed.
inline void InsereLinhasBrutas(platform::db::Connection &c, qint64 linhas)
{
    platform::db::Transaction t(c);
    InsereLinhasBrutas(t, linhas);
    t.commit();
}

// Runs the reference as a benchmark's iterations: `linhas` rows inserted and committed per iteration.
inline void InsercaoBruta(benchmark::State &state, platform::db::Connection &c, qint64 linhas)
{
    CriaTabelaInsercaoBruta(c);
    for (auto _ : state)
        InsereLinhasBrutas(c, linhas);
    state.counters["linhas"] = double(linhas);
}

} // namespace tavil::bench
