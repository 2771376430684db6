// The recording of a closed point-of-sale sale on the test database: header, number and key, items with
// their tax rows, batches, serials and imported documents, payments, receivables and cash movements, all in
// one transaction that a failure leaves empty.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "gravacao_golden.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/access_key_check.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::EGravacaoVenda;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

// Fixture rows, checks and the recording share the test database's connection: SetUp hands this
// same object to the recording code as ConexaoPrincipal. A check that must see rows not yet
// committed goes through the recording's own transaction instead.
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Returns one value as text, so expectations are compared as strings. The number format depends on
// the SQL: a plain decimal column reads trimmed, as in "1.2" or "30", while a decimal joined with
// || inside the query keeps its column's scale, as in "2.5000" or "15.00". A query that finds no
// row reads as an empty string.
QString valor(const QString &sql)
{
    return Valor(conexao(), sql);
}

// Gives one string per row, the columns joined by '|' and a null written as <null>. Since the list
// is compared in order, a query that can return several rows needs its own order by.
QStringList linhas(const QString &sql)
{
    return Linhas(conexao(), sql);
}

class GravacaoNFCeTest : public ::testing::Test
{
protected:
    // Runs before each TEST_F. The connection is set first, then the sale's tables are emptied,
    // and the store is prepared last so that its rows survive the emptying. Rows a test adds to
    // other tables, and static values such as TEmitente::SIMPLES, are put back by the tests that
    // change them.
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables(TabelasDaVenda());
        PreparaLoja(conexao());
    }
};

// Records a sale in the order the steps depend on: GravaNFCe opens the recording and returns the
// sale's id and number, which the payment and financial steps need, and Confirma commits the three
// together. With confirma false the transaction is still open on return and the caller has to end
// it. The false given to GravaNFCe means a first launch, so discount and freight are spread over
// the items.
TDados_NF grava(TGravacaoVenda &f, bool confirma = true)
{
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    if (confirma)
        f.Confirma();
    return nf;
}

} // namespace

// The three-item sale of the store's road: 10,00 of discount and 10,00 of freight on 30,00, a batch, a
// serial, an imported order and a restaurant tab; every row written, the number and the key.
TEST_F(GravacaoNFCeTest, VendaDeTresItensGravaTudoNumaTransacao)
{
    // The order starts at status 1 and not delivered, and the tab below starts in use by pre-sale
    // 70. Both differ from the states expected after the recording (9 and 'S' for the order, 'L'
    // with nulls for the tab), so the checks prove that the sale changed them.
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS, ENTREGA) values "
                           "(40, 1, 'N') matching (ID_PEDIDO)"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA, STATUS, TIPO, "
                           "HORA_MOVIMENTO) values (5, 70, 'U', 'M', current_time) matching (ID_CARTAO)"));
    TGravacaoVenda f;
    PreencheVenda(f, 3, 1);
    // Discount and freight cancel out: 30 of items less 10 plus 10 is still 30, which is why the
    // payment below is 30. Neither amount divides evenly by three, so the leftover cent of each
    // spread can be seen in the item rows.
    f.Aberta.cabecalho.desconto = Currency(10);
    f.Aberta.cabecalho.frete = Currency(10);
    // Lot 1 starts with 10 units and this takes one, so the check below expects 9 left in TB_LOTE.
    Lote(f, 1, 1, Currency(1));
    Serial(f, 1, 2);
    // Besides changing the order's own row, an imported document leaves a reference in the
    // invoice's note text: order 40 becomes DAV0000000040 and pre-sale 70 becomes PV0000000070,
    // each number padded to ten digits and the pre-sale placed first.
    f.Aberta.importados.pedidos.push_back({40, Currency()});
    f.Aberta.importados.preVendas.push_back({70, QStringLiteral("M"), 5});
    Pagamento(f, 1, "30");

    const TDados_NF nf = grava(f);
    EXPECT_EQ(nf.NF_Numero, QStringLiteral("101"));
    EXPECT_EQ(nf.NF_Serie, QStringLiteral("1"));
    EXPECT_EQ(nf.NF_Modelo, QStringLiteral("65"));
    // The counter holds the next number to use, not the last one used: the sale took 101 and left
    // 102.
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("102"));
    const QString id = QString::number(nf.id_NFVenda);
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "select NF_NUMERO, NF_SERIE, NF_MODELO, ID_NATOPE, ID_FMAPGTO, ID_PARCELA, STATUS, "
                   "ENT_SAI, TIPO_FRETE, PROD_REV, DESCONTO_CONDICIONAL, SUBTRAI_ICMS_DESON, "
                   "IND_INTERMED, ID_INTERMED, IND_PRES, INF_COMP_EDIT from TB_NFVENDA where "
                   "ID_NFVENDA = ") +
               id),
        QStringList{QStringLiteral("101|1|65|2|2|2|E|1|9|N|N|S|0|<null>|1|;PV0000000070;DAV0000000040")});
    // 10,00 over three equal items is 3.33 each with one cent left over. The discount puts that
    // cent on the first item (3.34) and the freight puts it on the last (3.34), so both columns
    // still add up to 10. Item 1 is then worth 10 - 3.34 = 6.66 net, whose ICMS at 18 % is 1.1988,
    // recorded as 1.2; with its freight of 3.33 the PIS and COFINS base is 9.99.
    EXPECT_EQ(linhas(QStringLiteral(
                         "select NUM_ITEM, VLR_TOTAL, VLR_DESC, VLR_FRETE, CFOP, EST_BX from TB_NFV_ITEM "
                         "where ID_NFVENDA = %1 order by NUM_ITEM")
                         .arg(id)),
              (QStringList{QStringLiteral("1|10|3.34|3.33|5102|S"), QStringLiteral("2|10|3.33|3.33|5102|S"),
                           QStringLiteral("3|10|3.33|3.34|5102|S")}));
    // ICMS on the net value, 18 %; PIS and COFINS on net + freight.
    EXPECT_EQ(
        linhas(QStringLiteral(
                   "select i.NUM_ITEM, c.CST_ICMS, c.POR_BC_ICMS, c.VLR_BC_ICMS, c.VLR_ICMS, p.VLR_BC_PIS, "
                   "p.VLR_PIS, k.VLR_COFINS, f.POR_FCP from TB_NFV_ITEM i join TB_NFV_ITEM_ICMS c on "
                   "c.ID_NFVITEM = i.ID_NFVITEM join TB_NFV_ITEM_PIS p on p.ID_NFVITEM = i.ID_NFVITEM "
                   "join TB_NFV_ITEM_COFINS k on k.ID_NFVITEM = i.ID_NFVITEM join TB_NFV_ITEM_FCP f on "
                   "f.ID_NFVITEM = i.ID_NFVITEM where i.ID_NFVENDA = %1 order by i.NUM_ITEM")
                   .arg(id)),
        (QStringList{QStringLiteral("1|000|100|6.66|1.2|9.99|0.16|0.76|0"),
                     QStringLiteral("2|000|100|6.67|1.2|10|0.17|0.76|0"),
                     QStringLiteral("3|000|100|6.67|1.2|10.01|0.17|0.76|0")}));
    EXPECT_EQ(valor(QStringLiteral("select QTD_ATUAL from TB_LOTE where ID_LOTE = 1")), QStringLiteral("9"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_EST_SERIAL where ID_SERIAL = 1")),
              QStringLiteral("V"));
    // The lot's link row hangs from the item's id, not from the sale's, so the count joins through
    // TB_NFV_ITEM and also proves that the lot went to item 1.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select count(*) from TB_NFV_LOTE l join TB_NFV_ITEM i on i.ID_NFVITEM = l.ID_NFVITEM "
                  "where i.NUM_ITEM = 1 and i.ID_NFVENDA = ") +
              id),
        QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select ID_STATUS || ENTREGA from TB_PEDIDO_VENDA where ID_PEDIDO = 40")),
              QStringLiteral("9S"));
    EXPECT_EQ(linhas(QStringLiteral(
                  "select STATUS, ID_PREVENDA, HORA_MOVIMENTO from TB_PREVENDA_CARTAO where ID_CARTAO = 5")),
              QStringList{QStringLiteral("L|<null>|<null>")});
    EXPECT_EQ(valor(QStringLiteral("select ID_PDV_MOV from TB_PDV_VENDA where ID_NFVENDA = ") + id),
              QStringLiteral("1"));
    // After the recording the open sale's items hold no lots or serials in memory: what was taken
    // now lives in the tables alone.
    for (const pos::TItemVendaPdv &i : f.Aberta.itens.linhas) {
        EXPECT_TRUE(i.lotes.empty());
        EXPECT_TRUE(i.seriais.empty());
    }

    // The key: state, year and month, emitter, model 65, series, number, emission type 1, check digit.
    const QString chave = valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = ") + id);
    // This has to be an ASSERT, because the checks that follow cut the key at fixed offsets and
    // would mean nothing on a shorter text.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QStringLiteral("35")));
    // The emitter starts at offset 6, after two digits of state and four of year and month, and
    // takes 14 digits. The month is given no check of its own here.
    EXPECT_EQ(chave.mid(6, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("65"));
    EXPECT_EQ(chave.mid(22, 3), QStringLiteral("001"));
    // Series and number are padded with zeros to fixed widths, three and nine digits, so series 1
    // is 001 and number 101 is 000000101. Without the padding the later fields would shift and the
    // check digit would be computed over the wrong text.
    EXPECT_EQ(chave.mid(25, 9), QStringLiteral("000000101"));
    EXPECT_EQ(chave.mid(34, 1), QStringLiteral("1"));
    EXPECT_TRUE(shared::ValidaChaveAcesso(chave)) << chave.toStdString();
    // Joining a null with || makes the whole result null, so the status needs the coalesce. "11-"
    // reads as type 1, environment 1 and no status recorded yet.
    EXPECT_EQ(valor(QStringLiteral(
                        "select TIPO || AMBIENTE || coalesce(STATUS, '-') from TB_NFE where ID_NFVENDA = ") +
                    id),
              QStringLiteral("11-"));
    // Every row written, with the imported order and the freed tab.
    EXPECT_EQ(
        ConfereGolden(QStringLiteral("venda_tres_itens"),
                      DumpDaVenda(conexao(), nf.id_NFVenda,
                                  {QStringLiteral("select * from TB_PEDIDO_VENDA where ID_PEDIDO = 40"),
                                   QStringLiteral("select * from TB_PREVENDA_CARTAO where ID_CARTAO = 5")})),
        QString());
}

TEST_F(GravacaoNFCeTest, ContingenciaAbertaDaTipoDeEmissaoNove)
{
    // A contingency counts as open while its DT_HR_SAIDA is null, and this insert leaves that
    // column out. The open row alone is what the recording has to notice: nothing is set on the
    // sale itself.
    Executa(conexao(),
            QStringLiteral(
                "insert into TB_NFCE_CONTING (MOTIVO, ID_FUNCIONARIO, SERIAL_HD) values ('teste', 0, '')"));
    TGravacaoVenda f;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    const TDados_NF nf = grava(f);
    // Closes the contingency once the sale is recorded, so the open row does not linger. The key
    // was composed and stored during the recording, so closing it now does not change the emission
    // type read below.
    Executa(conexao(),
            QStringLiteral(
                "update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp where DT_HR_SAIDA is null"));
    const QString chave =
        valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(nf.id_NFVenda));
    // Offset 34 is the emission type, which is 1 in the sale recorded outside contingency. The
    // check digit covers this position too, hence the second check on the whole key.
    EXPECT_EQ(chave.mid(34, 1), QStringLiteral("9"));
    EXPECT_TRUE(shared::ValidaChaveAcesso(chave));
}

// A relaunch after switching to contingency finds the items spread already.
TEST_F(GravacaoNFCeTest, RelancamentoNaoRateiaDeNovo)
{
    TGravacaoVenda f;
    PreencheVenda(f, 3);
    f.Aberta.cabecalho.desconto = Currency(10);
    // Spreads the discount by hand, which leaves the items as a first launch would have left them:
    // 10 already divided among the three while the header still says 10.
    f.RateiaDesconto();
    Pagamento(f, 1, "20");
    // The true marks a relaunch, so the spread is skipped. A second one would be counted on top of
    // the discount the items already hold, and their sum would no longer be the header's 10.
    // Payment is 30 - 10 = 20.
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), true);
    f.Confirma();
    EXPECT_EQ(
        valor(
            QStringLiteral("select sum(VLR_DESC) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
        QStringLiteral("10"));
}

TEST_F(GravacaoNFCeTest, HomologacaoNumeraPeloParametroNaSerie99)
{
    // Environment 2 takes its numbers from a parameter instead of the TB_NFVENDA_GEN_ID row and
    // records under series 99. The asserts stop the test if a parameter could not be written,
    // since the sale would then be numbered by the other path.
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"), QString()));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_PROXNF_HOMOLOGACAO"),
                                        QStringLiteral("7"), QString()));
    // Number 7 is taken by an invoice of another series and another model, yet the sale still
    // moves on to 8. In this environment a number counts as used whatever series or model holds
    // it.
    Executa(conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO) values "
                           "(next value for GEN_TB_NFVENDA_ID, 7, '5', '55')"));
    TGravacaoVenda f;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    const TDados_NF nf = grava(f);
    EXPECT_EQ(nf.NF_Serie, QStringLiteral("99"));
    EXPECT_EQ(nf.NF_Numero, QStringLiteral("8"));
    // The parameter ends one past the number actually used, 9 after 8, and not one past its
    // starting value of 7.
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE_PROXNF_HOMOLOGACAO")), QStringLiteral("9"));
    EXPECT_EQ(valor(QStringLiteral("select AMBIENTE from TB_NFE where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
              QStringLiteral("2"));
}

TEST_F(GravacaoNFCeTest, NumeroJaGravadoNaSerieEhPulado)
{
    // The counter stands at 101 and this row already holds 101 in the same series and model. The
    // recording has to step over it to 102 and then leave the counter at 103, or the next sale
    // would try a used number again.
    Executa(conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO) values "
                           "(next value for GEN_TB_NFVENDA_ID, 101, '1', '65')"));
    TGravacaoVenda f;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    EXPECT_EQ(grava(f).NF_Numero, QStringLiteral("102"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("103"));
}

TEST_F(GravacaoNFCeTest, CaixaFechadoPorOutroTerminalNaoDeixaNada)
{
    // Closes the till movement directly in the table, as another terminal would do it, so the
    // recording can learn of it only by reading the row.
    Executa(
        conexao(),
        QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = current_timestamp where ID_PDV_MOV = 1"));
    TGravacaoVenda f;
    PreencheVenda(f, 2, 1);
    Pagamento(f, 1, "20");
    try {
        f.GravaNFCe(QStringLiteral("NFCE"), false);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test,
        // so the catch below does not hide it.
        FAIL() << "gravou com o caixa fechado";
    } catch (const EGravacaoVenda &e) {
        // The message is compared as it was raised, with its [n] mark still in the text.
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Esse caixa foi fechado por outro terminal.[n]Reabra o caixa em outro "
                                 "terminal para encerrar esta venda ou cancele este lançamento."));
    }
    // The failure itself must end the transaction: no Desfaz is called here. The counter still at
    // 101 shows that a refused sale uses up no number and so leaves no gap in the series.
    EXPECT_FALSE(f.GravacaoAberta());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFE")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = '65'")),
              QStringLiteral("101"));
}

TEST_F(GravacaoNFCeTest, RegravacaoDeVendaInexistenteLevantaEmVezDeGravarVazio)
{
    TGravacaoVenda f;
    PreencheVenda(f, 1);
    // A sale that already carries an id is recorded over its existing row. No row has this id, and
    // an update that touches nothing raises no error by itself, so the recording has to notice it
    // and throw rather than carry on with an empty sale.
    f.Aberta.cabecalho.idNFVenda = 999999;
    EXPECT_THROW(f.GravaNFCe(QStringLiteral("NFCE"), false), EGravacaoVenda);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("0"));
}

TEST_F(GravacaoNFCeTest, CFeGravaTbSatNaSerie1Modelo59ComNumeroTavilStore)
{
    TGravacaoVenda f;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    // The same method records this kind of document: the text chooses model 59 and a TB_SAT row in
    // place of model 65 and a TB_NFE row, which is why the TB_NFE count below must stay at zero.
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("SAT"), false);
    f.Confirma();
    EXPECT_EQ(nf.NF_Modelo, QStringLiteral("59"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_SAT where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFE")), QStringLiteral("0"));
    // The note text of this model carries a number of its own, padded to six digits, where the
    // other model's note lists the imported documents.
    EXPECT_EQ(
        valor(
            QStringLiteral("select INF_COMP_EDIT from TB_NFVENDA where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
        QStringLiteral("Número Tavil Store: 000001"));
}

// The header's payment-form columns and the consumer name, as a table.
TEST_F(GravacaoNFCeTest, FormaDePagamentoDoCabecalhoENomeDoConsumidor)
{
    // Each case gives the payment forms in the order they are added and the consumer fields typed,
    // with the two texts the tables must then hold. An empty consumidor means that no name row is
    // written.
    struct Caso
    {
        std::vector<int> formas;
        QString nome, email;
        QString cabecalho; // ID_NATOPE|ID_FMAPGTO|ID_PARCELA
        QString consumidor;
    };
    // With forms 5 and 3 together the header follows 5 and takes the sale's instalment plan, 9,
    // which the other cases carry as well but do not show. An e-mail without a name still writes a
    // row, under the name CONSUMIDOR; a name without an e-mail writes one too; with both blank
    // there is no row.
    const std::vector<Caso> casos = {
        {{5, 3}, {}, {}, QStringLiteral("1|3|9"), {}},
        {{3}, {}, QStringLiteral("a@b.c"), QStringLiteral("1|4|4"), QStringLiteral("CONSUMIDOR|a@b.c")},
        {{4}, QStringLiteral("Ana"), {}, QStringLiteral("1|4|3"), QStringLiteral("Ana|")},
        {{1}, {}, {}, QStringLiteral("2|2|2"), {}},
    };
    for (const Caso &c : casos) {
        TGravacaoVenda f;
        PreencheVenda(f, 1);
        f.Aberta.cabecalho.idParcelamento = 9;
        f.Aberta.cliente.nome = c.nome;
        f.Aberta.cliente.email = c.email;
        // The amounts do not have to close the sale, since the payment and financial steps are not
        // run here: just the form ids matter to the header's columns.
        for (int forma : c.formas)
            Pagamento(f, forma, "1");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.Confirma();
        // The cases record into the same tables one after the other with no emptying in between,
        // so each check has to filter by its own sale's id.
        const QString id = QString::number(nf.id_NFVenda);
        EXPECT_EQ(
            valor(QStringLiteral("select ID_NATOPE || '|' || ID_FMAPGTO || '|' || ID_PARCELA from TB_NFVENDA "
                                 "where ID_NFVENDA = ") +
                  id),
            c.cabecalho);
        EXPECT_EQ(
            valor(QStringLiteral(
                      "select NOME || '|' || coalesce(EMAIL, '') from TB_NFVENDA_NOME where ID_NFVENDA = ") +
                  id),
            c.consumidor);
    }
}

// The consumer typed on the sale is written from the sale's value and reads back as that value, inside the
// recording's transaction and once it is committed; a sale whose consumer was left blank has none.
TEST_F(GravacaoNFCeTest, OConsumidorDigitadoVoltaComoFoiGravado)
{
    for (const bool nomeado : {true, false}) {
        SCOPED_TRACE(nomeado);
        TGravacaoVenda f;
        PreencheVenda(f, 1);
        if (nomeado) {
            f.Aberta.cliente.cpfCnpj = QStringLiteral("123.456.789-09");
            f.Aberta.cliente.email = QStringLiteral("bia@exemplo.com");
        }
        Pagamento(f, 1, "1");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        // Stays empty for the blank consumer, so the comparison tells a consumer that is absent
        // from one that is present with empty fields. The named case leaves the name blank on
        // purpose and expects CONSUMIDOR in its place.
        std::optional<pos::TConsumidorVendaPdv> esperado;
        if (nomeado)
            esperado =
                pos::TConsumidorVendaPdv{QStringLiteral("CONSUMIDOR"), QStringLiteral("123.456.789-09"),
                                         QStringLiteral("bia@exemplo.com"), 0};
        // Reads through the recording's own transaction, because rows not yet committed can be
        // seen only there. It has to come before Confirma, which ends that transaction.
        const std::optional<pos::TDadosVendaPdv> naTransacao =
            pos::LeVenda(f.TransactionGravacao(), nf.id_NFVenda);
        ASSERT_TRUE(naTransacao.has_value());
        EXPECT_EQ(naTransacao->consumidor, esperado);
        f.Confirma();
        const std::optional<pos::TDadosVendaPdv> gravada = pos::LeVenda(conexao(), nf.id_NFVenda);
        ASSERT_TRUE(gravada.has_value());
        // Compares the complete sale, not just the consumer: the commit must not change anything
        // that was readable inside the transaction.
        EXPECT_EQ(*gravada, *naTransacao);
    }
}

// The tax rows of an item, case by case.
TEST_F(GravacaoNFCeTest, ImpostosDoItemComoTabela)
{
    // Two rules used by the cases: T61 reduces the ICMS base to 61.11 % and F02 gives a rate of 2
    // for the FCP. The matching clause lets the statement run again on a database that already has
    // them.
    Executa(conexao(),
            QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, BASE_ICMS, BASE_ICMS_ST, UF_SP) values "
                           "('T61', 61.11, 100, 18) matching (ID_CTI)"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, BASE_ICMS, BASE_ICMS_ST, UF_SP) values "
                           "('F02', 100, 100, 2) matching (ID_CTI)"));
    // A case changes one item, sets parameters and names the expected row. In esperado a 0 means
    // that the tax row exists with zero in it, while '-' means that no value was found for that
    // tax; the two are different results and must not be swapped.
    struct Caso
    {
        const char *nome;
        std::function<void(TGravacaoVenda &)> ajusta;
        QStringList parametros; // key=value
        bool simples = false;
        QString esperado; // CFOP|VLR_BC_ICMS|FCP row|PIS base|COFINS base|ISS base
    };
    // The written return type matters: without it the lambda would return a copy of the item, and
    // the changes made by the cases would never reach the sale.
    const auto item = [](TGravacaoVenda &f) -> pos::TItemVendaPdv & { return Item(f, 1); };
    // The item is worth 10, so the bases can be worked out by eye. A discount of 1 leaves 9; a
    // conditional one leaves the ICMS base at 10 but still lowers PIS and COFINS to 9. Freight of
    // 1 in the base gives 11, rule T61 gives 10 x 61.11 % = 6.11, and F02 gives an FCP of 10 x 2 %
    // = 0.2.
    const std::vector<Caso> casos = {
        {"sem CFOP: 5102",
         [&](TGravacaoVenda &f) { item(f).descontoItem = Currency(1); },
         {},
         false,
         QStringLiteral("5102|9|0|9|9|-")},
        {"serviço sem CFOP: 5933, ISS",
         [&](TGravacaoVenda &f) {
             // Item type 9 makes the line a service: with no CFOP given it takes 5933 instead of
             // 5102, has no ICMS or FCP row and gets an ISS row, here on 100 % of the 10.
             item(f).aberto.idTipoItem = 9;
             item(f).aberto.aliquotaIss = Currency(5);
             item(f).aberto.baseIss = Currency(100);
         },
         {},
         false,
         QStringLiteral("5933|-|-|10|10|10")},
        {"desconto condicional",
         [&](TGravacaoVenda &f) { item(f).descontoItem = Currency(1); },
         {QStringLiteral("NFV_DESCONTO_CONDICIONAL=S")},
         false,
         QStringLiteral("5102|10|0|9|9|-")},
        {"desconto da promoção e o próprio saem das bases",
         [&](TGravacaoVenda &f) {
             // The two discounts add up: 10 - 0.5 - 0.5 = 9. Splitting the 1 in halves shows that
             // neither is ignored, since leaving one out would give 9.5.
             item(f).descontoItem = Dinheiro("0.5");
             item(f).descontoPromocao = Dinheiro("0.5");
         },
         {},
         false,
         QStringLiteral("5102|9|0|9|9|-")},
        {"desconto da promoção condicional fica na base do ICMS",
         [&](TGravacaoVenda &f) { item(f).descontoPromocao = Currency(1); },
         {QStringLiteral("NFV_DESCONTO_CONDICIONAL=S")},
         false,
         QStringLiteral("5102|10|0|9|9|-")},
        {"serviço com desconto da promoção",
         [&](TGravacaoVenda &f) {
             // On a service the promotion's discount lowers the ISS base as well as those of PIS
             // and COFINS: 10 - 1 = 9 in all three.
             item(f).aberto.idTipoItem = 9;
             item(f).aberto.aliquotaIss = Currency(5);
             item(f).aberto.baseIss = Currency(100);
             item(f).descontoPromocao = Currency(1);
         },
         {},
         false,
         QStringLiteral("5933|-|-|9|9|9")},
        {"frete na base",
         [&](TGravacaoVenda &f) { item(f).frete = Currency(1); },
         {QStringLiteral("BASE_FRETE=S")},
         false,
         QStringLiteral("5102|11|0|11|11|-")},
        {"base reduzida 61,11",
         [&](TGravacaoVenda &f) { item(f).aberto.ctiCfe = QStringLiteral("T61"); },
         {},
         false,
         QStringLiteral("5102|6.11|0|10|10|-")},
        {"CST 05 zera PIS e COFINS",
         [&](TGravacaoVenda &f) { item(f).aberto.cstPis = QStringLiteral("05"); },
         {QStringLiteral("NFCE_ZERAR_BC_PIS_COFINS_05=S")},
         false,
         QStringLiteral("5102|10|0|0|0|-")},
        {"Simples CSOSN 102 sem FCP",
         [&](TGravacaoVenda &f) { item(f).csosn = QStringLiteral("102"); },
         {},
         true,
         QStringLiteral("5102|10|-|10|10|-")},
        {"Simples CSOSN 900 com FCP",
         [&](TGravacaoVenda &f) { item(f).csosn = QStringLiteral("900"); },
         {},
         true,
         QStringLiteral("5102|10|0|10|10|-")},
        {"CST 060: FCP de zeros",
         [&](TGravacaoVenda &f) { item(f).aberto.cst = QStringLiteral("060"); },
         {},
         false,
         QStringLiteral("5102|10|0|10|10|-")},
        {"FCP da regra F02",
         [&](TGravacaoVenda &f) { item(f).aberto.ctiFcp = QStringLiteral("F02"); },
         {},
         false,
         QStringLiteral("5102|10|0.2|10|10|-")},
        {"sem CST de PIS e COFINS",
         [&](TGravacaoVenda &f) {
             // Without the two codes the PIS and COFINS rows are missing altogether. In the CST 05
             // case above they exist, with a base of zero.
             item(f).aberto.cstPis = QString();
             item(f).aberto.cstCofins = QString();
         },
         {},
         false,
         QStringLiteral("5102|10|0|-|-|-")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Parameters live in the database and outlast a case, so all three go back to N before the
        // case sets its own. The last case sets none, which leaves them at N when the loop ends.
        for (const char *k : {"NFV_DESCONTO_CONDICIONAL", "BASE_FRETE", "NFCE_ZERAR_BC_PIS_COFINS_05"})
            ASSERT_FALSE(
                shared::GravaParametro(conexao(), QString::fromLatin1(k), QStringLiteral("N"), QString()));
        // The text is split at its first '=': the key comes before it and the value is everything
        // after it.
        for (const QString &p : c.parametros)
            ASSERT_FALSE(shared::GravaParametro(conexao(), p.section(QLatin1Char('='), 0, 0),
                                                p.section(QLatin1Char('='), 1), QString()));
        // A static flag, not a field of the sale, so it has to be set before the recording runs
        // and put back after the loop.
        pos::TEmitente::SIMPLES = c.simples;
        TGravacaoVenda f;
        PreencheVenda(f, 1);
        c.ajusta(f);
        Pagamento(f, 1, "10");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.Confirma();
        // The sale has a single item, so this subquery can stand where one value is needed. With a
        // second item the comparisons below would fail in the database. From here on the name item
        // is this text, not the lambda above.
        const QString item =
            QStringLiteral("(select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1)").arg(nf.id_NFVenda);
        // Turns an empty reading into '-', so that a missing row shows in the joined text and
        // cannot be mistaken for a zero.
        const auto ou = [](const QString &v) { return v.isEmpty() ? QStringLiteral("-") : v; };
        const QString obtido =
            valor(QStringLiteral("select CFOP from TB_NFV_ITEM where ID_NFVENDA = %1").arg(nf.id_NFVenda)) +
            QLatin1Char('|') +
            ou(valor(QStringLiteral("select VLR_BC_ICMS from TB_NFV_ITEM_ICMS where ID_NFVITEM = ") + item)) +
            QLatin1Char('|') +
            ou(valor(QStringLiteral("select VLR_FCP from TB_NFV_ITEM_FCP where ID_NFVITEM = ") + item)) +
            QLatin1Char('|') +
            ou(valor(QStringLiteral("select VLR_BC_PIS from TB_NFV_ITEM_PIS where ID_NFVITEM = ") + item)) +
            QLatin1Char('|') +
            ou(valor(QStringLiteral("select VLR_BC_COFINS from TB_NFV_ITEM_COFINS where ID_NFVITEM = ") +
                     item)) +
            QLatin1Char('|') +
            ou(valor(QStringLiteral("select VLR_BC_ISS from TB_NFV_ITEM_ISS where ID_NFVITEM = ") + item));
        EXPECT_EQ(obtido, c.esperado);
    }
    // The flag is static and would otherwise carry over into the tests that run after this one.
    pos::TEmitente::SIMPLES = false;
}

// A CST 60 line, whose ICMS was withheld earlier, is recorded with no ICMS of its own, and so is an exempt or
// untaxed line (CST 40, 41) of the normal regime, and a Simples line (CRT 1) of CSOSN 101, 102, 103, 300 or
// 400, whose ICMS the regime's single collection pays; the same line in CST 00 carries it, and so does a
// Simples line of CSOSN 900, whose document group carries the ICMS whatever its CST, and a Simples emitter's
// line when the documents go out in the normal regime's groups (CRT 3).
TEST_F(GravacaoNFCeTest, LinhaCST60GravadaSemICMSProprio)
{
    // Two switches describe the emitter and both take part: simples sets the static flag and crt
    // the stored parameter. They agree in all cases but the last, where a Simples emitter issues
    // under CRT 3. icms is the text expected in VLR_ICMS.
    struct Caso
    {
        const char *cst, *csosn;
        bool simples;
        const char *crt, *icms;
    };
    // The item is worth 10, so an ICMS that is due reads 10 x 18 % = 1.8. The pair 040 with CSOSN
    // 900 shows the CSOSN prevailing over an exempt CST, and the two 000 with 102 cases differ in
    // the CRT alone, which turns 0 into 1.8.
    for (const Caso &c : {Caso{"000", "", false, "3", "1.8"}, Caso{"060", "", false, "3", "0"},
                          Caso{"040", "", false, "3", "0"}, Caso{"041", "", false, "3", "0"},
                          Caso{"040", "900", true, "1", "1.8"}, Caso{"000", "900", true, "1", "1.8"},
                          Caso{"000", "101", true, "1", "0"}, Caso{"000", "102", true, "1", "0"},
                          Caso{"000", "103", true, "1", "0"}, Caso{"000", "300", true, "1", "0"},
                          Caso{"000", "400", true, "1", "0"}, Caso{"000", "102", true, "3", "1.8"}}) {
        SCOPED_TRACE(std::string(c.cst) + "/" + c.csosn + " CRT " + c.crt);
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"),
                                            QString::fromLatin1(c.crt), QString()));
        pos::TEmitente::SIMPLES = c.simples;
        TGravacaoVenda f;
        PreencheVenda(f, 1);
        Item(f, 1).aberto.cst = QString::fromLatin1(c.cst);
        Item(f, 1).csosn = QString::fromLatin1(c.csosn);
        // The rate is given in all cases, also where no ICMS is expected, so a zero comes from the
        // line's tax codes and not from a missing rate.
        Item(f, 1).aberto.aliquotaIcms = Currency(18);
        Pagamento(f, 1, "10");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.Confirma();
        EXPECT_EQ(valor(QStringLiteral("select VLR_ICMS from TB_NFV_ITEM_ICMS where ID_NFVITEM = (select "
                                       "ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1)")
                            .arg(nf.id_NFVenda)),
                  QString::fromLatin1(c.icms));
    }
    // The last case already left EMITENTE_CRT at 3, so the static flag is all that has to be put
    // back.
    pos::TEmitente::SIMPLES = false;
}

// A CST 60 line (a Simples line of CSOSN 500) keeps the ST withheld earlier as the product's last purchase
// with ST gives it, for the quantity sold, when the store takes it so on its invoices: 3 of the 10 units
// bought with 50,00 of base and 9,00 of ST withheld carry 15,00 and 2,70 at 18 %, which the sale's line
// view gives the documents and the sale's total leaves out. Without the setting, or on a CST 00 line, the
// line keeps none. (The purchase is the product's entry as the purchase's save records it.)
TEST_F(GravacaoNFCeTest, LinhaCST60GuardaASTRetidaDaUltimaCompra)
{
    // One purchase of 10 units of product 1, written as header, item and ST row under the same id,
    // 9601, so the clean-up at the end can find all three.
    Executa(conexao(), QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, DT_ENTRADA, HR_ENTRADA, STATUS) "
                                      "values (9601, '2026-01-05', '10:00:00', 'E')"));
    Executa(conexao(), QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, "
                                      "QTD_ITEM, UNI_MEDIDA) values (9601, 9601, 1, 10, 'UN')"));
    // The amounts stand in the two _RET columns, while the purchase's own ST columns are zero. The
    // 15,00 and 2,70 expected below can therefore have come only from the withheld values: 50 x
    // 3/10 and 9 x 3/10.
    Executa(conexao(), QStringLiteral("insert into TB_NFC_ITEM_ST (ID_NFCITEM, ALIQ_ST_DEST, VLR_BC_ICMS_ST, "
                                      "VLR_ST, VLR_BC_ICMS_ST_RET, VLR_ICMS_ST_RET) values (9601, 18, 0, 0, "
                                      "50, 9)"));
    struct Caso
    {
        const char *cst, *csosn;
        bool simples;
        const char *automatico, *esperado;
    };
    // The first two cases reach the same result by CST 060 and by CSOSN 500, the second with CST
    // 000 on the line. The last two each take away one condition, the setting or the line's code,
    // and expect nothing.
    for (const Caso &c :
         {Caso{"060", "", false, "S", "15.00|2.70|18.00"}, Caso{"000", "500", true, "S", "15.00|2.70|18.00"},
          Caso{"060", "", false, "N", "-"}, Caso{"000", "", false, "S", "-"}}) {
        SCOPED_TRACE(std::string(c.cst) + "/" + c.csosn + " " + c.automatico);
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT"),
                                            QString::fromLatin1(c.automatico), QString()));
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"),
                                            QString::fromLatin1(c.simples ? "1" : "3"), QString()));
        pos::TEmitente::SIMPLES = c.simples;
        TGravacaoVenda f;
        PreencheVenda(f, 1);
        Item(f, 1).aberto.cst = QString::fromLatin1(c.cst);
        Item(f, 1).csosn = QString::fromLatin1(c.csosn);
        // Quantity, subtotal and payment have to change together: 3 units at 10 make the 30 that
        // the header and the payment carry.
        Item(f, 1).quantidade = Currency(3);
        f.Aberta.cabecalho.subtotal = Currency(30);
        Pagamento(f, 1, "30");
        const TDados_NF nf = grava(f);
        const QString id = QString::number(nf.id_NFVenda);
        // A row with zero ST counts as none, hence the filter on VLR_ST. The casts fix two
        // decimals, because joining with || keeps each column's scale and the text is compared
        // literally.
        const QString st =
            valor(QStringLiteral("select cast(S.VLR_BC_ICMS_ST as numeric(18,2)) || '|' || "
                                 "cast(S.VLR_ST as numeric(18,2)) || '|' || cast(S.ALIQ_ST_DEST "
                                 "as numeric(18,2)) from TB_NFV_ITEM_ST S join TB_NFV_ITEM I on "
                                 "I.ID_NFVITEM = S.ID_NFVITEM where I.ID_NFVENDA = %1 and "
                                 "S.VLR_ST > 0")
                      .arg(id));
        EXPECT_EQ(st.isEmpty() ? QStringLiteral("-") : st, QString::fromLatin1(c.esperado));
        // For the cases that keep the ST, the line view must show the same three figures as the
        // table.
        if (QString::fromLatin1(c.esperado) != QLatin1String("-"))
            EXPECT_EQ(valor(QStringLiteral("select cast(VLR_BC_ICMS_ST as numeric(18,2)) || '|' || "
                                           "cast(VLR_ST as numeric(18,2)) || '|' || cast(ALIQ_ST_DEST as "
                                           "numeric(18,2)) from V_NFV_ITEM where ID_NFVENDA = %1")
                                .arg(id)),
                      QStringLiteral("15.00|2.70|18.00"));
        // The withheld ST was paid at the purchase, so the total stays at 30 and does not become
        // 32.70. It is checked in all four cases, with or without ST on the line.
        EXPECT_EQ(
            valor(QStringLiteral("select cast(TOT_NF as numeric(18,2)) from V_NFV where ID_NFVENDA = %1")
                      .arg(id)),
            QStringLiteral("30"));
    }
    pos::TEmitente::SIMPLES = false;
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT"),
                                        QStringLiteral("N"), QString()));
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"), QStringLiteral("3"), QString()));
    // These rows are deleted by hand, the dependent ones before those they refer to. If they
    // stayed, a later sale of product 1 could take its ST from this purchase.
    Executa(conexao(), QStringLiteral("delete from TB_NFC_ITEM_ST where ID_NFCITEM = 9601"));
    Executa(conexao(), QStringLiteral("delete from TB_NFC_ITEM where ID_NFCITEM = 9601"));
    Executa(conexao(), QStringLiteral("delete from TB_NFCOMPRA where ID_NFCOMPRA = 9601"));
}

// A plain TEST without the fixture, so it sets the main connection itself and finds the tables as
// earlier tests left them. The rule's columns all differ (61.11, 80, 18 and 20), so reading the
// wrong one would show.
TEST(ImpostosProduto, RegrasSemLinhaECodigosSemAliquota)
{
    auto &c = test::TestDatabase::instance().connection();
    shared::ConexaoPrincipal = &c;
    Executa(c, QStringLiteral(
                   "update or insert into TB_TAXA_UF (ID_CTI, BASE_ICMS, BASE_ICMS_ST, UF_SP, UF_RJ) values "
                   "('T61', 61.11, 80, 18, 20) matching (ID_CTI)"));
    // The state picks the rate's column: SP reads UF_SP and gives 18, where RJ would give 20.
    pos::nfce::TImpostosProduto i(&c, QString(), QStringLiteral("SP"));
    EXPECT_EQ(i.VerificaAliquota(QStringLiteral("T61"), false), Currency(18));
    // The two kinds of lookup differ in their fallback: a code that yields no rate gives zero,
    // while a base that is not found is 100, the full value with no reduction.
    EXPECT_EQ(i.VerificaAliquota(QStringLiteral("I01"), false), Currency());
    EXPECT_EQ(i.VerificaBaseICMS(QStringLiteral("T61")), Dinheiro("61.11"));
    EXPECT_EQ(i.VerificaBaseICMS(QStringLiteral("XYZ")), Currency(100));
    EXPECT_EQ(i.VerificaBaseICMS_ST(QStringLiteral("T61")), Currency(80));
    EXPECT_EQ(i.VerificaBaseICMS_ST(QStringLiteral("F61")), Currency(100));
    // A state outside the list never becomes a column name.
    pos::nfce::TImpostosProduto x(&c, QString(), QStringLiteral("SP; drop"));
    EXPECT_EQ(x.VerificaAliquota(QStringLiteral("T61"), false), Currency());
    // The same refusal seen from the check itself: two letters are not enough, the text has to be
    // a state. Above, the refused state makes T61 give zero although the rule exists.
    EXPECT_FALSE(pos::nfce::UFValida(QStringLiteral("XX")));
}

TEST_F(GravacaoNFCeTest, ComissaoLotesDeOutroItemEKitUmaVez)
{
    // The rate the seller's commission must come from. The sale below names employee 3 as its
    // seller, and both of its items are expected to carry 2.5.
    Executa(
        conexao(),
        QStringLiteral("update or insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) "
                       "values (3, 3, 2.5) matching (ID_FUNCIONARIO, ID_COMISSAO)"));
    TGravacaoVenda f;
    PreencheVenda(f, 2);
    f.Aberta.cabecalho.idVendedor = 3;
    // Both items belong to the same kit, so the sale must get one kit row and not one for each
    // item.
    for (pos::TItemVendaPdv &i : f.Aberta.itens.linhas)
        i.aberto.idKit = 8;
    Pagamento(f, 4, "20");
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.Confirma();
    // One commission row per item, two in all. Counting them and taking the lowest rate in one
    // query covers both; the rate keeps its four decimals because it is joined as text.
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) || '|' || min(POR_COMISSAO) from TB_NFV_ITEM_COMISSAO c join "
                             "TB_NFV_ITEM i on i.ID_NFVITEM = c.ID_NFVITEM where i.ID_NFVENDA = %1")
                  .arg(nf.id_NFVenda)),
        QStringLiteral("2|2.5000"));
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_NFVENDA_KIT where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
        QStringLiteral("1"));
    // A lot belongs to the item that takes it: no item of this sale takes lot 1.
    EXPECT_EQ(valor(QStringLiteral("select QTD_ATUAL from TB_LOTE where ID_LOTE = 1")), QStringLiteral("10"));
}

TEST_F(GravacaoNFCeTest, ItensDoBackupNoRelancamento)
{
    TGravacaoVenda f;
    PreencheVenda(f, 2);
    // Leaves the sale as a relaunch finds it: the items copied aside first, then the list emptied,
    // then the flag that tells the recording to take them from the copy. Clearing before copying
    // would lose them.
    Pagamento(f, 1, "20");
    // The sale screen cleared itself: the items are in the backup copy.
    f.Aberta.itensContingencia = f.Aberta.itens.linhas;
    f.Aberta.itens.linhas.clear();
    f.UtilizaBackupItens = true;
    // A rollback puts the flag and the empty item list back: the retry records the backup's items again.
    f.GravaNFCe(QStringLiteral("NFCE"), true);
    // Undoing has to restore the flag together with the empty list. If the flag stayed off, the
    // retry would look for its items in the empty list and record a sale without any.
    f.Desfaz();
    EXPECT_TRUE(f.UtilizaBackupItens);
    EXPECT_TRUE(f.Aberta.itens.vazia());
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), true);
    f.Confirma();
    // Once committed, the flag is off, so the next sale does not pick up this one's backup.
    EXPECT_FALSE(f.UtilizaBackupItens);
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
        QStringLiteral("2"));
}

// A recording undone puts the open sale's header back as it was when the recording started: what the
// recording set in it (the intermediary indicator told) and spread from it (the discount and the freight
// over the items) goes, and the sale recorded again from it writes the same header.
TEST_F(GravacaoNFCeTest, UmaGravacaoDesfeitaDevolveOCabecalhoComoEra)
{
    TGravacaoVenda f;
    PreencheVenda(f, 2, 1);
    // A reference into the open sale, so the values set here are what the recording sees. For the
    // same reason the copy to compare with is taken by value further down.
    pos::TCabecalhoVendaAberta &c = f.Aberta.cabecalho;
    c.idVendedor = 3;
    c.desconto = Currency(4);
    c.frete = Currency(2);
    c.troco = Currency(5);
    c.informacaoComplementar = QStringLiteral("Entregar à tarde");
    c.informacaoFixa = QStringLiteral("Trocas em até 30 dias");
    // Two items make 20, less 4 and plus 2 is 18; the customer hands over 23 and gets the 5 of
    // change set above.
    Pagamento(f, 1, "23");
    // Both copies are taken after the sale is complete and before the first recording, the moment
    // to which Desfaz has to return it.
    const pos::TCabecalhoVendaAberta cabecalhoAntes = f.Aberta.cabecalho;
    const pos::TVendaAberta antes = f.Aberta;

    TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    // These two checks prove that the recording did change the open sale. Without them, the
    // equality after Desfaz would also hold if nothing had ever been touched.
    EXPECT_EQ(f.Aberta.cabecalho.indicadorIntermediador, QStringLiteral("0"));
    EXPECT_NE(f.Aberta.itens, antes.itens); // the discount and the freight spread over the items
    f.Desfaz();
    EXPECT_EQ(f.Aberta.cabecalho, cabecalhoAntes);
    EXPECT_EQ(f.Aberta, antes);
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_NFVENDA where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
        QStringLiteral("0"));

    // The second recording starts from the restored sale and repeats all the steps, as the first
    // one left no rows behind. Its id replaces the earlier one in nf.
    nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->cabecalho.idVendedor, 3);
    EXPECT_EQ(lida->cabecalho.idPdv, 1);
    EXPECT_EQ(lida->cabecalho.troco, Currency(5));
    EXPECT_EQ(lida->cabecalho.indicadorIntermediador, QStringLiteral("0"));
    EXPECT_EQ(lida->cabecalho.informacaoFixa, QStringLiteral("Trocas em até 30 dias"));
    // Checked with contains because the recording can add text of its own around what was typed.
    EXPECT_TRUE(lida->cabecalho.informacaoComplementar.contains(QStringLiteral("Entregar à tarde")));
    // Still 4 after two recordings: a spread left over from the undone one would have made it
    // larger. The total is 20 - 4 + 2 = 18, and the amount paid is net of the change, 23 - 5 = 18.
    EXPECT_EQ(lida->TotalDescontos(), Currency(4));
    EXPECT_EQ(lida->TotalVenda(), Currency(18));
    EXPECT_EQ(lida->TotalPago(), Currency(18));
}

// Works on the form's memory alone and records nothing, so it needs the connection but not the
// fixture's emptied tables.
TEST(RecordingForm, NovoItemComecaSemComprovanteDeTrocaEFormasEmMemoria)
{
    shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    TGravacaoVenda f;
    EXPECT_FALSE(pos::TItemVendaPdv().comprovanteTroca);
    // With no payments yet, the questions must answer false rather than fail on an empty list.
    EXPECT_FALSE(f.TemFormaPagamento(1));
    EXPECT_FALSE(f.TemPagamentoAVista());
    // None of the forms 5, 3 and 4 counts as a payment at sight, alone or together; adding form 17
    // further down is what turns the answer to true.
    Pagamento(f, 5, "10");
    Pagamento(f, 3, "10");
    Pagamento(f, 4, "10", QStringLiteral("Débito"), QStringLiteral("04"));
    const pos::TVendaAberta antes = f.Aberta;
    EXPECT_FALSE(f.TemPagamentoAVista());
    EXPECT_EQ(f.Aberta, antes); // the question leaves the payments as they were
    EXPECT_TRUE(f.TemFormaPagamentoDescricao(QStringLiteral("Débito")));
    EXPECT_TRUE(f.TemFormaPagamentoID_NFCe(QStringLiteral("04")));
    EXPECT_FALSE(f.TemFormaPagamentoAdiant(3));
    Pagamento(f, 17, "1");
    EXPECT_TRUE(f.TemPagamentoAVista());
}

// The stock locations of an item: its link row and the location's quantity, in the recording transaction.
TEST_F(GravacaoNFCeTest, LocaisDeEstoqueDoItem)
{
    // Emptied by the test itself so that the product has one location row with a known quantity,
    // and the read by location below finds just that one.
    test::TestDatabase::instance().emptyTables(
        {"TB_NFV_ITEM_LOCAIS", "TB_EST_PRODUTO_LOCAIS_HIST", "TB_EST_PRODUTO_LOCAIS"});
    Executa(conexao(),
            QStringLiteral("update or insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) values (1, "
                           "'DEPÓSITO', 'A') matching (ID_LOCAL)"));
    Executa(
        conexao(),
        QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                       "QTD_LOCAL) values (1, 1, 1, 10)"));
    // The undone pass comes first on purpose: it must leave the 10 units untouched, so the
    // confirmed pass starts from the same 10 and ends at 8. In the other order the undone pass
    // would start from 8.
    for (bool confirma : {false, true}) {
        TGravacaoVenda f;
        PreencheVenda(f, 1);
        // The list holds shared pointers, so the test keeps its own hold on the entry and can look
        // at it after the recording has used it.
        auto e = std::make_shared<shared::TProdutoLocal>();
        e->idIdentificador = 1;
        e->idLocal = 1;
        e->qtdMovimentar = Currency(2);
        e->idVinculoAlteracao = 1;
        f.prodLocais->produtoLocais.push_back(e);
        Pagamento(f, 1, "10");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        if (confirma)
            f.Confirma();
        else
            f.Desfaz();
        // Undone, the location keeps its 10 units; confirmed, it has 10 - 2 = 8. The link row
        // below follows the same rule, since both are written in the recording's transaction.
        EXPECT_EQ(valor(QStringLiteral("select QTD_LOCAL from TB_EST_PRODUTO_LOCAIS where ID_LOCAL = 1")),
                  confirma ? QStringLiteral("8") : QStringLiteral("10"));
        EXPECT_EQ(valor(QStringLiteral(
                            "select count(*) from TB_NFV_ITEM_LOCAIS l join TB_NFV_ITEM i on i.ID_NFVITEM = "
                            "l.ID_NFVITEM where i.ID_NFVENDA = %1")
                            .arg(nf.id_NFVenda)),
                  confirma ? QStringLiteral("1") : QStringLiteral("0"));
        // The quantity changes in the table, not in the entry that asked for the move: its
        // qtdLocal stays at zero in both passes.
        EXPECT_EQ(e->qtdLocal, Currency());
    }
}
