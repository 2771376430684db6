// The payment windows of the closing over the sale screen's hub.
#include "pos/sale/entry/ui/sale_entry_payment_windows.h"

#include <QLabel>
#include <QPixmap>

#include "platform/core/format.h"
#include "platform/ui/modal_result.h"
#include <QRegularExpression>

#include "pos/payments/pix/ui/pagamento_pix.h"
#include "pos/payments/qr_libraries/ui/qr_bancryp.h"
#include "pos/payments/qr_libraries/ui/qr_mercado_pago.h"
#include "pos/station/emitente.h"
#include "shared/routines/system/file_base64.h"

namespace tavil::pos {

// Each hook that is still empty gets a lambda that builds its window on the stack, runs it through
// executaModal and returns whether it was accepted. The lambdas hold hub and conexao by reference,
// so both must outlive the hooks; executaModal, the file path and the register number are copied.
void GanchosJanelasPagamento(fechamento::TGanchosSequencia &g, QWidget &hub, platform::db::Connection &conexao,
                             const std::function<int(QDialog &)> &executaModal, const QString &arquivoEstacao,
                             int idPdv)
{
    if (!g.pagaQrMercadoPago)
        g.pagaQrMercadoPago = [&hub, &conexao, executaModal, arquivoEstacao, idPdv](fechamento::TPagamentoQr &p) {
            // The configuration is read again at each payment, not when the hook is set.
            qr::TfrmQrMercadoPag janela(qr::LeConfigMercadoPago(arquivoEstacao), conexao, &hub);
            janela.VALOR_TOTAL = p.valor.toDouble();
            QString cnpj = TEmitente::CNPJ;
            cnpj.remove(QRegularExpression(QStringLiteral("\\D")));
            // The digits come from a local copy, so the emitter's own text keeps its punctuation.
            // With CNPJ 12.345.678/0001-90 and register 3 the id is 12345678000190CX3.
            janela.CAIXA_EXTERNAL_ID = cnpj + QStringLiteral("CX") + QString::number(idPdv);
            janela.Abrir(); // raises the library's or the service's failure: the confirmation stops
            if (executaModal(janela) != QDialog::Accepted)
                return false;
            // The ids are written only after acceptance; a refused window leaves p as it came.
            p.idOperacao = janela.ID_OPERACAO;
            p.externalRef = janela.EXTERNAL_REF;
            return true;
        };
    if (!g.pagaQrBancryp)
        g.pagaQrBancryp = [&hub, &conexao, executaModal](fechamento::TPagamentoQr &p) {
            qr::TfrmQrBancryp janela(qr::LeConfigBancryp(), conexao, &hub);
            janela.VALOR_TOTAL = p.valor.toDouble();
            if (executaModal(janela) != QDialog::Accepted)
                return false;
            p.idOperacao = janela.ID_OPERACAO;
            p.sequenceId = janela.SEQUENCE_ID;
            p.idNumPag = janela.ID_NUMPAG;
            return true;
        };
    if (!g.pagaPixBanco)
        g.pagaPixBanco = [&hub, &conexao, executaModal](const QString &orderId, platform::Currency valor,
                                                         const QString &qrCode) {
            pix::TfrmPagamentoPIX janela(&hub, orderId, &conexao);
            const QString texto = QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("0.00"), valor);
            janela.lblValor->setText(texto);
            janela.lblValor2->setText(texto);
            // When no image comes out of the text, the window still opens with the value shown,
            // and no picture is set here.
            if (const auto imagem = shared::ImagemDeBase64(qrCode))
                janela.imgPIX->setPixmap(QPixmap::fromImage(*imagem));
            return executaModal(janela) == platform::ui::mrOk;
        };
}

} // namespace tavil::pos
