// The product form's tax-field helpers: applying an indicator, the fiscal-printer notice, the
// manufacturer's CNPJ and the audit of changes after a tax-rule query.
#include "product_fixture.h"

#include "backoffice/registrations/products/product_tax_helpers.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Fixture with one tax indicator, number 7, whose values differ from those the tests put on the
// product. That way a value taken from the indicator can be told from one that was kept.
class ProductTaxHelpersTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // Products let go of their indicators first, so that no row still refers to an indicator
        // when the table is cleared.
        exec(QStringLiteral("update TB_ESTOQUE set ID_TRIBUTACAO = null"));
        exec(QStringLiteral("delete from TB_INDICADOR_TRIBUTACAO"));
        // CST_IPI is null and IPI is 0 on purpose: these are the values that must not overwrite
        // what the product already has.
        exec(QStringLiteral(
            "insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, ID_CTI_CONTRIB, "
            "ID_CTI_N_CONTRIB, CST_NFE, "
            "CST_CFE, CSOSN_NFE, CSOSN_CFE, IPI, CST_IPI, CENQ, EXT_IPI, COFINS, CST_COFINS, PIS, CST_PIS, "
            "MVA, CFOP_PDV, "
            "CFOP_NF, ALIQ_INTERNA, NAT_RECEITA, STATUS) values (7, 'REVENDA ST', 'F01', 'F02', '060', "
            "'060', '500', "
            "'500', 0, null, '999', -1, 7.6, '01', 1.65, '01', 35, '5405', '5405', 18, 101, 'A')"));
    }
};

TEST_F(ProductTaxHelpersTest, IndicatorFillsTheTaxFields)
{
    // The same indicator is applied under both tax regimes; the CSOSN is the only field whose
    // expected value depends on the regime.
    for (bool simples : {false, true}) {
        SCOPED_TRACE(simples ? "Simples Nacional" : "normal regime");
        // A new product in each round, so the values filled in the first round cannot make the
        // second one pass.
        auto c = produtoValido();
        c.atual().csosn = QStringLiteral("102");
        c.atual().cstIpi = QStringLiteral("53");
        c.atual().ipi = Currency(5);
        AplicaIndicadorTributacao(conexao(), c, 7, simples);
        EXPECT_EQ(c.atual().idTributacao, 7);
        EXPECT_EQ(c.estoque.idCti, QStringLiteral("F01"));
        // The contributor rate goes to the main field and the non-contributor rate to the CF-e
        // field.
        EXPECT_EQ(c.estoque.idCtiCfe, QStringLiteral("F02"));
        EXPECT_EQ(c.atual().cst, QStringLiteral("060"));
        // Only Simples Nacional takes the indicator's 500; the normal regime leaves the product's
        // 102 untouched.
        EXPECT_EQ(c.atual().csosn, simples ? QStringLiteral("500") : QStringLiteral("102"));
        EXPECT_EQ(c.atual().cstIpi, QStringLiteral("53")); // none on the indicator
        EXPECT_EQ(c.atual().ipi, Currency(5));             // IPI 0 keeps the value
        EXPECT_EQ(c.atual().cenq, QStringLiteral("999"));
        EXPECT_EQ(c.estoque.cofins, Currency::fromDouble(7.6));
        EXPECT_EQ(c.estoque.pis, Currency::fromDouble(1.65));
        // The indicator stores this code as a number and the product keeps it as text.
        EXPECT_EQ(c.estoque.natReceita, QStringLiteral("101"));
        EXPECT_EQ(c.atual().mva, Currency(35));
        EXPECT_EQ(c.estoque.cfop, QStringLiteral("5405"));
        EXPECT_EQ(c.estoque.aliqInterna, Currency(18));
    }
}

TEST_F(ProductTaxHelpersTest, MissingIndicatorClearsOnlyTheAlwaysTakenValues)
{
    auto c = produtoValido();
    c.estoque.pis = Currency(1);
    c.atual().mva = Currency(10);
    // No indicator 99 exists. PIS and MVA are copied without a test for a value, so they fall to
    // 0, while the CST is replaced only by a filled one and stays.
    AplicaIndicadorTributacao(conexao(), c, 99, false);
    EXPECT_EQ(c.estoque.pis, Currency(0));
    EXPECT_EQ(c.atual().mva, Currency(0));
    EXPECT_EQ(c.atual().cst, QStringLiteral("000"));
}

TEST_F(ProductTaxHelpersTest, FiscalPrinterRatesWarn)
{
    // The result is the text of the notice, and an empty text means there is nothing to warn
    // about, as for F01.
    EXPECT_TRUE(AvisoTaxaImpressoraFiscal(QStringLiteral("T01"))
                    .startsWith(QStringLiteral(
                        "Para que o sistema faça a tributação de acordo com a posição da alíquota")));
    EXPECT_FALSE(AvisoTaxaImpressoraFiscal(QStringLiteral("SNN")).isEmpty());
    EXPECT_TRUE(AvisoTaxaImpressoraFiscal(QStringLiteral("F01")).isEmpty());
}

TEST_F(ProductTaxHelpersTest, ManufacturerCnpj)
{
    QString erro;
    // Input with or without punctuation gives the same formatted number.
    EXPECT_EQ(FormataCnpjFabricante(QStringLiteral("11.222.333/0001-81"), &erro),
              QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(FormataCnpjFabricante(QStringLiteral("11222333000181"), &erro),
              QStringLiteral("11.222.333/0001-81"));
    // Blank input is valid and gives an empty text. This differs from the empty optional in the
    // next check, which means the number was refused.
    EXPECT_EQ(FormataCnpjFabricante(QStringLiteral("  "), &erro), QString());
    // The last check digit is 0 where the valid number has 1. The message is written to the error
    // argument.
    EXPECT_FALSE(FormataCnpjFabricante(QStringLiteral("11222333000180"), &erro));
    EXPECT_EQ(erro, QStringLiteral("CNPJ inválido."));
}

TEST_F(ProductTaxHelpersTest, AfterATaxRuleQueryOnlyTheChangedFieldIsAudited)
{
    auto gravado = produtoValido();
    // The status C says a tax-rule query was made; the audit depends on it, as the N at the end of
    // the test shows.
    gravado.atual().statusImendes = QStringLiteral("C");
    ASSERT_TRUE(GravaProduto(gravado, contexto()).sucesso);
    // The loaded product is kept as the picture before the change, and a separate copy is edited,
    // because the audit compares the two field by field.
    const auto carregado = *CarregaProduto(conexao(), gravado.estoque.idEstoque);
    auto atual = carregado;
    atual.atual().codNcm = QStringLiteral("10063011");
    // Clears whatever the save itself may have logged, so the counts below cover only the audit
    // call.
    exec(QStringLiteral("delete from TB_FUNC_AUDITORIA_SIS"));
    EXPECT_TRUE(
        AuditaAlteracoesIMendes(conexao(), nullptr, carregado, atual, 1, QStringLiteral("2024.1"), true));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")), 1);
    // The entry names the product's identifier, the changed column, and the old and new values.
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("(CI) - %1 - COD_NCM 10063021 -> 10063011").arg(atual.atual().idIdentificador));
    // Without a query nothing is audited.
    atual.atual().statusImendes = QStringLiteral("N");
    EXPECT_FALSE(
        AuditaAlteracoesIMendes(conexao(), nullptr, carregado, atual, 1, QStringLiteral("2024.1"), true));
    // Still the one entry from the first call, although the NCM of the two copies differs as
    // before.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 1);
}

} // namespace
} // namespace tavil::test
