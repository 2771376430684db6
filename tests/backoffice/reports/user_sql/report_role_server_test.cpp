// The reports' own attachment on a Firebird server: the update made the database's own report user with a
// random password kept enciphered among the settings; the attachment reads the business tables and no
// secret; two databases of one server keep their reports through each other's update; the earlier version's
// server-wide report user is gone after the update.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "backoffice/browse/report_statement.h"
#include "backoffice/main/update_script.h"
#include "platform/core/program_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/report_connection.h"
#include "shared/routines/text/stored_secret.h"
#include "support/server_database.h"

using namespace tavil;
using platform::db::Connection;
using platform::db::Query;

namespace {

class PapelRelatorioServidor : public test::ServerTestSuite<>
{
};

TEST_F(PapelRelatorioServidor, TheReportUserHasItsOwnPasswordAndReadsNoSecret)
{
    Connection administrador(banco->params());
    administrador.open();
    Query guardada(administrador, QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                                 "'RELATORIO-SENHA' and ID_FUNCIONARIO = 0"));
    guardada.open();
    ASSERT_FALSE(guardada.eof());
    const QString valor = guardada.field(0).asString();
    EXPECT_TRUE(shared::SegredoProtegido(valor));
    EXPECT_EQ(shared::LeSegredo(valor).size(), 24);
    guardada.close();

    const platform::db::ConnectionParams p = shared::ParametrosConexaoRelatorio(administrador);
    EXPECT_EQ(p.user, shared::UsuarioRelatorio(administrador));
    EXPECT_TRUE(p.user.startsWith(QStringLiteral("TAVIL_REL_"))) << p.user.toStdString();
    EXPECT_EQ(p.role, QStringLiteral("RELATORIO_SQL"));
    backoffice::TExecucaoRelatorio execucao(p);
    EXPECT_EQ(execucao.Executa(QStringLiteral("select current_user, current_role from rdb$database")), 1);
    EXPECT_GE(execucao.Executa(QStringLiteral("select * from TB_CLIENTE")), 0);
    for (const char *sql : {"select CLIENT_SECRET from TB_BANCO_CARTEIRA",
                            "select CONTEUDO from TB_PARAMETRO", "select SENHA from TB_FUNCIONARIO"}) {
        try {
            execucao.Executa(QString::fromLatin1(sql));
            ADD_FAILURE() << "ran: " << sql;
        } catch (const backoffice::ERelatorioRecusado &e) {
            EXPECT_EQ(int(e.falha), int(backoffice::TFalhaRelatorio::Protegido)) << e.mensagem.toStdString();
        }
    }
    // a wrong password is refused by the server: the user is not open to anyone
    platform::db::ConnectionParams errada = p;
    errada.password = QStringLiteral("outra");
    Connection intrusa(errada);
    EXPECT_THROW(intrusa.open(), platform::db::DbError);
}

// Two companies on one server: each database's update gives its own user a new password, and the reports of
// both run after the update of either.
TEST_F(PapelRelatorioServidor, TwoDatabasesOfOneServerKeepTheirReportsThroughEachOthersUpdate)
{
    const platform::db::ConnectionParams outro = banco->outroBanco(QStringLiteral("segunda_empresa.fdb"));
    ASSERT_FALSE(outro.database.isEmpty()) << banco->error().toStdString();
    Connection primeira(banco->params());
    primeira.open();
    Connection segunda(outro);
    segunda.open();
    EXPECT_NE(shared::UsuarioRelatorio(primeira), shared::UsuarioRelatorio(segunda));
    // the name is the database's at every station: a second attachment reads the same
    Connection outraEstacao(banco->params());
    outraEstacao.open();
    EXPECT_EQ(shared::UsuarioRelatorio(outraEstacao), shared::UsuarioRelatorio(primeira));

    auto relatoriosRodam = [&](const char *depois) {
        SCOPED_TRACE(depois);
        for (Connection *c : {&primeira, &segunda}) {
            const platform::db::ConnectionParams p = shared::ParametrosConexaoRelatorio(*c);
            backoffice::TExecucaoRelatorio execucao(p);
            EXPECT_EQ(execucao.Executa(QStringLiteral("select current_user, current_role from rdb$database")),
                      1);
            EXPECT_GE(execucao.Executa(QStringLiteral("select * from TB_CLIENTE")), 0);
        }
    };
    QTemporaryDir pasta;
    auto atualiza = [&](Connection &c) {
        backoffice::UpdateScript runner(c, QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"),
                                        pasta.filePath(QStringLiteral("script.log")));
        ASSERT_TRUE(runner.ExecutaScriptAtualizacao());
    };
    relatoriosRodam("as built");
    atualiza(primeira);
    relatoriosRodam("the first database's update");
    atualiza(segunda);
    relatoriosRodam("the second database's update");
    atualiza(primeira);
    relatoriosRodam("the first database's update again");
}

// A server the earlier version set up: one report user for all its databases (TAVIL_RELATORIO, one password)
// granted the role in each. The update takes the role back from it and drops it from the server: it reaches
// the database no more, and the database's own report user still runs the reports.
TEST_F(PapelRelatorioServidor, TheEarlierServerWideReportUserCannotConnectAfterTheUpdate)
{
    Connection administrador(banco->params());
    administrador.open();
    const QString senhaAntiga = QStringLiteral("RelatorioAntigo1");
    administrador.executeImmediate(
        QStringLiteral("create or alter user TAVIL_RELATORIO password '%1'").arg(senhaAntiga));
    administrador.executeImmediate(QStringLiteral("grant RELATORIO_SQL to TAVIL_RELATORIO"));
    platform::db::ConnectionParams antigo = banco->params();
    antigo.user = QStringLiteral("TAVIL_RELATORIO");
    antigo.password = senhaAntiga;
    antigo.role = QStringLiteral("RELATORIO_SQL");
    {
        Connection leitor(antigo);
        leitor.open();
        Query q(leitor, QStringLiteral("select current_role from rdb$database"));
        q.open();
        EXPECT_EQ(q.field(0).asString().trimmed(), QStringLiteral("RELATORIO_SQL"));
    }

    QTemporaryDir pasta;
    backoffice::UpdateScript runner(administrador, QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"),
                                    pasta.filePath(QStringLiteral("script.log")));
    ASSERT_TRUE(runner.ExecutaScriptAtualizacao());

    Connection leitor(antigo);
    EXPECT_THROW(leitor.open(), platform::db::DbError);
    Query concedido(administrador,
                    QStringLiteral("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = "
                                   "'TAVIL_RELATORIO' and RDB$RELATION_NAME = 'RELATORIO_SQL'"));
    concedido.open();
    EXPECT_EQ(concedido.field(0).asInteger(), 0);
    concedido.close();
    Query usuario(administrador,
                  QStringLiteral("select count(*) from SEC$USERS where SEC$USER_NAME = 'TAVIL_RELATORIO'"));
    usuario.open();
    EXPECT_EQ(usuario.field(0).asInteger(), 0);
    usuario.close();
    backoffice::TExecucaoRelatorio execucao(shared::ParametrosConexaoRelatorio(administrador));
    EXPECT_GE(execucao.Executa(QStringLiteral("select * from TB_CLIENTE")), 0);

    // A second update finds nothing of it left and runs as well.
    backoffice::UpdateScript outra(administrador, QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"),
                                   pasta.filePath(QStringLiteral("script2.log")));
    EXPECT_TRUE(outra.ExecutaScriptAtualizacao());
}

} // namespace
