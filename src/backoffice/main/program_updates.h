#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"

// The question to the maker's update service: is there a newer program for this installation? No widget:
// the main window asks and shows the answer.
//
// Setting (tavil.ini, section [CONFIG]): ENDERECO_ATUALIZACAO, the service's https address, ending in
// "/api/up1/". Empty or any other address: the service is not asked.
namespace tavil::backoffice {

// The service's address from the settings, or empty when it is not a usable https address ending in
// "/api/up1/".
QString EnderecoServicoAtualizacao();

// The request's body: {"cliente ":"<the CNPJ's digits>"} (the member's name keeps its blank).
QByteArray CorpoConsultaAtualizacao(const QString &cnpj);

// Posts the request (the service's content type, verified TLS, 10 s to answer) and gives the trimmed
// answer; nothing when the service cannot be reached, answers an error status or the address is empty.
std::optional<QString> ConsultaAtualizacao(const QString &endereco, const QString &cnpj,
                                           platform::net::HttpClientOptions opcoes = {});

// The package named by the answer (characters 3 to 17): only a plain file name of letters, digits, ".",
// "_" and "-" (no separator, no ".."); anything else, or an answer too short, gives empty (no package).
QString PacoteDaResposta(const QString &resposta);

} // namespace tavil::backoffice
