/*
 * Lists who may log in, checks and stores their passwords and records the attempts, with employee
 * 0 standing for the supervisor throughout. A check reads the stored value and the user's name
 * from the database, joins name and password into one text and hands it to the digest routines.
 * The name is therefore part of what is digested, and storing must use the same name that checking
 * will read. Read errors during a check count as a refusal, while SenhaArmazenada and
 * GravaSenhaUsuario let database errors rise.
 */
#include "shared/routines/security/user_passwords.h"

#include <QRegularExpression>

#include "platform/core/cp1252.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/security/password_hash.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

namespace {

// An unknown employee gives an empty name, which ConfereSenhaUsuario treats as a refusal. STATUS
// is not looked at here; the query in SenhaArmazenada does that.
QString nomeUsuario(platform::db::Connection &conexao, int idFuncionario)
{
    if (idFuncionario == 0)
        return kUsuarioSupervisor;
    platform::db::Query q(conexao,
                          QStringLiteral("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

QList<UsuarioLogin> UsuariosLogin(platform::db::Connection &conexao, bool apenasSupervisores)
{
    // Put in before the query, so an error swallowed below still leaves one user to choose. Both
    // statements exclude employee 0, which keeps SUPERVISOR from appearing twice.
    QList<UsuarioLogin> usuarios{{0, kUsuarioSupervisor}};
    // The role 5 list doesn't look at SENHA, so it can name an employee without a password, whom
    // ConfereSenhaUsuario will refuse.
    const QString sql =
        apenasSupervisores
            ? QStringLiteral("select F.ID_FUNCIONARIO, F.NOME from TB_FUNCIONARIO F "
                             "where F.ID_FUNCIONARIO <> 0 and F.STATUS = 'A' and exists (select 1 from "
                             "TB_FUNC_PAPEL P where P.ID_FUNCIONARIO = F.ID_FUNCIONARIO and P.ID_PAPEL = 5) "
                             "order by F.NOME")
            : QStringLiteral("select F.ID_FUNCIONARIO, F.NOME from TB_FUNCIONARIO F "
                             "where F.ID_FUNCIONARIO <> 0 and F.STATUS = 'A' and coalesce(F.SENHA, '') <> '' "
                             "order by F.NOME");
    try {
        platform::db::Query q(conexao, sql);
        q.open();
        for (; !q.eof(); q.next())
            usuarios.append({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    } catch (const std::exception &) {
    }
    return usuarios;
}

QByteArray TextoSenhaUsuario(const QString &nomeUsuario, const QString &senha)
{
    // "Ana" with "b1" gives the bytes of "ANAB1". If NOME later changes in more than letter case,
    // the stored digest stops matching until the password is stored again.
    return platform::toCp1252((nomeUsuario + senha).toUpper());
}

bool SenhaConfere(const QString &nomeUsuario, const QString &senha, const QString &armazenado)
{
    return ConfereSenhaArmazenada(TextoSenhaUsuario(nomeUsuario, senha), armazenado);
}

QString SenhaArmazenada(platform::db::Connection &conexao, int idFuncionario)
{
    platform::db::Query q(conexao);
    if (idFuncionario == 0) {
        q.setSql(QStringLiteral("select first 1 PWD from RDB$SUP"));
    } else {
        // The STATUS condition is what keeps inactive employees out: they get an empty value, just
        // as an unknown number does.
        q.setSql(
            QStringLiteral("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID and STATUS = 'A'"));
        q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    }
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

bool SupervisorTemSenha(platform::db::Connection &conexao)
{
    // An error while reading gives the same answer as an empty PWD.
    try {
        return !SenhaArmazenada(conexao, 0).isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

bool ConfereSenhaUsuario(platform::db::Connection &conexao, int idFuncionario, const QString &senha)
{
    QString armazenado;
    QString nome;
    try {
        armazenado = SenhaArmazenada(conexao, idFuncionario);
        nome = nomeUsuario(conexao, idFuncionario);
    } catch (const std::exception &) {
        return false;
    }
    // An inactive or unknown employee, or one without a password, ends here before any digest is
    // computed.
    if (armazenado.isEmpty() || nome.isEmpty())
        return false;
    if (!SenhaConfere(nome, senha, armazenado))
        return false;
    // The value of an older database: replaced by the salted form at once.
    if (SenhaLegadaMD5(armazenado))
        GravaSenhaUsuario(conexao, idFuncionario, nome, senha);
    return true;
}

void GravaSenhaUsuario(platform::db::Connection &conexao, int idFuncionario, const QString &nomeUsuario,
                       const QString &senha)
{
    // Computed before the transaction begins, so the slow derivation doesn't hold it open. For
    // employee 0 the caller's name is ignored, because ConfereSenhaUsuario checks with the fixed
    // one.
    const QString digest =
        GeraHashSenha(TextoSenhaUsuario(idFuncionario == 0 ? kUsuarioSupervisor : nomeUsuario, senha));
    platform::db::Transaction transacao(conexao);
    // The query is tied to the transaction only if that one really started; otherwise it runs on
    // the connection alone. An error in execute leaves before the commit.
    platform::db::Query q(conexao, transacao.isActive() ? &transacao : nullptr);
    if (idFuncionario == 0) {
        q.setSql(QStringLiteral("update RDB$SUP set PWD = :SENHA"));
    } else {
        q.setSql(QStringLiteral("update TB_FUNCIONARIO set SENHA = :SENHA where ID_FUNCIONARIO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    }
    q.param(QStringLiteral("SENHA")).setString(digest);
    q.execute();
    transacao.commit();
}

void RegistraTentativaLogin(platform::db::Connection &conexao, int idFuncionario, bool aceito)
{
    // The text and the audit type follow the same flag and must be changed together.
    GravaAuditoria(conexao, aceito ? QStringLiteral("Login Efetuado") : QStringLiteral("Login Rejeitado"),
                   VersaoBuildAtual(), aceito ? kAuditoriaLoginEfetuado : kAuditoriaLoginRejeitado,
                   static_cast<qint16>(idFuncionario));
}

} // namespace tavil::shared
