/*
 * Deletes a post-dated cheque with its dependent rows, and builds the text of a cheque's history.
 * The deletion locks the cheque, reads its state, removes the rows and writes the audit record in
 * one transaction, so either all of it is stored or none. Its outcome travels back as a flag and a
 * message, database errors included. The history only reads, in a transaction of its own.
 */
#include "backoffice/finance/bank/cheque_browse_rules.h"

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/cheques_pre.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kAuditoriaExclusao = 12;

} // namespace

TExclusaoCheque ExcluiCheque(Connection &conexao, int idCheque, qint16 idFuncionario, const QString &build)
{
    TExclusaoCheque r;
    Transaction t(conexao);
    try {
        // the cheque's row locked first: a deposit of another station waits or fails
        Query trava(conexao,
                    QStringLiteral("select ID_CHEQUE from TB_CTAREC_CHEQUE where ID_CHEQUE = :ID with lock"), &t);
        trava.param(QStringLiteral("ID")).setInteger(idCheque);
        trava.open();
        const bool existe = !trava.eof();
        trava.close();
        // Read after the lock and in the same transaction, so the state tested is the one the
        // deletes will act on.
        Query le(conexao, QStringLiteral("select ID_STATUS from V_CHEQUESPRE_BROWSE where ID_CHEQUE = :ID"), &t);
        le.param(QStringLiteral("ID")).setInteger(idCheque);
        le.open();
        // Both reads must find the cheque: the first proves that a row was locked, the second
        // supplies the state.
        if (!existe || le.eof()) {
            t.rollback();
            r.mensagem = kNaoGravou;
            return r;
        }
        const int estado = le.field(0).asInteger();
        le.close();
        if (ChequeNaoAlteravel(estado)) {
            t.rollback();
            r.mensagem = kChequeNaoExcluivel;
            return r;
        }
        // Rows that refer to the cheque go first and the cheque itself last.
        for (const char *sql : {"delete from TB_CTAREC_CHEQUE_CP where ID_CHEQUE = :ID",
                                "delete from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = :ID",
                                "delete from TB_CTAREC_CHEQUE where ID_CHEQUE = :ID"}) {
            Query q(conexao, QLatin1String(sql), &t);
            q.param(QStringLiteral("ID")).setInteger(idCheque);
            q.execute();
        }
        // A failed audit record is turned into an exception, so the handler below undoes the
        // deletes too; no cheque disappears without its audit row.
        if (!shared::GravaAuditoria(conexao, QStringLiteral("Cadastro de cheques pré %1").arg(idCheque), build,
                                    kAuditoriaExclusao, idFuncionario, &t))
            throw DbError(QStringLiteral("auditoria"));
        t.commit();
        r.excluido = true;
        r.mensagem = QStringLiteral("Registro excluído com sucesso.");
    } catch (const DbError &) {
        t.rollback();
        r.mensagem = kNaoGravou;
    }
    return r;
}

QString HistoricoCheque(Connection &conexao, int idCheque)
{
    // Only movements with state 3 are joined to the payment link; without that condition the
    // document and supplier would appear on every line of a paid cheque. The left joins keep the
    // movements that have no payment.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("select M.DT_MOVTO, M.DESCRICAO, P.DOCUMENTO, F.NOME from TB_CTAREC_CHEQUE_MOVTO M "
                           "left join TB_CTAREC_CHEQUE_CP CP on M.ID_STATUS = 3 and CP.ID_CHEQUE = M.ID_CHEQUE "
                           "left join TB_CTAPAG_BAIXA B on B.ID_BAIXA = CP.ID_BAIXA left join TB_CONTA_PAGAR P on "
                           "P.ID_CTAPAG = B.ID_CTAPAG left join TB_FORNECEDOR F on F.ID_FORNEC = P.ID_FORNEC "
                           "where M.ID_CHEQUE = :ID order by M.DT_MOVTO, M.ID_MOVTO_CHEQUE"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idCheque);
    QString texto;
    for (q.open(); !q.eof(); q.next()) {
        texto += q.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ") +
                 q.field(1).asString().trimmed();
        // Document and supplier are added separately, so a payable without a supplier row still
        // shows its document.
        if (!q.field(2).isNull())
            texto += QStringLiteral(" | ") + q.field(2).asString().trimmed();
        if (!q.field(3).isNull())
            texto += QStringLiteral(" | ") + q.field(3).asString().trimmed();
        texto += QLatin1Char('\n');
    }
    return texto;
}

} // namespace tavil::backoffice
