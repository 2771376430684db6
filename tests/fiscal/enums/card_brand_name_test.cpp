/*
 * Checks how a card name in free text is turned into a brand by the words found in it, with
 * bcOutros for blank, empty or unmatched names.
 */
#include <gtest/gtest.h>

#include "fiscal/enums/payment_codes.h"

namespace tavil::fiscal {
namespace {

TEST(CardBrandByName, FirstBrandWordFound)
{
    using B = TfscBandeiraCartao;
    struct Caso
    {
        // UTF-8 text, decoded with fromUtf8 in the loop so that accented names such as "Cartão
        // ALELO Refeição" arrive intact.
        const char *nome;
        B bandeira;
    } casos[] = {
        {"Cartão ALELO Refeição", B::bcAlelo},
        {"Elo Débito", B::bcElo},
        {"Visa Electron", B::bcVisa}, // "visa" comes before "elo"
        {"HIPERCARD", B::bcHipercard},
        {"Hiper", B::bcHiper},
        {"MasterCard Crédito", B::bcMasterCard},
        {"American Express", B::bcAmericanExpress},
        {"Diners Club", B::bcDinersClub},
        {"VR Benefícios", B::bcVR},
        {"Ticket Alimentação", B::bcTicket},
        {"Sodexo", B::bcSodexo},
        {"JCB", B::bcJcB},
        {"  ", B::bcOutros},
        {"", B::bcOutros},
        {"Cartão da Loja", B::bcOutros},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BandeiraCartaoPorNome(QString::fromUtf8(c.nome)), c.bandeira) << c.nome;
}

} // namespace
} // namespace tavil::fiscal
