#include "pos/payments/pix/itau_refund.h"

#include <exception>

#include "pos/payments/pix/itau_orders.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/bank_api/bank_api_common.h"

namespace tavil::pos::pix {

using namespace shared::pix;

bool EstornaPedidoPixItau(platform::db::Connection &conexao, const QString &orderId)
{
    TAPI api;
    api.AtualizaTokenItau(conexao);
    api.AccessToken = LeTokenItau(conexao);
    api.Method = QStringLiteral("DELETE");
    TRetornoPagPIX estado;
    QString erro;
    if (!LeRetornoPedidoItau(api.APIEnv(EnderecoConexaoItau() + QStringLiteral("/order/") + orderId +
                                        QStringLiteral("/refund")),
                             estado, erro)) {
        MensagemAtencao(QStringLiteral("Erro ao Estornar Registro. Verifique e tente novamente \rErro: ") +
                        erro);
        return false;
    }

    api.AccessToken = LeTokenItau(conexao);
    api.Method = QStringLiteral("GET");
    estado = TRetornoPagPIX();
    bool lido = LeRetornoPedidoItau(api.APIEnv(EnderecoConexaoItau() + QStringLiteral("/order/") + orderId),
                                    estado, erro);
    if (lido) {
        try {
            GravaEstadoPedidoItau(conexao, estado);
            return true;
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
            lido = false;
        }
    }
    shared::FechaAguardeBancos();
    MensagemAtencao(QStringLiteral("Erro ao atualizar lista. Verifique e atualize novamente \rErro: ") +
                    erro);
    return false;
}

} // namespace tavil::pos::pix
