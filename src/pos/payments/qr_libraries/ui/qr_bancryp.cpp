#include "pos/payments/qr_libraries/ui/qr_bancryp.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/format.h"

namespace tavil::pos::qr {

namespace {

QLabel *valor(const char *nome)
{
    auto *l = new QLabel;
    l->setObjectName(QLatin1String(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TfrmQrBancryp::TfrmQrBancryp(TConfigBancryp config, platform::db::Connection &conexao, QWidget *parent)
    : TfrmQrBase(QStringLiteral("Bancryp"), parent), m_pagamento(std::move(config), conexao)
{
    setObjectName(QStringLiteral("TfrmQrBancryp"));
    m_lbCoins = new QLabel(QStringLiteral("0.00000000"));
    m_lbCoins->setObjectName(QStringLiteral("lbCoins"));
    m_lbCoins->setAlignment(Qt::AlignCenter);
    QFont f = m_lbCoins->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    m_lbCoins->setFont(f);
    m_layout->insertWidget(2, m_lbCoins);

    m_pnResultado = new QWidget;
    m_pnResultado->setObjectName(QStringLiteral("pnResultado"));
    auto *form = new QFormLayout(m_pnResultado);
    m_lbCotacao = valor("lbcontacao");
    m_lbIdTransacao = valor("lbIdtransacao");
    m_lbAdr = valor("lbadr");
    m_lvValorReal = valor("lvValorReal");
    form->addRow(QStringLiteral("Contação :"), m_lbCotacao);
    form->addRow(QStringLiteral("ID Transação :"), m_lbIdTransacao);
    form->addRow(QStringLiteral("Endereço :"), m_lbAdr);
    form->addRow(QStringLiteral("Valor R$ :"), m_lvValorReal);
    m_pnResultado->setVisible(false);
    m_layout->insertWidget(3, m_pnResultado);
    m_layout->addWidget(m_cancelar);

    m_tmGeraQr = new QTimer(this);
    m_tmGeraQr->setObjectName(QStringLiteral("tmGeraQr"));
    m_tmGeraQr->setInterval(1000);
    m_tmGeraQr->setSingleShot(true);
    m_pagamento.OnStatus = [this](const QString &t) { Status(t); };
    connect(m_tmGeraQr, &QTimer::timeout, this, &TfrmQrBancryp::geraQr);
    connect(m_tmBusca, &QTimer::timeout, this, &TfrmQrBancryp::buscaPagamento);
}

void TfrmQrBancryp::showEvent(QShowEvent *e)
{
    TfrmQrBase::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    QCoreApplication::processEvents();
    m_tmGeraQr->start();
}

void TfrmQrBancryp::geraQr()
{
    m_tmGeraQr->stop();
    try {
        m_pagamento.Iniciar(VALOR_TOTAL);
    } catch (const EPagamentoQr &e) {
        MostraErro(e.mensagem()); // nothing polls; only "CANCELAR" is left
        return;
    }
    ID_OPERACAO = m_pagamento.IdOperacao();
    ID_NUMPAG = m_pagamento.IdNumPag();
    MostraImagem(m_pagamento.ImagemQr());
    m_lbIdTransacao->setText(m_pagamento.PaymentId());
    m_lbCoins->setText(m_pagamento.CoinValue());
    m_lbCotacao->setText(m_pagamento.CotacaoFormatada());
    m_lvValorReal->setText(platform::FormatFloat(QStringLiteral("#,##0.00"), VALOR_TOTAL));
    m_lbAdr->setText(m_pagamento.CoinAddr());
    m_pnResultado->setVisible(true);
    m_tmBusca->start();
}

void TfrmQrBancryp::buscaPagamento()
{
    m_tmBusca->stop();
    try {
        if (m_pagamento.Consultar() == TPagamentoBancryp::EResultado::Pago) {
            m_lbOk->setText(QStringLiteral("Transação : ") + m_pagamento.CoinAddr());
            MostraConfirmacao();
            m_pagamento.Confirmar();
            accept();
            return;
        }
    } catch (const EPagamentoQr &e) {
        Status(e.mensagem()); // shown in the status line; the searching goes on
    }
    m_tmBusca->start();
}

} // namespace tavil::pos::qr
