/*
 * Shows and steps a wait popup held in a QPointer that the caller passes in, and adds some colour,
 * picture and styling helpers. MostraAguardeEm creates the popup on the first call, advances its
 * bar on later ones and leaves the freeing to LiberaComponente. Two global references use it:
 * uFuncoesKv's directly, KvFuncoes30's by lending its popup to the first for the length of a call.
 * The popup and styling parts touch widgets and so belong on the main thread.
 */
#include "shared/routines/ui/wait_popup.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include "platform/dataset/data_source.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"

namespace tavil::shared {

namespace {

QString textoLidos(int posicao, int maximo)
{
    return QStringLiteral("Lidos %1 de um total de %2 registros...").arg(posicao).arg(maximo);
}

} // namespace

TFormAguarde::TFormAguarde(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormAguarde"));
    // Both are read before the popup is shown, since showing it may move the activation and the
    // focus to it.
    m_janelaAnterior = QApplication::activeWindow();
    m_focoAnterior = QApplication::focusWidget();
    setFixedSize(405, 70);
    QFont f = font();
    f.setFamily(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    setFont(f);
    auto *moldura = new QFrame(this);
    moldura->setObjectName(QStringLiteral("Shape"));
    moldura->setFrameShape(QFrame::Box);
    moldura->setGeometry(0, 0, 405, 70);
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    lblProgresso->setAlignment(Qt::AlignCenter);
    lblProgresso->setGeometry(4, 30, 397, 18);
}

// Refusing the event keeps the popup on screen when the user tries to close it; LiberaComponente
// deletes the object and so does not pass through here.
void TFormAguarde::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

// The message and `maximo` count only on the call that creates the popup; later calls leave them
// as they were. No exception leaves this function: the popup is freed and the answer is null.
TFormAguarde *MostraAguardeEm(QPointer<TFormAguarde> &referencia, int maximo, const QString &mensagem,
                              bool progresso, bool fecha)
{
    int posicao = 0;
    try {
        if (!referencia) {
            // A closing call without a popup must not create one just to free it.
            if (fecha)
                return nullptr;
            auto *f = new TFormAguarde;
            // Stored before the rest is built, so that the catch below can free a half-built
            // popup.
            referencia = f;
            f->lblProgresso->setText(mensagem);
            if (progresso && maximo > 0) {
                // message, count and bar one under the other, none over another
                f->lblProgresso->move(4, 4);
                f->Progresso = new QProgressBar(f);
                f->Progresso->setObjectName(QStringLiteral("ProgressBar"));
                f->Progresso->setRange(0, maximo);
                f->Progresso->setValue(0);
                f->Progresso->setTextVisible(false);
                f->Progresso->setGeometry(4, 42, 396, 23);
                f->lProgresso = new QLabel(textoLidos(0, maximo), f);
                f->lProgresso->setObjectName(QStringLiteral("lProgresso"));
                f->lProgresso->setAlignment(Qt::AlignCenter);
                f->lProgresso->setGeometry(4, 22, 397, 18);
            } else if (progresso) {
                // work of unknown length: a busy bar in place of the animation
                f->lblProgresso->move(4, 10);
                f->Animacao = new QProgressBar(f);
                f->Animacao->setObjectName(QStringLiteral("Animacao"));
                // An empty range (0 to 0) makes QProgressBar show a moving busy indicator instead
                // of a percentage.
                f->Animacao->setRange(0, 0);
                f->Animacao->setGeometry(144, 40, 117, 20);
            }
            if (const QScreen *tela = QGuiApplication::primaryScreen())
                f->move(tela->availableGeometry().center() - f->rect().center());
            f->show();
        } else if (progresso && !fecha) {
            TFormAguarde *f = referencia;
            if (f->Progresso) {
                // The step that fills the bar leaves the popup open and the next one closes it.
                // With maximo 3 the creating call shows 0, the next three show 1, 2 and 3, and the
                // fifth frees the popup.
                if (f->Progresso->value() >= f->Progresso->maximum())
                    fecha = true;
                else
                    f->Progresso->setValue(f->Progresso->value() + 1);
                posicao = f->Progresso->value();
                if (f->lProgresso)
                    f->lProgresso->setText(textoLidos(posicao, f->Progresso->maximum()));
            }
        }
        if (fecha) {
            LiberaComponente(referencia);
            return nullptr;
        }
        // With a bar this is true at 0, 50, 100 and so on. Without one `posicao` stays 0, so every
        // call handles the pending events.
        if (posicao % 50 == 0)
            QCoreApplication::processEvents();
        return referencia;
    } catch (...) {
        LiberaComponente(referencia);
        return nullptr;
    }
}

void LiberaComponente(QPointer<TFormAguarde> &referencia)
{
    TFormAguarde *popup = referencia.data();
    // Cleared first, so that code run by the deletion or by the events below finds no popup, and a
    // second call returns at once.
    referencia = nullptr;
    if (!popup)
        return;
    // Copied out because the members die with the popup. The QPointers turn null if the window or
    // the control is destroyed meanwhile.
    const QPointer<QWidget> janela = popup->m_janelaAnterior, foco = popup->m_focoAnterior;
    // When another window of the program is active by now, it keeps the activation and nothing is
    // given back.
    const bool tinhaAtivacao = QApplication::activeWindow() == popup || !QApplication::activeWindow();
    delete popup;
    if (!tinhaAtivacao || !janela || !janela->isVisible())
        return;
    janela->activateWindow();
    if (foco)
        foco->setFocus();
    // The activation arrives before the caller goes on (the keys typed meanwhile wait their turn).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace uFuncoesKv {

QPointer<TFormAguarde> FormAguarde;

TFormAguarde *MostraAguarde(int maximo, const QString &mensagem, bool progresso, bool fecha)
{
    return MostraAguardeEm(FormAguarde, maximo, mensagem, progresso, fecha);
}

} // namespace uFuncoesKv

namespace KvFuncoes30 {

QPointer<TFormAguarde> FormAguarde;

// Lends this unit's popup to uFuncoesKv's reference, lets that function do the work and takes back
// the result, which is null when the popup was closed. The shared reference ends up empty, so
// FechaAguarde does not reach a popup kept here.
void MostraAguarde(int maximo, const QString &mensagem, bool progresso, bool fecha)
{
    if (!FormAguarde)
        uFuncoesKv::FormAguarde = nullptr;
    else
        uFuncoesKv::FormAguarde = FormAguarde;
    uFuncoesKv::MostraAguarde(maximo, mensagem, progresso, fecha);
    FormAguarde = uFuncoesKv::FormAguarde;
    uFuncoesKv::FormAguarde = nullptr;
}

} // namespace KvFuncoes30

void FechaAguarde()
{
    LiberaComponente(uFuncoesKv::FormAguarde);
}

// m_mostrou is set in the initialiser, before the call below can create the popup; read
// afterwards, it could not tell an outer wait's popup from its own.
TAguardeEnquanto::TAguardeEnquanto(const QString &mensagem) : m_mostrou(!uFuncoesKv::FormAguarde)
{
    uFuncoesKv::MostraAguarde(0, mensagem, false, false);
}

TAguardeEnquanto::~TAguardeEnquanto()
{
    if (m_mostrou)
        FechaAguarde();
}

// Expects no leading "#". Red lands in the lowest byte: "FF8000" gives 255 + 128 * 256 + 0 =
// 33023. A pair that is not hexadecimal, or is missing, counts as 0.
int CorHtmlParaCor(const QString &hex, int *vermelho, int *verde, int *azul)
{
    const int r = hex.mid(0, 2).toInt(nullptr, 16);
    const int g = hex.mid(2, 2).toInt(nullptr, 16);
    const int b = hex.mid(4, 2).toInt(nullptr, 16);
    if (vermelho)
        *vermelho = r;
    if (verde)
        *verde = g;
    if (azul)
        *azul = b;
    return r + g * 256 + b * 65536;
}

void SuavizaBitmap(const QImage &origem, QImage &destino)
{
    // Three bytes per pixel, without alpha, is the layout the index arithmetic below relies on.
    const QImage src = origem.convertToFormat(QImage::Format_RGB888);
    destino = src.copy();
    // The outer rows and columns lack a full neighbourhood and are skipped, so a picture under 3
    // pixels wide or high comes out unsmoothed.
    for (int y = 1; y < src.height() - 1; ++y)
        for (int x = 1; x < src.width() - 1; ++x) {
            int soma[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                // Sums are read from `src`, not from `destino`, so pixels already smoothed do not
                // feed into their neighbours.
                const uchar *linha = src.constScanLine(y + dy);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int c = 0; c < 3; ++c)
                        soma[c] += linha[(x + dx) * 3 + c];
            }
            uchar *alvo = destino.scanLine(y) + x * 3;
            // A single pixel of 255 among eight of 0 becomes 255 / 9 = 28; the fraction is
            // dropped.
            for (int c = 0; c < 3; ++c)
                alvo[c] = uchar(soma[c] / 9);
        }
}

// The proportions are not kept: a 100 x 50 picture asked for as 60 x 60 comes out distorted.
void RedimensionaBitmap(QImage &imagem, int largura, int altura)
{
    QImage suave;
    SuavizaBitmap(imagem, suave);
    imagem = suave.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage JpegParaBitmap(const QImage &jpeg)
{
    return jpeg.convertToFormat(QImage::Format_RGB888);
}

namespace {

// True only for the exact class. Unlike qobject_cast it leaves out subclasses that have their own
// Q_OBJECT, so specialised labels and buttons are not restyled.
template <typename T> bool ehClasse(const QObject *o)
{
    return o->metaObject() == &T::staticMetaObject;
}

// The colour of `papel` becomes `escuro` when it is `cinza` (if given) or the window-text colour of the
// program's palette.
void escurece(QWidget *w, QPalette::ColorRole papel, const QColor &escuro, const QColor *cinza)
{
    QPalette p = w->palette();
    const QColor atual = p.color(papel);
    // A colour set on purpose, such as a red warning, matches neither test and stays.
    if ((cinza && atual == *cinza) || atual == QApplication::palette(w).color(papel)) {
        p.setColor(papel, escuro);
        w->setPalette(p);
    }
}

} // namespace

// The container itself is not restyled, only its descendants; a null container is ignored.
// Controls added afterwards need another call.
void AplicaEstiloFormulario(QWidget *container)
{
    if (!container)
        return;
    const QColor escuro = platform::ui::colorFromTColor(CorHtmlParaCor(QStringLiteral("333333")));
    const QColor cinza = platform::ui::colorFromTColor(platform::ui::clGray);
    // Every control the container holds, nested containers included. The bevels and 3-D borders of the
    // edits, lists and panels have no counterpart on this desktop; what the styling changes here are the
    // texts' font and colours.
    const auto filhos = container->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (ehClasse<QLabel>(w)) {
            escurece(w, QPalette::WindowText, escuro, &cinza);
            QFont f = w->font();
            f.setFamily(QStringLiteral("Arial"));
            w->setFont(f);
        } else if (ehClasse<QPushButton>(w) || ehClasse<QToolButton>(w)) {
            escurece(w, QPalette::ButtonText, escuro, nullptr);
        } else if (qobject_cast<platform::ui::DBGrid *>(w)) {
            escurece(w, QPalette::Text, escuro, &cinza);
            // The column titles are a separate widget with its own palette, so they are darkened
            // apart from the cells.
            if (QHeaderView *titulos = static_cast<QTableView *>(w)->horizontalHeader())
                escurece(titulos, QPalette::ButtonText, escuro, &cinza);
        } else if (ehClasse<QCalendarWidget>(w)) {
            escurece(w, QPalette::WindowText, escuro, nullptr);
            escurece(w, QPalette::Text, escuro, nullptr);
            escurece(w, QPalette::ButtonText, escuro, nullptr);
        }
        // check boxes, radio buttons, group boxes, tabs, pictures and the rest keep their look
    }
}

} // namespace tavil::shared
