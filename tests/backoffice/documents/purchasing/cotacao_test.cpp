/*
 * Checks purchase quotations from the pure rules (reply limit, days of stock, suggested quantity)
 * through saving and reloading to the PDF sent to a supplier. The database tests start from the
 * same unsaved two-item, two-supplier quotation, whose keys are filled in by GravaCotacao. Later
 * saves go by the state each row carries, so the tests look at both the object in memory and the
 * table rows. The suggestion is checked twice, once with plain numbers and once with the same
 * figures gathered from sales, stock and open orders.
 */
#include "backoffice/documents/purchasing/cotacao_dados.h"
#include "backoffice/documents/purchasing/cotacao_regras.h"
#include "backoffice/documents/purchasing/cotacao_relatorio.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "purchasing_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using namespace tavil::test::compras;
using platform::Currency;

TEST(CotacaoRegras, TheReplyLimitSkipsTheWeekend)
{
    // 2026-12-02 is a Wednesday
    struct Caso
    {
        QDate cotacao, limite;
    };
    // The limit is three calendar days later, moved to Monday when that falls on a weekend:
    // Wednesday the 2nd gives Saturday the 5th and so Monday the 7th. Only the resulting day is
    // moved, not the starting one, so Saturday the 5th gives Tuesday the 8th.
    for (const Caso &c :
         {Caso{QDate(2026, 12, 2), QDate(2026, 12, 7)}, Caso{QDate(2026, 12, 3), QDate(2026, 12, 7)},
          Caso{QDate(2026, 12, 4), QDate(2026, 12, 7)}, Caso{QDate(2026, 11, 30), QDate(2026, 12, 3)},
          Caso{QDate(2026, 12, 5), QDate(2026, 12, 8)}, Caso{QDate(2026, 12, 6), QDate(2026, 12, 9)}})
        EXPECT_EQ(DataLimiteCotacao(c.cotacao), c.limite) << c.cotacao.toString().toStdString();
    EXPECT_EQ(HoraLimiteCotacao(), QTime(9, 0));
    const QDate d(2026, 12, 2);
    // An equal date and time is still valid. The time counts only on the same day, so 8:00 on the
    // next day passes although it is earlier than 10:00.
    EXPECT_TRUE(LimiteCotacaoValido(d, QTime(10, 0), d, QTime(10, 0)));
    EXPECT_FALSE(LimiteCotacaoValido(d, QTime(10, 0), d, QTime(9, 59)));
    EXPECT_TRUE(LimiteCotacaoValido(d, QTime(10, 0), d.addDays(1), QTime(8, 0)));
    EXPECT_EQ(MensagemLimiteCotacao(),
              QStringLiteral("A data/hora de limite não podem ser menores que a cotação"));
}

TEST(CotacaoRegras, TheSuggestedQuantity)
{
    // Empty text means one day, while text that is not a number gives 0.
    EXPECT_EQ(DiasEstoqueCotacao(QString()), 1);
    EXPECT_EQ(DiasEstoqueCotacao(QStringLiteral("20")), 20);
    EXPECT_EQ(DiasEstoqueCotacao(QStringLiteral("abc")), 0);
    EXPECT_EQ(SugestaoCotacao(1, Currency(900), Currency(5), Currency(0), Currency(12), Currency(3)), 60);
    // With no sales and more stock (12) than the minimum (5), the suggestion is still 1, not zero
    // or a negative number.
    EXPECT_EQ(SugestaoCotacao(20, Currency(0), Currency(5), Currency(0), Currency(12), Currency(0)), 1);
    // the daily sales' whole part: 179 in 90 days is 1 a day
    EXPECT_EQ(SugestaoCotacao(0, Currency(179), Currency(0), Currency(2), Currency(0), Currency(0)), 7);
}

namespace {

class CotacaoDados : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    void SetUp() override
    {
        garanteGui();
        preparaCadastros(tdb);
        // Coupon items go before the coupons they point to. Leftover rows would add to the sold
        // quantity and clash with the fixed keys inserted below.
        tdb.emptyTables({QStringLiteral("TB_CUPOM_ITEM"), QStringLiteral("TB_CUPOM")});
    }
    // Builds a quotation that is not stored yet. The limit comes from the rules tested above, so 2
    // December leads to the 7 December, 9:00 expected after reloading.
    TCotacaoCompra nova()
    {
        TCotacaoCompra k;
        k.descricao = QStringLiteral("Reposição de mercearia");
        k.dtCotacao = QDate(2026, 12, 2);
        k.hrCotacao = QTime(10, 0);
        k.dtLimite = DataLimiteCotacao(k.dtCotacao);
        k.hrLimite = HoraLimiteCotacao();
        TItemCotacao a;
        a.idIdentificador = 10;
        a.qtdItem = Currency(60);
        a.marca = QStringLiteral("TIO JOAO");
        TItemCotacao b;
        b.idIdentificador = 20;
        b.qtdItem = Currency(15);
        k.itens = {a, b};
        k.AdicionaFornecedor(5, QStringLiteral("DISTRIBUIDORA SUL"));
        k.AdicionaFornecedor(6, QStringLiteral("ATACADO NORTE"));
        return k;
    }
};

} // namespace

TEST_F(CotacaoDados, SavingWritesWhatChangedAndTwiceWithoutChangesOnlyTheHeader)
{
    TCotacaoCompra k = nova();
    QString erro;
    // The save works on the caller's object: it sets the quotation's id, gives each item its key,
    // moves its state to 'X' and fills in the product name.
    ASSERT_TRUE(GravaCotacao(c, k, 3, QString(), &erro)) << erro.toStdString();
    ASSERT_GT(k.id, 0);
    ASSERT_EQ(k.itens.size(), 2u);
    const int chave0 = k.itens[0].idItem;
    EXPECT_GT(chave0, 0);
    EXPECT_EQ(k.itens[0].estado, QLatin1Char('X'));
    EXPECT_EQ(k.itens[0].prodServ, QStringLiteral("ARROZ TIPO 1"));
    EXPECT_FALSE(k.AdicionaFornecedor(5, QStringLiteral("DISTRIBUIDORA SUL"))); // listed once

    // an offer stands for item 0: saving again without changes must leave it and the rows as they are
    executa(c, QStringLiteral(
                   "insert into TB_PED_COMPRA_ORCAM_FORNEC_I (TB_PED_COMPRA_ORCAMENTO_ITEM, ID_FORNEC, "
                   "VALOR) values (%1, 5, 7)")
                   .arg(chave0));
    k.descricao = QStringLiteral("Reposição de mercearia - dezembro");
    ASSERT_TRUE(GravaCotacao(c, k, 4, QString(), &erro));
    ASSERT_TRUE(GravaCotacao(c, k, 4, QString(), &erro));
    // Offers refer to an item by this key. A save that deleted and reinserted the items would
    // change the key and cut the offer off from its item.
    EXPECT_EQ(k.itens[0].idItem, chave0);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO_ITEM")), 2);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO_FORNEC")), 2);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORCAM_FORNEC_I")), 1);
    auto lida = CarregaCotacao(c, k.id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->descricao, QStringLiteral("Reposição de mercearia - dezembro"));
    // The employee passed to the latest save replaces the 3 stored by the first one.
    EXPECT_EQ(lida->idFuncionario, 4);
    EXPECT_EQ(lida->dtLimite, QDate(2026, 12, 7));
    EXPECT_EQ(lida->hrLimite, QTime(9, 0));

    // changed, deleted and added rows
    lida->itens[0].qtdItem = Currency(80);
    // Writing qtdItem is a plain assignment, so AlteraItem has to follow it to mark the row as
    // changed.
    lida->AlteraItem(0);
    lida->ExcluiItem(1);
    lida->ExcluiFornecedor(1);
    TItemCotacao c3;
    c3.idIdentificador = 30;
    c3.qtdItem = Currency(5);
    lida->itens.push_back(c3);
    // Deleted rows are not counted: two items, less one, plus the new one make 2, and two
    // suppliers less one make 1.
    EXPECT_EQ(lida->ItensVisiveis(), 2);
    EXPECT_EQ(lida->FornecedoresVisiveis(), 1);
    ASSERT_TRUE(GravaCotacao(c, *lida, 4, QString(), &erro));
    // The count is 2 again although one item was deleted and another inserted, so the next check
    // looks up the first item by its old key to prove it was updated in place.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO_ITEM")), 2);
    EXPECT_EQ(
        conta(c, QStringLiteral("select cast(QTD_ITEM as integer) from TB_PED_COMPRA_COTACAO_ITEM where "
                                "ID_PED_COMPRA_COTACAO_ITEM = %1")
                     .arg(chave0)),
        80);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_COTACAO_FORNEC")), 1);
}

TEST_F(CotacaoDados, ProposedSuppliersAndTheSalesSuggestion)
{
    executa(c, QStringLiteral(
                   "insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (1, 5, 1)"));
    executa(c, QStringLiteral(
                   "insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (1, 6, 0)"));
    executa(c, QStringLiteral(
                   "insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) values (2, 5, 1)"));
    TCotacaoCompra k = nova();
    // nova() already lists suppliers 5 and 6; without clearing them the checks below would pass
    // even if nothing were proposed.
    k.fornecedores.clear();
    for (int ident : {10, 20})
        for (const TFornecedorProposto &f : FornecedoresPreferenciais(c, ident))
            k.AdicionaFornecedor(f.idFornecedor, f.nome);
    ASSERT_EQ(k.fornecedores.size(), 2u); // the shared supplier 5 once
    EXPECT_EQ(k.fornecedores[0].idFornecedor, 5);
    // Supplier 6 is proposed even though its PREFERENCIAL is 0.
    EXPECT_EQ(k.fornecedores[1].idFornecedor, 6);

    executa(c, QStringLiteral(
                   "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA, STATUS) values (1, 7, "
                   "'2026-11-01', 'F')"));
    executa(c, QStringLiteral(
                   "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, VLR_UNIT) values "
                   "(1, 1, 30, 8)"));
    // Supplier 7 was never linked to a product in this test; it is found only through the purchase
    // invoice that contains product 30.
    const auto historico = FornecedoresHistorico(c, 30);
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0].nome, QStringLiteral("COMERCIAL OESTE"));

    // 900 sold at the point of sale in the 90 days (and 50 in a cancelled coupon), minimum 5, stock 12,
    // 3 on an open order
    const QDate hoje(2026, 12, 30);
    executa(c, QStringLiteral(
                   "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, IND_CANCEL) values (1, '2026-11-15', 'N')"));
    executa(c, QStringLiteral(
                   "insert into TB_CUPOM (ID_CUPOM, DT_CUPOM, IND_CANCEL) values (2, '2026-11-16', 'S')"));
    executa(c,
            QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, "
                           "ITEM_CANCEL) values (1, 1, 30, 900, 1, 'N')"));
    // This item is not cancelled itself, but its coupon is, and that alone must keep the 50 out of
    // the sum.
    executa(c,
            QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, "
                           "ITEM_CANCEL) values (2, 2, 30, 50, 1, 'N')"));
    // The period runs from 1 October to 30 December, so both coupons fall inside it and the dates
    // cannot be what excludes the second.
    EXPECT_EQ(VendidoNoPeriodo(c, 30, hoje.addDays(-90), hoje), Currency(900));
    executa(c, QStringLiteral(
                   "insert into TB_PED_COMPRA_ORDEM (ID_PED_COMPRA_ORDEM, ID_FORNEC, PED_COMPRA_STATUS) "
                   "values (1, 5, 6)"));
    executa(c, QStringLiteral(
                   "insert into TB_PED_COMPRA_ORDEM_ITEM (ID_PED_COMPRA_ORDEM, ID_IDENTIFICADOR, QTD_ITEM) "
                   "values (1, 30, 3)"));
    // The order with status 6 counts as still to arrive, the one with status 1 does not. If its 40
    // were included, qtdCompra would be 43 instead of 3.
    executa(c, QStringLiteral(
                   "insert into TB_PED_COMPRA_ORDEM (ID_PED_COMPRA_ORDEM, ID_FORNEC, PED_COMPRA_STATUS) "
                   "values (2, 5, 1)"));
    executa(c, QStringLiteral(
                   "insert into TB_PED_COMPRA_ORDEM_ITEM (ID_PED_COMPRA_ORDEM, ID_IDENTIFICADOR, QTD_ITEM) "
                   "values (2, 30, 40)"));
    std::optional<TProdutoEstoque> cafe;
    for (const TProdutoEstoque &p : ProdutosEstoqueCotacao(c))
        if (p.idIdentificador == 30)
            cafe = p;
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->qtdCompra, Currency(3));
    // Empty text gives one day of stock, so these are the same inputs as in the first
    // SugestaoCotacao check above, now read from the database, and the answer must be the same 60.
    EXPECT_EQ(SugestaoProdutoCotacao(c, *cafe, DiasEstoqueCotacao(QString()), hoje), 60);
}

TEST_F(CotacaoDados, TheRequestPdfCarriesTheSuppliersOwnCodes)
{
    TCotacaoCompra k = nova();
    ASSERT_TRUE(GravaCotacao(c, k, 3, QString(), nullptr));
    // The code belongs to the pair of product 10 and supplier 5, so only that supplier's request
    // may show it.
    executa(c,
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR) values (1, 10, 5, 'SUL-778')"));
    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cotacao.pdf"));
    ASSERT_TRUE(ExportaCotacaoPdf(c, k.id, 5, pdf));
    const QString texto = textoPdf(pdf);
    for (const char *parte :
         {"Cotação de Compra", "C. Forn.", "SUL-778", "À DISTRIBUIDORA SUL,", "ANA COMPRADORA",
          "ARROZ TIPO 1", "FEIJAO PRETO", "Condições de pagamento:", "Prazo de entrega:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // The second export reuses the path, so its success is asserted first; otherwise the text read
    // next could be that of supplier 5's request.
    ASSERT_TRUE(ExportaCotacaoPdf(c, k.id, 6, pdf));
    EXPECT_FALSE(textoPdf(pdf).contains(QStringLiteral("SUL-778")));
}
