// The resend of one document's XML to the archive against the HTTPS stand-in: which files go, in which
// order, what is asked and said, and that a failure or a skip is never reported as a success.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "shared/document_archive/archive_resend.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

// GoogleTest finds this printer through argument-dependent lookup, so it stands in the global
// namespace where QString is declared, not in the anonymous one below. With it, a failed
// comparison shows the text itself in quotes.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavil;
using namespace tavil::shared;
using test::HttpsStandIn;

namespace {

// Digits 21 and 22 of an access key give the document model: 65 in this key, 59 in the two below.
// The tests pass the same model to reenvia, so a changed key has to keep those digits.
const QString kChave = QStringLiteral("35240311222333000181650010000001231000001234");
const QString kChaveSat = QStringLiteral("35240311222333000181590000000770000770001239");
const QString kChaveSatCanc = QStringLiteral("35240311222333000181590000000780000780001231");
const QString kEnviado = QStringLiteral("XML Enviado para Notelio.");

class Reenvio : public ::testing::Test
{
protected:
    // The database and the program folder outlive a single test, so each run has to bring rows,
    // parameters, settings and files back to the same start. The cancellation test also calls this
    // again in the middle of its body.
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        ConexaoPrincipal = conn;
        ASSERT_TRUE(servico.isRunning());
        // the worker connects through the program folder's settings; the CF-e files lie under it too
        programa = tdb.folder();
        platform::setProgramFolder(programa);
        // Files left here by an earlier test would still be found, because this folder lies under
        // the database's own folder and not under the temporary directory that goes with the
        // fixture.
        QDir(QDir(programa).filePath(QStringLiteral("sat"))).removeRecursively();
        tdb.emptyTables({QStringLiteral("TB_NFE"), QStringLiteral("TB_NFE_CANC"), QStringLiteral("TB_SAT_CANC"),
                         QStringLiteral("TB_SAT"), QStringLiteral("TB_NFVENDA")});
        exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
        for (const char *chave : {"API_ENVIO_NFE", "API_ENVIO_NFCE", "API_ENVIO_SAT"})
            GravaParametro(*conn, QLatin1String(chave), QStringLiteral("S"), QString(), 0, true);
        // The NFC-e files are looked up below this path, while the CF-e files are looked up below
        // the program folder.
        GravaParametro(*conn, QStringLiteral("CAMINHO_XML"), xml.path(), QString(), 0, true);
        GravaParametro(*conn, QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"), QString(), 0, true);
        GravaParametro(*conn, QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"), QString(), 0, true);
        platform::IniFile ini(QDir(programa).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_PRODUCAO"),
                                    servico.baseUrl() + QStringLiteral("/rpc/v1/")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_PRODUCAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("TokenProducao123"))));
        ASSERT_TRUE(
            ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), servico.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
        responde(200);
    }
    // The program folder is a process-wide setting, so it is cleared here and does not reach into
    // the next test.
    void TearDown() override { platform::setProgramFolder(QString()); }
    void exec(const QString &sql) { conn->executeImmediate(sql); }
    // The status is captured by value because the handler runs later, after this call has
    // returned. The body stays an empty list, so the status alone decides between acceptance and
    // refusal.
    void responde(int status)
    {
        servico.setHandler([status](const test::ReceivedRequest &) {
            HttpsStandIn::Answer a;
            a.status = status;
            a.body = "[]";
            return a;
        });
    }
    // The assertion needs a void function and leaves only this helper when it fails; the caller
    // goes on. The QFile closes on return, so the bytes are on disk before a resend looks for
    // them.
    static void grava(const QString &pasta, const QString &relativo, const QByteArray &conteudo)
    {
        const QString caminho = QDir(pasta).filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // An NFC-e of `status` with its file and its cancellation event, the folders spelt as on Windows.
    void nfce(const QString &status)
    {
        // The sale's id 10 is the one reenvia passes on, so both have to change together.
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO) values (10, '65')"));
        exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, STATUS) values (1, '%1', 10, '%2')")
                 .arg(kChave, status));
        grava(xml.path(), QStringLiteral("LogNFCe/NFCe/") + kChave + QStringLiteral("-nfe.xml"), "<nfeProc/>");
        // The event's file name is the event type, the document's key and a two-digit sequence,
        // here 110111, kChave and 01.
        grava(xml.path(),
              QStringLiteral("LOGNFCE/Evento/Cancelamento/110111") + kChave + QStringLiteral("01-procEventoNFe.xml"),
              "<procEventoNFe><evento><infEvento><tpEvento>110111</tpEvento></infEvento></evento></procEventoNFe>");
    }
    // Walks the requests in order of arrival and keeps only the parts named "file". The list
    // covers everything since the fixture was built, so a test with several sends has to count
    // from its own starting point.
    QList<QByteArray> enviados() const
    {
        QList<QByteArray> r;
        for (const auto &p : servico.requests())
            for (const auto &parte : p.parts)
                if (parte.name == "file")
                    r << parte.data;
        return r;
    }
    // Each call uses a fresh TReenvioNotelio for sale 10. The wait callback is logged as its text
    // when shown and as "fechado" when taken down, which lets a test check that the two come in
    // pairs. Requests are read right after Executa, so its sends have to be finished by then.
    void reenvia(const QString &modelo, const QString &chave)
    {
        TReenvioNotelio r;
        r.Aguarde = [this](bool mostra, const QString &mensagem) {
            aguarde << (mostra ? mensagem : QStringLiteral("fechado"));
        };
        r.Executa(*conn, modelo, chave, 10);
    }
    // Reads the first column of the first row, which suits count(*) because that query gives a row
    // even when nothing matches.
    int conta(const QString &sql)
    {
        platform::db::Query q(*conn, sql);
        q.open();
        return q.field(0).asInteger();
    }

    // Borrowed from the shared TestDatabase, so the fixture must not delete it.
    platform::db::Connection *conn = nullptr;
    QString programa;
    QTemporaryDir xml;
    // Built anew for each test, so its request list starts empty; SetUp does not clear it.
    HttpsStandIn servico;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    QStringList aguarde;
};

// Status 100 is the authorised case without a cancellation: one file, one message, a stamp on the
// sale, and no waiting notice.
TEST_F(Reenvio, AnAuthorisedNFCeGoesOnceAndIsAnnouncedAfterTheArchiveAccepted)
{
    nfce(QStringLiteral("100"));
    reenvia(QStringLiteral("65"), kChave);
    EXPECT_EQ(enviados(), (QList<QByteArray>{"<nfeProc/>"}));
    EXPECT_EQ(hook->texts(), QStringList{kEnviado});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NFVENDA where ENVIO_API is not null")), 1);
    EXPECT_TRUE(aguarde.isEmpty());
}

TEST_F(Reenvio, ACancelledNFCeSendsItsXmlThenTheEventWithOneMessage)
{
    for (const char *status : {"101", "135", "155"}) {
        SCOPED_TRACE(status);
        // The same row ids are inserted in each round, so the tables have to be emptied in
        // between. Emptying them also removes the stamp that would otherwise bring up the question
        // about sending again.
        TearDown();
        SetUp();
        hook->clear();
        aguarde.clear();
        nfce(QString::fromLatin1(status));
        exec(QStringLiteral("insert into TB_NFE_CANC (ID_CANCELA, ID_REGISTRO) values (1, 1)"));
        const auto antes = servico.requests().size();
        reenvia(QStringLiteral("65"), kChave);
        const QList<QByteArray> todos = enviados();
        ASSERT_EQ(todos.size() - antes, 2);
        EXPECT_EQ(todos[antes], QByteArray("<nfeProc/>"));
        EXPECT_TRUE(todos[antes + 1].contains("110111"));
        EXPECT_EQ(hook->texts(), QStringList{kEnviado});
        EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Aguarde, enviando XML..."), QStringLiteral("fechado")}));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NFE_CANC where ENVIO_API is not null")), 1);
    }
}

TEST_F(Reenvio, ADocumentNotAuthorisedIsRefusedAndNothingGoes)
{
    nfce(QStringLiteral("110"));
    reenvia(QStringLiteral("65"), kChave);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O documento não pode ser enviado pois ainda não foi autorizado.")});
    EXPECT_TRUE(servico.requests().empty());
}

TEST_F(Reenvio, ADocumentSentBeforeIsAskedAboutAndNoSendsNothing)
{
    nfce(QStringLiteral("100"));
    exec(QStringLiteral("update TB_NFVENDA set ENVIO_API = current_timestamp"));
    // The answers are used up in order: No for the first resend, Yes for the second. After No the
    // question is the only entry, so no success text follows it.
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    reenvia(QStringLiteral("65"), kChave);
    EXPECT_TRUE(servico.requests().empty());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].question);
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("XML já foi enviado para Notelio, deseja enviar novamente?"));
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Atenção"));
    reenvia(QStringLiteral("65"), kChave);
    EXPECT_EQ(servico.requests().size(), 1u);
    EXPECT_EQ(hook->texts().last(), kEnviado);
}

TEST_F(Reenvio, TermsNotAcceptedOrARefusalAreSaidWithoutTheSuccessText)
{
    struct Caso
    {
        bool termos;
        int status;
        const char *motivo;
    };
    // The first case would be accepted by the server, so only the terms can stop it; the second
    // has the terms and fails on the server's answer.
    const Caso casos[] = {{false, 200, "Os termos de uso do Notelio não foram aceitos."},
                          {true, 500, "O Notelio recusou o XML (código 500)."}};
    // One document serves both cases: a failed send leaves no stamp, so the second round is not
    // asked about sending again.
    nfce(QStringLiteral("100"));
    for (const Caso &c : casos) {
        hook->clear();
        exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = '%1'").arg(c.termos ? 'S' : 'N'));
        responde(c.status);
        reenvia(QStringLiteral("65"), kChave);
        ASSERT_EQ(hook->entries().size(), 1u);
        EXPECT_EQ(hook->entries()[0].text,
                  QStringLiteral("O XML não foi enviado para o Notelio.\r") + QString::fromUtf8(c.motivo));
        EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Warning);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_NFVENDA where ENVIO_API is not null")), 0);
}

TEST_F(Reenvio, AMissingFileIsSaidAndTheEventStillGoes)
{
    nfce(QStringLiteral("101"));
    // On a case-sensitive file system LogNFCe and LOGNFCE are two folders, so this removes the
    // document's file and leaves the event's. The first message is about the missing file, the
    // second about the event that went.
    QDir(xml.filePath(QStringLiteral("LogNFCe"))).removeRecursively();
    reenvia(QStringLiteral("65"), kChave);
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Não foi possível encontrar o XML."), kEnviado}));
    EXPECT_EQ(enviados().size(), 1);
}

TEST_F(Reenvio, TheCFeSatGoesFromTheProgramsFolderTheCancelledOneByItsCancellationsKey)
{
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO) values (10, '59')"));
    exec(QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE, STATUS) values (4, 10, '%1', '06000')")
             .arg(kChaveSat));
    grava(programa, QStringLiteral("sat/log/emitidos/CFe") + kChaveSat + QStringLiteral(".xml"), "<CFe/>");
    grava(programa, QStringLiteral("sat/log/cancelados/CFe") + kChaveSatCanc + QStringLiteral(".xml"),
          "<CFeCanc/>");
    reenvia(QStringLiteral("59"), kChaveSat);
    EXPECT_EQ(enviados(), (QList<QByteArray>{"<CFe/>"}));
    EXPECT_EQ(hook->texts(), QStringList{kEnviado});

    // With status 07000 the file is taken from the cancelled folder under the key in TB_SAT_CANC,
    // although the caller still passes the sale's key.
    exec(QStringLiteral("update TB_SAT set STATUS = '07000'"));
    exec(QStringLiteral("insert into TB_SAT_CANC (ID_SAT_CANC, ID_REGISTRO, CHAVE) values (1, 4, '%1')")
             .arg(kChaveSatCanc));
    // The first send stamped the sale; without clearing that, the resend would ask before sending.
    exec(QStringLiteral("update TB_NFVENDA set ENVIO_API = null"));
    hook->clear();
    reenvia(QStringLiteral("59"), kChaveSat);
    // The list spans both calls: the second added the cancellation and did not send the issued
    // file again.
    EXPECT_EQ(enviados(), (QList<QByteArray>{"<CFe/>", "<CFeCanc/>"}));
    EXPECT_EQ(hook->texts(), QStringList{kEnviado});
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Aguarde, enviando XML..."), QStringLiteral("fechado")}));
}

} // namespace
