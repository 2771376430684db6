/*
 * Three independent helpers for a purchase that takes back a customer's sale: one asks a question,
 * one books a receivable inside the caller's transaction and one reads payment totals.
 */
#include "backoffice/documents/purchase/save/devolucao_pagamentos_nfcompra.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchase_save {

using platform::Currency;

bool PerguntaManterCreditoLoja(int idCliente, Currency valor)
{
    if (valor <= Currency() || idCliente <= 0)
        return false;
    return shared::CaixaMensagem(QStringLiteral("Deseja deixar o valor de %1, já pago pelo cliente de crédito na loja?")
                                     .arg(platform::FormatFloat(QStringLiteral("0.00"), valor)),
                                 QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

int GravaContaReceberCreditoDevolucao(platform::db::Transaction &transacao, int idCliente, int idCredito,
                                      const QString &numeroVenda)
{
    bool ok = false;
    const int numero = numeroVenda.trimmed().toInt(&ok);
    // The sale number is passed both as a number and as trimmed text. Text that is not a whole
    // number, such as "12A", gives 0 for the number and stays "12A" as text.
    return shared::GravaContaReceberCreditoDevolucao(transacao, idCliente, idCredito, ok ? numero : 0,
                                                     numeroVenda.trimmed(), QStringLiteral("CLIENTES"));
}

TPagamentosVenda AbrePagamentosVenda(platform::db::Connection &conexao, int idNFVenda,
                                     platform::db::Transaction *transacao)
{
    TPagamentosVenda r;
    r.idNFVenda = idNFVenda;
    // The first four sums split the payments without overlap, while the fifth counts store credit
    // again: 50,00 with code 5 and description 'Crédito Loja' goes to both prazo and creditoLoja,
    // so the five must not be added up. A null code falls to the sum at sight, and the left join
    // keeps payments whose code has no row in the forms table.
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select coalesce(sum(iif(P.ID_FMANFCE in (5, 15, 16, 17, 18), P.VLR_PAGTO, 0)), 0), "
            "coalesce(sum(iif(P.ID_FMANFCE = 3, P.VLR_PAGTO, 0)), 0), "
            "coalesce(sum(iif(P.ID_FMANFCE = 4, P.VLR_PAGTO, 0)), 0), "
            "coalesce(sum(iif(P.ID_FMANFCE in (3, 4, 5, 15, 16, 17, 18), 0, coalesce(P.VLR_PAGTO, 0))), 0), "
            "coalesce(sum(iif(F.DESCRICAO = 'Crédito Loja', P.VLR_PAGTO, 0)), 0) "
            "from TB_NFVENDA_FMAPAGTO_NFCE P left join TB_FORMA_PAGTO_NFCE F on F.ID_FMANFCE = P.ID_FMANFCE "
            "where P.ID_NFVENDA = :ID"),
        transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    if (!q.eof()) {
        r.prazo = q.field(0).asCurrency();
        r.credito = q.field(1).asCurrency();
        r.debito = q.field(2).asCurrency();
        r.vista = q.field(3).asCurrency();
        r.creditoLoja = q.field(4).asCurrency();
    }
    return r;
}

} // namespace tavil::backoffice::purchase_save
