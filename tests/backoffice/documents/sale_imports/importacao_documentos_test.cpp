/*
 * Imports coupons and DAVs from a test database into an in-memory sales invoice and checks the
 * lines, the header, the messages and the steps asked of the window. ImportaDocumentos takes a
 * list of documents and a set of callbacks; Passos supplies callbacks that only write down their
 * names and arguments, so the tests can compare the order of calls. The fixture refills the source
 * tables, starts a new invoice and records resource usage through a global hook that it removes
 * afterwards. A last test, without a database, checks the note that lists the linked coupon
 * numbers.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "backoffice/documents/sale/imports/vinculos_importacao.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "importacao_fixture.h"
#include "platform/db/query.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

using tavil::test::importacao::C;

// What the window's steps were asked, in order.
struct Passos
{
    // One text per call, in call order, with the arguments in it, so that a single list comparison
    // checks which steps ran, their order and their values.
    QStringList chamadas;
    // The callbacks hold a pointer to this object, so it has to stay alive and in place while the
    // returned set is in use. The tests keep it in a local variable declared before the import.
    TPassosImportacao passos()
    {
        TPassosImportacao p;
        p.DefineCliente = [this](int id) { chamadas << QStringLiteral("cliente %1").arg(id); };
        p.CalculaImpostos = [this] { chamadas << QStringLiteral("impostos"); };
        p.AtualizaAposItens = [this](int o) { chamadas << QStringLiteral("apos itens %1").arg(o); };
        p.AtualizaParcelas = [this] { chamadas << QStringLiteral("parcelas"); };
        p.ImportaPagamentosDocumento = [this](const QString &tipo, int id) {
            chamadas << QStringLiteral("pagamentos %1 %2").arg(tipo).arg(id);
        };
        p.DefineVendedor = [this](int id) { chamadas << QStringLiteral("vendedor %1").arg(id); };
        return p;
    }
};

// Product 11 (stock 100); coupon 1: 3 × 10,00 with a discount of 1,00 on the line; coupon 2 already linked to
// an invoice. DAV 10 (carrier 7, payment form 3, plan 4) with two lines; DAV 20 with one; DAV 30 invoiced
// (status 9).
class ImportacaoDocumentos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        Connection &c = tdb.connection();
        // Link, discount and item rows are emptied before the documents and products they refer
        // to. The per-state tax tables are not in this list, so the test that fills them clears
        // them itself.
        tdb.emptyTables({QStringLiteral("TB_CUPOM_NFVENDA"), QStringLiteral("TB_CUPOM_ITEM_DESC"),
                         QStringLiteral("TB_CUPOM_ITEM"), QStringLiteral("TB_CUPOM"),
                         QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA"),
                         QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE")});
        for (
            const char *sql : {
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'CANETA')",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (11, '000', 100)",
                "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, VLR_TOTAL) values (1, 5, 29)",
                "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
                "CST, P_S, ITEM_CANCEL) values (1, 1, 11, 3, 10, 30, '102', 'P', 'N')",
                "insert into TB_CUPOM_ITEM_DESC (ID_ITEMCUP, VLR_DESC) values (1, 1)",
                "insert into TB_CUPOM (ID_CUPOM, VLR_TOTAL) values (2, 10)",
                "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
                "P_S, ITEM_CANCEL) values (2, 2, 11, 1, 10, 10, 'P', 'N')",
                "insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (2, 99)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ID_FORNEC, VLR_FRETE, QTD_VOLUM, "
                "ID_FORMA_PAGTO, ID_PARCELAMENTO) values (10, 1, 7, 15, 2, 3, 4)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                "QTD_ITEM, "
                "VLR_TOTAL, VLR_DESC, ID_SEQUENCIA_DAV) values (101, 10, 11, 'CANETA AZUL', 2, 20, 0, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                "QTD_ITEM, "
                "VLR_TOTAL, VLR_DESC, ID_SEQUENCIA_DAV) values (102, 10, 11, 'CANETA PRETA', 1, 5, 0, 2)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (20, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                "QTD_ITEM, "
                "VLR_TOTAL, ID_SEQUENCIA_DAV) values (201, 20, 11, 'CANETA', 4, 8, 1)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (30, 9)",
            }) {
            Query q(c, QString::fromUtf8(sql));
            q.execute();
        }
        // Each test starts with an invoice without lines. The CFOP set next is the one a line
        // falls back on when its product has none.
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        usos.clear();
        // The hook is global and its callback points at this fixture object; TearDown has to
        // remove it, or a later import would write into a destroyed object.
        tavil::shared::setRegistroUsoRecurso([this](int modulo, int recurso, int qtd) {
            usos << QStringLiteral("%1/%2/%3").arg(modulo).arg(recurso).arg(qtd);
        });
    }
    void TearDown() override { tavil::shared::setRegistroUsoRecurso({}); }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
    // Line numbers start at 1, in this helper and in texto below.
    Currency linha(int n, const char *campo) { return tavil::test::importacao::ValorLinha(dados, n, campo); }
    QString texto(int n, const char *campo) { return tavil::test::importacao::TextoLinha(dados, n, campo); }
    QString cabecalho(const char *campo) { return tavil::test::importacao::TextoCabecalho(dados, campo); }

    TDadosNFVenda dados;
    // One "module/resource/quantity" text for each usage the import registers.
    QStringList usos;
};

TEST_F(ImportacaoDocumentos, CouponLineDiscountedAndPaymentPlanOne)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Passos p;
    // The three numbers are the document, the customer and the seller: 5 and 3 come back in the
    // "cliente" and "vendedor" steps. Zero in these places, as in the next test, leaves those
    // steps out.
    const auto r = ImportaDocumentos(conexao(), dados, oiCupom, {{1, 5, 3}}, p.passos());
    EXPECT_EQ(r.documentosTomados, 1);
    EXPECT_TRUE(r.mensagem.isEmpty());
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    // The line's discount is taken off its total: 30 - 1 = 29. The unit price follows from the
    // discounted total, 29 / 3 = 9,6667, instead of staying at 10.
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("29,00"));
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("9,6667"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("29,00"));
    // The coupon line's own CST wins over the product's, which is 000 here.
    EXPECT_EQ(texto(1, "CST"), QStringLiteral("102"));
    EXPECT_EQ(texto(1, "CFOP"), QStringLiteral("5102"));
    // Coupon lines are inserted without a description; the text comes from the product.
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("CANETA"));
    EXPECT_EQ(texto(1, "IMPORTACAO_ID"), QStringLiteral("1"));
    EXPECT_EQ(cabecalho("ID_FMAPGTO"), QStringLiteral("1"));
    EXPECT_EQ(cabecalho("ID_PARCELA"), QStringLiteral("1"));
    // The order matters: customer and seller are set before the taxes are computed, and the
    // instalments come last, when the totals are known.
    EXPECT_EQ(p.chamadas, (QStringList{QStringLiteral("cliente 5"), QStringLiteral("vendedor 3"),
                                       QStringLiteral("impostos"), QStringLiteral("apos itens 0"),
                                       QStringLiteral("parcelas")}));
    // One usage entry for the import. It is checked before the second import below, so that run
    // has no part in it.
    EXPECT_EQ(usos, QStringList{QStringLiteral("5/81/1")});
    EXPECT_TRUE(hook->texts().isEmpty());

    // The same coupon again: it is already among the invoice's lines.
    Passos outra;
    const auto again = ImportaDocumentos(conexao(), dados, oiCupom, {{1, 5, 3}}, outra.passos());
    EXPECT_EQ(again.mensagem, QStringLiteral("O documento selecionado já foi importado anteriormente."));
    // No line was added, so the closing steps are not due.
    EXPECT_FALSE(again.fechamento);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    // told as a warning
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries().front().kind, tavil::platform::MessageKind::Warning);
}

TEST_F(ImportacaoDocumentos, AlreadyLinkedCouponEndsTheWalkButTheLinesThatStayedAreClosed)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Passos p;
    // Coupon 2 is linked to invoice 99 in TB_CUPOM_NFVENDA. Coupon 1 comes first and its line is
    // already in the invoice when the walk stops.
    const auto r = ImportaDocumentos(conexao(), dados, oiCupom, {{1, 0, 0}, {2, 0, 0}}, p.passos());
    EXPECT_EQ(r.documentosTomados, 1);
    // This message is for a document the database shows as used already. A document whose lines
    // are in the invoice being edited gets the other one, "O documento selecionado já foi
    // importado anteriormente."
    EXPECT_EQ(r.mensagem, QStringLiteral("Esse documento já foi importado."));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esse documento já foi importado.")});
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("29,00"));
    // Taxes, totals and instalments follow the lines that stayed.
    EXPECT_TRUE(r.fechamento);
    EXPECT_EQ(p.chamadas, (QStringList{QStringLiteral("impostos"), QStringLiteral("apos itens 0"),
                                       QStringLiteral("parcelas")}));
}

TEST_F(ImportacaoDocumentos, OneDAVIntoAnEmptyInvoiceTakesItsPayments)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Passos p;
    TOpcoesImportacao opcoes;
    // With this option each line carries the DAV's number and its sequence within the DAV, checked
    // below in NPED_COMPRA and ITEM_COMPRA.
    opcoes.VincularXped = true;
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{10, 0, 0}}, p.passos(), opcoes);
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    // A DAV line stores only its total, so the unit price is computed: 20 / 2 = 10,00.
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("10,00"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("20,00"));
    EXPECT_EQ(texto(2, "DESCRICAO"), QStringLiteral("CANETA PRETA"));
    EXPECT_EQ(texto(2, "NPED_COMPRA"), QStringLiteral("10"));
    EXPECT_EQ(texto(2, "ITEM_COMPRA"), QStringLiteral("2"));
    // The id of the DAV line itself (102), which ties the invoice line back to its source;
    // ITEM_COMPRA above is the sequence number 2.
    EXPECT_EQ(texto(2, "ID_DAV_PREVENDA_ITEM"), QStringLiteral("102"));
    // Carrier, payment form, plan and freight are copied from the DAV's header; the carrier is its
    // ID_FORNEC.
    EXPECT_EQ(cabecalho("ID_TRANSPORTA"), QStringLiteral("7"));
    EXPECT_EQ(cabecalho("ID_FMAPGTO"), QStringLiteral("3"));
    EXPECT_EQ(cabecalho("ID_PARCELA"), QStringLiteral("4"));
    EXPECT_EQ(dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_FRETE")).asCurrency(), Currency(15));
    // The single DAV brings its own payments, so the step that imports them takes the place of the
    // one that recomputes the instalments; the two do not both run.
    EXPECT_TRUE(r.pagamentosDoDocumento);
    EXPECT_EQ(p.chamadas.last(), QStringLiteral("pagamentos DAV 10"));
    EXPECT_FALSE(p.chamadas.contains(QStringLiteral("parcelas")));

    // A second import of the same DAV.
    Passos outra;
    // DAV 30 has status 9 and is refused on that alone. DAV 10 below still has status 1, since
    // importing into the invoice in memory does not change it, so it is recognised by its lines
    // already being there.
    const auto again = ImportaDocumentos(conexao(), dados, oiDAV, {{30, 0, 0}}, outra.passos());
    EXPECT_EQ(again.mensagem, QStringLiteral("Esse documento já foi importado."));
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    const auto linhasRepetidas = ImportaDocumentos(conexao(), dados, oiDAV, {{10, 0, 0}}, outra.passos());
    EXPECT_EQ(linhasRepetidas.mensagem,
              QStringLiteral("O documento selecionado já foi importado anteriormente."));
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
}

TEST_F(ImportacaoDocumentos, TwoDAVsRecomputeTheInstalments)
{
    Passos p;
    // Two lines of DAV 10 plus one of DAV 20 give three. With more than one document no single set
    // of payments fits the invoice, so the instalments are computed from the new total.
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{10, 0, 0}, {20, 0, 0}}, p.passos());
    EXPECT_EQ(r.documentosTomados, 2);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 3);
    EXPECT_FALSE(r.pagamentosDoDocumento);
    EXPECT_EQ(p.chamadas.last(), QStringLiteral("parcelas"));
    // Without "Vincular Xped/nItem" the order number stays off the lines.
    EXPECT_EQ(texto(3, "NPED_COMPRA"), QString());
    // One entry with quantity 1 although two DAVs were taken: usage is registered per import, not
    // per document.
    EXPECT_EQ(usos, QStringList{QStringLiteral("5/83/1")});
}

// A line cancelled in the DAV is neither sold nor counted: DAV 40 has one line live and one cancelled.
TEST_F(ImportacaoDocumentos, CancelledDAVLineIsLeftOut)
{
    // The other DAV lines in these tests leave ITEM_CANCEL out of the insert and are imported, so
    // a line is dropped only when it is marked as cancelled, not when the mark is absent.
    for (const char *sql :
         {"insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (40, 1)",
          "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
          "VLR_TOTAL, ID_SEQUENCIA_DAV, ITEM_CANCEL) values (401, 40, 11, 'CANETA VERDE', 1, 6, 1, 'N')",
          "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
          "VLR_TOTAL, ID_SEQUENCIA_DAV, ITEM_CANCEL) values (402, 40, 11, 'CANETA CANCELADA', 3, 9, 2, "
          "'S')"}) {
        Query q(conexao(), QString::fromUtf8(sql));
        q.execute();
    }
    Passos p;
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{40, 0, 0}}, p.passos());
    // Counts documents, not lines: a DAV with one cancelled line still counts as taken.
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("CANETA VERDE"));
    EXPECT_EQ(texto(1, "ID_DAV_PREVENDA_ITEM"), QStringLiteral("401"));
}

// A line takes its product's registration: codes, rates, its own CFOP and remark; a buyer who is not a
// contributor (or is exempt) the consumer document's CSOSN and CST; a known destination state its MVA of the
// product's per-state row (even 0) and the CST of the rate code's per-state row.
TEST_F(ImportacaoDocumentos, LineTakesTheProductsTaxDataForTheDestinationState)
{
    auto executa = [this](const char *sql) {
        Query q(conexao(), QString::fromUtf8(sql));
        q.execute();
    };
    // SetUp does not empty these tables, so the test clears its own rows, the per-state CSTs
    // before the rate codes they belong to.
    auto limpa = [&] {
        executa("delete from TB_EST_MVA_UF where ID_IDENTIFICADOR = 11");
        executa("delete from TB_TAXA_UF_CST where ID_CTI in ('T18', 'T07')");
        executa("delete from TB_TAXA_UF where ID_CTI in ('T18', 'T07')");
    };
    // Also run at the start: a failed ASSERT leaves the test at once and skips the call at the
    // end, and the rows left behind would clash with the inserts below.
    limpa();
    // The product gets two sets of tax data, one for ordinary buyers (CSOSN 101, CST 000, rate
    // code T18) and one for consumers (CSOSN 102, CST 020, rate code T07). The values differ so
    // that a mix-up shows. Only RJ has per-state rows, and its MVA of 0 differs from the product's
    // 35.
    for (const char *sql :
         {"update TB_ESTOQUE set CST_PIS = '01', CST_COFINS = '02', PIS = 1.65, COFINS = 7.6, ID_CTI = "
          "'T18', "
          "ID_CTI_CFE = 'T07', CFOP_NF = '5405', INFCOMPLEMENTAR = 'Produto importado', COD_BENEF_CFOP = 1, "
          "ID_MOTIVO_DESO = 9 where ID_ESTOQUE = 1",
          "update TB_EST_PRODUTO set REFERENCIA = 'REF11', COD_NCM = '96081000', CSOSN = '101', CST = '000', "
          "CSOSN_CFE = '102', CST_CFE = '020', MVA = 35, IPI = 5, CST_IPI = '50', FCI = 'FCI11', "
          "CENQ = '999', COD_BENEF = 'SP000001', COD_BENEF_CFE = 'SP000002' where ID_IDENTIFICADOR = 11",
          "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS) values ('T18', 'Contribuinte', 100)",
          "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS) values ('T07', 'Consumidor', 100)",
          "insert into TB_TAXA_UF_CST (ID_CTI, CST_RJ) values ('T18', '010')",
          "insert into TB_TAXA_UF_CST (ID_CTI, CST_RJ) values ('T07', '070')",
          "insert into TB_EST_MVA_UF (ID_IDENTIFICADOR, UF_RJ) values (11, 0)"})
        executa(sql);
    // One buyer and destination, with the three values that depend on them; everything else
    // checked in the loop has to be the same in each case.
    struct Caso
    {
        bool isento;
        QString uf;
        QString cst, csosn, mva;
    };
    // In the first case T18's row for RJ replaces CST 000 with 010. In the second the exempt buyer
    // switches to the consumer set, so T07's row gives 070 and the CSOSN is 102. Both take the MVA
    // of 0 from the RJ row, because a stored 0 is a value and not a gap.
    const Caso casos[] = {
        {false, QStringLiteral("RJ"), QStringLiteral("010"), QStringLiteral("101"), QStringLiteral("0,00")},
        {true, QStringLiteral("RJ"), QStringLiteral("070"), QStringLiteral("102"), QStringLiteral("0,00")},
        // a state without its own MVA or CST keeps the product's
        {false, QStringLiteral("SP"), QStringLiteral("000"), QStringLiteral("101"), QStringLiteral("35,00")},
        {false, QString(), QStringLiteral("000"), QStringLiteral("101"), QStringLiteral("35,00")},
    };
    for (const Caso &caso : casos) {
        // Names the state and the exemption in failure messages; the last case, which has neither,
        // shows an empty label.
        SCOPED_TRACE(caso.uf.toStdString() + (caso.isento ? " isento" : ""));
        // Without a new invoice the second round would be refused, because DAV 20's line would
        // already be there.
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("5102");
        dados.estado.sEstado = caso.uf;
        dados.estado.ufEmitente = QStringLiteral("SP");
        dados.estado.Isento1 = caso.isento;
        // Set so that the product's complementary text reaches the line's OBSERVACAO, checked at
        // the end of the loop.
        dados.estado.bAtribuirInfComplementar = true;
        Passos p;
        const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{20, 0, 0}}, p.passos());
        ASSERT_EQ(r.documentosTomados, 1);
        ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
        EXPECT_EQ(texto(1, "CST"), caso.cst);
        EXPECT_EQ(texto(1, "CSOSN"), caso.csosn);
        EXPECT_EQ(linha(1, "MVA"), C(caso.mva.toLatin1().constData()));
        EXPECT_EQ(texto(1, "REFERENCIA"), QStringLiteral("REF11"));
        EXPECT_EQ(texto(1, "NCM"), QStringLiteral("96081000"));
        EXPECT_EQ(texto(1, "CST_PIS"), QStringLiteral("01"));
        EXPECT_EQ(texto(1, "CST_COFINS"), QStringLiteral("02"));
        EXPECT_EQ(linha(1, "POR_PIS"), C("1,65"));
        EXPECT_EQ(linha(1, "POR_COFINS"), C("7,60"));
        EXPECT_EQ(linha(1, "POR_IPI"), C("5,00"));
        EXPECT_EQ(texto(1, "CST_IPI"), QStringLiteral("50"));
        EXPECT_EQ(texto(1, "FCI"), QStringLiteral("FCI11"));
        EXPECT_EQ(texto(1, "CENQ"), QStringLiteral("999"));
        // The product's own CFOP wins over the invoice's 5102. The check after the loop clears it
        // and expects 5102 again.
        EXPECT_EQ(texto(1, "CFOP"), QStringLiteral("5405"));
        EXPECT_EQ(texto(1, "ID_MOTIVO_DESO"), QStringLiteral("9"));
        // Both benefit codes go onto the line whatever the buyer, unlike CST and CSOSN, where one
        // of the two is chosen.
        EXPECT_EQ(texto(1, "COD_BENEF"), QStringLiteral("SP000001"));
        EXPECT_EQ(texto(1, "COD_BENEF_CFE"), QStringLiteral("SP000002"));
        EXPECT_EQ(texto(1, "COD_BENEF_CFOP"), QStringLiteral("1"));
        EXPECT_EQ(texto(1, "OBSERVACAO"), QStringLiteral("Produto importado"));
    }
    // without a CFOP of its own the line takes the invoice's
    executa("update TB_ESTOQUE set CFOP_NF = null where ID_ESTOQUE = 1");
    // DAV 20 can be taken once more because the new invoice has none of its lines.
    dados.NovaNota();
    dados.estado.EditCFOP = QStringLiteral("5102");
    Passos p;
    ImportaDocumentos(conexao(), dados, oiDAV, {{20, 0, 0}}, p.passos());
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(texto(1, "CFOP"), QStringLiteral("5102"));
    limpa();
}

} // namespace

// The NFC-e/SAT coupons of an import share one note, the newest number first; the same coupon again adds
// nothing, and a number that only begins a listed one is still added.
TEST(VinculosImportacao, CouponNumbersShareOneNote)
{
    using tavil::backoffice::sale_imports::IncluiVinculoSATNFCe;
    // Text already in the remarks is kept, and the note starts on a line of its own.
    QString t = IncluiVinculoSATNFCe(QStringLiteral("PEDIDO 7"), QStringLiteral("100"));
    EXPECT_EQ(t, QStringLiteral("PEDIDO 7\nNF vinculada ao SAT/NFC-e nº 100"));
    t = IncluiVinculoSATNFCe(t, QStringLiteral("101"));
    EXPECT_EQ(t, QStringLiteral("PEDIDO 7\nNF vinculada ao SAT/NFC-e nº 101, 100"));
    // 100 is already in the list, so the text comes back unchanged and importing the same coupon
    // twice does not repeat it.
    EXPECT_EQ(IncluiVinculoSATNFCe(t, QStringLiteral("100")), t);
    // 10 is the beginning of both 101 and 100, so a plain search of the text would take it as
    // listed; whole numbers have to be compared.
    EXPECT_EQ(IncluiVinculoSATNFCe(t, QStringLiteral("10")),
              QStringLiteral("PEDIDO 7\nNF vinculada ao SAT/NFC-e nº 10, 101, 100"));
}
