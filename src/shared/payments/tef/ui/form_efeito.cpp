/*
 * Keeps the operator out of the program's windows during a TEF transaction by two means: a shield
 * window over the screen and an event filter on the application that drops keys and clicks. Each
 * has one instance, held in a global pointer, and can be switched separately. LigaBloqueioTEFD
 * ties both to a component's events.
 */
#include "shared/payments/tef/ui/form_efeito.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>

#include "shared/payments/tef/tef_componente.h"

namespace tavil::shared::tef {

namespace {

// Created at the first MostrarEfeito and afterwards only hidden and shown again.
TFormEfeito *g_efeito = nullptr;
// Exists only while the grab is on, so a non-null pointer is itself the state Bloqueado reports.
TBloqueioEntradaTEF *g_bloqueio = nullptr;

} // namespace

TFormEfeito::TFormEfeito(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FormEfeito"));
    setWindowModality(Qt::ApplicationModal);
    // Closing must not delete the window, because g_efeito would go on pointing at it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    resize(570, 328);
    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignCenter);
    lbTitulo->setStyleSheet(QStringLiteral("color: white; font-size: 27px; font-weight: bold;"));
    lbTitulo->hide();
}

TFormEfeito *TFormEfeito::Instancia()
{
    return g_efeito;
}

void TFormEfeito::MostrarEfeito()
{
    if (!g_efeito) {
        g_efeito = new TFormEfeito;
        QObject::connect(qApp, &QObject::destroyed, [] { g_efeito = nullptr; });
    }
    if (!g_efeito->isVisible()) {
        const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                            : QRect(0, 0, 1366, 768);
        g_efeito->setGeometry(tela);
        // The lowest opacity step above zero in 8-bit alpha: the window is shown, yet what lies
        // beneath stays visible.
        g_efeito->setWindowOpacity(1.0 / 255.0);
        g_efeito->setEnabled(false);
        g_efeito->show();
        g_efeito->raise();
    }
    // Lets the shield appear before the caller goes on. Other pending events are delivered too, so
    // handlers may run inside this call.
    QApplication::processEvents();
}

void TFormEfeito::EsconderEfeito()
{
    if (g_efeito)
        g_efeito->hide();
}

void TBloqueioEntradaTEF::Bloqueia(bool bloquear)
{
    // Calls do not nest: after two blocks a single unblock releases the input, and repeating the
    // current state does nothing.
    if (bloquear && !g_bloqueio) {
        g_bloqueio = new TBloqueioEntradaTEF(qApp);
        qApp->installEventFilter(g_bloqueio);
    } else if (!bloquear && g_bloqueio) {
        qApp->removeEventFilter(g_bloqueio);
        // Deletion waits for the event loop because the call may come from an event still being
        // delivered; the pointer is cleared at once, so a new block can start right away.
        g_bloqueio->deleteLater();
        g_bloqueio = nullptr;
    }
}

bool TBloqueioEntradaTEF::Bloqueado()
{
    return g_bloqueio != nullptr;
}

bool TBloqueioEntradaTEF::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Answering true stops the event before it reaches its object. Types not listed, such as
        // painting and timers, pass on, so windows keep redrawing while blocked.
        return true;
    default:
        return QObject::eventFilter(objeto, evento);
    }
}

void LigaBloqueioTEFD(TFscTEFD &tef)
{
    tef.OnBloqueiaMouseTeclado = [](bool bloqueia, bool &tratado) {
        // MostrarEfeito processes pending events before the filter goes in, so input already
        // queued is not dropped by it.
        if (bloqueia)
            TFormEfeito::MostrarEfeito();
        else
            TFormEfeito::EsconderEfeito();
        TBloqueioEntradaTEF::Bloqueia(bloqueia);
        tratado = true;
    };
    tef.OnRestauraFocoAplicacao = [](bool &tratado) {
        if (QWidget *janela = QApplication::activeWindow()) {
            janela->raise();
            janela->activateWindow();
        }
        tratado = true;
    };
}

} // namespace tavil::shared::tef
