#include "shared/routines/finance/desfaz_pagamento.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/bank_daily_link.h"
#include "shared/routines/finance/credito_fornecedor_gasto.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/postings.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The way the payment's money left: the first settlement's chart entry and the bank account of that entry;
// the supplier's credit when that entry is CTA_ADIANT_FORNEC and no bank account's.
TSaidaEstornoPagamento saidaDoPago(Transaction &t, int idContaPagar, const QString &documento)
{
    Connection &c = t.connection();
    Query q(
        c,
        QStringLiteral("select first 1 B.ID_CTAPLA, (select first 1 BC.ID_CONTA from TB_BANCO_CTA BC where "
                       "BC.ID_CTAPLA = B.ID_CTAPLA order by BC.ID_CONTA) from TB_CTAPAG_BAIXA B where "
                       "B.ID_CTAPAG = :ID order by iif(B.TIP_PAGTO = 'C', 1, 0), B.ID_BAIXA"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    q.open();
    TSaidaEstornoPagamento s;
    const int plano = q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
    s.idContaBancaria = q.eof() || q.field(1).isNull() ? 0 : q.field(1).asInteger();
    const int adiantamento = financeiro::ContaDoParametro(c, QStringLiteral("CTA_ADIANT_FORNEC"));
    s.creditoFornecedor = s.idContaBancaria <= 0 && adiantamento != 0 && plano == adiantamento;
    s.idContaPlano = plano != 0 ? plano : financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA"));
    s.historico = QStringLiteral("Estorno pagto. doc. ") + documento;
    s.historicoBanco = QStringLiteral("Estorno");
    s.tipoLancamento = QStringLiteral("P");
    return s;
}

// What was paid comes back onto the account it left (the bank movement first, then its daily row, linked).
bool devolvePago(Transaction &t, const TSaidaEstornoPagamento &s, Currency pago)
{
    Connection &c = t.connection();
    int movimentoBanco = 0;
    if (s.idContaBancaria > 0) {
        movimentoBanco = InsereMovimentoBancario(
            c, 0, s.idContaBancaria, platform::TDateTime(), s.historicoBanco.left(60), QStringLiteral("C"),
            pago, financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_PAGAR")), s.tipoLancamento,
            financeiro::DataServidor(c).toString(QStringLiteral("dd/MM/yyyy")), &t);
        if (movimentoBanco == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("Não foi possível gravar o estorno na conta bancária."));
            return false;
        }
    }
    const int movimento =
        InsereMovimentoDiario(c, s.idContaPlano, financeiro::HoraServidor(t), platform::TDateTime(),
                              s.historico.left(60).trimmed(), QStringLiteral("D"), pago, -1, QString(), &t);
    if (movimento == 0) {
        DefineUltimoErroFinanceiro(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        return false;
    }
    return movimentoBanco == 0 || GravaVinculoMovDiarioBanco(c, t, movimento, movimentoBanco);
}

} // namespace

TEstornoPagamento DesfazPagamento(Transaction &transacao, int idContaPagar, int idFornecedor,
                                  const QString &documento, const TSaidaEstornoPagamento *escolhida,
                                  Currency *pago, const QString &historico)
{
    if (pago)
        *pago = Currency();
    Connection &c = transacao.connection();
    TransacaoFinanceira unidade(c, &transacao, QStringLiteral("DESFAZ_PAGTO"));
    TSaidaEstornoPagamento saida = escolhida ? *escolhida : saidaDoPago(transacao, idContaPagar, documento);
    if (!escolhida && !historico.isEmpty())
        saida.historico = historico;
    // read before the settlements are undone
    const bool creditoLancado = saida.creditoFornecedor && CreditoFornecedorLancado(transacao, idContaPagar);
    DevolveChequesDoPagamento(transacao, idContaPagar, financeiro::DataServidor(transacao));
    Query estorno(c, QStringLiteral("select RESULT, VLR_PAGO from SP_ESTORNA_PAGAMENTO(:ID)"), &transacao);
    estorno.param(QStringLiteral("ID")).setInteger(idContaPagar);
    estorno.open();
    if (estorno.eof() || estorno.field(0).asInteger() != 1) {
        estorno.close();
        unidade.confirma();
        return TEstornoPagamento::SemBaixa;
    }
    const Currency valor = estorno.field(1).asCurrency();
    estorno.close();
    if (pago)
        *pago = valor;
    if (saida.creditoFornecedor) {
        if (!DevolveCreditoFornecedorGasto(transacao, idContaPagar, idFornecedor,
                                           saida.valorCredito.value_or(valor), documento, creditoLancado))
            return TEstornoPagamento::Recusado;
    } else if (!devolvePago(transacao, saida, valor)) {
        return TEstornoPagamento::Recusado;
    }
    unidade.confirma();
    return TEstornoPagamento::Estornado;
}

} // namespace tavil::shared
