// TavilCfe as its tests run it: the real program body, with what it shows written to standard output
// ("mensagem:", "pergunta:", "janela:", "rodape:", "argumentos:", "fim:") and the messages answered at once.
#include <cstdio>
#include <cstdlib>

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QWidget>

#include "platform/core/message_hook.h"
#include "pos/sale/ui/program_body.h"
#include "shared/routines/ui/application.h"

using namespace tavil;

namespace {

// Flushes after each line, since output to a pipe is otherwise held back and a test waiting for a
// line while the program runs would not see it.
void escreve(const QString &linha)
{
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Mensagens : public platform::MessageHook
{
public:
    void showMessage(const QString &text, platform::MessageKind, const QString &) override
    {
        // A carriage return becomes a bar, so "A\rB" is written as "mensagem:A|B". The text is
        // copied first because replace changes the string it is called on.
        escreve(QStringLiteral("mensagem:") + QString(text).replace(QLatin1Char('\r'), QLatin1Char('|')));
    }
    int ask(const QString &text, const QString &, int) override
    {
        escreve(QStringLiteral("pergunta:") + QString(text).replace(QLatin1Char('\r'), QLatin1Char('|')));
        // Each question gets a "no" at once, so none waits for a user.
        return platform::AnswerNo;
    }
};

// Writes the name of each window when it shows.
class Janelas : public QObject
{
protected:
    // The widget test comes before the cast, which is valid for widgets only. Answering false lets
    // the event go on to its object.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType() &&
            static_cast<QWidget *>(objeto)->isWindow() && !objeto->objectName().isEmpty())
            escreve(QStringLiteral("janela:") + objeto->objectName());
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    shared::TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavilCfe"));
    platform::installMessageHook(std::make_shared<Mensagens>());
    // Declared after the application, so it is destroyed before it.
    Janelas janelas;
    app.installEventFilter(&janelas);
    pos::TGanchosCfe ganchos;
    // std::exit does not return to main, so the "fim:" line has to be written here as well as
    // after the program body.
    ganchos.encerraProcesso = [](int codigo) {
        escreve(QStringLiteral("fim:%1").arg(codigo));
        std::exit(codigo);
    };
    ganchos.principalMostrado = [](pos::TFormPrincipal &principal) {
        escreve(QStringLiteral("rodape:") + principal.LabelRodapeNomeCaixa->text());
        escreve(
            QStringLiteral("funcionario:%1 %2").arg(principal.IdFuncionario).arg(principal.NomeFuncionario));
        // The kernel gives the arguments as they now stand in the process's memory, each ended by
        // a NUL. Turning the NULs into spaces makes one printable line.
        QFile linha(QStringLiteral("/proc/self/cmdline"));
        if (linha.open(QIODevice::ReadOnly))
            escreve(QStringLiteral("argumentos:") +
                    QString::fromLocal8Bit(linha.readAll().replace('\0', ' ')));
        // By default the program ends as soon as the main window has shown; a non-empty value in
        // this variable keeps it running.
        if (qEnvironmentVariableIsEmpty("TAVILCFE_PROBE_FICA"))
            QCoreApplication::exit(0);
    };
    const int codigo = pos::ExecutaTavilCfe(app, argc, argv, ganchos);
    escreve(QStringLiteral("fim:%1").arg(codigo));
    return codigo;
}
