#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "standins/sefaz_autorizacao.h"
#include "standins/sefaz_cte_consulta.h"
#include "standins/sefaz_cte_recepcao.h"
#include "standins/test_pki.h"

namespace tavil::test {

// One scripted answer of the tax-authority stand-in.
struct SefazAnswer
{
    enum class Kind { Normal, Http500Fault, Dropped, EmptyBody, Malformed };
    Kind kind = Kind::Normal;
    int cStat = 107;
    QString xMotivo = QStringLiteral("Serviço em Operação");
    int tMed = 1;
    QString xObs;
    // Minutes added to the stand-in's clock for dhRecbto.
    int dhRecbtoMinutes = 0;
    // Held back before answering (bounded by the test's own time-out).
    int delayMs = 0;
    // Held back until releaseHeld() (at most 10 s).
    bool holdUntilReleased = false;
    // GTIN register (ccgConsGtin): the product of the bar code asked for (written as given, so an
    // answer may carry what the schema would not).
    int tpGTIN = 13;
    QString xProd;
    QString NCM;
    QString CEST;
    // CT-e events: the answer names this key instead of the one received.
    QString otherKey;
};

// A request as the stand-in saw it.
struct SefazRequest
{
    QByteArray contentType;
    QByteArray soapAction;
    QByteArray body;
    QString path;            // the address path the request reached ("/ws/SP/NFeRecepcaoEvento4")
    QString service;         // the body element's namespace after ".../wsdl/"
    QString bodyElement;     // nfeDadosMsg or nfeDadosMsgZip
    bool compressed = false; // the message came as Base64 of its gzip (nfeDadosMsgZip, CT-e reception)
    QByteArray message;      // the message as received (decompressed when zipped)
    QString headerCUF;       // cUF of the SOAP header, when there is one
    QString messageRoot;     // local name of the message inside nfeDadosMsg
    bool oneLine = false;    // no line break in the envelope
    bool hasHeader = false;
    bool schemaValid = false;
    bool schemaChecked = true; // false: the layout package has no schema for it (CT-e 3.00)
    QString schemaMessage;
    QString clientCommonName; // of the certificate the client presented
    bool signed_ = false;     // the message carried a signature
    QString signatureMessage; // empty when it verified with the presented certificate
    QString envelopePrefix;   // prefix of the SOAP envelope's elements ("soap12", "soap")
    // CT-e events: the detail group against its own schema (empty schema: no detail group).
    QString detailSchema;
    bool detailSchemaValid = false;
    QString detailSchemaMessage;
};

// The tax authority's NF-e web services on 127.0.0.1 over TLS with a required client certificate of
// the test authority. It takes application/soap+xml (with or without an action), parses the envelope
// with libxml2, routes by the body's namespace, validates every message against the layout schemas,
// verifies signatures with the certificate the client presented, and answers from a script per service.
// It speaks NFeStatusServico4, the authorisation services (NFeAutorizacao4, plain or zipped,
// NFeRetAutorizacao4, NFeConsultaProtocolo4), remembering what it authorised, and the GTIN register's
// ccgConsGtin (body ccgConsGTIN holding nfeDadosMsg; answers 9490 with the scripted product, or the
// scripted cStat). Messages in the CT-e namespace are checked against the CT-e package given by
// cteSchemas: it answers the CT-e status services CTeStatusServicoV4 (consStatServCTe 4.00) and the 3.00
// CteStatusServico (consStatServCte, no schema: the state comes from the SOAP header) with
// retConsStatServCTe / retConsStatServCte inside cteStatusServicoCTResult, and the CT-e event services
// CTeRecepcaoEventoV4 and CteRecepcaoEvento: the eventoCTe against its schema, its detail group against
// the group's own schema and its signature checked; the scripted cStat answered in retEventoCTe inside
// cteRecepcaoEventoResult (a registered 134/135/136 with key, type, sequence and protocol; a refusal
// without them; 215 when a schema fails), or for another key (SefazAnswer::otherKey); and the CT-e protocol
// query (retConsSitCTe inside cteConsultaCTResult, from cteSituation).
class SefazStandIn
{
public:
    // `port` 0: one the system picks.
    SefazStandIn(const TestPki &pki, const QString &schemasFolder, int port = 0);
    ~SefazStandIn();

    bool isRunning() const;
    QString url(const QString &service) const; // https://127.0.0.1:<port>/ws/<service>
    // TLS handshakes completed so far (each new connection, a resumed session too).
    int handshakes() const;
    // File with the test authority's certificate (what the client trusts).
    QString caFile() const;
    // The services table (FscNFeServicos.ini) pointing the NF-e and NFC-e services of state `uf`,
    // homologation and production, at this stand-in (with the NFC-e's "URL-QRCode" and "URL-ConsultaNFCe").
    QString servicesIni(const QString &uf = QStringLiteral("SP")) const;
    // The CT-e layout package the CT-e messages are checked against (routed by the CT-e namespace).
    void cteSchemas(const QString &folder);
    // What the CT-e protocol query (CTeConsultaV4, the 3.00 CteConsulta) answers for a key; a key never
    // given answers 217. The request is checked against consSitCTe's schema (215 when it fails).
    void cteSituation(const QString &key, const sefaz::CteSituacao &situacao);
    // How the CT-e reception answers (the synchronous services of the three models, whose Base64 gzip body
    // is inflated and checked against cte_v4.00.xsd, cteOS_v4.00.xsd or GTVe_v4.00.xsd; the 3.00 batch
    // and its receipt query).
    void cteReception(const sefaz::CteRecepcaoScript &script);
    // How the national CT-e feed (CTeDistribuicaoDFe) answers from now on (no schema: the layout package has
    // none for it).
    void cteDistribution(const SefazDistributionScript &script);
    // The CT-e feed's requests (distDFeInt) as received, in order.
    std::vector<QString> cteDistributionLog() const;
    // Every CT-e document the reception received, in order.
    std::vector<sefaz::CteRecebido> cteReceived() const;

    // Answers for a service, used in order; the last one repeats. Default: one normal 107.
    void script(const QString &service, std::vector<SefazAnswer> answers);
    std::vector<SefazRequest> requests() const;
    // Lets the answers held by holdUntilReleased go.
    void releaseHeld();

    // How the authorisation services answer from now on.
    void authorisation(const SefazAuthorisationScript &script);
    // How the event batch service answers from now on.
    void events(const SefazEventScript &script);
    // Every event received, in order, with the checks made on it.
    std::vector<SefazEventRecord> eventLog() const;
    // Every voiding request received, in order.
    std::vector<SefazVoidingRecord> voidingLog() const;
    // Registrations (infCad elements) that the registry query finds for an IE, CNPJ or CPF.
    void registry(const QString &identifier, std::vector<QString> infCad);
    // Registrations that only the registry of state `uf` finds (other states answer 259).
    void registryIn(const QString &uf, const QString &identifier, std::vector<QString> infCad);
    // The registry of state `uf` answers `cStat` with `xMotivo` to every query.
    void registryStatus(const QString &uf, int cStat, const QString &xMotivo);
    // How the DF-e distribution answers from now on.
    void distribution(const SefazDistributionScript &script);
    // The next answers of the distribution, in order (the last one stays for the requests after it).
    void distributionSequence(std::vector<SefazDistributionScript> scripts);
    // The distribution requests (distDFeInt) as received, in order.
    std::vector<QString> distributionLog() const;
    // The NFC-e security codes the CSC service holds.
    void cscCodes(std::vector<std::pair<int, QString>> codes);
    // The registry requests (ConsCad) as received, in order.
    std::vector<QString> registryLog() const;
    // Records an NF-e of another issuer as authorised (its key and its signature's digest), so that the
    // situation query of the key answers it; gives the authorisation's protNFe element.
    QString authoriseElsewhere(const QString &key, const QString &digest);
    // Registers an event (a procEventoNFe text) that the situation answer of the key carries.
    void addEvent(const QString &key, const QString &procEventoNFe);
    // The NFe element of that key exactly as the last batch carried it (empty when never received).
    QByteArray receivedNFe(const QString &key) const;
    // Every NFe element received (key, bytes as they came), in order.
    std::vector<std::pair<QString, QByteArray>> receptions() const;

private:
    struct Impl;
    QTemporaryDir m_dir;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tavil::test
