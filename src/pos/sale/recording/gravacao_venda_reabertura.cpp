/*
 * Removes the earlier recording of a reopened sale so that it can be recorded again under the same
 * sale row. SubstituiGravacaoReaberta locks the sale, compares it with the snapshot that
 * RetratoVendaGravada produces, and only then clears the rows of each item, followed by those of
 * the sale. Every statement runs in the caller's transaction, with no commit or rollback here, so
 * the deletions and what the caller writes next stand or fall together. Refusals are raised as
 * EGravacaoVenda with a message for the operator. The deletion order matters, since many ids can
 * be found only through rows that are themselves deleted.
 */
#include "pos/sale/recording/gravacao_venda_reabertura.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <QStringList>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/creditos_da_venda.h"

namespace tavil::pos {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

// Returns the first column of the result and leaves out nulls. The whole result is read before
// returning, so a caller can delete from the same table while it walks the ids.
std::vector<qint64> TPassosVenda::ids(const QString &sql, qint64 id)
{
    Query q(m_c, sql, &m_t);
    q.param(QStringLiteral("ID")).setInteger(id);
    std::vector<qint64> r;
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull())
            r.push_back(q.field(0).asInt64());
    return r;
}

// Binds each name and value pair as an integer parameter, so the SQL text must contain every name
// passed.
void TPassosVenda::executa(const QString &sql, std::initializer_list<std::pair<const char *, qint64>> ids)
{
    Query q(m_c, sql, &m_t);
    for (const auto &[nome, valor] : ids)
        q.param(QString::fromLatin1(nome)).setInteger(valor);
    q.execute();
}

namespace {

using TPassos = TPassosVenda;

// One recorded line: its serials and lots back in stock, its rows deleted.
void ApagaLinha(TPassos &p, qint64 item)
{
    // Serials are released before the deletions below, because TB_NFV_SERIAL is among the tables
    // cleared and is what ties them to the item.
    for (const qint64 s :
         p.ids(QStringLiteral("select ID_SERIAL from TB_NFV_SERIAL where ID_NFVITEM = :ID"), item))
        p.executa(QStringLiteral("update TB_EST_SERIAL set STATUS = 'A' where ID_SERIAL = :ID_SERIAL"),
                  {{"ID_SERIAL", s}});
    {
        // The lots and quantities are collected first and the stock is updated afterwards, so no
        // update runs while this result is still being read.
        Query q(p.conexao(),
                QStringLiteral("select ID_LOTE, QTIDADE from TB_NFV_LOTE where ID_NFVITEM = :ID"),
                &p.transacao());
        q.param(QStringLiteral("ID")).setInteger(item);
        std::vector<std::pair<qint64, platform::Currency>> lotes;
        for (q.open(); !q.eof(); q.next())
            lotes.emplace_back(q.field(0).asInt64(), q.field(1).asCurrency());
        for (const auto &[idLote, qtd] : lotes) {
            // The quantity is added inside the statement instead of being read and written back: a
            // lot at 7 from which this item took 3 returns to 10.
            Query u(p.conexao(),
                    QStringLiteral(
                        "update TB_LOTE set QTD_ATUAL = QTD_ATUAL + :QTD_ATUAL where ID_LOTE = :ID_LOTE"),
                    &p.transacao());
            u.param(QStringLiteral("QTD_ATUAL")).setCurrency(qtd);
            u.param(QStringLiteral("ID_LOTE")).setInteger(idLote);
            u.execute();
        }
    }
    // A table name cannot be a bound parameter, so the names come from this fixed list and only
    // the item id is bound. A new table that hangs on the item id has to be added here, or its
    // rows stay behind.
    for (const char *tabela :
         {"TB_NFV_ITEM_ST", "TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_COFINS", "TB_NFV_ITEM_PIS", "TB_NFV_ITEM_ISS",
          "TB_NFV_ITEM_COMISSAO", "TB_NFV_SERIAL", "TB_PED_VENDA_NFVENDA", "TB_NFV_ITEM_OBSERV",
          "TB_OS_NFVENDA", "TB_NFV_ITEM_ICMS_PARTILHA", "TB_NFV_ITEM_PRCATACADO", "TB_NFV_LOTE",
          "TB_NFV_ITEM_LOCAIS", "TB_NFV_ITEM_FCP"})
        p.executa(QStringLiteral("delete from %1 where ID_NFVITEM = :ID").arg(QLatin1String(tabela)),
                  {{"ID", item}});
    // This table holds the item's id in NUM_DOCTO, so the document kind is needed as well to leave
    // rows of other kinds alone.
    p.executa(
        QStringLiteral("delete from TB_PREVENDA_ITEM_IMPORTADO where NUM_DOCTO = :ID and DOCUMENTO = 'N'"),
        {{"ID", item}});
}

// The sale's own rows but the sale row and its items' rows.
void ApagaRegistrosDaVenda(TPassos &p, qint64 n)
{
    // Deletes the items themselves, so ApagaLinha must already have run for each of them: it
    // reaches serials, lots and detail rows through the item's id.
    for (const char *tabela : {"TB_NFV_ITEM", "TB_NFE", "TB_SAT"})
        p.executa(QStringLiteral("delete from %1 where ID_NFVENDA = :ID").arg(QLatin1String(tabela)),
                  {{"ID", n}});
    // Payments: card brands of card payments, the register rows and the validator's links.
    Query pg(
        p.conexao(),
        QStringLiteral("select ID_NUMPAG, ID_FMANFCE from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID"),
        &p.transacao());
    pg.param(QStringLiteral("ID")).setInteger(n);
    std::vector<std::pair<qint64, int>> pagamentos;
    // A payment without a form is read as 0 and so skips the card brand deletion, but its register
    // row and validator link are still handled.
    for (pg.open(); !pg.eof(); pg.next())
        pagamentos.emplace_back(pg.field(0).asInt64(), pg.field(1).isNull() ? 0 : pg.field(1).asInteger());
    for (const auto &[numPag, forma] : pagamentos) {
        if (forma == 3 || forma == 4)
            p.executa(QStringLiteral("delete from TB_NFCE_BANDEIRA where ID_NUMPAG = :ID"), {{"ID", numPag}});
        p.executa(QStringLiteral("delete from TB_A2_PAF where ID_NUMPAG_NFCE = :ID"), {{"ID", numPag}});
        // The validator's row is kept and only its link is cleared. The new recording can then
        // link it again, since its update by local id accepts only rows whose ID_NUMPAG is null.
        p.executa(QStringLiteral("update TB_VFPE set ID_NUMPAG = null where ID_NUMPAG = :ID"),
                  {{"ID", numPag}});
    }
    for (const char *tabela : {"TB_NFVENDA_NOME", "TB_PDV_VENDA", "TB_NFV_CMPL"})
        p.executa(QStringLiteral("delete from %1 where ID_NFVENDA = :ID").arg(QLatin1String(tabela)),
                  {{"ID", n}});
    // Receivables with their movements.
    const std::vector<qint64> receber =
        p.ids(QStringLiteral("select ID_CTAREC from TB_NFV_CTAREC where ID_NFVENDA = :ID"), n);
    p.executa(QStringLiteral("delete from TB_NFV_CTAREC where ID_NFVENDA = :ID"), {{"ID", n}});
    std::vector<qint64> movimentos;
    for (const qint64 r : receber) {
        // The movement ids are kept for the same reason: the link rows go first, then the daily
        // movements they named, and the receivables last.
        for (const qint64 m :
             p.ids(QStringLiteral("select ID_MOVTO from TB_CTAREC_MOVTO where ID_CTAREC = :ID"), r))
            movimentos.push_back(m);
        p.executa(QStringLiteral("delete from TB_CTAREC_MOVTO where ID_CTAREC = :ID"), {{"ID", r}});
    }
    for (const qint64 m : movimentos)
        p.executa(QStringLiteral("delete from TB_MOVDIARIO where ID_MOVTO = :ID"), {{"ID", m}});
    for (const qint64 r : receber)
        p.executa(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CTAREC = :ID"), {{"ID", r}});
    // The payments leave only now, after the brand, register and validator rows that refer to them
    // have been dealt with.
    p.executa(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID"), {{"ID", n}});
    // The direct sale's cash movements.
    for (const qint64 direta :
         p.ids(QStringLiteral("select ID_PDV_VENDA_DIRETA from TB_PDV_VENDA_DIRETA where ID_NFVENDA = :ID"),
               n)) {
        // A direct sale can have several cash movements. They are read in full first; then each
        // link row is deleted before its daily movement, and the direct sale's row goes after all
        // of them.
        Query m(p.conexao(),
                QStringLiteral("select ID_PDV_MOV_DIRETA, ID_MOVTO from TB_PDV_VENDA_DIRETA_MOVDIARIO where "
                               "ID_PDV_VENDA_DIRETA = :ID"),
                &p.transacao());
        m.param(QStringLiteral("ID")).setInteger(direta);
        std::vector<std::pair<qint64, qint64>> linhas;
        for (m.open(); !m.eof(); m.next())
            linhas.emplace_back(m.field(0).asInt64(), m.field(1).isNull() ? 0 : m.field(1).asInt64());
        for (const auto &[idMov, idMovto] : linhas) {
            p.executa(
                QStringLiteral("delete from TB_PDV_VENDA_DIRETA_MOVDIARIO where ID_PDV_MOV_DIRETA = :ID"),
                {{"ID", idMov}});
            p.executa(QStringLiteral("delete from TB_MOVDIARIO where ID_MOVTO = :ID"), {{"ID", idMovto}});
        }
        p.executa(QStringLiteral("delete from TB_PDV_VENDA_DIRETA where ID_PDV_VENDA_DIRETA = :ID"),
                  {{"ID", direta}});
    }
    // The change kept in a wallet and its store credit.
    for (const qint64 m :
         p.ids(QStringLiteral("select tm.ID_MOVTO from TB_NFVENDA_TROCO_SIMPLES_MOVTO tm join "
                              "TB_NFVENDA_TROCO_SIMPLES ts on ts.ID_TROCO = tm.ID_TROCO where "
                              "ts.ID_NFVENDA = :ID"),
               n)) {
        // The link row goes before the movement it names. TB_NFVENDA_TROCO_SIMPLES is cleared only
        // after this loop, because the join above finds the movements through it.
        p.executa(QStringLiteral("delete from TB_NFVENDA_TROCO_SIMPLES_MOVTO where ID_MOVTO = :ID"),
                  {{"ID", m}});
        p.executa(QStringLiteral("delete from TB_MOVDIARIO where ID_MOVTO = :ID"), {{"ID", m}});
    }
    p.executa(QStringLiteral("delete from TB_NFVENDA_TROCO_SIMPLES where ID_NFVENDA = :ID"), {{"ID", n}});
    // The change kept as the customer's store credit leaves with the earlier recording: the balance is read
    // under the lock of the customer's row, as where the credit is spent, and a change the customer spent
    // meanwhile refuses the recording, so the credit never goes below zero.
    const QString usado = shared::TrocoCreditoDaVendaUsado(p.transacao(), n, true, QStringLiteral("[n]"));
    // An empty text means the credit can be removed. Otherwise the text is the message of the
    // refusal, and the caller has to roll back, because the deletions above have already run in
    // its transaction.
    if (!usado.isEmpty())
        throw EGravacaoVenda(usado);
    p.executa(QStringLiteral("delete from TB_CRED_CLI where ID_NFVENDA_TROCO = :ID"), {{"ID", n}});
}

} // namespace

// Turns the recorded state into one text that can be compared for equality. Fields are joined with
// commas, rows with semicolons and queries with bars: items 10 and 11, payment 5, no TB_NFE row
// and no TB_SAT row give "10;11|5||0". The fixed row order keeps an unchanged sale's text
// identical between two calls.
QString RetratoVendaGravada(Connection &conexao, Transaction &t, int idNFVenda)
{
    // A sale recorded again gets new payment ids from the generator, so listing ids is enough to
    // notice it. The status and protocol of TB_NFE are included because they can change while the
    // row's id stays the same.
    const QStringList consultas = {
        QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"),
        QStringLiteral(
            "select ID_NUMPAG from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = :ID order by ID_NUMPAG"),
        QStringLiteral(
            "select ID_REGISTRO, ID_NFE, STATUS, PROTOCOLO from TB_NFE where ID_NFVENDA = :ID order by "
            "ID_REGISTRO"),
        QStringLiteral("select count(*) from TB_SAT where ID_NFVENDA = :ID"),
    };
    QStringList partes;
    for (const QString &sql : consultas) {
        Query q(conexao, sql, &t);
        q.param(QStringLiteral("ID")).setInteger(idNFVenda);
        QStringList linhas;
        for (q.open(); !q.eof(); q.next()) {
            QStringList campos;
            // Null is written as a dash, so it differs from an empty text.
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << (q.field(i).isNull() ? QStringLiteral("-") : q.field(i).asString().trimmed());
            linhas << campos.join(QLatin1Char(','));
        }
        partes << linhas.join(QLatin1Char(';'));
    }
    return partes.join(QLatin1Char('|'));
}

// Expects the snapshot taken when the sale was reopened and leaves the sale row in place with its
// dependent rows gone. On an exception the caller must roll the transaction back; nothing is
// undone here.
void SubstituiGravacaoReaberta(Connection &conexao, Transaction &t, const TVendaReaberta &venda)
{
    const int n = venda.idNFVenda;
    {
        // The sale row held until the recording ends: a second station recording it meanwhile waits, then
        // fails.
        Query trava(conexao,
                    QStringLiteral("select ID_NFVENDA from TB_NFVENDA where ID_NFVENDA = :ID with lock"), &t);
        trava.param(QStringLiteral("ID")).setInteger(n);
        // Opening the query and testing for a row is what takes the lock. It belongs to the
        // transaction and not to the query, so it outlasts this block.
        trava.open();
        if (trava.eof())
            throw EGravacaoVenda(
                QStringLiteral("A venda %1 não foi encontrada para ser gravada novamente.").arg(n));
    }
    // The comparison is made once the sale row is locked, so another station that also takes this
    // lock cannot record the sale between the check and the deletions.
    if (RetratoVendaGravada(conexao, t, n) != venda.retrato)
        throw EGravacaoVenda(
            QStringLiteral("A venda %1 foi alterada em outra estação depois de reaberta nesta.[n]"
                           "Cancele esta venda e reabra-a para alterá-la.")
                .arg(n));
    TPassos p(conexao, t);
    // The item rows go one item at a time and before the sale's own rows, because the next step
    // deletes the items that this list is read from.
    for (const qint64 item : p.ids(
             QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"),
             n))
        ApagaLinha(p, item);
    ApagaRegistrosDaVenda(p, n);
}

} // namespace tavil::pos
