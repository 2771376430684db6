/*
 * Checks the life of a tax indicator object against the fixture's database: preparing a new one,
 * loading, saving and deleting. The object carries its own key in idTributacao, where 0 means no
 * row; consulta and excluir act on that key, and gravar inserts or updates by it and fills it in
 * after an insert. Failures come back as false, with the reason in mensagemErro.
 */
#include "tax_fixture.h"

#include "backoffice/registrations/tax/indicador_tributacao.h"

namespace tavil::test {
namespace {

using backoffice::TIndicadorTributacao;
using platform::Currency;

class IndicadorTributacaoTest : public TaxRegistrationTest
{
protected:
    // Inserts a row directly, without going through gravar. extIpi stands unquoted in the SQL, so
    // "null" gives a real null and "5" a number. The id fills both places of %1: with 3 the
    // description is Indicador 3.
    static void indicador(int id, const char *status, const char *cstNfe, const char *extIpi)
    {
        exec(QStringLiteral("insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS, CST_NFE, "
                            "EXT_IPI, MVA, PIS) values (%1, 'Indicador %1', '%2', '%3', %4, 40.5, 1.65)")
                 .arg(id)
                 .arg(QString::fromLatin1(status), QString::fromLatin1(cstNfe), QString::fromLatin1(extIpi)));
    }
};

TEST_F(IndicadorTributacaoTest, NovoCopiesTheNewestActiveIndicator)
{
    // With no indicator to copy from, novo falls back to fixed defaults.
    TIndicadorTributacao vazio(conexao());
    vazio.novo();
    EXPECT_EQ(vazio.idTributacao, 0);
    EXPECT_EQ(vazio.descricao, QStringLiteral("Novo Indicador"));
    EXPECT_EQ(vazio.status, QStringLiteral("A"));
    EXPECT_EQ(vazio.CSTNFe, QString());
    EXPECT_EQ(vazio.EXTIPI, -1);
    EXPECT_EQ(vazio.MVA, Currency(0));

    indicador(3, "A", "000", "null");
    // Key 7 is newer but inactive, so novo has to copy from key 3. A CSTNFe of 060 or an EXTIPI of
    // 5 would show that the wrong row was taken.
    indicador(7, "I", "060", "5");
    TIndicadorTributacao novo(conexao());
    novo.novo();
    // The copy must not take over the key, or saving it would overwrite indicator 3.
    EXPECT_EQ(novo.idTributacao, 0);
    EXPECT_EQ(novo.descricao, QStringLiteral("Novo Indicador"));
    EXPECT_EQ(novo.CSTNFe, QStringLiteral("000"));
    EXPECT_EQ(novo.EXTIPI, -1); // a NULL EXT_IPI reads -1
    // Raw values count ten-thousandths, so 40.5 is 405000.
    EXPECT_EQ(novo.MVA, Currency::fromRaw(405000));
    // Percentages such as PIS are held as text with a decimal comma, although the column stores
    // 1.65.
    EXPECT_EQ(novo.PIS, QStringLiteral("1,65"));
}

TEST_F(IndicadorTributacaoTest, ConsultaOfAKeyWithoutRowLeavesEverythingUnset)
{
    indicador(3, "A", "000", "5");
    TIndicadorTributacao it(conexao());
    // consulta takes no argument: the key is set on the object first, and the other fields are
    // then filled from that row.
    it.idTributacao = 3;
    it.consulta();
    ASSERT_EQ(it.CSTNFe, QStringLiteral("000"));
    // a key deleted meanwhile: nothing of the earlier indicator stays, not even its key
    it.idTributacao = 4;
    // The object still holds the values of indicator 3 at this point, so this call has to clear
    // them and not merely find nothing.
    it.consulta();
    EXPECT_EQ(it.idTributacao, 0);
    EXPECT_EQ(it.descricao, QString());
    EXPECT_EQ(it.CSTNFe, QString());
    EXPECT_EQ(it.EXTIPI, -1);
    EXPECT_EQ(it.MVA, Currency(0));
    EXPECT_EQ(it.PIS, QString());
}

TEST_F(IndicadorTributacaoTest, GravarRefusesInOrder)
{
    // The refused cases break one rule apiece. A CENQ of one space counts as missing. In the
    // accepted cases, an IPI of 0,00 and a benefit code of spaces count as not given, and the
    // lengths 8 and 10 are both allowed, while the refused codes have 7 characters.
    struct Caso
    {
        const char *descricao, *cstIpi, *cenq, *ipi, *cofins, *cstCofins, *pis, *cstPis, *benefNFe, *benefCFe;
        const char *mensagem;
    } casos[] = {
        {"", "", "", "", "", "", "", "", "", "", "Informe o campo Descrição."},
        {"X", "50", " ", "", "", "", "", "", "", "",
         "Foi informado o campo CST IPI.\rInforme também o CENQ."},
        {"X", "", "", "5", "", "", "", "", "", "",
         "Foi informado um percentual de IPI.\rInforme também o CST_IPI."},
        {"X", "", "", "", "7,6", "", "", "", "", "",
         "O Campo COFINS foi informado.\rInforme também o CST COFINS."},
        {"X", "", "", "", "", "", "1,65", "", "", "",
         "O Campo PIS foi informado.\rInforme também o CST PIS."},
        {"X", "", "", "", "", "", "", "", "SP12345", "",
         "Informe o código do beneficiário NFe entre 8 e 10 caracteres."},
        {"X", "", "", "", "", "", "", "", "", "RJ12345",
         "Informe o código do beneficiário CFe entre 8 e 10 caracteres."},
        {"X", "", "", "0,00", "", "", "", "", "   ", "", ""},
        {"X", "50", "999", "5", "7,6", "01", "1,65", "01", "SP123456", "RJ12345678", ""},
    };
    for (const auto &c : casos) {
        TIndicadorTributacao it(conexao());
        it.descricao = QString::fromUtf8(c.descricao);
        it.CSTIPI = QString::fromUtf8(c.cstIpi);
        it.CENQ = QString::fromUtf8(c.cenq);
        it.IPI = QString::fromUtf8(c.ipi);
        it.COFINS = QString::fromUtf8(c.cofins);
        it.CSTCOFINS = QString::fromUtf8(c.cstCofins);
        it.PIS = QString::fromUtf8(c.pis);
        it.CSTPIS = QString::fromUtf8(c.cstPis);
        it.CodBeneficioNFe = QString::fromUtf8(c.benefNFe);
        it.CodBeneficioCFe = QString::fromUtf8(c.benefCFe);
        // An empty expected message stands for success, so one table covers both results, and
        // mensagemErro has to be empty after a successful save.
        const bool esperado = QString::fromUtf8(c.mensagem).isEmpty();
        EXPECT_EQ(it.gravar(), esperado) << c.mensagem;
        EXPECT_EQ(it.mensagemErro, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(IndicadorTributacaoTest, GravarStoresUnsetValuesAsTheReadersExpect)
{
    TIndicadorTributacao it(conexao());
    it.novo();
    // The apostrophe has to survive the save; it would end a literal if the text were placed in
    // the SQL unescaped.
    it.descricao = QStringLiteral("Substituição d'água");
    it.EXTIPI = -1;
    it.idMotivoDeso = 0;
    it.NatReceita = QStringLiteral("  ");
    it.PIS = QStringLiteral("1,65");
    it.CSTPIS = QStringLiteral("01");
    ASSERT_TRUE(it.gravar()) << it.mensagemErro.toStdString();
    ASSERT_GT(it.idTributacao, 0); // a key from the generator
    const QString id = QString::number(it.idTributacao);
    // An unset EXT_IPI is written as -1 and not as null, though consulta reads both as -1.
    EXPECT_EQ(le(QStringLiteral("select EXT_IPI from TB_INDICADOR_TRIBUTACAO where ID_TRIBUTACAO = ") + id),
              QStringLiteral("-1"));
    // Other unset values become null: the reason key 0, the blank NatReceita and the empty CSTNFe.
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_INDICADOR_TRIBUTACAO where ID_MOTIVO_DESO is null and "
                             "NAT_RECEITA is null and CST_NFE is null and ID_TRIBUTACAO = ") +
              id),
        1);

    TIndicadorTributacao lido(conexao());
    lido.idTributacao = it.idTributacao;
    lido.consulta();
    EXPECT_EQ(lido.descricao, QStringLiteral("Substituição d'água"));
    // The null written for the reason key reads back as 0, so saving and loading leave the object
    // unchanged.
    EXPECT_EQ(lido.idMotivoDeso, 0);
    EXPECT_EQ(lido.EXTIPI, -1);
    EXPECT_EQ(lido.PIS, QStringLiteral("1,65"));

    lido.NatReceita = QStringLiteral("12");
    lido.idMotivoDeso = 9;
    // With a key already set, gravar updates. The query below has no condition and relies on the
    // table still holding a single row.
    ASSERT_TRUE(lido.gravar());
    EXPECT_EQ(lido.idTributacao, it.idTributacao); // the same row
    EXPECT_EQ(le(QStringLiteral("select NAT_RECEITA || '/' || ID_MOTIVO_DESO from TB_INDICADOR_TRIBUTACAO")),
              QStringLiteral("12/9"));
}

TEST_F(IndicadorTributacaoTest, ExcluirRefusesKeyZeroAndAnIndicatorInUse)
{
    // A new object has key 0, so excluir refuses before there is a row to delete.
    TIndicadorTributacao nenhum(conexao());
    EXPECT_FALSE(nenhum.excluir());
    EXPECT_EQ(nenhum.mensagemErro, QStringLiteral("Nenhum ID informado"));

    indicador(3, "A", "000", "null");
    // A product that refers to indicator 3 blocks its deletion, and the count below confirms that
    // the row is still there.
    exec(QStringLiteral(
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TRIBUTACAO) values (1, 'Arroz', 3)"));
    TIndicadorTributacao usado(conexao());
    usado.idTributacao = 3;
    EXPECT_FALSE(usado.excluir());
    EXPECT_EQ(usado.mensagemErro, QString::fromUtf8(backoffice::kIndicadorEmUso));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_INDICADOR_TRIBUTACAO")), 1);

    // Once the product is gone, the same key can be deleted, so the reference was the one
    // obstacle.
    exec(QStringLiteral("delete from TB_ESTOQUE"));
    TIndicadorTributacao livre(conexao());
    livre.idTributacao = 3;
    EXPECT_TRUE(livre.excluir());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_INDICADOR_TRIBUTACAO")), 0);
}

} // namespace
} // namespace tavil::test
