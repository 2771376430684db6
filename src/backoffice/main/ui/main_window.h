#pragma once

#include <QMainWindow>
#include <QStringList>

#include "backoffice/main/startup_checks.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::shared {
class TDM;
}

namespace tavil::backoffice {

// The mouse wheel as arrow keys for the focused control (see RodaMouseParaSetas), except on a plain
// button named "CancelB" and when no control has the focus: then the wheel event passes unchanged.
class TrataRodaMouse : public shared::RodaMouseParaSetas
{
public:
    using RodaMouseParaSetas::RodaMouseParaSetas;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The back office's main window. Its creation (FormCreate) decides whether the program may run on this
// database on this workstation and holds the state the other windows read.
class TForm_Principal : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_Principal(shared::TDM &dm, QWidget *parent = nullptr);
    ~TForm_Principal() override;

    // The creation checks; `argumentos` is the command line without the program. False when the process
    // was ended (through the hooks' encerraProcesso).
    bool FormCreate(const QStringList &argumentos, TGanchosInicio ganchos = {});

    // Re-reads the start-up parameters (after the settings or the database changed).
    void LeParametros();
    // The NF-e-only mode of the window (first argument "TAVIL_NF" or a program named "TAVILNFE.").
    void HabilitaNFePAF();

    // Fields read by the other windows.
    QString sAtual;
    QString sUsuarioGerencial;
    QString sSenhaGerencial;
    bool bAcesso = false;
    bool bIniciou = false;
    bool bdeactive = false;
    bool novoDash = false;
    QString sCNPJEmitente;
    QString sFantasiaEmitente;
    QString sInventario;
    int iContaEmUso = 0;
    QString sBancoEmUso;
    platform::TDateTime dDataeHoraDoServidor;
    platform::TDateTime dDataUltimoAcesso;
    QString sResponseApi;
    bool bEnviandoSMS = false;
    bool dashboardAtivo = false;
    bool bModoSomenteNFe = false;
    // The parameters read at start (LeParametros) and what the creation found.
    TParametrosInicio Parametros;
    TEstadoInicio Estado;

private:
    void aplicaParametros();

    shared::TDM &m_dm;
    QStringList m_argumentos;
    TrataRodaMouse *m_rodaMouse = nullptr;
};

} // namespace tavil::backoffice
