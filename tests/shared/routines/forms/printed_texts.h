#pragma once

// What a report printed, for the report windows' tests: the texts of named objects as prepared, and the
// program's display masks set for one test.

#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "shared/routines/text/numbers.h"

namespace tavil::test {

// The printed texts of the objects named `nome`, in print order (the report prepared anew).
inline QStringList TextosImpressos(platform::report::Report &r, const QString &nome)
{
    r.prepare();
    QStringList textos;
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (o.name == nome)
                    textos << o.text.trimmed();
    return textos;
}

// Each named object printed at least once, every text of it matching its pattern.
inline void ConfereTextosImpressos(platform::report::Report &r,
                                   const std::vector<std::pair<QString, const QRegularExpression *>> &casos)
{
    for (const auto &[nome, padrao] : casos) {
        const QStringList textos = TextosImpressos(r, nome);
        EXPECT_FALSE(textos.isEmpty()) << nome.toStdString() << " was not printed";
        for (const QString &t : textos)
            EXPECT_TRUE(padrao->match(t).hasMatch()) << nome.toStdString() << ": " << t.toStdString();
    }
}

// The program's price and quantity masks while it lives; the former ones put back at its end.
class MascarasPrograma
{
public:
    MascarasPrograma(const QString &preco, const QString &quantidade)
    {
        shared::sFormatoPreco = preco;
        shared::sFormatoQtde = quantidade;
    }
    ~MascarasPrograma()
    {
        shared::sFormatoPreco = m_preco;
        shared::sFormatoQtde = m_quantidade;
    }
    MascarasPrograma(const MascarasPrograma &) = delete;
    MascarasPrograma &operator=(const MascarasPrograma &) = delete;

private:
    QString m_preco = shared::sFormatoPreco, m_quantidade = shared::sFormatoQtde;
};

} // namespace tavil::test
