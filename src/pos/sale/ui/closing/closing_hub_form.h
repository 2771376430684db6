#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QList>
#include <QString>

#include "platform/core/currency.h"
#include "platform/dataset/data_source.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/closing_totals.h"
#include "pos/sale/closing/imported_charges.h"
#include "pos/sale/closing/payment_shortcuts.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale_data/parcela_aberta.h"
#include "shared/routines/bank_api/pix_client.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tavil::platform::ui {
class TKvNumEdit;
} // namespace tavil::platform::ui

// The sale's closing hub of the point of sale: the total to pay (typed over to give a discount or a
// surcharge, F8 for the discount and expenses dialog), the payment forms still usable with their shortcut
// keys, the payments entered, the change, the agreement discount, the waived ICMS, and at the bottom the
// marketplace intermediary, the exchange voucher's items and the gift option. Its rules are the
// widget-free TPagamentosFechamento and the totals functions; the confirm button hands over to the closing
// sequence through a hook.
namespace tavil::pos::fechamento {

class TFCompTroca;
class TModeloPagamentosFechamento;
class TFormFechamentoPagamento;

// What the sale screen tells the hub before showing it.
struct TContextoFechamento
{
    bool PrimeiroCupom = false;
    bool FinalizaRapida = false;
    bool bReabrindo = false;
    bool bConsignado = false;
    bool bBloquear_Alter_Importacao = false;
    bool bImportando_Doc = false;
    int bAlteracao = 0;
    bool bUsarTab_Preco_Manual = false, bUsarTab_Preco_Cliente = false;
    bool FExistePromoBin = false;
    bool bNFCe_5949 = false; // the screen is issuing an NFC-e of Decree 56670/22
    QString tipoDocumento = QStringLiteral("NFCE"); // "NFCE" or "SAT"
    QString arquivoIni;                              // the station settings file (tavilcfe.ini)
    QString ufEmitente;
    bool bImprimir_NFCe = true; // the station prints every NFC-e
    int idFuncionario = 0;      // the logged-in employee
    QColor corDestaque = QColor(0, 120, 215); // the sale screen's highlight colour
};

// The steps other parts of the point of sale fill; the defaults are this program's own.
struct TGanchosFechamento
{
    // btnOkClick: the closing sequence (empty: "Ainda não disponível nesta versão").
    std::function<void(TFormFechamentoPagamento &)> confirma;
    // The sale screen's total routine without promotions (RecalculaTotalNota(False)).
    std::function<void()> recalculaTotalNota;
    // Leaving the hub: every row of the sale screen's promotion check back to unused, at its own price.
    std::function<void()> reiniciaPromocoes;
    // F2: the closing's customer dialog (default: TFormFechamentoCliente, its DadosEnvio kept on the hub).
    std::function<void(TFormFechamentoPagamento &, bool validaImpCFe)> alteraCliente;
    // Cancels the sale's TEF transactions (TFormTEF); empty: nothing to undo here.
    std::function<void(TFormFechamentoPagamento &)> cancelaTEF;
    // The marketplace intermediary dialog over the indicator and id; false: left unchanged.
    std::function<bool(QString &indicador, int &id)> intermediador;
    // F10: the change-to-wallet dialog.
    std::function<void(TFormFechamentoPagamento &)> depositaTroco;
    // Dialogs shown modally (default exec()).
    std::function<int(QDialog &)> executaModal;
    // Defaults: SaldoCreditoDoCliente, TTrocoFacilApi::isActive, TContingencia::IDContingencia,
    // AutorizacaoSupervisor, TImpostosProduto, the station's printer.
    std::function<Currency(int idCliente)> creditoCliente;
    std::function<bool()> trocoAtivo;
    std::function<int()> idContingencia;
    std::function<bool(int codigo, Currency percentual)> autoriza;
    TAliquotaICMS aliquota;
    TBaseICMS base;
    // The PIX charge service's settings (default: this installation's).
    std::function<shared::ConfiguracaoPix()> configuracaoPix;
};

class TFormFechamentoPagamento : public shared::TFormPadraoCFe
{
public:
    TFormFechamentoPagamento(TGravacaoVenda &gravacao, TContextoFechamento contexto,
                             TGanchosFechamento ganchos = {}, QWidget *parent = nullptr);
    ~TFormFechamentoPagamento() override;

    // --- the rules and the state the closing sequence reads
    TPagamentosFechamento &pagamentos() { return *m_pag; }
    TGravacaoVenda &gravacao() const { return m_gravacao; }
    const TContextoFechamento &contexto() const { return m_ctx; }
    TFCompTroca *compTroca() const { return m_compTroca.get(); }
    Currency cVLR_ICMS_Desonerado, cTotalProdutos, cValorTotalAnterior, cValorDescontoAnterior;
    Currency cValorTrocoAnterior, cValorTrocoComoCredito, FvalorCreditoCliente, FValorAdiantado;
    bool bUtilizarTrocoComoCredito = false, bSolicitarTrocoComoCredito = false, Exibir_Cotacoes = false;
    bool sugerirCreditoCliente = false; // SUGERIR_CREDITO_CFE "S"
    // An active payment form is store credit.
    bool creditoLojaAtivo() const;
    bool MFE_SemIntegrador = false;
    QString sURL_SHORTENER_TOKEN, FMsgFixa, sTipoTEF;
    TParametrosDesoneracao parametros;
    // Set when a confirmed term plan asked for the promissory note (the closing sequence prints it).
    bool bPromissoria = false;
    // How the receipt reaches the consumer, as the customer dialog left it.
    TDadosEnvio DadosEnvio;
    // The closing sequence's confirm calls (once for F3, a shortcut or the button).
    int confirmacoes() const { return m_confirmacoes; }
    // The marketplace intermediary of the last sale a confirmation closed, for the whole program ("" and 0
    // until the first): the next NFC-e sale starts with it.
    static QString UltimoIndicadorIntermediador;
    static int UltimoIdIntermediador;

    void FormShow();
    // --- the imported documents at opening: the marketplace payments (their PIX or transfer instalments
    // asked; a cancelled dialog drops the row) and the charges read; then brought into the total.
    void CarregaDocumentosImportados();
    void AplicaEncargosImportados();
    // With an iFood pre-sale on an NFC-e station and BRASK_IDLOJA_IFOOD set: the intermediary (found or
    // registered) on the header, indicadorIntermediador "1".
    void MarcaIntermediadorIFood();
    const TEncargosImportados &encargosImportados() const { return m_encargos; }
    // The marketplace intermediary of an iFood order of an NFC-e station (0: none), also on the header.
    int Fiid_Intermed_iFood = 0;
    // --- store credit, cash-back and the change's destinations
    void MostraCreditoCliente(Currency saldo);
    // Offers the customer's store credit and adds it as a payment when accepted.
    void SugereCreditoCliente();
    // False (with the message) for a store-credit payment above the balance.
    bool ValidaCreditoLoja();
    // Drops the store-credit payment (after a customer change).
    void RemovePagamentoCreditoLoja();
    // Checks and adjusts a cash-back payment; false: nothing is added.
    bool ValidaPagamentoCashback();
    // Whether the change becomes store credit (asked again only when the change changes).
    void PerguntaTrocoComoCredito(Currency troco);
    // F10 or a click on the wallet panel: the deposit's amount and CPF, kept on the header.
    void lbTrocoDepositoClick();
    // False (with the message) for the change-to-wallet form while a contingency is open.
    bool ValidaTrocoSimples();
    // The instalment dialog over `valor` of the payment form `descricao` ("3" term, "4", or a form's
    // description); on OK its instalments are appended to `parcelas` with `idControle`, and for a PIX plan of
    // an integrated account (`geraQRCode`, PIX instalments only) the instalment's QR code is asked of the
    // bank and shown. True when the dialog was confirmed and the QR code, when one was made, confirmed.
    bool LancaParcelamento(const QString &descricao, TParcelasAbertas &parcelas, Currency valor,
                           bool lancaAuto, const QString &parcelamento, bool limpa, int idControle,
                           bool geraQRCode);
    // The QR code of the last PIX instalment: true when its dialog was confirmed (the instalment
    // carries the charge's txid, account and payload).
    bool GeraQRCodePix(int idConta, const QString &nome, const QDate &vencimento, Currency valor,
                       const QString &cpfCnpj, const QString &referencia);
    void AtualizaTotais();
    void FinalizaF3();
    void btnOkClick();
    void btnSairClick();
    // The advances line: the summary of the advances of the imported pre-sales (a notice without any).
    void lbAdiantClick();
    // The advances of the imported pre-sales, loaded again into the sale's recording: their sum.
    void SomaAdiantamentos();
    // The total the customer still pays for a total of the header (or typed for the document): the
    // advances are off it once the opening took them off.
    Currency TotalAPagar(Currency totalDocumento) const { return totalDocumento - m_adiantamentoNoTotal; }
    Currency TotalDoDocumento(Currency totalAPagar) const { return totalAPagar + m_adiantamentoNoTotal; }
    // Runs the advances summary (modal by default; tests fill it).
    std::function<void(QDialog &)> executaResumoAdiantamentos;
    void btnAdicionarClick();
    void AbrePagamentos();
    void CarregaFormasPagamento();
    void LimpaPagamentos();
    // The payment plan of the one imported sales order ("DAV") or service order ("DAV-OS") whose total is
    // within the sale's.
    void TrazPlanoDoDocumento(const TDocumentoImportadoVenda &documento, const QString &tipo);
    void KvDBTotalCupomEnter();
    void KvDBTotalCupomExit();
    // The items' relief for a header discount (written to the items; the hub's cVLR_ICMS_Desonerado).
    Currency DesoneradoComDesconto(Currency descontoCabecalho);
    void KvDBTotalCupomF8();
    bool AplicaDescontoConvenio();
    void AlteraCliente(bool validaImpCFe);
    void MostraCotacoes();
    void DoScrollListBox1();
    // The closing sequence's check of the exchange voucher before recording: false (with the message, the
    // check box focused) when the items must be chosen and none is marked; marks the items to print.
    bool PreparaComprovanteTroca();
    void bitBtnMarketplaceClick();
    void bitBtnTrocaClick();
    void cbCompTrocaClick();
    // FormClose's question: true when leaving may go on (not a Decree 56670/22 NFC-e, or Yes).
    bool ConfirmaSaida();
    // F2 and F8 on an NFC-e of Decree 56670/22 (the screen's flag or its items): true, with the message.
    bool RecusaNFCeDecreto56670() const;
    // The entry selected in the list (empty when none).
    QString FormaSelecionada() const;

    // --- controls, by their design names
    QLabel *lbSubtotal = nullptr, *lbValorSubtotal = nullptr, *lbAdiant = nullptr, *lbValorAdiant = nullptr;
    QLabel *lbDescAcre = nullptr, *lbValorDescAcre = nullptr, *lbDespesas = nullptr, *lbValorDespesas = nullptr;
    QLabel *lbPagamento = nullptr, *lbValorPagamento = nullptr, *lbTroco = nullptr, *lbValorTroco = nullptr;
    QLabel *lbDescPromocao = nullptr, *lbValorDescPromocao = nullptr, *lbDescAtacado = nullptr,
           *lbValorDescAtacado = nullptr;
    QLabel *lbTotalCupom = nullptr, *lbDescontoF8 = nullptr, *lbValor = nullptr, *lbChequePre = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr; // the keys of the lists and the customer
    QLabel *lblFmaPag = nullptr, *lblAtalhos = nullptr, *lblCreditoLoja = nullptr, *panelMsgTrocoCred = nullptr;
    platform::ui::TKvNumEdit *KvDBTotalCupom = nullptr, *KvDBRestante = nullptr;
    QListWidget *ListBoxFormas = nullptr, *ListBoxComandos = nullptr;
    QTableView *dbgPagamentos = nullptr; // over the open sale's payments (TModeloPagamentosFechamento)
    QFrame *shValor = nullptr, *shFormas = nullptr, *shPagamentos = nullptr;
    QPushButton *btnAdicionar = nullptr, *bitBtnMarketplace = nullptr, *bitBtnTroca = nullptr;
    QCheckBox *cbCompTroca = nullptr, *CheckBoxPresente = nullptr;
    QFrame *pnlCot = nullptr, *pnlTrocoSimples = nullptr;
    QPlainTextEdit *memCot = nullptr;
    QLabel *lbTrocoDeposito = nullptr, *lbValorTrocoDeposito = nullptr, *lbValorTrocoSimples = nullptr,
           *lbValorTrocoSimplesDinheiro = nullptr;
    QLabel *lblGorjetaTitulo = nullptr, *LblGorjetaValor = nullptr, *lblCouvertTitulo = nullptr,
           *lblCouvertValor = nullptr;
    QPushButton *botaoOk() const { return btnOk; }
    QPushButton *botaoSair() const { return btnSair; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void lbFecharClick() override;
    // Leaving without finishing (Esc, the close label, the window's close) asks first on an NFC-e of
    // Decree 56670/22; No keeps the hub open.
    void done(int resultado) override;

private:
    void criaControles();
    void criaRodape();
    bool FormKeyDown(QKeyEvent *evento, QObject *origem);
    bool atalhoDePagamento(QKeyEvent *evento);
    void KvDBRestanteKeyPress();
    void LancaChequePre();
    void ListBoxFormasEnter();
    void ListBoxFormasKeyDown();
    void dbgPagamentosKeyDown(QKeyEvent *evento);
    void focaResultado(TFoco foco);
    void leRestanteDigitado();
    void mostraTotal();
    // The payment grid shows the rows anew, on the payments' current row.
    void mostraPagamentos();
    void moldura(QFrame *forma, bool foco);
    int executaModal(QDialog &d);
    Currency valorDoEdit(platform::ui::TKvNumEdit *edit) const;

    TGravacaoVenda &m_gravacao;
    TContextoFechamento m_ctx;
    TGanchosFechamento m_ganchos;
    std::unique_ptr<TPagamentosFechamento> m_pag;
    TModeloPagamentosFechamento *m_modeloPagamentos = nullptr;
    std::unique_ptr<TFCompTroca> m_compTroca;
    TAtalhosPagamento m_atalhos;
    bool m_mostrado = false;
    bool m_saindoTotal = false;
    int m_confirmacoes = 0;
    TEncargosImportados m_encargos;
    // The advances taken off the total at the opening (0 before it).
    Currency m_adiantamentoNoTotal;
    Currency m_pagoImportado;
    bool m_saidaConfirmada = false;
    int m_alturaBase = 430;
};

} // namespace tavil::pos::fechamento
