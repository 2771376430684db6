#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "platform/net/http_client.h"

// The client of Banco Inter's boleto API (version 2): the client-credentials token over mutual TLS (the
// account's certificate and key files written by the wallet set-up in the program folder), the
// registration of one boleto, the query of one boleto and the boletos paid in a period. One request at a
// time on the calling thread; every failure is told by the client itself through the message hook, after
// the wait popup is closed (FechaAguardeBancos); the queries may then end with the silent abort
// (platform::dataset::Abort).
namespace tavil::shared {

// The installation's side: tavil.ini [INTER] (shipped values in config/padrao.ini).
struct ConfiguracaoInter
{
    QString endereco; // the API base ("https://host/"); the paths are appended
    QString pasta;    // folder of the certificate and key files: the program folder
    platform::net::HttpClientOptions opcoesHttp;
    std::function<QDateTime()> agora; // the clock (UTC); empty: the system's
};
ConfiguracaoInter LeConfiguracaoInter();

inline const QString kArquivoCertificadoInter = QStringLiteral("Inter API_Certificado.crt");
inline const QString kArquivoChaveInter = QStringLiteral("Inter API_Chave.key");

// A boleto paid in the period of ConsultaLote.
struct TBoletoInterPago
{
    platform::Currency ValorPago;
    QString Situacao;
    QString NossoNumero;
    QString SeuNumero;
};

class TBancoInter
{
public:
    explicit TBancoInter(ConfiguracaoInter configuracao);

    QString CertFile;
    QString KeyFile;
    QString ClientID;
    QString ClientSecret;
    QString Scope = QStringLiteral("extrato.read boleto-cobranca.read boleto-cobranca.write");
    QString Token;
    QDateTime TokenTime; // when the token stops being used (a minute before the bank's expiry)

    // The boleto to register.
    QString SeuNumero;
    double ValorNominal = 0;
    QDate DataVencimento;
    QString CpfCnpj;
    QString TipoPessoa; // "FISICA" or "JURIDICA"
    QString Nome, Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, DDD, Telefone;
    QString Linha1, Linha2;
    double TaxaDesconto = 0;
    QDate DtMulta;
    double TaxaMulta = 0;
    double TaxaMora = 0;

    // Results.
    QString NossoNumero, CodigoBarras, LinhaDigitavel;
    QString Situacao;
    platform::Currency ValorPago;
    std::vector<TBoletoInterPago> loteBoletos;

    // The certificate and key files are present (else the message of the missing one, and false).
    bool FazValidacoes();
    // Leaves a valid token in `Token`, or an empty one after a message.
    void GetToken();
    // Registers the boleto of the fields (sent once: never retried). Without a valid token: silent abort.
    void PostBoleto();
    void ConsultaBoleto(const QString &sNossoNum);
    // The boletos paid from ADataInicio to ADataFim ("yyyy-mm-dd"), every page of the answer.
    void ConsultaLote(const QString &ADataInicio, const QString &ADataFim);

    // The registration body, accents replaced, as one line ending with a line break.
    QByteArray CorpoBoleto() const;

    // Forgets every cached token of the process (tests).
    static void LimpaCacheTokens();

private:
    QDateTime agora() const;
    bool tokenValido() const;
    platform::net::HttpClient cliente(QString &erro) const;
    platform::net::HttpHeaders cabecalhos(bool json) const;
    ConfiguracaoInter m_configuracao;
};

} // namespace tavil::shared
