#pragma once

#include "backoffice/finance/boleto/engine/ws/boleto_ws_rest.h"

// Bank 748 (Sicredi), version 2 of its boleto interface: JSON behind an OAuth token of the password grant
// (the account's user name and password) and the account's API key; registration and status query.
namespace tavil::backoffice::boleto {

class TBoletoW_Sicredi_APIV2 : public TBoletoWSREST
{
public:
    explicit TBoletoW_Sicredi_APIV2(TBoletoWS &ABoletoWS);
    QString NomeClasse() const override { return QStringLiteral("TBoletoW_Sicredi_APIV2"); }

    void DefinirAuthorization() override;
    void DefinirContentType() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString GerarTokenAutenticacao() override;
    void DefinirParamOAuth() override;

private:
    QString corpoInclusao() const;
};

class TRetornoEnvio_Sicredi_APIV2 : public TRetornoEnvioREST
{
public:
    using TRetornoEnvioREST::TRetornoEnvioREST;
    QString NomeClasse() const override { return QStringLiteral("TRetornoEnvio_Sicredi_APIV2"); }
    bool LerRetorno(TFscBoletoRetornoWS &ARetornoWS) override;
    // The list query is not sent by this system.
    bool LerListaRetorno() override { return false; }
};

// The digits of the Sicredi nosso-número field of the title (year, generation code, sequence, digit).
QString DigitosNossoNumeroSicredi(const TFscBoleto &boleto, const TFscTitulo &titulo);

} // namespace tavil::backoffice::boleto
