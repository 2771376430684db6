/*
 * Undoes a bank movement without deleting it: the original row stays and a mirror row cancels it,
 * in the bank and in the daily ledger. The refusal check works on a movement already loaded and on
 * the configured document accounts, while the reversal reads the row again under a lock and
 * decides on that reading. From there a transfer goes to a stored procedure and another kind is
 * mirrored step by step. Helpers report trouble by throwing, so the single try block ends in a
 * commit or in a rollback with a message for the user.
 */
#include "backoffice/finance/bank/bank_movement_reversal.h"

#include "platform/core/datetime.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Thrown to leave the reversal at once from any depth; the catch in EstornaMovimentoBancario rolls
// back and hands the text to the caller unchanged.
struct Falha
{
    QString mensagem;
};

// Reads within the reversal's own transaction; 0 stands for an account that is not found.
int contaPlanoDoBanco(Connection &conexao, Transaction &t, int idConta)
{
    Query q(conexao, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// One daily row of the reversal, linked to the counter-movement.
void lancaDiario(Connection &conexao, Transaction &t, int contaPlano, const QString &historico,
                 const char *tipo, Currency valor, int idContra, const QString &hora, const QString &falha)
{
    const int id = shared::InsereMovimentoDiario(conexao, contaPlano, hora, TDateTime(), historico,
                                                 QLatin1String(tipo), valor, -1, QString(), &t);
    // A key of 0 means no daily row was written. Going on would leave the ledger with one side of
    // the pair, so the throw undoes the whole reversal.
    if (id == 0)
        throw Falha{falha};
    VinculaMovimentoBanco(conexao, t, id, idContra);
}

} // namespace

// Works on the loaded values alone, without the database. The document accounts are examined only
// here, since EstornaMovimentoBancario receives none of them; a caller has to ask this first.
QString RecusaEstornoMovimento(const TMovimentoBancario &m, const TContasDocumentos &contas)
{
    const QString tipo = m.tipoLancamento.trimmed();
    if (tipo == QLatin1String("E"))
        return QStringLiteral("Este lançamento é um estorno e não pode ser estornado novamente.");
    if (m.compensacao.isValid())
        return QStringLiteral("Este lançamento já foi compensado e não pode ser estornado.");
    // A receipt's credit or a payment's debit against receivables, payables or an advance belongs to the
    // document that settled them (a receipt, a sale or purchase settled at sight, a renegotiation, an
    // advance): it is reversed only through that document.
    if (tipo != QLatin1String("R") && tipo != QLatin1String("P"))
        return {};
    // An account that is not configured stays 0, and the test for above zero keeps it from
    // matching a movement whose counterpart is 0 too.
    const auto contra = [&m](int conta) { return conta > 0 && m.idContaDestino == conta; };
    if (contra(contas.receber) || contra(contas.adiantamentoCliente))
        return QStringLiteral(
            "Este lançamento tem vínculo com uma conta. Estorne-o no módulo CONTAS A RECEBER.");
    if (contra(contas.pagar) || contra(contas.adiantamentoFornecedor))
        return QStringLiteral(
            "Este lançamento tem vínculo com uma conta. Estorne-o no módulo CONTAS A PAGAR.");
    return {};
}

// An unknown movement also gives an empty text, so an empty answer does not prove that the
// movement exists.
QString MovimentoJaEstornado(Connection &conexao, Transaction *t, int idMovimento)
{
    Query q(
        conexao,
        QStringLiteral("select M.ID_MOVBCO_ESTORNO, E.DT_REC_PAGTO from TB_BANCO_CTA_MOVTO M left join "
                       "TB_BANCO_CTA_MOVTO E on E.ID_MOVBCO = M.ID_MOVBCO_ESTORNO where M.ID_MOVBCO = :ID"),
        t);
    q.param(QStringLiteral("ID")).setInteger(idMovimento);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return {};
    return QStringLiteral("Este lançamento já foi estornado pelo lançamento nº %1 de %2.")
        .arg(q.field(0).asInteger())
        .arg(q.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEstornoMovimento EstornaMovimentoBancario(Connection &conexao, int idMovimento)
{
    TEstornoMovimento r;
    // Declared before the transaction because C++ destroys locals in reverse order: `t` goes
    // first, then this object.
    shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
    Transaction t(conexao);
    try {
        // "with lock" holds the row until the commit or rollback, so two stations cannot both find
        // it unreversed and write two counter-movements.
        Query le(conexao,
                 QStringLiteral(
                     "select DT_MOVTO, DT_PREDATA, DT_COMPENS, HISTORICO, VALOR, ID_CONTA, ID_CTA_DEST, "
                     "TIPO_LACTO, ID_MOVBCO_ESTORNO from TB_BANCO_CTA_MOVTO where ID_MOVBCO = :ID with lock"),
                 &t);
        le.param(QStringLiteral("ID")).setInteger(idMovimento);
        le.open();
        if (le.eof())
            throw Falha{kNaoGravou};
        const QDate movimento = le.field(0).asDate();
        const QDate preDatada = le.field(1).asDate();
        const QDate compensacao = le.field(2).isNull() ? QDate() : le.field(2).asDate();
        const QString historicoOriginal = le.field(3).asString();
        const Currency valor = le.field(4).asCurrency();
        const int conta = le.field(5).asInteger();
        const int destino = le.field(6).asInteger();
        const QString tipo = le.field(7).asString().trimmed();
        const bool jaEstornado = !le.field(8).isNull();
        le.close();
        // checked again on the locked row: another station (or the daily movement's reversal of its pair) may
        // have reversed or cleared it meanwhile
        if (jaEstornado)
            throw Falha{MovimentoJaEstornado(conexao, &t, idMovimento)};
        // Tested before the transfer branch, so a cleared transfer is refused as well.
        if (tipo == QLatin1String("E") || compensacao.isValid())
            throw Falha{kNaoGravou};
        // `idContra` keeps its 0 on this path, as the procedure gives back no key here.
        if (tipo == QLatin1String("T")) {
            Query estorno(conexao, QStringLiteral("execute procedure SP_ESTORNO_TRANSFERENCIA(:ID)"), &t);
            estorno.param(QStringLiteral("ID")).setInteger(idMovimento);
            estorno.execute();
        } else {
            Query marca(
                conexao,
                QStringLiteral("update TB_BANCO_CTA_MOVTO set TIPO_LACTO = 'E' where ID_MOVBCO = :ID"), &t);
            marca.param(QStringLiteral("ID")).setInteger(idMovimento);
            marca.execute();
            const QDate hoje = DataDoServidor(conexao, &t);
            // the cheques a deposit or a return carried go back where they were before it
            shared::EstornaChequesDoMovimento(t, idMovimento, hoje);
            // With a valid date the prefix takes 22 characters, which leaves 78 of the 100 for the
            // original history; the rest is cut.
            const QString historico =
                (QStringLiteral("Estorno de ") + movimento.toString(QStringLiteral("dd/MM/yyyy")) +
                 QLatin1Char('-') + historicoOriginal)
                    .trimmed()
                    .left(100);
            // The sign of the stored value tells the direction, and zero counts as money out. A
            // cheque of -50.00 gets a counter-movement of +50.00 with letter "C"; a deposit of
            // 50.00 gets -50.00 with "D".
            const bool saiu = valor <= Currency();
            const Currency absoluto = valor.abs();
            const int planoBanco = contaPlanoDoBanco(conexao, t, conta);
            const QString hora = HoraDoServidor(conexao, &t);
            r.idContra = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BANCO_CTA_MOVTO_ID"), 1);
            // The counter-movement repeats the original's issue and pre-dated dates, so both fall
            // on the same days, but it starts uncleared and carries today as its receipt or
            // payment date.
            Query contra(
                conexao,
                QStringLiteral(
                    "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, DT_MOVTO, DT_PREDATA, DT_COMPENS, "
                    "HISTORICO, VALOR, ID_CONTA, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO, DT_REC_PAGTO) values "
                    "(:ID, :DT_MOVTO, :DT_PREDATA, null, :HISTORICO, :VALOR, :ID_CONTA, :TIP_MOVTO, "
                    ":ID_CTA_DEST, 'E', :DT_REC_PAGTO)"),
                &t);
            contra.param(QStringLiteral("ID")).setInteger(r.idContra);
            contra.param(QStringLiteral("DT_MOVTO")).setDate(movimento);
            contra.param(QStringLiteral("DT_PREDATA")).setDate(preDatada);
            contra.param(QStringLiteral("HISTORICO")).setString(historico);
            contra.param(QStringLiteral("VALOR")).setCurrency(saiu ? absoluto : -absoluto);
            contra.param(QStringLiteral("ID_CONTA")).setInteger(conta);
            contra.param(QStringLiteral("TIP_MOVTO"))
                .setString(saiu ? QStringLiteral("C") : QStringLiteral("D"));
            contra.param(QStringLiteral("ID_CTA_DEST")).setInteger(destino);
            contra.param(QStringLiteral("DT_REC_PAGTO")).setDate(hoje);
            contra.execute();
            // Mirrors the postings made by GravaMovimentoBancario. A cheque of -50.00 credited the
            // bank's chart account and debited the counterpart; here the counterpart is credited
            // and the bank debited with 50.00, and both accounts net to zero.
            const int credito = saiu ? destino : planoBanco;
            const int debito = saiu ? planoBanco : destino;
            lancaDiario(conexao, t, credito, historico, "C", absoluto, r.idContra, hora,
                        QStringLiteral("O sistema não gravou o lançamento no movimento diário"));
            lancaDiario(conexao, t, debito, historico, "D", absoluto, r.idContra, hora,
                        QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
            // Fills the column that is read under the lock at the start, which is what makes a
            // second attempt stop with the message naming this reversal.
            Query liga(
                conexao,
                QStringLiteral("update TB_BANCO_CTA_MOVTO set ID_MOVBCO_ESTORNO = :E where ID_MOVBCO = :ID"),
                &t);
            liga.param(QStringLiteral("E")).setInteger(r.idContra);
            liga.param(QStringLiteral("ID")).setInteger(idMovimento);
            liga.execute();
        }
        // The result is filled after the commit, so a commit that fails with a database error does
        // not report a reversal.
        t.commit();
        r.estornado = true;
        r.mensagem = kRegistroEstornado;
    } catch (const Falha &f) {
        // The key may have been drawn before the failure, yet its row is gone with the rollback;
        // resetting it keeps the caller from using a movement that does not exist. The same holds
        // for the two handlers below.
        t.rollback();
        r.idContra = 0;
        r.mensagem = f.mensagem;
    } catch (const shared::ERecusaCheque &e) {
        t.rollback();
        r.idContra = 0;
        r.mensagem = e.mensagem;
    } catch (const DbError &) {
        t.rollback();
        r.idContra = 0;
        r.mensagem = kNaoGravou;
    }
    return r;
}

} // namespace tavil::backoffice
