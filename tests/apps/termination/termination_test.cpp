// The three programs started as the user starts them (offscreen, on a data folder made by tavil-setup): a
// log-out's or a shutdown's SIGTERM at the login, at the main window and inside a modal dialog ends each of
// them, closing what was open as its "Sair" does and asking nothing (the backup on leaving is not offered).
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "shared/routines/security/user_passwords.h"

using namespace tavil;
using namespace tavil::platform::db;

namespace {

class Encerramento : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        QProcess setup;
        setup.start(QStringLiteral(TAVIL_SETUP_BIN), {pasta()});
        ASSERT_TRUE(setup.waitForFinished(-1));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        ASSERT_TRUE(useDataFolderFirebird(pasta()));
        ConnectionParams p;
        p.database = QDir(pasta()).absoluteFilePath(QStringLiteral("tavil.fdb"));
        Connection c(p);
        c.open();
        const auto executa = [&c](const QString &sql) {
            Query q(c, sql);
            q.execute();
        };
        // the company's record and the supervisor's password (the back office's command-line login), a
        // cashier for the point of sale's, and an environment for the issuer
        executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ, SIMPLES, ID_RAMO) values "
                               "(1, 'LOJA DE TESTE LTDA', '11222333000181', 'N', 26)"));
        shared::GravaSenhaUsuario(c, 0, shared::kUsuarioSupervisor, QStringLiteral("MESTRE"));
        executa(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'N'"));
        executa(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, IP) values "
                               "(12, 'CAIXA DOZE', 'A', 'x')"));
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (12, 4)"));
        executa(QStringLiteral("update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values "
                               "(2, 12, 'A', 'F')"));
        shared::GravaSenhaUsuario(c, 12, QStringLiteral("CAIXA DOZE"), QStringLiteral("senha"));
        c.close();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString pasta() { return QFileInfo(s_dir->filePath(QStringLiteral("dados"))).absoluteFilePath(); }

    // Starts the built program, offscreen, with this test's own per-user folder and the window probe.
    void inicia(const char *programa, const QStringList &argumentos, const QString &aciona = QString(),
                const QStringList &variaveis = {})
    {
        m_saida = m_usuario.filePath(QStringLiteral("janelas.txt"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TAVIL_DIR"), pasta());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(m_usuario.path()).absoluteFilePath());
        ambiente.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVIL_WINDOW_PROBE));
        ambiente.insert(QStringLiteral("TAVIL_SONDA_SAIDA"), m_saida);
        if (!aciona.isEmpty())
            ambiente.insert(QStringLiteral("TAVIL_SONDA_ACIONA"), aciona);
        for (const QString &v : variaveis)
            ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.start(QString::fromUtf8(programa), argumentos);
        ASSERT_TRUE(m_processo.waitForStarted());
    }

    QString janelas() const
    {
        QFile f(m_saida);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Waits until the window's line shows in the probe's file (or the program ends).
    bool esperaJanela(const QString &linha)
    {
        for (int i = 0; i < 1200 && m_processo.state() == QProcess::Running; ++i) {
            if (janelas().split(QLatin1Char('\n')).contains(linha))
                return true;
            m_processo.waitForFinished(100);
        }
        return janelas().split(QLatin1Char('\n')).contains(linha);
    }

    // SIGTERM, as a log-out sends it: the program ends by itself, normally and with 0, asking nothing.
    void terminaPorSinal()
    {
        ASSERT_EQ(m_processo.state(), QProcess::Running) << janelas().toStdString();
        // the window shown runs its own loop by now
        QThread::msleep(300);
        ::kill(static_cast<pid_t>(m_processo.processId()), SIGTERM);
        const bool terminou = m_processo.waitForFinished(15000);
        if (!terminou) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
        const QString erros = QString::fromUtf8(m_processo.readAllStandardError());
        ASSERT_TRUE(terminou) << janelas().toStdString() << erros.toStdString();
        EXPECT_EQ(m_processo.exitStatus(), QProcess::NormalExit) << erros.toStdString();
        EXPECT_EQ(m_processo.exitCode(), 0) << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("backup"))) << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("não terminou no prazo"))) << erros.toStdString();
    }

    // No attachment of the program is left on the database.
    void semAnexos()
    {
        ConnectionParams p;
        p.database = QDir(pasta()).absoluteFilePath(QStringLiteral("tavil.fdb"));
        Connection c(p);
        c.open();
        Query q(c, QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                  "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0);
    }

    static QTemporaryDir *s_dir;
    QTemporaryDir m_usuario;
    QString m_saida;
    QProcess m_processo;
};

QTemporaryDir *Encerramento::s_dir = nullptr;

struct Caso
{
    const char *nome;
    const char *programa;
    QStringList argumentos;
    const char *aciona; // "Janela/objeto" triggered once the window shows; null: none
    const char *espera; // the probe's line of the window at which the signal is sent
};

TEST_F(Encerramento, CadaProgramaTerminaPorSigtermEmQualquerJanela)
{
    const Caso casos[] = {
        {"TavilStore no login", TAVILSTORE_BIN, {}, nullptr, "janela:FormSenha modal"},
        {"TavilStore na janela principal",
         TAVILSTORE_BIN,
         {QStringLiteral("0"), QStringLiteral("MESTRE")},
         nullptr,
         "janela:Form_Principal"},
        {"TavilStore num diálogo modal",
         TAVILSTORE_BIN,
         {QStringLiteral("0"), QStringLiteral("MESTRE")},
         "Form_Principal/TabelasdePrecos1",
         "janela:TFormCadTabelaPreco modal"},
        {"TavilCfe no login", TAVILCFE_BIN, {}, nullptr, "janela:FormSenhaEntrada modal"},
        {"TavilCfe na tela de venda",
         TAVILCFE_BIN,
         {QStringLiteral("12"), QStringLiteral("senha"), QStringLiteral("2")},
         nullptr,
         "janela:FormPrincipal"},
        {"TavilCfe num diálogo modal",
         TAVILCFE_BIN,
         {QStringLiteral("12"), QStringLiteral("senha"), QStringLiteral("2")},
         "FormPrincipal/mnConfiguracoes",
         "janela:FormConfiguracoes modal"},
        {"Fiscor na primeira pergunta", FISCOR_BIN, {}, nullptr, "janela:QMessageBox modal"},
        {"Fiscor na janela principal", FISCOR_BIN, {}, nullptr, "janela:FormPrincipal"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir usuario;
        m_usuario.swap(usuario);
        inicia(c.programa, c.argumentos, c.aciona ? QString::fromUtf8(c.aciona) : QString());
        ASSERT_TRUE(esperaJanela(QString::fromUtf8(c.espera)))
            << janelas().toStdString() << m_processo.readAllStandardError().toStdString();
        terminaPorSinal();
        semAnexos();
    }
}

// Qt WebEngine, the largest library of the back office, is loaded by the windows that show a page, when
// they open: the program reaches its login (and its main window) without it.
TEST_F(Encerramento, TavilStoreChegaAoLoginEAJanelaPrincipalSemOMotorWeb)
{
    for (const auto &[argumentos, espera] :
         {std::pair{QStringList{}, QStringLiteral("janela:FormSenha modal")},
          std::pair{QStringList{QStringLiteral("0"), QStringLiteral("MESTRE")},
                    QStringLiteral("janela:Form_Principal")}}) {
        SCOPED_TRACE(espera.toStdString());
        QTemporaryDir usuario;
        m_usuario.swap(usuario);
        inicia(TAVILSTORE_BIN, argumentos, QString(), {QStringLiteral("TAVIL_SONDA_MOTOR_WEB=1")});
        ASSERT_TRUE(esperaJanela(espera))
            << janelas().toStdString() << m_processo.readAllStandardError().toStdString();
        // the probe writes the engine's line right after the window's
        const auto depois = [&] {
            const QStringList linhas = janelas().split(QLatin1Char('\n'));
            return linhas.value(linhas.indexOf(espera) + 1);
        };
        for (int n = 0; n < 100 && !depois().startsWith(QStringLiteral("motor-web:")); ++n)
            m_processo.waitForFinished(50);
        EXPECT_EQ(depois(), QStringLiteral("motor-web:ausente")) << janelas().toStdString();
        terminaPorSinal();
        semAnexos();
    }
}

} // namespace

namespace {

// A database that cannot be reached (a server refusing the connection) or opened (a file that is no
// database): each program says so in words, never in the engine's or a library's English, and ends (the
// back office at its database path window, which a user leaves).
TEST_F(Encerramento, CadaProgramaDizEmPalavrasQueOBancoNaoAbre)
{
    const struct
    {
        const char *nome, *banco, *conteudo; // DATABASE of tavil.ini; what tavil.fdb holds (null: no file)
    } bancos[] = {{"servidor que recusa", "127.0.0.1/1:/dados/tavil.fdb", nullptr},
                  {"arquivo que não é um banco", "tavil.fdb", "isto não é um banco de dados\n"}};
    const struct
    {
        const char *nome, *programa;
    } programas[] = {{"TavilStore", TAVILSTORE_BIN}, {"TavilCfe", TAVILCFE_BIN}, {"Fiscor", FISCOR_BIN}};
    for (const auto &b : bancos) {
        QTemporaryDir dados;
        ASSERT_TRUE(dados.isValid());
        QFile ini(dados.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[FB]\nDATABASE=") + b.banco + "\n");
        ini.close();
        if (b.conteudo) {
            QFile banco(dados.filePath(QStringLiteral("tavil.fdb")));
            ASSERT_TRUE(banco.open(QIODevice::WriteOnly));
            banco.write(b.conteudo);
        }
        for (const auto &p : programas) {
            SCOPED_TRACE(std::string(p.nome) + ", " + b.nome);
            QFile::remove(m_usuario.filePath(QStringLiteral("janelas.txt")));
            inicia(p.programa, {}, QString(),
                   {QStringLiteral("TAVIL_DIR=") + QFileInfo(dados.path()).absoluteFilePath(),
                    QStringLiteral("TAVIL_SONDA_MENSAGENS=1")});
            if (esperaJanela(QStringLiteral("janela:FManutencao modal")))
                terminaPorSinal();
            else if (!m_processo.waitForFinished(60000))
                m_processo.kill();
            m_processo.waitForFinished();
            QStringList ditas;
            for (const QString &linha : janelas().split(QLatin1Char('\n')))
                if (linha.startsWith(QLatin1String("mensagem:")) || linha.startsWith(QLatin1String("texto:")))
                    ditas << linha;
            const QString texto = ditas.join(u'|');
            EXPECT_TRUE(texto.contains(QStringLiteral("Não foi possível conectar")))
                << janelas().toStdString();
            for (const char *ingles : {"I/O error", "Unable to complete", "network request", "Error while",
                                       "not a valid", "Permission", "refused", "failed", "SQLSTATE", "isc_",
                                       "fbclient", "Engine12", "curl", "OpenSSL"})
                EXPECT_FALSE(texto.contains(QLatin1String(ingles), Qt::CaseInsensitive))
                    << ingles << ": " << texto.toStdString();
        }
    }
}

} // namespace
