/*
 * Draws a scaled picture of the printed form, one QLabel per layout row on a white paper panel
 * between two perforated margins. FormClick takes the rows, rebuilds the labels in INDICE order
 * and sizes the paper around them. While it walks the rows, printer-code masks change the font
 * size and the line divisor, so a label's scale depends on the rows before it. The resulting
 * character width and line height are members that the tooltips and the mouse dragging in
 * eventFilter use to turn pixels back into line and column.
 */
#include "backoffice/invoice_layout/ui/layout_preview.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavil::backoffice {

namespace {

// Columns are placed as a multiple of one character width, which holds only with a fixed-width
// font.
const char *const kFonte = "Courier New";

// A margin of the continuous form: its perforated edge.
class MargemFormulario : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(245, 245, 240));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(150, 150, 150));
        p.setBrush(QColor(200, 200, 200));
        // Holes are centred at y = 8, 32, 56 and so on down to the widget's height.
        for (int y = 8; y < height(); y += 24)
            p.drawEllipse(QPoint(width() / 2, y), 5, 5);
    }
};

// Trimmed and upper-cased, so the comparisons with the printer codes ignore case and outer blanks.
QString mascaraMaiuscula(const TLinhaLayoutNF &l)
{
    return l.MASCARA.trimmed().toUpper();
}

// Stops just before the page length, so startsWith matches the code whatever number follows.
// Compare it only with an upper-cased mask.
const QString kCodigoTamanhoPagina = QStringLiteral("@& CHR(27)+[C]+CHR(");

} // namespace

// Section "3" gives cores[2], maroon. Text that is not a number, or one outside 1 to 8, gives red,
// the same colour as section 5.
QColor CorGrupoLayout(const QString &grupo)
{
    // sections "1" to "8": orange, purple, maroon, green, red, blue, fuchsia, black
    static const QColor cores[] = {QColor(255, 128, 0), QColor(128, 0, 128), QColor(128, 0, 0),
                                   QColor(0, 128, 0),   QColor(255, 0, 0),   QColor(0, 0, 255),
                                   QColor(255, 0, 255), QColor(0, 0, 0)};
    bool numero = false;
    const int g = grupo.trimmed().toInt(&numero);
    return numero && g >= 1 && g <= 8 ? cores[g - 1] : QColor(255, 0, 0);
}

// The text a label shows for a row. A page-length row becomes a rule of 200 dashes, and a row
// whose CAMPO starts with "@R" shows its mask as it stands.
QString TextoElementoLayout(const TLinhaLayoutNF &l)
{
    const QString m = l.MASCARA.trimmed();
    if (m.toUpper().startsWith(kCodigoTamanhoPagina))
        return QString(200, QLatin1Char('-'));
    if (l.CAMPO.trimmed().startsWith(QLatin1String("@R")))
        return m;
    if (m.startsWith(QLatin1String("@E"))) {
        // An "@E" mask holds a two-digit start at offset 3 and a two-digit length at offset 5.
        // With LAYOUT "ABC" the sample is "ABC .x.x.x...", and "@E 0306" cuts six characters from
        // the third: "C .x.x". The ".x" filler lets a slice run past the end of the layout text,
        // and a missing start counts as 1.
        QString amostra = l.LAYOUT.trimmed() + QLatin1Char(' ');
        for (int i = 0; i < 100; ++i)
            amostra += QStringLiteral(".x");
        const int inicio = std::max(1, m.mid(3, 2).toInt());
        return amostra.mid(inicio - 1, m.mid(5, 2).toInt());
    }
    return AmostraMascara(m, l.LAYOUT);
}

TFormLayOutDaNotaFiscal::TFormLayOutDaNotaFiscal(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormLayOutDaNotaFiscal"));
    setWindowTitle(QStringLiteral("Layout da Nota Fiscal"));
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    auto *fundo = new QWidget;
    fundo->setObjectName(QStringLiteral("Fundo"));
    ScrollBox->setWidget(fundo);
    PanelEsquerda = new MargemFormulario(fundo);
    PanelEsquerda->setObjectName(QStringLiteral("PanelEsquerda"));
    PanelDireita = new MargemFormulario(fundo);
    PanelDireita->setObjectName(QStringLiteral("PanelDireita"));
    PanelCentral = new QWidget(fundo);
    PanelCentral->setObjectName(QStringLiteral("PanelCentral"));
    // A plain child widget does not paint its palette background by default; without this the
    // white set below would not show.
    PanelCentral->setAutoFillBackground(true);
    QPalette branco = PanelCentral->palette();
    branco.setColor(QPalette::Window, Qt::white);
    PanelCentral->setPalette(branco);
    LabelFim = new QLabel(QStringLiteral(" "), fundo);
    LabelFim->setObjectName(QStringLiteral("LabelFim"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(ScrollBox);
    resize(800, 600);
}

// Finds the row labels by the leading underscore that criaRotulo puts in their object names; other
// children of the paper must not use that prefix.
QList<QLabel *> TFormLayOutDaNotaFiscal::Rotulos() const
{
    QList<QLabel *> r;
    for (QLabel *l : PanelCentral->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (l->objectName().startsWith(QLatin1Char('_')))
            r << l;
    return r;
}

void TFormLayOutDaNotaFiscal::medeLarguraCaractere()
{
    larguraCaractere =
        QFontMetricsF(QFont(QString::fromLatin1(kFonte), tamanhoFonte)).horizontalAdvance(QLatin1Char('a'));
}

// Call after each change to the paper's geometry. LabelFim sits beyond the lower right corner, and
// its far edge sets the size of the scrollable area.
void TFormLayOutDaNotaFiscal::posicionaMargens()
{
    const QRect papel = PanelCentral->geometry();
    PanelEsquerda->setGeometry(papel.left() - 30, papel.top(), 30, papel.height());
    PanelDireita->setGeometry(papel.right() + 1, papel.top(), 30, papel.height());
    LabelFim->move(PanelDireita->geometry().right() + 20, papel.bottom() + 20);
    ScrollBox->widget()->resize(LabelFim->geometry().right() + 1, LabelFim->geometry().bottom() + 1);
}

void TFormLayOutDaNotaFiscal::atualizaDica(QLabel *rotulo)
{
    const int linha = alturaCaractere > 0 ? qRound(rotulo->y() / alturaCaractere) : 0;
    const int coluna = larguraCaractere > 0 ? qRound(rotulo->x() / larguraCaractere) : 0;
    rotulo->setToolTip(QStringLiteral("%1\n\nLinha: %2\nColuna: %3")
                           .arg(rotulo->property("informacao").toString())
                           .arg(linha)
                           .arg(coluna));
}

// Uses the current tamanhoFonte, so the caller sets it first. The label is sized here because
// FormClick measures it right after placing it, and show() is needed as a child added to a visible
// parent stays hidden.
QLabel *TFormLayOutDaNotaFiscal::criaRotulo(const TLinhaLayoutNF &linha, const QString &texto)
{
    auto *r = new QLabel(texto, PanelCentral);
    r->setObjectName(QStringLiteral("_%1").arg(linha.ID_NF));
    r->setFont(QFont(QString::fromLatin1(kFonte), tamanhoFonte));
    r->setProperty("tamanhoFonte", tamanhoFonte);
    r->setProperty("informacao", linha.INFORMACAO);
    QPalette p = r->palette();
    p.setColor(QPalette::WindowText,
               linha.ATIVO.trimmed() == QLatin1String("N") ? QColor(Qt::gray) : CorGrupoLayout(linha.GRUPO));
    r->setPalette(p);
    r->adjustSize();
    r->installEventFilter(this);
    r->show();
    return r;
}

// Rebuilds the whole picture from the rows given. A hidden window only stores them, so it needs
// another call once it is visible.
void TFormLayOutDaNotaFiscal::FormClick(const std::vector<TLinhaLayoutNF> &linhas)
{
    m_linhas = linhas;
    // Rows with the same INDICE keep the order they came in.
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [](const TLinhaLayoutNF &a, const TLinhaLayoutNF &b) { return a.INDICE < b.INDICE; });
    if (!isVisible())
        return;
    qDeleteAll(Rotulos());
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    PanelCentral->setGeometry(50, 30, 10, 10);
    tamanhoFonte = 8;
    divisor = 150;
    const double alturaBase = QFontMetricsF(QFont(QString::fromLatin1(kFonte), 10)).height();
    int largura = 10, altura = 10;
    for (const TLinhaLayoutNF &l : m_linhas) {
        if (l.LINHA == 0)
            continue;
        const QString m = mascaraMaiuscula(l);
        if (m == QLatin1String("@& CHR(15)"))
            tamanhoFonte = 6;
        else if (m == QLatin1String("@& CHR(18)"))
            tamanhoFonte = 8;
        else if (m == QLatin1String("@& CHR(27)+[2]"))
            divisor = 150;
        else if (m == QLatin1String("@& CHR(27)+[0]"))
            divisor = 175;
        else if (m == QLatin1String("@& CHR(27)+[1]"))
            divisor = 200;
        // A larger divisor packs the lines closer: a base height of 15 gives 10 at divisor 150 and
        // 7.5 at 200.
        alturaCaractere = alturaBase * 100 / divisor;
        medeLarguraCaractere();
        QLabel *r = criaRotulo(l, TextoElementoLayout(l));
        if (m.startsWith(kCodigoTamanhoPagina)) {
            QPalette p = r->palette();
            p.setColor(QPalette::WindowText, QColor(192, 192, 192));
            r->setPalette(p);
            const auto n = QRegularExpression(QStringLiteral("CHR\\((\\d+)\\)\\s*$")).match(m);
            r->move(0, qRound((n.hasMatch() ? n.captured(1).toInt() : l.LINHA) * alturaCaractere));
        } else {
            r->move(qRound(l.COLUNA * larguraCaractere), qRound(l.LINHA * alturaCaractere));
        }
        atualizaDica(r);
        // The 200 dashes are left out of the width, or they would stretch the paper. At size 8, a
        // label past the current edge widens the paper to at least 82 columns.
        if (!m.startsWith(kCodigoTamanhoPagina)) {
            if (tamanhoFonte == 8 && r->geometry().right() > largura)
                largura = std::max(int(82 * larguraCaractere), r->geometry().right() + 1);
            else if (tamanhoFonte != 8)
                largura = std::max(largura, r->x() / 2 + r->width());
            largura = std::max(largura, r->geometry().right() + 1);
        }
        if (r->geometry().bottom() > altura)
            altura = int(r->y() + 3 * alturaCaractere);
    }
    // the paper fills the window, and never hides a label placed beyond it
    PanelCentral->resize(std::max(largura, width() - 130), std::max(altura, height() - 130));
    posicionaMargens();
}

// Docks this window to the right edge of the given form, with the same top and height. A form
// ending at x = 1199 on an area ending at 1919 leaves 720 pixels; the width never drops below 200.
void TFormLayOutDaNotaFiscal::FormActivate(const QWidget *form)
{
    if (!form)
        return;
    const QScreen *tela = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect area = tela->availableGeometry();
    const QRect f = form->frameGeometry();
    setGeometry(f.right() + 1, f.top(), std::max(200, area.right() - f.right()), f.height());
}

// Sets matching labels in bold and enlarges them to 12 points for 300 ms; the bold stays until a
// later call clears it. An empty name just clears the bold.
void TFormLayOutDaNotaFiscal::DestacaElemento(const QString &informacao)
{
    const QString nome = informacao.trimmed();
    for (QLabel *r : Rotulos()) {
        QFont f = r->font();
        f.setBold(false);
        if (!nome.isEmpty() && r->toolTip().startsWith(nome)) {
            f.setBold(true);
            f.setPointSize(12);
            // With the label as context, the timer is dropped if a redraw deletes the label first.
            // The font is read again when it fires, so a change of weight made meanwhile is kept.
            QTimer::singleShot(300, r, [r] {
                QFont normal = r->font();
                normal.setPointSize(r->property("tamanhoFonte").toInt());
                r->setFont(normal);
                r->adjustSize();
            });
        }
        r->setFont(f);
        r->adjustSize();
    }
}

// Starts from 8 as FormClick does; m_linhas is in INDICE order, so the last switch that passes the
// test decides.
int TFormLayOutDaNotaFiscal::tamanhoFonteNaPosicao(int linha, int coluna) const
{
    int tamanho = 8;
    for (const TLinhaLayoutNF &l : m_linhas) {
        if (l.INDICE <= 0 || l.LINHA > linha || l.COLUNA >= coluna)
            continue;
        const QString m = mascaraMaiuscula(l);
        if (m == QLatin1String("@& CHR(18)"))
            tamanho = 8;
        else if (m == QLatin1String("@& CHR(15)"))
            tamanho = 6;
    }
    return tamanho;
}

// Dragging moves only the label and refreshes its tip; m_linhas is not changed, so the next
// FormClick places labels by the rows it is handed.
bool TFormLayOutDaNotaFiscal::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *r = qobject_cast<QLabel *>(objeto);
    if (!r || !r->objectName().startsWith(QLatin1Char('_')))
        return QWidget::eventFilter(objeto, evento);
    // Valid only for mouse events, so it is used only inside the mouse cases below.
    auto *mouse = static_cast<QMouseEvent *>(evento);
    const auto arrasta = [&] {
        // The mouse position is relative to the label, so the difference from the grab point is
        // the distance to move: grabbed at x = 4 and now at 10, it shifts 6 to the right.
        r->move(r->pos() + mouse->position().toPoint() - m_pontoInicial);
        const int linha = alturaCaractere > 0 ? qRound(r->y() / alturaCaractere) : 0;
        const int coluna = larguraCaractere > 0 ? qRound(r->x() / larguraCaractere) : 0;
        tamanhoFonte = tamanhoFonteNaPosicao(linha, coluna);
        QFont f = r->font();
        f.setPointSize(tamanhoFonte);
        r->setFont(f);
        r->adjustSize();
        medeLarguraCaractere();
        atualizaDica(r);
    };
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_capturando = true;
            m_pontoInicial = mouse->position().toPoint();
            QFont f = r->font();
            f.setBold(true);
            r->setFont(f);
            r->adjustSize();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (m_capturando) {
            arrasta();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_capturando) {
            m_capturando = false;
            arrasta();
            // Read after arrasta, which may have changed the point size.
            QFont f = r->font();
            f.setBold(false);
            r->setFont(f);
            r->adjustSize();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice
