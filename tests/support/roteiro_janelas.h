#pragma once

// A walk through the modal windows a program opens, driven as a user drives them.
#include <deque>
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavil::test {

// A guard against a walk that hangs, not a speed check: a busy machine only makes the walk wait longer (the
// test's own time-out stays above it).
inline constexpr qint64 kEsperaMaxima = 8 * 60 * 1000;

// The modal windows of the walk, in order: each step waits for the active modal window of its class (or
// object name) and acts on it from a timer of its own, so that a step that opens another modal window leaves
// the script free to drive that one.
class Roteiro
{
public:
    using Acao = std::function<void(QWidget *)>;
    Roteiro()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { verifica(); });
    }
    void inicia()
    {
        m_timer.start();
        m_parado.start();
    }
    // Called when the walk stops on a window for a minute: the message is failed and the window closed.
    std::function<QString()> relato;
    void passo(const char *janela, Acao acao)
    {
        m_passos.push_back({QString::fromLatin1(janela), std::move(acao)});
    }
    bool concluido() const { return m_passos.empty(); }
    // The next step is dropped (its window was refused, as it may be).
    void descarta()
    {
        if (!m_passos.empty())
            m_passos.pop_front();
    }
    QString pendente() const { return m_passos.empty() ? QString() : m_passos.front().janela; }
    QStringList feitos;

private:
    struct Passo
    {
        QString janela;
        Acao acao;
    };
    static bool combina(QWidget *w, const QString &nome)
    {
        if (w->objectName() == nome)
            return true;
        const QString classe = QString::fromLatin1(w->metaObject()->className());
        return classe == nome || classe.endsWith(QStringLiteral("::") + nome);
    }
    void verifica()
    {
        // A window that went away before its step ran (a form closed while a step was being handed to it):
        // the step waits for the next window.
        if (m_ocupado && !m_alvo) {
            m_ocupado = false;
            m_passos.push_front(std::move(m_emCurso));
        }
        if (m_ocupado)
            return;
        QWidget *janela = QApplication::activeModalWidget();
        if (m_passos.empty() && !janela) {
            m_parado.start();
            return;
        }
        const QString esperado = m_passos.empty() ? QStringLiteral("(nada)") : m_passos.front().janela;
        if (!janela && m_parado.elapsed() > kEsperaMaxima) {
            QStringList abertas;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    abertas << QString::fromLatin1(w->metaObject()->className());
            ADD_FAILURE() << "nenhuma janela modal há oito minutos, esperando " << esperado.toStdString()
                          << "; abertas: " << abertas.join(u',').toStdString() << ": "
                          << (relato ? relato().toStdString() : std::string());
            m_parado.start();
            return;
        }
        if (janela && m_parado.elapsed() > kEsperaMaxima) {
            ADD_FAILURE() << "parado em " << janela->metaObject()->className() << " ("
                          << janela->objectName().toStdString() << "), esperando " << esperado.toStdString()
                          << ": " << (relato ? relato().toStdString() : std::string());
            m_parado.start();
            if (auto *d = qobject_cast<QDialog *>(janela))
                d->reject();
            else
                janela->close();
            return;
        }
        if (m_passos.empty() || !janela || !janela->isVisible() || !combina(janela, m_passos.front().janela))
            return;
        // A window whose step is still acting (its action runs an event loop of its own) is not the
        // next step's window.
        if (m_emAcao.contains(janela))
            return;
        m_parado.start();
        m_emCurso = std::move(m_passos.front());
        m_passos.pop_front();
        m_ocupado = true;
        m_alvo = janela;
        QTimer::singleShot(0, janela, [this, janela] {
            m_ocupado = false;
            Passo passo = std::move(m_emCurso);
            feitos << passo.janela;
            m_emAcao << janela;
            passo.acao(janela);
            m_emAcao.removeAll(janela);
        });
    }
    Passo m_emCurso;
    QList<QWidget *> m_emAcao;
    QPointer<QWidget> m_alvo;
    std::deque<Passo> m_passos;
    QTimer m_timer;
    QElapsedTimer m_parado;
    bool m_ocupado = false;
};

} // namespace tavil::test
