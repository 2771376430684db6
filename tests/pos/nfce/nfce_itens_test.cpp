// The NFC-e's own PIS and COFINS bases of an item.
#include <gtest/gtest.h>

#include "pos/nfce/nfce_geracao_impl.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;

namespace {

// Takes the amount as text so expected values are exact decimals; text that does not parse records
// a test failure and the default amount comes back.
Currency dinheiro(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// The fixed amounts give a base of 77 with the ICMS kept and 77 - 12 = 65 with it taken out. One
// rate serves both taxes.
TLinhaDados item(const char *aliquota, const char *csosn = "", int tipo = 0)
{
    TLinhaDados l;
    const auto d = [&](const char *c, const char *v) {
        l.define(QString::fromLatin1(c), dinheiro(v).toDouble());
    };
    d("VLR_TOTAL", "100.00");
    d("VLR_DESC", "10.00");
    d("POR_BC_PIS", "80.00");
    d("POR_BC_COFINS", "80.00");
    d("VLR_FRETE", "3.00");
    d("VLR_SEGURO", "1.00");
    d("VLR_DESPESA", "1.00");
    d("VLR_ICMS", "12.00");
    d("ALIQ_PIS", aliquota);
    d("ALIQ_COFINS", aliquota);
    d("VLR_PIS", "0.50");
    d("VLR_COFINS", "2.31");
    l.define(QStringLiteral("CSOSN"), QString::fromLatin1(csosn));
    l.define(QStringLiteral("ID_TIPOITEM"), tipo);
    return l;
}

} // namespace

TEST(ItensNFCe, BasesDePISECOFINS)
{
    const struct
    {
        const char *nome;
        TLinhaDados linha;
        // Asks for the ICMS to leave the base. The rows show when it stays anyway: under simples
        // unless the CSOSN is 900, and for item type 9.
        bool exclui;
        bool simples;
        const char *base;
    } casos[] = {
        // (100 - 10) x 80 % + 3 + 1 + 1 = 77
        {"base_77", item("0.65"), false, false, "77.00"},
        {"sem_icms", item("0.65"), true, false, "65.00"},
        {"simples_mantem_icms", item("0.65"), true, true, "77.00"},
        {"simples_csosn_900_sem_icms", item("0.65", "900"), true, true, "65.00"},
        {"servico_mantem_icms", item("0.65", "", 9), true, false, "77.00"},
        {"sem_aliquota_zera", item("0"), false, false, "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TDetCollectionItem det;
        // Starts from a wrong base, so a row expecting 0 passes when the base is really
        // overwritten.
        det.Imposto.PIS.vBC = dinheiro("999");
        tavil::pos::BasesPISCOFINSNFCe(det, ItemFiscalDaLinha(c.linha), c.exclui, c.simples);
        EXPECT_EQ(det.Imposto.PIS.vBC, dinheiro(c.base));
        EXPECT_EQ(det.Imposto.COFINS.vBC, dinheiro(c.base));
        if (QByteArray(c.nome) == "sem_aliquota_zera") {
            EXPECT_EQ(det.Imposto.PIS.vPIS, Currency());
            EXPECT_EQ(det.Imposto.COFINS.pCOFINS, Currency());
        } else {
            // The amounts come from the line, not from base times rate: 77 x 0.65 % would never
            // give the 2.31 of COFINS.
            EXPECT_EQ(det.Imposto.PIS.vPIS, dinheiro("0.50"));
            EXPECT_EQ(det.Imposto.COFINS.vCOFINS, dinheiro("2.31"));
        }
    }
}
