#include "shared/payments/acquirer/webhooks_manager.h"

#include <stdexcept>

#include "shared/payments/acquirer/stone_http.h"
#include "shared/payments/acquirer/stone_settings.h"

namespace tavil::shared::acquirer {

QString TWebhooks_Manager::GetUrl(TWebHookEndPoint aEndPoint)
{
    const QString base = ConfigStone().enderecoRelay;
    switch (aEndPoint) {
    case TWebHookEndPoint::enpWebhook_ExtratoAgenda:
        return base.isEmpty() ? QString() : base + QStringLiteral("/api/stone/arquivo/");
    case TWebHookEndPoint::enpWebhook_Pedido2_0:
        return base.isEmpty() ? QString() : base + QStringLiteral("/api/stone/pedidos/");
    }
    throw std::runtime_error("URL desse EndPoint não mapeado.");
}

QString TWebhooks_Manager::sAuthorization()
{
    return ConfigStone().autorizacaoRelay;
}

bool TWebhooks_Manager::EnviarRequisicao(TWebHookEndPoint aEndPoint, const QString &sParametros)
{
    sRetornoEnvio.clear();
    sErrorMessage.clear();
    QString url;
    try {
        url = GetUrl(aEndPoint);
    } catch (const std::exception &e) {
        sErrorMessage = TextoFalhaStone(0, QString::fromUtf8(e.what()), {}, {}, sParametros);
        return false;
    }
    if (url.trimmed().isEmpty() || url.trimmed() == QLatin1String("FALSE")) {
        sErrorMessage =
            TextoFalhaStone(0, QStringLiteral("Não foi possível carregar a URL."), {}, url, sParametros);
        return false;
    }
    const TConfigStone cfg = ConfigStone();
    TPedidoHttpStone pedido;
    pedido.metodo = aEndPoint == TWebHookEndPoint::enpWebhook_ExtratoAgenda ? "POST" : "GET";
    pedido.endereco = url;
    pedido.chave = QStringLiteral("RELAY_ENDERECO");
    pedido.parametros = sParametros;
    pedido.caBundle = cfg.caBundle;
    pedido.tempoLimiteSegundos = cfg.tempoLimiteSegundos;
    pedido.limiteCorpo = cfg.limiteExtratoBytes;
    pedido.cabecalhos = CabecalhosBaseStone();
    pedido.cabecalhos.emplace_back("Authorization", cfg.autorizacaoRelay.toUtf8());
    pedido.cabecalhos.emplace_back("Sec-Fetch-Mode", "cors");
    pedido.cabecalhos.emplace_back("Content-Type", "application/json");
    const TRespostaHttpStone r = ExecutaHttpStone(pedido);
    if (!r.ok) {
        sErrorMessage = TextoFalhaStone(r.codigo, r.primeiroBloco, {}, url, sParametros);
        return false;
    }
    sRetornoEnvio = QString::fromUtf8(r.resposta.body);
    return true;
}

QString TWebhooks_Manager::ExtratoAgenda(const QString &sStone_Code, const QDate &dtDia)
{
    if (!EnviarRequisicao(TWebHookEndPoint::enpWebhook_ExtratoAgenda,
                          sStone_Code + QLatin1Char('/') + dtDia.toString(QStringLiteral("yyyyMMdd"))))
        return {};
    return sRetornoEnvio;
}

std::unique_ptr<TStone2_0_Pedidos> TWebhooks_Manager::Pedido2_0(const QString &sID)
{
    if (!EnviarRequisicao(TWebHookEndPoint::enpWebhook_Pedido2_0, sID) || sRetornoEnvio.isEmpty())
        return nullptr;
    return LeRespostaJson<TStone2_0_Pedidos>(sRetornoEnvio, sErrorMessage);
}

TPedido2_0_Status TWebhooks_Manager::Pedido2_0_Status(const TStone2_0_Pedidos *Pedido2_0,
                                                      platform::Currency cValor)
{
    if (!Pedido2_0)
        return tp2_0s_Erro;
    platform::Currency pago;
    for (const TItems &item : Pedido2_0->Items) {
        if (item.Type == QLatin1String("charge.paid"))
            pago += platform::Currency::fromRaw(item.Data.Amount * platform::Currency::Scale / 100);
    }
    if (!(pago > platform::Currency()))
        return tp2_0s_NaoPago;
    if (cValor > pago && cValor > platform::Currency())
        return tp2_0s_PagoParcial;
    return tp2_0s_Pago;
}

} // namespace tavil::shared::acquirer
