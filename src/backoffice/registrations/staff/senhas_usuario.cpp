/*
 * Lists the users who may log in, tells what has to be confirmed before a password is changed, and
 * clears a password. Employee 0 stands for the supervisor: that password lives in RDB$SUP, while
 * those of employees live in TB_FUNCIONARIO.SENHA. GuardaAlteracaoSenha rests on
 * TemSenhaArmazenada, and RegistraSenhaAlterada only records a change made elsewhere. Removal
 * needs no such second call, as it writes its audit row itself.
 */
#include "backoffice/registrations/staff/senhas_usuario.h"

#include "backoffice/registrations/staff/permissoes_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

QList<UsuarioCadastro> UsuariosCadastro(platform::db::Connection &conexao)
{
    // The supervisor row is fixed, not read; the query's ID_FUNCIONARIO > 0 keeps employee 0 from
    // being listed twice.
    QList<UsuarioCadastro> usuarios{{0, QStringLiteral("SUPERVISOR"), true}};
    platform::db::Query q(conexao,
                          QStringLiteral("select F.ID_FUNCIONARIO, F.NOME, P5.ID_PAPEL from TB_FUNCIONARIO F "
                                         "join TB_FUNC_PAPEL P4 on P4.ID_FUNCIONARIO = F.ID_FUNCIONARIO and "
                                         "P4.ID_PAPEL = 4 left join TB_FUNC_PAPEL P5 on P5.ID_FUNCIONARIO = "
                                         "F.ID_FUNCIONARIO and P5.ID_PAPEL = 5 where F.STATUS = 'A' and "
                                         "F.ID_FUNCIONARIO > 0 order by F.NOME"));
    q.open();
    // P5 is a left join, so its role column is null when the employee lacks role 5, and the mark
    // stays false.
    for (; !q.eof(); q.next())
        usuarios.append({q.field(0).asInteger(), q.field(1).asString().trimmed(), !q.field(2).isNull()});
    return usuarios;
}

bool TemSenhaArmazenada(platform::db::Connection &conexao, int idFuncionario)
{
    platform::db::Query q(
        conexao, idFuncionario == 0
                     ? QStringLiteral("select first 1 PWD from RDB$SUP")
                     : QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"));
    // The supervisor's statement has no :ID parameter to fill.
    if (idFuncionario != 0)
        q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    q.open();
    // No row, or a value of blanks only, counts as no password.
    return !q.eof() && !q.field(0).asString().trimmed().isEmpty();
}

GuardaSenha GuardaAlteracaoSenha(platform::db::Connection &conexao, int idFuncionario)
{
    if (TemSenhaArmazenada(conexao, idFuncionario))
        return GuardaSenha::SenhaAtual;
    return idFuncionario == 0 ? GuardaSenha::Recusada : GuardaSenha::Supervisor;
}

bool RemoveSenhaUsuario(platform::db::Connection &conexao, int idFuncionario, const QString &nome,
                        int idFuncionarioAuditoria)
{
    if (idFuncionario <= 0)
        return false;
    try {
        platform::db::Transaction transacao(conexao);
        platform::db::Query q(
            conexao, QStringLiteral("update TB_FUNCIONARIO set SENHA = null where ID_FUNCIONARIO = :ID"),
            &transacao);
        q.param(QStringLiteral("ID")).setInteger(idFuncionario);
        q.execute();
        // A failed audit write returns before the commit, so the password is not cleared without
        // its audit row.
        if (!shared::GravaAuditoria(conexao,
                                    QStringLiteral("Senha Removida do Usuário: ") +
                                        QString::number(idFuncionario) + QLatin1Char('-') + nome,
                                    shared::VersaoBuildAtual(), kAuditoriaPermissoes,
                                    static_cast<qint16>(idFuncionarioAuditoria), &transacao))
            return false;
        transacao.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool RegistraSenhaAlterada(platform::db::Connection &conexao, int idFuncionario, const QString &nome)
{
    // No transaction is passed here, unlike in RemoveSenhaUsuario.
    return shared::GravaAuditoria(conexao,
                                  QStringLiteral("Senha Alterada do Usuário: ") +
                                      QString::number(idFuncionario) + QLatin1Char('-') + nome,
                                  shared::VersaoBuildAtual(), kAuditoriaPermissoes, 0);
}

} // namespace tavil::backoffice
