#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "fiscal/consultas/fsc_http.h"
#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

using EFscConsultaCNPJWSException = EFscException;

// One company's registration data as a CNPJ service answered it.
struct TFscConsultaCNPJWSResposta
{
    QString NaturezaJuridica, EmpresaTipo;
    QDateTime Abertura;
    QString RazaoSocial, Fantasia, Porte, CNAE1;
    QStringList CNAE2; // code, a blank and the description, one activity a line
    QString Endereco, Numero, Complemento, CEP, Bairro, Cidade, UF;
    QString Situacao, SituacaoEspecial, CNPJ;
    QDateTime DataSituacao, DataSituacaoEspecial;
    QString EndEletronico, Telefone, EFR, MotivoSituacaoCad, CodigoIBGE, InscricaoEstadual;
    double CapitalSocial = 0;
};

// A CNPJ service: one GET of the company by the CNPJ's digits, its JSON read into `Resposta`.
class TFscConsultaCNPJWS : public TFscHTTP
{
public:
    TFscConsultaCNPJWS(QString cnpj, QString usuario, platform::SenhaEmMemoria senha, int defasagemMaxima);

    // Checks the CNPJ (raising the validator's message) and returns false; each service calls it first
    // and returns true when the company's data was read.
    virtual bool Executar();

    // Sends the request with "Accept: application/json" and the extra headers; the answer body comes
    // back in `resposta`, decoded from UTF-8 (the raw text when that gives nothing). `ResultString` is
    // the answer's phrase. Returns the HTTP code.
    int SendHttp(const QByteArray &metodo, const QString &url, QString &resposta);
    TFscConsultaCNPJWS &AddHeaderParam(const QByteArray &nome, const QByteArray &valor);
    void ClearHeaderParams() { m_cabecalhos.clear(); }

    // Base address of the service (a setting).
    QString URLBase;
    TFscConsultaCNPJWSResposta Resposta;
    QString ResultString;

protected:
    QString digitos() const;
    // "Erro:" + code + " - " + message.
    [[noreturn]] static void erro(int codigo, const QString &mensagem);
    // An answer the service refused: its message, else its HTTP code when that is an error, else false.
    bool recusa(const nlohmann::ordered_json &resposta, int codigo) const;

    QString m_cnpj;
    QString m_usuario;
    platform::SenhaEmMemoria m_senha;
    int m_defasagemMaxima;
    platform::net::HttpHeaders m_cabecalhos;
};

// BrasilAPI: <base>/api/cnpj/v1/<digits>; accepted on HTTP 200.
class TFscConsultaCNPJWSBrasilAPI : public TFscConsultaCNPJWS
{
public:
    using TFscConsultaCNPJWS::TFscConsultaCNPJWS;
    bool Executar() override;
};

// ReceitaWS: <base>/v1/cnpj/<digits>[/days/<maximum age>]; the token travels as "Bearer"; accepted when
// status is "OK".
class TFscConsultaCNPJWSReceitaWS : public TFscConsultaCNPJWS
{
public:
    using TFscConsultaCNPJWS::TFscConsultaCNPJWS;
    bool Executar() override;
};

// The third public CNPJ service: <base>/cnpj/<digits> at its public address, or at its commercial one
// with the token in "x_api_token"; accepted when the answer has no status and a code below 299.
class TFscConsultaCNPJWSCNPJWS : public TFscConsultaCNPJWS
{
public:
    using TFscConsultaCNPJWS::TFscConsultaCNPJWS;
    bool Executar() override;
    // The commercial address, used when a token is given.
    QString URLComercial;
};

} // namespace tavil::fiscal
