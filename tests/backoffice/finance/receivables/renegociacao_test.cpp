// The renegotiation's values, the discount as typed and the instalments a plan generates.
#include <gtest/gtest.h>

#include "backoffice/finance/receivables/renegociacao.h"
#include "platform/core/datetime.h"
#include "shared/routines/text/dates.h"
#include "support/recording_message_hook.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice::contas;
using platform::Currency;

// Runs the renegotiation calculations on small fixed amounts and compares totals, discounts and
// generated instalments with values worked out by hand. Amounts are written as text and parsed
// here; a text that does not parse fails the test with that text, and the test goes on. The
// instalment test reuses one plan, one rule set and one dataset through successive calls, so each
// step starts from the settings the previous one left.
Currency r(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(t), &c)) << t;
    return c;
}

TEST(Renegociacao, TheTotalCountsTheInterestOnlyUnderConsiderarValorTotal)
{
    EXPECT_EQ(CalculaValoresRenegociacao(r("1000"), r("50"), true, {}).ValorTotal, r("1050"));
    EXPECT_EQ(CalculaValoresRenegociacao(r("1000"), r("50"), false, {}).ValorTotal, r("1000"));
    // The discount comes off the total with interest: 1000 + 50 - 105 = 945. Taken off the 1000
    // alone, it would give 895.
    EXPECT_EQ(CalculaValoresRenegociacao(r("1000"), r("50"), true, r("105")).NovoValor, r("945"));
}

TEST(Renegociacao, TheDiscountIsAnAmountOrANegativePercentage)
{
    struct Caso
    {
        const char *texto;
        bool aceito;
        const char *desconto;
        const char *mensagem;
    };
    // Against 1050, "-10" means ten percent, so 105, while "30,5" is taken as the amount itself.
    // Empty text is accepted as no discount. The limits are refused when merely reached: 100% and
    // 1050 both fail, and a refusal must leave the discount at zero.
    for (const Caso &c :
         {Caso{"-10", true, "105", nullptr}, Caso{"30,5", true, "30,5", nullptr},
          Caso{"", true, "0", nullptr},
          Caso{"-100", false, "0", "Não é possível aplicar um desconto acima ou igual a 100%."},
          Caso{"1050", false, "0", "O Valor do desconto não pode ser maior ou igual ao valor da conta."},
          Caso{"1o", false, "0", "O valor informado é inválido."}}) {
        SCOPED_TRACE(c.texto);
        auto hook = RecordingMessageHook::install();
        Currency desconto;
        EXPECT_EQ(LeDescontoRenegociacao(QString::fromLatin1(c.texto), r("1050"), desconto), c.aceito);
        EXPECT_EQ(desconto, r(c.desconto));
        // The whole list is compared, so a refusal must show exactly one message and an accepted
        // text none.
        EXPECT_EQ(hook->texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // a percentage is rounded to the cent once: 1,93 % of 21,50 is 0,41495, so 0,41
    Currency desconto;
    // Rounding in two steps would show here: 0,41495 taken first to four places is 0,4150, which
    // then becomes 0,42.
    EXPECT_TRUE(LeDescontoRenegociacao(QStringLiteral("-1,93"), r("21,50"), desconto));
    EXPECT_EQ(desconto, r("0,41"));
}

QStringList vencimentosEValores(platform::dataset::ClientDataSet &p)
{
    // One line per instalment in dataset order, so a single comparison covers number, date, value
    // and row count. The loop leaves the cursor past the last row; call first() before reading
    // fields again.
    QStringList l;
    for (p.first(); !p.eof(); p.next())
        l << p.fieldByName(QStringLiteral("DOCUMENTO")).asString() + QLatin1Char(' ') +
                 p.fieldByName(QStringLiteral("DT_VENCTO")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                 QLatin1Char(' ') +
                 QString::number(p.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency().toDouble(), 'f', 2);
    return l;
}

QDate util(const QDate &d)
{
    // Expected dates go through the shared working-day routine, so they follow the same calendar
    // instead of dates fixed by hand.
    return shared::AjustaDiaUtil(QStringLiteral("POSTERIOR"), platform::TDateTime::fromDate(d)).date();
}

TEST(Renegociacao, ThreeSlotsOfThirtyDaysOnWorkingDaysWithTheCentWhereTheFormSays)
{
    const QDate hoje(2024, 3, 5);
    TRegrasParcelas regras;
    regras.hoje = hoje;
    regras.vencimentoDiaUtil = QStringLiteral("P");
    TPlanoRenegociacao plano;
    plano.idParcela = 7;
    plano.nParcelas = 3;
    // Each slot takes four characters, three digits and a blank, and the intervals add up: 30, 60
    // and 90 days from today. The number of slots matches nParcelas.
    plano.intervaloVar = QStringLiteral("030 030 030 ");
    plano.entrada = QStringLiteral("N");
    const auto d = [&](int dias) { return util(hoje.addDays(dias)).toString(QStringLiteral("dd/MM/yyyy")); };
    platform::dataset::ClientDataSet p;
    // 100 / 3 leaves 33.33 three times and one cent over. Form 3 puts that cent on the last
    // instalment, form 4 on the first.
    plano.idFormaPagto = 3;
    ASSERT_TRUE(GeraParcelasRenegociacao(p, plano, r("100"), regras));
    EXPECT_EQ(vencimentosEValores(p),
              (QStringList{"N000000-01 " + d(30) + " 33.33", "N000000-02 " + d(60) + " 33.33",
                           "N000000-03 " + d(90) + " 33.34"}));
    plano.idFormaPagto = 4;
    ASSERT_TRUE(GeraParcelasRenegociacao(p, plano, r("100"), regras));
    EXPECT_EQ(vencimentosEValores(p),
              (QStringList{"N000000-01 " + d(30) + " 33.34", "N000000-02 " + d(60) + " 33.33",
                           "N000000-03 " + d(90) + " 33.33"}));
    // with an entry the first is due today, not moved even on a weekend (09/03/2024 is a Saturday)
    regras.hoje = QDate(2024, 3, 9);
    // The working-day rule "P" is still set here, so the unmoved Saturday shows that the entry is
    // exempt from it.
    plano.entrada = QStringLiteral("S");
    ASSERT_TRUE(GeraParcelasRenegociacao(p, plano, r("90"), regras));
    p.first();
    EXPECT_EQ(p.fieldByName(QStringLiteral("DT_VENCTO")).asDate(), QDate(2024, 3, 9));
    // the same day of the following months
    regras.hoje = hoje;
    regras.mesmoDia = true;
    // Without clearing the rule, 04/05/2024, a Saturday, would be subject to the working-day
    // adjustment. The repeated day is the 4th, from the first due date of 05/03 plus 30 days, not
    // today's 5th; a plain 90 days would end on 03/06.
    regras.vencimentoDiaUtil.clear();
    plano.entrada = QStringLiteral("N");
    ASSERT_TRUE(GeraParcelasRenegociacao(p, plano, r("90"), regras));
    EXPECT_EQ(vencimentosEValores(p),
              (QStringList{"N000000-01 04/04/2024 30.00", "N000000-02 04/05/2024 30.00",
                           "N000000-03 04/06/2024 30.00"}));
    // five instalments of 0,04 are refused; plan 1 generates nothing
    auto hook = RecordingMessageHook::install();
    // 0,04 / 5 is less than a cent each. The refusal must also leave the dataset empty, without
    // the three rows of the previous call.
    plano.nParcelas = 5;
    plano.intervaloVar = QStringLiteral("030 030 030 030 030 ");
    EXPECT_FALSE(GeraParcelasRenegociacao(p, plano, r("0,04"), regras));
    EXPECT_EQ(
        hook->texts(),
        QStringList{"Não é possível dividir o valor total da nota para o número de parcelas selecionadas."});
    EXPECT_EQ(p.recordCount(), 0);
    plano.idParcela = 1;
    // Returning true with no rows separates a plan that has nothing to generate from a refused
    // division, which returns false.
    EXPECT_TRUE(GeraParcelasRenegociacao(p, plano, r("100"), regras));
    EXPECT_EQ(p.recordCount(), 0);
}

} // namespace
} // namespace tavil::test
