/*
 * Turns a printer name or a port text into a TDestinoImpressao and sends raw documents to it. A
 * destination is either a queue, with an optional server, or a direct output (`saida`) that is a
 * device path or host:port; the parsers fill one side and leave the other empty.
 * EnviaDocumentoBruto picks the way to print by whether `saida` is empty. Text that can't be
 * understood gives nullopt, before any job is started.
 */
#include "platform/print/printer_destination.h"

#include <arpa/inet.h>

#include <QRegularExpression>

#include "platform/print/raw_print.h"

namespace tavil::platform::print {

bool NomeFilaValido(const QString &fila)
{
    static const QRegularExpression r(QStringLiteral("^[A-Za-z0-9_.-]{1,127}$"));
    return r.match(fila).hasMatch();
}

bool NomeServidorValido(const QString &servidor)
{
    if (servidor.isEmpty() || servidor.size() > 253)
        return false;
    // Numeric addresses are tried first because the host name pattern has no colon and would
    // refuse IPv6. The 16 bytes hold the larger of the two address forms.
    const QByteArray texto = servidor.toLatin1();
    unsigned char endereco[16];
    if (inet_pton(AF_INET, texto.constData(), endereco) == 1 ||
        inet_pton(AF_INET6, texto.constData(), endereco) == 1)
        return true;
    static const QRegularExpression nome(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return nome.match(servidor).hasMatch();
}

std::optional<TDestinoImpressao> DestinoImpressoraLocal(const QString &nome, const QString &porta)
{
    const QString p = porta.trimmed();
    // A port with a slash in front or a colon anywhere is taken as the output as it stands, and
    // `nome` is then ignored. Something like "USB001" has neither, so the name decides.
    if (p.startsWith(QLatin1Char('/')) || p.contains(QLatin1Char(':')))
        return TDestinoImpressao{QString(), QString(), p};
    const QString n = nome.trimmed();
    if (n.startsWith(QLatin1String("\\\\"))) {
        // "\\srv\fila" splits at the first backslash after the prefix into server "srv" and queue
        // "fila". A further backslash stays in the queue name and makes it invalid.
        const QString resto = n.mid(2);
        const qsizetype barra = resto.indexOf(QLatin1Char('\\'));
        if (barra < 0)
            return std::nullopt;
        const QString servidor = resto.left(barra);
        const QString fila = resto.mid(barra + 1);
        if (!NomeServidorValido(servidor) || !NomeFilaValido(fila))
            return std::nullopt;
        return TDestinoImpressao{fila, servidor, QString()};
    }
    if (!NomeFilaValido(n))
        return std::nullopt;
    return TDestinoImpressao{n, QString(), QString()};
}

std::optional<TDestinoImpressao> DestinoPorta(const QString &porta)
{
    const QString p = porta.trimmed();
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-3]):?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // LPT ports count from 1 and the devices from 0: "LPT1" gives /dev/lp0 and "lpt3:" gives
    // /dev/lp2.
    if (const auto m = lpt.match(p); m.hasMatch())
        return TDestinoImpressao{QString(), QString(),
                                 QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1)};
    if (p.startsWith(QLatin1Char('/')))
        return TDestinoImpressao{QString(), QString(), p};
    QString endereco = p;
    // The prefix is 9 characters long. Without it a colon is required, so a bare word isn't
    // mistaken for a host.
    if (endereco.startsWith(QLatin1String("socket://"), Qt::CaseInsensitive))
        endereco = endereco.mid(9);
    else if (!endereco.contains(QLatin1Char(':')))
        return std::nullopt;
    // host:port, [v6]:port, or (after socket://) a host alone
    QString host = endereco;
    QString numero;
    if (endereco.startsWith(QLatin1Char('['))) {
        const qsizetype fecha = endereco.indexOf(QLatin1Char(']'));
        if (fecha < 0)
            return std::nullopt;
        host = endereco.mid(1, fecha - 1);
        const QString resto = endereco.mid(fecha + 1);
        if (!resto.isEmpty() && !resto.startsWith(QLatin1Char(':')))
            return std::nullopt;
        // For "[fe80::1]:9101" the rest is ":9101" and the number "9101"; with nothing after the
        // bracket the number stays empty.
        numero = resto.mid(1);
    } else if (const qsizetype doisPontos = endereco.lastIndexOf(QLatin1Char(':')); doisPontos >= 0) {
        host = endereco.left(doisPontos);
        numero = endereco.mid(doisPontos + 1);
    }
    bool ok = true;
    const int n = numero.isEmpty() ? 9100 : numero.toInt(&ok);
    if (!ok || n < 1 || n > 65535 || !NomeServidorValido(host))
        return std::nullopt;
    // Only an IPv6 address still has a colon here; its brackets are put back so that the port
    // stays distinguishable.
    const QString h = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    return TDestinoImpressao{QString(), QString(), QStringLiteral("%1:%2").arg(h).arg(n)};
}

bool EnviaDocumentoBruto(const TDestinoImpressao &destino, const QByteArray &documento,
                         const QString &nomeDocumento)
{
    const RawPrintHandle h = destino.saida.isEmpty()
                                 ? StartRawPrintJobOn(destino.servidor, destino.fila, nomeDocumento)
                                 : StartRawPrintJob(QString(), destino.saida, nomeDocumento);
    if (h == -1)
        return false;
    if (StartRawPrintPage(h) != 1 || PrintRawData(h, documento.constData(), documento.size()) != 1 ||
        EndRawPrintPage(h) != 1) {
        // The job was already started, so it is ended even when a page step fails; the result is
        // false whatever this call returns.
        EndRawPrintJob(h);
        return false;
    }
    // Ending the job can fail too, so success is reported only after it returns 1.
    return EndRawPrintJob(h) == 1;
}

} // namespace tavil::platform::print
