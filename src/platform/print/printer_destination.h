#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Where a station printer's raw job goes, from the name and port the station's settings keep for it, and
// the sending of one whole document there. Names and ports are data: nothing runs a shell.
namespace tavil::platform::print {

struct TDestinoImpressao
{
    QString fila;     // a CUPS queue (empty when `saida` is used)
    QString servidor; // the queue's scheduler: a host name or address (empty: the system's scheduler)
    QString saida;    // a device or file path, or "host:port" / "socket://host[:port]" (a raw port)
};

// A queue name: letters, digits, "_", "-" and "." (1 to 127 characters).
bool NomeFilaValido(const QString &fila);
// A host name (labels of letters, digits and "-", joined by ".") or an IPv4/IPv6 address.
bool NomeServidorValido(const QString &servidor);

// The destination of a printer of the station's list: a port that starts with "/" or holds ":" is
// written directly; otherwise the CUPS queue of the name, where a name "\\host\queue" is that queue on
// host's scheduler. Nothing (refused) when a queue or host name is not a valid one or the name is empty.
std::optional<TDestinoImpressao> DestinoImpressoraLocal(const QString &nome, const QString &porta);

// The destination of a port name: a device or file path, "LPT1" to "LPT3" (/dev/lp0 to /dev/lp2),
// "host:port" or "socket://host[:port]" (port 9100 when absent). Nothing for any other text.
std::optional<TDestinoImpressao> DestinoPorta(const QString &porta);

// Sends the whole document as one raw job; true only when the destination took all of it (a refused
// CUPS job is withdrawn from its queue, so nothing of it prints).
bool EnviaDocumentoBruto(const TDestinoImpressao &destino, const QByteArray &documento,
                         const QString &nomeDocumento);

} // namespace tavil::platform::print
