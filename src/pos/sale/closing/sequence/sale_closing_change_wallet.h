#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale/closing/sequence/sale_closing_wallets.h"

// The change-to-wallet service as the closing uses it.
namespace tavil::pos::fechamento {

// The change-to-wallet service of the station with its windows: the charge taken before the recording, the
// change deposited after the issue, the charge given back when the sale was not issued. A sequence handed
// none has the service inactive.
class ITrocoCarteira
{
public:
    virtual ~ITrocoCarteira() = default;
    // Whether the service is active on this station.
    virtual bool Ativo() = 0;
    // The charge window: true on OK, with the CPF typed.
    virtual bool JanelaCobranca(TCobrancaTrocoSimples &cobranca) = 0;
    // The charge (its id) and whether it is paid yet; both raise when refused.
    virtual int Cobra(const QString &cpf, platform::Currency valor) = 0;
    virtual bool ConfereCobranca(int idCobranca) = 0;
    // The service's wait window with its text; an empty text closes it.
    virtual void Progresso(const QString &texto) = 0;
    // The deposit (raises when it failed) and its result window.
    virtual bool Entrega(const QString &cpf, platform::Currency valor) = 0;
    virtual void ResultadoEntrega(const QString &detalhes, platform::Currency valor, const QString &cpf,
                                  bool sucesso) = 0;
};

} // namespace tavil::pos::fechamento
