// The texts of numbers and dates must not follow the machine's locale.
#include "shared/routines/text/dates.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <string>

using namespace tavil::shared;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// The order must match the expected list entry by entry. Price and quantity follow the shared
// display masks, so the caller sets those first.
QStringList textos()
{
    Currency c;
    Currency::tryParse(QStringLiteral("1234567,891"), &c);
    return {FormataNumeroComZeros(-1234.5, 12, 2),
            FormataValorTexto(QStringLiteral("1234,5"), QLatin1Char('.'), 2, false),
            FormataValorTexto(QStringLiteral("1234.5"), QLatin1Char(','), 3, true),
            FormataMoeda(true, c),
            FormataPreco(c),
            FormataQuantidade(c),
            ValorPorExtenso(1234.56),
            QString::number(ExtraiValor(QStringLiteral("R$ -1.234,56")), 'f', 2),
            QString::number(ArredondaCasas(2, 2.345), 'f', 2),
            NomeMes(3),
            QString::number(AnoDaData(TDateTime::fromDate(QDate(2024, 3, 15)))),
            DataPascoaRelativa(QStringLiteral("2024"), 3).date().toString(Qt::ISODate),
            QString::number(TextoISOParaDataHora(QStringLiteral("2024-03-15T10:20:30")).value(), 'f', 6),
            CapitalizaPalavras(QStringLiteral("ÍNDIO ÉRICO"))};
}

// Switches the Qt default and the C library's locale for one scope and puts both back on the way
// out, so a later test does not inherit them.
class LocaleTroca
{
public:
    explicit LocaleTroca(const QLocale &locale, const char *posix)
        : m_qt(QLocale()), m_posix(std::setlocale(LC_ALL, nullptr))
    {
        // A QLocale() built without arguments after this line takes the new default; that is one
        // dependence the test looks for.
        QLocale::setDefault(locale);
        std::setlocale(LC_ALL, posix); // may be missing on the machine: then the C locale stays
    }
    ~LocaleTroca()
    {
        QLocale::setDefault(m_qt);
        std::setlocale(LC_ALL, m_posix.c_str());
    }

private:
    QLocale m_qt;
    // A copy of the name, since a later setlocale call may overwrite the text its returned pointer
    // leads to.
    std::string m_posix;
};

} // namespace

TEST(Locale, TextsAreTheSameUnderAnyLocale)
{
    DefineMascarasExibicao(2, 3);
    // The serial value is days plus the fraction of the day: 10:20:30 is 37230 of 86400 seconds,
    // hence .430903.
    const QStringList esperados = {
        "-00001234,50",
        "1234.50",
        "1.234,500",
        "R$ 1.234.567,89",
        "1.234.567,89",
        "1.234.567,891",
        QString::fromUtf8(" um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"),
        "-1234.56",
        "2.35",
        QString::fromUtf8("Março    "),
        "2024",
        "2024-03-31",
        "45366.430903",
        QString::fromUtf8("Índio Érico")};
    const struct
    {
        QLocale locale;
        const char *posix;
    } locais[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "en_US.UTF-8"},
        {QLocale(QLocale::French, QLocale::France), "fr_FR.UTF-8"},
        {QLocale(QLocale::German, QLocale::Switzerland), "de_CH.UTF-8"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "ar_EG.UTF-8"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "pt_BR.UTF-8"},
        {QLocale::c(), "C"},
    };
    for (const auto &l : locais) {
        // The object needs its name: a temporary would end, and restore the locale, before
        // textos() runs.
        LocaleTroca troca(l.locale, l.posix);
        EXPECT_EQ(textos(), esperados) << l.locale.name().toStdString();
    }
    // The masks outlive the test; three quantity decimals would otherwise reach the tests that
    // follow.
    DefineMascarasExibicao(2, 2);
}
