#pragma once

// Settings of the document-archive service, kept in tavil.ini beside the programs, section [NOTELIO]
// (shipped empty: with no address no request is made):
//   URL_PRODUCAO, URL_HOMOLOGACAO      base addresses (https, path ending in "/rpc/v1/")
//   TOKEN_PRODUCAO, TOKEN_HOMOLOGACAO  access tokens, in the scrambled form of the stored passwords
//   CA_BUNDLE                          certificate authorities to trust instead of the system's (PEM)
//   SITE                               the service's web site shown and opened by the sign-up form
// Tokens are sent only in the "tavil-authorization" header and never logged or shown.

#include <QString>

#include "platform/net/http_client.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

struct ConfiguracaoNotelio
{
    QString urlProducao;
    QString tokenProducao;
    QString urlHomologacao;
    QString tokenHomologacao;
    QString caBundle;
    QString site;
};

// `pasta`: the folder of tavil.ini (empty: the program's folder).
ConfiguracaoNotelio LeConfiguracaoNotelio(const QString &pasta = QString());

// The client options of the service's requests (verified TLS, the CA bundle of the settings).
platform::net::HttpClientOptions OpcoesClienteNotelio(const ConfiguracaoNotelio &config);

// Opens `conexao` as the background workers do: the main connection's user and stored password (the
// installation keeps no separate database user for them), never ending the program (false when the
// database cannot be opened).
bool ConectaTrabalhador(platform::db::Connection &conexao);

} // namespace tavil::shared

namespace tavil::shared {

// The answer to the terms ("S" or "N") is stored with the server's date and time and the audit row "Notelio -
// Termos de uso = <answer>" (type 7), in one transaction, only when it differs from `anterior`. True when
// written.
bool GravaAceiteTermosNotelio(platform::db::Connection &conexao, const QString &resposta,
                              const QString &anterior, qint16 idFuncionario);
// RDB$SUP.NOTELIO_ACEITE, trimmed.
QString AceiteTermosNotelio(platform::db::Connection &conexao);
// The company's contact e-mail (TB_EMITENTE.EMAIL_CONT), trimmed; the sign-up proposes it. Empty when
// the company is not registered.
QString EmailContatoEmitente(platform::db::Connection &conexao);
// The terms were accepted: the stored answer is "S".
bool TermosNotelioAceitos(platform::db::Connection &conexao);

// The sign-up of the company's access at the service (production). `mensagem` is what the form shows on a
// failure ("Não foi possível efetuar o cadastro.\r\r" and the reason); on success NOTELIO_EMAIL is stored.
struct ResultadoCadastroNotelio
{
    bool sucesso = false;
    QString mensagem;
};
ResultadoCadastroNotelio CadastraNotelio(platform::db::Connection &conexao, const ConfiguracaoNotelio &config,
                                         const QString &email, const QString &senha);
// The reason shown for an error answer of the sign-up.
QString MotivoRecusaCadastroNotelio(int status, const QByteArray &corpo);

} // namespace tavil::shared
