/*
 * Checks the rules for values typed or pasted into the purchase form: dates and times, the
 * 44-digit access key and the producer's month/year. They are plain functions without database or
 * form, so each test only compares input with result. Blank input masks matter throughout: a blank
 * key or month/year is accepted, while a blank date or time is not.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/rules/datas_chave_nfcompra.h"
#include "fiscal/dfe/access_key.h"

using namespace tavil::backoffice::purchase_form;

namespace {

// Builds 20 fixed digits + 2 of the model + 21 fixed digits = 43, then appends the check digit.
// The model must have exactly two digits, or the key length is wrong.
QString ChaveValida(const char *modelo)
{
    const QString corpo = QStringLiteral("35240311222333000181") + QString::fromLatin1(modelo) +
                          QStringLiteral("001000000123100001234");
    int dv = 0;
    tavil::fiscal::CalculaDigitoChave(corpo, dv);
    return corpo + QString::number(dv);
}

TEST(DatasChaveNFCompra, DatasDigitadasEInvertidas)
{
    EXPECT_EQ(DataDigitada(QStringLiteral("15/03/2024")), QDate(2024, 3, 15));
    EXPECT_FALSE(DataDigitada(QStringLiteral("31/02/2024")));
    EXPECT_FALSE(DataDigitada(QStringLiteral("  /  /    ")));
    // The second date must be earlier than the first to count as inverted; equal dates pass, and
    // so does a missing second date.
    EXPECT_TRUE(DatasInvertidas(QDate(2024, 3, 15), QDate(2024, 3, 14)));
    EXPECT_FALSE(DatasInvertidas(QDate(2024, 3, 15), QDate(2024, 3, 15)));
    EXPECT_FALSE(DatasInvertidas(QDate(2024, 3, 15), QDate()));
    EXPECT_TRUE(HoraDigitadaValida(QStringLiteral("14:30:00")));
    EXPECT_FALSE(HoraDigitadaValida(QStringLiteral("25:10:00")));
    EXPECT_FALSE(HoraDigitadaValida(QStringLiteral("  :  :  ")));
}

TEST(DatasChaveNFCompra, ChaveColadaConferidaEConsultada)
{
    const QString chave = ChaveValida("55");
    QString comBrancos = chave;
    // Going from the end to the start keeps the lower positions unshifted by earlier insertions.
    // Multiples of 8 get a dot and the others a space: a dot at 40, a space at 36, and so on down
    // to 4.
    for (int i = 40; i > 0; i -= 4)
        comBrancos.insert(i, i % 8 ? u' ' : u'.');
    EXPECT_EQ(ChaveColada(comBrancos), chave);
    EXPECT_TRUE(ChaveCompleta(comBrancos));
    EXPECT_FALSE(ChaveCompleta(chave.left(43)));
    EXPECT_TRUE(ChaveDigitadaValida(chave));
    EXPECT_TRUE(ChaveDigitadaValida(QStringLiteral("   ")));
    QString errada = chave;
    // Adds one to the check digit modulo 10, so 9 becomes 0 and the result differs from the right
    // digit in every case.
    errada[43] = QChar(u'0' + (chave.at(43).digitValue() + 1) % 10);
    EXPECT_FALSE(ChaveDigitadaValida(errada));
    EXPECT_EQ(kChaveInvalida, QStringLiteral("Chave de acesso NFe/CT-e inválida"));
    // the two national portals; a key of model 65 passes the check but opens nothing
    EXPECT_TRUE(PaginaConsultaChave(chave)->startsWith(QLatin1String("https://www.nfe.fazenda.gov.br/")));
    EXPECT_TRUE(PaginaConsultaChave(ChaveValida("57"))->startsWith(QLatin1String("https://www.cte.fazenda.gov.br/")));
    EXPECT_TRUE(ChaveDigitadaValida(ChaveValida("65")));
    EXPECT_FALSE(PaginaConsultaChave(ChaveValida("65")));
}

TEST(DatasChaveNFCompra, AnoMesDoProdutor)
{
    EXPECT_EQ(AnoMesProdutorPadrao(QDate(2024, 3, 15)), QStringLiteral("03/2024"));
    // With 2024 as second argument, 12/2022 is too old and 12/2023 is accepted. The server year
    // sets the upper limit: 01/2025 fails for 2024 and passes for 2025. Months 00 and 13 fail
    // whatever the year.
    const struct
    {
        const char *texto;
        int servidor;
        bool valido;
    } casos[] = {{"12/2022", 2024, false}, {"12/2023", 2024, true}, {"13/2023", 2024, false},
                 {"00/2024", 2024, false}, {"01/2025", 2024, false}, {"01/2025", 2025, true},
                 {"  /    ", 2024, true},  {"/", 2024, true}};
    for (const auto &c : casos)
        EXPECT_EQ(AnoMesProdutorValido(QString::fromLatin1(c.texto), 2024, c.servidor), c.valido) << c.texto;
}

} // namespace
