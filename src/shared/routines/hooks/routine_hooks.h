#pragma once

#include <chrono>
#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
class DbError;
} // namespace tavil::platform::db

// Points where the shared database routines hand work to the layers above them: ending the program,
// error reports, the reconnect of a lost connection, the hourglass and the names of the focused control
// and active form. The programs install the real ones at start-up (the dialog and screen ones come from
// the ui layer); tests install recording ones. Each setter returns the previous function; an empty
// function restores the default.
namespace tavil::shared {

// Ends the process at once, without closing forms or asking anything. Default: std::_Exit(1).
using EncerramentoImediato = std::function<void()>;
EncerramentoImediato setEncerramentoImediato(EncerramentoImediato funcao);
[[noreturn]] void EncerraProgramaImediatamente();

// Asks the application to finish when control returns to its event loop. Default: QCoreApplication::quit
// queued on the application object (nothing when there is none).
using SolicitacaoTermino = std::function<void()>;
SolicitacaoTermino setSolicitacaoTermino(SolicitacaoTermino funcao);
void SolicitaTerminoAplicacao();

// Receives an error that a routine does not show to the user (text, level such as "error", and the
// connection it happened on, when any). Default: qWarning.
using EnvioRelatorioErro =
    std::function<void(const QString &texto, const QString &nivel, platform::db::Connection *conexao)>;
EnvioRelatorioErro setEnvioRelatorioErro(EnvioRelatorioErro funcao);
void EnviaRelatorioErro(const QString &texto, const QString &nivel, platform::db::Connection *conexao);

// What a routine that answers instead of raising does with a database error: a lost connection goes to
// the reconnect, any other error becomes an error report "<contexto> - <engine text>".
void RelataErroBanco(const QString &contexto, const platform::db::DbError &erro,
                     platform::db::Connection *conexao);

// Receives a lost connection (the reconnect dialogue of the global handler). Default: qWarning.
using TratamentoConexaoPerdida =
    std::function<void(const platform::db::DbError &erro, platform::db::Connection *conexao)>;
TratamentoConexaoPerdida setTratamentoConexaoPerdida(TratamentoConexaoPerdida funcao);
void TrataConexaoPerdida(const platform::db::DbError &erro, platform::db::Connection *conexao);

// The wait between two tries to make a lost connection again, once the first round of tries failed: it
// waits `pausa`, telling the user `aviso` (the server is out of reach, the system keeps trying, what is in
// progress is kept) and offering to end the program; false when the user chose to end it. Called with
// `tentativa` 0 (and an empty `aviso`) once the tries are over, to take the notice away. Default: waits the
// pause (platform::sleepFor) and keeps trying.
using EsperaReconexao =
    std::function<bool(const QString &aviso, int tentativa, std::chrono::milliseconds pausa)>;
EsperaReconexao setEsperaReconexao(EsperaReconexao funcao);
bool EsperaNovaTentativaReconexao(const QString &aviso, int tentativa, std::chrono::milliseconds pausa);

// Shows (true) or takes away (false) the hourglass. Calls nest. Default: nothing.
using IndicadorOcupado = std::function<void(bool ocupado)>;
IndicadorOcupado setIndicadorOcupado(IndicadorOcupado funcao);

// Shows the hourglass while it lives (when `mostrar` is set).
class Ampulheta
{
public:
    explicit Ampulheta(bool mostrar = true);
    ~Ampulheta();
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;

private:
    bool m_mostrada;
};

// The object names of the control that has the focus and of the active form, as far as the calling
// thread may know them (the ui layer answers only on the main thread). Default: both empty.
struct NomesInterfaceAtiva
{
    QString controle;
    QString formulario;
};
using FonteNomesInterface = std::function<NomesInterfaceAtiva()>;
FonteNomesInterface setFonteNomesInterface(FonteNomesInterface funcao);
NomesInterfaceAtiva NomesInterfaceAtual();

// The database backup of the main window, which installs it: with `perguntar` it first asks whether to
// start. Answers whether the copy was made (refused, missing tool or failed: false). Default: none
// installed, so no copy is made and the answer is false.
using InicioBackup = std::function<bool(bool perguntar)>;
InicioBackup setInicioBackup(InicioBackup funcao);
bool IniciaBackup(bool perguntar);

// Records uses of a program feature in the feature-use log: the module, the feature's number and the
// quantity. Default: nothing (the programs keep no such log yet).
using RegistroUsoRecurso = std::function<void(int modulo, int recurso, int quantidade)>;
RegistroUsoRecurso setRegistroUsoRecurso(RegistroUsoRecurso funcao);
// One use of a feature; feature 0 records nothing.
void RegistraUsoRecurso(int modulo, int recurso, int quantidade = 1);

} // namespace tavil::shared
