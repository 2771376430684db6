/*
 * Keeps the NFC-e row of a sale in step with what the tax authority answers, and stores its
 * cancellation events in a second table. Rows are found in three ways: by sale for sending and
 * voiding, by access key for later queries and receipts, and by the row's own key for
 * cancellations. The send's answer brings the access key, so the functions that search by it find
 * nothing until it is stored. Only the send's update protects a final status; the others overwrite
 * what they find.
 */
#include "pos/sale_data/grava_resposta_nfce.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/status_documento_venda.h"

namespace tavil::pos {

using platform::db::Query;
using platform::db::Transaction;

namespace {

// Null rather than empty text matters to the callers: their statements wrap the parameter in
// coalesce, which keeps the stored value only when it gets a null.
void textoOuNulo(Query &q, const QString &parametro, const QString &valor)
{
    if (valor.isEmpty())
        q.param(parametro).setNull();
    else
        q.param(parametro).setString(valor);
}

// The final statuses as the statement's list of literals.
QString statusFinais()
{
    // Joins the three groups into quoted literals for a `not in` list: 100 and 101 become '100',
    // '101'. The list goes into the statement's text because one bound parameter cannot stand for
    // several values.
    const QStringList finais =
        StatusNFCeAutorizada() + StatusNFCeCancelada() + StatusNFCeInutilizadaDenegada();
    return QLatin1Char('\'') + finais.join(QStringLiteral("', '")) + QLatin1Char('\'');
}

} // namespace

void GravaRespostaEnvioNFCe(Transaction &transacao, int idNFVenda, const TRespostaEnvioNFCe &r)
{
    // A late or repeated answer must not undo a final status, so such a row matches nothing and
    // the call ends silently. The `STATUS is null` test is needed because null `not in (...)` is
    // not true in SQL, and a row that was never answered would otherwise be skipped.
    Query u(
        transacao.connection(),
        QStringLiteral("update TB_NFE set DATA_HORA = :DATA_HORA, ID_NFE = coalesce(:ID_NFE, ID_NFE), "
                       "STATUS_DES = :STATUS_DES, PROTOCOLO = :PROTOCOLO, EMISSAO = :EMISSAO, HR_EMISSAO = "
                       ":HR_EMISSAO, STATUS = :STATUS where ID_NFVENDA = :ID and (STATUS is null or STATUS "
                       "not in (%1))")
            .arg(statusFinais()),
        &transacao);
    u.param(QStringLiteral("DATA_HORA")).setString(r.dataHora);
    textoOuNulo(u, QStringLiteral("ID_NFE"), r.chave);
    u.param(QStringLiteral("STATUS_DES")).setString(r.motivo.left(150));
    u.param(QStringLiteral("PROTOCOLO")).setString(r.protocolo);
    u.param(QStringLiteral("EMISSAO")).setDate(r.emissao);
    // Rebuilt from its parts to drop the milliseconds: 10:20:30.456 is stored as 10:20:30.
    u.param(QStringLiteral("HR_EMISSAO")).setTime(QTime(r.hora.hour(), r.hora.minute(), r.hora.second()));
    u.param(QStringLiteral("STATUS")).setString(r.status);
    u.param(QStringLiteral("ID")).setInteger(idNFVenda);
    u.execute();
}

void GravaSituacaoNFCe(Transaction &transacao, const QString &chave, const QString &status,
                       const QString &motivo, const QString &protocolo, const QString &dataHora)
{
    // No guard on the current status here, because a cancellation has to replace an authorised
    // one. Callers therefore decide whether the new situation should win.
    Query u(transacao.connection(),
            QStringLiteral("update TB_NFE set STATUS_DES = :D, PROTOCOLO = :P, STATUS = :S, DATA_HORA = "
                           "coalesce(:H, DATA_HORA) where ID_NFE = :K"),
            &transacao);
    u.param(QStringLiteral("D")).setString(motivo.left(150));
    u.param(QStringLiteral("P")).setString(protocolo);
    u.param(QStringLiteral("S")).setString(status);
    textoOuNulo(u, QStringLiteral("H"), dataHora);
    u.param(QStringLiteral("K")).setString(chave);
    u.execute();
}

void GravaReciboNFCe(Transaction &transacao, const QString &chave, const QString &recibo)
{
    // Null, empty and blank receipts all count as none through the trim and coalesce, so the first
    // number stored stays and a later call with another one changes nothing.
    Query u(
        transacao.connection(),
        QStringLiteral("update TB_NFE set RECIBO = :R where ID_NFE = :K and coalesce(trim(RECIBO), '') = ''"),
        &transacao);
    u.param(QStringLiteral("R")).setString(recibo);
    u.param(QStringLiteral("K")).setString(chave);
    u.execute();
}

int SequenciaCancelamentoNFCe(Transaction &transacao, int idRegistro)
{
    Query n(transacao.connection(), QStringLiteral("select count(*) from TB_NFE_CANC where ID_REGISTRO = :R"),
            &transacao);
    n.param(QStringLiteral("R")).setInteger(idRegistro);
    n.open();
    // The count returns a row even with no events, so the field can be read directly: none gives
    // 1, two give 3. Events stored by GravaCancelamentoConsultadoNFCe count too, although their
    // own sequence is 0.
    return n.field(0).asInteger() + 1;
}

// The caller supplies both the event key and the sequence, the latter from
// SequenciaCancelamentoNFCe before this insert, since afterwards the count already includes the
// event. The NFC-e row's own status is not touched here.
void GravaEventoCancelamentoNFCe(Transaction &transacao, const TEventoCancelamentoNFCe &e)
{
    Query i(
        transacao.connection(),
        QStringLiteral("insert into TB_NFE_CANC (ID_CANCELA, ID_LOTE, DH_EV, NSEQEVENTO, PROTOCOLO, STATUS, "
                       "STATUS_DES, DH_AUT, JUSTIFICATIVA, CHAVE_NFCE_ANTERIOR, ID_REGISTRO) values (:ID, "
                       ":LOTE, :DH_EV, :SEQ, :P, :S, :D, :DH_AUT, :J, :REF, :R)"),
        &transacao);
    i.param(QStringLiteral("ID")).setInteger(e.id);
    i.param(QStringLiteral("LOTE")).setString(e.lote);
    i.param(QStringLiteral("DH_EV")).setDateTime(e.dataHoraEvento);
    i.param(QStringLiteral("SEQ")).setInteger(e.sequencia);
    i.param(QStringLiteral("P")).setString(e.protocolo);
    i.param(QStringLiteral("S")).setString(e.status);
    i.param(QStringLiteral("D")).setString(e.motivo.left(255));
    i.param(QStringLiteral("DH_AUT")).setDateTime(e.dataHoraAutorizacao);
    i.param(QStringLiteral("J")).setString(e.justificativa);
    i.param(QStringLiteral("REF")).setString(e.chaveReferenciada);
    i.param(QStringLiteral("R")).setInteger(e.idRegistro);
    i.execute();
}

void GravaCancelamentoConsultadoNFCe(Transaction &transacao, const QDateTime &dataHora,
                                     const QString &protocolo, const QString &status, const QString &motivo,
                                     int idRegistro)
{
    // :DH appears twice and is bound once, so the event and its authorisation get the same moment.
    // Unlike the event above, the key comes from the generator inside the statement, and
    // CHAVE_NFCE_ANTERIOR is left out.
    Query i(
        transacao.connection(),
        QStringLiteral("insert into TB_NFE_CANC (ID_CANCELA, ID_LOTE, DH_EV, NSEQEVENTO, PROTOCOLO, STATUS, "
                       "STATUS_DES, DH_AUT, JUSTIFICATIVA, ID_REGISTRO) values (next value for "
                       "GEN_TB_NFE_CCE_ID, '0', :DH, 0, :P, :S, :D, :DH, 'Atualizado status para cancelado "
                       "ao consultar', :R)"),
        &transacao);
    i.param(QStringLiteral("DH")).setDateTime(dataHora);
    i.param(QStringLiteral("P")).setString(protocolo);
    i.param(QStringLiteral("S")).setString(status);
    i.param(QStringLiteral("D")).setString(motivo.left(150));
    i.param(QStringLiteral("R")).setInteger(idRegistro);
    i.execute();
}

// Doubles as an existence test: a matching row counts as affected even if it already had today's
// date. A false result tells the caller that InsereLinhaNFCe is needed. The date is the database
// server's, not the till's.
bool DataLinhaNFCeHoje(Transaction &transacao, int idNFVenda)
{
    Query u(transacao.connection(),
            QStringLiteral("update TB_NFE set EMISSAO = current_date, TIPO = '1' where ID_NFVENDA = :V"),
            &transacao);
    u.param(QStringLiteral("V")).setInteger(idNFVenda);
    u.execute();
    return u.rowsAffected() > 0;
}

// Does not look for an existing row, so calling it for a sale that has one adds a second. The
// access key, status and protocol are left for the answer that comes later.
void InsereLinhaNFCe(Transaction &transacao, int idRegistro, int idNFVenda, const QString &ambiente)
{
    Query i(transacao.connection(),
            QStringLiteral(
                "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, EMISSAO, TIPO, AMBIENTE) values (:R, :V, "
                "current_date, '1', :A)"),
            &transacao);
    i.param(QStringLiteral("R")).setInteger(idRegistro);
    i.param(QStringLiteral("V")).setInteger(idNFVenda);
    i.param(QStringLiteral("A")).setString(ambiente);
    i.execute();
}

// Deletes by sale whatever the status, authorised rows included, and does not itself touch
// TB_NFE_CANC.
void ApagaLinhasNFCe(Transaction &transacao, int idNFVenda)
{
    Query d(transacao.connection(), QStringLiteral("delete from TB_NFE where ID_NFVENDA = :V"), &transacao);
    d.param(QStringLiteral("V")).setInteger(idNFVenda);
    d.execute();
}

// Needs the row to exist, from DataLinhaNFCeHoje or InsereLinhaNFCe, and reports nothing when it
// does not. The key replaces the stored one outright, with no coalesce as in the send's answer.
void GravaInutilizacaoNFCe(Transaction &transacao, int idNFVenda, const QString &chave, const QString &motivo,
                           const QString &protocolo, const QString &data)
{
    Query u(transacao.connection(),
            QStringLiteral("update TB_NFE set ID_NFE = :ID, STATUS_DES = :D, PROTOCOLO = :P, STATUS = '102', "
                           "DATA_HORA = :H where ID_NFVENDA = :V"),
            &transacao);
    u.param(QStringLiteral("ID")).setString(chave.left(47));
    u.param(QStringLiteral("D")).setString(motivo.left(150));
    u.param(QStringLiteral("P")).setString(protocolo);
    u.param(QStringLiteral("H")).setString(data);
    u.param(QStringLiteral("V")).setInteger(idNFVenda);
    u.execute();
}

// Leaves PROTOCOLO and DATA_HORA as they were, since the caller has only the key to give. The row
// count becomes the result, so the caller can tell a sale without a row from one that was updated.
bool GravaInutilizacaoAnteriorNFCe(Transaction &transacao, int idNFVenda, const QString &chave)
{
    Query u(
        transacao.connection(),
        QStringLiteral("update TB_NFE set ID_NFE = :ID, STATUS_DES = 'Inutilizacao de numero homologado', "
                       "STATUS = '102' where ID_NFVENDA = :V"),
        &transacao);
    u.param(QStringLiteral("ID")).setString(chave.left(47));
    u.param(QStringLiteral("V")).setInteger(idNFVenda);
    u.execute();
    return u.rowsAffected() > 0;
}

} // namespace tavil::pos
