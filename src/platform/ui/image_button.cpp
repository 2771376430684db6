/*
 * Shows one picture at a time and sizes the widget to it. Setters store their pictures with the
 * background removed; enter, leave, press and release then pick one through ActualBmp or m_solto
 * and hand it to mostra, which resizes and repaints. Painting asks FiguraAtual, which ranks those
 * choices. Pictures given on demand wait in m_fazFiguras until garanteFiguras runs it, so code
 * that reads one of them directly has to call garanteFiguras first.
 */
#include "platform/ui/image_button.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavil::platform::ui {

TImageButton::TImageButton(QWidget *parent) : QWidget(parent)
{
    resize(50, 50);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
}

QPixmap TImageButton::transparente(const QPixmap &figura)
{
    if (figura.isNull() || figura.width() == 0)
        return figura;
    // The cache key tells whether this is the same picture as last time, so giving one picture to
    // two states in a row builds the mask once.
    if (!m_origemTransparente.isNull() && figura.cacheKey() == m_origemTransparente.cacheKey())
        return m_transparente;
    QImage imagem = figura.toImage();
    const QRgb fundo = imagem.pixel(0, imagem.height() - 1);
    QPixmap resultado = figura;
    resultado.setMask(QBitmap::fromImage(imagem.createMaskFromColor(fundo, Qt::MaskInColor)));
    m_origemTransparente = figura;
    m_transparente = resultado;
    return resultado;
}

void TImageButton::mostra(const QPixmap &figura)
{
    if (!figura.isNull())
        resize(figura.size());
    // sizeHint follows Bmp, so a layout has to be told that the hint may have changed.
    updateGeometry();
    update();
}

QSize TImageButton::sizeHint() const
{
    return Bmp.isNull() ? QSize(50, 50) : Bmp.size();
}

void TImageButton::setBitmap(const QPixmap &figura)
{
    Bmp = transparente(figura);
    ActualBmp = Bmp;
    // Drops the picture left by a release, which would otherwise be drawn in place of the new
    // normal one.
    m_solto = QPixmap();
    mostra(Bmp);
}

void TImageButton::garanteFiguras() const
{
    if (!m_fazFiguras)
        return;
    const std::function<void(TImageButton &)> faz = std::move(m_fazFiguras);
    // Cleared before the call: the setters that `faz` uses call garanteFiguras themselves, and
    // would otherwise start it again.
    m_fazFiguras = nullptr;
    faz(*const_cast<TImageButton *>(this));
}

void TImageButton::setBitmapsOnDemand(std::function<void(TImageButton &)> faz)
{
    m_fazFiguras = std::move(faz);
    // A button already disabled gets no later EnabledChange to ask for its picture, so the
    // pictures are made at once.
    if (!isEnabled())
        garanteFiguras();
}

const QPixmap &TImageButton::BitmapOver() const
{
    garanteFiguras();
    return MOver;
}

const QPixmap &TImageButton::BitmapDown() const
{
    garanteFiguras();
    return MDown;
}

const QPixmap &TImageButton::BitmapUp() const
{
    garanteFiguras();
    return MUp;
}

const QPixmap &TImageButton::BitmapDisabled() const
{
    garanteFiguras();
    return BmpDAble;
}

void TImageButton::setBitmapOver(const QPixmap &figura)
{
    garanteFiguras();
    MOver = transparente(figura);
    update();
}

void TImageButton::setBitmapDown(const QPixmap &figura)
{
    garanteFiguras();
    MDown = transparente(figura);
    update();
}

void TImageButton::setBitmapUp(const QPixmap &figura)
{
    garanteFiguras();
    MUp = transparente(figura);
    update();
}

void TImageButton::setBitmapDisabled(const QPixmap &figura)
{
    garanteFiguras();
    BmpDAble = transparente(figura);
    update();
}

// The disabled picture comes first, then the one a release left, then the current one, then the
// normal one. A disabled button without its own picture falls through to the others.
const QPixmap &TImageButton::FiguraAtual() const
{
    if (!isEnabled())
        garanteFiguras();
    if (!isEnabled() && !BmpDAble.isNull())
        return BmpDAble;
    if (!m_solto.isNull())
        return m_solto;
    return ActualBmp.isNull() ? Bmp : ActualBmp;
}

void TImageButton::paintEvent(QPaintEvent *)
{
    if (ActualBmp.isNull())
        ActualBmp = Bmp;
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
    const QPixmap &figura = FiguraAtual();
    if (!figura.isNull())
        p.drawPixmap(0, 0, figura);
}

void TImageButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Has to come before MOver is tested, or the first entry would find it null and show no
    // change.
    garanteFiguras();
    if (!isEnabled() || MOver.isNull())
        return;
    m_solto = QPixmap();
    ActualBmp = MOver;
    mostra(ActualBmp);
}

void TImageButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!isEnabled() || Bmp.isNull())
        return;
    m_solto = QPixmap();
    ActualBmp = Bmp;
    mostra(ActualBmp);
}

void TImageButton::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // Runs before the picture is looked at, so a button without a pressed picture still reports
    // the press.
    if (OnMouseDown)
        OnMouseDown(event);
    garanteFiguras();
    if (MDown.isNull())
        return;
    m_solto = QPixmap();
    ActualBmp = MDown;
    mostra(ActualBmp);
}

void TImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (OnMouseUp)
        OnMouseUp(event);
    garanteFiguras();
    // Tested before mostra, which may resize the widget. The area is that of the picture now
    // shown: while the widget measures 40 x 40, a release at x = 45 is outside and gives no click.
    const bool sobreOBotao = rect().contains(event->position().toPoint());
    // without an up picture the normal one is shown after release
    m_solto = sobreOBotao && !MUp.isNull() ? MUp : Bmp;
    mostra(m_solto);
    if (sobreOBotao)
        Click();
}

void TImageButton::Click()
{
    update();
    if (isEnabled() && OnClick)
        OnClick();
}

void TImageButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            garanteFiguras();
        if (!isEnabled() && !BmpDAble.isNull())
            resize(BmpDAble.size());
        update();
    }
}

} // namespace tavil::platform::ui
