/*
 * Checks the rights routines against rows inserted straight into the database. The first test maps
 * module names to numbers. The second reads an employee's eight-digit rights string for a module
 * and classifies it as view-only or not. The third writes a detail value twice, then forces a
 * failure and looks for its audit row.
 */
#include "shared/routines/browse/module_rights.h"

#include "browse_fixture.h"
#include "platform/db/query.h"
#include "shared/routines/browse/grid_column_rows.h"

using namespace tavil;
using namespace tavil::shared;
using platform::db::Query;

namespace {

class ModuleRights : public test::BrowseTest
{
protected:
    // Stores one rights row exactly as given, so a difference between nivel and the string read
    // back comes from the routine under test.
    void direito(int funcionario, int modulo, const char *nivel)
    {
        Query q(conn(),
                "insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (:F, :M, :N)");
        q.param("F").setInteger(funcionario);
        q.param("M").setInteger(modulo);
        q.param("N").setString(QString::fromLatin1(nivel));
        q.execute();
    }
};

} // namespace

TEST_F(ModuleRights, ModuleNumbersAreComparedExactly)
{
    // Case, accents and trailing spaces all count: "clientes", "ORCAMENTO" and "CLIENTES " each
    // give 0, the result for an unknown name.
    const struct
    {
        const char *nome;
        int numero;
    } casos[] = {{"CLIENTES", 1},
                 {"clientes", 0},
                 {"CTE", 45},
                 {"AGENDA", 36},
                 {"ORÇAMENTO", 17},
                 {"ORCAMENTO", 0},
                 {"RELATÓRIOS", 39},
                 {"AJUSTES E CONFIGURAÇÕES", 15},
                 {"PEDIDOS_VENDA_ITEM", 54},
                 {"IMPORTACAO_XML", 53},
                 {"", 0},
                 {"CLIENTES ", 0}};
    for (const auto &c : casos)
        EXPECT_EQ(NumeroModulo(QString::fromUtf8(c.nome)), c.numero) << c.nome;
}

TEST_F(ModuleRights, RightsOfAnEmployeeInAModule)
{
    // Employee 3 gets no row for modules 40, 41 and 50, and employee 9 gets none at all, so those
    // cases exercise the defaults. For module 5 the fourth digit is dropped unless manterCompleto
    // is true: 11110000 becomes 11100000.
    direito(3, 5, "11110000");
    direito(3, 6, "00001000");
    direito(4, 40, "00011000");
    const struct
    {
        int funcionario, modulo;
        bool manterCompleto;
        const char *esperado;
    } casos[] = {
        {3, 5, true, "11110000"}, // kept only on request
        {3, 5, false, "11100000"},  {3, 6, false, "00001000"},
        {3, 40, false, "11100000"}, // module 40 without a row: its documented default
        {3, 50, false, "11100000"}, {3, 41, false, "00000000"},
        {4, 40, false, "00011000"}, // a row of module 40 is taken as it stands
        {9, 5, false, "00000000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PermissoesModulo(c.funcionario, c.modulo, c.manterCompleto),
                  QString::fromLatin1(c.esperado))
            << c.funcionario << "/" << c.modulo;
    // The shorter call gives the reduced string, as manterCompleto = false does.
    EXPECT_EQ(PermissoesFuncionarioModulo(3, 5), "11100000");
    EXPECT_TRUE(SomenteConsulta("00001000"));
    EXPECT_TRUE(SomenteConsulta("00011000"));
    EXPECT_FALSE(SomenteConsulta("11100000"));
    EXPECT_FALSE(SomenteConsulta("00000000"));
}

TEST_F(ModuleRights, DetailsAreStoredOrTheFailureAudited)
{
    ASSERT_TRUE(GravaDetalhesModulo(3, 12, "S"));
    ASSERT_TRUE(GravaDetalhesModulo(3, 12, "N")); // update or insert: one row
    Query q(conn(), "select count(*), max(DETALHES) from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 3");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    EXPECT_EQ(q.field(1).asString(), "N");
    q.close();

    // The text does not fit the column, so the call must return false and leave an audit row
    // instead.
    EXPECT_FALSE(GravaDetalhesModulo(3, 12, "longer than one character"));
    Query a(conn(), "select DESCRICAO, ID_AUDTIPO, ID_FUNCIONARIO from TB_FUNC_AUDITORIA_SIS");
    a.open();
    ASSERT_FALSE(a.eof());
    EXPECT_TRUE(a.field(0).asString().startsWith("Detalhes: ")) << a.field(0).asString().toStdString();
    EXPECT_EQ(a.field(1).asInteger(), 2);
    // The audit row carries employee 7, not employee 3, whose details were being written.
    EXPECT_EQ(a.field(2).asInteger(), 7);
}
