/*
 * Checks the movement report, the stock card and the serial history of products and services
 * against rows written by plain SQL. The fixture's SetUp empties the tables it uses and seeds one
 * product with a small set of documents; a derived fixture adds a service, and some tests add rows
 * of their own. The tests then call the loaders and compare the rows read, or build a report and
 * search the text that GeraPdf returns. The expected quantities follow from the seeded ones, so
 * changing a seed changes balances, totals and printed strings in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "backoffice/reports/registrations/movement_report.h"
#include "report_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::testes::relatorios::Exec;
using tavil::testes::relatorios::GeraPdf;
using tavil::testes::relatorios::PreparaBase;

namespace {

// Hands out a reference to the connection held by the test database singleton, so the loaders and
// report builders called here work on that one connection and no test opens its own.
platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

// A product (key 501) with a purchase of 10 before March, and in March a purchase of 5, two authorised
// sales of 2 and 3, and a cancelled sale of 4; a serial sold in the first March sale.
class MovimentoItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        // The list runs from dependent tables to the ones they point to: serial links before
        // items, items before their documents, and documents and stock before clients and
        // suppliers. Fixed keys are inserted below, so rows left from an earlier test would clash
        // with them or enter the balances.
        tdb.emptyTables({"TB_NFV_SERIAL", "TB_NFC_SERIAL", "TB_EST_SERIAL", "TB_NFE", "TB_NFV_ITEM",
                         "TB_NFVENDA", "TB_NFC_ITEM", "TB_NFCOMPRA", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                         "TB_ESTOQUE", "TB_CLIENTE", "TB_FORNECEDOR", "TB_PARAMETRO"});
        Exec(
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, GRADE_SERIE, UNI_MEDIDA, PRC_VENDA) "
            "values (50, 'PARAFUSADEIRA', 0, 'S', 'UN', 199.9)");
        Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 50)");
        // This stored quantity is a separate figure that the inserts below do not update. It
        // equals 10 + 5 - 2 - 4 - 3, the total that also counts the cancelled sale, and the stock
        // card prints it as "Quantidade".
        Exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (501, 6)");
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (7, 'MARIA DA SILVA')");
        Exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (3, 'FERRAMENTAS SUL')");
        compra(1, 100, "2024-02-10", 10);
        compra(2, 101, "2024-03-02", 5);
        venda(11, 900, "2024-03-05", 2, "A", true);
        venda(12, 901, "2024-03-06", 4, "C", false);
        venda(13, 902, "2024-03-07", 3, "A", true);
        Exec("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (1, 501, "
             "'SN-0001', 'V')");
        Exec("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (2, 501, "
             "'SN-0002', 'A')");
        // Item 110 is the line of sale 11, because venda gives each item ten times the key of its
        // sale. That link is what leads from SN-0001 to note number 900.
        Exec("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (1, 110)");
    }
    // Inserts a purchase with a single line of product 501 from supplier 3. The one date serves as
    // both entry and issue date, since %3 stands twice in the statement.
    static void compra(int id, int numero, const char *data, int qtd)
    {
        Exec(
            QStringLiteral(
                "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, ID_FORNEC, DT_ENTRADA, DT_EMISSAO, STATUS) "
                "values (%1, %2, 3, '%3', '%3', 'F')")
                .arg(id)
                .arg(numero)
                .arg(QLatin1String(data)));
        // The item reuses the purchase's own key, so a test can reach the line later by the
        // purchase id, as the unit update on item 3 does. The total is 100 per unit, for example
        // 500 for the purchase of 5.
        Exec(QStringLiteral(
                 "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
                 "values (%1, %1, 501, %2, %3)")
                 .arg(id)
                 .arg(qtd)
                 .arg(qtd * 100));
    }
    // Inserts an outgoing sale of product 501 to client 7 with a single line, plus the
    // authorisation row when asked for. The key and the note number are separate arguments, and
    // reports mostly show the number: sale 11 appears as 900.
    static void venda(int id, int numero, const char *data, int qtd, const char *status, bool autorizada)
    {
        Exec(QStringLiteral(
                 "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, "
                 "DT_EMISSAO) values (%1, %2, '55', 7, '%3', 1, '%4')")
                 .arg(id)
                 .arg(numero)
                 .arg(QLatin1String(status), QLatin1String(data)));
        // The item key is the sale key times ten, so sale 14 owns item 140. Callers depend on this
        // rule when they change a line afterwards or attach a serial to it.
        Exec(QStringLiteral(
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
                 "VLR_TOTAL) values (%1, %2, 501, %3, 199.9, %4)")
                 .arg(id * 10)
                 .arg(id)
                 .arg(qtd)
                 .arg(qtd * 199.9));
        // The authorisation row takes the sale's id as its own key too, so a sale can be
        // authorised once at most. The cancelled sale 12 and the model 77 document are created
        // without one.
        if (autorizada)
            Exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, '100')")
                     .arg(id));
    }
};

// Follows the running balance through a whole month: opening 10, purchase 15, sale 13, cancelled
// sale still 13, last sale 10. The cancelled line stays in the list and is greyed, but it must not
// move the balance.
TEST_F(MovimentoItem, SaldoAnteriorCanceladaCinzaForaDoSaldoENoTotalGeral)
{
    const TMovimentosProduto m =
        CarregaMovimentos(Conexao(), 501, QDate(2024, 3, 1), QDate(2024, 3, 31), false, {});
    // Five lines are the opening balance plus the four March documents. The assertion stops the
    // test here on a mismatch, because the code below reads fixed positions of the list.
    ASSERT_EQ(m.regulares.size(), 5u);
    EXPECT_EQ(m.regulares[0].INDICE, 0);
    EXPECT_DOUBLE_EQ(m.regulares[0].QTD_ITEM_CONVERTIDA, 10);
    const auto linhas = LinhasMovimento(m.regulares, m.tipoNormal);
    // 10 + 5 - 2 (cancelled -4 skipped) - 3
    EXPECT_DOUBLE_EQ(linhas.back().saldo, 10);
    ASSERT_EQ(linhas[3].mov.STATUS, QStringLiteral("Cancelado"));
    EXPECT_TRUE(linhas[3].cinza);
    EXPECT_DOUBLE_EQ(linhas[3].saldo, linhas[2].saldo);
    EXPECT_FALSE(linhas[2].cinza);
    // Total geral counts the cancelled line and the opening balance: 10 + 5 - 2 - 4 - 3
    EXPECT_DOUBLE_EQ(TotalGeralMovimento(m.regulares, m.convertidas), 6);
}

// The period ends before the product's first document of 2024-02-10. The loader must still give an
// opening line, with quantity 0, instead of an empty list.
TEST_F(MovimentoItem, SemMovimentoAnteriorSaldoZero)
{
    const TMovimentosProduto m =
        CarregaMovimentos(Conexao(), 501, QDate(2024, 1, 1), QDate(2024, 1, 31), false, {});
    ASSERT_EQ(m.regulares.size(), 1u);
    EXPECT_EQ(m.regulares[0].INDICE, 0);
    EXPECT_DOUBLE_EQ(m.regulares[0].QTD_ITEM_CONVERTIDA, 0);
    // The flag holds even though no document falls in January or before it, so it must not be read
    // as "the period has movements".
    EXPECT_TRUE(m.possuiMovimentacao);
}

TEST_F(MovimentoItem, DocumentosDaConversaoVaoParaASecaoConvertida)
{
    TLimitesConversao limites;
    // The limit is compared with the purchase key, not the note number: the March purchase has key
    // 2 and number 101. Key 2 equal to limit 2 already counts as converted, so the bound is
    // inclusive. The sales have no limit set and stay regular, which leaves the opening line and
    // three sales, four in all.
    limites.nfCompra = 2;
    const TMovimentosProduto m =
        CarregaMovimentos(Conexao(), 501, QDate(2024, 3, 1), QDate(2024, 3, 31), false, limites);
    ASSERT_EQ(m.convertidas.size(), 1u);
    EXPECT_EQ(m.convertidas[0].TIPO, QStringLiteral("NF Compra"));
    EXPECT_EQ(m.regulares.size(), 4u);
}

TEST_F(MovimentoItem, PdfDoHistoricoEDaFicha)
{
    {
        platform::report::Report r;
        PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
        TOpcoesMovItem o;
        o.identificadores = {501};
        o.inicial = QDate(2024, 3, 1);
        o.final = QDate(2024, 3, 31);
        MontaRelatorioMovItem(r, Conexao(), o);
        const QString texto = GeraPdf(r, QStringLiteral("movimentacao_item"));
        EXPECT_TRUE(texto.contains(QStringLiteral("Movimentação do Item"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Saldo Anterior")));
        // The comma is the decimal mark, so this is ten and not ten thousand. It is the closing
        // balance without the cancelled sale, while the general total below subtracts its 4 as
        // well and gives 6.
        EXPECT_TRUE(texto.contains(QStringLiteral("Total movimentação: 10,000")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Total geral: 6,000")));
        EXPECT_TRUE(texto.contains(QStringLiteral("SN-0001")));
        // Only the cancelled sale has this quantity, so finding it shows that the line is printed
        // although the balance skips it.
        EXPECT_TRUE(texto.contains(QStringLiteral("-4,000")));
    }
    {
        platform::report::Report r;
        PreparaBase(r);
        TOpcoesMovItem o;
        o.identificadores = {501};
        // With the history switched off, the same builder produces the stock card. No period is
        // given to it or to PreparaBase, and the opening balance and the analysed period must be
        // absent from the text.
        o.historico = false;
        MontaRelatorioMovItem(r, Conexao(), o);
        const QString texto = GeraPdf(r, QStringLiteral("ficha_estoque"));
        EXPECT_TRUE(texto.contains(QStringLiteral("Ficha do Estoque")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Saldo Anterior")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Período analisado")));
    }
    EXPECT_EQ(ItensMovItem(false).size(), 2);
    EXPECT_EQ(ItensMovItem(true).size(), 3);
}

// Every kind of movement of product 501 on 15/03, with the units of the lines turned into the stock unit.
TEST_F(MovimentoItem, MovimentosDeTodasAsOrigensNaUnidadeDoEstoque)
{
    test::TestDatabase::instance().emptyTables({"TB_NFMANUAL_ITEM", "TB_NFMANUAL", "TB_EST_COMP_ITEM_USADO",
                                                "TB_EST_COMP_PRODUCAO", "TB_EST_FICHATECNICA",
                                                "TB_EST_SALDO_ALTERADO", "TB_CUPOM_ITEM", "TB_CUPOM"});
    // The unit table is not emptied, since it may hold other units; removing just these two codes
    // lets the inserts below run again on the same database.
    Exec("delete from TB_UNI_MEDIDA where UNIDADE in ('CXT12', 'PCT12')");
    Exec(
        "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) values ('CXT12', 0, 12, "
        "'CAIXA 12', 'A')");
    Exec(
        "insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) values ('PCT12', 1, 12, "
        "'PACOTE 12', 'A')");
    // Purchase of 2 boxes of 12; a sale of 12 in a unit that divides by 12.
    compra(3, 102, "2024-03-15", 2);
    // OPERACAO 0 multiplies by the factor, so 2 boxes become 2 * 12 = 24 stock units.
    Exec("update TB_NFC_ITEM set UNI_MEDIDA = 'CXT12' where ID_NFCITEM = 3");
    venda(14, 903, "2024-03-15", 12, "A", true);
    // OPERACAO 1 divides by the factor, so a quantity of 12 becomes 12 / 12 = 1 stock unit. The
    // unit price must go the other way, from 199.9 to 199.9 * 12, to keep the line's value.
    Exec("update TB_NFV_ITEM set UNI_MEDIDA = 'PCT12' where ID_NFVITEM = 140");
    // A document of model 77 of 1.
    venda(15, 0, "2024-03-15", 1, "A", false);
    // The helper writes model 55, so the model is changed afterwards. The document has no
    // authorisation row and its note number is 0, yet it must still lower the stock by 1, and the
    // report shows its key 15 in place of the number.
    Exec("update TB_NFVENDA set NF_MODELO = '77' where ID_NFVENDA = 15");
    // A manual invoice of 5, a production of 7 of the product and 2 of it used in another production.
    Exec("insert into TB_NFMANUAL (ID_NFMANUAL, NF_NUMERO, DT_EMISSAO, ID_CLIENTE, STATUS) values (1, 77, "
         "'2024-03-15', 7, 'A')");
    Exec("insert into TB_NFMANUAL_ITEM (ID_MANITEM, ID_NFMANUAL, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
         "VLR_TOTAL) "
         "values (1, 1, 501, 5, 199.9, 999.5)");
    Exec("insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_IDENTIFICADOR, QT_COMPPRO, DT_COMPPRO, GERADO) "
         "values "
         "(31, 501, 7, '2024-03-15', 'S')");
    Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA) values (70, 'KIT OFICINA', "
         "0, "
         "'UN')");
    // Key 701 belongs to stock 70. The production and the coupon below refer to 701 while the
    // technical sheet refers to 70, so this row is what joins them.
    Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (701, 70)");
    Exec("insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_IDENTIFICADOR, QT_COMPPRO, DT_COMPPRO, GERADO) "
         "values "
         "(32, 701, 1, '2024-03-15', 'S')");
    // Product 501 is a component here: production 32 makes 701, and this row takes 2 of 501 out of
    // stock. It gives a second "Composicao" line, with the opposite sign to production 31.
    Exec(
        "insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, QTD_ITEM, DT_BAIXA) "
        "values (1, 32, 501, 2, '2024-03-15')");
    // Product 70 uses half a unit of 501 on its technical sheet; a coupon sells 4 of it.
    Exec("insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD) values (70, 501, 0.5)");
    Exec("insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL) values (40, 7, '2024-03-15', "
         "'N')");
    // The coupon never names product 501. Its 4 units of 701 at half a unit of 501 each give the
    // "Ficha Tec." movement of 4 * 0.5 = 2 out.
    Exec("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
         "values "
         "(400, 40, 701, 4, 30, 'N')");
    // The quantity changed by hand from 6 to 9, and a change of the average cost only.
    Exec("insert into TB_EST_SALDO_ALTERADO (ID, ID_IDENTIFICADOR, SALDO_ANTIGO, SALDO_NOVO, DATA) values "
         "(1, 501, "
         "6, 9, '2024-03-15 16:00:00')");
    Exec("insert into TB_EST_SALDO_ALTERADO (ID, ID_IDENTIFICADOR, SALDO_ANTIGO, SALDO_NOVO, DATA) values "
         "(2, 501, "
         "9, 9, '2024-03-15 16:30:00')");

    // The period is one day, used as both start and end. The manual change is stamped 16:00 on
    // that day, so the end date has to cover the whole day and not stop at midnight.
    const TMovimentosProduto m =
        CarregaMovimentos(Conexao(), 501, QDate(2024, 3, 15), QDate(2024, 3, 15), false, {});
    struct Caso
    {
        const char *tipo;
        double quantidade; // in the stock unit
    };
    const std::vector<Caso> casos = {{"NF Compra", 24},  {"NF Venda", -1},  {"Doc. MEI", -1},
                                     {"NF Manual", -5},  {"Composicao", 7}, {"Composicao", -2},
                                     {"Ficha Tec.", -2}, {"Alteracao", 3}};
    // Works on a copy without the opening balance at index 0, because the loop below removes lines
    // as it matches them.
    std::vector<TMovimentoItem> lidas(m.regulares.begin() + 1, m.regulares.end());
    // Equal sizes matter as much as the matches: an extra line, such as one for the change that
    // leaves the quantity at 9, fails here.
    ASSERT_EQ(lidas.size(), casos.size());
    for (const Caso &c : casos) {
        // The type alone is not enough to find a line, as "Composicao" occurs with 7 and with -2.
        // The quantity is compared with a small tolerance because unit conversion works on
        // floating point values.
        const auto it = std::find_if(lidas.begin(), lidas.end(), [&](const TMovimentoItem &l) {
            return l.TIPO == QLatin1String(c.tipo) && std::abs(l.QTD_ITEM_CONVERTIDA - c.quantidade) < 1e-9;
        });
        ASSERT_NE(it, lidas.end()) << c.tipo << " " << c.quantidade;
        if (QLatin1String(c.tipo) == QLatin1String("NF Venda"))
            EXPECT_NEAR(it->VLR_UNIT_CONVERTIDO, 199.9 * 12, 1e-6);
        // Each line can satisfy a single case, so together with the size check the match is one to
        // one. The iterator is invalid after this, which is why the price is checked first.
        lidas.erase(it);
    }
    // The opening balance on 15/03 holds every valid movement before it: 10 + 5 - 2 - 3.
    EXPECT_DOUBLE_EQ(m.regulares[0].QTD_ITEM_CONVERTIDA, 10);

    platform::report::Report r;
    PreparaBase(r, QDate(2024, 3, 15), QDate(2024, 3, 15));
    TOpcoesMovItem o;
    o.identificadores = {501};
    o.inicial = o.final = QDate(2024, 3, 15);
    MontaRelatorioMovItem(r, Conexao(), o);
    const QString texto = GeraPdf(r, QStringLiteral("movimentacao_item_origens"));
    // The closing balance adds up as 10 + 24 - 1 - 1 - 5 + 7 - 2 - 2 + 3 = 33. The technical sheet
    // line carries the name of the coupon's client, and a manual increase is printed with a plus
    // sign.
    for (const char *esperado :
         {"NF Manual MARIA DA SILVA -5,000", "Ficha Tec. MARIA DA SILVA -2,000",
          "15 Doc. MEI MARIA DA SILVA -1,000", "15/03/2024 Alteracao +3,000", "Total movimentação: 33,000"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// A grid product (stock 60) with a black/P grade of 4, a black/M grade of 2 (inactive), its taxes, dollar
// price, registration date and notes; a managerial sale of it not yet issued.
TEST_F(MovimentoItem, FichaComGradesImpostosObservacoesENotasGerenciais)
{
    test::TestDatabase::instance().emptyTables(
        {"TB_EST_GRADE", "TB_EST_PROD_NIVEL1", "TB_EST_PROD_NIVEL2", "TB_GR_CONVERTIDO"});
    Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, GRADE_SERIE, UNI_MEDIDA, PIS, CST_PIS, "
         "COFINS, CST_COFINS, PRC_DOLAR, DT_CADAST, OBSERVACAO) values (60, 'CAMISETA POLO', 0, 'G', 'UN', "
         "1.65, "
         "'01', 7.6, '01', 12.5, '2023-11-04', 'LAVAR A MAO')");
    Exec("insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO) values (1, 'PRETO')");
    Exec("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (1, 'P')");
    Exec("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO) values (2, 'M')");
    // Both grades share stock 60, and 602 is the inactive one. The card is requested for 601 alone
    // but must list both, giving the total 4 + 2 = 6.
    for (int id : {601, 602}) {
        Exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, 60)")
                 .arg(id));
        Exec(QStringLiteral("insert into TB_EST_GRADE (ID_IDENTIFICADOR, STATUS) values (%1, '%2')")
                 .arg(id)
                 .arg(id == 601 ? QLatin1String("A") : QLatin1String("I")));
    }
    Exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, ID_NIVEL1, ID_NIVEL2, IPI, CST_IPI, IAT, "
         "IPPT, "
         "MVA, COD_NCM, CST, CSOSN) values (601, 4, 1, 1, 5, '50', 'A', 'T', 35, '61051000', '000', '102')");
    Exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, ID_NIVEL1, ID_NIVEL2) values (602, 2, 1, "
         "2)");
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, ENT_SAI, DT_EMISSAO) "
         "values (20, 0, 'GR', 7, 'A', 1, '2024-03-08')");
    Exec("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL) "
         "values (200, 20, 601, 1, 50, 50)");
    Exec("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (20)");

    // Builds the same card twice with just the managerial option changed, so a difference between
    // the two texts comes from that option. Each call uses a fresh report and its own output name.
    const auto ficha = [](bool gerencial, const char *arquivo) {
        platform::report::Report r;
        PreparaBase(r);
        TOpcoesMovItem o;
        o.identificadores = {601};
        o.historico = false;
        o.gerencial = gerencial;
        MontaRelatorioMovItem(r, Conexao(), o);
        return GeraPdf(r, QString::fromLatin1(arquivo));
    };
    const QString texto = ficha(true, "ficha_estoque_grade");
    // The PIS and COFINS values come from the stock row, while IPI, MVA, NCM, CST and CSOSN come
    // from the row of grade 601. Rates are expected with two decimals and quantities with three.
    // The strings hold accented letters, hence the UTF-8 conversion.
    for (const char *esperado : {"Grades",
                                 "Cor Tamanho Quantidade",
                                 "PRETO P 4,000",
                                 "PRETO M 2,000",
                                 "Totais: 6,000",
                                 "% PIS: 1,65",
                                 "CST PIS: 01",
                                 "% COFINS: 7,60",
                                 "% IPI: 5,00",
                                 "CST IPI: 50",
                                 "IAT: A",
                                 "IPPT: T",
                                 "MVA %: 35,00",
                                 "NCM: 61051000",
                                 "CST: 000",
                                 "CSOSN: 102",
                                 "Dt. Cadastro: 04/11/2023",
                                 "Preço em US$: 12,50",
                                 "Observações: LAVAR A MAO",
                                 "Documentos Gerenciais são tratados com o Tipo \"Venda Ger.\"",
                                 "Existem Documentos Gerenciais pendentes de autorização."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // This product is controlled by grade ('G') and has no serials, so the serial section must not
    // appear at all.
    EXPECT_FALSE(texto.contains(QStringLiteral("Seriais")));

    // Without the option both notices about managerial documents disappear, although sale 20 is
    // still in the database. The grade total must stay the same.
    const QString semGerencial = ficha(false, "ficha_estoque_grade_sem_gerencial");
    EXPECT_FALSE(semGerencial.contains(QStringLiteral("Documentos Gerenciais")));
    EXPECT_TRUE(semGerencial.contains(QStringLiteral("Totais: 6,000")));
}

// A service (ID_TIPOITEM 9, key 801) sold twice in March, with its group, last and preferred supplier, the
// two additional fields, its dollar price, gross margin and PIS/COFINS.
class MovimentoServico : public MovimentoItem
{
protected:
    void SetUp() override
    {
        // The base must run first: it empties the stock, sale and supplier tables, which would
        // wipe the service's rows, and it creates client 7 and supplier 3, used below.
        MovimentoItem::SetUp();
        test::TestDatabase::instance().emptyTables(
            {"TB_EST_ADICIONAL", "TB_EST_FORNECEDOR", "TB_EST_INDEXADOR", "TB_EST_GRUPO", "TB_EST_SERVICO",
             "TB_NFMANUAL_ITEM", "TB_NFMANUAL", "TB_EST_COMP_ITEM_USADO", "TB_EST_COMP_PRODUCAO",
             "TB_EST_FICHATECNICA", "TB_EST_SALDO_ALTERADO", "TB_CUPOM_ITEM", "TB_CUPOM"});
        Exec("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (4, 'MAO DE OBRA')");
        Exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (5, 'OFICINA NORTE')");
        Exec(
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, GRADE_SERIE, UNI_MEDIDA, PRC_VENDA, "
            "PRC_CUSTO, MARGEM_LB, ID_GRUPO, ULT_FORNEC, PIS, CST_PIS, COFINS, CST_COFINS) values (80, "
            "'INSTALACAO ELETRICA', 9, 'N', 'HR', 120, 45, 62.5, 4, 3, 0.65, '01', 3, '01')");
        Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (801, 80)");
        // The service has its row in this table and none in TB_EST_PRODUTO, so the report has to
        // find it without a product row.
        Exec("insert into TB_EST_SERVICO (ID_IDENTIFICADOR) values (801)");
        Exec("insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (80, 5, 1)");
        // The dollar price of the service is expected from here, as 23,40. The grid product's card
        // takes its own from PRC_DOLAR instead.
        Exec("insert into TB_EST_INDEXADOR (ID_ESTOQUE, ID_INDEXADOR, VALOR) values (80, 1, 23.4)");
        Exec("insert into TB_EST_ADICIONAL (ID_ESTOQUE, ADICIONAL1, ADICIONAL2) values (80, 'NR-10', "
             "'BAIXA')");
        // Keys 16 and 17 yield the rest of the row: numbers 906 and 907 (id + 890) and days 12 and
        // 13, where id - 14 supplies the last digit after the fixed 1. Each sale is 3 units at
        // 120, so 360.
        for (int id : {16, 17}) {
            Exec(QStringLiteral(
                     "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, "
                     "ENT_SAI, DT_EMISSAO) values (%1, %2, '55', 7, 'A', 1, '2024-03-1%3')")
                     .arg(id)
                     .arg(id + 890)
                     .arg(id - 14));
            Exec(
                QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, "
                               "VLR_UNIT, VLR_TOTAL) values (%1, %2, 801, 3, 120, 360)")
                    .arg(id * 10)
                    .arg(id));
            Exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, '100')")
                     .arg(id));
        }
    }
    // Sets the labels under which the two additional fields are printed; the values NR-10 and
    // BAIXA come from SetUp and do not change.
    static void nomesAdicionais(const char *primeiro, const char *segundo)
    {
        // Deleting first allows repeated calls within one test, since the rows go back in with the
        // fixed keys 901 and 902.
        Exec("delete from TB_PARAMETRO where INFORMACAO in ('AD_ESTOQUE1', 'AD_ESTOQUE2')");
        Exec(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) values (901, "
                            "'AD_ESTOQUE1', '%1')")
                 .arg(QString::fromUtf8(primeiro)));
        Exec(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) values (902, "
                            "'AD_ESTOQUE2', '%1')")
                 .arg(QString::fromUtf8(segundo)));
    }
    // Builds the history for March 2024 and returns its text. The ids are given as a list so that
    // a service can be reported alone or after a product.
    static QString historico(const QList<int> &ids, const char *arquivo)
    {
        platform::report::Report r;
        PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
        TOpcoesMovItem o;
        o.identificadores = ids;
        o.inicial = QDate(2024, 3, 1);
        o.final = QDate(2024, 3, 31);
        MontaRelatorioMovItem(r, Conexao(), o);
        return GeraPdf(r, QString::fromLatin1(arquivo));
    }
};

TEST_F(MovimentoServico, ServicoSemQuantidadesSaldoNemTotais)
{
    nomesAdicionais("Norma", "Tensao");
    const QString texto = historico({801}, "movimentacao_servico");
    // Neighbouring cells are searched as one string, so these checks also fix the column order.
    // The heading has no quantity and no balance column, and a sale line goes from the client's
    // name straight to the unit price. The opening balance line is still printed.
    for (const char *esperado : {"Id. - Descrição: 801 - INSTALACAO ELETRICA",
                                 "Grupo: MAO DE OBRA",
                                 "Últ. Fornecedor: FERRAMENTAS SUL",
                                 "Fornec. Prefer.: OFICINA NORTE",
                                 "Norma: NR-10 Tensao: BAIXA",
                                 "Uni. Med.: HR",
                                 "Informações Gerais",
                                 "Preço em R$: 120,00 Preço em US$: 23,40",
                                 "Custo Compra: 45,00 % Lucro Bruto: 62,50",
                                 "% PIS: 0,65",
                                 "CST PIS: 01",
                                 "% COFINS: 3,00",
                                 "CST COFINS: 01",
                                 "Class. SPED: 09 - SERVIÇOS",
                                 "Tipo Cliente/Fornecedor Valor Unit. Total Desc/Acr CFOP",
                                 "Saldo Anterior",
                                 "12/03/2024",
                                 "906 NF Venda MARIA DA SILVA 120,00 360,00",
                                 "13/03/2024",
                                 "907 NF Venda MARIA DA SILVA 120,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // "Saldo CFOP" tests for the balance column by its neighbour, because "Saldo" alone would
    // match the opening balance line, which is expected. "-3,000" is how the quantity of a service
    // sale would look if it were printed.
    for (const char *ausente : {"Desc. Compl.:", "Cód. Barras:", "Referência:", "Peso:", "Qtde", "Saldo CFOP",
                                "-3,000", "Total movimentação:", "Total geral:", "R$ Atacado:", "Quantidade:",
                                "Custo Médio:", "% IPI:", "NCM:", "CSOSN:"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente << "\n" << texto.toStdString();
}

// Beside a product in the same report, the service keeps its own layout and the product all of its lines.
TEST_F(MovimentoServico, ProdutoEServicoNoMesmoRelatorio)
{
    // Both labels are blank, so the supplier line of the product and of the service carries no
    // additional field.
    nomesAdicionais("", "");
    Exec("update TB_EST_PRODUTO set PESO = 1.25, QTD_RESERV = 1, QTD_INICIO = 2, ULT_COMPRA = '2024-03-02' "
         "where ID_IDENTIFICADOR = 501");
    Exec("update TB_ESTOQUE set PRC_ATACADO = 180.5, POR_COMISSAO = 3, ULT_VENDA = null where ID_ESTOQUE = "
         "50");
    const QString texto = historico({501, 801}, "movimentacao_produto_e_servico");
    const int servico = texto.indexOf(QStringLiteral("801 - INSTALACAO ELETRICA"));
    // The split below needs a real position: with -1, left() would return the whole text, and the
    // checks on the product half would also see the service. It also relies on the report keeping
    // the order of the ids, product first.
    ASSERT_GT(servico, 0) << texto.toStdString();
    const QString produto = texto.left(servico), doServico = texto.mid(servico);
    // Labels without a stored value, such as the barcode or the last sale date, must still be
    // printed for a product. The wholesale price and the weight have four decimals, unlike the
    // sale price with two.
    for (const char *esperado :
         {"Desc. Compl.:", "Cód. Barras:", "Referência:", "Peso: 1,2500",
          "Grupo:", "Últ. Fornecedor:", "Fornec. Prefer.:", "Uni. Med.: UN",
          "Preço em R$: 199,90 R$ Atacado: 180,5000", "Quantidade: 6,000 Qtd. Mínima: 0,000",
          "Qtd. Reserva: 1,000 % Lucro Bruto: 0,00", "% Comissão: 3,00 Dt Últm Compra: 02/03/2024",
          "Dt Últm Venda: Qtd. Inicial: 2,000", "Cliente/Fornecedor Qtde Valor Unit.",
          "Total movimentação: 10,000", "Total geral: 6,000", "Preço em US$:", "% IPI:"})
        EXPECT_TRUE(produto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                   << produto.toStdString();
    EXPECT_FALSE(produto.contains(QStringLiteral("Class. SPED:")));
    EXPECT_FALSE(doServico.contains(QStringLiteral("Total geral:"))) << doServico.toStdString();
    EXPECT_FALSE(doServico.contains(QStringLiteral("Desc. Compl.:")));
    EXPECT_TRUE(doServico.contains(QStringLiteral("Class. SPED:")));
}

// The additional fields' names: a blank name leaves its field out, the other one takes the start of the line.
TEST_F(MovimentoServico, RotulosDosCamposAdicionais)
{
    struct Caso
    {
        const char *primeiro, *segundo;
        const char *linha; // the line after "Fornec. Prefer.: OFICINA NORTE"
    };
    // The third case uses spaces instead of an empty string: such a label counts as blank and must
    // hide its field too. With both blank, the line starts directly at the unit of measure.
    const std::vector<Caso> casos = {{"Norma", "Tensao", "Norma: NR-10 Tensao: BAIXA Uni. Med.:"},
                                     {"", "Tensao", "Tensao: BAIXA Uni. Med.:"},
                                     {"Norma", "  ", "Norma: NR-10 Uni. Med.:"},
                                     {"", "", "Uni. Med.:"}};
    for (const Caso &c : casos) {
        nomesAdicionais(c.primeiro, c.segundo);
        const QString texto = historico({801}, "movimentacao_servico_adicionais");
        // The trailing space is part of the marker, so the text after it begins exactly with the
        // line under test. Using startsWith there catches a leftover label or separator, which a
        // plain search would miss.
        const QString depois = QStringLiteral("Fornec. Prefer.: OFICINA NORTE ");
        const int i = texto.indexOf(depois);
        ASSERT_GE(i, 0) << texto.toStdString();
        EXPECT_TRUE(texto.mid(i + depois.size()).startsWith(QString::fromUtf8(c.linha)))
            << c.primeiro << "|" << c.segundo << "\n"
            << texto.toStdString();
    }
}

TEST_F(MovimentoItem, HistoricoDeSeriais)
{
    auto todos = CarregaSeriais(Conexao(), 501, TFiltroSeriais::Todos);
    ASSERT_EQ(todos.size(), 2u);
    // The field holds the note number reached through item 110 and sale 11, not a key.
    EXPECT_EQ(todos[0].NF_VENDA, 900);
    EXPECT_EQ(CarregaSeriais(Conexao(), 501, TFiltroSeriais::Ativos).size(), 1u);
    // Only SN-0001 has a sale, dated 2024-03-05. SN-0002 is still active and has no sale date for
    // the filter to match.
    EXPECT_EQ(CarregaSeriais(Conexao(), 501, TFiltroSeriais::DataVenda, QDate(2024, 3, 1), QDate(2024, 3, 31))
                  .size(),
              1u);
    platform::report::Report r;
    PreparaBase(r);
    // This builder prints the rows it is given and takes no connection, so the caller's choice of
    // filter decides what appears.
    MontaRelatorioSeriais(r, 501, QStringLiteral("PARAFUSADEIRA"), todos);
    const QString texto = GeraPdf(r, QStringLiteral("historico_seriais"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Produto: 501 - PARAFUSADEIRA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("SN-0001 900")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vendido")));
}

// A serial sold by a coupon (COO 5123) and one used in a composition production: the coupon prints in
// "Cupom", the sale-date filter finds the coupon's date, and the full list reads the production.
TEST_F(MovimentoItem, SeriaisDeCupomEDeComposicao)
{
    test::TestDatabase::instance().emptyTables(
        {"TB_CUPOM_SERIAL", "TB_CUPOM_ITEM", "TB_CUPOM", "TB_EST_SERIAL_BX", "TB_EST_COMP_ITEM_USADO"});
    Exec("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (3, 501, "
         "'SN-0003', "
         "'V')");
    Exec("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (4, 501, "
         "'SN-0004', "
         "'V')");
    Exec("insert into TB_CUPOM (ID_CUPOM, COO, ID_CLIENTE, DT_CUPOM, IND_CANCEL) values (41, 5123, 7, "
         "'2024-04-10', 'N')");
    Exec("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
         "values "
         "(410, 41, 501, 1, 199.9, 'N')");
    Exec("insert into TB_CUPOM_SERIAL (ID_ITEMCUP, ID_SERIAL) values (410, 3)");
    Exec(
        "insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, QTD_ITEM, DT_BAIXA) "
        "values (9, 88, 501, 1, '2024-04-11')");
    // Ties SN-0004 to used item 9, and through it to production 88. This serial has status 'V'
    // like the sold ones but no note or coupon.
    Exec("insert into TB_EST_SERIAL_BX (ID_ITEMCOMP, ID_SERIAL) values (9, 4)");

    const auto todos = CarregaSeriais(Conexao(), 501, TFiltroSeriais::Todos);
    ASSERT_EQ(todos.size(), 4u);
    EXPECT_EQ(todos[2].NUM_SERIAL, QStringLiteral("SN-0003"));
    // The expected value is the coupon's COO, 5123, and not its key 41.
    EXPECT_EQ(todos[2].CUPOM, 5123);
    EXPECT_EQ(todos[3].COMPOSICAO, 88);
    const auto abril =
        CarregaSeriais(Conexao(), 501, TFiltroSeriais::DataVenda, QDate(2024, 4, 1), QDate(2024, 4, 30));
    // SN-0004 was used on 2024-04-11, also within April, but use in a production is not a sale, so
    // just the coupon's serial is returned.
    ASSERT_EQ(abril.size(), 1u);
    EXPECT_EQ(abril[0].NUM_SERIAL, QStringLiteral("SN-0003"));

    platform::report::Report r;
    PreparaBase(r);
    MontaRelatorioSeriais(r, 501, QStringLiteral("PARAFUSADEIRA"), todos);
    const QString texto = GeraPdf(r, QStringLiteral("historico_seriais_cupom"));
    EXPECT_TRUE(texto.contains(QStringLiteral("SN-0003 5123 Vendido"))) << texto.toStdString();

    platform::report::Report mov;
    PreparaBase(mov);
    TOpcoesMovItem o;
    o.identificadores = {501};
    o.historico = false;
    MontaRelatorioMovItem(mov, Conexao(), o);
    // the stock card's serial list names the states in capitals
    const QString ficha = GeraPdf(mov, QStringLiteral("ficha_estoque_seriais"));
    // The stock card puts the state before the coupon number, while the serial history above
    // prints the number first. The search is case sensitive, so the last check makes sure that the
    // mixed-case state does not slip into the card.
    EXPECT_TRUE(ficha.contains(QStringLiteral("SN-0002 ATIVO"))) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains(QStringLiteral("SN-0003 VENDIDO 5123"))) << ficha.toStdString();
    EXPECT_FALSE(ficha.contains(QStringLiteral("Vendido")));
}

} // namespace
