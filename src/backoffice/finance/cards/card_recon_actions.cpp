/*
 * Decides what can be done with one reconciliation row and, for a change, writes the acquirer's
 * data into TB_CONTA_RECEBER. The row carries both sides, the system's fields and the ADM_ ones,
 * and the divergence tests from the rules header compare them. The same tests choose the lines of
 * the change list, the columns of the update and the parameters bound, so these three must change
 * together. Only GravaAlteracaoConta touches the database; the other functions just read the row.
 */
#include "backoffice/finance/cards/card_recon_actions.h"

#include <QStringList>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

inline constexpr int kAuditoriaStone = 11;
QString dm(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yy")); }
QString valor(Currency v) { return platform::FormatFloat(QStringLiteral(",#0.00"), v); }

Currency NovoValor(const LinhaConciliacaoCartao &r)
{
    return r.ADM_VLR_CANCELADO > Currency() && r.ADM_VLR_CANCELADO != r.ADM_VLR_PARCELA
               ? r.ADM_VLR_PARCELA - r.ADM_VLR_CANCELADO
               : r.ADM_VLR_PARCELA;
}

} // namespace

bool VendaDoDia(const LinhaConciliacaoCartao &r, const QDate &dia)
{
    // The cancellation date is searched as text, in the form DataCancelamentoTexto gives the day,
    // while the other two are compared as dates.
    return r.DT_EMISSAO == dia || r.ADM_DT_EMISSAO == dia || r.ADM_DT_CANCELADO.contains(DataCancelamentoTexto(dia));
}

bool RecebimentoDoDia(const LinhaConciliacaoCartao &r, const QDate &dia)
{
    return r.DT_VENCTO == dia || r.ADM_DT_VENCTO == dia || r.ADM_DT_PAGAMENTO == dia;
}

// A row outside the day gets no button at all. "Cancelar" needs an active receivable and "Ativar"
// a cancelled one, so these two are never enabled together; "Alterar" and "Ativar" can be, when a
// divergent row is cancelled only in the system.
BotoesConciliacao BotoesVenda(const LinhaConciliacaoCartao &r, const QDate &dia)
{
    BotoesConciliacao b;
    if (!VendaDoDia(r, dia))
        return b;
    b.incluir = r.STATUS_CONCILIACAO == kNaoCadastrada;
    b.alterar = r.STATUS_CONCILIACAO == kDivergente;
    b.cancelar = (r.ADM_CANCELADA || r.STATUS_CONCILIACAO == kNaoEncontradaAdm || CanceladaPorParciais(r, true))
                 && !r.BCANCELADA;
    b.ativar = !r.ADM_CANCELADA && r.STATUS_CONCILIACAO == kDivergente && r.BCANCELADA;
    return b;
}

// Including and activating follow the receipt status here, not the sale status. Cancelling accepts
// either status as missing at the acquirer. `alterar` keeps its default false.
BotoesConciliacao BotoesRecebimento(const LinhaConciliacaoCartao &r, const QDate &dia)
{
    BotoesConciliacao b;
    if (!RecebimentoDoDia(r, dia))
        return b;
    b.incluir = r.STATUS_CONCIL_BAIXA == kNaoCadastrada;
    b.ativar = !r.ADM_CANCELADA && r.STATUS_CONCIL_BAIXA == kDivergente && r.BCANCELADA;
    b.cancelar = (r.ADM_CANCELADA || r.STATUS_CONCILIACAO == kNaoEncontradaAdm
                  || r.STATUS_CONCIL_BAIXA == kNaoEncontradaAdm || CanceladaPorParciais(r, true))
                 && !r.BCANCELADA;
    return b;
}

bool PodeAlterar(const LinhaConciliacaoCartao &r, const QDate &dia) { return BotoesVenda(r, dia).alterar; }

// The order picks the message: a receivable both cancelled and settled is reported as cancelled.
// The last test refuses rows with no linked receivable, or marked as not registered in either
// view.
QString RecusaCancelamento(const LinhaConciliacaoCartao &r)
{
    if (r.BCANCELADA)
        return QStringLiteral("Essa conta já está cancelada no Tavil.");
    if (r.DT_BAIXA.isValid())
        return QStringLiteral("Essa conta já foi baixada no Tavil.");
    if (!r.vinculada() || r.STATUS_CONCILIACAO == kNaoCadastrada || r.STATUS_CONCIL_BAIXA == kNaoCadastrada)
        return QStringLiteral("Essa conta não está cadastrada no Tavil para ser cancelada.");
    return QString();
}

// Matches the acquirer side of "Cancelar" in the receipts view, without the day and without
// BCANCELADA; whether the receivable itself can be cancelled is up to RecusaCancelamento.
bool CancelamentoIndicado(const LinhaConciliacaoCartao &r)
{
    return r.ADM_CANCELADA || r.STATUS_CONCILIACAO == kNaoEncontradaAdm || r.STATUS_CONCIL_BAIXA == kNaoEncontradaAdm
           || CanceladaPorParciais(r, true);
}

QString AvisaVendaOutroDia(const LinhaConciliacaoCartao &r, const QDate &dia, bool recebimentos)
{
    QString texto = QStringLiteral("Essa conta é de uma venda do dia ") + r.ADM_DT_EMISSAO.toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(".\r\nPara incluir essa conta no Tavil, concilie as vendas desse dia.");
    if (recebimentos)
        texto += QStringLiteral("\r\n\r\nApós concilie os recebimentos do dia ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                 + QStringLiteral(" novamente.");
    return texto;
}

QString ListaAlteracoes(const LinhaConciliacaoCartao &r)
{
    QStringList itens;
    if (EmissaoDiverge(r))
        itens << QStringLiteral("Data de emissão de %1 para %2.").arg(dm(r.DT_EMISSAO), dm(r.ADM_DT_EMISSAO));
    if (VencimentoDiverge(r))
        itens << QStringLiteral("Data de vencimento de %1 para %2.").arg(dm(r.DT_VENCTO), dm(r.ADM_DT_VENCTO));
    // Gross and net divergence share one line because both lead to the same new value; with both
    // present the change is still listed once.
    if (ValorDiverge(r) || ValorLiquidoDiverge(r))
        itens << QStringLiteral("Valor da conta de %1 para %2.").arg(valor(r.VLR_PAGTO), valor(NovoValor(r)));
    return itens.join(QStringLiteral("\r\n"));
}

QString MensagemSoSituacao(const LinhaConciliacaoCartao &r)
{
    const QString modelo = QStringLiteral("Essa conta diverge apenas a situação (%1 no Tavil e %2 na Stone).\r\n"
                                          "Para essa divergência utilize a opção \"%3\".");
    // The opposite states are tested in turn and the first match wins. Each call fills in the
    // system's state, the acquirer's state and the button caption, in that order.
    if (AtivaAdmCanceladaSistema(r))
        return modelo.arg(QStringLiteral("cancelada"), QStringLiteral("ativa"), QString::fromLatin1(kCaptionAtivar));
    if (CanceladaAdmAtivaSistema(r) || CanceladaPorParciais(r, true))
        return modelo.arg(QStringLiteral("ativa"), QStringLiteral("cancelada"), QString::fromLatin1(kCaptionCancelar));
    return QString();
}

// Builds the update from the diverging fields alone. With only the due date different the
// statement is "update TB_CONTA_RECEBER set DT_VENCTO = :VENCTO where ID_CTAREC = :ID", and the
// other columns stay untouched.
bool GravaAlteracaoConta(platform::db::Connection &conexao, const LinhaConciliacaoCartao &r, const QString &build,
                         qint16 idFuncionario, QString *erro)
{
    QStringList campos;
    if (EmissaoDiverge(r))
        campos << QStringLiteral("DT_EMISSAO = :EMISSAO");
    if (VencimentoDiverge(r))
        campos << QStringLiteral("DT_VENCTO = :VENCTO");
    if (ValorDiverge(r) || ValorLiquidoDiverge(r))
        campos << QStringLiteral("VLR_CTAREC = :VALOR");
    // Nothing to change, or no linked receivable, counts as success: no transaction is opened and
    // no audit row is written. True therefore does not prove that something was stored.
    if (campos.isEmpty() || !r.vinculada())
        return true;
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query q(conexao,
                              QStringLiteral("update TB_CONTA_RECEBER set ") + campos.join(QStringLiteral(", "))
                                  + QStringLiteral(" where ID_CTAREC = :ID"),
                              &t);
        // These conditions must mirror the ones that filled `campos`, so that each placeholder in
        // the text gets its value and no absent one is bound.
        if (EmissaoDiverge(r))
            q.param(QStringLiteral("EMISSAO")).setDate(r.ADM_DT_EMISSAO);
        if (VencimentoDiverge(r))
            q.param(QStringLiteral("VENCTO")).setDate(r.ADM_DT_VENCTO);
        if (ValorDiverge(r) || ValorLiquidoDiverge(r))
            q.param(QStringLiteral("VALOR")).setCurrency(NovoValor(r));
        q.param(QStringLiteral("ID")).setInteger(r.ID_CTAREC);
        q.execute();
        // `r` is not changed by the update, so the list still shows the old values beside the new
        // ones.
        const QString descricao = QStringLiteral("Conta alterada integração Stone: ") + r.DOCUMENTO
                                  + QStringLiteral(" (ID %1)").arg(r.ID_CTAREC) + QStringLiteral("\r\n")
                                  + ListaAlteracoes(r);
        // The audit joins the same transaction, and its failure is thrown to skip the commit: a
        // receivable is not changed without its audit row.
        if (!shared::GravaAuditoria(conexao, descricao, build, kAuditoriaStone, idFuncionario, &t))
            throw std::runtime_error("Não foi possível gravar a auditoria.");
        t.commit();
        return true;
    } catch (const std::exception &e) {
        // `erro` may be null, and it is written only on failure, so its content means nothing
        // after a true result.
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace tavil::backoffice
