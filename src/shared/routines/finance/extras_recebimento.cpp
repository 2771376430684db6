/*
 * Reads what a receivable's settlements posted beyond the money itself and writes the opposite
 * entries. LeExtrasRecebimento fills a snapshot, and the fee, interest, addition and discount
 * reversals work from that snapshot, so it has to be taken while the settlement rows still exist.
 * All of it runs in the caller's transaction and nothing here commits. A false can come after
 * earlier rows were already written, so the caller has to undo its transaction or savepoint then.
 */
#include "shared/routines/finance/extras_recebimento.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// A 0 from InsereMovimentoDiario counts as a refused row. The row takes the server's time read in
// the same transaction.
bool lanca(Transaction &t, int conta, const QString &tipo, Currency valor, const QString &historico)
{
    return InsereMovimentoDiario(t.connection(), conta, financeiro::HoraServidor(t), platform::TDateTime(),
                                 historico, tipo, valor, -1, QString(), &t) != 0;
}

// Only "C" becomes "D"; whatever else comes in, an empty letter included, becomes "C".
QString oposta(const QString &letra)
{
    return letra == QLatin1String("C") ? QStringLiteral("D") : QStringLiteral("C");
}

} // namespace

TExtrasRecebimento LeExtrasRecebimento(Transaction &t, int idContaReceber)
{
    auto &c = t.connection();
    TExtrasRecebimento e;
    // The coalesce on TIP_RECBTO keeps settlements whose type is null; a bare <> 'C' would drop
    // them.
    Query q(
        c,
        QStringLiteral("select count(*), sum(coalesce(VLR_RECEB, 0)), sum(coalesce(VLR_JURO, 0)), "
                       "sum(coalesce(VLR_ACRESC, 0)), sum(coalesce(VLR_DESC, 0)), count(ID_MOVDIARIO_CRED), "
                       "max(ID_MOVBCO_SAQUE) from TB_CTAREC_BAIXA where ID_CTAREC = :ID and "
                       "coalesce(TIP_RECBTO, '') <> 'C'"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    e.baixas = int(q.field(0).asInteger());
    // Without settlements the aggregate row still comes back, with null sums, so the zero defaults
    // are returned before those are read.
    if (e.baixas == 0)
        return e;
    e.valor = q.field(1).asCurrency();
    // Interest, addition and discount are kept as magnitudes, since EstornaAcrescimosRecebimento
    // tests them against zero and posts them with fixed letters. The received value keeps its
    // sign.
    e.juros = q.field(2).asCurrency().abs();
    e.acrescimo = q.field(3).asCurrency().abs();
    e.desconto = q.field(4).asCurrency().abs();
    // count(column) skips nulls, so one settlement naming a credit row is enough.
    e.creditoLancado = q.field(5).asInteger() > 0;
    e.saque = q.field(6).isNull() ? 0 : int(q.field(6).asInteger());
    q.close();
    // The inner join leaves out settlements that name no fee row. Fees stay one by one because
    // each is returned to its own account with its own letter.
    Query taxas(
        c,
        QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO from TB_CTAREC_BAIXA B join "
                       "TB_MOVDIARIO M on M.ID_MOVTO = B.ID_MOVDIARIO_TAXA where B.ID_CTAREC = :ID and "
                       "coalesce(B.TIP_RECBTO, '') <> 'C' order by M.ID_MOVTO"),
        &t);
    taxas.param(QStringLiteral("ID")).setInteger(idContaReceber);
    for (taxas.open(); !taxas.eof(); taxas.next()) {
        e.taxas.push_back({int(taxas.field(0).asInteger()), taxas.field(1).asString().trimmed(),
                           taxas.field(2).asCurrency()});
        e.taxa += taxas.field(2).asCurrency();
    }
    return e;
}

bool EstornaTaxasRecebimento(Transaction &t, const TExtrasRecebimento &extras, const QString &documento)
{
    // A fee posted as "D" 3.50 goes back as "C" 3.50 on the same account. The first refused row
    // ends the loop.
    for (const TExtrasRecebimento::Taxa &taxa : extras.taxas)
        if (!lanca(t, taxa.conta, oposta(taxa.tipo), taxa.valor,
                   (QStringLiteral("Estorno recebimento taxa ") + documento).left(60)))
            return false;
    return true;
}

bool EstornaAcrescimosRecebimento(Transaction &t, const TExtrasRecebimento &extras, const QString &documento)
{
    // The part of the title this receipt settled. With 108 received, 5 interest, 3 addition and 10
    // discount it is 10 + 108 - 3 - 5 = 110. When 5 is received and all of it is interest, the
    // base is 0 and no interest row is written.
    const Currency base = extras.desconto + extras.valor - extras.acrescimo - extras.juros;
    if (extras.juros > Currency() && base > Currency() &&
        !lanca(t, financeiro::ContaDoParametro(t, QStringLiteral("CTA_JUROS_REC")), QStringLiteral("D"),
               extras.juros, QStringLiteral("Estorno rec juros ") + documento))
        return false;
    if (extras.acrescimo > Currency()) {
        int conta = financeiro::ContaDoParametro(t, QStringLiteral("CTA_ACRESC_RECEBIDOS"));
        // ContaDoParametro gives 0 for an empty or non-numeric parameter, which sends the addition
        // to the interest account.
        if (conta < 1)
            conta = financeiro::ContaDoParametro(t, QStringLiteral("CTA_JUROS_REC"));
        if (!lanca(t, conta, QStringLiteral("D"), extras.acrescimo,
                   QStringLiteral("Estorno rec acresc ") + documento))
            return false;
    }
    // Without a discount the left side is already true, so nothing is posted and the result is
    // success.
    return extras.desconto <= Currency() ||
           lanca(t, financeiro::ContaDoParametro(t, QStringLiteral("CTA_DESC_CONC")), QStringLiteral("C"),
                 extras.desconto, QStringLiteral("Estorno descontos concedidos ") + documento);
}

bool EstornaSaqueRecebimento(Transaction &t, int idContaReceber, int saque)
{
    if (saque <= 0)
        return true;
    auto &c = t.connection();
    {
        // While another receivable still names this withdrawal it stays in place, and leaving it
        // there counts as success. The receivable's own rows are excluded, so the answer does not
        // depend on whether they were removed first.
        Query outra(c,
                    QStringLiteral("select first 1 1 from TB_CTAREC_BAIXA where ID_MOVBCO_SAQUE = :S and "
                                   "ID_CTAREC <> :ID"),
                    &t);
        outra.param(QStringLiteral("S")).setInteger(saque);
        outra.param(QStringLiteral("ID")).setInteger(idContaReceber);
        outra.open();
        if (!outra.eof())
            return true;
    }
    // The lock holds the row until the transaction ends, so two stations cannot both find
    // ID_MOVBCO_ESTORNO empty and reverse the same withdrawal.
    Query q(c,
            QStringLiteral("select ID_CONTA, ID_CTA_DEST, VALOR, HISTORICO, DT_REC_PAGTO, ID_MOVBCO_ESTORNO "
                           "from TB_BANCO_CTA_MOVTO where ID_MOVBCO = :S with lock"),
            &t);
    q.param(QStringLiteral("S")).setInteger(saque);
    q.open();
    if (q.eof() || !q.field(5).isNull())
        return true;
    const int conta = int(q.field(0).asInteger());
    const int destino = int(q.field(1).asInteger());
    const Currency valor = q.field(2).asCurrency().abs();
    // This exact text, cut to 100 characters, is posted and then searched for below; both uses
    // must stay identical.
    const QString historico = (QStringLiteral("Estorno ") + q.field(3).asString().trimmed()).left(100);
    const QDate dia = q.field(4).asDate();
    q.close();
    Query b(c, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :C"), &t);
    b.param(QStringLiteral("C")).setInteger(conta);
    b.open();
    const int plano = b.eof() ? 0 : int(b.field(0).asInteger());
    b.close();
    if (!LancaMovimentoBancario(t, conta, plano, destino, historico, QStringLiteral("C"), QStringLiteral("S"),
                                valor, dia))
        return false;
    // The posting call returns only success, so the new movement is found as the highest ID_MOVBCO
    // with this account and history. Storing it is what makes a later call stop at the null test
    // above.
    Query marca(
        c,
        QStringLiteral("update TB_BANCO_CTA_MOVTO set ID_MOVBCO_ESTORNO = (select max(R.ID_MOVBCO) from "
                       "TB_BANCO_CTA_MOVTO R where R.ID_CONTA = :C and R.HISTORICO = :H) where "
                       "ID_MOVBCO = :S"),
        &t);
    marca.param(QStringLiteral("C")).setInteger(conta);
    marca.param(QStringLiteral("H")).setString(historico);
    marca.param(QStringLiteral("S")).setInteger(saque);
    marca.execute();
    return true;
}

} // namespace tavil::shared
