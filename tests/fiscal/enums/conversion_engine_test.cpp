#include "fiscal/enums/conversion.h"

#include <gtest/gtest.h>

namespace tavil::fiscal {
namespace {

enum class Cor : std::uint8_t { azul, verde, vermelho, nada = 255 };

// The first row is not value 0; "V" stands twice, verde stands twice.
constexpr CodeRow<Cor> kCores[] = {
    {"V", Cor::verde}, {"a", Cor::azul}, {"Vm", Cor::vermelho}, {"V", Cor::vermelho},
    {"x", Cor::verde}, {"", Cor::nada},  {"Ção", Cor::azul},
};

TEST(ConversionEngine, ReadingRules)
{
    struct Caso
    {
        const char *codigo;
        bool ok;
        Cor valor;
    } casos[] = {
        {"a", true, Cor::azul},      {"A", true, Cor::azul},     // case ignored
        {"vM", true, Cor::vermelho}, {"V", true, Cor::vermelho}, // the last matching row decides
        {" a", false, Cor::verde},   {"a ", false, Cor::verde},  // nothing trimmed; fallback: first row
        {"zz", false, Cor::verde},   {"", true, Cor::nada},      // 255 reads back as 255
        {"çÃO", true, Cor::azul},                                // case ignored beyond ASCII
    };
    for (const Caso &c : casos) {
        bool ok = !c.ok;
        EXPECT_EQ(TextoToEnum(ok, QString::fromUtf8(c.codigo), kCores), c.valor) << c.codigo;
        EXPECT_EQ(ok, c.ok) << c.codigo;
    }
}

TEST(ConversionEngine, WritingRules)
{
    EXPECT_EQ(EnumToTexto(Cor::verde, kCores), "x"); // the last row holding the value
    EXPECT_EQ(EnumToTexto(Cor::vermelho, kCores), "V");
    EXPECT_EQ(EnumToTexto(Cor::azul, kCores), QStringLiteral("Ção"));
    EXPECT_EQ(EnumToTexto(Cor::nada, kCores), "");
    EXPECT_EQ(EnumToTexto(static_cast<Cor>(7), kCores), ""); // a value without a row
}

} // namespace
} // namespace tavil::fiscal
