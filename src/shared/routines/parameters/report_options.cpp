/*
 * Stores and restores report screen ticks, one TB_PARAMS_REL row per screen, control and user. The
 * list functions loop over the items and the check box functions handle a single name, but both
 * pairs go through the same two helpers, so saving and loading agree on how a control is named.
 */
#include "shared/routines/parameters/report_options.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;

namespace {

// "Update or insert" with "matching" overwrites the row of the same screen, control and user, so
// saving again adds no second row.
void grava(Connection &conexao, const QString &tela, const QString &campo, int idUsuario, bool marcado)
{
    Query query(conexao,
                QStringLiteral("update or insert into TB_PARAMS_REL(TELA, CAMPO, ID_USUARIO, VALOR)\n"
                               "values (:TELA, :CAMPO, :ID_USUARIO, :VALOR)\n"
                               "matching (TELA, CAMPO, ID_USUARIO)"));
    query.param(QStringLiteral("TELA")).setString(tela);
    query.param(QStringLiteral("CAMPO")).setString(campo);
    query.param(QStringLiteral("ID_USUARIO")).setInteger(idUsuario);
    query.param(QStringLiteral("VALOR")).setString(marcado ? QStringLiteral("S") : QStringLiteral("N"));
    query.execute();
}

// Sets `marcado` from the stored row, when there is one.
void le(Connection &conexao, const QString &tela, const QString &campo, int idUsuario, bool &marcado)
{
    Query query(conexao, QStringLiteral("select valor from TB_PARAMS_REL\n"
                                        "where TELA=:TELA and CAMPO=:CAMPO and ID_USUARIO=:ID_USUARIO"));
    query.param(QStringLiteral("TELA")).setString(tela);
    query.param(QStringLiteral("CAMPO")).setString(campo);
    query.param(QStringLiteral("ID_USUARIO")).setInteger(idUsuario);
    query.open();
    // Without a row `marcado` is not touched, which is how the caller's state survives. A stored
    // value other than "S" unticks.
    if (!query.eof())
        marcado = query.field(QStringLiteral("VALOR")).asString() == QLatin1String("S");
}

} // namespace

void GravaFiltrosRelatorio(Connection &conexao, const QString &nomeLista, const QList<bool> &marcados,
                           int idUsuario, const QString &tela)
{
    // A list named "lista" with two items is stored as "lista0" and "lista1". The index is the
    // identity, so reordering the items on a screen moves old ticks to other items.
    for (int i = 0; i < marcados.size(); ++i)
        grava(conexao, tela, nomeLista + QString::number(i), idUsuario, marcados[i]);
}

void GravaOpcaoRelatorio(Connection &conexao, const QString &nomeCaixa, bool marcado, int idUsuario,
                         const QString &tela)
{
    grava(conexao, tela, nomeCaixa, idUsuario, marcado);
}

void CarregaFiltrosRelatorio(Connection &conexao, const QString &nomeLista, QList<bool> &marcados,
                             int idUsuario, const QString &tela)
{
    // The size passed in decides what is read: the list is never grown, and rows with higher
    // indices are ignored.
    for (int i = 0; i < marcados.size(); ++i) {
        // Starts from the current state, so an item without a row is written back unchanged.
        bool marcado = marcados[i];
        le(conexao, tela, nomeLista + QString::number(i), idUsuario, marcado);
        marcados[i] = marcado;
    }
}

void LeOpcaoRelatorio(Connection &conexao, const QString &nomeCaixa, bool &marcado, int idUsuario,
                      const QString &tela)
{
    le(conexao, tela, nomeCaixa, idUsuario, marcado);
}

} // namespace tavil::shared
