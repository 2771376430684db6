/*
 * Reports the company's stored answer to the terms of use to the archive service, one attempt per
 * worker thread. The worker opens a connection, builds a JSON body from the database, posts it
 * with the production token and, on status 200, stores the time of the report. EnvioTermosPendente
 * compares that time with the time of the answer to tell whether a report is due. The worker does
 * not make this test itself, so whoever starts it decides.
 */
#include "shared/document_archive/terms_report.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/http_client.h"
#include "shared/document_archive/archive_service.h"
#include "shared/routines/db/installation_serial.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;

void TThreadEnviaTermosApi::Inicia()
{
    auto *t = new TThreadEnviaTermosApi;
    // The object lives in the creating thread, whose event loop must run for the deletion to take
    // place.
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

bool TThreadEnviaTermosApi::EnvioTermosPendente(Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select NOTELIO_ACEITE, NOTELIO_DATA_HORA, NOTELIO_TERMOS_ENVIO from RDB$SUP"));
    q.open();
    // Without an answer or its time there is nothing to report. "N" is an answer too and becomes
    // pending just like "S".
    if (q.eof() || q.field(0).asString().trimmed().isEmpty() || q.field(1).isNull())
        return false;
    // An answer given at 10:00 is pending when no report is stored or the last one is from 09:00,
    // and settled when it is from 10:00 or later.
    return q.field(2).isNull() || q.field(2).asDateTime() < q.field(1).asDateTime();
}

QByteArray TThreadEnviaTermosApi::CorpoTermos(Connection &conexao)
{
    Query sup(conexao, QStringLiteral("select NOTELIO_DATA_HORA from RDB$SUP"));
    sup.open();
    Query emitente(conexao, QStringLiteral("select NOME, CNPJ from TB_EMITENTE"));
    emitente.open();
    nlohmann::ordered_json corpo;
    corpo["identification"] =
        ApenasNumeros(emitente.eof() ? QString() : emitente.field(1).asString()).toStdString();
    corpo["name"] = (emitente.eof() ? QString() : emitente.field(0).asString()).toStdString();
    corpo["serial"] = SerialInstalacao(conexao).toStdString();
    corpo["acceptance"] = TermosNotelioAceitos(conexao);
    // A missing row or time goes out as an empty string, so the key "date" is present either way.
    corpo["date"] = (sup.eof() || sup.field(0).isNull()
                         ? QString()
                         : sup.field(0).asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                        .toStdString();
    return QByteArray::fromStdString(corpo.dump());
}

bool TThreadEnviaTermosApi::EnviaTermos(Connection &conexao, const ConfiguracaoNotelio &config)
{
    if (config.urlProducao.isEmpty())
        return false;
    // The access token goes in a request header, so the address is checked before the client is
    // created.
    if (const QString recusa = RecusaSemHttps(config.urlProducao, QStringLiteral("ao Notelio"));
        !recusa.isEmpty()) {
        qWarning().noquote() << "Notelio: aceite dos termos não enviado:" << recusa;
        return false;
    }
    platform::net::HttpClient cliente(OpcoesClienteNotelio(config));
    platform::net::HttpResponse resposta;
    try {
        // The body is built inside this try, but only HttpError is handled here; a database error
        // goes on to Execute.
        resposta = cliente.post(config.urlProducao + QStringLiteral("tavil.send-terms-acceptance"),
                                CorpoTermos(conexao),
                                {{QByteArrayLiteral("tavil-authorization"), config.tokenProducao.toUtf8()},
                                 {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")},
                                 {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}});
    } catch (const platform::net::HttpError &erro) {
        qWarning().noquote() << "Notelio: falha no envio do aceite dos termos:" << erro.message();
        return false;
    }
    // Another status, 201 or 204 included, leaves the stored time as it was, so a pending answer
    // stays pending.
    if (resposta.status != 200)
        return false;
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readWrite());
    conexao.executeImmediate(QStringLiteral("update RDB$SUP set NOTELIO_TERMOS_ENVIO = current_timestamp"),
                             &t);
    t.commit();
    return true;
}

void TThreadEnviaTermosApi::Execute()
{
    // An exception leaving a thread's body would end the program, so it stops here with a line in
    // the log. No outcome is kept for a caller, and a failed connection ends the run without a
    // message from this method.
    try {
        Connection connThread;
        if (!ConectaTrabalhador(connThread))
            return;
        EnviaTermos(connThread, LeConfiguracaoNotelio());
    } catch (const std::exception &erro) {
        qWarning().noquote() << "Notelio: envio do aceite dos termos não realizado:" << erro.what();
    }
}

} // namespace tavil::shared
