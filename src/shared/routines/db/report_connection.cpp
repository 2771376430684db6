#include "shared/routines/db/report_connection.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include "platform/crypto/secret_cipher.h"
#include "platform/db/database_location.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/stored_secrets_update.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::shared {

namespace {

using platform::db::Connection;
using platform::db::Query;

bool NoServidor(const Connection &conexao)
{
    return platform::db::parseDatabaseLocation(conexao.params().database).kind ==
           platform::db::DatabaseLocation::Server;
}

QString SenhaGuardada(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = :I and "
                                    "ID_FUNCIONARIO = 0"));
    q.param(QStringLiteral("I")).setString(kParametroSenhaRelatorio);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// 24 characters of letters and digits, from the system's random source.
QString SenhaAleatoria()
{
    static const char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString r;
    for (int i = 0; i < 24; ++i)
        r += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras - 1))]);
    return r;
}

// The report user of the earlier version, one for every database of the server (TAVIL_RELATORIO, a
// password shared by all of them): the role is taken back from it in this database and it is dropped from
// the server, so that it reaches no database any more. Each database's update takes the role back in its
// own; a database not yet updated keeps the grant of a user that no longer exists.
void RetiraUsuarioRelatorioDoServidor(Connection &administrador)
{
    platform::db::Transaction t(administrador);
    // Every grant of the role to it, whoever gave it (the script's grant is its runner's).
    QStringList concedentes;
    {
        Query membro(
            administrador,
            QStringLiteral("select distinct trim(RDB$GRANTOR) from RDB$USER_PRIVILEGES where RDB$USER = "
                           ":U and RDB$RELATION_NAME = :P and RDB$PRIVILEGE = 'M'"),
            &t);
        membro.param(QStringLiteral("U")).setString(kUsuarioRelatorio);
        membro.param(QStringLiteral("P")).setString(kPapelRelatorio);
        for (membro.open(); !membro.eof(); membro.next())
            concedentes << membro.field(0).asString();
    }
    for (QString concedente : concedentes)
        administrador.executeImmediate(QStringLiteral("revoke %1 from %2 granted by \"%3\"")
                                           .arg(kPapelRelatorio, kUsuarioRelatorio,
                                                concedente.replace(QLatin1Char('"'), QStringLiteral("\"\""))),
                                       &t);
    Query usuario(administrador, QStringLiteral("select 1 from SEC$USERS where SEC$USER_NAME = :U"), &t);
    usuario.param(QStringLiteral("U")).setString(kUsuarioRelatorio);
    usuario.open();
    const bool existe = !usuario.eof();
    usuario.close();
    if (existe)
        administrador.executeImmediate(QStringLiteral("drop user %1").arg(kUsuarioRelatorio), &t);
    t.commit();
}

} // namespace

QString UsuarioRelatorio(Connection &conexao)
{
    if (!NoServidor(conexao))
        return kUsuarioRelatorio;
    // the database's file as the server names it: one name for every station, another for every database
    Query q(conexao, QStringLiteral("select MON$DATABASE_NAME from MON$DATABASE"));
    q.open();
    const QByteArray arquivo = q.eof() ? QByteArray() : q.field(0).asString().trimmed().toUtf8();
    const QByteArray resumo = QCryptographicHash::hash(arquivo, QCryptographicHash::Sha256).toHex().toUpper();
    return QStringLiteral("TAVIL_REL_") + QString::fromLatin1(resumo.left(16));
}

platform::db::ConnectionParams ParametrosConexaoRelatorio(Connection &programa)
{
    platform::db::ConnectionParams p = programa.params();
    p.user = UsuarioRelatorio(programa);
    p.role = kPapelRelatorio;
    p.password = NoServidor(programa) ? LeSegredo(SenhaGuardada(programa)) : QString();
    return p;
}

void PreparaUsuarioRelatorio(Connection &administrador)
{
    {
        Query existe(administrador, QStringLiteral("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = "
                                                   "'SP_PERMISSOES_RELATORIO'"));
        existe.open();
        if (existe.eof())
            return;
    }
    administrador.executeImmediate(QStringLiteral("execute procedure SP_PERMISSOES_RELATORIO"));
    if (!NoServidor(administrador))
        return;
    // the password is only ever letters and digits: it goes into the statement as it stands
    const QString senha = SenhaAleatoria();
    platform::db::Transaction t(administrador);
    Query guarda(administrador,
                 QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                "DESCRICAO, ID_FUNCIONARIO) values (coalesce((select ID_PARAMETRO from "
                                "TB_PARAMETRO where INFORMACAO = :I and ID_FUNCIONARIO = 0), next value for "
                                "GEN_TB_PARAMETRO_ID), :I, :C, :D, 0) matching (INFORMACAO, ID_FUNCIONARIO)"),
                 &t);
    guarda.param(QStringLiteral("I")).setString(kParametroSenhaRelatorio);
    guarda.param(QStringLiteral("C")).setString(ProtegeSegredo(senha, [&administrador] {
        return BancoTemSegredosCifrados(administrador);
    }));
    guarda.param(QStringLiteral("D"))
        .setString(QStringLiteral("Senha do usuário dos relatórios no servidor"));
    guarda.execute();
    // the name is letters, digits and "_" (UsuarioRelatorio)
    const QString usuario = UsuarioRelatorio(administrador);
    administrador.executeImmediate(
        QStringLiteral("create or alter user %1 password '%2'").arg(usuario, senha), &t);
    administrador.executeImmediate(QStringLiteral("grant %1 to %2").arg(kPapelRelatorio, usuario), &t);
    t.commit();
    RetiraUsuarioRelatorioDoServidor(administrador);
}

} // namespace tavil::shared
