/*
 * Ties an unidentified deposit of the daily movement to sale invoices by posting counter-entries
 * for its pair and recording which of them answers it. The same refusal tests serve the question
 * asked in advance and the check repeated on the locked row, so both give the same reasons.
 * Reading an entry and mirroring it into the bank are borrowed from the pair reversal, and the
 * steps of the identification share one transaction, so a failure in one undoes the others.
 */
#include "backoffice/finance/bank/deposito_identificado.h"

#include "backoffice/finance/bank/estorno_movimento_diario.h"

#include <QDate>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The first test that fails decides the message, and an empty string means the entry may be
// identified. `t` may be null, for a read outside a transaction.
QString motivo(Connection &conexao, Transaction *t, const TEntradaDiario &l)
{
    if (l.id == 0 || l.naoIdentificado != QLatin1String("S"))
        return kDepositoNaoLocalizado;
    // The `or` on ID_MOVTO_VINC also catches the case where the given row holds no link and its
    // partner, which names it, was the one recorded. The join to L makes a record count only while
    // its identifying entry exists; once that row is gone, the deposit can be identified again.
    Query q(
        conexao,
        QStringLiteral("select count(*) from TB_MOVDIARIO M where M.DEP_NAO_IDENTIFICADO = 'S' and "
                       "(M.ID_MOVTO = :ID or M.ID_MOVTO_VINC = :ID) and exists (select 1 from "
                       "TB_DEP_LOCALIZADOS D join TB_MOVDIARIO L on L.ID_MOVTO = D.ID_MOVTO_LOCALIZADO where "
                       "D.ID_MOVTO_NAO_LOCALIZADO = M.ID_MOVTO)"),
        t);
    q.param(QStringLiteral("ID")).setInteger(l.id);
    q.open();
    if (q.field(0).asInteger() > 0)
        return kDepositoJaIdentificado;
    if (l.tipo != QLatin1String("D"))
        return kDepositoSelecioneDebito;
    return QString();
}

// Carries a refusal that raised no DbError, such as a posting that answered 0, to the rollback and
// the general message.
struct Falha
{
};

} // namespace

// Takes no lock, so the answer can be outdated by the time of writing; IdentificaDeposito
// therefore asks again on the locked row.
QString MotivoDepositoNaoIdentificavel(Connection &conexao, int idMovimento)
{
    return motivo(conexao, nullptr, LeEntradaDiario(conexao, nullptr, idMovimento));
}

int GravaDepositoLocalizado(Transaction &t, int idNaoLocalizado, int idLocalizado, const QList<int> &notas)
{
    Connection &conexao = t.connection();
    const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_DEP_LOCALIZADOS_ID"), 1);
    Query q(conexao,
            QStringLiteral("insert into TB_DEP_LOCALIZADOS (ID, ID_MOVTO_NAO_LOCALIZADO, ID_MOVTO_LOCALIZADO) values "
                           "(:ID, :NAO, :LOC)"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("NAO")).setInteger(idNaoLocalizado);
    q.param(QStringLiteral("LOC")).setInteger(idLocalizado);
    q.execute();
    // One prepared insert serves all the invoices, and a number repeated in `notas` is inserted
    // again. An empty list would leave the TB_DEP_LOCALIZADOS row without invoices, which
    // IdentificaDeposito prevents by refusing it first.
    Query nota(conexao,
               QStringLiteral("insert into TB_NF_DEP_LOCALIZADOS (ID_DEP_LOCALIZADO, ID_NFVENDA) values (:ID, :NF)"),
               &t);
    for (int nf : notas) {
        nota.param(QStringLiteral("ID")).setInteger(id);
        nota.param(QStringLiteral("NF")).setInteger(nf);
        nota.execute();
    }
    return id;
}

TIdentificacaoDeposito IdentificaDeposito(Connection &conexao, int idMovimento, const QList<int> &notas)
{
    TIdentificacaoDeposito r;
    if (notas.isEmpty()) {
        r.mensagem = kDepositoSemNota;
        return r;
    }
    Transaction t(conexao);
    try {
        // locked and checked again: a second station waits here and then finds it identified
        const TEntradaDiario debito = LeEntradaDiario(conexao, &t, idMovimento, true);
        r.mensagem = motivo(conexao, &t, debito);
        if (!r.mensagem.isEmpty()) {
            t.rollback();
            return r;
        }
        // The partner is found through `vinculo`, whichever row holds the link. Without it there
        // is no account for the other half of the postings, so nothing is written.
        const TEntradaDiario credito = LeEntradaDiario(conexao, &t, debito.vinculo);
        if (credito.id == 0)
            throw Falha{};
        EspelhaEstornoNoBanco(t, debito.contaPlano, debito.historico, 40, credito.contaPlano, "D", -debito.valor,
                              debito.data);
        EspelhaEstornoNoBanco(t, credito.contaPlano, credito.historico, 40, debito.contaPlano, "C", credito.valor,
                              debito.data);
        // The time is read once from the server, so both daily entries carry the same hour
        // whatever the station's clock says.
        Query agora(conexao, QStringLiteral("select current_time from rdb$database"), &t);
        agora.open();
        const QString hora = agora.field(0).asTime().toString(QStringLiteral("HH:mm"));
        const QString historico = QStringLiteral("Est - ") + debito.historico;
        if (shared::LancaMovimentoDiario(conexao, credito.contaPlano, TDateTime(), hora, historico,
                                         QStringLiteral("D"), debito.valor, -1, QString(), QString(), QString(),
                                         &t) == 0)
            throw Falha{};
        // This "C" entry on the debit side's account is the one recorded as identifying the
        // deposit. Its id has to be kept, because the already-identified test joins on it.
        const int localizado =
            shared::LancaMovimentoDiario(conexao, debito.contaPlano, TDateTime(), hora, historico, QStringLiteral("C"),
                                         debito.valor, -1, QString(), QString(), QString(), &t);
        if (localizado == 0)
            throw Falha{};
        GravaDepositoLocalizado(t, debito.id, localizado, notas);
        t.commit();
        r.gravado = true;
        r.mensagem.clear();
    } catch (const DbError &) {
        t.rollback();
        r.mensagem = QStringLiteral("Não foi possível gravar os dados.");
    } catch (const Falha &) {
        t.rollback();
        r.mensagem = QStringLiteral("Não foi possível gravar os dados.");
    }
    return r;
}

} // namespace tavil::backoffice
