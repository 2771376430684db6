#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/payments/acquirer/stone_pedidos.h"

// The client of the maker's relay: the statement of a merchant's day and the acquirer's events of an order.
namespace tavil::shared::acquirer {

enum class TWebHookEndPoint { enpWebhook_ExtratoAgenda = 0, enpWebhook_Pedido2_0 = 1 };

enum TPedido2_0_Status {
    tp2_0s_NaoPago = 0,
    tp2_0s_PagoParcial = 1,
    tp2_0s_Pago = 2,
    tp2_0s_Cancelado = 3, // declared only: Pedido2_0_Status never gives it
    tp2_0s_Erro = 4,
};

class TWebhooks_Manager
{
public:
    // The endpoint's address (relay base + path); any other value raises "URL desse EndPoint não mapeado.".
    static QString GetUrl(TWebHookEndPoint aEndPoint);
    static QString sAuthorization();

    // The relay's statement of that day (the statement XML), empty on failure (reason in ErrorMessage).
    QString ExtratoAgenda(const QString &sStone_Code, const QDate &dtDia);
    // The order's events, or none (reason in ErrorMessage when the request failed).
    std::unique_ptr<TStone2_0_Pedidos> Pedido2_0(const QString &sID);
    static TPedido2_0_Status Pedido2_0_Status(const TStone2_0_Pedidos *Pedido2_0, platform::Currency cValor);

    const QString &RetornoEnvio() const { return sRetornoEnvio; }
    const QString &ErrorMessage() const { return sErrorMessage; }

private:
    bool EnviarRequisicao(TWebHookEndPoint aEndPoint, const QString &sParametros);

    QString sRetornoEnvio;
    QString sErrorMessage;
};

} // namespace tavil::shared::acquirer
