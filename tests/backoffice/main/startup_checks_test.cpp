#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/main/criacao_principal.h"
#include "backoffice/main/database_setup.h"
#include "backoffice/main/first_run_parameters.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/startup_parameters.h"
#include "backoffice/main/update_script.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "startup_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

namespace {

struct ParameterRow
{
    QString conteudo;
    QString descricao;
    int linhas = 0;
};

ParameterRow sharedRow(Connection &c, const QString &key)
{
    Query q(
        c, QStringLiteral("select CONTEUDO, DESCRICAO, (select count(*) from TB_PARAMETRO where INFORMACAO = "
                          ":K and ID_FUNCIONARIO = 0) as LINHAS from TB_PARAMETRO where INFORMACAO = :K and "
                          "ID_FUNCIONARIO = 0"));
    q.param(QStringLiteral("K")).setString(key);
    q.open();
    ParameterRow r;
    if (!q.eof()) {
        r.conteudo = q.field(QStringLiteral("CONTEUDO")).asString();
        r.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        r.linhas = q.field(QStringLiteral("LINHAS")).asInteger();
    }
    return r;
}

QStringList parameterTable(Connection &c)
{
    Query q(c, QStringLiteral("select ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, ID_FUNCIONARIO from "
                              "TB_PARAMETRO order by ID_PARAMETRO"));
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                         q.field(3).asString(), q.field(4).asString());
    return rows;
}

class StartupChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO"), QStringLiteral("TB_EMITENTE")});
        world = std::make_unique<test::StartupWorld>(tdb.connection(), tdb.folder());
        world->setSup("BUILD_BD", BuildBancoRequerido());
        world->setSup("TAVIL", QString());
        world->setSup("DT_ULTATU", QString());
        world->setSup("DT_ULTMOV", QString());
        shared::VersaoBuild.clear();
        QDir(PastaAtualizacao(tdb.folder())).removeRecursively();
    }
    void TearDown() override
    {
        world.reset();
        shared::VersaoBuild.clear();
        QFile::remove(QDir(tdb.folder()).filePath(shared::ProgramaAtualizador()));
        QDir(PastaAtualizacao(tdb.folder())).removeRecursively();
    }

    bool start(TEstadoInicio &estado, bool diagnostico = false)
    {
        TCriacaoPrincipal criacao(tdb.connection(), tdb.folder(), diagnostico, world->ganchos());
        return criacao.Executa(estado);
    }

    test::TestDatabase &tdb = test::TestDatabase::instance();
    std::unique_ptr<test::StartupWorld> world;
};

} // namespace

TEST(StartupVersions, RequiredBuildIsTheNewestSectionOfTheScript)
{
    EXPECT_EQ(BuildBancoRequerido(), test::newestScriptBuild());
}

TEST(StartupVersions, VersionsAreFourNumbersComparedPartByPart)
{
    struct Case
    {
        const char *texto;
        bool valida;
    } casos[] = {{"2024.1.50.0", true}, {"2024.10.0.0", true}, {"2024.1.50", false}, {"2024.a.1.0", false},
                 {"", false},           {"2024..1.0", false},  {"1.2.3.4.5", false}, {" 2024.1.1.0", false}};
    for (const Case &c : casos)
        EXPECT_EQ(PartesVersao(QString::fromLatin1(c.texto)).has_value(), c.valida) << c.texto;

    // Digits run together would put 2024.3.10.0 after 2024.4.0.0.
    EXPECT_LT(ComparaVersoes(QStringLiteral("2024.3.10.0"), QStringLiteral("2024.4.0.0")), 0);
    EXPECT_GT(ComparaVersoes(QStringLiteral("2024.1.50.0"), QStringLiteral("2024.1.9.0")), 0);
    EXPECT_EQ(ComparaVersoes(QStringLiteral("2024.1.50.0"), QStringLiteral("2024.1.50.0")), 0);
}

TEST_F(StartupChecks, FreshDatabaseGetsEveryFirstRunParameterAndTheVersionRecord)
{
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    EXPECT_TRUE(world->exits.empty());
    EXPECT_EQ(world->hook->texts(), QStringList());
    EXPECT_EQ(world->terminationRequests, 0);

    Connection &c = tdb.connection();
    for (const TParametroInicial &p : ParametrosIniciais(tdb.folder(), false)) {
        const ParameterRow row = sharedRow(c, p.informacao);
        EXPECT_EQ(row.linhas, 1) << p.informacao.toStdString();
        EXPECT_EQ(row.conteudo, p.conteudo) << p.informacao.toStdString();
        EXPECT_EQ(row.descricao, p.descricao) << p.informacao.toStdString();
    }
    EXPECT_EQ(sharedRow(c, QStringLiteral("BACKUP_PARAM1")).conteudo, tdb.folder());
    EXPECT_EQ(sharedRow(c, QStringLiteral("EMITENTE_CRT")).conteudo, QStringLiteral("3"));
    EXPECT_EQ(sharedRow(c, QStringLiteral("TIPO_JUROS")).descricao, QStringLiteral("S-Simples  C-Composto"));
    EXPECT_EQ(sharedRow(c, QStringLiteral("COR_LISTRA")).conteudo, QStringLiteral("00F3F3E9"));
    EXPECT_EQ(sharedRow(c, QStringLiteral("EXIBIR_LOTE_QTD_ZERO")).conteudo, QStringLiteral("S"));
    EXPECT_EQ(world->sup("TAVIL"), QStringLiteral("2024.1.50.0"));
    EXPECT_EQ(world->sup("DT_ULTATU"), world->serverDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(world->sup("DT_ULTMOV"), world->serverDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(world->updateChecks, 1);
    EXPECT_EQ(estado.sVersaoExe, QStringLiteral("2024.1.50.0"));
    EXPECT_EQ(sVersaoExe, QStringLiteral("2024.1.50.0"));
    EXPECT_EQ(sUsuarioBanco, QStringLiteral("SYSDBA"));
    EXPECT_EQ(sFormatoPreco, QStringLiteral(",0.00"));
    EXPECT_EQ(sFormatoQtdeSimples, QStringLiteral("##0.00"));
    EXPECT_EQ(iCorListraPadrao, 15987689);

    // A second start changes nothing and runs no second update check that day.
    const QStringList before = parameterTable(c);
    TEstadoInicio segundo;
    ASSERT_TRUE(start(segundo));
    EXPECT_EQ(parameterTable(c), before);
    EXPECT_EQ(world->updateChecks, 1);

    // An emptied key is back at its default; a key only an employee has gets its shared row.
    Query(c, QStringLiteral("update TB_PARAMETRO set CONTEUDO = null where INFORMACAO = 'PERC_JUROS'"))
        .execute();
    Query(c, QStringLiteral("update TB_PARAMETRO set ID_FUNCIONARIO = 7 where INFORMACAO = 'PERC_MULTA'"))
        .execute();
    TEstadoInicio terceiro;
    ASSERT_TRUE(start(terceiro));
    EXPECT_EQ(sharedRow(c, QStringLiteral("PERC_JUROS")).conteudo, QStringLiteral("1,5"));
    EXPECT_EQ(sharedRow(c, QStringLiteral("PERC_JUROS")).descricao,
              QStringLiteral("Percentual de juros ao mês"));
    EXPECT_EQ(sharedRow(c, QStringLiteral("PERC_MULTA")).conteudo, QStringLiteral("2"));
}

TEST_F(StartupChecks, SimplesCompanyGetsRegimeOneOnlyWhenEmpty)
{
    Query(tdb.connection(), QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, SIMPLES) values (1, "
                                           "'LOJA', 'S')"))
        .execute();
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    EXPECT_EQ(sharedRow(tdb.connection(), QStringLiteral("EMITENTE_CRT")).conteudo, QStringLiteral("1"));
    Query(tdb.connection(), QStringLiteral("update TB_EMITENTE set SIMPLES = 'N'")).execute();
    ASSERT_TRUE(start(estado));
    EXPECT_EQ(sharedRow(tdb.connection(), QStringLiteral("EMITENTE_CRT")).conteudo, QStringLiteral("1"));
}

// The rows of the settings table as data: key, employee, value and description (the keys the engine gives
// them aside).
QStringList parameterRows(Connection &c)
{
    Query q(c, QStringLiteral("select INFORMACAO, ID_FUNCIONARIO, CONTEUDO, DESCRICAO from TB_PARAMETRO "
                              "order by INFORMACAO, ID_FUNCIONARIO"));
    QStringList rows;
    for (q.open(); !q.eof(); q.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.field(0).asString(), q.field(1).asString(),
                         q.field(2).isNull() ? QStringLiteral("<null>") : q.field(2).asString(),
                         q.field(3).isNull() ? QStringLiteral("<null>") : q.field(3).asString());
    return rows;
}

TEST_F(StartupChecks, TheStartsDefaultsAreTheRowsEachDefaultWrittenByItselfGives)
{
    Connection &c = tdb.connection();
    struct Case
    {
        const char *loja;
        std::function<void()> prepara;
    } casos[] = {
        {"primeiro início do banco", [] {}},
        {"chaves gravadas, uma esvaziada com outra descrição, outra só de um funcionário",
         [&c] {
             ASSERT_FALSE(shared::GravaParametro(c, QStringLiteral("PERC_JUROS"), QStringLiteral("2"), {}));
             ASSERT_FALSE(
                 shared::GravaParametro(c, QStringLiteral("NAVEGADOR"), {}, QStringLiteral("antiga")));
             ASSERT_TRUE(shared::GravaParametroFuncionario(c, QStringLiteral("PERC_MULTA"),
                                                           QStringLiteral("9"), {}, 7));
         }},
    };
    const QList<TParametroInicial> padroes = ParametrosIniciais(tdb.folder(), false);
    for (const Case &caso : casos) {
        SCOPED_TRACE(caso.loja);
        // each empty key written by the one-row routine, in the list's order
        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        caso.prepara();
        for (const TParametroInicial &p : padroes)
            if (shared::LeParametro(c, p.informacao).isEmpty())
                ASSERT_FALSE(shared::GravaParametro(c, p.informacao, p.conteudo, p.descricao));
        const QStringList umAUm = parameterRows(c);

        tdb.emptyTables({QStringLiteral("TB_PARAMETRO")});
        caso.prepara();
        const shared::TParametrosCarregados lidos = GravaParametrizacaoSistema(c, tdb.folder(), false);
        const TParametrosInicio parametros = LeParametros(c, lidos, 0, QString());
        EXPECT_EQ(parameterRows(c), umAUm);
        EXPECT_EQ(world->hook->texts(), QStringList());
        // the rows answered are the rows as they stand
        const shared::TParametrosCarregados relidos(c);
        for (const TParametroInicial &p : padroes)
            EXPECT_EQ(lidos.valor(p.informacao), relidos.valor(p.informacao)) << p.informacao.toStdString();
        EXPECT_EQ(parametros.sNavegador, QStringLiteral("FIREFOX"));
        EXPECT_EQ(parametros.cMulta, platform::Currency::fromDouble(2));
    }
    EXPECT_EQ(parameterRows(c).filter(QStringLiteral("PERC_MULTA|")),
              QStringList({QStringLiteral("PERC_MULTA|0|2|Percentual de multa"),
                           QStringLiteral("PERC_MULTA|7|9|<null>")}));
    EXPECT_EQ(parameterRows(c).filter(QStringLiteral("NAVEGADOR|")),
              QStringList(QStringLiteral("NAVEGADOR|0|FIREFOX|Navegador de internet")));
}

TEST_F(StartupChecks, GuardsEndTheProgramOrLetTheDiagnosticModeRunOn)
{
    // An update client beside the program is started with the versions, " S" when out of date.
    test::writeFile(QDir(tdb.folder()).filePath(shared::ProgramaAtualizador()), "#!/bin/sh\n",
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString required = BuildBancoRequerido();
    struct Case
    {
        const char *build;
        const char *tavil;
        bool diagnostico;
        QString message;
    } casos[] = {
        {"2024.001.49", "", false,
         QStringLiteral("Versão atual do banco de dados : 2024.001.49\rVersão requerida: ") + required +
             QStringLiteral("\rAtualize o sistema.")},
        {"", "2024.3.1.0", false,
         QStringLiteral(
             "Versão atual do executável: 2024.1.50.0\rVersão requerida: 2024.3.1.0\rAtualize o sistema.")},
        {"", "2024.3.1.0", true, QString()},
        {"2024.001.49", "", true, QString()},
    };
    for (const Case &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.build, c.tavil).arg(c.diagnostico).toStdString());
        world->setSup("BUILD_BD", *c.build ? QString::fromLatin1(c.build) : required);
        world->setSup("TAVIL", *c.tavil ? QString::fromLatin1(c.tavil) : QString());
        world->hook->clear();
        world->exits.clear();
        world->launcher->starts.clear();
        TEstadoInicio estado;
        const bool runs = start(estado, c.diagnostico);
        EXPECT_EQ(runs, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(world->exits.empty());
            EXPECT_EQ(world->hook->texts(), QStringList());
            EXPECT_TRUE(world->launcher->starts.empty());
        } else {
            EXPECT_EQ(world->exits, std::vector<int>{0});
            EXPECT_EQ(world->hook->texts(), QStringList{c.message});
            ASSERT_EQ(world->launcher->starts.size(), 1u);
            EXPECT_EQ(world->launcher->starts[0].argumentos,
                      (QStringList{QStringLiteral("2024.1.50.0"), world->sup("BUILD_BD"), QString(),
                                   QStringLiteral("S")}));
            EXPECT_EQ(world->hook->entries().at(0).kind, platform::MessageKind::Warning);
        }
        // A newer program's version stays recorded.
        if (*c.tavil) {
            EXPECT_EQ(world->sup("TAVIL"), QString::fromLatin1(c.tavil));
        }
    }

    // Up to date: the client is started without " S" and the start goes on.
    world->setSup("BUILD_BD", required);
    world->setSup("TAVIL", QString());
    world->launcher->starts.clear();
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_EQ(world->launcher->starts[0].argumentos,
              (QStringList{QStringLiteral("2024.1.50.0"), required, QString()}));
}

TEST_F(StartupChecks, VersionRecordComparesNumbersAndRefusesAnInconsistentVersion)
{
    struct Case
    {
        const char *programa;
        const char *gravada;
        const char *depois;
        const char *mensagem;
    } casos[] = {
        {"2024.1.50.0", "", "2024.1.50.0", ""},
        {"2024.1.50.0", "2024.3.1.0", "2024.3.1.0", ""},
        {"2024.1.50.0", "2024.1.9.0", "2024.1.50.0", ""}, // 50 after 9, whatever the digits say
        {"2024.1.50", "2024.1.9.0", "2024.1.9.0", "Versão inconsistente: 2024.1.50"},
    };
    for (const Case &c : casos) {
        SCOPED_TRACE(c.programa);
        world->setSup("TAVIL", *c.gravada ? QString::fromLatin1(c.gravada) : QString());
        world->hook->clear();
        TEstadoInicio estado;
        estado.sVersaoExe = QString::fromLatin1(c.programa);
        TCriacaoPrincipal criacao(tdb.connection(), tdb.folder(), false, world->ganchos());
        criacao.RegistraVersao(estado);
        criacao.GravaRegistroSup();
        EXPECT_EQ(world->sup("TAVIL"), QString::fromLatin1(c.depois));
        EXPECT_EQ(world->hook->texts(),
                  *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
}

namespace {

// Every update of RDB$SUP noted with its transaction and the row it left, while alive.
class EscritasSup
{
public:
    explicit EscritasSup(Connection &c) : m_c(c)
    {
        m_c.executeImmediate(QStringLiteral("create table TESTE_ESCRITAS_SUP (TRANSACAO bigint, TAVIL "
                                            "varchar(20), DT_ULTATU date, DT_ULTMOV date)"));
        m_c.executeImmediate(QStringLiteral(
            "create trigger TESTE_ESCRITAS_SUP_AU for RDB$SUP after update as begin "
            "insert into TESTE_ESCRITAS_SUP values (current_transaction, new.TAVIL, new.DT_ULTATU, "
            "new.DT_ULTMOV); end"));
    }
    ~EscritasSup()
    {
        m_c.executeImmediate(QStringLiteral("drop trigger TESTE_ESCRITAS_SUP_AU"));
        m_c.executeImmediate(QStringLiteral("drop table TESTE_ESCRITAS_SUP"));
    }
    // One line per transaction that updated the row: "TAVIL|DT_ULTATU|DT_ULTMOV" as its last update left
    // them, "-" for a date not set, "hoje" for `hoje`.
    QStringList transacoes(const QDate &hoje) const
    {
        Query q(m_c, QStringLiteral("select TRANSACAO, TAVIL, DT_ULTATU, DT_ULTMOV from TESTE_ESCRITAS_SUP "
                                    "order by TRANSACAO"));
        QStringList linhas;
        qint64 anterior = -1;
        const auto data = [&hoje](const platform::db::Field &f) {
            return f.isNull()           ? QStringLiteral("-")
                   : f.asDate() == hoje ? QStringLiteral("hoje")
                                        : f.asDate().toString();
        };
        for (q.open(); !q.eof(); q.next()) {
            const QString linha =
                QStringLiteral("%1|%2|%3").arg(q.field(1).asString(), data(q.field(2)), data(q.field(3)));
            if (q.field(0).asInt64() == anterior)
                linhas.last() = linha;
            else
                linhas << linha;
            anterior = q.field(0).asInt64();
        }
        return linhas;
    }
    void limpa() { m_c.executeImmediate(QStringLiteral("delete from TESTE_ESCRITAS_SUP")); }

private:
    Connection &m_c;
};

} // namespace

// The program's version, the day of the start and the day of the daily check are written in one
// transaction once the checks found nothing to show; a check that shows something or ends the program has
// them written first (the write-transaction guard fails a message shown with one open).
TEST_F(StartupChecks, TheStartWritesItsRecordInOneTransactionWithNothingShownWhileItIsOpen)
{
    const QString required = BuildBancoRequerido();
    struct Case
    {
        const char *nome;
        const char *build;    // RDB$SUP's before the start ("" the required one)
        const char *dtUltMov; // "" none, "hoje" today's
        int respostaPacote;   // a program package offered: the answer; 0 none offered
        bool continua;
        QStringList transacoes; // EscritasSup::transacoes
        int mensagens;
    } casos[] = {
        {"first start of the day", "", "", 0, true, {QStringLiteral("2024.1.50.0|hoje|hoje")}, 0},
        {"later start that day", "", "hoje", 0, true, {QStringLiteral("2024.1.50.0|hoje|hoje")}, 0},
        {"the database's build is older: the version is recorded, the program ends",
         "2024.001.49",
         "",
         0,
         false,
         {QStringLiteral("2024.1.50.0|-|-")},
         1},
        {"a program package asked and declined: the version before the question, the days after",
         "",
         "",
         platform::AnswerNo,
         true,
         {QStringLiteral("2024.1.50.0|-|-"), QStringLiteral("2024.1.50.0|hoje|hoje")},
         1},
    };
    EscritasSup escritas(tdb.connection());
    const QDate hoje = world->serverDate();
    for (const Case &c : casos) {
        SCOPED_TRACE(c.nome);
        world->setSup("BUILD_BD", *c.build ? QString::fromLatin1(c.build) : required);
        world->setSup("TAVIL", QString());
        world->setSup("DT_ULTATU", QString());
        world->setSup("DT_ULTMOV", *c.dtUltMov ? hoje.toString(Qt::ISODate) : QString());
        QDir(PastaAtualizacao(tdb.folder())).removeRecursively();
        if (c.respostaPacote)
            test::writeFile(QDir(PastaAtualizacao(tdb.folder())).filePath(QStringLiteral("2024_exe.aaa")),
                            "instalador");
        world->hook->clear();
        world->hook->answers = {c.respostaPacote};
        world->exits.clear();
        escritas.limpa();
        TEstadoInicio estado;
        EXPECT_EQ(start(estado), c.continua);
        EXPECT_EQ(escritas.transacoes(hoje).join(QStringLiteral(" ; ")).toStdString(),
                  c.transacoes.join(QStringLiteral(" ; ")).toStdString());
        EXPECT_EQ(world->hook->texts().size(), c.mensagens) << world->hook->texts().join(u'|').toStdString();
        EXPECT_EQ(world->exits.empty(), c.continua);
        if (c.continua)
            EXPECT_EQ(estado.tavil, QStringLiteral("2024.1.50.0"));
    }
}

TEST_F(StartupChecks, ServerDateUnlikeTheWorkstationsWarnsAndEnds)
{
    const QDate servidor = world->serverDate();
    world->dataEstacao = servidor.addDays(-1);
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(
        world->hook->texts(),
        QStringList{
            QStringLiteral("A data deste equipamento não está igual a do servidor.\nData do Servidor:  ") +
            servidor.toString(formato) + QStringLiteral("\nData do Equipamento:  ") +
            servidor.addDays(-1).toString(formato) + QStringLiteral("\nO sistema será finalizado.")});
    EXPECT_EQ(world->terminationRequests, 1);
    // Not the first start of the workstation's day: no update check.
    EXPECT_EQ(world->updateChecks, 0);
    EXPECT_EQ(world->sup("DT_ULTMOV"), QString());

    // The diagnostic mode shows the warning and runs on.
    world->hook->clear();
    TEstadoInicio diagnostico;
    ASSERT_TRUE(start(diagnostico, true));
    EXPECT_EQ(world->hook->texts().size(), 1);
    EXPECT_EQ(world->terminationRequests, 1);
}

TEST_F(StartupChecks, DailyCheckFindsADownloadedPackage)
{
    // Characters 3 to 17 of the answer name the package.
    world->updateAnswer = QStringLiteral("1 Tavil_2024_v51a resto");
    test::writeFile(QDir(PastaAtualizacao(tdb.folder())).filePath(QStringLiteral("Tavil_2024_v51a")),
                    "pacote");
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    EXPECT_EQ(estado.sResponseApi, QStringLiteral("1 Tavil_2024_v51a resto"));
    EXPECT_TRUE(estado.instalaVersaoNovaHabilitado);
    EXPECT_FALSE(estado.verificaAtualizacaoHabilitado);

    // No package yet: the update is only flagged.
    world->setSup("DT_ULTMOV", QString());
    world->updateAnswer = QStringLiteral("1 OutroPacote_v52.exe");
    TEstadoInicio outro;
    ASSERT_TRUE(start(outro));
    EXPECT_FALSE(outro.instalaVersaoNovaHabilitado);
    EXPECT_TRUE(outro.verificaAtualizacaoHabilitado);
    EXPECT_TRUE(outro.atualizacaoDisponivel);
}

TEST_F(StartupChecks, ProgramPackageIsInstalledOnYesAndWaitsOnNo)
{
    const QString update = PastaAtualizacao(tdb.folder());
    const QString pacote = QDir(update).filePath(QStringLiteral("2024_exe.aaa"));
    test::writeFile(pacote, "instalador");
    test::writeFile(QDir(update).filePath(QStringLiteral("2024_base.aaa")),
                    "[2099.001.01]\nSELECT 1 FROM X;;\n");

    // No: the installed version runs on and no database script runs in this start.
    world->hook->answers = {platform::AnswerNo};
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    EXPECT_EQ(world->hook->texts(),
              QStringList{
                  QStringLiteral("Existe uma atualização disponível para o Tavil Store.\r\rDeseja efetuar a "
                                 "instalação agora?")});
    EXPECT_TRUE(QFile::exists(pacote));
    EXPECT_TRUE(QFile::exists(QDir(update).filePath(QStringLiteral("2024_base.aaa"))));
    EXPECT_TRUE(world->exits.empty());

    // Yes: the installer's copy is started and the program ends.
    world->hook->clear();
    world->hook->answers = {platform::AnswerYes};
    TEstadoInicio sim;
    EXPECT_FALSE(start(sim));
    EXPECT_EQ(world->exits, std::vector<int>{0});
    const QString instalador = QDir(PastaInstalacao(tdb.folder())).filePath(QStringLiteral("2024_exe.exe"));
    ASSERT_EQ(world->launcher->starts.size(), 1u);
    EXPECT_EQ(world->launcher->starts[0].programa, instalador);
    EXPECT_FALSE(QFile::exists(pacote));
    EXPECT_TRUE(QFile::exists(QDir(update).filePath(QStringLiteral("__2024_exe.aaa"))));
    EXPECT_EQ(QFile::permissions(instalador) & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
}

TEST_F(StartupChecks, GroupWritableProgramPackageIsNotOffered)
{
    const QString pacote = QDir(PastaAtualizacao(tdb.folder())).filePath(QStringLiteral("2024_exe.aaa"));
    test::writeFile(pacote, "instalador",
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    TEstadoInicio estado;
    ASSERT_TRUE(start(estado));
    EXPECT_EQ(world->hook->texts(), QStringList());
    EXPECT_TRUE(world->launcher->starts.empty());
    EXPECT_TRUE(QFile::exists(pacote));
}
