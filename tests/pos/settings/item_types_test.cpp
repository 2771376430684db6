/*
 * Loads the item types with their marks, changes them, saves them and reads the column straight
 * from the table to see what was written. The checks rely on the loaded list and the helper query
 * sharing the order of DESCRICAO, so that a position means the same row in both. The second test
 * makes the database refuse one row and expects the whole save to be undone.
 */
#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "pos/settings/item_types.h"
#include "settings_fixture.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

// Returns one character per row in description order, with "-" for null: four rows with the first
// and third unmarked give "NSNS".
QString marcas()
{
    platform::db::Query q(conexao(), QStringLiteral("select list(coalesce(EXIBIR_NFCE, '-'), '') from "
                                                    "(select EXIBIR_NFCE from TB_EST_TIPO_ITEM_SIS order by "
                                                    "DESCRICAO)"));
    q.open();
    return q.field(0).asString();
}

} // namespace

TEST(TiposItem, NovaColunaMostraTodosEGravaCadaLinha)
{
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
    QList<TTipoItemExibido> tipos = CarregaTiposItem(conexao());
    ASSERT_GE(tipos.size(), 4);
    for (const auto &t : tipos)
        EXPECT_TRUE(t.marcado) << t.descricao.toStdString();
    EXPECT_LT(tipos[0].descricao, tipos[1].descricao);

    // A value other than "S" reads unmarked and is written "N".
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'x' where ID_TIPOITEM = :ID"),
            {tipos[2].idTipoItem});
    tipos = CarregaTiposItem(conexao());
    EXPECT_FALSE(tipos[2].marcado);
    tipos[0].marcado = false;
    // Rows 0 and 2 should end as "N": the first was unmarked here, the third was read from "x" and
    // is written back normalised.
    GravaTiposItem(conexao(), tipos);
    QString esperado(tipos.size(), QLatin1Char('S'));
    esperado[0] = QLatin1Char('N');
    esperado[2] = QLatin1Char('N');
    EXPECT_EQ(marcas(), esperado);
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
}

TEST(TiposItem, FalhaNaTerceiraLinhaDeixaTodasComoEstavam)
{
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
    QList<TTipoItemExibido> tipos = CarregaTiposItem(conexao());
    ASSERT_GE(tipos.size(), 3);
    executa(QStringLiteral("create exception E_TESTE_TIPO 'recusado'"));
    // Only the third row is refused, so updates of other rows can succeed and a save without a
    // rollback would show.
    executa(
        QStringLiteral("create trigger TB_EST_TIPO_ITEM_TESTE for TB_EST_TIPO_ITEM_SIS active before update "
                       "as begin if (new.ID_TIPOITEM = %1) then exception E_TESTE_TIPO; end")
            .arg(tipos[2].idTipoItem));
    // All marks are turned off against a column full of "S", so a single row kept from the failed
    // save changes the string.
    for (auto &t : tipos)
        t.marcado = false;
    const QString antes = marcas();
    EXPECT_THROW(GravaTiposItem(conexao(), tipos), platform::db::DbError);
    // The trigger goes first because Firebird will not drop an exception that a trigger still
    // uses.
    executa(QStringLiteral("drop trigger TB_EST_TIPO_ITEM_TESTE"));
    executa(QStringLiteral("drop exception E_TESTE_TIPO"));
    EXPECT_EQ(marcas(), antes);
}
