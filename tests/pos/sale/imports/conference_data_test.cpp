// The conference printout's content as tables: equal items grouped (one with an addition apart, a pizza with
// its portions), cancelled items kept or left out, the value per occupant, the title in Santa Catarina, and
// the delivery-platform block (paid on line, cash with change, a card without amount given).
#include <gtest/gtest.h>

#include "../entry/entry_values.h"
#include "pos/sale/imports/conference_data.h"

using namespace tavil::pos;

namespace {

// Grouping joins rows by more than the description: three items are named REFRIGERANTE, yet the
// third stays out of the group because an addition points at it. With both flags on, the result
// runs joined drinks, drink with addition, pizza, its two portions, then the cancelled beer.
TEST(Conferencia, EqualItemsGroupedAndCancelledLeftOut)
{
    // Items 1 and 2 differ in value and discount on purpose, 6 with no discount and 5 after 1 off,
    // so the joined row has to add up both columns. Identical rows could not show that.
    const std::vector<TItemConferencia> itens{
        {1, QStringLiteral("REFRIGERANTE"), QString(), QStringLiteral("UN"), C("1"), C("6"), C("0"), false},
        {2, QStringLiteral("REFRIGERANTE"), QString(), QStringLiteral("UN"), C("1"), C("5"), C("1"), false},
        {3, QStringLiteral("REFRIGERANTE"), QString(), QStringLiteral("UN"), C("1"), C("6"), C("0"), false},
        {4, QStringLiteral("PIZZA G"), QString(), QStringLiteral("UN"), C("1"), C("60"), C("0"), false},
        {5, QStringLiteral("CERVEJA"), QString(), QStringLiteral("UN"), C("1"), C("9"), C("0"), true}};
    // The leading 4 ties both portions to the pizza. One fraction text ends in a space and the
    // other does not; the row checked below for the first one has a single space before the
    // flavour.
    const std::vector<TPorcaoConferencia> porcoes{{4, 41, QStringLiteral("1/2 "), QStringLiteral("CALABRESA")},
                                                  {4, 42, QStringLiteral("1/2"), QStringLiteral("MUSSARELA")}};
    // The leading 3 makes the addition belong to the third drink, which is what holds that drink
    // out of the group.
    const std::vector<TAdicionalConferencia> adicionais{{3, 0, C("1"), QStringLiteral("GELO E LIMAO")}};

    const auto agrupadas = LinhasConferencia(itens, porcoes, adicionais, true, true);
    // A fatal check, because the lines below index up to 5 and would read past the end of a
    // shorter vector.
    ASSERT_EQ(agrupadas.size(), 6u);
    EXPECT_EQ(agrupadas[0].qtd, C("2")); // items 1 and 2
    EXPECT_EQ(agrupadas[0].total, C("11"));
    EXPECT_EQ(agrupadas[0].desconto, C("1"));
    // The unit price is the one before discount: (11 + 1) / 2 = 6, not 11 / 2 = 5.50.
    EXPECT_EQ(agrupadas[0].unitario(), C("6"));
    EXPECT_EQ(agrupadas[1].idItemPrev, 3); // its addition keeps it apart
    EXPECT_TRUE(agrupadas[1].temAdicional);
    // The additions are looked up from the printed row, so a row must keep the id of the item it
    // came from; a group holding several items could not say which one had the addition.
    ASSERT_EQ(AdicionaisDaLinha(adicionais, agrupadas[1]).size(), 1u);
    EXPECT_EQ(agrupadas[3].descricao, QStringLiteral("* 1/2 CALABRESA"));
    EXPECT_EQ(agrupadas[4].idItemPizza, 42);
    EXPECT_TRUE(agrupadas[5].cancelado);
    // The sequence starts at 0 and has no gaps, with portion rows and the cancelled row counted
    // too.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(agrupadas[std::size_t(i)].sequencia, i);

    // With both flags off the two equal drinks stay as separate rows. The size is again 6, by
    // another route: 4 items not cancelled plus 2 portions.
    const auto soltas = LinhasConferencia(itens, porcoes, adicionais, false, false);
    ASSERT_EQ(soltas.size(), 6u); // five items and two portions, the cancelled beer out
    for (const TLinhaConferencia &l : soltas)
        EXPECT_FALSE(l.cancelado);
}

TEST(Conferencia, PerOccupantTitleAndStateWording)
{
    TDocumentoConferencia mesa;
    mesa.tipo = QStringLiteral("M");
    mesa.descCartao = QStringLiteral("7");
    mesa.totalComAdicionais = C("90");
    mesa.numPessoas = 3;
    TResumoConferencia r = ResumoConferencia(mesa, false);
    EXPECT_EQ(r.totalPagar, C("90"));
    EXPECT_EQ(r.ocupantes, 3);
    // The amount to pay is split evenly among the people at the table: 90 / 3 = 30.
    EXPECT_EQ(r.valorOcupantes, C("30"));
    EXPECT_EQ(r.naoFiscal2, QStringLiteral("**AGUARDE A EMISSÃO DO DOCUMENTO FISCAL**"));
    EXPECT_EQ(r.tipoTaxa, QStringLiteral("Serviço"));
    // Zero people at a table counts as one occupant, so there is no division by zero, and the
    // advance is taken off before the split: (90 - 20) / 1 = 70.
    mesa.numPessoas = 0;
    mesa.adiantamento = C("20");
    r = ResumoConferencia(mesa, true);
    EXPECT_EQ(r.ocupantes, 1);
    EXPECT_EQ(r.valorOcupantes, C("70"));
    EXPECT_EQ(r.naoFiscal2, QStringLiteral("**AGUARDE A EMISSÃO DO CUPOM FISCAL**"));
    // The copy still has zero people, so the type alone explains why a tab gets no occupants where
    // the table got one.
    TDocumentoConferencia comanda = mesa;
    comanda.tipo = QStringLiteral("C");
    EXPECT_EQ(ResumoConferencia(comanda, false).ocupantes, 0);

    // The last flag changes the tab's title and leaves the table's as it is. Tables and tabs are
    // named by their description, 7 and 8, while the order further down shows its number, 52, and
    // ignores the X.
    EXPECT_EQ(TituloConferencia(QStringLiteral("M"), QStringLiteral("7"), 50, true), QStringLiteral("Conferência de Mesa - 7"));
    EXPECT_EQ(TituloConferencia(QStringLiteral("C"), QStringLiteral("8"), 51, true),
              QStringLiteral("Conferência de Conta Cliente (Comanda) - 8"));
    EXPECT_EQ(TituloConferencia(QStringLiteral("C"), QStringLiteral("8"), 51, false), QStringLiteral("Conferência de Comanda - 8"));
    EXPECT_EQ(TituloConferencia(QStringLiteral("P"), QStringLiteral("X"), 52, false), QStringLiteral("Conferência de Pedido - 52"));
}

TEST(Conferencia, DeliveryPlatformPayments)
{
    // No payments give an empty title, which tells this case apart from an order paid on line.
    EXPECT_TRUE(IfoodConferencia({}).titulo.isEmpty());
    const TIfoodConferencia pago = IfoodConferencia({{QStringLiteral("CREDITO"), C("42"), C("0"), true}});
    EXPECT_EQ(pago.titulo, QStringLiteral("Pedido Ifood:"));
    EXPECT_EQ(pago.mensagem, QStringLiteral("Pago on-line - NÃO COBRAR"));
    // An order already paid lists no payment rows, so the amount of 42 is not shown as something
    // to collect.
    EXPECT_TRUE(pago.pagamentos.empty());
    // Cash with 50,00 given for 42,00, then a card with no amount given: each row decides its own lines.
    const TIfoodConferencia cobrar = IfoodConferencia(
        {{QStringLiteral("DINHEIRO"), C("42"), C("50"), false}, {QStringLiteral("VISA"), C("10"), C("0"), false}});
    // The amount in this message is that of the first row; the card's 10,00 is not added to it.
    EXPECT_EQ(cobrar.mensagem, QStringLiteral("Cobrar na entrega R$: 42,00"));
    ASSERT_EQ(cobrar.pagamentos.size(), 2u);
    const TPagamentoIfoodConferencia &dinheiro = cobrar.pagamentos[0];
    // The payment name is mapped to a general kind: DINHEIRO gives cash without a brand line, and
    // VISA gives card with the brand printed.
    EXPECT_EQ(dinheiro.tipoPagamento, QStringLiteral("Dinheiro"));
    EXPECT_FALSE(dinheiro.imprimeBandeira);
    EXPECT_TRUE(dinheiro.imprimeValorPago);
    EXPECT_EQ(dinheiro.valorPago, C("50"));
    // Change is the amount given less the amount due, 50 - 42 = 8.
    EXPECT_EQ(dinheiro.troco, C("8"));
    const TPagamentoIfoodConferencia &cartao = cobrar.pagamentos[1];
    EXPECT_EQ(cartao.tipoPagamento, QStringLiteral("Cartão"));
    EXPECT_TRUE(cartao.imprimeBandeira);
    EXPECT_FALSE(cartao.imprimeValorPago);
    // Nothing was given for the card, so the change stays at 0 instead of becoming 0 - 10 = -10.
    EXPECT_EQ(cartao.troco, C("0"));
}

} // namespace
