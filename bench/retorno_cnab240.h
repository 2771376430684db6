#pragma once
// A CNAB 240 return of settled titles as a bank writes it: header, lot header, a T and a U segment per title
// (documents NF0000010-1, NF0000020-1 ...: every tenth receivable of a store's list), lot trailer, file
// trailer.

#include <initializer_list>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavil::bench {

inline QString LinhaCnab240(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(240, QLatin1Char(' '));
    for (const auto &[pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}

inline QByteArray RetornoCnab240(int titulos)
{
    QStringList l{
        LinhaCnab240({{1, QStringLiteral("104")}, {8, QStringLiteral("0")}, {143, QStringLiteral("2")}}),
        LinhaCnab240({{1, QStringLiteral("104")}, {8, QStringLiteral("1")}})};
    for (int i = 1; i <= titulos; ++i) {
        l << LinhaCnab240({{1, QStringLiteral("104")},
                           {8, QStringLiteral("3")},
                           {14, QStringLiteral("T")},
                           {16, QStringLiteral("06")},
                           {106, QStringLiteral("NF%1-1").arg(i * 10, 7, 10, QLatin1Char('0'))}});
        l << LinhaCnab240({{1, QStringLiteral("104")},
                           {8, QStringLiteral("3")},
                           {14, QStringLiteral("U")},
                           {16, QStringLiteral("06")},
                           {93, QStringLiteral("%1").arg(10000 + i % 50, 15, 10, QLatin1Char('0'))}});
    }
    l << LinhaCnab240({{1, QStringLiteral("104")}, {8, QStringLiteral("5")}})
      << LinhaCnab240({{1, QStringLiteral("104")}, {8, QStringLiteral("9")}});
    return l.join(QStringLiteral("\r\n")).toLatin1();
}

} // namespace tavil::bench
