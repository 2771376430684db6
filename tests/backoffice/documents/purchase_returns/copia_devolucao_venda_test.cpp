/*
 * Seeds two sales in the test database and runs CopiaDevolucaoVenda against them, checking the
 * items, lots and serials that land in the datasets of dados. SetUp rebuilds the tables and opens
 * a new note before each test; Escolha then builds the selection handed to the copy. Calls within
 * one test share the same dados, so a second copy adds to the first one's records. The last test
 * needs no database and checks only the reference text built for the returned document.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/returns/copia_devolucao_venda.h"
#include "platform/dataset/field.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::purchase_returns;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using tavil::test::TestDatabase;

tavil::platform::db::Connection &Conexao()
{
    return TestDatabase::instance().connection();
}

// Runs on the same connection that dados and CopiaDevolucaoVenda are given, so the copy reads the
// rows seeded here.
void Executa(const QString &sql, const QVariantList &valores = {})
{
    tavil::test::items::Executa(Conexao(), sql, valores);
}

// Takes the expected amount as text and parses it. A literal that fails to parse marks the test as
// failed but does not stop it, because EXPECT_TRUE is not fatal.
Currency M(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

Currency Moeda(ClientDataSet &ds, const char *campo)
{
    return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

// A null field comes back as a null QString, which compares equal to an empty one, so comparisons
// through this helper cannot tell null from empty text.
QString Texto(ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString();
}

// Sale 30 (NF-e 88): line 301, 2 PARAFUSO at 15,00 with substitution 4,00 on a base of 40,00 (CST 010) sold
// from lot L-1, with an observation; line 302, 2 FURADEIRA kept by serial (S-1, S-2); line 303, 1 LIXA made
// inactive after the sale. Sale 40 (NF-e 99): line 401, 1 PARAFUSO from lot L-2.
class CopiaDevolucaoVendaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables that link lots, serials, observations and substitution to a sale line are
        // listed ahead of the lines, and the lines ahead of the sales.
        TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_LOTE"), QStringLiteral("TB_NFV_SERIAL"),
             QStringLiteral("TB_NFV_ITEM_OBSERV"), QStringLiteral("TB_LOTE"), QStringLiteral("TB_EST_SERIAL"),
             QStringLiteral("TB_NFV_ITEM_ST"), QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA")});
        tavil::test::items::LimpaTabelas();
        // The first number is the stock id and the second the identifier: the update below finds
        // LIXA by 1003, while the sale lines refer to it as 2003.
        tavil::test::items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO")});
        tavil::test::items::InsereProduto({1002, 2002, QStringLiteral("FURADEIRA")});
        tavil::test::items::InsereProduto({1003, 2003, QStringLiteral("LIXA")});
        Executa(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 1003"));
        for (const auto &[id, numero] : {std::pair{30, 88}, std::pair{40, 99}})
            Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                                   "ID_CLIENTE, STATUS, DT_EMISSAO) values (?, ?, '1', '55', 60, 'E', "
                                   "'2026-12-01')"),
                    {id, numero});
        // The observation, lot, serial and substitution of a line are not set here; they go into
        // tables of their own, keyed by ID_NFVITEM.
        const QString linha =
            QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, "
                           "QTD_ITEM, VLR_UNIT, "
                           "VLR_TOTAL, VLR_DESC, CST_ICMS) values (?, ?, ?, ?, ?, ?, ?, 0, ?)");
        Executa(linha, {301, 30, 1, 2001, 2, 15, 30, QStringLiteral("010")});
        Executa(linha, {302, 30, 2, 2002, 2, 200, 400, QStringLiteral("000")});
        Executa(linha, {303, 30, 3, 2003, 1, 5, 5, QStringLiteral("000")});
        Executa(linha, {401, 40, 1, 2001, 1, 15, 15, QStringLiteral("060")});
        // the substitution in the lines' ST rows, as the sale's save writes it
        for (const auto &[item, st, base] : {std::tuple{301, 4, 40}, std::tuple{401, 2, 20}})
            Executa(QStringLiteral(
                        "insert into TB_NFV_ITEM_ST (ID_NFVITEM, ALIQ_ST_DEST, VLR_ST, VLR_BC_ICMS_ST, "
                        "POR_BC_ICMS_ST) values (?, 18, ?, ?, 100)"),
                    {item, st, base});
        Executa(QStringLiteral("insert into TB_NFV_ITEM_OBSERV (ID_NFVITEM, OBSERVACAO) values (301, "
                               "'Embalagem aberta')"));
        for (const auto &[lote, numero, item] : {std::tuple{81, "L-1", 301}, std::tuple{82, "L-2", 401}}) {
            Executa(QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values "
                                   "(?, 2001, ?, 5)"),
                    {lote, QString::fromLatin1(numero)});
            // The lot quantity equals the quantity of the line, 2 for 301 and 1 for 401, so a
            // single lot covers each line completely.
            Executa(QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, QTIDADE) values (?, ?, ?)"),
                    {item, lote, item == 301 ? 2 : 1});
        }
        for (const auto &[serial, numero] : {std::pair{91, "S-1"}, std::pair{92, "S-2"}}) {
            Executa(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, NUM_SERIAL, ID_IDENTIFICADOR, STATUS) "
                                   "values (?, ?, 2002, 'V')"),
                    {serial, QString::fromLatin1(numero)});
            Executa(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (?, 302)"), {serial});
        }
        // Runs last, once the tables are seeded, and readies dados to receive copied items.
        dados.NovaNota();
    }

    // Each pair is a sale line id and the quantity to return, which travels in QTD_DISPONIVEL. The
    // model, series and client match the rows SetUp inserts for both sales.
    static TEscolhaDevolucao Escolha(int idVenda, int numero, std::vector<std::pair<int, int>> quantidades,
                                     bool total)
    {
        TEscolhaDevolucao e;
        e.documento.ID_NFVENDA = idVenda;
        e.documento.numero = numero;
        e.documento.NF_MODELO = QStringLiteral("55");
        e.documento.NF_SERIE = QStringLiteral("1");
        e.documento.ID_CLIENTE = 60;
        for (const auto &[id, q] : quantidades) {
            TItemDevolucao i;
            i.ID_ITEM = id;
            i.QTD_DISPONIVEL = Currency(q);
            i.DESC_GRADE = id == 303 ? QStringLiteral("LIXA") : QString();
            e.itens.push_back(i);
        }
        e.devolucaoTotal = total;
        return e;
    }

    tavil::backoffice::purchase::TDadosNFCompra dados{Conexao()};
    TDestinoDevolucao destino{QStringLiteral("1202"), QString(), false};
};

} // namespace

TEST_F(CopiaDevolucaoVendaTest, APartialReturnScalesTheSubstitutionAndTakesTheChosenSerialsOnly)
{
    TEscolhaDevolucao e = Escolha(30, 88, {{301, 1}, {302, 1}, {303, 1}}, false);
    e.seriais = {{92, 2002}};
    const TCopiaDevolucao r = CopiaDevolucaoVenda(dados, Conexao(), e, destino);
    ASSERT_TRUE(r.recusa.isEmpty());
    // Three lines were chosen, but the inactive LIXA is dropped with a warning while the other two
    // still go through.
    EXPECT_EQ(r.copiados, 2);
    EXPECT_EQ(r.avisos,
              QStringList{QStringLiteral("Produto/serviço com status inativo não será importado: \rLIXA")});
    EXPECT_TRUE(r.itensAjustar.empty()); // one lot takes the quantity
    EXPECT_EQ(r.referencia, QStringLiteral("NF referente a devolução da NF de Venda 88"));
    auto &i = dados.cdsNFC_Item;
    ASSERT_EQ(i.recordCount(), 2);
    i.first();
    // Returning 1 of 2 halves the amounts: 4,00 becomes 2,00 and the base of 40,00 becomes 20,00.
    // The percentage below is a rate, so it stays at 100.
    EXPECT_EQ(Moeda(i, "VLR_ICMS_ST"), M("2"));
    EXPECT_EQ(Moeda(i, "VLR_BC_ICMS_ST"), M("20"));
    EXPECT_EQ(Moeda(i, "POR_BC_ICMS_ST"), M("100"));
    EXPECT_EQ(Texto(i, "OBSERVACAO"), QStringLiteral("Embalagem aberta"));
    EXPECT_EQ(Texto(i, "CST_PIS"), QStringLiteral("01")); // the product's
    i.next();
    EXPECT_EQ(Texto(i, "DESCRICAO"), QStringLiteral("FURADEIRA"));
    auto &s = dados.CDSNFC_SERIAL;
    ASSERT_EQ(s.recordCount(), 1);
    s.first();
    EXPECT_EQ(Texto(s, "NUM_SERIAL"), QStringLiteral("S-2"));
    // The serial is tied to its item by NUM_ITEM. The items dataset must still stand on FURADEIRA
    // here for the comparison to mean anything.
    EXPECT_EQ(s.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), i.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
    auto &l = dados.CDSLOTE;
    ASSERT_EQ(l.recordCount(), 1);
    l.first();
    // The sale took 2 from lot L-1, but the lot record carries only the 1 being returned.
    EXPECT_EQ(Moeda(l, "QTD_ENTRADA"), M("1"));
    EXPECT_EQ(Texto(l, "STATUSGRAVACAO"), QStringLiteral("I"));
}

TEST_F(CopiaDevolucaoVendaTest, ASecondSaleKeepsTheFirstLotsAndNumbersItsOwnToItsItem)
{
    // This first copy only fills dados with one item and its lot; the checks below look at what
    // the second copy does beside them.
    CopiaDevolucaoVenda(dados, Conexao(), Escolha(30, 88, {{301, 2}}, false), destino);
    const TCopiaDevolucao r = CopiaDevolucaoVenda(dados, Conexao(), Escolha(40, 99, {{401, 1}}, true), destino);
    EXPECT_EQ(r.copiados, 1);
    auto &i = dados.cdsNFC_Item;
    ASSERT_EQ(i.recordCount(), 2);
    i.last();
    EXPECT_EQ(Moeda(i, "VLR_ICMS_ST"), Currency()); // CST 060 carries no substitution
    EXPECT_TRUE(i.fieldByName(QStringLiteral("DEV_DEV_TOTAL")).asBoolean());
    EXPECT_EQ(Texto(i, "DEV_ID_NFVENDA"), QStringLiteral("40"));
    auto &l = dados.CDSLOTE;
    ASSERT_EQ(l.recordCount(), 2);
    l.first();
    EXPECT_EQ(Texto(l, "NUM_LOTE"), QStringLiteral("L-1"));
    // The lot of the first sale keeps its item number and its quantity of 2 after the second copy.
    EXPECT_EQ(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
    EXPECT_EQ(Moeda(l, "QTD_ENTRADA"), M("2"));
    l.next();
    EXPECT_EQ(Texto(l, "NUM_LOTE"), QStringLiteral("L-2"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 2);
    EXPECT_EQ(Moeda(l, "QTD_ATUALIZAR"), M("1")); // a whole return: the quantity sold
    // no serial chosen: none copied
    EXPECT_EQ(dados.CDSNFC_SERIAL.recordCount(), 0);
    // the same sale again
    EXPECT_EQ(CopiaDevolucaoVenda(dados, Conexao(), Escolha(40, 99, {{401, 1}}, true), destino).recusa,
              QStringLiteral("Nota fiscal já foi selecionada para devolução."));
    // The refused copy leaves the items as they were, with no partial addition.
    EXPECT_EQ(i.recordCount(), 2);
}

// The coupon flag decides the text even with an empty model. With retorno set, model 59 still
// yields a text while model 55 yields an empty one.
TEST(ReferenciaDocumentoDevolvido, ByKindAndModel)
{
    struct Caso
    {
        bool cupom;
        const char *modelo;
        bool retorno;
        const char *linha;
    } casos[] = {{true, "", false, "NF referente a devolução do CF 123"},
                 {false, "65", false, "NF referente a devolução da NFC-e 123"},
                 {false, "59", true, "NF referente a devolução do SAT 123"},
                 {false, "55", false, "NF referente a devolução da NF de Venda 123"},
                 {false, "55", true, ""}};
    for (const auto &c : casos) {
        TDocumentoVenda d;
        d.cupom = c.cupom;
        d.numero = 123;
        d.NF_MODELO = QString::fromLatin1(c.modelo);
        // The expected text has accented letters and is decoded as UTF-8; reading it as Latin-1
        // would break the comparison.
        EXPECT_EQ(ReferenciaDocumentoDevolvido(d, c.retorno), QString::fromUtf8(c.linha)) << c.modelo;
    }
}
