/*
 * Stores a connection's address as a dynamic property of a widget and finds it again by climbing
 * the parents. The connection is not owned: it must outlive the property.
 */
#include "shared/routines/ui/form_connection.h"

#include <QVariant>
#include <QWidget>

#include "shared/routines/db/database_globals.h"

namespace tavil::shared {

namespace {

const char *const kPropriedade = "conexaoFormularios";

} // namespace

void DefineConexaoFormularios(QWidget *dono, platform::db::Connection *conexao)
{
    if (!dono)
        return;
    // Setting an invalid QVariant removes a dynamic property, so a cleared widget no longer stops
    // the search at itself.
    dono->setProperty(kPropriedade,
                      conexao ? QVariant::fromValue(reinterpret_cast<quintptr>(conexao)) : QVariant());
}

platform::db::Connection &ConexaoFormularios(QWidget *dono)
{
    for (QWidget *w = dono; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPropriedade);
        if (v.isValid())
            return *reinterpret_cast<platform::db::Connection *>(v.value<quintptr>());
    }
    return ConexaoOuPrincipal(nullptr);
}

} // namespace tavil::shared
