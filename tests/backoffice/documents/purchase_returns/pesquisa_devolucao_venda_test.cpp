/*
 * Runs the search for a sale to be returned against a seeded test database, from the typed number
 * to the quantities accepted. PesquisaDocumentoOrigem turns the text into documents, and one of
 * these goes to ItensDocumentoOrigem, which works out what is still left to return. The item list
 * is then checked, zeroed, refilled or filtered in memory, without a connection. The fixture seeds
 * the sale headers and the coupon lines before each test, while invoice lines and earlier returns
 * are added by the tests themselves. Several tests take docs.back() as invoice 20, so the seeded
 * dates matter as much as the numbers.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/purchase/returns/pesquisa_devolucao_venda.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::purchase_returns;
using tavil::platform::Currency;
using tavil::test::TestDatabase;

// The seeding helpers and the functions under test share this connection, so the rows inserted
// here are the ones searched.
tavil::platform::db::Connection &Conexao()
{
    return TestDatabase::instance().connection();
}

// The values in valores bind to the question marks in the order given.
void Executa(const QString &sql, const QVariantList &valores = {})
{
    tavil::test::items::Executa(Conexao(), sql, valores);
}

// Expected quantities are built as Currency to compare with the item fields in their own type.
Currency Q(int n)
{
    return Currency(n);
}

// Coupons 1123, 5123 and 777 (a cancelled 9123 too); invoices 123 (two series) and 1234; product 2001
// "PARAFUSO SEXTAVADO" (reference "PX-10", bar code 7891234567895) and 2002 "FURADEIRA" kept by serial.
class PesquisaDevolucaoVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &db = TestDatabase::instance();
        // The item, payment and link tables are listed ahead of the TB_CUPOM and TB_NFVENDA
        // headers they belong to. Rows left by an earlier test would change the counts and the ids
        // expected below.
        db.emptyTables({QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"), QStringLiteral("TB_NFVENDA_VINCULO"),
                        QStringLiteral("TB_CUPOM_FMAPAGTO"), QStringLiteral("TB_CUPOM_ITEM_DESC"),
                        QStringLiteral("TB_CUPOM_ITEM"), QStringLiteral("TB_CUPOM"),
                        QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA")});
        tavil::test::items::LimpaTabelas();
        // The first number is the stock id (ID_ESTOQUE) and the second the identifier that the
        // sale lines refer to; the filter test finds the product by either one.
        tavil::test::items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO SEXTAVADO"),
                                           QStringLiteral("7891234567895"), 10, 0, QStringLiteral("UN"),
                                           QStringLiteral("5102"), QStringLiteral("PX-10")});
        tavil::test::items::InsereProduto({1002, 2002, QStringLiteral("FURADEIRA")});
        // This flag is what makes grade_serie true for product 2002; 2001 is left without it as
        // the contrast.
        Executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 1002"));
        // Three of these numbers contain 123, but 9123 is cancelled, so a search for 123 gives
        // two. The dates put 5123 (10 December) ahead of 1123 (1 December), the opposite of their
        // id order.
        const struct
        {
            int id, coo;
            const char *data, *cancel;
        } cupons[] = {{1, 1123, "2026-12-01", "N"},
                      {2, 5123, "2026-12-10", "N"},
                      {3, 777, "2026-12-11", "N"},
                      {4, 9123, "2026-12-12", "S"}};
        for (const auto &c : cupons)
            Executa(
                QStringLiteral("insert into TB_CUPOM (ID_CUPOM, COO, DT_CUPOM, IND_CANCEL, VLR_TOTAL) values "
                               "(?, ?, ?, ?, 50)"),
                {c.id, c.coo, QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate),
                 QString::fromLatin1(c.cancel)});
        Executa(
            QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, "
                           "VLR_TOTAL, ITEM_CANCEL) values (11, 1, 2001, 5, 10, 50, 'N')"));
        // A cancelled line of the same coupon, which must not show among the items to return.
        Executa(
            QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, "
                           "VLR_TOTAL, ITEM_CANCEL) values (12, 1, 2002, 1, 300, 300, 'S')"));
        // Four of the five carry number 123, and each excluded row fails on one point: 22 on the
        // number, 23 on the model GR, 24 on the status C. Ids 20 and 21 are left, with status E
        // and I.
        const struct
        {
            int id, numero;
            const char *serie, *modelo, *status;
        } notas[] = {{20, 123, "1", "55", "E"},
                     {21, 123, "2", "65", "I"},
                     {22, 1234, "1", "55", "E"},
                     {23, 123, "1", "GR", "E"},
                     {24, 123, "3", "55", "C"}};
        // The issue date is 1 December plus the id in days, so invoice 21 (22 December) is newer
        // than 20 (21 December). That makes 20 the last result of a search for 123.
        for (const auto &n : notas)
            Executa(
                QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                               "DT_EMISSAO) values (?, ?, ?, ?, ?, ?)"),
                {n.id, n.numero, QString::fromLatin1(n.serie), QString::fromLatin1(n.modelo),
                 QString::fromLatin1(n.status), QDate(2026, 12, 1).addDays(n.id)});
    }

    // The unit price is fixed at 10 and the total follows the quantity, so the tests choose
    // nothing but quantities.
    static void ItemNota(int id, int nota, int numItem, int ident, int qtd)
    {
        Executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, "
                               "QTD_ITEM, VLR_UNIT, VLR_TOTAL) values (?, ?, ?, ?, ?, 10, ?)"),
                {id, nota, numItem, ident, qtd, qtd * 10});
    }
    // Records an earlier return of a sale line. The tipo says whether item is an invoice line
    // ("V") or a coupon line ("C"); the two may share an id, so the id alone does not identify the
    // line.
    static void Devolvido(int nfcItem, int item, const char *tipo, int qtd)
    {
        Executa(QStringLiteral(
                    "insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) values "
                    "(?, ?, ?, ?)"),
                {nfcItem, item, QString::fromLatin1(tipo), qtd});
    }
};

// Coupons are told apart by their number, but invoices by id, because two of the invoices found
// share the number 123.
QList<int> Numeros(const std::vector<TDocumentoVenda> &docs)
{
    QList<int> r;
    for (const auto &d : docs)
        r << (d.cupom ? d.numero : d.ID_NFVENDA);
    return r;
}

TEST_F(PesquisaDevolucaoVenda, CupomPorParteDoCooNotaPeloNumeroExato)
{
    // Coupons: every COO containing 123 not cancelled, newest first; invoices: number 123 exactly, issued or
    // printed, not managerial, newest first.
    EXPECT_EQ(Numeros(PesquisaDocumentoOrigem(Conexao(), QStringLiteral("123"), true)),
              (QList<int>{5123, 1123}));
    // 21 comes first by its later date. Invoice 1234 contains 123 and still stays out, unlike the
    // coupons, which match on a part of the number.
    EXPECT_EQ(Numeros(PesquisaDocumentoOrigem(Conexao(), QStringLiteral("123"), false)),
              (QList<int>{21, 20}));
    EXPECT_EQ(Numeros(PesquisaDocumentoOrigem(Conexao(), QStringLiteral("1234"), false)), (QList<int>{22}));
    // Typed text never reaches the SQL: a sign or a quote finds nothing.
    for (const char *t : {"-123", "1' or '1'='1", "12a", ""})
        EXPECT_TRUE(PesquisaDocumentoOrigem(Conexao(), QString::fromLatin1(t), true).empty()) << t;
    // A well-formed number without a match gives an empty list and not an error; the wording for
    // the user comes from MensagemNaoEncontrado.
    EXPECT_TRUE(PesquisaDocumentoOrigem(Conexao(), QStringLiteral("999"), false).empty());
    EXPECT_EQ(MensagemNaoEncontrado(true), QStringLiteral("Cupom não encontrado."));
    EXPECT_EQ(MensagemNaoEncontrado(false), QStringLiteral("Nota fiscal não encontrada."));
}

TEST_F(PesquisaDevolucaoVenda, ItemVendidoCincoEDevolvidoDoisMostraDoisETresEQuatroERecusado)
{
    ItemNota(201, 20, 1, 2001, 5);
    ItemNota(202, 20, 2, 2002, 1);
    Devolvido(900, 201, "V", 2);
    Devolvido(901, 201, "C", 1); // a coupon item of the same id does not count for the invoice
    const auto docs = PesquisaDocumentoOrigem(Conexao(), QStringLiteral("123"), false);
    // Stops here if the order of the documents changes, since the lines below were added to
    // invoice 20 and not to 21.
    ASSERT_EQ(docs.back().ID_NFVENDA, 20);
    // The list is not const because the test edits it as the user would. The last argument is
    // false for an ordinary return and true for goods coming back from a remittance.
    auto itens = ItensDocumentoOrigem(Conexao(), docs.back(), false);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].QTD_ITEM, Q(5));
    EXPECT_EQ(itens[0].QTD_DEVOLVIDA, Q(2));
    // 5 sold less 2 returned on the invoice. Counting the coupon return of 1 as well would leave
    // 2.
    EXPECT_EQ(itens[0].QTD_DISPONIVEL, Q(3));
    EXPECT_FALSE(itens[0].grade_serie);
    EXPECT_TRUE(itens[1].grade_serie);
    bool total = false;
    // An empty string means the quantities are accepted. total is set as well, and is true here
    // because both lines still hold all that is left of them, 3 and 1.
    EXPECT_EQ(ConfereQuantidades(itens, &total), QString());
    EXPECT_TRUE(total);
    // QTD_DISPONIVEL starts as the quantity left and is then overwritten with the quantity to
    // return. The limit must therefore not be read from this field: 4 is refused against the 3
    // left of the sale.
    itens[0].QTD_DISPONIVEL = Q(4);
    EXPECT_EQ(ConfereQuantidades(itens),
              QStringLiteral("A quantidade a devolver não pode ser maior que a quantidade disponível."));
    itens[0].QTD_DISPONIVEL = Q(-1);
    EXPECT_EQ(ConfereQuantidades(itens),
              QStringLiteral("Este campo não pode aceitar valor negativo.\r: Qtd. Devolver"));
    // All zeros pass the check without a message, but the return no longer counts as total.
    ZeraQuantidades(itens);
    EXPECT_EQ(ConfereQuantidades(itens, &total), QString());
    EXPECT_FALSE(total);
    // Restores what is left, 3, and not the 5 that were sold.
    DevolveTudo(itens);
    EXPECT_EQ(itens[0].QTD_DISPONIVEL, Q(3));
    // An empty list has a message of its own, different from the accepted case of a list whose
    // quantities are all zero.
    EXPECT_EQ(ConfereQuantidades({}), QStringLiteral("Selecione um item"));
}

TEST_F(PesquisaDevolucaoVenda, ItensDoCupomSemOsCanceladosComODevolvidoDoCupom)
{
    Devolvido(900, 11, "C", 2);
    Devolvido(901, 11, "V", 1);
    // The full number matches a single coupon, as 5123 does not contain 1123.
    const auto docs = PesquisaDocumentoOrigem(Conexao(), QStringLiteral("1123"), true);
    ASSERT_EQ(docs.size(), 1u);
    const auto itens = ItensDocumentoOrigem(Conexao(), docs.front(), false);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].ID_ITEM, 11);
    EXPECT_EQ(itens[0].DESC_GRADE, QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(itens[0].QTD_DEVOLVIDA, Q(2));
    // 5 sold less the 2 of type "C"; with the "V" return added it would be 2.
    EXPECT_EQ(itens[0].QTD_DISPONIVEL, Q(3));
}

TEST_F(PesquisaDevolucaoVenda, RetornoDeRemessaDeDezComSeisVendidosDeixaQuatro)
{
    // The remittance 20 sent 4 and 6 of product 2001 in two lines; two invoices of presence 5 sold 2 and 4
    // out of it (a cancelled one sold 3 more); one unit came back before.
    ItemNota(201, 20, 1, 2001, 4);
    ItemNota(202, 20, 2, 2001, 6);
    // The selling invoices have numbers in the 500s, so the search for 123 does not find them and
    // docs.back() is still the remittance.
    Executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, IND_PRES) "
        "values (30, 501, '1', '55', 'E', '5')"));
    Executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, IND_PRES) "
        "values (31, 502, '1', '55', 'E', '5')"));
    Executa(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, IND_PRES) "
        "values (32, 503, '1', '55', 'C', '5')"));
    ItemNota(301, 30, 1, 2001, 2);
    ItemNota(311, 31, 1, 2001, 4);
    // If this cancelled sale counted, 9 of the 10 would be sold and 1 would be left instead of 4.
    ItemNota(321, 32, 1, 2001, 3);
    // ID_NFVENDA is the invoice that sold the goods and ID_NFVENDA_VINCULO the remittance they
    // were taken from.
    for (int venda : {30, 31, 32})
        Executa(
            QStringLiteral("insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO) values (?, 20)"),
            {venda});
    Devolvido(900, 202, "V", 1);
    const auto docs = PesquisaDocumentoOrigem(Conexao(), QStringLiteral("123"), false);
    const auto itens = ItensDocumentoOrigem(Conexao(), docs.back(), true);
    ASSERT_EQ(itens.size(), 2u);
    // 10 sent, 6 sold: the first line gives its 4, the second 2 of its 6.
    EXPECT_EQ(itens[0].QTD_DISPONIVEL, Q(0));
    // 6 sent less the 2 sales left over from the first line. The unit that came back before is not
    // deducted, or this would be 3.
    EXPECT_EQ(itens[1].QTD_DISPONIVEL, Q(4));
    EXPECT_EQ(itens[0].QTD_DISPONIVEL + itens[1].QTD_DISPONIVEL, Q(4));
    // In a remittance return the earlier unit is reported as QTD_RETORNADA, and QTD_DEVOLVIDA
    // stays at zero.
    EXPECT_EQ(itens[1].QTD_RETORNADA, Q(1));
    EXPECT_EQ(itens[1].QTD_DEVOLVIDA, Q(0));
}

TEST_F(PesquisaDevolucaoVenda, FiltroDosItens)
{
    ItemNota(201, 20, 1, 2001, 5);
    ItemNota(202, 20, 2, 2002, 1);
    const auto docs = PesquisaDocumentoOrigem(Conexao(), QStringLiteral("123"), false);
    const auto itens = ItensDocumentoOrigem(Conexao(), docs.back(), false);
    // FiltraItens answers with positions in the list, not with copies of the items. The cases
    // reach the first product by stock id, bar code, description and reference, and the second by
    // identifier and description. The descriptions are typed in lower case and in part, and a text
    // that matches nothing gives an empty list.
    const struct
    {
        const char *texto;
        std::vector<int> esperado;
    } casos[] = {{"", {0, 1}},       {"2002", {1}},  {"1001", {0}},  {"7891234567895", {0}},
                 {"sextavado", {0}}, {"PX-10", {0}}, {"furad", {1}}, {"9999999", {}}};
    for (const auto &c : casos)
        EXPECT_EQ(FiltraItens(itens, QString::fromLatin1(c.texto)), c.esperado) << c.texto;
}

} // namespace
