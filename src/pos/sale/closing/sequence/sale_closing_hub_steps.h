#pragma once

#include "platform/core/currency.h"

// What the closing sequence asks of its hub while it runs.
namespace tavil::pos::fechamento {

// Where the hub puts the focus after a refusal.
enum class TFocoFechamento { TotalCupom, Formas, Pagamentos, BotaoOk, CompTroca };

// The hub's part in a confirmation: the focus after a refusal, the hub's closing, its customer form and what
// it shows of the cards taken. A sequence handed none moves no focus, closes nothing, finds no customer and
// shows nothing.
class IHubFechamento
{
public:
    virtual ~IHubFechamento() = default;
    // The focus after a refusal.
    virtual void Foca(TFocoFechamento foco) = 0;
    // The hub closes: `gravada` false for the register-closed stop and the recording failure (the sale
    // screen keeps or discards the sale), true once the sale was recorded.
    virtual void Fecha(bool gravada) = 0;
    // The closing's customer form: true when the sale has a customer afterwards.
    virtual bool InformaCliente() = 0;
    // The agreement discount for the customer just chosen: true when it changed the total (the payments
    // were emptied).
    virtual bool AplicaConvenio() = 0;
    // The customer form with the SC rule of printing or identifying, for a station that asks no customer
    // and prints no receipt.
    virtual void InformaClienteSC() = 0;
    // After an approved card: the total locked, a TEF withdrawal added to the change shown and a reward
    // discount shown.
    virtual void MostraCartao(platform::Currency saque, platform::Currency descontoPremio) = 0;
    // The totals recomputed after a row took its terminal's amount.
    virtual void AtualizaTotais() = 0;
    // The exchange voucher, when its box is ticked: the items it asks for marked (false, with its message and
    // the focus on the box, when none is), then handed the sale's items. A hub without one has nothing to do.
    virtual bool PreparaComprovanteTroca() { return true; }
    // A sale whose receipt is neither asked to print nor sent by SMS, WhatsApp or e-mail is set to print
    // (the rule of SC). A hub without sending options has nothing to set.
    virtual void ImprimeQuandoNaoEnviada() {}
};

} // namespace tavil::pos::fechamento
