#pragma once

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "platform/core/currency.h"

// Bank 422 (Banco Safra): CNAB 400 records with the trailer's count and total of the details, and CNAB 240
// records with counters per collection kind. Every count is set back to zero by the header of a
// remittance, so nothing outlives one file.
namespace tavil::backoffice::boleto {

class TFscBancoSafra : public TFscBancoClass
{
public:
    explicit TFscBancoSafra(TFscBanco *AOwner);

    void GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &aRemessa) override;
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override;
    void GerarRegistroTrailler400(QStringList &ARemessa) override;
    QString GerarRegistroTrailler240(int entradas) override;

    int FNumeroRemessa = 0;
    int FSequencia = 0;
    int FQuantidadeCobrancaSimples = 0;
    int FQuantidadeCobrancaVinculada = 0;
    int FQuantidadeCobrancaCaucionada = 0;
    int FQuantidadeCobrancaDescontada = 0;
    platform::Currency FValorCobrancaSimples;
    platform::Currency FValorCobrancaVinculada;
    platform::Currency FValorCobrancaCaucionada;
    platform::Currency FValorCobrancaDescontada;
    // The CNAB 400 trailer's count of details and total of their face values.
    int FQuantidadeRegistros400 = 0;
    platform::Currency FValorTotal400;
};

void RegistraLayoutSafra();

} // namespace tavil::backoffice::boleto
