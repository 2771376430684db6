#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"

// What the bank and PIX clients share: the user agent they announce, the readable text of an exchange
// that failed, the masking of secrets in their logs, the owner-only log files and the installation
// settings (tavil.ini, shipped values in config/padrao.ini).
namespace tavil::shared {

// The user agent every bank request announces.
inline constexpr char kAgenteUsuarioBancos[] =
    "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";

// A readable Portuguese text for an exchange that did not complete: time-out, refused connection, a
// server certificate that is not trusted (or a handshake the server refused), or the client's own text.
// `servico` names the peer after "de" ("da API Cresol", "da API do banco Inter", "do serviço PIX").
QString TextoFalhaComunicacao(const platform::net::HttpError &erro, const QString &servico);
// Whether the failure was a time-out (the peer may have done the work all the same).
bool FalhaPorTempoEsgotado(const platform::net::HttpError &erro);

// "HTTP/1.1 <status> <reason>", the text of an HTTP error answer ("HTTP/1.1 429 Too Many Requests").
QString TextoStatusHttp(int status);

// The text with the values of "password", "client_secret", "access_token" and "refresh_token" (as form
// fields or JSON members) and of any Authorization header replaced by "***".
QString OcultaSegredos(const QString &texto);

// Appends to <pasta>/<arquivo> the current date and time and ":", a line break, the text, then a line of
// 70 "-". The folder is created owner-only (0700) when missing and the file is owner-readable (0600).
// False when the folder or the file cannot be written.
bool GravaLogPrivado(const QString &pasta, const QString &arquivo, const QString &texto);

// One installation setting of tavil.ini in the program folder (else the shipped value), trimmed.
QString LeEnderecoInstalacao(const QString &secao, const QString &chave);

// `base` with exactly one "/" at its end (empty stays empty).
QString ComBarraFinal(const QString &base);

// HTTP options of a client for this installation: the authorities of `caBundle` (empty: the system's),
// the default time-outs (15 s to connect, 60 s per exchange).
platform::net::HttpClientOptions OpcoesHttpBanco(const QString &caBundle);

// Closes the shared 'please wait' popup before a client's message (the callers open it). The programs
// install the popup's closing (InstalaGanchosInterface); the default does nothing. Returns the previous one.
using FechamentoAguarde = std::function<void()>;
FechamentoAguarde setFechamentoAguardeBancos(FechamentoAguarde funcao);
void FechaAguardeBancos();

} // namespace tavil::shared
