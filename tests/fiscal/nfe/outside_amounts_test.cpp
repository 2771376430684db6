// Amounts from outside (a supplier's XML, an NF-e INI file, typed text) at and past the ends of the
// money range: each reader gives the exact value or its own documented answer, never a standard-library
// exception and never a wrong amount.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "platform/core/convert_error.h"
#include "platform/core/format.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::platform::EConvertError;

namespace {

constexpr std::int64_t kMaior = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMenor = std::numeric_limits<std::int64_t>::min();

struct Caso
{
    const char *texto;               // in the Brazilian form; the XML gets "." for ","
    std::optional<std::int64_t> raw; // the exact value in ten-thousandths; none: refused
};

const Caso kCasos[] = {
    {"922337203685477,5807", kMaior}, // the largest amount that fits
    {"-922337203685477,5808", kMenor},
    {"922337203685477,5808", std::nullopt}, // one more
    {"9223372036854775", std::nullopt},     // one digit more
    {"922337203685477,90990", std::nullopt},
    {"9999999999999,99", 99999999999999900}, // the largest vNF of the layout, not moved by a double
    {"-1234,5", -12345000},
    {"0,0000000000000000000000000000000000000001", 0},
    {"NaN", std::nullopt},
    {"inf", std::nullopt},
    {"-inf", std::nullopt},
    {"1e308", std::nullopt},
    {"1e30", std::nullopt},
    {"92233720368547754222036854728527247", std::nullopt},
    {"680564733841876926926749214863536423", std::nullopt},
    {"1234567890123456789012345678901234567890", std::nullopt}, // 40 digits
};

QString comPonto(const char *texto)
{
    return QString::fromLatin1(texto).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

TEST(OutsideAmounts, TextToMoney)
{
    const Currency padrao = Currency(7);
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromLatin1(c.texto);
        Currency lido = padrao;
        EXPECT_EQ(tavil::platform::TryStrToCurr(texto, &lido), c.raw.has_value());
        EXPECT_EQ(tavil::platform::StrToCurrDef(texto, padrao), c.raw ? Currency::fromRaw(*c.raw) : padrao);
        if (c.raw) {
            EXPECT_EQ(lido.raw(), *c.raw);
            EXPECT_EQ(tavil::platform::StrToCurr(texto).raw(), *c.raw);
        } else {
            EXPECT_EQ(lido, padrao); // left alone
            try {
                tavil::platform::StrToCurr(texto);
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(texto));
            }
        }
    }
}

TEST(OutsideAmounts, NFeIniReader)
{
    const Currency padrao = Currency(7);
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(IniDecimal(QString::fromLatin1(c.texto), padrao),
                  c.raw ? Currency::fromRaw(*c.raw) : padrao);
        EXPECT_EQ(IniDecimal(comPonto(c.texto), padrao), c.raw ? Currency::fromRaw(*c.raw) : padrao);
    }
}

TEST(OutsideAmounts, NFeXmlReader)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.texto);
        const QString valor = comPonto(c.texto);
        TNFe nfe;
        TNFeR leitor(nfe);
        leitor.Leitor().setArquivo(QStringLiteral(R"(<NFe versao="4" Id="4"><total><ICMSTot><vNF>)") + valor +
                                   QStringLiteral("</vNF></ICMSTot></total></NFe>"));
        if (c.raw) {
            EXPECT_TRUE(leitor.LerXml());
            EXPECT_EQ(nfe.Total.ICMSTot.vNF.raw(), *c.raw);
            continue;
        }
        try {
            leitor.LerXml();
            ADD_FAILURE() << "accepted";
        } catch (const EConversaoErro &e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("Tag <vNF> com valor numérico fora da faixa aceita: ") + valor);
        }
    }
}
