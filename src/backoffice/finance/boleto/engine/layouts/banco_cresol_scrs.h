#pragma once

#include "backoffice/finance/boleto/engine/banco_class.h"

// Bank 133 (Cresol SC/RS): a CNAB 400 remittance in the dialect of its correspondent, presented as bank 237
// "BRADESCO", with a message record after a title of two or more message lines. CNAB 240 is refused.
namespace tavil::backoffice::boleto {

class TFscBancoCresolSCRS : public TFscBancoClass
{
public:
    explicit TFscBancoCresolSCRS(TFscBanco *AOwner);

    TNossoNumeroEDigito DefineNossoNumeroEDigito(const TFscTitulo &titulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa) override;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override;
    void GerarRegistroTrailler400(QStringList &ARemessa) override;
};

void RegistraLayoutCresolSCRS();

} // namespace tavil::backoffice::boleto
