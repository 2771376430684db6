/*
 * Runs the registration of benefit codes against the fixture's database and checks the rows, the
 * reloaded object and the message texts. Objects are built in memory, saved or refused, then
 * changed and deleted through the key that the first save wrote into them. Within a test the steps
 * build on rows saved earlier, so their order matters.
 */
#include "tax_fixture.h"

#include "backoffice/registrations/tax/codigo_beneficio.h"

namespace tavil::test {
namespace {

using backoffice::CodigoBeneficio;

class CodigoBeneficioTest : public TaxRegistrationTest
{
protected:
    static CodigoBeneficio Codigo(const char *codigo, QStringList csts, QStringList cfops)
    {
        CodigoBeneficio b;
        b.codigo = QString::fromLatin1(codigo);
        b.csts = std::move(csts);
        b.cfops = std::move(cfops);
        return b;
    }
};

TEST_F(CodigoBeneficioTest, ColumnsAndCFOPsComeFromTheDatabase)
{
    const QStringList colunas = backoffice::ColunasCSTBeneficio(conexao());
    EXPECT_EQ(colunas.first(), QStringLiteral("CST_00"));
    EXPECT_TRUE(colunas.contains(QStringLiteral("CST_20")));
    const QStringList cfops = backoffice::CFOPsBeneficio(conexao());
    EXPECT_TRUE(cfops.contains(QStringLiteral("5102")));
    EXPECT_FALSE(cfops.contains(QStringLiteral("1102")));
    // The stored text puts a semicolon on both sides of a code, so ;5102; matches whole even at
    // the start of the list. The display form drops the outer semicolons.
    EXPECT_EQ(backoffice::TextoCFOPsBeneficio({"5102", "5405"}), QStringLiteral(";5102;5405;"));
    EXPECT_EQ(backoffice::ExibeCFOPsBeneficio(QStringLiteral(";5102;5405;")), QStringLiteral("5102, 5405"));
}

TEST_F(CodigoBeneficioTest, ACSTTiedToACFOPBelongsToOneCodeOnly)
{
    CodigoBeneficio primeiro = Codigo("sp000001", {"CST_00", "CST_20"}, {"5102", "5405"});
    ASSERT_TRUE(backoffice::GravaCodigoBeneficio(conexao(), primeiro).gravado);
    // The code was given as sp000001 and is stored in capitals. The unmarked CST_40 holds N rather
    // than null, because a null operand would make the whole concatenation null.
    EXPECT_EQ(le(QStringLiteral("select CODIGO || CFOP || CST_20 || CST_40 from TB_COD_BENEFICIO")),
              QStringLiteral("SP000001;5102;5405;SN"));

    // A code without the pair in its first matching row still blocks through a later row.
    CodigoBeneficio semPar = Codigo("SP000000", {"CST_40"}, {"5102"});
    ASSERT_TRUE(backoffice::GravaCodigoBeneficio(conexao(), semPar).gravado);

    // 6102 is free, but 5102 is already taken together with CST_20, so the refusal has to point at
    // the second CFOP in the list.
    CodigoBeneficio segundo = Codigo("SP000002", {"CST_20"}, {"6102", "5102"});
    const auto r = backoffice::GravaCodigoBeneficio(conexao(), segundo);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.cfopFoco, QStringLiteral("5102"));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("O CST 20 já foi cadastrado com o CFOP 5102 no código de benefício SP000001."));

    // CST_20 may appear in several codes as long as the CFOPs differ: it now stands with 6102 here
    // and with 5102 and 5405 in the first code.
    segundo.cfops = {"6102"};
    EXPECT_TRUE(backoffice::GravaCodigoBeneficio(conexao(), segundo).gravado);

    // Changing the first code keeps its own pairs.
    primeiro.codigo = QStringLiteral("SP000009");
    // The id selects the row, so the new code text updates it and the count stays at 3.
    EXPECT_TRUE(backoffice::GravaCodigoBeneficio(conexao(), primeiro).gravado);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_COD_BENEFICIO")), 3);

    const CodigoBeneficio lido = backoffice::CarregaCodigoBeneficio(conexao(), primeiro.id);
    EXPECT_EQ(lido.codigo, QStringLiteral("SP000009"));
    EXPECT_EQ(lido.csts, (QStringList{"CST_00", "CST_20"}));
    EXPECT_EQ(lido.cfops, (QStringList{"5102", "5405"}));

    EXPECT_TRUE(backoffice::ExcluiCodigoBeneficio(conexao(), primeiro.id));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_COD_BENEFICIO")), 2);
}

TEST_F(CodigoBeneficioTest, CodeLengthCSTsAndTwentyCFOPs)
{
    // Holds 5100 to 5120, one more than the limit; mid(0, 20) later cuts it to 5100 to 5119.
    QStringList vinte;
    for (int i = 0; i < 21; ++i)
        vinte << QString::number(5100 + i);
    struct Caso
    {
        const char *codigo;
        QStringList csts, cfops;
        const char *mensagem;
    } casos[] = {
        {"SP00001", {"CST_00"}, {}, "O código do benefício deve ter 8 caracteres."},
        {"SP000001", {}, {}, "Nenhum CST informado."},
        {"SP000001", {"CST_00"}, vinte, "É permitido marcar até 20 CFOPs, verifique."},
        {"SP000001", {"CST_00"}, vinte.mid(0, 20), "Dados gravados com sucesso."},
        {"SP000002", {"CST_00"}, {}, "Dados gravados com sucesso."},
    };
    for (const auto &c : casos) {
        CodigoBeneficio b = Codigo(c.codigo, c.csts, c.cfops);
        backoffice::GravaCodigoBeneficio(conexao(), b);
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(c.mensagem)) << c.codigo;
    }
    // An empty CFOP list is stored as null. The first two cases had no CFOPs either, so a count of
    // 1 also shows that their refusal left no row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_COD_BENEFICIO where CFOP is null")), 1);
}

} // namespace
} // namespace tavil::test
