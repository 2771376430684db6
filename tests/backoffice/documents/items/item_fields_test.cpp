/*
 * Checks the rules behind the input fields of a document line: typed discounts, length limits, tax
 * values, and which tabs and combo items appear. Each rule is a free function that gets its input
 * as arguments, so no form or database is needed. Values go in as typed text or as amounts built
 * by C, and come back as an amount, a flag, a message or an optional refusal. An empty message
 * means the input is accepted. The larger groups run from tables whose failure output names the
 * input.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/lines/item_fields.h"
#include "backoffice/documents/lines/line_defaults.h"

using namespace tavil::backoffice::items;
using tavil::platform::Currency;

namespace {
Currency C(double v)
{
    return Currency::fromDouble(v);
}
} // namespace

TEST(CamposDaLinha, DescontoEmValorOuPercentual)
{
    // A leading minus marks a percentage of quantity times unit price; without it the text is an
    // amount. So "-12,5" on 2 x 8 gives 12,5% of 16 = 2. Unreadable text gives nullopt, while
    // empty text gives a real zero.
    struct Caso
    {
        const char *texto;
        double qtd, unit;
        std::optional<Currency> esperado;
    } casos[] = {
        {"", 3, 33.33, Currency()},   {"5,50", 3, 33.33, C(5.5)},
        {"-10", 3, 33.33, C(10)},     // 9,999 to two decimals
        {"-0,001", 1, 1, Currency()}, // rounds to nothing
        {"-12,5", 2, 8, C(2)},        {"abc", 1, 1, std::nullopt},
        {"-1,93", 1, 21.5, C(0.41)}, // 0,41495 rounded to the cent once, halves to even
    };
    // With "-1,93", rounding to four places first would make 0,41495 into 0,4150 and then 0,42, so
    // the expected 0,41 catches a second rounding.
    for (const Caso &c : casos)
        EXPECT_EQ(DescontoDigitado(QString::fromLatin1(c.texto), C(c.qtd), C(c.unit)), c.esperado) << c.texto;
    // The total is 3 x 33,33 = 99,99. A discount equal to it already counts as exceeding, and one
    // cent less passes.
    EXPECT_TRUE(DescontoExcedeTotal(C(99.99), C(3), C(33.33)));
    EXPECT_FALSE(DescontoExcedeTotal(C(99.98), C(3), C(33.33)));
    // With quantity zero there is no total to compare against, so the discount is not refused.
    EXPECT_FALSE(DescontoExcedeTotal(C(5), Currency(), C(33.33)));
    EXPECT_TRUE(UnitarioForaDoLimite(C(-0.01)));
    // The upper bound is exclusive: 999999999 is the last whole value accepted.
    EXPECT_TRUE(UnitarioForaDoLimite(Currency(1000000000)));
    EXPECT_FALSE(UnitarioForaDoLimite(Currency(999999999)));
}

TEST(CamposDaLinha, ObservacaoAteQuinhentosCaracteres)
{
    // 495 characters leave room for five, so the added text is cut after "12345" instead of being
    // dropped whole.
    EXPECT_EQ(AnexaAteLimite(QString(495, QLatin1Char('a')), QStringLiteral("123456789")),
              QString(495, QLatin1Char('a')) + QStringLiteral("12345"));
    EXPECT_EQ(AnexaAteLimite(QString(500, QLatin1Char('a')), QStringLiteral("x")).size(), 500);
    EXPECT_EQ(AnexaAteLimite(QStringLiteral("ab"), QStringLiteral("cd")), QStringLiteral("abcd"));
}

TEST(CamposDaLinha, VeiculoETributaveis)
{
    EXPECT_EQ(ValidaChassi(QString(16, QLatin1Char('9'))), QString::fromUtf8(kMsgChassi));
    EXPECT_TRUE(ValidaChassi(QString(17, QLatin1Char('9'))).isEmpty());
    EXPECT_EQ(ValidaAno(QStringLiteral("202")), QString::fromUtf8(kMsgAno));
    EXPECT_TRUE(ValidaAno(QStringLiteral("2024")).isEmpty());
    EXPECT_TRUE(SoDigitos(QStringLiteral("0123")));
    EXPECT_FALSE(SoDigitos(QStringLiteral("12a")));
    // A second comma is refused, but a point is still accepted after a comma, since the text may
    // mix the two signs.
    EXPECT_FALSE(AceitaCaracterTributavel(QStringLiteral("1,5"), QLatin1Char(',')));
    EXPECT_TRUE(AceitaCaracterTributavel(QStringLiteral("1,5"), QLatin1Char('.')));
    EXPECT_TRUE(AceitaCaracterTributavel(QStringLiteral("15"), QLatin1Char(',')));
    EXPECT_FALSE(AceitaCaracterTributavel(QStringLiteral("15"), QLatin1Char('x')));
}

TEST(CamposDaLinha, AtalhoDoCadastroSoComAcessoCompleto)
{
    EXPECT_TRUE(PodeAbrirCadastroProduto(QStringLiteral("11100000")));
    EXPECT_TRUE(PodeAbrirCadastroProduto(QStringLiteral("11110000")));
    // The first position alone does not grant the shortcut; the accepted strings have the first
    // three set.
    EXPECT_FALSE(PodeAbrirCadastroProduto(QStringLiteral("10000000")));
}

TEST(CamposDaLinha, ValoresDosImpostosRecusados)
{
    const QString negativo = QString::fromUtf8(kMsgValorNegativo);
    const QString invalido = QStringLiteral("Valor inválido.");
    struct Caso
    {
        const char *campo, *texto;
        QString mensagem; // empty: accepted
    } casos[] = {
        {"POR_PIS", "-1", negativo},
        {"POR_PIS", "1,65", {}},
        {"POR_PIS", "abc", {}},
        {"POR_BC_ICMS", "-0,01", negativo},
        {"POR_COFINS", "7,6", {}},
        {"VLR_BC_FCP_ST", "-5", negativo},
        {"MVA", "500", {}},
        {"MVA", "500,01", invalido},
        {"MVA", "-1", invalido},
        {"ALIQ_ST_DEST", "501", invalido},
        {"POR_FCP_UF_DEST", "100", {}},
        {"POR_FCP_UF_DEST", "100,01", invalido},
        {"VLR_BC_ICMS_ST_DG", "999.999.999", {}},
        {"VLR_ICMS_ST_RET", "1.000.000.000", invalido},
        {"VLR_UNIT", "-1", {}}, // not a tax edit: checked elsewhere
    };
    for (const Caso &c : casos) {
        // No refusal is mapped to an empty string, so accepted and refused rows share one
        // comparison. The limits are inclusive: 500 passes for MVA and 500,01 does not.
        const auto r = RecusaValorCampo(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
        EXPECT_EQ(r ? r->mensagem : QString(), c.mensagem) << c.campo << " " << c.texto;
    }
    // Both fields give the same text for a negative value but differ in kind, which the table
    // above does not compare.
    EXPECT_EQ(RecusaValorCampo(QStringLiteral("POR_BC_ICMS"), QStringLiteral("-1"))->tipo,
              tavil::platform::MessageKind::Warning);
    EXPECT_EQ(RecusaValorCampo(QStringLiteral("POR_PIS"), QStringLiteral("-1"))->tipo,
              tavil::platform::MessageKind::Information);
}

TEST(CamposDaLinha, AbaSTEICMSSubstituto)
{
    struct Caso
    {
        bool compra;
        double mva;
        bool devolucao;
        const char *cst, *csosn;
        bool st;
    } casos[] = {
        {false, 0, false, "060", "", false}, // a sale with CST 060 and no MVA has no ST tab
        {false, 40, false, "000", "", true}, {false, 0, true, "000", "", true},
        {true, 0, false, "010", "", true},   {true, 0, false, "070", "", true},
        {true, 0, false, "020", "", false},  {true, 0, false, "", "500", true},
        {false, 0, false, "", "500", false},
    };
    // On a sale, MVA or a return brings up the tab. A purchase also shows it for CST 010 and 070
    // and for CSOSN 500, which has no such effect on a sale.
    for (const Caso &c : casos)
        EXPECT_EQ(MostraAbaST(c.compra, C(c.mva), c.devolucao, QString::fromLatin1(c.cst),
                              QString::fromLatin1(c.csosn)),
                  c.st)
            << c.cst << "/" << c.csosn << " compra " << c.compra;
    EXPECT_TRUE(MostraICMSSubstituto(QStringLiteral("060"), QString()));
    EXPECT_TRUE(MostraICMSSubstituto(QStringLiteral("000"), QStringLiteral("500")));
    EXPECT_FALSE(MostraICMSSubstituto(QStringLiteral("000"), QStringLiteral("102")));
    // The CST is compared with all three digits, so 160 does not match although it ends like 060.
    EXPECT_FALSE(MostraICMSSubstituto(QStringLiteral("160"), QString()));
}

TEST(CamposDaLinha, AbaExportacaoPeloCFOPPrincipal)
{
    // The first digit is not enough to decide: 5101 shows the tab and 5102 does not.
    for (const char *cfop : {"7101", "7949", "5501", "6505", "5101", "6101", "1501", "2501"})
        EXPECT_TRUE(MostraAbaExportacao(QString::fromLatin1(cfop))) << cfop;
    for (const char *cfop : {"5102", "6102", "5503", "", "1102"})
        EXPECT_FALSE(MostraAbaExportacao(QString::fromLatin1(cfop))) << cfop;
}

TEST(CamposDaLinha, ConvenioEFCPRetidoPorST)
{
    EXPECT_EQ(PerguntaDescontoConvenio(C(10)), QStringLiteral("Confirma o desconto de 10,00% ? "));
    EXPECT_EQ(PerguntaDescontoConvenio(C(7.5)), QStringLiteral("Confirma o desconto de 7,50% ? "));
    EXPECT_EQ(TituloConvenio(QStringLiteral("SINDICATO")), QStringLiteral("Convênio SINDICATO"));
    EXPECT_EQ(UnitarioComConvenio(C(10), C(10)), C(9));
    EXPECT_EQ(UnitarioComConvenio(C(33.33), C(7.5)), C(30.8302)); // 30,830 25 to four places, half even
    // The rate comes first and the base second: 2% of 1000 is 20.
    EXPECT_EQ(ValorFCPST(C(2), C(1000)), C(20));
    EXPECT_EQ(ValorFCPST(C(1.5), C(33.33)), C(0.5)); // 0,499 95
}

TEST(CamposDaLinha, CodigosDosCombosDoVeiculo)
{
    const auto &combos = CombosVeiculo();
    // Stops the test on a wrong count, because the lookup below falls back to front(), which needs
    // a non-empty list.
    ASSERT_EQ(combos.size(), 8u);
    const auto combo = [&](const char *nome) -> const TComboVeiculo & {
        for (const TComboVeiculo &c : combos)
            if (QLatin1String(c.nome) == QLatin1String(nome))
                return c;
        // An unknown name is recorded as a failure, and the first combo is returned so that the
        // reference stays valid.
        ADD_FAILURE() << nome;
        return combos.front();
    };
    struct Caso
    {
        const char *combo, *valor, *item;
    } casos[] = {
        {"cbTipoOp", "1", "1 - Venda concessionária"},
        {"cbVeicRemarc", "N", "N - Normal"},
        {"cbTipVeic", "06", "06 - Automóvel"},
        {"cbCombVeic", "16", "16 - Álcool/gasolina"},
        {"cbCorDen", "01", "01 - Amarelo"},
        {"cbCorDen", "10", "10 - Prata"},
        {"cbRestVeic", "9", "9 - Outras"},
        {"cbTipVeic", "6", nullptr}, // a code is matched whole
        {"cbEspVeic", "", nullptr},
    };
    for (const Caso &c : casos) {
        const TComboVeiculo &v = combo(c.combo);
        const int i = IndiceItemVeiculo(v.itens, QString::fromLatin1(c.valor), v.tamanho);
        if (!c.item) {
            EXPECT_EQ(i, -1) << c.combo << " " << c.valor;
            // Leaves before the indexing below, since -1 is no position in itens.
            continue;
        }
        ASSERT_GE(i, 0) << c.combo << " " << c.valor;
        EXPECT_EQ(v.itens[i], QString::fromUtf8(c.item));
        // Round trip: the code taken back out of the item found must be the value searched for.
        EXPECT_EQ(CodigoItemVeiculo(v.itens[i], v.tamanho), QString::fromLatin1(c.valor));
    }
}
