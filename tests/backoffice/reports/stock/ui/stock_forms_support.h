#pragma once

#include <QPushButton>
#include <QString>
#include <QTest>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

// What the stock report form tests share: a form whose output is counted instead of shown, "Visualizar"
// pressed from the keyboard, and a statement on the main database.
namespace tavil::testes::estoque {

template <typename T> class SemPrevia : public T
{
public:
    using T::T;
    int previas = 0;
    bool VisualizaRelatorio() override
    {
        ++previas;
        return true;
    }
};

inline void visualiza(shared::TformRelPadraoFast &f)
{
    f.btnVisualizar->setFocus();
    QTest::keyClick(f.btnVisualizar, Qt::Key_Space);
}

inline void execPrincipal(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

} // namespace tavil::testes::estoque
