#pragma once

#include <functional>

#include <QPixmap>
#include <QWidget>

namespace tavil::platform::ui {

// A button drawn entirely from pictures: the normal one, one while the pointer is over it, one while it
// is pressed, one after release with the pointer still on it and one while disabled. Every picture is
// drawn transparent (the colour of its bottom-left pixel). The button takes the size of the picture it
// shows. OnClick runs on a left click of an enabled button; OnMouseEnter and OnMouseLeave are kept for
// the forms but not called.
class TImageButton : public QWidget
{
    Q_OBJECT
public:
    explicit TImageButton(QWidget *parent = nullptr);

    const QPixmap &Bitmap() const { return Bmp; }
    void setBitmap(const QPixmap &figura);
    const QPixmap &BitmapOver() const { return MOver; }
    void setBitmapOver(const QPixmap &figura);
    const QPixmap &BitmapDown() const { return MDown; }
    void setBitmapDown(const QPixmap &figura);
    const QPixmap &BitmapUp() const { return MUp; }
    void setBitmapUp(const QPixmap &figura);
    const QPixmap &BitmapDisabled() const { return BmpDAble; }
    void setBitmapDisabled(const QPixmap &figura);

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

    QPixmap MOver, MDown, MUp, Bmp, ActualBmp, BmpDAble;
    // What a release drew straight over the pressed picture, until the pointer enters or leaves.
    QPixmap m_solto;
    // The last picture made transparent and what it gave (one picture is often given to two states).
    QPixmap m_origemTransparente, m_transparente;
};

} // namespace tavil::platform::ui
