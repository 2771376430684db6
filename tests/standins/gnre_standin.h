#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "standins/test_pki.h"

namespace tavil::test {

// One scripted answer of the GNRE portal stand-in: the content of the answer element
// (processarResponse or gnreRespostaMsg), or a transport failure.
struct GnreAnswer
{
    QString content;
    int httpStatus = 200;
};

// A request as the portal stand-in saw it.
struct GnreRequest
{
    QString path; // /gnreWS/services/<service>
    QByteArray contentType;
    QByteArray soapAction;
    QByteArray body;
    QString headerNamespace; // of gnreCabecMsg
    QString bodyNamespace;   // of gnreDadosMsg
    QString cUF;
    QString versaoDados;
    QString message; // the message inside gnreDadosMsg, as sent
    QString messageRoot;
    bool schemaValid = false;
    QString schemaMessage;
    QString clientCommonName;
};

// The GNRE portal's batch reception, batch result and state configuration on 127.0.0.1 over TLS with a
// required client certificate of the test authority. It parses the SOAP 1.2 envelope, validates the
// message against the portal's schema package, and answers from a script per service
// ("GnreLoteRecepcao", "GnreResultadoLote", "GnreConfigUF"); the last answer repeats.
class GnrePortalStandIn
{
public:
    GnrePortalStandIn(const TestPki &pki, const QString &schemasFolder);
    ~GnrePortalStandIn();

    bool isRunning() const;
    QString url(const QString &service) const; // https://127.0.0.1:<port>/gnreWS/services/<service>
    QString caFile() const;
    void script(const QString &service, std::vector<GnreAnswer> answers);
    std::vector<GnreRequest> requests() const;

private:
    struct Impl;
    QTemporaryDir m_dir;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tavil::test
