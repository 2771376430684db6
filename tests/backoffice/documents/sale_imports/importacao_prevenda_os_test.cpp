/*
 * Runs the import of pre-sales, service orders, DAVs, an NF-e reference and future deliveries into
 * an invoice held in memory, reading the source documents from a real test database. The fixture
 * writes the same rows before each test and opens a new invoice; a test then passes the
 * connection, the invoice and a set of recorded steps to the import. What happened is read from
 * four places: the returned result, the invoice's datasets and state, the steps called in order,
 * and the messages captured by the hook. Lines stay in the invoice between calls within one test,
 * so a later import sees what an earlier one left unless a new invoice is opened.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/imports/entrega_futura_nota.h"
#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "importacao_fixture.h"
#include "platform/db/query.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_imports;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::db::Connection;
using tavil::test::importacao::C;

// Product 11 (stock 5, 2 reserved), service 12, inactive product 13 and product 14 (lots by expiry, chosen
// automatically: 3, 0 and 2 units).
// Pre-sale 1 (card 7, customer MARIA): 2 × product 11 for 20,00 and the service for 10,00; pre-sale 2 without
// card; pre-sale 3 with an item already invoiced; pre-sale 4 with the inactive product; pre-sale 5 with a
// delivery pending.
// Service order 40 (customer 5, carrier 8, freight 12,00, payment form 3, plan 4): 2 × product 11 for 18,00
// less 2,00 and the service for 50,00 less 5,00; order 41 invoiced (status 9).
// DAV 50: 4 × product 11 (observation, delivery address 3); DAV 51: 6 × product 11 (observation); DAV 52:
// 7 × product 14.
class ImportacaoPreVendaOS : public ::testing::Test
{
protected:
    // The tables are listed with dependents before the tables they refer to, while the inserts run
    // the other way, parents first. A table added to the scenario has to take its place in both
    // orders.
    void SetUp() override
    {
        // Document items hold an ID_IDENTIFICADOR (11 to 14), which leads to a TB_ESTOQUE row (1
        // to 4) with description, unit, cost and status, so messages say "11 - CANETA" although
        // the stock row is 1. Lot expiries are counted from current_date, so the lots stay ahead
        // of their expiry on whatever day the tests run. TB_CFOP_SIS and TB_PARAMETRO are not in
        // the list of tables above, hence "update or insert": it works whether or not the row
        // exists, and puts both parameters back to N after a test that changed one.
        tavil::test::importacao::PreparaBase(
            {QStringLiteral("TB_PREVENDA_ENTREGA"), QStringLiteral("TB_PREVENDA_ITEM_IMPORTADO"),
             QStringLiteral("TB_PREVENDA_ITEM"), QStringLiteral("TB_PREVENDA"), QStringLiteral("TB_OS_ITEM"),
             QStringLiteral("TB_OS"), QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA"),
             QStringLiteral("TB_LOTE"), QStringLiteral("TB_EST_PRODUTO"),
             QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE")},
            {
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (1, 'CANETA', 'CX', 4, 'A', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (2, 'MONTAGEM', 'SV', 0, 'A', 9)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (3, 'LAPIS ANTIGO', 'UN', 1, 'I', 0)",
                "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
                "values (4, 'XAROPE', 'FR', 3, 'A', 0)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (13, 3)",
                "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (14, 4)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL, QTD_RESERV) "
                "values (11, '000', 5, 2)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (12, '000', 0)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (13, '000', 10)",
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL, CONTROLA_LOTE_VENDA, "
                "BAIXA_LOTE_NFV) values (14, '000', 50, 'S', 'A')",
                "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                "values (141, 14, 'L1', dateadd(30 day to current_date), 3)",
                "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                "values (142, 14, 'L2', dateadd(60 day to current_date), 0)",
                "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL) "
                "values (143, 14, 'L3', dateadd(90 day to current_date), 2)",
                "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, CLIENTE, TOTAL_PREVENDA, ID_VENDEDOR) "
                "values (1, 7, 'MARIA', 30, 4)",
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                "values (101, 1, 11, 2, 20)",
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                "values (102, 1, 12, 1, 10)",
                "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) values (2, 0, 5)",
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                "values (201, 2, 11, 1, 5)",
                "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) values (3, 8, 5)",
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                "values (301, 3, 11, 1, 5)",
                "insert into TB_PREVENDA_ITEM_IMPORTADO (ID_ITEMPREV, DOCUMENTO, NUM_DOCTO) values (301, "
                "'N', 99)",
                "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) values (4, 9, 5)",
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                "values (401, 4, 13, 1, 5)",
                "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) values (5, 10, 5)",
                "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) "
                "values (501, 5, 11, 1, 5)",
                "insert into TB_PREVENDA_ENTREGA (ID_ENTREGA, ID_PREVENDA, STATUS) values (1, 5, '0')",
                "insert into TB_OS (ID_OS, ID_STATUS, ID_CLIENTE, ID_FORNEC, VLR_TOTAL, VLR_FRETE, "
                "ID_FMAPGTO, ID_PARCELA, OBSERVACAO, ID_VENDEDOR) "
                "values (40, 1, 5, 8, 68, 12, 3, 4, 'ENTREGAR A TARDE', 6)",
                "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, VLR_TOTAL, "
                "VLR_DESCONTO, P_S) values (401, 40, 11, 'CANETA AZUL', 2, 18, 2, 'P')",
                "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, VLR_TOTAL, "
                "VLR_DESCONTO, P_S) values (402, 40, 12, 'MONTAGEM', 1, 50, 5, 'S')",
                "insert into TB_OS (ID_OS, ID_STATUS) values (41, 9)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, OBSERVACAO, ID_END_CMPL) "
                "values (50, 1, 'LIGAR ANTES', 3)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                "QTD_ITEM, "
                "VLR_TOTAL) values (501, 50, 11, 'CANETA', 4, 40)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, OBSERVACAO) values (51, 1, 'SEM "
                "ESTOQUE')",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                "QTD_ITEM, "
                "VLR_TOTAL) values (511, 51, 11, 'CANETA', 6, 60)",
                "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (52, 1)",
                "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, "
                "QTD_ITEM, "
                "VLR_TOTAL) values (521, 52, 14, 'XAROPE', 7, 70)",
                "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5102', 'VENDA', 'S') "
                "matching (CFOP)",
                "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'VENDAS_ESTOQUE_NEGATIVO', 'N', 0) "
                "matching (INFORMACAO, ID_FUNCIONARIO)",
                "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'ECF_IMPORTAR_SERVICO', 'N', 0) "
                "matching (INFORMACAO, ID_FUNCIONARIO)",
            });
        dados.NovaNota();
        // The invoice's CFOP, with a TB_CFOP_SIS row seeded above; the future delivery test finds
        // it again on the line it creates.
        dados.estado.EditCFOP = QStringLiteral("5102");
        hook = tavil::test::RecordingMessageHook::install();
        usos.clear();
        // Each use is kept as "module/resource/quantity", so one string comparison checks all
        // three: "5/84/1" for a pre-sale, "5/85/1" for a service order. The callback captures this
        // fixture, which is why it must not stay registered after the test.
        tavil::shared::setRegistroUsoRecurso([this](int modulo, int recurso, int qtd) {
            usos << QStringLiteral("%1/%2/%3").arg(modulo).arg(recurso).arg(qtd);
        });
    }
    // googletest builds a new fixture object for each test, so the callback left in place would
    // write to the `usos` of a destroyed one. Registering an empty function drops it.
    void TearDown() override { tavil::shared::setRegistroUsoRecurso({}); }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
    Currency linha(int n, const char *campo) { return tavil::test::importacao::ValorLinha(dados, n, campo); }
    QString texto(int n, const char *campo) { return tavil::test::importacao::TextoLinha(dados, n, campo); }
    QString cabecalho(const char *campo) { return tavil::test::importacao::TextoCabecalho(dados, campo); }
    // Reads the header field as Currency, so amounts are compared by value and not by how they are
    // formatted as text.
    Currency valorCabecalho(const char *campo)
    {
        return dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asCurrency();
    }
    // Sets a parameter for employee 0, the same key SetUp uses, so the matching clause replaces
    // that row and no second one appears beside it. Call it before the import whose behaviour it
    // is meant to change.
    void parametro(const char *nome, const char *valor)
    {
        tavil::platform::db::Query q(
            conexao(),
            QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                           "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), :N, :V, 0) "
                           "matching (INFORMACAO, ID_FUNCIONARIO)"));
        q.param(QStringLiteral("N")).setString(QString::fromLatin1(nome));
        q.param(QStringLiteral("V")).setString(QString::fromLatin1(valor));
        q.execute();
    }
    // The steps the window would run, recorded; the item choice answered with `escolha`.
    TPassosImportacao passos()
    {
        // The steps capture this fixture, so the returned struct must not be used after the test
        // ends. They only append to `chamadas` and change nothing in the invoice; the checks on
        // its contents therefore see the work of the import alone. The list grows across imports,
        // and a test that looks at a second import's calls has to clear it first.
        TPassosImportacao p;
        p.DefineCliente = [this](int id) { chamadas << QStringLiteral("cliente %1").arg(id); };
        // Writes the same "cliente" prefix as the step by id, so the text after it tells which was
        // used: a name here, a number there.
        p.DefineClientePorNome = [this](const QString &n) { chamadas << QStringLiteral("cliente ") + n; };
        p.CalculaImpostos = [this] { chamadas << QStringLiteral("impostos"); };
        p.AtualizaParcelas = [this] { chamadas << QStringLiteral("parcelas"); };
        p.ImportaPagamentosDocumento = [this](const QString &tipo, int id) {
            chamadas << QStringLiteral("pagamentos %1 %2").arg(tipo).arg(id);
        };
        p.DefineVendedor = [this](int id) { chamadas << QStringLiteral("vendedor %1").arg(id); };
        // `escolha` is read when the import asks, not when the steps are built, and the call is
        // recorded so that a test can also prove that nothing was asked.
        p.EscolheItens = [this] {
            chamadas << QStringLiteral("escolha");
            return escolha;
        };
        return p;
    }

    TDadosNFVenda dados;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    QStringList chamadas, usos;
    // 5 brings products and services, and 3 brings the products only. Service order 40 shows it:
    // with 5 both lines come and sItensImportados is "T", with 3 one line comes and it is "P".
    int escolha = 5;
};

TEST_F(ImportacaoPreVendaOS, PreSaleLinesAtTheirTotalsWithItsServices)
{
    // The values are document id, customer id, seller and customer name. With customer id 0 and a
    // name given, the customer is set through the step by name, which the first recorded call
    // confirms.
    const auto r =
        ImportaDocumentos(conexao(), dados, oiPreVenda, {{1, 0, 4, QStringLiteral("MARIA")}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    EXPECT_TRUE(r.mensagem.isEmpty());
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("20,00"));
    // The item stores only its quantity and total, so the unit price is worked out from them:
    // 20,00 / 2 = 10,00.
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("10,00"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("20,00"));
    EXPECT_EQ(linha(1, "VLR_CUSTO"), C("4,00"));
    EXPECT_EQ(texto(1, "UNI_MEDIDA"), QStringLiteral("CX"));
    // For a pre-sale the import id is the card number, not the pre-sale's own id 1; the link to
    // the source line is kept in ID_DAV_PREVENDA_ITEM. A service order line puts its item id here,
    // so the field can be read only together with IMPORTACAO_TIPO.
    EXPECT_EQ(texto(1, "IMPORTACAO_ID"), QStringLiteral("7")); // the card
    EXPECT_EQ(texto(1, "IMPORTACAO_TIPO"), QStringLiteral("3"));
    EXPECT_EQ(texto(1, "ID_DAV_PREVENDA_ITEM"), QStringLiteral("101"));
    // ECF_IMPORTAR_SERVICO "N": the service comes too, nothing asked
    EXPECT_EQ(linha(2, "VLR_TOTSERV"), C("10,00"));
    EXPECT_FALSE(chamadas.contains(QStringLiteral("escolha")));
    // The customer is set before the other steps and the instalments are updated after them, when
    // the lines are already in the invoice.
    EXPECT_EQ(chamadas.first(), QStringLiteral("cliente MARIA"));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("vendedor 4")));
    EXPECT_EQ(chamadas.last(), QStringLiteral("parcelas"));
    // One use is recorded for the document, although it gave two lines.
    EXPECT_EQ(usos, QStringList{QStringLiteral("5/84/1")});
    // 2 of 5 with 2 reserved passes silently; every line, services too, is held against the reserve
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Item: 12 - MONTAGEM\rEstoque: 0,00\r\rQuantidade "
                                                        "Reservada: 0,00\rSaída nessa NF: 1,00\r\rDeseja dar "
                                                        "sequência na venda do item?")});

    // The same pre-sale again: its lines are already in the invoice.
    const auto again = ImportaDocumentos(conexao(), dados, oiPreVenda, {{1, 0, 0}}, passos());
    // This text is for a document whose lines are already in the open invoice. A document that the
    // database shows as used gets the other one, "Esse documento já foi importado.", as the
    // refused pre-sales below do.
    EXPECT_EQ(again.mensagem, QStringLiteral("O documento selecionado já foi importado anteriormente."));
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
}

TEST_F(ImportacaoPreVendaOS, PreSaleServicesChosenWhenTheParameterAsks)
{
    // SetUp leaves this parameter at N, where services come without a question. With S the choice
    // is asked, and the answer 3 leaves the service of pre-sale 1 out.
    parametro("ECF_IMPORTAR_SERVICO", "S");
    escolha = 3; // "Produtos"
    const auto r = ImportaDocumentos(conexao(), dados, oiPreVenda, {{1, 0, 0}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    EXPECT_TRUE(chamadas.contains(QStringLiteral("escolha")));
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(texto(1, "ID_IDENTIFICADOR"), QStringLiteral("11"));
}

TEST_F(ImportacaoPreVendaOS, PreSalesThatCannotBeImported)
{
    // Each case fails for one reason alone. Pre-sales 3, 4 and 5 have a card, so it is the
    // invoiced item, the inactive product and the pending delivery that stop them; product 13 has
    // 10 in stock, so quantity plays no part in its refusal.
    const struct
    {
        int id;
        const char *mensagem;
    } casos[] = {
        {2, "Esse documento já foi importado."}, // no card
        {3, "Esse documento já foi importado."}, // an item already invoiced
        {5, "Esse documento já foi importado."}, // a delivery pending
        {4, "Produto inativo no estoque.\r\rItem: 13 - LAPIS ANTIGO\rRevise os itens da Pré-Venda e tente "
            "realizar a importação novamente. "},
    };
    for (const auto &c : casos) {
        // Messages and invoice start afresh for each case, so the single message and the zero
        // lines checked below belong to this pre-sale and not to the one before.
        hook->clear();
        dados.NovaNota();
        const auto r = ImportaDocumentos(conexao(), dados, oiPreVenda, {{c.id, 0, 0}}, passos());
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.id;
        // The refusal is both returned in the result and shown once to the user, with the same
        // text.
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.id;
        EXPECT_EQ(r.documentosTomados, 0) << c.id;
        EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 0) << c.id;
    }
    // A good pre-sale first: its lines stay and are closed.
    dados.NovaNota();
    // The loop above has already recorded steps; without this the check on the last call could be
    // met by an earlier import.
    chamadas.clear();
    // Pre-sale 2 is refused after pre-sale 1 has been taken. The refusal does not undo the first
    // one: one document counts, its two lines remain, and the closing steps still run for them.
    const auto r = ImportaDocumentos(conexao(), dados, oiPreVenda, {{1, 0, 0}, {2, 0, 0}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_TRUE(r.fechamento);
    EXPECT_EQ(chamadas.last(), QStringLiteral("parcelas"));
}

TEST_F(ImportacaoPreVendaOS, ServiceOrderIntoAnEmptyInvoice)
{
    TOpcoesImportacao opcoes;
    // The order's product total of 18,00 is already net of its 2,00 discount. With this option off
    // the import gives the discount its own field and raises the total back to gross: 18,00 + 2,00
    // = 20,00, and 20,00 / 2 gives the unit price of 10,00.
    opcoes.DescontoNoTotalDAV = false; // NFV_IMPORTACAO_DAV_DESCONTO "N"
    opcoes.ImportarObservacoes = true;
    const auto r = ImportaDocumentos(conexao(), dados, oiDAVOS, {{40, 5, 6}}, passos(), opcoes);
    EXPECT_EQ(r.documentosTomados, 1);
    // services ask which lines, whatever ECF_IMPORTAR_SERVICO holds
    EXPECT_TRUE(chamadas.contains(QStringLiteral("escolha")));
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    // the product: its discount beside the gross total
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("20,00"));
    EXPECT_EQ(linha(1, "VLR_DESC"), C("2,00"));
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("10,00"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("20,00"));
    EXPECT_EQ(texto(1, "ID_ITEMOS"), QStringLiteral("401"));
    // The item's id, not the order's 40. Number 401 is also a line of pre-sale 4, so the type in
    // the next field is what tells the two sources apart.
    EXPECT_EQ(texto(1, "IMPORTACAO_ID"), QStringLiteral("401"));
    EXPECT_EQ(texto(1, "IMPORTACAO_TIPO"), QStringLiteral("4"));
    // the service: 50,00 with its 5,00 discount, the total left net
    EXPECT_EQ(linha(2, "VLR_TOTAL"), C("50,00"));
    EXPECT_EQ(linha(2, "VLR_DESC"), C("5,00"));
    EXPECT_EQ(linha(2, "VLR_TOTSERV"), C("50,00"));
    // the header's discount grows by the product's only
    EXPECT_EQ(valorCabecalho("VLR_DESC"), C("2,00"));
    // Freight, carrier, payment form and plan come from the TB_OS row and not from the arguments
    // of the call, which carry only ids and the seller.
    EXPECT_EQ(valorCabecalho("VLR_FRETE"), C("12,00"));
    EXPECT_EQ(cabecalho("ID_TRANSPORTA"), QStringLiteral("8"));
    EXPECT_EQ(cabecalho("ID_FMAPGTO"), QStringLiteral("3"));
    EXPECT_EQ(cabecalho("ID_PARCELA"), QStringLiteral("4"));
    EXPECT_EQ(cabecalho("INF_COMP_EDIT"), QStringLiteral("ENTREGAR A TARDE"));
    EXPECT_EQ(dados.estado.sItensImportados, QStringLiteral("T"));
    // A service order brings its own payments, and this step takes the closing place that the
    // instalment update has for a pre-sale. Running both is ruled out by the next check.
    EXPECT_EQ(chamadas.last(), QStringLiteral("pagamentos DAV-OS 40"));
    EXPECT_FALSE(chamadas.contains(QStringLiteral("parcelas")));
    EXPECT_EQ(usos, QStringList{QStringLiteral("5/85/1")});
    // a line of 2 against 5 in stock, 2 reserved: nothing asked
    EXPECT_TRUE(hook->texts().isEmpty());

    // An invoiced order, and the same order again.
    const auto faturada = ImportaDocumentos(conexao(), dados, oiDAVOS, {{41, 0, 0}}, passos());
    EXPECT_EQ(faturada.mensagem, QStringLiteral("Esse documento já foi importado."));
    const auto again = ImportaDocumentos(conexao(), dados, oiDAVOS, {{40, 0, 0}}, passos());
    EXPECT_EQ(again.mensagem, QStringLiteral("O documento selecionado já foi importado anteriormente."));
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
}

TEST_F(ImportacaoPreVendaOS, ServiceOrderProductsOnlyKeepTheServicesApart)
{
    escolha = 3;
    // No options are passed, so the defaults apply: the discount is left inside the total and
    // observations are not copied.
    const auto r = ImportaDocumentos(conexao(), dados, oiDAVOS, {{40, 5, 6}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    // the discount left in the total (NFV_IMPORTACAO_DAV_DESCONTO other than "N")
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("18,00"));
    EXPECT_EQ(linha(1, "VLR_DESC"), Currency());
    // The service left out is remembered at its stored total of 50,00, without taking off its 5,00
    // discount.
    EXPECT_EQ(dados.estado.cImportacaoDiferencaServicos, C("50,00"));
    EXPECT_EQ(dados.estado.sItensImportados, QStringLiteral("P"));
}

TEST_F(ImportacaoPreVendaOS, NFeIsRecordedAsTheReferenceWithoutLines)
{
    // Number 77 matches no row that SetUp writes; the import needs only the number to record the
    // reference.
    const auto r = ImportaDocumentos(conexao(), dados, oiNFe, {{77, 5, 6}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    EXPECT_EQ(r.nfeReferenciada, 77);
    EXPECT_EQ(dados.estado.iImportaID, 77);
    EXPECT_EQ(dados.estado.iImportaTipo, 6);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 0);
    EXPECT_TRUE(r.fechamento);
    // The whole list is compared, so this also proves what is not called: customer 5 is passed but
    // no customer step runs. Taxes and instalments are still worked out although no line came.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("vendedor 6"), QStringLiteral("impostos"),
                                     QStringLiteral("parcelas")}));
    EXPECT_TRUE(usos.isEmpty());
}

TEST_F(ImportacaoPreVendaOS, DAVLineEatingIntoReservedStockAsks)
{
    const QString pergunta = QStringLiteral("Item: 11 - CANETA\rEstoque: 5,00\r\rQuantidade Reservada: 2,00\r"
                                            "Saída nessa NF: 4,00\r\rDeseja dar sequência na venda do item?");
    // A line the invoice already has.
    ImportaDocumentos(conexao(), dados, oiDAV, {{52, 0, 0}}, passos());
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_TRUE(hook->texts().isEmpty());

    // No cancels the import: its lines go, the line the invoice had stays, nothing closes.
    chamadas.clear();
    // Of the 5 in stock 2 are reserved, which leaves 3 free; DAV 50 wants 4, within the stock but
    // 1 into the reserve. That is why it is asked about and not refused.
    hook->answers = {tavil::platform::AnswerNo};
    const auto nao = ImportaDocumentos(conexao(), dados, oiDAV, {{50, 0, 0}}, passos());
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_TRUE(nao.importacaoCancelada);
    EXPECT_FALSE(nao.fechamento);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(texto(1, "ID_IDENTIFICADOR"), QStringLiteral("14"));
    // The three lots belong to the line of product 14. A cancelled import that cleared more than
    // its own rows would show here even if the line itself survived.
    EXPECT_EQ(dados.cdsLoteNFVenda.recordCount(), 3);
    EXPECT_FALSE(chamadas.contains(QStringLiteral("parcelas")));

    // Yes keeps the line.
    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    // The same DAV can be imported again because the cancelled attempt left none of its lines
    // behind; had one stayed, this call would end with the "já foi importado anteriormente"
    // message.
    const auto sim = ImportaDocumentos(conexao(), dados, oiDAV, {{50, 0, 0}}, passos());
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_EQ(sim.documentosTomados, 1);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 2);
    EXPECT_EQ(linha(2, "QTD_ITEM"), C("4"));
}

TEST_F(ImportacaoPreVendaOS, DAVLineAboveStockIsRefused)
{
    // With VENDAS_ESTOQUE_NEGATIVO at N, 6 units against 5 in stock are refused with a message and
    // no question. Only the line is dropped: the import goes on to DAV 52.
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{51, 0, 0}, {52, 0, 0}}, passos());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 11 - "
                                                        "CANETA\rQtd. estoque: 5,00\r\rQtd. DAV: 6,00\r\r"
                                                        "A importação desse item será cancelada.")});
    EXPECT_EQ(r.itensRecusados, 1);
    // A DAV counts as taken even when its only line was refused, so this number says nothing about
    // how many lines came in; itensRecusados has to be read beside it.
    EXPECT_EQ(r.documentosTomados, 2);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(texto(1, "ID_IDENTIFICADOR"), QStringLiteral("14"));
    // the numbers given stay used
    EXPECT_EQ(texto(1, "NUM_ITEM"), QStringLiteral("2"));
}

// Dismantling: 10 of product 13 are a percentage composition giving 20 % of product 11, so 2 more of it can be
// had; the DAV's 6 then pass against 5 + 2 and eat into the 2 reserved (the question names what dismantling
// gives).
TEST_F(ImportacaoPreVendaOS, DAVLineCoveredByDismantlingAsksTheReservation)
{
    // The composition tables are not among those SetUp prepares, so this test empties them before
    // use and again at the end. Rows left behind would make more of product 11 available to other
    // tests and change which lines they see refused.
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_EST_COMP_ITEM"), QStringLiteral("TB_EST_COMPOSICAO")});
    for (const char *sql :
         {"insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, CTRL_PERCENTUAL) "
          "values (1, 13, 'DESMONTE LAPIS', 'A', 'S')",
          "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (1, 11, 20)"}) {
        tavil::platform::db::Query q(conexao(), QString::fromUtf8(sql));
        q.execute();
    }
    hook->answers = {tavil::platform::AnswerYes};
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{51, 0, 0}}, passos());
    // Dismantling adds its own row to the question only when it gives something; the same question
    // in DAVLineEatingIntoReservedStockAsks has an empty line in that place.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Item: 11 - CANETA\rEstoque: 5,00\rDesmontar: 2,00\rQuantidade Reservada: "
                                         "2,00\rSaída nessa NF: 6,00\r\rDeseja dar sequência na venda do item?")});
    EXPECT_EQ(r.itensRecusados, 0);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(linha(1, "QTD_ITEM"), C("6"));

    // 8 more than stock and dismantling together: refused, the message naming both
    hook->clear();
    {
        // Raises the item of DAV 51 from 6 to 8, one more than the 5 + 2 that can be had, so the
        // line moves from a question to a refusal.
        tavil::platform::db::Query q(conexao(), QStringLiteral("update TB_PED_VENDA_ITEM set QTD_ITEM = 8 "
                                                               "where ID_ITEMPED = 511"));
        q.execute();
    }
    // A separate invoice, since `dados` already holds the 6 units of DAV 51 and would have the
    // repeat turned away as already imported before the stock was looked at.
    tavil::backoffice::sale::TDadosNFVenda outra;
    outra.NovaNota();
    const auto recusa = ImportaDocumentos(conexao(), outra, oiDAV, {{51, 0, 0}}, passos());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Quantidade insuficiente em estoque.\r\rItem: 11 - "
                                                        "CANETA\rQtd. estoque: 5,00\rQtd. Desmontar: 2,00\r"
                                                        "Qtd. DAV: 8,00\r\rA importação desse item será "
                                                        "cancelada.")});
    EXPECT_EQ(recusa.itensRecusados, 1);
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_EST_COMP_ITEM"), QStringLiteral("TB_EST_COMPOSICAO")});
}

TEST_F(ImportacaoPreVendaOS, AutomaticLotsByExpiry)
{
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{52, 0, 0}}, passos());
    EXPECT_EQ(r.documentosTomados, 1);
    ClientDataSet &lotes = dados.cdsLoteNFVenda;
    // An ASSERT, because the loop below indexes two arrays of three by the row it is on; with more
    // rows it would read past their end.
    ASSERT_EQ(lotes.recordCount(), 3);
    // The 7 units are spread from the earliest expiry on: L1 gives its 3, L2 has none but still
    // gets a row with 0, and the last lot takes all that remains, 7 - 3 - 0 = 4, although it holds
    // only 2. The quantities therefore add up to the line's even when the lots fall short.
    const int esperado[] = {3, 0, 4};
    const int ids[] = {141, 142, 143};
    int i = 0;
    for (lotes.first(); !lotes.eof(); lotes.next(), ++i) {
        EXPECT_EQ(lotes.fieldByName(QStringLiteral("ID_LOTE")).asInteger(), ids[i]);
        EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTIDADE")).asCurrency(), Currency(esperado[i]));
        EXPECT_EQ(lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).asCurrency(), Currency(esperado[i]));
        EXPECT_EQ(lotes.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
    }
}

TEST_F(ImportacaoPreVendaOS, FutureDeliveryQuantitiesBecomeLines)
{
    // SetUp gives product 11 no sale price, PIS code, NCM or reference. They are filled in here so
    // that the checks below can show that these values come from the product's record.
    for (const char *sql : {"update TB_ESTOQUE set PRC_VENDA = 12.5, CST_PIS = '01' where ID_ESTOQUE = 1",
                            "update TB_EST_PRODUTO set COD_NCM = '96081000', REFERENCIA = 'CAN-AZ' "
                            "where ID_IDENTIFICADOR = 11"}) {
        tavil::platform::db::Query q(conexao(), QString::fromUtf8(sql));
        q.execute();
    }
    // Three deliveries of which one becomes a line. The second keeps its default quantity and is
    // passed over; the third has a quantity and 10 in stock, so only the inactive status keeps it
    // out.
    std::vector<TLinhaEntregaFutura> entregas(3);
    entregas[0].ID_Identificador = 11;
    entregas[0].Descricao = QStringLiteral("CANETA - AZUL");
    entregas[0].Qtd_entregar = C("3");
    entregas[1].ID_Identificador = 14; // nothing to deliver now
    entregas[2].ID_Identificador = 13; // inactive product
    entregas[2].Qtd_entregar = C("1");
    // Returns the number of lines added, not of deliveries given. It takes no steps, so no
    // customer, tax or instalment call is involved.
    EXPECT_EQ(AdicionaEntregasNaNota(conexao(), dados, entregas), 1);
    ASSERT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    // The description comes from the delivery and not from the stock row, which says only
    // "CANETA".
    EXPECT_EQ(texto(1, "DESCRICAO"), QStringLiteral("CANETA - AZUL"));
    EXPECT_EQ(linha(1, "QTD_ITEM"), C("3"));
    EXPECT_EQ(linha(1, "VLR_UNIT"), C("12,50"));
    // The delivery carries no price here, so the product's is used: 3 × 12,50 = 37,50.
    EXPECT_EQ(linha(1, "VLR_TOTAL"), C("37,50"));
    EXPECT_EQ(linha(1, "VLR_TOTPROD"), C("37,50"));
    EXPECT_EQ(texto(1, "NCM"), QStringLiteral("96081000"));
    EXPECT_EQ(texto(1, "REFERENCIA"), QStringLiteral("CAN-AZ"));
    EXPECT_EQ(texto(1, "CST_PIS"), QStringLiteral("01"));
    EXPECT_EQ(texto(1, "UNI_MEDIDA"), QStringLiteral("CX"));
    EXPECT_EQ(texto(1, "CFOP"), QStringLiteral("5102"));
    EXPECT_EQ(texto(1, "INCLUIR_FATURA"), QStringLiteral("S"));
    EXPECT_EQ(texto(1, "STATUSGRAVACAO"), QStringLiteral("I"));
}

TEST_F(ImportacaoPreVendaOS, DAVObservationAndDeliveryAddress)
{
    TOpcoesImportacao opcoes;
    opcoes.ImportarObservacoes = true;
    // DAV 51 comes after DAV 50's 4 units: with its 6 the demand passes the stock, its only line is refused
    // and its observation stays out.
    const auto r = ImportaDocumentos(conexao(), dados, oiDAV, {{50, 0, 0}, {51, 0, 0}}, passos(), opcoes);
    EXPECT_EQ(r.documentosTomados, 2);
    EXPECT_EQ(r.itensRecusados, 1);
    EXPECT_EQ(dados.cdsNFV_Item.recordCount(), 1);
    EXPECT_EQ(cabecalho("INF_COMP_EDIT"), QStringLiteral("LIGAR ANTES"));
    // the last DAV marked has no delivery address
    EXPECT_EQ(r.enderecoEntrega, 0);

    // DAV 50 alone: its delivery address becomes the invoice's; without the option no observation.
    dados.NovaNota();
    // The new invoice opened above is needed for this repeat, as DAV 50's line would otherwise
    // still be there. The options are left at their defaults, which keeps "LIGAR ANTES" out.
    const auto so = ImportaDocumentos(conexao(), dados, oiDAV, {{50, 0, 0}}, passos());
    EXPECT_EQ(cabecalho("INF_COMP_EDIT"), QString());
    // The address is returned in the result and also written to the header, together with the flag
    // that marks it as a delivery address.
    EXPECT_EQ(so.enderecoEntrega, 3);
    EXPECT_EQ(cabecalho("ID_END_CMPL"), QStringLiteral("3"));
    EXPECT_EQ(cabecalho("ENDERECO_ENTREGA"), QStringLiteral("S"));
}

} // namespace
