/*
 * Decides whether a bank slip may be issued, reporting each refusal to the user as it is found.
 * One check looks closely at the current receivable and may ask questions; the other scans a run
 * of receivables for blocking states and never asks. Both return at the first obstacle, so the
 * user sees one refusal at a time.
 */
#include "backoffice/finance/boleto/billing/emissao_contas.h"

#include "platform/core/message_hook.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// The result is always false, which lets a check show its message and refuse in a single return
// statement.
bool Recusa(const QString &texto, MessageKind tipo = MessageKind::Information)
{
    shared::MostraMensagem(texto, tipo);
    return false;
}

// Only an explicit Yes confirms; every other answer counts as No.
bool Confirma(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Confirmação"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

bool TemDigito(const QString &texto)
{
    for (const QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

bool VerificaContaAtual(const TContaEmissao &c, const QDate &hojeServidor)
{
    if (c.tipRecbto == QLatin1String("C"))
        return Recusa(QStringLiteral("Esta conta está cancelada."));
    if (c.tipRecbto == QLatin1String("B"))
        return Recusa(QStringLiteral("Esta conta está baixada."));
    // One digit anywhere is enough: "A-1" passes, "S/N" is refused.
    if (!TemDigito(c.documento))
        return Recusa(
            QStringLiteral("O Número do documento não está preenchido com números.\nO boleto não será "
                           "impresso."));
    // The question is asked only when something was received, because the && stops at a zero
    // amount. Yes moves on to the remaining checks and does not approve the issue by itself.
    if (c.recebido > platform::Currency() &&
        !Confirma(QStringLiteral("Esta conta já foi recebida.\nImprimir este boleto mesmo assim?")))
        return false;
    // A receivable due today is not overdue, and one without a valid date skips the question.
    if (c.vencimento.isValid() && c.vencimento < hojeServidor &&
        !Confirma(QStringLiteral("Esta conta já está vencida.\nImprimir este boleto mesmo assim?")))
        return false;
    if (c.idCliente == 0)
        return Recusa(QStringLiteral("Não é possível gerar boleto de cobrança para \"CLIENTES DIVERSOS\""),
                      MessageKind::Warning);
    if (c.invReferencia.trimmed().isEmpty())
        return Recusa(QStringLiteral("Não foi encontrada a nota fiscal vinculada ao boleto."));
    return true;
}

bool VerificaContasSeguintes(const std::vector<TContaEmissao> &contas, std::size_t inicio, bool somenteAtual)
{
    // An `inicio` at or past the end scans nothing and gives true.
    for (std::size_t i = inicio; i < contas.size(); ++i) {
        const TContaEmissao &c = contas[i];
        const QString nome =
            somenteAtual ? QStringLiteral("Essa conta") : QStringLiteral("A conta ") + c.documento;
        if (c.tipRecbto == QLatin1String("C"))
            return Recusa(nome + QStringLiteral(" está cancelada.\r\nFiltre para mostrar apenas contas não "
                                                "canceladas."));
        if (c.idRecAgrit > 0)
            return Recusa(nome +
                          QStringLiteral(" está agrupada.\r\nO boleto deve ser gerado pelo agrupamento."));
        // The exit comes after the checks, so the current receivable is still tested before the
        // scan ends.
        if (somenteAtual)
            break;
    }
    return true;
}

} // namespace tavil::backoffice
