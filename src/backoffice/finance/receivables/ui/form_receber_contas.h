#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVariantList>

#include "backoffice/finance/receivables/busca_contas_caixa.h"
#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/lista_recebimento.h"
#include "backoffice/finance/receivables/processar_recebimento.h"
#include "backoffice/finance/receivables/retorno/importacao_cartoes.h"
#include "backoffice/finance/receivables/retorno/importacao_retorno.h"
#include "backoffice/finance/receivables/retorno/pagos_api.h"
#include "platform/core/currency.h"
#include "shared/routines/bank_api/pix_client.h"
#include "shared/routines/bank_api/zoop_client.h"
#include "shared/routines/ui/focus_exit.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

// "Recebimento de contas": the office settles what customers owe. The list and its rules live in
// contas::TListaRecebimento and the look-ups of inclusao_recebimento.h; this window binds to them. Modes by
// Tag: 0 general (the marked receivables), 1 single document (sRecDocumento); bConcil_AdmCartao the card
// reconciliation, bNFCe the point of sale. "Processar" hands the list to the posting installed with
// contas::InstalaProcessarRecebimento.
namespace tavil::backoffice {

inline const QString kAindaNaoDisponivel = QStringLiteral("Ainda não disponível nesta versão");

class TFormReceberContas : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool bNFCe MEMBER bNFCe)
    Q_PROPERTY(int idFuncionario MEMBER idFuncionario)
    Q_PROPERTY(int idMovimentoCaixa MEMBER idMovimentoCaixa)
    Q_PROPERTY(QVariantList ContasRecebidasNFCe READ ContasRecebidasNFCe)
    Q_PROPERTY(QVariantList ContaNFCe_Decreto56670_22 READ ContasDecreto)
public:
    explicit TFormReceberContas(platform::db::Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TFormReceberContas() override;

    // Set by the caller before showing.
    int Tag = 0;
    bool bReceberComJuros = false;
    bool bCalcularJurosAgrupada = true;
    int iModulo = 10;
    bool bConcil_AdmCartao = false;
    platform::Currency cTotal_Recebido;
    QDate dt_Baixa;
    QString sConta_Bancaria;
    QString sRecDocumento;
    bool bNFCe = false;
    bool bInstalacaoInterna = false;
    // A click on the list's column title: the list ordered by it, a second click on it the other way round.
    void OrdenaListaPelaColuna(int coluna);
    bool bAlteraValorJuro = false; // the interest may be edited on every document, not only the current one
    int idFuncionario = 0;
    int idMovimentoCaixa = 0; // the point of sale's register movement its settlements are linked to
    QString pastaAdiados; // the folder of the postponed list (default PastaLocal)
    QString pastaRelatorios; // the import's lists (default PastaLocal, else the program folder)
    // "Importar": the file to read (default the open dialog; empty: cancelled) and Banrisul's payment date
    // (default TFormDataRecebimento).
    std::function<QString()> escolheArquivoRetorno;
    std::function<std::optional<retorno::TDataEscolhida>()> escolheDataRecebimento;
    // The card acquirers' brand: Rede's input box (the typed code) and Cielo's buttons (the brand's code);
    // empty: cancelled. Defaults: the dialogs.
    std::function<QString()> escolheBandeiraRede;
    std::function<QString()> escolheBandeiraCielo;
    bool alertaContaDuvidosa = false;
    // The acquirer's file imported with the internal installation, recorded by "Processar".
    QString codigoImportacao;
    QDate dataImportacao;
    int idPortadorImportacao = 0;
    // The bank return files read into the list, recorded by "Processar".
    std::vector<contas::TRetornoImportado> retornosImportados;
    // A step of the caller written in the receipt's own transaction (see TDadosProcessar).
    std::function<QString(platform::db::Transaction &, const contas::TDadosProcessar &)> gravaJunto;
    // "QRCode PIX": the PIX service's settings (default: the installation's).
    std::function<shared::ConfiguracaoPix()> configuracaoPix;
    // "Importar Ret. API": the banks' settings (default: the installation's) and, with several wallets, the
    // popup menu shown (default: at the mouse).
    std::function<shared::ConfiguracaoInter()> configuracaoInter;
    std::function<shared::ConfiguracaoCresol()> configuracaoCresol;
    std::function<void(class QMenu &)> escolheMenuRetornoAPI;
    std::function<void(TBoletoWS &)> configuraBoletoWS;
    // "Maquininha": the card platform's settings (default: the installation's) and, in tests, the dialog's
    // road instead of its modal run.
    std::function<shared::ConfiguracaoZoop()> configuracaoZoop;
    std::function<void(class TfrmZoopConciliacao &)> dirigeZoop;
    // The point-of-sale mode (bNFCe): what this opening received (CDSContasRecebidasNFCe: CLIENTE,
    // DOCUMENTO, IDCTAREC, VLRRECEB, IDBAIXA) and the instalments the search handed over to a CFOP 5949
    // NFC-e (id_ctaRec, id_cliente, valor), read by the sale screen through the properties; the documents
    // chosen with F2 ("SELECIONADOS"), in their order.
    std::vector<contas::TContaRecebida> CDSContasRecebidasNFCe;
    std::vector<contas::TContaNFCeDecreto> ContaNFCe_Decreto56670_22;
    QStringList aDocSelecionados;
    QStringList aDocSelecionadosID;
    QVariantList ContasRecebidasNFCe() const;
    QVariantList ContasDecreto() const;
    // F2 in the document field (point-of-sale mode): the search dialog, shown by `buscaCliente` (tests
    // script it; default: modally).
    void EditDocumentoKeyDown(int tecla);
    void MontaDocumentosSelecionados(const QStringList &documentos, const QStringList &ids);
    std::function<int(class TfrmRecebimentoBuscaCliente &)> buscaCliente;
    // Set by the posting.
    int id_ctarec_novo = 0;
    platform::Currency valorCredCli;

    contas::TListaRecebimento &lista() { return m_lista; }
    contas::TContextoRecebimento &contexto() { return m_contexto; }

    // The controls, by their names.
    QFrame *PanelDadosDocumento;
    QFrame *PanelDocumento;
    QLineEdit *EditDocumento;
    QTableWidget *DBGridContas;
    QFrame *PanelFicha;
    QFrame *PanelValores;
    QLineEdit *KvDBEditDataRecebimento;
    QLineEdit *KvDBEditVALORATUAL;
    QLineEdit *KvDBEditJURO;
    QPushButton *btnHabilitarJuros;
    QLineEdit *KvDBEditDESC;
    QLineEdit *KvDBEditACRESC;
    QLineEdit *KvDBEditVALORRECEBIDO;
    QLabel *labelFieldTaxaCartao;
    QLineEdit *editTaxaCartao;
    QComboBox *dblSTATUS;
    QLineEdit *dbedtDT_STATUS;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnNovo;
    QPushButton *BitBtnExcluir;
    QPushButton *BitBtnCancelar;
    QLabel *lblParcial;
    QLineEdit *edtParcial;
    QLabel *LabelTotalItens;
    QLabel *LabelTotalRecebido;
    QFrame *PanelTotal;
    QLineEdit *KvDBEditTOTAL;
    QComboBox *ComboBoxFormaPgto;
    QComboBox *ComboBoxCodigoFormaPgto;
    QFrame *PanelCheques;
    QSpinBox *SpinEditNumeroDeCheques;
    QLineEdit *EditHistorico;
    QFrame *PanelDiferenca;
    QLabel *LabelContaDiferenca;
    QComboBox *DBLookupComboBoxContaDiferenca;
    QLabel *DBTextDescConta;
    QLabel *LabelHistoricoDiferenca;
    QLineEdit *EditHistoricoDiferenca;
    QPushButton *btnTroco;
    QLineEdit *mskEdtTroco;
    QLabel *lblTroco;
    QCheckBox *CheckBoxImprimirRecibo;
    QProgressBar *ProgressBar;
    QPushButton *BitBtnProcessar;
    QPushButton *BitBtnRenegociar;
    QPushButton *BitBtnAdiar;
    QPushButton *BitBtnDesistir;
    QPushButton *BitBtnArquivo;
    QPushButton *BitBtnImportarAPI;
    QPushButton *BitBtnMaquininha;
    QPushButton *BitBtnqrCode;
    QPushButton *BitBtn1;
    QLabel *lblZoop;
    QLabel *lblPravelo;
    QLabel *lbBuscaCliente = nullptr;

    // The form's steps, callable as the keys and focus changes run them.
    void PanelDocumentoExit();
    void BitBtnArquivoClick(); // "Importar": a bank or notary-protest return file into the list
    void BitBtnqrCodeClick();  // "QRCode PIX": the paid PIX charges into the list
    void BitBtnImportarAPIClick(); // "Importar Ret. API": the paid titles of the API wallets
    void MenuRetornoAPIClick(const retorno::TCarteiraAPI &carteira);
    void ConsultaPagamentosAPI(const retorno::TCarteiraAPI &carteira);
    void CarregaDadosZoop(); // TZoopDados read; "Maquininha" shown and enabled by them
    void BitBtnMaquininhaClick();
    QString PastaRelatorios() const;
    // The card acquirers' files (Rede, Cielo) of "Importar"; false when the file is none of theirs.
    bool ImportaArquivoCartaoClick(const retorno::TArquivoRetorno &arquivo, retorno::TResultadoImportacao &r);
    void BitBtnOKClick();
    void BitBtnExcluirClick();
    void BitBtnAdiarClick();
    void BitBtn1Click(); // the list as an HTML page, opened
    void BitBtnDesistirClick();
    void BitBtnProcessarClick();
    // "Renegociar": the list handed to TFrenegociarContas; the renegotiation window is shown by
    // `renegociacao` (tests script it), which answers whether it ended with OK.
    void LancaDadosFinanceiro();
    std::function<bool(class TFrenegociarContas &)> renegociacao;
    void KvDBEditTOTALExit(bool cancelando = false);
    void edtParcialExit();
    void mskEdtTrocoExit();
    void PanelValoresExit();
    void editTaxaCartaoExit();
    bool AtualizaBotaoOK();
    void HabilitaDiferenca(bool ativo);
    platform::Currency Total() const { return m_total; }
    QString ArquivoAdiado() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaTela();
    bool incluiSelecionados(); // the chosen documents into the list
    void FormShow();
    void montaFormasPagamento();
    void atualizaGrade();
    void mostraLinha();
    void mostraTotal(bool visivel);
    void aplicaValor(QLineEdit *edit);
    void focoMudou(QWidget *antes, QWidget *agora);
    void saiDe(QWidget *antes, QWidget *agora); // the leaving checks
    shared::TSaidaDeCampo m_saida;

    platform::db::Connection *m_conexao;
    contas::TListaRecebimento m_lista;
    contas::TContextoRecebimento m_contexto;
    platform::Currency m_total;
    platform::Currency m_totalOriginal;
    bool m_mostrado = false;
    bool m_atualizando = false;
    int m_colunaOrdenada = -1; // the column the list is ordered by (-1: as listed)
    bool m_ordemDescendente = false;
    bool podeFechar();
    bool m_fechar = false;
};

// The interest and discount integration accounts the receiving needs (CTA_JUROS_REC, CTA_DESC_CONC): false
// after the message of the one missing.
bool ContasIntegracaoRecebimento(platform::db::Connection &conexao);

// Installs the window in the form registry under its class name, and the receivables browse's "Receber
// Contas" and "Receber esta conta".
void InstalaFormularioReceberContas();

} // namespace tavil::backoffice
