// TavilCfe started as a process on a data folder made by tavil-setup: the command-line login, its
// refusals, the password no longer in the process's arguments, and the end on SIGTERM at the login window.
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "shared/routines/security/user_passwords.h"

using namespace tavil;
using namespace tavil::platform::db;

namespace {

// The data folder and its database are made once and shared by the tests of the suite, while
// m_usuario is new for each test, so per-user files do not pass from one to the next.
class TavilCfeProcesso : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        const QString pasta = QFileInfo(s_dir->filePath(QStringLiteral("dados"))).absoluteFilePath();
        QProcess setup;
        setup.start(QStringLiteral(TAVIL_SETUP_BIN), {pasta});
        ASSERT_TRUE(setup.waitForFinished(-1));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        ASSERT_TRUE(useDataFolderFirebird(pasta));
        ConnectionParams p;
        p.database = QDir(pasta).absoluteFilePath(QStringLiteral("tavil.fdb"));
        Connection c(p);
        c.open();
        const auto executa = [&c](const QString &sql) {
            Query q(c, sql);
            q.execute();
        };
        // Employee 12, the role row and register 2 are what the command lines below rely on;
        // changing these numbers means changing the expected texts too.
        executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, IP) values "
                               "(12, 'CAIXA DOZE', 'A', 'x')"));
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (12, 4)"));
        // Unlike the plain inserts above, this statement also works when register 2 already
        // exists.
        executa(QStringLiteral("update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values "
                               "(2, 12, 'A', 'F')"));
        shared::GravaSenhaUsuario(c, 12, QStringLiteral("CAIXA DOZE"), QStringLiteral("senha"));
        // Closed before any test starts the program on the same database.
        c.close();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // Starts the program with the arguments, offscreen, with this test's own per-user folder.
    void inicia(QProcess &p, const QStringList &argumentos)
    {
        // Starts from the inherited environment, so only the variables set below differ from the
        // caller's.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TAVIL_DIR"),
                        QFileInfo(s_dir->filePath(QStringLiteral("dados"))).absoluteFilePath());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(m_usuario.path()).absoluteFilePath());
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QStringLiteral(TAVILCFE_PROBE_BIN), argumentos);
        // A failed ASSERT leaves this method only; the calling test goes on. It also requires a
        // void return type, which is why executa uses EXPECT.
        ASSERT_TRUE(p.waitForStarted());
    }

    // Runs the program to its end; answers its standard output.
    QString executa(const QStringList &argumentos, int *codigo)
    {
        QProcess p;
        inicia(p, argumentos);
        // Waits two minutes at most; a program still running then is killed when p goes out of
        // scope.
        EXPECT_TRUE(p.waitForFinished(120000));
        *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static QTemporaryDir *s_dir;
    QTemporaryDir m_usuario;
};

QTemporaryDir *TavilCfeProcesso::s_dir = nullptr;

TEST_F(TavilCfeProcesso, LoginPelaLinhaDeComando)
{
    int codigo = -1;
    const QString saida =
        executa({QStringLiteral("12"), QStringLiteral("senha"), QStringLiteral("2")}, &codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("rodape:002 - Caixa Fechado\n"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("funcionario:12 CAIXA DOZE\n"))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("mensagem:"))) << saida.toStdString();
    // The process's own arguments no longer hold the password.
    const int i = saida.indexOf(QStringLiteral("argumentos:"));
    ASSERT_GE(i, 0) << saida.toStdString();
    // Cuts from the label up to the line's end: with the label at 40 and the newline at 75, it
    // takes 35 characters.
    const QString argumentos = saida.mid(i, saida.indexOf(QLatin1Char('\n'), i) - i);
    // The spaces around 12 ask for a whole argument, not digits within a path. Finding it also
    // shows that the line really holds the arguments, without which the absence of the password
    // would prove nothing.
    EXPECT_TRUE(argumentos.contains(QStringLiteral(" 12 "))) << argumentos.toStdString();
    EXPECT_FALSE(argumentos.contains(QStringLiteral("senha"))) << argumentos.toStdString();

    // Without a register the one remembered by the station (the last login's) stays.
    const QString semCaixa = executa({QStringLiteral("12"), QStringLiteral("SENHA")}, &codigo);
    // The password was stored in lower case and is given here in capitals, so this login also
    // shows that case is ignored.
    EXPECT_EQ(codigo, 0);
    EXPECT_TRUE(semCaixa.contains(QStringLiteral("rodape:001 - Caixa Fechado\n"))) << semCaixa.toStdString();
}

TEST_F(TavilCfeProcesso, LoginRecusadoEncerraComZero)
{
    struct Caso
    {
        QStringList argumentos;
        const char *mensagem; // null: none
    };
    // Two kinds of refusal: a wrong password or a register that is not a number gives a message,
    // while an unusable employee id ends the program without one.
    const Caso casos[] = {
        {{QStringLiteral("12"), QStringLiteral("errada"), QStringLiteral("2")},
         "mensagem:Senha incorreta.\n"},
        {{QStringLiteral("1"), QStringLiteral("senha")}, nullptr},   // no such cashier
        {{QStringLiteral("12x"), QStringLiteral("senha")}, nullptr}, // not exactly an employee id
        {{QStringLiteral("012 "), QStringLiteral("senha")}, nullptr},
        {{QStringLiteral("12"), QStringLiteral("senha"), QStringLiteral("dois")},
         "mensagem:O caixa informado na linha de comando não é um número válido: \"dois\".\n"},
    };
    for (const Caso &c : casos) {
        int codigo = -1;
        const QString saida = executa(c.argumentos, &codigo);
        // Adds the arguments and the whole output to any failure in this round of the loop.
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString() + "\n" + saida.toStdString());
        EXPECT_EQ(codigo, 0);
        EXPECT_TRUE(saida.contains(QStringLiteral("fim:0")));
        // The footer line is written once the main window shows, so its absence means the login
        // went no further.
        EXPECT_FALSE(saida.contains(QStringLiteral("rodape:")));
        if (c.mensagem)
            EXPECT_TRUE(saida.contains(QString::fromUtf8(c.mensagem)));
        else
            EXPECT_FALSE(saida.contains(QStringLiteral("mensagem:")));
    }
}

TEST_F(TavilCfeProcesso, SigtermNaJanelaDeLoginEncerra)
{
    QProcess p;
    inicia(p, {});
    QString saida;
    // Output can arrive in pieces, so it is gathered until the window's name appears. The minute
    // limits each wait for new output, not the whole loop; the loop also stops when the program
    // ends.
    while (!saida.contains(QStringLiteral("janela:FormSenhaEntrada")) && p.waitForReadyRead(60000))
        saida += QString::fromUtf8(p.readAllStandardOutput());
    // The signal must find the login window already open, so the test stops here if it never
    // showed.
    ASSERT_TRUE(saida.contains(QStringLiteral("janela:FormSenhaEntrada"))) << saida.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    // A process that SIGTERM kills by default is reported as CrashExit; a normal exit with code 0
    // shows that the program took the signal and closed itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // Adds what was written after the loop stopped reading, so the check below covers the output
    // up to the end.
    saida += QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_FALSE(saida.contains(QStringLiteral("rodape:")));
}

} // namespace
