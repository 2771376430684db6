#pragma once

#include <functional>

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include "backoffice/main/backup/backup_thread.h"
#include "platform/net/http_client.h"

#include "backoffice/main/criacao_principal.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/input_controls.h"

class QAction;
class QMenu;

namespace tavil::platform::ui {
class TImageButton;
}

namespace tavil::platform::dataset {
class ClientDataSet;
}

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
    // With an active NF-e series the sale invoices' button shows as the NF-e button, hint "Nota fiscal
    // eletrônica".
    void MostraBotaoNotaEletronica();

    // The first showing: the login, the reminders, the company record and the upkeep of parameters. False
    // when the program must end (login refused or cancelled, the company form cancelled).
    bool FormShow();
    // The additional modules' items the first showing makes visible (the Itaú connection's only where it
    // is available).
    void ExibeItensModulosAdicionais();
    // "Cotação de Compra" shows only in diagnostic mode (the first showing's step).
    void ExibeItensModoDiagnostico();
    // The login step of the first showing: the command line's employee and password, else the login
    // dialog. True when somebody logged in.
    bool Login();
    // The year-end inventory reminders, by the server's date of the start.
    void LembretesInventario();
    // Enables the menu items and picture buttons by the employee's rights (-1: the logged-in employee).
    void HabilitarOpcoesPermitidasUsuario(int idFuncionario = -1);
    // The closing steps; false when the closing was cancelled.
    bool FormClose();
    void FormActivate();
    void FormDeactivate();
    void SairClick();
    // A log-out or a shutdown: the window closes as "Sair" does without asking anything (the background
    // SMS sending is interrupted, the backup on leaving is not started); the other windows go with it.
    void EncerraSemPerguntar();
    // Starts a program (no shell); with `bWait` waits for it, keeping the window responsive, and returns
    // its exit code; 0 when not waiting, -1 when it could not start or ended abnormally.
    int ShellExecuteAndWait(const QString &Operation, const QString &FileName, const QString &Parameter,
                            const QString &Directory, int Show, bool bWait);

    // A menu item or picture button by its object name (null when there is none).
    QAction *Item(const QString &nome) const;
    platform::ui::TImageButton *Botao(const QString &nome) const;
    // Whether a menu item or picture button of that name is enabled (for items, by the rights).
    bool Habilitado(const QString &nome) const;

    // Steps of the showing that other windows fill: the company form (true when it was saved), the
    // dashboard, the notices, the manual backup of the closing and the F1/F10 keys. Empty steps do nothing;
    // the company step defaults to TFormCadEmitente and the terms step to TfrmNotelioTermos.
    std::function<bool()> AbreCadastroEmitente;
    std::function<void()> AbreDashboard;
    // Step of the showing: on a screen of at least 1024 x 768 the employee's EXIBE_DASHBOARD ("S" written
    // when missing) opens the dashboard; on a smaller one the dashboard button is disabled.
    void DashboardNaAbertura();
    // The screen's size the showing decides the dashboard by (empty: the window's screen).
    std::function<QSize()> TamanhoTela;
    std::function<void()> ExibeNotificacoes;
    std::function<void()> FazerBackupAgora;
    std::function<void()> AbreBaseConhecimento;
    std::function<void()> AbreRelatorioGerencialHoje;
    // The first unread web-page notice (or "notificacao2.html" of the program folder) in its window, not
    // modal; errors are dropped. The default step of ExibeNotificacoes.
    void ExibeNotificacaoWeb();
    // The notice window the showing opened (null when none), and how it shows its page (empty: its own
    // default).
    QPointer<QWidget> FormNotificacao;
    std::function<void(const QString &arquivo)> CarregaPaginaNotificacao;
    // Today's management report (TformRelGerencialHojeFast through the form registry), the default of F10.
    void RelatorioGerencialHoje();
    // "Exportar tributação dos produtos": the file chosen in a save dialog (empty: cancelled).
    void Exportararquivocomdadosdetributaodosprodutos1Click();
    std::function<QString(const QString &pastaInicial)> EscolheArquivoTributacao;
    // Shows the document-archive terms; the default shows TfrmNotelioTermos modally.
    std::function<void()> ExibeTermosArquivo;

    // The database copy ("Cópia de Segurança"): the pop-up of the button, the manual copy with its question
    // (also the closing step), the restore, the message a failed copy left (kvbErrorLog.log) and the
    // scheduled copy's thread (started by the showing; it frees itself when it ends).
    void ImageButtonBackupClick();
    void Fazerbackup1Click();
    void Restaurarbackup1Click();
    void ShowKvBErrorLog();
    void IniciaThreadBackup();
    // The manual copy (installed as the routines' IniciaBackup): true when it was made; its failure shown.
    bool IniciaBackup(bool AFazerPergunta);
    TAmbienteBackup AmbienteBackup() const;
    QPointer<TThreadBackup> FThreadBackup;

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
    // Set by whoever sends SMS in this window's name; the closing also asks the process's SMS thread.
    bool bEnviandoSMS = false;
    bool dashboardAtivo = false;
    bool bModoSomenteNFe = false;
    QString sUsuarioLogado;
    // The parameters read at start (LeParametros) and what the creation found.
    TParametrosInicio Parametros;
    TEstadoInicio Estado;

    // --- The main menu and the picture buttons' actions (main_menu.cpp) ---
    // Replaces the module browse window (in the module area) by a new one for module M.
    void DefineFormBrowse(const QString &M);
    // One use of the module, for the modules that count their uses.
    void RegistraAcessoModulo(const QString &modulo);
    // The web dashboard's local server program is not part of the system: ends nothing.
    void EncerraServidorDashboard();
    // The "&Financeiro" menu's opening: the bank sub-menu from the active accounts.
    void FinanceiroClick();
    void ImageButtonBancosClick();
    // Movement of a bank account (module "MOVBANCOS") for the account given.
    void EscolheMovimentoBancario(const QString &banco, int conta);
    // The boleto choices of a wallet item (its caption and wallet id) over the receivables' dataset.
    void EscolheOBoleto(const QString &legenda, int carteira, platform::dataset::ClientDataSet *receber);
    void EscolheConfBoleto(const QString &legenda, int carteira, int conta = 0);
    void NFdeVendaClick();
    void EstoqueClick();
    void ImageButtonDashboardClick();
    void mnuNotelioClick();
    void mnuIntegracoesClick();
    // Whether the "Conexão Itaú" item is shown.
    bool ConexaoItauDisponivel();
    // The menu of the "?" key F1/F2: the support portal with the installation's identifier.
    void mniBasedeconhecimentoClick();
    void Sobreoprograma1Click();
    // Program updates.
    void VerificaAtualizacaoNovaClick(QObject *sender);
    void InstalaVersaoNovaClick();
    void CopiarArquivosClick();
    void BuscarAtualizacoesClick();
    // Starts an outside program of the [PROGRAMAS] settings from the program folder (by its key).
    bool ExecutaProgramaConfigurado(const QString &chave, const QStringList &argumentos = {});
    // The registry class an item opens (empty for items that open none).
    static QString ClasseDoItem(const QString &item);
    // Items whose form is not installed: disabled with the tooltip "Ainda não disponível nesta versão".
    void DesabilitaIndisponiveis();
    // The open module browse window (null when none).
    QWidget *FormBrowse() const { return m_formBrowse; }
    // A form the menu opened and keeps (by class), or null.
    QWidget *FormularioAberto(const QString &classe) const { return m_formularios.value(classe); }

    // The certificate's expiry of the NF-e component (installed with the NF-e issuing; empty: no check).
    // An error raised carries the component's text ("Certificado Digital não encontrado" ...).
    std::function<QDate()> LeValidadeCertificadoNFe;
    // The save dialog of the update copy (default: a file dialog; empty result: cancelled).
    std::function<QString(const QString &nomeSugerido)> EscolheArquivoCopia;
    // Ends this process after it started again (default: std::exit(0)).
    std::function<void(int codigo)> EncerraProcesso;
    // The TLS options of the update service's client (default: the system's authorities).
    platform::net::HttpClientOptions OpcoesHttpAtualizacao;
    QString sBoletoEscolhido;
    QString sUsuario_IMendes;
    QRect recRetangulo;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void aplicaParametros();
    void criaMenus();
    void criaBotoes();
    void manutencaoParametros();
    void termosArquivo();
    void aplicaEstado(const QString &nome, bool habilitado);
    void criaBackup();
    void encerraBackup();

    shared::TDM &m_dm;
    QStringList m_argumentos;
    TrataRodaMouse *m_rodaMouse = nullptr;
    QHash<QString, QAction *> m_itens;
    QHash<QString, platform::ui::TImageButton *> m_botoes;
    // The state the rights gave each item (a hidden menu item reads as disabled whatever it was given).
    QHash<QString, bool> m_permitidos;
    QWidget *m_areaModulo = nullptr;
    bool m_fechando = false;
    bool m_semPerguntas = false;
    QMenu *m_ppmBackup = nullptr;
    shared::InicioBackup m_backupAnterior;
    // The main menu's own state (main_menu.cpp).
    void ligaAcoes();
    void abreFormulario(const QString &classe, int modo, QWidget *dono, int tag = 0);
    void liberaFormulario(const QString &classe);
    void fechaDashboardVisivel();
    void aplicaEstadoAtualizacao(bool instalaHabilitado, bool verificaHabilitado);
    QPointer<QWidget> m_formBrowse;
    QHash<QString, QPointer<QWidget>> m_formularios;
    QMenu *m_menuBancos = nullptr;
};

} // namespace tavil::backoffice
