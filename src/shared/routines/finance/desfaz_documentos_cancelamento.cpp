/*
 * Undoes what a cancelled sale or purchase left in the serial, batch, boleto, coupon, return and
 * link tables. The entry point picks one of two paths by the kind of document, and both work in
 * the caller's transaction without committing, so an error that rises midway leaves the earlier
 * statements for the caller to roll back. Serials, batches and returned items are found through
 * the document's item rows, and grouped receivables through its receivable links, so those rows
 * must still exist when this runs.
 */
#include "shared/routines/finance/desfaz_documentos_cancelamento.h"

#include <vector>

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/documento_cancelamento.h"

namespace tavil::shared::cancelamento {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Runs one statement whose only parameter is :ID, inside the transaction. Errors are not caught,
// so they stop the whole undo unless the caller handles them, as the boleto loop does.
void executa(Transaction &t, const QString &sql, int id)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

// Serials, batches, coupons, boletos, returns and links of a sale; warnings are kept for the end.
void desfazDocumentosVenda(Transaction &t, const DocumentoCancelamento &d, QStringList &avisos)
{
    Connection &c = t.connection();
    // The ids are collected in full, and the query goes out of scope, before the loop deletes from
    // the table it reads.
    std::vector<int> seriais;
    {
        Query q(
            c,
            QStringLiteral("select NS.ID_SERIAL from TB_NFV_SERIAL NS join TB_NFV_ITEM I on I.ID_NFVITEM = "
                           "NS.ID_NFVITEM where I.ID_NFVENDA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            seriais.push_back(q.field(0).asInteger());
    }
    // The link to the sale goes first, then the stock serial returns from 'V' to 'A'. A serial in
    // any other status keeps it.
    for (const int serial : seriais) {
        executa(t, QStringLiteral("delete from TB_NFV_SERIAL where ID_SERIAL = :ID"), serial);
        // The serial may be sold again.
        executa(
            t, QStringLiteral("update TB_EST_SERIAL set STATUS = 'A' where ID_SERIAL = :ID and STATUS = 'V'"),
            serial);
    }

    // The item and the batch together pick out the link row to delete; the quantity is what goes
    // back to the batch.
    struct Lote
    {
        int item = 0, lote = 0;
        Currency quantidade;
    };
    std::vector<Lote> lotes;
    {
        // A null quantity is read as 0, so that row leaves its batch unchanged.
        Query q(
            c,
            QStringLiteral("select L.ID_NFVITEM, L.ID_LOTE, coalesce(L.QTIDADE, 0) from TB_NFV_LOTE L join "
                           "TB_NFV_ITEM I on I.ID_NFVITEM = L.ID_NFVITEM where I.ID_NFVENDA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            lotes.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency()});
    }
    // Each link row gives back its own share: with 7 in the batch and two items that took 3 and 2
    // from it, the balance goes to 10 and then 12. The sum is done in the update itself, so
    // QTD_ATUAL is never read into the program.
    for (const Lote &l : lotes) {
        Query u(
            c,
            QStringLiteral("update TB_LOTE set QTD_ATUAL = QTD_ATUAL + :QTD_ATUAL where ID_LOTE = :ID_LOTE"),
            &t);
        u.param(QStringLiteral("QTD_ATUAL")).setCurrency(l.quantidade);
        u.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        u.execute();
        Query x(c, QStringLiteral("delete from TB_NFV_LOTE where ID_NFVITEM = :ITEM and ID_LOTE = :ID_LOTE"),
                &t);
        x.param(QStringLiteral("ITEM")).setInteger(l.item);
        x.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        x.execute();
    }

    executa(t, QStringLiteral("delete from TB_CUPOM_NFVENDA where ID_NFVENDA = :ID"), d.id);

    // Boletos of the sale's receivables: one not yet sent to the bank goes, a sent one stays.
    struct Boleto
    {
        int recebivel = 0;
        bool transmitido = false;
    };
    std::vector<Boleto> boletos;
    {
        // The receivables are found by the text of their reference, which has to begin with the
        // code CodigoDocumento gives for this sale. A null transmission flag counts as not sent.
        Query q(
            c,
            QStringLiteral("select B.ID_CTAREC, coalesce(B.INV_TRANSMIT, 'N') from TB_CTAREC_BOLETO B join "
                           "TB_CONTA_RECEBER R on R.ID_CTAREC = B.ID_CTAREC where R.INV_REFERENCIA starting "
                           "with :REF order by B.ID_CTAREC"),
            &t);
        q.param(QStringLiteral("REF")).setString(CodigoDocumento(d, QStringLiteral("NFVENDA")));
        for (q.open(); !q.eof(); q.next())
            boletos.push_back({q.field(0).asInteger(), q.field(1).asString() == QLatin1String("S")});
    }
    // Keeps the warning to one per sale: three sent boletos add a single message, and the unsent
    // ones among them are still deleted.
    bool avisouBoleto = false;
    for (const Boleto &b : boletos) {
        if (b.transmitido) {
            if (!avisouBoleto)
                avisos << QStringLiteral(
                              "Existe boleto já transmitido para a NF excluída (%1).\rExclua-o através "
                              "do gerenciador do banco do boleto emitido.")
                              .arg(d.numero);
            avisouBoleto = true;
            continue;
        }
        // Only a database error is replaced by this message; other exceptions rise unchanged.
        try {
            executa(t, QStringLiteral("delete from TB_CTAREC_BOLETO where ID_CTAREC = :ID"), b.recebivel);
        } catch (const DbError &) {
            Para(QStringLiteral("Erro na gravação da tabela dos boletos gerados pelo contas a receber."));
        }
    }

    // The return rows carry only the item's id, so the sale's items must not have been deleted
    // yet.
    executa(t,
            QStringLiteral("delete from TB_NFV_ITEM_DEVOLUCAO where ID_NFVITEM in (select ID_NFVITEM from "
                           "TB_NFV_ITEM where ID_NFVENDA = :ID)"),
            d.id);
    executa(t, QStringLiteral("delete from TB_NFVENDA_VINCULO where ID_NFVENDA = :ID"), d.id);

    // Only asks whether at least one receivable is in a group. The group is not changed; the
    // operator is told to deal with it.
    Query g(
        c,
        QStringLiteral("select first 1 1 from TB_CTAREC_AGRUPA_ITENS A join TB_NFV_CTAREC N on N.ID_CTAREC = "
                       "A.ID_CTAREC where N.ID_NFVENDA = :ID"),
        &t);
    g.param(QStringLiteral("ID")).setInteger(d.id);
    g.open();
    if (!g.eof())
        avisos << QStringLiteral(
            "Pelo menos uma contas a receber fazem parte de um agrupamento.\rSe necessário "
            "faça a exclusão da mesma no agrupamento.");
}

// Serials, batches, the mirrored own entry document and the returned items of a purchase.
void desfazDocumentosCompra(Transaction &t, const DocumentoCancelamento &d)
{
    Connection &c = t.connection();
    std::vector<int> seriais;
    {
        Query q(
            c,
            QStringLiteral("select NS.ID_SERIAL from TB_NFC_SERIAL NS join TB_NFC_ITEM I on I.ID_NFCITEM = "
                           "NS.ID_NFCITEM where I.ID_NFCOMPRA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            seriais.push_back(q.field(0).asInteger());
    }
    // Unlike a sale, which frees the serial again, undoing a purchase removes it from stock
    // altogether, since the purchase brought it in. The row that ties it to the purchase goes
    // before the serial.
    for (const int serial : seriais) {
        executa(t, QStringLiteral("delete from TB_NFC_SERIAL where ID_SERIAL = :ID"), serial);
        executa(t, QStringLiteral("delete from TB_EST_SERIAL where ID_SERIAL = :ID"), serial);
    }

    struct Lote
    {
        int item = 0, lote = 0;
        Currency quantidade;
    };
    std::vector<Lote> lotes;
    {
        Query q(c,
                QStringLiteral(
                    "select L.ID_NFCITEM, L.ID_LOTE, coalesce(L.QTD_ENTRADA, 0) from TB_NFC_ITEM_LOTE L "
                    "join TB_NFC_ITEM I on I.ID_NFCITEM = L.ID_NFCITEM where I.ID_NFCOMPRA = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            lotes.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency()});
    }
    // The reverse of the sale's loop: with 10 in the batch and 4 entered by this purchase, 6
    // remain. Deleting by item and batch leaves other items' rows for the same batch alone.
    for (const Lote &l : lotes) {
        Query u(
            c,
            QStringLiteral("update TB_LOTE set QTD_ATUAL = QTD_ATUAL - :QTD_ATUAL where ID_LOTE = :ID_LOTE"),
            &t);
        u.param(QStringLiteral("QTD_ATUAL")).setCurrency(l.quantidade);
        u.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        u.execute();
        Query x(
            c, QStringLiteral("delete from TB_NFC_ITEM_LOTE where ID_NFCITEM = :ITEM and ID_LOTE = :ID_LOTE"),
            &t);
        x.param(QStringLiteral("ITEM")).setInteger(l.item);
        x.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        x.execute();
    }

    // The store's own entry document of this purchase is cancelled with it.
    {
        // The two documents share no id here, so they are paired by number, series and model; a
        // null in any of these pairs with nothing. The coalesce lets a document with a null status
        // be cancelled too, as a plain comparison with null would skip it. Finding no such
        // document is not an error.
        Query q(
            c,
            QStringLiteral("update TB_NFVENDA V set V.STATUS = 'C' where V.ENT_SAI = 0 and "
                           "coalesce(V.STATUS, '') <> 'C' and exists (select 1 from TB_NFCOMPRA C where "
                           "C.ID_NFCOMPRA = :ID and C.NF_NUMERO = V.NF_NUMERO and C.NF_SERIE = V.NF_SERIE "
                           "and C.NF_MODELO = V.NF_MODELO)"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        q.execute();
    }
    // Like the sale's returns, these are reached through the item rows, which must still be there.
    executa(t,
            QStringLiteral("delete from TB_NFC_ITEM_DEVOLUCAO where ID_NFCITEM in (select ID_NFCITEM from "
                           "TB_NFC_ITEM where ID_NFCOMPRA = :ID)"),
            d.id);
}

} // namespace

void DesfazDocumentosCancelamento(Transaction &t, const DocumentoCancelamento &d, QStringList &avisos)
{
    // Only the sale path can add warnings; a purchase leaves the list as it came.
    if (d.venda)
        desfazDocumentosVenda(t, d, avisos);
    else
        desfazDocumentosCompra(t, d);
}

} // namespace tavil::shared::cancelamento
