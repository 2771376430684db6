#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "pos/sale/closing/closing_customer.h"
#include "shared/routines/ui/padrao_cfe.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tavil::pos {
class TGravacaoVenda;
}

// The customer of the sale at closing: who the consumer is (a registered customer found by id, CPF/CNPJ,
// name or trade name, or a name and document typed for a consumer not registered), how the receipt
// reaches them, home delivery and the additional information printed on the document. Its result goes to
// the recording's customer and header rows and to DadosEnvio; the search mode and the receipt choices
// stay in the station's settings file.
namespace tavil::pos::fechamento {

// How the receipt reaches the consumer.
struct TDadosEnvio
{
    bool EnviaSMS = false, EnviaWhats = false, EnviaEmail = false, Imprimir = false,
         EnviaMsgMessenger = false;
    // Sent by none of SMS, WhatsApp and e-mail (in SC such a receipt is printed).
    bool SemEnvioEletronico() const { return !EnviaSMS && !EnviaWhats && !EnviaEmail; }
};

// What the opener tells the dialog about the station.
struct TContextoCliente
{
    QString tipoDocumento = QStringLiteral("NFCE"); // "NFCE" or "SAT"
    QString arquivoIni;                             // the station settings file (tavilcfe.ini)
    QString ufEmitente;
    bool bImprimir_NFCe = true; // the station prints every NFC-e
    int idFuncionario = 0;      // the logged-in employee
    QString pastaIni;           // the folder of tavil.ini, ending with a separator (empty: the program's)
};

class TFormFechamentoCliente : public shared::TFormPadraoCFe
{
public:
    TFormFechamentoCliente(TGravacaoVenda &gravacao, TContextoCliente contexto, QWidget *parent = nullptr);

    // --- set by the opener before showing
    bool bJaInformouCliente = false; // a customer was already named for this sale
    bool ValidaImpCFe = false;       // leaving also applies the receipt rule
    void setInformaClienteAntesCupom(bool antes) { m_antesCupom = antes; }
    bool informaClienteAntesCupom() const { return m_antesCupom; }
    // The supervisor's consent (default: the supervisor password dialog).
    std::function<bool()> autorizaSupervisor;
    // Dialogs shown modally (default exec()).
    std::function<int(QDialog &)> executaModal;

    // --- results
    QString clienteAnterior; // the sale's customer id when the dialog was built (empty: none)
    TDadosEnvio DadosEnvio;
    const std::optional<TClienteFechamento> &clienteEscolhido() const { return m_escolhido; }

    QLineEdit *EditNomeCliente, *EditCPFCNPJ, *EditEmail, *edtFone;
    QToolButton *SpeedButtonProcura;
    QMenu *PopupMenuPesquisaCliente;
    QAction *PesquisarCampoInteiroCliente, *PesquisarComecandoComCliente, *PesquisarContendoCliente,
        *ProcurarpeloNomeFantasia1;
    QPushButton *BitBtnNovoCliente, *btnClienteAlterar, *sbSPC, *btnConsultaCredito, *btnCashback;
    QFrame *panelSPC;
    QLabel *lbCliente;
    QGroupBox *groupFecharCupom;
    QCheckBox *chkEnviaSMS, *chkEnviaWhats, *chkEnviarEmail, *chkImprimir, *cbMessenger, *chkEnt_Domicilio;
    QPlainTextEdit *mmInfCpl;
    QListWidget *DBGridClientes;
    QPushButton *botaoOk() const { return btnOk; }
    QPushButton *botaoSair() const { return btnSair; }

    void FormShow();
    // The search of the name edit's text (a wholesale sale customer asks the supervisor first).
    void Pesquisa();
    void EscolheCliente(int linha);
    void btnOkClick();
    void btnSairClick();
    void btnConsultaCreditoClick();
    void btnCashbackClick();
    void sbSPCClick();
    // "Novo cadastro" and "Alterar cadastro": the customer registration form (TFormCadClientes, by the
    // form registry) on a connection of the database user SUPERVISOR.
    void BitBtnNovoClienteClick();
    void btnClienteAlterarClick();
    TModoPesquisaCliente modoPesquisa() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void lbFecharClick() override;

private:
    void criaControles();
    void semCliente(bool limpaEdits);
    void mostraCliente(const TClienteFechamento &c);
    void ajustaBotoes();
    void ajustaMessenger();
    // The name in red while the customer (the chosen one, or the list's current row) has open receivables,
    // else near-black.
    void corDoNome();
    void corDoNome(int idCliente);
    void saiDoNome();
    void escolheModo(QAction *modo);
    void foca(TCampoCliente campo);
    int executa(QDialog &d);
    bool permissaoClientes() const;
    // The registration form for `id` (0: a new customer); the customer it saved or showed (0: none).
    int abreCadastro(int id);
    bool recusa(const TRecusaCliente &r);

    TGravacaoVenda &m_gravacao;
    TContextoCliente m_ctx;
    bool m_antesCupom = false;
    bool m_mostrado = false;
    bool utilizaMessenger = false;
    QString sOldNomeCliente, sIDCliente, FMsgComplementarOriginal, sClienteInf;
    std::vector<TClienteFechamento> m_encontrados;
    std::optional<TClienteFechamento> m_escolhido;
};

} // namespace tavil::pos::fechamento
