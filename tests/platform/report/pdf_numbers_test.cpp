// The numbers of a PDF page's operations as the writer writes them.
#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/report/pdf_numbers.h"

using namespace tavil::platform::report;

TEST(PdfNumbers, WrittenRoundedWithoutTrailingZeros)
{
    struct Caso
    {
        double valor;
        int casas;
        const char *escrito;
    } casos[] = {
        {0, 4, "0"},
        {-0.5, 4, "-0.5"},
        {123.4500, 4, "123.45"},
        {1.015625, 6, "1.015625"},
        {-12.3456786, 6, "-12.345679"},
        {0.00000049, 6, "0"},
        {-0.00000049, 6, "0"},
        {999.99996, 4, "1000"},
        {7, 0, "7"},
        {-7.5, 0, "-8"},
        {0.000000001, 9, "0.000000001"},
        {-4000000000.25, 2, "-4000000000.25"},
        {842.000001, 6, "842.000001"},
    };
    for (const Caso &c : casos) {
        char texto[kPdfNumberRoom];
        const int tamanho = writePdfNumber(texto, c.valor, c.casas);
        EXPECT_EQ(QByteArray(texto, tamanho), QByteArray(c.escrito)) << c.valor << " com " << c.casas;
        QByteArray anexado = "x ";
        appendPdfNumber(anexado, c.valor, c.casas);
        EXPECT_EQ(anexado, "x " + QByteArray(c.escrito));
        EXPECT_EQ(pdfNumber(c.valor, c.casas), QByteArray(c.escrito));
    }
}
