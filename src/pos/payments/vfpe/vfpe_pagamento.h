#pragma once

#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "pos/sale_data/le_pagamentos_servicos_venda.h"

namespace tavil::platform::db {
class Connection;
}

// The rules of the payments registered with Ceará's payment validator (VFP-e), without widgets: the
// confirmation data typed from the card machine's receipt, the TB_VFPE row of a typed POS payment and the
// list of payments with what is still to send.
namespace tavil::pos::payments {

// The confirmation fields in the order they are asked.
struct TConfirmacaoVFPe
{
    QString CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, UltimosQuatro, Nsu;
};
// The first missing field (0..5) with its message; -1 when every field is given (trimmed).
int ConfereConfirmacao(const TConfirmacaoVFPe &c, QString &mensagem);

// The instalments recorded for a plan text: N_PARCELAS of the plan with that description, less 1 when it
// has a down payment; 0 when there is no such plan (a debit).
int ParcelasVFPe(platform::db::Connection &conexao, const QString &plano);

// The active card plans' descriptions (with or without down payment), as the Ceará card dialog lists them
// for credit.
QStringList PlanosCartaoCE(platform::db::Connection &conexao, bool bEntrada);

// Records a typed POS payment (TIPO 1, "POS-DIGITADO"): `idPagamento` above 0 is the validator's queue id,
// below 0 minus the id kept by the integrator without internet. The new row's id; a database failure
// raises. The card data never go to a log.
int GravaPagamentoPOSVFPe(platform::db::Connection &conexao, int iCaixa, const TConfirmacaoVFPe &c,
                          const QString &administradora, const QString &plano, platform::Currency valor,
                          int idPagamento, const QString &numeroSerie);

// One payment of an authorised CF-e (listed by PagamentosVFPeAutorizados).
using pos::TPagamentoVFPe;
void GravaFilaVFPe(platform::db::Connection &conexao, int id, int idFila);

enum class TSituacaoVFPe { SemInternet, SemVinculoFiscal, Finalizado };
TSituacaoVFPe SituacaoVFPe(const TPagamentoVFPe &p);
// "Enviar Pagamento", "Enviar Confirmação" or "Pagamento Ok".
QString AcaoVFPe(TSituacaoVFPe situacao);

} // namespace tavil::pos::payments
