/*
 * Keeps a notice on screen between reconnect tries and lets the user stop them. The installed hook
 * creates the dialog at the first failed try on the main thread, calls Espera for each pause and
 * deletes the dialog when it gets try 0. Espera runs a nested event loop that either the timer or
 * the button ends, and its result tells the caller whether to go on.
 */
#include "shared/routines/ui/server_wait_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/sleeper.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared {

TFormEsperaServidor::TFormEsperaServidor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormEsperaServidor"));
    setWindowTitle(QStringLiteral("Servidor fora de alcance"));
    // The program's windows wait behind it (their work held by the tries); timers go on.
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    LabelAviso = new QLabel(this);
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    LabelAviso->setWordWrap(true);
    LabelAviso->setMinimumWidth(520);
    layout->addWidget(LabelAviso);
    ButtonEncerrar = new QPushButton(QStringLiteral("Encerrar o programa"), this);
    ButtonEncerrar->setObjectName(QStringLiteral("ButtonEncerrar"));
    // Keeps the dialog from choosing this button as the one Enter presses.
    ButtonEncerrar->setAutoDefault(false);
    layout->addWidget(ButtonEncerrar, 0, Qt::AlignRight);
    connect(ButtonEncerrar, &QPushButton::clicked, this, [this] {
        m_encerrar = true;
        // Between two waits there is no loop to quit; the flag alone then makes the next Espera
        // return false.
        if (m_laco)
            m_laco->quit();
    });
}

void TFormEsperaServidor::reject() {}

bool TFormEsperaServidor::Espera(const QString &aviso, std::chrono::milliseconds pausa)
{
    // The system's texts break lines with "\r".
    LabelAviso->setText(QString(aviso).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (!isVisible()) {
        adjustSize();
        show();
    }
    raise();
    if (m_encerrar)
        return false;
    QEventLoop laco;
    m_laco = &laco;
    // Tied to the loop as its context, so a timer still pending after the button was clicked dies
    // with the loop.
    QTimer::singleShot(pausa, &laco, &QEventLoop::quit);
    laco.exec();
    // The loop is a local variable, so the pointer must not outlive it.
    m_laco = nullptr;
    return !m_encerrar;
}

void InstalaEsperaReconexao()
{
    setEsperaReconexao([](const QString &aviso, int tentativa, std::chrono::milliseconds pausa) {
        // Becomes null by itself if the parent window is destroyed and takes the dialog along; the
        // next try then makes a new one.
        static QPointer<TFormEsperaServidor> aberta;
        QCoreApplication *app = QCoreApplication::instance();
        // Widgets belong to the main thread, so other threads just sleep, and not at all for try
        // 0.
        if (!app || QThread::currentThread() != app->thread()) {
            if (tentativa > 0)
                platform::sleepFor(pausa);
            return true;
        }
        if (tentativa == 0) {
            // Deleting also drops the dialog's stop flag, so the next outage starts afresh.
            delete aberta.data();
            return true;
        }
        if (!aberta)
            aberta = new TFormEsperaServidor(QApplication::activeWindow());
        return aberta->Espera(aviso, pausa);
    });
}

} // namespace tavil::shared
