// The PDF writer's stream pieces: the compressor reset between streams and the numbers of a page's
// operations.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <zlib.h>

#include "platform/report/pdf_deflater.h"
#include "platform/report/pdf_numbers.h"

using namespace tavil::platform::report;

namespace {

QByteArray sozinho(const QByteArray &dados, int nivel)
{
    uLongf tamanho = compressBound(uLong(dados.size()));
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    EXPECT_EQ(compress2(reinterpret_cast<Bytef *>(saida.data()), &tamanho,
                        reinterpret_cast<const Bytef *>(dados.constData()), uLong(dados.size()), nivel),
              Z_OK);
    saida.truncate(qsizetype(tamanho));
    return saida;
}

QByteArray descomprime(const QByteArray &compactado, qsizetype tamanho)
{
    QByteArray saida(tamanho + 1, Qt::Uninitialized);
    uLongf obtido = uLongf(saida.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(saida.data()), &obtido,
                         reinterpret_cast<const Bytef *>(compactado.constData()), uLong(compactado.size())),
              Z_OK);
    saida.truncate(qsizetype(obtido));
    return saida;
}

} // namespace

TEST(PdfDeflater, StreamsOneAfterAnotherAreWhatEachGivesAlone)
{
    QByteArray aleatorio(300000, Qt::Uninitialized);
    QRandomGenerator gerador(7);
    for (char &c : aleatorio)
        c = char(gerador.bounded(256));
    QByteArray pagina;
    for (int i = 0; i < 4000; ++i)
        pagina += "1 0 0 -1 " + QByteArray::number(i * 1.015625, 'f', 6) +
                  " 56.25 Tm [(\x01\x24)-12.5(\x01\x51)] TJ\n";
    // a big stream, then smaller ones, so that what the big one left behind would show
    const QList<QByteArray> fluxos = {pagina,    QByteArray(),     QByteArray("BT ET"),
                                      aleatorio, pagina.left(777), QByteArray(70000, 'x'),
                                      pagina};
    for (const int nivel : {1, 3, 6, 9}) {
        PdfDeflater compressor(nivel);
        for (const QByteArray &fluxo : fluxos) {
            const QByteArray compactado = compressor.deflate(fluxo);
            EXPECT_EQ(compactado, sozinho(fluxo, nivel))
                << "nível " << nivel << ", " << fluxo.size() << " bytes";
            EXPECT_EQ(descomprime(compactado, fluxo.size()), fluxo);
        }
    }
}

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
