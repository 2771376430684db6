#pragma once

#include <exception>
#include <functional>

#include <QApplication>

namespace tavil::shared {

// The programs' application object: an error that escapes an event handler goes to the application-wide
// handler instead of ending the program. The silent abort of the forms ends the event and nothing else.
class TAplicacao : public QApplication
{
public:
    using Manipulador = std::function<void(const QString &sender, const std::exception &erro)>;

    TAplicacao(int &argc, char **argv);

    // The handler (the programs install the global exception handler when their main window is made).
    void DefineManipuladorExcecoes(Manipulador manipulador);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Manipulador m_manipulador;
};

} // namespace tavil::shared
