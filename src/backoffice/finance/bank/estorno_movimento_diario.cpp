/*
 * Reverses a hand-typed pair of daily entries and carries the reversal into the bank accounts
 * behind their chart accounts. Reading an entry also finds its partner, and that partner decides
 * whether a reversal is allowed at all. The reversal locks one entry, repeats the checks, reverses
 * and unlinks both rows, writes the bank mirrors and finally marks the earlier bank movements with
 * the mirrors' ids. Clearing the links and marking the bank rows are what make a later attempt on
 * the same pair be refused.
 */
#include "backoffice/finance/bank/estorno_movimento_diario.h"

#include <algorithm>

#include "platform/core/datetime.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Tests only what the entry itself tells; the bank side is asked separately by
// EstornoJaFeitoNoBanco. A missing entry and one without a partner get the same message.
QString motivo(const TEntradaDiario &e)
{
    if (e.id == 0 || e.vinculo == 0)
        return kMovimentoSemVinculo;
    if (e.data != e.dataReal)
        return kMovimentoDatasDiferentes;
    return QString();
}

// A refused reversal is turned into DbError so that the caller rolls back the whole pair instead
// of leaving one side reversed. Either row may hold the link, so the caller runs this on both;
// once it is null, ParDoMovimentoDiario finds no partner and the pair can't be reversed twice.
void estornaEDesvincula(Connection &conexao, Transaction &t, int id)
{
    if (!shared::EstornaMovimentoDiario(conexao, id, &t))
        throw DbError(QStringLiteral("estorno recusado"));
    Query q(conexao, QStringLiteral("update TB_MOVDIARIO set ID_MOVTO_VINC = null where ID_MOVTO = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

// The bank movements linked to a daily entry, marked as reversed by `idEstorno` (the mirror movement).
void marcaEstornadoNoBanco(Transaction &t, int idMovimentoDiario, int idEstorno)
{
    // An id of 0 for the mirror means that this side's chart account has no bank account, so there
    // is no reversal to point to.
    if (idMovimentoDiario <= 0 || idEstorno <= 0)
        return;
    // Rows already marked "E" are left out, which keeps the reversal they name from being
    // overwritten. The coalesce is needed because a null TIPO_LACTO compared with 'E' is neither
    // true nor false, and such rows would be skipped.
    Query q(t.connection(),
            QStringLiteral(
                "update TB_BANCO_CTA_MOVTO set TIPO_LACTO = 'E', ID_MOVBCO_ESTORNO = :E where ID_MOVBCO "
                "in (select L.ID_MOVBCO from TB_BANCO_MOVDIARIO L where L.ID_MOVTO = :M) and "
                "coalesce(TIPO_LACTO, '') <> 'E'"),
            &t);
    q.param(QStringLiteral("E")).setInteger(idEstorno);
    q.param(QStringLiteral("M")).setInteger(idMovimentoDiario);
    q.execute();
}

} // namespace

int EspelhaEstornoNoBanco(Transaction &t, int contaPlano, const QString &historico, int tamanhoHistorico,
                          int contraPartida, const char *tipo, Currency valor, const QDate &data)
{
    Connection &conexao = t.connection();
    Query q(conexao, QStringLiteral("select first 1 ID_CONTA from TB_BANCO_CTA where ID_CTAPLA = :C"), &t);
    q.param(QStringLiteral("C")).setInteger(contaPlano);
    q.open();
    if (q.eof())
        return 0;
    const int conta = q.field(0).asInteger();
    // The cut comes after the prefix is added: "Estorno " takes 8 characters, so a limit of 40
    // keeps 32 of the history and a limit of 100 keeps 92.
    const int id = shared::InsereMovimentoBancario(
        conexao, 0, conta, TDateTime::fromDate(data),
        (QStringLiteral("Estorno ") + historico).left(tamanhoHistorico), QLatin1String(tipo), valor,
        contraPartida, QStringLiteral("E"), data.toString(QStringLiteral("dd/MM/yyyy")), &t);
    if (id == 0)
        throw DbError(QStringLiteral("movimento bancário recusado"));
    return id;
}

// Looks through the bank movements linked to either daily row and reports the first one marked
// "E", by ID_MOVBCO. The plain message is used when that movement names no reversal.
QString EstornoJaFeitoNoBanco(Connection &conexao, Transaction *t, int idMovimento, int idVinculado)
{
    Query q(conexao,
            QStringLiteral(
                "select first 1 M.ID_MOVBCO_ESTORNO, E.DT_REC_PAGTO from TB_BANCO_MOVDIARIO L join "
                "TB_BANCO_CTA_MOVTO M on M.ID_MOVBCO = L.ID_MOVBCO left join TB_BANCO_CTA_MOVTO E on "
                "E.ID_MOVBCO = M.ID_MOVBCO_ESTORNO where L.ID_MOVTO in (:A, :B) and M.TIPO_LACTO = 'E' "
                "order by M.ID_MOVBCO"),
            t);
    q.param(QStringLiteral("A")).setInteger(idMovimento);
    // With no partner the entry's own id fills both places of the list, so the query stays the
    // same.
    q.param(QStringLiteral("B")).setInteger(idVinculado > 0 ? idVinculado : idMovimento);
    q.open();
    if (q.eof())
        return {};
    if (q.field(0).isNull())
        return kMovimentoEstornadoNoBanco;
    // The final period is dropped to append the detail, as in "... no movimento bancário (estorno
    // nº 12 de ...).".
    return kMovimentoEstornadoNoBanco.left(kMovimentoEstornadoNoBanco.size() - 1) +
           QStringLiteral(" (estorno nº %1 de %2).")
               .arg(q.field(0).asInteger())
               .arg(q.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// With row 11 linked to row 10 and row 10 holding no link, asking for 11 answers 10 at once, while
// asking for 10 searches and answers 11.
int ParDoMovimentoDiario(Connection &conexao, Transaction *t, int idMovimento, int vinculoProprio)
{
    if (vinculoProprio > 0 || idMovimento <= 0)
        return std::max(vinculoProprio, 0);
    Query q(conexao, QStringLiteral("select first 1 ID_MOVTO from TB_MOVDIARIO where ID_MOVTO_VINC = :ID"),
            t);
    q.param(QStringLiteral("ID")).setInteger(idMovimento);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The lock covers only the row asked for; the partner's id is then looked up without one. A
// missing row gives the default entry with id 0, which callers must test before using the other
// fields.
TEntradaDiario LeEntradaDiario(Connection &conexao, Transaction *t, int id, bool trava)
{
    Query q(conexao,
            QStringLiteral(
                "select ID_MOVTO, ID_MOVTO_VINC, ID_CTAPLA, VLR_MOVTO, HISTORICO, TIP_MOVTO, DT_MOVTO, "
                "DT_MOVTO_REAL, DEP_NAO_IDENTIFICADO from TB_MOVDIARIO where ID_MOVTO = :ID") +
                (trava ? QStringLiteral(" with lock") : QString()),
            t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    TEntradaDiario e;
    if (q.eof())
        return e;
    e.id = q.field(0).asInteger();
    const int vinculo = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    e.contaPlano = q.field(2).asInteger();
    e.valor = q.field(3).asCurrency();
    e.historico = q.field(4).asString().trimmed();
    e.tipo = q.field(5).asString().trimmed();
    e.data = q.field(6).asDate();
    // An entry without DT_MOVTO_REAL counts as having equal dates, so the date test in `motivo`
    // doesn't refuse it.
    e.dataReal = q.field(7).isNull() ? e.data : q.field(7).asDate();
    e.naoIdentificado = q.field(8).asString().trimmed();
    q.close();
    e.vinculo = ParDoMovimentoDiario(conexao, t, e.id, vinculo);
    return e;
}

QString MotivoEstornoNaoPermitido(Connection &conexao, int idMovimento)
{
    const TEntradaDiario e = LeEntradaDiario(conexao, nullptr, idMovimento);
    const QString m = motivo(e);
    return m.isEmpty() ? EstornoJaFeitoNoBanco(conexao, nullptr, e.id, e.vinculo) : m;
}

bool EstornaParMovimentoDiario(Connection &conexao, int idMovimento)
{
    // Declared before the transaction so that it is destroyed after it, on each way out of the
    // function.
    shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
    Transaction t(conexao);
    try {
        // locked and checked again: a second station waits here and then finds the pair unlinked
        const TEntradaDiario atual = LeEntradaDiario(conexao, &t, idMovimento, true);
        if (!motivo(atual).isEmpty() ||
            !EstornoJaFeitoNoBanco(conexao, &t, atual.id, atual.vinculo).isEmpty()) {
            t.rollback();
            return false;
        }
        // The partner is read before anything is reversed, because the steps below clear the links
        // and the mirrors still need both rows' accounts, histories and amounts.
        const TEntradaDiario vinculada = LeEntradaDiario(conexao, &t, atual.vinculo);
        estornaEDesvincula(conexao, t, atual.id);
        if (vinculada.id != 0)
            estornaEDesvincula(conexao, t, vinculada.id);
        // The user may have chosen either row, so the sides are sorted out by type; an entry that
        // isn't "C" is taken as the debit. For a pair of 50.00 the debit side's bank gets "D"
        // -50.00 and the credit side's "C" 50.00.
        const bool atualCredito = atual.tipo == QLatin1String("C");
        const TEntradaDiario &debito = atualCredito ? vinculada : atual;
        const TEntradaDiario &credito = atualCredito ? atual : vinculada;
        Query agora(conexao, QStringLiteral("select current_date from rdb$database"), &t);
        agora.open();
        const QDate hoje = agora.field(0).asDate();
        const int espelhoDebito = EspelhaEstornoNoBanco(t, debito.contaPlano, debito.historico, 100,
                                                        credito.contaPlano, "D", -debito.valor, hoje);
        const int espelhoCredito = EspelhaEstornoNoBanco(t, credito.contaPlano, credito.historico, 100,
                                                         debito.contaPlano, "C", credito.valor, hoje);
        // the bank movements the pair wrote are reversed by these: the bank movement's own reversal refuses
        // them from now on
        marcaEstornadoNoBanco(t, debito.id, espelhoDebito);
        marcaEstornadoNoBanco(t, credito.id, espelhoCredito);
        t.commit();
        return true;
    } catch (const DbError &) {
        t.rollback();
        return false;
    }
}

} // namespace tavil::backoffice
