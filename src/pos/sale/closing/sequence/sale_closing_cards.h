#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/closing/sequence/sale_closing_vfpe.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::shared::tef {
class TProcessoTEF;
}

// The card step of the closing: every card row still open is taken by the station's card solution and the
// terminal's answer written into its row (the recording stores it, the after-sale step confirms it). Rows
// already taken (credit 3, debit 4 or the terminal's PIX) are never sent again, so a confirmation that
// stopped resumes with the cards still open. Only what the terminals return is kept: the masked number, the
// BIN, the authorisation and the receipts; never a full card number.
namespace tavil::pos::fechamento {

class TPagamentosFechamento;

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
    // Out.
    QString operacao, parcelas, bandeira, administradora, numAutorizacao, portador, serial;
    int idPortador = 0;
    QDate dataDebitoPreDatado;
    bool infManual = false;
    std::vector<TTransacaoPOS> transacoes; // the acquirer's transactions (empty: none)
};

// The Zoop terminal's answer.
struct TRespostaZoop
{
    QString bandeira, numTransacao, administradora, tipoOperacao;
    int numParcelas = 1;
};

// What the card step asks of the station and the hub. Every hook may stay empty: a road without its hook
// says "Ainda não disponível nesta versão" and the confirmation stops.
struct TGanchosCartoes
{
    // Whether the station has a card solution beyond the typed POS (the TEF folders, Zoop settings, the
    // acquirer's key, POS-terminal rows): without one the mode is "POS" and the chooser is not shown.
    std::function<bool()> temSolucoes;
    // The chooser (TFormPagamentoCartao): true on OK with the mode and, for "TEF", the client.
    std::function<bool(QString &modo, QString &tipoTEF)> escolheModo;
    // FECHAMENTO/TIPOCARTAO of the station file.
    std::function<void(const QString &valor)> gravaTipoCartao;
    // IniciaTEF with the client: the running TEF when it is active; null when it is not (already finalised).
    std::function<shared::tef::TProcessoTEF *(const QString &tipoTEF)> iniciaTEF;
    std::function<void()> finalizaTEF;
    // The hub after an approved card: the total locked, a withdrawal added to the change shown and a reward
    // discount shown.
    std::function<void(platform::Currency saque, platform::Currency descontoPremio)> aposCartao;
    // The POS form of one row; true on OK with the answer filled.
    std::function<bool(TCartaoPOS &cartao)> pagaPOS;
    // The Zoop terminal for a value; true when approved.
    std::function<bool(platform::Currency valor, TRespostaZoop &resposta)> pagaZoop;
    // The hub's recomputed totals after a row took its terminal's amount.
    std::function<void()> atualizaTotais;
    // The instalment step of the hub for a PIX row (description, control id, value); false: cancelled.
    std::function<bool(int idControle, platform::Currency valor)> parcelasPIX;
    // The Ceará payment validator around the TEF cards (left empty, or emptied by the closing, on every other
    // station): the ICMS base it receives with each card and its two requests.
    std::function<platform::Currency()> baseIcmsVFPe;
    TValidadorPagamentos validadorVFPe;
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
bool PagaCartoes(TPagamentosFechamento &pagamentos, const TGanchosCartoes &ganchos,
                 platform::Currency &percJurosCartao);

// The promotion restricted to card BINs (only when the sale has one): true when a payment row's BIN takes
// part in the accepted promotion `idPromocao`; otherwise the message, the TEF transactions undone, false.
bool VerificaPromocaoBin(TPagamentosFechamento &pagamentos, const TGanchosCartoes &ganchos, int idPromocao);

// The sale's TEF cards undone (the hub left, or a card outside the promotion): false when there was none
// or the TEF did not start.
bool CancelaCartoesTEF(TPagamentosFechamento &pagamentos, const TGanchosCartoes &ganchos);
// After an issued sale taken by TEF: the transactions confirmed and their receipts printed.
void ConfirmaCartoesTEF(TPagamentosFechamento &pagamentos, const TGanchosCartoes &ganchos);
// A recorded sale not issued with TEF cards: "Confirmar" confirms them (stored "S" when the confirmation
// went through), "Cancelar" undoes them (stored "N").
void CartoesTEFNaoEmitida(TPagamentosFechamento &pagamentos, const TGanchosCartoes &ganchos);

} // namespace tavil::pos::fechamento
