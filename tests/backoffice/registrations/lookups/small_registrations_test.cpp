/*
 * Exercises the validate, save, list and delete routines of the small registrations against the
 * real test tables. The saves return the record's key, and a key of 0 marks a new record, so tests
 * store the returned key back in the struct before validating or saving it again. Validators
 * return a failure object that tests false when the record is acceptable and otherwise carries the
 * exact message text. Raw SQL is used to create the links that block a change and to read back
 * what was stored.
 */
#include "lookups_fixture.h"

#include "backoffice/registrations/lookups/small_registrations.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

TEST_F(LookupsTest, CentroDeCustosComCodigoOuDescricaoRepetidosEhRecusado)
{
    TCentroCusto a{0, QStringLiteral("ADM"), QStringLiteral("Administrativo"), QStringLiteral("A")};
    // Keeping the key matters for the last check, where the record is compared with a table that
    // already holds its own row.
    a.idCC = GravaCentroCusto(conexao(), a);
    ASSERT_GT(a.idCC, 0);
    const QString rotulo = QStringLiteral("Descrição:");
    TCentroCusto b{0, QStringLiteral("ADM"), QStringLiteral("Vendas"), QStringLiteral("A")};
    EXPECT_EQ(ValidaCentroCusto(conexao(), b, QString(), false, rotulo).mensagem,
              QStringLiteral("O centro de custos \"ADM\" já está cadastrado."));
    // The code is now unique, so only the description can clash; the message quotes whichever
    // value is repeated.
    b.codigo = QStringLiteral("VEN");
    b.descricao = QStringLiteral("Administrativo");
    EXPECT_EQ(ValidaCentroCusto(conexao(), b, QString(), false, rotulo).mensagem,
              QStringLiteral("O centro de custos \"Administrativo\" já está cadastrado."));
    // The label passed in ends with a colon, "Descrição:", yet the message reads "Informe a
    // Descrição." without it.
    b.descricao = QString();
    EXPECT_EQ(ValidaCentroCusto(conexao(), b, QString(), false, rotulo).mensagem,
              QStringLiteral("Informe a Descrição."));
    // A stored record does not count as a duplicate of itself.
    EXPECT_FALSE(ValidaCentroCusto(conexao(), a, QStringLiteral("A"), false, rotulo));
}

TEST_F(LookupsTest, UmCentroDeCustosVinculadoAUmaContaNaoSeInativa)
{
    TCentroCusto a{0, QStringLiteral("01"), QStringLiteral("Loja"), QStringLiteral("A")};
    a.idCC = GravaCentroCusto(conexao(), a);
    TCentroCusto livre{0, QStringLiteral("02"), QStringLiteral("Oficina"), QStringLiteral("A")};
    livre.idCC = GravaCentroCusto(conexao(), livre);
    // Links the first cost centre to account 1; the second stays unlinked as the counterexample.
    exec(QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (1, %1)").arg(a.idCC));
    const auto contas = CarregaPlanoContasCentroCusto(conexao(), a.idCC);
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].second, QStringLiteral("ATIVO"));
    // The stored status is passed separately as "A", so the validator sees a change from active to
    // inactive. The link is passed as a flag taken from the loaded list.
    a.status = QStringLiteral("I");
    EXPECT_EQ(
        ValidaCentroCusto(conexao(), a, QStringLiteral("A"), !contas.empty(), QStringLiteral("Descrição:"))
            .mensagem,
        QStringLiteral(
            "Para inativar um centro de custos, ele não deve estar vinculado a nenhum plano de contas."));
    livre.status = QStringLiteral("I");
    EXPECT_FALSE(
        ValidaCentroCusto(conexao(), livre, QStringLiteral("A"), false, QStringLiteral("Descrição:")));
    // The key is already set, so this updates the row, and the final count stays at 2.
    GravaCentroCusto(conexao(), livre);
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_CENTRO_CUSTOS where ID_CC = %1").arg(livre.idCC)),
              QStringLiteral("I"));
    EXPECT_EQ(ListaCentrosCusto(conexao()).size(), 2u);
}

TEST_F(LookupsTest, SetorRenomeadoParaOutroExistenteEhRecusado)
{
    const TRegistroSimples &setores = RegistroSetores();
    const int vendas = GravaRegistroSimples(conexao(), setores, 0, QStringLiteral("VENDAS"));
    const int caixa = GravaRegistroSimples(conexao(), setores, 0, QStringLiteral("CAIXA"));
    ASSERT_GT(vendas, 0);
    ASSERT_NE(vendas, caixa);
    // The last argument is the record being renamed: "VENDAS" belongs to another row and is a
    // duplicate, while "CAIXA" is that record's own name and is not.
    EXPECT_TRUE(DescricaoDuplicada(conexao(), setores, QStringLiteral("VENDAS"), caixa));
    EXPECT_FALSE(DescricaoDuplicada(conexao(), setores, QStringLiteral("CAIXA"), caixa));
    EXPECT_EQ(QString::fromUtf8(setores.duplicado), QStringLiteral("Setor já cadastrado"));
    // The employee points at the first sector, which makes that one in use and leaves the other
    // free to delete.
    exec(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_SETOR, ID_CARGO) values (7, "
                        "'ZÉ', %1, null)")
             .arg(vendas));
    EXPECT_TRUE(RegistroEmUso(conexao(), setores, vendas));
    EXPECT_FALSE(RegistroEmUso(conexao(), setores, caixa));
    ExcluiRegistroSimples(conexao(), setores, caixa);
    EXPECT_EQ(le("select count(*) from TB_FUNC_SETOR"), QStringLiteral("1"));

    // The same routines serve other tables through their descriptors. Saving with key 0 inserts
    // and yields a new key; saving again with that key renames the row and returns the same key.
    for (const TRegistroSimples *r : {&RegistroCargos(), &RegistroDescricoesDesconto()}) {
        const int id = GravaRegistroSimples(conexao(), *r, 0,
                                            QStringLiteral("NOVO %1").arg(QString::fromLatin1(r->tabela)));
        EXPECT_GT(id, 0) << r->tabela;
        EXPECT_EQ(GravaRegistroSimples(conexao(), *r, id, QStringLiteral("RENOMEADO")), id);
    }
    // SetUp does not empty this table, so the check is a lower bound and not an exact key.
    EXPECT_GT(le("select max(ID_DESC) from TB_FUNC_DESCONTO_DESCR").toInt(), 2);
}

TEST_F(LookupsTest, ACategoriaDezRecebeTabelaMasMantemADescricaoENaoSeExclui)
{
    // Category 10 is a system row: saving it accepts price table 1 but ignores the new name, hence
    // "CLIENTE|1" below.
    TCategoriaCliente dez{10, QStringLiteral("OUTRO NOME"), 1};
    EXPECT_FALSE(ValidaCategoria(conexao(), dez, QStringLiteral("Descrição:")));
    GravaCategoria(conexao(), dez);
    EXPECT_EQ(le("select DESCRICAO || '|' || ID_TAB_PRECO from TB_CLI_TIPO_SIS where ID_TIPO = 10"),
              QStringLiteral("CLIENTE|1"));
    EXPECT_EQ(RecusaExclusaoCategoria(conexao(), 10),
              QStringLiteral("Esse é um cadastro do sistema e não pode ser excluído."));

    // Price table 2 is seeded as inactive, so validation yields a question the user may confirm,
    // marked by pergunta.
    TCategoriaCliente nova{0, QStringLiteral("ATACADO"), 2};
    const TFalhaRegistro inativa = ValidaCategoria(conexao(), nova, QStringLiteral("Descrição:"));
    EXPECT_TRUE(inativa.pergunta);
    EXPECT_EQ(inativa.mensagem,
              QStringLiteral("A tabela de preço \"ANTIGA\" está inativa e não será aplicada no "
                             "momento da venda.\nDeseja mante-la associada a essa categoria?"));
    // Zero means no price table. The new key must be above 11, clear of the two system categories.
    nova.idTabPreco = 0;
    nova.idTipo = GravaCategoria(conexao(), nova);
    EXPECT_GT(nova.idTipo, 11);
    EXPECT_EQ(ValidaCategoria(conexao(), TCategoriaCliente{0, QStringLiteral("ATACADO"), 0},
                              QStringLiteral("Descrição:"))
                  .mensagem,
              QStringLiteral("A categoria de cliente \"ATACADO\" já está cadastrada."));
    // A client that uses the category is enough to block its deletion; only the start of the
    // message is compared.
    exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_TIPO) values (1, 'X', %1)")
             .arg(nova.idTipo));
    EXPECT_TRUE(RecusaExclusaoCategoria(conexao(), nova.idTipo)
                    .startsWith(QStringLiteral("Cadastro não pode ser excluído.")));
    // The argument is the table currently chosen. Passing 2 keeps the inactive table in the list
    // with a suffix, giving three entries including the one with id 0; passing 0 leaves it out,
    // giving two.
    const auto tabelas = TabelasPrecoCategoria(conexao(), 2);
    ASSERT_EQ(tabelas.size(), 3u);
    EXPECT_EQ(tabelas[0].id, 0);
    EXPECT_EQ(tabelas[1].descricao, QStringLiteral("ANTIGA (Inativa)"));
    EXPECT_EQ(TabelasPrecoCategoria(conexao(), 0).size(), 2u);
}

TEST_F(LookupsTest, ConvenioComChaveZeroRecebeAChaveDoGeradorERecusaRepetido)
{
    TConvenio c{0, QStringLiteral("SINDICATO"), platform::Currency::fromDouble(7.5)};
    c.idConvenio = GravaConvenio(conexao(), c);
    EXPECT_GT(c.idConvenio, 0);
    // With its key filled in, the record passes, while the same name under key 0 is refused as a
    // repeat.
    EXPECT_FALSE(ValidaConvenio(conexao(), c));
    EXPECT_EQ(ValidaConvenio(conexao(), TConvenio{0, QStringLiteral("SINDICATO"), {}}).mensagem,
              QStringLiteral("Convênio já cadastrado"));
    // Only three characters are compared, so trailing zeros in the stored decimal do not matter.
    EXPECT_EQ(le("select DESCONTO from TB_CLI_CONVENIO").left(3), QStringLiteral("7.5"));
}

} // namespace
} // namespace tavil::test
