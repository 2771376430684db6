/*
 * Holds the colour table of the sale screen and the arithmetic that fits its design to a given
 * screen size. A scheme is known by its picture's file name: start-up picks a name whose file
 * exists, ResolveEsquema turns a name into a scheme and a background path, and EsquemaDoArquivo
 * gives the colours. The functions change no shared state.
 */
#include "pos/sale/sale_schemes.h"

#include <array>
#include <cmath>

#include <QDir>
#include <QFileInfo>

namespace tavil::pos {

namespace {

const std::array<TEsquemaCores, 6> &tabela()
{
    // The order is relied on: the first row is the fallback for unknown names, and the first five
    // are the ones tried at start-up.
    static const std::array<TEsquemaCores, 6> esquemas{{
        {QStringLiteral("EsquemaNFCeAzul.bmp"), 0x9C7B00, 0x735A00, 0xF4F1EA, 0xFBF9F7, 0},
        {QStringLiteral("EsquemaNFCeVermelho.bmp"), 0x1D1998, 0x0D0861, 0xE9E8F4, 0xF7F5FC, 1},
        {QStringLiteral("EsquemaNFCeVerde.bmp"), 0x4E9B00, 0x336600, 0xE8EDDC, 0xF5F8EF, 2},
        {QStringLiteral("EsquemaNFCeAmarelo.bmp"), 0x30829A, 0x265D6D, 0xE0ECED, 0xECF3F4, 3},
        {QStringLiteral("EsquemaNFCeRosa.bmp"), 0x7C2496, 0x561768, 0xEFE6F2, 0xF8F2F9, 4},
        {QStringLiteral("EsquemaNFCeCinza.bmp"), 0xC2C2C2, 0x333434, 0xE7E7E7, 0xFFFFFF, 5},
    }};
    return esquemas;
}

} // namespace

int VermelhoBGR(TCorBGR cor)
{
    // For 0x1D1998 the three functions give red 152, green 25 and blue 29.
    return int(cor & 0xFF);
}
int VerdeBGR(TCorBGR cor)
{
    return int((cor >> 8) & 0xFF);
}
int AzulBGR(TCorBGR cor)
{
    return int((cor >> 16) & 0xFF);
}

TEsquemaCores EsquemaDoArquivo(const QString &arquivo)
{
    for (const TEsquemaCores &e : tabela())
        if (e.arquivo.compare(arquivo, Qt::CaseInsensitive) == 0)
            return e;
    return tabela().front();
}

QStringList ArquivosEsquema()
{
    QStringList nomes;
    for (const TEsquemaCores &e : tabela())
        nomes << e.arquivo;
    return nomes;
}

QString NFCE_VerificaEsquemaEntrada(const QString &pastaPrograma, const QString &esquemaGravado)
{
    const QDir pasta(pastaPrograma);
    QStringList candidatos;
    if (!esquemaGravado.trimmed().isEmpty())
        candidatos << esquemaGravado.trimmed();
    // Grey is left out here, so it is chosen only when it is the stored name.
    candidatos << ArquivosEsquema().mid(0, 5);
    for (const QString &nome : candidatos) {
        // A stored name is a file name of the folder, never a path elsewhere.
        if (QFileInfo(nome).fileName() != nome)
            continue;
        if (QFileInfo(pasta.filePath(nome)).isFile())
            return nome;
    }
    return QString();
}

TEsquemaAplicado ResolveEsquema(const QString &pastaPrograma, const QString &esquema,
                                const QString &caminhoPersonalizado)
{
    const QDir pasta(pastaPrograma);
    // A path whose file is gone counts as no custom picture.
    const QString personalizado = !caminhoPersonalizado.isEmpty() && QFileInfo(caminhoPersonalizado).isFile()
                                      ? caminhoPersonalizado
                                      : QString();
    if (!personalizado.isEmpty())
        return {EsquemaCinza, personalizado};
    if (esquema.compare(EsquemaCinza, Qt::CaseInsensitive) == 0)
        return {EsquemaCinza, pasta.filePath(EsquemaAzul)};
    return {esquema, pasta.filePath(esquema)};
}

int Escala(int valor, int tela, int projeto)
{
    // Multiplied before dividing so the fraction is cut only once: 20 on a height of 1080 gives
    // 21600 / 768 = 28.
    return projeto == 0 ? valor : valor * tela / projeto;
}

int Arredonda(double valor)
{
    return int(std::nearbyint(valor)); // the default rounding mode: halves to the even one
}

int FonteLabelEscalada(int tamanho, const QString &nome, int larguraTela, int alturaTela)
{
    int fonte = Escala(tamanho, alturaTela, 768);
    const double razao = alturaTela > 0 ? double(larguraTela) / alturaTela : 0;
    const QString minusculo = nome.toLower();
    // At 1920 x 1080 the ratio is 1.78, so a scaled 28 becomes 37; the 1024 x 768 design, at 1.33,
    // is left alone.
    if (razao > 1.34 &&
        (minusculo.contains(QLatin1String("labelcupom")) || minusculo.contains(QLatin1String("labelrodape"))))
        fonte = Arredonda(fonte * razao / 1.34);
    return fonte;
}

TFonteMensagem FonteMensagemPisca(int comprimento, int larguraTela, int alturaTela)
{
    TFonteMensagem f;
    if (larguraTela > 1600) {
        if (comprimento > 150)
            f = {15, 80};
        else if (comprimento > 135)
            f.tamanho = 17;
    } else if (comprimento > 150) {
        f.tamanho = 11;
    } else if (comprimento > 122) {
        f.tamanho = 14;
    }
    // Runs last because it depends on the size chosen above and replaces the top: 130 characters
    // at 1366 x 768 give size 14 and top 55.
    if (alturaTela <= 768)
        f.topo = f.tamanho > 14 ? 50 : 55;
    return f;
}

} // namespace tavil::pos
