#include "pos/payments/qr_libraries/ui/qr_mercado_pago.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavil::pos::qr {

TfrmQrMercadoPag::TfrmQrMercadoPag(TConfigMercadoPago config, platform::db::Connection &conexao,
                                   QWidget *parent)
    : TfrmQrBase(QStringLiteral("Mercado pago"), parent), m_pedido(std::move(config), conexao)
{
    setObjectName(QStringLiteral("TfrmQrMercadoPag"));
    m_codOk = new QLabel;
    m_codOk->setObjectName(QStringLiteral("codok"));
    m_codOk->setAlignment(Qt::AlignCenter);
    m_codOk->setStyleSheet(QStringLiteral("color: white; font-size: 12pt;"));
    m_shapOk->layout()->addWidget(m_codOk);
    m_layout->addWidget(m_cancelar);
    m_pedido.OnStatus = [this](const QString &t) { Status(t); };
    connect(m_tmBusca, &QTimer::timeout, this, &TfrmQrMercadoPag::buscaPagamento);
}

void TfrmQrMercadoPag::Abrir()
{
    m_pedido.Abrir(VALOR_TOTAL, CAIXA_EXTERNAL_ID);
    EXTERNAL_REF = m_pedido.ExternalRef();
    MostraImagem(m_pedido.ImagemQr());
    m_tmBusca->start();
}

int TfrmQrMercadoPag::Executar()
{
    Abrir();
    return exec();
}

void TfrmQrMercadoPag::buscaPagamento()
{
    m_tmBusca->stop();
    try {
        if (m_pedido.Consultar() == TPedidoQrMercadoPago::EResultado::Pago) {
            ID_OPERACAO = m_pedido.IdOperacao();
            m_codOk->setText(QString::number(ID_OPERACAO));
            MostraConfirmacao();
            m_pedido.Confirmar();
            accept();
            return;
        }
    } catch (const EPagamentoQr &e) {
        MostraErro(e.mensagem()); // the searching stops; only "CANCELAR" is left
        return;
    }
    m_tmBusca->start();
}

} // namespace tavil::pos::qr
