#pragma once

#include <QMetaType>
#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "support/test_database.h"

// What the commercial report tests share: the test database's connection, reading a dataset's fields and a
// report form whose preview is replaced by a count.
namespace tavil::testes::relatorios {

inline platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

inline int campo(const platform::report::TableReportData &d, const char *nome)
{
    return int(d.fieldNames().indexOf(QLatin1String(nome)));
}

// A value as a number (currency values included).
inline double numero(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<platform::Currency>()
               ? v.value<platform::Currency>().toDouble()
               : v.toDouble();
}

// A field of a row as text, amounts with two decimals ("150.00").
inline QString valor(const platform::report::TableReportData &d, int linha, const char *nome)
{
    const QVariant v = d.value(linha, campo(d, nome));
    if (v.metaType() == QMetaType::fromType<platform::Currency>())
        return QString::number(numero(v), 'f', 2);
    return v.toString();
}

// A form with its preview replaced by a count, so that "Visualizar" runs every step up to it.
template <typename T> class SemPrevia : public T
{
public:
    using T::T;
    int previas = 0;
    bool VisualizaRelatorio() override
    {
        ++previas;
        return true;
    }
};

} // namespace tavil::testes::relatorios
