#include "pos/payments/pix/ui/qrcode_pix.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/core/sleeper.h"
#include "platform/report/report_definition.h"
#include "platform/ui/modal_result.h"
#include "pos/payments/pix/ui/qr_printout.h"
#include "shared/routines/bank_api/pix_client.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/pix_instalacao.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::pos::pix {

using namespace platform::ui;

namespace {

const QString kConsultando = QStringLiteral("Consultando confirmação do pagamento... ");

// The picture shown in the QR's place once the charge is paid.
QPixmap imagemAprovado(const QSize &tamanho)
{
    QPixmap p(tamanho.isEmpty() ? QSize(200, 200) : tamanho);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(p.rect()).adjusted(10, 10, -10, -10);
    g.setBrush(QColor(0x2e, 0x9d, 0x47));
    g.setPen(Qt::NoPen);
    g.drawEllipse(r);
    QPen caneta(Qt::white, r.width() / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(caneta);
    g.drawPolyline(QPolygonF({QPointF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.52),
                              QPointF(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68),
                              QPointF(r.left() + r.width() * 0.74, r.top() + r.height() * 0.36)}));
    return p;
}

} // namespace

TFapresentaQRCodePix::TFapresentaQRCodePix(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_conexao(conexao)
{
    setObjectName(QStringLiteral("FapresentaQRCodePix"));
    setWindowTitle(QStringLiteral("QrCode para Pix"));
    auto *layout = new QVBoxLayout(this);

    LabelAviso = new QLabel(QStringLiteral(
        "Atenção! Confira o recebimento do PIX em sua conta bancária para posterior confirmação."));
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    LabelAviso->setAlignment(Qt::AlignCenter);
    LabelAviso->setWordWrap(true);
    QFont f = LabelAviso->font();
    f.setBold(true);
    LabelAviso->setFont(f);
    layout->addWidget(LabelAviso);

    Imageqr = new QLabel;
    Imageqr->setObjectName(QStringLiteral("Imageqr"));
    Imageqr->setAlignment(Qt::AlignCenter);
    Imageqr->setMinimumSize(260, 260);
    Imageqr->setFrameShape(QFrame::Box);
    layout->addWidget(Imageqr, 1);

    auto *leitura = new QLabel(QStringLiteral("Faça a leitura do QrCode"));
    leitura->setAlignment(Qt::AlignCenter);
    layout->addWidget(leitura);
    lblValor = new QLabel(QStringLiteral("R$ 0,00"));
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblValor->setAlignment(Qt::AlignCenter);
    f.setPointSize(f.pointSize() + 8);
    lblValor->setFont(f);
    layout->addWidget(lblValor);

    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("Confirmar"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnimprimir = new QPushButton(QStringLiteral("Imprimir QR"));
    btnimprimir->setObjectName(QStringLiteral("btnimprimir"));
    btnCancela = new QPushButton(QStringLiteral("Cancelar"));
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    shared::TFormImagens imagens;
    shared::CopiaGlifo(imagens.BitBtnOK, btnOK);
    shared::CopiaGlifo(imagens.BitBtnImprimir, btnimprimir);
    shared::CopiaGlifo(imagens.BitBtnCancelar, btnCancela);
    for (QPushButton *b : {btnOK, btnimprimir, btnCancela}) {
        b->setAutoDefault(false);
        b->setMinimumSize(110, 32);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);

    TimerPix = new QTimer(this);
    TimerPix->setObjectName(QStringLiteral("TimerPix"));
    TimerPix->setInterval(5000);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(TimerPix, &QTimer::timeout, this, [this] { TimerPixTimer(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnimprimir, &QPushButton::clicked, this, [this] { btnimprimirClick(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] { btnCancelaClick(); });
    setResult(mrCancel);
    resize(440, 500);
}

void TFapresentaQRCodePix::setValor(platform::Currency v)
{
    m_valor = v;
    lblValor->setText(QStringLiteral("R$") + platform::FormatFloat(QStringLiteral("###,##0.00"), v));
}

void TFapresentaQRCodePix::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado || event->spontaneous())
        return;
    m_mostrado = true;
    GeraQRCode(qrcodeTxt, false);
    if (idbank <= 0)
        return;
    btnOK->setEnabled(false);
    maxtime = QTime(0, 0, 5);
    mostraAviso(kConsultando + maxtime.toString(QStringLiteral("hh:mm:ss")));
}

void TFapresentaQRCodePix::mostraAviso(const QString &texto)
{
    LabelAviso->setAlignment(Qt::AlignCenter);
    LabelAviso->setText(texto);
}

void TFapresentaQRCodePix::GeraQRCode(const QString &texto, bool imprimir)
{
    const QImage qr = ImagemQrCodePix(texto);
    if (!qr.isNull())
        Imageqr->setPixmap(QPixmap::fromImage(qr));
    if (imprimir && !qr.isNull()) {
        auto relatorio = RelatorioQrCode(
            qr, {{QStringLiteral("Cliente:"), Cliente},
                 {QStringLiteral("Chave:"), chave},
                 {QStringLiteral("Valor:"), platform::FormatFloat(QStringLiteral("###,##0.00"), m_valor)},
                 {QStringLiteral("Venc:"), DataVencimento.toString(QStringLiteral("dd/MM/yyyy"))}});
        ExportaEImprimeQr(*relatorio, QStringLiteral("QrCodePIX.pdf"), NomeImpressora, imprime,
                          windowTitle());
    }
    if (idbank > 0) {
        Timer1->start();
        TimerPix->start();
    }
}

void TFapresentaQRCodePix::Timer1Timer()
{
    if (maxtime.toString(QStringLiteral("hh:mm:ss")) == QLatin1String("00:00:00"))
        maxtime = QTime(0, 0, 6);
    maxtime = maxtime.addSecs(-1);
    mostraAviso(kConsultando + maxtime.toString(QStringLiteral("hh:mm:ss")));
    QApplication::processEvents();
}

void TFapresentaQRCodePix::TimerPixTimer()
{
    TimerPix->stop();
    shared::TConsultaQRCode consulta;
    consulta.TxId = txId;
    consulta.IdBankAccount = idbankAcount;
    const QString resposta =
        consulta.ConsultaQrCode(shared::ConfiguracaoPixInstalacao(shared::ConexaoOuPrincipal(m_conexao)));
    if (resposta.isEmpty() && !consulta.responseError.isEmpty()) {
        platform::messageHook().showMessage(
            QStringLiteral("Não foi possível efetuar a consulta, verifique a conexão com a internet!"),
            platform::MessageKind::Information, windowTitle());
        btnCancelaClick();
        return;
    }
    shared::TConsultaQRCode estado;
    if (estado.LeJson(resposta) && estado.PaidOut) {
        Timer1->stop();
        Imageqr->setPixmap(imagemAprovado(Imageqr->size()));
        Imageqr->repaint();
        platform::sleepFor(std::chrono::milliseconds(2000));
        btnOKClick();
        return;
    }
    TimerPix->start();
}

void TFapresentaQRCodePix::btnOKClick()
{
    Timer1->stop();
    TimerPix->stop();
    done(mrOk);
}

void TFapresentaQRCodePix::btnimprimirClick()
{
    GeraQRCode(qrcodeTxt, true);
}

void TFapresentaQRCodePix::btnCancelaClick()
{
    TimerPix->stop();
    Timer1->stop();
    mostraAviso(QStringLiteral("Cancelando processo. Aguarde..."));
    QApplication::processEvents();
    platform::sleepFor(std::chrono::milliseconds(5000));
    done(mrCancel);
}

void TFapresentaQRCodePix::reject()
{
    btnCancelaClick();
}

} // namespace tavil::pos::pix
