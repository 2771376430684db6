#pragma once

// Small helpers of the files of the sale's recording: statements run in the recording transaction with bound
// values, generator values, rounding and zero-filled numbers.

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos::apoio {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Param;
using platform::db::Query;
using platform::db::Transaction;

// Rounded to two decimals, half away from zero.
Currency Arred2(Currency v);
// The last `n` characters of `texto` left-filled with zeros.
QString Zeros(qint64 numero, int n);
QString ZerosTexto(const QString &texto, int n);

// Runs a statement in the transaction with the values bound by `liga`.
void Executa(Transaction &t, const QString &sql, const std::function<void(Query &)> &liga = {});
// The next value of a generator.
int NovoId(Transaction &t, const QString &gerador);

// Binds an integer, or null when it is not above `minimo - 1`.
void InteiroOuNulo(Param &p, qint64 v, qint64 minimo = 1);
void TextoOuNulo(Param &p, const QString &v);

} // namespace tavil::pos::apoio
