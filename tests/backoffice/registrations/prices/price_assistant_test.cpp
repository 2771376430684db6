/*
 * Tests the sale price assistant from its defaults to the saved result. PadroesAssistente gathers
 * the percentages, CustoAssistente picks the cost, CalculaPrecoVenda works out the price and
 * ExplicacaoAssistente writes the same calculation as text. AplicaAssistente finally stores the
 * percentages. Impossible input, such as a missing cost or percentages that use up the whole
 * price, is reported by std::runtime_error.
 */
#include <stdexcept>

#include "backoffice/registrations/prices/price_assistant.h"
#include "prices_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
using test::C;

namespace {

class AssistentePreco : public test::PricesTest
{
protected:
    // The outgoing percentages add up to 18 + 10 + 5 + 2 + 15 = 50. The 12 of icmsEntrada is not
    // part of that sum; it is a credit taken from the cost.
    static TEntradasAssistente exemplo()
    {
        TEntradasAssistente e;
        e.icmsEntrada = C("12");
        e.icmsSaida = C("18");
        e.custoOperacional = C("10");
        e.outrosImpostos = C("5");
        e.comissao = C("2");
        e.lucroDesejado = C("15");
        return e;
    }
};

TEST_F(AssistentePreco, WorkedExample)
{
    // On a cost of 100 the credit is 12 and the divisor is (100 - 50) / 100 = 0.5, so the price is
    // (100 - 12) / 0.5 = 176 and the gross profit 176 - 100 = 76. The parts are shares of the
    // price: 18% gives 31.68 and 15% gives 26.40.
    const TResultadoAssistente r = CalculaPrecoVenda(C("100"), exemplo());
    EXPECT_EQ(r.ctv, C("50"));
    EXPECT_EQ(r.creditoIcms, C("12"));
    EXPECT_EQ(r.mkd, C("0,5"));
    EXPECT_EQ(r.precoVenda, C("176"));
    EXPECT_EQ(r.lucroBruto, C("76"));
    EXPECT_EQ(r.parcelas[0], C("31,68"));
    EXPECT_EQ(r.parcelas[4], C("26,4"));
    const QStringList linhas = ExplicacaoAssistente(C("100"), exemplo(), r);
    // value() returns an empty string for an index past the end, so a shorter explanation fails
    // the comparison instead of crashing. The blank at the end of the expected text belongs to it.
    EXPECT_EQ(linhas.value(4), QStringLiteral("CTV = 18% + 10% + 5% + 2% + 15% "));
    EXPECT_EQ(linhas.value(8), QStringLiteral("MKD = (100% - 50,00%) / 100"));
    EXPECT_EQ(linhas.value(12), QStringLiteral("PV = (R$ 100,00 - R$ 12,00) / 0,5000"));
    EXPECT_EQ(linhas.value(13), QStringLiteral("PV = R$ 176,00"));
}

TEST_F(AssistentePreco, CostOfHundredPercentIsRefused)
{
    TEntradasAssistente e = exemplo();
    // The other percentages add up to 35, so 65 brings the total to exactly 100 and the divisor to
    // zero.
    e.lucroDesejado = C("65");
    try {
        CalculaPrecoVenda(C("100"), e);
        FAIL() << "no exception";
    } catch (const std::runtime_error &erro) {
        EXPECT_EQ(QString::fromStdString(erro.what()),
                  QStringLiteral(
                      "A soma do Custo Total da Venda não pode exceder 100% do custo do preço de venda."));
    }
    // At 99.99 the divisor is 0.0001, which is tiny but still usable, so the limit itself is the
    // first refused value.
    e.lucroDesejado = C("64,99");
    EXPECT_NO_THROW(CalculaPrecoVenda(C("100"), e));
}

TEST_F(AssistentePreco, DefaultsFromTheProductAndTheParameters)
{
    produto(1, QStringLiteral("10"));
    // With no commission on the product, the default comes from the employees' rows. Of 3 and 4.5
    // the expected result is the larger.
    exec(QStringLiteral("update TB_ESTOQUE set POR_COMISSAO = null, MARGEM_PV = 22 where ID_ESTOQUE = 1"));
    exec(QStringLiteral(
        "insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) values (1, 1, 3)"));
    exec(QStringLiteral(
        "insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) values (1, 2, 4.5)"));
    exec(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(1, 'CUSTO_OPERACIONAL_PERCENTUAL', '7,5', 0)"));
    // Parameter contents are free text. One that is not a number must count as zero and not raise
    // an error.
    exec(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(2, 'OUTROS_IMPOSTOS_PERCENTUAL', 'abc', 0)"));
    Currency margem;
    // The product's margin is returned twice, as the desired profit and through the pointer.
    const TEntradasAssistente e = PadroesAssistente(conexao(), 1, false, &margem);
    EXPECT_EQ(e.comissao, C("4,5"));
    EXPECT_EQ(e.lucroDesejado, C("22"));
    EXPECT_EQ(margem, C("22"));
    EXPECT_EQ(e.custoOperacional, C("7,5"));
    EXPECT_EQ(e.outrosImpostos, Currency());
    EXPECT_EQ(e.icmsEntrada, Currency()); // outside the Simples Nacional
}

TEST_F(AssistentePreco, CostFromTheComposition)
{
    produto(1, QStringLiteral("10"));
    produto(2, QStringLiteral("1"), QStringLiteral("2.5"));
    produto(3, QStringLiteral("1"), QStringLiteral("1"));
    // With no purchase value and no composition there is nothing to take a cost from, so the call
    // throws.
    EXPECT_THROW(CustoAssistente(conexao(), 1, Currency()), std::runtime_error);
    exec(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR) values (1, 1)"));
    exec(QStringLiteral(
        "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (1, 2, 2)"));
    exec(QStringLiteral(
        "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (1, 3, 3)"));
    // Two units at 2.50 plus three at 1.00 give 8.
    const TCustoAssistente c = CustoAssistente(conexao(), 1, Currency());
    EXPECT_EQ(c.custo, C("8"));
    EXPECT_EQ(c.rotulo2, QStringLiteral("considerando a composição"));
    // A purchase value above zero takes priority over the composition, which still exists here.
    EXPECT_EQ(CustoAssistente(conexao(), 1, C("3")).rotulo1, QStringLiteral("Valor pago na última compra"));
}

TEST_F(AssistentePreco, ApplyChangesOnlyThePricedProductsProfit)
{
    produto(1, QStringLiteral("10"));
    produto(2, QStringLiteral("10"));
    exec(QStringLiteral("update TB_ESTOQUE set MARGEM_PV = 10"));
    TEntradasAssistente e = exemplo();
    // The last argument is the profit before the change. It is 10 against 15 in the entries, so
    // the margin of product 1 is written.
    AplicaAssistente(conexao(), 1, e, C("10"));
    EXPECT_EQ(valor(QStringLiteral("select MARGEM_PV from TB_ESTOQUE where ID_ESTOQUE = 1")),
              QStringLiteral("15"));
    EXPECT_EQ(valor(QStringLiteral("select MARGEM_PV from TB_ESTOQUE where ID_ESTOQUE = 2")),
              QStringLiteral("10"));
    EXPECT_EQ(valor(QStringLiteral(
                  "select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'CUSTO_OPERACIONAL_PERCENTUAL'")),
              QStringLiteral("10"));
    // Unchanged profit: MARGEM_PV is not written.
    exec(QStringLiteral("update TB_ESTOQUE set MARGEM_PV = 33 where ID_ESTOQUE = 1"));
    // Passing the same profit as before leaves the margin alone, so the 33 set directly in the
    // table survives.
    AplicaAssistente(conexao(), 1, e, e.lucroDesejado);
    EXPECT_EQ(valor(QStringLiteral("select MARGEM_PV from TB_ESTOQUE where ID_ESTOQUE = 1")),
              QStringLiteral("33"));
}

} // namespace
