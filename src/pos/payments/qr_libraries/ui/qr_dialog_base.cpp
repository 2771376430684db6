#include "pos/payments/qr_libraries/ui/qr_dialog_base.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavil::pos::qr {

TfrmQrBase::TfrmQrBase(const QString &titulo, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons
    m_layout = new QVBoxLayout(this);

    m_lbMsg = new QLabel(QStringLiteral("Enviando dados da venda..."));
    m_lbMsg->setObjectName(QStringLiteral("lbMSG"));
    m_lbMsg->setAlignment(Qt::AlignCenter);
    QFont f = m_lbMsg->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    m_lbMsg->setFont(f);
    m_lbMsg->setWordWrap(true);
    m_layout->addWidget(m_lbMsg);

    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("APicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFixedSize(320, 320);
    m_layout->addWidget(m_picture, 0, Qt::AlignHCenter);

    m_shapOk = new QFrame;
    m_shapOk->setObjectName(QStringLiteral("shapOK"));
    m_shapOk->setFixedWidth(665);
    m_shapOk->setStyleSheet(QStringLiteral("#shapOK { background: #2e9d47; border-radius: 6px; }"));
    auto *ok = new QVBoxLayout(m_shapOk);
    auto *imok = new QLabel(QStringLiteral("✔"));
    imok->setObjectName(QStringLiteral("imok"));
    imok->setAlignment(Qt::AlignCenter);
    imok->setFixedHeight(372);
    imok->setStyleSheet(QStringLiteral("color: white; font-size: 96pt;"));
    ok->addWidget(imok);
    m_lbOk = new QLabel(QStringLiteral("Operação"));
    m_lbOk->setObjectName(QStringLiteral("lbok"));
    m_lbOk->setAlignment(Qt::AlignCenter);
    m_lbOk->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; font-weight: bold;"));
    m_lbOk->setWordWrap(true);
    ok->addWidget(m_lbOk);
    m_shapOk->setVisible(false);
    m_layout->addWidget(m_shapOk, 0, Qt::AlignHCenter);

    m_cancelar = new QPushButton(QStringLiteral("CANCELAR"));
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_cancelar->setMinimumHeight(40);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    m_tmBusca = new QTimer(this);
    m_tmBusca->setObjectName(QStringLiteral("tmBuscaPagamento"));
    m_tmBusca->setInterval(5000);
    m_tmBusca->setSingleShot(true);
}

void TfrmQrBase::Status(const QString &texto)
{
    m_lbMsg->setText(texto);
    m_lbMsg->repaint();
}

void TfrmQrBase::MostraImagem(const QByteArray &imagem)
{
    QPixmap p;
    if (imagem.isEmpty())
        m_picture->clear();
    else if (p.loadFromData(imagem))
        m_picture->setPixmap(p.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_picture->setText(QStringLiteral("QR Code recebido não é uma imagem."));
}

void TfrmQrBase::MostraConfirmacao()
{
    m_picture->setVisible(false); // the group takes the image's place
    m_shapOk->setVisible(true);
    m_cancelar->setEnabled(false);
}

void TfrmQrBase::MostraErro(const QString &texto)
{
    Status(texto);
    auto *caixa = new QMessageBox(QMessageBox::Critical, windowTitle(), texto, QMessageBox::Ok, this);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->open();
}

} // namespace tavil::pos::qr
