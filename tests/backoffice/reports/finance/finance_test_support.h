#pragma once

#include <initializer_list>
#include <string>

#include <QStringList>

#include "commercial_test_support.h"

namespace tavil::testes::relatorios {

// One text per row, the fields (amounts with two decimals) joined by "|", the rows by new lines.
inline std::string Linhas(const platform::report::TableReportData &d,
                          std::initializer_list<const char *> campos)
{
    QStringList l;
    for (int i = 0; i < d.rowCount(); ++i) {
        QStringList v;
        for (const char *c : campos)
            v << valor(d, i, c);
        l << v.join(QLatin1Char('|'));
    }
    return l.join(QLatin1Char('\n')).toStdString();
}

} // namespace tavil::testes::relatorios
