// The payment windows of the closing over the sale screen's hub.
#include "pos/sale/ui/closing/sequence/janelas_pagamento_tela.h"

#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/pagamento_pix.h"
#include "pos/payments/qr_libraries/ui/qr_bancryp.h"
#include "pos/payments/qr_libraries/ui/qr_mercado_pago.h"
#include "pos/payments/wallets/ui/pag_shipay.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "pos/station/station_identity.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/file_base64.h"

namespace tavil::pos {

namespace {

// Two fixed decimals and no thousands separator, so 1234.5 keeps its four whole digits together.
QString comVirgula(platform::Currency valor)
{
    return platform::FormatFloat(QStringLiteral("0.00"), valor);
}

} // namespace

// The hub, the connection and shipayEnviado are held by reference and must outlive this object.
// The flag is the caller's own, so what one payment learns is still known when another set of
// windows is built over it.
TJanelasPagamentoTela::TJanelasPagamentoTela(fechamento::TFormFechamentoPagamento &hub,
                                             platform::db::Connection &conexao,
                                             std::function<int(QDialog &)> executaModal,
                                             QString arquivoEstacao, int idPdv, bool &shipayEnviado)
    : m_hub(hub), m_conexao(conexao), m_executaModal(std::move(executaModal)),
      m_arquivoEstacao(std::move(arquivoEstacao)), m_idPdv(idPdv), m_shipayEnviado(shipayEnviado)
{
}

bool TJanelasPagamentoTela::LancaParcelamento(const QString &descricao, TParcelasAbertas &parcelas,
                                              platform::Currency valor, int idControle)
{
    // "Prazo" is turned into "3", the code by which the instalment dialog knows a term sale. Other
    // descriptions pass unchanged, since the dialog also accepts a payment form by its
    // description.
    return m_hub.LancaParcelamento(descricao == QLatin1String("Prazo") ? QStringLiteral("3") : descricao,
                                   parcelas, valor, false, QString(), false, idControle, true);
}

// The order is copied into the window field by field and the answer is written back only on
// acceptance, so a cancelled payment leaves pedido as it came.
bool TJanelasPagamentoTela::PagaShiPay(fechamento::TPedidoShiPay &pedido)
{
    shipay::TFPagShipay janela(&m_hub, &m_conexao);
    janela.NomeImpressora =
        shared::LeParametroIni(TCFeDados::sArquivoIni, QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"),
                               int(platform::FieldType::ftString), QString())
            .toString();
    janela.idPDV = m_idPdv;
    janela.Serial = SerialDoDiscoC();
    janela.ShipayEnviado = m_shipayEnviado;
    // The window takes quantities and values as text, in the plain format of comVirgula.
    for (const fechamento::TLinhaShiPay &l : pedido.produtos)
        janela.adicionaProduto(l.idIdentificador, comVirgula(l.qtde), comVirgula(l.valor));
    janela.valor = pedido.valor;
    janela.idNFVenda = pedido.idNFVenda;
    janela.idCliente = pedido.idCliente;
    janela.cliente = pedido.cliente;
    janela.email = pedido.email;
    janela.cpf = pedido.cpf;
    if (m_executaModal(janela) != QDialog::Accepted)
        return false;
    pedido.idOrdem = janela.idOrdem;
    pedido.qrCodeText = janela.qrCodeText;
    pedido.status = janela.statusOrder;
    pedido.meioPagamento = janela.MeioPgto();
    // The flag is only written while it is false: once the station has been told to the service, a
    // later window cannot clear it.
    if (!m_shipayEnviado)
        m_shipayEnviado = janela.ShipayEnviado;
    return true;
}

bool TJanelasPagamentoTela::PagaQrMercadoPago(fechamento::TPagamentoQr &p)
{
    qr::TfrmQrMercadoPag janela(qr::LeConfigMercadoPago(m_arquivoEstacao), m_conexao, &m_hub);
    janela.VALOR_TOTAL = p.valor.toDouble();
    QString cnpj = TEmitente::CNPJ;
    // Only the digits of the CNPJ go into the id: 12.345.678/0001-95 on register 3 gives
    // "12345678000195CX3". A change to this format changes the id under which the register is
    // presented to the service.
    cnpj.remove(QRegularExpression(QStringLiteral("\\D")));
    janela.CAIXA_EXTERNAL_ID = cnpj + QStringLiteral("CX") + QString::number(m_idPdv);
    janela.Abrir(); // raises the library's or the service's failure: the confirmation stops
    if (m_executaModal(janela) != QDialog::Accepted)
        return false;
    p.idOperacao = janela.ID_OPERACAO;
    p.externalRef = janela.EXTERNAL_REF;
    return true;
}

bool TJanelasPagamentoTela::PagaQrBancryp(fechamento::TPagamentoQr &p)
{
    qr::TfrmQrBancryp janela(qr::LeConfigBancryp(), m_conexao, &m_hub);
    janela.VALOR_TOTAL = p.valor.toDouble();
    if (m_executaModal(janela) != QDialog::Accepted)
        return false;
    // This service identifies a payment by a sequence id and a payment number, where the Mercado
    // Pago window returns an external reference; the other fields of p stay as they were.
    p.idOperacao = janela.ID_OPERACAO;
    p.sequenceId = janela.SEQUENCE_ID;
    p.idNumPag = janela.ID_NUMPAG;
    return true;
}

bool TJanelasPagamentoTela::PagaPixBanco(const QString &orderId, platform::Currency valor,
                                         const QString &qrCode)
{
    // The order already exists when this window opens: it gets the order's id and hands back only
    // whether the payment was confirmed.
    pix::TfrmPagamentoPIX janela(&m_hub, orderId, &m_conexao);
    const QString texto = QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral("0.00"), valor);
    janela.lblValor->setText(texto);
    janela.lblValor2->setText(texto);
    // An image that cannot be decoded does not stop the payment; the window opens with the value
    // and without the QR code.
    if (const auto imagem = shared::ImagemDeBase64(qrCode))
        janela.imgPIX->setPixmap(QPixmap::fromImage(*imagem));
    // This window's result is compared with the platform's mrOk, not with QDialog::Accepted as for
    // the others.
    return m_executaModal(janela) == platform::ui::mrOk;
}

} // namespace tavil::pos
