#pragma once

#include <exception>
#include <functional>

#include <QString>

#include "platform/db/transaction.h"

namespace tavil::backoffice {

// Runs `obra` in a transaction of its own and commits it; any failure rolls everything back, leaves its text
// in `erro` and gives false.
inline bool EmTransacao(platform::db::Connection &conexao, QString *erro,
                        const std::function<void(platform::db::Transaction &)> &obra)
{
    platform::db::Transaction t(conexao);
    try {
        obra(t);
        t.commit();
        return true;
    } catch (const std::exception &e) {
        if (t.isActive())
            t.rollback();
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace tavil::backoffice
