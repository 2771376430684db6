#include <gtest/gtest.h>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;
using nfvenda_teste::valor;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

// An invoice whose products come back on later lines: each line still earns its own product's commission
// (the group's rate, none for a group rate of zero, the seller's rate for a group without one), and each
// product's last sale date moves forward to the invoice's date once, never back.
TEST(LinhasDoMesmoProduto, EachLineTakesItsProductsCommissionAndEachProductItsLastSale)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    Connection &c = tdb.connection();
    const QString depois = hoje.addDays(10).toString(Qt::ISODate);
    const QString antes = hoje.addDays(-10).toString(Qt::ISODate);
    // Product 11 (stock 1) in a group of 3 %, never sold; 12 (stock 2) in a group without a rate, its last
    // sale after the invoice's date; 13 (stock 3) in a group of 0 %, last sold before it. Seller 3 earns 4 %
    // on instalment sales; the nature's base is half the sale.
    for (const QString &sql :
         {QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS, "
                         "POR_COMISSAO, ULT_VENDA) values (1, 'PRODUTO 1', 0, 'A', 3, null)"),
          QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS, "
                         "POR_COMISSAO, ULT_VENDA) values (2, 'PRODUTO 2', 0, 'A', null, '%1')")
              .arg(depois),
          QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS, "
                         "POR_COMISSAO, ULT_VENDA) values (3, 'PRODUTO 3', 0, 'A', 0, '%1')")
              .arg(antes),
          QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values "
                         "(11, 1)"),
          QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values "
                         "(12, 2)"),
          QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values "
                         "(13, 3)"),
          QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, BASE_COMISSAO) values "
                         "(1, 'VENDA', 50)"),
          QStringLiteral("update or insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) "
                         "values (3, 2, 4)")})
        nfvenda_teste::executa(c, sql);

    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(d, ctx, hoje);
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("ID_VENDEDOR")).setAsInteger(3);
    d.CDSNFVENDA.post();
    // Lines 1..5 of products 11, 12, 13, 11, 12: the fixture's three, then two copies of the first.
    for (int i = 3; i < 5; ++i)
        nfvenda_teste::CopiaPrimeiraLinha(d);
    auto &it = d.cdsNFV_Item;
    const int produtos[] = {11, 12, 13, 11, 12};
    it.first();
    for (int i = 0; i < 5; ++i, it.next()) {
        it.edit();
        it.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(produtos[i]);
        it.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(produtos[i] - 10);
        it.post();
    }

    auto hook = tavil::test::RecordingMessageHook::install();
    TGravacaoNFVenda g(d, c, ctx);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));

    EXPECT_EQ(
        valor(QStringLiteral("select list(NUM_ITEM || '=' || ID_IDENTIFICADOR, ',') from (select * from "
                             "TB_NFV_ITEM order by NUM_ITEM)")),
        QStringLiteral("1=11,2=12,3=13,4=11,5=12"));
    EXPECT_EQ(
        valor(QStringLiteral("select list(I.NUM_ITEM || '=' || cast(C.POR_COMISSAO as numeric(9,2)), ',') "
                             "from (select * from TB_NFV_ITEM order by NUM_ITEM) I join "
                             "TB_NFV_ITEM_COMISSAO C on C.ID_NFVITEM = I.ID_NFVITEM")),
        QStringLiteral("1=1.50,2=2.00,4=1.50,5=2.00"));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_ESTOQUE || '=' || coalesce(ULT_VENDA, '-'), ',') from "
                                   "(select * from TB_ESTOQUE where ID_ESTOQUE in (1, 2, 3) order by 1)")),
              QStringLiteral("1=%1,2=%2,3=%1").arg(hoje.toString(Qt::ISODate), depois));
}

// An invoice of more distinct products than one read of the save takes at once: every line still gets its
// own product's approximate taxes (national or imported by its CST, none for an inactive product, none at
// all when the nature records none) and its group's commission, and every product its last sale, never
// moved back.
TEST(LinhasDoMesmoProduto, ManyDistinctProductsEachTakeTheirOwnTaxesCommissionAndLastSale)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    Connection &c = tdb.connection();
    constexpr int kProdutos = 70;
    const QString depois = hoje.addDays(10).toString(Qt::ISODate);
    // Product k (stock 100 + k, identifier 200 + k): NCM 3000000k with its rate row (national 10 + k/4 %,
    // imported 20 + k/4 %) and an EX row that is not its own; imported (CST 200) when k % 5 == 2; inactive
    // when k % 7 == 6; a group commission of k % 4 % (none when 0); sold after the invoice when k % 5 == 1.
    for (int k = 0; k < kProdutos; ++k) {
        const QString ncm = QString::number(30000000 + k);
        nfvenda_teste::executa(
            c, QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS, "
                              "POR_COMISSAO, ULT_VENDA) values (%1, 'PRODUTO %1', 0, '%2', %3, %4)")
                   .arg(100 + k)
                   .arg(k % 7 == 6 ? QStringLiteral("I") : QStringLiteral("A"))
                   .arg(k % 4 == 0 ? QStringLiteral("null") : QString::number(k % 4))
                   .arg(k % 5 == 1 ? "'" + depois + "'" : QStringLiteral("null")));
        nfvenda_teste::executa(c,
                               QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, "
                                              "ID_ESTOQUE) values (%1, %2)")
                                   .arg(200 + k)
                                   .arg(100 + k));
        nfvenda_teste::executa(c, QStringLiteral("update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, "
                                                 "COD_NCM, CST) values (%1, '%2', '%3')")
                                      .arg(200 + k)
                                      .arg(ncm, k % 5 == 2 ? QStringLiteral("200") : QStringLiteral("000")));
        for (const QString &ex : {QStringLiteral("'01'"), QStringLiteral("null")})
            nfvenda_teste::executa(
                c,
                QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, ALIQNAC, ALIQIMP, "
                               "ALIQNAC_IBPT, ALIQIMP_IBPT, ALIQEST_IBPT, ALIQMUN_IBPT) values ('%1', %2, 0, "
                               "%3, %4, 1, 2, 3, 4)")
                    .arg(ncm, ex)
                    .arg(ex == QLatin1String("null") ? 10 + k / 4.0 : 90)
                    .arg(ex == QLatin1String("null") ? 20 + k / 4.0 : 90));
    }

    // The nature records the approximate taxes (the products' commissions read with their rates) or not
    // (the commissions read on their own): the same commissions and last sales.
    for (const bool gravaTributos : {true, false}) {
        SCOPED_TRACE(gravaTributos ? "tributos gravados" : "tributos não gravados");
        if (!gravaTributos) // the registrations the first save's clean-up took
            nfvenda_teste::CadastrosDeNovo(tdb);
        nfvenda_teste::executa(c,
                               QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, "
                                              "STATUS, CFOP, GRAVA_TOT_TRIBUTOS, BASE_COMISSAO) values (1, "
                                              "'VENDA', 'A', '5102', '%1', 100)")
                                   .arg(gravaTributos ? QLatin1Char('S') : QLatin1Char('N')));
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        for (int i = 3; i < kProdutos; ++i)
            nfvenda_teste::CopiaPrimeiraLinha(d);
        auto &it = d.cdsNFV_Item;
        it.first();
        for (int k = 0; k < kProdutos; ++k, it.next()) {
            it.edit();
            it.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(200 + k);
            it.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(100 + k);
            it.post();
        }

        auto hook = tavil::test::RecordingMessageHook::install();
        TGravacaoNFVenda g(d, c, ctx);
        ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));

        // Line k + 1 is of product k, its total 95,00 (100,00 on lines 2 and 3); the taxes in 1/10000.
        QStringList tributos, comissoes, vendas;
        for (int k = 0; k < kProdutos; ++k) {
            const int total = k == 1 || k == 2 ? 100 : 95;
            const int taxa = (k % 5 == 2 ? 2000 : 1000) + 25 * k; // in 1/100 %
            const int tributo = k % 7 == 6 || !gravaTributos ? 0 : total * taxa;
            tributos << QStringLiteral("%1=%2.%3")
                            .arg(k + 1)
                            .arg(tributo / 10000)
                            .arg(tributo % 10000, 4, 10, QLatin1Char('0'));
            if (k % 7 != 6 && k % 4 != 0)
                comissoes << QStringLiteral("%1=%2.00").arg(k + 1).arg(k % 4);
            vendas << QStringLiteral("%1=%2").arg(100 + k).arg(k % 5 == 1 ? depois
                                                                          : hoje.toString(Qt::ISODate));
        }
        EXPECT_EQ(
            valor(QStringLiteral("select list(NUM_ITEM || '=' || cast(VLR_TOTTRIB as numeric(18,4)), ',') "
                                 "from (select * from TB_NFV_ITEM order by NUM_ITEM)")),
            tributos.join(QLatin1Char(',')));
        EXPECT_EQ(valor(QStringLiteral(
                      "select list(I.NUM_ITEM || '=' || cast(C.POR_COMISSAO as numeric(9,2)), ',') "
                      "from (select * from TB_NFV_ITEM order by NUM_ITEM) I join "
                      "TB_NFV_ITEM_COMISSAO C on C.ID_NFVITEM = I.ID_NFVITEM")),
                  comissoes.join(QLatin1Char(',')));
        EXPECT_EQ(
            valor(QStringLiteral("select list(ID_ESTOQUE || '=' || coalesce(ULT_VENDA, '-'), ',') from "
                                 "(select * from TB_ESTOQUE where ID_ESTOQUE between 100 and %1 order by 1)")
                      .arg(99 + kProdutos)),
            vendas.join(QLatin1Char(',')));
        nfvenda_teste::EsvaziaGravacao(tdb);
    }

    // The products and rates go.
    for (const char *sql : {"delete from TB_ALIQUOTAS_IBPT where CODIGO starting with '300000'",
                            "delete from TB_EST_PRODUTO where ID_IDENTIFICADOR between 200 and 299",
                            "delete from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR between 200 and 299",
                            "delete from TB_ESTOQUE where ID_ESTOQUE between 100 and 199"})
        nfvenda_teste::executa(c, QString::fromLatin1(sql));
}

} // namespace
