// Deleting products, customers and suppliers from their browse windows: the blocking references, the
// questions, every row removed in one transaction with one audit row, and nothing changed on a failure.
#include "registration_actions_fixture.h"

using namespace tavil;
using namespace tavil::test;
using platform::AnswerNo;
using platform::AnswerYes;

namespace {

// Builds products straight through SQL and counts what is left of them, so that a test can compare
// the database before and after one click on the delete button. The ids differ from test to test
// because the suite shares one database and nothing is cleaned up in between.
class ExclusoesCadastrosTest : public AcoesCadastrosTest
{
protected:
    // A product with its identifiers and the rows each of them keeps.
    static void produto(int id, const char *descricao, const QList<int> &identificadores, const char *grade = "N")
    {
        executaSql(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, GRADE_SERIE) values (%1, '%2', '%3')")
                       .arg(id)
                       .arg(QLatin1String(descricao), QLatin1String(grade)));
        for (const int i : identificadores) {
            executaSql(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                           .arg(i)
                           .arg(id));
            executaSql(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (%1, 0)").arg(i));
            // The history row takes the identifier as its own key too, which keeps it unique as
            // long as identifiers are not reused.
            executaSql(QStringLiteral("insert into TB_EST_QTD_HISTORICO (ID, ID_IDENTIF, QTD_ANTERIOR, QTD_NOVA) "
                                      "values (%1, %1, 0, 1)")
                           .arg(i));
        }
    }
    // Adds up the product's rows in six tables, so one number tells both "untouched" (equal to the
    // earlier sum) and "gone" (zero). Product 102 below gives 1 product, 2 identifiers, 2 stock
    // rows, 2 history rows and 2 similar links, 9 in all.
    static int linhasDoProduto(int id, const QList<int> &identificadores)
    {
        int n = contaSql(QStringLiteral("select count(*) from TB_ESTOQUE where ID_ESTOQUE = %1").arg(id)) +
                contaSql(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR where ID_ESTOQUE = %1").arg(id)) +
                contaSql(QStringLiteral("select count(*) from TB_EST_ADICIONAL where ID_ESTOQUE = %1").arg(id));
        // These tables are keyed by identifier. The list has to come from the caller, because
        // after a deletion the identifiers can no longer be looked up from the product.
        for (const int i : identificadores)
            n += contaSql(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(i)) +
                 contaSql(QStringLiteral("select count(*) from TB_EST_QTD_HISTORICO where ID_IDENTIF = %1").arg(i)) +
                 contaSql(QStringLiteral("select count(*) from TB_EST_SIMILAR where ID_IDENTIFICADOR = %1 or "
                                         "ID_IDENTIFICADOR_SIMILAR = %1")
                              .arg(i));
        return n;
    }
    static int auditorias(const QString &descricao)
    {
        // The text holds the record's number, so the count concerns one record even though other
        // tests of the suite write audit rows of the same type.
        return contaSql(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 12 and "
                                       "DESCRICAO = '%1'")
                            .arg(descricao));
    }
};

} // namespace

TEST_F(ExclusoesCadastrosTest, ProdutoComItemDeVendaNaoEhExcluido)
{
    produto(101, "CAFE TORRADO 500G", {1011});
    // The sale refers to identifier 1011 and not to product 101, so the block has to be found
    // through the product's identifiers.
    executaSql(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
                              "values (70101, 70101, 1011, 1, 10)"));
    const int antes = linhasDoProduto(101, {1011});
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 101);
    clica(*janela, "ImageButtonExcluir");
    // The confirmation comes first and the reference is reported after it. No answer is scripted
    // here; the hook then lets the deletion go on, as the successful cases of this suite show.
    EXPECT_EQ(perguntas(), QStringList{"Confirma a exclusão definitiva do cadastro selecionado?"});
    EXPECT_EQ(mensagens(), QStringList{"Existem lançamentos referentes a este cadastro na tabela: Itens da NF de Venda."});
    EXPECT_EQ(linhasDoProduto(101, {1011}), antes);
    // The audit text pads the product's number to seven digits, so 101 appears as 0000101.
    EXPECT_EQ(auditorias(QStringLiteral("Cadastro de Estoque excluído: 0000101 - CAFE TORRADO 500G")), 0);
}

TEST_F(ExclusoesCadastrosTest, ProdutoDeGradeSemUsoSaiInteiroComUmaAuditoria)
{
    // Two identifiers and the grade mark "G" bring in the second line of the question, which warns
    // that the whole grade goes.
    produto(102, "CAMISETA GOLA V", {1021, 1022}, "G");
    produto(103, "CAMISETA GOLA U", {1031});
    // The two links put the deleted product once on each side: 1021 as the owner of a link and
    // 1022 as the similar item. Removing links by one column alone would leave a row behind.
    executaSql(QStringLiteral("insert into TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, ID_IDENTIFICADOR_SIMILAR) "
                              "values (1021, 1021, 1031)"));
    executaSql(QStringLiteral("insert into TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, ID_IDENTIFICADOR_SIMILAR) "
                              "values (1031, 1031, 1022)"));
    // Makes sure the helper sees the rows at all; otherwise the zero expected later would prove
    // nothing.
    ASSERT_GT(linhasDoProduto(102, {1021, 1022}), 0);
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 102);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(perguntas(), QStringList{"Confirma a exclusão definitiva do cadastro selecionado?\r"
                                       "Todos os itens dessa grade serão excluídos."});
    EXPECT_EQ(mensagens(), QStringList{"Registro excluído com sucesso."});
    EXPECT_EQ(linhasDoProduto(102, {1021, 1022}), 0);
    // One audit row for the product, although two identifiers were removed with it.
    EXPECT_EQ(auditorias(QStringLiteral("Cadastro de Estoque excluído: 0000102 - CAMISETA GOLA V")), 1);
    // the other product stays, only its link to the deleted one gone
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR where ID_ESTOQUE = 103")), 1);
    // The open window has to drop the row as well, not just the database.
    EXPECT_FALSE(janela->cdsModulo.locate(QStringLiteral("ID_ESTOQUE"), 102));
}

TEST_F(ExclusoesCadastrosTest, RespostaNaoNaConfirmacaoNaoMudaNada)
{
    produto(104, "ACUCAR CRISTAL 1KG", {1041});
    const int antes = linhasDoProduto(104, {1041});
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 104);
    // Answers the confirmation, which is the first and here the last question.
    hook->answers = {AnswerNo};
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(mensagens(), QStringList());
    // The same sum as before the click means that no row of the six tables was touched.
    EXPECT_EQ(linhasDoProduto(104, {1041}), antes);
}

TEST_F(ExclusoesCadastrosTest, ProdutoDeParametrizacaoDeFornecedorEhRecusado)
{
    produto(105, "FARINHA DE TRIGO 1KG", {1051});
    executaSql(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (4105, 'MOINHO SUL LTDA', 'A')"));
    // Once more the link goes by identifier; the supplier's number and name in the expected
    // message come from the row inserted above.
    executaSql(QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_FORNEC, ID_IDENTIFICADOR, COD_NO_FORNECEDOR) values (4105, 4105, 1051, 'FT-1')"));
    const int antes = linhasDoProduto(105, {1051});
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 105);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(mensagens(), QStringList{"Este produto está sendo usado em uma parametrização do fornecedor "
                                       "\"4105 - MOINHO SUL LTDA\". Verifique parametrização."});
    EXPECT_EQ(linhasDoProduto(105, {1051}), antes);
}

TEST_F(ExclusoesCadastrosTest, DadosAdicionaisPerguntamEDispensamAConfirmacao)
{
    produto(106, "OLEO DE SOJA 900ML", {1061});
    // This row alone changes the dialogue: it is reported and asked about, but it does not block
    // the deletion.
    executaSql(QStringLiteral("insert into TB_EST_ADICIONAL (ID_ESTOQUE) values (106)"));
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 106);
    clica(*janela, "ImageButtonExcluir");
    // textos keeps messages and questions in the order shown. The question about the additional
    // data takes the place of the usual confirmation, so the user is asked once, not twice.
    EXPECT_EQ(textos(), (QStringList{"Existem lançamentos referentes a este cadastro na tabela: Dados Adicionais.",
                                     "Deseja continuar a exclusão do cadastro?", "Registro excluído com sucesso."}));
    // The sum includes the additional data row, so this also shows that the reported reference was
    // removed along with the product.
    EXPECT_EQ(linhasDoProduto(106, {1061}), 0);
}

TEST_F(ExclusoesCadastrosTest, FalhaNaSegundaPassagemDeixaTudoComoEstava)
{
    // Two identifiers are needed so that the failure can strike at the second while the rows of
    // the first may already be deleted.
    produto(107, "MACARRAO ESPAGUETE", {1071, 1072}, "G");
    executaSql(QStringLiteral("insert into TB_EST_ADICIONAL (ID_ESTOQUE) values (107)"));
    executaSql(QStringLiteral("insert into TB_EST_PRODUTO_EMPRESA (ID_IDENTIFICADOR, CNPJ) values (1071, '11222333000181')"));
    // The exception has to exist before the trigger that raises it can be created.
    executaSql(QStringLiteral("create exception E_TESTE_EXCLUSAO 'falha injetada'"));
    // Raises an error just for the history of identifier 1072. Whatever was deleted before that
    // point must come back through the rollback.
    executaSql(QStringLiteral("create trigger TR_TESTE_EXCLUSAO for TB_EST_QTD_HISTORICO before delete as begin "
                              "if (old.ID_IDENTIF = 1072) then exception E_TESTE_EXCLUSAO; end"));
    const int antes = linhasDoProduto(107, {1071, 1072});
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 107);
    clica(*janela, "ImageButtonExcluir");
    // The trigger goes first, because the exception can't be dropped while a trigger depends on
    // it. Left in place, it would also disturb later work on the history table.
    executaSql(QStringLiteral("drop trigger TR_TESTE_EXCLUSAO"));
    executaSql(QStringLiteral("drop exception E_TESTE_EXCLUSAO"));
    // value() gives an empty text for an index out of range, so with no message at all the check
    // fails instead of reading outside the list.
    EXPECT_EQ(mensagens().value(mensagens().size() - 1), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_FALSE(mensagens().contains(QStringLiteral("Registro excluído com sucesso.")));
    EXPECT_EQ(linhasDoProduto(107, {1071, 1072}), antes);
    // This table is not part of the helper's sum, so its row is checked on its own.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_EST_PRODUTO_EMPRESA where ID_IDENTIFICADOR = 1071")), 1);
    // The audit row belongs to the same transaction: a deletion that was undone must leave no
    // trace of a success.
    EXPECT_EQ(auditorias(QStringLiteral("Cadastro de Estoque excluído: 0000107 - MACARRAO ESPAGUETE")), 0);
}

TEST_F(ExclusoesCadastrosTest, IngredienteDeFichaTecnicaNuncaEhExcluido)
{
    produto(108, "QUEIJO MUSSARELA", {1081});
    produto(109, "PIZZA GRANDE", {1091});
    // Product 109 uses the cheese as an ingredient through identifier 1081, so it is product 108
    // that can't be deleted; its own recipe is not involved.
    executaSql(QStringLiteral("insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD) values (109, 1081, 1)"));
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_ESTOQUE"), 108);
    clica(*janela, "ImageButtonExcluir");
    // Unlike the sale item, this reference is refused before the user is asked anything.
    EXPECT_EQ(perguntas(), QStringList());
    EXPECT_EQ(mensagens(), QStringList{"Cadastro não pode ser excluído.\rExistem lançamentos referentes a este "
                                       "cadastro na tabela: Estoque - Ficha Técnica."});
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_ESTOQUE where ID_ESTOQUE = 108")), 1);
}

// --- customers

TEST_F(ExclusoesCadastrosTest, ClienteComContatosAgendadosPerguntaEExcluiTudoJunto)
{
    executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (5201, 'ANA PAULA REIS', 'A')"));
    executaSql(QStringLiteral("insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA) values "
                              "(5201, 5201, '2026-03-20')"));
    // This row is not mentioned in the dialogue, yet it has to go with the customer; the count
    // below checks that it does.
    executaSql(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (5201, '52998224725')"));
    auto janela = abre(QStringLiteral("CLIENTES"), QStringLiteral("ID_CLIENTE"), 5201);
    clica(*janela, "ImageButtonExcluir");
    // The question has a space before the question mark here and none for products and suppliers.
    // The texts are compared exactly, so the two forms can't be merged without changing this test.
    EXPECT_EQ(textos(), (QStringList{"Existem lançamentos referentes a este cadastro na tabela: Agendamento/Contato.",
                                     "Deseja continuar a exclusão do cadastro ?", "Registro excluído com sucesso."}));
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_CLIENTE where ID_CLIENTE = 5201")), 0);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_CLI_CONT_AGENDADO where ID_CLIENTE = 5201")), 0);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_CLI_PF where ID_CLIENTE = 5201")), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Cadastro do cliente 5201")), 1);
}

TEST_F(ExclusoesCadastrosTest, ClienteComContatosEResponstaNaoFicaInteiro)
{
    executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (5202, 'BRUNO MATOS', 'A')"));
    executaSql(QStringLiteral("insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA) values "
                              "(5202, 5202, '2026-03-21')"));
    auto janela = abre(QStringLiteral("CLIENTES"), QStringLiteral("ID_CLIENTE"), 5202);
    // Answers the question about the scheduled contacts. No further confirmation stands between it
    // and the deletion.
    hook->answers = {AnswerNo};
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_CLIENTE where ID_CLIENTE = 5202")), 1);
    // The contact is counted too, since removing it before the answer would leave the customer
    // intact but without the appointment.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_CLI_CONT_AGENDADO where ID_CLIENTE = 5202")), 1);
}

TEST_F(ExclusoesCadastrosTest, ClienteComDocumentosNuncaEhExcluido)
{
    executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (5203, 'CARLA DIAS', 'A')"));
    // A receivable blocks the customer for good, where a scheduled contact merely leads to a
    // question.
    executaSql(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DOCUMENTO, VLR_CTAREC, DT_VENCTO) "
                              "values (5203, 5203, 'DOC5203', 10, '2026-04-01')"));
    auto janela = abre(QStringLiteral("CLIENTES"), QStringLiteral("ID_CLIENTE"), 5203);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(perguntas(), QStringList());
    // Checks that the refusal is told in a single message, without fixing its wording.
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_CLIENTE where ID_CLIENTE = 5203")), 1);
}

// --- suppliers

TEST_F(ExclusoesCadastrosTest, TransportadorDeCompraEhRecusado)
{
    executaSql(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (6301, 'TRANSPORTES RAPIDO', 'A')"));
    // The supplier is tied to a purchase as its carrier, not as the seller, and that is enough to
    // refuse the deletion.
    executaSql(QStringLiteral("insert into TB_NFC_TRANSPORTADOR (ID_NFCOMPRA, ID_FORNEC) values (6301, 6301)"));
    auto janela = abre(QStringLiteral("FORNECEDORES"), QStringLiteral("ID_FORNEC"), 6301);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(perguntas(), QStringList());
    EXPECT_EQ(mensagens(), QStringList{"Existem lançamentos referentes a este cadastro na tabela: Transportador na NF "
                                       "de Compra."});
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_FORNECEDOR where ID_FORNEC = 6301")), 1);
}

TEST_F(ExclusoesCadastrosTest, FornecedorSoDeProdutosPerdeVinculosEUltimoFornecedor)
{
    executaSql(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (6302, 'ATACADO NORTE', 'A')"));
    // Both products name the supplier in two ways: in their own last-supplier column and by a row
    // in the link table. The two need different treatment, one cleared and the other deleted.
    for (const int p : {6302, 6303}) {
        // The one arg call fills both places of %1, so product 6302 is named 'ITEM 6302'.
        executaSql(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ULT_FORNEC) values (%1, 'ITEM %1', 6302)")
                       .arg(p));
        executaSql(QStringLiteral("insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC) values (%1, 6302)").arg(p));
    }
    auto janela = abre(QStringLiteral("FORNECEDORES"), QStringLiteral("ID_FORNEC"), 6302);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(textos(), (QStringList{"Existem lançamentos referentes a este cadastro na tabela: Fornecedores de cada "
                                     "produto.",
                                     "Deseja continuar a exclusão do cadastro?", "Registro excluído com sucesso."}));
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_FORNECEDOR where ID_FORNEC = 6302")), 0);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_EST_FORNECEDOR where ID_FORNEC = 6302")), 0);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_ESTOQUE where ULT_FORNEC = 6302")), 0);
    // Read together with the count above: no product names the supplier any longer, yet both still
    // exist, so the column was cleared and the products were kept.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_ESTOQUE where ID_ESTOQUE in (6302, 6303)")), 2);
    EXPECT_EQ(auditorias(QStringLiteral("Cadastro do fornecedor 6302")), 1);
}

TEST_F(ExclusoesCadastrosTest, FalhaAoExcluirFornecedorMantemUltimoFornecedorDosProdutos)
{
    executaSql(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (6304, 'DISTRIBUIDORA LESTE', 'A')"));
    // The product has no row in the link table, so nothing is reported or asked about it; the
    // last-supplier column is the value at stake.
    executaSql(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ULT_FORNEC) values (6304, 'ITEM 6304', 6304)"));
    executaSql(QStringLiteral("create exception E_TESTE_FORNEC 'falha injetada'"));
    // Fails at the supplier's own row. If the products' last supplier was cleared earlier in the
    // deletion, that change has to be undone with it.
    executaSql(QStringLiteral("create trigger TR_TESTE_FORNEC for TB_FORNECEDOR before delete as begin "
                              "if (old.ID_FORNEC = 6304) then exception E_TESTE_FORNEC; end"));
    auto janela = abre(QStringLiteral("FORNECEDORES"), QStringLiteral("ID_FORNEC"), 6304);
    clica(*janela, "ImageButtonExcluir");
    executaSql(QStringLiteral("drop trigger TR_TESTE_FORNEC"));
    executaSql(QStringLiteral("drop exception E_TESTE_FORNEC"));
    // The failure is the single message shown; no success follows it.
    EXPECT_EQ(mensagens(), QStringList{"Não foi possível gravar os dados."});
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_ESTOQUE where ULT_FORNEC = 6304")), 1);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_FORNECEDOR where ID_FORNEC = 6304")), 1);
}
