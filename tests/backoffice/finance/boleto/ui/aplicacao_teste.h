#pragma once

#include <QApplication>

#include "standins/test_pki.h"

// What the billing windows' tests share: the application (one per binary) and the test authority.
namespace tavil::test::cobranca {

inline QApplication &Aplicacao()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_finance_boleto_billing_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

inline const TestPki &Autoridade()
{
    static const TestPki pki;
    return pki;
}

} // namespace tavil::test::cobranca
