#pragma once

#include <map>
#include <vector>

#include <QByteArray>
#include <QString>

struct _xmlNode;

namespace tavil::test {

// How the stand-in answers the authorisation services.
struct SefazAuthorisationScript
{
    // Other than 0: the batch is refused with this status (e.g. 225) and its reason.
    int batchCStat = 0;
    QString batchMotivo = QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe");
    // A synchronous batch is answered 103 with a receipt, as an asynchronous one.
    bool syncWithReceipt = false;
    // Receipt queries answered 105 (in processing) before the result.
    int processingRounds = 0;
    // Status per access key (default 100). A key already authorised is answered 204 (the same document
    // again, naming its protocol); a number (issuer, model, series) authorised under another key 539.
    std::map<QString, int> keyStatus;
    // The protocols carry a digVal that is not the submitted signature's.
    bool wrongDigest = false;
    // NFC-e: the security code the QR codes are hashed with (empty: not checked). A hash that differs is
    // refused with 464; an offline QR code whose digest is not the signature's with 397.
    QString nfceCsc;
    // NFC-e issued offline (tpEmis 9) whose emission is more than this many hours before the reception:
    // authorised with 150. An offline document must carry its justification (else 557).
    int lateHours = 24;
};

// How the stand-in answers the event batch service (NFeRecepcaoEvento4).
struct SefazEventScript
{
    // Other than 0: the batch is refused with this status and its reason.
    int batchCStat = 0;
    QString batchMotivo = QStringLiteral("Rejeição: Lote de evento recusado");
    // Status per access key for its events (default 135, or 136 for a key never authorised here; a
    // cancellation by substitution naming a substitute that is not another authorised NFC-e of the issuer
    // is refused with 693).
    std::map<QString, int> keyStatus;
    // The organ that takes the events of a key: an event of that key sent with another cOrgao is answered
    // 657 naming this organ in the answer's cOrgao.
    std::map<QString, int> keyOrgan;
};

// What the authority made of one event it received.
struct SefazEventRecord
{
    QString key;
    QString type;
    int sequence = 0;
    int cStat = 0;
    QString nProt;
    // The batch against the schema of its event type (envEventoCancNFe, envCCe, ...); the generic
    // envEvento schema when the type has none of its own.
    QString batchSchema;
    bool batchSchemaValid = false;
    QString batchSchemaMessage;
    // The detail against e<type>_v1.00.xsd.
    QString detailSchema;
    bool detailSchemaValid = false;
    QString detailSchemaMessage;
    // Empty when the event's own signature verified.
    QString signatureMessage;
    // The event's cOrgao and its author's document (CNPJ or CPF) as sent.
    int organ = 0;
    QString author;
};

// How the stand-in answers the DF-e distribution (NFeDistribuicaoDFe): the documents of the next answer
// (schema attribute, document text), each sent as Base64 of its gzip.
struct SefazDistributionScript
{
    int cStat = 138;
    QString xMotivo = QStringLiteral("Documento localizado");
    std::vector<std::pair<QString, QByteArray>> documents;
    QString ultNSU = QStringLiteral("000000000000010");
    QString maxNSU = QStringLiteral("000000000000020");
    // Other than 0: the request is answered with this HTTP status and no SOAP body (503: the service is
    // busy).
    int httpStatus = 0;
};

// What the authority made of a voiding request.
struct SefazVoidingRecord
{
    QString id;
    QString schema; // inutNFe_v4.00.xsd, or MT's own for state 51
    bool schemaValid = false;
    QString schemaMessage;
    int cStat = 0;
};

// The authority's memory of the NF-e it authorised and the batches it received: enviNFe (synchronous
// and with receipt), consReciNFe and consSitNFe answers, and the exact bytes of every NF-e received.
class SefazAuthority
{
public:
    SefazAuthorisationScript script;
    SefazEventScript eventScript;
    // Folder of the layout schemas (for the checks by event type).
    QString schemasFolder;
    // Every event received, in order.
    std::vector<SefazEventRecord> eventLog;
    // Every voiding request received, in order.
    std::vector<SefazVoidingRecord> voidingLog;
    // The registrations (infCad elements) the registry query finds, by IE, CNPJ or CPF; any other
    // identifier is not registered (259).
    std::map<QString, std::vector<QString>> registry;
    // Registrations found only when the query names that state (key "UF|identifier"), and states whose
    // registry answers a fixed cStat (with its reason) to every query.
    std::map<QString, std::vector<QString>> registryByState;
    std::map<QString, std::pair<int, QString>> registryStateStatus;
    // The registry requests, as the query element received (ConsCad), in order.
    std::vector<QString> registryLog;
    SefazDistributionScript distributionScript;
    // Answers used in order before distributionScript (the last one then stays as distributionScript).
    std::vector<SefazDistributionScript> distributionQueue;
    // The HTTP status the answer being made asks for (0: a normal answer); read and cleared by the server.
    int pendingHttpStatus = 0;
    // The distribution requests (distDFeInt) as received, in order.
    std::vector<QString> distributionLog;
    // The NFC-e security codes the CSC service holds (id, code); a query lists them.
    std::vector<std::pair<int, QString>> cscCodes;

    // The content of the answer (inside nfeResultMsg) to a message, by service; `raw` holds the bytes
    // of the message as received (after decompression for a zipped batch).
    QString answer(const QString &service, const _xmlNode *message, const QByteArray &raw, bool schemaValid,
                   const QString &schemaMessage);
    bool handles(const QString &service) const;
    // Records a document another issuer had authorised (a supplier's NF-e): its key and its signature's
    // digest, as a reception would; gives its protNFe.
    QString authoriseElsewhere(const QString &key, const QString &digest);

    // Events registered for a key (procEventoNFe texts), given back by the situation answer.
    std::map<QString, std::vector<QString>> events;
    // The NFe elements as received, by access key (the last reception).
    std::map<QString, QByteArray> receivedNFe;
    // Every NFe element received, in order (one entry per reception, also of refused ones).
    std::vector<std::pair<QString, QByteArray>> receptions;
    // Set by the server before each answer: the certificate the client presented (Base64 of its DER form),
    // the one every document of the batch must be signed with.
    QByteArray peerCertificate;

private:
    struct Protocol
    {
        QString key;
        int cStat = 0;
        QString nProt;
        QString digVal;
        QString dhRecbto;
        QString xml;
    };
    struct Batch
    {
        std::vector<Protocol> protocols;
        int roundsLeft = 0;
    };

    Protocol process(const QString &key, const QString &digest, int refusal = 0, const QString &why = {});
    // 204 for a key authorised before, 539 for its number authorised under another key (with the reason
    // naming what the authority holds); 0 for a document not received before.
    int duplicate(const QString &key, QString &why) const;
    // The NFC-e checks of one NFe element (0 when it passes).
    int nfceStatus(const _xmlNode *nfe, const QString &digest) const;
    // Why the signature of one NFe element does not hold (empty: it does): its digest and value over the
    // element as received, and the certificate it carries against the one the client presented.
    QString signatureProblem(const _xmlNode *nfe) const;
    QString batchAnswer(const _xmlNode *message, const QByteArray &raw, bool schemaValid);
    QString receiptAnswer(const _xmlNode *message);
    QString situationAnswer(const _xmlNode *message, const QString &versao);
    // sefaz_eventos.cpp
    QString eventAnswer(const _xmlNode *message, bool schemaValid, const QString &schemaMessage);
    QString voidingAnswer(const _xmlNode *message);
    // A cancellation (plain or by substitution) is registered for the key.
    bool cancelledKey(const QString &key) const;
    // The status of a cancellation by substitution of `key` by the NFC-e `substitute`.
    int substitution(const QString &key, const QString &substitute) const;
    QString registryAnswer(const _xmlNode *message);
    QString cscAnswer(const _xmlNode *message);
    QString distributionAnswer(const _xmlNode *message);
    std::vector<QString> m_voided;

    std::map<QString, Protocol> m_authorised;
    // The key authorised for each number: the key's issuer, model, series and number digits.
    std::map<QString, QString> m_numbers;
    std::map<QString, Batch> m_batches;
    qint64 m_nextReceipt = 351000000000001;
    qint64 m_nextProtocol = 135240000000001;
};

} // namespace tavil::test
