// The additional instalments' rules without the database: document numbering, due dates, month names and
// the credit bound; the cost-centre split and the fixed bill's next due date.
#include <gtest/gtest.h>

#include <QStringList>

#include "backoffice/finance/payables/conta_pagar.h"
#include "backoffice/finance/receivables/conta_receber.h"
#include "backoffice/finance/receivables/parcelas_adicionais.h"
#include "shared/routines/finance/cost_centres.h"

using namespace tavil::backoffice::contas;
using tavil::platform::Currency;

namespace {

// The documents saved so far, newest last: the look-up answers the newest one that begins with the prefix.
struct Gravados
{
    QStringList documentos;
    // Walking backwards makes the newest match win. The date is left invalid, so these numbering
    // cases do not depend on a base date; an empty answer means that nothing begins with the
    // prefix.
    TDocumentoSemelhante busca(const QString &prefixo) const
    {
        for (auto it = documentos.crbegin(); it != documentos.crend(); ++it)
            if (it->startsWith(prefixo))
                return {true, *it, QDate()};
        return {};
    }
};

// Builds a run of documents the way successive instalments would: each result is saved before the
// next one is asked for, and becomes its starting point. The first document is saved too, so the
// look-up can already find it.
QStringList Sequencia(const QString &primeiro, int quantidade, const QStringList &antes = {})
{
    Gravados g{antes};
    g.documentos << primeiro;
    QStringList r;
    QString atual = primeiro;
    for (int i = 0; i < quantidade; ++i) {
        atual = ProximoDocumentoParcela(atual, QDate(2025, 1, 10), [&g](const QString &p) {
                    return g.busca(p);
                }).documento;
        g.documentos << atual;
        r << atual;
    }
    return r;
}

} // namespace

TEST(ParcelasAdicionais, DocumentNumberingFollowsTheExamples)
{
    struct Caso
    {
        QString primeiro;
        int quantidade;
        QStringList esperado;
    };
    // A plain number gets the suffix -01. A number after a dash counts up and may grow from 99 to
    // 100. In NF-123499 only the last two digits count, so 1234 stays and 99 becomes 100. A final
    // letter moves to the next letter.
    const Caso casos[] = {
        {QStringLiteral("1234"), 3, {"1234-01", "1234-02", "1234-03"}},
        {QStringLiteral("1234-05"), 1, {"1234-06"}},
        {QStringLiteral("1234-99"), 2, {"1234-100", "1234-101"}},
        {QStringLiteral("NF-123456"), 2, {"NF-123457", "NF-123458"}},
        {QStringLiteral("NF-123499"), 1, {"NF-1234100"}},
        {QStringLiteral("500A"), 2, {"500B", "500C"}},
        {QStringLiteral("77-A"), 1, {"77-B"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Sequencia(c.primeiro, c.quantidade), c.esperado) << c.primeiro.toStdString();
}

TEST(ParcelasAdicionais, TheBaseDateComesFromTheLatestLikeRecord)
{
    // The look-up answers 1234-03 although 1234-01 was passed, so counting goes on from 03 to 04,
    // and the base is the found 10/04 instead of the given 10/01.
    const TProximaParcela p =
        ProximoDocumentoParcela(QStringLiteral("1234-01"), QDate(2025, 1, 10), [](const QString &) {
            return TDocumentoSemelhante{true, QStringLiteral("1234-03"), QDate(2025, 4, 10)};
        });
    EXPECT_EQ(p.documento, QStringLiteral("1234-04"));
    EXPECT_EQ(p.base, QDate(2025, 4, 10));
}

TEST(ParcelasAdicionais, DueDatesByIntervalMonthAndWorkingDay)
{
    // 30 days from 10/01: 09/02 then 11/03 (10/03 in a leap year).
    EXPECT_EQ(VencimentoParcela(QDate(2025, 1, 10), 30, false, QString()), QDate(2025, 2, 9));
    // Each due date is the base of the next, so the dates build on one another.
    EXPECT_EQ(VencimentoParcela(QDate(2025, 2, 9), 30, false, QString()), QDate(2025, 3, 11));
    EXPECT_EQ(VencimentoParcela(QDate(2024, 2, 9), 30, false, QString()), QDate(2024, 3, 10));
    // The same day of the next month, the clamped day carrying on.
    EXPECT_EQ(VencimentoParcela(QDate(2025, 1, 31), 30, true, QString()), QDate(2025, 2, 28));
    // Once clamped to the 28th the day does not return to the 31st, because only the previous due
    // date is known. The interval of 30 has no effect in month mode: 30 days from 28/02 would be
    // 30/03.
    EXPECT_EQ(VencimentoParcela(QDate(2025, 2, 28), 30, true, QString()), QDate(2025, 3, 28));
    // 29/02/2024 is a Thursday, so "P" has nothing to move.
    EXPECT_EQ(VencimentoParcela(QDate(2024, 1, 31), 30, true, QStringLiteral("P")), QDate(2024, 2, 29));
    // Saturday 19/04/2025: "P" passes Monday 21/04 (Tiradentes) to Tuesday; "A" passes Good Friday 18/04.
    EXPECT_EQ(VencimentoParcela(QDate(2025, 4, 9), 10, false, QStringLiteral("P")), QDate(2025, 4, 22));
    EXPECT_EQ(VencimentoParcela(QDate(2025, 4, 9), 10, false, QStringLiteral("A")), QDate(2025, 4, 17));
    // With "F" the date stays on the Saturday.
    EXPECT_EQ(VencimentoParcela(QDate(2025, 4, 9), 10, false, QStringLiteral("F")), QDate(2025, 4, 19));
}

TEST(ParcelasAdicionais, MonthNamesMoveOnByOneMonth)
{
    // Every month found moves once, so "Março e Abril" does not run on to Maio twice. December
    // raises a year that follows after a space, but not one joined by a slash. Pairs such as
    // JUN/JUL stay, and so does a lower-case abbreviation without a full stop. The letter case of
    // the name is kept.
    const std::pair<const char *, const char *> casos[] = {
        {"Mensalidade dezembro 2024", "Mensalidade janeiro 2025"},
        {"Mensalidade janeiro 2025", "Mensalidade fevereiro 2025"},
        {"Parcela JUN/JUL", "Parcela JUN/JUL"},
        {"Aluguel dezembro/2024", "Aluguel janeiro/2024"},
        {"Aluguel Março e Abril", "Aluguel Abril e Maio"},
        {"ALUGUEL NOVEMBRO", "ALUGUEL DEZEMBRO"},
        {"Parcela DEZ 2024 final", "Parcela JAN 2025 final"},
        {"Ref FEV. 2025", "Ref MAR. 2025"},
        {"taxa set. e out.", "taxa out. e nov."},
        {"taxa jan 2025", "taxa jan 2025"},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(HistoricoParcela(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

TEST(ParcelasAdicionais, CreditBoundOfTheInstalmentCount)
{
    // The available 700 covers the amount of 300 twice, and one of these is the account itself: 2
    // - 1 = 1. With 500 it is 1 - 1 = 0.
    EXPECT_EQ(LimiteParcelasCredito(Currency(1000), Currency(700), Currency(300)), std::optional<int>(1));
    EXPECT_EQ(LimiteParcelasCredito(Currency(1000), Currency(500), Currency(300)), std::optional<int>(0));
    // Available credit below the amount: no instalment (the bound would be negative).
    EXPECT_EQ(LimiteParcelasCredito(Currency(1000), Currency(200), Currency(300)), std::optional<int>(0));
    // A credit limit of zero means no bound at all, which differs from a bound of 0 instalments.
    EXPECT_EQ(LimiteParcelasCredito(Currency(0), Currency(200), Currency(300)), std::nullopt);
    EXPECT_EQ(IntervaloInicial(QDate(2025, 1, 10), QDate(2025, 2, 9)), 30);
}

TEST(ContaReceberRegras, ReferenceAndAmountCap)
{
    // The reference is D, four digits of the customer and twelve characters of the document, both
    // filled with zeros on the left. Longer customer numbers keep their last four digits, 123456
    // giving 3456, and spaces around the document are dropped.
    EXPECT_EQ(ReferenciaContaReceber(57, QStringLiteral("123")), QStringLiteral("D0057000000000123"));
    EXPECT_EQ(ReferenciaContaReceber(123456, QStringLiteral(" abc ")), QStringLiteral("D3456000000000abc"));
    EXPECT_EQ(LimitaValorConta(Currency(999999999)), Currency(999999999));
}

TEST(ContaPagarRegras, FixedBillNextDueDate)
{
    const QDate base(2025, 1, 15);
    // Intervals of 7 and 15 are counted in days. From 30 on they stand for whole months: 30 gives
    // 15/02, where 30 days would give 14/02, and 90 and 180 give three and six months.
    EXPECT_EQ(ProximoVencimentoFixa(base, 7), QDate(2025, 1, 22));
    EXPECT_EQ(ProximoVencimentoFixa(base, 15), QDate(2025, 1, 30));
    EXPECT_EQ(ProximoVencimentoFixa(base, 30), QDate(2025, 2, 15));
    EXPECT_EQ(ProximoVencimentoFixa(base, 90), QDate(2025, 4, 15));
    EXPECT_EQ(ProximoVencimentoFixa(base, 180), QDate(2025, 7, 15));
    EXPECT_EQ(ProximoVencimentoFixa(base, 365), QDate(2026, 1, 15));
    // A month step clamps to the last day of a shorter month.
    EXPECT_EQ(ProximoVencimentoFixa(QDate(2025, 1, 31), 30), QDate(2025, 2, 28));
    EXPECT_TRUE(CentroCustosPermitido(kTagNovo, QString()));
    EXPECT_TRUE(CentroCustosPermitido(kTagConverterFixa, QString()));
    // A change to an existing bill needs the "S" permission, while a new bill and a fixed bill
    // being converted pass without it.
    EXPECT_FALSE(CentroCustosPermitido(kTagAlterar, QString()));
    EXPECT_TRUE(CentroCustosPermitido(kTagAlterar, QStringLiteral("S")));
}

TEST(CentroCustosRateio, ValuesFromSharesToTheCent)
{
    using namespace tavil::shared;
    // Each entry holds its share in per cent and then its value. ValoresOk compares the values
    // with the total, so the same rows fit 100 but not 150 until CalcularValores sets 150 × 60 % =
    // 90 and 150 × 40 % = 60.
    TRateioCentroCustos r{{1, "A", Currency(60), Currency(60)}, {2, "B", Currency(40), Currency(40)}};
    EXPECT_TRUE(ValoresOk(r, Currency(100)));
    EXPECT_FALSE(ValoresOk(r, Currency(150)));
    CalcularValores(r, Currency(150));
    EXPECT_EQ(r[0].valor, Currency(90));
    EXPECT_EQ(r[1].valor, Currency(60));
    // Thirds: the cent left over goes to the highest share.
    Currency terco;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("33,3333"), &terco));
    Currency maior;
    ASSERT_TRUE(Currency::tryParse(QStringLiteral("33,3334"), &maior));
    // The three shares round to 33,33 each, 99,99 together, and the third row, higher by 0,0001,
    // takes the missing cent.
    TRateioCentroCustos t{{1, "A", terco, {}}, {2, "B", terco, {}}, {3, "C", maior, {}}};
    CalcularValores(t, Currency(100));
    EXPECT_EQ(SomarValores(t), Currency(100));
    // Raw amounts carry four decimals, so 333400 is 33,34.
    EXPECT_EQ(t[2].valor, Currency::fromRaw(333400));
    EXPECT_EQ(t[0].valor, Currency::fromRaw(333300));
}
