/*
 * Saves bank movements and keeps the daily ledger in step with them. An ordinary save completes
 * the history text, writes the bank row, posts two opposite daily rows and links both to it;
 * through those links a later change finds the postings it has to reverse. A transfer writes two
 * bank rows with one daily row each. The sign of the value decides the direction: above zero is
 * money in, and the letters of bank and ledger rows follow from it. Of the refusals to change a
 * movement, the save repeats just the one for a cleared row, so the caller checks the type letters
 * beforehand.
 */
#include "backoffice/finance/bank/bank_movements.h"

#include "platform/core/datetime.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/bank_account_list.h"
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

const QString kDiarioNaoGravado = QStringLiteral("O sistema não gravou o lançamento no movimento diário");

// A refusal met while saving: the user's messages are in `mensagens`.
struct Recusa
{
    // Shown one by one after a refused save; GravaTransferencia also joins them with blanks into
    // its audit text.
    QStringList mensagens;
};

QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Answers 0 for an unknown account and then leaves `descricao` untouched. The description is
// optional because only the ordinary save adds it to a ledger history.
int contaPlanoDoBanco(Connection &conexao, Transaction &t, int idConta, QString *descricao = nullptr)
{
    Query q(conexao, QStringLiteral("select ID_CTAPLA, DESCRICAO from TB_BANCO_CTA where ID_CONTA = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    if (q.eof())
        return 0;
    if (descricao)
        *descricao = q.field(1).asString().trimmed();
    return q.field(0).asInteger();
}

// One daily row linked to the bank row; a refusal of the ceiling ends the save.
void lancaDiario(Connection &conexao, Transaction &t, int idContaPlano, const QString &historico,
                 const QString &tipo, Currency valor, const QDate &dataReal, int idMovimentoBanco)
{
    // The ledger takes the amount without sign, as `tipo` already tells the side. The history is
    // cut to 40 characters here, against 100 in the bank row: a history of 30 followed by a dash
    // leaves 9 for the bank's description.
    const int id = shared::InsereMovimentoDiario(conexao, idContaPlano, HoraDoServidor(conexao, &t),
                                                 TDateTime(), historico.left(40).trimmed(), tipo, valor.abs(),
                                                 -1, dataTexto(dataReal), &t);
    // Without this throw the bank row could be committed with one of its postings absent.
    if (id == 0)
        throw Recusa{{kDiarioNaoGravado}};
    VinculaMovimentoBanco(conexao, t, id, idMovimentoBanco);
}

// Writes (insert or full update) one bank row; answers its key.
int gravaLinha(Connection &conexao, Transaction &t, const TMovimentoBancario &m, int idConta,
               int idContaDestino, const QString &historico, Currency valor, const QString &tipoLancamento,
               bool novo)
{
    // Taken from the server, so a station with a wrong clock does not date the movement.
    const QDate hoje = DataDoServidor(conexao, &t);
    // A new row draws its key before the insert, since the caller needs it for the ledger links.
    // With `novo` set, any key already in `m` is ignored; GravaTransferencia relies on this when
    // it passes a changed movement as the model for two new rows.
    const int id = novo ? shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BANCO_CTA_MOVTO_ID"), 1)
                        : m.idMovimento;
    // Both statements use the same parameter names, so the one block of bindings below serves
    // either; a column added to one has to be added to the other.
    Query q(
        conexao,
        novo ? QStringLiteral(
                   "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, DT_MOVTO, DT_PREDATA, DT_COMPENS, HISTORICO, "
                   "VALOR, ID_CONTA, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO, DT_REC_PAGTO) values (:ID, "
                   ":DT_MOVTO, "
                   ":DT_PREDATA, :DT_COMPENS, :HISTORICO, :VALOR, :ID_CONTA, :TIP_MOVTO, :ID_CTA_DEST, "
                   ":TIPO_LACTO, :DT_REC_PAGTO)")
             : QStringLiteral(
                   "update TB_BANCO_CTA_MOVTO set DT_MOVTO = :DT_MOVTO, DT_PREDATA = :DT_PREDATA, DT_COMPENS "
                   "= "
                   ":DT_COMPENS, HISTORICO = :HISTORICO, VALOR = :VALOR, ID_CONTA = :ID_CONTA, TIP_MOVTO = "
                   ":TIP_MOVTO, ID_CTA_DEST = :ID_CTA_DEST, TIPO_LACTO = :TIPO_LACTO, DT_REC_PAGTO = "
                   ":DT_REC_PAGTO where ID_MOVBCO = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("DT_MOVTO")).setDate(m.emissao.isValid() ? m.emissao : hoje);
    q.param(QStringLiteral("DT_PREDATA")).setDate(m.preDatada.isValid() ? m.preDatada : hoje);
    q.param(QStringLiteral("DT_COMPENS")).setDate(m.compensacao);
    q.param(QStringLiteral("HISTORICO")).setString(historico.left(100).trimmed());
    q.param(QStringLiteral("VALOR")).setCurrency(valor);
    q.param(QStringLiteral("ID_CONTA")).setInteger(idConta);
    // Derived from the sign rather than from `m.tipoMovimento`, so letter and value cannot
    // disagree: 80.00 gives "C", -80.00 gives "D", and zero falls to "D".
    q.param(QStringLiteral("TIP_MOVTO"))
        .setString(valor > Currency() ? QStringLiteral("C") : QStringLiteral("D"));
    q.param(QStringLiteral("ID_CTA_DEST")).setInteger(idContaDestino);
    q.param(QStringLiteral("TIPO_LACTO")).setString(tipoLancamento);
    q.param(QStringLiteral("DT_REC_PAGTO"))
        .setDate(m.recebimentoPagamento.isValid() ? m.recebimentoPagamento : hoje);
    q.execute();
    return id;
}

// Reverses every daily row linked to the bank row and drops those links (the rows and their reversals stay
// in the ledger, netting zero).
void estornaDiarios(Connection &conexao, Transaction &t, int idMovimentoBanco)
{
    // The keys are gathered and the query closed first, because the reversals that follow work in
    // the same transaction and add to the ledger while the list is being walked.
    QList<int> diarios;
    Query q(conexao,
            QStringLiteral("select ID_MOVTO from TB_BANCO_MOVDIARIO where ID_MOVBCO = :ID order by ID_MOVTO"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idMovimentoBanco);
    for (q.open(); !q.eof(); q.next())
        diarios << q.field(0).asInteger();
    q.close();
    // One refused reversal ends the save; the rollback then also restores the daily rows reversed
    // earlier in this loop.
    for (const int d : diarios)
        if (!shared::EstornaMovimentoDiario(conexao, d, &t))
            throw Recusa{{kDiarioNaoGravado}};
    // With the old links kept, the next change would find the same daily rows again and reverse
    // them a second time.
    Query apaga(conexao, QStringLiteral("delete from TB_BANCO_MOVDIARIO where ID_MOVBCO = :ID"), &t);
    apaga.param(QStringLiteral("ID")).setInteger(idMovimentoBanco);
    apaga.execute();
}

// Decides whether the ledger has to be posted anew. Issue, pre-dated and clearing dates are left
// out, so changing only those updates the bank row and leaves the postings alone. The new history
// is cut and trimmed as gravaLinha stores it; otherwise a long text would look changed at every
// save.
bool mudouLancamento(const TMovimentoBancario &antes, int idConta, int idContaDestino,
                     const QString &historico, Currency valor, const QDate &dataReal)
{
    return antes.idConta != idConta || antes.idContaDestino != idContaDestino || antes.valor != valor ||
           antes.historico.trimmed() != historico.left(100).trimmed() ||
           antes.recebimentoPagamento != dataReal;
}

// Only the text is turned to upper case, so the words must be given in upper case already. They
// are read as UTF-8 because some carry accents.
bool contem(const QString &texto, std::initializer_list<const char *> palavras)
{
    const QString alto = texto.toUpper();
    for (const char *p : palavras)
        if (alto.contains(QString::fromUtf8(p)))
            return true;
    return false;
}

} // namespace

// Inverse of TipoMovimentoDoLancamento for the four letters C, D, T and S. The return after the
// switch serves a value outside the enumeration.
QString TipoLancamentoDoMovimento(TTipoMovimento tipo)
{
    switch (tipo) {
    case TTipoMovimento::Cheque:
        return QStringLiteral("C");
    case TTipoMovimento::Deposito:
        return QStringLiteral("D");
    case TTipoMovimento::Transferencia:
        return QStringLiteral("T");
    case TTipoMovimento::Saque:
        return QStringLiteral("S");
    }
    return QStringLiteral("C");
}

// Every letter but D, T and S becomes a cheque, so "E", "P" and "R" do as well and do not survive
// a conversion there and back.
TTipoMovimento TipoMovimentoDoLancamento(const QString &tipoLancamento)
{
    if (tipoLancamento == QLatin1String("D"))
        return TTipoMovimento::Deposito;
    if (tipoLancamento == QLatin1String("T"))
        return TTipoMovimento::Transferencia;
    if (tipoLancamento == QLatin1String("S"))
        return TTipoMovimento::Saque;
    return TTipoMovimento::Cheque;
}

// Ignores the sign that was typed: a cheque or withdrawal of 50.00 or -50.00 gives -50.00, a
// deposit of either gives 50.00. For a transfer the result is positive, and GravaTransferencia
// sets the sign of each leg itself.
Currency ValorDoMovimento(TTipoMovimento tipo, Currency valor)
{
    return tipo == TTipoMovimento::Cheque || tipo == TTipoMovimento::Saque ? -valor.abs() : valor.abs();
}

// The prefix is added only when the kind is not named anywhere in the text, whatever the case:
// "Aluguel" becomes "Cheque Aluguel", while "Pagto cheque 12" stays. A stored history therefore
// does not gain a second prefix when it is saved again.
QString HistoricoComPrefixo(TTipoMovimento tipo, const QString &historico)
{
    switch (tipo) {
    case TTipoMovimento::Cheque:
        return contem(historico, {"CHEQUE"}) ? historico : QStringLiteral("Cheque ") + historico;
    case TTipoMovimento::Deposito:
        return contem(historico, {"DEPÓSITO", "DEPOSITO", "DEP."}) ? historico
                                                                   : QStringLiteral("Depósito ") + historico;
    case TTipoMovimento::Transferencia:
        return contem(historico, {"TRANSFERÊNCIA", "TRANSFERENCIA", "TRANSF."})
                   ? historico
                   : QStringLiteral("Transferência ") + historico;
    case TTipoMovimento::Saque:
        return contem(historico, {"SAQUE"}) ? historico : QStringLiteral("Saque ") + historico;
    }
    return historico;
}

// The amount just has to differ from zero, since money out is negative. A history of blanks counts
// as empty.
bool CamposPreenchidos(const TMovimentoBancario &m)
{
    return m.idConta > 0 && !m.historico.trimmed().isEmpty() && m.valor != Currency() &&
           m.idContaDestino != 0;
}

// The type is tested before the clearing, so a cleared receipt is refused as a receipt. Letters
// are compared exactly and have to arrive trimmed, as CarregaMovimentoBancario delivers them.
QString RecusaAlteracaoMovimento(const QString &tipoLancamento, bool compensado)
{
    if (tipoLancamento == QLatin1String("E"))
        return QStringLiteral("Este lançamento é um estorno e não pode ser alterado.");
    if (tipoLancamento == QLatin1String("P"))
        return QStringLiteral("Este lançamento é um débito de pagamento e não pode ser alterado.");
    if (tipoLancamento == QLatin1String("R"))
        return QStringLiteral("Este lançamento é um crédito de recebimento e não pode ser alterado.");
    if (compensado)
        return QStringLiteral("Este lançamento já foi compensado e não pode ser alterado.");
    return {};
}

// Nothing is returned for an unknown key. Texts are trimmed here because the comparisons elsewhere
// are exact, among them those on the type letter.
std::optional<TMovimentoBancario> CarregaMovimentoBancario(Connection &conexao, int idMovimento)
{
    Query q(conexao,
            QStringLiteral("select ID_MOVBCO, ID_CONTA, DT_MOVTO, DT_PREDATA, DT_COMPENS, DT_REC_PAGTO, "
                           "HISTORICO, VALOR, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO from TB_BANCO_CTA_MOVTO "
                           "where ID_MOVBCO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idMovimento);
    q.open();
    if (q.eof())
        return std::nullopt;
    TMovimentoBancario m;
    m.idMovimento = q.field(0).asInteger();
    m.idConta = q.field(1).asInteger();
    m.emissao = q.field(2).asDate();
    m.preDatada = q.field(3).asDate();
    m.compensacao = q.field(4).asDate();
    m.recebimentoPagamento = q.field(5).asDate();
    m.historico = q.field(6).asString().trimmed();
    m.valor = q.field(7).asCurrency();
    m.tipoMovimento = q.field(8).asString().trimmed();
    m.idContaDestino = q.field(9).asInteger();
    m.tipoLancamento = q.field(10).asString().trimmed();
    return m;
}

// Gives the key of the row to open for a change. Any kind but a transfer is its own row; 0 means
// that there is nothing to open.
int MovimentoEditado(Connection &conexao, int idMovimento)
{
    const auto m = CarregaMovimentoBancario(conexao, idMovimento);
    if (!m)
        return 0;
    if (m->tipoLancamento != QLatin1String("T"))
        return m->idMovimento;
    Query q(conexao,
            QStringLiteral("select first 1 ID_MOVBCO from TB_BANCO_CTA_MOVTO where TIP_MOVTO = 'D' and "
                           "TIPO_LACTO = 'T' and HISTORICO = :H and abs(VALOR) = :V order by ID_MOVBCO"));
    q.param(QStringLiteral("H")).setString(m->historico);
    q.param(QStringLiteral("V")).setCurrency(m->valor.abs());
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

std::vector<TContaOferecida> ContasContrapartida(Connection &conexao)
{
    // A missing status counts as active. The length keeps only the detailed accounts:
    // "1.01.01.02." has 11 characters and drops out, "1.01.01.02.01" has 13 and stays.
    Query q(conexao,
            QStringLiteral("select ID_CTAPLA, COD_CONTA, DESCRICAO from TB_PLANO_CONTAS where "
                           "coalesce(STATUS, 'A') = 'A' and char_length(trim(COD_CONTA)) >= 13 order by "
                           "COD_CONTA"));
    std::vector<TContaOferecida> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
    return r;
}

// Fills the same structure as ContasContrapartida, but the second value is the id of the chart
// account as text, not its code, and is empty when the account has none.
std::vector<TContaOferecida> ContasBancariasAtivas(Connection &conexao)
{
    using F = shared::TFiltroContasBancarias;
    std::vector<TContaOferecida> r;
    for (const shared::TContaBancariaLida &c : shared::LeContasBancarias(
             conexao, {.situacao = F::Situacao::AtivasOuSemSituacao, .ordem = F::Ordem::Descricao}))
        r.push_back(
            {c.id, c.idContaPlano ? QString::number(c.idContaPlano) : QString(), c.descricao.trimmed()});
    return r;
}

// Runs in the caller's transaction, so link, bank row and daily row are kept or lost together.
// estornaDiarios finds the postings of a movement through these rows alone.
void VinculaMovimentoBanco(Connection &conexao, Transaction &t, int idMovimentoDiario, int idMovimentoBanco)
{
    Query q(conexao,
            QStringLiteral("insert into TB_BANCO_MOVDIARIO (ID_MOVTO, ID_MOVBCO) values (:MOVTO, :MOVBCO)"),
            &t);
    q.param(QStringLiteral("MOVTO")).setInteger(idMovimentoDiario);
    q.param(QStringLiteral("MOVBCO")).setInteger(idMovimentoBanco);
    q.execute();
}

// The system table rdb$database holds exactly one row, which is why the result is read without
// testing for the end.
QDate DataDoServidor(Connection &conexao, Transaction *transacao)
{
    Query q(conexao, QStringLiteral("select current_date from rdb$database"), transacao);
    q.open();
    return q.field(0).asDate();
}

// The time as text is like "14:35:20.1234"; its first five characters give "14:35".
QString HoraDoServidor(Connection &conexao, Transaction *transacao)
{
    Query q(conexao,
            QStringLiteral("select substring(cast(current_time as varchar(13)) from 1 for 5) from "
                           "rdb$database"),
            transacao);
    q.open();
    return q.field(0).asString();
}

// `valor` must come with its sign, as ValorDoMovimento gives it, because row letter and ledger
// sides are derived from it. The value, accounts and type inside `movimento` are not used for
// writing; the parameters are.
TGravacaoMovimento GravaMovimentoBancario(Connection &conexao, const TMovimentoBancario &movimento,
                                          int idConta, int idContaDestino, const QString &tipoLancamento,
                                          Currency valor)
{
    TGravacaoMovimento r;
    const TTipoMovimento tipo = TipoMovimentoDoLancamento(tipoLancamento);
    // Cut after the prefix is added: 97 characters plus the 7 of "Cheque " make 104, and the last
    // 4 are lost. The comparison with the stored row and both postings use this final text.
    const QString historico = HistoricoComPrefixo(tipo, movimento.historico.trimmed()).left(100).trimmed();
    shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
    Transaction t(conexao);
    try {
        QString descricaoBanco;
        const int contaPlano = contaPlanoDoBanco(conexao, t, idConta, &descricaoBanco);
        const bool novo = movimento.idMovimento == 0;
        // A new movement is always posted; a changed one only if something the ledger shows is
        // different.
        bool lanca = novo;
        if (!novo) {
            const auto antes = CarregaMovimentoBancario(conexao, movimento.idMovimento);
            if (antes && antes->compensacao.isValid())
                throw Recusa{{RecusaAlteracaoMovimento(QString(), true)}};
            // The same default as in gravaLinha, so the comparison uses the date that will be
            // stored.
            const QDate dataReal = movimento.recebimentoPagamento.isValid() ? movimento.recebimentoPagamento
                                                                            : DataDoServidor(conexao, &t);
            lanca = !antes || mudouLancamento(*antes, idConta, idContaDestino, historico, valor, dataReal);
            // Has to come before the new postings: estornaDiarios takes every row linked to the
            // movement and would reverse the fresh ones too.
            if (lanca)
                estornaDiarios(conexao, t, movimento.idMovimento);
        }
        const int id = gravaLinha(conexao, t, movimento, idConta, idContaDestino, historico, valor,
                                  tipoLancamento, novo);
        if (lanca) {
            const QDate dataReal = movimento.recebimentoPagamento.isValid() ? movimento.recebimentoPagamento
                                                                            : DataDoServidor(conexao, &t);
            const bool credito = valor > Currency();
            // The bank's chart account comes first, the counterpart second, on opposite sides. A
            // deposit of 80.00 debits the bank and credits the counterpart; a cheque of -80.00
            // credits the bank and debits the counterpart. Both carry the same amount, so the pair
            // balances.
            lancaDiario(conexao, t, contaPlano, historico,
                        credito ? QStringLiteral("D") : QStringLiteral("C"), valor, dataReal, id);
            lancaDiario(conexao, t, idContaDestino, historico + QLatin1Char('-') + descricaoBanco,
                        credito ? QStringLiteral("C") : QStringLiteral("D"), valor, dataReal, id);
        }
        t.commit();
        r.gravado = true;
        r.movimentos << id;
        r.mensagens << kDadosGravados;
    } catch (const Recusa &recusa) {
        // A refusal puts its own messages before the general one; a database error gives the
        // general one alone.
        t.rollback();
        r.mensagens = recusa.mensagens;
        r.mensagens << kNaoGravou;
    } catch (const DbError &) {
        t.rollback();
        r.mensagens << kNaoGravou;
    }
    return r;
}

// Both legs are inserted afresh even for a change: the old transfer is reversed and a new one
// written, so the keys in the result differ from `idDebitoAlterado`.
TGravacaoMovimento GravaTransferencia(Connection &conexao, const TMovimentoBancario &movimento,
                                      int contaOrigem, int contaDestino, Currency valor, int idDebitoAlterado,
                                      qint16 idFuncionario, const QString &build)
{
    TGravacaoMovimento r;
    const QString historico =
        HistoricoComPrefixo(TTipoMovimento::Transferencia, movimento.historico.trimmed()).left(100).trimmed();
    QString erro;
    shared::TMensagensAoSair avisos; // what the postings say, once the transaction ended
    Transaction t(conexao);
    try {
        if (contaOrigem == contaDestino)
            throw Recusa{{QStringLiteral("Não permite fazer transferência para o mesmo banco.")}};
        // In the same transaction as the new legs, so if one of them fails the old transfer comes
        // back as it was.
        if (idDebitoAlterado > 0) {
            Query estorno(conexao, QStringLiteral("execute procedure SP_ESTORNO_TRANSFERENCIA(:ID)"), &t);
            estorno.param(QStringLiteral("ID")).setInteger(idDebitoAlterado);
            estorno.execute();
        }
        const int planoOrigem = contaPlanoDoBanco(conexao, t, contaOrigem);
        const int planoDestino = contaPlanoDoBanco(conexao, t, contaDestino);
        const QDate dataReal = movimento.recebimentoPagamento.isValid() ? movimento.recebimentoPagamento
                                                                        : DataDoServidor(conexao, &t);
        // The date is fixed once in a copy, so both legs and their daily rows share it even if
        // midnight passes between the two writes.
        TMovimentoBancario linha = movimento;
        linha.recebimentoPagamento = dataReal;
        // Each leg names the chart account of the other bank as its counterpart. For 200.00 from A
        // to B, A's row holds -200.00 and B's chart account is debited; B's row holds 200.00 and
        // A's chart account is credited.
        const int debito = gravaLinha(conexao, t, linha, contaOrigem, planoDestino, historico, -valor.abs(),
                                      QStringLiteral("T"), true);
        lancaDiario(conexao, t, planoDestino, historico, QStringLiteral("D"), valor, dataReal, debito);
        const int credito = gravaLinha(conexao, t, linha, contaDestino, planoOrigem, historico, valor.abs(),
                                       QStringLiteral("T"), true);
        lancaDiario(conexao, t, planoOrigem, historico, QStringLiteral("C"), valor, dataReal, credito);
        t.commit();
        r.gravado = true;
        // The debit leg comes first in the result, then the credit leg.
        r.movimentos << debito << credito;
        r.mensagens << kDadosGravados;
        return r;
    } catch (const Recusa &recusa) {
        // A transfer to the same bank ends here too, so it is audited like any other refusal.
        t.rollback();
        r.mensagens = recusa.mensagens;
        erro = recusa.mensagens.join(QLatin1Char(' '));
    } catch (const DbError &e) {
        t.rollback();
        // The database's own text goes only to the audit; the user sees the general message below.
        erro = e.message();
    }
    r.mensagens << QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado.");
    // Reached only after a failure, because success returns inside the try block. Written once the
    // rollback is done, so the record is not undone along with the transfer.
    shared::RegistraAuditoria(conexao, QStringLiteral("Transferência bancária: ") + erro, build,
                              shared::kAuditoriaErro, idFuncionario, true);
    return r;
}

} // namespace tavil::backoffice
