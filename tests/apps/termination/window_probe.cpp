// Loaded into a built program (LD_PRELOAD) by the tests that run it as a process: once the application
// exists, every window that shows with a name is written to the file TAVIL_SONDA_SAIDA ("janela:Nome",
// "janela:Nome modal" for a modal one). With TAVIL_SONDA_ACIONA="Janela/objeto", the first time Janela
// shows the action or button of that name inside it is triggered, as a click on it would, once the
// program's own event loop runs with no dialog open. With TAVIL_SONDA_MOTOR_WEB set, each window's line is
// followed by "motor-web:carregado" or "motor-web:ausente": whether Qt WebEngine is mapped into the process
// by then. With TAVIL_SONDA_MENSAGENS set, each message box is written ("mensagem:<text>", its line breaks as
// "|") and answered with its escape button (No, Cancel or OK), as a user who reads it and says no; every
// other window's labels are written once it shows ("texto:<label>").
#include <cstdio>
#include <cstring>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

class Sonda : public QObject
{
public:
    explicit Sonda(QObject *dono) : QObject(dono)
    {
        const QString aciona = qEnvironmentVariable("TAVIL_SONDA_ACIONA");
        m_janela = aciona.section(QLatin1Char('/'), 0, 0);
        m_objeto = aciona.section(QLatin1Char('/'), 1);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto *janela = static_cast<QWidget *>(objeto);
        if (!janela->isWindow())
            return false;
        const QString nome = janela->objectName().isEmpty()
                                 ? QString::fromLatin1(janela->metaObject()->className())
                                 : janela->objectName();
        escreve(QStringLiteral("janela:") + nome +
                (janela->isModal() ? QStringLiteral(" modal") : QString()));
        if (auto *caixa = qobject_cast<QMessageBox *>(janela);
            caixa && qEnvironmentVariableIsSet("TAVIL_SONDA_MENSAGENS")) {
            escreve(QStringLiteral("mensagem:") + QString(caixa->text())
                                                      .replace(QLatin1Char('\r'), QLatin1Char('|'))
                                                      .replace(QLatin1Char('\n'), QLatin1Char('|')));
            QTimer::singleShot(0, caixa, [caixa] {
                if (QAbstractButton *b = caixa->escapeButton())
                    b->click();
                else
                    caixa->reject();
            });
        } else if (qEnvironmentVariableIsSet("TAVIL_SONDA_MENSAGENS")) {
            QTimer::singleShot(0, janela, [janela] {
                for (const QLabel *l : janela->findChildren<QLabel *>())
                    if (l->isVisible() && !l->text().trimmed().isEmpty())
                        escreve(QStringLiteral("texto:") +
                                QString(l->text()).replace(QLatin1Char('\n'), QLatin1Char('|')));
            });
        }
        if (qEnvironmentVariableIsSet("TAVIL_SONDA_MOTOR_WEB"))
            escreve(motorWebCarregado() ? QStringLiteral("motor-web:carregado")
                                        : QStringLiteral("motor-web:ausente"));
        if (!m_objeto.isEmpty() && nome == m_janela) {
            const QString alvo = m_objeto;
            m_objeto.clear();
            // once the program's own loop runs with no dialog open (its start is over)
            auto *espera = new QTimer(janela);
            espera->setInterval(50);
            QObject::connect(espera, &QTimer::timeout, janela, [janela, alvo, espera] {
                if (QThread::currentThread()->loopLevel() != 1 || QApplication::activeModalWidget())
                    return;
                espera->stop();
                espera->deleteLater();
                if (auto *acao = janela->findChild<QAction *>(alvo))
                    acao->trigger();
                else if (auto *botao = janela->findChild<QAbstractButton *>(alvo))
                    botao->click();
                else
                    escreve(QStringLiteral("sem:") + alvo);
            });
            espera->start();
        }
        return false;
    }

private:
    static bool motorWebCarregado()
    {
        bool achou = false;
        if (std::FILE *f = std::fopen("/proc/self/maps", "r")) {
            char linha[4096];
            while (!achou && std::fgets(linha, sizeof linha, f))
                achou = std::strstr(linha, "libQt6WebEngineCore") != nullptr;
            std::fclose(f);
        }
        return achou;
    }

    static void escreve(const QString &linha)
    {
        const QByteArray caminho = qgetenv("TAVIL_SONDA_SAIDA");
        if (caminho.isEmpty())
            return;
        if (std::FILE *f = std::fopen(caminho.constData(), "a")) {
            std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), f);
            std::fclose(f);
        }
    }

    QString m_janela;
    QString m_objeto;
};

void instalaSonda()
{
    QCoreApplication::instance()->installEventFilter(new Sonda(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instalaSonda)
