/*
 * Linear searches of string lists that return the first matching index, with upper-casing done on
 * both sides of the comparison.
 */
#include "shared/routines/controls/item_search.h"

#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

int IndiceItemCombo(const QStringList &itens, const QString &texto, bool noInicio, bool exato)
{
    if (texto.isEmpty())
        return -1;
    const QString procurado = texto.toUpper();
    for (int i = 0; i < itens.size(); ++i) {
        const int pos = itens.at(i).toUpper().indexOf(procurado);
        if (pos < 0)
            continue;
        // A case-only match does not end the search: looking for "Caixa" in "CAIXA", "Caixa" skips
        // index 0 and returns 1.
        if (exato) {
            if (itens.at(i) == texto)
                return i;
            continue;
        }
        // pos is the first occurrence, so 0 means the item starts with the text.
        if (!noInicio || pos == 0)
            return i;
    }
    return -1;
}

int IndiceNomeAscii(const QStringList &nomes, const QString &nome)
{
    const QString procurado = MaiusculasAscii(nome);
    for (int i = 0; i < nomes.size(); ++i) {
        if (MaiusculasAscii(nomes.at(i)) == procurado)
            return i;
    }
    return -1;
}

} // namespace tavil::shared
