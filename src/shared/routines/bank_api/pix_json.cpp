/*
 * Turns the PIX service's answer texts into the data objects and writes the JSON bodies that the
 * calls send. Each LeJson first goes through leResposta, which rejects empty, HTML and unreadable
 * texts, then checks the outer shape, array or object, before it copies fields. For the lists and
 * the limit, an object of another shape is taken as the service's error answer and its message
 * ends up in `responseError`. A successful read leaves `responseError` untouched, so it relies on
 * the call before it having cleared it.
 */
#include "shared/routines/bank_api/pix_client.h"

#include "shared/routines/bank_api/json_fields.h"

// Reading the PIX service's answers into the data objects, and the two JSON request bodies.
namespace tavil::shared {

using namespace json_campos;

namespace {

// The answer as JSON; false with a readable reason (an HTML page is told apart).
bool leResposta(const QString &texto, Json &j, QString &erro)
{
    // Trimmed before the tests, so that blanks alone count as empty and a line break before "<"
    // does not hide a page.
    const QByteArray corpo = texto.toUtf8().trimmed();
    QString motivo;
    // The order matters: an empty text or a page would also fail in leJson, but with a parser's
    // reason instead of a readable one.
    if (corpo.isEmpty())
        erro = QStringLiteral("O serviço PIX não devolveu resposta.");
    else if (corpo.startsWith('<'))
        erro = QStringLiteral("O serviço PIX respondeu com uma página em vez dos dados esperados.");
    else if (!leJson(corpo, j, motivo))
        erro = QStringLiteral("A resposta do serviço PIX não pôde ser lida: %1.").arg(motivo);
    else
        return true;
    return false;
}

// A charge: the answer as a JSON object.
bool leCobranca(const QString &texto, Json &j, QString &erro)
{
    if (!leResposta(texto, j, erro))
        return false;
    // Valid JSON such as `[]` or `3` stops here, so the readers of a charge can look up members by
    // key.
    if (!j.is_object()) {
        erro = QStringLiteral("A resposta do serviço PIX não é a cobrança.");
        return false;
    }
    return true;
}

// Called when the expected shape is missing. An object counts as an error answer:
// `{"message":"x"}` gives "x", `{}` the general refusal. For anything else it returns false and
// leaves `erro` alone, and the caller sets its own text.
bool erroServico(const Json &j, QString &erro)
{
    if (!j.is_object())
        return false;
    const QString mensagem = texto(j, "message");
    erro = mensagem.isEmpty() ? QStringLiteral("O serviço PIX recusou a operação.") : mensagem;
    return true;
}

} // namespace

bool TBancosQRCodePIXItens::LeJson(const QString &json)
{
    Json j;
    if (!leResposta(json, j, responseError))
        return false;
    if (!j.is_array()) {
        if (!erroServico(j, responseError))
            responseError = QStringLiteral("A resposta do serviço PIX não é a lista de bancos.");
        return false;
    }
    // Emptied only after the shape is accepted, so a failed read keeps the earlier list; an empty
    // array gives an empty list and true.
    Items.clear();
    for (const Json &b : j) {
        // Elements that are not objects are skipped without an error. The values are placed by
        // position and must follow the member order of TBancosQRCodePIX; swapping the two texts
        // would still compile.
        if (b.is_object())
            Items.push_back({dataHora(b, "created_At"), texto(b, "description"), inteiro(b, "idBank"),
                             texto(b, "pixEndpoint"), dataHora(b, "updated_At")});
    }
    return true;
}

bool TcadastroBancoPIX::LeJson(const QString &json)
{
    Json j;
    if (!leResposta(json, j, responseError))
        return false;
    if (!j.is_array()) {
        // Kept besides `responseError` so that the caller can see them apart. A later successful
        // read does not clear them.
        status = texto(j, "status");
        message = texto(j, "message");
        if (!erroServico(j, responseError))
            responseError = QStringLiteral("A resposta do serviço PIX não é a conta cadastrada.");
        return false;
    }
    Items.clear();
    for (const Json &c : j) {
        if (!c.is_object())
            continue;
        TcadastroBancoPIXItens i;
        i.apiPixCertificate = texto(c, "apiPixCertificate");
        i.apiPixClientId = texto(c, "apiPixClientId");
        i.apiPixClientSecret = texto(c, "apiPixClientSecret");
        i.created_At = dataHora(c, "created_At");
        i.description = texto(c, "description");
        i.idBank = inteiro(c, "idBank");
        i.idBankAccount = inteiro(c, "idBankAccount");
        i.idClient = inteiro(c, "idClient");
        i.pixKey = texto(c, "pixKey");
        i.pixMerchantCity = texto(c, "pixMerchantCity");
        i.pixMerchantName = texto(c, "pixMerchantName");
        i.updated_At = dataHora(c, "updated_At");
        Items.push_back(std::move(i));
    }
    return true;
}

QByteArray TQRCodePix::CorpoRequisicao() const
{
    // The value as the system's float-to-text conversion writes it, with "," turned into ".".
    const QString valor = QString::number(value, 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
    Json j = Json::object();
    j["description"] = s(description);
    j["daysToExpire"] = daysToExpire;
    j["debtorName"] = s(debtorName);
    j["debtorIdentifier"] = s(debtorIdentifier);
    j["idBankAccount"] = idBankAccount;
    // A placeholder: the number is put in as text below, so its digits are those of `valor` and
    // not the JSON library's. With 15 significant digits, 0.1 + 0.2 goes as 0.3.
    j["value"] = nullptr;
    std::string texto = j.dump();
    const std::string marca = "\"value\":null";
    // The marker cannot match inside a description or name, because dump escapes the quotes there.
    // For 12.5 the member becomes `"value":12.5`.
    texto.replace(texto.rfind(marca), marca.size(), "\"value\":" + valor.toStdString());
    return QByteArray::fromStdString(texto);
}

bool TQRCodePix::LeJson(const QString &json)
{
    Json j;
    // True says only that the answer was an object. A refusal in that form is read too, so the
    // caller must still look at `payloadQrCode` and `status`.
    if (!leCobranca(json, j, responseError))
        return false;
    apiRequest = texto(j, "apiRequest");
    apiResponse = texto(j, "apiResponse");
    created_At = dataHora(j, "created_At");
    idClient = inteiro(j, "idClient");
    idPixCharge = inteiro(j, "idPixCharge");
    paidOut = booleano(j, "paidOut");
    payloadQrCode = texto(j, "payloadQrCode");
    pixImageUrl = texto(j, "pixImageUrl");
    secondsToExpire = inteiro(j, "secondsToExpire");
    sequence = inteiro(j, "sequence");
    txId = texto(j, "txId");
    updated_At = dataHora(j, "updated_At");
    message = texto(j, "message");
    const auto d = j.find("data");
    // Without an object under "data" the member keeps what it held before.
    if (d != j.end() && d->is_object())
        data = {texto(*d, "mensagem"), texto(*d, "nome")};
    status = booleano(j, "status");
    return true;
}

bool TQRCodeLimiteEnvioConsulta::LeJson(const QString &json)
{
    Json j;
    if (!leResposta(json, j, responseError))
        return false;
    // The key's presence decides, not its value: a limit of 0 is a valid answer, while an object
    // without "limit" is treated as an error answer.
    if (!j.is_object() || !j.contains("limit")) {
        if (!erroServico(j, responseError))
            responseError = QStringLiteral("A resposta do serviço PIX não traz o limite de consulta.");
        return false;
    }
    limit = inteiro(j, "limit");
    return true;
}

QByteArray TConsultaQRCodeALL::CorpoRequisicao() const
{
    // Written by hand to fix the member order and leave no spaces. No items give `[]`, and the
    // comma goes before each item but the first.
    QByteArray corpo = "[";
    for (size_t i = 0; i < Items.size(); ++i) {
        if (i > 0)
            corpo += ',';
        // The text id passes through Json's dump, which adds the quotes and escapes what JSON
        // requires.
        corpo += "{\"idBankAccount\":" + QByteArray::number(Items[i].idBankAccount) +
                 ",\"txId\":" + QByteArray::fromStdString(Json(s(Items[i].txId)).dump()) + '}';
    }
    return corpo + ']';
}

bool TConsultaQRCodeALL::LeJson(const QString &json)
{
    Json j;
    if (!leResposta(json, j, responseError))
        return false;
    if (!j.is_array()) {
        if (!erroServico(j, responseError))
            responseError = QStringLiteral("A resposta do serviço PIX não é a lista de cobranças.");
        return false;
    }
    // `Items` also feeds CorpoRequisicao, so the answer replaces the list that was asked. Skipped
    // elements shift positions: match charges by account and `txId`, not by index.
    Items.clear();
    for (const Json &c : j) {
        if (c.is_object())
            Items.push_back({inteiro(c, "idBankAccount"), texto(c, "txId"), booleano(c, "paidOut")});
    }
    return true;
}

QByteArray TConsultaQRCode::CorpoRequisicao() const
{
    return "{\"idBankAccount\":" + QByteArray::number(IdBankAccount) +
           ",\"txId\":" + QByteArray::fromStdString(Json(s(TxId)).dump()) + '}';
}

bool TConsultaQRCode::LeJson(const QString &json)
{
    // Reset before anything can fail, so an object used again does not still show an earlier
    // charge as paid. The other members keep their old values after a failed read.
    PaidOut = false;
    Json j;
    if (!leCobranca(json, j, responseError))
        return false;
    ApiRequest = texto(j, "apiRequest");
    ApiResponse = texto(j, "apiResponse");
    CreatedAt = dataHora(j, "created_at");
    DaysToExpire = inteiro(j, "daysToExpire");
    Description = texto(j, "description");
    // This member and `TxId` are also what CorpoRequisicao sends, so a repeated query asks with
    // the values read here.
    IdBankAccount = inteiro(j, "idBankAccount");
    IdClient = inteiro(j, "idClient");
    IdPixCharge = inteiro(j, "idPixCharge");
    PaidOut = booleano(j, "paidOut");
    PayloadQrCode = texto(j, "payloadQrCode");
    SecondsToExpire = inteiro(j, "secondsToExpire");
    Sequence = inteiro(j, "sequence");
    TxId = texto(j, "txId");
    UpdatedAt = dataHora(j, "updated_at");
    Value = texto(j, "value");
    return true;
}

} // namespace tavil::shared
