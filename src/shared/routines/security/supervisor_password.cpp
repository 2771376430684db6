#include "shared/routines/security/supervisor_password.h"

#include "platform/core/cp1252.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/security/password_hash.h"

namespace tavil::shared {

QByteArray TextoSenhaSupervisor(const QString &senha)
{
    return platform::toCp1252((QStringLiteral("SUPERVISOR") + senha).toUpper());
}

QString HashSenhaSupervisor(const QString &senha)
{
    return GeraHashSenha(TextoSenhaSupervisor(senha));
}

bool SenhaSupervisorCorreta(const QString &senha, platform::db::Connection *conexao)
{
    auto query = NovaQuery(conexao);
    if (!AbreConsulta(*query, QStringLiteral("select * from RDB$SUP SUP ")))
        return false;
    if (query->eof() || query->fieldIndex(QStringLiteral("PWD")) < 0)
        return false;
    const QString armazenado = query->field(QStringLiteral("PWD")).asString();
    query->close();
    if (!ConfereSenhaArmazenada(TextoSenhaSupervisor(senha), armazenado))
        return false;
    // The MD5 value an older database kept: replaced by the salted form on the first success (a failed
    // write leaves it to the next one; the password was right all the same).
    if (SenhaLegadaMD5(armazenado)) {
        try {
            auto escrita = NovaQuery(conexao);
            escrita->setSql(QStringLiteral("update RDB$SUP set PWD = :PWD"));
            escrita->param(QStringLiteral("PWD")).setString(HashSenhaSupervisor(senha));
            escrita->execute();
        } catch (const std::exception &) {
        }
    }
    return true;
}

} // namespace tavil::shared
