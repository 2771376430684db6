#pragma once

#include <QString>

namespace tavil::pos {
struct TDados_NF;
}

// What the closing sequence asks of the sale screen while it runs.
namespace tavil::pos::fechamento {

// The sale screen's part in a confirmation: the supervisor prompt, the hub frozen while the sale is
// recorded, the please-wait popup, the screen's open sale and what it tells the cashier once the document
// is issued. A sequence handed none asks no supervisor (refused) and shows nothing.
class ITelaFechamento
{
public:
    virtual ~ITelaFechamento() = default;
    // The supervisor prompt: true when the password was accepted.
    virtual bool AutorizaSupervisor() = 0;
    // From the recording on the hub is frozen (true) until the run ends (false).
    virtual void Congela(bool congelado) = 0;
    // The please-wait popup shows its text while the sale is recorded and issued; an empty text closes it.
    virtual void Aguarde(const QString &texto) = 0;
    // The screen's open receipt (false once the sale was committed or discarded).
    virtual void CupomAberto(bool aberto) = 0;
    // The sale's document issued (authorised, issued offline in contingency, or a CF-e accepted), before the
    // after-sale actions.
    virtual void Emitida(const TDados_NF &venda, bool contingencia) = 0;
    // The automatic contingency re-run issued the sale offline: the screen watches for the service to come
    // back.
    virtual void ContingenciaIniciada() = 0;
};

} // namespace tavil::pos::fechamento
