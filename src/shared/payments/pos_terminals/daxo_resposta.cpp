// The wait for a terminal's answer and the reading of the server's answers.
#include <chrono>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/core/sleeper.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/payments/pos_terminals/daxo_manager_apoio.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared::pos {

namespace {

// Used both when an answer has no error object to explain it and when it carries another order's
// id.
QString MsgNaoCatalogado()
{
    return QStringLiteral("Pagamento não realizado no POS.\r\n\r\nResposta: Retorno Não Catalogado.");
}

// Text that is not a JSON object, a bare array included, gives an empty object, so callers read
// default values instead of handling a parse failure.
QJsonObject Objeto(const QString &texto)
{
    const auto doc = QJsonDocument::fromJson(texto.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

// Takes a number written either way: 12 and "12" both give 12. A missing member, or a string that
// is not an integer, gives 0.
int Inteiro(const QJsonObject &o, const char *nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    return v.isString() ? v.toString().toInt() : v.toInt();
}

// Absent members are not reported: they become empty text, 0, false or an invalid date, so the
// result alone does not tell "absent" from "empty".
TPayload Payload(const QJsonObject &o)
{
    TPayload p;
    p.Administrator = o.value(QLatin1String("administrator")).toString();
    p.cardAdministrator = o.value(QLatin1String("cardAdministrator")).toString();
    p.Approved = o.value(QLatin1String("approved")).toBool();
    p.CardAuthorizationCode = o.value(QLatin1String("cardAuthorizationCode")).toString();
    p.DocModel = Inteiro(o, "docModel");
    p.DocSerie = Inteiro(o, "docSerie");
    p.Flag = o.value(QLatin1String("flag")).toString();
    p.Identification = o.value(QLatin1String("identification")).toString();
    p.Installments = Inteiro(o, "installments");
    p.MachineSerial = o.value(QLatin1String("machineSerial")).toString();
    p.SaleNumber = Inteiro(o, "saleNumber");
    p.SystemSerial = o.value(QLatin1String("systemSerial")).toString();
    p.Type = o.value(QLatin1String("type")).toString();
    p.Value = o.value(QLatin1String("value")).toDouble();
    p.responsibleForInstallment = Inteiro(o, "responsibleForInstallment");
    p.transactionId = o.value(QLatin1String("transactionId")).toString();
    // Only the first ten characters are parsed, so a time after the yyyy-MM-dd part does not spoil
    // the date. No text gives an invalid QDate.
    p.dt_PreDatado =
        QDate::fromString(o.value(QLatin1String("dt_PreDatado")).toString().left(10), Qt::ISODate);
    p.activationCode = o.value(QLatin1String("activationCode")).toString();
    p.docId = Inteiro(o, "docId");
    p.printViaCardReceiptEstablishment = o.value(QLatin1String("printViaCardReceiptEstablishment")).toBool();
    return p;
}

} // namespace

TPayload LePayload(const QString &texto)
{
    return Payload(Objeto(texto));
}

// Keeps apart the cases the callers branch on: text that is not an object leaves valido untouched,
// "error": null sets errorNulo, and "error": {...} sets temError.
TDaxo_Error LeDaxoError(const QString &texto)
{
    TDaxo_Error r;
    const auto doc = QJsonDocument::fromJson(texto.toUtf8());
    if (!doc.isObject())
        return r;
    r.valido = true;
    const QJsonObject o = doc.object();
    const QJsonValue erro = o.value(QLatin1String("error"));
    // A missing "error" is undefined in Qt, not null, so it sets neither errorNulo nor temError.
    r.errorNulo = erro.isNull();
    r.temError = erro.isObject();
    r.Error.Message = erro.toObject().value(QLatin1String("message")).toString();
    r.Error.Name = erro.toObject().value(QLatin1String("name")).toString();
    r.Event = o.value(QLatin1String("event")).toString();
    r.Payload = Payload(o.value(QLatin1String("payload")).toObject());
    return r;
}

// Keeps the last answer of each order in its own file, cut and rewritten on each call. An id that
// is not hexadecimal, or a file that does not open, means no log and no error, so the payment goes
// on.
void TDaxo_Manager::GravaLog(const QString &transactionId, const QString &texto) const
{
    // The file is named only from the hexadecimal id this client made.
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (!hexadecimal.match(transactionId).hasMatch())
        return;
    QFile arquivo(PastaLog() + transactionId + (ETeste ? QStringLiteral("_TESTE") : QString()) +
                  QStringLiteral(".json"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivo.write(texto.toUtf8());
}

// Judges an answer by its error object: none throws the uncatalogued text, one without a name
// gives null with no message, and a named one throws its reason. The exception is RoomNotExist
// during a test.
std::unique_ptr<TPayload> TDaxo_Manager::VerificaErro(const QString &texto, const TPayload &PedEnviado)
{
    const TDaxo_Error resposta = LeDaxoError(texto);
    if (!resposta.temError)
        throw ErroDaxo(MsgNaoCatalogado());
    if (resposta.Error.Name.isEmpty())
        return nullptr;
    QString motivo;
    if (resposta.Error.Name.compare(QLatin1String("RoomNotExist"), Qt::CaseInsensitive) == 0) {
        // In a test this error counts as success and the order sent comes back as the result.
        if (ETeste)
            return std::make_unique<TPayload>(PedEnviado);
        motivo =
            QStringLiteral("Verifique se o POS está ligado/conectado e se o número de série do equipamento "
                           "nas configurações do sistema está correto");
    } else {
        motivo = resposta.Error.Message;
    }
    throw ErroDaxo((ETeste ? MsgTesteSemSucesso() : QStringLiteral("Pagamento não realizado no POS.")) +
                   QStringLiteral("\r\n\r\nResposta: ") + motivo + QLatin1Char('.'));
}

// Logs first, so an answer refused further down is still on disk. It then checks the ids, and
// either builds the payload or leaves the verdict to VerificaErro.
std::unique_ptr<TPayload> TDaxo_Manager::InterpretaResposta(const QString &texto, const TPayload &PedEnviado)
{
    GravaLog(PedEnviado.transactionId, texto);
    const QJsonObject envelope = Objeto(texto);
    // An answer for another order (any machine of the network can answer for the server) is not ours.
    const QJsonObject payload = envelope.value(QLatin1String("payload")).toObject();
    // An empty or absent id passes; one that differs, upper and lower case included, refuses the
    // answer.
    for (const QString &id : {payload.value(QLatin1String("transactionId")).toString(),
                              envelope.value(QLatin1String("transactionId")).toString()})
        if (!id.isEmpty() && id != PedEnviado.transactionId)
            throw ErroDaxo(MsgNaoCatalogado());
    // Searched in the whole text in any letter case, before the approval test. Such an answer goes
    // to VerificaErro even with "error": null, and there it throws because null is not an object.
    if (texto.toUpper().contains(QLatin1String("SEND_PAYLOAD_TO_MACHINE")))
        return VerificaErro(texto, PedEnviado);
    const TDaxo_Error resposta = LeDaxoError(texto);
    // A null error is enough without approval, so a non-null result does not by itself mean
    // approved; the caller has to read Approved.
    if (resposta.valido && (resposta.Payload.Approved || resposta.errorNulo)) {
        // The answer's own members, completed with those of its payload where the top level lacks them.
        QJsonObject membros = payload;
        // Inserting over the payload gives the top level precedence: payload value 10 and flag
        // "VISA" with a top-level value 12 give value 12 and flag "VISA".
        for (auto it = envelope.begin(); it != envelope.end(); ++it)
            if (it.key() != QLatin1String("error") && it.key() != QLatin1String("event") &&
                it.key() != QLatin1String("payload"))
                membros.insert(it.key(), it.value());
        return std::make_unique<TPayload>(Payload(membros));
    }
    return VerificaErro(texto, PedEnviado);
}

// Asks the server about the order every 3 seconds or so until an answer comes, a request fails or
// m_timeOutMin minutes pass. The loop runs on the caller's thread and handles events between short
// sleeps, so other handlers can run before it returns.
std::unique_ptr<TPayload> TDaxo_Manager::Resposta_Pedido(const TPayload &PedEnviado)
{
    using namespace std::chrono_literals;
    try {
        QDateTime inicio = m_ambiente.agora();
        // Five seconds back is more than the 3-second interval, so the first pass asks at once.
        QDateTime ultima = inicio.addSecs(-5);
        // The id goes through a one-element array to get JSON quoting and escaping: ["ab12"] loses
        // its brackets and leaves "ab12" for the body.
        const QByteArray corpo = QByteArray("{\"transactionId\":") +
                                 QJsonDocument(QJsonArray{PedEnviado.transactionId})
                                     .toJson(QJsonDocument::Compact)
                                     .mid(1)
                                     .chopped(1) +
                                 "}";
        for (;;) {
            const QDateTime agora = m_ambiente.agora();
            // The clock was set back: both marks restart from the new time, otherwise the elapsed
            // time would be negative and the wait would grow by the difference.
            if (inicio > agora) {
                inicio = agora;
                ultima = agora;
            }
            if (ultima.msecsTo(agora) < 3000) {
                // The limit is tested only between requests. With m_timeOutMin at 2 it falls at
                // 120000 ms.
                if (inicio.msecsTo(agora) >= qint64(m_timeOutMin) * 60000)
                    throw ErroDaxo(QStringLiteral("Pedido sem resposta a ") + QString::number(m_timeOutMin) +
                                   QStringLiteral(" minuto") +
                                   (m_timeOutMin > 1 ? QStringLiteral("s") : QString()) + QLatin1Char('.'));
            } else {
                if (ExecutaRequisicao(EndPoint::Resposta, corpo))
                    break;
                // A false return with no error text means there is no answer yet, and the loop
                // goes on.
                if (!m_errorReq.isEmpty())
                    throw ErroDaxo(m_errorReq);
                // The time the empty answer came: a server slow to answer cannot keep the wait from its end.
                ultima = m_ambiente.agora();
            }
            platform::sleepFor(100ms);
            m_ambiente.processaEventos();
        }
        return InterpretaResposta(m_retornoReq, PedEnviado);
    } catch (const ErroDaxo &e) {
        // Every ErroDaxo from the loop or from the reading of the answer ends here, as a message
        // and a null result. Other exception types pass through to the caller.
        FechaAguarde();
        MostraMensagem(e.texto, MessageKind::Information);
        return nullptr;
    }
}

} // namespace tavil::shared::pos
