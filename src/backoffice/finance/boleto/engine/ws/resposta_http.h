#pragma once

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"

// What the bank-interface transport and its token holder share about HTTP: header lines, the bodies of
// answers (inflated or unzipped, decoded) and the texts of statuses and failures.
namespace tavil::backoffice::boleto {

// "Nome: valor" lines (empty ones skipped) as the client's headers.
platform::net::HttpHeaders CabecalhosDasLinhas(const QStringList &linhas);
// The headers as "Nome: valor" lines joined by CR LF.
QString LinhasDosCabecalhos(const platform::net::HttpHeaders &cabecalhos);

// An answer's bytes as the bank meant them: a gzip or zlib stream inflated, a zip's first entry read,
// anything else (or what cannot be unpacked) as it came.
QByteArray DescompactaResposta(const QByteArray &bytes);
// Bytes decoded as UTF-8, or as Windows-1252 when they are not UTF-8.
QString TextoDaResposta(const QByteArray &bytes);

// The reason of a status ("Not Found"; empty when unknown) and "HTTP/1.1 <status> <reason>".
QString RazaoStatusHttp(int status);
QString LinhaStatusHttp(int status);

// A form value percent-encoded (RFC 3986 unreserved characters kept), so "&", "=" and "+" reach the
// peer as they are.
QString CodificaValorFormulario(const QString &valor);

// The readable text of an exchange that did not complete (time-out, refused connection, TLS).
QString TextoFalhaBanco(const platform::net::HttpError &erro);

// Empty for an https address; else the refusal to send to it (credentials and tokens go only over https).
QString RecusaSemHttps(const QString &url);

} // namespace tavil::backoffice::boleto
