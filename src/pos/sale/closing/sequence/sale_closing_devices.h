#pragma once

#include <QString>

#include "platform/core/currency.h"

// The station's devices the closing reaches once the sale is recorded.
namespace tavil::pos::fechamento {

// The drawer, the receipt printer and the CE payment validator. A sequence handed none opens no drawer,
// prints no credit receipt and tells the validator nothing.
class IDispositivosFechamento
{
public:
    virtual ~IDispositivosFechamento() = default;
    // The drawer, after an NFC-e or a CF-e was issued and NFCE_GAVETA_USAR_COMANDO is not 0.
    virtual void AbreGaveta() = 0;
    // The receipt of the change taken as store credit (after the commit): its text, the customer, the value.
    virtual void ImprimeReciboCredito(const QString &obs, const QString &cliente,
                                      platform::Currency valor) = 0;
    // The payment validator's fiscal answer for a payment of an issued CF-e, by the payment's queue number.
    virtual void RespostaFiscalVFPe(int idFila) = 0;
};

} // namespace tavil::pos::fechamento
