#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

// Reading a set of keys in a few statements (IN lists of bound values, a batch at a time) inside the
// caller's transaction, and the small column readers of such reads (a missing or null column reads as
// 0 / empty / no value).
namespace tavil::platform::db {

inline constexpr int kValoresPorLote = 500; // values per IN list
// Values per IN list of the reads and writes made for each key of a document (the products of its lines):
// the engine tests every row it reaches against each value of the list, so a short list costs less per
// row than the statements it spares.
inline constexpr int kValoresPorLoteDocumento = 32;

// The IN list of the values [inicio, fim) of a batch: ":P0, :P1, ..." (":<prefixo>0, ...").
inline QString MarcasDoLote(std::size_t inicio, std::size_t fim, const QString &prefixo = QStringLiteral("P"))
{
    QStringList marcas;
    for (std::size_t i = inicio; i < fim; ++i)
        marcas << QStringLiteral(":%1%2").arg(prefixo).arg(i - inicio);
    return marcas.join(QStringLiteral(", "));
}

// The values of one IN list of every batch of `valores` taken `porLote` at a time: the whole list when it
// is shorter, else `porLote`. Each batch binds that many, so one prepared statement serves them all.
inline std::size_t ValoresDoLote(std::size_t valores, std::size_t porLote)
{
    return std::min(valores, porLote);
}

// Binds the batch [inicio, fim) to the `marcas` parameters of MarcasDoLote(0, marcas), the batch's last
// value repeated in the marks it leaves over (a value repeated in an IN list selects nothing more).
template <typename T>
void VinculaLoteCompleto(Query &q, const std::vector<T> &valores, std::size_t inicio, std::size_t fim,
                         std::size_t marcas, const QString &prefixo = QStringLiteral("P"))
{
    for (std::size_t i = 0; i < marcas; ++i) {
        auto &p = q.param(prefixo + QString::number(i));
        const T &v = valores[std::min(inicio + i, fim - 1)];
        if constexpr (std::is_same_v<T, int>)
            p.setInteger(v);
        else
            p.setString(v);
    }
}

// Runs `sql` (whose text holds "%1" where the IN list goes) for the values in batches of `porLote`,
// calling `linha` for every row read; the statement is prepared once for every batch. No statement runs
// for an empty list.
template <typename T>
void ConsultaPorLotes(Connection &conexao, Transaction &t, const QString &sql, const std::vector<T> &valores,
                      const std::function<void(Query &)> &linha, std::size_t porLote = kValoresPorLote)
{
    if (valores.empty())
        return;
    const std::size_t marcas = ValoresDoLote(valores.size(), porLote);
    Query q(conexao, sql.arg(MarcasDoLote(0, marcas)), &t);
    for (std::size_t inicio = 0; inicio < valores.size(); inicio += porLote) {
        const std::size_t fim = std::min(valores.size(), inicio + porLote);
        q.close();
        VinculaLoteCompleto(q, valores, inicio, fim, marcas);
        for (q.open(); !q.eof(); q.next())
            linha(q);
    }
}

template <typename T> std::vector<T> Distintos(const std::set<T> &s)
{
    return std::vector<T>(s.begin(), s.end());
}

inline QString TextoColuna(const Query &q, const QString &campo)
{
    const int i = q.fieldIndex(campo);
    return i < 0 || q.field(i).isNull() ? QString() : q.field(i).asString().trimmed();
}

inline Currency ValorColuna(const Query &q, const QString &campo)
{
    const int i = q.fieldIndex(campo);
    if (i < 0)
        return Currency();
    const auto f = q.field(i);
    return f.isNull() ? Currency() : f.asCurrency();
}

inline QDate DataColuna(const Query &q, const QString &campo)
{
    const int i = q.fieldIndex(campo);
    return i < 0 || q.field(i).isNull() ? QDate() : q.field(i).asDate();
}

inline std::optional<Currency> ValorOuNuloColuna(const Query &q, const QString &campo)
{
    const int i = q.fieldIndex(campo);
    if (i < 0)
        return std::nullopt;
    const auto f = q.field(i);
    return f.isNull() ? std::nullopt : std::optional<Currency>(f.asCurrency());
}

inline int InteiroColuna(const Query &q, const QString &campo)
{
    const int i = q.fieldIndex(campo);
    if (i < 0)
        return 0;
    const auto f = q.field(i);
    return f.isNull() ? 0 : f.asInteger();
}

inline std::optional<int> InteiroOuNuloColuna(const Query &q, const QString &campo)
{
    const int i = q.fieldIndex(campo);
    if (i < 0 || q.field(i).isNull())
        return std::nullopt;
    return q.field(i).asInteger();
}

} // namespace tavil::platform::db
