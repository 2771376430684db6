/*
 * Checks purchase orders against the test database: saving new and edited orders, undoing a failed
 * save, copying, cancelling and reading a product's purchase history. GravaOrdem takes the header
 * and its lines by reference and brings them up to date, so after a save the same vector can be
 * edited, marked and saved again. Each line's statusGravacao tells the save whether to insert,
 * update, delete or skip it.
 */
#include "backoffice/documents/purchasing/ordem_dados.h"

#include <gtest/gtest.h>

#include "purchasing_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using namespace tavil::test::compras;
using platform::Currency;

namespace {

class OrdemDados : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    // Several tests count whole tables, so they rely on preparaCadastros leaving the order and
    // audit tables empty before each one.
    void SetUp() override { preparaCadastros(tdb); }

    TOrdemCompra cabecalho()
    {
        TOrdemCompra o;
        o.dtOrdem = QDate(2026, 12, 1);
        o.hrOrdem = QTime(10, 30);
        o.idFuncionario = 3;
        o.idFornecedor = 5;
        o.idParcela = 1;
        o.vlrFrete = Currency(10);
        o.descontoTotal = Currency(5);
        o.obsComprador = QStringLiteral("entregar pela manhã");
        return o;
    }
    // vlrTotal is quantity times unit price before the discount, which stays in its own field:
    // linha(10, 4, 5, 2) has a total of 20, not 18.
    static TItemOrdem linha(int ident, int qtd, int unit, int desconto, const QString &obs = {})
    {
        TItemOrdem i;
        i.idIdentificador = ident;
        i.qtdItem = Currency(qtd);
        i.vlrUnit = Currency(unit);
        i.vlrDesconto = Currency(desconto);
        i.vlrTotal = TotalLinha(i.qtdItem, i.vlrUnit);
        i.observacao = obs;
        return i;
    }
};

} // namespace

TEST_F(OrdemDados, ANewOrderTakesTheNextNumberAndWritesItsLines)
{
    TOrdemCompra o = cabecalho();
    std::vector<TItemOrdem> itens{linha(10, 4, 5, 2), linha(20, 1, 3, 0)};
    QString erro;
    ASSERT_TRUE(GravaOrdem(c, o, itens, 3, QStringLiteral("1.0"), &erro)) << erro.toStdString();
    EXPECT_GT(o.id, 0);
    ASSERT_EQ(itens.size(), 2u);
    // After the save the lines count as loaded and carry the product's name and reference, which
    // linha() did not set.
    EXPECT_EQ(itens[0].statusGravacao, kLinhaCarregada);
    EXPECT_EQ(itens[0].prodServ, QStringLiteral("ARROZ TIPO 1"));
    EXPECT_EQ(itens[0].referencia, QStringLiteral("REF-ARROZ"));
    const auto lido = CarregaOrdem(c, o.id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->status, kStatusNovaOrdem);
    EXPECT_EQ(lido->vlrFrete, Currency(10));
    EXPECT_EQ(lido->obsComprador, QStringLiteral("entregar pela manhã"));
    // the list's view computes the total as the form does
    EXPECT_EQ(conta(c, QStringLiteral("select cast(VLR_TOTAL as integer) from V_PED_COMPRA_ORDEM where "
                                      "ID_PED_COMPRA_ORDEM = %1")
                           .arg(o.id)),
              26); // 10 + (20 - 2) + 3 - 5

    // second save: one deleted, one changed, one new; the loaded unchanged ones write nothing
    itens[0].qtdItem = Currency(6);
    // Changing the quantity does not recalculate the line, so the total and the marker are both
    // set by hand, as a caller must do.
    itens[0].vlrTotal = TotalLinha(itens[0].qtdItem, itens[0].vlrUnit);
    itens[0].statusGravacao = MarcadorAlterado(itens[0].statusGravacao);
    itens[1].statusGravacao = kLinhaExcluida;
    itens.push_back(linha(30, 2, 7, 0));
    // A line added and deleted before any save has no row to delete; it must simply disappear from
    // the list.
    TItemOrdem nuncaGravada = linha(20, 9, 9, 0);
    nuncaGravada.statusGravacao = kLinhaExcluida;
    itens.push_back(nuncaGravada);
    ASSERT_TRUE(GravaOrdem(c, o, itens, 3, QStringLiteral("1.0"), &erro)) << erro.toStdString();
    // Of the four lines passed in, both deleted ones are dropped, leaving the changed product 10
    // and the new product 30.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].idIdentificador, 10);
    EXPECT_EQ(itens[0].qtdItem, Currency(6));
    EXPECT_EQ(itens[1].idIdentificador, 30);
}

TEST_F(OrdemDados, AFailingLineLeavesNothingAndOneAuditRow)
{
    // The exception has to exist before the trigger that raises it, and below it is dropped after
    // the trigger, because Firebird refuses to drop an exception still in use.
    executa(c, QStringLiteral("create or alter exception E_TESTE_ORDEM 'linha recusada pelo teste'"));
    executa(c, QStringLiteral(
                   "create or alter trigger TB_PED_COMPRA_ORDEM_ITEM_TESTE for TB_PED_COMPRA_ORDEM_ITEM "
                   "active before insert position 10 as begin if (new.ID_IDENTIFICADOR = 30) then "
                   "exception E_TESTE_ORDEM; end"));
    TOrdemCompra o = cabecalho();
    // The refused product comes second, so the save has a valid line ahead of it whose row must
    // not survive either.
    std::vector<TItemOrdem> itens{linha(10, 4, 5, 2), linha(30, 1, 3, 0)};
    QString erro;
    const bool gravou = GravaOrdem(c, o, itens, 3, QStringLiteral("1.0"), &erro);
    // The result is kept and checked only after both drops. A trigger left behind in the shared
    // database would make other tests that insert product 30 fail.
    executa(c, QStringLiteral("drop trigger TB_PED_COMPRA_ORDEM_ITEM_TESTE"));
    executa(c, QStringLiteral("drop exception E_TESTE_ORDEM"));
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(erro.contains(QStringLiteral("linha recusada pelo teste"))) << erro.toStdString();
    EXPECT_EQ(o.id, 0);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM")), 0);
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM_ITEM")), 0);
    // The audit row outlives the failed save, so it cannot be part of the work that was undone.
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 1);
    EXPECT_EQ(MensagemFalhaGravacao(erro),
              QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."));
    // Without an error text the message does not mention an audit record.
    EXPECT_EQ(MensagemFalhaGravacao(QString()), QStringLiteral("Não foi possível gravar os dados."));
}

TEST_F(OrdemDados, CopyCancelAndStatusCheck)
{
    TOrdemCompra o = cabecalho();
    o.prazoEntrega = 7;
    std::vector<TItemOrdem> itens{linha(10, 4, 5, 2, QStringLiteral("nota"))};
    ASSERT_TRUE(GravaOrdem(c, o, itens, 3, QString(), nullptr));
    // A copy keeps the supplier, delivery time, freight, quantities and prices, but its lines are
    // new: key 0, no discount and no note. The line total stays 4 * 5 = 20 because it never
    // included the discount.
    const TCopiaOrdem copia = CarregaCopiaOrdem(c, o.id);
    EXPECT_EQ(copia.idFornecedor, 5);
    EXPECT_EQ(copia.prazoEntrega, 7);
    EXPECT_EQ(copia.vlrFrete, Currency(10));
    ASSERT_EQ(copia.itens.size(), 1u);
    EXPECT_EQ(copia.itens[0].statusGravacao, kLinhaNova);
    EXPECT_EQ(copia.itens[0].idItem, 0);
    EXPECT_EQ(copia.itens[0].vlrDesconto, Currency());
    EXPECT_TRUE(copia.itens[0].observacao.isEmpty());
    EXPECT_EQ(copia.itens[0].vlrTotal, Currency(20));

    EXPECT_FALSE(OrdemCancelada(c, o.id));
    EXPECT_TRUE(CancelaOrdem(c, o.id));
    EXPECT_TRUE(OrdemCancelada(c, o.id));
    EXPECT_EQ(conta(c, QStringLiteral("select count(*) from TB_PED_COMPRA_ORDEM")), 1); // never deleted

    // The first argument is the id of the status being edited, 0 for a new one. APROVADO is stored
    // under id 3, so it is taken for a new status but not for status 3 itself.
    EXPECT_TRUE(StatusOrdemDuplicado(c, 0, QStringLiteral("APROVADO")));
    EXPECT_FALSE(StatusOrdemDuplicado(c, 3, QStringLiteral("APROVADO")));
    EXPECT_FALSE(StatusOrdemDuplicado(c, 0, QStringLiteral("EM ANÁLISE")));
}

TEST_F(OrdemDados, LastTenPurchasesNewestFirstAndTheProductsHistory)
{
    for (int n = 1; n <= 12; ++n) {
        executa(c,
                QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA, STATUS) values "
                               "(%1, 5, '2026-11-%2', '%3')")
                    .arg(n)
                    .arg(n, 2, 10, QLatin1Char('0'))
                    .arg(n == 12 ? QStringLiteral("C") : QStringLiteral("F")));
        // One arg call replaces every %1, so item n belongs to invoice n and costs n. Price and
        // day of entry therefore identify the same purchase.
        executa(
            c, QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, VLR_UNIT) "
                              "values (%1, %1, 10, %1)")
                   .arg(n));
    }
    // Twelve invoices less the cancelled one leave eleven, and the limit of ten drops the oldest,
    // so the list runs from the 11th back to the 2nd.
    const auto compras = UltimasCompras(c, 10);
    ASSERT_EQ(compras.size(), 10u);
    EXPECT_EQ(compras.front().dtEntrada, QDate(2026, 11, 11)); // the cancelled 12th left out
    EXPECT_EQ(compras.front().vlrUnit, Currency(11));
    EXPECT_EQ(compras.back().dtEntrada, QDate(2026, 11, 2));
    EXPECT_EQ(compras.front().fornecedor, QStringLiteral("DISTRIBUIDORA SUL"));
    const THistoricoProduto h = HistoricoProduto(c, 10);
    // The current and minimum quantities come from the product's stock record; the invoices
    // inserted above do not change them.
    EXPECT_EQ(h.qtdAtual, Currency(4));
    EXPECT_EQ(h.qtdMinima, Currency(10));
    const auto p = ProdutoOrdem(c, 10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->descComNivel, QStringLiteral("ARROZ TIPO 1"));
    EXPECT_FALSE(ProdutoOrdem(c, 999));
    EXPECT_EQ(FornecedoresAtivos(c).size(), 3u);
}
