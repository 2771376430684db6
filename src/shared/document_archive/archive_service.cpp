/*
 * Reads the archive service's settings, keeps the company's answer to the terms of use and signs
 * the company up. The upload and the terms report share these pieces: their workers open a
 * connection, read the settings and build the HTTP options from them. The answer lives in RDB$SUP
 * and is queried at each check, so a change takes effect at the next one. The sign-up checks the
 * address before it reads company data or sends the password, and turns a refusal into a text for
 * the user.
 */
#include "shared/document_archive/archive_service.h"

#include <nlohmann/json.hpp>

#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/connection_setup.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/settings/installation_secret.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

ConfiguracaoNotelio LeConfiguracaoNotelio(const QString &pasta)
{
    // One folder serves both the ini values and the stored tokens, so a caller that passes its own
    // folder gets addresses and tokens of the same installation.
    const QString folder = pasta.isEmpty() ? platform::programFolder() : pasta;
    platform::IniFile ini(folder + QStringLiteral("/tavil.ini"));
    const QString s = QStringLiteral("NOTELIO");
    ConfiguracaoNotelio c;
    // Trimming turns a blank entry into an empty string, which the senders test with isEmpty() to
    // stop before any request.
    c.urlProducao = ini.ReadString(s, QStringLiteral("URL_PRODUCAO")).trimmed();
    c.urlHomologacao = ini.ReadString(s, QStringLiteral("URL_HOMOLOGACAO")).trimmed();
    c.tokenProducao = LeSegredoInstalacao(s, QStringLiteral("TOKEN_PRODUCAO"), folder);
    c.tokenHomologacao = LeSegredoInstalacao(s, QStringLiteral("TOKEN_HOMOLOGACAO"), folder);
    c.caBundle = ini.ReadString(s, QStringLiteral("CA_BUNDLE")).trimmed();
    c.site = ini.ReadString(s, QStringLiteral("SITE")).trimmed();
    return c;
}

// Common base for the sign-up, the terms report and the upload; the upload adds its own limit in
// milliseconds on top.
platform::net::HttpClientOptions OpcoesClienteNotelio(const ConfiguracaoNotelio &config)
{
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = config.caBundle;
    opcoes.connectTimeoutSeconds = 15;
    opcoes.timeoutSeconds = 10;
    return opcoes;
}

// The workers test the result and stop on false, before their first query.
bool ConectaTrabalhador(platform::db::Connection &conexao)
{
    return ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"),
                                 LeConfiguracaoSistema().senhaAdministradorPadrao, QString(),
                                 QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false);
}

} // namespace tavil::shared

namespace tavil::shared {

namespace {
constexpr int kAuditoriaNotelio = 7;
const QString kFalhaCadastro = QStringLiteral("Não foi possível efetuar o cadastro.\r\r");
} // namespace

QString AceiteTermosNotelio(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select NOTELIO_ACEITE from RDB$SUP"));
    q.open();
    // Without a row the result is empty, which reads the same as a question not answered yet.
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QString EmailContatoEmitente(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select EMAIL_CONT from TB_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// The match is exact: "N", a lower-case "s" and an empty answer give false. The upload's checks
// and the terms report both rely on this test.
bool TermosNotelioAceitos(platform::db::Connection &conexao)
{
    return AceiteTermosNotelio(conexao) == QLatin1String("S");
}

bool GravaAceiteTermosNotelio(platform::db::Connection &conexao, const QString &resposta,
                              const QString &anterior, qint16 idFuncionario)
{
    // With `anterior` "S " and `resposta` "S" nothing is written and the original time of
    // acceptance stays; with an empty `anterior` and "N" the write goes ahead.
    if (resposta == anterior.trimmed())
        return false;
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readWrite());
    // The new time is what EnvioTermosPendente compares with the time of the last report, so a
    // changed answer becomes pending again.
    platform::db::Query q(conexao,
                          QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = :RESPOSTA, NOTELIO_DATA_HORA = "
                                         "current_timestamp"),
                          &t);
    q.param(QStringLiteral("RESPOSTA")).setString(resposta);
    q.execute();
    // The audit row joins the same transaction, and a false result throws before the commit, so
    // the answer is not committed without its audit.
    if (!GravaAuditoria(conexao, QStringLiteral("Notelio - Termos de uso = ") + resposta, VersaoBuildAtual(),
                        kAuditoriaNotelio, idFuncionario, &t))
        throw platform::db::DbError(
            QStringLiteral("Não foi possível gravar a auditoria do aceite dos termos."));
    t.commit();
    return true;
}

// The first match wins, so a body with both the e-mail and the identification phrases gives the
// e-mail text. An unrecognised answer keeps its code and body: 500 with "Erro interno" gives "500
// - Erro interno".
QString MotivoRecusaCadastroNotelio(int status, const QByteArray &corpo)
{
    const QString texto = QString::fromUtf8(corpo);
    if (texto.contains(QLatin1String("e-mail is already")) ||
        texto.contains(QLatin1String("o email ja esta")))
        return QStringLiteral("E-mail já está cadastrado.");
    if (texto.contains(QLatin1String("identification is already")))
        return QStringLiteral("CNPJ já está cadastrado.");
    if (texto.contains(QLatin1String("User is already")))
        return QStringLiteral("Usuário já cadastrado para esta empresa.");
    // Upper case serves only this last test; the phrases above match case as written. "Cpf sendo
    // usado" matches here, while "sendo usado" alone falls through to the general text.
    const QString maiusculo = texto.toUpper();
    if (maiusculo.contains(QLatin1String("SENDO USADO")) &&
        (maiusculo.contains(QLatin1String("CPF")) || maiusculo.contains(QLatin1String("CNPJ"))))
        return QStringLiteral("Usuário já cadastrado para esta empresa.");
    return QString::number(status) + QStringLiteral(" - ") + texto;
}

ResultadoCadastroNotelio CadastraNotelio(platform::db::Connection &conexao, const ConfiguracaoNotelio &config,
                                         const QString &email, const QString &senha)
{
    ResultadoCadastroNotelio r;
    if (config.urlProducao.isEmpty()) {
        r.mensagem = kFalhaCadastro + QStringLiteral("O endereço do serviço Notelio não está configurado.");
        return r;
    }
    // The password travels in the body, so an address this check rejects ends the attempt before
    // the body is built.
    if (const QString recusa = RecusaSemHttps(config.urlProducao, QStringLiteral("ao Notelio"));
        !recusa.isEmpty()) {
        r.mensagem = kFalhaCadastro + recusa;
        return r;
    }
    platform::db::Query emitente(conexao, QStringLiteral("select NOME, CNPJ from TB_EMITENTE"));
    emitente.open();
    nlohmann::ordered_json corpo;
    // A missing company row does not stop the sign-up: the name goes out empty and the
    // identification is built from an empty text.
    corpo["username"] = (emitente.eof() ? QString() : emitente.field(0).asString()).toStdString();
    corpo["email"] = email.toStdString();
    corpo["password"] = senha.toStdString();
    corpo["paymentModeId"] = 22;
    corpo["identification"] =
        ApenasNumeros(emitente.eof() ? QString() : emitente.field(1).asString()).toStdString();
    corpo["termsAcceptance"] = true;
    // The values are already copied into `corpo`, so the query need not stay open during the
    // network wait.
    emitente.close();

    platform::net::HttpClient cliente(OpcoesClienteNotelio(config));
    platform::net::HttpResponse resposta;
    try {
        // The method name is appended as it stands, so the configured base must end with a slash.
        resposta = cliente.post(config.urlProducao + QStringLiteral("application.signup-client"),
                                QByteArray::fromStdString(corpo.dump()),
                                {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
                                 {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                                 {QByteArrayLiteral("Accept-Language"), QByteArrayLiteral("pt_BR")},
                                 {QByteArrayLiteral("Accept-Charset"), QByteArrayLiteral("utf-8")},
                                 {QByteArrayLiteral("Content-Encoding"), QByteArrayLiteral("utf-8")}});
    } catch (const platform::net::HttpError &erro) {
        r.mensagem = kFalhaCadastro + erro.message();
        return r;
    }
    // The whole 2xx range counts as success here, 201 as well as 200, while the upload and the
    // terms report need exactly 200.
    if (resposta.status < 200 || resposta.status > 299) {
        r.mensagem = kFalhaCadastro + MotivoRecusaCadastroNotelio(resposta.status, resposta.body);
        return r;
    }
    // The service has accepted the sign-up by now; leaving from here with `sucesso` false does not
    // undo it there.
    if (GravaParametro(conexao, QStringLiteral("NOTELIO_EMAIL"), email,
                       QStringLiteral("E-mail do cadastro no Notelio"), 0, true)) {
        r.mensagem = kFalhaCadastro + QStringLiteral("O e-mail cadastrado não pôde ser gravado.");
        return r;
    }
    RegistraUsoRecurso(5, 123, 1);
    r.sucesso = true;
    return r;
}

} // namespace tavil::shared
