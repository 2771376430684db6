/*
 * Checks the store against real rows of TB_PARAMETRO. A test writes its rows with linha, calls
 * TParametros::Load to get an Iparametros, and reads records through the group getters. The rows
 * must be in place before Load, since a loaded store does not see later ones. The cases cover
 * which row wins, what a missing or null value gives, and how the stored text converts through the
 * functions of parameter_values.h.
 */
#include "shared/routines/parameters/parameter_store.h"
#include "shared/routines/parameters/parameter_values.h"

#include "parameters_test_db.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

namespace {

// Gives the tests an empty parameter table and a short way to fill it.
class ParameterStore : public ::testing::Test
{
protected:
    // Runs before each test, so a key without a linha call in that test really has no row and must
    // show its built-in value.
    void SetUp() override { paramtest::esvazia({"TB_PARAMETRO"}); }

    // Inserts one row; idFuncionario 0 marks the row shared by the whole company, another number
    // the row of one employee. A null conteudo becomes an SQL null, while an empty but non-null
    // text is stored as ''. That is why %3 has no quotes in the statement and gets them with the
    // value. The texts go into the SQL as they are, so they must not contain an apostrophe.
    static void linha(int id, const QString &informacao, const QString &conteudo, const QString &descricao,
                      int idFuncionario = 0)
    {
        paramtest::executa(
            QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                           "ID_FUNCIONARIO) values (%1, '%2', %3, '%4', %5)")
                .arg(id)
                .arg(informacao, conteudo.isNull() ? QStringLiteral("null") : "'" + conteudo + "'", descricao)
                .arg(idFuncionario));
    }
};

} // namespace

TEST_F(ParameterStore, AbsentKeyGivesItsBuiltInValueAndARowReplacesBoth)
{
    // Three different situations: a complete row, a row whose value is null, and a row whose key
    // differs from the real one only in case.
    linha(1, QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("3"), QStringLiteral("Minha descrição"));
    linha(2, QStringLiteral("SMTP_HOST"), QString(), QStringLiteral("Servidor"));
    linha(3, QStringLiteral("smtp_user"), QStringLiteral("fulano"), QStringLiteral("minúsculas"));

    const std::shared_ptr<Iparametros> parametros = TParametros::Load(1, paramtest::conexao());
    TGerais *gerais = parametros->GetGERAIS();

    // CASAS_DEC_QTDE has no row, so value and description both come from the built-in table.
    const TCampos &ausente = gerais->GetCASAS_DEC_QTDE();
    EXPECT_EQ(ausente.Conteudo, QStringLiteral("2"));
    EXPECT_EQ(ausente.Descricao, QStringLiteral("Casas decimais na quantidade"));

    // The row supplies both texts: "3" replaces the built-in "2", and the description comes from
    // the row too.
    const TCampos &gravado = gerais->GetCASAS_DEC_PRECO();
    EXPECT_EQ(gravado.Conteudo, QStringLiteral("3"));
    EXPECT_EQ(gravado.Descricao, QStringLiteral("Minha descrição"));

    // A null value is an empty text, not the built-in value.
    EXPECT_EQ(gerais->GetSMTP_HOST().Conteudo, QString());
    // The description shows that the row was found. The empty value alone would prove nothing,
    // because the built-in value of SMTP_HOST is empty as well.
    EXPECT_EQ(gerais->GetSMTP_HOST().Descricao, QStringLiteral("Servidor"));
    // Keys are compared with their case.
    EXPECT_EQ(gerais->GetSMTP_USER().Conteudo, QString());
    // The built-in description proves that the lower-case row was passed over; had it matched, the
    // description would be "minúsculas" and the value "fulano".
    EXPECT_EQ(gerais->GetSMTP_USER().Descricao, QStringLiteral("Usuário Servidor SMTP"));
    parametros->LiberarClasse();
}

TEST_F(ParameterStore, TheSharedRowAnswersWhateverEmployeeRowsCameFirst)
{
    // The employees' rows are inserted first (lower keys), so the server tends to return them first.
    linha(9, QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QStringLiteral("do funcionário"), 5);
    // PERC_MULTA gets an employee's "7" before the shared "3", and NFE-AMBIENTE an employee's "2"
    // before the shared "1". A lookup that took the first row for a key would tend to return 7 and
    // 2.
    linha(10, QStringLiteral("PERC_MULTA"), QStringLiteral("7"), QStringLiteral("do funcionário"), 7);
    linha(11, QStringLiteral("PERC_MULTA"), QStringLiteral("3"), QStringLiteral("compartilhada"), 0);
    linha(12, QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"), QStringLiteral("compartilhada"), 0);
    // A key only an employee has keeps the built-in value for everyone.
    linha(13, QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("4"), QStringLiteral("do funcionário"), 7);

    const std::shared_ptr<Iparametros> parametros = TParametros::Load(1, paramtest::conexao());
    EXPECT_EQ(parametros->GetNFE()->GetNFE_AMBIENTE().Conteudo, QStringLiteral("1"));
    EXPECT_EQ(parametros->GetGERAIS()->GetPERC_MULTA().Conteudo, QStringLiteral("3"));
    EXPECT_EQ(parametros->GetGERAIS()->GetPERC_MULTA().Descricao, QStringLiteral("compartilhada"));
    // The only row for this key belongs to employee 7, so its "4" is ignored and the built-in "2"
    // answers.
    EXPECT_EQ(parametros->GetGERAIS()->GetCASAS_DEC_PRECO().Conteudo, QStringLiteral("2"));
}

TEST_F(ParameterStore, RowsWrittenAfterLoadAreSeenOnlyByTheNextStore)
{
    // Loaded while the table is still empty. The row inserted next does not reach this store,
    // which goes on answering the built-in "5"; the store loaded afterwards gives "99". A changed
    // setting therefore needs a new Load to take effect.
    const std::shared_ptr<Iparametros> antes = TParametros::Load(1, paramtest::conexao());
    linha(20, QStringLiteral("CTA_CAIXA"), QStringLiteral("99"), QStringLiteral("Caixa"));
    EXPECT_EQ(antes->GetCTA()->GetCTA_CAIXA().Conteudo, QStringLiteral("5"));

    const std::shared_ptr<Iparametros> depois = TParametros::Load(1, paramtest::conexao());
    EXPECT_EQ(depois->GetCTA()->GetCTA_CAIXA().Conteudo, QStringLiteral("99"));
}

TEST_F(ParameterStore, ValuesConvertWithADefaultOnError)
{
    // The getters hand back text just as it was stored, and the caller converts it. The rows mix
    // both ways of writing a flag ("S"/"N" and "1"/"0"), a decimal comma, a word where a number
    // belongs, and a date.
    linha(30, QStringLiteral("RECEBER_COM_JUROS"), QStringLiteral("N"), QString());
    linha(31, QStringLiteral("DESC_PEDVEN"), QStringLiteral("S"), QString());
    linha(32, QStringLiteral("NFE-LISTRADO"), QStringLiteral("1"), QString());
    linha(33, QStringLiteral("NFE-DANFEMARGESQ"), QStringLiteral("0"), QString());
    linha(34, QStringLiteral("PERC_JUROS"), QStringLiteral("2,75"), QString());
    linha(35, QStringLiteral("DAV-VALIDADE"), QStringLiteral("trinta"), QString());
    linha(36, QStringLiteral("NFV_NOTAS_PENDENTES"), QStringLiteral("05/03/2024"), QString());

    const std::shared_ptr<Iparametros> parametros = TParametros::Load(1, paramtest::conexao());
    EXPECT_FALSE(parametroLigado(parametros->GetGERAIS()->GetRECEBER_COM_JUROS().Conteudo));
    EXPECT_TRUE(parametroLigado(parametros->GetGERAIS()->GetDESC_PEDVEN().Conteudo));
    EXPECT_TRUE(parametroLigado(parametros->GetNFE()->GetNFE_LISTRADO().Conteudo));
    EXPECT_FALSE(parametroLigado(parametros->GetNFE()->GetNFE_DANFEMARGESQ().Conteudo));

    EXPECT_EQ(parametros->GetGERAIS()->GetPERC_JUROS().Conteudo, QStringLiteral("2,75"));
    EXPECT_DOUBLE_EQ(parametroDecimal(parametros->GetGERAIS()->GetPERC_JUROS().Conteudo, 0.0), 2.75);
    // "trinta" is not a number, so the 30 comes from the second argument. The built-in value plays
    // no part, because a row exists for the key.
    EXPECT_EQ(parametroInteiro(parametros->GetDAV()->GetDAV_VALIDADE().Conteudo, 30), 30);
    // Day first: "05/03/2024" is 5 March, not 3 May.
    EXPECT_EQ(parametroData(parametros->GetNFE()->GetNFV_NOTAS_PENDENTES().Conteudo, QDate()),
              QDate(2024, 3, 5));
    // The built-in "1" of the pending-documents notice is no date.
    EXPECT_EQ(parametroData(parametros->GetNFCE()->GetNFCE_NOTAS_PENDENTES().Conteudo, QDate(2000, 1, 1)),
              QDate(2000, 1, 1));
}

// Every group through the interface, with a key of each read against its built-in value.
TEST_F(ParameterStore, EveryGroupIsReachableThroughTheInterface)
{
    const std::shared_ptr<Iparametros> parametros = TParametros::Load(1, paramtest::conexao());
    Iparametros &p = *parametros;
    // Holds pointers to records owned by the store, so they are valid only while the store keeps
    // its groups. The loop that reads them has to stay ahead of LiberarClasse at the end of the
    // test.
    const std::pair<const TCampos *, const char *> casos[] = {
        {&p.GetGERAIS()->GetVENDAS_ESTOQUE_NEGATIVO(), "N"},
        {&p.GetNFE()->GetNFE_DANFE(), "1"},
        {&p.GetNFCE()->GetNFCE_VERSAO(), "4.00"},
        {&p.GetCTA()->GetCTA_CTAS_RECEBER(), "30"},
        {&p.GetBACKUP()->GetBACKUP_COMANDO(), "S"},
        {&p.GetDAV()->GetDAV_VALIDADE(), "30"},
        {&p.GetCTE()->GetCTE_AMBIENTE(), "2"},
        {&p.GetBRASK()->GetMARGEMESQUERDA(), "0"},
        {&p.GetLOCACAO()->GetEXIBIR_CUSTO_SERVICO(), "N"},
    };
    for (const auto &[campo, padrao] : casos)
        EXPECT_EQ(campo->Conteudo, QString::fromUtf8(padrao)) << qPrintable(campo->Informacao);

    // Every key of every group, against its own table.
    const auto confereGrupo = [](TGrupoParametros &grupo) {
        // Works on the common base TGrupoParametros, so one loop serves the nine groups. Record i
        // is compared with definition i, which also fails if a group's records and its table fall
        // out of step.
        for (int i = 0; i < grupo.quantidade(); ++i) {
            const TCampos &campo = grupo.campo(i);
            EXPECT_EQ(campo.Conteudo, QString::fromUtf8(grupo.definicoes()[std::size_t(i)].padrao));
        }
    };
    confereGrupo(*p.GetGERAIS());
    confereGrupo(*p.GetNFE());
    confereGrupo(*p.GetNFCE());
    confereGrupo(*p.GetCTA());
    confereGrupo(*p.GetBACKUP());
    confereGrupo(*p.GetDAV());
    confereGrupo(*p.GetCTE());
    confereGrupo(*p.GetBRASK());
    confereGrupo(*p.GetLOCACAO());

    p.LiberarClasse();
    // One group stands for the rest here; the release must leave null behind, not a pointer to a
    // destroyed group.
    EXPECT_EQ(p.GetNFCE(), nullptr);
}

TEST_F(ParameterStore, KeysWithOtherPropertyNamesReadTheirOwnRows)
{
    // The rows use the key texts, which differ from the getters' names: "CTE_RNTRC" is read by
    // GetCTE_RNTRC_EMITENTE, and "LOCACAO_EXIBIR_CUSTO_DO_SERV" by GetEXIBIR_CUSTO_SERVICO.
    linha(40, QStringLiteral("CTE_RNTRC"), QStringLiteral("12345678"), QString());
    linha(41, QStringLiteral("CTE-ENVIA_CRT"), QStringLiteral("1"), QString());
    linha(42, QStringLiteral("LOCACAO_EXIBIR_CUSTO_DO_SERV"), QStringLiteral("S"), QString());
    linha(43, QStringLiteral("SMTP_PWD"), QStringLiteral("#x9!q"), QString());

    const std::shared_ptr<Iparametros> parametros = TParametros::Load(1, paramtest::conexao());
    EXPECT_EQ(parametros->GetCTE()->GetCTE_RNTRC_EMITENTE().Conteudo, QStringLiteral("12345678"));
    EXPECT_EQ(parametros->GetCTE()->GetCTE_ENVIA_CRT().Conteudo, QStringLiteral("1"));
    EXPECT_EQ(parametros->GetLOCACAO()->GetEXIBIR_CUSTO_SERVICO().Conteudo, QStringLiteral("S"));
    // The neighbouring key has no row and keeps its "0", so the row of one key does not spill over
    // to the next.
    EXPECT_EQ(parametros->GetLOCACAO()->GetLOCACAO_DIAS_VENCIMENTO().Conteudo, QStringLiteral("0"));
    // The stored (scrambled) password comes back as stored.
    EXPECT_EQ(parametros->GetGERAIS()->GetSMTP_PWD().Conteudo, QStringLiteral("#x9!q"));
}
