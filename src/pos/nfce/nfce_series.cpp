/*
 * Reads, creates and moves the next-number rows of model-65 series, with each function opening its
 * own transaction on the caller's connection. Expected refusals come back as a TResultadoSerieNFCe
 * carrying a message to show, while other database errors travel on as exceptions. Both writing
 * functions check first and commit last, so a refusal returns before anything is committed.
 */
#include "pos/nfce/nfce_series.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_vendas_modelo.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

int ProximoNumeroSerieNFCe(platform::db::Connection &conexao, const QString &serie)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(
        conexao,
        QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = :S and NF_MODELO = '65'"),
        &t);
    q.param(QStringLiteral("S")).setString(serie);
    q.open();
    return q.eof() ? -1 : q.field(0).asInteger();
}

TResultadoSerieNFCe CriaSerieNFCe(platform::db::Connection &conexao, const QString &serie, int proxima)
{
    Transaction t(conexao);
    {
        // The inner scope ends this query before the insert starts in the same transaction.
        Query q(
            conexao,
            QStringLiteral("select count(*) from TB_NFVENDA_GEN_ID where NF_SERIE = :S and NF_MODELO = '65'"),
            &t);
        q.param(QStringLiteral("S")).setString(serie);
        q.open();
        // A count yields one row even when nothing matches, so no end-of-rows test is needed
        // before reading the field.
        if (q.field(0).asInteger() > 0)
            return {TResultadoSerieNFCe::SerieExistente,
                    QStringLiteral("Já existe cadastro para esta série/modelo.")};
    }
    // The check above uses the text as typed, but the row stores the plain number: "007" becomes 7
    // and is written as "7".
    const QString numero = QString::number(serie.trimmed().toInt());
    try {
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS) "
                    "values (:S, '65', :N, 'E', 'A')"),
                &t);
        q.param(QStringLiteral("S")).setString(numero);
        q.param(QStringLiteral("N")).setInteger(proxima);
        q.execute();
        t.commit();
    } catch (const platform::db::DbError &e) {
        // "01" typed when "1" exists: the same row.
        if (e.isUniqueViolation())
            return {TResultadoSerieNFCe::SerieExistente,
                    QStringLiteral("Já existe cadastro para esta série/modelo.")};
        throw;
    }
    return {};
}

TResultadoSerieNFCe AlteraProximoNumeroNFCe(platform::db::Connection &conexao, const QString &serie,
                                            int proxima)
{
    Transaction t(conexao, TransactionOptions::noWait());
    try {
        // The lock is requested when the query opens. As the transaction does not wait, a row held
        // elsewhere raises an error here instead of blocking the till.
        Query trava(conexao,
                    QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = :S and "
                                   "NF_MODELO = '65' with lock"),
                    &t);
        trava.param(QStringLiteral("S")).setString(serie);
        trava.open();
        if (trava.eof())
            return {TResultadoSerieNFCe::SerieInexistente,
                    QStringLiteral("A série %1 do modelo 65 não está cadastrada.").arg(serie)};
    } catch (const platform::db::DbError &e) {
        // Only a lock conflict becomes SerieEmUso; a lost connection is tested first so that it is
        // never reported as a busy series.
        if (e.isLostConnection() || !e.isDeadlock())
            throw;
        return {TResultadoSerieNFCe::SerieEmUso,
                QStringLiteral("A série %1 está sendo usada na gravação de uma venda neste momento. "
                               "Nada foi alterado; tente novamente em instantes.")
                    .arg(serie)};
    }
    // Read after the lock and in the same transaction, so a recording that needs the series row
    // cannot move on between this check and the update.
    const std::optional<int> numerada = UltimoNumeroSerie(t, serie, QStringLiteral("65"));
    const bool semVendas = !numerada.has_value();
    const int ultimo = numerada.value_or(0);
    if (!semVendas && ultimo >= proxima)
        return {
            TResultadoSerieNFCe::NumeroJaLancado,
            QStringLiteral("O próximo número deve ser maior que o último número de NFC-e lançado para esta "
                           "série.\r\rÚltimo número lançado: ") +
                QString::number(ultimo)};
    Query u(conexao,
            QStringLiteral(
                "update TB_NFVENDA_GEN_ID set NF_PROXIMA = :N where NF_SERIE = :S and NF_MODELO = '65'"),
            &t);
    u.param(QStringLiteral("N")).setInteger(proxima);
    u.param(QStringLiteral("S")).setString(serie);
    u.execute();
    t.commit();
    return {};
}

} // namespace tavil::pos
