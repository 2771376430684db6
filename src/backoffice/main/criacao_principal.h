#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/main/startup_parameters.h"
#include "platform/core/datetime.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The checks of the main window's creation: whether this program may run on this database on this
// workstation (updated copy, pending packages, version record and guards, daily update check, server
// date), the first-run parameters and the parameters read at start. No widget: the window calls
// TCriacaoPrincipal and shows what it found.
namespace tavil::backoffice {

// The database build this program requires: the newest section of the build script it ships with.
QString BuildBancoRequerido();

// The four numbers of a version "2024.1.50.0"; nothing when the text is not four dotted numbers.
std::optional<QList<int>> PartesVersao(const QString &versao);
// Compares two versions part by part as numbers: <0, 0 or >0. Both must be valid (PartesVersao).
int ComparaVersoes(const QString &a, const QString &b);

// The update folders under the program folder.
QString PastaAtualizacao(const QString &pastaPrograma); // <pasta>/update
QString PastaInstalacao(const QString &pastaPrograma);  // <pasta>/update/install
inline constexpr const char *kPacotePrograma = "2024_exe.aaa";
inline constexpr const char *kPacoteBanco = "2024_base.aaa";

// Where the creation hands work to the world outside: replaceable by tests.
struct TGanchosInicio
{
    // Ends the process with the code (default: std::exit). When it returns (tests), the creation stops.
    std::function<void(int codigo)> encerraProcesso;
    // The workstation's date (default: today).
    std::function<QDate()> dataEstacao;
    // Shows (true, with the text) or closes (false) the wait popup (default: nothing).
    std::function<void(bool mostra, const QString &texto)> aguarde;
    // The answer of the update service to the daily check (default: no answer, nothing changes).
    std::function<QString()> verificaAtualizacao;
    // Lets the windows repaint during long work (default: nothing).
    std::function<void()> processaEventos;
};

// What the creation found, for the main window's fields.
struct TEstadoInicio
{
    QString sAtual;
    QString sVersaoExe;
    QString sCNPJEmitente;
    QString sFantasiaEmitente;
    QString ufEmitente;
    bool emitenteSimples = false;
    bool novoDash = false;
    bool mostraBlocoX = false; // the marker of the outside fiscal software never exists here
    QString buildBD;           // RDB$SUP after the checks
    QString tavil;
    bool temLinhaSup = false;
    platform::TDateTime dDataUltimoAcesso;
    platform::TDateTime dDataeHoraDoServidor;
    QString sResponseApi;
    bool instalaVersaoNovaHabilitado = false;
    bool verificaAtualizacaoHabilitado = true;
    bool atualizacaoDisponivel = false;
    bool notaFiscalEletronica = false; // an active NF-e series: the invoice button shows the NF-e pictures
    TParametrosInicio parametros;
    bool encerrado = false; // the process was ended (encerraProcesso called)
    int codigoSaida = 0;
};

class TCriacaoPrincipal
{
public:
    // `pastaPrograma` is sAtual; `modoDiagnostico` the per-machine diagnostic switch; `senhaBanco` the
    // password of the main connection (the database script's own connection uses it too).
    TCriacaoPrincipal(platform::db::Connection &conexao, QString pastaPrograma, bool modoDiagnostico,
                      TGanchosInicio ganchos = {});

    // Runs the checks in order; false when the process was ended (estado.encerrado), true otherwise
    // (a termination request of the last checks lets the creation finish).
    bool Executa(TEstadoInicio &estado);

    // The single steps, in the order Executa runs them (tests drive them one by one).
    bool AplicaCopiaAtualizada(TEstadoInicio &estado);
    void LeEmitente(TEstadoInicio &estado);
    void ParametrosIniciais(TEstadoInicio &estado);
    void RegistraVersao(TEstadoInicio &estado);
    bool InstalaPendentes(TEstadoInicio &estado);
    bool VerificaVersoes(TEstadoInicio &estado);
    void VerificacaoDiaria(TEstadoInicio &estado);
    // Writes what the steps before kept for RDB$SUP (the program's version, the day of the last start and
    // of the daily check) in one transaction; nothing when nothing is kept. The steps keep their writes
    // and write them here, or before the first message, question, database script or end of the process
    // that comes first: nothing is shown while the transaction is open.
    void GravaRegistroSup();
    void VerificaDataServidor(TEstadoInicio &estado);
    void AtualizaAliquotas();

private:
    // RDB$SUP's columns kept for GravaRegistroSup.
    struct TRegistroSup
    {
        std::optional<QString> tavil;   // the program's version
        bool ultimaAtualizacao = false; // DT_ULTATU = the server's date
        bool ultimoMovimento = false;   // DT_ULTMOV = the server's date
    };

    void leSup(TEstadoInicio &estado);
    void mostraMensagem(const QString &texto, platform::MessageKind tipo);
    void encerra(TEstadoInicio &estado, int codigo);
    void iniciaAtualizador(const TEstadoInicio &estado, bool desatualizado);
    QString mensagemVersao(const TEstadoInicio &estado) const;
    QDate hoje() const;

    platform::db::Connection &m_conexao;
    QString m_pasta;
    bool m_diagnostico;
    TGanchosInicio m_ganchos;
    TRegistroSup m_registroSup;
};

// The diagnostic switch of this workstation: [CONFIG] MODO_DIAGNOSTICO "S" of tavil.ini.
bool ModoDiagnostico();

} // namespace tavil::backoffice
