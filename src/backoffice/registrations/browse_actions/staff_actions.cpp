/*
 * Carries out the writing actions on employees and their discounts: deactivating an employee,
 * storing the extras and reversing a discount. Each of these three does its writes in one
 * transaction, turns a standard exception into the "not saved" message and returns a bool that the
 * caller uses to decide on a refresh. The extras are prepared in steps: the typed percentage is
 * parsed, salary and status are read, and the amount is computed per employee while writing. A
 * reversal first finds the bank movement behind the discount, then writes the counter-entries and
 * links them to the discount.
 */
#include "backoffice/registrations/browse_actions/staff_actions.h"

#include <cmath>
#include <stdexcept>

#include "backoffice/registrations/browse_actions/deletion_transaction.h"
#include "platform/core/datetime.h"
#include "platform/core/message_hook.h"
#include "platform/core/percentage.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/bank_daily_link.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/server_dates/server_dates.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

namespace {

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, MessageKind::Information);
}

const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");

// The second button is the default, so a hasty Enter does not confirm. Closing the box or any
// answer other than Yes counts as a refusal.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Confirmação"),
                                 platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) ==
           platform::AnswerYes;
}

} // namespace

bool DesativaFuncionario(platform::db::Connection &conexao, int idFuncionario, const QString &nome,
                         const QString &status, const AutorExclusao &autor)
{
    // The status comes from the caller, not from the table; it is trimmed so that a blank-padded
    // "I" still matches.
    if (status.trimmed() == QLatin1String("I")) {
        informa(QStringLiteral("O cadastro já está desativado."));
        return false;
    }
    if (!pergunta(QStringLiteral("Não é possível excluir funcionário.\n\nDesativar o cadastro de: ") + nome.trimmed() +
                  QStringLiteral("?")))
        return false;
    try {
        TransacaoExclusao t(conexao);
        Query q(conexao, QStringLiteral("update TB_FUNCIONARIO set STATUS = :STATUS where ID_FUNCIONARIO = :ID"),
                &t.transacao());
        q.param(QStringLiteral("STATUS")).setString(QStringLiteral("I"));
        q.param(QStringLiteral("ID")).setInteger(idFuncionario);
        q.execute();
        // Written before the commit and through the same transaction object, so the status change
        // and its audit row are kept or dropped together.
        t.audita(QStringLiteral("Cadastro do funcionário ") + QString::number(idFuncionario), autor.idFuncionario,
                 autor.build);
        t.commit();
    } catch (const std::exception &) {
        informa(kNaoGravou);
        return false;
    }
    informa(QStringLiteral("Cadastro desativado."));
    return true;
}

QList<FuncionarioExtra> LeFuncionariosExtras(platform::db::Connection &conexao, const QList<int> &ids)
{
    QList<FuncionarioExtra> funcionarios;
    // One query per id, so the result follows the order of the ids, and an id given twice yields
    // two entries. An empty list gives an empty result without touching the database.
    for (const int id : ids) {
        Query q(conexao,
                QStringLiteral("select SALARIO, STATUS from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof())
            funcionarios.append({id, q.field(0).asCurrency(), q.field(1).asString()});
    }
    return funcionarios;
}

bool LePercentualExtras(const QString &texto, double *percentual)
{
    // The leading "0" lets an empty text count as 0 and ",5" as 0.5. It also turns away signs:
    // "-5" becomes "0-5", which does not parse. A thousands separator fails as well, since
    // "1.234,5" becomes "01.234.5".
    QString t = QStringLiteral("0") + texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return false;
    // The target is written only on success and may be null when the caller just wants the check.
    // Example: "12,346" is read as 12.346, scaled to 1234.6, rounded to 1235 and stored as 12.35.
    if (percentual)
        *percentual = std::round(valor * 100.0) / 100.0;
    return true;
}

Currency ExtraFuncionario(const FuncionarioExtra &f, double percentual)
{
    // A salary of 2000.00 at 12.5 gives 250.00; with status "I" or a percentage of 0 the result is
    // zero, which the caller still writes.
    if (percentual == 0.0 || f.status.trimmed() == QLatin1String("I"))
        return Currency();
    return platform::PercentageOf(f.salario, Currency::fromDouble(percentual));
}

bool GravaExtrasFuncionarios(platform::db::Connection &conexao, const QList<FuncionarioExtra> &funcionarios,
                             double percentual)
{
    try {
        platform::db::Transaction t(conexao);
        Query q(conexao, QStringLiteral("update TB_FUNCIONARIO set EXTRA = :EXTRA where ID_FUNCIONARIO = :ID"), &t);
        // The one query is run again for each employee with both parameters set anew. Inactive
        // employees are not skipped: they get 0, which clears an extra stored earlier.
        for (const FuncionarioExtra &f : funcionarios) {
            q.param(QStringLiteral("EXTRA")).setCurrency(ExtraFuncionario(f, percentual));
            q.param(QStringLiteral("ID")).setInteger(f.idFuncionario);
            q.execute();
        }
        // The single commit comes after the loop, so a failure on the third employee also undoes
        // the first two.
        t.commit();
    } catch (const std::exception &) {
        informa(kNaoGravou);
        return false;
    }
    informa(QStringLiteral("Dados gravados com sucesso."));
    return true;
}

bool DescontoPodeSerAlterado(platform::db::Connection &conexao, int idFuncionario, const QString &tipoLacto)
{
    // The employee is checked before the kind of entry, so a reversal of an inactive employee gets
    // the "inativo" message. An id the view does not return is treated as inactive too.
    Query q(conexao,
            QStringLiteral("select 1 from V_FUNCIONARIOS where STATUS = 'A' and ID_FUNCIONARIO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    q.open();
    if (q.eof()) {
        informa(QStringLiteral("Funcionário inativo, este desconto não pode ser alterado."));
        return false;
    }
    if (tipoLacto.trimmed() == QLatin1String("E")) {
        informa(QStringLiteral("Este lançamento é um estorno e não pode ser alterado."));
        return false;
    }
    return true;
}

namespace {

// The bank movement the discount went out through, when it did.
struct OrigemBancaria
{
    int idConta = 0;
    int idContaDestino = 0;
    Currency valor;
    QString tipo;
};

OrigemBancaria origemBancaria(platform::db::Connection &conexao, platform::db::Transaction &t, int idFunDesc)
{
    // Follows the discount through its link rows to the daily movements and from there to the bank
    // movement. The inner joins drop movements without a bank side, and of several the lowest
    // ID_MOVBCO wins. Without a row the defaults stay, and idConta 0 tells the caller there is no
    // bank movement to counter.
    Query q(conexao,
            QStringLiteral("select first 1 banco_mvto.ID_CONTA, banco_mvto.ID_CTA_DEST, banco_mvto.VALOR, "
                           "banco_mvto.TIP_MOVTO from TB_FUNC_DESCONTO func_desc join TB_FUNC_MOVTO func on "
                           "func.ID_FUNDESC = func_desc.ID_FUNDESC join TB_BANCO_MOVDIARIO mov on mov.ID_MOVTO = "
                           "func.ID_MOVTO join TB_BANCO_CTA_MOVTO banco_mvto on banco_mvto.ID_MOVBCO = "
                           "mov.ID_MOVBCO where func_desc.ID_FUNDESC = :ID order by banco_mvto.ID_MOVBCO"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idFunDesc);
    q.open();
    OrigemBancaria o;
    if (!q.eof())
        o = {q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency(),
             q.field(3).asString().trimmed()};
    return o;
}

// The chart entry the discount's money left from (the cash account when none was kept).
int contaDeOrigem(platform::db::Connection &conexao, platform::db::Transaction &t, int idFunDesc, int caixa)
{
    Query q(conexao, QStringLiteral("select ID_CTAPLA from TB_FUNC_DESCONTO where ID_FUNDESC = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idFunDesc);
    q.open();
    const int conta = q.eof() ? 0 : q.field(0).asInteger();
    return conta > 0 ? conta : caixa;
}

// Adds a row to the table origemBancaria joins through, so the daily movement can be reached from
// the discount.
void vinculaDesconto(platform::db::Connection &conexao, platform::db::Transaction &t, int idFunDesc, int idMovto)
{
    Query v(conexao, QStringLiteral("insert into TB_FUNC_MOVTO (ID_FUNDESC, ID_MOVTO) values (:ID_FUNDESC, :ID_MOVTO)"),
            &t);
    v.param(QStringLiteral("ID_FUNDESC")).setInteger(idFunDesc);
    v.param(QStringLiteral("ID_MOVTO")).setInteger(idMovto);
    v.execute();
}

} // namespace

bool EstornaDescontoFuncionario(platform::db::Connection &conexao, const DescontoAEstornar &desconto,
                                const ContasEstorno &contas)
{
    if (desconto.tipoLacto.trimmed() == QLatin1String("E")) {
        informa(QStringLiteral("Este lançamento é um estorno e não pode ser estornado novamente."));
        return false;
    }
    if (!pergunta(QStringLiteral("O sistema não permite excluir lançamentos.\nO lançamento será estornado.\nProsseguir?")))
        return false;
    const QString historico = QStringLiteral("Estorno de ") + desconto.data.toString(QStringLiteral("dd/MM/yyyy")) +
                              QLatin1Char('-') + desconto.historico.trimmed();
    // The two ledger entries show their direction by "C" or "D", so they take the absolute amount:
    // -50.00 and 50.00 both become 50.00. The bank entry below uses its own amount with the sign
    // turned instead.
    const Currency valor = desconto.valor < Currency() ? -desconto.valor : desconto.valor;
    try {
        platform::db::Transaction t(conexao);
        Query marca(conexao, QStringLiteral("update TB_FUNC_DESCONTO set TIPO_LACTO = :TIPO_LACTO where ID_FUNDESC = :ID"),
                    &t);
        marca.param(QStringLiteral("TIPO_LACTO")).setString(QStringLiteral("E"));
        marca.param(QStringLiteral("ID")).setInteger(desconto.idFunDesc);
        marca.execute();

        // the counter-movement of the bank movement: the opposite amount and kind ("C" for an outflow)
        const OrigemBancaria origem = origemBancaria(conexao, t, desconto.idFunDesc);
        int idMovBco = 0;
        if (origem.idConta > 0) {
            // A "D" movement of -80.00 is answered by a "C" of 80.00; any other kind is answered
            // by a "D". The bank entry is dated by the workstation, while the ledger entries below
            // take the date read from the server.
            idMovBco = shared::InsereMovimentoBancario(
                conexao, -1, origem.idConta, platform::TDateTime::fromDate(contas.dataEstacao), historico,
                origem.tipo == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"), -origem.valor,
                origem.idContaDestino, QStringLiteral("E"), contas.dataEstacao.toString(QStringLiteral("dd/MM/yyyy")),
                &t);
            // An id of 0 means nothing was inserted; throwing sends this case down the same path
            // as a database error, so the "E" mark is not committed either.
            if (idMovBco == 0)
                throw std::runtime_error("movimento bancário");
        }

        const platform::TDateTime dia = shared::LeDataHoraServidor(&conexao, QLatin1Char('D'));
        const QString hora = shared::FormataHoraBanco(conexao, platform::TDateTime(-1));
        // Both ledger entries share date, time, text and amount and differ in account and kind. On
        // an id of 0 the user sees this message first and then the general one from the catch
        // below.
        const auto lanca = [&](int conta, const QString &tipo) {
            const int id = shared::InsereMovimentoDiario(conexao, conta, hora, dia, historico, tipo, valor, -1,
                                                         QString(), &t);
            if (id == 0) {
                informa(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
                throw std::runtime_error("movimento diário");
            }
            return id;
        };
        const int credito = lanca(contas.idContaDescontos, QStringLiteral("C"));
        // The credit entry alone is tied to the bank counter-movement, and just when one was
        // written; the debit has no bank link.
        if (idMovBco > 0 && !shared::GravaVinculoMovDiarioBanco(conexao, t, credito, idMovBco))
            throw std::runtime_error("vínculo bancário");
        vinculaDesconto(conexao, t, desconto.idFunDesc, credito);
        const int debito = lanca(contaDeOrigem(conexao, t, desconto.idFunDesc, contas.idContaCaixa), QStringLiteral("D"));
        vinculaDesconto(conexao, t, desconto.idFunDesc, debito);
        t.commit();
    } catch (const std::exception &) {
        informa(kNaoGravou);
        return false;
    }
    informa(QStringLiteral("Registro estornado."));
    return true;
}

} // namespace tavil::backoffice
