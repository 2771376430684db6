// The query names count from the first query of the process, so they are checked in a binary of their own.
#include "shared/routines/db/query_routines.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "shared/routines/hooks/routine_hooks.h"

using namespace tavil;
using namespace tavil::shared;

TEST(QueryNames, PrefixActiveControlOrFormAndOneCounter)
{
    platform::db::Connection conexao; // names need no open connection

    EXPECT_EQ(NovaQuery(&conexao)->name(), QStringLiteral("qryKvF30_1"));
    EXPECT_EQ(NovaQuery(&conexao)->name(), QStringLiteral("qryKvF30_2"));
    EXPECT_EQ(CriaQuery(conexao)->name(), QStringLiteral("qryuFKv_3"));

    NomesInterfaceAtiva ativos;
    auto anterior = setFonteNomesInterface([&] { return ativos; });
    ativos = {QStringLiteral("edtCodigo"), QStringLiteral("FormCliente")};
    EXPECT_EQ(NovaQuery(&conexao)->name(), QStringLiteral("qryKvF30edtCodigo_4"));
    ativos = {QString(), QStringLiteral("FormCliente")};
    EXPECT_EQ(CriaQuery(conexao)->name(), QStringLiteral("qryuFKvFormCliente_5"));
    ativos = {QStringLiteral("campo inválido"), QString()};
    EXPECT_TRUE(NovaQuery(&conexao)->name().isEmpty()); // not a valid name: none, the number is used up
    ativos = {};
    EXPECT_EQ(NovaQuery(&conexao)->name(), QStringLiteral("qryKvF30_7"));
    setFonteNomesInterface(anterior);
}
