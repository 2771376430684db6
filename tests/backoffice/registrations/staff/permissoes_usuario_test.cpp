/*
 * Covers module permissions, from clicks on the permission list to the rights read back for a
 * user, and the guards around user passwords. ItensPermissaoModulo gives the marks a module
 * offers, ClicaItemPermissao changes them, MontaNivelPermissao turns them into an eight-character
 * level and GravaPermissaoModulo stores it with an audit row. CarregaPermissoesModulo goes the
 * other way, from stored rights to marks. The rule tests need no database; the others run on the
 * staff fixture.
 */
#include "backoffice/registrations/staff/permissoes_usuario.h"
#include "backoffice/registrations/staff/senhas_usuario.h"
#include "shared/routines/browse/module_rights.h"
#include "staff_fixture.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// One scenario: the clicks are applied in order as pairs of item and new state, and nivel is the
// level expected after the last one.
struct CasoClique
{
    const char *modulo;
    std::vector<std::pair<int, bool>> cliques;
    const char *nivel;
};

TEST(PermissoesUsuarioRegras, CliquesGravamExatamenteOsOitoValores)
{
    // In these levels the fourth character stands for reports and the fifth for view-only access.
    // Full access sets the first three and restricted access only the second. For example, full
    // access on "Estoque" gives 11110000, and unticking reports then turns the fourth character
    // off, leaving 11100000. Moving from full to restricted keeps the report mark as it was.
    // "Backup" has no report item and "Caixa" no view-only item, so clicks on those change
    // nothing.
    const std::vector<CasoClique> casos = {
        {"Estoque", {{AcessoRestrito, true}, {Relatorios, true}}, "01010000"},
        {"Estoque", {{AcessoRestrito, true}}, "01000000"},
        {"Estoque", {{AcessoCompleto, true}}, "11110000"},
        {"Estoque", {{AcessoCompleto, true}, {Relatorios, false}}, "11100000"},
        {"Estoque", {{AcessoVisualizacao, true}}, "00001000"},
        {"Estoque", {{AcessoVisualizacao, true}, {Relatorios, true}}, "00011000"},
        {"Estoque", {{NaoLiberado, true}}, "00000000"},
        {"Estoque", {{NaoLiberado, true}, {Relatorios, true}}, "00010000"},
        {"Estoque", {{Relatorios, true}, {AcessoCompleto, true}, {AcessoRestrito, true}}, "01010000"},
        {"Backup", {{AcessoCompleto, true}}, "11100000"},
        {"Backup", {{Relatorios, true}}, "00000000"},
        {"Caixa", {{AcessoVisualizacao, true}}, "00000000"},
        {"Caixa", {{AcessoCompleto, true}, {AcessoRestrito, true}}, "01010000"},
        {"Caixa", {{AcessoCompleto, true}, {Relatorios, false}, {AcessoRestrito, true}}, "01000000"},
    };
    for (const CasoClique &caso : casos) {
        // Marks are built anew for each case, since ClicaItemPermissao changes them in place and
        // earlier clicks would leak into the next case.
        MarcasPermissao marcas = ItensPermissaoModulo(QString::fromUtf8(caso.modulo));
        for (const auto &[item, marcado] : caso.cliques)
            ClicaItemPermissao(marcas, item, marcado);
        EXPECT_EQ(MontaNivelPermissao(marcas), QString::fromLatin1(caso.nivel)) << caso.modulo;
    }
}

TEST(PermissoesUsuarioRegras, ListaMostraOsDireitosGravados)
{
    struct Caso
    {
        const char *reduzidas, *gravadas;
        int marcado; // -1 none
        bool relatorios;
    };
    // Two strings are needed because the reduced one can lose the report right: full access is
    // 11100000 reduced but 11110000 stored, and the report mark has to follow the stored one. A
    // level of all zeros marks nothing, whereas 10000000 marks NaoLiberado.
    const std::vector<Caso> casos = {{"10000000", "10000000", NaoLiberado, false},
                                     {"00000000", "00000000", -1, false},
                                     {"11100000", "11110000", AcessoCompleto, true},
                                     {"01010000", "01010000", AcessoRestrito, true},
                                     {"00011000", "00011000", AcessoVisualizacao, true}};
    for (const Caso &c : casos) {
        const MarcasPermissao m = CarregaPermissoesModulo(
            QStringLiteral("Estoque"), QString::fromLatin1(c.reduzidas), QString::fromLatin1(c.gravadas));
        // The items below Relatorios are the access levels, of which at most one may be marked.
        // With -1 as the expected item the comparison is false throughout, so none may be.
        for (int i = 0; i < Relatorios; ++i)
            EXPECT_EQ(m.marcado[i], i == c.marcado) << c.gravadas << " item " << i;
        EXPECT_EQ(m.marcado[Relatorios], c.relatorios) << c.gravadas;
    }
    EXPECT_FALSE(ItensPermissaoModulo(QStringLiteral("Caixa")).visualizacaoPermitida);
    EXPECT_TRUE(ItensPermissaoModulo(QStringLiteral("Caixa")).comRelatorio);
    // Module names are matched with their exact case, so "caixa" is not treated as "Caixa".
    EXPECT_FALSE(ItensPermissaoModulo(QStringLiteral("caixa")).comRelatorio);
}

class PermissoesUsuarioBanco : public StaffTest
{
protected:
    ModuloUsuario modulo(int id)
    {
        for (const ModuloUsuario &m : ModulosUsuario(conexao()))
            if (m.id == id)
                return m;
        // ADD_FAILURE does not stop the test, so the caller goes on with an empty module and the
        // failure is still reported.
        ADD_FAILURE() << "módulo " << id << " não listado";
        return {};
    }
};

TEST_F(PermissoesUsuarioBanco, ListaSoOsModulosPrevistosEmOrdemDeDescricao)
{
    // Module 18 exists in the table but is not in the expected list. The fixture does not empty
    // this table, so the row is deleted right after the query and before any check.
    exec("insert into TB_FUNC_MOD_TIPO_SIS (ID_MODULO, DESCRICAO) values (18, 'AAA Nota Manual')");
    const QList<ModuloUsuario> modulos = ModulosUsuario(conexao());
    exec("delete from TB_FUNC_MOD_TIPO_SIS where ID_MODULO = 18");
    EXPECT_EQ(modulos.size(), ModulosListados().size());
    for (int i = 1; i < modulos.size(); ++i)
        EXPECT_LE(modulos[i - 1].descricao.compare(modulos[i].descricao, Qt::CaseInsensitive), 0);
    for (const ModuloUsuario &m : modulos)
        EXPECT_NE(m.id, 18);
}

TEST_F(PermissoesUsuarioBanco, CadaFuncionarioLeOsSeusDireitos)
{
    // Two employees get different rights on the same module, so a read that mixed up the employees
    // would show.
    const ModuloUsuario estoque = modulo(3);
    MarcasPermissao restrito = ItensPermissaoModulo(estoque.descricao);
    ClicaItemPermissao(restrito, AcessoRestrito, true);
    ClicaItemPermissao(restrito, Relatorios, true);
    ASSERT_TRUE(GravaPermissaoModulo(conexao(), 2, estoque, MontaNivelPermissao(restrito), 1));
    MarcasPermissao completo = ItensPermissaoModulo(estoque.descricao);
    ClicaItemPermissao(completo, AcessoCompleto, true);
    ASSERT_TRUE(GravaPermissaoModulo(conexao(), 3, estoque, MontaNivelPermissao(completo), 1));

    EXPECT_EQ(le("select NIVEL_1 from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 3"),
              "01010000");
    EXPECT_EQ(le("select NIVEL_1 from TB_FUNC_MODULO where ID_FUNCIONARIO = 3 and ID_MODULO = 3"),
              "11110000");
    for (int logado : {2, 3}) {
        // The rights lookup takes no connection and depends on shared globals, so the logged-in
        // employee is switched on each pass; TearDown sets it back to 0.
        shared::CodigoFuncionarioLogado = static_cast<qint16>(logado);
        const QString direitos = shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 3);
        // Employee 3 is stored as 11110000 but read as 11100000. The report mark checked below is
        // still set because the unreduced level is passed as well.
        EXPECT_EQ(direitos, logado == 2 ? "01010000" : "11100000");
        const MarcasPermissao lidas =
            CarregaPermissoesModulo(estoque.descricao, direitos, shared::PermissoesModulo(logado, 3, true));
        EXPECT_TRUE(lidas.marcado[logado == 2 ? AcessoRestrito : AcessoCompleto]);
        EXPECT_TRUE(lidas.marcado[Relatorios]);
    }
    // The last argument of GravaPermissaoModulo, 1, is the employee who made the change and goes
    // to ID_FUNCIONARIO; the one affected, 2, appears only in the description.
    EXPECT_EQ(
        conta("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 and ID_FUNCIONARIO = 1 and "
              "DESCRICAO starting with 'Permissão de Usuário incluída/alterada: 2 - Estoque'"),
        1);
}

TEST_F(PermissoesUsuarioBanco, DesmarcarOUnicoItemDoModulo50DevolveAcessoCompleto)
{
    const ModuloUsuario m50 = modulo(50);
    MarcasPermissao marcas = ItensPermissaoModulo(m50.descricao);
    ClicaItemPermissao(marcas, AcessoRestrito, true);
    ASSERT_TRUE(GravaPermissaoModulo(conexao(), 2, m50, MontaNivelPermissao(marcas), 0));
    EXPECT_EQ(shared::PermissoesFuncionarioModulo(2, 50), "01000000");

    ClicaItemPermissao(marcas, AcessoRestrito, false);
    ASSERT_FALSE(marcas.algumMarcado());
    // An empty level removes the row, which is not the same as storing zeros. With no row for the
    // employee, the lookup answers 11100000, so removing a restriction widens the access.
    ASSERT_TRUE(GravaPermissaoModulo(conexao(), 2, m50, QString(), 0));
    EXPECT_EQ(conta("select count(*) from TB_FUNC_MODULO where ID_FUNCIONARIO = 2"), 0);
    EXPECT_EQ(shared::PermissoesFuncionarioModulo(2, 50), "11100000");
    EXPECT_EQ(conta("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO starting with "
                    "'Permissão de usuário excluída: 2 - '"),
              1);
}

TEST_F(PermissoesUsuarioBanco, FalhaNaAuditoriaNaoGuardaADireito)
{
    // The trigger fails only for audit type 11, the type that permission changes write, so the
    // save breaks at its audit step.
    exec("create or alter trigger TESTE_FALHA_AUDITORIA for TB_FUNC_AUDITORIA_SIS active before insert as "
         "begin if (new.ID_AUDTIPO = 11) then exception EX_RANGE_EXISTS; end");
    const bool gravou = GravaPermissaoModulo(conexao(), 2, modulo(3), QStringLiteral("11100000"), 0);
    // TearDown drops only the commission trigger, so this one has to go here. The result is kept
    // in a variable and checked afterwards; a trigger left behind would break later tests that
    // save permissions.
    exec("drop trigger TESTE_FALHA_AUDITORIA");
    EXPECT_FALSE(gravou);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_MODULO"), 0);
}

TEST_F(PermissoesUsuarioBanco, UsuariosListadosEGuardasDeSenha)
{
    const QList<UsuarioCadastro> usuarios = UsuariosCadastro(conexao());
    // The three fixture employees plus the SUPERVISOR entry, which comes first.
    ASSERT_EQ(usuarios.size(), 4);
    EXPECT_EQ(usuarios[0].nome, "SUPERVISOR");
    EXPECT_EQ(usuarios[1].nome, "ANA");
    // ANA holds roles 4 and 5 while BRUNO holds only 4, so role 5 is what sets them apart here.
    EXPECT_TRUE(usuarios[1].supervisor);
    EXPECT_FALSE(usuarios[2].supervisor);

    // A user with a password must give the current one, and a user without one needs the
    // supervisor. User 0 is the exception: without a stored password the change is refused.
    EXPECT_EQ(GuardaAlteracaoSenha(conexao(), 2), GuardaSenha::SenhaAtual);
    EXPECT_EQ(GuardaAlteracaoSenha(conexao(), 3), GuardaSenha::Supervisor);
    // The fixture does not reset RDB$SUP, so its password is kept and put back. The checks in
    // between use EXPECT, which carries on after a failure and so reaches the restore.
    const QString pwd = le("select coalesce(PWD, '') from RDB$SUP");
    exec("update RDB$SUP set PWD = null");
    EXPECT_EQ(GuardaAlteracaoSenha(conexao(), 0), GuardaSenha::Recusada);
    exec("update RDB$SUP set PWD = 'pbkdf2-sha256$teste'");
    EXPECT_EQ(GuardaAlteracaoSenha(conexao(), 0), GuardaSenha::SenhaAtual);
    exec(QStringLiteral("update RDB$SUP set PWD = '%1'").arg(pwd));

    // The password of user 0 cannot be removed, even when the request comes from employee 1.
    EXPECT_FALSE(RemoveSenhaUsuario(conexao(), 0, QStringLiteral("SUPERVISOR"), 1));
    ASSERT_TRUE(RemoveSenhaUsuario(conexao(), 2, QStringLiteral("BRUNO"), 1));
    EXPECT_FALSE(TemSenhaArmazenada(conexao(), 2));
    EXPECT_EQ(
        conta("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 and ID_FUNCIONARIO = 1 and "
              "DESCRICAO = 'Senha Removida do Usuário: 2-BRUNO'"),
        1);
}

} // namespace
} // namespace tavil::test
