/*
 * Exercises the promotion data functions and the service settings against a database reached
 * through conexao(). Each test writes rows with raw SQL, calls the functions under test, then
 * checks either the structures they return or the stored values read back as text by valor().
 * Promotions come from one shared helper, so a test only chooses id, type, validity dates and
 * rejection flag. Several tests build on earlier steps in their own body, so the order of
 * statements inside them matters.
 */
#include <stdexcept>

#include "backoffice/registrations/promotions/promotions_data.h"
#include "backoffice/registrations/promotions/scanntech_settings.h"
#include "promotions_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

class DadosPromocoes : public test::PromotionsTest
{
protected:
    // Quantity 3, price 9.99 and limit 0 are fixed here; the expected descriptions further down
    // depend on them. Dates go in as ISO text inside the SQL literal.
    void promocao(int id, const QString &tipo, const QString &inicio, const QString &fim, int rejeitada)
    {
        // The three strings are passed in one arg() call, which fills %2 to %4 together, so a
        // percent sign within one of them can't be taken for a later placeholder.
        exec(QStringLiteral(
                 "insert into TB_PROMOCOES (ID, QTD, TIPO, DET, LIMITE, INICIO, FIM, REJEITADA) values "
                 "(%1, 3, '%2', 9.99, 0, '%3', '%4', %5)")
                 .arg(id)
                 .arg(tipo, inicio, fim)
                 .arg(rejeitada));
        // Gives the promotion exactly one item. arg() replaces every %1, so id 2 yields IDPROMOCAO
        // 2, 'Artigo 2' and bar code '7892'.
        exec(QStringLiteral(
                 "insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, PRODUTONOME, CODIGOBARRAS) values "
                 "(gen_id(GEN_TB_ITEM_PROMOCAO, 1), %1, 'Artigo %1', '789%1')")
                 .arg(id));
    }
};

TEST_F(DadosPromocoes, StatusByDatesAndRejection)
{
    // The four rows cover the status cases around the reference date 2024-06-10: 1 is in force, 2
    // ended the day before, 3 starts the day after, and 4 is in force but rejected.
    promocao(1, QStringLiteral("PRECIO_FIJO"), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 0);
    promocao(2, QStringLiteral("LLEVA_PAGA"), QStringLiteral("2024-05-01"), QStringLiteral("2024-06-09"), 1);
    promocao(3, QStringLiteral("DESCUENTO_VARIABLE"), QStringLiteral("2024-06-11"),
             QStringLiteral("2024-06-30"), 0);
    promocao(4, QStringLiteral("PRECIO_FIJO"), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 1);
    // The reference day is passed in, so the result doesn't depend on when the test runs.
    const auto lista = ListaPromocoesArmazenadas(conexao(), QDate(2024, 6, 10));
    // ASSERT rather than EXPECT, because lista[3] is indexed below and a shorter list must end the
    // test here.
    ASSERT_EQ(lista.size(), 4u);
    QStringList estados;
    for (const auto &l : lista)
        estados << QString::number(l.id) + QLatin1Char(':') + l.status;
    // Checks order and status together: ids come back descending. Promotion 2 is both rejected and
    // past its end date, and VENCIDA wins; rejection shows only for 4, whose dates are still
    // valid.
    EXPECT_EQ(estados, (QStringList{QStringLiteral("4:REJEITADA"), QStringLiteral("3:AGUARDANDO"),
                                    QStringLiteral("2:VENCIDA"), QStringLiteral("1:ATIVA")}));
    EXPECT_EQ(lista[3].tipopromo, QStringLiteral("Preço fixo"));
    EXPECT_EQ(lista[3].descricao,
              QStringLiteral("Levando 3 unidades de qualquer um dos itens PAGA um total de R$ 9,99"));
}

TEST_F(DadosPromocoes, DeletingTakesTheChildrenAndRejectingKeepsThem)
{
    promocao(1, QStringLiteral("PRECIO_FIJO"), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 0);
    promocao(2, QStringLiteral("PRECIO_FIJO"), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 0);
    // Payment method and card BIN hang two levels below promotion 1, so deletion has to reach a
    // grandchild table as well as the items.
    exec(QStringLiteral(
        "insert into TB_PROMOCOES_FORMA_PGTO (ID, DESCRICAO, PROMOCOES_ID, CODIGO_TIPO_PGTO) values "
        "(1, 'Cartão', 1, 3)"));
    exec(QStringLiteral(
        "insert into TB_PROMOCOES_FORMA_PGTO_BIN (PROMOCOES_FORMA_PGTO_ID, BIN) values (1, '411111')"));
    ExcluiPromocao(conexao(), 1);
    // list() joins the remaining ids into one string, so "2" proves both that 1 is gone and that
    // its neighbour survived.
    EXPECT_EQ(valor(QStringLiteral("select list(ID) from TB_PROMOCOES")), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_ITENS where IDPROMOCAO = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_FORMA_PGTO_BIN")), QStringLiteral("0"));
    // Rejection only raises the flag: the row stays, and its single item can still be read.
    RejeitaPromocao(conexao(), 2);
    EXPECT_EQ(valor(QStringLiteral("select REJEITADA from TB_PROMOCOES where ID = 2")), QStringLiteral("1"));
    EXPECT_EQ(ItensPromocao(conexao(), 2).size(), 1u);
}

TEST_F(DadosPromocoes, SalesReportRowsAndGrouping)
{
    promocao(7, QStringLiteral("PRECIO_FIJO"), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 0);
    // Stock, identifier and product rows form the chain that links a sale line's ID_IDENTIFICADOR
    // to its bar code.
    exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'REFRIGERANTE')"));
    exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1)"));
    exec(QStringLiteral(
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (1, '7891000100103')"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, STATUS, DT_EMISSAO) values (1, 501, "
                        "'F', '2024-06-05')"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, STATUS, DT_EMISSAO) values (2, 502, "
                        "'C', '2024-06-05')"));
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (1, 1, '100')"));
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (2, 2, '100')"));
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral(
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
                 "VLR_DESC, VLR_TOTAL, CODPROMOSCANNTECH) values (%1, %2, 1, 2, 5.5, 1.01, 11, 7)")
                 .arg(i)
                 .arg(i < 3 ? 1 : 2));
    // Positional initialisation: the values follow the declaration order of the filter's fields.
    // The same object is then changed step by step, so agrupado stays on for the bar-code calls.
    TFiltroRelPromocao f{QDate(2024, 6, 1), QDate(2024, 6, 30), false, false, {}};
    auto linhas = RelatorioPromocoesVendas(conexao(), f);
    // Without grouping there is one row per sale line, including the one from sale 2.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].tipopromo, QStringLiteral("Preço fixo"));
    EXPECT_EQ(linhas[0].promocao, QStringLiteral("Levando 3 und PAGA um total de R$ 9,99"));
    f.agrupado = true;
    linhas = RelatorioPromocoesVendas(conexao(), f);
    // Grouping merges the two lines of sale 1, giving 2 + 2 = 4 units in the first row, and leaves
    // sale 2 on its own.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].qtd_item, platform::Currency(4));
    // The bar-code report leaves out the cancelled sale.
    f.porCodigoBarras = true;
    f.codigoBarras = QStringLiteral("7891000100103");
    EXPECT_EQ(RelatorioPromocoesVendas(conexao(), f).size(), 1u);
    f.codigoBarras = QStringLiteral("123");
    // A bar code that matches no product is reported as an exception, not as an empty result.
    EXPECT_THROW(RelatorioPromocoesVendas(conexao(), f), std::runtime_error);
}

TEST_F(DadosPromocoes, ServiceSettingsKeepThePasswordScrambled)
{
    TConfigScannTech c;
    c.url = QStringLiteral("https://api.exemplo.com.br");
    c.usuario = QStringLiteral("loja");
    c.senha = QStringLiteral("s3nh@");
    c.empresa = 77;
    c.loja = 5;
    c.caixa = 2;
    c.envioLote = true;
    GravaConfigScannTech(conexao(), c);
    // Reads the parameter row directly, bypassing LeConfigScannTech, to see the password as
    // stored. The later read must return the original text, so the scrambling has to be
    // reversible.
    const QString guardada =
        valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SCANNTECH_SENHA'"));
    EXPECT_FALSE(guardada.contains(QStringLiteral("s3nh@")));
    const TConfigScannTech lida = LeConfigScannTech(conexao());
    EXPECT_EQ(lida.senha, QStringLiteral("s3nh@"));
    EXPECT_EQ(lida.empresa, 77);
    EXPECT_TRUE(lida.envioLote);
}

} // namespace
