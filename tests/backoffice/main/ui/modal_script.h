#pragma once

// Scripted answers for modal windows shown with exec(): each step waits until the active modal window
// has the step's object name, then acts on it (fills fields, clicks). A step runs from a single-shot
// timer of its own, so a step that opens another modal window leaves the script free to drive it.
//
//     test::RoteiroModal roteiro;
//     roteiro.passo("FormSenha", [](QWidget *w) { ... clique ... });
//     ... code that shows the windows ...
//     EXPECT_TRUE(roteiro.concluido());

#include <deque>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace tavil::test {

class RoteiroModal
{
public:
    using Acao = std::function<void(QWidget *janela)>;

    RoteiroModal()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { verifica(); });
        m_timer.start();
    }

    void passo(const QString &janela, Acao acao) { m_passos.push_back({janela, std::move(acao)}); }
    bool concluido() const { return m_passos.empty(); }
    // The object names of the windows the steps acted on, in order.
    QStringList janelas;

private:
    struct Passo
    {
        QString janela;
        Acao acao;
    };

    void verifica()
    {
        if (m_ocupado || m_passos.empty())
            return;
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible() || janela->objectName() != m_passos.front().janela)
            return;
        Passo passo = std::move(m_passos.front());
        m_passos.pop_front();
        m_ocupado = true;
        QTimer::singleShot(0, janela, [this, janela, acao = std::move(passo.acao)] {
            m_ocupado = false;
            janelas << janela->objectName();
            acao(janela);
        });
    }

    std::deque<Passo> m_passos;
    QTimer m_timer;
    bool m_ocupado = false;
};

// Saves a picture of the window into the screenshots folder.
inline bool SalvaTela(QWidget *janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    return janela->grab().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(nome));
}

} // namespace tavil::test
