/*
 * Draws a dialog's title band, close box and outline out of plain frames and labels, and makes
 * them act like a window frame. setVisible calls AplicaLayout before each showing; that picks the
 * system or the drawn frame, places and stacks the pieces, then has AcomodaBotoes widen the two
 * buttons. The labels have no click signal, so eventFilter turns their mouse events into closing
 * and dragging.
 */
#include "shared/routines/ui/padrao_cfe.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "shared/routines/ui/form_images.h"

namespace tavil::shared {

namespace {

// Shared by the band, the title label and the close frame, so the three stay equally high.
constexpr int kAlturaTitulo = 40;

// The frames let the mouse through, so they can't take a click meant for a label. The object name
// is required: pinta uses it as the style selector.
QFrame *moldura(QWidget *pai, const char *nome)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

// A shape's look: the fill (transparent when invalid) and a line of width 2.
void pinta(QFrame *forma, const QColor &linha, const QColor &fundo)
{
    forma->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid %2; background: %3; }")
                             .arg(forma->objectName(), linha.name(),
                                  fundo.isValid() ? fundo.name() : QStringLiteral("transparent")));
}

// The size is in pixels, not points, to suit a title band whose height is also fixed in pixels.
QFont fonte(const QString &familia, int altura, bool negrito)
{
    QFont f(familia);
    f.setPixelSize(altura);
    f.setBold(negrito);
    return f;
}

} // namespace

TFormPadraoCFe::TFormPadraoCFe(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormPadraoCFe"));
    setWindowTitle(QStringLiteral("Título"));
    setModal(true);
    resize(570, 328);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    shFundoTitulo = moldura(this, "shFundoTitulo");
    shContorno = moldura(this, "shContorno");
    shFechar = moldura(this, "shFechar");
    shFechar->setFixedSize(45, kAlturaTitulo); // the close box under its "X", as wide as it

    lbTitulo = new QLabel(QStringLiteral("Título"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignCenter);
    lbTitulo->setFont(fonte(QStringLiteral("Geometr706 BlkCn BT"), 25, true));
    lbTitulo->setStyleSheet(QStringLiteral("color: white;"));
    // The two labels reach eventFilter only through these registrations; without them the title
    // wouldn't drag and the X wouldn't close.
    lbTitulo->installEventFilter(this);

    lbFechar = new QLabel(QStringLiteral("X"), this);
    lbFechar->setObjectName(QStringLiteral("lbFechar"));
    lbFechar->setFixedSize(45, 37);
    lbFechar->setAlignment(Qt::AlignCenter);
    lbFechar->setCursor(Qt::PointingHandCursor);
    lbFechar->setFont(fonte(QStringLiteral("Arial Black"), 25, true));
    lbFechar->setStyleSheet(QStringLiteral("color: white;"));
    lbFechar->installEventFilter(this);

    btnOk = new QPushButton(QStringLiteral("F3 - OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setFixedSize(105, 29);
    btnOk->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("ESC - Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setFixedSize(105, 29);
    btnSair->setAutoDefault(false);
    setTabOrder(btnOk, btnSair);
    // Placed from the lower right corner. At 570 x 328, btnOk is at x 340 and btnSair at 453, both
    // at y 287, with 8 pixels between them. A derived dialog that changes its size has to move
    // them itself, as the layout never changes their y.
    btnOk->move(width() - 2 * 105 - 20, height() - 29 - 12);
    btnSair->move(width() - 105 - 12, height() - 29 - 12);
}

// The layout comes before the base call because setWindowFlags hides a window that is already
// showing. A call on a visible dialog skips it for the same reason. Only a dialog without a parent
// is centred on the primary screen here.
void TFormPadraoCFe::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        AplicaLayout();
        if (const QScreen *tela = QGuiApplication::primaryScreen(); tela && !parentWidget())
            move(tela->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void TFormPadraoCFe::AplicaLayout()
{
    const QList<QWidget *> desenhados = {lbTitulo, lbFechar, shContorno, shFundoTitulo, shFechar};
    // Both branches set the visibility of the drawn pieces, so bLayoutPadrao may change between
    // two showings.
    if (bLayoutPadrao) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        for (QWidget *w : desenhados)
            w->hide();
    } else {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        shFundoTitulo->setGeometry(0, 0, width(), kAlturaTitulo);
        pinta(shFundoTitulo, CorLinhaPadraoCFe, CorFundoPadraoCFe);
        lbTitulo->setGeometry(0, 0, width() - 45, kAlturaTitulo);
        lbTitulo->setText(windowTitle());
        pinta(shFechar, CorLinhaPadraoCFe, CorLinhaPadraoCFe);
        pinta(shContorno, CorLinhaPadraoCFe, QColor());
        // the contour starts below the title bar, never under the title or the close box
        const int topo = shFundoTitulo->y() + shFundoTitulo->height();
        // With a height of 328, topo is 40 and the outline takes the remaining 288.
        shContorno->setGeometry(0, topo, width(), height() - topo);
        // At width 570 the label stands at x 525 with no margin, and at 515 with a MargemDireita
        // of 10.
        lbFechar->move(width() - lbFechar->width() - MargemDireita, 0);
        shFechar->move(lbFechar->x(), 0);
        for (QWidget *w : desenhados)
            w->show();
        // The stacking order matters once there is a margin: the title label reaches x 524, so
        // with a margin of 10 it overlaps the close label by 10 pixels. The close label is raised
        // last and keeps its clicks there.
        shContorno->lower();
        shFundoTitulo->lower();
        shFechar->raise();
        lbTitulo->raise();
        lbFechar->raise();
    }
    CopiaGlifos({{btnOk, QStringLiteral("BitBtnOK")}, {btnSair, QStringLiteral("BitBtnCancelar")}});
    // Comes after the glyphs, which add to the width a button asks for.
    AcomodaBotoes();
}

void TFormPadraoCFe::AcomodaBotoes()
{
    // Each button as wide as its text and glyph need: a narrower one grows to the left, its right edge kept,
    // and the one on its left in the same row moves over, the gap between them kept.
    QList<QPushButton *> botoes{btnOk, btnSair};
    // From right to left, so a button's right neighbour already has its final place when the
    // button is moved.
    std::sort(botoes.begin(), botoes.end(), [](QPushButton *a, QPushButton *b) { return a->x() > b->x(); });
    // Gaps are measured before anything moves; -1 marks a button with no neighbour on its right in
    // the same row.
    QList<int> folgas{-1};
    for (int i = 1; i < botoes.size(); ++i)
        folgas << (botoes[i - 1]->y() == botoes[i]->y()
                       ? botoes[i - 1]->x() - botoes[i]->geometry().right() - 1
                       : -1);
    for (int i = 0; i < botoes.size(); ++i) {
        QPushButton *b = botoes[i];
        const int largura = std::max(b->width(), b->sizeHint().width());
        // QRect::right is the last pixel inside, hence the 1. If both buttons need 120, btnSair
        // goes from 453 to 438 and keeps its right edge; btnOk alone would go to 325, but the gap
        // of 8 takes it to 310.
        int x = b->geometry().right() + 1 - largura;
        if (folgas[i] >= 0)
            x = std::min(x, botoes[i - 1]->x() - folgas[i] - largura);
        b->setFixedWidth(largura);
        b->move(x, b->y());
    }
}

void TFormPadraoCFe::lbFecharClick()
{
    reject();
}

bool TFormPadraoCFe::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts on release, and only for the left button; releases of the other buttons are swallowed
    // too.
    if (objeto == lbFechar && evento->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
            lbFecharClick();
        return true;
    }
    if (objeto == lbTitulo) {
        // The pointer is meaningful only in the mouse cases below; other events on the label are
        // not of this type.
        auto *mouse = static_cast<QMouseEvent *>(evento);
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton)
                break;
            // The window system moves the window by its title when it can; else it follows the mouse.
            if (windowHandle() && windowHandle()->startSystemMove())
                return true;
            // Set only when the system didn't take over the move, so the MouseMove case stays idle
            // otherwise.
            m_arrastando = true;
            // The distance from the window's corner to the cursor. With the window at (100, 50)
            // and a press at (130, 60) it is (30, 10); a cursor at (200, 90) then puts the window
            // at (170, 80).
            m_origemArraste = mouse->globalPosition().toPoint() - pos();
            return true;
        case QEvent::MouseMove:
            if (m_arrastando && (mouse->buttons() & Qt::LeftButton)) {
                move(mouse->globalPosition().toPoint() - m_origemArraste);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_arrastando = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::shared
