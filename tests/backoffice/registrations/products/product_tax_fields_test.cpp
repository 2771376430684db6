// The product form's tax-field checks and picker lists on the real engine.
#include <gtest/gtest.h>

#include "backoffice/registrations/products/product_tax_fields.h"
#include "product_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Fixture with three rates that differ only in their bases: X01 has none, X02 has only BASE_ICMSFE
// at 100 and X03 only BASE_ISS at 100. The tests tell from these which base decides the list and
// the warning.
class ProductTaxFieldsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_COD_PROD_ANP", "TB_COD_BENEFICIO"});
        // TB_TAXA_UF also holds rates that are not from this fixture, so only these three keys are
        // deleted. Doing it before the inserts as well as at the end keeps an interrupted run from
        // causing duplicate keys.
        exec(QStringLiteral("delete from TB_TAXA_UF where ID_CTI in ('X01', 'X02', 'X03')"));
        exec(QStringLiteral(
            "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ISS) values "
            "('X01', 'SEM BASE', 0, 0, 0)"));
        exec(QStringLiteral(
            "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ISS) values "
            "('X02', 'BASE CFE', 0, 100, 0)"));
        exec(QStringLiteral(
            "insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ISS) values "
            "('X03', 'ISS', 0, 0, 100)"));
    }
    void TearDown() override
    {
        // The rates are removed before the base class takes down what the statement still needs.
        exec(QStringLiteral("delete from TB_TAXA_UF where ID_CTI in ('X01', 'X02', 'X03')"));
        ProductTest::TearDown();
    }
};

TEST_F(ProductTaxFieldsTest, RatesFollowTheItemType)
{
    // The flag selects the item type: false lists the rates for products, true those for services.
    const auto produto = TaxasDoTipo(conexao(), false);
    const auto servico = TaxasDoTipo(conexao(), true);
    // A rate with every base at 0 still belongs to products; of the three, only the one with an
    // ISS base moves to the services list.
    EXPECT_TRUE(TaxaNaLista(produto, QStringLiteral("X01")));
    EXPECT_TRUE(TaxaNaLista(produto, QStringLiteral("X02")));
    EXPECT_FALSE(TaxaNaLista(produto, QStringLiteral("X03")));
    EXPECT_TRUE(TaxaNaLista(servico, QStringLiteral("X03")));
    EXPECT_FALSE(TaxaNaLista(servico, QStringLiteral("X01")));
}

TEST_F(ProductTaxFieldsTest, CstChecksAndTheExemptBaseWarning)
{
    // These checks return an optional message, so an empty result means accepted. A blank CST is
    // accepted too.
    EXPECT_FALSE(ConfereCST(QString()));
    EXPECT_FALSE(ConfereCST(QStringLiteral("000")));
    // 000 passed above, so the leading 0 of 099 and the ending 00 of 900 are both good. Each code
    // fails by its other part, which shows that both parts are checked.
    EXPECT_EQ(ConfereCST(QStringLiteral("099")).value_or(QString()), QStringLiteral("CST inválido."));
    EXPECT_EQ(ConfereCST(QStringLiteral("900")).value_or(QString()), QStringLiteral("CST inválido."));

    const auto taxas = TaxasDoTipo(conexao(), false);
    struct Caso
    {
        QString cst, taxa;
        bool simples, aviso;
    };
    // The warning needs all of these at once: an exempt CST, a chosen rate with some base above 0,
    // and the normal regime. Each row without a warning drops one of them.
    const Caso casos[] = {
        {QStringLiteral("141"), QStringLiteral("X01"), false, false}, // bases all 0
        {QStringLiteral("141"), QStringLiteral("X02"), false, true},  // BASE_ICMSFE 100
        {QStringLiteral("040"), QStringLiteral("X02"), true, false},  // Simples Nacional: no warning
        {QStringLiteral("000"), QStringLiteral("X02"), false, false}, // not exempt
        {QStringLiteral("040"), QString(), false, false},             // no rate chosen
    };
    for (const auto &c : casos) {
        const auto r = ConfereBaseICMS(c.cst, c.taxa, taxas, c.simples);
        EXPECT_EQ(r.has_value(), c.aviso) << c.cst.toStdString() << " " << c.taxa.toStdString();
        // Only the 141 row warns, which is why the expected text can name that CST directly.
        if (r) {
            EXPECT_TRUE(r->startsWith(QStringLiteral("A Base de cálculo do ICMS selecionada na Taxa de "
                                                     "ICMS/ISS para o CST 141 não é compatível.")));
        }
    }
}

TEST_F(ProductTaxFieldsTest, NatureOfRevenueAnpAndPickerLists)
{
    // Either code can enable the field by itself: 06 does so in the first place and 09 in the
    // second. The pair 01 and 99 does not, nor do two blanks.
    EXPECT_TRUE(NaturezaReceitaHabilitada(QStringLiteral("06"), QStringLiteral("01")));
    EXPECT_TRUE(NaturezaReceitaHabilitada(QStringLiteral("01"), QStringLiteral("09")));
    EXPECT_FALSE(NaturezaReceitaHabilitada(QStringLiteral("01"), QStringLiteral("99")));
    EXPECT_FALSE(NaturezaReceitaHabilitada(QString(), QString()));

    // Only the form of the code is checked, without a connection: blank or nine digits pass and
    // eight fail. The table of codes is still empty at this point.
    EXPECT_FALSE(ValidaCodigoANP(QString()));
    EXPECT_FALSE(ValidaCodigoANP(QStringLiteral("210203001")));
    EXPECT_EQ(ValidaCodigoANP(QStringLiteral("21020300")).value_or(QString()),
              QStringLiteral("Campo Código ANP inválido."));

    exec(QStringLiteral("insert into TB_COD_PROD_ANP (CODIGO, PRODUTO) values ('210203001', 'GLP')"));
    exec(QStringLiteral("insert into TB_COD_BENEFICIO (ID_COD_BENEFICIO, CODIGO, DESCRICAO) values "
                        "(1, 'SP800001', 'ISENÇÃO')"));
    // Both pickers read their whole table, so the expected size of 1 relies on the tables emptied
    // in the set-up.
    const auto anp = CodigosANP(conexao());
    ASSERT_EQ(anp.size(), 1u);
    EXPECT_EQ(anp[0].descricao, QStringLiteral("GLP"));
    const auto benef = CodigosBeneficio(conexao());
    ASSERT_EQ(benef.size(), 1u);
    EXPECT_EQ(benef[0].codigo, QStringLiteral("SP800001"));
}

} // namespace
} // namespace tavil::test
