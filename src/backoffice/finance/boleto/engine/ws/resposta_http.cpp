/*
 * Turns HTTP headers and answers into the forms the bank classes use. An answer's bytes go first
 * through DescompactaResposta, which unpacks them when their opening bytes show a known format,
 * and then through TextoDaResposta, which decodes them. Both fall back instead of failing: bytes
 * that cannot be unpacked are returned as they came, and bytes that are not UTF-8 are read as
 * Windows-1252. The status, failure and https texts build on the shared bank routines.
 */
#include "backoffice/finance/boleto/engine/ws/resposta_http.h"

#include <QStringDecoder>
#include <QTemporaryFile>
#include <QUrl>

#include "platform/archive/archive_error.h"
#include "platform/archive/zip_reader.h"
#include "platform/core/cp1252.h"
#include "platform/net/inflate.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice::boleto {

namespace {

// The most an inflated answer may take.
constexpr qint64 kLimiteInflado = 64LL * 1024 * 1024;

// Looks only at the first two bytes. 0x78 0x9c passes as zlib: the low half of 0x78 is 8 and
// 0x789c is 30876, which is 31 times 996. A JSON text opening with a brace, 0x7b, fails at once.
bool ComecaGzipOuZlib(const QByteArray &b)
{
    if (b.size() < 2)
        return false;
    const auto c0 = static_cast<unsigned char>(b[0]);
    const auto c1 = static_cast<unsigned char>(b[1]);
    if (c0 == 0x1f && c1 == 0x8b)
        return true;
    // zlib: compression method 8 and a header checksum divisible by 31.
    return (c0 & 0x0f) == 8 && ((c0 << 8) | c1) % 31 == 0;
}

// The zip reader takes a file name, so the bytes pass through a temporary file that is removed
// when this function returns. Folders and links are skipped; if no entry is left or a step fails,
// the original bytes are returned.
QByteArray PrimeiraEntradaZip(const QByteArray &bytes)
{
    QTemporaryFile arquivo;
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        return bytes;
    // Closing releases the handle before the reader opens the file by name; the file itself stays
    // until the object is destroyed.
    arquivo.close();
    try {
        const QList<platform::archive::ZipEntry> entradas = platform::archive::listZip(arquivo.fileName());
        for (const auto &entrada : entradas) {
            if (!entrada.isFolder && !entrada.isLink)
                return platform::archive::readZipEntry(arquivo.fileName(), entrada.name);
        }
    } catch (const platform::archive::ArchiveError &) {
    }
    return bytes;
}

} // namespace

platform::net::HttpHeaders CabecalhosDasLinhas(const QStringList &linhas)
{
    platform::net::HttpHeaders cabecalhos;
    for (const QString &linha : linhas) {
        // Only the first colon separates, so "Hora: 10:30" gives the name "Hora" and the value
        // "10:30". A line without a colon, or starting with one, has no name and is dropped.
        const qsizetype dois = linha.indexOf(u':');
        if (linha.trimmed().isEmpty() || dois <= 0)
            continue;
        cabecalhos.emplace_back(linha.left(dois).trimmed().toUtf8(), linha.mid(dois + 1).trimmed().toUtf8());
    }
    return cabecalhos;
}

QString LinhasDosCabecalhos(const platform::net::HttpHeaders &cabecalhos)
{
    QStringList linhas;
    for (const auto &[nome, valor] : cabecalhos)
        linhas.append(QString::fromUtf8(nome) + QStringLiteral(": ") + QString::fromUtf8(valor));
    return linhas.join(QStringLiteral("\r\n"));
}

QByteArray DescompactaResposta(const QByteArray &bytes)
{
    if (ComecaGzipOuZlib(bytes)) {
        QByteArray inflado;
        // Any result other than Ok, whether from damaged data or the size limit, gives back the
        // packed bytes, never a partly inflated answer.
        if (platform::net::inflateLimited(bytes, kLimiteInflado, inflado) == platform::net::InflateResult::Ok)
            return inflado;
        return bytes;
    }
    if (bytes.startsWith("PK\x03\x04"))
        return PrimeiraEntradaZip(bytes);
    return bytes;
}

QString TextoDaResposta(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString is what runs the decoder, so hasError() means something only after
    // this line; keeping the result in an auto variable would break the check.
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return platform::fromCp1252(bytes);
}

QString LinhaStatusHttp(int status)
{
    const QString razao = RazaoStatusHttp(status);
    return razao.isEmpty() ? QStringLiteral("HTTP/1.1 %1").arg(status)
                           : QStringLiteral("HTTP/1.1 %1 %2").arg(status).arg(razao);
}

// The table answers for the success codes first. For others the shared status line is used with
// its start removed, so "HTTP/1.1 404 Not Found" leaves "Not Found".
QString RazaoStatusHttp(int status)
{
    static const std::pair<int, const char *> razoes[] = {{200, "OK"},           {201, "Created"},
                                                          {202, "Accepted"},     {204, "No Content"},
                                                          {207, "Multi-Status"}, {208, "Already Reported"}};
    for (const auto &[codigo, razao] : razoes) {
        if (codigo == status)
            return QLatin1String(razao);
    }
    const QString linha = shared::TextoStatusHttp(status);
    const QString prefixo = QStringLiteral("HTTP/1.1 %1").arg(status);
    return linha.mid(prefixo.size()).trimmed();
}

QString CodificaValorFormulario(const QString &valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString TextoFalhaBanco(const platform::net::HttpError &erro)
{
    return shared::TextoFalhaComunicacao(erro, QStringLiteral("do banco"));
}

QString RecusaSemHttps(const QString &url)
{
    return shared::RecusaSemHttps(url, QStringLiteral("ao banco"));
}

} // namespace tavil::backoffice::boleto
