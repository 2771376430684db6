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

inline constexpr int kAuditoriaContasReceber = 12; // also the payables' kind
inline constexpr int kModuloContasReceber = 52;

// Asks "Confirma o cancelamento da conta <document>?" (only a Yes goes on: a closed question keeps the
// account), then runs the cancelling statement and the audit row in one transaction, the mark updated after.
bool confirmaECancela(platform::db::Connection &conexao, const QString &sql, int id, const QString &documento,
                      const QString &cadastro, qint16 idFuncionario, int modulo, const QString &build)
{
    using platform::MessageKind;
    if (shared::CaixaMensagem(QStringLiteral("Confirma o cancelamento da conta ") + documento + QStringLiteral("?"),
                              QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
        platform::AnswerYes)
        return false;
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query q(conexao, sql, &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        if (!shared::GravaAuditoria(conexao, cadastro + documento, build, kAuditoriaContasReceber, idFuncionario, &t))
            throw std::runtime_error("auditoria");
        t.commit();
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return false;
    }
    shared::AtualizaMarcado(conexao, id, idFuncionario, modulo, true, true);
    shared::MostraMensagem(QStringLiteral("Registro excluído com sucesso."), MessageKind::Information);
    return true;
}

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
    return confirmaECancela(conexao, QStringLiteral("execute procedure SP_EXCLUI_CR :ID"), conta.ID_CTAREC,
                            conta.DOCUMENTO, QStringLiteral("Cadastro de Contas a Receber "), idFuncionario,
                            kModuloContasReceber, build);
}

bool Excluir_ContaPagar(platform::db::Connection &conexao, const ContaPagarParaCancelar &conta, qint16 idFuncionario,
                        int modulo, const QString &build)
{
    using platform::MessageKind;
    if (conta.ID_CTAPAG <= 0)
        return false;
    const QString tipo = conta.TIP_CTAPAG.trimmed().toUpper();
    const auto recusa = [](const char *texto) {
        shared::MostraMensagem(QString::fromUtf8(texto), MessageKind::Warning);
        return false;
    };
    if (tipo == QLatin1String("F"))
        return recusa("Esta conta é fixa e não pode ser excluída.\rSe necessário altere a configuração de contas "
                      "fixas através do menu editar.");
    if (!tipo.startsWith(QLatin1Char('A')) && !tipo.startsWith(QLatin1Char('D')))
        return recusa("Esta conta possui vínculo com documento fiscal e não pode ser excluída.");
    if (conta.DT_BAIXA.isValid())
        return recusa("Esta conta já foi paga e não pode ser excluída.");
    return confirmaECancela(conexao,
                            tipo.startsWith(QLatin1Char('A'))
                                ? QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'E' where ID_CTAPAG = :ID")
                                : QStringLiteral("execute procedure SP_EXCLUI_CP :ID"),
                            conta.ID_CTAPAG, conta.DOCUMENTO, QStringLiteral("Cadastro de Contas a Pagar "),
                            idFuncionario, modulo, build);
}

} // namespace tavil::backoffice
