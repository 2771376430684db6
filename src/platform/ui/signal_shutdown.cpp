#include "platform/ui/signal_shutdown.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/core/message_hook.h"

namespace tavil::platform {

namespace {

// What the program says while it closes goes to its error output; a question gets the answer that does
// nothing more.
class HookEncerramento : public MessageHook
{
public:
    void showMessage(const QString &text, MessageKind, const QString &) override { escreve(text); }
    int ask(const QString &text, const QString &, int flags) override
    {
        escreve(text);
        switch (flags & 0xF) {
        case MbOk:
            return AnswerOk;
        case MbYesNo:
        case MbYesNoCancel:
            return AnswerNo;
        case MbAbortRetryIgnore:
            return AnswerAbort;
        default:
            return AnswerCancel;
        }
    }

private:
    static void escreve(const QString &text)
    {
        std::fprintf(stderr, "Encerramento: %s\n",
                     QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).toLocal8Bit().constData());
    }
};

class Encerramento : public QObject
{
public:
    Encerramento(QObject *dono, std::function<void()> fechaPrincipal, int prazoMs)
        : QObject(dono), m_fecha(std::move(fechaPrincipal))
    {
        setObjectName(QStringLiteral("EncerramentoPorSinal"));
        m_anterior = installMessageHook(std::make_shared<HookEncerramento>());
        QTimer::singleShot(prazoMs, this, [] {
            std::fputs("Encerramento: o programa não terminou no prazo; encerrado.\n", stderr);
            std::fflush(stderr);
            std::_Exit(0);
        });
    }
    ~Encerramento() override { installMessageHook(m_anterior); }

    // Every dialog open or opened from now on is cancelled; once none is left the main window closes.
    void passo()
    {
        QWidget *aberto = QApplication::activePopupWidget();
        if (!aberto)
            aberto = QApplication::activeModalWidget();
        if (aberto) {
            // the dialog's own loop ends once this returns: the next step runs after it
            if (auto *dialogo = qobject_cast<QDialog *>(aberto))
                dialogo->QDialog::done(QDialog::Rejected);
            else
                aberto->hide();
        } else if (!m_fechado) {
            m_fechado = true;
            if (m_fecha)
                m_fecha();
        }
        QTimer::singleShot(20, this, [this] { passo(); });
    }

private:
    std::function<void()> m_fecha;
    std::shared_ptr<MessageHook> m_anterior;
    bool m_fechado = false;
};

} // namespace

void EncerraPorSinal(QObject *dono, std::function<void()> fechaPrincipal, int prazoMs)
{
    if (!dono ||
        dono->findChild<QObject *>(QStringLiteral("EncerramentoPorSinal"), Qt::FindDirectChildrenOnly))
        return;
    auto *encerramento = new Encerramento(dono, std::move(fechaPrincipal), prazoMs);
    encerramento->passo();
}

} // namespace tavil::platform
