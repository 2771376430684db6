/*
 * Checks the table between Brazilian state abbreviations and numeric codes in both directions, and
 * the time zone looked up by abbreviation. One test walks the whole list, so a state that is
 * missing or mapped to another's code fails; the others pin chosen pairs and what unknown input
 * gives back.
 */
#include "fiscal/enums/state_codes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tavil::fiscal {
namespace {

TEST(StateCodes, TableBothWays)
{
    const QStringList ufs = UFsBrasil();
    ASSERT_EQ(ufs.size(), 27);
    EXPECT_EQ(ufs.first(), "AC");
    EXPECT_EQ(ufs.last(), "TO");
    QSet<int> codigos;
    for (const QString &uf : ufs) {
        const int codigo = UFToCodigoUF(uf);
        EXPECT_GE(codigo, 11) << qPrintable(uf);
        EXPECT_LE(codigo, 53) << qPrintable(uf);
        EXPECT_EQ(CodigoUFToUF(codigo), uf);
        codigos.insert(codigo);
    }
    // The set drops repeats, so 27 here means no two states share a code.
    EXPECT_EQ(codigos.size(), 27);
}

TEST(StateCodes, KnownCodesAndUnknowns)
{
    const struct
    {
        const char *uf;
        int codigo;
    } casos[] = {{"SP", 35}, {"AC", 12}, {"DF", 53},  {"RO", 11}, {"TO", 17}, {"RS", 43},
                 {"sp", -1}, {"Sp", -1}, {" SP", -1}, {"EX", -1}, {"", -1}};
    // Matching is exact: "sp" and " SP" give -1, with no case folding or trimming.
    for (const auto &c : casos)
        EXPECT_EQ(UFToCodigoUF(QString::fromLatin1(c.uf)), c.codigo) << c.uf;
    EXPECT_EQ(CodigoUFToUF(0), "");
    EXPECT_EQ(CodigoUFToUF(99), "");
}

TEST(StateCodes, TimeZonePerState)
{
    for (const QString &uf : UFsBrasil()) {
        const QString zona = FusoHorarioUF(uf);
        EXPECT_TRUE(QTimeZone(zona.toLatin1()).isValid()) << qPrintable(uf) << " " << qPrintable(zona);
    }
    EXPECT_EQ(FusoHorarioUF("sp"), "");
    EXPECT_EQ(FusoHorarioUF("SP"), "America/Sao_Paulo");
    EXPECT_EQ(FusoHorarioUF("AM"), "America/Manaus");
    EXPECT_EQ(FusoHorarioUF("AC"), "America/Rio_Branco");
    EXPECT_EQ(FusoHorarioUF("MS"), "America/Campo_Grande");
}

} // namespace
} // namespace tavil::fiscal
