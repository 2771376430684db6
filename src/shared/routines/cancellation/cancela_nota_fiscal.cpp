/*
 * Cancels a sale or purchase invoice by marking its row with status "C" and undoing what depends
 * on it. The invoice is first read in a short read-only transaction, and the values read decide
 * whether the month rule and the confirmation question apply. Only then does a second transaction
 * write the status, the payables reversal or the cashback annulment, and the audit record, so
 * these take effect together or not at all. A false result covers a refusal, a "no" from the user
 * and a failure alike.
 */
#include "shared/routines/cancellation/cancela_nota_fiscal.h"

#include <QDate>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kAuditoriaCancelamento = 12;

// Builds the number written to the audit text. A sale pads all three parts, so 123, "1" and "55"
// give "000000123/001/55". A purchase keeps series and model as text, since a supplier's series
// need not be numeric: 123, "A1" and "55" give "000000123/A1/55".
QString numeroDocumento(bool venda, int numero, const QString &serie, const QString &modelo)
{
    if (venda)
        return QStringLiteral("%1/%2/%3")
            .arg(numero, 9, 10, QLatin1Char('0'))
            .arg(serie.trimmed().toInt(), 3, 10, QLatin1Char('0'))
            .arg(modelo.trimmed().toInt(), 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1/%2/%3")
        .arg(numero, 9, 10, QLatin1Char('0'))
        .arg(serie.trimmed(), modelo.trimmed());
}

} // namespace

// `mensagens` silences only the "not found" and success messages; refusals, the confirmation and
// write failures are shown regardless. `cancelaContas` matters only for purchases. A negative
// `idFuncionario` stands for the logged-in employee.
bool CancelaNotaFiscal(int idDocumento, const QString &tabela, int idFuncionario, bool mensagens,
                       bool cancelaContas, Connection *conexao)
{
    // Table and key names come only from this fixed pair.
    const bool venda = tabela == QLatin1String("NFVENDA");
    if (!venda && tabela != QLatin1String("NFCOMPRA"))
        return false;
    Connection &c = ConexaoOuPrincipal(conexao);
    const QString tb = venda ? QStringLiteral("TB_NFVENDA") : QStringLiteral("TB_NFCOMPRA");
    const QString id = venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA");

    int numero = 0;
    QString serie;
    QString modelo;
    int formaPagamento = 0;
    QDate emissao;
    int idCliente = 0;
    {
        Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        // The coalesce keeps rows whose STATUS is null, which a plain comparison with 'C' would
        // drop. An invoice already cancelled is therefore reported as not found. Purchases select
        // the constant 0 in place of the customer, so field 5 exists in both cases.
        Query q(c,
                QStringLiteral(
                    "select NF_NUMERO, NF_SERIE, NF_MODELO, ID_FMAPGTO, DT_EMISSAO, %3 from %1 where %2 = "
                    ":ID and coalesce(STATUS, '') <> 'C'")
                    .arg(tb, id, venda ? QStringLiteral("ID_CLIENTE") : QStringLiteral("0")),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idDocumento);
        q.open();
        if (q.eof()) {
            if (mensagens)
                MostraMensagem(QStringLiteral("Nota fiscal não encontrada."), MessageKind::Information);
            return false;
        }
        numero = q.field(0).asInteger();
        serie = q.field(1).asString();
        modelo = q.field(2).asString().trimmed();
        formaPagamento = q.field(3).isNull() ? 0 : q.field(3).asInteger();
        emissao = q.field(4).isNull() ? QDate() : q.field(4).asDate();
        idCliente = q.field(5).isNull() ? 0 : q.field(5).asInteger();
    }
    const QString documento = numeroDocumento(venda, numero, serie, modelo);
    // Models exempt from the same-month rule. "1" is in this list but not in semConfirmacao below,
    // so a model "1" sale may be from another month yet still asks for confirmation.
    const QStringList semMes = {QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("59"),
                                QStringLiteral("NS"), QStringLiteral("77"), QStringLiteral("GR"),
                                QStringLiteral("1")};
    if (venda && !semMes.contains(modelo)) {
        const QDate hoje = QDate::currentDate();
        // Compares calendar months, not elapsed days: a sale issued on 31 March is refused on 1
        // April. A missing issue date is refused as well.
        if (!emissao.isValid() || emissao.month() != hoje.month() || emissao.year() != hoje.year()) {
            MostraMensagem(QStringLiteral("Não é possível cancelar nota fiscal de mês diferente do atual."),
                           MessageKind::Information);
            return false;
        }
    }
    const QStringList semConfirmacao = {QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("NS"),
                                        QStringLiteral("59"), QStringLiteral("77"), QStringLiteral("GR")};
    // Applies to purchases too. "No" is the default button, so pressing Enter by reflex does not
    // cancel the invoice.
    if (!semConfirmacao.contains(modelo) &&
        CaixaMensagem(QStringLiteral("Confirma o cancelamento da nota fiscal %1/%2/%3?")
                          .arg(QString::number(numero), serie.trimmed(), modelo),
                      QStringLiteral("Exclusão de NF"),
                      platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
        return false;

    // Tells the handler below that the user has already seen a message for this failure.
    bool informado = false;
    try {
        Transaction t(c);
        {
            Query u(c, QStringLiteral("update %1 set STATUS = :STATUS where %2 = :ID_NF").arg(tb, id), &t);
            u.param(QStringLiteral("STATUS")).setString(QStringLiteral("C"));
            u.param(QStringLiteral("ID_NF")).setInteger(idDocumento);
            u.execute();
        }
        // A null payment method was read as 0, so such a purchase also has its payables reversed;
        // only the value 1 skips this.
        if (!venda && cancelaContas && formaPagamento != 1 &&
            !EstornaPagamentosContaPagar(t, idDocumento, 0)) {
            MostraMensagem(QStringLiteral("Não foi possível efetuar o cancelamento das contas."),
                           MessageKind::Information);
            // Set before the rollback, so that if the rollback itself throws, the handler does not
            // show a second message.
            informado = true;
            t.rollback();
            return false;
        }
        // A null customer was read as 0 and has no cashback to annul. The call receives this
        // transaction, so the annulment is undone with the status if a later step fails.
        if (venda && idCliente > 0) {
            TDados_NF nota;
            nota.id_NFVenda = idDocumento;
            nota.NF_Numero = QString::number(numero);
            nota.NF_Serie = serie.trimmed();
            nota.NF_Modelo = modelo;
            TCashbackCliGravacao::Anula_CashbackCli_Venda(nota, QStringLiteral("Cancelamento"), &t);
        }
        const qint16 funcionario = idFuncionario < 0 ? CodigoFuncionarioLogado : qint16(idFuncionario);
        // The audit record is part of the cancellation: without it everything is rolled back. The
        // rollback comes before the message here, so a rollback that throws leaves the handler to
        // show the same text once.
        if (!GravaAuditoria(c, QStringLiteral("Cancelamento ") + tabela + QLatin1Char(' ') + documento,
                            QString(), kAuditoriaCancelamento, funcionario, &t)) {
            t.rollback();
            MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
            return false;
        }
        t.commit();
    } catch (const std::exception &) {
        // Reached when a step or the commit throws. The transaction object has already gone out of
        // scope by now, so nothing here may use it.
        if (!informado)
            MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return false;
    }
    if (mensagens)
        MostraMensagem(QStringLiteral("Nota Fiscal cancelada com sucesso."), MessageKind::Information);
    return true;
}

} // namespace tavil::shared
