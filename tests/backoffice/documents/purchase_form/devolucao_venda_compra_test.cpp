/*
 * Runs the purchase document model against a test database from two sides: filling a new purchase
 * from a sale that is being returned, and opening recorded purchase 50. Before each test the
 * fixture prepares suppliers and the returned sale, then starts a new note in dados. The rules
 * write header, items and state into dados and return a result with the ids, texts and messages,
 * so the tests look at both places. Tests that fill further tables do so before the call that
 * reads them, and several empty those tables again at the end.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "backoffice/documents/purchase/rules/devolucao_venda_compra.h"
#include "backoffice/documents/purchase/rules/formatos_nfcompra.h"
#include "backoffice/documents/purchase_form/compra_form_fixture.h"
#include "platform/dataset/field.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/text/numbers.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;
using platform::Currency;

namespace {

// Turns a decimal text with a point into a Currency for the expected values. It uses EXPECT
// because the fatal ASSERT macros cannot stand in a function that returns a value.
Currency M(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// The document model is a member, so each test gets its own; the database is shared by them all,
// which is why SetUp empties the sale tables first.
class DevolucaoVendaCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_ITEM_FCP"), QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA")});
        PreparaFornecedores();
        venda = GravaVendaDevolvida();
        // A fatal failure here ends SetUp and keeps the test body from running without a sale.
        ASSERT_GT(venda, 0);
        dados.NovaNota();
    }

    // A null field reads as an empty text, so comparisons with QString() accept both null and
    // empty.
    static QString Texto(platform::dataset::ClientDataSet &ds, const char *campo)
    {
        const auto &f = ds.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    }
    static Currency Moeda(platform::dataset::ClientDataSet &ds, const char *campo)
    {
        return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
    }

    backoffice::purchase::TDadosNFCompra dados{Conexao()};
    int venda = 0; // sale 321 of GravaVendaDevolvida
};

} // namespace

// With the last argument false the whole sale is taken over: header, sums, both items and the
// state flags. The result carries what does not belong in the datasets, such as the supplier, the
// customer and the reference text.
TEST_F(DevolucaoVendaCompra, ACompleteReturnTakesTheSaleWithItsItemsAndSums)
{
    const TDevolucaoVendaCompra r = DevolucaoAutomaticaVenda(dados, Conexao(), venda, false);
    ASSERT_TRUE(r.aplicada) << r.mensagem.toStdString();
    EXPECT_EQ(r.descricaoNatureza, QStringLiteral("DEVOLUCAO DE VENDA"));
    EXPECT_EQ(r.cfopNatureza, QStringLiteral("1202"));
    EXPECT_EQ(r.idFornecedor, 123); // the supplier with the customer's CNPJ
    EXPECT_FALSE(r.variosFornecedores);
    EXPECT_EQ(r.idCliente, 60);
    EXPECT_EQ(r.contaCancelamento, 77);
    EXPECT_EQ(r.referencia, QStringLiteral("NF referente a devolução da NF de Venda 321"));
    auto &h = dados.CDSNFCOMPRA();
    EXPECT_EQ(Texto(h, "NF_NUMERO"), QStringLiteral("0"));
    EXPECT_EQ(Texto(h, "NF_MODELO"), QStringLiteral("55"));
    EXPECT_EQ(Texto(h, "NF_SERIE"), QStringLiteral("2"));
    EXPECT_EQ(Texto(h, "ID_NATOPE"), QStringLiteral("8"));
    EXPECT_EQ(Moeda(h, "VLR_FRETE"), M("7"));
    EXPECT_EQ(Moeda(h, "VLR_SEGURO"), M("1"));
    EXPECT_EQ(Moeda(h, "VLR_DESP"), M("0.5"));
    EXPECT_EQ(Moeda(h, "VLR_DESC"), M("2"));
    EXPECT_TRUE(dados.estado.bNFC_Eletronica);
    EXPECT_TRUE(dados.estado.bconfirmou_emitir_nfvenda);
    EXPECT_EQ(dados.estado.dblPlanoContas, 77);
    EXPECT_EQ(dados.estado.iid_cliente, 60);
    // Equals the number of the last item copied, 2.
    EXPECT_EQ(dados.estado.wnum_item, 2);

    auto &i = dados.cdsNFC_Item;
    ASSERT_EQ(i.recordCount(), 2);
    // The field checks read the current row, so the cursor is placed on the first item here and
    // moved on before the second is checked.
    i.first();
    EXPECT_EQ(Texto(i, "NUM_ITEM"), QStringLiteral("1"));
    EXPECT_EQ(Texto(i, "DESCRICAO"), QStringLiteral("PARAFUSO"));
    // The sale item's total of 40 less 2 of discount gives 38, and 12% of 38 is the 4.56 of ICMS
    // expected below. Taking the total from the wrong column would show up here.
    EXPECT_EQ(Moeda(i, "VLR_TOTAL"), M("38"));   // net of the discount
    EXPECT_EQ(Moeda(i, "VLR_TOTPROD"), M("40")); // the sale item's total
    EXPECT_EQ(Moeda(i, "VLR_ICMS"), M("4.56"));
    EXPECT_EQ(Moeda(i, "POR_ICMS"), M("12"));
    EXPECT_EQ(Texto(i, "CFOP"), QStringLiteral("1202"));
    EXPECT_EQ(Texto(i, "CST_PIS"), QStringLiteral("01")); // the product's
    EXPECT_EQ(Moeda(i, "POR_BC_PIS"), M("100")); // an inserted item's default (the sale stored none)
    EXPECT_EQ(Moeda(i, "CONVERSOR"), M("1"));
    // Ties the purchase item to the row of the sale it returns; the DEV_ fields that follow repeat
    // the sale's id, number and payment form on each item.
    EXPECT_EQ(Texto(i, "ID_ITEM_DEVOLUCAO"), LinhaDaVenda(venda, 2001));
    EXPECT_EQ(Texto(i, "DEV_TIPO_DOCTO"), QStringLiteral("V"));
    EXPECT_TRUE(i.fieldByName(QStringLiteral("DEV_DEV_TOTAL")).asBoolean());
    EXPECT_EQ(Texto(i, "DEV_ID_NFVENDA"), QString::number(venda));
    EXPECT_EQ(Texto(i, "DEV_NF_NUMERO"), QStringLiteral("321"));
    EXPECT_EQ(Texto(i, "DEV_ID_FMAPGTO"), QStringLiteral("3"));
    EXPECT_EQ(Texto(i, "STATUSGRAVACAO"), QStringLiteral("I")); // new rows of this document
    const int primeiro = i.fieldByName(QStringLiteral("ID_NFCITEM")).asInteger();
    EXPECT_GT(primeiro, 0);
    i.next();
    EXPECT_EQ(Texto(i, "DESCRICAO"), QStringLiteral("FURADEIRA"));
    EXPECT_EQ(Moeda(i, "VLR_ICMS"), Currency());                     // the sale's ICMS row holds none
    EXPECT_EQ(Moeda(i, "VLR_FCP_ST"), M("1.8"));                     // the item's own FCP-ST
    EXPECT_EQ(Moeda(i, "POR_FCP_ST"), M("2"));
    // Ids must grow from item to item; two rows sharing one could not be told apart by ID_NFCITEM.
    EXPECT_GT(i.fieldByName(QStringLiteral("ID_NFCITEM")).asInteger(), primeiro);
}

// With the last argument true the header still gets model and series, and the CFOP goes into the
// state. No item is copied and no supplier or reference is returned, hence 0 and the empty text.
TEST_F(DevolucaoVendaCompra, APartialReturnTakesOnlyTheNatureAndItsCFOP)
{
    const TDevolucaoVendaCompra r = DevolucaoAutomaticaVenda(dados, Conexao(), venda, true);
    ASSERT_TRUE(r.aplicada);
    EXPECT_EQ(dados.cdsNFC_Item.recordCount(), 0);
    EXPECT_EQ(dados.estado.EditCFOP, QStringLiteral("1202"));
    EXPECT_EQ(r.idFornecedor, 0);
    EXPECT_TRUE(r.referencia.isEmpty());
    EXPECT_EQ(Texto(dados.CDSNFCOMPRA(), "NF_SERIE"), QStringLiteral("2"));
    EXPECT_EQ(Texto(dados.CDSNFCOMPRA(), "NF_MODELO"), QStringLiteral("55"));
}

TEST_F(DevolucaoVendaCompra, SuppliersOfTheCustomersDocument)
{
    // two suppliers with the CNPJ: the first; a customer without CPF or CNPJ: none looked for
    Fornecedor(130, QStringLiteral("ALFA FILIAL"), QStringLiteral("ALFA 2"),
               QStringLiteral("45.997.418/0001-53"));
    // Suppliers 123 and 130 now share the customer's CNPJ. The result names 123 and sets
    // variosFornecedores, by which a caller can tell that the choice was not unique.
    TDevolucaoVendaCompra r = DevolucaoAutomaticaVenda(dados, Conexao(), venda, false);
    EXPECT_EQ(r.idFornecedor, 123);
    EXPECT_TRUE(r.variosFornecedores);
    Executa(Conexao(), QStringLiteral("update TB_CLI_PJ set CNPJ = null where ID_CLIENTE = 60"));
    // Starts the document afresh, so the two items counted at the end come from the second call
    // alone.
    dados.NovaNota();
    r = DevolucaoAutomaticaVenda(dados, Conexao(), venda, false);
    EXPECT_TRUE(r.documentoCliente.isEmpty());
    EXPECT_EQ(r.idFornecedor, 0);
    // A customer without a document costs only the supplier: the items are taken over all the
    // same.
    EXPECT_EQ(dados.cdsNFC_Item.recordCount(), 2);
}

TEST_F(DevolucaoVendaCompra, TheReferenceFollowsTheSalesModel)
{
    const struct
    {
        const char *modelo;
        const char *texto;
    } casos[] = {{"65", "NF referente a devolução da NFC-e 321"},
                 {"59", "NF referente a devolução do SAT 321"},
                 {"55", "NF referente a devolução da NF de Venda 321"},
                 {"1", "NF referente a devolução da NF de Venda 321"}};
    // The model is plain ASCII, but the expected text has accents, so it must be read as UTF-8;
    // Latin-1 would turn each accented letter into two characters.
    for (const auto &c : casos)
        EXPECT_EQ(ReferenciaDevolucaoVenda(QString::fromLatin1(c.modelo), 321), QString::fromUtf8(c.texto));
    Executa(Conexao(), QStringLiteral("update TB_NFVENDA set NF_MODELO = '65' where ID_NFVENDA = ?"),
            {venda});
    // Repeats the NFC-e case through the whole return, which shows that the model is read from the
    // recorded sale.
    EXPECT_EQ(DevolucaoAutomaticaVenda(dados, Conexao(), venda, false).referencia,
              QStringLiteral("NF referente a devolução da NFC-e 321"));
}

// The calls share one document without a new note between them. That works because a refused call
// must leave header, items and state untouched, and the checks after each refusal rely on it.
TEST_F(DevolucaoVendaCompra, WhatCannotBeReadLeavesTheDocumentAsItWas)
{
    // no sale given: nothing
    EXPECT_FALSE(DevolucaoAutomaticaVenda(dados, Conexao(), 0, false).aplicada);
    EXPECT_EQ(Texto(dados.CDSNFCOMPRA(), "NF_MODELO"), QString());
    // a sale that does not exist
    TDevolucaoVendaCompra r = DevolucaoAutomaticaVenda(dados, Conexao(), venda + 1, false);
    EXPECT_FALSE(r.aplicada);
    EXPECT_EQ(r.mensagem, QStringLiteral("Nota fiscal de venda não encontrada."));
    // a series that is not a number
    test::items::Parametro(QStringLiteral("DEVOL_AUTO_VENDA_SERIE"), QStringLiteral("A1"));
    // The sale itself is readable here, and only the parameter stops the return. Since nothing may
    // have been written by then, the series has to be checked before the header and items are
    // filled.
    r = DevolucaoAutomaticaVenda(dados, Conexao(), venda, false);
    EXPECT_FALSE(r.aplicada);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("DEVOL_AUTO_VENDA_SERIE")));
    EXPECT_EQ(dados.cdsNFC_Item.recordCount(), 0);
    EXPECT_EQ(Texto(dados.CDSNFCOMPRA(), "NF_MODELO"), QString());
    EXPECT_FALSE(dados.estado.bNFC_Eletronica);
    // a missing nature leaves it empty, the rest applies
    test::items::Parametro(QStringLiteral("DEVOL_AUTO_VENDA_SERIE"), QStringLiteral("2"));
    test::items::Parametro(QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER"), QString());
    // An empty nature is no reason to refuse: only its description stays empty, and both items
    // arrive.
    r = DevolucaoAutomaticaVenda(dados, Conexao(), venda, false);
    EXPECT_TRUE(r.aplicada);
    EXPECT_TRUE(r.descricaoNatureza.isEmpty());
    EXPECT_EQ(dados.cdsNFC_Item.recordCount(), 2);
}

// Supplier 34 is the carrier of purchase 50. Its state registration comes from the supplier row
// and the ANTT from its vehicle row, so both are written before the purchase is opened.
TEST_F(DevolucaoVendaCompra, OpeningARecordedPurchaseShowsItsCarrierAndKnowsItsOwnEntryInvoice)
{
    // purchase 50 (number 4567/1/55 of 2026-12-01, supplier 123) and a sale of the same number, series,
    // model and date to the supplier's CNPJ without a sent NF-e: the store's own entry invoice
    Executa(Conexao(),
            QStringLiteral("update TB_FORNECEDOR set INSC_ESTAD = '1234567890' where ID_FORNEC = 34"));
    Executa(Conexao(),
            QStringLiteral("insert into TB_VEICULO_CLIENTE_FORNECEDOR (ID, ID_FORNEC, PLA_VEICULO, "
                           "UF_VEICULO, ANTT) values (1, 34, 'ABC1D23', 'SC', 'ANTT-778')"));
    TAberturaNFCompra a = AbreNFCompraGravada(dados, Conexao(), 50);
    ASSERT_TRUE(a.aberta) << a.mensagem.toStdString();
    // No sale matches the purchase yet, and 0 stands for no own entry invoice.
    EXPECT_EQ(a.idClienteNotaPropria, 0);
    EXPECT_EQ(a.exibicaoTransportadora.cnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(a.exibicaoTransportadora.endereco, QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(a.exibicaoTransportadora.municipio, QStringLiteral("Curitiba"));
    EXPECT_EQ(a.exibicaoTransportadora.uf, QStringLiteral("PR"));
    EXPECT_EQ(a.exibicaoTransportadora.ie, QStringLiteral("1234567890"));
    EXPECT_EQ(Texto(dados.CDSNFCOMPRA(), "ANTT"), QStringLiteral("ANTT-778"));

    Executa(Conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                           "ID_CLIENTE, STATUS, DT_EMISSAO) values (910, 4567, '1', '55', 60, 'A', "
                           "'2026-12-01')"));
    // The purchase is opened again because the match with sale 910 is made while opening. The
    // result is the customer of that sale, 60.
    a = AbreNFCompraGravada(dados, Conexao(), 50);
    EXPECT_EQ(a.idClienteNotaPropria, 60);
    // once its NF-e of type "1" is recorded it is a sale, not the entry invoice
    Executa(
        Conexao(),
        QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, TIPO) select coalesce(max(ID_REGISTRO), "
                       "0) + 1, 910, '1' from TB_NFE"));
    // The only change since the last opening is the NF-e row, so that row alone turns the result
    // from 60 back to 0.
    EXPECT_EQ(AbreNFCompraGravada(dados, Conexao(), 50).idClienteNotaPropria, 0);
    // The table is not among those SetUp names, so the vehicle row is taken away here before other
    // tests open a purchase.
    Executa(Conexao(), QStringLiteral("delete from TB_VEICULO_CLIENTE_FORNECEDOR"));
}

// Of the movements linked to the payable, the newest debit decides. 501 is a debit but older, 503
// is newer but a credit, so the expected account is 502.
TEST_F(DevolucaoVendaCompra, ThePayablesChartAccountIsTheNewestDebitMovements)
{
    auto &c = Conexao();
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("TB_MOVDIARIO")});
    // three postings of the payable, each with its counter-entry on account 504 (not linked to it)
    for (const auto &[conta, tipo, data] :
         {std::tuple{501, "D", "2026-12-05"}, std::tuple{502, "D", "2026-12-09"},
          std::tuple{503, "C", "2026-12-20"}}) {
        // Posting and counter-entry share one transaction, so both are recorded together. If an
        // ASSERT leaves the test before the commit, neither has been committed.
        platform::db::Transaction t(c);
        const auto lanca = [&](int plano, const QString &letra) {
            return shared::LancaMovimentoDiario(
                c, plano,
                platform::TDateTime::fromDate(QDate::fromString(QString::fromLatin1(data), Qt::ISODate)),
                QStringLiteral("10:00"), QStringLiteral("Compra NF 50"), letra, platform::Currency(100), -1,
                QString(), QString(), QString(), &t);
        };
        const QString letra = QString::fromLatin1(tipo);
        const int id = lanca(conta, letra);
        ASSERT_GT(id, 0);
        // The counter-entry takes the opposite letter. For the credit on 503 that makes a debit on
        // 504 dated 2026-12-20, the newest debit in the table.
        ASSERT_GT(lanca(504, letra == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D")), 0);
        t.commit();
        // Only the first posting is linked to payable 71. A search that ignored this link would
        // find the debit on 504 instead of the one on 502.
        Executa(c, QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (71, ?)"), {id});
    }
    TAberturaNFCompra a = AbreNFCompraGravada(dados, c, 50);
    EXPECT_EQ(a.idContaPlanoPagar, 502);
    // The account also goes into the document state, not only into the result.
    EXPECT_EQ(dados.estado.dblPlanoContas, 502);
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("TB_MOVDIARIO")});
    // With no linked movement the account is 0, and opening still goes through.
    EXPECT_EQ(AbreNFCompraGravada(dados, c, 50).idContaPlanoPagar, 0);
}

// Formats are applied to the fields of an already open document. Unit prices show four decimals
// and totals two, both with a decimal comma, while quantity and tax base are compared with the
// shared format constants.
TEST_F(DevolucaoVendaCompra, FormatsOfTheDatasets)
{
    ASSERT_TRUE(AbreNFCompraGravada(dados, Conexao(), 50).aberta);
    AplicaFormatosNFCompra(dados);
    auto &i = dados.cdsNFC_Item;
    i.first();
    EXPECT_EQ(i.fieldByName(QStringLiteral("VLR_UNIT")).displayText(), QStringLiteral("30,0000"));
    EXPECT_EQ(i.fieldByName(QStringLiteral("VLR_TOTAL")).displayText(), QStringLiteral("55,00"));
    EXPECT_EQ(i.fieldByName(QStringLiteral("QTD_ITEM")).displayFormat(), shared::sFormatoQtde);
    EXPECT_EQ(i.fieldByName(QStringLiteral("VLR_BC_ICMS")).displayFormat(), shared::sFormatoPreco);
    auto &h = dados.CDSNFCOMPRA();
    EXPECT_EQ(h.fieldByName(QStringLiteral("DT_EMISSAO")).displayText(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(h.fieldByName(QStringLiteral("HR_ENTRADA")).displayText(), QStringLiteral("08:15:00"));
    auto &p = dados.CDSCONTA_PAGAR();
    // displayText belongs to the current row, so the payables are placed on their first one before
    // it is read.
    p.first();
    EXPECT_EQ(p.fieldByName(QStringLiteral("VLR_CTAPAG")).displayText(), QStringLiteral("100,00"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("DT_VENCTO")).displayText(), QStringLiteral("01/01/2027"));
}

// Item 501 is spread over two locations, 20 + 4 = 24. Opening the purchase must bring both rows
// into the stock location document, each tied to the item by its number and by its id.
TEST_F(DevolucaoVendaCompra, OpeningARecordedPurchaseReadsTheStockLocationsOfItsItems)
{
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFC_ITEM_LOCAIS"), QStringLiteral("TB_ESTOQUE_LOCAIS")});
    Executa(Conexao(),
            QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (1, 'DEPOSITO')"));
    Executa(Conexao(),
            QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (2, 'LOJA')"));
    Executa(Conexao(),
            QStringLiteral(
                "insert into TB_NFC_ITEM_LOCAIS (ID_NFCITEM, ID_LOCAL, QUANTIDADE) values (501, 1, 20)"));
    Executa(Conexao(),
            QStringLiteral(
                "insert into TB_NFC_ITEM_LOCAIS (ID_NFCITEM, ID_LOCAL, QUANTIDADE) values (501, 2, 4)"));
    ASSERT_TRUE(AbreNFCompraGravada(dados, Conexao(), 50).aberta);
    const auto &locais = dados.prodLocaisDoc().produtoLocais;
    // Must come before the loop: with an empty list the loop would check nothing and the two links
    // would seem right.
    ASSERT_EQ(locais.size(), 2u);
    Currency total;
    for (const auto &l : locais) {
        EXPECT_EQ(l->idVinculoAlteracao, 1); // item number 1
        EXPECT_EQ(l->idVinculoItem, 501);
        total += l->qtdMovimentada;
    }
    EXPECT_EQ(total, M("24"));
    // Removes the locations and their quantities, so a later test that opens purchase 50 does not
    // read them.
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFC_ITEM_LOCAIS"), QStringLiteral("TB_ESTOQUE_LOCAIS")});
}
