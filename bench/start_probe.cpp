// Loaded into a program that a start benchmark starts (LD_PRELOAD), so that the program itself runs as it
// is installed: when the window whose objectName is in TAVIL_SONDA_JANELA is first shown, the probe writes
// the monotonic clock's time in nanoseconds to the file named in TAVIL_SONDA_SAIDA and ends the process at
// once. A message box or another dialog shown before it (a start that stops on a question or an error) is
// written instead ("mensagem: <its text>", "janela <name>: <title>") and ends the process too.

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace {

class Sonda : public QObject
{
public:
    Sonda(QByteArray janela, QByteArray saida) : m_janela(std::move(janela)), m_saida(std::move(saida)) {}

    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::Show || !alvo->isWidgetType())
            return false;
        if (alvo->objectName().toUtf8() == m_janela) {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            escreve(QByteArray::number(qint64(t.tv_sec) * 1000000000 + t.tv_nsec));
        }
        if (auto *caixa = qobject_cast<QMessageBox *>(alvo))
            escreve("mensagem: " + caixa->text().toUtf8());
        if (auto *dialogo = qobject_cast<QDialog *>(alvo))
            escreve("janela " + dialogo->objectName().toUtf8() + ": " + dialogo->windowTitle().toUtf8());
        return false;
    }

private:
    void escreve(const QByteArray &linha)
    {
        if (FILE *f = std::fopen(m_saida.constData(), "w")) {
            std::fputs(linha.constData(), f);
            std::fclose(f);
        }
        _exit(0);
    }

    QByteArray m_janela;
    QByteArray m_saida;
};

void instala()
{
    const QByteArray janela = qgetenv("TAVIL_SONDA_JANELA");
    const QByteArray saida = qgetenv("TAVIL_SONDA_SAIDA");
    if (janela.isEmpty() || saida.isEmpty())
        return;
    QCoreApplication::instance()->installEventFilter(new Sonda(janela, saida));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instala)
