#pragma once

#include <QApplication>

namespace tavil::test {

// The QApplication of a payments window test binary.
inline QApplication &aplicacaoPagamentos()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

} // namespace tavil::test
