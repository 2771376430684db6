#pragma once

#include <QApplication>

// The one application object of the dialog tests.
inline QApplication &aplicacaoTeste()
{
    static int argc = 1;
    static char nome[] = "test_pos_documents_paf_ui";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}
