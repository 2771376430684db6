/*
 * Checks what becomes of an exception that leaves an event handler. A widget throws on demand
 * while a handler installed on the application records each report as text. The same user event is
 * sent three times, for an ordinary error, an Abort and no error, and only the first may be
 * reported.
 */
#include "shared/routines/ui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QEvent>
#include <QWidget>

#include "platform/dataset/dataset_error.h"

using namespace tavil::shared;

namespace {

TAplicacao &aplicacao()
{
    // A Qt application object keeps a reference to argc and the argv pointer, so both must live as
    // long as it does.
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    // Never destroyed: Qt's own globals may be gone at exit.
    static TAplicacao *app = new TAplicacao(argc, argv);
    return *app;
}

// A control whose handler of a user event fails the way the test asks.
class Controle : public QWidget
{
public:
    enum class Falha { Nenhuma, Erro, Aborto };
    Falha falha = Falha::Nenhuma;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QWidget::event(e);
        if (falha == Falha::Erro)
            throw std::runtime_error("violation of FOREIGN KEY constraint");
        if (falha == Falha::Aborto)
            throw tavil::platform::dataset::Abort();
        return true;
    }
};

} // namespace

TEST(TAplicacao, ErrorsOfEventHandlersGoToTheHandlerAndTheSilentAbortToNobody)
{
    TAplicacao &app = aplicacao();
    QStringList recebidos;
    app.DefineManipuladorExcecoes([&](const QString &sender, const std::exception &erro) {
        recebidos << sender + QLatin1Char('|') + QString::fromUtf8(erro.what());
    });

    QWidget janela;
    janela.setObjectName(QStringLiteral("FormCliente"));
    auto *controle = new Controle;
    controle->setParent(&janela);
    controle->setObjectName(QStringLiteral("btnGravar"));

    QEvent evento(QEvent::User);
    controle->falha = Controle::Falha::Erro;
    // True here means the exception did not escape sendEvent and the event still counts as
    // handled.
    EXPECT_TRUE(QApplication::sendEvent(controle, &evento));
    controle->falha = Controle::Falha::Aborto;
    EXPECT_TRUE(QApplication::sendEvent(controle, &evento));
    controle->falha = Controle::Falha::Nenhuma;
    EXPECT_TRUE(QApplication::sendEvent(controle, &evento));

    // Three sends leave one entry. The sender text joins the object names of window and control
    // with a dot.
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos.first(), QStringLiteral("FormCliente.btnGravar|violation of FOREIGN KEY constraint"));
}
