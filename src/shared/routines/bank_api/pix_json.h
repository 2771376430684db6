#pragma once

#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The JSON documents of the PIX charge service as data objects, with the service's keys. `LeJson` reads
// an answer text into the object: false, with the reason in `responseError`, when the text is not that
// document (an error answer of the service, an object with "status" and "message", is read where the
// document allows it).
namespace tavil::shared {

// One bank the service supports.
struct TBancosQRCodePIX
{
    QDateTime created_At;
    QString description;
    long long idBank = 0;
    QString pixEndpoint;
    QDateTime updated_At;
};

// A bank account registered at the service, as the service answers it.
struct TcadastroBancoPIXItens
{
    QString apiPixCertificate;
    QString apiPixClientId;
    QString apiPixClientSecret;
    QDateTime created_At;
    QString description;
    long long idBank = 0;
    long long idBankAccount = 0;
    long long idClient = 0;
    QString pixKey;
    QString pixMerchantCity;
    QString pixMerchantName;
    QDateTime updated_At;
};

struct TDataRetorno
{
    QString mensagem;
    QString nome;
};

// One charge of a query.
struct TItemConsultaQRCode
{
    long long idBankAccount = 0;
    QString txId;
    bool paidOut = false;
};

} // namespace tavil::shared
