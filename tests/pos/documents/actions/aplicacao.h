#pragma once

#include <QApplication>

namespace tavil::test {

// The one application of the window tests of this binary.
inline QApplication &AplicacaoAcoes()
{
    static int argc = 1;
    static char nome[] = "test_pos_documents_actions";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

} // namespace tavil::test
