#pragma once

#include "backoffice/finance/boleto/engine/ws/boleto_ws_rest.h"

// Bank 748 (Sicredi), its older e-commerce interface: JSON authenticated by the account's access code,
// which the bank exchanges for a transaction key before every request; registration and status query.
namespace tavil::backoffice::boleto {

class TBoletoW_Sicredi_APIECOMM : public TBoletoWSREST
{
public:
    explicit TBoletoW_Sicredi_APIECOMM(TBoletoWS &ABoletoWS);
    QString NomeClasse() const override { return QStringLiteral("TBoletoW_Sicredi_APIECOMM"); }

    void DefinirAuthorization() override;
    void DefinirContentType() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    // The transaction key of one request (nothing is kept between titles).
    QString GerarTokenAutenticacao() override;

private:
    QString base() const;
    QString corpoInclusao() const;
};

class TRetornoEnvio_Sicredi_APIECOMM : public TRetornoEnvioREST
{
public:
    using TRetornoEnvioREST::TRetornoEnvioREST;
    QString NomeClasse() const override { return QStringLiteral("TRetornoEnvio_Sicredi_APIECOMM"); }
    bool LerRetorno(TFscBoletoRetornoWS &ARetornoWS) override;
    bool LerListaRetorno() override { return false; }
};

} // namespace tavil::backoffice::boleto
