/*
 * Checks the ICMS rates per state: saving and reading them back, validation, deletion and the
 * lists offered by the tax windows. The tests start from Taxa018(), save it with GravaTaxa() and
 * look at TB_TAXA_UF and its three child tables, which hold the per-state bases, ST bases and
 * CSTs. Those child rows depend on bcPorUf and, for the CST, on the flag passed to GravaTaxa(), so
 * several cases save twice and check what the second save removes.
 */
#include "tax_fixture.h"

#include <algorithm>

#include "backoffice/registrations/tax/tabelas_fiscais.h"
#include "backoffice/registrations/tax/taxa_uf.h"

namespace tavil::test {
namespace {

using backoffice::TaxaUF;
using platform::Currency;

class TaxaUFTest : public TaxRegistrationTest
{
protected:
    // Rate "018": 18 % in SP, base 100 %, a per-state base for SP and a CST for RJ.
    static TaxaUF Taxa018()
    {
        // Starts from NovaTaxa() for its defaults, among them a deferral of 0, without which
        // ValidaTaxa() would refuse the rate.
        TaxaUF t = backoffice::NovaTaxa();
        t.idCti = QStringLiteral("018");
        t.descricao = QStringLiteral("ICMS 18% d'água");
        t.baseIcms = Currency(100);
        t.aliquota.insert(QStringLiteral("SP"), Currency(18));
        // This switch decides whether the maps below are stored; with it off, a save removes the
        // child rows even if the maps are filled.
        t.bcPorUf = true;
        // Currency keeps four decimals in an integer: 612000 / 10000 = 61.2. The raw value states
        // the fraction exactly.
        t.bc.insert(QStringLiteral("SP"), Currency::fromRaw(612000)); // 61,2
        t.cst.insert(QStringLiteral("RJ"), QStringLiteral("020"));
        return t;
    }
};

TEST_F(TaxaUFTest, RateWithPerStateValuesReopensTheSameAndUntickingRemovesThem)
{
    backoffice::GravaTaxa(conexao(), Taxa018(), true);

    auto lida = backoffice::CarregaTaxa(conexao(), QStringLiteral("018"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->descricao, QStringLiteral("ICMS 18% d'água"));
    EXPECT_EQ(lida->baseIcms, Currency(100));
    EXPECT_EQ(lida->aliquota.value(QStringLiteral("SP")), Currency(18));
    // A state without a rate reads back as an empty optional, not as 0, so "no rate" and "rate of
    // zero" stay distinct.
    EXPECT_FALSE(lida->aliquota.value(QStringLiteral("RJ")).has_value());
    EXPECT_TRUE(lida->bcPorUf);
    EXPECT_EQ(lida->bc.value(QStringLiteral("SP")), Currency::fromRaw(612000));
    EXPECT_EQ(lida->cst.value(QStringLiteral("RJ")), QStringLiteral("020"));
    EXPECT_EQ(lida->porDif, Currency(0));
    EXPECT_EQ(lida->iss, Currency(0)); // an empty ISS is written as 0

    // The maps of lida are still filled; clearing the flag alone must be enough to empty the three
    // child tables.
    lida->bcPorUf = false;
    backoffice::GravaTaxa(conexao(), *lida, true);
    for (const char *tabela : {"TB_TAXA_UF_BC", "TB_TAXA_UF_BC_ST", "TB_TAXA_UF_CST"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))), 0)
            << tabela;
    EXPECT_EQ(le(QStringLiteral("select BC_POR_UF from TB_TAXA_UF where ID_CTI = '018'")),
              QStringLiteral("N"));
}

TEST_F(TaxaUFTest, SimplesNacionalKeepsNoCSTRow)
{
    // EMITENTE_CRT "1" puts the issuer in the Simples Nacional, for which TaxaControlaCSTPorUF()
    // gives false.
    exec(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(1, 'EMITENTE_CRT', '1', 0)"));
    EXPECT_FALSE(backoffice::TaxaControlaCSTPorUF(conexao()));
    // The first save passes true and writes the CST row, so that the second, passing false, has
    // one to remove. The base row is still counted once, so saving again does not duplicate it.
    backoffice::GravaTaxa(conexao(), Taxa018(), true);
    backoffice::GravaTaxa(conexao(), Taxa018(), backoffice::TaxaControlaCSTPorUF(conexao()));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF_CST")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF_BC")), 1);
}

TEST_F(TaxaUFTest, SecondCodeIsRefusedAndTheOwnCodeAccepted)
{
    backoffice::GravaTaxa(conexao(), Taxa018(), true);
    // The last argument is the code the rate had when it was opened. Empty means a new rate, so
    // "018" is taken; the same code means the rate itself, which may keep it.
    EXPECT_TRUE(backoffice::TaxaJaCadastrada(conexao(), QStringLiteral("018"), QString()));
    EXPECT_FALSE(backoffice::TaxaJaCadastrada(conexao(), QStringLiteral("018"), QStringLiteral("018")));
    // The apostrophe would end a string literal if the code were pasted into the SQL; here it must
    // simply match no rate.
    EXPECT_FALSE(backoffice::TaxaJaCadastrada(conexao(), QStringLiteral("0'1"), QString()));
    EXPECT_STREQ(backoffice::kTaxaJaCadastrada, "Esta taxa já foi cadastrada.");
}

TEST_F(TaxaUFTest, RequiredFieldsAndPerStateCSTs)
{
    struct Caso
    {
        // The first three cases each lack one required field. The last one is complete and expects
        // an empty message, which is how ValidaTaxa() reports success.
        const char *codigo, *descricao;
        bool diferimento;
        const char *mensagem;
    } casos[] = {
        {" ", "ICMS", true, "Campo Taxa deve ser preenchido."},
        {"018", "  ", true, "Campo Descrição deve ser preenchido."},
        {"018", "ICMS", false, "Campo % Diferimento deve ser preenchido."},
        {"018", "ICMS", true, ""},
    };
    for (const auto &c : casos) {
        TaxaUF t = backoffice::NovaTaxa();
        t.idCti = QString::fromUtf8(c.codigo);
        t.descricao = QString::fromUtf8(c.descricao);
        // NovaTaxa() fills the deferral, so it has to be emptied to count as missing; a value of 0
        // is accepted.
        if (!c.diferimento)
            t.porDif.reset();
        EXPECT_EQ(backoffice::ValidaTaxa(t), QString::fromUtf8(c.mensagem)) << c.codigo << c.descricao;
    }

    TaxaUF t = Taxa018();
    EXPECT_EQ(backoffice::ValidaCSTPorUF(conexao(), t), QString());
    // Taxa018() passes with "020" for RJ, so the refusal comes from the "099" added for SP, and
    // the message names both the code and the state.
    t.cst.insert(QStringLiteral("SP"), QStringLiteral("099"));
    EXPECT_EQ(backoffice::ValidaCSTPorUF(conexao(), t),
              QStringLiteral("O CST \"099\" informado para a UF \"SP\" é inválido. Verifique!"));
}

TEST_F(TaxaUFTest, RateInUseIsKeptAndUnusedRateLeavesNoChildRows)
{
    backoffice::GravaTaxa(conexao(), Taxa018(), true);
    exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_CTI) values (1, 'Arroz', '018')"));
    EXPECT_FALSE(backoffice::ExcluiTaxa(conexao(), QStringLiteral("018")));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: ESTOQUE."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF")), 1);

    // The product is removed before the nature is added, so that the second refusal can come only
    // from the nature.
    exec(QStringLiteral("delete from TB_ESTOQUE"));
    exec(QStringLiteral(
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, ID_CTI) values (1, 'VENDA', '018')"));
    EXPECT_FALSE(backoffice::ExcluiTaxa(conexao(), QStringLiteral("018")));
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("na tabela: Naturezas.")));

    exec(QStringLiteral("delete from TB_NAT_OPERACAO"));
    EXPECT_TRUE(backoffice::ExcluiTaxa(conexao(), QStringLiteral("018")));
    // The child tables are counted too: deleting the rate must not leave behind the SP base and
    // the RJ CST saved above.
    for (const char *tabela : {"TB_TAXA_UF", "TB_TAXA_UF_BC", "TB_TAXA_UF_BC_ST", "TB_TAXA_UF_CST"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))), 0)
            << tabela;
}

// The rate lists of the tax windows: every rate by code or by description (last first), the ICMS list
// without the rates of an ISS base; the exit CFOPs of the state (5) or of any state (5, 6).
TEST_F(TaxaUFTest, RateAndCFOPListsOfTheTaxWindows)
{
    // Sets the ISS base to 0 explicitly, since the ICMS list leaves out rates that have one, as
    // the second rate does with 100.
    TaxaUF icms = Taxa018();
    icms.baseIss = Currency(0);
    backoffice::GravaTaxa(conexao(), icms, true);
    TaxaUF iss = backoffice::NovaTaxa();
    iss.idCti = QStringLiteral("ISS");
    iss.descricao = QStringLiteral("ISS 5%");
    iss.baseIss = Currency(100);
    iss.iss = Currency(5);
    backoffice::GravaTaxa(conexao(), iss, true);
    const backoffice::TTabelasFiscais tabelas(conexao());
    // Keeps the order of the list, so the comparisons below check the sorting as well as the
    // content.
    const auto codigos = [&](backoffice::TTabelaFiscal t) {
        QStringList r;
        for (const auto &linha : tabelas.Lista(t))
            r << linha.codigo;
        return r;
    };
    EXPECT_EQ(codigos(backoffice::TTabelaFiscal::TaxasUF),
              (QStringList{QStringLiteral("018"), QStringLiteral("ISS")}));
    EXPECT_EQ(codigos(backoffice::TTabelaFiscal::TaxasUFPorDescricao),
              (QStringList{QStringLiteral("ISS"), QStringLiteral("018")}));
    EXPECT_EQ(codigos(backoffice::TTabelaFiscal::TaxasICMS), QStringList{QStringLiteral("018")});
    EXPECT_EQ(tabelas.Lista(backoffice::TTabelaFiscal::TaxasICMS).value(0).descricao,
              QStringLiteral("ICMS 18% d'água"));

    const QStringList estaduais = codigos(backoffice::TTabelaFiscal::CFOPsSaidaEstadual);
    const QStringList saidas = codigos(backoffice::TTabelaFiscal::CFOPsSaida);
    // all_of is true for an empty range, so an empty list would pass the next check unnoticed.
    ASSERT_FALSE(estaduais.isEmpty());
    EXPECT_TRUE(
        std::all_of(estaduais.begin(), estaduais.end(), [](const QString &c) { return c.startsWith(u'5'); }));
    EXPECT_TRUE(std::all_of(saidas.begin(), saidas.end(),
                            [](const QString &c) { return c.startsWith(u'5') || c.startsWith(u'6'); }));
    // Without at least one code of group 6 the list would be no wider than the in-state one, and
    // the check above would still pass.
    EXPECT_TRUE(
        std::any_of(saidas.begin(), saidas.end(), [](const QString &c) { return c.startsWith(u'6'); }));
    // The full list also holds codes outside groups 5 and 6, so it must be longer.
    EXPECT_GT(codigos(backoffice::TTabelaFiscal::CFOPs).size(), saidas.size());
}

} // namespace
} // namespace tavil::test
