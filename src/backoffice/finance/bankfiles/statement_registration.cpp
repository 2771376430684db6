/*
 * Turns marked statement entries into bank movements and daily entries within one transaction. An
 * ordinary entry writes one movement and two daily entries; a transfer writes a movement in each
 * account, each with one daily entry. The refusal check is meant to pass first, since the
 * registration doesn't repeat its tests. Failures travel as exceptions, FalhaEscrita for a refused
 * daily entry and DbError for the database: inside a transfer they undo its save point, elsewhere
 * the whole transaction. Entries are flagged only after the commit.
 */
#include "backoffice/finance/bankfiles/statement_registration.h"

#include <optional>

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kFaltaPreencher = QStringLiteral("Falta preencher o(s) campo(s) Tipo Lacto e/ou Conta "
                                               "origem/destino em um ou mais registros marcados. Por "
                                               "favor, verifique.");

// A write refused on the way (the daily-movement routine said no): the registration or the transfer fails.
struct FalhaEscrita
{
};

// Compares whole descriptions, case included, and takes the first match. Only the searched text is
// trimmed, not the one in the list.
std::optional<int> ContaDoPlano(const std::vector<TContaOferecida> &plano, const QString &descricao)
{
    for (const TContaOferecida &c : plano)
        if (c.descricao == descricao.trimmed())
            return c.id;
    return std::nullopt;
}

// Runs a query with one parameter and gives the first column of its first row, or 0 without a row;
// the callers read 0 as "none". Text is bound as a string and anything else as an integer. The
// transaction may be null, as the refusal check passes it.
int Inteiro(Connection &conexao, Transaction *t, const QString &sql, const QString &nome,
            const QVariant &valor)
{
    Query q(conexao, sql, t);
    if (valor.userType() == QMetaType::QString)
        q.param(nome).setString(valor.toString());
    else
        q.param(nome).setInteger(valor.toLongLong());
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// Looks in the table, not in the offered list; when several rows share the description, one of
// them is taken with no order asked for.
int PlanoPorDescricao(Connection &conexao, Transaction *t, const QString &descricao)
{
    return Inteiro(
        conexao, t,
        QStringLiteral("select first 1 ID_CTAPLA from TB_PLANO_CONTAS where DESCRICAO = :DESCRICAO"),
        QStringLiteral("DESCRICAO"), descricao.trimmed());
}

int BancoDaConta(Connection &conexao, Transaction *t, int idConta)
{
    return Inteiro(conexao, t, QStringLiteral("select ID_BANCO from TB_BANCO_CTA where ID_CONTA = :ID"),
                   QStringLiteral("ID"), idConta);
}

// Goes from a chart entry to the bank of the account tied to it. 0 means that no bank account uses
// this chart entry, which is how the refusal check recognises a transfer to something other than a
// bank account.
int BancoDoPlano(Connection &conexao, Transaction *t, int idPlano)
{
    return Inteiro(conexao, t,
                   QStringLiteral("select first 1 ID_BANCO from TB_BANCO_CTA where ID_CTAPLA = :ID"),
                   QStringLiteral("ID"), idPlano);
}

// The same path as BancoDoPlano, but giving the account: the mirror movement is written under an
// account, while the check compares banks.
int ContaDoPlanoBancario(Connection &conexao, Transaction *t, int idPlano)
{
    return Inteiro(conexao, t,
                   QStringLiteral("select first 1 ID_CONTA from TB_BANCO_CTA where ID_CTAPLA = :ID"),
                   QStringLiteral("ID"), idPlano);
}

// The values that vary between movement rows. The callers fill it by position, so the order of the
// fields must not change without changing every braced list below.
struct TLinhaMovimento
{
    QDate data;
    QString historico;
    Currency valor;
    int idConta = 0;
    // "D" is money leaving the account and "C" money coming in. tipoLancamento uses the same
    // letters with another meaning: there "D" is a deposit and "C" a cheque.
    QString tipoMovimento;
    // A chart entry, unlike idConta, which is a bank account; the mirror leg gets the chart entry
    // of the account being reconciled here.
    int idContaDestino = 0;
    QString tipoLancamento;
    QDate recebimentoPagamento; // only the mirror leg of a transfer
};

// The id is drawn before the insert because the daily entries need it for their link. A generator
// isn't undone by a rollback, so gaps in ID_MOVBCO are normal.
int InsereMovimento(Connection &conexao, Transaction &t, const TLinhaMovimento &l)
{
    Query gen(conexao, QStringLiteral("select gen_id(GEN_TB_BANCO_CTA_MOVTO_ID, 1) from rdb$database"), &t);
    gen.open();
    const int id = gen.field(0).asInteger();
    // One flag decides the extra column, its placeholder and the binding further down; the three
    // have to agree or the statement and its parameters no longer fit.
    const bool espelho = l.recebimentoPagamento.isValid();
    Query q(conexao,
            QStringLiteral(
                "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, DT_MOVTO, DT_PREDATA, DT_COMPENS, HISTORICO, "
                "VALOR, ID_CONTA, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO%1)  values (:ID_MOVBCO, :DT_MOVTO, "
                ":DT_PREDATA, :DT_COMPENS, :HISTORICO, :VALOR, :ID_CONTA, :TIP_MOVTO, :ID_CTA_DEST, "
                ":TIPO_LACTO%2 )")
                .arg(espelho ? QStringLiteral(", DT_REC_PAGTO") : QString(),
                     espelho ? QStringLiteral(", :DT_REC_PAGTO") : QString()),
            &t);
    q.param(QStringLiteral("ID_MOVBCO")).setInteger(id);
    q.param(QStringLiteral("DT_MOVTO")).setDate(l.data);
    q.param(QStringLiteral("DT_PREDATA")).setDate(l.data);
    // Starts without a clearing date, because the matching pairs an entry only with a movement
    // that has none.
    q.param(QStringLiteral("DT_COMPENS")).setNull();
    // Cut first and trimmed after, so a cut that falls behind a space leaves no trailing blank.
    q.param(QStringLiteral("HISTORICO")).setString(l.historico.left(100).trimmed());
    q.param(QStringLiteral("VALOR")).setCurrency(l.valor);
    q.param(QStringLiteral("ID_CONTA")).setInteger(l.idConta);
    q.param(QStringLiteral("TIP_MOVTO")).setString(l.tipoMovimento);
    q.param(QStringLiteral("ID_CTA_DEST")).setInteger(l.idContaDestino);
    q.param(QStringLiteral("TIPO_LACTO")).setString(l.tipoLancamento);
    if (espelho)
        q.param(QStringLiteral("DT_REC_PAGTO")).setDate(l.recebimentoPagamento);
    q.execute();
    return id;
}

// A daily entry linked to the bank movement; a refusal (0) fails the write.
void LancaDiario(Connection &conexao, Transaction &t, int idPlano, const QString &tipo, Currency valor,
                 const QString &historico, int idMovimentoBanco)
{
    // The daily entry carries the server's day and hour, read in the same transaction, not the
    // posting day of the statement.
    const QDate hoje = DataDoServidor(conexao, &t);
    // The amount goes in without its sign and `tipo` alone tells the direction: -80.00 with "C" is
    // posted as 80.00 on the credit side.
    const int id = shared::InsereMovimentoDiario(
        conexao, idPlano, HoraDoServidor(conexao, &t), platform::TDateTime::fromDate(hoje),
        historico.left(40).trimmed(), tipo, valor.abs(), -1, hoje.toString(QStringLiteral("dd/MM/yyyy")), &t);
    if (id == 0)
        throw FalhaEscrita{};
    VinculaMovimentoBanco(conexao, t, id, idMovimentoBanco);
}

// Finds the words anywhere in the text, inside longer words too. Only the description is put in
// capitals, so the words must be passed in capitals, with accented and plain spellings listed
// separately.
bool TemPalavra(const QString &descricao, std::initializer_list<const char *> palavras)
{
    const QString maiusculas = descricao.toUpper();
    for (const char *p : palavras)
        if (maiusculas.contains(QString::fromUtf8(p)))
            return true;
    return false;
}

// The line that names an unregistered transfer in the closing message: day, memo and signed
// amount.
QString Identificacao(const TLancamentoImportado &l)
{
    return QStringLiteral("%1 - %2 - R$ %3")
        .arg(l.Data.toString(QStringLiteral("dd/MM/yyyy")), l.Descricao.trimmed(),
             platform::FormatFloat(QStringLiteral(",0.00"), l.Valor));
}

// Meant for the catch blocks: a DbError raised by the rollback itself is swallowed, so the caller
// can still return its messages.
void desfaz(Transaction &t)
{
    try {
        if (t.isActive())
            t.rollback();
    } catch (const DbError &) {
        // the transaction ends with its connection
    }
}

} // namespace

// "PAGTO LUZ" of kind "S" becomes "Saque PAGTO LUZ", while "Saque caixa" stays as it is because
// the word is found regardless of case. An unknown kind leaves the text alone. The length isn't
// limited here; the writers cut to 100 and 40 characters.
QString HistoricoCadastroExtrato(const QString &descricao, const QString &tipo)
{
    if (tipo == QLatin1String("C"))
        return TemPalavra(descricao, {"CHEQUE"}) ? descricao : QStringLiteral("Cheque ") + descricao;
    if (tipo == QLatin1String("D"))
        return TemPalavra(descricao, {"DEPÓSITO", "DEPOSITO", "DEP."})
                   ? descricao
                   : QStringLiteral("Depósito ") + descricao;
    if (tipo == QLatin1String("S"))
        return TemPalavra(descricao, {"SAQUE"}) ? descricao : QStringLiteral("Saque ") + descricao;
    if (tipo == QLatin1String("T"))
        return TemPalavra(descricao, {"TRANSFERÊNCIA", "TRANSFERENCIA", "TRANSF."})
                   ? descricao
                   : QStringLiteral("Transferência ") + descricao;
    return descricao;
}

QString RecusaCadastroExtrato(Connection &conexao, int idConta,
                              const std::vector<TLancamentoImportado> &lancamentos,
                              const std::vector<int> &visiveis, const std::vector<TContaOferecida> &plano)
{
    // Walks the same index list as the registration, so a marked entry that isn't shown neither
    // blocks the others nor gets registered.
    for (const int i : visiveis) {
        const TLancamentoImportado &l = lancamentos.at(size_t(i));
        if (!l.X)
            continue;
        if (l.CTA_DEST.trimmed().isEmpty() || l.Tipo_Lcto.trimmed().isEmpty() ||
            !ContaDoPlano(plano, l.CTA_DEST))
            return kFaltaPreencher;
        // Banks are compared, not accounts: two different accounts of one bank are refused as
        // well.
        if (l.Tipo_Lcto == QLatin1String("T")) {
            const int destino = PlanoPorDescricao(conexao, nullptr, l.CTA_DEST);
            const int bancoDestino = BancoDoPlano(conexao, nullptr, destino);
            if (bancoDestino == BancoDaConta(conexao, nullptr, idConta))
                return QStringLiteral(
                    "A tranferência não pode ser feita para o mesmo banco. Por favor verifique a "
                    "Conta de Destino nos lançamentos com tipo Tranferência.");
            if (bancoDestino == 0)
                return QStringLiteral("É necessário selecionar uma conta bancária cadastrada no campo Conta "
                                      "Destino, quando o Tipo de Lançamento for Transferência.");
            // A transfer may go either way, so the sign test below doesn't apply to it.
            continue;
        }
        // With 50.00 only "D" passes, and with -50.00 "D" is refused. A zero amount meets neither
        // condition and passes with any kind.
        if ((l.Valor > Currency() && l.Tipo_Lcto != QLatin1String("D")) ||
            (l.Valor < Currency() && l.Tipo_Lcto == QLatin1String("D")))
            return QStringLiteral(
                "Um ou mais lançamentos contém dados inconsistentes:\r\rPara Depósitos o valor "
                "deve ser positivo. \rPara Saques e Cheques o valor deve ser negativo. \r\rPor "
                "favor verifique.");
    }
    return {};
}

TResultadoCadastroExtrato CadastraLancamentosExtrato(Connection &conexao, const TContaBancaria &conta,
                                                     std::vector<TLancamentoImportado> &lancamentos,
                                                     const std::vector<int> &visiveis,
                                                     const std::vector<TContaOferecida> &plano)
{
    TResultadoCadastroExtrato r;
    // Indexes written so far. The entries themselves are flagged from this list after the commit,
    // so a rollback leaves no entry marked as registered.
    std::vector<int> feitos;
    // What the postings refuse on the way (an amount above the ceiling) is told once the transaction ended.
    shared::TMensagensAoSair mensagens;
    // Must stay declared after `mensagens`: locals are destroyed in reverse order, so the
    // transaction ends before the held messages are released.
    Transaction t(conexao);
    try {
        int ponto = 0;
        for (const int i : visiveis) {
            const TLancamentoImportado &l = lancamentos.at(size_t(i));
            if (!l.X || l.Cadastrado)
                continue;
            const QString historico = HistoricoCadastroExtrato(l.Descricao, l.Tipo_Lcto);
            if (l.Tipo_Lcto != QLatin1String("T")) {
                // The 0 is reached only if the refusal check didn't run first, as that check
                // demands a counterpart from the same list.
                const int contrapartida = ContaDoPlano(plano, l.CTA_DEST).value_or(0);
                // -80.00 gives a movement "D" of -80.00, a daily "C" of 80.00 on the account's
                // chart entry and a daily "D" of 80.00 on the counterpart. For 80.00 all three
                // letters flip. Zero counts as outgoing here.
                const bool saida = l.Valor <= Currency();
                const int id = InsereMovimento(conexao, t,
                                               {l.Data, historico, l.Valor, conta.idConta,
                                                saida ? QStringLiteral("D") : QStringLiteral("C"),
                                                contrapartida, l.Tipo_Lcto, QDate()});
                LancaDiario(conexao, t, conta.idContaPlano, saida ? QStringLiteral("C") : QStringLiteral("D"),
                            l.Valor, historico, id);
                LancaDiario(conexao, t, contrapartida, saida ? QStringLiteral("D") : QStringLiteral("C"),
                            l.Valor, historico + QLatin1Char('-') + conta.descricao, id);
                feitos.push_back(i);
                continue;
            }
            // CadastraTransferencia: a save point of its own
            const QString nome = QStringLiteral("TRANSF_%1").arg(++ponto);
            // The counter gives each transfer attempted its own save point name within the
            // transaction.
            t.setSavepoint(nome);
            try {
                const int destino = PlanoPorDescricao(conexao, &t, l.CTA_DEST);
                // Zero counts as incoming for a transfer, unlike in the ordinary entry above.
                const bool entrada = l.Valor >= Currency();
                // A transfer of -200.00 writes "D" -200.00 in this account and "C" 200.00 in the
                // destination. The daily entries are "D" 200.00 on the destination's chart entry
                // and "C" 200.00 on this account's, each linked to its own leg.
                const int id =
                    InsereMovimento(conexao, t,
                                    {l.Data, historico, entrada ? l.Valor : -l.Valor.abs(), conta.idConta,
                                     entrada ? QStringLiteral("C") : QStringLiteral("D"), destino,
                                     QStringLiteral("T"), QDate()});
                LancaDiario(conexao, t, PlanoPorDescricao(conexao, &t, l.CTA_DEST),
                            entrada ? QStringLiteral("C") : QStringLiteral("D"), l.Valor, historico, id);
                const int contaDestino = ContaDoPlanoBancario(conexao, &t, destino);
                // The mirror leg: opposite sign and letter, this account's chart entry as the
                // counterpart, and the server's day as DT_REC_PAGTO, which the first leg leaves
                // out.
                const int espelho =
                    InsereMovimento(conexao, t,
                                    {l.Data, historico, entrada ? -l.Valor.abs() : l.Valor.abs(),
                                     contaDestino, entrada ? QStringLiteral("D") : QStringLiteral("C"),
                                     conta.idContaPlano, QStringLiteral("T"), DataDoServidor(conexao, &t)});
                LancaDiario(conexao, t, conta.idContaPlano,
                            entrada ? QStringLiteral("D") : QStringLiteral("C"), l.Valor, historico, espelho);
                t.releaseSavepoint(nome);
                // Counted only once the save point is released, so a transfer that fails at any
                // step never reaches the list.
                feitos.push_back(i);
            } catch (const FalhaEscrita &) {
                // Takes back both legs and their daily entries, while earlier entries stay pending
                // and the loop goes on. Should this call throw, the outer handler ends the whole
                // registration.
                t.rollbackToSavepoint(nome);
                r.mensagens << QStringLiteral("O sistema não gravou o lançamento no movimento diário")
                            << kNaoGravou;
                r.naoCadastrados << Identificacao(l);
            } catch (const DbError &) {
                t.rollbackToSavepoint(nome);
                r.mensagens << kNaoGravou;
                r.naoCadastrados << Identificacao(l);
            }
        }
        if (feitos.empty()) {
            t.rollback();
            // Failed transfers have already left their own messages, so "nothing to register" is
            // said only when no marked entry was attempted.
            if (r.naoCadastrados.isEmpty())
                r.mensagens << QStringLiteral("Não há dados para cadastrar.");
            return r;
        }
        t.commit();
    } catch (const FalhaEscrita &) {
        // A refusal in an ordinary entry lands here and takes everything along, transfers already
        // released included. The list of failed transfers is cleared because it would wrongly
        // suggest that the others were saved.
        desfaz(t);
        r.mensagens << QStringLiteral("O sistema não gravou o lançamento no movimento diário") << kNaoGravou;
        r.naoCadastrados.clear();
        return r;
    } catch (const DbError &) {
        desfaz(t);
        r.mensagens << kNaoGravou;
        r.naoCadastrados.clear();
        return r;
    }
    // Past the commit nothing can be rolled back any more, so the flags now agree with the
    // database.
    for (const int i : feitos)
        lancamentos[size_t(i)].Cadastrado = true;
    r.gravado = true;
    r.cadastrados = int(feitos.size());
    QString fim = kDadosGravados;
    if (!r.naoCadastrados.isEmpty())
        fim +=
            QStringLiteral("\r\rLançamentos não cadastrados:\r") + r.naoCadastrados.join(QLatin1Char('\r'));
    r.mensagens << fim;
    return r;
}

} // namespace tavil::backoffice
