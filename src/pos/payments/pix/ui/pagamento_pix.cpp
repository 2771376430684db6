#include "pos/payments/pix/ui/pagamento_pix.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/modal_result.h"
#include "pos/payments/pix/itau_orders.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::pix {

using namespace platform::ui;

namespace {

QLabel *rotulo(const QString &texto, const QString &nome, int pontos, bool negrito)
{
    auto *l = new QLabel(texto);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

} // namespace

TfrmPagamentoPIX::TfrmPagamentoPIX(QWidget *owner, const QString &idOrder, platform::db::Connection *conexao)
    : TFPadraoFormGeral(owner, conexao), id_order_envio(idOrder),
      m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("frmPagamentoPIX"));
    setWindowTitle(QStringLiteral("Venda NFC-e"));
    auto *layout = new QVBoxLayout(Conteudo());

    pnlQrCode = new QFrame;
    pnlQrCode->setObjectName(QStringLiteral("pnlQrCode"));
    auto *qr = new QVBoxLayout(pnlQrCode);
    imgPIX = new QLabel;
    imgPIX->setObjectName(QStringLiteral("imgPIX"));
    imgPIX->setAlignment(Qt::AlignCenter);
    imgPIX->setMinimumSize(300, 300);
    qr->addWidget(imgPIX, 1);
    lblValor = rotulo(QStringLiteral("R$ 0,00"), QStringLiteral("lblValor"), 20, true);
    qr->addWidget(lblValor);
    qr->addWidget(rotulo(QStringLiteral("Faça a leitura do QR Code"), QString(), 14, false));
    lblExpira = rotulo(QStringLiteral("Seu QR Code expira em 05:00"), QStringLiteral("lblExpira"), 12, false);
    qr->addWidget(lblExpira);
    layout->addWidget(pnlQrCode, 1);

    pnlOk = new QFrame;
    pnlOk->setObjectName(QStringLiteral("pnlOk"));
    auto *ok = new QVBoxLayout(pnlOk);
    imgOk = rotulo(QStringLiteral("✔"), QStringLiteral("imgOk"), 96, false);
    imgOk->setStyleSheet(QStringLiteral("color: #2e9d47;"));
    ok->addWidget(imgOk, 1);
    lblValor2 = rotulo(QStringLiteral("R$ 0,00"), QStringLiteral("lblValor2"), 20, true);
    ok->addWidget(lblValor2);
    ok->addWidget(rotulo(QStringLiteral("Confirmado"), QStringLiteral("lblConfirmado"), 16, true));
    pnlOk->setVisible(false);
    layout->addWidget(pnlOk, 1);

    btngravar->setVisible(false);
    StatusBar1->setVisible(false);
    btnCancelar->setText(QStringLiteral("ESC - Cancelar"));
    btnCancelar->setVisible(true);

    TimerConsulta = new QTimer(this);
    TimerConsulta->setObjectName(QStringLiteral("TimerConsulta"));
    TimerConsulta->setInterval(4000);
    TimerOk = new QTimer(this);
    TimerOk->setObjectName(QStringLiteral("TimerOk"));
    TimerOk->setInterval(3000);
    TimerExpira = new QTimer(this);
    TimerExpira->setObjectName(QStringLiteral("TimerExpira"));
    TimerExpira->setInterval(1000);
    connect(TimerConsulta, &QTimer::timeout, this, [this] { TimerConsultaTimer(); });
    connect(TimerOk, &QTimer::timeout, this, [this] { TimerOkTimer(); });
    connect(TimerExpira, &QTimer::timeout, this, [this] { TimerExpiraTimer(); });
    TimerConsulta->start();
    resize(520, 520);
}

void TfrmPagamentoPIX::FormCreate()
{
    resize(520, height());
    Modal = mrCancel;
    TFPadraoFormGeral::FormCreate();
}

void TfrmPagamentoPIX::FormShow()
{
    TFPadraoFormGeral::FormShow();
    maxtime = QTime(0, 5, 0);
    TimerExpira->start();
}

void TfrmPagamentoPIX::TimerConsultaTimer()
{
    if (Aprovou || !PedidoItauAprovado(m_conexao, id_order_envio))
        return;
    pnlQrCode->setVisible(false);
    pnlOk->setVisible(true);
    TimerConsulta->stop();
    Aprovou = true;
    if (!TimerOk->isActive())
        TimerOk->start();
    btnCancelar->setVisible(false);
}

void TfrmPagamentoPIX::TimerExpiraTimer()
{
    if (!maxtime.isValid() || maxtime == QTime(0, 0))
        return;
    maxtime = maxtime.addSecs(-1);
    lblExpira->setText(QStringLiteral("Seu QR Code expira em ") + maxtime.toString(QStringLiteral("mm:ss")));
    QApplication::processEvents();
    if (lblExpira->text() == QLatin1String("Seu QR Code expira em 00:00")) {
        TimerExpira->stop();
        btnCancelarClick();
    }
}

void TfrmPagamentoPIX::btnCancelarClick()
{
    if (TimerOk->isActive())
        return; // already closing
    shared::FechaAguarde();
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Atualizando registro..."), false, false);
    TimerOk->start();
}

void TfrmPagamentoPIX::TimerOkTimer()
{
    TimerOk->stop();
    TimerConsulta->stop();
    TimerExpira->stop();
    shared::FechaAguarde();
    done(Aprovou ? mrOk : mrCancel);
}

} // namespace tavil::pos::pix
