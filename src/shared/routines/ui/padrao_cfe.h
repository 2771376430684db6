#pragma once

#include <QColor>
#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;

namespace tavil::shared {

// The two colours of the point-of-sale dialogs' drawn title: the line (title band outline, close frame and
// its fill, the dialog's outline) and the title band's fill. The point of sale's colour scheme sets them;
// elsewhere both stay 0 (black).
inline QColor CorLinhaPadraoCFe = QColor(0, 0, 0);
inline QColor CorFundoPadraoCFe = QColor(0, 0, 0);

// The base of the small modal dialogs of the point of sale (and of the back office's card-payment
// dialogs): a frameless 570 x 328 white window with a drawn title band, a centred title, an "X" close label
// and an outline, and the buttons "ESC - Sair" (btnSair) and "F3 - OK" (btnOk). The base handles no button
// and no key: each derived dialog does. The close label rejects the dialog unless the derived dialog says
// otherwise (lbFecharClick). Dragging the title moves the window.
//
// bLayoutPadrao and MargemDireita are set before the dialog is shown; the layout is applied at every
// showing (AplicaLayout), so a caption or size changed before showing is reflected.
class TFormPadraoCFe : public QDialog
{
public:
    explicit TFormPadraoCFe(QWidget *parent = nullptr);

    // The system's own window frame (title and system menu only) instead of the drawn title.
    bool bLayoutPadrao = false;
    // Pixels between the close label and the dialog's right edge.
    int MargemDireita = 0;

    // Lays out the title for the current size and caption and puts the glyphs on the two buttons.
    void AplicaLayout();

    void setVisible(bool visible) override;

protected:
    virtual void lbFecharClick();
    // The two buttons widened to their text and glyph (AplicaLayout does it at every showing).
    void AcomodaBotoes();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QFrame *shFundoTitulo = nullptr;
    QLabel *lbTitulo = nullptr;
    QFrame *shContorno = nullptr;
    QFrame *shFechar = nullptr;
    QLabel *lbFechar = nullptr;
    QPushButton *btnSair = nullptr;
    QPushButton *btnOk = nullptr;

private:
    QPoint m_origemArraste;
    bool m_arrastando = false;
};

} // namespace tavil::shared
