/*
 * Chooses the connection a routine works on: the one passed in, then the thread's own, then the
 * main one.
 */
#include "shared/routines/db/database_globals.h"

#include "platform/db/db_error.h"

namespace tavil::shared {

platform::db::Connection *ConexaoPrincipal = nullptr;
platform::db::Transaction *TransacaoLeitura = nullptr;
QString UsuarioBanco;

namespace {
thread_local platform::db::Connection *t_conexaoDaThread = nullptr;
}

// Keeps the previous connection, so guards can nest; each must be destroyed on its own thread, the
// innermost first.
TConexaoDaThread::TConexaoDaThread(platform::db::Connection &conexao) : m_anterior(t_conexaoDaThread)
{
    t_conexaoDaThread = &conexao;
}

TConexaoDaThread::~TConexaoDaThread()
{
    t_conexaoDaThread = m_anterior;
}

platform::db::Connection &ConexaoOuPrincipal(platform::db::Connection *conexao)
{
    if (conexao)
        return *conexao;
    if (t_conexaoDaThread)
        return *t_conexaoDaThread;
    if (!ConexaoPrincipal)
        throw platform::db::DbError(QStringLiteral("Conexão principal não definida."));
    return *ConexaoPrincipal;
}

} // namespace tavil::shared
