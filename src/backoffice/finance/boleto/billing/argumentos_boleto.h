#pragma once

#include <QString>

#include "backoffice/finance/boleto/billing/instrucoes_boleto.h"
#include "backoffice/finance/boleto/composition/composicao_boleto.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"

namespace tavil::platform::db {
class Connection;
}

// The boleto of one receivable as both issuing windows compose it (the after-sale dialog and the boleto issue
// of the receivables browse): the arguments of the composition from the receivable, its customer's collection
// address (else the registration one), the store and the wallet.
namespace tavil::backoffice {

// What the boleto prints of the wallet besides its registration row.
struct TCarteiraImpressao
{
    QString linha[5], localPagto, aceite, textoBanco, especie, msgDoc, nomeBanco;
    int idAgenteFinanceiro = 0;
};
TCarteiraImpressao LeCarteiraImpressao(platform::db::Connection &conexao, int idCtaCart);

// The choices the issuing window leaves to the user (the wallet's by default).
struct TEscolhasBoleto
{
    QString textoInstrucoes; // the five lines joined by CR
    QString localPagamento, especie, aceite;
};
// The wallet's defaults for a receivable of `valor` due on `vencimento`.
TEscolhasBoleto EscolhasDaCarteira(const TLinhaCarteiraWS &carteira, const TCarteiraImpressao &impressao,
                                   platform::Currency valor, const QDate &vencimento);

// The composition's arguments for the receivable; false when it does not exist.
bool ArgumentosBoletoConta(platform::db::Connection &conexao, int idCtaRec, const TLinhaEmitenteWS &emitente,
                           const TLinhaCarteiraWS &carteira, const TCarteiraImpressao &impressao,
                           const TEscolhasBoleto *escolhas, boleto::TArgumentosBoleto &argumentos);

// Registers the titles collected in `ws` and stores what the bank answered on `boletos`; true when every
// title was registered and stored (false: the failures were told; the registered ones are stored).
bool EnviaRegistrosWS(platform::db::Connection &conexao, TBoletoWS &ws, const TLinhaCarteiraWS &carteira,
                      boleto::TComposicaoBoleto &composicao);

} // namespace tavil::backoffice
