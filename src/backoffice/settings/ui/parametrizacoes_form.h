#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QHash>
#include <QLineEdit>

#include "backoffice/settings/settings_records.h"
#include "backoffice/settings/station_printers.h"
#include "platform/ui/kv_num_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::shared {
class PreVisualizacaoTeclas;
}

namespace tavil::backoffice {

using platform::ui::TKvNumEdit;

struct TParametroForm;
struct TGravacaoParametrizacoes;

// "Parâmetros do sistema": the back office's general settings, fourteen pages of shared settings.
class TFormParametrizacoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFormParametrizacoes(QWidget *parent = nullptr);
    ~TFormParametrizacoes() override;

    // After a completed save: the initial-filter option (for the main window's bFiltrosIniciais); the
    // opener re-reads the start-up parameters (LeParametros) here.
    std::function<void(bool filtrosIniciais)> AposGravar;
    // The logged-in employee (initial filters, audit rows); the program-wide value by default.
    int idFuncionario = 0;
    // The new restaurant module is in use: shows the technical-sheet cost option.
    bool braskNovo = false;
    // The program folder, made current again on closing.
    QString sAtual;

    void FormShow();
    void FormActivate();
    bool FormKeyDown(QKeyEvent *event);
    bool FormCloseQuery();
    void FormClose();
    // True when the save completed (the form is then closed).
    bool BitBtnOKClick();
    void BitBtnCancelarClick();

    void ButtonCadAliqICMS_SIMClick();
    void btnNFeConfiguracaoClick();
    void btnDevolucaoClick();
    void CheckBoxSenhaGerenteNFVendaClick();
    void EditCorListraClick();
    void spbInfEstoqueClick();
    void cbUsarTab_PrecoClick();
    // The colour dialog; tests replace it (answers false when cancelled).
    std::function<bool(int &cor)> EscolheCor;

    // The stripe colour as kept (0x00BBGGRR).
    int CorListra() const { return m_corListra; }
    void DefineCorListra(int cor);

    // Controls by object name.
    QWidget *Controle(const QString &nome) const;
    template <typename T> T *Controle(const QString &nome) const { return qobject_cast<T *>(Controle(nome)); }

    QTabWidget *PageControlParametros = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;
    QPushButton *ButtonCadAliqICMS_SIM = nullptr;
    QPushButton *btnNFeConfiguracao = nullptr;
    QPushButton *btnDevolucao = nullptr;
    QPushButton *spbInfEstoque = nullptr;
    QLabel *LabelTeto1 = nullptr;
    QLabel *LabelTeto2 = nullptr;
    QGroupBox *gbDiferencaAliq = nullptr;
    QComboBox *dblSerieModelo = nullptr;
    QLineEdit *EditCorListra = nullptr;
    bool bEstoqueNegativo = false;

    // --- "Cobrança" ---
    int iDiasMes = 21;
    int iDiasAno = 252;
    TKvNumEdit *KvNumEditDiaria = nullptr;
    TKvNumEdit *KvNumEditMensal = nullptr;
    TKvNumEdit *KvNumEditAnual = nullptr;
    TKvNumEdit *KvNumEditMulta = nullptr;
    QRadioButton *RadioButtonJurosSimples = nullptr;
    QRadioButton *RadioButtonJurosCompostos = nullptr;
    QCheckBox *CheckBoxDiaUtilAnterior = nullptr;
    QCheckBox *CheckBoxProximoDiaUtil = nullptr;
    QLineEdit *editPerclDescRecebContas = nullptr;
    QWidget *pnlContasAtraso = nullptr;
    QCheckBox *chbxBloquearVendasPrazo = nullptr;
    QSpinBox *seDiasVencidas = nullptr;
    void KvNumEditDiariaExit();
    void KvNumEditMensalExit();
    void KvNumEditAnualExit();
    void RadioButtonJurosSimplesClick();
    void RadioButtonJurosCompostosClick();
    void chbxMesCheioClick();
    void KvNumEditMultaExit();
    void CheckBoxProximoDiaUtilClick();
    void CheckBoxDiaUtilAnteriorClick();
    void chbxBloquearVendasPrazoClick();

    // --- "Contas": the one-record set of account codes (field -> COD_CONTA) and the look-ups ---
    QHash<QString, QString> cdsContas;
    QHash<QString, QComboBox *> lookupsContas;
    // Picks an account code in a look-up (empty clears it), as the user does.
    void EscolheConta(const QString &lookup, const QString &codigo);

    // --- "Backup" ---
    QCheckBox *CheckBoxBackup2 = nullptr;
    QGroupBox *GroupBoxBackup2 = nullptr;
    QRadioButton *RadioButtonOriginalBackup1 = nullptr;
    QRadioButton *RadioButtonDataBackup1 = nullptr;
    QRadioButton *RadioButtonOriginalBackup2 = nullptr;
    QRadioButton *RadioButtonDataBackup2 = nullptr;
    QLineEdit *EditDestinoBackup1 = nullptr;
    QLineEdit *EditDestinoBackup2 = nullptr;
    QPushButton *SpeedButtonDestinoBackup1 = nullptr;
    QPushButton *SpeedButtonDestinoBackup2 = nullptr;
    QTableWidget *DBGridBkp = nullptr;
    QLineEdit *eHoraBkp = nullptr;
    QCheckBox *chkShutdown = nullptr;
    QPushButton *btnInserirBkp = nullptr;
    QPushButton *ButtonRestaurarPadroes = nullptr;
    QList<THorarioCopiaProgramada> cdsHorariosBkp;
    // The folder browser ("Selecione o Caminho:"); tests replace it. Empty: cancelled.
    std::function<QString(const QString &atual)> EscolhePasta;
    void SpeedButtonDestinoBackup1Click();
    void SpeedButtonDestinoBackup2Click();
    void CheckBoxBackup2Click();
    void btnInserirBkpClick();
    // Delete in the schedule grid: the current row goes, and its time leaves TB_BACKUP at once.
    void ExcluiHorarioSelecionado();
    void BitBtn1Click(); // "Restaurar padrões"

    // --- "Impressões" ---
    QList<TImpressoraLocal> cdsImpressora;
    QHash<QString, int> cdsImpressoes;
    QTableWidget *DBGridImpressoras = nullptr;
    QPushButton *BitBtnAtualiza = nullptr;
    QPushButton *BitBtnAlterar = nullptr;
    QWidget *PanelImpressoes = nullptr; // the per-station choices
    QWidget *PanelFicha = nullptr;      // the record of one printer
    QLineEdit *KvDBEditNome = nullptr;
    QLineEdit *KvDBEditPorta = nullptr;
    QComboBox *DBComboBoxTipo = nullptr;
    QCheckBox *DBCheckBoxAtivo = nullptr;
    QLineEdit *edtMargemEsquerda = nullptr;
    QPushButton *btTesteImpressaoMini = nullptr;
    QPushButton *BitBtnOKFicha = nullptr;
    QPushButton *BitBtnCancelarFicha = nullptr;
    QPushButton *SpeedButtonX = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QCheckBox *chkReciboMiniImpressora = nullptr;
    QCheckBox *chkDAVsMiniImpressora = nullptr;
    QCheckBox *chkReceitaMiniImpressora = nullptr;
    QWidget *LinhaReceita = nullptr;
    // The printer and series look-ups by the field they edit.
    QHash<QString, QComboBox *> lookupsImpressao;
    void PageControlParametrosChange();
    void BitBtnAtualizaClick();
    void DBGridImpressorasDblClick();
    void DBComboBoxTipoClick();
    void BitBtnOKFichaClick();
    void BitBtnCancelarFichaClick();
    void edtMargemEsquerdaExit();
    void btTesteImpressaoMiniClick();
    void chkReciboMiniImpressoraClick();
    void chkDAVsMiniImpressoraClick();
    void chkReceitaMiniImpressoraClick();
    void SpeedButton1Click();
    // The active printers as the look-ups list them ("NOME;TIPO;PORTA" by CODIGO).
    QList<TImpressoraLocal> ImpressorasAtivas() const;

    // --- "E-mail / SMS / WhatsApp" and the hidden page ---
    QPushButton *ButtonMostraSenha = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *btnCadModWhatsApp = nullptr;
    QRadioButton *rdgrpSMS[2] = {nullptr, nullptr};
    QRadioButton *rdgrpWhatsApp[2] = {nullptr, nullptr};
    QCheckBox *chkEnvioEmailTeste = nullptr;
    // The main window's SMS server (0 server, 1 modem), kept up to date by the form.
    int iServidorSMS = 0;
    std::function<void(int servidorSMS)> AoDefinirServidorSMS;
    // The modem's configuration read (1: configured). The modem's library is not part of this system:
    // the default answers 0, the failure path.
    std::function<int()> LeConfiguracaoModem;
    void AplicaRegraEmail();
    void ButtonMostraSenhaClick();
    void edtEmailCopyEnter();
    void Button1Click();
    void btnCadModWhatsAppClick();

    // --- "SPC" ---
    QCheckBox *cbUtilizaConsultaSPC = nullptr;
    QLineEdit *editUsuarioSPC = nullptr;
    QLineEdit *editSenhaSPC = nullptr;
    QLineEdit *editDiasCarenciaReconsulta = nullptr;
    QGroupBox *gbUsuarioSenhaSPC = nullptr;
    QGroupBox *gbTiposConsultaSPC = nullptr;
    QTableWidget *DBGridSPCTiposConsulta = nullptr;
    QList<TTipoConsultaSPC> qrySPCConsultas;
    void cbUtilizaConsultaSPCClick();
    void tsSPCShow();
    void DBGridSPCTiposConsultaCellClick(int linha, int coluna);

    // --- "Balança" ---
    QComboBox *cmbBalanca = nullptr;
    QComboBox *cmbPortaSerial = nullptr;
    QComboBox *cmbBaudRate = nullptr;
    QComboBox *cmbDataBits = nullptr;
    QComboBox *cmbParity = nullptr;
    QComboBox *cmbStopBits = nullptr;
    QComboBox *cmbHandShaking = nullptr;
    QCheckBox *CheckBoxGravarLogBalanca = nullptr;
    QRadioButton *rbEtiqBal_Qtd = nullptr;
    QRadioButton *rbEtiqBal_Preco = nullptr;

    // --- "TEF" ---
    QLabel *lblInfoTEF = nullptr;
    QWidget *fraConfigDaxo1 = nullptr; // the POS-terminal frame, when its subsystem is installed
    void tsTEFShow();

    // --- "Ordem de Compra" ---
    QTableWidget *dbgOrdemCompra = nullptr;
    QPushButton *btnIncluirStatus = nullptr;
    QPushButton *btnAlterarStatus = nullptr;
    QPushButton *btnExcluirStatus = nullptr;
    QList<TStatusOrdemCompra> qryStatus;
    void dsStatusDataChange();
    void btnIncluirStatusClick();
    void btnAlterarStatusClick();
    void btnExcluirStatusClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaPaginas();
    // The controls of a page that the settings table does not build.
    void montaPaginaPropria(const QString &pagina, QWidget *conteudo, QVBoxLayout *layout,
                            const QHash<QString, QGroupBox *> &grupos);
    void montaCobranca(QWidget *conteudo, QVBoxLayout *layout, const QHash<QString, QGroupBox *> &grupos);
    void montaContas(QWidget *conteudo, QVBoxLayout *layout);
    void montaBackup(QWidget *conteudo, QVBoxLayout *layout);
    void montaImpressoes(QWidget *conteudo, QVBoxLayout *layout);
    void montaMensagens(QWidget *conteudo, QVBoxLayout *layout, const QHash<QString, QGroupBox *> &grupos);
    void montaSPC(QWidget *conteudo, QVBoxLayout *layout);
    void montaBalanca(QWidget *conteudo, QVBoxLayout *layout);
    void montaTEF(QWidget *conteudo, QVBoxLayout *layout);
    void montaOrdemCompra(QWidget *conteudo, QVBoxLayout *layout);
    // Loading and saving of the pages' own settings (after and within the table's).
    void carregaPaginasProprias();
    void carregaSPC();
    // The checks before a save; false stops it (message shown, focus set).
    bool validaPaginasProprias();
    void valoresPaginasProprias(TGravacaoParametrizacoes &gravacao);
    // The tavil_local.ini and BalancaFsc.ini writes after the commit; false when one failed.
    bool gravaArquivosLocais();
    void gravaServidorSMS();
    void enviaEmailTeste();
    void mostraHorarios();
    void mostraImpressoras();
    void preencheLookupsImpressao();
    void aplicaTipoFicha();
    void fechaFicha();
    void mostraTiposSPC();
    void reabreStatus(int linha);
    bool abreDialogoStatus(QString &descricao, bool &ativo, int id);
    void defineServidorSMS(int valor);
    int linhaAtual(QTableWidget *grade) const;
    bool filtroPaginasProprias(QObject *watched, QEvent *event);
    QWidget *criaControle(const TParametroForm &p, QWidget *pai);
    void carregaSeries();
    void carregaValor(const TParametroForm &p, const QString &armazenado);
    QString valorParaGravar(const TParametroForm &p) const;
    platform::db::Connection &conexao() const;

    QHash<QString, QWidget *> m_controles;
    QHash<QString, QString> m_contasCarregadas;
    QHash<QString, int> m_donoBackup; // key -> the employee whose row it was read from
    TImpressoraLocal m_fichaOriginal;
    int m_linhaFicha = -1;
    int m_corListra = -1;
    bool m_mostrado = false;
    bool m_simples = false;
    std::unique_ptr<shared::PreVisualizacaoTeclas> m_teclas;
};

// Opens the form modally (the main window's "Parâmetros" items); `braskNovo` is the program-wide flag of
// the new restaurant module; `aposGravar` runs after a completed save with the initial-filter option
// (the main window copies it to bFiltrosIniciais and calls LeParametros there).
// The sender of the test e-mail ("Enviar e-mail de testes"): address, subject, body and attachments; the
// messaging subsystem installs it (the box stays disabled while none is installed). Returns the previous.
using EnvioEmailTeste = std::function<void(const QString &para, const QString &assunto, const QString &corpo,
                                           const QStringList &anexos)>;
EnvioEmailTeste InstalaEnvioEmailTeste(EnvioEmailTeste envio);

// Opens the settings form. `aoDefinirServidorSMS` hears the SMS sending choice when the form changes it
// (the main window keeps it for the SMS sender).
void AbreParametrizacoes(QWidget *parent, bool braskNovo,
                         std::function<void(bool filtrosIniciais)> aposGravar,
                         std::function<void(int servidorSMS)> aoDefinirServidorSMS = {});

} // namespace tavil::backoffice
