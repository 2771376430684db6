#pragma once

#include "backoffice/finance/boleto/engine/ws/boleto_ws_rest.h"

// Bank 756 (Sicoob), version 2 of its boleto interface: JSON over HTTPS with the store's client
// certificate, behind an OAuth token of the client-credentials grant (in the sandbox, the fixed token of
// the installation's settings); registration and status query by nosso número.
namespace tavil::backoffice::boleto {

class TBoletoW_Bancoob : public TBoletoWSREST
{
public:
    explicit TBoletoW_Bancoob(TBoletoWS &ABoletoWS);
    QString NomeClasse() const override { return QStringLiteral("TBoletoW_Bancoob"); }

    // Checks the title's numeric fields first: a bad one fails naming the field and the title's document,
    // before anything is sent for the title.
    QString GerarRemessa() override;
    bool Enviar() override;
    void DefinirAuthorization() override;
    void DefinirContentType() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString GerarTokenAutenticacao() override;
    void DefinirParamOAuth() override;

private:
    void validaTitulo() const;
    QString digitosNossoNumero() const;
    QString corpoInclusao();
};

class TRetornoEnvio_Bancoob : public TRetornoEnvioREST
{
public:
    using TRetornoEnvioREST::TRetornoEnvioREST;
    QString NomeClasse() const override { return QStringLiteral("TRetornoEnvio_Bancoob"); }
    bool LerRetorno(TFscBoletoRetornoWS &ARetornoWS) override;
    bool LerListaRetorno() override { return false; }
};

// A date-time as Sicoob reads it: "YYYY-MM-DDThh:nn:ss" and the machine's present offset from UTC
// ("-03:00").
std::string DataHoraSicoob(platform::TDateTime valor);
// The amount after the first "R$" of a history text ("Liquidação R$ 1.234,56" gives 1234.56): "." and ","
// alike as decimal marks, only the last one kept; 0 when there is none or it cannot be read.
platform::Currency ValorDoHistoricoSicoob(const QString &descricao);

} // namespace tavil::backoffice::boleto
