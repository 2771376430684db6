#pragma once

#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 084 (Uniprime Norte do Paraná): a CNAB 400 remittance as "SISPRIME" in the correspondent's dialect,
// the protest or negativation instruction with its 5 to 55 days, and a message record after a title with
// message lines. CNAB 240 is refused.
namespace tavil::backoffice::boleto {

class TFscUniprimeNortePR : public TFscBancoClass
{
public:
    explicit TFscUniprimeNortePR(TFscBanco *AOwner);

    TNossoNumeroEDigito DefineNossoNumeroEDigito(const TFscTitulo &titulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa) override;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override;
    void GerarRegistroTrailler400(QStringList &ARemessa) override;
};

// The instruction of positions 157-160 (code and days, 4 digits); throws EFscBoleto when a protest or
// negativation asks for fewer than 5 or more than 55 days.
QString InstrucaoUniprime(const TFscTitulo &titulo);

void RegistraLayoutUniprimeNortePR();

} // namespace tavil::backoffice::boleto
