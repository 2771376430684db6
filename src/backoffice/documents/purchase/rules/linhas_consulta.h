// The small readers the purchase window's loaders share: a column of the current row (0, "" or zero when
// NULL or absent), a stored value as a dataset takes it, and the copy of a row into same-named fields.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::backoffice::purchase_form::consulta {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

// A column read from the current row; 0, "" or a zero value when NULL or absent.
struct Linha
{
    const Query &q;
    bool nulo(const char *c) const
    {
        const int i = q.fieldIndex(QString::fromLatin1(c));
        return i < 0 || q.field(i).isNull();
    }
    QString texto(const char *c) const
    {
        return nulo(c) ? QString() : q.field(QString::fromLatin1(c)).asString();
    }
    int inteiro(const char *c) const { return nulo(c) ? 0 : q.field(QString::fromLatin1(c)).asInteger(); }
    Currency moeda(const char *c) const
    {
        return nulo(c) ? Currency() : q.field(QString::fromLatin1(c)).asCurrency();
    }
};

// A stored value as the dataset takes it: a NUMERIC as money (its plain text would be read by the
// locale's decimal separator), anything else as it comes.
inline QVariant Valor(const platform::db::Field &f)
{
    if (f.info().type == platform::db::ColumnType::Numeric && !f.isNull())
        return QVariant::fromValue(f.asCurrency());
    return f.asVariant();
}

inline void Define(ClientDataSet &ds, const QString &campo, const QVariant &valor)
{
    if (auto *f = ds.findField(campo))
        f->setValue(valor);
}

// Copies every non-NULL column of the row into the same-named field, then each {stored, field} alias;
// the columns in `fora` are left for the caller.
inline void CopiaLinha(const Query &q, ClientDataSet &ds,
                       std::initializer_list<std::pair<const char *, const char *>> apelidos,
                       std::initializer_list<const char *> fora = {})
{
    for (int i = 0; i < q.fieldCount(); ++i) {
        const platform::db::Field f = q.field(i);
        if (f.isNull())
            continue;
        bool pular = false;
        for (const char *c : fora)
            pular = pular || f.name() == QLatin1String(c);
        if (!pular)
            Define(ds, f.name(), Valor(f));
    }
    for (const auto &[gravado, campo] : apelidos) {
        const int i = q.fieldIndex(QString::fromLatin1(gravado));
        if (i >= 0 && !q.field(i).isNull())
            Define(ds, QString::fromLatin1(campo), Valor(q.field(i)));
    }
}

// Reads every row of a statement into `ds` (appended, posted) through CopiaLinha.
inline void CarregaLinhas(Query &q, ClientDataSet &ds,
                          std::initializer_list<std::pair<const char *, const char *>> apelidos,
                          const std::function<void(const Linha &)> &extra = {})
{
    for (q.open(); !q.eof(); q.next()) {
        ds.append();
        CopiaLinha(q, ds, apelidos);
        if (extra)
            extra(Linha{q});
        ds.post();
    }
    q.close();
}

} // namespace tavil::backoffice::purchase_form::consulta
