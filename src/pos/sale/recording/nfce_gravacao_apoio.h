#pragma once

// Small helpers of the recording form's files: dataset values read by name, statements run in the recording
// transaction with bound values, generator values.

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::pos::nfce::apoio {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Param;
using platform::db::Query;
using platform::db::Transaction;

// The current row's value; a missing field or a null reads as "", 0 or 0,00.
QString Texto(const ClientDataSet &ds, const QString &campo);
qint64 Inteiro(const ClientDataSet &ds, const QString &campo);
Currency Valor(const ClientDataSet &ds, const QString &campo);
bool Nulo(const ClientDataSet &ds, const QString &campo);
QDate Data(const ClientDataSet &ds, const QString &campo);
// Sets a field of the current row (edit, set, post).
void Define(ClientDataSet &ds, const QString &campo, const QVariant &valor);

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

// Walks every row of a dataset from the first, restoring the current row afterwards.
void ParaCada(ClientDataSet &ds, const std::function<void()> &f);

// A copy of a dataset's rows, put back by restaura().
struct TCopiaDataSet
{
    ClientDataSet *ds = nullptr;
    std::vector<QVector<QVariant>> linhas;
    void guarda(ClientDataSet &d);
    void restaura();
};

} // namespace tavil::pos::nfce::apoio
