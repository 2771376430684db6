/*
 * Checks how the import declaration carried by a supplier's item is copied to a row of the
 * purchase's declaration dataset. The dataset is built in memory with the columns the copy writes,
 * so no database is needed. The copy is called twice on the same dataset: first with a usable
 * AFRMM value and no clearance date, then with an unreadable value and a date of its own.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/imports/declaracao_item_xml.h"
#include "platform/dataset/client_dataset.h"

using namespace tavil;
using platform::Currency;

namespace {

// The declaration form's columns the copy writes.
void Declaracoes(platform::dataset::ClientDataSet &d)
{
    // The columns are grouped by type because the copy also converts: several values that are text
    // in the item land in integer or currency columns.
    for (const char *campo : {"NUM_DECL", "LOC_DESEMB", "UF_DESEMB", "COD_EXPORTADOR", "COD_FABEST",
                              "TPINTERMEDIO", "CNPJ", "UF_TERCEIRO"})
        d.addField(QString::fromLatin1(campo), platform::ftString, 60);
    for (const char *campo : {"ID_NFCITEM", "NUM_ADICAO", "SEQ_ADICAO", "ID_VIA_TRANSP"})
        d.addField(QString::fromLatin1(campo), platform::ftInteger);
    for (const char *campo : {"DT_REGDECL", "DT_DESEMB"})
        d.addField(QString::fromLatin1(campo), platform::ftDate);
    for (const char *campo : {"VLR_BCIIMPI", "VLR_DESPAD", "VLR_IMPIMP", "VLR_IMPIOF", "VAFRMM"})
        d.addField(QString::fromLatin1(campo), platform::ftCurrency);
    // The fields must all be defined before this call, which creates the dataset from them.
    d.createDataSet();
}

TEST(DeclaracaoItemXml, CopiaADeclaracaoDoItemParaALinhaDaCompra)
{
    platform::dataset::ClientDataSet d;
    Declaracoes(d);
    backoffice::TItemXmlCompra item;
    item.NUM_DECL = QStringLiteral("2401234567");
    item.DT_REGDECL = QDate(2024, 3, 1);
    item.NUM_ADICAO = QStringLiteral("1");
    item.SEQ_ADICAO = QStringLiteral("2");
    item.ID_VIA_TRANSP = QStringLiteral("1");
    item.LOC_DESEMB = QStringLiteral("SANTOS");
    item.UF_DESEMB = QStringLiteral("SP");
    item.COD_EXPORTADOR = QStringLiteral("EXP1");
    // The value is text with a decimal point, as in the XML, and becomes an amount only in the
    // copy.
    item.VAFRMM = QStringLiteral("12.34");
    item.VLR_IMPIMP = Currency(50);
    const QDateTime agora(QDate(2024, 3, 20), QTime(10, 0));
    backoffice::purchase::CopiaDeclaracaoImportacaoItem(d, 3, item, agora);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.fieldByName(QStringLiteral("ID_NFCITEM")).asInteger(), 3);
    EXPECT_EQ(d.fieldByName(QStringLiteral("NUM_DECL")).asString(), QStringLiteral("2401234567"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("DT_DESEMB")).asDate(), QDate(2024, 3, 20)); // none in the document
    // The raw amount has four decimal places, so 12.34 is 123400.
    EXPECT_EQ(d.fieldByName(QStringLiteral("VAFRMM")).asCurrency(), Currency::fromRaw(123400));
    EXPECT_EQ(d.fieldByName(QStringLiteral("SEQ_ADICAO")).asInteger(), 2);
    EXPECT_EQ(d.fieldByName(QStringLiteral("VLR_IMPIMP")).asCurrency(), Currency(50));

    // Text that is not a number must give a zero amount and not stop the copy.
    item.VAFRMM = QStringLiteral("abc");
    item.DT_DESEMB = QDate(2024, 3, 5);
    backoffice::purchase::CopiaDeclaracaoImportacaoItem(d, 4, item, agora);
    // Read without moving in the dataset: the copy leaves its new row as the current one.
    EXPECT_EQ(d.fieldByName(QStringLiteral("VAFRMM")).asCurrency(), Currency());
    // A date given in the document wins over the current date, which serves only when there is
    // none.
    EXPECT_EQ(d.fieldByName(QStringLiteral("DT_DESEMB")).asDate(), QDate(2024, 3, 5));
}

} // namespace
