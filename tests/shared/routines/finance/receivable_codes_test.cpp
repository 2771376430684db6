/*
 * Checks how an overdue amount grows with fine and interest, and how document codes for
 * receivables are put together. The charge tests write four settings, then ask for the amount due
 * for a date counted back from today. The code tests compare fixed strings and need no rows of
 * their own.
 */
#include "shared/routines/finance/receivable_codes.h"

#include "finance_fixture.h"

#include "platform/core/convert_error.h"
#include "shared/routines/parameters/document_routines.h"

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

class ReceivableCodes : public FinanceTest
{
protected:
    // Replaces all four settings together, so no value from the preceding case leaks into the next
    // one. They are text, with a decimal comma, and may be empty.
    static void cobranca(const char *multa, const char *juros, const char *carencia, const char *tipo)
    {
        parametro(QStringLiteral("PERC_MULTA"), QString::fromUtf8(multa));
        parametro(QStringLiteral("PERC_JUROS"), QString::fromUtf8(juros));
        parametro(QStringLiteral("DIAS_CARENCIA"), QString::fromUtf8(carencia));
        parametro(QStringLiteral("TIPO_JUROS"), QString::fromUtf8(tipo));
    }
    // A negative number of days gives a due date in the future.
    static TDateTime venceuHa(int dias) { return TDateTime::fromDate(hoje().addDays(-dias)); }
};

TEST_F(ReceivableCodes, AmountDueWithFineAndInterest)
{
    struct Caso
    {
        const char *nome;
        const char *multa;
        const char *juros;
        const char *carencia;
        const char *tipo;
        int diasAtraso;
        const char *valor;
        const char *esperado;
    };
    // Grace decides whether to charge, not how many days: with 3 days of grace, 4 days late cost
    // 100 + 2 + 4 * 1 = 106. Compound interest leaves the fine out of its base: 100 * 1,01 * 1,01
    // + 2 = 104,01. Without interest the compound form drops the fine too, while the simple form
    // keeps it. In the last case 33,33 * 1,005^3 is 33,8324, so 33,83; rounding to whole cents
    // after each day would end at 33,84.
    const Caso casos[] = {
        {"dentro da carencia", "2", "1", "3", "S", 3, "100", "100"},
        {"um dia apos a carencia conta todos os dias", "2", "1", "3", "S", 4, "100", "106"},
        {"simples 0,1 ao dia e multa 2 por 10 dias", "2", "0,1", "0", "Simples", 10, "100", "103"},
        {"composto 1 ao dia por 2 dias com multa", "2", "1", "0", "C", 2, "100", "104,01"},
        {"composto 1 ao dia por 2 dias sem multa", "", "1", "", "C", 2, "100", "102,01"},
        {"composto apos 3 dias de carencia", "2", "1", "3", "C", 4, "100", "106,06"},
        {"composto sem juros nao cobra multa", "2", "", "0", "C", 10, "100", "100"},
        {"simples sem juros cobra a multa", "2", "", "0", "S", 10, "100", "102"},
        {"sem juros e sem multa", "", "", "", "", 30, "250,55", "250,55"},
        {"nao vencido", "2", "1", "0", "S", -5, "100", "100"},
        {"arredonda ao centavo", "0", "0,333", "0", "S", 1, "10", "10,03"},
        {"composto arredonda a cada dia", "0", "0,5", "0", "C", 3, "33,33", "33,83"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        cobranca(c.multa, c.juros, c.carencia, c.tipo);
        EXPECT_EQ(ValorAtualizadoComJuros(1, venceuHa(c.diasAtraso), reais(c.valor)), reais(c.esperado));
    }
}

TEST_F(ReceivableCodes, SettingThatIsNoNumberRaises)
{
    // Empty text counts as zero in the cases above, but text that is no number must raise an
    // exception rather than pass as zero interest.
    cobranca("2", "abc", "0", "S");
    EXPECT_THROW(ValorAtualizadoComJuros(1, venceuHa(5), reais("100")), tavil::platform::EConvertError);
}

TEST_F(ReceivableCodes, DocumentCodes)
{
    // The first code reads as T, 01, 03 and 0000000123: a letter chosen by the first argument, two
    // fields of two digits and the number padded to ten. In the second, 2 gives E and the
    // non-numeric "x" becomes 00.
    EXPECT_EQ(DocumentoContaReceberCupom(4, 1, QStringLiteral("3"), QStringLiteral("123")),
              QStringLiteral("T01030000000123"));
    EXPECT_EQ(DocumentoContaReceberCupom(2, 12, QStringLiteral("x"), QStringLiteral("98765")),
              QStringLiteral("E12000000098765"));
    // Both functions must give the same code for the same arguments; a change to one has to be
    // made in the other.
    EXPECT_EQ(MontaDocumentoConta(123, QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("N")),
              MontaDocumentoTitulo(123, QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("N")));
}

} // namespace
