#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/net/http_client.h"
#include "shared/routines/bank_api/pix_json.h"

// The five calls of the PIX charge service (the maker's intermediary between the store and its banks).
// Each returns the answer's body as text, the body of an HTTP error answer included, for the caller to
// read into the data object (`LeJson`). A call that does not reach the service returns an empty text
// with the reason in `responseError`. Every call goes over verified TLS; nothing is logged (the service
// receives bank secrets, certificates and their passwords as its protocol asks).
namespace tavil::shared {

// The installation's side: tavil.ini [PIX] (shipped values in config/padrao.ini).
struct ConfiguracaoPix
{
    QString endereco; // the service's base ("https://host/"); the paths are appended
    // The installation identifier (RDB$SUP.NSE_TAVIL), asked once per call that carries the "token" header.
    std::function<QString()> identificadorInstalacao;
    platform::net::HttpClientOptions opcoesHttp;
    QString chaveEndereco = QStringLiteral("ENDERECO"); // the setting of [PIX] `endereco` came from
};
// [PIX] ENDERECO, or ENDERECO_HOMOLOGACAO while HOMOLOGACAO is "S"; CA_BUNDLE.
ConfiguracaoPix LeConfiguracaoPix(std::function<QString()> identificadorInstalacao);

// What every call keeps: the reason when the service could not be reached or its answer not read.
struct TChamadaPix
{
    QString responseError;
};

struct TBancosQRCodePIXItens : TChamadaPix
{
    std::vector<TBancosQRCodePIX> Items;
    // The bank list; `habilitaSicoobQrCode` is the parameter HABILITA_SICOOB_QRCODE (trimmed; when not
    // empty it goes as "?cnpj="). Empty when the call failed.
    QString GetBancos(const ConfiguracaoPix &configuracao, const QString &habilitaSicoobQrCode);
    bool LeJson(const QString &json);
};

struct TcadastroBancoPIX : TChamadaPix
{
    std::vector<TcadastroBancoPIXItens> Items;
    QString status;  // of an error answer
    QString message; // of an error answer
    // Registers (or, with `idbankAccount`, changes) a bank account. `apiPixCertificate` is the path of the
    // certificate file, sent as a file part only when `apiPixClientId` is not empty.
    QString post_bancos(const ConfiguracaoPix &configuracao, const QString &cnpj_cpf, const QString &cidade,
                        const QString &nome, const QString &id_banco, const QString &descricao,
                        const QString &pixkey, const QString &apiPixClientId,
                        const QString &apiPixClientSecret, const QString &apiPixCertificate,
                        const QString &idbankAccount, const QString &apiPixPwdCertificate);
    bool LeJson(const QString &json);
};

struct TQRCodePix : TChamadaPix
{
    // Request.
    QString description;
    long long daysToExpire = 0;
    QString debtorName;
    QString debtorIdentifier; // CPF or CNPJ digits
    long long idBankAccount = 0;
    double value = 0;
    // Answer.
    QString apiRequest;
    QString apiResponse;
    QDateTime created_At;
    long long idClient = 0;
    long long idPixCharge = 0;
    bool paidOut = false;
    QString payloadQrCode; // the copy-and-paste payload; not empty: the charge exists
    QString pixImageUrl;
    long long secondsToExpire = 0;
    long long sequence = 0;
    QString txId;
    QDateTime updated_At;
    QString message;
    TDataRetorno data;
    bool status = false; // true: the bank refused ("data"."mensagem" holds its text)

    QString PostQRCode(const ConfiguracaoPix &configuracao);
    // The request body: the six members in order, the value with a point.
    QByteArray CorpoRequisicao() const;
    bool LeJson(const QString &json);
};

struct TQRCodeLimiteEnvioConsulta : TChamadaPix
{
    long long limit = 0;
    QString buscaLimite(const ConfiguracaoPix &configuracao);
    bool LeJson(const QString &json);
};

struct TConsultaQRCodeALL : TChamadaPix
{
    std::vector<TItemConsultaQRCode> Items;
    QString ConsultaQrCode(const ConfiguracaoPix &configuracao);
    // `[{"idBankAccount":1,"txId":"a"},...]`, without spaces.
    QByteArray CorpoRequisicao() const;
    bool LeJson(const QString &json);
};

// One charge of the service, asked by its id and account (POST api/pix/get with the installation's token).
struct TConsultaQRCode : TChamadaPix
{
    QString ApiRequest;
    QString ApiResponse;
    QDateTime CreatedAt;
    long long DaysToExpire = 0;
    QString Description;
    long long IdBankAccount = 0;
    long long IdClient = 0;
    long long IdPixCharge = 0;
    bool PaidOut = false;
    QString PayloadQrCode;
    long long SecondsToExpire = 0;
    long long Sequence = 0;
    QString TxId;
    QDateTime UpdatedAt;
    QString Value;

    // The answer's body (an HTTP error's too); empty with the reason in `responseError` when the service
    // could not be reached.
    QString ConsultaQrCode(const ConfiguracaoPix &configuracao);
    // `{"idBankAccount":1,"txId":"a"}`, without spaces.
    QByteArray CorpoRequisicao() const;
    // False (nothing paid) when the text is no charge.
    bool LeJson(const QString &json);
};

} // namespace tavil::shared
