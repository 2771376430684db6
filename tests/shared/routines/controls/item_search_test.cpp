/*
 * Pins two list lookups that give the index of a matching text or -1: one for combo items, matched
 * at the start, inside or exactly, the other for names compared with only ASCII case ignored.
 */
#include "shared/routines/controls/item_search.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(IndiceItemCombo, AtStartExactAndInside)
{
    const QStringList estados{QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("PR"),
                              QStringLiteral("MASCARA")};
    EXPECT_EQ(IndiceItemCombo(estados, QStringLiteral("sc"), true, false), 1);
    // MASCARA also holds "sc", but SC stands earlier in the list, so the result is still 1.
    EXPECT_EQ(IndiceItemCombo(estados, QStringLiteral("sc"), false, false), 1);
    // found only inside an item
    const QStringList itens{QStringLiteral("CASA"), QStringLiteral("ASA")};
    EXPECT_EQ(IndiceItemCombo(QStringList{QStringLiteral("CASA")}, QStringLiteral("as"), true, false), -1);
    EXPECT_EQ(IndiceItemCombo(QStringList{QStringLiteral("CASA")}, QStringLiteral("as"), false, false), 0);
    EXPECT_EQ(IndiceItemCombo(itens, QStringLiteral("as"), true, false), 1);
    // exact: case-sensitive equality, the others skipped
    EXPECT_EQ(IndiceItemCombo(estados, QStringLiteral("sc"), false, true), -1);
    EXPECT_EQ(IndiceItemCombo(estados, QStringLiteral("SC"), false, true), 1);
    // An empty search text finds nothing, although every string contains the empty one.
    EXPECT_EQ(IndiceItemCombo(estados, QString(), false, false), -1);
}

TEST(IndiceNomeAscii, IgnoresAsciiCaseOnly)
{
    const QStringList nomes{QStringLiteral("ID"), QStringLiteral("VALOR"), QStringLiteral("DESCRIÇÃO")};
    EXPECT_EQ(IndiceNomeAscii(nomes, QStringLiteral("valor")), 1);
    EXPECT_EQ(IndiceNomeAscii(nomes, QStringLiteral("DESCRIÇÃO")), 2);
    // The accented capitals already agree here, so only the plain letters need their case ignored.
    EXPECT_EQ(IndiceNomeAscii(nomes, QStringLiteral("descriÇÃo")), 2);
    EXPECT_EQ(IndiceNomeAscii(nomes, QStringLiteral("DESCRIçÃO")), -1); // "ç" is not ASCII
    EXPECT_EQ(IndiceNomeAscii(nomes, QStringLiteral("X")), -1);
}
