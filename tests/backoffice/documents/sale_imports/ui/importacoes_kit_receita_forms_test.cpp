/*
 * Seeds a test database with sales, kits, rentals and optical prescriptions, then drives one
 * import picker through those four origins. Clicking an origin's button fills the grid, a mark is
 * set by row position, and the test reads back through Marcados and Opcoes what an import would
 * receive. The fixture and the picker work on the same connection, so the seeded rows are what the
 * grid lists. The fixture also changes a stored parameter, so it reads the old value first and
 * writes it back when the test ends.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/ui/imports/form_importacoes.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QTableWidget>

namespace {

using namespace tavil::backoffice::sale_imports;

// The invoices go to production (NFE-AMBIENTE 1). NFC-e 501 of customer 1 (20,00, authorised in production),
// an NFC-e never authorised, one printed and never authorised, one authorised in homologation; CF-e 601
// (15,00, accepted by the SAT) and a CF-e the SAT never accepted; kit 1 "KIT ESCOLAR" (2 × 7,50)
// and an inactive kit; rental 5 of customer 1 (30,00) and one already imported; prescription 123 of customer
// 1 (200,00 less 20,00) dated inside the period, and one outside.
class PickerKitLocacaoReceita : public ::testing::Test
{
protected:
    // The import picker stores its "DAVs válidos" choice at its first showing.
    void TearDown() override
    {
        // This parameter lives in the shared test database and would outlast the test. Deleting it
        // makes the next picker meet the same state as at a first showing, whatever order the
        // tests run in.
        tavil::platform::db::Query(
            tavil::test::TestDatabase::instance().connection(),
            QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFV_IMPORTACAO_DAV_VALIDOS'"))
            .execute();
        // Puts back the environment read in SetUp, so that tests run later do not inherit the
        // value 1 forced here.
        tavil::shared::GravaParametro(tavil::test::TestDatabase::instance().connection(),
                                      QStringLiteral("NFE-AMBIENTE"), m_ambienteAntes, QString(), 0, true);
    }
    void SetUp() override
    {
        tavil::test::formsApp();
        tavil::test::useTestDatabaseAsMain();
        auto &tdb = tavil::test::TestDatabase::instance();
        // Rows are cleared before a test, not after it, so leftovers of another test cannot add
        // lines to the grid. The list goes from referring tables to the ones they refer to: links,
        // NF-e, SAT and item rows come before TB_NFVENDA, kit items before kits, and TB_CLIENTE is
        // last.
        tdb.emptyTables(
            {QStringLiteral("TB_NFVENDA_VINCULO"), QStringLiteral("TB_NFE"), QStringLiteral("TB_SAT"),
             QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"), QStringLiteral("TB_OTICARECEITA"),
             QStringLiteral("TB_LOCACAO_ITEM"), QStringLiteral("TB_LOCACAO"),
             QStringLiteral("TB_EST_KIT_ITEM"), QStringLiteral("TB_EST_KIT"), QStringLiteral("TB_CLIENTE")});
        // The inserts run in the reverse direction: the customer first, then each sale before its
        // items and its NF-e or SAT row. Keep a parent above its children when adding a case. The
        // rejected rows differ from the accepted ones in a few fields, for example sale 43, which
        // has status '100' like sale 40 but AMBIENTE '2'.
        for (const char *sql : {
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA DA SILVA')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO, "
                 "ID_CLIENTE) "
                 "values (40, 501, '1', '65', 'E', '2026-12-14', 1)",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
                 "values (401, 40, 11, 2, 20)",
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, AMBIENTE) values (1, 40, '100', '1')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (41, 502, '1', '65', 'E', '2026-12-14')",
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, AMBIENTE) values (2, 41, '1')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (42, 503, '1', '65', 'I', '2026-12-14')",
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, AMBIENTE) values (3, 42, '999', '1')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (43, 1, '99', '65', 'E', '2026-12-14')",
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, AMBIENTE) values (4, 43, '100', '2')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (44, 601, '1', '59', 'E', '2026-12-13')",
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
                 "values (441, 44, 11, 1, 15)",
                 "insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, STATUS) values (1, 44, '06000')",
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
                 "values (45, 602, '1', '59', 'E', '2026-12-13')",
                 "insert into TB_SAT (ID_REGISTRO, ID_NFVENDA) values (2, 45)",
                 "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS, DATA) values (1, 'KIT ESCOLAR', 'A', "
                 "'2026-12-01')",
                 "insert into TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM, "
                 "STATUS) "
                 "values (71, 1, 11, 2, 7.5, 'A')",
                 "insert into TB_EST_KIT (ID_KIT, DESCRICAO, STATUS) values (2, 'KIT ANTIGO', 'I')",
                 "insert into TB_LOCACAO (ID_LOCACAO, DT_HR, ID_STATUS, ID_CLIENTE, VLR_TOTAL, ID_VENDEDOR) "
                 "values (5, '2026-12-10 10:00', 1, 1, 30, 4)",
                 "insert into TB_LOCACAO (ID_LOCACAO, ID_STATUS, IMPORTADO_NFE) values (6, 1, 'S')",
                 "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, DT_RECEITA, "
                 "ID_CLIENTE, "
                 "VLR_ARMACAO, DESCONTO) values (1, 1, '123', '2026-12-14', 1, 200, 20)",
                 "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, NUM_RECEITA, DT_RECEITA, "
                 "ID_CLIENTE) "
                 "values (2, 1, '99', '2025-01-02', 1)",
             }) {
            tavil::platform::db::Query q(tdb.connection(), QString::fromUtf8(sql));
            q.execute();
        }
        // This read must stay before the write below. In the other order the saved value would be
        // 1, and TearDown would restore the test's own setting.
        m_ambienteAntes = tavil::shared::LeParametro(tdb.connection(), QStringLiteral("NFE-AMBIENTE"));
        // A fatal assertion here makes GoogleTest skip the test body, while TearDown still runs.
        // Without the parameter set, the NFC-e list would be checked against an unknown
        // environment.
        ASSERT_FALSE(tavil::shared::GravaParametro(tdb.connection(), QStringLiteral("NFE-AMBIENTE"),
                                                   QStringLiteral("1"), QString(), 0, true));
    }
    // Value of NFE-AMBIENTE before the test, handed from SetUp to TearDown.
    QString m_ambienteAntes;
};

// The origins are visited in sequence on a single picker, so this also checks that changing origin
// replaces the rows and marks of the one before.
TEST_F(PickerKitLocacaoReceita, ListsAndTheKitQuantity)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TFNFVendaImportacoes f(tavil::test::TestDatabase::instance().connection());
    // The reference day for the period filter. It must be set before an origin is clicked: the
    // prescription of 14/12/2026 falls inside the period and the one of 02/01/2025 outside.
    f.dt_filtrar = QDate(2026, 12, 15);
    f.sCFOP = QStringLiteral("5929"); // coupons and NFC-e/SAT sales come into an invoice of 5929 or 6929
    f.show();

    // NFC-e authorised in the invoices' environment and CF-e the SAT accepted, not linked, newest first:
    // neither the NFC-e never authorised, printed or not, nor the one of homologation, nor the CF-e not
    // accepted
    f.RadioGroupOrigem->button(oiNFCeSAT)->click();
    // The count is fatal on purpose: item() returns null for a cell that does not exist, and the
    // lines below dereference it.
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 2);
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("501"));
    // The sale is inserted without a total, so the amount has to come from its item 401, with
    // VLR_TOTAL 20. In the same way 15,00 below comes from item 441.
    EXPECT_EQ(f.DBGridOrigem->item(0, 5)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 6)->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f.DBGridOrigem->item(1, 1)->text(), QStringLiteral("601"));
    EXPECT_EQ(f.DBGridOrigem->item(1, 5)->text(), QStringLiteral("15,00"));
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_NFCe"));

    f.RadioGroupOrigem->button(oiKit)->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 2)->text(), QStringLiteral("KIT ESCOLAR"));
    // The kit row holds no price: its one item gives 2 × 7,50 = 15,00. This is the value of a
    // single kit, before a quantity is asked for.
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("15,00"));
    f.InverteMarcacao(0);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_Kit"));
    // The quantity prompt: cancelled keeps the picker open; 3 goes to the import.
    f.executaQuantidade = [](QDialog &) { return int(QDialog::Rejected); };
    // The handler above replaces running the dialog and returns Rejected at once, so nothing waits
    // for a user.
    f.btnGravarClick();
    EXPECT_NE(f.result(), QDialog::Accepted);
    f.executaQuantidade = [](QDialog &d) {
        // The handler receives a plain QDialog. The unchecked cast holds only because the quantity
        // form is the dialog the picker passes on this path.
        auto &q = static_cast<TformQtde &>(d);
        EXPECT_EQ(q.SpinQtde->maximum(), 99);
        EXPECT_EQ(q.SpinQtde->minimum(), 1);
        // The value must lie within the limits checked above, since a QSpinBox clamps what is
        // outside them.
        q.SpinQtde->setValue(3);
        tavil::test::saveScreenshot(&q, QStringLiteral("TformQtde"));
        // The form's own OK handler sets its result, and returning that result gives the picker
        // what a real run of the dialog would give.
        q.btnOKClick();
        return q.result();
    };
    // Row 0 is not marked again: the mark survived the cancelled prompt, and a second toggle would
    // remove it.
    f.btnGravarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The quantity travels in the options, apart from the mark, which identifies the kit by ID_KIT
    // 1 and not by its item 71.
    EXPECT_EQ(f.Opcoes().QtdeKit, 3);
    ASSERT_EQ(f.Marcados().size(), 1u);
    EXPECT_EQ(f.Marcados()[0].ID, 1);

    // the picker is kept and shown again for the next import
    f.show();
    f.RadioGroupOrigem->button(oiLocacao)->click();
    // Rental 6 has the same status as rental 5 and is left out by IMPORTADO_NFE 'S'.
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 3)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 4)->text(), QStringLiteral("MARIA DA SILVA"));
    f.InverteMarcacao(0);
    // Index 0 is now the rental, so the kit marked earlier no longer leads the list. The customer
    // and the seller 4 come from the rental's own row.
    EXPECT_EQ(f.Marcados()[0].ID_CLIENTE, 1);
    EXPECT_EQ(f.Marcados()[0].ID_VENDEDOR, 4);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_Locacao"));

    f.RadioGroupOrigem->button(oiReceita)->click();
    ASSERT_EQ(f.DBGridOrigem->rowCount(), 1);
    EXPECT_EQ(f.DBGridOrigem->item(0, 1)->text(), QStringLiteral("123"));
    EXPECT_EQ(f.DBGridOrigem->item(0, 2)->text(), QStringLiteral("14/12/2026"));
    // Frame value less discount: 200 - 20 = 180,00.
    EXPECT_EQ(f.DBGridOrigem->item(0, 4)->text(), QStringLiteral("180,00"));
    // isHidden reports the widget's own hidden flag, so the check does not depend on whether its
    // parents are on screen.
    EXPECT_FALSE(f.chbxImportarObs->isHidden());
    f.chbxImportarObs->setChecked(true);
    f.InverteMarcacao(0);
    // The mark carries the key ID_OTICARECEITA 1, while the grid shows the prescription number
    // 123.
    EXPECT_EQ(f.Marcados()[0].ID, 1);
    EXPECT_TRUE(f.Opcoes().ImportarObservacoes);
    tavil::test::saveScreenshot(&f, QStringLiteral("TFNFVendaImportacoes_Receita"));
}

} // namespace
