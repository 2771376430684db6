/*
 * Hooks the controls a window already has to one shared key filter, owned by that window, so that
 * Enter moves the focus or clicks a button; controls created after the call are not covered.
 */
#include "backoffice/finance/boleto/billing/ui/avanca_enter.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace tavil::backoffice {

namespace {

class FiltroEnter : public QObject
{
public:
    explicit FiltroEnter(QWidget *janela) : QObject(janela), m_janela(janela) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        auto *w = qobject_cast<QWidget *>(alvo);
        if (!w || w->window() != m_janela || qobject_cast<QPlainTextEdit *>(w) ||
            qobject_cast<QTextEdit *>(w))
            return false;
        // A checkable button, such as a check box, fails this test and goes on to the Tab step, so
        // Enter leaves its state alone.
        if (auto *botao = qobject_cast<QAbstractButton *>(w); botao && !botao->isCheckable()) {
            botao->click();
            return true;
        }
        // The Tab passes through this same filter, which ignores it because its key is not Enter.
        // Returning true afterwards keeps the Enter from reaching the dialog's default button.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }

private:
    QWidget *m_janela;
};

} // namespace

QPushButton *NovoBotao(QWidget *janela, QBoxLayout *linha, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, janela);
    b->setObjectName(QLatin1String(nome));
    linha->addWidget(b);
    return b;
}

void AvancaComEnter(QWidget *janela)
{
    auto *filtro = new FiltroEnter(janela);
    for (QWidget *w : janela->findChildren<QWidget *>())
        w->installEventFilter(filtro);
}

} // namespace tavil::backoffice
