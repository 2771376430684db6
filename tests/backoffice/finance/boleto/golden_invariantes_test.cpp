// What every golden remittance file of the bank layouts must hold, as one table: lines of 400 or 240
// characters ending in CR LF; CNAB 400 sequences from 000001 without gaps; CNAB 240 segment numbers from
// 00001 in each batch; trailer counts equal to the records and titles; trailer totals equal to the sum of
// the titles' values in cents. Another layout's golden file is one more row.

#include <gtest/gtest.h>

#include <vector>

#include "layouts_teste.h"

using namespace tavil::backoffice::boleto::teste;

namespace {

struct Campo
{
    int Posicao; // 1-based
    int Tamanho;
};

struct CasoGolden
{
    const char *Arquivo;
    int Largura;
    // Where a detail (CNAB 400 record type 1, CNAB 240 segment P) carries the title's value.
    Campo ValorTitulo;
    // Where the trailer (CNAB 400 type 9, CNAB 240 batch trailer) counts titles and sums values; several
    // fields are added (one per collection kind). Empty: the layout's trailer carries none.
    std::vector<Campo> TitulosNoTrailer;
    std::vector<Campo> TotalNoTrailer;
    // CNAB 240: where the file trailer counts the file's records (Posicao 0: it does not).
    Campo RegistrosNoArquivo;
};

long long numero(const QByteArray &linha, Campo c)
{
    return linha.mid(c.Posicao - 1, c.Tamanho).toLongLong();
}

long long soma(const QByteArray &linha, const std::vector<Campo> &campos)
{
    long long total = 0;
    for (const Campo &c : campos)
        total += numero(linha, c);
    return total;
}

const std::vector<CasoGolden> &casos()
{
    static const std::vector<CasoGolden> lista = {
        {"cnab400_banestes/cb050301.rem", 400, {130, 10}, {}, {}, {}},
        {"cnab400_cresol/cb050301.rem", 400, {127, 13}, {}, {}, {}},
        {"cnab400_uniprime/cb050301.rem", 400, {127, 13}, {}, {}, {}},
        {"cnab400_safra/cb050301.rem", 400, {127, 13}, {{369, 8}}, {{377, 15}}, {}},
        {"cnab400_credisis/cb050301.rem", 400, {127, 13}, {}, {}, {}},
        {"cnab400_unicred/cb050301.rem", 400, {127, 13}, {}, {}, {}},
        {"cnab400_unicred944/cb050301.rem", 400, {127, 13}, {}, {}, {}},
        {"cnab240_credisis/cb050301.rem", 240, {86, 15}, {}, {}, {24, 6}},
        {"cnab240_unicred/cb050301.rem", 240, {86, 15}, {}, {}, {24, 6}},
        {"cnab240_banestes/cb050301.rem",
         240,
         {86, 15},
         {{24, 6}, {50, 6}, {76, 6}, {102, 6}},
         {{30, 17}, {56, 17}, {82, 17}, {108, 17}},
         {0, 0}},
        {"cnab240_safra/cb050301.rem",
         240,
         {86, 15},
         {{24, 6}, {47, 6}, {70, 6}, {93, 6}},
         {{30, 17}, {53, 17}, {76, 17}, {99, 17}},
         {24, 6}},
    };
    return lista;
}

} // namespace

TEST(GoldenInvariantes, TodosOsArquivos)
{
    for (const CasoGolden &caso : casos()) {
        SCOPED_TRACE(caso.Arquivo);
        const QByteArray arquivo = LeArquivo(PastaGolden + QString::fromLatin1(caso.Arquivo));
        ASSERT_FALSE(arquivo.isEmpty());
        ASSERT_TRUE(arquivo.endsWith("\r\n"));
        QList<QByteArray> linhas = arquivo.split('\n');
        linhas.removeLast(); // the empty piece after the last CR LF
        for (QByteArray &linha : linhas) {
            ASSERT_TRUE(linha.endsWith('\r'));
            linha.chop(1);
            ASSERT_EQ(linha.size(), caso.Largura);
        }

        long long titulos = 0;
        long long total = 0;
        QByteArray trailer;
        if (caso.Largura == 400) {
            for (int i = 0; i < linhas.size(); ++i) {
                EXPECT_EQ(numero(linhas[i], {395, 6}), i + 1) << "linha " << i + 1;
                if (linhas[i].startsWith('1')) {
                    ++titulos;
                    total += numero(linhas[i], caso.ValorTitulo);
                }
            }
            EXPECT_EQ(linhas.first().left(1), QByteArray("0"));
            trailer = linhas.last();
            EXPECT_EQ(trailer.left(1), QByteArray("9"));
        } else {
            int segmento = 0;
            int registrosDoLote = 0;
            for (const QByteArray &linha : linhas) {
                const char tipo = linha[7];
                if (tipo == '1') {
                    segmento = 0;
                    registrosDoLote = 1;
                } else if (tipo == '3') {
                    EXPECT_EQ(numero(linha, {9, 5}), ++segmento);
                    ++registrosDoLote;
                    if (linha[13] == 'P') {
                        ++titulos;
                        total += numero(linha, caso.ValorTitulo);
                    }
                } else if (tipo == '5') {
                    ++registrosDoLote;
                    EXPECT_EQ(numero(linha, {18, 6}), registrosDoLote);
                    trailer = linha;
                } else if (tipo == '9' && caso.RegistrosNoArquivo.Posicao > 0) {
                    EXPECT_EQ(numero(linha, caso.RegistrosNoArquivo), linhas.size());
                }
            }
            EXPECT_EQ(linhas.first()[7], '0');
            EXPECT_EQ(linhas.last()[7], '9');
        }
        EXPECT_GT(titulos, 0);
        if (!caso.TitulosNoTrailer.empty())
            EXPECT_EQ(soma(trailer, caso.TitulosNoTrailer), titulos);
        if (!caso.TotalNoTrailer.empty())
            EXPECT_EQ(soma(trailer, caso.TotalNoTrailer), total);
    }
}
