#pragma once

#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 748 (Sicredi): its settings, the payment place and the nosso-número field with its modulo-11 check
// digit (agency, station, beneficiary code, year, generation code and sequence weighed together). The bank
// registers its boletos through its interface only: no remittance or return records are written here.
namespace tavil::backoffice::boleto {

class TFscBancoSicredi : public TFscBancoClass
{
public:
    explicit TFscBancoSicredi(TFscBanco *AOwner);

    QString GetLocalPagamento() const override;
    QString CalcularDigitoVerificador(const TFscTitulo &titulo) override;
    QString MontarCampoNossoNumero(const TFscTitulo &titulo) const override;

private:
    // Year (or the first two characters of a 3-character generation code), generation code and the
    // sequence, as weighed and as printed.
    struct Partes
    {
        QString ano;
        QString geracao;
        QString sequencia;
    };
    Partes partes(const TFscTitulo &titulo) const;
    QString digito(const TFscTitulo &titulo, TFscCalcDigito &calculadora) const;
};

void RegistraLayoutSicredi();

} // namespace tavil::backoffice::boleto
