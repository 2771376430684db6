/*
 * Configures a Firebird connection from tavil.ini and, when asked, opens it. Control runs through
 * ConfiguraConexaoBanco: check the client library, find the ini file, fill the connection's
 * parameters, open, and retry once if the login is refused. With mostraErros a failure leaves
 * through one of the two noreturn helpers, so the code after such a call runs only when that step
 * passed or errors are silent. The library check can be swapped at run time and is shared between
 * threads under a mutex.
 */
#include "shared/routines/db/connection_setup.h"

#include <dlfcn.h>

#include <mutex>

#include <QFileInfo>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_failure.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

using platform::db::DbError;

namespace {

const QString kSuporte = QStringLiteral("Entre em contato com o suporte técnico.");

// Guards g_verificacao, which one thread may replace while another is connecting.
std::mutex g_mutex;
VerificacaoClienteFirebird g_verificacao;

// Loads the library as a trial and releases the handle at once; only the answer is kept. RTLD_LAZY
// leaves function symbols unresolved until they are called.
bool bibliotecaCarregavel()
{
    void *handle = ::dlopen(BibliotecaClienteFirebird().toLocal8Bit().constData(), RTLD_LAZY);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

bool clienteFirebirdDisponivel()
{
    // The function is copied under the lock and called after the lock is released. A check that
    // itself calls setVerificacaoClienteFirebird would otherwise block on the mutex, which is not
    // recursive.
    VerificacaoClienteFirebird verificacao;
    {
        std::lock_guard lock(g_mutex);
        verificacao = g_verificacao;
    }
    return verificacao ? verificacao() : bibliotecaCarregavel();
}

[[noreturn]] void falhaFatal(const QString &texto)
{
    ExibeMensagem(texto, MessageKind::Information);
    EncerraProgramaImediatamente();
}

// The question after a connect failure; then the program ends.
[[noreturn]] void falhaDeConexao(const QString &banco, const QString &erro, const QString &pasta)
{
    const QString texto =
        QStringLiteral("Não foi possível conectar ao banco de dados: \"") + banco +
        QStringLiteral("\".\rVerifique se o caminho é valido e se o servidor Firebird se encontra "
                       "em execução.\r\r") +
        platform::db::engineOpenFailureText(erro) +
        QStringLiteral("\r\rDeseja buscar ajuda acessando o site da Morvane Software e Sistemas?");
    // The program ends whatever the answer; Yes only opens the support address first, read from
    // the settings of the same folder.
    if (CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbIconQuestion | platform::MbYesNo) ==
        platform::AnswerYes)
        AbreNavegador(LeConfiguracaoSistema(pasta).enderecoSuporte);
    EncerraProgramaImediatamente();
}

} // namespace

QString BibliotecaClienteFirebird()
{
    return QStringLiteral("libfbclient.so.2");
}

VerificacaoClienteFirebird setVerificacaoClienteFirebird(VerificacaoClienteFirebird funcao)
{
    std::lock_guard lock(g_mutex);
    // After the swap `funcao` holds the previous check, so the caller gets it back and can
    // reinstall it later.
    std::swap(g_verificacao, funcao);
    return funcao;
}

bool ConfiguraConexaoBanco(platform::db::Connection &conexao, const QString &usuario,
                           const QString &senhaPadrao, const QString &pasta, const QString &chaveIni,
                           const QString &secaoIni, bool conectar, bool mostraErros)
{
    const QString user = usuario.isEmpty() ? UsuarioBanco : usuario;
    const QString folder = pasta.isEmpty() ? platform::programFolder() + QLatin1Char('/') : pasta;
    const QString arquivoIni = folder + QStringLiteral("tavil.ini");

    if (!clienteFirebirdDisponivel() && mostraErros)
        falhaFatal(QStringLiteral("Arquivo não encontrado: ") + BibliotecaClienteFirebird() +
                   QLatin1Char('\r') + kSuporte);

    // A missing ini file is tolerated when tavil.fdb lies in the same folder: writing an empty
    // location under the caller's section and key stands in for the missing entry. With neither
    // file the call stops here only if errors are shown.
    if (!QFileInfo::exists(arquivoIni)) {
        if (QFileInfo::exists(folder + QStringLiteral("tavil.fdb")))
            GravaValorIni(arquivoIni, secaoIni, chaveIni, platform::ftString, QString());
        else if (mostraErros)
            falhaFatal(QStringLiteral("Arquivo não encontrado na pasta do sistema: ") + arquivoIni +
                       QLatin1Char('\r') + kSuporte);
    }

    // A reference into the connection, so each assignment below changes the connection itself,
    // even when the call later returns false.
    platform::db::ConnectionParams &params = conexao.params();
    params.database = platform::db::databaseInFolder(
        LeValorIni(arquivoIni, secaoIni, chaveIni, platform::ftString, QString()).toString(), folder);
    if (params.database.isEmpty() && mostraErros)
        falhaFatal(QStringLiteral("Caminho do banco de dados não encontrado no arquivo ") + arquivoIni +
                   QLatin1Char('\r') + kSuporte + QStringLiteral("\r\rSessão: FB Chave: DATABASE"));

    // Declared outside the try because the text decides below whether a second attempt is made and
    // what the user reads.
    QString erro;
    try {
        const QString chaveSenha =
            user == QLatin1String("SUPERVISOR") ? QStringLiteral("PASSWORDS") : QStringLiteral("PASSWORD");
        params.password = platform::DesembaralhaTexto(
            LeValorIni(arquivoIni, secaoIni, chaveSenha, platform::ftString, QString()).toString());
        if (params.password.isEmpty())
            params.password = senhaPadrao;
        params.user = user;
        params.dialect = 3;
        params.role = QStringLiteral("RDB$ADMIN");
        params.defaultTransaction.isolation = platform::db::Isolation::ReadCommitted;
        if (conectar)
            conexao.open();
        return true;
    } catch (const DbError &e) {
        erro = e.message();
    }

    // Part of Firebird's English text for a refused user name or password. Other errors, such as
    // an unreachable server, skip the second attempt, as another password would not help.
    if (erro.contains(QStringLiteral("password are not defined"))) {
        try {
            params.password = LeConfiguracaoSistema(folder).senhaAdministradorPadrao;
            conexao.open();
            return true;
        } catch (const DbError &e) {
            // The second error replaces the first, so the message shown describes the last
            // attempt.
            erro = e.message();
        }
    }
    if (mostraErros)
        falhaDeConexao(params.database, erro, folder);
    conexao.close();
    return false;
}

} // namespace tavil::shared
