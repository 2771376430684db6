/*
 * Runs TAlteracaoEmMassa against the test database: Carrega loads one row per id, Aplica changes a
 * chosen field of the rows in memory, and Gravar checks them and writes them. The tests then read
 * the tables back through le, and the messages shown to the user through hook. Several of them
 * pair a row that must change with one that must not, so both the effect and its limits are seen.
 * The last test needs no database and checks the list of fields on offer.
 */
#include "backoffice/registrations/products/product_catalogues.h"
#include "backoffice/registrations/taxdata/mass_change.h"
#include "taxdata_fixture.h"

namespace tavil::test {
namespace {

using backoffice::TAlteracaoEmMassa;
using backoffice::TEscolhaMassa;

// Empties the indicator table on top of the common set-up, because indicador inserts under the
// fixed id 5 and a row left by an earlier test would clash with it.
class AlteracaoEmMassaTest : public TaxDataTest
{
protected:
    void SetUp() override
    {
        TaxDataTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_INDICADOR_TRIBUTACAO"});
    }

    // QString::arg fills both places of %1, so the same CST goes to CST_NFE and CST_CFE. The
    // returned id, as text, is the key a TEscolhaMassa needs to pick this indicator.
    static int indicador(const QString &cst, const QString &indEscala)
    {
        exec(QStringLiteral("insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS, CST_NFE, "
                            "CST_CFE, CST_PIS, PIS, IND_ESCALA) values (5, 'Bebidas', 'A', '%1', '%1', '01', "
                            "'1.65', '%2')")
                 .arg(cst, indEscala));
        return 5;
    }
};

TEST_F(AlteracaoEmMassaTest, AnIndicatorOnThreeProductsIsSavedInOneTransactionWithOneAuditRow)
{
    produto(1, "Um", "000");
    produto(2, "Dois", "000");
    produto(3, "Tres", "000");
    // Product 4 is not passed to Carrega, so it shows that saving stays within the loaded rows.
    produto(4, "Fora do filtro", "000");
    // An empty scale indicator keeps the manufacturer CNPJ rule out of this test; the next test
    // passes "N" to bring it in.
    const int id = indicador("060", "");
    TAlteracaoEmMassa m(conexao());
    m.Carrega({1, 2, 3});
    ASSERT_EQ(m.linhas.size(), 3u);
    // The yes has to be queued before the calls, since the hook answers a question at the moment
    // it is asked.
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(
        m.Aplica("Indicador de Tributação", QString(), TEscolhaMassa{QString::number(id), "Bebidas", {}}));
    ASSERT_TRUE(m.Gravar(3, "1.0.0"));

    // One indicator reaches two tables: CST and its own id go to TB_EST_PRODUTO, CST_PIS and PIS
    // to TB_ESTOQUE. list() joins the matching ids with commas, so a fourth changed product would
    // show in the text.
    EXPECT_EQ(le("select list(ID_IDENTIFICADOR) from TB_EST_PRODUTO where CST = '060' and ID_TRIBUTACAO = 5"),
              "1,2,3");
    EXPECT_EQ(le("select CST from TB_EST_PRODUTO where ID_IDENTIFICADOR = 4"), "000");
    EXPECT_EQ(le("select count(*) from TB_ESTOQUE where CST_PIS = '01' and PIS = 1.65"), "3");
    EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS"), "1");
    EXPECT_EQ(le("select DESCRICAO from TB_FUNC_AUDITORIA_SIS"), "Rotina de replicação de dados executada");
    EXPECT_EQ(hook->texts().last(), "Dados gravados com sucesso.");
}

// Aplica accepts the indicator, and the refusal comes from Gravar: IND_ESCALA "N" asks for a
// manufacturer CNPJ, which product 1 lacks. Neither the product nor the audit table may be
// written.
TEST_F(AlteracaoEmMassaTest, ARowReachedThroughAnIndicatorIsCheckedToo)
{
    produto(1, "Um", "000");
    const int id = indicador("060", "N");
    TAlteracaoEmMassa m(conexao());
    m.Carrega({1});
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(
        m.Aplica("Indicador de Tributação", QString(), TEscolhaMassa{QString::number(id), "Bebidas", {}}));
    EXPECT_FALSE(m.Gravar(3, "1.0.0"));
    EXPECT_EQ(hook->texts().last(),
              "Para produtos com indicador de escala não relevante, informe o CNPJ do fabricante.");
    EXPECT_EQ(le("select CST from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1"), "000");
    EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS"), "0");
}

TEST_F(AlteracaoEmMassaTest, AnErrorAtTheFortiethProductLeavesTheThirtyNineBeforeItUnchanged)
{
    produtos(1, 45);
    exec("update TB_EST_PRODUTO set COD_NCM = '11111111'");
    exec("create exception E_TESTE_MASSA 'produto 40 recusado'");
    // The test on the new NCM lets other updates of product 40 through, so the trigger fires for
    // the mass change alone.
    exec("create trigger TB_EST_PRODUTO_TESTE_MASSA for TB_EST_PRODUTO before update as begin "
         "if (new.ID_IDENTIFICADOR = 40 and new.COD_NCM = '22021000') then exception E_TESTE_MASSA; end");
    QList<int> ids;
    for (int i = 1; i <= 45; ++i)
        ids << i;
    TAlteracaoEmMassa m(conexao());
    m.Carrega(ids);
    ASSERT_TRUE(m.Aplica("NCM", "22021000"));
    // The result is held so that the trigger and the exception are gone before anything is
    // checked. The trigger goes first, as Firebird refuses to drop an exception that a trigger
    // still uses.
    const bool ok = m.Gravar(3, "1.0.0");
    exec("drop trigger TB_EST_PRODUTO_TESTE_MASSA");
    exec("drop exception E_TESTE_MASSA");
    EXPECT_FALSE(ok);
    // All 45 products must still hold the old NCM, which shows that the updates made before the
    // failure were rolled back.
    EXPECT_EQ(le("select count(*) from TB_EST_PRODUTO where COD_NCM = '11111111'"), "45");
    EXPECT_EQ(hook->texts().last(), "Não foi possível gravar os dados.");
    EXPECT_EQ(le("select count(*) from TB_FUNC_AUDITORIA_SIS"), "0");
}

TEST_F(AlteracaoEmMassaTest, ApplyChecksAndRules)
{
    produto(1, "Um");
    produto(2, "Dois");
    exec("update TB_EST_PRODUTO set VLR_IPI = 2 where ID_IDENTIFICADOR = 1");
    // Id 3 is a service, with item type 9 and no row in TB_EST_PRODUTO. It ends up as linhas[2],
    // behind the two products.
    exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) values (3, 'Servico', 9, 'A')");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (3, 3)");
    TAlteracaoEmMassa m(conexao());
    m.Carrega({1, 2, 3});

    struct Caso
    {
        QString campo, texto, mensagem;
    };
    // Each text breaks the rule of its field: seven digits for an NCM of eight, six for a CEST of
    // seven, an 11-digit number where a CNPJ has 14, five characters for a benefit code of at
    // least eight.
    const std::vector<Caso> recusados = {
        {"NCM", "1234567", "NCM deve possuir 8 dígitos ou \"00\" se não for um produto."},
        {"CEST", "123456", "CEST deve possuir 7 dígitos."},
        {"% PIS", "-1", "Este campo não pode aceitar valor negativo."},
        {"CNPJ Fabricante Escala Não Relevante", "52998224725", "CNPJ inválido."},
        {"Código do Benefício", "SP123", "Código do benefício deve possuir entre 8 e 10 caracteres"},
        {"Tipo de item", "", "O campo tipo de item é obrigatório, informe um valor."},
    };
    for (const Caso &c : recusados) {
        EXPECT_FALSE(m.Aplica(c.campo, c.texto)) << c.campo.toStdString();
        EXPECT_EQ(hook->texts().last(), c.mensagem);
    }
    EXPECT_TRUE(m.Aplica("NCM", "00"));
    // Without a field there is nothing to validate, and the hint goes to statusLinha instead of a
    // message box.
    EXPECT_FALSE(m.Aplica("", ""));
    EXPECT_EQ(m.statusLinha, "Selecione um campo a ser alterado.");

    // The IPI percentage and the IPI amount exclude each other: setting 5 % empties the amount of
    // 2 given to product 1 above.
    ASSERT_TRUE(m.Aplica("% IPI", "5"));
    EXPECT_EQ(m.linhas[0].valor("IPI"), "5");
    EXPECT_EQ(m.linhas[0].valor("VLR_IPI"), "");

    // An ICMS rate leaves the service as it was; an ISS rate changes only the service.
    ASSERT_TRUE(m.Aplica("Taxa ICMS/ISS", QString(), TEscolhaMassa{"018", "Trib. 18", {}}));
    EXPECT_EQ(m.linhas[0].valor("ID_CTI"), "018");
    EXPECT_EQ(m.linhas[2].valor("ID_CTI"), "");
    // fromRaw counts in ten-thousandths, so 50000 is the rate 5. The product keeps the "018" from
    // the step before.
    ASSERT_TRUE(m.Aplica("Taxa ICMS/ISS", QString(),
                         TEscolhaMassa{"ISS", "ISS 5", platform::Currency::fromRaw(50000)}));
    EXPECT_EQ(m.linhas[0].valor("ID_CTI"), "018");
    EXPECT_EQ(m.linhas[2].valor("ID_CTI"), "ISS");

    // Bare digits are accepted, and the row holds them with the CNPJ punctuation.
    ASSERT_TRUE(m.Aplica("CNPJ Fabricante Escala Não Relevante", "11222333000181"));
    EXPECT_EQ(m.linhas[1].valor("CNPJ_FABRICANTE"), "11.222.333/0001-81");

    // With no row selected only the current row changes.
    for (auto &l : m.linhas)
        l.selecionada = false;
    m.atual = 1;
    // The caption "Inativo" is turned into its stored code "I". atual counts from 0, so 1 is the
    // second product.
    ASSERT_TRUE(m.Aplica("Status", "Inativo"));
    EXPECT_EQ(m.linhas[0].valor("STATUS"), "A");
    EXPECT_EQ(m.linhas[1].valor("STATUS"), "I");
}

TEST_F(AlteracaoEmMassaTest, SubgroupNeedsOneGroup)
{
    exec("delete from TB_EST_SUBGRUPO where ID_GRUPO in (901, 902)");
    exec("delete from TB_EST_GRUPO where ID_GRUPO in (901, 902)");
    exec("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (901, 'G1')");
    exec("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (902, 'G2')");
    produto(1, "Um");
    produto(2, "Dois");
    // Gives product 1 the group 901 and product 2 the group 902, so no single group can supply the
    // subgroup list.
    exec("update TB_ESTOQUE set ID_GRUPO = 900 + ID_ESTOQUE");
    TAlteracaoEmMassa m(conexao());
    m.Carrega({1, 2});
    EXPECT_TRUE(m.ListaConsulta("SubGrupo").empty());
    EXPECT_TRUE(hook->texts().last().startsWith("Existem registros com codigo de Grupos diferentes"));
    // The references are cleared before the groups they point to are deleted.
    exec("update TB_ESTOQUE set ID_GRUPO = null");
    exec("delete from TB_EST_GRUPO where ID_GRUPO in (901, 902)");
}

TEST_F(AlteracaoEmMassaTest, UnitListOffersActiveUnitsOfConverterOne)
{
    backoffice::TUnidadeMedida ativa{"CXT", "Caixa teste"};
    backoffice::TUnidadeMedida inativa{"PCT", "Pacote teste"};
    inativa.status = "I";
    ASSERT_TRUE(backoffice::GravaUnidadeMedida(conexao(), ativa, true).gravado);
    ASSERT_TRUE(backoffice::GravaUnidadeMedida(conexao(), inativa, true).gravado);
    TAlteracaoEmMassa m(conexao());
    QStringList chaves;
    // The text joins description, key and converter, here "Caixa teste", "CXT" and 1.
    for (const TEscolhaMassa &e : m.ListaConsulta("Unidade de Medida")) {
        chaves << e.chave;
        if (e.chave == "CXT")
            EXPECT_EQ(e.texto, "Caixa teste CXT 1");
    }
    backoffice::ExcluiUnidadeMedida(conexao(), "CXT");
    backoffice::ExcluiUnidadeMedida(conexao(), "PCT");
    EXPECT_TRUE(chaves.contains("CXT"));
    EXPECT_FALSE(chaves.contains("PCT"));
}

TEST(CamposAlteracaoEmMassa, UnitOnlyWithoutAFiscalPrinterAndSorted)
{
    const auto com = backoffice::CamposAlteracaoEmMassa(true);
    const auto sem = backoffice::CamposAlteracaoEmMassa(false);
    // The flag stands for a fiscal printer; without one the list has exactly one more field.
    EXPECT_EQ(sem.size(), com.size() + 1);
    for (size_t i = 1; i < sem.size(); ++i)
        EXPECT_LE(sem[i - 1].titulo.localeAwareCompare(sem[i].titulo), 0);
    const auto *ref = backoffice::CampoAlteracaoEmMassa("Unidade de Medida Referência");
    ASSERT_NE(ref, nullptr);
    // entradas and valores run in parallel: the position of the caption "Quilo" gives the stored
    // code "KG". The first caption is empty, so the field can be left blank.
    EXPECT_EQ(ref->entradas.first(), "");
    EXPECT_EQ(ref->valores.at(ref->entradas.indexOf("Quilo")), "KG");
}

} // namespace
} // namespace tavil::test
