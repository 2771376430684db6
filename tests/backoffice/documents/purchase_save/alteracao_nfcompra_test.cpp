// Saving an altered purchase: the purchase of the fixture is saved new, read back as the window reads it and
// saved again with changes (or none).
#include "nfcompra_save_fixture.h"

#include "backoffice/finance/payables/pagamento_contas.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/postings.h"
#include "support/account_balances.h"

namespace {

using namespace tavil::test::compra_save;
using tavil::backoffice::purchase_save::FinalizaNFCompra;
using tavil::test::RecordingMessageHook;
namespace pagar = tavil::backoffice::pagar;

// Base of the tests that save a purchase twice. GravaNova records it and answers the id, Abre
// loads it into a new TDadosNFCompra, the test edits the datasets, and FinalizaNFCompra saves
// again. The results are then read from the tables with Valor and Conta, not from the datasets.
class AlteracaoNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Prepara();
        // Lot L-1 exists with 5 units before the purchase, whose own entry of 10 units adds to it.
        // This lets the tests tell a lot that must survive a reversal from L-2, which the purchase
        // creates.
        tavil::test::items::Lote(7, 2001, QStringLiteral("L-1"), QStringLiteral("2027-01-31"), 5);
        hook = RecordingMessageHook::install();
    }

    // The fixture's purchase saved new; answers its id.
    int GravaNova(const std::function<void(TDadosNFCompra &, TContextoGravacaoNFCompra &)> &ajuste = {})
    {
        // The adjustment runs after the standard purchase and context are filled and before the
        // save, so it can replace anything in either of them.
        TDadosNFCompra d(Conexao());
        CompraDoisItens(d);
        auto ctx = Contexto();
        if (ajuste)
            ajuste(d, ctx);
        const auto r = FinalizaNFCompra(d, Conexao(), ctx);
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and this
        // function answers an int. On failure the messages shown and the audit descriptions are
        // printed.
        EXPECT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString()
                          << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
        // Drops the messages of the first save, so that a test finds just those of the alteration.
        hook->clear();
        // The highest id is the purchase just saved, also when a test records two of them in a
        // row.
        return Valor(QStringLiteral("select max(ID_NFCOMPRA) from TB_NFCOMPRA")).toInt();
    }

    // The recorded purchase read back with what the window shows beside the datasets.
    static void Abre(TDadosNFCompra &d, int id) { AbreComoAJanela(d, id); }

    // Sets one header amount in an edit of its own, so calls can follow one another. Tests that
    // change or remove items bring the header totals into line through here: with the first item
    // gone, products fall from 310,00 to 210,00.
    static void Cabecalho(TDadosNFCompra &d, const char *campo, Currency v)
    {
        auto &cab = d.CDSNFCOMPRA();
        cab.checkBrowseMode();
        cab.edit();
        cab.fieldByName(QString::fromLatin1(campo)).setAsCurrency(v);
        cab.post();
    }

    // Every table's rows (the audit rows too, unless left out), to tell an alteration that wrote nothing.
    static QString Retrato(bool auditoria = true)
    {
        // Row counts alone would miss a row deleted and inserted again, so the ids of items,
        // payables and lots are part of the text, next to the stock and the averages. Quantities
        // and averages are cast to two decimals to give a stable text.
        QStringList r;
        for (const QString &t : TabelasGravadas())
            if (auditoria || t != QLatin1String("TB_FUNC_AUDITORIA_SIS"))
                r << t + QLatin1Char('=') + Valor(QStringLiteral("select count(*) from ") + t);
        r << Valor(QStringLiteral("select list(ID_NFCITEM || ':' || NUM_ITEM, ',') from (select * from TB_NFC_ITEM "
                                  "order by ID_NFCITEM)"));
        r << Valor(QStringLiteral("select list(ID_CTAPAG, ',') from (select * from TB_CONTA_PAGAR order by ID_CTAPAG)"));
        r << Valor(QStringLiteral("select list(ID_IDENTIFICADOR || ':' || cast(QTD_ATUAL as numeric(18,2)) || ':' || "
                                  "cast(PRC_MEDIO as numeric(18,2)), ',') from TB_EST_PRODUTO"));
        r << Valor(QStringLiteral("select list(ID_LOTE || ':' || cast(QTD_ATUAL as numeric(18,2)), ',') from TB_LOTE"));
        return r.join(QLatin1Char('|'));
    }

    // Keeps the texts of the messages shown and supplies the replies to questions. Without answers
    // set by a test, the cost question is answered Yes.
    std::shared_ptr<RecordingMessageHook> hook;
};

TEST_F(AlteracaoNFCompra, SemMudancaNadaSeMove)
{
    const int id = GravaNova();
    // A complementary text of the purchase, which the save neither writes nor removes.
    Executa(QStringLiteral("delete from TB_NFC_CMPL"));
    Executa(QStringLiteral("insert into TB_NFC_CMPL (ID_CMPL, ID_NFCOMPRA, DESC_CMPL) values (1, ?, 'Safra 2026')"), {id});
    // Taken after the complementary text is inserted, so that the row is part of the state the
    // save must leave alone.
    const QString antes = Retrato();
    // A new data object is filled from the tables, so what the second save compares is what the
    // first one recorded and not the datasets used to create it.
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
    // Nothing asked about costs, nothing rewritten: the same rows, ids, stock, averages, lots and money.
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Deseja atualizar o custo e custo médio dos itens?")));
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(Valor(QStringLiteral("select DESC_CMPL from TB_NFC_CMPL")), QStringLiteral("Safra 2026"));
}

// A purchase the save recorded comes back with the CST, ICMS, IPI, PIS and COFINS its save wrote into the
// item's tax rows, and saved again unchanged it keeps them there.
TEST_F(AlteracaoNFCompra, AbertaDeNovoTrazOsImpostosQueSuaGravacaoEscreveu)
{
    const int id = GravaNova([](TDadosNFCompra &d, TContextoGravacaoNFCompra &) {
        auto &i = d.cdsNFC_Item;
        i.first();
        i.edit();
        i.fieldByName(QStringLiteral("POR_BC_ICMS")).setAsCurrency(R("100"));
        i.fieldByName(QStringLiteral("VLR_BC_ICMS")).setAsCurrency(R("90"));
        i.fieldByName(QStringLiteral("POR_ICMS")).setAsCurrency(R("12"));
        // 12% of the base of 90,00, which is the item's 100,00 less its 10,00 of discount.
        i.fieldByName(QStringLiteral("VLR_ICMS")).setAsCurrency(R("10.8"));
        i.post();
    });
    // One text per item with number, ICMS code and value, then the PIS, COFINS and IPI codes. The
    // left joins keep an item that lacks a tax row and show '-' for it; the inner select fixes the
    // order in which list() joins the items.
    const QString impostos = QStringLiteral(
        "select list(I.NUM_ITEM || ':' || coalesce(trim(C.CST_ICMS), '-') || ':' || "
        "coalesce(cast(C.VLR_ICMS as numeric(18,2)), 0) || ':' || coalesce(trim(P.CST_PIS), '-') || ':' || "
        "coalesce(trim(F.CST_COFINS), '-') || ':' || coalesce(trim(X.CST_IPI), '-'), ',') from (select * "
        "from "
        "TB_NFC_ITEM order by NUM_ITEM) I left join TB_NFC_ITEM_ICMS C on C.ID_NFCITEM = I.ID_NFCITEM left "
        "join "
        "TB_NFC_ITEM_PIS P on P.ID_NFCITEM = I.ID_NFCITEM left join TB_NFC_ITEM_COFINS F on F.ID_NFCITEM = "
        "I.ID_NFCITEM left join TB_NFC_ITEM_IPI X on X.ID_NFCITEM = I.ID_NFCITEM");
    const QString gravados = QStringLiteral("1:000:10.80:50:50:49,2:000:0.00:-:-:-");
    // Proves first that the new save wrote the taxes. Without this stop, a wrong first save would
    // be reported as a fault in the reading.
    ASSERT_EQ(Valor(impostos), gravados);
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &i = d.cdsNFC_Item;
    i.first();
    // Both lambdas read the record the dataset is on, so they depend on the first() just above.
    const auto texto = [&](const char *campo) {
        return i.fieldByName(QString::fromLatin1(campo)).asString();
    };
    const auto moeda = [&](const char *campo) {
        return i.fieldByName(QString::fromLatin1(campo)).asCurrency();
    };
    EXPECT_EQ(texto("CST"), QStringLiteral("000"));
    EXPECT_EQ(moeda("POR_ICMS"), R("12"));
    EXPECT_EQ(moeda("VLR_BC_ICMS"), R("90"));
    EXPECT_EQ(moeda("VLR_ICMS"), R("10.8"));
    EXPECT_EQ(texto("CST_PIS"), QStringLiteral("50"));
    EXPECT_EQ(texto("CST_COFINS"), QStringLiteral("50"));
    EXPECT_EQ(texto("CST_IPI"), QStringLiteral("49"));
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(impostos), gravados);
}

// Removes the first item of the saved purchase and follows the effects on stock, lots, serials,
// tax rows and numbering, for the removed item and for the one that stays.
TEST_F(AlteracaoNFCompra, ExcluirUmItemDevolveSeuEstoqueESeusLotesEOOutroGuardaOsSeus)
{
    const int id = GravaNova();
    // The ids are kept, not a count, to show later that the serials of the remaining item were not
    // written anew.
    const QString seriais = Valor(QStringLiteral("select list(ID_SERIAL, ',') from TB_NFC_SERIAL"));
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &i = d.cdsNFC_Item;
    i.first();
    // ExcluiLinha takes the current row, so the test stops here if the first one is not the
    // PARAFUSO.
    ASSERT_EQ(i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 2001);
    d.ExcluiLinha();
    Cabecalho(d, "VLR_TOTPROD", R("210"));
    // The discount of 10,00 belonged to the removed item, so the header loses it as well and the
    // total equals the products.
    Cabecalho(d, "VLR_DESC", R("0"));
    Cabecalho(d, "VLR_TOTAL", R("210"));
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    // The PARAFUSO's 24 units leave the stock; the lot that existed gets its 10 back out, the lot the
    // purchase created goes.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("10"));
    // L-1 goes from 15 back to the 5 it had before the purchase, and L-2 is no longer listed.
    EXPECT_EQ(Valor(QStringLiteral("select list(NUM_LOTE || ' ' || cast(QTD_ATUAL as integer), ',') from TB_LOTE")),
              QStringLiteral("L-1 5"));
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_LOTE")), 0);
    // The FURADEIRA keeps its row and serials, now as item 1; its stock stays.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) || ' ' || max(NUM_ITEM) || ' ' || max(ID_IDENTIFICADOR) from TB_NFC_ITEM")),
              QStringLiteral("1 1 2002"));
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_SERIAL, ',') from TB_NFC_SERIAL")), seriais);
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2002")),
              QStringLiteral("2"));
    // One ICMS row stays, the FURADEIRA's. The single IPI row was the PARAFUSO's and leaves with
    // it.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_ICMS")), 1);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_IPI")), 0);
}

// A serial number bought and since sold must keep its sale when the purchase item is rewritten,
// although the serial's own id changes.
TEST_F(AlteracaoNFCompra, UmSerialVendidoGuardaAVendaNoSeuNovoRegistro)
{
    const int id = GravaNova();
    const int idSerial = Valor(QStringLiteral("select ID_SERIAL from TB_EST_SERIAL where NUM_SERIAL = 'SN-A'")).toInt();
    Executa(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (?, 999)"), {idSerial});
    const QString loteDoOutro = Valor(QStringLiteral("select list(ID_NFCITEM || ':' || ID_LOTE, ',') from TB_NFC_ITEM_LOTE"));
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    // The FURADEIRA's price changes: it is rewritten.
    auto &i = d.cdsNFC_Item;
    // The second item is the FURADEIRA, which carries the serials.
    i.last();
    i.edit();
    // Two units at 110,00 make 220,00. The header follows with 100,00 + 220,00 = 320,00 of
    // products and, less the discount of 10,00, a total of 310,00.
    i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(R("110"));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("220"));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("220"));
    i.post();
    Cabecalho(d, "VLR_TOTPROD", R("320"));
    Cabecalho(d, "VLR_TOTAL", R("310"));
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QString novo = Valor(QStringLiteral("select ID_SERIAL from TB_EST_SERIAL where NUM_SERIAL = 'SN-A'"));
    // A new id shows that the item really was rewritten; with the old id kept, the check of the
    // sale link below would prove nothing.
    EXPECT_NE(novo.toInt(), idSerial);
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_SERIAL || ':' || ID_NFVITEM, ',') from TB_NFV_SERIAL")),
              novo + QStringLiteral(":999"));
    // Still two serials in each table, so the rewritten ones took the place of the old ones and
    // were not added to them.
    EXPECT_EQ(Conta(QStringLiteral("TB_EST_SERIAL")), 2);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_SERIAL")), 2);
    // The PARAFUSO was not touched: its row and lots stay as they were; no stock moved for either.
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_NFCITEM || ':' || ID_LOTE, ',') from TB_NFC_ITEM_LOTE")), loteDoOutro);
    // Only a price changed, so stock stays at 10 + 24 = 34 for the PARAFUSO and 2 for the
    // FURADEIRA.
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(QTD_ATUAL as integer), ',') from (select QTD_ATUAL from "
                                   "TB_EST_PRODUTO order by ID_IDENTIFICADOR)")),
              QStringLiteral("34,2"));
    EXPECT_EQ(Valor(QStringLiteral("select list(NUM_ITEM, ',') from (select NUM_ITEM from TB_NFC_ITEM order by NUM_ITEM)")),
              QStringLiteral("1,2"));
}

// A quantity changed moves only the difference and, with the cost question answered Yes, the average is
// replayed over the product's purchase entries.
TEST_F(AlteracaoNFCompra, UmaQuantidadeAlteradaMoveADiferencaERecalculaAMedia)
{
    const int id = GravaNova();
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &i = d.cdsNFC_Item;
    i.first();
    i.edit();
    // Three boxes of 12 are 36 stock units. At 50,00 a box they come to 150,00, or 140,00 after
    // the discount.
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R("3"));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("150"));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("140"));
    i.post();
    auto &l = d.CDSLOTE;
    l.first();
    l.edit();
    // The lots are counted in stock units: 22 here and the 14 of L-2 make the 36 the item now
    // holds.
    l.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(R("22"));
    l.post();
    Cabecalho(d, "VLR_TOTPROD", R("360"));
    Cabecalho(d, "VLR_TOTAL", R("350"));
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    ASSERT_TRUE(r.ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    // A changed quantity brings up the cost question, which the unchanged save does not ask.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Deseja atualizar o custo e custo médio dos itens?")));
    // Three boxes of 12: 12 more units; the lots follow what the item now holds.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("46"));
    // L-1 holds its initial 5 plus 22, while L-2 keeps its 14. The whole old entry of 10 is
    // replaced, not added to.
    EXPECT_EQ(Valor(QStringLiteral("select list(NUM_LOTE || ' ' || cast(QTD_ATUAL as integer), ',') from (select * from "
                                   "TB_LOTE order by NUM_LOTE)")),
              QStringLiteral("L-1 27,L-2 14"));
    // The replay over the one entry left: 140,00 for 36 units, 3,8889 each.
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRC_MEDIO as numeric(18,4)) || '' from TB_EST_PRODUTO where "
                                   "ID_IDENTIFICADOR = 2001")),
              QStringLiteral("3.8889"));
    // The product's cost takes the same 140,00 / 36. It is kept in TB_ESTOQUE under id 1001, while
    // stock and average are in TB_EST_PRODUTO under 2001.
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRC_CUSTO as numeric(18,4)) || '' from TB_ESTOQUE where ID_ESTOQUE = 1001")),
              QStringLiteral("3.8889"));
}

// Purchase 1235 of 12 PARAFUSO units for 120,00 in one instalment.
void DozeParafusos(TDadosNFCompra &d, TContextoGravacaoNFCompra &)
{
    // Turns the standard two-item purchase into this one, so it must run on datasets already
    // filled, as GravaNova does with its adjustment.
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(1235);
    // Number and access key change together, which keeps this purchase distinct from the standard
    // one with number 1234 when both are recorded.
    cab.fieldByName(QStringLiteral("NFE_ORIGEM")).setAsString(ChaveDeAcesso(1235));
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("120"));
    cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("0"));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("120"));
    cab.post();
    auto &i = d.cdsNFC_Item;
    // The second item goes first; the edits that follow then act on the one item left.
    i.last();
    d.ExcluiLinha();
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R("12"));
    i.fieldByName(QStringLiteral("UNI_MEDIDA")).setAsString(QStringLiteral("UN"));
    // With a converter of 1 the 12 is a count of stock units. The box converter of the standard
    // item would turn it into 144.
    i.fieldByName(QStringLiteral("CONVERSOR")).setAsCurrency(R("1"));
    i.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("0"));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("120"));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("120"));
    i.post();
    // The filled lots add up to 24 units and the serials belong to the removed item, so neither
    // fits this purchase.
    d.CDSLOTE.close();
    d.CDSNFC_SERIAL.close();
    auto &p = d.CDSCONTA_PAGAR();
    // Leaves a single instalment, which then takes the full 120,00 so that the payables match the
    // total of the purchase.
    while (p.recordCount() > 1) {
        p.last();
        p.deleteRecord();
    }
    p.first();
    p.edit();
    p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R("120"));
    p.post();
}

// The replay weighs every purchase of the product in stock units: 2 boxes of 12 at 3,75 a unit and 12 units
// altered to 11,00 a unit give 6,1667; the cost becomes 11,00, but for a product made inactive since, whose
// cost stays.
TEST_F(AlteracaoNFCompra, AMediaRepassaAsComprasNaUnidadeDoEstoque)
{
    for (const bool inativo : {false, true}) {
        SCOPED_TRACE(inativo ? "inativo" : "ativo");
        // GoogleTest has already run SetUp once for this test. Calling it again gives each pass
        // fresh data and a new message hook; otherwise the second pass would average over the
        // purchases of the first one too.
        SetUp();
        GravaNova();
        // The first purchase gives 24 units for 90,00 and this one 12 units for 120,00. Its id is
        // the one altered below.
        const int id = GravaNova(DozeParafusos);
        const QString custoAntes = Valor(QStringLiteral(
            "select cast(PRC_CUSTO as numeric(18,2)) || '' from TB_ESTOQUE where ID_ESTOQUE = 1001"));
        // Made inactive after both purchases are saved, so the state affects just the alteration.
        if (inativo)
            Executa(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 1001"));
        TDadosNFCompra d(Conexao());
        Abre(d, id);
        auto &i = d.cdsNFC_Item;
        i.first();
        i.edit();
        // 12 units for 132,00 are 11,00 each, and the average becomes (90 + 132) / 36 = 6,1667.
        // The units in stock before the purchases do not enter it.
        i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("132"));
        i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("132"));
        i.post();
        Cabecalho(d, "VLR_TOTPROD", R("132"));
        Cabecalho(d, "VLR_DESC", R("0"));
        Cabecalho(d, "VLR_TOTAL", R("132"));
        ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), Contexto()).ok)
            << hook->texts().join(QLatin1Char('|')).toStdString();
        // The average is the same in both passes: an inactive product is still replayed, and just
        // its cost is left alone.
        EXPECT_EQ(
            Valor(QStringLiteral("select cast(PRC_MEDIO as numeric(18,4)) || '' from TB_EST_PRODUTO where "
                                 "ID_IDENTIFICADOR = 2001")),
            QStringLiteral("6.1667"));
        EXPECT_EQ(
            Valor(QStringLiteral(
                "select cast(PRC_CUSTO as numeric(18,2)) || '' from TB_ESTOQUE where ID_ESTOQUE = 1001")),
            inativo ? custoAntes : QStringLiteral("11.00"));
    }
}

// The item's value changes, which would alter average and cost, but the reply No must leave both
// as the first save set them.
TEST_F(AlteracaoNFCompra, ARespostaNaoAoCustoMantemMediaECusto)
{
    const int id = GravaNova();
    // Average and cost are read in one text, so the comparison at the end covers both.
    const QString custos = Valor(QStringLiteral("select cast(P.PRC_MEDIO as numeric(18,4)) || ' ' || cast(E.PRC_CUSTO as "
                                                "numeric(18,4)) from TB_EST_PRODUTO P join TB_ESTOQUE E on E.ID_ESTOQUE = "
                                                "1001 where P.ID_IDENTIFICADOR = 2001"));
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &i = d.cdsNFC_Item;
    i.first();
    i.edit();
    // The quantity stays at 2 boxes; the higher value alone is enough to bring up the cost
    // question.
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("150"));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("140"));
    i.post();
    Cabecalho(d, "VLR_TOTPROD", R("360"));
    Cabecalho(d, "VLR_TOTAL", R("350"));
    // The replies are given in the order of the questions. The No is for the cost question and has
    // to come second; as the first reply it would go to another question.
    hook->answers = {tavil::platform::AnswerYes, tavil::platform::AnswerNo};
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), Contexto()).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select cast(P.PRC_MEDIO as numeric(18,4)) || ' ' || cast(E.PRC_CUSTO as "
                                   "numeric(18,4)) from TB_EST_PRODUTO P join TB_ESTOQUE E on E.ID_ESTOQUE = 1001 "
                                   "where P.ID_IDENTIFICADOR = 2001")),
              custos);
}

// The chart accounts' balances (daily movements summed, debits positive) and the bank accounts'.
QString Saldos()
{
    // Sums hide how many movements there are: a movement and its reversal cancel out, so a
    // purchase reversed and posted again gives the same text. Chart accounts come before the bar
    // and bank accounts after it, for example 40:-300.00,60:300.00| when no bank account has
    // moved.
    return Valor(QStringLiteral(
               "select list(ID_CTAPLA || ':' || S, ',') from (select ID_CTAPLA, cast(sum(iif(TIP_MOVTO "
               "= 'D', VLR_MOVTO, -VLR_MOVTO)) as numeric(18,2)) as S from TB_MOVDIARIO group by "
               "ID_CTAPLA order by ID_CTAPLA)")) +
           QLatin1Char('|') +
           Valor(QStringLiteral(
               "select list(ID_CONTA || ':' || S, ',') from (select ID_CONTA, cast(sum(VALOR) as "
               "numeric(18,2)) as S from TB_BANCO_CTA_MOVTO group by ID_CONTA order by ID_CONTA)"));
}

// A down payment due on the issue date, paid from bank account 3 (chart 70).
void ComEntradaNoBanco(TDadosNFCompra &d, TContextoGravacaoNFCompra &ctx)
{
    // Inserts the bank account or updates it, so the helper can run whether or not account 3 is
    // already there.
    Executa(QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (3, 70, 'A')"));
    auto &p = d.CDSCONTA_PAGAR();
    p.first();
    p.edit();
    p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2026, 12, 20), QTime()));
    p.fieldByName(QStringLiteral("ID_CONTA")).setAsInteger(3);
    p.post();
    // This flag lives in the context and not in the purchase, so a test that saves the purchase
    // again has to set it again.
    ctx.planoComEntrada = true;
}

// The money rows with their keys, the balances, the stock and the lots.
QString Dinheiro()
{
    // Stricter than Saldos: the ids of the payables and of the daily movements are included, so a
    // reversal followed by an equal posting is noticed even though the balances agree.
    QStringList r;
    for (const char *t : {"TB_CONTA_PAGAR", "TB_NFC_CTAPAG", "TB_CTAPAG_BAIXA", "TB_CTAPAG_MOVTO", "TB_NFCOMPRA_FMAPAGTO",
                          "TB_BANCO_CTA_MOVTO"})
        r << Valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(t));
    r << Valor(QStringLiteral("select list(ID_CTAPAG, ',') from (select * from TB_CONTA_PAGAR order by ID_CTAPAG)"));
    r << Valor(QStringLiteral("select list(ID_MOVTO, ',') from (select * from TB_MOVDIARIO order by ID_MOVTO)"));
    r << Saldos();
    r << Valor(QStringLiteral("select list(ID_IDENTIFICADOR || ':' || cast(QTD_ATUAL as numeric(18,2)), ',') from "
                              "TB_EST_PRODUTO"));
    r << Valor(QStringLiteral("select list(ID_LOTE || ':' || cast(QTD_ATUAL as numeric(18,2)), ',') from TB_LOTE"));
    return r.join(QLatin1Char('|'));
}

// Changing an item's note must rewrite the item without reversing and posting the payment again.
TEST_F(AlteracaoNFCompra, SoAObservacaoAlteradaNaoTocaNoFinanceiro)
{
    const int id = GravaNova(ComEntradaNoBanco);
    const QString antes = Dinheiro();
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &i = d.cdsNFC_Item;
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("conferido"));
    i.post();
    auto ctx = Contexto();
    ctx.planoComEntrada = true;
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    // The note is cast to varchar to be compared as plain text; it proves that the alteration was
    // saved and that the equal money rows below do not come from a save that did nothing.
    EXPECT_EQ(Valor(QStringLiteral("select cast(OBSERVACAO as varchar(20)) from TB_NFC_ITEM_OBSERV")),
              QStringLiteral("conferido"));
    // Only the item was rewritten (its id): the money rows, balances, stock and lots are as they were.
    EXPECT_EQ(Dinheiro(), antes);
}

// One changed due date has the payables undone and written again, including the down payment
// already paid from the bank. The test looks at the reversal rows one by one and then at the
// balances.
TEST_F(AlteracaoNFCompra, UmVencimentoAlteradoEstornaERefazComOsPagamentosDevolvidos)
{
    const int id = GravaNova(ComEntradaNoBanco);
    // Balances must come out equal, while the payable ids must differ; both are noted before the
    // alteration.
    const QString saldos = Saldos();
    const QString contas = Valor(QStringLiteral("select list(ID_CTAPAG, ',') from TB_CONTA_PAGAR"));
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &p = d.CDSCONTA_PAGAR();
    // The last instalment is changed and not the first, which is the one paid as down payment.
    p.last();
    p.edit();
    p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2027, 3, 25), QTime()));
    p.post();
    auto ctx = Contexto();
    ctx.planoComEntrada = true;
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    // New payables, the down payment paid again; the old payment came back under its reversal history.
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 3);
    EXPECT_NE(Valor(QStringLiteral("select list(ID_CTAPAG, ',') from TB_CONTA_PAGAR")), contas);
    EXPECT_EQ(Valor(QStringLiteral("select cast(max(DT_VENCTO) as varchar(10)) from TB_CONTA_PAGAR")), QStringLiteral("2027-03-25"));
    // One settlement and not two: that of the replaced down payment is gone and the new down
    // payment has its own.
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_BAIXA")), 1);
    // The payment had taken money out of chart account 70, so its reversal is a debit there. The
    // bank account gets the matching credit, checked next.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO = 'Estorno Pagto. Doc. "
                                   "000001234-01 NF N551000001234' and TIP_MOVTO = 'D' and ID_CTAPLA = 70")),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where HISTORICO = 'Estorno' and "
                                   "TIP_MOVTO = 'C' and ID_CONTA = 3")),
              QStringLiteral("1"));
    // the purchase's two movements counter-posted, and the payment's payables debit by its undo
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with 'Estorno-'")),
        QStringLiteral("2"));
    // This prefix ends in a space where the one above ends in a hyphen. The payment reversal on
    // account 70 starts the same way but is a debit, so the filter on 'C' keeps it out.
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with 'Estorno ' "
                             "and TIP_MOVTO = 'C'")),
        QStringLiteral("1"));
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_MOVTO")), 6);
    // The audit line names the purchase by number, series and model.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO = 'Estorno NFCompra "
                                   "1234/1/55 - alteração no valor das parcelas.'")),
              QStringLiteral("1"));
    // The same purchase paid the same way: every balance as it was.
    EXPECT_EQ(Saldos(), saldos);
}

// A payable of the purchase paid with the supplier's credit (an advance paid from the cash): the alteration
// that rewrites the payables gives the credit back to the supplier and onto the payables account that holds
// it, so every balance is as before the payment (the payables open again, written anew).
TEST_F(AlteracaoNFCompra, OPagamentoComOCreditoDoFornecedorVoltaAoCreditoNaAlteracao)
{
    // The chart account for supplier advances has to be set before the advance is recorded below.
    tavil::shared::GravaParametro(Conexao(), QStringLiteral("CTA_ADIANT_FORNEC"), QStringLiteral("41"),
                                  QString());
    const int id = GravaNova();
    tavil::shared::AdiantamentoFornecedor adiantamento;
    adiantamento.idFornecedor = 123;
    adiantamento.fornecedor = QStringLiteral("DISTRIBUIDORA ALFA LTDA");
    adiantamento.valor = Currency(1000);
    adiantamento.obs = QStringLiteral("Adiantamento do pedido 7");
    ASSERT_GT(tavil::shared::GravaAdiantamentoFornecedor(Conexao(), adiantamento), 0);
    // Taken after the purchase and the advance but before the payment, because this is the state
    // the alteration must bring back.
    const tavil::test::SaldosContas antes = tavil::test::FotografaSaldos(Conexao());

    pagar::TContaAPagar conta;
    // Picks the earliest payable that has no settlement, with the id deciding between equal due
    // dates.
    conta.idContaPagar =
        Valor(QStringLiteral(
                  "select first 1 P.ID_CTAPAG from TB_CONTA_PAGAR P where not exists (select 1 from "
                  "TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG) order by P.DT_VENCTO, P.ID_CTAPAG"))
            .toInt();
    conta.documento = Valor(QStringLiteral("select DOCUMENTO from TB_CONTA_PAGAR where ID_CTAPAG = %1")
                                .arg(conta.idContaPagar))
                          .trimmed();
    conta.idFornecedor = 123;
    conta.fornecedor = adiantamento.fornecedor;
    conta.dataBaixa = QDate::currentDate();
    conta.valor = Currency::fromDouble(
        Valor(QStringLiteral(
                  "select cast(VLR_CTAPAG as numeric(18,2)) from TB_CONTA_PAGAR where ID_CTAPAG = %1")
                  .arg(conta.idContaPagar))
            .toDouble());
    // A query that found nothing would give zero, and paying zero would let the later comparisons
    // pass without testing anything.
    ASSERT_GT(conta.valor, Currency());
    conta.pago = conta.valor;
    pagar::TDadosPagamento pagamento;
    pagamento.contas = {conta};
    pagamento.total = conta.valor;
    // This form of payment draws on the supplier's advance, as the supplier balance checked below
    // shows.
    pagamento.formaPagamento = QStringLiteral("<Adiantamento>");
    pagamento.historico = QStringLiteral("Pagamento");
    pagamento.idFuncionario = 1;
    pagar::TResultadoPagamento resultado;
    ASSERT_TRUE(pagar::ProcessaPagamento(Conexao(), pagamento, {}, resultado))
        << hook->texts().join(QLatin1Char('|')).toStdString()
        << tavil::shared::UltimoErroFinanceiro().toStdString();
    const tavil::test::SaldosContas pago = tavil::test::FotografaSaldos(Conexao());
    // Confirms that the payment really used the credit. Otherwise the final comparison could
    // succeed because nothing had moved.
    EXPECT_EQ(pago.fornecedores.at(123), antes.fornecedores.at(123) - conta.valor);

    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &p = d.CDSCONTA_PAGAR();
    p.last();
    p.edit();
    // Changing a due date is enough to have the payables rewritten, and with them the payment
    // undone.
    p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2027, 3, 25), QTime()));
    p.post();
    hook->clear();
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), Contexto()).ok)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // Compared with the state before the payment, not the one just before this save: the credit is
    // back and the payables are open again.
    EXPECT_EQ(tavil::test::TextoDiferencas(antes, tavil::test::FotografaSaldos(Conexao())), "");
}

// Changing the plan to one without instalments must undo the payables and the payment and write
// none in their place.
TEST_F(AlteracaoNFCompra, OPlanoNenhumDeixaTodasAsContasComoAntesDaCompra)
{
    const int id = GravaNova(ComEntradaNoBanco);
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &p = d.CDSCONTA_PAGAR();
    // Deletes the current record until none is left, so the purchase reaches the save without
    // instalments.
    while (!p.isEmpty())
        p.deleteRecord();
    auto &cab = d.CDSNFCOMPRA();
    cab.checkBrowseMode();
    cab.edit();
    cab.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(1);
    cab.post();
    auto ctx = Contexto();
    // The context repeats the plan set in the header, as id and as text, so the save sees the same
    // choice in both.
    ctx.idParcela = 1;
    ctx.textoParcelamento = QStringLiteral("Nenhum");
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    for (const char *t : {"TB_CONTA_PAGAR", "TB_NFC_CTAPAG", "TB_CTAPAG_BAIXA", "TB_CTAPAG_MOVTO", "TB_NFCOMPRA_FMAPAGTO"})
        EXPECT_EQ(Conta(QString::fromLatin1(t)), 0) << t;
    // Accounts 40, 60 and 70 and bank account 3 are still listed with 0.00, because the movements
    // were reversed by opposite ones and not deleted. An account without movements would not
    // appear.
    EXPECT_EQ(Saldos(), QStringLiteral("40:0.00,60:0.00,70:0.00|3:0.00"));
}

// The stock of a deleted item that was sold meanwhile cannot go below zero when negative stock is not
// allowed: the save stops naming the product and nothing changes.
TEST_F(AlteracaoNFCompra, UmEstornoSemEstoqueRecusaNomeandoOProduto)
{
    // The purchase brought in 2 FURADEIRA and the next statement leaves 1 in stock, as if the
    // other had been sold. Taking back 2 would end at -1.
    const int id = GravaNova();
    // Negative stock is not allowed (the setting's built-in value).
    Executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 2002"));
    // The audit rows are left out, as a refused save may still record one. The picture is taken
    // after the stock was lowered, so it is the exact state to be kept.
    const QString antes = Retrato(false);
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    d.cdsNFC_Item.last();
    d.ExcluiLinha();
    Cabecalho(d, "VLR_TOTPROD", R("100"));
    Cabecalho(d, "VLR_TOTAL", R("90"));
    EXPECT_FALSE(FinalizaNFCompra(d, Conexao(), Contexto()).ok);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Estoque insuficiente para estornar a entrada do produto: FURADEIRA.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // The row counts, ids, stock and lots are unchanged, so the refusal left no part of the
    // alteration behind.
    EXPECT_EQ(Retrato(false), antes);
}

// A freight bill (CT-e, CFOP 1352) of 43,00 with two marked origins: both are linked and the value is shared
// by their items by their part of the total (430,00): each unit's cost, the prices by margin and the
// products' averages gain their share.
TEST_F(AlteracaoNFCompra, UmConhecimentoDeFreteComDuasOrigensEspalhaSeuValor)
{
    // Product totals are 310,00 for this purchase and 120,00 for the next one, 430,00 together. A
    // freight of 43,00 therefore adds 0,10 for each 1,00 of product.
    const int a = GravaNova();
    const int b = GravaNova(DozeParafusos);
    tavil::test::items::InsereProduto({1003, 2003, QStringLiteral("FRETE")});
    // EST_BX 'N' on this CFOP goes with the last check of the test, that the freight item moves no
    // stock.
    Executa(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1352', 'N', 'N')"));
    const QString medioAntes =
        Valor(QStringLiteral("select cast(PRC_MEDIO as numeric(18,4)) || '' from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001"));
    // The value the freight is added to. If it differed, the expected 6.1283 further down would
    // not hold.
    ASSERT_EQ(medioAntes, QStringLiteral("5.6500"));
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    // Number, model and access key all change, so that this document is not taken for the standard
    // purchase already recorded.
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(900);
    cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("57"));
    cab.fieldByName(QStringLiteral("NFE_ORIGEM")).setAsString(QStringLiteral("41261211222333000181570010000009001123456780"));
    cab.fieldByName(QStringLiteral("PR_NF_NUMERO")).setAsString(QString());
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("43"));
    cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("0"));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("43"));
    cab.post();
    d.estado.EditCFOP = QStringLiteral("1352");
    auto &i = d.cdsNFC_Item;
    // The FURADEIRA is removed and the PARAFUSO row left over is turned into the freight item,
    // which has its own product, a single unit and a converter of 1.
    i.last();
    d.ExcluiLinha();
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(2003);
    i.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("FRETE"));
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R("1"));
    i.fieldByName(QStringLiteral("UNI_MEDIDA")).setAsString(QStringLiteral("UN"));
    i.fieldByName(QStringLiteral("CONVERSOR")).setAsCurrency(R("1"));
    i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1352"));
    i.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("0"));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("43"));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("43"));
    i.post();
    // The lots and serials filled by CompraDoisItens belong to the products just replaced.
    d.CDSLOTE.close();
    d.CDSNFC_SERIAL.close();
    auto &p = d.CDSCONTA_PAGAR();
    // One instalment is kept and takes the whole 43,00.
    while (p.recordCount() > 1) {
        p.last();
        p.deleteRecord();
    }
    p.first();
    p.edit();
    p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R("43"));
    p.post();
    auto ctx = Contexto();
    // The marked origins travel in the context, not in the datasets. Both ids come from purchases
    // saved earlier in the test.
    ctx.origensFrete = {a, b};
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    const int frete = Valor(QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA where NF_NUMERO = 900")).toInt();
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_NFORIGEM || '>' || ID_NFDESTINO, ',') from (select * from "
                                   "TB_NFCOMPRA_VINCULO order by ID_NFORIGEM)")),
              QStringLiteral("%1>%3,%2>%3").arg(a).arg(b).arg(frete));
    // PARAFUSO: 10,00 over A's 24 units and 12,00 over B's 12 on its cost of 10,00; FURADEIRA: 21,00 over 2.
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(PRC_CUSTO as numeric(18,4)) || ' ' || cast(PRC_VENDA as "
                                   "numeric(18,2)), ',') from (select * from TB_ESTOQUE where ID_ESTOQUE in (1001, 1002) "
                                   "order by ID_ESTOQUE)")),
              QStringLiteral("11.4167 14.84,115.5000 300.00"));
    // The 22,00 the PARAFUSO carried join its 46 units' value.
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRC_MEDIO as numeric(18,4)) || '' from TB_EST_PRODUTO where "
                                   "ID_IDENTIFICADOR = 2001")),
              QStringLiteral("6.1283"));
    // The freight item moves no stock.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2003")),
              QStringLiteral("0"));
}

// A returned sale line named on the item is linked to it; the links of an imported sale line and of the
// sale lines returned follow the rewritten item's new id; the references typed by hand are written.
TEST_F(AlteracaoNFCompra, OsVinculosDoItemSeguemSeuNovoRegistro)
{
    const int id = GravaNova([](TDadosNFCompra &d, TContextoGravacaoNFCompra &ctx) {
        auto &i = d.cdsNFC_Item;
        i.first();
        i.edit();
        i.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).setAsInteger(8001);
        i.fieldByName(QStringLiteral("DEV_TIPO_DOCTO")).setAsString(QStringLiteral("V"));
        i.post();
        ctx.vinculosManuais.push_back({0, QStringLiteral("41261145997418000153550010000009871123456780"),
                                       QStringLiteral("55"), QStringLiteral("1"), QDate(2026, 11, 3), 987});
    });
    const QString antigo = Valor(QStringLiteral("select ID_NFCITEM from TB_NFC_ITEM where NUM_ITEM = 1"));
    // The link row carries the item's quantity in its own unit, 2 boxes and not 24 stock units.
    EXPECT_EQ(Valor(QStringLiteral("select ID_ITEM || ' ' || TIPO_DOCTO || ' ' || ID_NFCITEM || ' ' || cast(QTD_ITEM as "
                                   "integer) from TB_NFC_ITEM_DEVOLUCAO")),
              QStringLiteral("8001 V %1 2").arg(antigo));
    EXPECT_EQ(Valor(QStringLiteral("select ID_NFCOMPRA || ' ' || NUMERO || ' ' || SERIE || ' ' || MODELO || ' ' || "
                                   "DT_EMISSAO from TB_NFCOMPRA_VINCULO_MANUAL")),
              QStringLiteral("%1 987 1 55 2026-11-03").arg(id));
    // These two rows are inserted by hand and point at the item from the sale side. They hold its
    // old id, which would lead nowhere if the rewriting did not update them.
    Executa(QStringLiteral("insert into TB_NFV_ITEM_NFCOMPRA (ID_NFVITEM, ID_ITEM, QTD_ITEM) values (700, ?, 2)"), {antigo});
    Executa(QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values "
                           "(701, ?, 'V', 1)"),
            {antigo});
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &i = d.cdsNFC_Item;
    i.first();
    i.edit();
    // A changed note is enough to have the item rewritten under a new id, without touching
    // quantities or money.
    i.fieldByName(QStringLiteral("OBSERVACAO")).setAsString(QStringLiteral("revisado"));
    i.post();
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), Contexto()).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QString novo = Valor(QStringLiteral("select ID_NFCITEM from TB_NFC_ITEM where NUM_ITEM = 1"));
    // Stops the test if the id did not change, as the links would then match without having been
    // moved.
    ASSERT_NE(novo, antigo);
    EXPECT_EQ(Valor(QStringLiteral("select ID_ITEM || ' ' || ID_NFCITEM from TB_NFC_ITEM_DEVOLUCAO")),
              QStringLiteral("8001 ") + novo);
    EXPECT_EQ(Valor(QStringLiteral("select ID_NFVITEM || ' ' || ID_ITEM || ' ' || cast(QTD_ITEM as integer) from "
                                   "TB_NFV_ITEM_NFCOMPRA")),
              QStringLiteral("700 %1 2").arg(novo));
    EXPECT_EQ(Valor(QStringLiteral("select ID_NFVITEM || ' ' || ID_ITEM || ' ' || TIPO_DOCTO from TB_NFV_ITEM_DEVOLUCAO")),
              QStringLiteral("701 %1 V").arg(novo));
}

// Paid with two forms (2 x 60,00 on form 1, 3 x 60,00 on PIX): a due date changed reverses the purchase's
// movements and rewrites the five payables and both payment records.
TEST_F(AlteracaoNFCompra, ComDuasFormasUmVencimentoAlteradoRefazAsCincoContas)
{
    // The form marked 'M' for several payment forms is added for this test and deleted again at
    // its end, so later tests do not find it.
    Executa(QStringLiteral("update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS, UTILIZACAO) "
                           "values ('5', 'MULTIPLAS', 'A', 'M')"));
    Executa(QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS) values (3, "
                           "'3x', 3)"));
    const int id = GravaNova([](TDadosNFCompra &d, TContextoGravacaoNFCompra &ctx) {
        // The save learns from the context that several forms are in use, which is why the
        // alterations below set the same value again.
        ctx.utilizacaoFormaPagamento = QStringLiteral("M");
        auto &pag = d.cdsPagamentos();
        auto &total = d.cdsPagarTotal();
        for (const int num : {1, 2}) {
            const int parcelas = num == 1 ? 2 : 3;
            pag.append();
            pag.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(num);
            pag.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(num == 1 ? 1 : 15);
            pag.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(3);
            // 120,00 + 180,00 make the 300,00 of the purchase, and each part equals its
            // instalments: 2 x 60,00 and 3 x 60,00.
            pag.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(num == 1 ? R("120") : R("180"));
            pag.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(parcelas);
            pag.post();
            for (int p = 1; p <= parcelas; ++p) {
                total.append();
                // The instalment is tied to its payment by this number, which must match the one
                // set on the payment row above.
                total.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(num);
                total.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(num == 1 ? 1 : 15);
                total.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(parcelas);
                // Due dates run monthly from 20/01/2027, so the two payments share the first two
                // dates.
                total.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2026, 12, 20).addMonths(p), QTime()));
                total.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R("60"));
                total.post();
            }
        }
    });
    ASSERT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 5);
    const QString contas = Valor(QStringLiteral("select list(ID_CTAPAG, ',') from TB_CONTA_PAGAR"));
    TDadosNFCompra d(Conexao());
    Abre(d, id);
    auto &total = d.cdsPagarTotal();
    // The five instalments of both payments come back in one dataset.
    ASSERT_EQ(total.recordCount(), 5);
    auto ctx = Contexto();
    ctx.utilizacaoFormaPagamento = QStringLiteral("M");
    // Unchanged: nothing rewritten.
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_CTAPAG, ',') from TB_CONTA_PAGAR")), contas);
    // The second alteration starts from a new reading of the purchase, not from the object that
    // has already been saved.
    TDadosNFCompra d2(Conexao());
    Abre(d2, id);
    auto &t2 = d2.cdsPagarTotal();
    t2.last();
    t2.edit();
    // Later than the other due dates, so the change cannot coincide with an instalment that
    // already exists.
    t2.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2027, 4, 5), QTime()));
    t2.post();
    ASSERT_TRUE(FinalizaNFCompra(d2, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 5);
    EXPECT_NE(Valor(QStringLiteral("select list(ID_CTAPAG, ',') from TB_CONTA_PAGAR")), contas);
    // Both payment records are there once each with their values, so the rewriting neither merged
    // nor doubled them.
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(VLR_PAGTO as integer), ',') from (select VLR_PAGTO from "
                                   "TB_NFCOMPRA_FMAPAGTO order by VLR_PAGTO)")),
              QStringLiteral("120,180"));
    // Two rows for each of the five new payables; those of the replaced payables would raise the
    // count if they had stayed.
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_MOVTO")), 10);
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_BAIXA")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO starting with 'Estorno-'")),
              QStringLiteral("2"));
    // The first posting and its reversal cancel out and the second remains, so 300,00 stands once
    // on each side. Nothing follows the bar because no bank account was used.
    EXPECT_EQ(Saldos(), QStringLiteral("40:-300.00,60:300.00|"));
    Executa(QStringLiteral("delete from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = '5'"));
}

} // namespace
