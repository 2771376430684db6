/*
 * Keeps the document rows of a sale in step with its issue, by small statements that find the row
 * through the sale's id. The NFC-e writers and most of the SAT writers update a row that
 * GravaDocumentoVenda inserted earlier. For a SAT document the session number is stored while an
 * answer is awaited, and the refusal, authorisation or cancellation status then clears it. Nothing
 * here commits, so a change lasts only once the caller's transaction does.
 */
#include "pos/sale_data/grava_documento_venda.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QVariant>

namespace tavil::pos {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

// Replaces whatever key the row had, and changes nothing when the sale has no NFC-e row.
void GravaChaveNFCe(Transaction &transacao, int idNFVenda, const QString &chave)
{
    Query k(transacao.connection(), QStringLiteral("update TB_NFE set ID_NFE = :K where ID_NFVENDA = :V"),
            &transacao);
    k.param(QStringLiteral("K")).setString(chave);
    k.param(QStringLiteral("V")).setInteger(idNFVenda);
    k.execute();
}

void GravaVinculoContingencia(Transaction &transacao, int idNFVenda, int idContingencia)
{
    // This is an insert, not an update: the link is a row of its own, so it is written once for
    // the sale.
    Query l(transacao.connection(),
            QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_NFVENDA, ID_CONTING) values (:V, :C)"),
            &transacao);
    l.param(QStringLiteral("V")).setInteger(idNFVenda);
    l.param(QStringLiteral("C")).setInteger(idContingencia);
    l.execute();
}

void MarcaEstoquePendenteNFCe(Transaction &transacao, int idNFVenda, bool pendente)
{
    Query u(transacao.connection(),
            QStringLiteral("update TB_NFE set ESTOQUE_PENDENTE = :P where ID_NFVENDA = :V"), &transacao);
    // Pending is "S" and settled is null, not "N", so a query for pending rows should compare with
    // "S".
    if (pendente)
        u.param(QStringLiteral("P")).setString(QStringLiteral("S"));
    else
        u.param(QStringLiteral("P")).setNull();
    u.param(QStringLiteral("V")).setInteger(idNFVenda);
    u.execute();
}

// An empty optional clears the column, while a number, even 0, is stored as an open session.
void GravaSessaoSAT(Transaction &transacao, int idNFVenda, std::optional<int> sessao)
{
    Query q(transacao.connection(),
            QStringLiteral("update TB_SAT set NUMERO_SESSAO = :S where ID_NFVENDA = :ID"), &transacao);
    if (sessao)
        q.param(QStringLiteral("S")).setInteger(*sessao);
    else
        q.param(QStringLiteral("S")).setNull();
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.execute();
}

bool GravaRecusaSAT(Transaction &transacao, int idNFVenda, const QString &status, const QString &descricao,
                    bool mantemSessao)
{
    // The two texts differ only in NUMERO_SESSAO. With session 4321 open, `mantemSessao` true
    // leaves 4321 in the row so that it can still be looked up, and false sets it to null along
    // with the status.
    Query q(transacao.connection(),
            mantemSessao
                ? QStringLiteral("update TB_SAT set STATUS = :STATUS, STATUS_DES = :STATUS_DES where "
                                 "ID_NFVENDA = :ID_NFVENDA")
                : QStringLiteral("update TB_SAT set STATUS = :STATUS, STATUS_DES = :STATUS_DES, "
                                 "NUMERO_SESSAO = null where ID_NFVENDA = :ID_NFVENDA"),
            &transacao);
    q.param(QStringLiteral("STATUS")).setString(status);
    q.param(QStringLiteral("STATUS_DES")).setString(descricao);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.execute();
    // The update is also the test for the record: zero rows affected means that no TB_SAT row has
    // this sale's id, and nothing was stored.
    return q.rowsAffected() > 0;
}

// The key, the number, the status and the end of the session go in one update, so the record
// cannot show an authorised sale that still waits on its session.
bool GravaAutorizacaoSAT(Transaction &transacao, int idNFVenda, const TEmissaoSAT &e)
{
    Query q(transacao.connection(),
            QStringLiteral(
                "update TB_SAT set CHAVE = :CHAVE, DT_EMISSAO = :DT, HR_EMISSAO = :HR, STATUS = :STATUS, "
                "STATUS_DES = :STATUS_DES, NUMERO_CFE = :NUMERO, NUM_SERIE_SAT = :SERIE, "
                "NUMERO_SESSAO = null where ID_NFVENDA = :ID_NFVENDA"),
            &transacao);
    q.param(QStringLiteral("CHAVE")).setString(e.chave);
    q.param(QStringLiteral("DT")).setDate(e.data);
    q.param(QStringLiteral("HR")).setTime(e.hora);
    q.param(QStringLiteral("STATUS")).setString(e.status);
    q.param(QStringLiteral("STATUS_DES")).setString(e.descricao);
    q.param(QStringLiteral("NUMERO")).setInteger(e.numero);
    q.param(QStringLiteral("SERIE")).setString(e.serie);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.execute();
    return q.rowsAffected() > 0;
}

// In the SAT record a cancellation's answer has the same shape as a refusal that ends the session,
// so it shares that statement. The cancellation's own CF-e goes separately through
// GravaCancelamentoSAT.
bool GravaStatusCancelamentoSAT(Transaction &transacao, int idNFVenda, const QString &status,
                                const QString &descricao)
{
    return GravaRecusaSAT(transacao, idNFVenda, status, descricao, false);
}

// TB_SAT_CANC refers to the SAT record by its ID_REGISTRO and not by the sale, so that key is
// looked up first. The `status` and `descricao` of `e` are not written here; they belong to
// GravaStatusCancelamentoSAT.
void GravaCancelamentoSAT(Transaction &transacao, int idNFVenda, const TEmissaoSAT &e)
{
    Connection &c = transacao.connection();
    Query r(c, QStringLiteral("select ID_REGISTRO from TB_SAT where ID_NFVENDA = :ID_NFVENDA"), &transacao);
    r.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    r.open();
    // An invalid QVariant stands for "no SAT record", which keeps that case apart from any number
    // the key could have.
    const QVariant registro = r.eof() ? QVariant() : QVariant(r.field(0).asInteger());
    r.close();
    Query i(c,
            QStringLiteral("insert into TB_SAT_CANC (ID_REGISTRO, DT_EMISSAO, HR_EMISSAO, NUMERO_CFE, CHAVE, "
                           "NUM_SERIE_SAT) values (:ID_REGISTRO, :DT, :HR, :NUMERO, :CHAVE, :SERIE)"),
            &transacao);
    if (registro.isValid())
        i.param(QStringLiteral("ID_REGISTRO")).setInteger(registro.toInt());
    else
        i.param(QStringLiteral("ID_REGISTRO")).setNull();
    i.param(QStringLiteral("DT")).setDate(e.data);
    i.param(QStringLiteral("HR")).setTime(e.hora);
    i.param(QStringLiteral("NUMERO")).setInteger(e.numero);
    i.param(QStringLiteral("CHAVE")).setString(e.chave);
    i.param(QStringLiteral("SERIE")).setString(e.serie);
    i.execute();
}

// Updates first and inserts only when no row was there, so a sale that already has a SAT record
// does not get a second one.
void GravaSATInutilizado(Transaction &transacao, int idNFVenda)
{
    Connection &c = transacao.connection();
    // An existing record keeps its date, time, key and session number; only the status and its
    // text change.
    Query u(c,
            QStringLiteral("update TB_SAT set STATUS = '00000', STATUS_DES = 'CFe SAT Inutilizado' "
                           "where ID_NFVENDA = :ID_NFVENDA"),
            &transacao);
    u.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    u.execute();
    // The count is valid only after the update has run. With 1 the work is done; with 0 the insert
    // below makes the record, dated by the server's clock.
    if (u.rowsAffected() == 0) {
        Query i(c,
                QStringLiteral(
                    "insert into TB_SAT (ID_NFVENDA, DT_EMISSAO, HR_EMISSAO, STATUS, STATUS_DES) values "
                    "(:ID_NFVENDA, current_date, current_time, '00000', 'CFe SAT Inutilizado')"),
                &transacao);
        i.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
        i.execute();
    }
}

} // namespace tavil::pos
