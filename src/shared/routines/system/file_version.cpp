/*
 * Reads text stamps out of program binaries by scanning their raw bytes, and finds the running
 * program through /proc. LeInformacaoVersao looks for the marker that marcador builds for the
 * requested kind, while VersaoProgramaEmbutida returns the compiled-in text without opening a
 * file. VersaoNumerica brings a version text to a fixed four-number form.
 */
#include "shared/routines/system/file_version.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef TAVIL_VERSION_TEXT
#define TAVIL_VERSION_TEXT "0.0.0.0"
#endif

namespace tavil::shared {

namespace {

// The marker is built at run time, so that the search text itself is not found in the file.
QByteArray marcador(int tipo)
{
    QByteArray m("TAVIL-FILE");
    m += tipo == kInfoVersaoArquivo ? "VERSION" : "DESCRIPTION";
    m += '=';
    return m;
}

} // namespace

QString LeInformacaoVersao(const QString &arquivo, int tipo)
{
    if (tipo != kInfoDescricaoArquivo && tipo != kInfoVersaoArquivo)
        return {};
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray conteudo = file.readAll();
    const QByteArray procura = marcador(tipo);
    // The search resumes one byte further after a rejected hit, so a marker followed by control
    // bytes or by 200 bytes or more does not hide a later valid stamp.
    for (qsizetype at = conteudo.indexOf(procura); at >= 0; at = conteudo.indexOf(procura, at + 1)) {
        const qsizetype inicio = at + procura.size();
        // Without a closing NUL this is -1, and the test fim > inicio below rejects the hit.
        const qsizetype fim = conteudo.indexOf('\0', inicio);
        const QByteArray valor = conteudo.mid(inicio, fim - inicio);
        // The uchar cast keeps UTF-8 bytes (128 and up) from counting as negative, which would
        // refuse accented texts.
        const bool legivel = std::all_of(valor.begin(), valor.end(), [](char c) { return uchar(c) >= 32; });
        if (fim > inicio && valor.size() < 200 && legivel)
            return QString::fromUtf8(valor);
    }
    return {};
}

QString VersaoProgramaEmbutida()
{
    return QStringLiteral(TAVIL_VERSION_TEXT);
}

QString ExecutavelPrograma()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString NomeArquivoPrograma()
{
    return QFileInfo(ExecutavelPrograma()).fileName();
}

QString VersaoNumerica(const QString &versao)
{
    const QStringList partes = versao.trimmed().split(QLatin1Char('.'));
    int numeros[4] = {0, 0, 0, 0};
    bool algum = false;
    // Parts after the fourth are ignored and an unreadable part counts as 0: "2024.1.x" gives
    // "v2024.1.0.0".
    for (int i = 0; i < 4 && i < partes.size(); ++i) {
        bool ok = false;
        numeros[i] = partes[i].toInt(&ok);
        algum = algum || ok;
        if (!ok)
            numeros[i] = 0;
    }
    if (!algum)
        return {};
    return QStringLiteral("v%1.%2.%3.%4").arg(numeros[0]).arg(numeros[1]).arg(numeros[2]).arg(numeros[3]);
}

} // namespace tavil::shared
