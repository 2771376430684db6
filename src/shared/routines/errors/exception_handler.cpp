#include "shared/routines/errors/exception_handler.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include "platform/core/convert_error.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_failure.h"
#include "platform/net/http_client.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/errors/error_report.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

namespace {

bool tem(const QString &mensagem, const char *texto)
{
    return mensagem.contains(QLatin1String(texto), Qt::CaseSensitive);
}

void atualizaTela()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void aviso(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Warning);
}

QString chaveNaoEncontrada(const QString &chave)
{
    return QStringLiteral(
               "Não foi possível conectar-se ao banco de dados.\rVerifique se a configuração está correta "
               "em: tavil.ini\rChave \"") +
           chave + QStringLiteral("\" não encontrada.");
}

// "Field 'NOME' not found" -> NOME
QString campoNaoEncontrado(const QString &mensagem)
{
    const qsizetype inicio = mensagem.indexOf(QLatin1String("Field")) + 7;
    const qsizetype fim = mensagem.indexOf(QLatin1String("not found"), inicio);
    if (fim < inicio)
        return mensagem.mid(inicio).trimmed();
    QString nome = mensagem.mid(inicio, fim - inicio).trimmed();
    if (nome.endsWith(QLatin1Char('\'')) || nome.endsWith(QLatin1Char('"')))
        nome.chop(1);
    return nome;
}

QString textoDoErro(const std::exception &erro)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&erro))
        return db->message();
    if (const auto *conversao = dynamic_cast<const platform::EConvertError *>(&erro))
        return conversao->message();
    if (const auto *http = dynamic_cast<const platform::net::HttpError *>(&erro))
        return http->message();
    if (const auto *arquivo = dynamic_cast<const ErroArquivo *>(&erro))
        return arquivo->mensagem();
    return QString::fromUtf8(erro.what());
}

void registraFalhaConexao(const QString &mensagem)
{
    if (ArquivoIniLocal.isEmpty())
        DefineCaminhosLocais();
    const QString secao = QStringLiteral("TAVIL - Erro de conexao ao BD em ") +
                          QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    try {
        GravaParametroIni(ArquivoIniLocal, secao, QStringLiteral("Mensagem original"), 1, mensagem);
    } catch (const std::exception &) {
        // The write already showed its message.
    }
}

} // namespace

QString MensagemTextoConhecido(const QString &m)
{
    if (tem(m, "date") && !tem(m, "update"))
        return QStringLiteral("Data inválida.");
    if (tem(m, "is not a valid time"))
        return QStringLiteral("Hora inválida.");
    if (tem(m, "is not a valid BCD value") || tem(m, "is not a valid floating point value") ||
        tem(m, "is not a valid integer value for field"))
        return QStringLiteral("Valor inválido.");
    return {};
}

namespace {

// The warnings of step 7 of the handler (after the report), first match wins.
QString mensagemTabelaFinal(const QString &m)
{
    if (tem(m, "Cannot perform this operation on a closed dataset"))
        return QStringLiteral(
            "Não pode realizar a operação com a tabela fechada.\rReinicie o sistema e tente novamente.");
    if (tem(m, "Field") && tem(m, "not found"))
        return QStringLiteral("Campo não encontrado: ") + campoNaoEncontrado(m) + QLatin1Char('.');
    // The data layer's own text for a field that a query does not have.
    static const QString campoDaConsulta = QStringLiteral("Campo não encontrado: ");
    if (m.startsWith(campoDaConsulta))
        return campoDaConsulta + m.mid(campoDaConsulta.size()).trimmed() + QLatin1Char('.');
    if (tem(m, "Table unknown"))
        return QStringLiteral(
            "Tabela não encontrada no banco de dados.\rAtualize o sistema ou entre em contato com o "
            "suporte técnico.");
    // The engine's text for a number too large for its column is the same fault as the controls' one.
    if (tem(m, "Number is out of range") || tem(m, "numeric value is out of range"))
        return QStringLiteral("Número inválido.");
    // The engine's text for a NULL in a NOT NULL column is the same fault as the dataset's required check.
    if (tem(m, "Field value required") || tem(m, "must have a value") ||
        (tem(m, "validation error for column") && tem(m, "*** null ***")))
        return QStringLiteral("Campo requerido não informado");
    if (tem(m, "The allowed range is"))
        return QStringLiteral("Valor fora da faixa permitida.");
    if (tem(m, "Dataset not in edit or insert mode"))
        return QStringLiteral("Não foi possível editar.\rReinicie o sistema e tente novamente.");
    if (tem(m, "RichEdit line insertion error"))
        return QStringLiteral("Não foi possível incluir linhas de texto.");
    return {};
}

} // namespace

namespace {

bool temAlgum(const QString &texto, std::initializer_list<const char *> trechos)
{
    for (const char *t : trechos)
        if (texto.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

// The engine's words for a lost link to its server.
bool textoConexaoPerdida(const QString &texto)
{
    return TExcecoes::IsConnectionLost(texto) ||
           temAlgum(texto, {"Error reading data from the connection", "Error writing data to the connection",
                            "connection lost", "connection shutdown",
                            "connection rejected by remote interface", "Unable to complete network request",
                            "lost to database", "network error", "attachment shutdown", "database shutdown"});
}

// The engine's words for a row another transaction holds.
bool textoConflito(const QString &texto)
{
    return temAlgum(texto, {"deadlock", "update conflicts with concurrent update", "lock conflict on no wait",
                            "lock time-out on wait transaction", "concurrent transaction number is"});
}

// A line of the engine's own text.
bool textoDoMotor(const QString &linha)
{
    return textoConexaoPerdida(linha) || textoConflito(linha) ||
           temAlgum(linha, {"Dynamic SQL Error",
                            "SQL error code",
                            "violation of",
                            "validation error for column",
                            "arithmetic exception",
                            "numeric value is out of range",
                            "conversion error from",
                            "Statement failed",
                            "attempt to store duplicate value",
                            "Table unknown",
                            "Column unknown",
                            "Token unknown",
                            "Invalid token",
                            "unsuccessful metadata update",
                            "string right truncation",
                            "Engine Code",
                            "GDS Code",
                            "no permission for",
                            "is not defined",
                            "Your user name and password are not defined",
                            "Unsuccessful execution caused by",
                            "Attempt to execute an unprepared",
                            "invalid transaction handle",
                            "invalid request handle",
                            "Cannot perform this operation on a closed dataset",
                            "Field value required",
                            "must have a value",
                            "not found"});
}

// The words for an engine failure whose text is `texto`.
QString palavrasDoMotor(const QString &texto, bool perdida, bool conflito)
{
    if (perdida || textoConexaoPerdida(texto))
        return MensagemConexaoServidorPerdida();
    if (conflito || textoConflito(texto))
        return QStringLiteral(
            "Os dados estão em uso em outra estação. Aguarde a outra estação concluir e tente "
            "novamente.");
    QString conhecido = MensagemTextoConhecido(texto);
    if (conhecido.isEmpty())
        conhecido = mensagemTabelaFinal(texto);
    // (a database that cannot be reached or opened: the words every program's opening gives)
    if (conhecido.isEmpty())
        conhecido = platform::db::engineFailureWords(texto);
    if (!conhecido.isEmpty())
        return conhecido;
    return QStringLiteral(
        "O banco de dados recusou a operação; nada foi gravado por ela. Tente novamente e, se "
        "a falha continuar, entre em contato com o suporte técnico.");
}

} // namespace

QString MensagemConexaoServidorPerdida()
{
    return QStringLiteral("Falha na conexão com o servidor Firebird.");
}

bool ConexaoServidorPerdida(const std::exception &erro)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&erro); db && db->isLostConnection())
        return true;
    const QString texto = textoDoErro(erro);
    return texto == MensagemConexaoServidorPerdida() || textoConexaoPerdida(texto);
}

QString MensagemParaUsuario(const std::exception &erro)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&erro); db && !db->gdsCodes().empty())
        return palavrasDoMotor(db->message(), db->isLostConnection(), db->isDeadlock());
    return MensagemParaUsuario(textoDoErro(erro));
}

QString MensagemParaUsuario(const QString &texto)
{
    // The lines as the texts of the system break them: "[n]", "\r" and "\n".
    static const QRegularExpression quebra(QStringLiteral("\\[n\\]|\r\n|\r|\n"));
    qsizetype inicio = 0;      // where the line looked at starts
    qsizetype fimPalavras = 0; // where the lines before it end, their break left out
    for (;;) {
        const QRegularExpressionMatch m = quebra.match(texto, inicio);
        const qsizetype fim = m.hasMatch() ? m.capturedStart() : texto.size();
        if (textoDoMotor(texto.mid(inicio, fim - inicio))) {
            const QString antes = texto.left(fimPalavras).trimmed();
            const QString palavras = palavrasDoMotor(texto.mid(inicio), false, false);
            return antes.isEmpty() ? palavras : antes + QStringLiteral("\r") + palavras;
        }
        if (!m.hasMatch())
            return texto;
        fimPalavras = fim;
        inicio = m.capturedEnd();
    }
}

bool TExcecoes::IsConnectionLost(const QString &mensagem)
{
    return tem(mensagem, "Unable to complete network request to host") || tem(mensagem, "lost to database") ||
           tem(mensagem, "Error while trying to open file");
}

namespace {

QString bancoConfigurado()
{
    return LeParametroIni(platform::programFolder() + QStringLiteral("/tavil.ini"), QStringLiteral("FB"),
                          QStringLiteral("Database"), 1, QString())
        .toString();
}

// What to check, naming the database of tavil.ini.
QString verificacoesConexao(const QString &banco)
{
    return QStringLiteral(
               "Verifique a conexão de rede (se existir).\rVerifique se o serviço servidor Firebird "
               "está em execução.\rVerifique se a porta do serviço Firebird está aberta no servidor. "
               "Porta padrão: 3050. \rVerifique se o caminho do banco de dados está correto no arquivo "
               "de configuração tavil.ini: ") +
           banco + QLatin1Char('.');
}

// The notice while the tries go on: the server is out of reach, the system keeps trying and keeps what is
// in progress.
QString avisoServidorInacessivel(const QString &banco, int tentativa, std::chrono::milliseconds pausa)
{
    return QStringLiteral("O servidor Firebird está fora de alcance (tentativa %1 de reconectar).\r")
               .arg(tentativa) +
           verificacoesConexao(banco) +
           QStringLiteral(
               "\rO sistema continua tentando a cada %1 segundos e mantém o que está em andamento "
               "(a venda aberta é mantida). Para terminar o programa, escolha \"Encerrar o programa\".")
               .arg(std::max<long long>(1, (pausa.count() + 999) / 1000));
}

} // namespace

namespace {
// The tries of this thread are running: the waits between them let timers and events run, whose own lost
// connections must not start tries of their own inside them.
thread_local bool t_reconectando = false;
} // namespace

bool ReconexaoEmCurso()
{
    return t_reconectando;
}

bool ReconectaConexaoPerdida(const QString &mensagem, platform::db::Connection *conexao)
{
    if (t_reconectando)
        return false;
    t_reconectando = true;
    struct Fim
    {
        ~Fim() { t_reconectando = false; }
    } fim;
    platform::db::Connection *alvo = conexao ? conexao : ConexaoPrincipal;
    MostraMensagem(
        QStringLiteral("Falha na conexão com o servidor Firebird.\rTentando reativar a conexão de rede."),
        MessageKind::Information);
    atualizaTela();
    // The first round of tries waits quietly; after it the user is told that the server is out of reach
    // and the tries go on, without a bound, until the server is back or the user ends the program: a
    // server away for a while must not end the work in progress. With no connection to reopen nothing can
    // come back: the first round ends it.
    QString banco;
    bool avisado = false;
    for (int tentativa = 1;; ++tentativa) {
        if (alvo) {
            try {
                alvo->close();
                alvo->open();
                if (avisado)
                    EsperaNovaTentativaReconexao(QString(), 0, std::chrono::milliseconds(0));
                MostraMensagem(
                    QStringLiteral("Reconectado ao servidor.\rTente novamente refazer o último processo "
                                   "iniciado."),
                    MessageKind::Information);
                atualizaTela();
                return true;
            } catch (const std::exception &) {
                // tried; wait below
            }
        }
        if (tentativa < TExcecoes::kTentativasReconexao) {
            platform::sleepFor(TExcecoes::kPausaReconexao);
            continue;
        }
        if (!alvo)
            break;
        if (banco.isNull())
            banco = bancoConfigurado();
        avisado = true;
        if (!EsperaNovaTentativaReconexao(
                avisoServidorInacessivel(banco, tentativa, TExcecoes::kPausaReconexao), tentativa,
                TExcecoes::kPausaReconexao))
            break;
    }
    if (avisado)
        EsperaNovaTentativaReconexao(QString(), 0, std::chrono::milliseconds(0));

    // Ended: the help article, the record of the failure, the end of the program.
    if (banco.isNull())
        banco = bancoConfigurado();
    const int resposta = CaixaMensagem(
        QStringLiteral("Não foi possível conectar-se ao banco de dados.\r") + verificacoesConexao(banco) +
            QStringLiteral("\rDeseja buscar ajuda acessando o site da Morvane Software e Sistemas?"),
        QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion);
    if (resposta == platform::AnswerYes)
        AbreURL(LeConfiguracaoSistema().enderecoSuporte, false);
    registraFalhaConexao(mensagem);
    SolicitaTerminoAplicacao();
    return false;
}

void TExcecoes::ManipulaExcecoes(const QString &sender, const std::exception &erro)
{
    Q_UNUSED(sender);
    const auto *db = dynamic_cast<const platform::db::DbError *>(&erro);
    const QString mensagem = textoDoErro(erro);
    manipula(mensagem, IsConnectionLost(mensagem) || (db && db->isLostConnection()), nullptr);
}

void TExcecoes::ManipulaExcecoes(const QString &sender, const QString &mensagem)
{
    Q_UNUSED(sender);
    manipula(mensagem, IsConnectionLost(mensagem), nullptr);
}

void TExcecoes::manipula(const QString &m, bool conexaoPerdida, platform::db::Connection *conexao)
{
    // A lost connection met while the tries run (a timer during their wait) is theirs to mend.
    if (conexaoPerdida && ReconexaoEmCurso())
        return;
    if (conexaoPerdida && ReconectaConexaoPerdida(m, conexao))
        return;

    const QString conhecido = MensagemTextoConhecido(m);
    if (!conhecido.isEmpty()) {
        aviso(conhecido);
        return;
    }
    if (tem(m, "Error while trying to open file"))
        aviso(QStringLiteral("Não foi possível conectar-se ao banco de dados."));
    if (tem(m, "Your user name and password are not defined")) {
        aviso(QStringLiteral(
            "Não foi possível conectar-se ao banco de dados.\rVerifique se o usuário e senha estão "
            "corretos no arquivo de configuração tavil.ini"));
        EncerraProgramaImediatamente();
    }
    // The data layer says so when the database location is empty.
    if (tem(m, "Missing Database property") || tem(m, "Caminho do banco de dados vazio")) {
        aviso(chaveNaoEncontrada(QStringLiteral("database")));
        EncerraProgramaImediatamente();
    }

    errorcatch::EnviaRelatorioErro(QStringLiteral("error"), m, ConexaoPrincipal);

    if (tem(m, "no permission for read/select access to TABLE")) {
        aviso(chaveNaoEncontrada(QStringLiteral("user_name")));
        EncerraProgramaImediatamente();
    }
    if (tem(m, "Client SQL dialect 1 does not support reference")) {
        aviso(chaveNaoEncontrada(QStringLiteral("ServerCharSet")));
        SolicitaTerminoAplicacao();
    }
    const QString final = mensagemTabelaFinal(m);
    if (!final.isEmpty()) {
        aviso(final);
        return;
    }
    const QString &versao = VersaoBuildAtual();
    if (ConexaoPrincipal) {
        try {
            RegistraAuditoria(*ConexaoPrincipal, m, versao, kAuditoriaErro, CodigoFuncionarioLogado, false);
        } catch (...) {
            // fails silently when the connection is gone
        }
    }
    MostraMensagem(m, MessageKind::Error);
}

void InstalaTratamentoErros()
{
    setEnvioRelatorioErro([](const QString &texto, const QString &nivel, platform::db::Connection *conexao) {
        errorcatch::EnviaRelatorioErro(nivel, texto, conexao);
    });
    setTratamentoConexaoPerdida([](const platform::db::DbError &erro, platform::db::Connection *conexao) {
        ReconectaConexaoPerdida(erro.message(), conexao);
    });
}

} // namespace tavil::shared
