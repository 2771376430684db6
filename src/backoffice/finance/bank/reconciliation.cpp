/*
 * Reconciles a bank account against its statement: lists the uncleared movements, works out the
 * remaining difference, checks the dates entered and saves the result. The date checks answer with
 * a message or a corrected date and touch no database, while the save reads the last
 * reconciliation date again under a lock. A movement is cleared when its `compensacao` holds a
 * valid date, and the save writes the clearings, the procedure's work and the new last date
 * together or not at all. The names of the postponed-work files are built in one place, so that
 * the deletion looks for the same ones.
 */
#include "backoffice/finance/bank/reconciliation.h"

#include <QFile>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// Only movements with no DT_COMPENS are listed, in date order with the id settling ties.
// `compensacao` isn't filled here, and GravaConciliacao passes over the rows where it is still
// invalid.
std::vector<TMovimentoConciliacao> MovimentosAConciliar(Connection &conexao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select ID_MOVBCO, DT_MOVTO, DT_PREDATA, HISTORICO, VALOR, ID_CONTA, "
                           "TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO from TB_BANCO_CTA_MOVTO where ID_CONTA = "
                           ":ID and DT_COMPENS is null order by DT_MOVTO, ID_MOVBCO"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    std::vector<TMovimentoConciliacao> r;
    for (q.open(); !q.eof(); q.next()) {
        TMovimentoConciliacao m;
        m.idMovimento = q.field(0).asInteger();
        m.emissao = q.field(1).asDate();
        m.preDatada = q.field(2).asDate();
        m.historico = q.field(3).asString().trimmed();
        m.valor = q.field(4).asCurrency();
        m.idConta = q.field(5).asInteger();
        m.tipoMovimento = q.field(6).asString().trimmed();
        m.idContaDestino = q.field(7).asInteger();
        m.tipoLancamento = q.field(8).asString().trimmed();
        r.push_back(std::move(m));
    }
    return r;
}

// From 1000.00 to 1250.00 with 200.00 reconciled, 50.00 is still missing; with 250.00 the
// difference is zero. The total is rounded to 2 places before it is subtracted, and without a
// total the answer is a default Currency, whatever the balances are.
Currency CalculaDiferenca(Currency saldoInicial, Currency saldoFinal, std::optional<Currency> totalConciliado)
{
    if (!totalConciliado)
        return Currency();
    return saldoFinal - saldoInicial - totalConciliado->rounded(2);
}

QString TextoDiferenca(Currency diferenca)
{
    return shared::FormataMoeda(true, diferenca);
}

// The accepted range starts the day after the last reconciliation and ends today, inclusive. An
// account never reconciled has an invalid `ultimaConciliacao`, which lifts the lower limit. An
// invalid date gets the first message.
QString RecusaDataExtrato(const QDate &data, const QDate &ultimaConciliacao, const QDate &hoje)
{
    if (!data.isValid() || (ultimaConciliacao.isValid() && data <= ultimaConciliacao))
        return QStringLiteral("Esta data não deve ser igual ou menor do que a data da última conciliação.");
    if (data > hoje)
        return QStringLiteral("Esta data não deve ser maior do que a data atual.");
    return {};
}

// Keeps a date that lies after the last reconciliation and no later than the statement, and
// replaces any other with the statement's date. With the last reconciliation on day 10 and the
// statement on day 31, day 11 stays, while day 10 becomes 31. `mensagem` may be null; otherwise it
// is always overwritten, with an empty text when the date is kept.
QDate AjustaDataCompensacao(const QDate &data, const QDate &extrato, const QDate &ultimaConciliacao,
                            QString *mensagem)
{
    QString texto;
    QDate r = data;
    if (!data.isValid()) {
        texto = QStringLiteral("Esta data não é válida, digite-a novamente.");
        r = extrato;
    } else if (data > extrato) {
        texto = QStringLiteral(
            "A data de compensação não pode ser maior do que a data do último lançamento do extrato.");
        r = extrato;
    } else if (ultimaConciliacao.isValid() && data <= ultimaConciliacao) {
        texto = QStringLiteral(
            "A data de compensação não pode ser menor ou igual do que a data da última conciliação.");
        r = extrato;
    }
    if (mensagem)
        *mensagem = texto;
    return r;
}

// Employee 7 and account 12 give "TVL_U0007_", the digits of the CNPJ, then "_0012" and the
// extension. No separator is added after `pasta` and no dot before `extensao`, so the caller must
// include them. The padding to 4 digits is a minimum, and longer ids aren't cut.
QString ArquivoAdiado(const QString &pasta, int idFuncionario, const QString &cnpj, int idConta,
                      const QString &extensao)
{
    return QStringLiteral("%1TVL_U%2_%3_%4%5")
        .arg(pasta)
        .arg(idFuncionario, 4, 10, QLatin1Char('0'))
        .arg(shared::ApenasNumeros(cnpj))
        .arg(idConta, 4, 10, QLatin1Char('0'))
        .arg(extensao);
}

void ApagaArquivosAdiados(const QString &pasta, int idFuncionario, const QString &cnpj, int idConta)
{
    for (const char *ext : {".CBT", ".CBL"}) {
        const QString nome = ArquivoAdiado(pasta, idFuncionario, cnpj, idConta, QLatin1String(ext));
        if (QFile::exists(nome))
            QFile::remove(nome);
    }
}

namespace {

// A refusal with its own reason, shown before the general failure message; a DbError shows only
// the general one.
struct Recusa
{
    QString mensagem;
};

} // namespace

TResultadoConciliacao GravaConciliacao(Connection &conexao, int idConta, const QDate &extrato,
                                       const std::vector<TMovimentoConciliacao> &movimentos,
                                       const std::function<void(int, int)> &progresso)
{
    TResultadoConciliacao r;
    Transaction t(conexao);
    try {
        // the other station's save, when one runs, ends before this one reads anything
        shared::financeiro::TravaTitulo(t, QStringLiteral("TB_BANCO_CTA"), QStringLiteral("ID_CONTA"),
                                        idConta, [] { return false; });
        // Read after the lock, so a reconciliation just finished by another station is seen here
        // and an extrato on or before its date is refused.
        Query conta(conexao, QStringLiteral("select DT_ULTCONC from TB_BANCO_CTA where ID_CONTA = :ID"), &t);
        conta.param(QStringLiteral("ID")).setInteger(idConta);
        conta.open();
        if (conta.eof())
            throw Recusa{QStringLiteral("Conta bancária não encontrada.")};
        const QDate ultima = conta.field(0).asDate();
        conta.close();
        if (ultima.isValid() && extrato <= ultima)
            throw Recusa{
                QStringLiteral("Esta data não deve ser igual ou menor do que a data da última conciliação.")};

        // Brings a later pre-date back to the clearing date: pre-dated for day 20 and cleared on
        // day 15, it becomes 15. It must run before `compensa`, since it too requires DT_COMPENS
        // to be null. Matching no row is normal here, as when the pre-date is null or already
        // earlier.
        Query predata(
            conexao,
            QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_PREDATA = :D where ID_MOVBCO = :ID and "
                           "DT_COMPENS is null and DT_PREDATA > :D"),
            &t);
        Query compensa(
            conexao,
            QStringLiteral("update TB_BANCO_CTA_MOVTO set DT_COMPENS = :D where ID_MOVBCO = :ID and "
                           "ID_CONTA = :CONTA and DT_COMPENS is null"),
            &t);
        int feitos = 0;
        const int total = int(movimentos.size());
        for (const TMovimentoConciliacao &m : movimentos) {
            ++feitos;
            if (m.compensacao.isValid()) {
                predata.param(QStringLiteral("D")).setDate(m.compensacao);
                predata.param(QStringLiteral("ID")).setInteger(m.idMovimento);
                predata.execute();
                compensa.param(QStringLiteral("D")).setDate(m.compensacao);
                compensa.param(QStringLiteral("ID")).setInteger(m.idMovimento);
                compensa.param(QStringLiteral("CONTA")).setInteger(idConta);
                compensa.execute();
                // No row changed means the movement was cleared meanwhile, is gone or belongs to
                // another account. An id repeated in the list also ends here, as its first pass
                // filled DT_COMPENS. One such row undoes the whole save.
                if (compensa.rowsAffected() != 1)
                    throw Recusa{QStringLiteral("O movimento %1 já foi compensado por outro usuário.")
                                     .arg(m.historico)};
            }
            // Rows without a clearing date are counted too, so the last call reports `total` of
            // `total`. The callback runs with the transaction still open and the account locked.
            if (progresso)
                progresso(feitos, total);
        }
        // Runs inside the same transaction and after the loop, so the procedure sees the clearings
        // just written, while DT_ULTCONC still holds the previous date.
        Query sp(conexao, QStringLiteral("execute procedure SP_CONCILIACAO(:ID)"), &t);
        sp.param(QStringLiteral("ID")).setInteger(idConta);
        sp.execute();
        Query data(conexao, QStringLiteral("update TB_BANCO_CTA set DT_ULTCONC = :D where ID_CONTA = :ID"),
                   &t);
        // This date becomes the lower limit for the next reconciliation, which must have a later
        // statement date. It is written even when no movement was cleared.
        data.param(QStringLiteral("D")).setDate(extrato);
        data.param(QStringLiteral("ID")).setInteger(idConta);
        data.execute();
        t.commit();
        r.gravado = true;
        r.mensagens << QStringLiteral("Dados gravados com sucesso.");
    } catch (const Recusa &recusa) {
        t.rollback();
        r.mensagens << recusa.mensagem << QStringLiteral("Não foi possível gravar os dados.");
    } catch (const DbError &) {
        t.rollback();
        r.mensagens << QStringLiteral("Não foi possível gravar os dados.");
    }
    return r;
}

} // namespace tavil::backoffice
