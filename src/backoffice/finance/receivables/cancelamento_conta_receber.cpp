#include "backoffice/finance/receivables/cancelamento_conta_receber.h"

#include <stdexcept>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

inline constexpr int kAuditoriaContasReceber = 12;
inline constexpr int kModuloContasReceber = 52;

} // namespace

bool Excluir_ContaReceber(platform::db::Connection &conexao, const ContaParaCancelar &conta, qint16 idFuncionario,
                          const QString &build)
{
    using platform::MessageKind;
    if (conta.ID_CTAREC <= 0)
        return false;
    if (conta.INV_REFERENCIA.startsWith(QLatin1Char('F'), Qt::CaseInsensitive) && !conta.DT_BAIXA.isValid()) {
        shared::MostraMensagem(QStringLiteral("Esta conta possui vínculo com Locação e não pode ser excluída."),
                               MessageKind::Warning);
        return false;
    }
    if (conta.DT_BAIXA.isValid()) {
        shared::MostraMensagem(QStringLiteral("Esta conta já foi recebida e não pode ser excluída."), MessageKind::Warning);
        return false;
    }
    if (shared::CaixaMensagem(QStringLiteral("Confirma o cancelamento da conta ") + conta.DOCUMENTO + QStringLiteral("?"),
                              QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
        platform::AnswerYes)
        return false; // only a Yes cancels: a closed question keeps the receivable
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query q(conexao, QStringLiteral("execute procedure SP_EXCLUI_CR :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(conta.ID_CTAREC);
        q.execute();
        if (!shared::GravaAuditoria(conexao, QStringLiteral("Cadastro de Contas a Receber ") + conta.DOCUMENTO, build,
                                    kAuditoriaContasReceber, idFuncionario, &t))
            throw std::runtime_error("auditoria");
        t.commit();
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return false;
    }
    shared::AtualizaMarcado(conexao, conta.ID_CTAREC, idFuncionario, kModuloContasReceber, true, true);
    shared::MostraMensagem(QStringLiteral("Registro excluído com sucesso."), MessageKind::Information);
    return true;
}

} // namespace tavil::backoffice
