/*
 * Drives the import picker over seeded pre-sales, service orders and NF-e, checking which rows are
 * offered, what the search keeps and when the picker asks or refuses. A test builds the picker,
 * sets its inputs, shows it, clicks an origin and then marks rows by position, so the expected
 * sort order matters to the later steps. Messages go to a recording hook, which keeps their texts
 * and supplies the answers queued beforehand. The outcome is read from the marks, the dialog
 * result and the recorded texts together.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/ui/imports/form_importacoes.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

using namespace tavil::backoffice::sale_imports;

// Pre-sale 1 of the invoice's day (card 7, JOAO, 30,00), one of the day before, one without card, one with an
// item invoiced, one with a delivery pending and one of type C. Service order 40 open (customer 1, 68,00),
// 41 invoiced, 42 finished and not carried, 43 finished and carried. NF-e 601 issued in the period, 602
// cancelled, an NFC-e, and NF-e 603 issued a year before.
class PickerPreVendaOSNFe : public ::testing::Test
{
protected:
    // The import picker stores its "DAVs válidos" choice at its first showing.
    void TearDown() override
    {
        // Removes the stored choice from the shared database, so that it does not carry over from
        // one test of this fixture to the next.
        tavil::platform::db::Query(
            tavil::test::TestDatabase::instance().connection(),
            QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'"))
            .execute();
    }
    void SetUp() override
    {
        tavil::test::formsApp();
        tavil::test::useTestDatabaseAsMain();
        auto &tdb = tavil::test::TestDatabase::instance();
        // Delivery, imported-item and item rows go before the pre-sales, order and invoice items
        // before their headers, and the customer last, so no listed table is cleared ahead of one
        // that refers to it.
        tdb.emptyTables({QStringLiteral("TB_PREVENDA_ENTREGA"), QStringLiteral("TB_PREVENDA_ITEM_IMPORTADO"),
                         QStringLiteral("TB_PREVENDA_ITEM"), QStringLiteral("TB_PREVENDA"),
                         QStringLiteral("TB_OS_ITEM"), QStringLiteral("TB_OS"), QStringLiteral("TB_NFV_ITEM"),
                         QStringLiteral("TB_NFVENDA"), QStringLiteral("TB_CLIENTE")});
        // Two rows go beyond the cases listed above the class. Order 44 is open, belongs to
        // customer 1 and is the only one given an ID_FMAPGTO, which the payment-forms test uses.
        // Note 604 has STATUS 'I' and is dated 13/12/2026, so it checks that a printed note is
        // offered beside an issued one. Pre-sales 2 to 6 each fail a different condition, so a
        // broken filter shows up as an extra row.
        for (const char *sql : {
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA DA SILVA')",
                 "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, HR_PREVENDA, ID_CARTAO, CLIENTE, "
                 "TOTAL_PREVENDA, DESCRICAO, ID_VENDEDOR) values (1, '2026-12-15', '14:30', 7, 'JOAO', 30, "
                 "'MESA 7', 4)",
                 "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) "
                 "values (2, '2026-12-14', 8, 5)",
                 "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) "
                 "values (3, '2026-12-15', 0, 5)",
                 "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) "
                 "values (4, '2026-12-15', 9, 5)",
                 "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                 "values (401, 4, 11, 1, 5)",
                 "insert into TB_PREVENDA_ITEM_IMPORTADO (ID_ITEMPREV, DOCUMENTO, NUM_DOCTO) values (401, "
                 "'N', 99)",
                 "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) "
                 "values (5, '2026-12-15', 10, 5)",
                 "insert into TB_PREVENDA_ENTREGA (ID_ENTREGA, ID_PREVENDA, STATUS) values (1, 5, '0')",
                 "insert into TB_PREVENDA (ID_PREVENDA, DT_PREVENDA, ID_CARTAO, TOTAL_PREVENDA, TIPO) "
                 "values (6, '2026-12-15', 11, 5, 'C')",
                 "insert into TB_OS (ID_OS, DT_OS, HR_OS, ID_STATUS, ID_CLIENTE, VLR_TOTAL, ID_VENDEDOR) "
                 "values (40, '2026-12-10', '09:15', 1, 1, 68, 6)",
                 "insert into TB_OS (ID_OS, ID_STATUS) values (41, 9)",
                 "insert into TB_OS (ID_OS, DT_OS, ID_STATUS, ID_CLIENTE, VLR_TOTAL, ID_FMAPGTO) "
                 "values (44, '2026-12-12', 1, 1, 15, 8)",
                 "insert into TB_OS (ID_OS, DT_OS, ID_STATUS, VLR_TOTAL) values (42, '2026-12-11', 12, 10)",
                 "insert into TB_OS (ID_OS, ID_STATUS, IMPORTADO) values (43, 12, 'T')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO, "
                 "ID_CLIENTE) values (60, 601, '1', '55', 'E', '2026-12-14', 1)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
                 "values (601, 60, 11, 2, 20)",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (61, 602, '1', '55', 'C', '2026-12-14')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (62, 701, '1', '65', 'E', '2026-12-14')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (63, 603, '1', '55', 'E', '2025-12-14')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (64, 604, '1', '55', 'I', '2026-12-13')",
             }) {
            // Each statement gets its own query, run in list order, so a header exists before its
            // items are inserted.
            tavil::platform::db::Query q(tdb.connection(), QString::fromUtf8(sql));
            q.execute();
        }
    }
};

// Covers the two lists and the text search on one picker, and ends by checking that none of it
// raised a message.
TEST_F(PickerPreVendaOSNFe, PreSalesOfTheDayAndServiceOrders)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFNFVendaImportacoes f(tavil::test::TestDatabase::instance().connection());
    f.dt_filtrar = QDate(2026, 12, 15);
    // Set before the origin is clicked, because the flag takes part in choosing the rows. Pre-sale
    // 1 is inserted without a TIPO and must still be listed when type C is excluded.
    f.bBraskNovo = true;
    f.show();

    // Only the day's pre-sale with a card, nothing invoiced, no delivery pending and not of type C.
    f.RadioGroupOrigem->button(oiPreVenda)->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    // This column shows the pre-sale's DESCRICAO and not its number, so the row's identity is
    // checked later through the mark's ID.
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("MESA 7"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 2)->text(), QStringLiteral("15/12/2026"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("14:30"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 4)->text(), QStringLiteral("30,00"));
    // The pre-sale has no customer id: JOAO is the free text of its CLIENTE field, which the mark
    // carries on as well.
    EXPECT_EQ(f.DBGridOrigem->item(0, 5)->text(), QStringLiteral("JOAO"));
    f.InverteMarcacao(0);
    ASSERT_EQ(f.Marcados().size(), 1u);
    EXPECT_EQ(f.Marcados()[0].ID, 1);
    EXPECT_EQ(f.Marcados()[0].CLIENTE, QStringLiteral("JOAO"));
    EXPECT_EQ(f.Marcados()[0].ID_VENDEDOR, 4);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_PreVenda"));
    // Without BRASK_NOVO the pre-sale of type C is listed too.
    f.bBraskNovo = false;
    // The button is already checked, so this click changes no selection. The list must be read
    // again on the click itself for the new flag to take effect.
    f.RadioGroupOrigem->button(oiPreVenda)->click();
    // Pre-sales 1 and 6. The other four stay out, because the flag affects only the type
    // condition.
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 2);

    // Open orders and the finished one not carried, newest first, with no date limit.
    f.RadioGroupOrigem->button(oiDAVOS)->click();
    // Orders 44, 42 and 40, dated 12, 11 and 10 December. Order 41 is out by its status 9, and 43
    // has the same status 12 as 42 but is out by IMPORTADO 'T'.
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 3);
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("44"));
    EXPECT_EQ(f.DBGridOrigem->item(1, 1)->text(), QStringLiteral("42"));
    EXPECT_EQ(f.DBGridOrigem->item(2, 1)->text(), QStringLiteral("40"));
    EXPECT_EQ(f.DBGridOrigem->item(2, 3)->text(), QStringLiteral("09:15"));
    EXPECT_EQ(f.DBGridOrigem->item(2, 4)->text(), QStringLiteral("68,00"));
    EXPECT_EQ(f.DBGridOrigem->item(2, 5)->text(), QStringLiteral("MARIA DA SILVA"));
    // The option boxes depend on the origin: for service orders the notes option is offered and
    // the other one is hidden.
    EXPECT_FALSE(f.chbxImportarObs->isHidden());
    EXPECT_TRUE(f.chbxXped->isHidden());
    // the search compares with the rows loaded: a text like SQL finds nothing and "Filtrar" keeps every order
    f.MaskEditPesquisa->setText(QStringLiteral("maria' or 1=1"));
    // A search that matches no row leaves the list whole instead of emptying it.
    f.btnFiltrar->click();
    EXPECT_EQ(f.DBGridOrigem->rowCount(), 3);
    // an order's customer: the list moves to the first one and "Filtrar" keeps that customer's orders
    f.MaskEditPesquisa->clear();
    // Keys are sent one by one, as a user would type, so the list can follow the text. The
    // lower-case text has to match the upper-case name.
    QTest::keyClicks(f.MaskEditPesquisa, QStringLiteral("maria"));
    // Read before "Filtrar" is clicked, because filtering changes the rows and their positions.
    const int primeira = f.DBGridOrigem->currentRow();
    EXPECT_EQ(f.DBGridOrigem->item(primeira, 5)->text(), QStringLiteral("MARIA DA SILVA"));
    f.btnFiltrar->click();
    // Orders 44 and 40 remain. Order 42 has no customer, so the name cannot match it.
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 2);
    // Positions refer to the filtered list: order 40 was row 2 of three and is now row 1 of two.
    f.InverteMarcacao(1);
    EXPECT_EQ(f.Marcados()[0].ID, 40);
    EXPECT_EQ(f.Marcados()[0].ID_CLIENTE, 1);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_DAVOS"));
    // Covers the whole test, so the odd search text above must not have caused an error message
    // either.
    EXPECT_TRUE(hook->texts().isEmpty());
}

// Marks build up from one step to the next: first 44, then 44 and 40, then all three orders.
// Moving or removing a toggle changes which questions the later steps expect.
TEST_F(PickerPreVendaOSNFe, ServiceOrdersOfDifferentCustomersOrSeveralPaymentFormsAsk)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFNFVendaImportacoes f(tavil::test::TestDatabase::instance().connection());
    f.dt_filtrar = QDate(2026, 12, 15);
    f.show();
    f.RadioGroupOrigem->button(oiDAVOS)->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(),
              3); // 44 (customer 1, several forms), 42 (no customer), 40 (customer 1)
    // The texts are compared in full, so accents, spaces and line breaks in them are part of what
    // is checked.
    const QString clientes = QStringLiteral("Existem clientes diferentes para os documentos selecionados na "
                                            "importação. Deseja continuar?");
    const QString formas = QStringLiteral("Para ordens de serviço com formas de pagamento múltiplas, é "
                                          "crucial importar apenas uma ordem de serviço "
                                          "por documento. \nCaso contrário o parcelamento dos documentos "
                                          "será desconsiderado, e será necessário "
                                          "selecionar um novo.\nDeseja continuar com a importação?");
    // One order with several payment forms asks nothing.
    f.InverteMarcacao(0);
    // With a single order there is no second customer to differ from and no payment plan to lose,
    // so neither question applies.
    f.btnGravarClick();
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // 44 and 40, one customer: the payment-forms question; No keeps the picker open.
    f.setResult(QDialog::Rejected);
    // Order 44 is still marked from the step before, so this makes two. The result was reset just
    // above because the earlier import left it at Accepted, which would hide the effect of
    // answering No.
    f.InverteMarcacao(2);
    // Answers are queued before the click that asks, since the question is answered while
    // btnGravarClick runs.
    hook->answers = {tavil::platform::AnswerNo};
    f.btnGravarClick();
    // Comparing whole lists checks the number of messages as well as their text: the customers
    // question must not appear, as both orders belong to customer 1.
    EXPECT_EQ(hook->texts(), QStringList{formas});
    EXPECT_EQ(f.result(), QDialog::Rejected);

    // With 42 too: customers differ; No stops before the second question.
    hook->clear();
    // Order 42 has no customer, and that counts as different from customer 1.
    f.InverteMarcacao(1);
    // One answer is enough, because No to the customers question ends the attempt before the
    // payment-forms one.
    hook->answers = {tavil::platform::AnswerNo};
    f.btnGravarClick();
    EXPECT_EQ(hook->texts(), QStringList{clientes});
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Yes to both imports.
    hook->clear();
    // The answers follow the order of the questions, customers first and payment forms second. The
    // three marks are still in place after the refusal.
    hook->answers = {tavil::platform::AnswerYes, tavil::platform::AnswerYes};
    f.btnGravarClick();
    // The extra parentheses are needed: without them the preprocessor would take the comma inside
    // the braces as separating macro arguments.
    EXPECT_EQ(hook->texts(), (QStringList{clientes, formas}));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The first picker has a presence indicator that rules NF-e out, the second has the one that
// allows it. Both report to the same hook.
TEST_F(PickerPreVendaOSNFe, NFeOnlyForPresenceFiveAndOneAtATime)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    {
        // The inner scope destroys the refused picker before the second one is built, so no state
        // of the refusal carries over.
        TFNFVendaImportacoes f(tavil::test::TestDatabase::instance().connection());
        f.dt_filtrar = QDate(2026, 12, 15);
        // Set before the click, since choosing the NF-e origin is what triggers the check.
        f.sIndPres = QStringLiteral("1");
        f.show();
        f.RadioGroupOrigem->button(oiNFe)->click();
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Somente é permitida importação de NFe para "
                                                            "Indicador de Presença 5 - Operação presencial, "
                                                            "fora do estabelecimento")});
        // The result alone cannot show a refusal, since a QDialog that was never accepted also
        // reads as Rejected. This flag tells the two apart.
        EXPECT_TRUE(f.PresencaRecusada());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        // The refusal comes with no rows loaded, although the seeded notes would match the period.
        EXPECT_EQ(f.DBGridOrigem->rowCount(), 0);
    }
    // The refusal text must be dropped here, or the exact comparison of messages further down
    // would find two entries.
    hook->clear();
    TFNFVendaImportacoes f(tavil::test::TestDatabase::instance().connection());
    f.dt_filtrar = QDate(2026, 12, 15);
    f.sIndPres = QStringLiteral("5");
    f.show();
    f.RadioGroupOrigem->button(oiNFe)->click();
    // issued or printed model-55 notes of the period, newest first
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 2);
    // Note 601 is of 14 December and 604 of the 13th. Note 602 is out as cancelled, 701 by its
    // model 65 and 603 by its date a year earlier.
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("601"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("55"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 6)->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f.DBGridOrigem->item(1, 1)->text(), QStringLiteral("604"));
    f.InverteMarcacao(0);
    // The second mark is turned down with a message instead of replacing the first, so the
    // selection stays at one note.
    f.InverteMarcacao(1);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para tipo NFe somente é permitido vincular um documento.")});
    ASSERT_EQ(f.Marcados().size(), 1u);
    // The mark holds the key ID_NFVENDA 60, not the note number 601 shown in the grid.
    EXPECT_EQ(f.Marcados()[0].ID, 60);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_NFe"));
    // The refused second mark does not block the import: the note marked first goes through.
    f.btnGravarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

} // namespace
