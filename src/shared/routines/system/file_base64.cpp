/*
 * Turns files and pictures into wrapped Base64 text and back, and finds a printer by name. Both
 * encoders share EmLinhas76 for the line format; the picture route first decodes and re-encodes
 * the image in memory, then reads the text back through StreamParaTexto. Failures come back as an
 * empty text, a null pointer or -1, not as exceptions.
 */
#include "shared/routines/system/file_base64.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include "platform/print/printer_queues.h"

namespace tavil::shared {

namespace {

QByteArray EmLinhas76(const QByteArray &dados)
{
    const QByteArray b64 = dados.toBase64();
    QByteArray r;
    // Leaves room for two separator characters per full line, so the appends need not reallocate.
    r.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        // The break goes between lines, never after the last: 100 bytes give 136 characters, so
        // 76, CR LF, then 60.
        if (i > 0)
            r += "\r\n";
        r += b64.mid(i, 76);
    }
    return r;
}

} // namespace

platform::Currency TamanhoArquivo(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // -1 keeps an unreadable file apart from an empty one, whose size is 0.
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return platform::Currency(-1);
    return platform::Currency(info.size());
}

QString ConverteArquivoBase64(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray dados = f.readAll();
    // readAll has no error result of its own; without this test a read that broke off would pass
    // as a shorter file.
    if (f.error() != QFileDevice::NoError)
        return QString();
    return QString::fromLatin1(EmLinhas76(dados));
}

std::unique_ptr<QImage> ImagemDeBase64(const QString &base64)
{
    if (base64.isEmpty())
        return nullptr;
    auto imagem = std::make_unique<QImage>();
    // fromBase64 skips characters outside its alphabet by default, so the CR LF breaks of the
    // encoders do no harm.
    if (!imagem->loadFromData(QByteArray::fromBase64(base64.toLatin1())))
        return nullptr;
    return imagem;
}

QString ImagemArquivoBase64(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return QString();
    QImageReader leitor(arquivo);
    // Kept from the reader because the decoded QImage does not remember the format of its file.
    const QByteArray formato = leitor.format();
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        return QString();
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    // PNG stands in when the format is unknown. A format Qt can read but not write makes save fail
    // and gives an empty text.
    if (!imagem.save(&saida, formato.isEmpty() ? "PNG" : formato.constData()))
        return QString();
    QByteArray codificado = EmLinhas76(bytes);
    QBuffer fluxo(&codificado);
    fluxo.open(QIODevice::ReadOnly);
    return StreamParaTexto(&fluxo);
}

QString StreamParaTexto(QIODevice *stream)
{
    if (!stream)
        return QString();
    // Rewinds first, so the result does not depend on how far the caller has read; the stream is
    // left at its end.
    stream->seek(0);
    return QString::fromUtf8(stream->readAll());
}

int IndiceImpressora(const QString &nome, const QStringList &impressoras)
{
    const QLocale local;
    const QString procurado = local.toUpper(nome);
    int indice = -1;
    // The loop runs on after a match, so the last duplicate wins: "pdv" in PDV, Caixa, Pdv gives
    // 2.
    for (int i = 0; i < impressoras.size(); ++i)
        if (local.toUpper(impressoras.at(i)) == procurado)
            indice = i;
    return indice;
}

int IndiceImpressora(const QString &nome)
{
    QStringList nomes;
    for (const auto &fila : platform::print::listPrinterQueues())
        nomes << fila.name;
    return IndiceImpressora(nome, nomes);
}

} // namespace tavil::shared
