/*
 * Checks how an employee record is validated, saved and loaded again. Each test starts from
 * CarregaFuncionario, with id 0 for a new employee or a fixture id for an existing one, changes
 * the record and passes it to ValidaFuncionario or GravaFuncionario. Results are read both through
 * direct SQL, which shows the stored form, and through a fresh load, which shows the decoded form.
 * GravaFuncionario returns the employee id, or 0 when the save fails.
 */
#include "backoffice/registrations/staff/funcionario.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/db/stored_secrets_update.h"
#include "shared/routines/text/stored_secret.h"
#include "staff_fixture.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class FuncionarioTest : public StaffTest
{
protected:
    DadosFuncionario novo(const QString &nome)
    {
        // Loading id 0 supplies the blank starting record, so tests set only the fields they care
        // about.
        DadosFuncionario d = CarregaFuncionario(conexao(), 0);
        d.nome = nome;
        d.uf = QStringLiteral("SP");
        d.papeis = {1};
        return d;
    }
};

TEST_F(FuncionarioTest, NomeReservadoVazioOuRepetidoERecusado)
{
    // The reserved name is recognised after trimming and without regard to case, a name of blanks
    // counts as empty, and "BRUNO" collides with fixture employee 2.
    const std::vector<std::pair<QString, QString>> casos = {
        {QStringLiteral("supervisor"),
         QStringLiteral("Nome \"supervisor\" é reservado ao usuário principal do sistema.")},
        {QStringLiteral("  SuperVisor  "),
         QStringLiteral("Nome \"supervisor\" é reservado ao usuário principal do sistema.")},
        {QStringLiteral("   "), QStringLiteral("Campo Nome deve ser preenchido.")},
        {QStringLiteral("BRUNO"), QStringLiteral("Nome de funcionário já existente.")},
    };
    for (const auto &[nome, mensagem] : casos)
        EXPECT_EQ(ValidaFuncionario(conexao(), novo(nome)).mensagem, mensagem) << nome.toStdString();
    DadosFuncionario cpf = novo(QStringLiteral("DANI"));
    // The check digits for 123456789 work out to 09, so the ending 00 is invalid. The same name
    // without a CPF passes below, which shows that the CPF alone caused the refusal.
    cpf.cpf = QStringLiteral("123.456.789-00");
    EXPECT_EQ(ValidaFuncionario(conexao(), cpf).mensagem, "CPF inválido.");
    EXPECT_TRUE(ValidaFuncionario(conexao(), novo(QStringLiteral("DANI"))).vazio());
}

TEST_F(FuncionarioTest, NovoFuncionarioGravaCpfFormatadoEUmaComissaoPorTipo)
{
    DadosFuncionario d = novo(QStringLiteral("DANIELA"));
    // Typed as bare digits; the save is expected to store it with its punctuation.
    d.cpf = QStringLiteral("52998224725");
    d.papeis = {1, 4};
    d.observacao = QStringLiteral("Linha 1\nLinha 2");
    const int id = GravaFuncionario(conexao(), d, false);
    // The fixture restarts the id sequence at 100, so such an id came from the sequence and cannot
    // be one of the fixture's rows 1 to 3.
    ASSERT_GE(id, 100);
    const QString onde = QStringLiteral(" where ID_FUNCIONARIO = %1").arg(id);
    EXPECT_EQ(le("select CPF from TB_FUNCIONARIO" + onde), "529.982.247-25");
    // Both dates come from the database, so the clock of the machine running the test plays no
    // part.
    EXPECT_EQ(le("select DATA_ADMIS from TB_FUNCIONARIO" + onde),
              le("select current_date from RDB$DATABASE"));
    EXPECT_EQ(conta("select count(*) from TB_FUNC_COMISSAO" + onde + " and POR_COMISSAO = 0"),
              conta("select count(*) from TB_FUNC_COM_TIPO_SIS"));
    // Without this check the comparison above would also hold as 0 equal to 0 if there were no
    // commission types.
    EXPECT_GT(conta("select count(*) from TB_FUNC_COM_TIPO_SIS"), 0);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_PAPEL" + onde), 2);
    EXPECT_EQ(CarregaFuncionario(conexao(), id).observacao, "Linha 1\nLinha 2");
}

TEST_F(FuncionarioTest, RenomearComSenhaLimpaASenhaSoComOSave)
{
    DadosFuncionario d = CarregaFuncionario(conexao(), 2);
    d.uf = QStringLiteral("SP");
    // The name is still the stored one, so nothing would be cleared; the answer turns true once
    // the name differs, because BRUNO has a password.
    EXPECT_FALSE(RenomeLimpaSenha(conexao(), d));
    d.nome = QStringLiteral("BRUNO SILVA");
    EXPECT_TRUE(RenomeLimpaSenha(conexao(), d));
    d.papeis = {4};
    ASSERT_EQ(GravaFuncionario(conexao(), d, true), 2);
    // The coalesce accepts either null or an empty password. A missing row cannot pass by
    // accident, since le would return "<nenhum>".
    EXPECT_EQ(le("select coalesce(SENHA, '') from TB_FUNCIONARIO where ID_FUNCIONARIO = 2"), "");
    EXPECT_EQ(le("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = 2"), "BRUNO SILVA");
}

TEST_F(FuncionarioTest, FalhaNasComissoesDeixaTudoComoEstava)
{
    // The trigger makes every commission insert fail partway through the save. It is not dropped
    // here because the fixture's TearDown does that, even if an assertion stops the test early.
    exec("create or alter trigger TESTE_FALHA_COMISSAO for TB_FUNC_COMISSAO active before insert as "
         "begin exception EX_RANGE_EXISTS; end");
    DadosFuncionario d = CarregaFuncionario(conexao(), 1);
    d.uf = QStringLiteral("SP");
    d.nome = QStringLiteral("ANA PAULA");
    d.papeis = {1};
    QString erro;
    // The same true that clears BRUNO's password above is passed here, so finding "x1" afterwards
    // proves that the clearing was undone too.
    EXPECT_EQ(GravaFuncionario(conexao(), d, true, &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(le("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = 1"), "ANA");
    EXPECT_EQ(le("select SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 1"), "x1");
    // ANA's two fixture roles are still there, although the record asked for role 1 alone.
    EXPECT_EQ(conta("select count(*) from TB_FUNC_PAPEL where ID_FUNCIONARIO = 1"), 2);
}

TEST_F(FuncionarioTest, CredenciaisDoSpcFicamQuandoOGrupoEstaOculto)
{
    DadosFuncionario d = CarregaFuncionario(conexao(), 3);
    d.uf = QStringLiteral("SP");
    d.spcVisivel = true;
    d.spcUsuario = QStringLiteral("carla");
    d.spcSenha = QStringLiteral("segredo");
    d.papeis = {4};
    ASSERT_EQ(GravaFuncionario(conexao(), d, false), 3);
    // The user name is stored in upper case, while the password must not be readable in the
    // column.
    EXPECT_EQ(le("select SPC_USUARIO from TB_FUNCIONARIO where ID_FUNCIONARIO = 3"), "CARLA");
    EXPECT_NE(le("select SPC_SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 3"), "segredo");

    DadosFuncionario oculto = CarregaFuncionario(conexao(), 3);
    EXPECT_EQ(oculto.spcSenha, "segredo");
    oculto.uf = QStringLiteral("SP");
    // With the group marked as hidden, the empty user and password mean "not shown" and not
    // "erase", so the save must leave both stored values alone.
    oculto.spcVisivel = false;
    oculto.spcUsuario.clear();
    oculto.spcSenha.clear();
    ASSERT_EQ(GravaFuncionario(conexao(), oculto, false), 3);
    EXPECT_EQ(CarregaFuncionario(conexao(), 3).spcSenha, "segredo");
    EXPECT_EQ(CarregaFuncionario(conexao(), 3).spcUsuario, "CARLA");
}

// The credit-bureau password is written encrypted; the scramble earlier versions wrote still reads, and the
// update writes it again encrypted.
TEST_F(FuncionarioTest, ASenhaDoSpcFicaCifradaEAAntigaEReescrita)
{
    DadosFuncionario d = CarregaFuncionario(conexao(), 3);
    d.uf = QStringLiteral("SP");
    d.spcVisivel = true;
    d.spcUsuario = QStringLiteral("carla");
    d.spcSenha = QStringLiteral("s3nha-spc");
    d.papeis = {4};
    ASSERT_EQ(GravaFuncionario(conexao(), d, false), 3);
    const QString sql = QStringLiteral("select SPC_SENHA from TB_FUNCIONARIO where ID_FUNCIONARIO = 3");
    EXPECT_TRUE(shared::SegredoProtegido(le(sql)));

    const QString cifrada = le(sql);
    // The old form is written straight to the column because GravaFuncionario would encrypt it.
    platform::db::Query antiga(conexao(), QStringLiteral("update TB_FUNCIONARIO set SPC_SENHA = :S where "
                                                         "ID_FUNCIONARIO = 3"));
    antiga.param(QStringLiteral("S")).setString(platform::EmbaralhaTexto(QStringLiteral("s3nha-antiga")));
    antiga.execute();
    // Reading the old form has to work before the update runs; afterwards the column is protected
    // and the load still gives the same password.
    EXPECT_EQ(CarregaFuncionario(conexao(), 3).spcSenha, "s3nha-antiga");
    EXPECT_GE(shared::RegravaSegredosAntigos(conexao()), 1);
    EXPECT_TRUE(shared::SegredoProtegido(le(sql)));
    EXPECT_EQ(CarregaFuncionario(conexao(), 3).spcSenha, "s3nha-antiga");
    EXPECT_NE(le(sql), cifrada);
}

} // namespace
} // namespace tavil::test
