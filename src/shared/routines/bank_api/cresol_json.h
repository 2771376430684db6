#pragma once

#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

// The JSON documents of the Cresol boleto API as data objects, with the API's keys. Each reads itself
// from an answer (`LeJson`: false, with the reason in `erro`, when the text is not the document) and the
// title writes itself for the registration. Date-times are ISO 8601 in UTC; empty texts are written.
namespace tavil::shared::cresol_json {

// The token answer of the password grant.
struct TCresolJsonAuth
{
    QString access_token;
    long long expires_in = 0;
    long long not_before_policy = 0; // "not-before-policy"
    long long refresh_expires_in = 0;
    QString refresh_token;
    QString scope;
    QString session_state;
    QString token_type;

    bool LeJson(const QByteArray &json, QString &erro);
};

// One occurrence inside a title.
struct TOcorrenciaTitulo
{
    long long codigoOcorrencia = 0;
    QString descricaoOcorrencia;
    QDateTime dtOcorrencia;
    long long id = 0;
    QString motivo;
    QString tipo;
    platform::Currency valor;
};

// A boleto title, sent by the registration and received from it and from the title query.
struct TContent
{
    QString id;
    long long idEmissao = 0;
    long long idEspecie = 0;
    QString status;
    QString numeroDocumento;
    long long nossoNumero = 0;
    QString dvNossoNumero;
    QString codigoBarras;
    QString linhaDigitavel;
    QString dtVencimento; // "yyyy-mm-dd"
    QString dtDocumento;  // "yyyy-mm-dd"
    platform::Currency valorNominal;
    platform::Currency valorDesconto;
    QString cdTipoJuros; // "ISENTO" or "VALOR_PERCENTUAL": see TiposJurosMulta
    platform::Currency valorJuros;
    QString cdTipoMulta;
    platform::Currency valorMulta;
    QString nrProtestoDias;
    QString nrDiasNegativacaoSerasa;
    QString controleParticipante;
    long long tipoPagador = 0; // 0 a person (11-digit CPF), 1 otherwise
    QString docPagador;
    QString pagadorNome;
    QString pagadorEndereco;
    QString pagadorEnderecoNumero;
    QString pagadorBairro;
    QString pagadorCep;
    QString pagadorCidade;
    QString pagadorUf;
    std::vector<TOcorrenciaTitulo> ocorrencias;

    // "cdTipoJuros" and "cdTipoMulta" from the amounts: "VALOR_PERCENTUAL" above zero, else "ISENTO".
    void TiposJurosMulta();
    QByteArray ToJson() const;
    bool LeJson(const QByteArray &json, QString &erro);
};

// The body of a status-400 answer.
struct TCresolJsonError
{
    long long code = 0;
    QDateTime date;
    QString message;

    bool LeJson(const QByteArray &json, QString &erro);
};

// One batch of sequential occurrences.
struct TItemsOcorr
{
    QDateTime dtOcorrenciaFinal;
    QDateTime dtOcorrenciaInicial;
    long long nrSequencial = 0;
};

// The batches of a period (a top-level array).
struct TCresolJsonOcorrencias
{
    std::vector<TItemsOcorr> Items;
    bool LeJson(const QByteArray &json, QString &erro);
};

// One occurrence of a batch; the last three members are the caller's (filled after the query).
struct TItemsRetOcorr
{
    long long codigoOcorrencia = 0;
    QString descricaoOcorrencia;
    QDateTime dtOcorrencia;
    long long id = 0;
    long long idParcela = 0; // the bank's title id
    QString motivo;
    QString tipo;
    platform::Currency valor;
    QString nossoNumero;
    QString seuNumero;
    bool agrupamento = false;
};

// The occurrences of one batch (a top-level array).
struct TCresolJsonRetOcorr
{
    std::vector<TItemsRetOcorr> Items;
    bool LeJson(const QByteArray &json, QString &erro);
};

} // namespace tavil::shared::cresol_json
