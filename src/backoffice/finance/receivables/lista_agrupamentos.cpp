/*
 * Searches groups of receivables, deletes a group and changes the boleto of a group, with SQL run
 * directly on the connection given. Each function opens its own transaction, read-only for the two
 * queries and read-write for the two changes, and shares no state with the others. The changes
 * catch database errors, roll back and report through their return value, so a caller sees a false
 * or a message and not a DbError from those statements.
 */
#include "backoffice/finance/receivables/lista_agrupamentos.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_batches.h"
#include "platform/db/transaction.h"
#include "shared/routines/references/referential_checks.h"

namespace tavil::backoffice::contas {

namespace db = platform::db;

// Both texts must match for a group to be listed. The test on TBC.NOME works on a left-joined
// column, so a group without a customer row has a null name there and is not returned. A missing
// bearer or boleto does not drop the group, since no condition names those tables.
std::vector<TLinhaAgrupamento> PesquisaAgrupamentos(db::Connection &conexao, const QString &documento,
                                                    const QString &cliente)
{
    std::vector<TLinhaAgrupamento> r;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select CTA.*, TBC.NOME as NOMECLIENTE, CTP.DESCRICAO as DESCPORTADOR, CTB.NOSSO_NUM, "
                               "CTB.CODIGO_BARRAS, CTB.LINHA_DIGITAVEL "
                               "from TB_CTAREC_AGRUPA CTA left join TB_CLIENTE TBC on TBC.ID_CLIENTE = CTA.ID_CLIENTE "
                               "left join TB_CONTA_PORTADOR CTP on CTP.ID_PORTADOR = CTA.ID_PORTADOR left join "
                               "TB_CTAREC_AGRUPA_BOLETO CTB on CTB.ID_RECAGRUPA = CTA.ID_RECAGRUPA where "
                               "CTA.DOCUMENTO containing :DOCUMENTO and TBC.NOME containing :CLIENTE order by "
                               "CTA.ID_RECAGRUPA desc"),
                &t);
    // In Firebird "containing" looks for the text anywhere in the column and ignores case, so "12"
    // finds "A-0123".
    q.param(QStringLiteral("DOCUMENTO")).setString(documento.trimmed().toUpper());
    q.param(QStringLiteral("CLIENTE")).setString(cliente.trimmed().toUpper());
    for (q.open(); !q.eof(); q.next()) {
        TLinhaAgrupamento l;
        // Columns are read by name because CTA.* takes its order from the table. NOMECLIENTE and
        // DESCPORTADOR are aliases from the select and must change together with it.
        l.id = db::InteiroColuna(q, QStringLiteral("ID_RECAGRUPA"));
        l.documento = db::TextoColuna(q, QStringLiteral("DOCUMENTO"));
        l.historico = db::TextoColuna(q, QStringLiteral("HISTORICO"));
        l.valor = db::ValorColuna(q, QStringLiteral("VLR_CTAREC"));
        l.emissao = db::DataColuna(q, QStringLiteral("DT_EMISSAO"));
        l.vencimento = db::DataColuna(q, QStringLiteral("DT_VENCTO"));
        l.idCliente = db::InteiroColuna(q, QStringLiteral("ID_CLIENTE"));
        l.cliente = db::TextoColuna(q, QStringLiteral("NOMECLIENTE"));
        l.portador = db::TextoColuna(q, QStringLiteral("DESCPORTADOR"));
        l.nossoNumero = db::TextoColuna(q, QStringLiteral("NOSSO_NUM"));
        l.codigoBarras = db::TextoColuna(q, QStringLiteral("CODIGO_BARRAS"));
        l.linhaDigitavel = db::TextoColuna(q, QStringLiteral("LINHA_DIGITAVEL"));
        r.push_back(l);
    }
    return r;
}

bool ClienteInativoAgrupamento(db::Connection &conexao, int idCliente)
{
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, QStringLiteral("select TBC.STATUS from TB_CLIENTE TBC where TBC.ID_CLIENTE = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    // A customer that is not found counts as not inactive, as does any status other than "I".
    return !q.eof() && db::TextoColuna(q, QStringLiteral("STATUS")) == QLatin1String("I");
}

// False covers both a refusal because of a boleto row and a failed statement; the result alone
// does not tell them apart. The number of rows deleted is not looked at, so an id without a group
// still gives true.
bool ExcluiAgrupamento(db::Connection &conexao, int idAgrupamento)
{
    // Asked before the transaction is opened, so a refusal has nothing to roll back.
    if (shared::TemLancamentos(QStringLiteral("TB_CTAREC_AGRUPA_BOLETO"),
                               QStringLiteral("Tabela de boletos do agrupamento"), QStringLiteral("ID_RECAGRUPA"),
                               QString::number(idAgrupamento), true))
        return false;
    db::Transaction t(conexao, db::TransactionOptions::readWrite());
    try {
        // Items go before their group, the order that a foreign key from item to group would
        // demand. Both deletes run in the same transaction, so a failure in the second also brings
        // the items back.
        for (const char *sql : {"delete from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRUPA = :ID",
                                "delete from TB_CTAREC_AGRUPA where ID_RECAGRUPA = :ID"}) {
            db::Query q(conexao, QString::fromLatin1(sql), &t);
            q.param(QStringLiteral("ID")).setInteger(idAgrupamento);
            q.execute();
        }
        t.commit();
        return true;
    } catch (const db::DbError &) {
        // The error may come from the commit itself, so the rollback depends on the transaction
        // still being active.
        if (t.isActive())
            t.rollback();
        return false;
    }
}

// INV_TRANSMIT decides what is allowed. With "S" a resend sets it to "R" and a withdrawal is
// refused; with "N" a withdrawal deletes the row and a resend is refused. Any other value, such as
// the "R" left by an earlier resend, allows both. `documento` only goes into the message.
QString AlteraBoletoAgrupado(db::Connection &conexao, int idAgrupamento, const QString &documento, bool reenviar)
{
    const QString acao = reenviar ? QStringLiteral("reenviar") : QStringLiteral("cancelar");
    bool semBoleto = false;
    bool recusado = false;
    db::Transaction t(conexao, db::TransactionOptions::readWrite());
    try {
        db::Query q(conexao,
                    QStringLiteral("select ID_RECAGRUPA, INV_TRANSMIT from TB_CTAREC_AGRUPA_BOLETO where "
                                   "ID_RECAGRUPA = :ID"),
                    &t);
        q.param(QStringLiteral("ID")).setInteger(idAgrupamento);
        q.open();
        if (q.eof()) {
            semBoleto = true;
        } else {
            const QString situacao = db::TextoColuna(q, QStringLiteral("INV_TRANSMIT"));
            recusado = reenviar ? situacao == QLatin1String("N") : situacao == QLatin1String("S");
        }
        // The reading is finished before the same row is updated or deleted through a second
        // query.
        q.close();
        if (!semBoleto && !recusado) {
            db::Query altera(conexao,
                             reenviar ? QStringLiteral("update TB_CTAREC_AGRUPA_BOLETO set INV_TRANSMIT = 'R' where "
                                                       "ID_RECAGRUPA = :ID")
                                      : QStringLiteral("delete from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = :ID"),
                             &t);
            altera.param(QStringLiteral("ID")).setInteger(idAgrupamento);
            altera.execute();
        }
        // Also reached when nothing was changed; the commit then just ends the transaction before
        // the message is built.
        t.commit();
    } catch (const db::DbError &) {
        if (t.isActive())
            t.rollback();
        return QStringLiteral("Não foi possível ") + acao + QStringLiteral(" o boleto.");
    }
    if (!semBoleto && !recusado)
        return QStringLiteral("Dados gravados com sucesso.");
    QString mensagem = QStringLiteral("Boleto não foi ") +
                       (reenviar ? QStringLiteral("reenviado") : QStringLiteral("cancelado")) +
                       QStringLiteral(".\r\r\nDocumento: ") + documento + QStringLiteral("\r\n");
    // A missing row is tested first because `recusado` stays false in that case; the reason below
    // assumes that a boleto exists.
    if (semBoleto)
        return mensagem + QStringLiteral("Motivo: Não possue boleto gerado.");
    return mensagem + QStringLiteral("Motivo: Boleto ") +
           (reenviar ? QStringLiteral("ainda não enviado em remessa") : QStringLiteral("já transmitido")) +
           QStringLiteral(".");
}

} // namespace tavil::backoffice::contas
