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

// The move from the account the payment's money left (`origem`) to the exit the reversal chose (`s`).
estorno::TTrocaDeSaida trocaDeSaida(Connection &c, const TSaidaEstornoPagamento &s,
                                    const TSaidaEstornoPagamento &origem)
{
    return estorno::TrocaDeSaida(c, origem.idContaPlano, s.idContaPlano, s.idContaBancaria,
                                 QStringLiteral("CTA_CTAS_PAGAR"), s.tipoLancamento, s.historico,
                                 s.historicoBanco);
}

// What was paid comes back onto the account it left (the bank movement first, then its daily row, linked).
// With `origem` (the account the payment's money left, when the chosen exit is another one) the reversal
// row goes on that account, with no bank movement (nothing came back there), and it passes the money on to
// the exit in a transfer that carries the exit's bank movement.
bool devolvePago(Transaction &t, const TSaidaEstornoPagamento &s, Currency pago,
                 const TSaidaEstornoPagamento *origem = nullptr)
{
    Connection &c = t.connection();
    if (origem) {
        if (InsereMovimentoDiario(c, origem->idContaPlano, financeiro::HoraServidor(t), platform::TDateTime(),
                                  s.historico.left(60).trimmed(), QStringLiteral("D"), pago, -1, QString(),
                                  &t) == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
            return false;
        }
        return estorno::TransfereParaSaida(t, trocaDeSaida(c, s, *origem), pago, false);
    }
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

int diario(Transaction &t, int conta, const QString &tipo, Currency valor, const QString &historico)
{
    const int movimento =
        InsereMovimentoDiario(t.connection(), conta, financeiro::HoraServidor(t), platform::TDateTime(),
                              historico.left(60).trimmed(), tipo, valor, -1, QString(), &t);
    if (movimento == 0)
        DefineUltimoErroFinanceiro(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
    return movimento;
}

// The difference undone: its counter-entry, its row's history prefixed, and (unless the supplier's credit
// took it) the money side of the difference on the way the money came back. With `origem` (another exit
// chosen) the money side is undone on the account the payment's money left, without a bank movement, and
// passed on to the exit as the rest of the payment.
bool estornaDiferenca(Transaction &t, const TSaidaEstornoPagamento &s, const QString &documento,
                      const TSaidaEstornoPagamento *origem = nullptr)
{
    const estorno::TDiferenca &dif = s.diferenca;
    const QString historico = kEstornoDiferencaPagamento + QLatin1Char(' ') + documento;
    if (diario(t, dif.idContaPlano,
               dif.tipo == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C"), dif.valor,
               historico) == 0)
        return false;
    estorno::PrefixaHistorico(t, dif.idMovimento,
                              QLatin1Char(' ') + kEstornoDiferencaPagamento + QLatin1Char(' '));
    if (s.creditoFornecedor)
        return true;
    Connection &c = t.connection();
    if (origem)
        return diario(t, origem->idContaPlano, dif.tipo, dif.valor, historico) != 0 &&
               estorno::TransfereParaSaida(t, trocaDeSaida(c, s, *origem), dif.valor,
                                           dif.tipo == QLatin1String("C"));
    int movimentoBanco = 0;
    if (s.idContaBancaria > 0) {
        movimentoBanco = InsereMovimentoBancario(
            c, 0, s.idContaBancaria, platform::TDateTime(), kEstornoDiferencaPagamento, QStringLiteral("C"),
            dif.tipo == QLatin1String("C") ? Currency() - dif.valor : dif.valor,
            financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_PAGAR")), s.tipoLancamento,
            financeiro::DataServidor(c).toString(QStringLiteral("dd/MM/yyyy")), &t);
        if (movimentoBanco == 0) {
            DefineUltimoErroFinanceiro(
                QStringLiteral("Não foi possível gravar o estorno na conta bancária."));
            return false;
        }
    }
    const int movimento = diario(t, s.idContaPlano, dif.tipo, dif.valor, historico);
    if (movimento == 0)
        return false;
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
    const TSaidaEstornoPagamento pagoPor = saidaDoPago(transacao, idContaPagar, documento);
    TSaidaEstornoPagamento saida = escolhida ? *escolhida : pagoPor;
    // money coming back through another cash or bank exit than the one it left by: undone where it left,
    // then passed on to the chosen exit (the supplier's credit on either side is its own road)
    const bool trocaSaida = escolhida && !saida.creditoFornecedor && !pagoPor.creditoFornecedor &&
                            pagoPor.idContaPlano != 0 && saida.idContaPlano != 0 &&
                            saida.idContaPlano != pagoPor.idContaPlano;
    if (!escolhida && !historico.isEmpty())
        saida.historico = historico;
    if (!escolhida)
        saida.diferenca = estorno::DiferencaDasBaixas(transacao, idContaPagar, estorno::TBaixas::Pagamento);
    const bool diferenca = saida.diferenca.idMovimento > 0 && saida.diferenca.valor > Currency();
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
        const Currency credito = !diferenca                                   ? valor
                                 : saida.diferenca.tipo == QLatin1String("C") ? valor - saida.diferenca.valor
                                                                              : valor + saida.diferenca.valor;
        if (!DevolveCreditoFornecedorGasto(transacao, idContaPagar, idFornecedor, credito, documento,
                                           creditoLancado))
            return TEstornoPagamento::Recusado;
    } else if (!devolvePago(transacao, saida, valor, trocaSaida ? &pagoPor : nullptr)) {
        return TEstornoPagamento::Recusado;
    }
    if (diferenca && !estornaDiferenca(transacao, saida, documento, trocaSaida ? &pagoPor : nullptr))
        return TEstornoPagamento::Recusado;
    unidade.confirma();
    return TEstornoPagamento::Estornado;
}

} // namespace tavil::shared
