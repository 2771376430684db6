/*
 * Checks the prices settled when a sale closes: promotions read from the database and spread over
 * the items, and wholesale prices that replace unit prices. Venda builds an open sale in memory
 * and feeds each item to both the sale's recording and the promotion engine under the same number.
 * The functions under test then change that recording, and the tests read the results from its
 * items and header. Promotions come from tables emptied before each test, while wholesale
 * quantities and prices travel on the items themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "../routines/routines_fixture.h"
#include "pos/sale/promotions/closing_prices.h"
#include "pos/sale/recording/gravacao_venda.h"

using namespace tavil::pos::promocoes;
using rotinas_teste::conexao;
using rotinas_teste::executa;
using tavil::platform::Currency;
using tavil::pos::TGravacaoVenda;
using tavil::pos::TItemVendaPdv;

namespace {

Currency C(double v)
{
    return Currency::fromDouble(v);
}

// A sale held by the sale's recording: header, customer and items.
struct Venda
{
    // Only "S" makes the customer a wholesale one; the default is retail.
    explicit Venda(const QString &atacado = QStringLiteral("N"))
        : g(std::make_unique<TGravacaoVenda>(&conexao()))
    {
        g->Aberta.cliente = tavil::pos::TClienteAberto{};
        g->Aberta.cliente.atacado = atacado == QLatin1String("S");
    }
    // Cases fill this by position, so the order of the fields matters. {"1", 3, 10, 0, 1, 7, 5, 8}
    // is 3 units at 10 without discount, grid item 1 of product 7, wholesale price 8 from 5 units.
    struct Linha
    {
        const char *codigo;
        double qtd, unit, desc = 0;
        int idIdentif = 1, idEstoque = 1;
        double qtdAtacado = 0, prcAtacado = 0;
        int tipo = 0;
    };
    void item(const Linha &l)
    {
        TItemVendaPdv p;
        p.numero = ++n;
        p.idIdentificador = l.idIdentif;
        p.aberto.idEstoque = l.idEstoque;
        // The open item carries the padded code while the engine below receives the code as typed,
        // so short codes such as 789 go through the matching under test.
        p.aberto.codigoBarras = Codigo14(QString::fromLatin1(l.codigo));
        p.quantidade = C(l.qtd);
        p.unitario = C(l.unit);
        p.descontoItem = C(l.desc);
        p.aberto.quantidadeMinimaAtacado = C(l.qtdAtacado);
        p.aberto.precoAtacado = C(l.prcAtacado);
        p.tipoPrecoAtacado = l.tipo;
        g->Aberta.itens.Acrescenta(p);
        motor.AdicionaItemVerificaPromo(n, QString::number(l.idIdentif), QString::fromLatin1(l.codigo), C(l.qtd),
                                        C(l.unit));
        // The line is rounded to cents before its discount comes off: 2 at 8 with 0.5 off adds
        // 15.5. The header is kept up to date because the wholesale step lowers this subtotal.
        subtotal += (C(l.qtd) * C(l.unit)).rounded(2) - C(l.desc);
        g->Aberta.cabecalho.subtotal = subtotal;
    }
    const tavil::pos::TCabecalhoVendaAberta &nota() const { return g->Aberta.cabecalho; }
    // Item numbers start at 1 and follow the order of insertion, hence the index one lower. The
    // reference is writable, which the cancelling test needs.
    TItemVendaPdv &itemAberto(int numero) const { return g->Aberta.itens.linhas.at(std::size_t(numero - 1)); }
    std::unique_ptr<TGravacaoVenda> g;
    TMotorPromocoes motor;
    Currency subtotal;
    int n = 0;
};

class PrecosFechamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_PROMOCOES_FORMA_PGTO", "TB_PROMOCOES_ITENS_BENEF", "TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
    }
    // Inserts a promotion with a single item code. The start and end are SQL expressions placed
    // unquoted in the statement, so the database works out "current_date - 1" itself. The item
    // row's id is ten times the promotion's, which stays unique with one item each.
    static void promocao(int id, const char *tipo, double qtd, double det, int limite, const char *codigo,
                         const char *inicio = "current_date - 1", const char *fim = "current_date + 1",
                         int rejeitada = 0)
    {
        executa(QStringLiteral("insert into TB_PROMOCOES (ID, TIPO, QTD, DET, LIMITE, INICIO, FIM, REJEITADA) "
                               "values (%1, '%2', %3, %4, %5, %6, %7, %8)")
                    .arg(id)
                    .arg(QString::fromLatin1(tipo))
                    .arg(qtd)
                    .arg(det)
                    .arg(limite)
                    .arg(QString::fromLatin1(inicio), QString::fromLatin1(fim))
                    .arg(rejeitada));
        executa(QStringLiteral("insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, CODIGOBARRAS) values (:I, :P, :C)"),
                {id * 10, id, QString::fromLatin1(codigo)});
    }
};

TEST_F(PrecosFechamento, ThePromotionsInForceAreReadWithTheirCodesPaddedAndTheirLimit)
{
    // Promotion 2 ended yesterday and 3 covers today but is rejected, which leaves 1 and 4.
    promocao(1, "LLEVA_PAGA", 3, 2, 0, "789");
    promocao(2, "PRECIO_FIJO", 1, 1, 2, "790", "current_date - 9", "current_date - 1");
    promocao(3, "PRECIO_FIJO", 1, 1, 2, "791", "current_date", "current_date", 1);
    promocao(4, "DESCUENTO_FIJO", 2, 5, 2, "7891234567890");
    executa(QStringLiteral("insert into TB_PROMOCOES_ITENS_BENEF (IDPROMOCAO, CODIGOBARRAS, QUANTIDADE) "
                           "values (4, '12', 1)"));
    executa(QStringLiteral("insert into TB_PROMOCOES_FORMA_PGTO (ID, DESCRICAO, PROMOCOES_ID, CODIGO_TIPO_PGTO) "
                           "values (1, 'Cartão de Crédito', 4, 3)"));
    const TPromocoesVigentes v = TPromocoesVigentes::Le(conexao());
    ASSERT_EQ(v.promocoes.size(), 2u) << "expired and rejected promotions are left out";
    EXPECT_EQ(v.promocoes[0].limitePromo, 999) << "limit 0 is 999 applications";
    EXPECT_EQ(v.promocoes[1].limitePromo, 2);
    ASSERT_EQ(v.itens.size(), 2u);
    // Codes are filled with zeros on the left up to 14 digits, for items and benefits alike.
    EXPECT_EQ(v.itens[0].codigoBarras, QStringLiteral("00000000000789"));
    EXPECT_EQ(v.itens[1].codigoBarras, QStringLiteral("07891234567890"));
    ASSERT_EQ(v.beneficios.size(), 1u);
    EXPECT_EQ(v.beneficios[0].codigoBarras, QStringLiteral("00000000000012"));
    EXPECT_EQ(v.formasPagamento(4), QStringList{QStringLiteral("Cartão de Crédito")});
    EXPECT_TRUE(v.formasPagamento(1).isEmpty());
}

TEST_F(PrecosFechamento, AShortBarCodeTakesItsPromotionAndTheDiscountGoesToTheItems)
{
    // Take 3, pay 2. The three units sit on two lines with another product between them, and the
    // free unit's 9 is shared by quantity: 2/3 gives 6 to the first line and 1/3 gives 3 to the
    // last.
    promocao(1, "LLEVA_PAGA", 3, 2, 0, "789");
    Venda v;
    v.item({"789", 2, 9});
    v.item({"555", 1, 4});
    v.item({"789", 1, 9});
    int recalculos = 0;
    AplicaPromocoes(v.motor, *v.g, [&] { ++recalculos; });
    EXPECT_EQ(recalculos, 1);
    EXPECT_DOUBLE_EQ(v.g->Aberta.cabecalho.descontoPromocoes, 9.0);
    EXPECT_EQ(v.itemAberto(1).descontoPromocao, C(6));
    EXPECT_EQ(v.itemAberto(1).aberto.quantidadePromocao, 2);
    EXPECT_EQ(v.itemAberto(1).codigoPromocao, 1);
    EXPECT_EQ(v.itemAberto(2).descontoPromocao, Currency());
    EXPECT_EQ(v.itemAberto(3).descontoPromocao, C(3));

    // The next closing starts again from the check rows: the same result, not twice the discount.
    v.motor.ReiniciaVerificacao();
    // ReiniciaVerificacao is given nothing of the sale, so the promotion quantities held by the
    // sale's items are cleared here.
    for (TItemVendaPdv &i : v.g->Aberta.itens.linhas)
        i.aberto.quantidadePromocao = 0;
    // An empty recalculation callback is accepted.
    AplicaPromocoes(v.motor, *v.g, {});
    EXPECT_EQ(v.itemAberto(1).descontoPromocao, C(6));
    EXPECT_DOUBLE_EQ(v.g->Aberta.cabecalho.descontoPromocoes, 9.0);
}

TEST_F(PrecosFechamento, NoPromotionInForceGivesNoDiscount)
{
    Venda v;
    v.item({"789", 3, 9});
    AplicaPromocoes(v.motor, *v.g, {});
    EXPECT_DOUBLE_EQ(v.g->Aberta.cabecalho.descontoPromocoes, 0.0);
    EXPECT_EQ(v.itemAberto(1).descontoPromocao, Currency());
}

struct CasoAtacado
{
    // The texts name the case in failure messages; unitarios holds one expected price per line, in
    // the same order.
    const char *nome;
    QString cliente;
    std::vector<Venda::Linha> linhas;
    QString campoGrade;
    std::vector<double> unitarios; // VLR_UNIT of each item afterwards
    double descAtacado;
};

TEST_F(PrecosFechamento, TheWholesalePricesAsATable)
{
    // At the threshold, 5 units drop from 10 to 8 and the discount is 10. An item with 2 units at
    // 10 less 5 already costs 15, below the wholesale 16, so it stays. For type 1, 5 units at 10
    // and one at 8 make 58, or 9.67 each over 6 units; the discount follows that rounded price, 6
    // x 0.33 = 1.98 rather than 2.
    const std::vector<CasoAtacado> casos = {
        {"a retail customer below the threshold gets nothing", "N",
         {{"1", 4, 10, 0, 1, 1, 5, 8}}, "ID_IDENTIF", {10}, 0},
        {"a retail customer at the threshold gets every unit", "N",
         {{"1", 5, 10, 0, 1, 1, 5, 8}}, "ID_IDENTIF", {8}, 10},
        {"a wholesale customer gets every unit below the threshold", "S",
         {{"1", 2, 10, 0, 1, 1, 5, 8}}, "ID_IDENTIF", {8}, 4},
        {"an item already cheaper net keeps its price and discount", "S",
         {{"1", 2, 10, 5, 1, 1, 5, 8}}, "ID_IDENTIF", {10}, 0},
        {"grid items of one product reach the quantity together", "N",
         {{"1", 3, 10, 0, 1, 7, 5, 8}, {"2", 2, 10, 0, 2, 7, 5, 8}}, "ID_ESTOQUE", {8, 8}, 10},
        {"grouped by grid item they do not", "N",
         {{"1", 3, 10, 0, 1, 7, 5, 8}, {"2", 2, 10, 0, 2, 7, 5, 8}}, "ID_IDENTIF", {10, 10}, 0},
        {"type 1: only the units past the quantity", "N",
         {{"1", 6, 10, 0, 1, 1, 5, 8, 1}}, "ID_IDENTIF", {9.67}, 1.98},
        {"no wholesale price: nothing", "S", {{"1", 6, 10, 0, 1, 1, 5, 0}}, "ID_IDENTIF", {10}, 0},
    };
    for (const CasoAtacado &c : casos) {
        Venda v(c.cliente);
        for (const Venda::Linha &l : c.linhas)
            v.item(l);
        // Taken before the call, which lowers the subtotal by the wholesale discount.
        const Currency antes = v.nota().subtotal;
        AplicaPrecoAtacado(*v.g, c.campoGrade);
        for (std::size_t i = 0; i < c.unitarios.size(); ++i)
            EXPECT_EQ(v.itemAberto(int(i) + 1).unitario, C(c.unitarios[i])) << c.nome;
        EXPECT_EQ(v.nota().descontoAtacado, C(c.descAtacado)) << c.nome;
        EXPECT_EQ(v.nota().subtotal, antes - C(c.descAtacado)) << c.nome;
        // Where the wholesale price was applied, precoOriginal must hold the unit price from
        // before it.
        if (c.descAtacado > 0) {
            EXPECT_EQ(v.itemAberto(1).aberto.precoOriginal, C(c.linhas[0].unit)) << c.nome;
            EXPECT_EQ(v.itemAberto(1).descontoItem, Currency()) << c.nome;
        }
    }
}

TEST_F(PrecosFechamento, AnImportedDocumentGetsNoWholesalePrice)
{
    // Each kind of import gets a new sale. The customer and the 6 units would both qualify for
    // wholesale, so only the imported document can hold the price at 10.
    for (const char *origem : {"pedido", "ordem de serviço", "pré-venda"}) {
        Venda v(QStringLiteral("S"));
        v.item({"1", 6, 10, 0, 1, 1, 5, 8});
        // A discount left from before must be reset to zero, not merely left without an increase.
        v.g->Aberta.cabecalho.descontoAtacado = C(3);
        tavil::pos::TDocumentosImportadosVenda &importados = v.g->Aberta.importados;
        if (QLatin1String(origem) == QLatin1String("pedido"))
            importados.pedidos.push_back({9, Currency()});
        else if (QLatin1String(origem) == QLatin1String("ordem de serviço"))
            importados.ordensServico.push_back({9, Currency()});
        else
            importados.preVendas.push_back({9, QString(), 0});
        int aguarde = 0;
        AplicaPrecoAtacado(*v.g, QStringLiteral("ID_IDENTIF"), [&](bool) { ++aguarde; });
        EXPECT_EQ(v.nota().descontoAtacado, Currency()) << origem;
        EXPECT_EQ(v.itemAberto(1).unitario, C(10)) << origem;
        // The wait message is not even shown, so the import is detected before that point.
        EXPECT_EQ(aguarde, 0) << origem;
    }
}

TEST_F(PrecosFechamento, TheWaitMessageClosesOnEveryPath)
{
    QStringList passos;
    const auto aguarde = [&](bool mostra) { passos << (mostra ? QStringLiteral("mostra") : QStringLiteral("fecha")); };
    Venda v(QStringLiteral("S"));
    v.item({"1", 6, 10, 0, 1, 1, 5, 8});
    AplicaPrecoAtacado(*v.g, QStringLiteral("ID_IDENTIF"), aguarde);
    EXPECT_EQ(passos, (QStringList{"mostra", "fecha"}));
    passos.clear();
    Venda erro(QStringLiteral("S"));
    erro.item({"1", 6, 10, 0, 1, 1, 5, 8});
    // The unknown grouping field makes the call throw after the message is shown; "fecha" must
    // still follow and the exception must still reach the caller.
    EXPECT_ANY_THROW(AplicaPrecoAtacado(*erro.g, QStringLiteral("CAMPO_QUE_NAO_EXISTE"), aguarde));
    EXPECT_EQ(passos, (QStringList{"mostra", "fecha"}));
}

TEST_F(PrecosFechamento, CancellingAnItemUndoesItsPromotionOrShowsItsManualDiscount)
{
    promocao(1, "LLEVA_PAGA", 2, 1, 0, "789");
    Venda v;
    // This item has a manual discount as well as the promotion, while the next has only a manual
    // one.
    v.item({"789", 2, 8, 0.5});
    v.item({"555", 1, 4, 0.7});
    AplicaPromocoes(v.motor, *v.g, {});
    // No value is returned when a promotion was undone; an item without one returns its manual
    // discount, 0.7 below, for the caller to show.
    EXPECT_FALSE(EstornaPromocaoItem(v.motor, v.itemAberto(1)).has_value());
    EXPECT_EQ(v.itemAberto(1).descontoItem, Currency()) << "the item's promotion is undone";
    EXPECT_EQ(v.itemAberto(1).codigoPromocao, 0);
    EXPECT_EQ(EstornaPromocaoItem(v.motor, v.itemAberto(2)), C(0.7));
    // Both calls also took their item out of the engine, whichever way they ended.
    EXPECT_TRUE(v.motor.linhas().empty());
}

} // namespace
