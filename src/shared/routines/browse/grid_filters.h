#pragma once

#include <functional>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/dataset/client_dataset.h"

namespace tavil::platform::db {
class Query;
}
namespace tavil::platform::dataset {
class Field;
}

// Search filters of the grids: the user picks a field, a way of matching and a value; the builder gives
// at once the caption shown to the user, the SQL condition for the server (every value a named parameter)
// and a predicate that filters an in-memory dataset the same way.
namespace tavil::shared {

// Named parameter values of an SQL condition, in the order they appear: texts (QString), integers
// (qint64), exact numbers (platform::Currency), dates (QDate) and date-times (QDateTime).
using ParametrosFiltro = QList<QPair<QString, QVariant>>;

struct TFiltro_Grid
{
    QString Texto;               // caption: the field's label, the way of matching and the value
    QString SQL;                 // condition for a where-clause, with ":NAME" parameters
    ParametrosFiltro Parametros; // the values of those parameters
    platform::dataset::ClientDataSet::Filter
        Filter; // the same condition over a dataset's records (empty: none)
};

// Ways of matching: 0 contains, 1 starts with, any other value equals.
enum ModoFiltroGrid : int { mfContendo = 0, mfComecandoCom = 1, mfIgual = 2 };

// The browse filter text of the program (the last one described); an invalid date-time value clears it.
extern QString FiltroAtual;

// Fills `filtro` for one field and a typed value. Numbers: "<LABEL> igual a <value>", the integer or the
// number rounded to the decimals of the field's display format. Date-times: 19 characters
// "dd/mm/yyyy hh:nn:ss"; another value shows "Formato de data/hora inválido, assumirá hoje ás 00:00." and
// takes today at 00:00 (silent: no condition). Dates: "ddmmyy", "ddmmyyyy" or "dd/mm/yyyy"; a value with
// letters or not a date shows "Data inválida, assumirá data de hoje." and takes today (silent: no
// condition); other lengths give no condition. Texts: contains (every blank-separated word, in upper
// case), starts with, or equals the upper-case value. A number that cannot be read raises EConvertError
// (silent: every text empty). Parameter names start with `prefixo` ("FG_0", "FG_1" ...); field names come
// from the dataset and pass NomeSql.
void MontaFiltroGrid(const platform::dataset::Field &campo, int modo, const QString &valor, bool silencioso,
                     TFiltro_Grid &filtro, const QString &prefixo = QStringLiteral("FG"));

// A condition with its parameters.
struct TCondicaoSQL
{
    QString SQL;
    ParametrosFiltro Parametros;
};

// "(coalesce(<alias>.STATUS, 0) <operador> :<prefixo>_0)" (texts: coalesce with '') for every value,
// joined by " <conector>" and a line break (CR LF). The alias must be a plain SQL name; the operator
// one of =, <>, <, >, <=, >=; the connector "and" or "or" (any case): anything else raises DbError. Numeric
// values that are not integers raise EConvertError.
TCondicaoSQL MontaFiltroStatus(const QStringList &valores, const QString &alias, const QString &operador,
                               const QString &conector, bool numerico,
                               const QString &prefixo = QStringLiteral("FS"));

// Binds the values to the query's parameters of those names.
void VinculaParametrosFiltro(platform::db::Query &query, const ParametrosFiltro &parametros);

// Filters the dataset with the predicate (none: no filter) and, when it is open, goes to its first record
// and returns its record count; a closed dataset gives 0.
int AplicaFiltroDataSet(platform::dataset::ClientDataSet &dataSet,
                        const platform::dataset::ClientDataSet::Filter &filtro);

} // namespace tavil::shared
