#pragma once

#include <functional>

#include <QStringList>

#include "backoffice/finance/boleto/engine/ws/boleto_ws.h"
#include "backoffice/finance/boleto/engine/ws/oauth.h"

// The JSON-over-HTTPS transport every bank interface of this system speaks: a bank class fills URL,
// headers, content type, body and method; this class sends the request on its client (the component's
// certificate, time-out and proxy, peers verified against the installation's authorities) and hands the
// answer, its status and a summary to the dispatcher's answer reader.
namespace tavil::backoffice::boleto {

class TBoletoWSREST : public TBoletoWSClass
{
public:
    explicit TBoletoWSREST(TBoletoWS &ABoletoWS);

    QString NomeClasse() const override { return QStringLiteral("TBoletoWSREST"); }
    QString GerarRemessa() override;
    bool Enviar() override;

    virtual void DefinirAuthorization();
    virtual void DefinirContentType();
    virtual void DefinirURL();
    virtual void GerarHeader();
    virtual void GerarDados();
    virtual QString GerarTokenAutenticacao();
    virtual void DefinirParamOAuth();

    // The component's client certificate and key (PEM text, else the files, read into memory).
    void DefinirCertificado();
    // The component's proxy and time-out.
    void DefinirProxy();
    void Executar();

    QString FPURL;
    QString FPContentType;
    QString FPKeyUser;
    QString FPIdentificador;
    QString FPAccept;
    QString FPAuthorization;
    TMetodoHTTP FMetodoHTTP = TMetodoHTTP::htPOST;
    QString FParamsOAuth;
    QStringList FPHeaders;

protected:
    // The answer reader of the dispatcher (the dispatcher always has one while it sends).
    TRetornoEnvioClass &Retorno() const;
    // The operation of the component's web-service settings.
    TOperacao Operacao() const;
    TFscCedente &Cedente() const;
    // The method and body of the two requests this system makes: POST with the registration body for
    // tpInclui, GET without body for tpConsultaDetalhe; any other operation raises its refusal.
    void DadosInclusaoOuConsulta(const std::function<QString()> &corpoInclusao);

private:
    platform::net::HttpResponse m_resposta;
};

// Routes an answer to the reader of one title (or of a list), then fills the title's QR code from it.
class TRetornoEnvioREST : public TRetornoEnvioClass
{
public:
    using TRetornoEnvioClass::TRetornoEnvioClass;
    QString NomeClasse() const override { return QStringLiteral("TRetornoEnvioREST"); }
    bool RetornoEnvio(int AIndex) override;
};

} // namespace tavil::backoffice::boleto
