// The payment windows of the closing over the sale screen's hub.
#include "pos/sale/entry/ui/sale_entry_payment_windows.h"

#include <QLabel>
#include <QPixmap>

#include "platform/core/format.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/pagamento_pix.h"
#include "shared/routines/system/file_base64.h"

namespace tavil::pos {

void GanchosJanelasPagamento(fechamento::TGanchosSequencia &g, QWidget &hub, platform::db::Connection &conexao,
                             const std::function<int(QDialog &)> &executaModal)
{
    if (!g.pagaPixBanco)
        g.pagaPixBanco = [&hub, &conexao, executaModal](const QString &orderId, platform::Currency valor,
                                                         const QString &qrCode) {
            pix::TfrmPagamentoPIX janela(&hub, orderId, &conexao);
            const QString texto = QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("0.00"), valor);
            janela.lblValor->setText(texto);
            janela.lblValor2->setText(texto);
            if (const auto imagem = shared::ImagemDeBase64(qrCode))
                janela.imgPIX->setPixmap(QPixmap::fromImage(*imagem));
            return executaModal(janela) == platform::ui::mrOk;
        };
}

} // namespace tavil::pos
