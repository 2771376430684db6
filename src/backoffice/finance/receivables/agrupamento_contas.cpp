/*
 * Groups several open receivables of one client under a single document with its own dates, amount
 * and portador. A TAgrupamento comes from NovoAgrupamento or LeAgrupamento and is changed in
 * memory by the selection and removal functions. The tables change only in GravaAgrupamento, which
 * does not validate, so ValidaAgrupamento has to be called before it. Two marks carry the pending
 * work to the save: an item with idItem 0 is still to be inserted, and itensRemovidos lists stored
 * rows to delete. The reading functions open their own short read-only transactions, so what they
 * return can be out of date by the time of the save.
 */
#include "backoffice/finance/receivables/agrupamento_contas.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_batches.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::contas {

namespace db = platform::db;
using platform::Currency;

namespace {

// Number 42 gives "90000042": the digit 9, which ValidaAgrupamento demands, and seven zero-filled
// digits. Longer numbers are not cut, so 12345678 gives the nine characters "912345678".
QString documentoDoNumero(qint64 numero)
{
    return QStringLiteral("9") + QString::number(numero).rightJustified(7, QLatin1Char('0'));
}

// An increment of 0 reads the generator without moving it; 1 advances it and returns the new
// value. Firebird generators stand outside transactions, so a number drawn by a save that is
// rolled back is not given again.
qint64 valorGerador(db::Connection &conexao, db::Transaction &t, int incremento)
{
    db::Query q(conexao,
                QStringLiteral("select gen_id(GEN_TB_CTAREC_AGRUPA_ID, %1) from rdb$database").arg(incremento), &t);
    q.open();
    return q.field(0).asInt64();
}

// The group's own row is left out, so a group does not collide with itself. For a group being
// created no row has the new id yet, and the search covers all the stored ones.
bool documentoUsado(db::Connection &conexao, db::Transaction &t, const QString &documento, int idAgrupamento)
{
    db::Query q(conexao,
                QStringLiteral("select 1 from TB_CTAREC_AGRUPA where DOCUMENTO = :DOCUMENTO and ID_RECAGRUPA <> "
                               ":ID"),
                &t);
    q.param(QStringLiteral("DOCUMENTO")).setString(documento);
    q.param(QStringLiteral("ID")).setInteger(idAgrupamento);
    q.open();
    return !q.eof();
}

} // namespace

// Only a forecast: with the generator at 41 it answers "90000042" and reserves nothing. Another
// user may save first, which is why GravaAgrupamento tests the document again.
QString DocumentoPrevistoAgrupamento(db::Connection &conexao)
{
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    return documentoDoNumero(valorGerador(conexao, t, 0) + 1);
}

// The dates start from the database server's current date, the same clock ValidaAgrupamento
// compares with, and not from the workstation's. The due date is ten days later: issued on 25
// March, due on 4 April. The document is the same forecast as in DocumentoPrevistoAgrupamento.
TAgrupamento NovoAgrupamento(db::Connection &conexao)
{
    TAgrupamento g;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, QStringLiteral("select current_date from rdb$database"), &t);
    q.open();
    g.emissao = q.field(0).asDate();
    g.vencimento = g.emissao.addDays(10);
    g.documento = documentoDoNumero(valorGerador(conexao, t, 0) + 1);
    return g;
}

// A receivable counts as open while TIP_RECBTO is null. The result is ordered by due date, with
// the id deciding between equal dates.
std::vector<TContaAgrupada> ContasEmAbertoDoCliente(db::Connection &conexao, int idCliente)
{
    std::vector<TContaAgrupada> contas;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select VCR.ID_CTAREC, VCR.DOCUMENTO, VCR.DT_EMISSAO, VCR.DT_VENCTO, VCR.VLR_CTAREC, "
                               "VCR.NOSSO_NUM from V_CONTAS_RECEBER VCR where VCR.TIP_RECBTO is null and "
                               "VCR.ID_CLIENTE = :CLIENTE order by VCR.DT_VENCTO, VCR.ID_CTAREC"),
                &t);
    q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
    for (q.open(); !q.eof(); q.next()) {
        TContaAgrupada c;
        c.idContaReceber = db::InteiroColuna(q, QStringLiteral("ID_CTAREC"));
        c.documento = db::TextoColuna(q, QStringLiteral("DOCUMENTO"));
        c.emissao = db::DataColuna(q, QStringLiteral("DT_EMISSAO"));
        c.vencimento = db::DataColuna(q, QStringLiteral("DT_VENCTO"));
        c.valor = db::ValorColuna(q, QStringLiteral("VLR_CTAREC"));
        c.nossoNumero = db::TextoColuna(q, QStringLiteral("NOSSO_NUM"));
        contas.push_back(c);
    }
    // Runs after the list has been read to the end, in the same transaction. The original amount
    // stays in valor, so ValorAgrupamento can sum either of the two.
    for (auto &c : contas)
        c.valorAtual = shared::ValorComJuros(t, idCliente, c.vencimento, c.valor);
    return contas;
}

// An unknown id gives back a default TAgrupamento, so callers must look at the result before using
// it. The inner block ends the transaction and its queries before ContasEmAbertoDoCliente opens
// its own. The items come back without nossoNumero, which is not among the columns read.
TAgrupamento LeAgrupamento(db::Connection &conexao, int idAgrupamento)
{
    TAgrupamento g;
    {
        db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
        db::Query q(conexao, QStringLiteral("select CTA.* from TB_CTAREC_AGRUPA CTA where CTA.ID_RECAGRUPA = :ID"),
                    &t);
        q.param(QStringLiteral("ID")).setInteger(idAgrupamento);
        q.open();
        if (q.eof())
            return {};
        g.id = idAgrupamento;
        g.documento = db::TextoColuna(q, QStringLiteral("DOCUMENTO"));
        g.historico = db::TextoColuna(q, QStringLiteral("HISTORICO"));
        g.emissao = db::DataColuna(q, QStringLiteral("DT_EMISSAO"));
        g.vencimento = db::DataColuna(q, QStringLiteral("DT_VENCTO"));
        g.valor = db::ValorColuna(q, QStringLiteral("VLR_CTAREC"));
        g.idPortador = db::InteiroColuna(q, QStringLiteral("ID_PORTADOR"));
        g.idCliente = db::InteiroColuna(q, QStringLiteral("ID_CLIENTE"));
        // The inner join lists an item only if its receivable is found in V_CONTAS_RECEBER.
        // Ordering by the item key keeps the rows in the same sequence at each reading.
        db::Query i(conexao,
                    QStringLiteral("select CTI.ID_RECAGRIT, CTI.ID_CTAREC, VCR.VLR_CTAREC, VCR.DT_EMISSAO, "
                                   "VCR.DT_VENCTO, VCR.DOCUMENTO from TB_CTAREC_AGRUPA_ITENS CTI join "
                                   "V_CONTAS_RECEBER VCR on VCR.ID_CTAREC = CTI.ID_CTAREC where CTI.ID_RECAGRUPA = "
                                   ":ID order by CTI.ID_RECAGRIT"),
                    &t);
        i.param(QStringLiteral("ID")).setInteger(idAgrupamento);
        for (i.open(); !i.eof(); i.next()) {
            TContaAgrupada c;
            c.idItem = db::InteiroColuna(i, QStringLiteral("ID_RECAGRIT"));
            c.idContaReceber = db::InteiroColuna(i, QStringLiteral("ID_CTAREC"));
            c.documento = db::TextoColuna(i, QStringLiteral("DOCUMENTO"));
            c.emissao = db::DataColuna(i, QStringLiteral("DT_EMISSAO"));
            c.vencimento = db::DataColuna(i, QStringLiteral("DT_VENCTO"));
            c.valor = db::ValorColuna(i, QStringLiteral("VLR_CTAREC"));
            g.itens.push_back(c);
        }
    }
    // Each item takes the updated amount of the same open receivable; items no longer open keep 0.
    const auto abertas = ContasEmAbertoDoCliente(conexao, g.idCliente);
    for (auto &item : g.itens)
        for (const auto &a : abertas)
            if (a.idContaReceber == item.idContaReceber)
                item.valorAtual = a.valorAtual;
    return g;
}

// Only a capital "S", with blanks around it ignored, turns interest on; an empty value or a
// lower-case "s" counts as no.
bool ReceberComJuros(db::Connection &conexao, int idFuncionario)
{
    return shared::LeParametro(conexao, QStringLiteral("RECEBER_COM_JUROS"), idFuncionario).trimmed() ==
           QLatin1String("S");
}

// An empty answer means the receivable may be selected. The duplicate test comes first, so a
// receivable already in the group gets that message even if it also has a boleto. nossoNumero must
// be filled, as ContasEmAbertoDoCliente does, for the second test to work.
QString RecusaSelecaoAgrupamento(const TAgrupamento &grupo, const TContaAgrupada &conta)
{
    for (const auto &item : grupo.itens)
        if (item.idContaReceber == conta.idContaReceber)
            return QStringLiteral("Essa conta já encontra-se selecionada.");
    if (!conta.nossoNumero.isEmpty())
        return QStringLiteral("Essa conta tem boleto gerado, não pode ser agrupada.");
    return {};
}

// Checks nothing itself; RecusaSelecaoAgrupamento has to be asked first, or the same receivable
// can enter twice. The item key is reset to 0 so that GravaAgrupamento inserts a new row.
void SelecionaContaAgrupamento(TAgrupamento &grupo, const TContaAgrupada &conta)
{
    TContaAgrupada item = conta;
    item.idItem = 0;
    grupo.itens.push_back(item);
}

// An index outside the list is ignored. A stored item leaves its key in itensRemovidos so the save
// can delete the row; one that was never saved just disappears. The key is read before the erase,
// which invalidates the iterator.
void RemoveItemAgrupamento(TAgrupamento &grupo, int indice)
{
    if (indice < 0 || indice >= static_cast<int>(grupo.itens.size()))
        return;
    const auto it = grupo.itens.begin() + indice;
    if (it->idItem > 0)
        grupo.itensRemovidos.push_back(it->idItem);
    grupo.itens.erase(it);
}

// With items of 100.00 (updated to 103.50) and 50.00 (no longer open, updated amount 0), the sum
// is 150.00 without interest and 103.50 with it. An empty group gives zero.
Currency ValorAgrupamento(const TAgrupamento &grupo, bool comJuros)
{
    Currency soma;
    for (const auto &item : grupo.itens)
        soma += comJuros ? item.valorAtual : item.valor;
    return soma;
}

// Locked means a boleto row marked "S" in INV_TRANSMIT that also has a NOSSO_NUM. idPortador only
// tells whether one is chosen; it is not compared with the boleto. An unsaved group has no id and
// is never locked.
bool PortadorTravadoAgrupamento(db::Connection &conexao, int idAgrupamento, int idPortador)
{
    if (idAgrupamento <= 0 || idPortador <= 0)
        return false;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select INV_TRANSMIT, NOSSO_NUM from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = :ID"),
                &t);
    q.param(QStringLiteral("ID")).setInteger(idAgrupamento);
    q.open();
    // The eof test stands first so that no column is read when the group has no boleto row.
    return !q.eof() && db::TextoColuna(q, QStringLiteral("INV_TRANSMIT")) == QLatin1String("S") && !db::TextoColuna(q, QStringLiteral("NOSSO_NUM")).isEmpty();
}

std::vector<std::pair<int, QString>> PortadoresAgrupamento(db::Connection &conexao)
{
    std::vector<std::pair<int, QString>> r;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select CTP.ID_PORTADOR, CTP.DESCRICAO from TB_CONTA_PORTADOR CTP order by "
                               "CTP.DESCRICAO"),
                &t);
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(db::InteiroColuna(q, QStringLiteral("ID_PORTADOR")), db::TextoColuna(q, QStringLiteral("DESCRICAO")));
    return r;
}

// Stops at the first refusal, and a default result means the group may be saved. The tests that
// need only the group come before those that query the database. The refusals for a missing
// client, amount or portador also carry the field's label; the others leave it empty.
TRecusaAgrupamento ValidaAgrupamento(db::Connection &conexao, const TAgrupamento &grupo)
{
    if (grupo.idCliente <= 0)
        return {QStringLiteral("Campo Cliente deve ser selecionado."), QStringLiteral("Cliente"), false};
    if (!grupo.documento.startsWith(QLatin1Char('9')))
        return {QStringLiteral("O campo documento deve iniciar com a letra 9"), {}, true};
    if (grupo.valor <= Currency())
        return {QStringLiteral("Campo Valor deve ser preenchido."), QStringLiteral("Valor"), false};
    if (grupo.idPortador <= 0)
        return {QStringLiteral("Campo Portador deve ser selecionado."), QStringLiteral("Portador"), false};
    // Equal dates pass. A date that is not valid skips this comparison, and the one with today as
    // well.
    if (grupo.emissao.isValid() && grupo.vencimento.isValid() && grupo.emissao > grupo.vencimento)
        return {QStringLiteral("A data de EMISSÃO não deve ser posterior a data de VENCIMENTO."), {}, true};
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query hoje(conexao, QStringLiteral("select current_date from rdb$database"), &t);
    hoje.open();
    if (grupo.emissao.isValid() && grupo.emissao > hoje.field(0).asDate())
        return {QStringLiteral("A data de EMISSÃO não pode ser posterior a data atual."), {}, true};
    if (grupo.itens.empty())
        return {QStringLiteral("Nenhuma conta selecionada."), {}, true};
    // A receivable may belong to one group only. The group's own id is excluded so that saving it
    // again is not refused; a new group has id 0, and then rows of any stored group count.
    db::Query outro(conexao,
                    QStringLiteral("select 1 from TB_CTAREC_AGRUPA_ITENS where ID_CTAREC = :CTAREC and ID_RECAGRUPA "
                                   "<> :ID"),
                    &t);
    for (const auto &item : grupo.itens) {
        // The one statement is run again for each item, so the previous result is closed before
        // new parameters are set.
        outro.close();
        outro.param(QStringLiteral("CTAREC")).setInteger(item.idContaReceber);
        outro.param(QStringLiteral("ID")).setInteger(grupo.id);
        outro.open();
        if (!outro.eof())
            return {QStringLiteral("Documento já configurado para outro agrupamento: ") + item.documento, {}, true};
    }
    return {};
}

// Everything is written in one transaction and on a copy, so a database error leaves both the
// tables and the caller's grupo as they were. aviso is filled before the commit and therefore only
// holds together with gravado.
TGravacaoAgrupamento GravaAgrupamento(db::Connection &conexao, TAgrupamento &grupo)
{
    TGravacaoAgrupamento r;
    TAgrupamento gravado = grupo;
    db::Transaction t(conexao, db::TransactionOptions::readWrite());
    try {
        // Only a new group draws a number and has its document tested; an existing one keeps its
        // id and document.
        if (gravado.id == 0) {
            gravado.id = static_cast<int>(valorGerador(conexao, t, 1));
            if (documentoUsado(conexao, t, gravado.documento, gravado.id)) {
                // The search starts at the new id. Suppose "90000042" was forecast and another
                // user saved it first: this group draws 43, finds the forecast used and takes
                // "90000043", or "90000044" if that one is taken too.
                qint64 numero = gravado.id;
                while (documentoUsado(conexao, t, documentoDoNumero(numero), gravado.id))
                    ++numero;
                const QString previsto = gravado.documento;
                gravado.documento = documentoDoNumero(numero);
                r.aviso = QStringLiteral("O documento %1 já foi usado por outro agrupamento.\rO agrupamento foi "
                                         "gravado com o documento %2.")
                              .arg(previsto, gravado.documento);
            }
        }
        // Matching on ID_RECAGRUPA lets the same statement insert a new group and update a stored
        // one.
        db::Query g(conexao,
                    QStringLiteral("update or insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, DOCUMENTO, HISTORICO, "
                                   "DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_PORTADOR, ID_CLIENTE) values (:ID_RECAGRUPA, "
                                   ":DOCUMENTO, :HISTORICO, :DT_EMISSAO, :DT_VENCTO, :VLR_CTAREC, :ID_PORTADOR, "
                                   ":ID_CLIENTE) matching (ID_RECAGRUPA)"),
                    &t);
        g.param(QStringLiteral("ID_RECAGRUPA")).setInteger(gravado.id);
        g.param(QStringLiteral("DOCUMENTO")).setString(gravado.documento);
        g.param(QStringLiteral("HISTORICO")).setString(gravado.historico.left(100));
        g.param(QStringLiteral("DT_EMISSAO")).setDate(gravado.emissao);
        g.param(QStringLiteral("DT_VENCTO")).setDate(gravado.vencimento);
        g.param(QStringLiteral("VLR_CTAREC")).setCurrency(gravado.valor);
        g.param(QStringLiteral("ID_PORTADOR")).setInteger(gravado.idPortador);
        g.param(QStringLiteral("ID_CLIENTE")).setInteger(gravado.idCliente);
        g.execute();
        db::Query remove(conexao,
                         QStringLiteral("delete from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRIT = :ITEM and "
                                        "ID_RECAGRUPA = :ID"),
                         &t);
        // The group id in the condition keeps a key from another group from being deleted. A
        // receivable removed and then selected again loses its old row here and gets a new one
        // below.
        for (int item : gravado.itensRemovidos) {
            remove.param(QStringLiteral("ITEM")).setInteger(item);
            remove.param(QStringLiteral("ID")).setInteger(gravado.id);
            remove.execute();
        }
        db::Query insere(conexao,
                         QStringLiteral("insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) "
                                        "values (0, :ID, :CTAREC) returning ID_RECAGRIT"),
                         &t);
        db::Query portador(conexao,
                           QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = :PORTADOR where ID_CTAREC = "
                                          ":CTAREC"),
                           &t);
        // Stored items skip the insert but still get the portador, so changing it on the group
        // reaches all its receivables. Receivables taken out of the group are not touched and keep
        // the portador they have.
        for (auto &item : gravado.itens) {
            if (item.idItem == 0) {
                insere.param(QStringLiteral("ID")).setInteger(gravado.id);
                insere.param(QStringLiteral("CTAREC")).setInteger(item.idContaReceber);
                insere.execute();
                // The key kept is the one returned by the insert, not the 0 sent; with it the next
                // save treats the item as stored.
                item.idItem = insere.field(0).asInteger();
            }
            portador.param(QStringLiteral("PORTADOR")).setInteger(gravado.idPortador);
            portador.param(QStringLiteral("CTAREC")).setInteger(item.idContaReceber);
            portador.execute();
        }
        t.commit();
    } catch (const db::DbError &e) {
        // The error may come from the commit itself, so the transaction is tested before the
        // rollback. The rollback runs ahead of the message, so no locks are held while the user
        // reads it.
        if (t.isActive())
            t.rollback();
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar o agrupamento.\r") + e.message(),
                               platform::MessageKind::Error);
        return r;
    }
    // Reached only after the commit. The caller's group now receives the id, the final document
    // and the item keys, so saving it again updates instead of inserting; the cleared list avoids
    // repeating the deletions.
    gravado.itensRemovidos.clear();
    grupo = gravado;
    r.gravado = true;
    return r;
}

} // namespace tavil::backoffice::contas
