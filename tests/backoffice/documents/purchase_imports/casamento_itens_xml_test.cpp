// Which registered product a supplier's item stands for, on the real engine.
#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil::backoffice;

namespace {

// Runs one ready-made statement on the shared test connection. Nothing is bound as a parameter, so
// a caller must double the apostrophes inside its literals, as the first supplier link in SetUp
// does.
void executa(const QString &sql)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Registers one product, which takes a row in each of three tables. The same number serves as
// ID_ESTOQUE and ID_IDENTIFICADOR, so a test can compare either one with the id given here.
void produto(int id, const QString &descricao, const QString &status, const QString &barra)
{
    // The first arg fills %1. The two-argument call then fills %2 and %3 in one pass, so a percent
    // sequence inside the description would not be replaced again by the status.
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) "
                           "values (%1, '%2', '%3', 'UN')")
                .arg(id)
                .arg(descricao, status));
    executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                .arg(id));
    // The quotes travel with the barcode instead of standing in the statement, because an empty
    // barcode has to become a bare null and not a quoted text.
    executa(
        QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, COD_NCM) "
                       "values (%1, 0, %2, '22030000')")
            .arg(id)
            .arg(barra.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + barra + QLatin1Char('\'')));
}

// Gives each test the same small catalogue: one supplier, five products and two links. The
// products are chosen in pairs that differ in one respect, so a wrong choice shows up as a
// different id.
class CasamentoItensXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables go from the links back to the supplier, the reverse of the order in which the
        // rows below are inserted, so rows that carry another table's id leave before the rows
        // they name.
        tavil::test::TestDatabase::instance().emptyTables({"TB_ESTOQUE_FORNECEDOR", "TB_EST_PRODUTO",
                                                           "TB_EST_IDENTIFICADOR", "TB_ESTOQUE",
                                                           "TB_FORNECEDOR"});
        // The CNPJ is stored with its punctuation, while the tests look the supplier up both with
        // and without it. Both forms have to reach this row.
        executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) "
                               "values (1, 'A', 'FORNECEDOR', '11.222.333/0001-81')"));
        produto(10, QStringLiteral("CERVEJA PILSEN LATA 350ML"), QStringLiteral("A"),
                QStringLiteral("7891000100103"));
        // Products 11 and 12 share a description, but 11 is inactive. A search by description must
        // therefore give 12.
        produto(11, QStringLiteral("REFRIGERANTE COLA 2L"), QStringLiteral("I"),
                QStringLiteral("7891000200202"));
        produto(12, QStringLiteral("REFRIGERANTE COLA 2L"), QStringLiteral("A"),
                QStringLiteral("7891000300301"));
        // Products 20 and 21 share a barcode and are both active, which sets up the case of more
        // than one product found.
        produto(20, QStringLiteral("AGUA MINERAL 500ML"), QStringLiteral("A"),
                QStringLiteral("7896000000001"));
        produto(21, QStringLiteral("AGUA MINERAL 500ML COM GAS"), QStringLiteral("A"),
                QStringLiteral("7896000000001"));
        // The doubled apostrophe stores the code A-1'X. The look-up has to cope with that
        // character when the same code comes from an item.
        executa(
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, UNI_MEDIDA, CST, CFOP, STATUS) "
                           "values (1, 10, 1, 'A-1''X', 'CX', '060', '1403', 'A')"));
        // This link is active itself but leads to the inactive product 11, so it must not settle
        // the match.
        executa(
            QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, UNI_MEDIDA, CST, CFOP, STATUS) "
                           "values (2, 11, 1, 'B-2', 'UN', '000', '1102', 'A')"));
    }
};

} // namespace

TEST_F(CasamentoItensXml, TabelaDeCasos)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    struct Caso
    {
        const char *nome;
        // The values are given in the order supplier's code, cEAN, cEANTrib, description.
        TItemParaCasar item;
        TOpcoesCasamento opcoes;
        // In the cases below 3 means matched by the supplier's link, 2 suggested by barcode or
        // description, and 1 nothing found.
        int situacao;
        int idProduto; // 0: none
        bool maisDeUm;
    };
    const TOpcoesCasamento padrao;
    TOpcoesCasamento semSugestao;
    semSugestao.sugerir = false;
    TOpcoesCasamento semEAN;
    semEAN.desconsiderarEAN = true;
    // Code X has no link and description Z occurs in no product, so in the barcode cases only the
    // barcode can decide. With barcodes disregarded the same kind of item ends with situation 1
    // and no product.
    const QList<Caso> casos = {
        {"vínculo ativo (código com apóstrofo)",
         {QStringLiteral("A-1'X"), {}, {}, QStringLiteral("OUTRA")},
         padrao,
         3,
         10,
         false},
        {"vínculo a produto inativo, sem sugestão",
         {QStringLiteral("B-2"), {}, {}, QStringLiteral("NADA")},
         semSugestao,
         1,
         0,
         false},
        {"vínculo a produto inativo, sugerido pela descrição",
         {QStringLiteral("B-2"), {}, {}, QStringLiteral("REFRIGERANTE COLA 2L")},
         padrao,
         2,
         12,
         false},
        {"SEM GTIN no cEANTrib busca o cEAN",
         {QStringLiteral("X"), QStringLiteral("7891000300301"), QStringLiteral("SEM GTIN"),
          QStringLiteral("Z")},
         padrao,
         2,
         12,
         false},
        {"cEANTrib",
         {QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("7891000100103"), QStringLiteral("Z")},
         padrao,
         2,
         10,
         false},
        {"um código de barras em dois produtos",
         {QStringLiteral("X"), QStringLiteral("7896000000001"), {}, QStringLiteral("Z")},
         padrao,
         2,
         21,
         true},
        {"EAN desconsiderado",
         {QStringLiteral("X"), QStringLiteral("7891000300301"), {}, QStringLiteral("Z")},
         semEAN,
         1,
         0,
         false},
        {"parte da descrição",
         {QStringLiteral("X"), {}, {}, QStringLiteral("CERVEJA PILSEN LATA 350ML CX 12")},
         padrao,
         2,
         10,
         false},
        {"nada", {QStringLiteral("X"), {}, {}, QStringLiteral("PRODUTO DESCONHECIDO")}, padrao, 1, 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new matcher for each case keeps the several-products message limited to that case's
        // item.
        TCasamentoItensXml casamento(conn, QStringLiteral("11222333000181"), c.opcoes);
        const TCasamentoItem r = casamento.Casa(c.item);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.produto ? r.produto->idIdentificador : 0, c.idProduto);
        EXPECT_EQ(r.maisDeUm, c.maisDeUm);
        // The message names the item by its description, here Z, and says that the last product
        // located was taken. That agrees with id 21 being expected and not 20.
        if (c.maisDeUm)
            EXPECT_EQ(
                casamento.MensagemVariosProdutos(),
                QStringLiteral("Mais de um produto encontrado para os itens: \r\rZ\r\rO sistema selecionou o "
                               "último item localizado."));
        else
            EXPECT_TRUE(casamento.MensagemVariosProdutos().isEmpty());
    }
}

TEST_F(CasamentoItensXml, VinculoTrazCSTCFOPEUnidade)
{
    TCasamentoItensXml casamento(tavil::test::TestDatabase::instance().connection(),
                                 QStringLiteral("11.222.333/0001-81"), {});
    // The description matches no product, so whatever comes back can only have come through the
    // link.
    const TCasamentoItem r = casamento.Casa({QStringLiteral("A-1'X"), {}, {}, QStringLiteral("QUALQUER")});
    // A fatal check, because the lines below dereference the link. The product gets the same
    // treatment further down.
    ASSERT_TRUE(r.vinculo);
    EXPECT_EQ(r.vinculo->cst, QStringLiteral("060"));
    EXPECT_EQ(r.vinculo->cfop, QStringLiteral("1403"));
    // The unit is the one on the link. The product itself was registered with UN, so a mix-up of
    // the two sources would fail here.
    EXPECT_EQ(r.vinculo->unidade, QStringLiteral("CX"));
    ASSERT_TRUE(r.produto);
    EXPECT_EQ(r.produto->idEstoque, 10);
    EXPECT_EQ(r.produto->descricao, QStringLiteral("CERVEJA PILSEN LATA 350ML"));
    EXPECT_EQ(r.produto->ncm, QStringLiteral("22030000"));
    // Another supplier's CNPJ has no links.
    TCasamentoItensXml outro(tavil::test::TestDatabase::instance().connection(),
                             QStringLiteral("99888777000164"), {});
    EXPECT_FALSE(outro.Casa({QStringLiteral("A-1'X"), {}, {}, QStringLiteral("QUALQUER")}).vinculo);
}
