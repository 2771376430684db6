/*
 * These tests run the return of a supplier's purchase through a sale invoice, from choosing the
 * purchase to the lines, taxes and lots written on the invoice. Fixtures seed a shared test
 * database with a small purchase, and the tests call the routines on it and compare the results
 * with amounts that can be worked out by hand. The quantity returned over the quantity bought
 * drives the shares of tax, discount and total. Invoice data lives in in-memory datasets that need
 * NovaNota before anything is loaded into them. Other tests cover message texts, lot distribution,
 * stock checks and manual document references, which need no database rows.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/imports/devolucao_automatica.h"
#include "backoffice/documents/sale/imports/devolucao_compra.h"
#include "backoffice/documents/sale/imports/lotes_automaticos.h"
#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/registrations/tax/natureza_operacao.h"
#include "importacao_fixture.h"
#include "platform/db/query.h"
#include "shared/routines/business/import_stock.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::shared::VerificaEstoqueItemDAV;

using tavil::test::importacao::C;

// Purchase 1: line 1 of 10 units at 10,00 with a discount of 2,00, ICMS 18,00 on 100,00 and IPI 5,00; line 2
// of 2 boxes of 12 (unit CX12) at 24,00 the box. Sale invoice 1 (issued) returned 3 of line 1; invoice 2
// (cancelled) returned 5 more, which do not count.
class DevolucaoCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::importacao::PreparaBase(
            {QStringLiteral("TB_NFV_ITEM_DEVOLUCAO"), QStringLiteral("TB_NFV_ITEM"),
             QStringLiteral("TB_NFVENDA"), QStringLiteral("TB_NFC_ITEM_ICMS"),
             QStringLiteral("TB_NFC_ITEM_IPI"), QStringLiteral("TB_NFC_ITEM_ST"),
             QStringLiteral("TB_NFC_ITEM"), QStringLiteral("TB_NFCOMPRA"), QStringLiteral("TB_UNI_MEDIDA"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
             QStringLiteral("TB_ESTOQUE")},
            {
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, CST_PIS, CST_COFINS) "
                "values "
                "(1, 'PARAFUSO', 'UN', 4, '01', '01')",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, COD_NCM, REFERENCIA, PRC_MEDIO) values "
                "(11, "
                "'000', '73181500', 'PAR-6', 5)",
                "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('CX12', 0, 12)",
                "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO) values (1, 555)",
                "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
                "VLR_UNIT, VLR_DESC, VLR_TOTAL) values (1, 1, 11, 10, 'UN', 10, 2, 98)",
                "insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, VLR_BC_ICMS, ALIQ_ICMS, VLR_ICMS) values (1, "
                "100, 18, "
                "18)",
                "insert into TB_NFC_ITEM_IPI (ID_NFCITEM, ALIQ_IPI, VLR_IPI) values (1, 5, 5)",
                "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
                "VLR_UNIT, VLR_DESC, VLR_TOTAL) values (2, 1, 11, 2, 'CX12', 24, 0, 48)",
                "insert into TB_NFVENDA (ID_NFVENDA, STATUS) values (1, 'E')",
                "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values (1, 1, "
                "11, 3)",
                "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (1, "
                "1, 'C', "
                "3)",
                "insert into TB_NFVENDA (ID_NFVENDA, STATUS) values (2, 'C')",
                "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) values (2, 2, "
                "11, 5)",
                "insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values (2, "
                "1, 'C', "
                "5)",
            });
    }
    // The connection belongs to one database instance shared by all tests. Rows a test writes in
    // tables outside the fixture's list therefore stay for the next one, which is why several
    // tests empty or delete them themselves.
    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
};

// Checks the basic proportion: LeOrigemDevolucao reads the purchase line with its taxes and
// RateiaDevolucao scales the amounts by the quantity returned over the quantity bought.
TEST_F(DevolucaoCompra, SharesOfTheReturnedQuantity)
{
    const auto origem = LeOrigemDevolucao(conexao(), 1);
    ASSERT_TRUE(origem.has_value());
    // 4 of 10 units is a factor of 0.4: ICMS 18 gives 7.20, IPI 5 gives 2.00, the discount 2 gives
    // 0.80, the ICMS base 100 gives 40.00 and the total 98 gives 39.20.
    const TRateioDevolucao r = RateiaDevolucao(*origem, Currency(4));
    EXPECT_EQ(r.VLR_ICMS, C("7,20"));
    EXPECT_EQ(r.VLR_IPI, C("2,00"));
    EXPECT_EQ(r.VLR_DESC, C("0,80"));
    EXPECT_EQ(r.VLR_BC_ICMS, C("40,00"));
    EXPECT_EQ(r.VLR_TOTAL, C("39,20"));
    // The purchase line has no row in TB_NFC_ITEM_ST, and the missing row counts as an amount of
    // zero and not as an error.
    EXPECT_EQ(r.VLR_ICMS_ST, Currency());
    // An unknown line id comes back as an empty optional, so callers have to test it before
    // reading the origin.
    EXPECT_FALSE(LeOrigemDevolucao(conexao(), 99).has_value());
}

// The same ST amount lands in one of two sets of fields according to the CST: the charged value in
// VLR_ICMS_ST, or the fields ending in _DG, which only inform it.
TEST_F(DevolucaoCompra, SubstitutionAlreadyChargedIsOnlyInformed)
{
    Query st(conexao(),
             QStringLiteral("insert into TB_NFC_ITEM_ST (ID_NFCITEM, VLR_BC_ICMS_ST, VLR_ST) values (1, "
                            "150, 9)"));
    st.execute();
    auto origem = LeOrigemDevolucao(conexao(), 1);
    ASSERT_TRUE(origem.has_value());
    // The CST is changed on the loaded struct and not in the database, so both cases share one
    // read. With 060 the charged ST must be zero, otherwise the invoice would charge again a tax
    // already collected.
    origem->CST = QStringLiteral("060");
    const TRateioDevolucao r = RateiaDevolucao(*origem, Currency(4));
    EXPECT_EQ(r.VLR_ICMS_ST, Currency());
    EXPECT_EQ(r.VLR_ICMS_ST_DG, C("3,60"));
    EXPECT_EQ(r.VLR_BC_ICMS_ST_DG, C("60,00"));
    // With 010 the 3.60 moves to the charged field, which shows that the CST alone decides where
    // the share goes.
    origem->CST = QStringLiteral("010");
    EXPECT_EQ(RateiaDevolucao(*origem, Currency(4)).VLR_ICMS_ST, C("3,60"));
}

// Covers what the picker shows for a purchase and the check made on the quantities entered in it.
TEST_F(DevolucaoCompra, AvailableQuantitiesAndThePickerCheck)
{
    auto linhas = LinhasDevolucao(conexao(), 1);
    ASSERT_EQ(linhas.size(), 2u);
    // 10 bought, 3 returned by an issued invoice (the cancelled one does not count).
    EXPECT_EQ(linhas[0].QTD_DEVOLVIDA, Currency(3));
    // 10 bought less the 3 returned on issued invoice 1 leaves 7. Had the cancelled invoice's 5
    // been counted, only 2 would remain.
    EXPECT_EQ(linhas[0].QTD_DISPONIVEL, Currency(7));
    // Boxes of 12 counted in the stock unit; the box price in the unit's.
    EXPECT_EQ(linhas[1].QTD_ITEM, Currency(24));
    // The unit CX12 has a converter of 12, so 2 boxes become 24 units and the box price of 24
    // becomes 24 / 12 = 2 a unit. Quantity and price have to be converted together, or the line's
    // value of 48 would change.
    EXPECT_EQ(LeOrigemDevolucao(conexao(), 2)->VLR_UNIT, Currency(2));

    // The lines as loaded propose the whole available quantity, and that proposal must pass. An
    // empty string means there is nothing to object to.
    EXPECT_EQ(ConfereQuantidadesDevolucao(linhas), QString());
    struct Caso
    {
        // QTD_DISPONIVEL is also the field that holds the quantity to return, so the test
        // overwrites it as a user would. The limit itself, 7, is accepted, and so is 0, which
        // returns nothing of the line. 12 is above both the 10 bought and the 7 left, and -1 gets
        // the message for negative values instead.
        int quantidade;
        QString aviso;
    } casos[] = {
        {7, QString()},
        {0, QString()},
        {12, QStringLiteral("A quantidade a devolver não pode ser maior que a quantidade disponível.")},
        {-1, QStringLiteral("Este campo não pode aceitar valor negativo.\r: Qtd. Devolver")},
    };
    for (const Caso &caso : casos) {
        linhas[0].QTD_DISPONIVEL = Currency(caso.quantidade);
        EXPECT_EQ(ConfereQuantidadesDevolucao(linhas), caso.aviso) << caso.quantidade;
    }
}

// JuntaNumerosItens puts commas between the numbers and "e" before the last.
// MensagemConfirmaDevolucao adds the sentence about lots only when there are items to adjust, and
// switches between "o item" and "os itens" by their count.
TEST(DevolucaoMensagens, LinesWhoseLotsAreToBeAdjusted)
{
    EXPECT_EQ(JuntaNumerosItens({1}), QStringLiteral("1"));
    EXPECT_EQ(JuntaNumerosItens({1, 2}), QStringLiteral("1 e 2"));
    EXPECT_EQ(JuntaNumerosItens({1, 2, 3}), QStringLiteral("1, 2 e 3"));
    EXPECT_EQ(MensagemConfirmaDevolucao({}),
              QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de devolução."));
    EXPECT_EQ(MensagemConfirmaDevolucao({1, 2}),
              QStringLiteral(
                  "Confirme todos os dados antes de finalizar essa nota fiscal de devolução.\r\n\r\nAbra "
                  "os itens 1 e 2 e ajuste as quantidades de lote a serem devolvidas."));
    EXPECT_TRUE(MensagemConfirmaDevolucao({3}).contains(QStringLiteral("Abra o item 3 e ajuste")));
}

// Lots are served in the order of the vector, each up to its stock, and the last one takes
// whatever is left. The distributed quantities so add up to the quantity asked, as long as there
// is at least one lot.
TEST(LotesAutomaticos, ByExpiryTheLastTakesTheRest)
{
    struct Caso
    {
        // With stocks 3, 0, 2 and a quantity of 7, the first lot gives 3, the empty one gives 0
        // and the last gets the remaining 4 although it holds 2. With a quantity of 2 the first
        // lot covers it and the others stay at 0. With no lots, nothing is distributed and the
        // list stays empty.
        std::vector<int> estoque;
        int quantidade;
        std::vector<int> esperado;
    } casos[] = {
        {{3, 0, 2}, 7, {3, 0, 4}}, // the empty lot is passed over, the last goes beyond its stock
        {{3, 0, 2}, 2, {2, 0, 0}},
        {{5}, 8, {8}},
        {{}, 4, {}},
    };
    for (const Caso &caso : casos) {
        std::vector<TLoteAutomatico> lotes;
        // Ids are numbered from 1 by the current size of the vector, and each lot starts with
        // nothing taken, so the quantities read afterwards come from the distribution alone.
        for (int e : caso.estoque)
            lotes.push_back({int(lotes.size()) + 1, Currency(e), Currency()});
        DistribuiLotesAutomaticos(lotes, Currency(caso.quantidade));
        // The sizes are asserted first because the loop below indexes both vectors with the same
        // counter.
        ASSERT_EQ(lotes.size(), caso.esperado.size());
        for (size_t i = 0; i < lotes.size(); ++i)
            EXPECT_EQ(lotes[i].QTIDADE, Currency(caso.esperado[i])) << caso.quantidade << " lot " << i;
    }
}

// A stock check with two outcomes: a refusal when the demand is above what can be had, and a
// question when the demand fits but eats into reserved units.
TEST(EstoqueImportacao, DAVLineAgainstStockAndReservation)
{
    struct Caso
    {
        // Row 1: 5 in stock covers 4, but only 5 - 2 = 3 are unreserved, so the question is
        // raised. Row 3: the line wants 4, yet the demand of 6 exceeds 5, so it is the accumulated
        // demand that refuses. Row 4: 5 + 3 = 8 covers 6, and 8 - 2 = 6 is still enough without
        // touching the reservation, so there is no question either.
        int atual, reservado, desmontar, demanda, item;
        bool recusado, pergunta;
    } casos[] = {
        {5, 2, 0, 4, 4, false, true}, // passes, but takes 1 of the 2 reserved: the question
        {5, 0, 0, 4, 4, false, false},
        {5, 2, 0, 6, 4, true, false},  // with an earlier document of the import the demand is 6
        {5, 2, 3, 6, 4, false, false}, // what can be dismantled counts as stock
    };
    for (const Caso &c : casos) {
        const auto r = VerificaEstoqueItemDAV(Currency(c.atual), Currency(c.reservado), Currency(c.desmontar),
                                              Currency(c.demanda), Currency(c.item));
        // A refused line does not also raise the question: row 3 expects the refusal alone.
        EXPECT_EQ(r.recusado, c.recusado) << c.demanda;
        EXPECT_EQ(r.perguntaReserva, c.pergunta) << c.demanda;
    }
}

// Loads a whole purchase into a new sale invoice and checks the nature found from the setting, the
// tax amounts and the product data copied to the line.
TEST_F(DevolucaoCompra, WholePurchaseReturnedWithTheReturnNature)
{
    Connection &c = conexao();
    // TB_NAT_OPERACAO is not among the fixture's tables, and other tests in this class insert a
    // nature with id 7 too, so it has to be emptied before the inserts.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NAT_OPERACAO")});
    for (const char *sql : {"insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (7, "
                            "'DEVOLUCAO DE COMPRA', '5202', 'A')",
                            "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (8, "
                            "'COMPRA', '1102', 'A')"}) {
        Query q(c, QString::fromUtf8(sql));
        q.execute();
    }
    tavil::backoffice::sale::TDadosNFVenda dados;
    // The invoice must be opened with NovaNota first, since the load appends lines to its datasets
    // and writes to its header.
    dados.NovaNota();
    // The nature comes as the text of a setting. Here "7" leads to a nature with CFOP 5202, and
    // the CFOP is returned together with the id and the number of lines loaded.
    const auto r = CarregaDevolucaoAutomatica(c, dados, 1, QStringLiteral("7"), false);
    EXPECT_EQ(r.ID_NATOPE, 7);
    EXPECT_EQ(r.CFOP, QStringLiteral("5202"));
    EXPECT_EQ(r.linhas, 2);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    dados.cdsNFV_Item.first();
    // The field is looked up on each call, so the lambda follows the dataset's cursor and reads
    // whichever line is current.
    auto campo = [&](const char *n) { return dados.cdsNFV_Item.fieldByName(QString::fromLatin1(n)); };
    // The load takes the 10 units bought, not the 7 still available after invoice 1. Keeping
    // purchases with earlier returns out of this path is the job of PermiteDevolucaoCompra, tested
    // further down.
    EXPECT_EQ(campo("QTD_ITEM").asCurrency(), Currency(10));
    EXPECT_EQ(campo("VLR_ICMS").asCurrency(), C("18,00"));
    EXPECT_EQ(campo("VLR_TOTAL").asCurrency(), C("98,00"));
    EXPECT_EQ(campo("CFOP").asString(), QStringLiteral("5202"));
    EXPECT_EQ(campo("DEV_INTEGRAL").asString(), QStringLiteral("S"));
    // The link back to the purchase line is what lets a later return count this quantity as
    // already returned.
    EXPECT_EQ(campo("ID_ITEM_DEVOLUCAO").asInteger(), 1);
    // the product goes out with its codes and prices
    EXPECT_EQ(campo("ID_ESTOQUE").asInteger(), 1);
    EXPECT_EQ(campo("NCM").asString(), QStringLiteral("73181500"));
    EXPECT_EQ(campo("REFERENCIA").asString(), QStringLiteral("PAR-6"));
    EXPECT_EQ(campo("CST_PIS").asString(), QStringLiteral("01"));
    EXPECT_EQ(campo("CST_COFINS").asString(), QStringLiteral("01"));
    EXPECT_EQ(campo("UNI_MEDIDA").asString(), QStringLiteral("UN"));
    EXPECT_EQ(campo("PRC_CUSTO").asCurrency(), Currency(4));
    EXPECT_EQ(campo("VLR_MEDIO").asCurrency(), Currency(5));
    EXPECT_EQ(campo("INCLUIR_FATURA").asString(), QStringLiteral("S"));
    // The header text carries the purchase's invoice number, 555, and not its id, 1.
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString(),
              QStringLiteral("NF referente a devolução da NF de Compra 555"));

    // No nature set (empty setting), or an entry nature: no nature, the lines still come.
    for (const char *ajuste : {"", "8", "7 or 1=1"}) {
        // CFOPs that begin with 1 are entries, so nature 8 with 1102 does not fit an outgoing
        // return. "7 or 1=1" must neither be cut down to 7 nor act as a condition in the query. In
        // these cases the nature stays 0 and both lines are still loaded, leaving the nature to be
        // chosen later.
        tavil::backoffice::sale::TDadosNFVenda outra;
        outra.NovaNota();
        const auto semNatureza = CarregaDevolucaoAutomatica(c, outra, 1, QString::fromLatin1(ajuste), false);
        EXPECT_EQ(semNatureza.ID_NATOPE, 0) << ajuste;
        EXPECT_EQ(semNatureza.linhas, 2) << ajuste;
    }
}

// A returned line of a product kept by colour and size names them after the description.
TEST_F(DevolucaoCompra, ReturnedLineNamesTheColourAndSize)
{
    Connection &c = conexao();
    // The two names live in tables of their own and the product refers to them by id, so the load
    // has to look both up to build the description.
    for (const char *sql :
         {"insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'AZUL')",
          "insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (1, 'M8')",
          "update TB_EST_PRODUTO set ID_NIVEL1 = 1, ID_NIVEL2 = 1 where ID_IDENTIFICADOR = 11"}) {
        Query q(c, QString::fromUtf8(sql));
        q.execute();
    }
    tavil::backoffice::sale::TDadosNFVenda dados;
    dados.NovaNota();
    // The setting is left empty on purpose: the description does not depend on a nature being
    // found.
    CarregaDevolucaoAutomatica(c, dados, 1, QString(), false);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    dados.cdsNFV_Item.first();
    EXPECT_EQ(dados.cdsNFV_Item.fieldByName(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("PARAFUSO - AZUL / M8"));
}

// A whole return: the lines take the nature's CSOSN over the product's when the nature has one, the reason of
// the relieved ICMS unless the issuer is in the Simples Nacional, and the remarks of the purchase line.
TEST_F(DevolucaoCompra, WholeReturnTakesTheNaturesCsosnTheReliefReasonAndTheLineRemarks)
{
    Connection &c = conexao();
    // Neither table is in the fixture's list, so rows left by another test could clash with the
    // ids used here.
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("TB_NFC_ITEM_OBSERV")});
    for (const char *sql :
         {"insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, CSOSN_PADRAO) values (7, "
          "'DEVOLUCAO DE COMPRA', '5202', 'A', '900')",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (9, 'DEVOLUCAO SEM "
          "CSOSN', "
          "'5202', 'A')",
          "update TB_EST_PRODUTO set CSOSN = '102' where ID_IDENTIFICADOR = 11",
          "update TB_NFC_ITEM set VLR_ICM_DESO = 3, ID_MOTIVO_DESO = 9 where ID_NFCITEM = 1",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, CSOSN_PADRAO) values (10, "
          "'DEVOLUCAO ST RETIDA', '5411', 'A', '500')",
          "insert into TB_NFC_ITEM_ST (ID_NFCITEM, VLR_BC_ICMS_ST, VLR_ST) values (1, 150, 9)",
          "insert into TB_NFC_ITEM_OBSERV (ID_NFCITEM, OBSERVACAO) values (1, 'Lote de fabrica 22')"}) {
        Query q(c, QString::fromUtf8(sql));
        q.execute();
    }
    struct Caso
    {
        const char *natureza;
        bool simples;
        const char *csosn;
        bool motivo;
        const char *st, *stInformado; // the line's ST and the ST only informed (charged before)
    };
    // In a whole return the factor is 1, so the ST stays at 9.00. CSOSN 500 moves it to the
    // informed field, as CST 060 does in the partial test above. Nature 7 appears twice so that
    // the only difference between the two cases is the Simples Nacional flag, which removes the
    // relief reason and nothing else checked here.
    for (const Caso &caso :
         {Caso{"7", false, "900", true, "9,00", "0,00"}, Caso{"9", false, "102", true, "9,00", "0,00"},
          Caso{"7", true, "900", false, "9,00", "0,00"}, Caso{"10", false, "500", true, "0,00", "9,00"}}) {
        tavil::backoffice::sale::TDadosNFVenda dados;
        dados.NovaNota();
        CarregaDevolucaoAutomatica(c, dados, 1, QString::fromLatin1(caso.natureza), caso.simples);
        ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 2);
        auto campo = [&](const char *n) { return dados.cdsNFV_Item.fieldByName(QString::fromLatin1(n)); };
        dados.cdsNFV_Item.first();
        EXPECT_EQ(campo("CSOSN").asString(), QString::fromLatin1(caso.csosn)) << caso.natureza;
        EXPECT_EQ(campo("OBSERVACAO").asString(), QStringLiteral("Lote de fabrica 22"));
        // The field has to be null, not zero, when the reason does not apply, so the test is on
        // isNull and the value 9 is compared only in the other cases.
        EXPECT_EQ(campo("ID_MOTIVO_DESO").isNull(), !caso.motivo) << caso.simples;
        if (caso.motivo)
            EXPECT_EQ(campo("ID_MOTIVO_DESO").asInteger(), 9);
        EXPECT_EQ(campo("VLR_ICMS_ST").asCurrency(), C(caso.st)) << caso.natureza;
        EXPECT_EQ(campo("VLR_ICMS_ST_DG").asCurrency(), C(caso.stInformado)) << caso.natureza;
        // a purchase line without remarks leaves the line's remarks empty
        dados.cdsNFV_Item.next();
        EXPECT_EQ(campo("OBSERVACAO").asString(), QString());
        // Both purchase lines are of product 11, so the second line resolves to the same CSOSN as
        // the first.
        EXPECT_EQ(campo("CSOSN").asString(), QString::fromLatin1(caso.csosn));
    }
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFC_ITEM_OBSERV")});
}

// From the purchase browse: the setting must be filled, a purchase with a line returned already and one whose
// products carry lots or serials are refused with their messages; purchase 3, untouched, may be returned.
TEST_F(DevolucaoCompra, WhichPurchasesTheBrowseMayReturn)
{
    Connection &c = conexao();
    // Serials and lots are cleared first, since a single leftover row for product 12 would turn
    // the permitted case into a refusal. Purchase 3 uses a product of its own, so what is inserted
    // for it does not touch purchase 1.
    for (const char *sql : {"delete from TB_EST_SERIAL", "delete from TB_LOTE",
                            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, 'PORCA')",
                            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                            "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO) values (3, 556)",
                            "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, "
                            "UNI_MEDIDA, VLR_UNIT, "
                            "VLR_DESC, VLR_TOTAL) values (31, 3, 12, 1, 'UN', 10, 0, 10)"}) {
        Query q(c, QString::fromUtf8(sql));
        q.execute();
    }
    const QString configurar = QStringLiteral("Acesse Configurações / Parâmetros / Nota Fiscal / botão "
                                              "Devolução Automática e efetue a configuração "
                                              "solicitada.");
    const QString devolvida =
        QStringLiteral("A devolução automática só pode ser efetuada quando nenhum item da "
                       "nota foi devolvido. Encontrada devolução para esta nota.");
    // The two refusals share one sentence and differ in the word put in place of %1. The parameter
    // hides the connection of the same name, which the lambda does not capture.
    const auto manual = [](const char *c) {
        return QStringLiteral("A nota possui itens controlados por %1. Não é possível efetuar a devolução "
                              "automática. Por favor, faça o lançamento manual da nota de devolução.")
            .arg(QLatin1String(c));
    };
    struct Caso
    {
        // A missing configuration is reported in `erro` and a refusal caused by the purchase
        // itself in `mensagem`; when the return is permitted both are empty. `antes` is a
        // statement run just before the case, or null for none.
        int compra;
        const char *ajuste, *antes;
        bool permitida;
        QString erro, mensagem;
    };
    // The order of the cases matters because each inserted row stays for those after it. The
    // permitted case must come before the serial and the lot are inserted. When the last case
    // runs, product 12 has both, and the message expected is the one for lots, so lots take
    // precedence over serials.
    const Caso casos[] = {
        {3, "", nullptr, false, configurar, {}},
        {1, "7", nullptr, false, {}, devolvida},
        {3, "7", nullptr, true, {}, {}},
        {3,
         "7",
         "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (1, 12, "
         "'SN1', 'E')",
         false,
         {},
         manual("serial")},
        {3,
         "7",
         "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (1, 12, 'L1', 1)",
         false,
         {},
         manual("lote")},
    };
    for (const Caso &k : casos) {
        if (k.antes) {
            Query q(c, QString::fromUtf8(k.antes));
            q.execute();
        }
        const TPermissaoDevolucaoCompra p =
            PermiteDevolucaoCompra(c, k.compra, QString::fromLatin1(k.ajuste));
        EXPECT_EQ(p.permitida, k.permitida) << k.compra << k.ajuste;
        EXPECT_EQ(p.erro, k.erro) << k.compra << k.ajuste;
        EXPECT_EQ(p.mensagem, k.mensagem) << k.compra << k.ajuste;
    }
    // These tables are not in the fixture's list, so the serial and the lot added by the cases are
    // removed here.
    for (const char *sql : {"delete from TB_EST_SERIAL", "delete from TB_LOTE"}) {
        Query q(c, QString::fromUtf8(sql));
        q.execute();
    }
}

// Purchases numbered 700: series 1 (issued 10/12) and 2 (printed 12/12) of supplier 8, and one cancelled.
TEST_F(DevolucaoCompra, PurchaseSearchByNumberSeriesAndSupplier)
{
    Connection &c = conexao();
    // Suppliers 8 and 18 are deleted by id because their table is not among those the fixture
    // prepares. Purchase 43 is the cancelled one and the only one of supplier 18, so a search by
    // that supplier's CNPJ must find nothing.
    for (const char *sql :
         {"delete from TB_FORNECEDOR where ID_FORNEC in (8, 18)",
          "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS) values (8, 'DISTRIBUIDORA SUL', "
          "'45.997.418/0001-53', 'A')",
          "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS) values (18, 'OUTRO', "
          "'11.222.333/0001-81', 'A')",
          "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, STATUS, "
          "DT_EMISSAO) "
          "values (41, 700, '1', '55', 8, 'E', '2026-12-10')",
          "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, STATUS, "
          "DT_EMISSAO) "
          "values (42, 700, '2', '55', 8, 'I', '2026-12-12')",
          "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, STATUS, "
          "DT_EMISSAO) "
          "values (43, 700, '1', '55', 18, 'C', '2026-12-11')"}) {
        Query q(c, QString::fromUtf8(sql));
        q.execute();
    }
    struct Caso
    {
        const char *numero, *serie, *cnpj;
        std::vector<int> achadas;
    };
    // The vectors are compared in order: 42, issued on the 12th, has to come before 41, issued on
    // the 10th. An empty series or CNPJ is no filter. A quote inside the series is just text that
    // matches no series, and a number that is not purely digits finds nothing instead of falling
    // back to 700.
    const Caso casos[] = {
        {"700", "", "", {42, 41}},
        {"700", "1", "", {41}},
        {"700", "", "45.997.418/0001-53", {42, 41}},
        {"700", "", "11.222.333/0001-81", {}},
        {"700", "", "  .   .   /    -  ", {42, 41}}, // the empty mask is no filter
        {"700", "1' or '1'='1", "", {}},
        {"700 or 1=1", "", "", {}},
        {"701", "", "", {}},
    };
    for (const Caso &k : casos) {
        std::vector<int> achadas;
        for (const TCompraEncontrada &e : PesquisaNotaCompra(
                 c, QString::fromUtf8(k.numero), QString::fromUtf8(k.serie), QString::fromUtf8(k.cnpj)))
            achadas.push_back(e.ID_NFCOMPRA);
        EXPECT_EQ(achadas, k.achadas) << k.numero << "|" << k.serie << "|" << k.cnpj;
    }
    // Number and series together single out purchase 41, whose row must also bring the supplier's
    // name and the issue date.
    const auto uma = PesquisaNotaCompra(c, QStringLiteral("700"), QStringLiteral("1"), QString());
    ASSERT_EQ(uma.size(), 1u);
    EXPECT_EQ(uma[0].NOME, QStringLiteral("DISTRIBUIDORA SUL"));
    EXPECT_EQ(uma[0].DT_EMISSAO, QDate(2026, 12, 10));
    // A valid number has digits only and at least one of them.
    EXPECT_TRUE(NumeroNotaValido(QStringLiteral("700")));
    EXPECT_FALSE(NumeroNotaValido(QStringLiteral("70a")));
    EXPECT_FALSE(NumeroNotaValido(QString()));
}

// The references to documents outside the database: by key, model 1/1A and coupon.
TEST(VinculoManual, ChecksOfEachType)
{
    // The last of the 44 digits is a modulo 11 check digit. For this key the weighted sum of the
    // first 43 is 470, the remainder is 8 and the digit is 11 - 8 = 3. The second key differs only
    // in ending in 4. Digits 21 and 22 hold the document model, here 65.
    const QString chave65 = QStringLiteral("35240111222333000181650010000001231123456783");
    const QString chaveErrada = QStringLiteral("35240111222333000181650010000001231123456784");
    struct Caso
    {
        TTipoVinculoManual tipo;
        QString chave, numero, cnpj, uf;
        // `descartar` marks a reference with nothing filled in, which is dropped without a
        // message. The last two strings are the type letter and the model that the check itself
        // writes into the reference.
        bool descartar;
        QString mensagem, tipoGravado, modelo;
    };
    const QString campos = QStringLiteral("Preencha todos os campos.");
    // A wrong key still gets type E and model 65, so both are set even when the check fails. A key
    // reference with only a number is incomplete, not empty, and asks for the key. Model 1 needs
    // the state and takes a CNPJ or a CPF, whose check digits are verified: ending in 53 passes,
    // in 54 fails. A coupon passes with the number alone.
    const Caso casos[] = {
        {tvChave, chave65, {}, {}, {}, false, {}, QStringLiteral("E"), QStringLiteral("65")},
        {tvChave,
         chaveErrada,
         {},
         {},
         {},
         false,
         QStringLiteral("Chave inválida.\rInforme uma chave NF-e/NFC-e/SAT."),
         QStringLiteral("E"),
         QStringLiteral("65")},
        {tvChave,
         {},
         QStringLiteral("12"),
         {},
         {},
         false,
         QStringLiteral("Campo Chave de Acesso deve ser preenchido."),
         QStringLiteral("E"),
         {}},
        {tvChave, {}, {}, {}, {}, true, {}, {}, {}},
        {tvModelo1,
         {},
         QStringLiteral("12"),
         QStringLiteral("45.997.418/0001-53"),
         QStringLiteral("SP"),
         false,
         {},
         QStringLiteral("A"),
         QStringLiteral("01")},
        {tvModelo1,
         {},
         QStringLiteral("12"),
         QStringLiteral("529.982.247-25"),
         QStringLiteral("SP"),
         false,
         {},
         QStringLiteral("A"),
         QStringLiteral("01")},
        {tvModelo1,
         {},
         QStringLiteral("12"),
         QStringLiteral("45.997.418/0001-54"),
         QStringLiteral("SP"),
         false,
         QStringLiteral("CNPJ/CPF incorreto."),
         QStringLiteral("A"),
         QStringLiteral("01")},
        {tvModelo1,
         {},
         QStringLiteral("12"),
         QStringLiteral("45.997.418/0001-53"),
         {},
         false,
         campos,
         QStringLiteral("A"),
         QStringLiteral("01")},
        {tvCupom, {}, QStringLiteral("12"), {}, {}, false, {}, QStringLiteral("C"), QStringLiteral("2D")},
    };
    for (const Caso &k : casos) {
        TVinculoManual v;
        v.CHAVE = k.chave;
        v.NUMERO = k.numero;
        v.CNPJ = k.cnpj;
        v.UF = k.uf;
        // Model and date are filled in for every case, so the discarded one shows that they do not
        // count as user input. For a key or a coupon the initial "01" must be replaced: by 65 from
        // the key, by nothing when the key is empty, or by 2D.
        v.MODELO = QStringLiteral("01");
        v.DT_EMISSAO = QDate(2024, 1, 5);
        const TConferenciaVinculo r = ConfereVinculoManual(v, k.tipo);
        EXPECT_EQ(r.descartar, k.descartar) << k.chave.toStdString() << k.numero.toStdString();
        EXPECT_EQ(r.mensagem, k.mensagem) << k.chave.toStdString() << k.cnpj.toStdString();
        // A discarded reference is not going to be kept, so its type and model are left out of the
        // comparison.
        if (!k.descartar) {
            EXPECT_EQ(v.TIPO, k.tipoGravado);
            EXPECT_EQ(v.MODELO, k.modelo) << k.chave.toStdString();
        }
    }
    // TipoDoVinculo reads back the letters that ConfereVinculoManual writes to TIPO, so the two
    // mappings have to change together.
    EXPECT_EQ(TipoDoVinculo(QStringLiteral("A")), tvModelo1);
    EXPECT_EQ(TipoDoVinculo(QStringLiteral("C")), tvCupom);
    EXPECT_EQ(TipoDoVinculo(QStringLiteral("E")), tvChave);
}

} // namespace

namespace {

// Purchase 1's line 1 came in as lots 31 (6 units) and 32 (4 units); product 11 sells at 15,00.
class BuscaDadosCompra : public DevolucaoCompra
{
protected:
    // Extends the seeded purchase with lots and a sale price and opens an invoice, so that each
    // test can call BuscaDadosNFC straight away.
    void SetUp() override
    {
        DevolucaoCompra::SetUp();
        tavil::test::importacao::PreparaBase(
            {QStringLiteral("TB_NFC_ITEM_LOTE"), QStringLiteral("TB_LOTE")},
            {"update TB_ESTOQUE set STATUS = 'A', PRC_VENDA = 15 where ID_ESTOQUE = 1",
             "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (31, 11, 'A1', 6)",
             "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (32, 11, 'A2', 4)",
             "insert into TB_NFC_ITEM_LOTE (ID_NFCITEM, ID_LOTE, QTD_ENTRADA) values (1, 31, 6)",
             "insert into TB_NFC_ITEM_LOTE (ID_NFCITEM, ID_LOTE, QTD_ENTRADA) values (1, 32, 4)"});
        dados.NovaNota();
        // This is the CFOP the loaded lines are expected to carry, as no nature is set on the
        // header here.
        dados.estado.EditCFOP = QStringLiteral("5202");
        // The hook records the messages the routines would show and gives the prepared answers, so
        // tests can run without a user and check the texts.
        hook = tavil::test::RecordingMessageHook::install();
    }
    // Line 1 returning `quantidade`, line 2 nothing.
    std::vector<TLinhaDevolucao> linhas(Currency quantidade)
    {
        std::vector<TLinhaDevolucao> l = LinhasDevolucao(conexao(), 1);
        for (TLinhaDevolucao &x : l)
            x.QTD_DISPONIVEL = x.ID_NFCITEM == 1 ? quantidade : Currency();
        return l;
    }
    // This and the next helper read item 1 of the invoice, the first as an amount and the second
    // as text, where an empty string stands for no link or no value.
    Currency linha(const char *campo) { return tavil::test::importacao::ValorLinha(dados, 1, campo); }
    QString texto(const char *campo) { return tavil::test::importacao::TextoLinha(dados, 1, campo); }

    tavil::backoffice::sale::TDadosNFVenda dados;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_F(BuscaDadosCompra, PartialReturnOfChosenLines)
{
    const TResultadoBuscaNFC r = BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), {});
    EXPECT_EQ(r.linhas, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha("QTD_ITEM"), C("4"));
    // Same factor of 0.4 as in the proportion test, this time checked on the invoice line after
    // the whole path from the database.
    EXPECT_EQ(linha("VLR_ICMS"), C("7,20"));
    EXPECT_EQ(linha("VLR_IPI"), C("2,00"));
    EXPECT_EQ(linha("VLR_DESC"), C("0,80"));
    EXPECT_EQ(linha("VLR_TOTAL"), C("39,20"));
    // A return links through ID_ITEM_DEVOLUCAO and leaves ID_ITEM_NFC empty; an import into a sale
    // does the opposite. Only one of them is filled in either case.
    EXPECT_EQ(texto("ID_ITEM_DEVOLUCAO"), QStringLiteral("1"));
    EXPECT_EQ(texto("ID_ITEM_NFC"), QString());
    EXPECT_EQ(texto("DEV_ID_NFCOMPRA"), QStringLiteral("1"));
    EXPECT_EQ(texto("DEV_INTEGRAL"), QStringLiteral("N"));
    EXPECT_EQ(texto("CFOP"), QStringLiteral("5202"));
    // This is what was returned before, the 3 units of issued invoice 1, and not the 4 being
    // returned now.
    EXPECT_EQ(r.qtdDevolvida, C("3"));
    // The header's discount has to follow the loaded lines: with one line it equals that line's
    // 0.80.
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), C("0,80"));
    EXPECT_EQ(tavil::test::importacao::TextoCabecalho(dados, "INF_COMP_EDIT"),
              QStringLiteral("NF referente a devolução da NF de Compra 555"));
    // two lots for a part of the line: both left at 0 for the user to share out
    auto &lotes = dados.cdsLoteNFVenda;
    // 4 of the 10 units could come out of either lot, so the routine does not choose. It creates a
    // row for each lot with 0 and lists the item in itensAjustarLote, from which the closing
    // notice is built.
    ASSERT_EQ(lotes.recordCount(), 2);
    for (lotes.first(); !lotes.eof(); lotes.next()) {
        EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTIDADE")).asCurrency(), Currency());
        EXPECT_EQ(lotes.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
    }
    EXPECT_EQ(r.itensAjustarLote, std::vector<int>{1});
    EXPECT_EQ(r.aviso, MensagemConfirmaDevolucao({1}));
    // The notice is handed back in `aviso` for the caller to show, so nothing may have gone
    // through the message hook up to this point.
    EXPECT_TRUE(hook->texts().isEmpty());

    // The same purchase again adds nothing.
    const TResultadoBuscaNFC again = BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), {});
    // The repeated purchase is different: its message is shown through the hook and also returned,
    // and the invoice keeps its single line.
    EXPECT_EQ(again.mensagem, QStringLiteral("Nota fiscal já foi selecionada para devolução."));
    EXPECT_EQ(hook->texts(), QStringList{again.mensagem});
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
}

// When the whole line goes back there is no doubt about the lots, so they are filled with the
// quantities that came in and there is nothing to adjust.
TEST_F(BuscaDadosCompra, WholeReturnTakesTheLotsThatCameIn)
{
    TOpcoesBuscaNFC opcoes;
    opcoes.integral = true;
    // The helper puts 10 in place of the 7 available, so the line goes back complete, as
    // `integral` requires.
    const TResultadoBuscaNFC r = BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(10)), opcoes);
    EXPECT_EQ(r.linhas, 1);
    EXPECT_EQ(texto("DEV_INTEGRAL"), QStringLiteral("S"));
    auto &lotes = dados.cdsLoteNFVenda;
    ASSERT_EQ(lotes.recordCount(), 2);
    // by expiry, then the quantity in stock: lot 32 first
    lotes.first();
    // Without expiry dates the smaller stock goes first: lot 32 with 4 before lot 31 with 6.
    // Together they make the 10 units returned.
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("ID_LOTE")).asInteger(), 32);
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTIDADE")).asCurrency(), Currency(4));
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).asCurrency(), Currency(4));
    lotes.next();
    EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTIDADE")).asCurrency(), Currency(6));
    // With no lots to adjust, the notice is only the general request to confirm the data.
    EXPECT_TRUE(r.itensAjustarLote.empty());
    EXPECT_EQ(r.aviso, MensagemConfirmaDevolucao({}));
}

// The `importacao` option uses the same routine to bring purchase items into an ordinary sale, so
// the unit price, the link field and the texts differ from those of a return.
TEST_F(BuscaDadosCompra, ItemsOfAPurchaseIntoASaleAtSalePrices)
{
    TOpcoesBuscaNFC opcoes;
    opcoes.importacao = true;
    dados.estado.EditCFOP = QStringLiteral("5102");
    const TResultadoBuscaNFC r = BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), opcoes);
    EXPECT_EQ(r.linhas, 1);
    EXPECT_EQ(linha("VLR_UNIT"), C("15,00"));
    // 4 × 15.00 = 60.00 at the sale price, less the discount share of 0.80 from the purchase,
    // gives 59.20.
    EXPECT_EQ(linha("VLR_TOTAL"), C("59,20"));
    EXPECT_EQ(texto("ID_ITEM_NFC"), QStringLiteral("1"));
    EXPECT_EQ(texto("ID_ITEM_DEVOLUCAO"), QString());
    // the additional information names the purchase the items came from
    EXPECT_EQ(r.referencia, QStringLiteral("Itens importados do documento nº 555 "));
    EXPECT_TRUE(
        dados.CDSNFVENDA.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString().contains(r.referencia));
    // The request to confirm a return makes no sense in a sale, so no notice is given.
    EXPECT_TRUE(r.aviso.isEmpty());
    EXPECT_TRUE(r.cnpjFornecedor.isEmpty());
}

// A returned line carries the purchase line's PIS and COFINS (rates, base shares, the values for the quantity
// returned), its list price, tax classification, enquadramento and base codes and its ICMS relief reason;
// imported into a sale it takes the product's own PIS and COFINS rates.
TEST_F(BuscaDadosCompra, PisCofinsAndReliefReasonOfThePurchaseLine)
{
    // The product's own rates, 0.65 and 3, differ from the purchase line's 1.65 and 7.6, so the
    // result shows which source was used.
    tavil::test::importacao::PreparaBase(
        {QStringLiteral("TB_NFC_ITEM_PIS"), QStringLiteral("TB_NFC_ITEM_COFINS")},
        {"insert into TB_NFC_ITEM_PIS (ID_NFCITEM, CST_PIS, ALIQ_PIS, POR_BC_PIS, VLR_BC_PIS, VLR_PIS) "
         "values "
         "(1, '01', 1.65, 100, 98, 1.6)",
         "insert into TB_NFC_ITEM_COFINS (ID_NFCITEM, CST_COFINS, ALIQ_COFINS, POR_BC_COFINS, VLR_BC_COFINS, "
         "VLR_COFINS) values (1, '01', 7.6, 100, 98, 7.5)",
         "update TB_NFC_ITEM set ID_MOTIVO_DESO = 9, VLR_ICM_DESO = 5, PRC_LISTA = 12, CF = '7318.15.00', "
         "COD_ENQ = '301', COD_BASE = '02' where ID_NFCITEM = 1",
         "update TB_ESTOQUE set PIS = 0.65, COFINS = 3 where ID_ESTOQUE = 1",
         "update TB_EST_PRODUTO set CENQ = '999' where ID_IDENTIFICADOR = 11"});
    BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), {});
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha("POR_PIS"), C("1,65"));
    EXPECT_EQ(linha("POR_COFINS"), C("7,60"));
    EXPECT_EQ(linha("POR_BC_PIS"), C("100"));
    EXPECT_EQ(linha("POR_BC_COFINS"), C("100"));
    // Rates and base percentages are copied as they are, while amounts are shared: 1.6 × 0.4 =
    // 0.64 and 7.5 × 0.4 = 3.00. The amounts come from the stored values and not from the rates,
    // as 39.20 × 7.6% would give 2.98 of COFINS.
    EXPECT_EQ(linha("VLR_PIS"), C("0,64"));
    EXPECT_EQ(linha("VLR_COFINS"), C("3,00"));
    EXPECT_EQ(linha("VLR_ICM_DESO"), C("2,00"));
    EXPECT_EQ(texto("ID_MOTIVO_DESO"), QStringLiteral("9"));
    // CENQ comes from the product, where it was set to 999, while COD_ENQ below comes from the
    // purchase line.
    EXPECT_EQ(texto("CENQ"), QStringLiteral("999"));
    EXPECT_EQ(linha("PRC_LISTA"), C("12"));
    EXPECT_EQ(texto("CF"), QStringLiteral("7318.15.00"));
    EXPECT_EQ(texto("COD_ENQ"), QStringLiteral("301"));
    EXPECT_EQ(texto("COD_BASE"), QStringLiteral("02"));

    // A new invoice clears the line fetched above, so the count of 1 that follows belongs to the
    // import alone and the purchase is no longer taken as already selected.
    dados.NovaNota();
    TOpcoesBuscaNFC importacao;
    importacao.importacao = true;
    dados.estado.EditCFOP = QStringLiteral("5102");
    BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), importacao);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha("POR_PIS"), C("0,65"));
    EXPECT_EQ(linha("POR_COFINS"), C("3"));

    // The PIS and COFINS tables are not in the fixture's list, so the test clears them itself and
    // sets the changed columns back to null.
    tavil::test::importacao::PreparaBase(
        {QStringLiteral("TB_NFC_ITEM_PIS"), QStringLiteral("TB_NFC_ITEM_COFINS")},
        {"update TB_NFC_ITEM set ID_MOTIVO_DESO = null, VLR_ICM_DESO = null, PRC_LISTA = null, CF = null, "
         "COD_ENQ = null, COD_BASE = null where ID_NFCITEM = 1",
         "update TB_ESTOQUE set PIS = null, COFINS = null where ID_ESTOQUE = 1",
         "update TB_EST_PRODUTO set CENQ = null where ID_IDENTIFICADOR = 11"});
}

// The return nature's default CSOSN takes the place of the product's on the returned line.
TEST_F(BuscaDadosCompra, TheNaturesDefaultCsosnGoesOnTheReturnedLine)
{
    tavil::test::importacao::PreparaBase(
        {}, {"update TB_EST_PRODUTO set CSOSN = '101' where ID_IDENTIFICADOR = 11"});
    // the nature's registration writes its audit row on the main connection
    auto *principal = tavil::shared::ConexaoPrincipal;
    tavil::shared::ConexaoPrincipal = &conexao();
    tavil::backoffice::NaturezaOperacao natureza;
    // idNatOpe is not filled in here: the id is read from this object after GravaNatureza has
    // saved it.
    natureza.descricao = QStringLiteral("DEVOLUÇÃO CSOSN PADRÃO");
    natureza.cfop = QStringLiteral("5202");
    natureza.idCti = QStringLiteral("018");
    natureza.gerarFinanceiro = false;
    natureza.csosnPadrao = QStringLiteral("900");
    // The stock settings are derived from the CFOP and have to be loaded before saving, because
    // GravaNatureza takes both them and their marked state.
    const auto estoque = tavil::backoffice::CarregaMovimentaEstoque(conexao(), natureza.cfop);
    ASSERT_TRUE(tavil::backoffice::GravaNatureza(conexao(), natureza, estoque, estoque.marcado, true).gravado)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // Id 0 stands for a header without a nature, where the product's 101 must remain. With the
    // saved nature its default of 900 replaces it.
    for (const auto &[idNatureza, csosn] : {std::pair{0, "101"}, std::pair{natureza.idNatOpe, "900"}}) {
        SCOPED_TRACE(idNatureza);
        dados.NovaNota();
        auto &cab = dados.CDSNFVENDA;
        // The header can only be changed in an editing state. edit() is called just when the
        // dataset is browsing, so an insert that NovaNota may have left open is kept.
        if (cab.state() == tavil::platform::dataset::DataSetState::Browse)
            cab.edit();
        if (idNatureza > 0)
            cab.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(idNatureza);
        // The header is posted before the fetch, since the nature recorded in it decides the
        // line's CSOSN.
        cab.post();
        BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), {});
        ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
        EXPECT_EQ(texto("CSOSN"), QString::fromLatin1(csosn));
    }
    // Deleting the nature asks for confirmation, so the Yes has to be in place before the call.
    // The deletion keeps the nature from remaining in a table the fixture does not prepare.
    hook->answers = {tavil::platform::AnswerYes};
    EXPECT_TRUE(tavil::backoffice::ExcluiNatureza(conexao(), natureza.idNatOpe, natureza.descricao))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    tavil::test::importacao::PreparaBase(
        {}, {"update TB_EST_PRODUTO set CSOSN = null where ID_IDENTIFICADOR = 11"});
    // The pointer outlives this test, so later tests would keep working on the wrong connection if
    // it were not restored.
    tavil::shared::ConexaoPrincipal = principal;
}

// The purchase's buyer becomes the return's salesperson when he is one of the salespeople; a buyer who does
// not sell leaves the invoice's salesperson as it was.
TEST_F(BuscaDadosCompra, BuyerOfThePurchaseBecomesTheSalesperson)
{
    // Both employees are active, and the difference is the row in TB_FUNC_PAPEL: 7001 has role 1,
    // 7002 has none. That row is what makes a buyer count as a salesperson.
    tavil::test::importacao::PreparaBase(
        {}, {"insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (7001, 'A', 'VENDEDOR')",
             "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, NOME) values (7002, 'A', 'ESTOQUISTA')",
             "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (7001, 1)"});
    // A new invoice has no salesperson, which reads as 0, so 0 for buyer 7002 means the field was
    // left alone.
    for (const auto &[comprador, vendedor] : {std::pair{7002, 0}, std::pair{7001, 7001}}) {
        SCOPED_TRACE(comprador);
        Query u(conexao(), QStringLiteral("update TB_NFCOMPRA set ID_COMPRADOR = :C where ID_NFCOMPRA = 1"));
        u.param(QStringLiteral("C")).setInteger(comprador);
        u.execute();
        // Each buyer gets a fresh invoice; otherwise the second fetch of purchase 1 would be
        // turned away as already selected.
        dados.NovaNota();
        BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), {});
        EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_VENDEDOR")).asInteger(), vendedor);
    }
    // The role rows go before the employees they point to. Neither table is in the fixture's list.
    tavil::test::importacao::PreparaBase({},
                                         {"delete from TB_FUNC_PAPEL where ID_FUNCIONARIO in (7001, 7002)",
                                          "delete from TB_FUNCIONARIO where ID_FUNCIONARIO in (7001, 7002)"});
}

// An inactive product does not stop the fetch with an error: its line is skipped and the user is
// told which product it was.
TEST_F(BuscaDadosCompra, InactiveProductIsPassedOverWithItsWarning)
{
    tavil::test::importacao::PreparaBase({}, {"update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 1"});
    const TResultadoBuscaNFC r = BuscaDadosNFC(conexao(), dados, 1, linhas(Currency(4)), {});
    EXPECT_EQ(r.linhas, 0);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 0);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Produto/serviço não encontrado:\rPARAFUSO\r\rVerifique "
                                         "se está com status inativo.")});
}

} // namespace
