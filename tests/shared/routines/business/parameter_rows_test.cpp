/*
 * Tests the settings kept in TB_PARAMETRO: reading and writing them by key and employee, inside a
 * caller's transaction, from several connections at once and in one bulk load. The row of employee
 * 0 is shared, and an employee's own row hides it. GravaParametro returns true when the write
 * failed, while the other writers checked here for a result return true when it succeeded, so
 * their expectations look reversed. Tests that play several stations open further connections with
 * connect(), beside the shared one behind conexao().
 */
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/parametros_carregados.h"

#include "platform/core/convert_error.h"
#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/query_pool.h"
#include "platform/db/transaction.h"

#include "support/test_database.h"
#include "support/write_transaction_guard.h"

#include <gtest/gtest.h>

#include <future>

using namespace tavil::shared;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

namespace {

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Gives the first column of the first row, or an empty text when there is no row. Checks that must
// recognise NULL do so in their SQL, with is null or coalesce.
QString valor(const QString &sql)
{
    Query query(conexao(), sql);
    query.open();
    return query.eof() ? QString() : query.field(0).asString();
}

// Keeps three results apart that a plain text read could blur: no row, a row with a NULL
// description, and a stored text.
QString descricaoDe(const QString &informacao, int idFuncionario)
{
    Query query(conexao(), QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = :I and "
                                          "ID_FUNCIONARIO = :F"));
    query.param(QStringLiteral("I")).setString(informacao);
    query.param(QStringLiteral("F")).setInteger(idFuncionario);
    query.open();
    return query.eof()               ? QStringLiteral("<sem linha>")
           : query.field(0).isNull() ? QStringLiteral("<null>")
                                     : query.field(0).asString();
}

// Records the messages shown instead of showing them.
class GravadorDeMensagens : public tavil::platform::MessageHook
{
public:
    void showMessage(const QString &text, tavil::platform::MessageKind, const QString &) override
    {
        tavil::test::ConfereSemTransacaoDeEscrita(text, false);
        mensagens << text;
    }
    int ask(const QString &text, const QString &, int) override
    {
        tavil::test::ConfereSemTransacaoDeEscrita(text, true);
        // Answers at once, so no test waits for a user. Questions are not added to mensagens.
        return tavil::platform::AnswerOk;
    }
    QStringList mensagens;
};

class ParameterRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables({"TB_PARAMETRO", "TB_FUNC_MOD_PARAMETRO_SIS"});
    }
};

} // namespace

TEST_F(ParameterRows, EmployeeRowComesBeforeTheSharedRow)
{
    // A key without a row reads as an empty text, not as an error.
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 7), QString());

    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("TIPO_FILTRO"), QStringLiteral("CONTENDO"),
                                QStringLiteral("Filtro"), 0));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 7), QStringLiteral("CONTENDO"));

    // With both rows present, employee 7 gets INTEIRO, while 0 and 8, who has no row, get
    // CONTENDO. Asking for a transaction of the read's own changes nothing in the answer.
    EXPECT_FALSE(
        GravaParametro(conexao(), QStringLiteral("TIPO_FILTRO"), QStringLiteral("INTEIRO"), QString(), 7));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 7), QStringLiteral("INTEIRO"));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 8), QStringLiteral("CONTENDO"));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 0), QStringLiteral("CONTENDO"));
    EXPECT_EQ(LeParametroFuncionario(conexao(), QStringLiteral("TIPO_FILTRO"), 7), QStringLiteral("INTEIRO"));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 7, true), QStringLiteral("INTEIRO"));

    // An employee row with an empty value still hides the shared row.
    EXPECT_TRUE(GravaParametroFuncionario(conexao(), QStringLiteral("TIPO_FILTRO"), QString(), QString(), 7));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), 7), QString());
    // The row must still exist, with NULL as its value. Had the empty value deleted it, employee 7
    // would read CONTENDO again.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = 'TIPO_FILTRO' and "
                                   "ID_FUNCIONARIO = 7 and CONTEUDO is null")),
              QStringLiteral("1"));
    // The key is compared with its case.
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("tipo_filtro"), 0), QString());
}

// Read in a save's open transaction, a setting answers as LeParametro answers and sees what that
// transaction wrote.
TEST_F(ParameterRows, AReadInTheCallersTransactionAnswersAsTheSingleRead)
{
    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("TIPO_FILTRO"), QStringLiteral("CONTENDO"),
                                QStringLiteral("Filtro"), 0));
    EXPECT_FALSE(
        GravaParametro(conexao(), QStringLiteral("TIPO_FILTRO"), QStringLiteral("INTEIRO"), QString(), 7));
    tavil::platform::db::Transaction t(conexao(), tavil::platform::db::TransactionOptions::readWrite());
    // Employee 0 reads the shared row directly, 7 has a row of its own, and 8 falls back to the
    // shared one.
    for (const int funcionario : {0, 7, 8})
        EXPECT_EQ(LeParametroTransacao(conexao(), t, QStringLiteral("TIPO_FILTRO"), funcionario),
                  LeParametro(conexao(), QStringLiteral("TIPO_FILTRO"), funcionario))
            << funcionario;
    EXPECT_EQ(LeParametroTransacao(conexao(), t, QStringLiteral("SEM_LINHA")), QString());

    // This writer leaves the commit to the caller: t already reads NA_TRANSACAO, and after the
    // rollback CONTENDO is back.
    GravaParametroTransacao(conexao(), t, QStringLiteral("TIPO_FILTRO"), QStringLiteral("NA_TRANSACAO"),
                            QString());
    EXPECT_EQ(LeParametroTransacao(conexao(), t, QStringLiteral("TIPO_FILTRO")),
              QStringLiteral("NA_TRANSACAO"));
    t.rollback();
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("TIPO_FILTRO")), QStringLiteral("CONTENDO"));
}

TEST_F(ParameterRows, WritesCreateThenUpdateTheSameRow)
{
    EXPECT_FALSE(
        GravaParametro(conexao(), QStringLiteral("FILTRO_TOTAL"), QStringLiteral("S"), QString(), 0, true));
    EXPECT_EQ(descricaoDe(QStringLiteral("FILTRO_TOTAL"), 0), QStringLiteral("<null>"));

    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("FILTRO_TOTAL"), QStringLiteral("N"),
                                QStringLiteral("Filtro total"), 0));
    // An empty description on an existing row means keep the stored one, so Filtro total survives
    // while the value changes to S.
    EXPECT_FALSE(
        GravaParametro(conexao(), QStringLiteral("FILTRO_TOTAL"), QStringLiteral("S"), QString(), 0));
    EXPECT_EQ(descricaoDe(QStringLiteral("FILTRO_TOTAL"), 0), QStringLiteral("Filtro total"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = 'FILTRO_TOTAL'")),
              QStringLiteral("1"));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("FILTRO_TOTAL")), QStringLiteral("S"));

    // For employee 0 this writer updates the shared row, and its true means success.
    EXPECT_TRUE(GravaParametroFuncionario(conexao(), QStringLiteral("FILTRO_TOTAL"), QStringLiteral("N"),
                                          QString(), 0));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("FILTRO_TOTAL")), QStringLiteral("N"));
    EXPECT_EQ(descricaoDe(QStringLiteral("FILTRO_TOTAL"), 0), QStringLiteral("Filtro total"));

    // A key with a quote is stored and found.
    const QString chave = QStringLiteral("D'AGUA");
    EXPECT_FALSE(GravaParametro(conexao(), chave, QStringLiteral("1"), QString(), 0));
    EXPECT_EQ(LeParametro(conexao(), chave), QStringLiteral("1"));

    // Writing an empty value stores NULL.
    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("FILTRO_TOTAL"), QString(), QString(), 0));
    // The marker from coalesce tells a NULL from a stored empty text.
    EXPECT_EQ(valor(QStringLiteral("select coalesce(CONTEUDO, '<null>') from TB_PARAMETRO where "
                                   "INFORMACAO = 'FILTRO_TOTAL'")),
              QStringLiteral("<null>"));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("FILTRO_TOTAL")), QString());
}

// Station A is writing a new key (its insert not yet committed) when station B writes the same key: B
// waits for A, and both writes succeed, B's value last.
// Under a long run's statement scope a read in a transaction of its own still sees what another station
// committed meanwhile, and still puts the employee's row before the shared one.
TEST_F(ParameterRows, ARunsScopeReadsWhatOthersCommitted)
{
    // corrida plays the long run and conexao() the other station. escopo is declared after corrida
    // and so destroyed before it, while the connection it was given still exists.
    auto &tdb = tavil::test::TestDatabase::instance();
    auto corrida = tdb.connect();
    const tavil::platform::db::QueryPoolScope escopo(*corrida);
    // the same whether the caller asks for a transaction of the read's own or not
    for (const bool transacaoPropria : {true, false}) {
        SCOPED_TRACE(transacaoPropria);
        // The second pass finds the rows of the first, so there this write takes the shared row
        // from 1 back to 2.
        EXPECT_FALSE(
            GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QString(), 0));
        EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NFE-AMBIENTE"), 0, transacaoPropria),
                  QStringLiteral("2"));
        EXPECT_FALSE(
            GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"), QString(), 0));
        // The scope was already open before this write. Reading from a snapshot fixed at its start
        // would still give 2.
        EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NFE-AMBIENTE"), 0, transacaoPropria),
                  QStringLiteral("1"));
        EXPECT_FALSE(
            GravaParametro(conexao(), QStringLiteral("NFE-AMBIENTE"), QStringLiteral("2"), QString(), 5));
        EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NFE-AMBIENTE"), 5, transacaoPropria),
                  QStringLiteral("2"));
        EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NFE-AMBIENTE"), 0, transacaoPropria),
                  QStringLiteral("1"));
        EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NAO_EXISTE"), 0, transacaoPropria), QString());
    }
}

// A run reads its settings in its scope's one transaction: reading keys again and again starts none.
TEST_F(ParameterRows, ARunsReadsStartNoTransactionPerKey)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    auto corrida = tdb.connect();
    EXPECT_FALSE(
        GravaParametro(conexao(), QStringLiteral("NFE-VERSAO"), QStringLiteral("4.00"), QString(), 0));
    // Firebird counts transactions for the whole database in MON$NEXT_TRANSACTION, and looking at
    // the counter takes a transaction too. The differences below are therefore checked as bounds
    // and not as exact numbers.
    const auto proximaTransacao = [] {
        return valor(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
    };
    // Each round reads an existing key and then a missing one, the latter with a transaction of
    // its own requested. Twenty rounds make 40 reads per call.
    const auto le = [&] {
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NFE-VERSAO")), QStringLiteral("4.00"));
            EXPECT_EQ(LeParametro(*corrida, QStringLiteral("NAO_EXISTE"), 0, true), QString());
        }
    };
    qint64 antes = proximaTransacao();
    le();
    EXPECT_GE(proximaTransacao() - antes, 40); // outside a run: one transaction per read
    {
        // Inside the scope the same 40 reads, even those asking for their own transaction, must
        // leave the counter almost still.
        const tavil::platform::db::QueryPoolScope escopo(*corrida);
        antes = proximaTransacao();
        le();
        // the scope's reading transaction and the two looks at the counter
        EXPECT_LE(proximaTransacao() - antes, 3);
    }
}

TEST_F(ParameterRows, TwoStationsWritingOneNewSettingBothSucceed)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    for (const bool transacaoPropria : {false, true}) {
        SCOPED_TRACE(transacaoPropria);
        // Clears the row left by the first pass, so that NOVA_CHAVE is a new key again when
        // station A inserts it.
        tdb.emptyTables({"TB_PARAMETRO"});
        auto estacaoA = tdb.connect();
        tavil::platform::db::Transaction escritaA(*estacaoA);
        // The insert is written out here because it has to stay uncommitted. GravaParametro
        // commits its own write, which would leave nothing for station B to wait on.
        Query insercaoA(*estacaoA,
                        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                       "DESCRICAO, ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), "
                                       "'NOVA_CHAVE', 'A', 'Da estação A', 0)"),
                        &escritaA);
        insercaoA.execute();

        // launch::async forces a real thread. A deferred call would first run at get(), after the
        // commit, and would never wait. Station B opens its connection inside the thread, so the
        // two stations share none.
        auto estacaoB = std::async(std::launch::async, [&] {
            auto conexaoB = tdb.connect();
            return GravaParametro(*conexaoB, QStringLiteral("NOVA_CHAVE"), QStringLiteral("B"), QString(), 0,
                                  transacaoPropria);
        });
        // The commit must come after B's statement has started. Committing earlier would let B
        // find a finished row and leave the waiting untested.
        EXPECT_TRUE(tdb.waitForRunningStatement(QStringLiteral("update or insert into TB_PARAMETRO")));
        escritaA.commit();
        EXPECT_FALSE(estacaoB.get()); // false: the write succeeded

        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = 'NOVA_CHAVE'")),
                  QStringLiteral("1"));
        // B's value replaces A's, but B passed an empty description, so A's text remains. The
        // count of 1 above shows that the wait ended in an update and not in a second row.
        EXPECT_EQ(LeParametro(conexao(), QStringLiteral("NOVA_CHAVE")), QStringLiteral("B"));
        EXPECT_EQ(descricaoDe(QStringLiteral("NOVA_CHAVE"), 0), QStringLiteral("Da estação A"));
    }

    // Both through the routine, at the same moment, on keys none of them has yet.
    tdb.emptyTables({"TB_PARAMETRO"});
    // Ten new keys give ten chances of a collision. Which of the two values stays depends on
    // timing, so it is not checked.
    for (int i = 0; i < 10; ++i) {
        const QString chave = QStringLiteral("CORRIDA_%1").arg(i);
        const auto escreve = [&](const QString &conteudo) {
            // The thread's lambda copies chave and conteudo, because conteudo is a parameter of
            // escreve and is gone once that returns, while the thread may still be running.
            return std::async(std::launch::async, [&tdb, chave, conteudo] {
                auto conexaoDaEstacao = tdb.connect();
                return GravaParametroFuncionario(*conexaoDaEstacao, chave, conteudo, QString(), 0);
            });
        };
        // Both writes start before either result is awaited. Waiting for the first one here would
        // run them one after the other.
        auto primeira = escreve(QStringLiteral("1"));
        auto segunda = escreve(QStringLiteral("2"));
        EXPECT_TRUE(primeira.get()) << chave.toStdString();
        EXPECT_TRUE(segunda.get()) << chave.toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO starting 'CORRIDA_'")),
              QStringLiteral("10"));
}

TEST_F(ParameterRows, WritingKeepsTheRowsKey)
{
    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("CHAVE_FIXA"), QStringLiteral("1"), QString(), 0));
    // The number given at the first insert must survive both writers. A write that deleted and
    // inserted again, or stored a fresh generator value, would change it.
    const QString id =
        valor(QStringLiteral("select ID_PARAMETRO from TB_PARAMETRO where INFORMACAO = 'CHAVE_FIXA'"));
    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("CHAVE_FIXA"), QStringLiteral("2"), QString(), 0));
    EXPECT_TRUE(GravaParametroFuncionario(conexao(), QStringLiteral("CHAVE_FIXA"), QStringLiteral("3"),
                                          QString(), 0));
    EXPECT_EQ(valor(QStringLiteral("select ID_PARAMETRO from TB_PARAMETRO where INFORMACAO = 'CHAVE_FIXA'")),
              id);
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("CHAVE_FIXA")), QStringLiteral("3"));
}

TEST_F(ParameterRows, ResultSensesOfTheTwoWriters)
{
    // A trigger that refuses one key makes the write itself fail.
    conexao().executeImmediate(QStringLiteral("create exception E_PARAMETRO_RECUSADO 'recusado'"));
    conexao().executeImmediate(
        QStringLiteral("create trigger TR_PARAMETRO_RECUSA for TB_PARAMETRO before insert or update as "
                       "begin if (new.INFORMACAO = 'RECUSADO') then exception E_PARAMETRO_RECUSADO; end"));

    // True means the write failed, with or without a transaction of its own. The employee writer
    // reports the same refusal as false.
    EXPECT_TRUE(GravaParametro(conexao(), QStringLiteral("RECUSADO"), QStringLiteral("S"), QString(), 0));
    EXPECT_TRUE(
        GravaParametro(conexao(), QStringLiteral("RECUSADO"), QStringLiteral("S"), QString(), 0, true));
    EXPECT_FALSE(
        GravaParametroFuncionario(conexao(), QStringLiteral("RECUSADO"), QStringLiteral("S"), QString(), 3));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("RECUSADO"), 3), QString());

    // With a key that the trigger lets through, the same two writers give the opposite results.
    EXPECT_FALSE(GravaParametro(conexao(), QStringLiteral("ACEITO"), QStringLiteral("S"), QString(), 0));
    EXPECT_TRUE(
        GravaParametroFuncionario(conexao(), QStringLiteral("ACEITO"), QStringLiteral("N"), QString(), 3));

    // The trigger goes first because it uses the exception, and Firebird refuses to drop an object
    // that another one depends on. Both must go, since the objects would otherwise stay in the
    // database that later tests share.
    conexao().executeImmediate(QStringLiteral("drop trigger TR_PARAMETRO_RECUSA"));
    conexao().executeImmediate(QStringLiteral("drop exception E_PARAMETRO_RECUSADO"));
}

TEST_F(ParameterRows, CertificateExpiryGoesToTheSharedRow)
{
    // The key decides how the description ends. An unrecognised key such as VALIDADE_OUTRA is
    // still written, to the shared row too, with nothing after the word da.
    EXPECT_TRUE(GravaValidadeCertificado(conexao(), QStringLiteral("VALIDADE_CERTIFICADO_CTE"),
                                         QStringLiteral("31/12/2025")));
    EXPECT_EQ(LeParametro(conexao(), QStringLiteral("VALIDADE_CERTIFICADO_CTE")),
              QStringLiteral("31/12/2025"));
    EXPECT_EQ(descricaoDe(QStringLiteral("VALIDADE_CERTIFICADO_CTE"), 0),
              QStringLiteral("Validade do certificado digital da CTe"));

    EXPECT_TRUE(
        GravaValidadeCertificado(conexao(), QStringLiteral("VALIDADE_OUTRA"), QStringLiteral("01/01/2026")));
    EXPECT_EQ(descricaoDe(QStringLiteral("VALIDADE_OUTRA"), 0),
              QStringLiteral("Validade do certificado digital da "));
}

TEST_F(ParameterRows, ModuleSettingsOfAnEmployee)
{
    // The setting's name is a column name, accepted in small letters as well. The first call
    // creates the row for employee 7 and module 1, and the later ones change one column each:
    // STATUS_PESQUISA goes from A to I, DETALHES is S, and the joined text is IS.
    EXPECT_TRUE(GravaParametroModuloFuncionario(conexao(), 7, 1, QStringLiteral("status_pesquisa"),
                                                QStringLiteral("A")));
    EXPECT_TRUE(
        GravaParametroModuloFuncionario(conexao(), 7, 1, QStringLiteral("DETALHES"), QStringLiteral("S")));
    EXPECT_TRUE(GravaParametroModuloFuncionario(conexao(), 7, 1, QStringLiteral("status_pesquisa"),
                                                QStringLiteral("I")));
    EXPECT_EQ(valor(QStringLiteral("select STATUS_PESQUISA || DETALHES from TB_FUNC_MOD_PARAMETRO_SIS where "
                                   "ID_FUNCIONARIO = 7 and ID_MODULO = 1")),
              QStringLiteral("IS"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FUNC_MOD_PARAMETRO_SIS")), QStringLiteral("1"));

    // A number column refuses a text; an unknown column is refused before any SQL.
    EXPECT_FALSE(GravaParametroModuloFuncionario(conexao(), 7, 1, QStringLiteral("FONTE_COR"),
                                                 QStringLiteral("azul")));
    // A column name cannot be bound as a query parameter and becomes part of the SQL text, so it
    // has to be a known column.
    EXPECT_FALSE(GravaParametroModuloFuncionario(
        conexao(), 7, 1, QStringLiteral("ID_MODULO) values (1, 1, 1) --"), QStringLiteral("x")));
}

TEST_F(ParameterRows, BindingValuesByFieldType)
{
    auto gravador = std::make_shared<GravadorDeMensagens>();
    // The hook is shared by the whole process, so the previous one is kept and put back at the
    // end. Otherwise later tests would go on using this recorder.
    auto anterior = tavil::platform::installMessageHook(gravador);

    // The casts give each parameter a declared type, so reading the fields back shows what the
    // engine received. RDB$DATABASE has a single row, so the select returns them once.
    Query query(
        conexao(),
        QStringLiteral("select cast(:CONTEUDO as varchar(20)) as CONTEUDO, cast(:INTEIRO as integer) as "
                       "INTEIRO, cast(:VALOR as numeric(18,4)) as VALOR, cast(:DATA as date) as "
                       "DATA, cast(:MOMENTO as timestamp) as MOMENTO, cast(:REAL as double "
                       "precision) as REAL_ from RDB$DATABASE"));
    // A known value is bound first, so the check after the refused call can tell that the
    // parameter was left alone.
    query.param(QStringLiteral("CONTEUDO")).setString(QStringLiteral("antes"));
    EXPECT_FALSE(
        AtribuiParametro(query, QStringLiteral("CONTEUDO"), tavil::platform::ftString, QString(), true));
    EXPECT_EQ(gravador->mensagens, QStringList{QStringLiteral("Campo obrigatório não informado (CONTEUDO)")});
    EXPECT_FALSE(query.param(QStringLiteral("CONTEUDO")).isNull()); // nothing bound

    // A null value that is not mandatory also gives false, but here NULL replaces the earlier
    // text, as the first field shows after opening. False thus means that no value was set, not
    // that the call failed.
    EXPECT_FALSE(
        AtribuiParametro(query, QStringLiteral("CONTEUDO"), tavil::platform::ftString, QVariant(), false));
    EXPECT_TRUE(AtribuiParametro(query, QStringLiteral("INTEIRO"), tavil::platform::ftInteger,
                                 QStringLiteral("42"), true));
    // Numbers arrive with a decimal comma: 1234,5 is read back as 1234.5. Dates put the day first,
    // so 05/03/2024 is 5 March.
    EXPECT_TRUE(AtribuiParametro(query, QStringLiteral("VALOR"), tavil::platform::ftBCD,
                                 QStringLiteral("1234,5"), true));
    EXPECT_TRUE(AtribuiParametro(query, QStringLiteral("DATA"), tavil::platform::ftDate,
                                 QStringLiteral("05/03/2024"), true));
    EXPECT_TRUE(AtribuiParametro(query, QStringLiteral("MOMENTO"), tavil::platform::ftDateTime,
                                 QStringLiteral("05/03/2024 10:20:30"), true));
    EXPECT_TRUE(AtribuiParametro(query, QStringLiteral("REAL"), tavil::platform::ftFloat,
                                 QStringLiteral("2,75"), true));
    query.open();
    EXPECT_TRUE(query.field(QStringLiteral("CONTEUDO")).isNull());
    EXPECT_EQ(query.field(QStringLiteral("INTEIRO")).asInteger(), 42);
    EXPECT_EQ(query.field(QStringLiteral("VALOR")).asString(), QStringLiteral("1234.5"));
    EXPECT_EQ(query.field(QStringLiteral("DATA")).asDate(), QDate(2024, 3, 5));
    EXPECT_EQ(query.field(QStringLiteral("MOMENTO")).asString(), QStringLiteral("05/03/2024 10:20:30"));
    EXPECT_DOUBLE_EQ(query.field(QStringLiteral("REAL_")).asDouble(), 2.75);
    query.close();

    // A text that cannot be converted throws even when the value is not mandatory. 4x is refused
    // as a whole instead of being read as 4, and no month has a day 32.
    EXPECT_THROW(AtribuiParametro(query, QStringLiteral("INTEIRO"), tavil::platform::ftInteger,
                                  QStringLiteral("4x"), false),
                 tavil::platform::EConvertError);
    EXPECT_THROW(AtribuiParametro(query, QStringLiteral("DATA"), tavil::platform::ftDate,
                                  QStringLiteral("32/01/2024"), false),
                 tavil::platform::EConvertError);
    tavil::platform::installMessageHook(anterior);
}

// The rows read at once answer what LeParametro answers key by key: the employee's own row (even empty)
// before the shared row, the shared row for employee 0, empty for a key without a row, a key stored with
// trailing blanks found as the engine finds it, and another employee's rows never seen.
TEST_F(ParameterRows, RowsReadAtOnceAnswerAsTheSingleRead)
{
    const struct
    {
        const char *informacao;
        const char *conteudo; // nullptr: NULL
        int funcionario;
    } linhas[] = {
        {"SO_COMPARTILHADA", "valor geral", 0},
        {"COM_PROPRIA", "geral", 0},
        {"COM_PROPRIA", "do sete", 7},
        {"PROPRIA_VAZIA", "geral", 0},
        {"PROPRIA_VAZIA", nullptr, 7},
        {"SO_PROPRIA", "so do sete", 7},
        {"DE_OUTRO", "do oito", 8},
        {"COM_BRANCOS  ", " com brancos ", 0},
        {"COMPARTILHADA_NULA", nullptr, 0},
    };
    int id = 1;
    for (const auto &l : linhas) {
        // Inserted directly, so the trailing blanks of a key and the blanks around a value reach
        // the table whatever the parameter writers would do with them.
        Query q(conexao(), QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                          "ID_FUNCIONARIO) values (:ID, :I, :C, :F)"));
        q.param(QStringLiteral("ID")).setInteger(id++);
        q.param(QStringLiteral("I")).setString(QString::fromLatin1(l.informacao));
        if (l.conteudo)
            q.param(QStringLiteral("C")).setString(QString::fromLatin1(l.conteudo));
        else
            q.param(QStringLiteral("C")).setNull();
        q.param(QStringLiteral("F")).setInteger(l.funcionario);
        q.execute();
    }
    const QStringList chaves = {"SO_COMPARTILHADA", "COM_PROPRIA", "PROPRIA_VAZIA",      "SO_PROPRIA",
                                "DE_OUTRO",         "COM_BRANCOS", "COMPARTILHADA_NULA", "SEM_LINHA"};
    for (const int funcionario : {0, 7}) {
        // The rows are loaded for one employee and then asked for that employee and for 0, with
        // LeParametro as the reference.
        const TParametrosCarregados lidos(conexao(), funcionario);
        for (const QString &chave : chaves) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(chave).arg(funcionario).toStdString());
            EXPECT_EQ(lidos.valor(chave, funcionario), LeParametro(conexao(), chave, funcionario));
            EXPECT_EQ(lidos.valor(chave, 0), LeParametro(conexao(), chave, 0));
        }
    }
    // The comparison above would also pass if both reads were wrong in the same way, so some
    // answers are checked against fixed texts.
    const TParametrosCarregados sete(conexao(), 7);
    EXPECT_EQ(sete.valor(QStringLiteral("COM_PROPRIA"), 7), QStringLiteral("do sete"));
    EXPECT_EQ(sete.valor(QStringLiteral("PROPRIA_VAZIA"), 7), QString());
    EXPECT_EQ(sete.valor(QStringLiteral("SO_PROPRIA"), 0), QString());
    // Firebird ignores trailing blanks when it compares texts, so the key is found without the two
    // it was stored with. The value keeps its own blanks.
    EXPECT_EQ(sete.valor(QStringLiteral("COM_BRANCOS"), 0), QStringLiteral(" com brancos "));
}
