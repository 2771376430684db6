/*
 * Displays the receipt of a transaction under cancellation in a frameless cream window. The
 * constructor asks the static TextoComprovante for the text once, and showEvent fits the window to
 * the finished label.
 */
#include "shared/payments/tef/ui/tef_comprovante_form.h"

#include <QFile>
#include <QLabel>

#include "platform/core/cp1252.h"
#include "shared/payments/tef/tef_processo.h"

namespace tavil::shared::tef {

// The text breaks lines with carriage returns, which the constructor turns into line feeds for the
// label. A file that can't be opened, whatever the cause, gives the "not found" text instead of an
// error.
QString TfrmTEFComprovante::TextoComprovante(const QString &nsu)
{
    QFile arquivo(TProcessoTEF::getPasta() + nsu + QStringLiteral(".kv"));
    if (arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("\r\r\r\r     TRANSAÇÃO SENDO CANCELADA: \r\r\r") +
               platform::fromCp1252(arquivo.readAll()) + QStringLiteral("\r\r\r\r");
    return QStringLiteral("\r\r\r\r     COMPROVANTE DA TRANSAÇÃO ") + nsu +
           QStringLiteral(" NÃO ENCONTRADO.     \r\r\r\r");
}

TfrmTEFComprovante::TfrmTEFComprovante(QWidget *owner, const QString &nsu)
    : QDialog(owner, Qt::FramelessWindowHint), sNSUTEF(nsu)
{
    setObjectName(QStringLiteral("frmTEFComprovante"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0)); // cream
    setPalette(p);
    resize(360, 411);
    lbCupom = new QLabel(this);
    lbCupom->setObjectName(QStringLiteral("lbCupom"));
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPixelSize(13);
    lbCupom->setFont(fonte);
    lbCupom->setText(QString(TextoComprovante(nsu)).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lbCupom->adjustSize();
}

void TfrmTEFComprovante::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    lbCupom->adjustSize();
    // Replaces the constructor's 360 by 411, leaving 50 pixels spare in width.
    resize(lbCupom->width() + 50, lbCupom->height());
}

} // namespace tavil::shared::tef
