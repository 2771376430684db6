#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/closing/sequence/sale_closing_card_terminals.h"
#include "pos/sale/closing/sequence/sale_closing_hub_steps.h"
#include "pos/sale/closing/sequence/sale_closing_vfpe.h"

// The card step of the closing: every card row still open is taken by the station's card solution and the
// terminal's answer written into its row (the recording stores it, the after-sale step confirms it). Rows
// already taken (credit 3, debit 4 or the terminal's PIX) are never sent again, so a confirmation that
// stopped resumes with the cards still open. Only what the terminals return is kept: the masked number, the
// BIN, the authorisation and the receipts; never a full card number.
namespace tavil::pos::fechamento {

class TPagamentosFechamento;
class IJanelasPagamento;
class ITelaFechamento;

// One transaction of a payment the acquirer's terminal split.
struct TTransacaoPOS
{
    QString idPedido, idCobranca, idStone, autorizacao, serial;
    platform::Currency valor;
    QString bandeira; // empty: the form's
};

// What a POS form is given for one card row and what it answers.
struct TCartaoPOS
{
    // In.
    QString modo;       // "POS", "STONE" or "DAXO"
    QString numeroCartao; // "Cartão J/I"
    platform::Currency valor;
    bool entrada = false;     // the sale has cash
    bool aceitaPIX = false;   // mode "DAXO" and the hub has the PIX form
    bool ultimoCartao = false;
    // The card plan of the imported order the row came with (empty: none), preset on the form.
    QString parcelaDocumento;
    // Ceará's payment validator: the card row is registered with it, with the sale's ICMS base.
    bool validadorCE = false;
    platform::Currency baseIcms;
    // Out.
    QString operacao, parcelas, bandeira, administradora, numAutorizacao, portador, serial;
    int idPortador = 0;
    QDate dataDebitoPreDatado;
    bool infManual = false;
    std::vector<TTransacaoPOS> transacoes; // the acquirer's transactions (empty: none)
    int idPagamentoVFPe = 0, idVFPe = 0;   // the validator's request and its recorded payment (0: none)
};

// The Zoop terminal's answer.
struct TRespostaZoop
{
    QString bandeira, numTransacao, administradora, tipoOperacao;
    int numParcelas = 1;
};

// The parts the card step is handed (non-owning, each may stay empty: see its interface). The closing hands
// its own hub, screen and windows; the validator only on a station that uses it.
struct TPartesCartoes
{
    ITerminaisCartao *terminais = nullptr;
    ITefCartoes *tef = nullptr;
    // The Ceará payment validator around the TEF cards.
    IValidadorPagamentos *validador = nullptr;
    // The ICMS base the validator receives with each card; empty: the sale's (CalculaBaseIcmsVFPe over its
    // items, with the emitter's state below), worked out when the validator is first asked.
    std::optional<platform::Currency> baseIcmsVFPe;
    QString ufEmitente;
    // The hub after an approved card (the total locked, a withdrawal and a reward discount shown) and its
    // totals recomputed after a row took its terminal's amount; the focus when a PIX row's instalments are
    // not available.
    IHubFechamento *hub = nullptr;
    // The please-wait popup around the validator's requests.
    ITelaFechamento *tela = nullptr;
    // The instalment dialog for a PIX row (cancelled: the confirmation stops); none: not available.
    IJanelasPagamento *janelas = nullptr;
};

// The card manager once the sale is recorded, when a caller hands its own; a sequence handed none confirms
// or undoes the TEF cards itself (ConfirmaCartoesTEF, CartoesTEFNaoEmitida).
class IConfirmacaoCartoes
{
public:
    virtual ~IConfirmacaoCartoes() = default;
    // After an issue, whatever failed before it.
    virtual void Confirma() = 0;
    // A recorded sale that was not issued.
    virtual void NaoEmitida() = 0;
};

// Runs the card step over the hub's payments: true when every card row was taken; false when the
// confirmation stops (the reason already shown, the rows as far as they got). `percJurosCartao` takes the
// interest of a card plan loaded.
bool PagaCartoes(TPagamentosFechamento &pagamentos, const TPartesCartoes &partes,
                 platform::Currency &percJurosCartao);

// The promotion restricted to card BINs (only when the sale has one): true when a payment row's BIN takes
// part in the accepted promotion `idPromocao`; otherwise the message, the TEF transactions undone, false.
bool VerificaPromocaoBin(TPagamentosFechamento &pagamentos, const TPartesCartoes &partes, int idPromocao);

// The sale's TEF cards undone (the hub left, or a card outside the promotion): false when there was none
// or the TEF did not start.
bool CancelaCartoesTEF(TPagamentosFechamento &pagamentos, const TPartesCartoes &partes);
// After an issued sale taken by TEF, before anything is printed: the TEF control file records that the
// document went out (what decides the pending cards of a program stopped before their confirmation).
void RegistraEnvioCartoesTEF(TPagamentosFechamento &pagamentos, const TPartesCartoes &partes);
// After an issued sale taken by TEF: the transactions confirmed and their receipts printed.
void ConfirmaCartoesTEF(TPagamentosFechamento &pagamentos, const TPartesCartoes &partes);
// A recorded sale not issued with TEF cards: "Confirmar" confirms them (stored "S" when the confirmation
// went through), "Cancelar" undoes them (stored "N").
void CartoesTEFNaoEmitida(TPagamentosFechamento &pagamentos, const TPartesCartoes &partes);

} // namespace tavil::pos::fechamento
