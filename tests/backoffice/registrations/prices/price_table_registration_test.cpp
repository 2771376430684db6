/*
 * Runs price table records through validation, saving, listing and deletion on the test database,
 * and checks the sentence shown for the minimum quantity. A record is built by the fixture's
 * helper, saved to get its id, and then validated again under that id as an existing record. Field
 * errors come back in the returned failure object, as a message and the name of the control to
 * focus. Refusals because other tables use the record are read from the recording message hook
 * instead. Stored values are read back by plain SQL, so a test doesn't rely on the functions under
 * test to confirm a save.
 */
#include "backoffice/registrations/prices/price_table_registration.h"
#include "prices_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using test::C;

namespace {

class CadastroTabelaPreco : public test::PricesTest
{
protected:
    // Sets the name and the percentage alone, so OPERACAO, ALTERAR, STATUS and CODIGO keep the
    // struct's defaults until a test changes them.
    TTabelaPrecoCadastro tabela(const QString &nome, const char *percentual)
    {
        TTabelaPrecoCadastro t;
        t.DESCRICAO = nome;
        t.VL_OPERACAO = C(percentual);
        return t;
    }
};

TEST_F(CadastroTabelaPreco, ChecksInOrder)
{
    struct Caso
    {
        QString nome;
        const char *percentual;
        int operacao;
        int alterar;
        QString mensagem;
        QString controle;
    };
    // A row with empty message and control expects success. Two spaces count as no description.
    // The limit is inclusive: 100 passes and 100,01 fails. Operation 1 is refused while alterar is
    // 0, and the last row shows the same operation passing once alterar is 1.
    const Caso casos[] = {
        {QStringLiteral("  "), "10", 0, 0, QStringLiteral("Informe a Descrição."),
         QStringLiteral("KvDBEditDescricao")},
        {QStringLiteral("A"), "10", 1, 0,
         QStringLiteral("A operação Acréscimo não é permitida \r\nao alterar valor no Desconto do Item."),
         QStringLiteral("cbOperacao")},
        {QStringLiteral("A"), "0", 0, 0, QStringLiteral("Informe o % Diferenciação."),
         QStringLiteral("edtVlOperacao")},
        {QStringLiteral("A"), "100,01", 0, 0, QStringLiteral("O % Diferenciação máximo permitido é de 100%."),
         QStringLiteral("edtVlOperacao")},
        {QStringLiteral("A"), "100", 0, 0, {}, {}},
        {QStringLiteral("A"), "10", 1, 1, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TTabelaPrecoCadastro t = tabela(c.nome, c.percentual);
        t.OPERACAO = c.operacao;
        t.ALTERAR = c.alterar;
        // A passing record gives a failure object with empty texts, so the same two comparisons
        // serve the accepted and the refused rows.
        const TFalhaCadastro f = ValidaTabelaPreco(conexao(), t, {});
        EXPECT_EQ(f.mensagem, c.mensagem);
        EXPECT_EQ(f.controle, c.controle);
    }
}

TEST_F(CadastroTabelaPreco, SavesAndRefusesAnotherTablesName)
{
    TTabelaPrecoCadastro t = tabela(QStringLiteral("Atacado"), "100");
    t.QTD_ACIMA = C("5");
    const int id = GravaTabelaPreco(conexao(), t);
    EXPECT_GT(id, 0);
    EXPECT_EQ(valor(QStringLiteral("select QTD_ACIMA from TB_EST_TAB_PRECO where ID_TAB_PRECO = %1").arg(id)),
              QStringLiteral("5"));
    TTabelaPrecoCadastro outra = tabela(QStringLiteral("Varejo"), "5");
    const int id2 = GravaTabelaPreco(conexao(), outra);
    // Quantity 0 stores null.
    EXPECT_EQ(
        valor(QStringLiteral("select coalesce(QTD_ACIMA, -1) from TB_EST_TAB_PRECO where ID_TAB_PRECO = %1")
                  .arg(id2)),
        QStringLiteral("-1"));
    // With the id of the second table set, this becomes a rename of a saved row, and the new name
    // collides with the first table.
    outra.CODIGO = id2;
    outra.DESCRICAO = QStringLiteral("Atacado");
    EXPECT_EQ(ValidaTabelaPreco(conexao(), outra, QStringLiteral("A")).mensagem,
              QStringLiteral("A tabela de preços \"Atacado\" já está cadastrada."));
    // The first table keeps its own name here, so the duplicate check must leave out the row being
    // edited.
    t.CODIGO = id;
    EXPECT_FALSE(ValidaTabelaPreco(conexao(), t, QStringLiteral("A")));
    const auto lista = ListaTabelasPreco(conexao());
    ASSERT_EQ(lista.size(), 2u);
    // Both tables were saved with the same default operation, target and status, so these texts
    // hold whichever of them is listed first.
    EXPECT_EQ(lista[0].S_OPERACAO, QStringLiteral("Desconto"));
    EXPECT_EQ(lista[0].S_ALTERAR, QStringLiteral("Desconto do Item"));
    EXPECT_EQ(lista[0].S_STATUS, QStringLiteral("Ativa"));
}

TEST_F(CadastroTabelaPreco, InformationLine)
{
    // The sentence names the first quantity that gets the percentage, one above the value typed: 5
    // gives 6, and 2,5 gives 3,5.
    EXPECT_EQ(InformacaoQtdAcima(QStringLiteral("5")),
              QStringLiteral("O % será aplicado apenas a partir da 6ª quantidade do item."));
    EXPECT_EQ(InformacaoQtdAcima(QStringLiteral("2,5")),
              QStringLiteral("O % será aplicado apenas a partir da 3,5ª quantidade do item."));
    // Zero, empty and non-numeric text all mean that there is no minimum quantity.
    for (const QString &t : {QStringLiteral("0"), QString(), QStringLiteral("abc")})
        EXPECT_EQ(InformacaoQtdAcima(t), QStringLiteral("O % será aplicado a todos os itens."));
}

TEST_F(CadastroTabelaPreco, TableOfASaleInvoiceMayBeInactivatedButNotDeleted)
{
    const int id = GravaTabelaPreco(conexao(), tabela(QStringLiteral("Atacado"), "10"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, ID_TAB_PRECO) values (1, %1)").arg(id));
    TTabelaPrecoCadastro t = tabela(QStringLiteral("Atacado"), "10");
    t.CODIGO = id;
    t.STATUS = QStringLiteral("I");
    EXPECT_FALSE(ValidaTabelaPreco(conexao(), t, QStringLiteral("A")));
    // Checked before the deletion, because the refusal below adds its text to this same hook.
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_FALSE(ExcluiTabelaPreco(conexao(), id));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Cadastro não pode ser excluído.\rExistem lançamentos "
                                         "referentes a este cadastro na tabela: NF de Venda.")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_TAB_PRECO")), QStringLiteral("1"));
}

TEST_F(CadastroTabelaPreco, TableOfACustomerCategoryMayNotBeInactivated)
{
    const int id = GravaTabelaPreco(conexao(), tabela(QStringLiteral("Atacado"), "10"));
    exec(QStringLiteral(
             "insert into TB_CLI_TIPO_SIS (ID_TIPO, DESCRICAO, ID_TAB_PRECO) values (10, 'Revenda', %1)")
             .arg(id));
    TTabelaPrecoCadastro t = tabela(QStringLiteral("Atacado"), "10");
    t.CODIGO = id;
    t.STATUS = QStringLiteral("I");
    const TFalhaCadastro f = ValidaTabelaPreco(conexao(), t, QStringLiteral("A"));
    EXPECT_TRUE(f);
    // The returned failure names only the control to focus here; the explanation itself is read
    // from the hook.
    EXPECT_EQ(f.controle, QStringLiteral("chkAtiva"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Cadastro não pode ser inativado.\rExistem lançamentos "
                                         "referentes a este cadastro na tabela: Categorias de Cliente.")});
}

TEST_F(CadastroTabelaPreco, UnusedTableIsDeleted)
{
    const int id = GravaTabelaPreco(conexao(), tabela(QStringLiteral("Atacado"), "10"));
    EXPECT_TRUE(ExcluiTabelaPreco(conexao(), id));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_TAB_PRECO")), QStringLiteral("0"));
}

} // namespace
