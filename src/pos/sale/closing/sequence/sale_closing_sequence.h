#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/closing/sequence/sale_closing_cards.h"
#include "pos/sale/closing/sequence/sale_closing_wallets.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "pos/sale_data/emissor_documento_venda.h"

namespace tavil::pos::fechamento {

class TPagamentosFechamento;

// The steps of one confirmation, in the order they come; the observer hears each one as it starts (the
// after-sale actions with their position, from 0). An exception thrown by the observer is handled as the
// failure of that step, so tests break the sequence where they want.
enum class TEtapaFechamento {
    Verificacoes,          // the checks of the payments, the customer, the ceiling and the register
    PagamentosEletronicos, // the payments still to be taken by a terminal or a service
    Gravacao,              // the recording transaction about to start
    Itens,                 // the sale's header, items and documents written
    Pagamentos,            // the payments, receivables and movements written
    Confirmacao,           // about to commit
    Emissao,               // the document about to be issued
    Contingencia,          // the automatic contingency re-run about to start
    PosVenda,              // one after-sale action (numero = its position)
    ConfirmacaoTEF,        // the card manager's confirmation, which always runs after an issue
    Fim
};

class IObservadorFechamento
{
public:
    virtual ~IObservadorFechamento() = default;
    virtual void Etapa(TEtapaFechamento etapa, int numero) = 0;
};

// How a confirmation ended.
enum class TResultadoFechamento {
    Parada,        // a check refused (its message shown): the hub stays open with its payments
    Retorno,       // the supervisor did not release the sale: the hub stays open
    CaixaFechado,  // the register was closed by another station: the hub closes, the sale stays open
    FalhaGravacao, // the recording failed: message, roll-back, audit row, hub closed
    Gravada        // the sale was recorded (issued or not): hub closed
};

// Where the hub puts the focus after a refusal.
enum class TFocoFechamento { TotalCupom, Formas, Pagamentos, BotaoOk, CompTroca };

// What the sequence asks of the hub, the sale screen and the issuing parts.
struct TGanchosSequencia
{
    // The supervisor prompt (TFormSenhaSupervisor): true when the password was accepted. Empty: refused.
    std::function<bool()> autorizaSupervisor;
    // The closing's customer form; true when the sale has a customer afterwards. Empty: none chosen.
    std::function<bool()> informaCliente;
    // The hub's agreement discount for the customer just chosen (AplicaDescontoConvenio): true when it
    // changed the total (the payments were emptied). Empty: no agreement discount.
    std::function<bool()> aplicaConvenio;
    // The customer form with the SC rule of printing or identifying (AlteraCliente with its SC flag), for
    // a station that asks no customer and prints no receipt. Empty: not shown.
    std::function<void()> informaClienteSC;
    // TTrocoFacilApi::isActive on this station. Empty: not active.
    std::function<bool()> trocoSimplesAtivo;
    // The focus after a refusal.
    std::function<void(TFocoFechamento)> foca;
    // The hub closes: `gravada` false for the register-closed stop and the recording failure (the sale
    // screen keeps or discards the sale), true once the sale was recorded.
    std::function<void(bool gravada)> fechaHub;
    // The sale screen's CupomAberto (false once the sale was committed or discarded).
    std::function<void(bool aberto)> cupomAberto;
    // The automatic contingency re-run issued the sale offline: the sale screen starts its timer that
    // watches for the service to come back (TimerAutoContingency).
    std::function<void()> contingenciaIniciada;
    // The sale screen's AbreGaveta, after an NFC-e or a CF-e was issued and NFCE_GAVETA_USAR_COMANDO is
    // not 0.
    std::function<void()> abreGaveta;
    // From the recording on the hub is frozen (true) until the run ends (false); the please-wait popup shows
    // its text while the sale is recorded and issued (an empty text closes it).
    std::function<void(bool congelado)> congela;
    std::function<void(const QString &texto)> aguarde;
    // The CE payment validator's fiscal answer for a payment of an issued CF-e (TSat::RespostaFiscal with
    // the payment's queue number, a TSat of register 0). Empty: not registered.
    std::function<void(int idFila)> respostaFiscalVFPe;
    // The card manager's confirmation (always after an issue) and the not-issued path's question.
    std::function<void(const nfce::TDados_NF &venda)> confirmaTEF;
    std::function<void(const nfce::TDados_NF &venda)> naoEmitida;
    // The sale's document issued (authorised, issued offline in contingency, or a CF-e accepted), before the
    // after-sale actions: what the screen tells the cashier (TextoDocumentoEmitido).
    std::function<void(const nfce::TDados_NF &venda, bool contingencia)> emitida;

    // ---- the payments a service takes before the recording (empty: "Ainda não disponível nesta versão"
    // for that form and the confirmation stops)
    // The wallet window (TFPagShipay) over the order: true when paid, with its answer filled.
    std::function<bool(TPedidoShiPay &pedido)> pagaShiPay;
    // The change-to-wallet charge window: true on OK, with the CPF typed.
    std::function<bool(TCobrancaTrocoSimples &cobranca)> janelaCobrancaTroco;
    // The change-to-wallet service: the charge (its id) and whether it is paid yet (raises when refused).
    std::function<int(const QString &cpf, platform::Currency valor)> cobraTroco;
    std::function<bool(int idCobranca)> confereCobrancaTroco;
    // The service's wait window with its text; an empty text closes it.
    std::function<void(const QString &texto)> progressoTroco;
    // The change-to-wallet deposit (doEntrega: raises when it failed) and its result window.
    std::function<bool(const QString &cpf, platform::Currency valor)> entregaTroco;
    std::function<void(const QString &detalhes, platform::Currency valor, const QString &cpf, bool sucesso)>
        resultadoEntrega;
    // The instalment dialog over the form's instalments (`idControle`: the PIX row's): true when confirmed.
    // Empty: "Ainda não disponível nesta versão" when a form lacks its instalments.
    std::function<bool(const QString &descricao, platform::dataset::ClientDataSet &parcelas, platform::Currency valor,
                       int idControle)>
        lancaParcelamento;
    // The QR windows of Mercado Pago (the QR-code integration) and Bancryp over the payment: true when
    // paid, with its answer filled; an exception is shown (unless "aborted") and stops. Empty: "Ainda não
    // disponível nesta versão" for such a row.
    std::function<bool(TPagamentoQr &pagamento)> pagaQrMercadoPago;
    std::function<bool(TPagamentoQr &pagamento)> pagaQrBancryp;
    // The bank connection's PIX window (TfrmPagamentoPIX) over a stored order: its id, value and QR image
    // (base64); true when the order was paid. Empty: "Ainda não disponível nesta versão" for such a row.
    std::function<bool(const QString &orderId, platform::Currency valor, const QString &qrCodeBase64)> pagaPixBanco;
    // The receipt of the change taken as store credit (after the commit): its text, the customer, the value.
    std::function<void(const QString &obs, const QString &cliente, platform::Currency valor)> imprimeReciboCredito;
};

// One after-sale action with its own handler: its failure shows "<nome>: <error>" and the next one runs.
struct TAcaoPosVenda
{
    QString nome;
    std::function<void(const nfce::TDados_NF &venda)> executa;
};

// The confirmation of the sale's closing hub (btnOkClick) without widgets.
class TSequenciaFechamento
{
public:
    TSequenciaFechamento(TPagamentosFechamento &pagamentos, TGanchosSequencia ganchos);

    // The issue of the recorded sale's document (the NFC-e's or the CF-e's, as `tipoDocumento` says). Empty:
    // the issue is not available and the sale stays recorded, not issued.
    std::shared_ptr<IEmissorDocumentoVenda> emissor;
    // The station's document kind ("NFCE" or "SAT"), the emitter's state, the logged-in employee, the
    // program build for the audit row and the station identity of the contingency.
    QString tipoDocumento = QStringLiteral("NFCE");
    QString ufEmitente;
    int idFuncionario = 0;
    QString build;
    QString serialEstacao;
    // The sale screen's register (iCaixa), for a sale header that does not name one.
    int idPdv = 0;
    // The first sale since the screen opened (the hub's PrimeiroCupom): the no-print notice is shown.
    bool primeiroCupom = false;
    // The SAT/MF-e station works without the state integrator (the hub's MFE_SemIntegrador).
    bool mfeSemIntegrador = false;
    // The sale screen's flags the checks read.
    bool bloqueiaDescontoPromocao = false;
    // Advances already paid (the hub's FValorAdiantado): off the total the customer pays at the opening, they
    // become payment rows before the recording (the change and the document's total count them).
    platform::Currency valorAdiantado;
    // The percent of the card plan the card step loaded (PercJurosCartao), applied to the card rows.
    platform::Currency percJurosCartao;
    // The hub's change taken as store credit, and its waived ICMS for the cash-back base.
    bool trocoComoCredito = false;
    platform::Currency valorTrocoComoCredito;
    bool subtraiIcmsDesonerado = false;
    platform::Currency icmsDesonerado;
    // [MERCADO_PAGO] Tipo of the local settings: 2 is the QR-code integration (its window).
    int tipoMercadoPago = 0;
    // The pause between two polls of the change-to-wallet charge (empty: a wait that keeps the events
    // going, so the screen is not frozen).
    std::function<void(std::chrono::milliseconds)> aguarda;
    // The station's clock, which dates the closing of the imported pre-sales (empty: the local clock).
    std::function<QDateTime()> agora;
    std::vector<TAcaoPosVenda> acoesPosVenda;
    // The card terminals of the station (the card step) and the promotion restricted to card BINs the sale
    // accepted (0: none).
    TGanchosCartoes cartoes;
    int promocaoBin = 0;

    void DefineObservador(IObservadorFechamento *observador) { m_observador = observador; }

    // Runs the confirmation (the automatic contingency re-run included).
    TResultadoFechamento Executa();

    // The checks alone, in order (steps before any payment is taken): false with the message shown.
    // `resultado` tells a stop from a quiet return and the register closed.
    bool Verifica(TResultadoFechamento &resultado);

    // The sale of the last recording (the re-run's when there was one) and its issue.
    const nfce::TDados_NF &Venda() const { return m_venda; }
    bool Emitida() const { return m_emitida; }
    // The first sale of a contingency re-run (0 when there was none).
    int VendaInutilizada() const { return m_inutilizada; }

private:
    TResultadoFechamento executa(bool contingAuto);
    void etapa(TEtapaFechamento e, int numero = 0);
    bool pagamentosEletronicos();
    bool pagaCartoes();
    bool mercadoPago();
    bool bancryp();
    bool pagamentoQr(int forma);
    bool gravaRegistroQr(int forma);
    bool gravaPedidoShiPay();
    void vinculaPagamentosServicos(const nfce::TDados_NF &venda);
    bool shiPay();
    bool cobrancaTroco();
    void depositaTroco();
    void devolveCobrancaTroco();
    bool pixConexaoItau();
    void liquidaPixConexaoItau(const nfce::TDados_NF &venda);
    bool verificaECobra();
    nfce::TDados_NF grava(bool contingAuto);
    void marcaPreVendasFechadas();
    bool emite(bool contingAuto, QString &erroEnvio, bool &envioConcluido);
    void abreGavetaEmitida();
    void posVenda();
    bool emitidaEmContingencia() const;
    void registraPagamentosVFPe();
    void falhaGravacao(const QString &erro);
    bool verificaCliente(bool exigeCpf, const QString &aviso, bool convenio = true);
    bool exigeCliente(const QString &finalidade);
    bool completaPagamentos();
    bool lancaParcelas(const QString &descricao, platform::dataset::ClientDataSet &parcelas, platform::Currency valor,
                       int idControle);
    bool parcelasAtrasadas(int idCliente);
    void avisoContingencia();
    void avisoSemImpressao();

    TPagamentosFechamento &m_pag;
    TGanchosSequencia m_g;
    IObservadorFechamento *m_observador = nullptr;
    TResultadoFechamento m_recusa = TResultadoFechamento::Parada;
    bool m_liberado = false;
    QString m_reciboCredito;
    nfce::TDados_NF m_venda;
    bool m_emitida = false;
    int m_inutilizada = 0;
};

// What the screen says of a sale's document just issued: "NFC-e nº 123 autorizada.", "NFC-e nº 123 emitida
// em contingência off-line: ...", "CF-e SAT nº 123 emitido.", then how to open the next sale.
QString TextoDocumentoEmitido(const nfce::TDados_NF &venda, bool contingencia);

} // namespace tavil::pos::fechamento
