/*
 * Adds up one currency column of small client datasets and compares the totals with expected
 * values. preenche builds the rows from decimal texts and de parses the expected total the same
 * way, so both sides are Currency values. The cases vary the rounding digit and the flag that
 * keeps the position, then try a missing field and an empty dataset.
 */
#include "shared/routines/data/field_totals.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

#include <gtest/gtest.h>

using namespace tavil;
using platform::Currency;
using platform::dataset::ClientDataSet;

namespace {

// Needs a dataset without fields, because it adds VALOR and creates the dataset itself.
void preenche(ClientDataSet &ds, std::initializer_list<const char *> valores)
{
    ds.addField(QStringLiteral("VALOR"), platform::ftCurrency);
    ds.createDataSet();
    for (const char *texto : valores) {
        Currency valor;
        Currency::tryParse(QString::fromLatin1(texto), &valor);
        ds.append();
        ds.fieldByName(QStringLiteral("VALOR")).setAsCurrency(valor);
        ds.post();
    }
}

Currency de(const char *texto)
{
    Currency valor;
    Currency::tryParse(QString::fromLatin1(texto), &valor);
    return valor;
}

} // namespace

TEST(FieldTotals, SomaCampoRoundsEachValueOnlyWithADigit)
{
    struct Caso
    {
        // 0 means no rounding; a negative digit gives the decimals kept, so -2 turns 1.1253 into
        // 1.13.
        int digito;
        const char *soma;
    };
    // Each value is rounded before it is added: 3 x 1.13 is not 3.3759 rounded.
    const Caso casos[] = {{0, "3.3759"}, {-2, "3.39"}, {-1, "3.3"}, {-3, "3.375"}, {-4, "3.3759"}};
    for (const Caso &caso : casos) {
        ClientDataSet ds;
        preenche(ds, {"1.1253", "1.1253", "1.1253"});
        EXPECT_EQ(shared::SomaCampo(ds, QStringLiteral("VALOR"), caso.digito, false), de(caso.soma))
            << caso.digito;
        EXPECT_TRUE(ds.eof());
    }
    // Ties go to the even digit; rounding them up would give 0.13 + 0.14 = 0.27.
    ClientDataSet metade;
    preenche(metade, {"0.125", "0.135"});
    EXPECT_EQ(shared::SomaCampo(metade, QStringLiteral("VALOR"), -2, false), de("0.26")); // 0.12 + 0.14
}

TEST(FieldTotals, SomaCampoKeepsThePositionAndTheScrollEvent)
{
    ClientDataSet ds;
    preenche(ds, {"1", "2", "3"});
    int rolagens = 0;
    ds.afterScroll = [&rolagens](ClientDataSet &) { ++rolagens; };
    ds.setRecNo(2);
    rolagens = 0;
    EXPECT_EQ(shared::SomaCampo(ds, QStringLiteral("VALOR"), 0, true), Currency(6));
    EXPECT_EQ(ds.recNo(), 2);
    ASSERT_TRUE(ds.afterScroll);
    // Counted after the walk, so only first() can raise it further, which shows that the counting
    // handler is attached again.
    const int depois = rolagens;
    ds.first();
    EXPECT_GT(rolagens, depois);

    // A missing field fails the walk; the event and the row still come back.
    ds.setRecNo(3);
    EXPECT_ANY_THROW(shared::SomaCampo(ds, QStringLiteral("NADA"), 0, true));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(ds.afterScroll);

    ClientDataSet vazio;
    preenche(vazio, {});
    EXPECT_EQ(shared::SomaCampo(vazio, QStringLiteral("VALOR"), 0, true), Currency());
    EXPECT_EQ(shared::TotalizaCampo(ds, QStringLiteral("VALOR")), Currency(6));
    EXPECT_TRUE(ds.eof());
}
