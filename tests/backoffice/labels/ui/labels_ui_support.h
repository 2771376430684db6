#pragma once

// What the label dialogs' tests share: the application, the test database's connection and a statement.
#include <QApplication>
#include <QString>

#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::test::etiquetas {

inline QApplication &App()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_labels_tools_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

inline platform::db::Connection &Conexao()
{
    return TestDatabase::instance().connection();
}

inline void Exec(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.execute();
}

} // namespace tavil::test::etiquetas
