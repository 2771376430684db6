#pragma once

#include <vector>

#include <QDate>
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

// With GERAR_REGISTRO_1601 "S" a boleto's wallet needs an account with a financial agent: true (after the
// warning) when it has none.
bool RecusaCarteiraSemAgente1601(platform::db::Connection &conexao, const TCarteiraImpressao &impressao);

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

// What a group of receivables passes to its boleto (the group's row and its boleto as the list shows them).
struct TGrupoBoleto
{
    int idRecAgrupa = 0;
    int idCliente = 0;
    QString documento;
    platform::Currency valor;
    QDate emissao, vencimento;
    QString nossoNumero, codigoBarras, linhaDigitavel;
};
// The composition's arguments for the group on the wallet: the customer as payer at the collection address
// (else the registration one), the wallet's instruction lines with the group's figures, species "DM".
boleto::TArgumentosBoleto ArgumentosBoletoAgrupamento(platform::db::Connection &conexao, const TGrupoBoleto &grupo,
                                                      const TLinhaEmitenteWS &emitente,
                                                      const TLinhaCarteiraWS &carteira,
                                                      const TCarteiraImpressao &impressao);

// Registers the titles collected in `ws` and stores what the bank answered on `boletos`; true when every
// title was registered and stored (false: the failures were told; the registered ones are stored). The
// boletos of a group (`composicao.bGrupo`) are stored for their group.
bool EnviaRegistrosWS(platform::db::Connection &conexao, TBoletoWS &ws, const TLinhaCarteiraWS &carteira,
                      boleto::TComposicaoBoleto &composicao);

} // namespace tavil::backoffice
