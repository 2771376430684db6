/*
 * Checks how a total is spread over the rows of an in-memory instalment grid: rounding, interest,
 * amounts already typed and the messages raised when those exceed the total. Each test builds its
 * rows with grade, lets RecalculaParcelas or AtualizaParcelas change them, and compares the
 * amounts that valores reads back as text with four decimals. The dataset's current row is part of
 * the input, so it is set before the call and expected to be unchanged afterwards.
 */
#include "shared/routines/finance/instalments.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "finance_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

using namespace tavil::shared;
using namespace tavil::platform;
using tavil::platform::dataset::ClientDataSet;
using tavil::test::reais;

namespace {

// An instalment grid of `valores` (documents "D1", "D2" ... unless `semDocumento`), read as stored.
std::unique_ptr<ClientDataSet> grade(const QStringList &valores, bool semDocumento = false)
{
    auto cds = std::make_unique<ClientDataSet>();
    cds->addField(QStringLiteral("DT_VENCTO"), ftDate);
    cds->addField(QStringLiteral("DOCUMENTO"), ftString, 25);
    cds->addField(QStringLiteral("VLR_PARCELA"), ftBCD).setSize(2);
    cds->createDataSet();
    for (int i = 0; i < valores.size(); ++i) {
        cds->append();
        // Row i falls due on the 10th of month i + 1, which gives valid dates for up to twelve
        // rows.
        cds->fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDate(2024, 1 + i, 10));
        if (!semDocumento)
            cds->fieldByName(QStringLiteral("DOCUMENTO")).setValue(QStringLiteral("D%1").arg(i + 1));
        cds->fieldByName(QStringLiteral("VLR_PARCELA"))
            .setAsCurrency(reais(valores[i].toLatin1().constData()));
        cds->post();
    }
    // Turns the appended rows into the stored state. Without it they would still be pending
    // inserts, with no earlier value for an emptied field to go back to.
    cds->mergeChangeLog();
    return cds;
}

QStringList valores(ClientDataSet &cds)
{
    QStringList lista;
    // Reading moves the cursor, so the position is saved and put back; the cases check recNo()
    // after calling this.
    const int atual = cds.recNo();
    for (cds.first(); !cds.eof(); cds.next())
        lista << cds.fieldByName(QStringLiteral("VLR_PARCELA")).asCurrency().toPlainString();
    cds.setRecNo(atual);
    return lista;
}

class Instalments : public ::testing::Test
{
protected:
    void SetUp() override { hook = tavil::test::RecordingMessageHook::install(); }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_F(Instalments, SpreadingCases)
{
    struct Caso
    {
        const char *nome;
        QStringList antes;
        // Counted from 1. When `manter` is set, the rows up to this one keep their amounts and the
        // remainder is split over the rows below: 60 kept out of 100 leaves 40, or 20 for each of
        // two rows.
        int atual;
        bool manter;
        bool ultima;
        // A percentage added to the total before the split: 2 on 100 gives 102, or 51 for each of
        // two rows.
        double juros;
        const char *total;
        QStringList depois;
        int mensagens;
    };
    // The correction can go either way. 100 / 3 rounds to 33.33, which is a cent short in all, so
    // one row gets 33.34; 200.03 / 3 rounds to 66.68, which is a cent over, so the first row drops
    // to 66.67. With 50 kept, the other 50 / 3 rounds to 16.67, again a cent over, and the first
    // free row takes 16.66.
    const Caso casos[] = {
        {"tres parcelas, resto na primeira",
         {"0", "0", "0"},
         1,
         false,
         false,
         0,
         "100",
         {"33.3400", "33.3300", "33.3300"},
         0},
        {"resto na ultima", {"0", "0", "0"}, 1, false, true, 0, "100", {"33.3300", "33.3300", "33.3400"}, 0},
        {"juros de 2%", {"0", "0"}, 1, false, false, 2, "100", {"51.0000", "51.0000"}, 0},
        {"mantem a primeira digitada",
         {"60", "0", "0"},
         1,
         true,
         false,
         0,
         "100",
         {"60.0000", "20.0000", "20.0000"},
         0},
        {"mantem a primeira, resto na segunda",
         {"50", "0", "0", "0"},
         1,
         true,
         false,
         0,
         "100",
         {"50.0000", "16.6600", "16.6700", "16.6700"},
         0},
        {"mantem ate a segunda",
         {"10", "20", "0", "0"},
         2,
         true,
         false,
         0,
         "100",
         {"10.0000", "20.0000", "35.0000", "35.0000"},
         0},
        // the first row takes what the typed ones exceed the total by
        {"digitadas passam do total",
         {"70", "50", "0"},
         2,
         true,
         false,
         0,
         "100",
         {"50.0000", "50.0000", "0.0000"},
         1},
        // the second row would go below zero: nothing is taken off
        {"primeira acima do total",
         {"120", "0", "0"},
         1,
         true,
         false,
         0,
         "100",
         {"120.0000", "0.0000", "0.0000"},
         2},
        {"parcela unica", {"0"}, 1, false, false, 0, "99,99", {"99.9900"}, 0},
        {"resto subtraido",
         {"0", "0", "0"},
         1,
         false,
         false,
         0,
         "200,03",
         {"66.6700", "66.6800", "66.6800"},
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once for the whole table, so messages of the previous case have to be dropped
        // before they are counted.
        hook->clear();
        auto cds = grade(c.antes);
        cds->setRecNo(c.atual);
        RecalculaParcelas(*cds, QStringLiteral("VLR_PARCELA"), c.ultima, c.juros, c.manter, reais(c.total));
        EXPECT_EQ(valores(*cds), c.depois);
        EXPECT_EQ(cds->recNo(), c.atual);
        EXPECT_EQ(hook->texts().size(), c.mensagens);
        for (const QString &texto : hook->texts())
            EXPECT_EQ(texto, QStringLiteral("Valor da parcela maior que o total.\rVerifique."));
    }
}

// With no document on any row the missing cent is not handed out: three times 33.33 leaves the sum
// at 99.99.
TEST_F(Instalments, RowWithoutDocumentKeepsItsRoundedAmount)
{
    auto cds = grade({"0", "0", "0"}, true);
    RecalculaParcelas(*cds, QStringLiteral("VLR_PARCELA"), false, 0, false, reais("100"));
    EXPECT_EQ(valores(*cds), (QStringList{"33.3300", "33.3300", "33.3300"}));
}

TEST_F(Instalments, EmptyDueDateOrAmountGoesBackToTheStoredValue)
{
    auto cds = grade({"10", "20"});
    cds->first();
    cds->edit();
    cds->fieldByName(QStringLiteral("DT_VENCTO")).clear();
    cds->post();
    // The new total replaces both amounts, 50 / 2 = 25 each, while the cleared date returns to the
    // one grade stored for the first row.
    AtualizaParcelas(*cds, QStringLiteral("VLR_PARCELA"), false, false, 0, reais("50"));
    cds->first();
    EXPECT_EQ(cds->fieldByName(QStringLiteral("DT_VENCTO")).asDate(), QDate(2024, 1, 10));
    EXPECT_EQ(valores(*cds), (QStringList{"25.0000", "25.0000"}));
}

} // namespace
