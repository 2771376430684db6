/*
 * Exercises user-written SQL reports and data export against a live Firebird test database, from
 * reading the date tokens, through running a statement and the editor window, to the browse window
 * that shows the result. The fixture creates its procedures and rows once for the suite, then
 * resets the report tables, the column settings and the logged-in employee before each test. Tests
 * seed and inspect data through the main connection, while reports run through TExecucaoRelatorio,
 * so what a report did or could not do is read back from outside it. Tests share the suite's rows
 * and therefore undo their own changes to them. Message boxes go to a recording hook, whose texts
 * the tests compare and whose answers they set beforehand.
 */
#include <algorithm>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "backoffice/browse/report_statement.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/reports/user_sql/data_export.h"
#include "backoffice/reports/user_sql/ui/report_wait_dialog.h"
#include "backoffice/reports/user_sql/ui/user_sql_forms.h"
#include "backoffice/reports/user_sql/user_sql_reports.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/report_connection.h"
#include "shared/routines/db/stored_secrets_update.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/stored_secret.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::db::Query;

namespace {

void exec(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Reads the first column of the first row. With no rows it returns an invalid QVariant, which then
// converts to an empty string or 0, so a caller that must tell a missing row from a null has to
// ask separately.
QVariant valor(const QString &sql)
{
    Query q(*shared::ConexaoPrincipal, sql);
    q.open();
    return q.eof() ? QVariant() : q.field(0).asVariant();
}

// The argument is pasted after "from", so callers can also pass a condition, as in
// "TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = 48".
qint64 conta(const QString &tabela)
{
    return valor(QStringLiteral("select count(*) from ") + tabela).toLongLong();
}

// Holds two different date tokens, the most a report may have. The tests use it with bound dates,
// with unbound dates and as the text of a saved report.
const QString kSqlNotas =
    QStringLiteral("select * from TB_NFVENDA where DT_EMISSAO between :dt_ini and :dt_fim");

// Logs in employee 3, who holds the rights row for module 48. Tests that need a user without those
// rights switch CodigoFuncionarioLogado themselves.
class RelatoriosUsuario : public ::testing::Test
{
protected:
    // The procedures have to exist before SP_PERMISSOES_RELATORIO runs, because the tests read
    // them through the reports' restricted connection. The city row comes before the two
    // customers, whose ID_CIDADE refers to it.
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        // A selectable procedure that writes, and one that runs until it is stopped.
        shared::ConexaoPrincipal->executeImmediate(
            QStringLiteral("create or alter procedure SP_TESTE_GRAVA returns (N integer) as begin "
                           "update TB_CLIENTE set NOME = 'X'; N = 1; suspend; end"));
        // The loop counts to nine trillion before its first suspend, so no row arrives and the
        // statement is still running when the cancel test looks for it.
        shared::ConexaoPrincipal->executeImmediate(QStringLiteral(
            "create or alter procedure SP_TESTE_LENTO (D date) returns (N bigint) as begin N = 0; "
            "while (N < 9000000000000) do N = N + 1; suspend; end"));
        // the role's grants, as the update gives them to what it adds
        shared::ConexaoPrincipal->executeImmediate(
            QStringLiteral("execute procedure SP_PERMISSOES_RELATORIO"));
        // Two customers, one with a CPF row and one with a CNPJ row, filling different address and
        // phone columns. The count of 2 and the exported file compared byte for byte both depend
        // on these exact values.
        for (const char *l : {
                 "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9999901, "
                 "'Chapecó', "
                 "'SC') matching (ID_CIDADE)",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, END_TIPO, END_LOGRAD, END_NUMERO, "
                 "END_BAIRRO, "
                 "END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER, EMAIL_CONT) values (1, 'João da Silva', 'A', "
                 "'Rua', "
                 "'das Flores', '10', 'Centro', '89800-000', 9999901, '49', '3322-1100', "
                 "'joao@exemplo.com.br')",
                 "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')",
                 "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, END_TIPO, END_LOGRAD, END_NUMERO, "
                 "END_COMPLE, "
                 "END_BAIRRO, END_CEP, ID_CIDADE, DDD_CELUL, FONE_CELUL) values (2, 'Mercado Coração Ltda', "
                 "'A', "
                 "'Av.', 'Brasil', '500', 'Sala 2', 'Bela Vista', '89801-000', 9999901, '49', '99999-8888')",
                 "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, NOME_FANTA, INSC_ESTAD) values (2, "
                 "'12.345.678/0001-95', 'Coração', '254123456')",
             })
            exec(QString::fromUtf8(l));
        const QDate hoje = QDate::currentDate();
        const QDate inicio(hoje.year(), hoje.month(), 1);
        // First day of this month, last day of this month, first day of last month. On 15 March
        // that gives 1 March, 31 March and 1 February, so a range over the current month finds two
        // invoices, both on its inclusive edges, and leaves one out.
        const QDate datas[] = {inicio, inicio.addMonths(1).addDays(-1), inicio.addMonths(-1)};
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, "
                                "DT_EMISSAO) values (%1, %1, '1', '55', '5102', '%2')")
                     .arg(900 + i)
                     .arg(datas[i].toString(QStringLiteral("yyyy-MM-dd"))));
    }
    // Clears saved reports, column settings and module rights, so a test can expect exact counts
    // such as one report in the list or none stored.
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_RELATORIOS", "TB_FUNC_MOD_COLUNA_SIS", "TB_FUNC_MODULO"});
        // This is the one rights row in the table after the emptying, so any employee other than 3
        // has no rights in module 48.
        exec(QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, 48, "
                            "'11100000')"));
        shared::CodigoFuncionarioLogado = 3;
        // Takes away a report still waiting for the browse window, since that hand-over outlives
        // the window that made it and later tests check RelatorioGeradorPendente.
        RetiraRelatorioGerador();
    }
    // The logged-in employee is a global, so it is set back to 0 for whatever test runs next in
    // this process.
    void TearDown() override { shared::CodigoFuncionarioLogado = 0; }

    // GoogleTest builds a new fixture object for each test, so this initializer installs a new
    // hook before SetUp runs and recorded texts do not carry over between tests.
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
};

// Covers the token rules without running a statement: where a name ends, how duplicates collapse,
// which refusal wins, and how the captions of the date fields are made.
TEST_F(RelatoriosUsuario, TokensEndWhereANameEndsAndAreRefusedByCountOrForm)
{
    EXPECT_TRUE(ExtraiParametros(QStringLiteral("select 1 from rdb$database")).isEmpty());
    // The closing parenthesis after ":dt_fim" ends the name and is not part of the token. The
    // order of the result is the order of first appearance.
    EXPECT_EQ(ExtraiParametros(QStringLiteral("where D between :dt_ini and :dt_fim)")),
              (QStringList{":dt_ini", ":dt_fim"}));
    // one token written twice counts once; ":dt_ini" is never a part of ":dt_inicio"
    EXPECT_EQ(ExtraiParametros(QStringLiteral("D >= :dt_ini and E >= :dt_inicio and F <= :dt_ini")),
              (QStringList{":dt_ini", ":dt_inicio"}));

    // An empty refusal means the statement is accepted. The count is checked before the form: with
    // ":dt_a", ":codigo" and ":dt_b" the answer is the message about three parameters, although
    // ":codigo" alone would be refused for its syntax.
    struct Caso
    {
        const char *sql;
        const char *recusa;
    } casos[] = {
        {"select * from T where D between :dt_ini and :dt_fim", ""},
        {"select * from T where D = :dt_a or D = :dt_b or D = :dt_c",
         "Foi informado 3 parâmetros de data.\r\n:dt_a\r\n:dt_b\r\n:dt_c\r\nÉ permitido informar no máximo "
         "2."},
        {"select * from T where D = :dt_a or X = :codigo or D = :dt_b",
         "Foi informado 3 parâmetros de data.\r\n:dt_a\r\n:codigo\r\n:dt_b\r\nÉ permitido informar no máximo "
         "2."},
        {"select * from T where D = :dt_", "Parâmetro data informado sem identificação.\r\nFavor informar "
                                           ":dt_IDENTIFICAÇÃO."},
        {"select * from T where H = '10:30'", "Parâmetro data informado com sintaxe incorreta.\r\nFavor "
                                              "informar iniciando com :dt_."},
    };
    // The last case shows that quoted text is scanned too: the colon in '10:30' starts a token
    // that does not begin with ":dt_", so the report is refused.
    for (const Caso &c : casos)
        EXPECT_EQ(RecusaParametrosRelatorio(ExtraiParametros(QString::fromUtf8(c.sql))),
                  QString::fromUtf8(c.recusa))
            << c.sql;

    // Only tokens that start with ":dt_" get a date field, so ":codigo" is passed over and the
    // count is 1. The caption is the token with its colon moved to the end: ":dt_inicio" becomes
    // "dt_inicio:".
    const TDatasRelatorio d = DatasDoRelatorio(QStringLiteral("where X = :codigo and D >= :dt_inicio"));
    EXPECT_EQ(d.quantidade, 1);
    EXPECT_EQ(d.legenda1, QStringLiteral("dt_inicio:"));
}

// Feeds the runner statements that write openly, write through a function, generator or procedure,
// take locks, or are not one valid query. It then checks both the kind of refusal and that the
// data is as before.
TEST_F(RelatoriosUsuario, TheRunnerRefusesAnythingButOneReadingQueryAndChangesNothing)
{
    // A step of 0 reads the generator without moving it. Generators are not rolled back with a
    // transaction, so an increment that slipped through would still show in the second reading.
    const qint64 geradorAntes =
        valor(QStringLiteral("select gen_id(GEN_TB_RELATORIOS_ID, 0) from rdb$database")).toLongLong();
    const QString nomeAntes =
        valor(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = 1")).toString();
    // Pairs a statement with the kind of refusal it must give. Two statements joined by a
    // semicolon count as a syntax failure even when the second is a delete, because the text is
    // not a single query.
    struct Caso
    {
        const char *sql;
        TFalhaRelatorio falha;
    } casos[] = {
        {"delete from TB_CLIENTE", TFalhaRelatorio::Escrita},
        {"update TB_CLIENTE set NOME = 'X'", TFalhaRelatorio::Escrita},
        {"execute procedure SP_TESTE_GRAVA", TFalhaRelatorio::Escrita},
        {"execute block returns (N integer) as begin delete from TB_CLIENTE; N = 1; suspend; end",
         TFalhaRelatorio::Escrita},
        {"select gen_id(GEN_TB_RELATORIOS_ID, 1) from rdb$database", TFalhaRelatorio::Escrita},
        {"select next value for GEN_TB_RELATORIOS_ID from rdb$database", TFalhaRelatorio::Escrita},
        {"select rdb$set_context('USER_SESSION', 'A', 'B') from rdb$database", TFalhaRelatorio::Escrita},
        {"select * from TB_CLIENTE with lock", TFalhaRelatorio::Escrita},
        {"select * from SP_TESTE_GRAVA", TFalhaRelatorio::Escrita}, // fails inside the read-only transaction
        {"select 1 from rdb$database; delete from TB_CLIENTE", TFalhaRelatorio::Sintaxe},
        {"select * from TABELA_QUE_NAO_EXISTE", TFalhaRelatorio::Sintaxe},
    };
    // One runner serves the whole list and then the accepted query below, so this also checks that
    // a refusal leaves it usable for the next statement.
    TExecucaoRelatorio execucao(shared::ConexaoPrincipal->params());
    for (const Caso &c : casos) {
        // ADD_FAILURE does not throw, so a statement that wrongly runs is recorded and the loop
        // goes on to the remaining cases.
        try {
            execucao.Executa(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "ran: " << c.sql;
        } catch (const ERelatorioRecusado &e) {
            EXPECT_EQ(int(e.falha), int(c.falha)) << c.sql;
            // A refused write carries the fixed message and nothing more, while a syntax refusal
            // must have further text after the fixed opening, which is why the length is compared
            // as well.
            if (c.falha == TFalhaRelatorio::Escrita)
                EXPECT_EQ(e.mensagem, kMensagemRelatorioEscrita) << c.sql;
            else
                EXPECT_TRUE(e.mensagem.startsWith(kMensagemRelatorioSintaxe) &&
                            e.mensagem.size() > kMensagemRelatorioSintaxe.size())
                    << c.sql;
        }
    }
    // a word inside a text or a comment is only text
    EXPECT_EQ(
        execucao.Executa(QStringLiteral("select 'gen_id(x, 1); delete' from rdb$database -- next value for")),
        1);
    // Read through the main connection after every case has run: both customers are still there,
    // the name is not 'X' and the generator has not moved.
    EXPECT_EQ(conta(QStringLiteral("TB_CLIENTE")), 2);
    EXPECT_EQ(valor(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = 1")).toString(),
              nomeAntes);
    EXPECT_EQ(valor(QStringLiteral("select gen_id(GEN_TB_RELATORIOS_ID, 0) from rdb$database")).toLongLong(),
              geradorAntes);
}

// Checks that values reach the statement as parameters looked up by name, with rows counted
// through the return value of Executa.
TEST_F(RelatoriosUsuario, DatesAreBoundByNameNeverPastedIntoTheStatement)
{
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    TExecucaoRelatorio execucao(shared::ConexaoPrincipal->params());
    // The keys are the token names without the leading colon.
    const shared::ParametrosFiltro datas{{QStringLiteral("dt_ini"), inicio}, {QStringLiteral("dt_fim"), fim}};
    // The range covers the current month with both ends included, so the invoices on its first and
    // last day count and the one from last month does not.
    EXPECT_EQ(execucao.Executa(kSqlNotas, datas), 2);
    // ":dt_ini" and ":dt_inicio" are two parameters of their own
    const shared::ParametrosFiltro outras{{QStringLiteral("dt_inicio"), fim},
                                          {QStringLiteral("dt_ini"), inicio}};
    // One name is the beginning of the other, and the values are given in a different order from
    // the tokens. Invoices 900 and 901 both match only if ":dt_ini" gets the first day and
    // ":dt_inicio" the last; replacing text by prefix or binding by position could not be relied
    // on here.
    EXPECT_EQ(
        execucao.Executa(QStringLiteral("select * from TB_NFVENDA where DT_EMISSAO = :dt_ini or DT_EMISSAO "
                                        "= :dt_inicio"),
                         outras),
        2);
    // unbound dates are null: the test run when saving reads nothing and fails on nothing
    EXPECT_EQ(execucao.Executa(kSqlNotas), 0);
}

// Follows one report through its whole life: typed in, saved, selected, generated with Enter,
// handed over and opened in the browse window.
TEST_F(RelatoriosUsuario, SavedReportIsGeneratedIntoTheBrowseWindowWithItsDates)
{
    // Three column settings that tell apart what generating clears. The two rows of module 48
    // belong to different employees and both must go, while the row of module 1 must stay.
    for (const char *l :
         {"insert into TB_FUNC_MOD_COLUNA_SIS (ID_MODULO, ID_FUNCIONARIO, CAMPO, VALOR, TAMANHO) "
          "values (48, 3, 'NF_NUMERO', 0, 80)",
          "insert into TB_FUNC_MOD_COLUNA_SIS (ID_MODULO, ID_FUNCIONARIO, CAMPO, VALOR, TAMANHO) "
          "values (48, 4, 'CFOP', 0, 80)",
          "insert into TB_FUNC_MOD_COLUNA_SIS (ID_MODULO, ID_FUNCIONARIO, CAMPO, VALOR, TAMANHO) "
          "values (1, 3, 'NOME', 0, 80)"})
        exec(QString::fromLatin1(l));
    TfrmRelatorios janela(*shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_TRUE(janela.rgFiltro[0]->isChecked());
    // With no saved report there is nothing to generate, so the button starts disabled.
    EXPECT_FALSE(janela.btnGerar->isEnabled());

    QTest::mouseClick(janela.btnIncluir, Qt::LeftButton);
    ASSERT_TRUE(janela.panelCadastro->isVisible());
    EXPECT_FALSE(janela.panelLista->isVisible());
    // The text is typed key by key so that the field's own filtering applies. The colon, quotes,
    // angle brackets, question mark, bar, asterisk, slash and backslashes are dropped, and letters
    // and spaces are kept.
    QTest::keyClicks(janela.EdNomeRel, QStringLiteral("Notas: do \"mes\" <atual>?|*/\\\\"));
    EXPECT_EQ(janela.EdNomeRel->text(), QStringLiteral("Notas do mes atual"));
    janela.MemSQL->setPlainText(kSqlNotas);
    test::saveScreenshot(&janela, QStringLiteral("TfrmRelatorios_editor"));
    QTest::mouseClick(janela.BtnGravar, Qt::LeftButton);
    // Saving makes a test run of the statement with its dates unbound; an empty list of messages
    // means that run was accepted.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
    ASSERT_TRUE(janela.panelLista->isVisible());
    ASSERT_EQ(janela.grdRelatorios->count(), 1);
    // The text is also stored in SQLORIGINAL, the copy that a later restore goes back to.
    EXPECT_EQ(valor(QStringLiteral("select SQLORIGINAL from TB_RELATORIOS")).toString(), kSqlNotas);

    // the date strip of the selected report
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    EXPECT_TRUE(janela.pnlParametros->isVisible());
    EXPECT_EQ(janela.lblData1->text(), QStringLiteral("dt_ini:"));
    EXPECT_EQ(janela.lblData2->text(), QStringLiteral("dt_fim:"));
    // The report has no saved dates yet, so the strip proposes the first and last day of the
    // current month.
    EXPECT_EQ(janela.dtpData1->date(), inicio);
    EXPECT_EQ(janela.dtpData2->date(), inicio.addMonths(1).addDays(-1));
    test::saveScreenshot(&janela, QStringLiteral("TfrmRelatorios_lista"));

    // Enter on the selected report generates it
    janela.grdRelatorios->setFocus();
    // The list needs the focus first, because Enter is handled there and no button is clicked.
    QTest::keyClick(janela.grdRelatorios, Qt::Key_Return);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
    EXPECT_EQ(janela.result(), int(QDialog::Accepted));
    // Generating removes the column settings of module 48 for every employee, since a new report
    // may have other columns. The row of module 1 shows that the delete is limited to that module.
    EXPECT_EQ(conta(QStringLiteral("TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = 48")), 0);
    EXPECT_EQ(conta(QStringLiteral("TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = 1")), 1);
    // The dates used are stored with the report.
    EXPECT_EQ(valor(QStringLiteral("select PARAM_DT1 from TB_RELATORIOS")).toDate(), inicio);
    EXPECT_EQ(valor(QStringLiteral("select PARAM_DT2 from TB_RELATORIOS")).toDate(),
              inicio.addMonths(1).addDays(-1));
    // The dialog has closed, but its result waits in state outside it until a browse window takes
    // it. Without this the checks below would have nothing to open.
    ASSERT_TRUE(RelatorioGeradorPendente());

    // the browse window of module 48 takes the handed report and runs it with the dates bound
    shared::ModuloAtual = QStringLiteral("GERADORRELATORIOS");
    ContextoBrowse contexto;
    contexto.conexao = shared::ConexaoPrincipal;
    contexto.iFuncionarioLogado = 3;
    TFormBrowse browse(QStringLiteral("GERADORRELATORIOS"), contexto);
    // The constructor already takes the report, before FormShow, so a second browse window would
    // not receive it again.
    EXPECT_FALSE(RelatorioGeradorPendente());
    EXPECT_EQ(browse.sNomeRel, QStringLiteral("Notas do mes atual"));
    browse.FormShow();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
    EXPECT_EQ(browse.windowTitle(), QStringLiteral("Gerador de Relatório"));
    // Two of the three invoices fall in the current month, so this count shows that the dates
    // travelled with the report and were bound.
    EXPECT_EQ(browse.cdsModulo.recordCount(), 2);
}

// Tries to save reports that must be refused and checks that the user's text survives the refusal,
// that nothing is stored and that the refused delete did not run.
TEST_F(RelatoriosUsuario, RefusedReportsAreNotStoredAndTheEditorKeepsTheText)
{
    TfrmRelatorios janela(*shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&janela));
    struct Caso
    {
        const char *nome;
        const char *sql;
        QString mensagem;
    } casos[] = {
        {"", "select 1 from rdb$database", QStringLiteral("Favor informe um nome para o relatório.")},
        {"R", "  ", QStringLiteral("Favor informe um SQL.")},
        {"R", "delete from TB_CLIENTE", kMensagemRelatorioEscrita},
        {"R", "select * from T where H = '10:30'",
         QStringLiteral(
             "Parâmetro data informado com sintaxe incorreta.\r\nFavor informar iniciando com :dt_.")},
    };
    // The cases follow the conditions for saving: a name, an SQL text that is more than spaces,
    // then a statement that reads and has valid tokens. Exactly one message is expected for each,
    // so the hook is cleared at the start of every round.
    for (const Caso &c : casos) {
        hook->clear();
        QTest::mouseClick(janela.btnIncluir, Qt::LeftButton);
        janela.EdNomeRel->setText(QString::fromUtf8(c.nome));
        janela.MemSQL->setPlainText(QString::fromUtf8(c.sql));
        QTest::mouseClick(janela.BtnGravar, Qt::LeftButton);
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem}) << c.sql;
        EXPECT_TRUE(janela.panelCadastro->isVisible());
        EXPECT_EQ(janela.MemSQL->toPlainText(), QString::fromUtf8(c.sql));
        // Escape leaves the editor without saving and shows the list again, which the next round
        // needs before it can click btnIncluir.
        QTest::keyClick(&janela, Qt::Key_Escape);
        EXPECT_TRUE(janela.panelLista->isVisible());
    }
    EXPECT_EQ(conta(QStringLiteral("TB_RELATORIOS")), 0);
    EXPECT_EQ(conta(QStringLiteral("TB_CLIENTE")), 2);

    // without full rights in module 48 nothing is saved
    shared::CodigoFuncionarioLogado = 4;
    hook->clear();
    QTest::mouseClick(janela.btnIncluir, Qt::LeftButton);
    janela.EdNomeRel->setText(QStringLiteral("R"));
    janela.MemSQL->setPlainText(QStringLiteral("select 1 from rdb$database"));
    QTest::mouseClick(janela.BtnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Você não tem permissão para usar o Gerador de Relatório."});
    EXPECT_EQ(conta(QStringLiteral("TB_RELATORIOS")), 0);
}

// The report is inserted directly, which stores its first text as the one to restore. Editing then
// changes the current text and leaves that first one alone.
TEST_F(RelatoriosUsuario, AlteredReportIsRestoredAndFiltersListActiveOrAll)
{
    const int codigo = InsereRelatorio(*shared::ConexaoPrincipal, QStringLiteral("Clientes"),
                                       QStringLiteral("select NOME from TB_CLIENTE"));
    TfrmRelatorios janela(*shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&janela));
    QTest::mouseClick(janela.btnAlterar, Qt::LeftButton);
    EXPECT_EQ(janela.MemSQL->toPlainText(), QStringLiteral("select NOME from TB_CLIENTE"));
    janela.MemSQL->setPlainText(QStringLiteral("select ID_CLIENTE from TB_CLIENTE"));
    janela.chkInativo->setChecked(true);
    QTest::mouseClick(janela.BtnGravar, Qt::LeftButton);
    EXPECT_EQ(janela.grdRelatorios->count(), 0); // "Ativos" no longer lists it
    // The third filter also lists inactive reports, so the one just made inactive comes back and
    // is selected for the steps below.
    QTest::mouseClick(janela.rgFiltro[2], Qt::LeftButton);
    ASSERT_EQ(janela.grdRelatorios->count(), 1);
    EXPECT_EQ(janela.Selecionado()->sql, QStringLiteral("select ID_CLIENTE from TB_CLIENTE"));

    // The answer has to be set before the click, because the question is asked and answered inside
    // the click itself. Answering No must leave the edited text in place.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(janela.btnRestaurar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{"Deseja realmente restaurar o relatório Clientes para o padrão inicial?"});
    EXPECT_EQ(janela.Selecionado()->sql, QStringLiteral("select ID_CLIENTE from TB_CLIENTE"));
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(janela.btnRestaurar, Qt::LeftButton);
    EXPECT_EQ(janela.Selecionado()->sql, QStringLiteral("select NOME from TB_CLIENTE"));
    // The check above reads the window's own copy; this one confirms that the restored text also
    // reached the table.
    EXPECT_EQ(valor(QStringLiteral("select SQL from TB_RELATORIOS where CODIGO = %1").arg(codigo)).toString(),
              QStringLiteral("select NOME from TB_CLIENTE"));
}

// Starts a report that would not end by itself in a reasonable time, works on the main connection
// while it runs, and then cancels it through the waiting dialog.
TEST_F(RelatoriosUsuario, CancelStopsARunningReportWhileTheMainConnectionWorks)
{
    InsereRelatorio(*shared::ConexaoPrincipal, QStringLiteral("Lento"),
                    QStringLiteral("select * from SP_TESTE_LENTO(:dt_ini)"));
    TfrmRelatorios janela(*shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&janela));
    bool viuExecucao = false;
    // Has to be queued before the click on btnGerar, because that click does not return until the
    // waiting dialog closes. The timer fires inside the dialog's own event loop, where the dialog
    // is the active modal window.
    QTimer::singleShot(0, &janela, [&] {
        auto *caixa = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // the statement runs on its own attachment with a marker where the token stood
        viuExecucao =
            test::TestDatabase::instance().waitForRunningStatement(QStringLiteral("SP_TESTE_LENTO(?)"));
        // This write would fail or hang if the report held the main connection. It touches a
        // customer that the slow procedure does not read.
        exec(QStringLiteral("update TB_CLIENTE set EMAIL_ADIC = 'durante' where ID_CLIENTE = 2"));
        if (caixa)
            if (auto *cancelar = caixa->findChild<QPushButton *>(QStringLiteral("btnCancelar")))
                QTest::mouseClick(cancelar, Qt::LeftButton);
    });
    QTest::mouseClick(janela.btnGerar, Qt::LeftButton);
    EXPECT_TRUE(viuExecucao);
    EXPECT_EQ(hook->texts(), QStringList{kMensagemRelatorioCancelado});
    // A cancelled report is not handed to the browse window, and the list stays open so the user
    // can try again.
    EXPECT_FALSE(RelatorioGeradorPendente());
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(valor(QStringLiteral("select EMAIL_ADIC from TB_CLIENTE where ID_CLIENTE = 2")).toString(),
              QStringLiteral("durante"));
    // The customers are shared by the suite and exported in another test, so the column is set
    // back to null.
    exec(QStringLiteral("update TB_CLIENTE set EMAIL_ADIC = null where ID_CLIENTE = 2"));
}

// Exports the customers and compares the file with a stored one, then checks that the other two
// choices also produce their files.
TEST_F(RelatoriosUsuario, ExportWritesTheCustomersViewAsItsGoldenFile)
{
    QTemporaryDir pasta;
    TfmExportacaoDados janela(*shared::ConexaoPrincipal);
    // The base folder has to end in a slash, because "Exportacao/" is joined straight onto it. The
    // temporary folder keeps the output away from the real program folder and is removed at the
    // end.
    janela.pastaBase = pasta.path() + QLatin1Char('/');
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_TRUE(janela.rgOpcoes[0]->isChecked());
    QTest::mouseClick(janela.Button1, Qt::LeftButton);
    const QString destino = pasta.path() + QStringLiteral("/Exportacao/");
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("2 registros exportados com sucesso em %1\rClientes_exportados.csv")
                              .arg(destino)});
    QFile gerado(destino + QStringLiteral("Clientes_exportados.csv"));
    QFile esperado(
        QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/reports/user_sql/data/Clientes_exportados.csv"));
    // Neither file is opened in text mode, so no line endings are converted and the comparison
    // covers encoding, separators and line breaks byte for byte. A change to the customer rows of
    // the fixture means a change to the stored file too.
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gerado.readAll(), esperado.readAll());

    // the other two views read too
    for (int opcao : {1, 2}) {
        hook->clear();
        // on the button's text: a click right of it is not on the button
        QTest::mouseClick(janela.rgOpcoes[opcao], Qt::LeftButton, {},
                          QPoint(8, janela.rgOpcoes[opcao]->height() / 2));
        ASSERT_TRUE(janela.rgOpcoes[opcao]->isChecked());
        QTest::mouseClick(janela.Button1, Qt::LeftButton);
        // Fatal on purpose: the failure text below reads the first message, which must exist.
        ASSERT_EQ(hook->texts().size(), 1);
        // The file name starts with the text that OpcaoEscolhida gives for the option, just as the
        // first option gives "Clientes_exportados.csv".
        EXPECT_TRUE(QFile::exists(destino + OpcaoEscolhida(opcao) + QStringLiteral("_exportados.csv")))
            << hook->texts()[0].toStdString();
    }
}

// The reports' own attachment reads the business tables and views but no stored secret: a report that
// selects any secret column, or a view that reads one, is refused; each table with a secret has a view of
// its other columns; what would write is refused as a write.
TEST_F(RelatoriosUsuario, TheReportsAttachmentReadsNoStoredSecret)
{
    // Three views: one that reads a secret directly, one that reaches it through the first view,
    // and one that reads an ordinary column of a table that also holds secrets. The first two must
    // be refused and the third must read.
    exec(QStringLiteral(
        "create or alter view V_TESTE_SEGREDO as select CLIENT_SECRET from TB_BANCO_CARTEIRA"));
    exec(QStringLiteral("create or alter view V_TESTE_SEGREDO2 as select * from V_TESTE_SEGREDO"));
    exec(QStringLiteral("create or alter view V_TESTE_NOMES as select NOME from TB_FUNCIONARIO"));
    // The grants made for the suite came before these views existed, so the procedure has to run
    // again for V_TESTE_NOMES to be readable and for the other two to be judged.
    shared::ConexaoPrincipal->executeImmediate(QStringLiteral("execute procedure SP_PERMISSOES_RELATORIO"));

    // The pairs of table and column come from the database's own list, so a secret added there is
    // tested below without changing this test.
    std::vector<std::pair<QString, QString>> segredos;
    {
        Query q(*shared::ConexaoPrincipal,
                QStringLiteral("select trim(TABELA), trim(COLUNA) from TB_COLUNA_SEGREDO order by 1, 2"));
        for (q.open(); !q.eof(); q.next())
            segredos.emplace_back(q.field(0).asString(), q.field(1).asString());
    }
    // A list that had lost an entry would make the loop below pass without testing it. These known
    // columns must therefore be present, while others may be there as well.
    for (const char *t :
         {"TB_PARAMETRO.CONTEUDO", "TB_BANCO_CARTEIRA.CLIENT_SECRET", "TB_BANCO_CARTEIRA.DEVELOPER_KEY",
          "TB_PIX_BANCO.CLIENT_SECRET", "TB_CONFIG_CONEXAOITAU.SENHA", "TB_SHIPAY_API.SECRET_KEY",
          "TB_FUNCIONARIO.SENHA", "TB_FUNCIONARIO.SPC_SENHA", "TB_NFE_SEGREDO.SEGREDO"}) {
        const QStringList p = QString::fromLatin1(t).split(QLatin1Char('.'));
        EXPECT_NE(std::find(segredos.begin(), segredos.end(), std::make_pair(p[0], p[1])), segredos.end())
            << t;
    }

    // Uses the reports' own connection parameters in place of the main connection's, since the
    // refusals here come from the database rights of that user.
    TExecucaoRelatorio execucao(shared::ParametrosConexaoRelatorio(*shared::ConexaoPrincipal));
    // Gives back the refusal, or nothing when the statement ran. Other kinds of exception are not
    // caught and fail the test.
    const auto recusa = [&](const QString &sql) -> std::optional<ERelatorioRecusado> {
        try {
            execucao.Executa(sql);
        } catch (const ERelatorioRecusado &e) {
            return e;
        }
        return std::nullopt;
    };
    for (const auto &[tabela, coluna] : segredos) {
        // Three ways to touch a secret: naming it, taking it along with the asterisk, and using it
        // in a condition while returning just a count. The last would still reveal whether a value
        // is stored.
        for (const QString &sql :
             {QStringLiteral("select %2 from %1").arg(tabela, coluna),
              QStringLiteral("select * from %1").arg(tabela),
              QStringLiteral("select count(*) from %1 where %2 is not null").arg(tabela, coluna)}) {
            const auto e = recusa(sql);
            ASSERT_TRUE(e.has_value()) << sql.toStdString();
            EXPECT_EQ(int(e->falha), int(TFalhaRelatorio::Protegido)) << sql.toStdString();
            EXPECT_TRUE(e->mensagem.startsWith(kMensagemRelatorioProtegido)) << e->mensagem.toStdString();
            // The server's own words follow the fixed opening, and the table name in them shows
            // that the refusal is about this table and not some other object.
            EXPECT_TRUE(
                e->mensagem.contains(QStringLiteral("no permission for SELECT access to TABLE ") + tabela))
                << e->mensagem.toStdString();
        }
        // the table's other columns, without the secret
        const QString vista = tabela + QStringLiteral("_RELATORIO");
        // The readable view is named after its table: TB_FUNCIONARIO gives
        // TB_FUNCIONARIO_RELATORIO. Asking it for the secret column must fail too, whatever the
        // kind of refusal, because the column is not part of the view.
        EXPECT_FALSE(recusa(QStringLiteral("select * from ") + vista).has_value()) << vista.toStdString();
        EXPECT_TRUE(recusa(QStringLiteral("select %2 from %1").arg(vista, coluna)).has_value())
            << vista.toStdString();
    }
    for (const char *vista : {"V_TESTE_SEGREDO", "V_TESTE_SEGREDO2"}) {
        const auto e = recusa(QStringLiteral("select * from ") + QLatin1String(vista));
        ASSERT_TRUE(e.has_value()) << vista;
        EXPECT_EQ(int(e->falha), int(TFalhaRelatorio::Protegido)) << vista;
    }
    // business tables, views and selectable procedures read as before
    EXPECT_EQ(execucao.Executa(QStringLiteral("select * from TB_CLIENTE")), 2);
    // The expected number is counted through the main connection, so the test does not depend on
    // how many employees the database holds.
    EXPECT_EQ(execucao.Executa(QStringLiteral("select * from V_TESTE_NOMES")),
              int(conta(QStringLiteral("TB_FUNCIONARIO"))));
    // The wide range takes in all three invoices of the fixture, including the one from last
    // month.
    EXPECT_EQ(execucao.Executa(kSqlNotas, {{QStringLiteral("dt_ini"), QDate(2000, 1, 1)},
                                           {QStringLiteral("dt_fim"), QDate(2100, 1, 1)}}),
              3);
    // The procedure can be selected from under these rights, so what stops it is the update inside
    // it, and the refusal is reported as a write and not as protected data.
    const auto grava = recusa(QStringLiteral("select * from SP_TESTE_GRAVA"));
    ASSERT_TRUE(grava.has_value());
    EXPECT_EQ(int(grava->falha), int(TFalhaRelatorio::Escrita));
    EXPECT_EQ(grava->mensagem, kMensagemRelatorioEscrita);

    // V_TESTE_SEGREDO2 goes first because it depends on V_TESTE_SEGREDO, and Firebird does not
    // drop a view that another one still uses.
    for (const char *v : {"V_TESTE_SEGREDO2", "V_TESTE_SEGREDO", "V_TESTE_NOMES"})
        exec(QStringLiteral("drop view ") + QLatin1String(v));
}

// The supervisor's digest and the installation's serial are out of the reports' reach, and so is a secret
// read through a scalar subquery in a view's columns, a derived table, or a view over a table whose computed
// column reads a secret; the view of RDB$SUP's other columns still reads.
TEST_F(RelatoriosUsuario, TheSupervisorsDigestAndEveryIndirectReadOfASecretAreRefused)
{
    // These objects hide a secret at different depths: a subquery among the columns, a derived
    // table, and a computed column seen through a view. V_TESTE_CLIENTES is the counterpart with
    // no secret.
    exec(QStringLiteral("create or alter view V_TESTE_SUBCONSULTA as select C.ID_CLIENTE, (select first 1 "
                        "B.CLIENT_SECRET from TB_BANCO_CARTEIRA B) as X from TB_CLIENTE C"));
    exec(QStringLiteral("create or alter view V_TESTE_DERIVADA as select D.X from (select CLIENT_SECRET as X "
                        "from TB_BANCO_CARTEIRA) D"));
    exec(QStringLiteral("create table TB_TESTE_CALCULADA (ID integer, C computed by ((select first 1 F.SENHA "
                        "from TB_FUNCIONARIO F)))"));
    exec(QStringLiteral("create or alter view V_TESTE_CALCULADA as select ID, C from TB_TESTE_CALCULADA"));
    exec(QStringLiteral("create or alter view V_TESTE_CLIENTES as select ID_CLIENTE, NOME from TB_CLIENTE"));
    // The rights have to be worked out again now that the new views and the table exist.
    shared::ConexaoPrincipal->executeImmediate(QStringLiteral("execute procedure SP_PERMISSOES_RELATORIO"));

    TExecucaoRelatorio execucao(shared::ParametrosConexaoRelatorio(*shared::ConexaoPrincipal));
    // Selecting just ID_CLIENTE from V_TESTE_SUBCONSULTA is refused as well, so the decision
    // covers the view as a whole and not the columns a report happens to name.
    for (const char *sql : {"select PWD from RDB$SUP", "select NSE_TAVIL from RDB$SUP",
                            "select * from RDB$SUP", "select * from V_TESTE_SUBCONSULTA",
                            "select ID_CLIENTE from V_TESTE_SUBCONSULTA", "select * from V_TESTE_DERIVADA",
                            "select * from V_TESTE_CALCULADA", "select C from TB_TESTE_CALCULADA"}) {
        try {
            execucao.Executa(QString::fromLatin1(sql));
            ADD_FAILURE() << "ran: " << sql;
        } catch (const ERelatorioRecusado &e) {
            EXPECT_EQ(int(e.falha), int(TFalhaRelatorio::Protegido))
                << sql << ": " << e.mensagem.toStdString();
        }
    }
    // what reads no secret still reads
    EXPECT_EQ(execucao.Executa(QStringLiteral("select BUILD_BD from RDB$SUP_RELATORIO")), 1);
    EXPECT_EQ(execucao.Executa(QStringLiteral("select * from V_TESTE_CLIENTES")), 2);
    EXPECT_EQ(execucao.Executa(QStringLiteral("select * from TB_FUNCIONARIO_RELATORIO")),
              int(conta(QStringLiteral("TB_FUNCIONARIO"))));

    // V_TESTE_CALCULADA has to be dropped before the table it reads, which is why the table comes
    // last.
    for (const char *v : {"V_TESTE_CLIENTES", "V_TESTE_CALCULADA", "V_TESTE_DERIVADA", "V_TESTE_SUBCONSULTA"})
        exec(QStringLiteral("drop view ") + QLatin1String(v));
    exec(QStringLiteral("drop table TB_TESTE_CALCULADA"));
}

// The secrets stored by earlier versions read as they were and are written again in the current form by the
// update; a second run finds nothing to do.
TEST_F(RelatoriosUsuario, OldFormSecretsStillReadAndAreRewrittenEnciphered)
{
    // The update creates its key file in the program folder, so that folder is pointed at a
    // temporary one for the length of this test.
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    // Resets the program folder on every way out, including an exception. It is declared after the
    // temporary folder and so is destroyed first, which ends the redirection before the folder is
    // deleted.
    struct Volta
    {
        ~Volta() { platform::setProgramFolder(QString()); }
    } volta;
    // The number of rewritten secrets is checked exactly further down, so rows that other tests or
    // the initial data may have left have to go first.
    test::TestDatabase::instance().emptyTables({"TB_PIX_BANCO", "TB_SHIPAY_API", "TB_CONFIG_CONEXAOITAU"});
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO like '%-CERT-SENHA'"));
    // One old form is the scrambled text behind the marker "#EMB#". Two rows get the same value,
    // so both have to be converted and counted separately.
    const QString embaralhado =
        QStringLiteral("#EMB#") + platform::EmbaralhaTexto(QStringLiteral("pix-segredo"));
    const QString ini = platform::CifraSegredoIni(QStringLiteral("itau-segredo"), {}, {});
    exec(QStringLiteral("insert into TB_PIX_BANCO (ID_BANCO_PIX, CLIENT_SECRET) values (1, '%1')")
             .arg(embaralhado));
    exec(QStringLiteral("insert into TB_PIX_BANCO (ID_BANCO_PIX, CLIENT_SECRET) values (2, '%1')")
             .arg(embaralhado));
    // Another old form is plain text without any marker.
    exec(QStringLiteral("insert into TB_SHIPAY_API (ID_CAIXA, SECRET_KEY) values (1, 'shipay-em-claro')"));
    // the PIX tokens, kept in the clear by earlier versions
    exec(QStringLiteral(
             "insert into TB_CONFIG_CONEXAOITAU (ID, SENHA, ACCESS_TOKEN_PIX, REFRESH_TOKEN) values "
             "(1, '%1', 'token-claro', 'refresh-claro')")
             .arg(ini));
    // Here the scrambled text stands without the "#EMB#" marker, so the update has to recognise it
    // by the setting it belongs to.
    exec(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(next value for GEN_TB_PARAMETRO_ID, 'NFE-CERT-SENHA', '%1', 0)")
            .arg(platform::EmbaralhaTexto(QStringLiteral("cert-1234"))));
    // Shares the "NFE-CERT-" beginning with the password but is a plain path, so the update must
    // leave it as it is.
    exec(QStringLiteral(
        "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
        "(next value for GEN_TB_PARAMETRO_ID, 'NFE-CERT-CAMINHO', '/tmp/certificado.pfx', 0)"));
    // the e-mail, credit-bureau and promotions passwords, kept in the digits scramble by earlier versions
    const std::pair<const char *, const char *> senhasEmbaralhadas[] = {{"SMTP_PWD", "smtp-s3nha"},
                                                                        {"EMAIL_PASSWORD", "email-s3nha"},
                                                                        {"SPC_SENHA", "spc-s3nha"},
                                                                        {"SCANNTECH_SENHA", "scann-s3nha"}};
    // each setting as found: whether it had a row, and its value
    std::vector<std::pair<bool, QVariant>> antes;
    // These settings may already be in the test database. The loop notes what was there, makes
    // sure a row exists and puts a scrambled password in it.
    for (const auto &[chave, senha] : senhasEmbaralhadas) {
        const QString nome = QLatin1String(chave);
        const bool existia =
            valor(QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = '%1'").arg(nome))
                .toInt() > 0;
        // An aggregate returns a row even when nothing matches, so a null here can mean a missing
        // row or an empty value. The flag stored beside it tells the two apart when restoring.
        antes.emplace_back(
            existia,
            valor(
                QStringLiteral("select max(CONTEUDO) from TB_PARAMETRO where INFORMACAO = '%1'").arg(nome)));
        if (!existia)
            exec(QStringLiteral(
                     "insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                     "values (next value for GEN_TB_PARAMETRO_ID, '%1', '', 0)")
                     .arg(nome));
        exec(QStringLiteral("update TB_PARAMETRO set CONTEUDO = '%2' where INFORMACAO = '%1'")
                 .arg(nome, platform::EmbaralhaTexto(QString::fromLatin1(senha))));
    }
    const auto le = [](const QString &sql) { return valor(sql).toString(); };
    // Read before the update runs: values in the old forms must be usable even on an installation
    // that has not been updated yet.
    EXPECT_EQ(shared::LeSegredo(
                  le(QStringLiteral("select CLIENT_SECRET from TB_PIX_BANCO where ID_BANCO_PIX = 1"))),
              QStringLiteral("pix-segredo"));
    EXPECT_EQ(shared::LeSegredo(le(QStringLiteral("select SENHA from TB_CONFIG_CONEXAOITAU"))),
              QStringLiteral("itau-segredo"));

    // Two from TB_PIX_BANCO, one from TB_SHIPAY_API, three from TB_CONFIG_CONEXAOITAU, the
    // certificate password and the four settings make 11. The certificate path is not counted.
    EXPECT_EQ(shared::RegravaSegredosAntigos(*shared::ConexaoPrincipal), 11);
    struct Caso
    {
        const char *sql;
        QString segredo;
    };
    // The same 11 values, each with the clear text it must still give after the rewrite.
    const Caso casos[] = {
        {"select CLIENT_SECRET from TB_PIX_BANCO where ID_BANCO_PIX = 1", QStringLiteral("pix-segredo")},
        {"select CLIENT_SECRET from TB_PIX_BANCO where ID_BANCO_PIX = 2", QStringLiteral("pix-segredo")},
        {"select SECRET_KEY from TB_SHIPAY_API", QStringLiteral("shipay-em-claro")},
        {"select SENHA from TB_CONFIG_CONEXAOITAU", QStringLiteral("itau-segredo")},
        {"select ACCESS_TOKEN_PIX from TB_CONFIG_CONEXAOITAU", QStringLiteral("token-claro")},
        {"select REFRESH_TOKEN from TB_CONFIG_CONEXAOITAU", QStringLiteral("refresh-claro")},
        {"select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NFE-CERT-SENHA'",
         QStringLiteral("cert-1234")},
        {"select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SMTP_PWD'", QStringLiteral("smtp-s3nha")},
        {"select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'EMAIL_PASSWORD'",
         QStringLiteral("email-s3nha")},
        {"select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SPC_SENHA'", QStringLiteral("spc-s3nha")},
        {"select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SCANNTECH_SENHA'",
         QStringLiteral("scann-s3nha")},
    };
    for (const Caso &c : casos) {
        const QString guardado = le(QString::fromLatin1(c.sql));
        // The stored value must carry the current form, must not contain the clear text, and must
        // read the same through both reading functions, since settings and other secrets are read
        // by different ones.
        EXPECT_TRUE(shared::SegredoProtegido(guardado)) << c.sql;
        EXPECT_FALSE(guardado.contains(c.segredo)) << c.sql;
        EXPECT_EQ(shared::LeSegredo(guardado), c.segredo) << c.sql;
        EXPECT_EQ(shared::LeSenhaParametro(guardado), c.segredo) << c.sql;
    }
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NFE-CERT-CAMINHO'")),
              QStringLiteral("/tmp/certificado.pfx"));
    // The key lies in the redirected program folder, which shows that the update worked there.
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("tavil-banco.key"))));
    // Values already in the current form must not be enciphered a second time, so a repeated run
    // rewrites nothing.
    EXPECT_EQ(shared::RegravaSegredosAntigos(*shared::ConexaoPrincipal), 0);

    // no password setting is left in the old form
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PARAMETRO where (INFORMACAO like '%-CERT-SENHA' "
                                   "or INFORMACAO in ('SMTP_PWD', 'EMAIL_PASSWORD', 'SPC_SENHA', "
                                   "'SCANNTECH_SENHA')) and CONTEUDO <> '' and CONTEUDO not starting with "
                                   "'#GCM#'"))
                  .toInt(),
              0);

    // Puts the settings back in three ways: a row added by this test is deleted, a null goes back
    // to null, and other values are written back. The index pairs each name with what was noted
    // for it, so both lists must keep the same order.
    for (size_t i = 0; i < std::size(senhasEmbaralhadas); ++i) {
        const QString chave = QLatin1String(senhasEmbaralhadas[i].first);
        if (!antes[i].first)
            exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1'").arg(chave));
        else if (antes[i].second.isNull())
            exec(
                QStringLiteral("update TB_PARAMETRO set CONTEUDO = null where INFORMACAO = '%1'").arg(chave));
        else
            exec(QStringLiteral("update TB_PARAMETRO set CONTEUDO = '%2' where INFORMACAO = '%1'")
                     .arg(chave, antes[i].second.toString()));
    }
    // Removes both the certificate password and its path, which this test added.
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO like 'NFE-CERT-%'"));
    test::TestDatabase::instance().emptyTables({"TB_PIX_BANCO", "TB_SHIPAY_API", "TB_CONFIG_CONEXAOITAU"});
}

} // namespace
