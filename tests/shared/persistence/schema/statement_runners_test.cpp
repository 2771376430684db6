/*
 * Exercises the functions that run lists of statements, split scripts, convert date texts and
 * strip line breaks, the first of these against the real test database. The runner tests feed the
 * same three inserts, of which the engine rejects the second, and then read tb_grupo_ps back to
 * see which rows stayed. Each of them calls prepararTabelas() first, since rows left by an earlier
 * test would show up in the compared lists. The trace tests also move the program folder to a
 * temporary one before running anything, because the switch is looked up and the traces are
 * written there.
 */
#include "shared/persistence/schema/statement_runners.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/convert_error.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "schema_fixtures.h"
#include "shared/persistence/schema/ddl_types.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using namespace tavil::test;

namespace {

// The second name has 41 characters and does not fit NOME, so that insert fails while its
// neighbours are valid. The semicolon inside the third literal must not end the statement when the
// texts are joined into a script.
QStringList tresComandos()
{
    return {"insert into tb_grupo_ps (GRUPO, NOME) values (1, 'um')",
            "insert into tb_grupo_ps (GRUPO, NOME) values (2, 'nome longo demais para a coluna de trinta')",
            "insert into tb_grupo_ps (GRUPO, NOME) values (3, 'três; com ponto e vírgula')"};
}

// Sorted by the query, so the lists can be compared whatever order the engine stores the rows in.
QStringList grupos()
{
    db::Query q(conn(), "select GRUPO from tb_grupo_ps order by GRUPO");
    QStringList lista;
    for (q.open(); !q.eof(); q.next())
        lista << q.field(0).asString();
    return lista;
}

// The program folder of the test, a temporary one, for the trace switch.
class PastaPrograma
{
public:
    PastaPrograma() { setProgramFolder(m_pasta.path()); }
    // The body runs before m_pasta removes its directory, so the setting stops naming the folder
    // while it still exists, also when an ASSERT leaves the test early.
    ~PastaPrograma() { setProgramFolder(QString()); }
    QString path() const { return m_pasta.path(); }

private:
    QTemporaryDir m_pasta;
};

} // namespace

TEST(StatementRunners, CommandsGoOnPastAFailureAndReturnItWithoutTracing)
{
    prepararTabelas();
    PastaPrograma pasta;
    const std::vector<TRetornoExecuteLog> falhas = ExecutarComandos(tresComandos(), conn());
    // Row 3 comes after the failure and is still inserted, and row 1 is not undone.
    EXPECT_EQ(grupos(), (QStringList{"1", "3"}));
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].Command(), tresComandos()[1]);
    EXPECT_TRUE(falhas[0].Erro.contains("truncation", Qt::CaseInsensitive)) << falhas[0].Erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta.path() + "/Logs"));
}

TEST(StatementRunners, TheTraceSwitchWritesOneOwnerOnlyFilePerStatement)
{
    prepararTabelas();
    PastaPrograma pasta;
    // The file is created empty and closed at once: its presence alone turns the trace on.
    QFile(pasta.path() + "/gerarlog.ini").open(QIODevice::WriteOnly);
    ExecutarComandos(tresComandos(), conn());
    const QFileInfoList arquivos = QDir(pasta.path() + "/Logs").entryInfoList(QDir::Files);
    // The rejected insert is traced too, hence three files and not two.
    ASSERT_EQ(arquivos.size(), 3);
    QStringList conteudos;
    for (const QFileInfo &arquivo : arquivos) {
        EXPECT_TRUE(arquivo.fileName().startsWith("log_") && arquivo.fileName().endsWith(".txt"));
        EXPECT_EQ(arquivo.permissions() &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        QFile f(arquivo.filePath());
        f.open(QIODevice::ReadOnly);
        conteudos << QString::fromUtf8(f.readAll());
    }
    // Files are listed by name, which need not be the order of execution, so both sides are sorted
    // before comparing.
    conteudos.sort();
    QStringList esperados = tresComandos();
    esperados.sort();
    EXPECT_EQ(conteudos, esperados);
}

TEST(StatementRunners, AScriptRunsInOneTransactionAndAFailureRollsEverythingBack)
{
    prepararTabelas();
    try {
        // One entry holds all three statements, so the runner has to split it itself.
        ExecutarScript(QStringList{tresComandos().join(";\n") + ";"}, conn(), false);
        ADD_FAILURE();
    } catch (const EPersistencia &e) {
        EXPECT_TRUE(e.mensagem().startsWith("TAVIL LIB PERSISTENCA: ")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("truncation", Qt::CaseInsensitive));
    }
    // The first insert was valid by itself; its absence shows the rollback.
    EXPECT_TRUE(grupos().isEmpty());
    // With true as the last argument the failure is not thrown, but the rollback is the same.
    EXPECT_NO_THROW(ExecutarScript(QStringList{tresComandos().join(";\n")}, conn(), true));
    EXPECT_TRUE(grupos().isEmpty());

    // The semicolons in both comments and in the literal must cut nothing, and the comments must
    // not be run as statements.
    ExecutarScript(
        {"-- dois grupos; comentário", tresComandos()[0] + ";", "/* outro; */", tresComandos()[2] + ";"},
        conn(), false);
    EXPECT_EQ(grupos(), (QStringList{"1", "3"}));
}

TEST(StatementRunners, ScriptsSplitOutsideQuotesAndComments)
{
    // Three semicolons end a statement here, but the last one follows only a comment, so two
    // statements come out, without terminators or comments.
    EXPECT_EQ(DividirScript("select 'a;b' from x; -- c;d\nselect \"e;f\" from y;\n/* g; */ ;"),
              (QStringList{"select 'a;b' from x", "select \"e;f\" from y"}));
    // The doubled apostrophe keeps the literal open, so "; ok" stays inside it. A last statement
    // needs no semicolon.
    EXPECT_EQ(DividirScript("update x set a = 'it''s; ok'"), QStringList{"update x set a = 'it''s; ok'"});
}

TEST(StatementRunners, DatesBetweenTheThreeOrders)
{
    // The parts are moved by position and either separator is accepted. Read as MM/DD/AAAA,
    // 25/12/2024 has month 25: the output still becomes 2024/25/12, and EConvertError follows.
    struct Caso
    {
        const char *data, *origem, *destino, *saida;
        bool valida;
    } casos[] = {
        {"25/12/2024", "DD/MM/AAAA", "AAAA/MM/DD", "2024/12/25", true},
        {"12/25/2024", "MM/DD/AAAA", "DD/MM/AAAA", "25/12/2024", true},
        {"2024-12-25", "AAAA/MM/DD", "MM/DD/AAAA", "12/25/2024", true},
        {"2024-02-30", "AAAA/MM/DD", "DD/MM/AAAA", "30/02/2024", false},
        {"25/12/2024", "MM/DD/AAAA", "AAAA/MM/DD", "2024/25/12", false},
    };
    for (const Caso &c : casos) {
        QString saida;
        if (c.valida)
            EXPECT_NO_THROW(ConverterFormatoData(c.data, c.origem, c.destino, saida)) << c.data;
        else
            EXPECT_THROW(ConverterFormatoData(c.data, c.origem, c.destino, saida), EConvertError) << c.data;
        // Checked after a throw as well: callers get the rearranged text even when the date does
        // not exist.
        EXPECT_EQ(saida, c.saida) << c.data;
    }

    QString saida;
    EXPECT_NO_THROW(
        ConverterFormatoDataHora("2024-12-25 08:09:10", "AAAA/MM/DD HH:MM:SS", "DD/MM/AAAA HH:MM:SS", saida));
    EXPECT_EQ(saida, "25/12/2024 08:09:10");
    QString comBarras;
    ConverterFormatoDataHora("2024/12/25 08:09:10", "AAAA/MM/DD HH:MM:SS", "DD/MM/AAAA HH:MM:SS", comBarras);
    EXPECT_EQ(comBarras, saida);
    EXPECT_THROW(
        ConverterFormatoDataHora("30/02/2024 08:09:10", "DD/MM/AAAA HH:MM:SS", "AAAA/MM/DD HH:MM:SS", saida),
        EConvertError);
    EXPECT_EQ(saida, "2024/02/30 08:09:10");
}

TEST(StatementRunners, AnUnknownOrderGivesTodayAndSaysSo)
{
    // The first round has an unknown source order, the second an unknown target order.
    for (const char *origem : {"YYYY-MM-DD", "DD/MM/AAAA"}) {
        const char *destino = QByteArray(origem) == "DD/MM/AAAA" ? "AA/MM/DD" : "DD/MM/AAAA";
        // Today is read before and after the call, so a run across midnight still passes.
        const QString antes = QDate::currentDate().toString("dd/MM/yyyy");
        QString saida;
        try {
            ConverterFormatoData("25/12/2024", origem, destino, saida);
            ADD_FAILURE() << origem;
        } catch (const EPersistencia &e) {
            EXPECT_EQ(e.mensagem(),
                      "Formato original da data errado. A própria data do sistema foi retornada.");
        }
        EXPECT_TRUE(saida == antes || saida == QDate::currentDate().toString("dd/MM/yyyy"))
            << saida.toStdString();
    }
    QString saida;
    EXPECT_THROW(ConverterFormatoDataHora("25/12/2024 10:00:00", "DD/MM/AAAA", "AAAA/MM/DD HH:MM:SS", saida),
                 EPersistencia);
    // Ten characters of date, a space and eight of time: the date-time variant adds the time to
    // today's date.
    EXPECT_EQ(saida.size(), 19);
    EXPECT_TRUE(saida.startsWith(QDate::currentDate().toString("dd/MM/yyyy")) ||
                saida.startsWith(QDate::currentDate().addDays(-1).toString("dd/MM/yyyy")));
}

TEST(StatementRunners, LineBreaksRemoved)
{
    EXPECT_EQ(RemoverQuebrasDeLinha("a\r\nb\nc\rd"), "abcd");
}
