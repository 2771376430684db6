/*
 * Checks what becomes of an error once it is handed to the exception handler: the dialog shown,
 * the audit row, the report sent and whether the program ends. Most errors are provoked in real
 * tables, so the texts under test are the engine's own; others are written out by hand. Each
 * outcome is read from a different recorder of the fixture, and loops reset these recorders
 * between cases. Other tests call the text functions directly, to see how values are removed from
 * reports and how engine wording is replaced for the user.
 */
#include "shared/routines/errors/error_report.h"
#include "shared/routines/errors/exception_handler.h"

#include <nlohmann/json.hpp>

#include "errors_fixture.h"
#include "platform/core/convert_error.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/system/program_values.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
namespace db = tavil::platform::db;
using platform::MessageKind;

namespace {

// Runs a statement that must fail and returns the engine's error.
db::DbError engineError(db::Connection &c, const QString &sql)
{
    // Preparing the query is inside the try as well, so a statement with bad syntax or an unknown
    // table is caught wherever the engine rejects it.
    try {
        db::Query q(c, sql);
        q.execute();
    } catch (const db::DbError &e) {
        // Returned by value, so the error can be used after the handler that caught it has ended.
        return e;
    }
    // ASSERT and FAIL cannot be used in a function that returns a value; this marks the test as
    // failed and goes on with a stand-alone error.
    ADD_FAILURE() << "did not fail: " << sql.toStdString();
    return db::DbError(QString());
}

// Adds tables whose constraints let a single insert provoke the wanted failure: a required column,
// a foreign key, unique columns, a narrow number and a date.
class HandlerTest : public ErrorsTest
{
protected:
    void SetUp() override
    {
        // The base must run first, because it sets conn, which the statements below use.
        ErrorsTest::SetUp();
        // T_PAI has to exist before T_FILHO, whose foreign key refers to it.
        conn->executeImmediate(QStringLiteral("create table T_PAI (ID integer not null primary key)"));
        conn->executeImmediate(QStringLiteral(
            "create table T_FILHO (ID integer not null primary key, NOME varchar(10) not null,"
            " ID_PAI integer references T_PAI (ID), CODIGO varchar(5) unique, VALOR numeric(5,2), DIA "
            "date)"));
        conn->executeImmediate(QStringLiteral(
            "create table T_PESSOA (ID integer not null primary key, CPF varchar(14) not null unique,"
            " NOME varchar(40))"));
        // The logged-in employee that the audit rows must carry: it is the 5 in the expected
        // "2|5|...".
        CodigoFuncionarioLogado = 5;
    }
    void TearDown() override
    {
        // A global of the program, so it is put back before another test can see it.
        CodigoFuncionarioLogado = 0;
        ErrorsTest::TearDown();
    }

    // The handler's messages as "kind:text" ("?" for questions).
    QStringList shown() const
    {
        // Entries keep the order in which they were shown, so comparing whole lists also proves
        // that no further dialog appeared.
        QStringList list;
        for (const auto &e : hook->entries())
            list << (e.question ? QStringLiteral("?") : QString::number(int(e.kind))) + QLatin1Char(':') +
                        e.text;
        return list;
    }
    // The digits here and in error() are the numeric values of the message kinds as shown() prints
    // them.
    static QString warning(const QString &text) { return QStringLiteral("0:") + text; }
    static QString error(const QString &text) { return QStringLiteral("1:") + text; }
};

} // namespace

TEST_F(HandlerTest, EngineErrorsBecomeShortMessages)
{
    struct Case
    {
        // Names the case in the output of a failed check.
        const char *what;
        const char *sql;
        const char *shown; // the warning; empty: the engine's own text as an error dialog
        bool reported;     // an error report went out
    };
    // Two of the values are chosen to pass a limit. 3000000 days after 2024-01-01 falls past the
    // year 10000, beyond the last date Firebird can hold. numeric(5,2) is kept as a 32-bit integer
    // scaled by 100, so 99999999.99 would need 9999999999, more than 2147483647; a value just over
    // five digits would still fit.
    const Case cases[] = {
        {"null in a NOT NULL column", "insert into T_FILHO (ID) values (1)", "Campo requerido não informado",
         true},
        {"date out of range",
         "insert into T_FILHO (ID, NOME, DIA) values (2, 'x', date '2024-01-01' + 3000000)", "Data inválida.",
         false},
        {"number too large", "insert into T_FILHO (ID, NOME, VALOR) values (3, 'x', 99999999.99)",
         "Número inválido.", true},
        {"unknown table", "insert into T_NADA (ID) values (1)",
         "Tabela não encontrada no banco de dados.\rAtualize o sistema ou entre em contato com o suporte "
         "técnico.",
         true},
        {"foreign key", "insert into T_FILHO (ID, NOME, ID_PAI) values (4, 'x', 99)", "", true},
        {"bad date text", "insert into T_FILHO (ID, NOME, DIA) values (5, 'x', cast('31.02.2024' as date))",
         "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hook->clear();
        // Audit rows, dialogs and the request baseline are all reset, so that each case is judged
        // by its own effects alone.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_AUDITORIA_SIS")});
        requestsBefore = server().requests().size();
        const db::DbError e = engineError(*conn, QString::fromUtf8(c.sql));
        TExcecoes::ManipulaExcecoes(QString(), e);
        // Kept in a variable because both the count and the content are checked.
        const auto sent = reports();
        EXPECT_EQ(sent.size(), c.reported ? 1u : 0u) << e.message().toStdString();
        // A known text gives a warning and no audit row, whether or not it is reported.
        if (*c.shown) {
            EXPECT_EQ(shown(), QStringList{warning(QString::fromUtf8(c.shown))}) << e.message().toStdString();
            EXPECT_TRUE(auditRows().isEmpty());
        } else {
            // Not a known text: reported, written as an audit row of type 2 and shown as it is.
            EXPECT_EQ(shown(), QStringList{error(e.message())});
            // The audit row takes up to 300 characters of the message, while the dialog above
            // shows it whole.
            EXPECT_EQ(
                auditRows(),
                QStringList{QStringLiteral("2|5|%1|%2").arg(VersaoBuildAtual(), e.message().left(300))});
        }
        // The cases that are not reported have no body to parse.
        if (!sent.empty()) {
            // What left the machine is the message without its values.
            const auto event = nlohmann::json::parse(sent.front().body.toStdString());
            // The value starts with program, serial and transaction, so only its end can be
            // compared with the cleaned message. Line breaks became blanks on the way out, and the
            // expected text gets the same change.
            const QString value = QString::fromStdString(event["exception"]["values"][0]["value"]);
            EXPECT_TRUE(
                value.endsWith(TextoParaRelatorio(e.message()).replace(QLatin1Char('\n'), QLatin1Char(' '))))
                << value.toStdString();
            EXPECT_FALSE(value.contains(QStringLiteral("key value"), Qt::CaseInsensitive))
                << value.toStdString();
            EXPECT_FALSE(value.contains(QStringLiteral("31.02.2024"))) << value.toStdString();
        }
    }
    // None of these failures may end the program or ask it to end.
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(terminations, 0);
}

TEST_F(HandlerTest, UniqueViolationIsReportedAuditedAndShown)
{
    // The first row takes CODIGO 'A'. The second has its own ID, so the repeated code is the only
    // thing that can violate a constraint.
    db::Query ok(*conn, QStringLiteral("insert into T_FILHO (ID, NOME, CODIGO) values (1, 'x', 'A')"));
    ok.execute();
    const db::DbError e =
        engineError(*conn, QStringLiteral("insert into T_FILHO (ID, NOME, CODIGO) values (2, 'y', 'A')"));
    // Confirms that the engine failed for the intended reason before the handler is judged by it.
    ASSERT_TRUE(e.isUniqueViolation());
    TExcecoes::ManipulaExcecoes(QStringLiteral("btnGravar"), e);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(shown(), QStringList{error(e.message())});
    EXPECT_EQ(auditRows().size(), 1);
}

TEST_F(HandlerTest, ReportOfAKeyViolationCarriesNoCustomerData)
{
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_AUDITORIA_SIS")});
    db::Query ok(*conn,
                 QStringLiteral("insert into T_PESSOA (ID, CPF, NOME) values (1, '529.982.247-25', 'Ana')"));
    ok.execute();
    const db::DbError e = engineError(
        *conn,
        QStringLiteral("insert into T_PESSOA (ID, CPF, NOME) values (2, '529.982.247-25', 'Bia Souza')"));
    ASSERT_TRUE(e.isUniqueViolation());
    // Without this the checks below could pass for the wrong reason: the number must be in the
    // original message for its absence from the report to mean something.
    ASSERT_TRUE(e.message().contains(QStringLiteral("529.982.247-25"))) << e.message().toStdString();
    TExcecoes::ManipulaExcecoes(QStringLiteral("btnGravar"), e);

    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    const QByteArray body = sent.front().body;
    // Covers the number as typed and as bare digits, the start of the engine's line that quotes
    // the key, and the name from the rejected row.
    for (const char *dado : {"529.982.247-25", "52998224725", "Problematic", "Bia Souza"})
        EXPECT_FALSE(body.contains(dado)) << dado << ": " << body.toStdString();
    // The constraint and the table still tell what failed.
    EXPECT_TRUE(body.contains("T_PESSOA")) << body.toStdString();
    // Kept whole on this machine: the message shown and the audit row.
    EXPECT_EQ(shown(), QStringList{error(e.message())});
    EXPECT_EQ(auditRows(),
              QStringList{QStringLiteral("2|5|%1|%2").arg(VersaoBuildAtual(), e.message().left(300))});
}

// Needs neither database nor server, so it runs without the fixture.
TEST(ReportText, ValuesAreTakenOut)
{
    // The pairs mark where removal stops. Names of constraints, tables and columns stay although
    // they are quoted, while the quoted text after "value" or "from string" goes. The 14-digit
    // CNPJ and the 16-digit card number become "?", but the 9-digit error code stays. In
    // 'O''Brien' the doubled quote belongs to the literal, so one "?" replaces all of it.
    struct Case
    {
        const char *message;
        const char *sent;
    } cases[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"INTEG_9\" on table \"TB_CLIENTE\"\n"
         "-Problematic key value is (\"CPF\" = '123.456.789-09')",
         "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_9\" on table \"TB_CLIENTE\""},
        {"conversion error from string \"12a\"", "conversion error from string \"?\""},
        {"validation error for column \"TB_X\".\"NOME\", value \"Maria\"",
         "validation error for column \"TB_X\".\"NOME\", value \"?\""},
        {"CNPJ 11.222.333/0001-81 e cartão 4111111111111111 já usados; código 335544665",
         "CNPJ ? e cartão ? já usados; código 335544665"},
        {"nome 'O''Brien' duplicado", "nome '?' duplicado"},
        {"Falhou \"x\" em c:\\dados", "Falhou \"x\" em c:\\dados"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextoParaRelatorio(QString::fromUtf8(c.message)), QString::fromUtf8(c.sent)) << c.message;
}

TEST_F(HandlerTest, FieldThatAQueryDoesNotHave)
{
    db::Query q(*conn, QStringLiteral("select ID from T_PAI"));
    q.open();
    try {
        (void)q.field(QStringLiteral("NADA")).asInteger();
        // Reached only if reading the unknown field raised nothing.
        FAIL();
    } catch (const db::DbError &e) {
        TExcecoes::ManipulaExcecoes(QString(), e);
    }
    // The missing name is carried into the translated message, so the user can report which field
    // it was.
    EXPECT_EQ(shown(), QStringList{warning(QStringLiteral("Campo não encontrado: NADA."))});
}

TEST_F(HandlerTest, TableOfKnownTexts)
{
    struct Case
    {
        const char *text;
        const char *shown;
    };
    // Similar texts must not be confused: the concurrent update message contains the word "date"
    // and is still unknown, so it appears unchanged as an error. For a missing field, the name
    // between the quotes is copied into the warning.
    const Case cases[] = {
        {"'31/02/2024' is not a valid date", "Data inválida."},
        {"update conflicts with concurrent update on date 1", ""},
        {"'25:00' is not a valid time", "Hora inválida."},
        {"'1,2,3' is not a valid BCD value", "Valor inválido."},
        {"'abc' is not a valid floating point value", "Valor inválido."},
        {"'x' is not a valid integer value for field 'QTD'", "Valor inválido."},
        {"Cannot perform this operation on a closed dataset",
         "Não pode realizar a operação com a tabela fechada.\rReinicie o sistema e tente novamente."},
        {"Field 'NOME_CLIENTE' not found", "Campo não encontrado: NOME_CLIENTE."},
        {"Number is out of range", "Número inválido."},
        {"Field value required", "Campo requerido não informado"},
        {"Field 'NOME' must have a value", "Campo requerido não informado"},
        {"10 is not a valid value for field 'X'. The allowed range is 1 to 5",
         "Valor fora da faixa permitida."},
        {"Dataset not in edit or insert mode",
         "Não foi possível editar.\rReinicie o sistema e tente novamente."},
        {"RichEdit line insertion error", "Não foi possível incluir linhas de texto."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        hook->clear();
        // A conversion error is used as the carrier for all the texts, including those about
        // datasets, so it is the wording that selects the message.
        TExcecoes::ManipulaExcecoes(QString(), platform::EConvertError(QString::fromUtf8(c.text)));
        if (*c.shown)
            EXPECT_EQ(shown(), QStringList{warning(QString::fromUtf8(c.shown))});
        else
            EXPECT_EQ(shown(), QStringList{error(QString::fromUtf8(c.text))});
    }
    // Lower-case "date" occurs in the texts above; the capitalised word alone must match nothing.
    EXPECT_TRUE(MensagemTextoConhecido(QStringLiteral("Date")).isEmpty()); // case as written
}

TEST_F(HandlerTest, ConfigurationFaultsEndTheProgram)
{
    // An empty database location (the connection's "Missing Database property"): no report.
    db::ConnectionParams p;
    // No parameter is filled in, so open() fails for want of a database location.
    db::Connection empty(p);
    try {
        empty.open();
        FAIL();
    } catch (const db::DbError &e) {
        // ProgramEnded comes from the fixture's exit hook, so catching it proves that the handler
        // went as far as ending the program.
        EXPECT_THROW(TExcecoes::ManipulaExcecoes(QString(), e), ProgramEnded);
    }
    // The warning is already recorded although the handler was left by an exception: it is shown
    // before the end is requested.
    EXPECT_EQ(shown(), QStringList{warning(
                           QStringLiteral("Não foi possível conectar-se ao banco de dados.\rVerifique se a "
                                          "configuração está correta em: tavil.ini\rChave \"database\" "
                                          "não encontrada."))});
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(reports().empty());

    hook->clear();
    // This overload takes the bare text, so no exception object is needed to test the wording.
    EXPECT_THROW(TExcecoes::ManipulaExcecoes(
                     QString(), QStringLiteral("Your user name and password are not defined. Ask "
                                               "your database administrator to set up a "
                                               "Firebird login.")),
                 ProgramEnded);
    EXPECT_EQ(shown(), QStringList{warning(
                           QStringLiteral("Não foi possível conectar-se ao banco de dados.\rVerifique se o "
                                          "usuário e senha estão corretos no arquivo de configuração "
                                          "tavil.ini"))});
    // The baseline has not moved since SetUp, so this covers both faults so far.
    EXPECT_TRUE(reports().empty());

    hook->clear();
    requestsBefore = server().requests().size();
    // A missing permission also ends the program but, unlike the two faults before it, is
    // reported.
    EXPECT_THROW(
        TExcecoes::ManipulaExcecoes(QString(), QStringLiteral("no permission for read/select access to TABLE "
                                                              "TB_X")),
        ProgramEnded);
    EXPECT_EQ(reports().size(), 1u); // reported first
    // value(0) gives an empty string when nothing was shown, so the check fails instead of reading
    // past the end of the list.
    EXPECT_TRUE(shown().value(0).contains(QStringLiteral("Chave \"user_name\" não encontrada.")));
    // The counter is not reset between the faults: one exit for each of the three.
    EXPECT_EQ(exits, 3);

    // The dialect fault asks the application to end and goes on to the error dialog.
    hook->clear();
    requestsBefore = server().requests().size();
    const QString dialect =
        QStringLiteral("Client SQL dialect 1 does not support reference to TIME datatype");
    // Called without EXPECT_THROW: the termination hook returns, so the handler must come back
    // normally.
    TExcecoes::ManipulaExcecoes(QString(), dialect);
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(reports().size(), 1u);
    // Fatal because both entries are indexed next: first the configuration hint, then the original
    // text as an error.
    ASSERT_EQ(shown().size(), 2);
    EXPECT_TRUE(shown()[0].contains(QStringLiteral("Chave \"ServerCharSet\" não encontrada.")));
    EXPECT_EQ(shown()[1], error(dialect));
}

// What a user is shown of an error never carries the engine's text: real engine failures, the link lost,
// an engine text carried after the system's own words, and the system's own texts left as they are.
TEST_F(HandlerTest, WhatTheUserIsShownOfAnEngineFailureIsInWords)
{
    const QString perdida = MensagemConexaoServidorPerdida();
    const QString recusada = QStringLiteral(
        "O banco de dados recusou a operação; nada foi gravado por ela. Tente novamente e, se a falha "
        "continuar, entre em contato com o suporte técnico.");
    const QString emUso = QStringLiteral(
        "Os dados estão em uso em outra estação. Aguarde a outra estação concluir e tente novamente.");
    // Fixes the wording itself; the cases below compare against the same function and would not
    // notice a change in it.
    EXPECT_EQ(perdida, QStringLiteral("Falha na conexão com o servidor Firebird."));

    // Errors of the engine itself.
    const db::DbError chave = engineError(*conn, QStringLiteral("insert into T_PAI (ID) values (null)"));
    // ManipulaExcecoes shows the engine's text for a foreign key failure, as tested earlier;
    // MensagemParaUsuario replaces it with the general refusal.
    const db::DbError estrangeira =
        engineError(*conn, QStringLiteral("insert into T_FILHO (ID, NOME, ID_PAI) values (1, 'a', 99)"));
    const db::DbError sintaxe = engineError(*conn, QStringLiteral("selec * from T_PAI"));
    const db::DbError tabela = engineError(*conn, QStringLiteral("select * from T_NAO_EXISTE"));
    // Built by hand with its codes, since a real conflict would need two transactions competing
    // for a row.
    const db::DbError conflito(QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent "
                                              "transaction number is 9"),
                               {335544336L, 335544451L});
    const db::DbError queda(QStringLiteral("Error reading data from the connection."), {335544726L});
    struct Caso
    {
        const char *nome;
        QString mostrado;
        QString esperado;
    };
    // Messages are computed while the list is filled and compared afterwards. With a prefix, only
    // the engine's part is replaced: "Erro na baixa da conta a receber.[n]" plus a syntax error
    // becomes the same sentence, a \r in place of [n], and the refusal text. Text that is not the
    // engine's passes unchanged, even inside a DbError.
    const std::vector<Caso> casos = {
        {"not null", MensagemParaUsuario(chave), QStringLiteral("Campo requerido não informado")},
        {"foreign key", MensagemParaUsuario(estrangeira), recusada},
        {"syntax", MensagemParaUsuario(sintaxe), recusada},
        {"table", MensagemParaUsuario(tabela),
         QStringLiteral(
             "Tabela não encontrada no banco de dados.\rAtualize o sistema ou entre em contato com o "
             "suporte técnico.")},
        {"deadlock", MensagemParaUsuario(conflito), emUso},
        {"link lost", MensagemParaUsuario(queda), perdida},
        // The engine's English carried in another error, alone or after the system's words.
        {"send cut", MensagemParaUsuario(std::runtime_error("Error reading data from the connection.")),
         perdida},
        {"after words",
         MensagemParaUsuario(QStringLiteral("Erro na baixa da conta a receber.[n]") + sintaxe.message()),
         QStringLiteral("Erro na baixa da conta a receber.\r") + recusada},
        {"after a line",
         MensagemParaUsuario(QStringLiteral("Não foi possível gravar.\r") + conflito.message()),
         QStringLiteral("Não foi possível gravar.\r") + emUso},
        // The system's own texts stand.
        {"own words", MensagemParaUsuario(std::runtime_error("impressora ausente")),
         QStringLiteral("impressora ausente")},
        {"own data-layer text", MensagemParaUsuario(db::DbError(QStringLiteral("Sem conexão com o banco."))),
         QStringLiteral("Sem conexão com o banco.")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.mostrado, c.esperado) << c.nome;

    // A lost link is recognised in three forms: the data layer's error, the engine's English
    // inside another exception, and the system's own translated sentence.
    EXPECT_TRUE(ConexaoServidorPerdida(queda));
    EXPECT_TRUE(ConexaoServidorPerdida(std::runtime_error("Error writing data to the connection.")));
    EXPECT_TRUE(ConexaoServidorPerdida(std::runtime_error("Falha na conexão com o servidor Firebird.")));
    // A conflict and a syntax error also come from the engine, but the connection is still there
    // and must not be taken for lost.
    EXPECT_FALSE(ConexaoServidorPerdida(conflito));
    EXPECT_FALSE(ConexaoServidorPerdida(sintaxe));
}
