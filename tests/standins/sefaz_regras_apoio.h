#pragma once

#include <initializer_list>

#include <QString>

#include "standins/sefaz_regras_valores.h"
#include "standins/sefaz_xml.h"

// Exact decimal reading and the refusal texts shared by the authority's rules.
namespace tavil::test::sefaz {

using Int = __int128;

// A decimal text as an integer of 10^-casas units (digits beyond `casas` are cut; empty: 0).
inline Int decimal(const QString &t, int casas)
{
    Int inteiro = 0;
    int depois = -1;
    bool negativo = false;
    for (const QChar c : t) {
        if (c == QLatin1Char('-')) {
            negativo = true;
        } else if (c == QLatin1Char('.')) {
            depois = 0;
        } else if (c.isDigit()) {
            if (depois >= casas)
                continue;
            inteiro = inteiro * 10 + (c.unicode() - '0');
            if (depois >= 0)
                ++depois;
        }
    }
    for (int k = depois < 0 ? 0 : depois; k < casas; ++k)
        inteiro *= 10;
    return negativo ? -inteiro : inteiro;
}

inline Int potencia(int n)
{
    Int p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

inline Int modulo(Int v)
{
    return v < 0 ? -v : v;
}

// An amount in ten-thousandths.
inline Int valor(const xmlNode *n)
{
    return decimal(text(n), 4);
}

// The first element child, whatever its name (the group of a tax chosen by its situation).
inline const xmlNode *grupo(const xmlNode *pai)
{
    for (const xmlNode *n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return n;
    return nullptr;
}

inline const xmlNode *caminho(const xmlNode *n, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes)
        n = child(n, nome);
    return n;
}

inline bool nomeado(const xmlNode *n, const char *nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0;
}

inline SefazRecusa recusa(int cStat, const QString &texto)
{
    return SefazRecusa{cStat, QStringLiteral("Rejeição: ") + texto};
}

inline SefazRecusa recusaItem(int cStat, const QString &texto, const QString &nItem)
{
    return recusa(cStat, texto + QStringLiteral(" [nItem: ") + nItem + QLatin1Char(']'));
}

// The rules over a document's text: its first NFe element (the text may be an nfeProc); 225 when the text
// is not XML or holds none.
SefazRecusa AplicaAoTexto(const QByteArray &xml, SefazRecusa (*regras)(const xmlNode *));

} // namespace tavil::test::sefaz
