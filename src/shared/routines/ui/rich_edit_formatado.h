#pragma once

#include <QFrame>

class QPushButton;
class QTextEdit;

namespace tavil::shared {

// The rich-text frame: the editor dbrTexto under a row of nine buttons (font, colour, left, centre, right,
// justify, bold, italic, underline). Every button acts only while the editor is not read-only and gives the
// focus back to it; bold, italic and underline toggle that style on the selection. The host binds the
// editor to its text (toHtml/setHtml).
class TfrRichEditFormatado : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool EsconderButtons READ EsconderButtons WRITE setEsconderButtons)
public:
    explicit TfrRichEditFormatado(QWidget *parent = nullptr);

    QTextEdit *dbrTexto;
    QWidget *pnlBotoes;
    QPushButton *btnFonte, *btnCor, *btnEsquerda, *btnCentro, *btnDireita, *btnJustificar, *btnNegrito,
        *btnItalico, *btnSublinhado;

    bool EsconderButtons() const { return m_esconder; }
    // True hides every button and gives the editor the whole frame; false does nothing.
    void setEsconderButtons(bool esconder);

    void btnNegritoClick();
    void btnItalicoClick();
    void btnSublinhadoClick();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    bool pode() const;
    void alinha(Qt::Alignment alinhamento);
    bool m_esconder = false;
};

} // namespace tavil::shared
