// The printouts of the tax data tools: the products by their state at the tax-rule service and the NCM/NBS
// check against the IBPT rates, read back from the PDFs they write.
#include "backoffice/registrations/taxdata/tax_reports.h"

#include "report_test_support.h"
#include "taxdata_fixture.h"

namespace tavil::test {
namespace {

using backoffice::TFiltroRelIMendes;

// The flags of the filter are positional, so the order of the braces matters: the first gives
// STATUS 'C', the second 'P', the third and fourth 'A' and 'N', and the fifth the products kept
// out by CONSULTAR = 'N'. With no flag set there is no where clause at all. The text is compared
// character by character, including the double blank after "where" and the one at the end.
TEST(CondicaoRelatorioIMendes, JoinsTheChosenStatesDroppingALeadingOr)
{
    struct Caso
    {
        TFiltroRelIMendes filtro;
        QString esperado;
    };
    const Caso casos[] = {
        {{}, QString()},
        {{false, true, false, false, false}, "where  STATUS = 'P' and CONSULTAR <> 'N' "},
        {{true, false, false, false, true}, "where  STATUS = 'C' and CONSULTAR <> 'N'  or CONSULTAR = 'N' "},
        {{false, false, true, true, false},
         "where  STATUS = 'A' and CONSULTAR <> 'N'  or STATUS = 'N' and CONSULTAR <> 'N' "},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(backoffice::CondicaoRelatorioIMendes(c.filtro), c.esperado);
}

class RelatoriosTributosTest : public TaxDataTest
{
protected:
    // The base set-up has to run first: it sets the connection that produto() and exec() use and
    // empties the product tables. Product 4 ends with the same STATUS_IMENDES 'C' as products 1
    // and 2, so only its CONSULTAR_IMENDES = 'N' tells it apart.
    void SetUp() override
    {
        TaxDataTest::SetUp();
        produto(1, "AGUA MINERAL", QString(), "7891000000011");
        produto(2, "REFRIGERANTE");
        produto(3, "SUCO DE UVA");
        produto(4, "BALA AVULSA");
        exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'C', DATA_IMENDES = '2024-03-05' "
             "where ID_IDENTIFICADOR in (1, 2)");
        exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'P' where ID_IDENTIFICADOR = 3");
        exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'C', CONSULTAR_IMENDES = 'N' "
             "where ID_IDENTIFICADOR = 4");
    }
};

TEST_F(RelatoriosTributosTest, ProductsAreGroupedByStateWithTheirCount)
{
    const auto todos = backoffice::ProdutosRelatorioIMendes(conexao(), {});
    // A filter with no state chosen returns all four products, already in group order: 1 and 2,
    // then 3, then 4.
    ASSERT_EQ(todos.size(), 4u);
    EXPECT_EQ(todos[0].descricaoStatus, "Consultado");
    EXPECT_EQ(todos[0].data, "05/03/2024");
    EXPECT_EQ(todos[2].descricaoStatus, "Pendente");
    // kept out of the service: its own group whatever its state
    EXPECT_EQ(todos[3].identificador, 4);
    EXPECT_EQ(todos[3].descricaoStatus, "Não consultar");

    platform::report::Report r;
    testes::relatorios::PreparaBase(r);
    backoffice::MontaRelatorioIMendes(r, todos);
    const QString texto = testes::relatorios::GeraPdf(r, QStringLiteral("taxdata_rel_imendes"));
    EXPECT_TRUE(texto.contains("Cadastro Inteligente")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Status: Consultado")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("7891000000011")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("05/03/2024")) << texto.toStdString();
    // Three groups are printed, of 2, 1 and 1 products, so the total of 2 appears once and the
    // total of 1 twice.
    EXPECT_EQ(texto.count("Total de Registros: 2"), 1) << texto.toStdString();
    EXPECT_EQ(texto.count("Total de Registros: 1"), 2) << texto.toStdString();
    EXPECT_LT(texto.indexOf("Status: Pendente"), texto.indexOf("Status: Não consultar"));

    // only the pending state
    TFiltroRelIMendes pendente;
    pendente.pendente = true;
    const auto pendentes = backoffice::ProdutosRelatorioIMendes(conexao(), pendente);
    ASSERT_EQ(pendentes.size(), 1u);
    EXPECT_EQ(pendentes[0].identificador, 3);
    // consulted ones that the store keeps out of the service are not "Consultado"
    TFiltroRelIMendes consultado;
    consultado.consultado = true;
    // Three rows hold STATUS_IMENDES 'C', but product 4 is left out, which leaves 2.
    EXPECT_EQ(backoffice::ProdutosRelatorioIMendes(conexao(), consultado).size(), 2u);
}

TEST_F(RelatoriosTributosTest, NcmCheckPrintsMissingCodesAcrossBothRateColumns)
{
    // Only product 2 gets an NCM with a rate; product 1 keeps a null NCM, so one row shows rates
    // and the other the message.
    exec("update TB_EST_PRODUTO set COD_NCM = '22021000', EXTIPI = '01' where ID_IDENTIFICADOR = 2");
    exec("insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC, ALIQIMP) values ('22021000', 0, 13.45, "
         "20.5)");
    // The last argument false returns the found product as well as the missing one.
    const auto linhas = backoffice::ConfereNCMIBPT(conexao(), {2, 1}, false);
    ASSERT_EQ(linhas.size(), 2u);
    platform::report::Report r;
    testes::relatorios::PreparaBase(r);
    backoffice::MontaRelatorioConfereNCMIBPT(r, linhas);
    const QString texto = testes::relatorios::GeraPdf(r, QStringLiteral("taxdata_rel_ncm_ibpt"));
    EXPECT_TRUE(texto.contains("Conferência de NCM/NBS - IBPT")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Alíq. Importação")) << texto.toStdString();
    // The stored 13.45 and 20.5 are printed with a decimal comma and no padding, as 13,45 and
    // 20,5.
    EXPECT_TRUE(texto.contains("2 REFRIGERANTE Produto 22021000 01 13,45 20,5 ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1 AGUA MINERAL Produto Não Cadastrado Não encontrada na tabela do IBPT"))
        << texto.toStdString();
    // the browse's order is kept
    EXPECT_LT(texto.indexOf("REFRIGERANTE"), texto.indexOf("AGUA MINERAL"));
}

} // namespace
} // namespace tavil::test
