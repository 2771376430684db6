#pragma once

#include <functional>

#include <QPixmap>
#include <QWidget>

namespace tavil::platform::ui {

// A button drawn entirely from pictures: the normal one, one while the pointer is over it, one while it
// is pressed, one after release with the pointer still on it and one while disabled. Every picture is
// drawn transparent (the colour of its bottom-left pixel). The button takes the size of the picture it
// shows. OnClick runs on a left click of an enabled button; OnMouseEnter and OnMouseLeave are kept for
// the forms but not called. The pictures other than the normal one may be given to be made when first wanted
// (setBitmapsOnDemand): a window builds many buttons and shows each in its normal picture first.
class TImageButton : public QWidget
{
    Q_OBJECT
public:
    explicit TImageButton(QWidget *parent = nullptr);

    const QPixmap &Bitmap() const { return Bmp; }
    void setBitmap(const QPixmap &figura);
    const QPixmap &BitmapOver() const;
    void setBitmapOver(const QPixmap &figura);
    const QPixmap &BitmapDown() const;
    void setBitmapDown(const QPixmap &figura);
    const QPixmap &BitmapUp() const;
    void setBitmapUp(const QPixmap &figura);
    const QPixmap &BitmapDisabled() const;
    void setBitmapDisabled(const QPixmap &figura);
    // `faz` sets the over, down, up and disabled pictures when one of them is first wanted: the pointer
    // enters, the button is pressed or disabled, or a picture is read. A picture set before then makes them
    // first, so that it is not drawn over.
    void setBitmapsOnDemand(std::function<void(TImageButton &)> faz);

    // The picture painting draws now.
    const QPixmap &FiguraAtual() const;

    std::function<void()> OnClick;
    std::function<void(QMouseEvent *)> OnMouseDown, OnMouseUp;
    std::function<void()> OnMouseEnter, OnMouseLeave;

    // The click of the program (a menu item clicking the button): repaints and runs OnClick when enabled.
    void Click();

    // The size of the normal picture (50 x 50 without one), so that a layout gives the button that size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap transparente(const QPixmap &figura);
    void mostra(const QPixmap &figura);
    // Makes the pictures given on demand, once.
    void garanteFiguras() const;

    mutable std::function<void(TImageButton &)> m_fazFiguras;

    QPixmap MOver, MDown, MUp, Bmp, ActualBmp, BmpDAble;
    // What a release drew straight over the pressed picture, until the pointer enters or leaves.
    QPixmap m_solto;
    // The last picture made transparent and what it gave (one picture is often given to two states).
    QPixmap m_origemTransparente, m_transparente;
};

} // namespace tavil::platform::ui
