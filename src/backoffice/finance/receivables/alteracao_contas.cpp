/*
 * Decides what happens when a receivable or payable is to be changed, as a chain of early returns
 * where the first condition met wins. Both deciders share the refusals by payment kind and the
 * wording of the reversal question, and reach the form only when nothing earlier applied. The
 * receivable is read from the database by its id, while the payable comes as a row already filled
 * by the caller and only its supplier is queried. Nothing is written here: the caller acts on the
 * returned decision.
 */
#include "backoffice/finance/receivables/alteracao_contas.h"

#include <optional>

#include "platform/db/query.h"

namespace tavil::backoffice::contas {

using platform::db::Query;

namespace {

// A refusal leaves `documento` empty, since only the other actions need to know which account they
// work on.
TDecisaoAlteracao recusa(const QString &mensagem)
{
    return {TAcaoAlteracao::Recusa, mensagem, {}};
}

// The shared refusals of a cancelled or written-off account.
std::optional<TDecisaoAlteracao> recusaPorTipo(const QString &tipo)
{
    // The comparison is exact, so callers trim the column first. Any other kind, a blank one
    // included, gives nullopt and the caller goes on with its own checks.
    if (tipo == QLatin1String("C"))
        return recusa(QStringLiteral("Conta cancelada."));
    if (tipo == QLatin1String("B"))
        return recusa(QStringLiteral("Conta baixada. Não é possível efetuar estorno."));
    return std::nullopt;
}

TDecisaoAlteracao ofereceEstorno(const QString &documento, const char *feito)
{
    // The document goes into both the question and its own field, so the caller can open the
    // reversal without parsing the text. With "123" and "paga" the question starts "A conta: 123
    // já foi paga."
    return {TAcaoAlteracao::OfereceEstorno,
            QStringLiteral("A conta: ") + documento + QStringLiteral(" já foi ") + QLatin1String(feito) +
                QStringLiteral(".\r\rDeseja estorna-la?"),
            documento};
}

} // namespace

TDecisaoAlteracao DecideAlteracaoContaReceber(platform::db::Connection &conexao, int idContaReceber,
                                              bool direitosCompletos)
{
    // The left join keeps a receivable whose customer row is absent, which an inner join would
    // report as not found. The subselect gives one value per account, null when no credit row
    // exists, so several credit rows cannot multiply the result.
    Query q(conexao, QStringLiteral(
                         "select R.TIP_RECBTO, R.DOCUMENTO, R.VLR_RECEBIDO, R.ID_BAIXA, R.HISTORICO, C.STATUS, "
                         "(select max(CR.VLR_DEBITO) from TB_CRED_CLI CR where CR.ID_CTAREC = R.ID_CTAREC) "
                         "from V_CONTAS_RECEBER R left join TB_CLIENTE C on C.ID_CLIENTE = R.ID_CLIENTE "
                         "where R.ID_CTAREC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    if (q.eof())
        return recusa(QStringLiteral("Conta não encontrada."));
    if (auto r = recusaPorTipo(q.field(0).asString().trimmed()))
        return *r;
    const QString documento = q.field(1).asString().trimmed();
    if (!q.field(6).isNull() && q.field(6).asCurrency() > platform::Currency())
        return recusa(QStringLiteral("Recebimento realizado com crédito do cliente.\r\nNão é possível alterar."));
    // Cash-back has no column of its own in this query: it is recognised by a write-off id above 0
    // together with the word in the history, in any letter case. Either sign alone does not
    // refuse.
    if (!q.field(3).isNull() && q.field(3).asInteger() > 0 &&
        q.field(4).asString().contains(QLatin1String("cashback"), Qt::CaseInsensitive))
        return recusa(QStringLiteral("Recebimento realizado com Cashback.\r\nNão é possível alterar."));
    // This stands after the credit and cash-back refusals, so those receipts are never offered for
    // reversal. Without full rights a received account falls through to the customer check.
    if (direitosCompletos && !q.field(2).isNull() && q.field(2).asCurrency() > platform::Currency())
        return ofereceEstorno(documento, "recebida");
    if (q.field(5).asString().trimmed() == QLatin1String("I"))
        return recusa(QStringLiteral("Cliente inativo, esta conta não pode ser alterada."));
    return {TAcaoAlteracao::Formulario, {}, documento};
}

TDecisaoAlteracao DecideAlteracaoContaPagar(platform::db::Connection &conexao, const TLinhaContaPagar &conta,
                                            bool direitosCompletos)
{
    if (auto r = recusaPorTipo(conta.tipoPagamento.trimmed()))
        return *r;
    if (direitosCompletos && conta.valorPago > platform::Currency())
        return ofereceEstorno(conta.documento, "paga");
    // Tested before the supplier is looked up, so an inactive supplier does not stop a fixed
    // payable from going to conversion.
    if (conta.tipoConta.trimmed() == QLatin1String("F"))
        return {TAcaoAlteracao::ConverteFixa, {}, conta.documento};
    Query q(conexao, QStringLiteral("select first 1 1 from V_FORNECEDORES where STATUS = 'A' and ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(conta.idFornecedor);
    q.open();
    if (q.eof())
        return recusa(QStringLiteral("Fornecedor inativo, esta conta não pode ser alterada."));
    return {TAcaoAlteracao::Formulario, {}, conta.documento};
}

QString RecusaConversaoContaFixa(platform::db::Connection &conexao, int idContaFixa, const QDate &vencimento)
{
    // Ordering by due date and taking one row gives the earliest bill of that id, which is enough
    // to tell whether one precedes `vencimento`.
    Query q(conexao, QStringLiteral("select first 1 DT_VENCTO from V_CONTAS_PAGAR where TIP_CTAPAG = 'F' and "
                                    "ID_CTAPAG = :ID order by DT_VENCTO"));
    q.param(QStringLiteral("ID")).setInteger(idContaFixa);
    q.open();
    // The comparison is strict: with the earliest bill on 10 March, a due date of 10 March passes
    // and 11 March is refused. No row, a null date or an invalid `vencimento` also lets the
    // conversion through.
    if (!q.eof() && !q.field(0).isNull() && vencimento.isValid() && vencimento > q.field(0).asDate())
        return QStringLiteral("Existe uma conta fixa com data de vencimento anterior.\rNão é possível converter a "
                              "conta selecionada.");
    return {};
}

} // namespace tavil::backoffice::contas
