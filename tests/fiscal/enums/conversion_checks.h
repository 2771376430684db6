#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

// Table-driven checks of the fiscal code conversions, shared by the enumeration and NF-e tests.
namespace tavil::fiscal::testes {

// One writing/reading pair, seen through the values' numbers.
struct Par
{
    const char *nome;
    int quantidade;          // named values 0 .. quantidade - 1
    std::vector<int> extras; // other members (255: not given)
    std::function<QString(int)> toStr;
    std::function<int(bool &, const QString &)> strTo;
    int fallback;                    // value of the table's first row
    std::set<int> vazios;            // values paired with the empty code
    std::map<int, int> assimetricos; // value -> value its code reads back as
    bool leVazio = false;            // an empty-code row that no value writes (CRT)
};

#define PAR(E, ToStr, StrTo)                                                                                 \
    [](int v) { return ToStr(static_cast<E>(v)); },                                                          \
        [](bool &ok, const QString &s) { return int(StrTo(ok, s)); }

inline std::vector<int> valores(const Par &p)
{
    std::vector<int> result;
    for (int v = 0; v < p.quantidade; ++v)
        result.push_back(v);
    result.insert(result.end(), p.extras.begin(), p.extras.end());
    return result;
}

inline void verificaIdaEVolta(const std::vector<Par> &pares)
{
    for (const Par &p : pares) {
        for (int v : valores(p)) {
            const QString codigo = p.toStr(v);
            EXPECT_EQ(codigo.isEmpty(), p.vazios.count(v) == 1) << p.nome << " value " << v;
            const auto assimetrico = p.assimetricos.find(v);
            const int esperado = assimetrico == p.assimetricos.end() ? v : assimetrico->second;
            for (const QString &forma : {codigo, codigo.toLower(), codigo.toUpper()}) {
                bool ok = false;
                EXPECT_EQ(p.strTo(ok, forma), esperado) << p.nome << " code '" << qPrintable(forma) << "'";
                EXPECT_TRUE(ok) << p.nome << " code '" << qPrintable(forma) << "'";
            }
        }
    }
}

inline void verificaCodigosDesconhecidos(const std::vector<Par> &pares)
{
    for (const Par &p : pares) {
        std::vector<QString> desconhecidos = {QStringLiteral("?"), QStringLiteral("999")};
        // A known code with a blank around it is unknown: nothing is trimmed.
        for (int v : valores(p)) {
            const QString codigo = p.toStr(v);
            if (!codigo.isEmpty()) {
                desconhecidos.push_back(QLatin1Char(' ') + codigo);
                desconhecidos.push_back(codigo + QLatin1Char(' '));
            }
        }
        if (p.vazios.empty() && !p.leVazio)
            desconhecidos.push_back(QString());
        for (const QString &codigo : desconhecidos) {
            bool ok = true;
            EXPECT_EQ(p.strTo(ok, codigo), p.fallback) << p.nome << " code '" << qPrintable(codigo) << "'";
            EXPECT_FALSE(ok) << p.nome << " code '" << qPrintable(codigo) << "'";
        }
    }
}

inline void verificaValoresSemLinha(const std::vector<Par> &pares)
{
    for (const Par &p : pares) {
        if (std::find(p.extras.begin(), p.extras.end(), 255) == p.extras.end()) {
            EXPECT_EQ(p.toStr(255), "") << p.nome;
        }
        EXPECT_EQ(p.toStr(p.quantidade), "") << p.nome;
    }
}

template <typename E> constexpr int n(E v)
{
    return int(v);
}

inline void verificaTabelas(const std::vector<Par> &pares)
{
    verificaIdaEVolta(pares);
    verificaCodigosDesconhecidos(pares);
    verificaValoresSemLinha(pares);
}

} // namespace tavil::fiscal::testes
