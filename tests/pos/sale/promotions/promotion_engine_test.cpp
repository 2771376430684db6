/*
 * Runs the promotion engine on rows held in memory, with no database behind them. Each test builds
 * a set of promotions and a small sale, has the engine split the sale's items into one row per
 * unit, and starts the scan with VerificaPromocoes. The scan marks the rows it uses and writes
 * their discount and new price, and the tests compare those rows as short strings. Other cases
 * cover rounding of quantities, the payment question, cancelling an item and the promotion's
 * limit.
 */
#include <gtest/gtest.h>

#include "pos/sale/promotions/promotion_engine.h"

using namespace tavil::pos::promocoes;
using tavil::platform::Currency;

namespace {

Currency C(double v)
{
    return Currency::fromDouble(v);
}

// Promotion rows need the 14-character form here because the engine stores an item's code that
// way; the sale's codes go in short and are padded by the engine itself.
QString cod(const char *c)
{
    return Codigo14(QString::fromLatin1(c));
}

// A unit of the sale: its bar code, price and item number.
struct Unidades
{
    const char *codigo;
    // Becomes one row per whole unit, so {"101", 5, 9} ends as five rows.
    double qtd;
    double preco;
};

// What each check row ends with, in the scan's order: "code usado desconto novo".
QStringList Resultado(const TMotorPromocoes &m)
{
    // The amounts go through double so that trailing zeros vanish: 6 prints as "6" and a discount
    // of 0.999 stays visible, while the new price of that row, 9.99 less 0.999, is expected as
    // 8.99.
    QStringList r;
    for (const TLinhaVerificaPromo &l : m.linhas())
        r << QStringLiteral("%1 %2 %3 %4")
                 .arg(l.codBarra.right(3))
                 .arg(l.usadoPromo)
                 .arg(QString::number(l.vlrDesconto.toDouble()), QString::number(l.vlrNovo.toDouble()));
    return r;
}

// Returns an engine ready to scan but not yet scanned, so a caller can still set its question
// handler. Items are numbered from 1 in the order of the sale, and those numbers are what
// EstornaPromocaoItem takes.
TMotorPromocoes Motor(TPromocoesVigentes v, const std::vector<Unidades> &venda)
{
    TMotorPromocoes m;
    m.Carrega(std::move(v));
    int n = 0;
    for (const Unidades &u : venda) {
        ++n;
        m.AdicionaItemVerificaPromo(n, QString::number(n), QString::fromLatin1(u.codigo), C(u.qtd), C(u.preco));
    }
    m.ReiniciaVerificacao();
    return m;
}

// The meaning of det depends on the kind: units paid for LLEVA_PAGA, the price of the group for
// PRECIO_FIJO, a percentage for DESCUENTO_VARIABLE. All the codes join promotion 1, which has no
// benefit quantity.
TPromocoesVigentes Uma(const char *tipo, double qtd, double det, int limite, std::vector<const char *> codigos)
{
    TPromocoesVigentes v;
    v.promocoes.push_back({1, QString::fromLatin1(tipo), C(qtd), C(det), Currency(), limite});
    for (const char *c : codigos)
        v.itens.push_back({cod(c), 1, Currency()});
    return v;
}

struct Caso
{
    const char *nome;
    TPromocoesVigentes vigentes;
    std::vector<Unidades> venda;
    QStringList esperado;
};

TEST(MotorPromocoes, TheKindsOnInMemoryRows)
{
    // In the first case three units cost 27, two are paid (18), and the 9 left is spread as 3 per
    // row. PRECIO_FIJO takes 15 from 20 and spreads 5 as 2.5 each. With two codes priced 4 and 6,
    // each row loses half of its own price, and the rows come out by code although 102 was sold
    // first.
    const std::vector<Caso> casos = {
        {"LLEVA_PAGA 3 pay 2 on 3 x 9,00", Uma("LLEVA_PAGA", 3, 2, 999, {"101"}), {{"101", 3, 9}},
         {"101 1 3 6", "101 1 3 6", "101 1 3 6"}},
        {"LLEVA_PAGA with 5 units: the last 2 keep their price", Uma("LLEVA_PAGA", 3, 2, 999, {"101"}),
         {{"101", 5, 9}},
         {"101 1 3 6", "101 1 3 6", "101 1 3 6", "101 0 0 9", "101 0 0 9"}},
        {"DESCUENTO_FIJO 6,00 for 2 with 3 units marked", Uma("DESCUENTO_FIJO", 2, 6, 999, {"101"}),
         {{"101", 3, 10}},
         {"101 1 2 8", "101 1 2 8", "101 0 0 10"}},
        {"PRECIO_FIJO 2 for 15,00", Uma("PRECIO_FIJO", 2, 15, 999, {"101"}), {{"101", 2, 10}},
         {"101 1 2.5 7.5", "101 1 2.5 7.5"}},
        {"DESCUENTO_VARIABLE 10%", Uma("DESCUENTO_VARIABLE", 1, 10, 999, {"101"}), {{"101", 1, 9.99}},
         {"101 1 0.999 8.99"}},
        {"ADICIONAL_DESCUENTO as the variable discount", Uma("ADICIONAL_DESCUENTO", 1, 50, 999, {"101"}),
         {{"101", 1, 3}}, {"101 1 1.5 1.5"}},
        {"ADICIONAL_REGALO: the unit free", Uma("ADICIONAL_REGALO", 1, 0, 1, {"101"}), {{"101", 2, 4.5}},
         {"101 1 4.5 0", "101 0 0 4.5"}},
        {"limit 1 with 4 units of a 2-unit promotion", Uma("LLEVA_PAGA", 2, 1, 1, {"101"}), {{"101", 4, 8}},
         {"101 1 4 4", "101 1 4 4", "101 0 0 8", "101 0 0 8"}},
        {"two codes of one promotion together reach its quantity", Uma("LLEVA_PAGA", 2, 1, 999, {"101", "102"}),
         {{"102", 1, 6}, {"101", 1, 4}}, {"101 1 2 2", "102 1 3 3"}},
        {"an unknown kind consumes its units with no discount", Uma("XYZ", 2, 1, 999, {"101"}), {{"101", 2, 5}},
         {"101 1 0 5", "101 1 0 5"}},
        {"a product of no promotion keeps its price", Uma("LLEVA_PAGA", 2, 1, 999, {"101"}), {{"999", 2, 5}},
         {"999 0 0 5", "999 0 0 5"}},
    };
    for (const Caso &c : casos) {
        // A new engine for each case, since a scan uses up the promotion's limit and marks the
        // rows.
        TMotorPromocoes m = Motor(c.vigentes, c.venda);
        m.VerificaPromocoes();
        EXPECT_EQ(Resultado(m), c.esperado) << c.nome;
    }
}

TEST(MotorPromocoes, WeighedQuantitiesRoundToWholeUnitsHalvesToEven)
{
    TMotorPromocoes m;
    // Zero whole units add no row. The last pair must leave rows behind, because front() is read
    // after the loop.
    const std::vector<std::pair<double, std::size_t>> casos = {{0.4, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {3, 3}};
    for (const auto &[qtd, linhas] : casos) {
        // Without this the rows of the earlier quantities would be counted too.
        m.LimpaVerificacao();
        m.AdicionaItemVerificaPromo(1, QStringLiteral("5"), QStringLiteral("789"), C(qtd), C(10));
        EXPECT_EQ(m.linhas().size(), linhas) << qtd;
    }
    // The code is compared as 14 characters with zeros in front (the last 14 kept).
    EXPECT_EQ(m.linhas().front().codBarra, QStringLiteral("00000000000789"));
    EXPECT_EQ(Codigo14(QStringLiteral("1234567890123456")), QStringLiteral("34567890123456"));
}

TEST(MotorPromocoes, ABenefitPromotionConsumesTheRestOfTheSale)
{
    TPromocoesVigentes v;
    v.promocoes.push_back({1, QStringLiteral("ADICIONAL_REGALO"), C(1), Currency(), C(1), 999});
    v.promocoes.push_back({2, QStringLiteral("LLEVA_PAGA"), C(2), C(1), Currency(), 999});
    // On its own, promotion 2 would match the two units of 103, so their full price below shows
    // that promotion 1 took them first.
    v.itens = {{cod("101"), 1, {}}, {cod("103"), 2, {}}};
    v.beneficios = {{cod("102"), 1, C(1)}};
    TMotorPromocoes m = Motor(v, {{"101", 1, 10}, {"102", 1, 7}, {"103", 2, 5}});
    // 102 is listed only among the benefits, so the lookup has to search them as well as the
    // items.
    EXPECT_EQ(m.PromocaoDoCodigo(cod("102")), 1);
    m.VerificaPromocoes();
    // The gift is free; the trigger and the units of the other promotion are taken at full price.
    EXPECT_EQ(Resultado(m), (QStringList{"101 1 0 10", "102 1 7 0", "103 1 0 5", "103 1 0 5"}));
    for (const TLinhaVerificaPromo &l : m.linhas())
        EXPECT_EQ(l.codigoPromo, 1);
    EXPECT_EQ(m.DescontoPromocoes(), C(7));
}

TEST(MotorPromocoes, APaymentRestrictedPromotionAsksOncePerApplication)
{
    TPromocoesVigentes v = Uma("LLEVA_PAGA", 3, 2, 999, {"101"});
    int lidas = 0;
    // The counter is captured by reference, so the copies of v given to both engines add to the
    // same total: one read each, two in all.
    v.formasPagamento = [&lidas](int id) {
        ++lidas;
        return id == 1 ? QStringList{QStringLiteral("Cartão de Crédito"), QStringLiteral("Cartão de Débito")}
                       : QStringList{};
    };
    for (const bool sim : {true, false}) {
        TMotorPromocoes m = Motor(v, {{"101", 6, 9}});
        QStringList perguntas;
        // Set before the scan, which calls it during VerificaPromocoes.
        m.pergunta = [&](const QString &texto) {
            perguntas << texto;
            return sim;
        };
        m.VerificaPromocoes();
        EXPECT_EQ(perguntas.size(), 2) << "two applications of three units each";
        EXPECT_EQ(m.FExistePromoBin, sim);
        for (const TLinhaVerificaPromo &l : m.linhas()) {
            // A refusal still consumes the units; only the discount of 3 per unit is withheld.
            EXPECT_EQ(l.usadoPromo, 1);
            EXPECT_EQ(l.vlrDesconto, sim ? C(3) : Currency());
        }
        EXPECT_EQ(perguntas.first(),
                  QStringLiteral("Para o cliente ter direito a promoção é necessário que o pagamento seja feito "
                                 "utilizando o seguinte meio de pagamento: \r\rCartão de Débito\rCartão de "
                                 "Crédito\r\r\rCaso contrário a compra deverá ser cancelada.\rO cliente confirma "
                                 "que irá pagar com este meio de pagamento?"));
    }
    EXPECT_EQ(lidas, 2) << "the means of payment are read once per closing";
}

TEST(MotorPromocoes, CancellingAnItemDropsItsRowsAndResetsTheRest)
{
    TMotorPromocoes m = Motor(Uma("LLEVA_PAGA", 2, 1, 999, {"101"}), {{"101", 2, 8}, {"102", 1, 5}});
    m.VerificaPromocoes();
    // Item 1 was sold as two units, so both of its rows go at once.
    const TMotorPromocoes::TEstorno promo = m.EstornaPromocaoItem(1);
    EXPECT_TRUE(promo.achou);
    EXPECT_TRUE(promo.consumido);
    EXPECT_TRUE(promo.primeiraConsumida);
    EXPECT_EQ(Resultado(m), QStringList{"102 0 0 5"});
    const TMotorPromocoes::TEstorno semPromo = m.EstornaPromocaoItem(2);
    EXPECT_TRUE(semPromo.achou);
    EXPECT_FALSE(semPromo.consumido);
    // An item number that is not in the sale is reported through achou.
    EXPECT_FALSE(m.EstornaPromocaoItem(7).achou);
    EXPECT_TRUE(m.linhas().empty());
}

TEST(MotorPromocoes, TheScanCountsItsSteps)
{
    // IdPromoContoleInterno grows once for each row the scan finds with a promotion, so the rows of one
    // application share one number and those of the next another.
    TMotorPromocoes m = Motor(Uma("LLEVA_PAGA", 2, 1, 999, {"101"}), {{"101", 4, 8}});
    m.VerificaPromocoes();
    EXPECT_EQ(m.linhas()[0].idControlePromoInterno, m.linhas()[1].idControlePromoInterno);
    EXPECT_NE(m.linhas()[1].idControlePromoInterno, m.linhas()[2].idControlePromoInterno);
    EXPECT_EQ(m.linhas()[2].idControlePromoInterno, m.linhas()[3].idControlePromoInterno);
    // Four units make two applications of the two-unit promotion, and each takes one from the
    // limit: 999 - 2 = 997.
    EXPECT_EQ(m.promocao(1)->limitePromo, 997);
}

} // namespace
