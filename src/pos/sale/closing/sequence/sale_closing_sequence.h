#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"
#include "pos/sale/closing/sequence/sale_closing_cards.h"
#include "pos/sale/closing/sequence/sale_closing_change_wallet.h"
#include "pos/sale/closing/sequence/sale_closing_clock.h"
#include "pos/sale/closing/sequence/sale_closing_devices.h"
#include "pos/sale/closing/sequence/sale_closing_hub_steps.h"
#include "pos/sale/closing/sequence/sale_closing_payment_windows.h"
#include "pos/sale/closing/sequence/sale_closing_screen_steps.h"
#include "pos/sale/closing/sequence/sale_closing_wallets.h"
#include "pos/sale/recording/gravacao_venda.h"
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

// One after-sale action with its own handler: its failure shows "<nome>: <error>" and the next one runs.
// The printouts run before the card confirmation; the sends to the customer and the promissory note
// (`depoisDosCartoes`) after it, so that no slow send keeps the card transactions pending.
struct TAcaoPosVenda
{
    QString nome;
    std::function<void(const TDados_NF &venda)> executa;
    bool depoisDosCartoes = false;
};

// The confirmation of the sale's closing hub (btnOkClick) without widgets.
class TSequenciaFechamento
{
public:
    explicit TSequenciaFechamento(TPagamentosFechamento &pagamentos);

    // The issue of the recorded sale's document (the NFC-e's or the CF-e's, as `tipoDocumento` says). Empty:
    // the issue is not available and the sale stays recorded, not issued.
    std::shared_ptr<IEmissorDocumentoVenda> emissor;
    // The parts the caller hands for the run (each may stay empty: see its interface). They outlive the run.
    IHubFechamento *hub = nullptr;
    ITelaFechamento *tela = nullptr;
    IJanelasPagamento *janelas = nullptr;
    ITrocoCarteira *trocoCarteira = nullptr;
    IDispositivosFechamento *dispositivos = nullptr;
    IConfirmacaoCartoes *confirmacaoCartoes = nullptr;
    IRelogioFechamento *relogio = nullptr;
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
    std::vector<TAcaoPosVenda> acoesPosVenda;
    // The card step's own parts (the station's card terminals, its TEF and the CE payment validator; the hub,
    // screen and windows left empty are the run's) and the promotion restricted to card BINs the sale
    // accepted (0: none).
    TPartesCartoes cartoes;
    int promocaoBin = 0;

    void DefineObservador(IObservadorFechamento *observador) { m_observador = observador; }

    // Runs the confirmation (the automatic contingency re-run included).
    TResultadoFechamento Executa();

    // The checks alone, in order (steps before any payment is taken): false with the message shown.
    // `resultado` tells a stop from a quiet return and the register closed.
    bool Verifica(TResultadoFechamento &resultado);

    // The sale of the last recording (the re-run's when there was one) and its issue.
    const TDados_NF &Venda() const { return m_venda; }
    bool Emitida() const { return m_emitida; }
    // The first sale of a contingency re-run (0 when there was none).
    int VendaInutilizada() const { return m_inutilizada; }

private:
    TResultadoFechamento executa(bool contingAuto);
    // What follows the recording's commit: the issue, the contingency re-run, the after-sale actions, the
    // tail.
    TResultadoFechamento depoisDaGravacao(bool contingAuto);
    // A failure after the commit that no step handled: the sale stays recorded; the message, the audit row,
    // the hub unfrozen and closed.
    void falhaDepoisDaGravacao(const std::exception &e);
    void etapa(TEtapaFechamento e, int numero = 0);
    bool pagamentosEletronicos();
    bool pagaCartoes();
    TPartesCartoes partesCartoes() const;
    bool mercadoPago();
    bool bancryp();
    bool pagamentoQr(int forma);
    bool gravaRegistroQr(int forma);
    bool gravaPedidoShiPay();
    void vinculaPagamentosServicos(const TDados_NF &venda);
    bool shiPay();
    bool cobrancaTroco();
    void depositaTroco();
    void devolveCobrancaTroco();
    bool pixConexaoItau();
    void liquidaPixConexaoItau(const TDados_NF &venda);
    bool verificaECobra();
    TDados_NF grava(bool contingAuto, bool repetida);
    // The sale whose commit was asked for is on the server (its link went away meanwhile).
    bool gravadaAntesDaQueda();
    void marcaPreVendasFechadas();
    bool emite(bool contingAuto, QString &erroEnvio, bool &envioConcluido);
    void abreGavetaEmitida();
    void posVenda();
    void executaAcoesPosVenda(bool depoisDosCartoes);
    bool emitidaEmContingencia() const;
    void registraPagamentosVFPe();
    // The recording undone, then its failure shown as `tipo` (a refusal of the store credit is a warning).
    void falhaGravacao(const QString &erro, const QString &erroAuditoria, platform::MessageKind tipo);
    // A registered customer, else the warning and the customer form (`convenio` false: the change taken as
    // store credit does not look at the agreement).
    bool verificaCliente(const QString &aviso, bool convenio = true);
    bool pedeCliente(const QString &aviso, const std::function<bool()> &basta, bool convenio = true);
    bool exigeCliente(const QString &finalidade);
    bool completaPagamentos();
    bool lancaParcelas(const QString &descricao, TParcelasAbertas &parcelas, platform::Currency valor,
                       int idControle);
    bool parcelasAtrasadas(int idCliente);
    void avisoContingencia();
    void avisoSemImpressao();
    void foca(TFocoFechamento foco);
    void aguarde(const QString &texto);
    void congela(bool congelado);
    void fechaHub(bool gravada);
    bool trocoCarteiraAtivo();
    void progressoTroco(const QString &texto);

    TPagamentosFechamento &m_pag;
    IObservadorFechamento *m_observador = nullptr;
    TResultadoFechamento m_recusa = TResultadoFechamento::Parada;
    bool m_liberado = false;
    QString m_reciboCredito;
    TDados_NF m_venda;
    // The sale of the recording whose commit was asked for, until the run knows how it ended.
    TDados_NF m_gravando;
    bool m_emitida = false;
    int m_inutilizada = 0;
};

// What the screen says of a sale's document just issued: "NFC-e nº 123 autorizada.", "NFC-e nº 123 emitida
// em contingência off-line: ...", "CF-e SAT nº 123 emitido.", then how to open the next sale.
QString TextoDocumentoEmitido(const TDados_NF &venda, bool contingencia);

} // namespace tavil::pos::fechamento
