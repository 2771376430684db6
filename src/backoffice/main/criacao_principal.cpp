/*
 * Runs the program's start-up sequence: it applies waiting updates, loads the company and
 * parameters, and compares the program's version with the database. Executa calls the steps in a
 * fixed order and fills TEstadoInicio as it goes; a step that returns false has already called
 * encerra. Changes to RDB$SUP are not written at once but collected in m_registroSup, and
 * GravaRegistroSup writes them together. leSup lays the pending version over the stored one, so
 * later steps see the row as it is about to be. Messages and program exit go through helpers that
 * write the pending changes first.
 */
#include "backoffice/main/criacao_principal.h"

#include "backoffice/main/program_updates.h"

#include <cstdlib>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include "backoffice/main/first_run_parameters.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/update_script.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/ibpt.h"
#include "shared/routines/text/versions.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

namespace {

const QString kDataCurta = QStringLiteral("dd/MM/yyyy");

// Moves a used package to its own name with the prefix "__" (an older file of that name goes first).
bool marcaPacoteUsado(const QString &pasta, const QString &pacote)
{
    const QString usado = QDir(pasta).filePath(QStringLiteral("__") + pacote);
    QFile::remove(usado);
    return QFile::rename(QDir(pasta).filePath(pacote), usado);
}

// Copies a file over `destino` (removed first).
bool copiaSobre(const QString &origem, const QString &destino)
{
    QFile::remove(destino);
    return QFile::copy(origem, destino);
}

void avisaPacoteIgnorado(const QString &pacote)
{
    qWarning().noquote() << "Pacote de atualização ignorado (não é um arquivo da instalação protegido contra "
                            "escrita de outros usuários):"
                         << pacote;
}

} // namespace

// The macro comes from the build and must expand to a string literal, because QStringLiteral
// accepts nothing else. Versions are compared with it for equality, not for order.
QString BuildBancoRequerido()
{
    return QStringLiteral(TAVIL_BUILD_BANCO);
}

std::optional<QList<int>> PartesVersao(const QString &versao)
{
    const QStringList partes = versao.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return std::nullopt;
    QList<int> numeros;
    for (const QString &parte : partes) {
        // Nine digits give at most 999999999, which fits an int, so toInt() below cannot overflow.
        if (parte.isEmpty() || parte.size() > 9)
            return std::nullopt;
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        numeros << parte.toInt();
    }
    return numeros;
}

int ComparaVersoes(const QString &a, const QString &b)
{
    const auto pa = PartesVersao(a);
    const auto pb = PartesVersao(b);
    return shared::ComparaVersoes(pa ? a : QStringLiteral("0.0.0.0"), pb ? b : QStringLiteral("0.0.0.0"));
}

QString PastaAtualizacao(const QString &pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("update"));
}

QString PastaInstalacao(const QString &pastaPrograma)
{
    return QDir(PastaAtualizacao(pastaPrograma)).filePath(QStringLiteral("install"));
}

bool ModoDiagnostico()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
               .trimmed()
               .toUpper() == QLatin1String("S");
}

// Only these two hooks get a default, so they may be called without a test. The others stay
// optional and are tested where they are used. A supplied encerraProcesso may return, unlike
// std::exit, which is why the steps still return false after encerra.
TCriacaoPrincipal::TCriacaoPrincipal(platform::db::Connection &conexao, QString pastaPrograma,
                                     bool modoDiagnostico, TGanchosInicio ganchos)
    : m_conexao(conexao), m_pasta(std::move(pastaPrograma)), m_diagnostico(modoDiagnostico),
      m_ganchos(std::move(ganchos))
{
    if (!m_ganchos.encerraProcesso)
        m_ganchos.encerraProcesso = [](int codigo) { std::exit(codigo); };
    if (!m_ganchos.dataEstacao)
        m_ganchos.dataEstacao = [] { return QDate::currentDate(); };
}

bool TCriacaoPrincipal::Executa(TEstadoInicio &estado)
{
    estado.sAtual = m_pasta;
    // Comes before any work with the database, since this process may be about to end.
    if (!AplicaCopiaAtualizada(estado))
        return false;
    estado.sVersaoExe = shared::VersaoBuildAtual();
    sVersaoExe = estado.sVersaoExe;
    // The company is read before the parameters because their defaults depend on whether it has
    // opted for Simples.
    LeEmitente(estado);
    sUsuarioBanco = QStringLiteral("SYSDBA");
    shared::UsuarioBanco = sUsuarioBanco;
    ParametrosIniciais(estado);
    iFuncionarioLogado = 0;
    // The version is noted before the installation step, which compares it with the program's own.
    RegistraVersao(estado);
    if (!InstalaPendentes(estado))
        return false;
    // Noted only once the installation step let the start continue; the date reaches the table
    // with the next GravaRegistroSup.
    m_registroSup.ultimaAtualizacao = true;
    if (!VerificaVersoes(estado))
        return false;
    // This step and the server date check return nothing. When they ask for the application to
    // end, Executa still runs to its end and returns true.
    VerificacaoDiaria(estado);
    GravaRegistroSup();
    if (m_ganchos.processaEventos)
        m_ganchos.processaEventos();
    estado.notaFiscalEletronica = shared::ExisteSerieNFeAtiva(QString(), QStringLiteral("55"));
    VerificaDataServidor(estado);
    AtualizaAliquotas();
    leSup(estado);
    return true;
}

// A true result from the launcher means this process must give way, so it ends with code 0;
// otherwise the start goes on.
bool TCriacaoPrincipal::AplicaCopiaAtualizada(TEstadoInicio &estado)
{
    if (!shared::ExecutaProgramaExterno(QString(), true))
        return true;
    encerra(estado, 0);
    return false;
}

void TCriacaoPrincipal::LeEmitente(TEstadoInicio &estado)
{
    Query q(m_conexao, QStringLiteral("select VEM.* from V_EMITENTE VEM"));
    q.open();
    // Without a company row the state keeps the values it came with, and the start continues, as
    // on a new installation.
    if (!q.eof()) {
        estado.ufEmitente = q.field(QStringLiteral("UF")).asString().trimmed();
        estado.sCNPJEmitente = q.field(QStringLiteral("CNPJ")).asString();
        estado.sFantasiaEmitente = q.field(QStringLiteral("NOME_FANTA")).asString();
        estado.emitenteSimples = shared::OpcaoSimples(q.field(QStringLiteral("SIMPLES")).asString()) ==
                                 shared::TOpcaoSimples::Optante;
    }
    // "Bloco X" belongs to an outside fiscal program whose marker file does not exist on this system.
    estado.mostraBlocoX = false;
    estado.novoDash = shared::LeParametro(m_conexao, QStringLiteral("NOVO_DASH")) == QLatin1String("1");
}

void TCriacaoPrincipal::ParametrosIniciais(TEstadoInicio &estado)
{
    // the settings read with the defaults' write, not again
    const shared::TParametrosCarregados lidos =
        GravaParametrizacaoSistema(m_conexao, m_pasta, estado.emitenteSimples, iFuncionarioLogado);
    estado.parametros = LeParametros(m_conexao, lidos, iFuncionarioLogado, shared::ArquivoIniLocal);
    PublicaParametros(estado.parametros);
}

void TCriacaoPrincipal::RegistraVersao(TEstadoInicio &estado)
{
    leSup(estado);
    // An unreadable version of its own is reported and not recorded, so the stored value is not
    // replaced by something that cannot be compared.
    if (!PartesVersao(estado.sVersaoExe)) {
        mostraMensagem(QStringLiteral("Versão inconsistente: ") + estado.sVersaoExe,
                       MessageKind::Information);
        return;
    }
    // A newer program already ran on this database: its version stays recorded.
    if (PartesVersao(estado.tavil) && ComparaVersoes(estado.sVersaoExe, estado.tavil) < 0)
        return;
    // Diagnostic mode leaves the recorded version alone.
    if (m_diagnostico)
        return;
    m_registroSup.tavil = estado.sVersaoExe;
    leSup(estado);
}

// Returns true when the start may go on and false when encerra was called. The program package is
// handled before the database one, because installing it ends this run and the script then waits
// for the next start.
bool TCriacaoPrincipal::InstalaPendentes(TEstadoInicio &estado)
{
    if (m_diagnostico)
        return true;
    const QString pastaAtualizacao = PastaAtualizacao(m_pasta);
    const QString pacotePrograma = QDir(pastaAtualizacao).filePath(QLatin1String(kPacotePrograma));
    const QString pacoteBanco = QDir(pastaAtualizacao).filePath(QLatin1String(kPacoteBanco));
    const QString pastaInstalacao = PastaInstalacao(m_pasta);

    if (QFileInfo::exists(pacotePrograma)) {
        // A package that fails the check is only logged and stays where it is; the start goes on
        // as if it were absent.
        if (!shared::ArquivoInstalacaoConfiavel(pacotePrograma, pastaAtualizacao, false)) {
            avisaPacoteIgnorado(pacotePrograma);
        } else {
            // This question box does not go through mostraMensagem, so the pending changes have to
            // be written here before it waits for the user.
            GravaRegistroSup();
            const int resposta = shared::CaixaMensagem(
                QStringLiteral("Existe uma atualização disponível para o Tavil Store.\r\rDeseja efetuar a "
                               "instalação agora?"),
                QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion);
            if (resposta != platform::AnswerYes)
                return true; // the installed version runs; no database script in this start
            // The wait can end the program itself through the callback, so false means only that
            // this method must stop as well.
            if (!AguardaUsuariosDesconectados(m_conexao,
                                              [this, &estado](int codigo) { encerra(estado, codigo); }))
                return false;
            QDir().mkpath(pastaInstalacao);
            const QString instalador =
                QDir(pastaInstalacao).filePath(QString::fromLatin1(kPacotePrograma).replace(".aaa", ".exe"));
            if (copiaSobre(pacotePrograma, instalador)) {
                // QFile::copy carries over the source's permissions, and the package need not be
                // executable, so the right to run is set on the copy before it is launched.
                QFile::setPermissions(instalador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                // Renamed only after a successful copy, so a failed one is offered again at the
                // next start and a used one is not.
                marcaPacoteUsado(pastaAtualizacao, QLatin1String(kPacotePrograma));
                shared::lancadorDesktop().iniciaPrograma(instalador, {}, m_pasta);
            } else {
                mostraMensagem(QStringLiteral("Não foi possível copiar a atualização para ") + instalador,
                               MessageKind::Error);
            }
            // The program ends whether or not the copy worked: either the installer takes over or
            // the error has been shown.
            encerra(estado, 0);
            return false;
        }
    }

    if (QFileInfo::exists(pacoteBanco)) {
        if (!shared::ArquivoInstalacaoConfiavel(pacoteBanco, pastaAtualizacao, false)) {
            avisaPacoteIgnorado(pacoteBanco);
        } else {
            GravaRegistroSup(); // the script's own connection writes RDB$SUP
            QDir().mkpath(pastaInstalacao);
            const QString script = QDir(pastaInstalacao).filePath(QStringLiteral("script.sql"));
            if (!copiaSobre(pacoteBanco, script)) {
                mostraMensagem(QStringLiteral("Não foi possível copiar a atualização para ") + script,
                               MessageKind::Error);
                encerra(estado, 0);
                return false;
            }
            if (!AguardaUsuariosDesconectados(m_conexao,
                                              [this, &estado](int codigo) { encerra(estado, codigo); }))
                return false;
            if (m_ganchos.aguarde)
                m_ganchos.aguarde(true, QStringLiteral("Concluindo atualização. Aguarde..."));
            // Stays false if the script raises, so an exception and a reported failure take the
            // same path below.
            bool concluiu = false;
            try {
                concluiu =
                    ExecutaScriptAtualizacao(m_pasta, m_conexao.params().password, m_ganchos.processaEventos);
            } catch (const std::exception &erro) {
                qWarning().noquote() << "Atualização da base de dados:" << erro.what();
            }
            // The wait notice is taken down before the result is examined, so it does not stay
            // behind an error message.
            if (m_ganchos.aguarde)
                m_ganchos.aguarde(false, QString());
            // The package keeps its name here, so the next start finds it and tries again.
            if (!concluiu) {
                mostraMensagem(QStringLiteral("Não foi possível concluir a atualização da base de "
                                              "dados.\rEntre em contato com o suporte técnico."),
                               MessageKind::Error);
                encerra(estado, 0);
                return false;
            }
            marcaPacoteUsado(pastaAtualizacao, QLatin1String(kPacoteBanco));
            // The script may have changed the database build, so the state is read again. The
            // versions are not compared here; Executa does that next through VerificaVersoes.
            leSup(estado);
            return true;
        }
    }

    leSup(estado);
    // Reached when no package was applied. If both versions match, the updater is started quietly
    // and the start goes on; otherwise the user is told, the updater is started with its outdated
    // mark and the program ends.
    if (estado.buildBD == BuildBancoRequerido() && estado.tavil == estado.sVersaoExe) {
        iniciaAtualizador(estado, false);
        return true;
    }
    mostraMensagem(mensagemVersao(estado), MessageKind::Warning);
    iniciaAtualizador(estado, true);
    encerra(estado, 0);
    return false;
}

// Repeats the comparison after a possible script, so a script that left the database at another
// build still stops the start. Diagnostic mode refreshes the state but accepts a mismatch.
bool TCriacaoPrincipal::VerificaVersoes(TEstadoInicio &estado)
{
    leSup(estado);
    if (m_diagnostico)
        return true;
    if (estado.buildBD == BuildBancoRequerido() && estado.tavil == estado.sVersaoExe)
        return true;
    mostraMensagem(mensagemVersao(estado), MessageKind::Warning);
    encerra(estado, 0);
    return false;
}

void TCriacaoPrincipal::VerificacaoDiaria(TEstadoInicio &estado)
{
    Query q(m_conexao, QStringLiteral("select DT_ULTMOV from RDB$SUP"));
    q.open();
    estado.temLinhaSup = !q.eof();
    if (!estado.temLinhaSup) {
        q.close();
        mostraMensagem(
            QStringLiteral("Este sistema não está corretamente instalado.\nEfetue a reinstalação."),
            MessageKind::Information);
        shared::SolicitaTerminoAplicacao();
        return;
    }
    // A null column gives an invalid date, which below counts as no earlier access and lets the
    // check run.
    const QDate ultimoDia = q.field(QStringLiteral("DT_ULTMOV")).isNull()
                                ? QDate()
                                : q.field(QStringLiteral("DT_ULTMOV")).asDate();
    q.close();
    estado.dDataUltimoAcesso =
        ultimoDia.isValid() ? platform::TDateTime::fromDate(ultimoDia) : platform::TDateTime();
    const QDate servidor = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).date();
    // The check runs once per day and only when station and server agree on the date. If the last
    // movement was yesterday it runs; a second start today finds today's date and returns here.
    if (servidor != hoje() || (ultimoDia.isValid() && ultimoDia >= servidor))
        return;
    const QString resposta =
        m_ganchos.verificaAtualizacao ? m_ganchos.verificaAtualizacao().trimmed() : QString();
    // An empty answer or an absent hook keeps the reply already held in the state, and the package
    // name is then taken from that one.
    if (!resposta.isEmpty())
        estado.sResponseApi = resposta;
    const QString pacote = PacoteDaResposta(estado.sResponseApi);
    // A package already in the update folder switches the menu from looking for a version to
    // installing it.
    if (!pacote.isEmpty() && QFileInfo::exists(QDir(PastaAtualizacao(m_pasta)).filePath(pacote))) {
        estado.instalaVersaoNovaHabilitado = true;
        estado.verificaAtualizacaoHabilitado = false;
    } else {
        estado.instalaVersaoNovaHabilitado = false;
        estado.verificaAtualizacaoHabilitado = true;
        estado.atualizacaoDisponivel = estado.sResponseApi.startsWith(QLatin1Char('1'));
    }
    // Noted here and written by the GravaRegistroSup call that follows in Executa; from then on
    // the early return above applies for the rest of the day.
    m_registroSup.ultimoMovimento = true;
}

void TCriacaoPrincipal::GravaRegistroSup()
{
    // The pending changes are taken out and cleared in one step, so calling this again, as the
    // message and exit helpers do, writes nothing twice.
    TRegistroSup registro = std::exchange(m_registroSup, TRegistroSup{});
    if (!registro.tavil && !registro.ultimaAtualizacao && !registro.ultimoMovimento)
        return;
    platform::db::Transaction transacao(m_conexao);
    if (registro.tavil) {
        // A newer program that ran on this database since the version was read keeps its version.
        Query gravada(m_conexao, QStringLiteral("select TAVIL from RDB$SUP"), &transacao);
        // Read inside the transaction that writes, because time may have passed since
        // RegistraVersao, for instance while a message was open.
        gravada.open();
        const QString tavil = gravada.eof() ? QString() : gravada.field(0).asString().trimmed();
        if (PartesVersao(tavil) && ComparaVersoes(*registro.tavil, tavil) < 0)
            registro.tavil.reset();
    }
    // Only what is pending enters the statement: a version and the update date give "TAVIL =
    // :TAVIL, DT_ULTATU = CURRENT_DATE". The dates come from the server's clock.
    QStringList colunas;
    if (registro.tavil)
        colunas << QStringLiteral("TAVIL = :TAVIL");
    if (registro.ultimaAtualizacao)
        colunas << QStringLiteral("DT_ULTATU = CURRENT_DATE");
    if (registro.ultimoMovimento)
        colunas << QStringLiteral("DT_ULTMOV = CURRENT_DATE");
    // The list is empty when the version was the only change and has just been dropped; an update
    // without columns would be invalid SQL.
    if (!colunas.isEmpty()) {
        Query grava(m_conexao, QStringLiteral("update RDB$SUP set ") + colunas.join(QStringLiteral(", ")),
                    &transacao);
        // The parameter exists only when its column was added above, so the same condition guards
        // the binding.
        if (registro.tavil)
            grava.param(QStringLiteral("TAVIL")).setString(*registro.tavil);
        grava.execute();
    }
    transacao.commit();
}

void TCriacaoPrincipal::VerificaDataServidor(TEstadoInicio &estado)
{
    estado.dDataeHoraDoServidor = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D'));
    // Both moments are reduced to day, month and year, so a difference in hours is ignored as long
    // as the day is the same.
    const QString servidor = estado.dDataeHoraDoServidor.date().toString(kDataCurta);
    const QString estacao = hoje().toString(kDataCurta);
    if (servidor == estacao)
        return;
    mostraMensagem(QStringLiteral("A data deste equipamento não está igual a do servidor.\nData do "
                                  "Servidor:  ") +
                       servidor + QStringLiteral("\n") + QStringLiteral("Data do Equipamento:  ") + estacao +
                       QStringLiteral("\n") + QStringLiteral("O sistema será finalizado."),
                   MessageKind::Warning);
    // In diagnostic mode the warning is shown but the program stays open.
    if (!m_diagnostico)
        shared::SolicitaTerminoAplicacao();
}

void TCriacaoPrincipal::AtualizaAliquotas()
{
    try {
        // Only Abort is absorbed; other errors leave this method and interrupt the start.
        shared::AtualizaAliquotasIBPT();
    } catch (const platform::dataset::Abort &) {
        // no company state yet, or the rates file of another version (already told): nothing to load
    }
}

// Without a row both versions become empty, so the comparison with the required build fails and
// the start is stopped outside diagnostic mode.
void TCriacaoPrincipal::leSup(TEstadoInicio &estado)
{
    Query q(m_conexao, QStringLiteral("select BUILD_BD, TAVIL from RDB$SUP"));
    q.open();
    estado.temLinhaSup = !q.eof();
    estado.buildBD =
        estado.temLinhaSup ? q.field(QStringLiteral("BUILD_BD")).asString().trimmed() : QString();
    estado.tavil = estado.temLinhaSup ? q.field(QStringLiteral("TAVIL")).asString().trimmed() : QString();
    if (estado.temLinhaSup && m_registroSup.tavil)
        estado.tavil = *m_registroSup.tavil; // the version this start records
}

// A message box can stay open for long, so the pending changes are written before it appears.
void TCriacaoPrincipal::mostraMensagem(const QString &texto, MessageKind tipo)
{
    GravaRegistroSup();
    shared::MostraMensagem(texto, tipo);
}

// The state is filled before the hook is called because the default hook does not return. Callers
// must still leave their own method afterwards, for hooks that do.
void TCriacaoPrincipal::encerra(TEstadoInicio &estado, int codigo)
{
    GravaRegistroSup();
    estado.encerrado = true;
    estado.codigoSaida = codigo;
    m_ganchos.encerraProcesso(codigo);
}

// Without the updater file nothing happens and no message is shown. The arguments are positional:
// program version, database build and state, with "S" added only when the installation is
// outdated.
void TCriacaoPrincipal::iniciaAtualizador(const TEstadoInicio &estado, bool desatualizado)
{
    const QString programa = QDir(m_pasta).filePath(shared::ProgramaAtualizador());
    if (!QFileInfo(programa).isFile())
        return;
    QStringList argumentos{estado.sVersaoExe, estado.buildBD, estado.ufEmitente};
    if (desatualizado)
        argumentos << QStringLiteral("S");
    shared::lancadorDesktop().iniciaPrograma(programa, argumentos, m_pasta);
}

QString TCriacaoPrincipal::mensagemVersao(const TEstadoInicio &estado) const
{
    // A wrong database build is reported first, even if the program's version differs too. In the
    // second text the required version is the one recorded in the database.
    if (estado.buildBD != BuildBancoRequerido())
        return QStringLiteral("Versão atual do banco de dados : ") + estado.buildBD + QStringLiteral("\r") +
               QStringLiteral("Versão requerida: ") + BuildBancoRequerido() + QStringLiteral("\r") +
               QStringLiteral("Atualize o sistema.");
    return QStringLiteral("Versão atual do executável: ") + estado.sVersaoExe + QStringLiteral("\r") +
           QStringLiteral("Versão requerida: ") + estado.tavil + QStringLiteral("\r") +
           QStringLiteral("Atualize o sistema.");
}

// Goes through the hook so that the station's date can be supplied from outside; the constructor
// guarantees that it is set.
QDate TCriacaoPrincipal::hoje() const
{
    return m_ganchos.dataEstacao();
}

} // namespace tavil::backoffice
