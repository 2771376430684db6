/*
 * Posts the two sides of a sale's money to the daily ledger and ties the movements to the rows
 * they pay for, all in the transaction the object holds by reference. LancaPar writes both sides
 * and returns their keys, and that pair is what Acumula and the link methods work on, so posting
 * has to come first. The link methods share one insert helper and differ in the table they fill.
 * Two free functions sit beside the class: one adds up the drawer's part of the payments, the
 * other hands one sale's movements over to another sale.
 */
#include "pos/sale_data/grava_movimentos_venda.h"

#include "platform/core/datetime.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payment_forms.h"

namespace tavil::pos {

using platform::db::Query;

// The transaction is kept by reference and must outlive this object; the moment is copied once, so
// movements written through the same object carry the same date and time.
TGravaMovimentosVenda::TGravaMovimentosVenda(platform::db::Transaction &transacao, const QDateTime &agora)
    : m_transacao(transacao), m_agora(agora)
{
}

int TGravaMovimentosVenda::Lanca(int conta, const QString &tipo, const QString &historico, Currency valor)
{
    // The time goes in as text and again inside the date-time, both from m_agora, so the two
    // cannot disagree. Passing the transaction along keeps the insert in the caller's commit or
    // rollback.
    return shared::InsereMovimentoDiario(
        m_transacao.connection(), conta, m_agora.time().toString(QStringLiteral("HH:mm:ss")),
        platform::TDateTime::fromDateTime(m_agora), historico, tipo, valor, -1, QString(), &m_transacao);
}

TParMovimentoVenda TGravaMovimentosVenda::LancaPar(int contaCredito, int contaDebito,
                                                   const QString &historico, Currency valor)
{
    TParMovimentoVenda par;
    par.idMovtoC = Lanca(contaCredito, QStringLiteral("C"), historico, valor);
    par.idMovtoD = Lanca(contaDebito, QStringLiteral("D"), historico, valor);
    return par;
}

// Adds to the stored amount in the database instead of rewriting it, and one statement covers both
// keys, so the two sides stay equal. A pair posted at 50.00 and grown by 30.00 stands at 80.00 on
// both sides; calling it twice with the same payment adds that payment twice.
void TGravaMovimentosVenda::Acumula(const TParMovimentoVenda &par, Currency valor)
{
    Query q(m_transacao.connection(),
            QStringLiteral("update TB_MOVDIARIO set VLR_MOVTO = VLR_MOVTO + :VLR_MOVTO where ID_MOVTO in "
                           "(:ID_MOVTOC, :ID_MOVTOD) "),
            &m_transacao);
    q.param(QStringLiteral("VLR_MOVTO")).setCurrency(valor);
    q.param(QStringLiteral("ID_MOVTOC")).setInteger(par.idMovtoC);
    q.param(QStringLiteral("ID_MOVTOD")).setInteger(par.idMovtoD);
    q.execute();
}

// `sql` has to name :CHAVE and :ID_MOVTO. They are bound by name, so the column order may differ
// between the link tables, as it does in the callers.
void TGravaMovimentosVenda::insereVinculo(const QString &sql, int chave, int idMovimento)
{
    Query q(m_transacao.connection(), sql, &m_transacao);
    q.param(QStringLiteral("CHAVE")).setInteger(chave);
    q.param(QStringLiteral("ID_MOVTO")).setInteger(idMovimento);
    q.execute();
}

void TGravaMovimentosVenda::VinculaVendaDireta(int idNFVenda, const TParMovimentoVenda &par)
{
    Query q(m_transacao.connection(),
            QStringLiteral("select ID_PDV_VENDA_DIRETA from TB_PDV_VENDA_DIRETA where ID_NFVENDA = :ID"),
            &m_transacao);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    // No direct-sale row reads as 0 and the method returns without linking or reporting anything,
    // so that row has to be written before this call for the link to exist.
    const int direta = q.eof() ? 0 : q.field(0).asInteger();
    q.close();
    if (direta <= 0)
        return;
    // One link row per side: a pair with keys 7 and 8 gives two rows with the same direct-sale
    // key.
    for (int mov : {par.idMovtoC, par.idMovtoD})
        insereVinculo(QStringLiteral("insert into TB_PDV_VENDA_DIRETA_MOVDIARIO (ID_PDV_VENDA_DIRETA, "
                                     "ID_MOVTO) values (:CHAVE, :ID_MOVTO)"),
                      direta, mov);
}

void TGravaMovimentosVenda::VinculaContaReceber(int idContaReceber, const TParMovimentoVenda &par)
{
    for (int mov : {par.idMovtoC, par.idMovtoD})
        insereVinculo(
            QStringLiteral("insert into TB_CTAREC_MOVTO (ID_MOVTO, ID_CTAREC) values (:ID_MOVTO, :CHAVE)"),
            idContaReceber, mov);
}

// Takes a single movement, not a pair, so a settlement with both sides needs one call for each.
void TGravaMovimentosVenda::VinculaBaixa(int idBaixa, int idMovimento)
{
    insereVinculo(
        QStringLiteral("insert into TB_CTAREC_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values (:ID_MOVTO, :CHAVE)"),
        idBaixa, idMovimento);
}

void TGravaMovimentosVenda::VinculaTrocoCarteira(int idTroco, const TParMovimentoVenda &par)
{
    for (int mov : {par.idMovtoD, par.idMovtoC})
        insereVinculo(QStringLiteral("insert into TB_NFVENDA_TROCO_SIMPLES_MOVTO (ID_MOVTO, ID_TROCO) "
                                     "values (:ID_MOVTO, :CHAVE)"),
                      idTroco, mov);
}

Currency ValorNaGaveta(const TDadosVendaPdv &venda)
{
    Currency total;
    // The form, its fiscal code and its description together decide whether a payment counts. With
    // 50.00 that enters the drawer and 30.00 that does not, the result is 50.00; a sale without
    // payments gives zero.
    for (const TPagamentoVendaPdv &p : venda.pagamentos)
        if (shared::PagamentoEntraNaGaveta(p.idForma, p.codigoFiscal, p.descricao))
            total += p.valor;
    return total;
}

void TransfereMovimentosDaVenda(platform::db::Transaction &transacao, int idPrimeira, int idSegunda,
                                const QString &historicoTroco)
{
    // Both tables are repointed by sale key alone, and a sale with no such rows simply updates
    // nothing. The store credit is matched on ID_NFVENDA_TROCO, the sale whose change created it.
    for (const char *sql :
         {"update TB_CASHBACK_CLI set ID_NFVENDA = :NOVA where ID_NFVENDA = :PRIMEIRA",
          "update TB_CRED_CLI set ID_NFVENDA_TROCO = :NOVA where ID_NFVENDA_TROCO = :PRIMEIRA"}) {
        Query q(transacao.connection(), QString::fromLatin1(sql), &transacao);
        q.param(QStringLiteral("NOVA")).setInteger(idSegunda);
        q.param(QStringLiteral("PRIMEIRA")).setInteger(idPrimeira);
        q.execute();
    }
    // Only links whose movement history begins with the given text move; the first sale's other
    // movements stay with it. The exists test on the new sale matters: without it, a sale with no
    // direct-sale row would make the subquery yield null and the links would lose their owner.
    // `first 1` keeps the subquery to a single value.
    Query q(transacao.connection(),
            QStringLiteral(
                "update TB_PDV_VENDA_DIRETA_MOVDIARIO L set L.ID_PDV_VENDA_DIRETA = (select first 1 "
                "V.ID_PDV_VENDA_DIRETA from TB_PDV_VENDA_DIRETA V where V.ID_NFVENDA = :NOVA) where "
                "L.ID_PDV_VENDA_DIRETA in (select V.ID_PDV_VENDA_DIRETA from TB_PDV_VENDA_DIRETA V where "
                "V.ID_NFVENDA = :PRIMEIRA) and exists (select 1 from TB_PDV_VENDA_DIRETA V where "
                "V.ID_NFVENDA = :NOVA) and exists (select 1 from TB_MOVDIARIO M where M.ID_MOVTO = "
                "L.ID_MOVTO and M.HISTORICO starting with :TROCO)"),
            &transacao);
    q.param(QStringLiteral("NOVA")).setInteger(idSegunda);
    q.param(QStringLiteral("PRIMEIRA")).setInteger(idPrimeira);
    q.param(QStringLiteral("TROCO")).setString(historicoTroco);
    q.execute();
}

} // namespace tavil::pos
