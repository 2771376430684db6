/*
 * Checks that a settings save is one unit: the keys, the employee's initial filters, the audit row
 * for negative stock and the price table copied to other modules are stored together or not at
 * all. The last two tests ask the same of the automatic service product. Failures are provoked
 * with triggers made by the fixture's recusa, after which the tables are read to show that nothing
 * stayed behind.
 */
#include "settings_fixture.h"

#include "backoffice/settings/settings_save.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class SettingsSaveTest : public SettingsTest
{
protected:
    // The save the tests start from. Its three keys differ on purpose: one has a value and a
    // description, one has no description and one has an empty value.
    static TGravacaoParametrizacoes gravacao(int idFuncionario)
    {
        TGravacaoParametrizacoes g;
        g.idFuncionario = idFuncionario;
        g.valores = {
            {QStringLiteral("BASE_FRETE"), QStringLiteral("S"),
             QStringLiteral("Incluir frete na Base de ICMS")},
            {QStringLiteral("LIMITE_IRRF"), QStringLiteral("1,5"), QString()},
            {QStringLiteral("AD_CLIENTE1"), QString(), QStringLiteral("Campo adicional de clientes 1")}};
        return g;
    }
};

TEST_F(SettingsSaveTest, OneSaveWritesTheKeysAndResetsOnlyTheEmployeesInitialFilters)
{
    // This key already has a shared row, so the save has to update it, whereas BASE_FRETE has none
    // and must be inserted.
    exec(QStringLiteral(
        "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, ID_FUNCIONARIO) "
        "values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'LIMITE_IRRF', '9', 'Descrição antiga', 0)"));
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (7, 1, 3)"));
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (7, 2, null)"));
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (8, 1, 3)"));

    EXPECT_EQ(GravaParametrizacoes(conexao(), gravacao(7)), QString());

    EXPECT_EQ(parametro(QStringLiteral("BASE_FRETE")), QStringLiteral("S"));
    EXPECT_EQ(parametro(QStringLiteral("LIMITE_IRRF")), QStringLiteral("1,5"));
    // The save sends no description for this key, so the stored one stays; the key inserted new
    // gets the description sent with it.
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'LIMITE_IRRF'")),
              QStringLiteral("Descrição antiga"));
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'BASE_FRETE'")),
              QStringLiteral("Incluir frete na Base de ICMS"));
    // An empty text, not the marker for a missing row: a key is written even when its value is
    // empty.
    EXPECT_EQ(parametro(QStringLiteral("AD_CLIENTE1")), QString());
    // Both rows of employee 7 become 99, the one that held null included, while employee 8 keeps
    // his 3.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 7 "
                                   "and FILTRO_INICIAL = 99")),
              2);
    EXPECT_EQ(
        le(QStringLiteral("select FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 8")),
        QStringLiteral("3"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
}

TEST_F(SettingsSaveTest, ARefusedKeyLeavesEverythingAsItWas)
{
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (7, 1, 3)"));
    // Only this key is refused. BASE_FRETE comes before it in the list, so the empty table checked
    // below also shows that no earlier key stays behind.
    recusa(QStringLiteral("TG_TESTE_RECUSA_IRRF"), QStringLiteral("TB_PARAMETRO"),
           QStringLiteral("insert or update"), QStringLiteral("new.INFORMACAO = 'LIMITE_IRRF'"));
    auto g = gravacao(7);
    // With the switch marked as changed, a successful save would also write an audit row, so its
    // absence below carries meaning.
    g.estoqueNegativoAlterado = true;
    g.estoqueNegativoLigado = true;

    const QString falha = GravaParametrizacoes(conexao(), g);

    EXPECT_TRUE(falha.startsWith(QStringLiteral("Não foi possível gravar o parâmetro LIMITE_IRRF.")))
        << falha.toStdString();
    // The database's own text follows the sentence that names the key, so the cause is not lost.
    EXPECT_TRUE(falha.contains(QStringLiteral("recusado pelo teste"))) << falha.toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PARAMETRO")), 0);
    EXPECT_EQ(le(QStringLiteral("select FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS")),
              QStringLiteral("3"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
}

TEST_F(SettingsSaveTest, TheNegativeStockSwitchWritesOneAuditRowInTheSameSave)
{
    struct Caso
    {
        bool alterado, ligado;
        int linhas;
        QString texto;
    };
    for (const Caso &c :
         {Caso{true, true, 1,
               QStringLiteral("\"Permitir vender com estoque zerado\" alterado para PERMITIR.")},
          Caso{true, false, 1,
               QStringLiteral("\"Permitir vender com estoque zerado\" alterado para NÃO PERMITIR. ")},
          Caso{false, true, 0, QString()}}) {
        // Emptied in each round, so the count covers this save alone. The keys of the previous
        // round stay, and later rounds update them.
        TestDatabase::instance().emptyTables({"TB_FUNC_AUDITORIA_SIS"});
        auto g = gravacao(4);
        g.estoqueNegativoAlterado = c.alterado;
        g.estoqueNegativoLigado = c.ligado;
        ASSERT_EQ(GravaParametrizacoes(conexao(), g), QString());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), c.linhas);
        // The third case leaves the switch unchanged, although on, and writes no row, so there is
        // no text to compare.
        if (c.linhas) {
            EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS")), c.texto);
            EXPECT_EQ(le(QStringLiteral("select ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS")),
                      QStringLiteral("11"));
            EXPECT_EQ(le(QStringLiteral("select ID_FUNCIONARIO from TB_FUNC_AUDITORIA_SIS")),
                      QStringLiteral("4"));
        }
    }
}

TEST_F(SettingsSaveTest, ThePriceTableSwitchedOnIsOfferedToTheOtherModulesInTheSameSave)
{
    // Adds the price table key, with the given value, to the common save.
    const auto comTabela = [](const char *valor) {
        auto g = gravacao(7);
        g.valores.append({QStringLiteral("NFE_USAR_TABELA_PRECO"), QLatin1String(valor),
                          QStringLiteral("Usar Tabela de Preços na NF-e")});
        return g;
    };
    // switched off: nothing asked, nothing else written
    EXPECT_EQ(GravaParametrizacoes(conexao(), comTabela("N")), QString());
    EXPECT_TRUE(hook->entries().empty());
    EXPECT_EQ(parametro(QStringLiteral("DAV_USAR_TABELA_PRECO")), QStringLiteral("<nenhum>"));
    // Removes the stored N, so that the next save finds no row for this key, as on first use.
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFE_USAR_TABELA_PRECO'"));

    // switched on for the first time: the question, before the save's transaction opens, and the answer
    // written with the save
    hook->answers = {platform::AnswerYes};
    EXPECT_EQ(GravaParametrizacoes(conexao(), comTabela("S")), QString());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].text.contains(QStringLiteral("nos demais módulos também?")));
    // No write transaction is open while the question waits, so a slow answer holds no locks.
    EXPECT_EQ(hook->entries()[0].writeTransactions, 0);
    for (const char *chave : {"NFCE_USAR_TABELA_PRECO", "DAV_USAR_TABELA_PRECO", "DAVOS_USAR_TABELA_PRECO"})
        EXPECT_EQ(parametro(QLatin1String(chave)), QStringLiteral("S")) << chave;

    // a save refused after the question leaves the other modules as they were
    exec(QStringLiteral("delete from TB_PARAMETRO"));
    // Forgets the first question, so the count below covers this save only; the answer has to be
    // set again.
    hook->clear();
    hook->answers = {platform::AnswerYes};
    recusa(QStringLiteral("TG_TESTE_RECUSA_FILTRO"), QStringLiteral("TB_FUNC_MOD_PARAMETRO_SIS"),
           QStringLiteral("update"), QStringLiteral("1 = 1"));
    // The trigger refuses updates only, so this insert passes. The row is needed: without one for
    // employee 7 the filter reset would touch nothing, the trigger would not fire and the save
    // would succeed.
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (7, 1, 3)"));
    EXPECT_FALSE(GravaParametrizacoes(conexao(), comTabela("S")).isEmpty());
    EXPECT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PARAMETRO")), 0);
}

TEST_F(SettingsSaveTest, TheServiceProductIsCreatedOnceInOneTransaction)
{
    EXPECT_EQ(CadastraProdutoServico(conexao(), 3), TResultadoProdutoServico::Cadastrado);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Produto cadastrado automaticamente: \rPRESTAÇÃO DE SERVIÇO MUNICIPAL")});
    // The columns are joined so that one comparison covers the row. A null in any of them would
    // make the whole text null and fail the check.
    EXPECT_EQ(le(QStringLiteral(
                  "select DESCRICAO || '|' || ID_TIPOITEM || '|' || PRC_VENDA || '|' || ID_CTI || '|' "
                  "|| UNI_MEDIDA || '|' || CFOP from TB_ESTOQUE")),
              QStringLiteral("PRESTAÇÃO DE SERVIÇO MUNICIPAL|99|1.0000|NNN|UN|5949"));
    // The join gives 1 only when the identifier points to the product just created.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR I join TB_ESTOQUE E "
                                   "on E.ID_ESTOQUE = I.ID_ESTOQUE")),
              1);
    EXPECT_EQ(
        le(QStringLiteral("select P.QTD_ATUAL || '|' || P.COD_BARRA || '|' || P.DESC_CMPL || '|' || P.CST "
                          "from TB_EST_PRODUTO P join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = "
                          "P.ID_IDENTIFICADOR")),
        QStringLiteral("999999.0000|99999999999999|Cadastrado automaticamente.|041"));
    // The id is generated, so it is read back and built into the expected balance and audit texts.
    const QString id = le(QStringLiteral("select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR"));
    EXPECT_EQ(
        le(QStringLiteral("select ID_IDENTIFICADOR || '|' || SALDO_ANTIGO || '|' || SALDO_NOVO || '|' || "
                          "PRC_MEDIO || '|' || ID_FUNCIONARIO || '|' || CUSTO_MED_ALTERADO from "
                          "TB_EST_SALDO_ALTERADO")),
        id + QStringLiteral("|0.0000|999999.0000|1.0000|3|N"));
    // The audit text gives whole quantities, 0 and 999999, where the balance row holds them with
    // four decimals. Employee 3, passed to the call, appears in both.
    EXPECT_EQ(
        le(QStringLiteral("select ID_AUDTIPO || '|' || ID_FUNCIONARIO || '|' || DESCRICAO from "
                          "TB_FUNC_AUDITORIA_SIS")),
        QStringLiteral("6|3|") + id +
            QStringLiteral(" - PRESTAÇÃO DE SERVIÇO MUNICIPAL -> Qtd anterior = 0 / Nova Qtd = 999999"));

    hook->clear();
    // A second call finds the product, adds no row and shows no message; the result alone tells
    // the caller.
    EXPECT_EQ(CadastraProdutoServico(conexao(), 3), TResultadoProdutoServico::JaExiste);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), 1);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(SettingsSaveTest, AFailingStepOfTheServiceProductLeavesNoRow)
{
    recusa(QStringLiteral("TG_TESTE_RECUSA_PRODUTO"), QStringLiteral("TB_EST_PRODUTO"),
           QStringLiteral("insert"), QStringLiteral("1 = 1"));

    EXPECT_EQ(CadastraProdutoServico(conexao(), 3), TResultadoProdutoServico::Falhou);

    // The failing step is reported first, then the failure of the whole registration.
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Não foi possível incluir na tabela de produtos."),
                           QStringLiteral("Não foi possível cadastrar produto automaticamente.")}));
    // These tables were all emptied in SetUp, so a row found here could only come from a step that
    // was not undone.
    for (const char *tabela : {"TB_ESTOQUE", "TB_EST_IDENTIFICADOR", "TB_EST_PRODUTO",
                               "TB_EST_SALDO_ALTERADO", "TB_FUNC_AUDITORIA_SIS"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from ") + QLatin1String(tabela)), 0) << tabela;
}

} // namespace
} // namespace tavil::test
