#pragma once

#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 756 (Sicoob): its settings and the nosso-número check digit (agency 4, contract 10 and number 7
// run together, weights 3, 1, 9, 7 repeated from the left, modulo 11, above 9 written 0). Its boletos are
// registered through the bank's interface, which takes the bar code from the bank's answer: no remittance
// or return records are written here.
namespace tavil::backoffice::boleto {

class TFscBancoob : public TFscBancoClass
{
public:
    explicit TFscBancoob(TFscBanco *AOwner);

    // A value of the three parts that is not made of digits raises EFscBoleto naming it.
    QString CalcularDigitoVerificador(const TFscTitulo &titulo) override;
    QString MontarCampoNossoNumero(const TFscTitulo &titulo) const override;

    // Record counter and sum of face values of the remittance writers (no road of this system uses them).
    long long FNumeroSequencialRegistroNoLote = 0;
    double fpValorTotalDocs = 0;

private:
    QString digito(const TFscTitulo &titulo, TFscCalcDigito &calculadora) const;
};

// Whether every character is one of 0 to 9 (true for the empty text).
bool SoDigitosDecimais(const QString &texto);

// The digit row of the Sicoob nosso número.
extern const TRegraDigitoNossoNumero RegraDigitoBancoob;

void RegistraLayoutBancoob();

} // namespace tavil::backoffice::boleto
