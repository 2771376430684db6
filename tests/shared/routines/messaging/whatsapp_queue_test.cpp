/*
 * Checks the queueing of WhatsApp messages: which input is refused, how an attachment reaches the
 * messaging folder and what is stored in TB_MENSAGENS_MESSENGER. Each test starts with emptied
 * tables and a temporary folder holding "whats" and "outra", and sets the messaging folder through
 * a parameter when it needs one. Results are read back from the table, the disk and the recorded
 * messages, so a refusal can be shown to leave no row behind.
 */
#include "shared/routines/messaging/whatsapp_queue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;
using tavil::platform::db::Query;

namespace {

class WhatsAppQueue : public ::testing::Test
{
protected:
    tavil::platform::db::Connection &conexao = tavil::test::TestDatabase::instance().connection();
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    QTemporaryDir pasta;

    void SetUp() override
    {
        // The queueing call takes no connection, so the global one has to lead to the test
        // database; TearDown() clears it again.
        ConexaoPrincipal = &conexao;
        // TB_PARAMETRO is emptied too, because a messaging folder left by an earlier test would
        // spoil the case where none is configured.
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_MENSAGENS_MESSENGER", "TB_PARAMETRO", "TB_FUNCIONARIO"});
        ASSERT_TRUE(QDir(pasta.path()).mkpath("whats"));
        ASSERT_TRUE(QDir(pasta.path()).mkpath("outra"));
        hook = tavil::test::RecordingMessageHook::install();
    }
    void TearDown() override
    {
        hook.reset();
        ConexaoPrincipal = nullptr;
    }

    void pastaDoWhatsApp(const QString &caminho)
    {
        // False is the good outcome of GravaParametro here: the tests go on to rely on the stored
        // value.
        ASSERT_FALSE(GravaParametro(conexao, "MESSENGER_CAMINHO_ARQUIVOS", caminho, "Pasta"));
    }
    // Writes a file under the temporary folder and returns its full path. An existing file is
    // truncated, and the subfolder must exist already.
    QString arquivo(const QString &caminho, const QByteArray &conteudo)
    {
        QFile f(pasta.filePath(caminho));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return pasta.filePath(caminho);
    }
    // The marker keeps a file that is not there apart from one that is empty.
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Gives each queued row as one text joined by "|", in order of ID_MENSAGEM, with a null path
    // shown as "<null>" so that it differs from an empty one.
    QStringList filas()
    {
        QStringList out;
        Query q(conexao,
                "select NUMERO_ORIGEM, NUMERO_DESTINO, MENSAGEM, ID_FUNCIONARIO, STATUS, "
                "coalesce(CAMINHO_ARQUIVO, '<null>') from TB_MENSAGENS_MESSENGER order by ID_MENSAGEM");
        for (q.open(); !q.eof(); q.next()) {
            QStringList linha;
            // The bound must match the number of columns selected above.
            for (int i = 0; i < 6; ++i)
                linha << q.field(i).asString();
            out << linha.join('|');
        }
        return out;
    }
    static TParametroMessenger mensagem(const QString &arquivo = QString())
    {
        return {"49 3322-1100", "(48) 99999-8888", "Sua conta vence hoje", 3, arquivo};
    }
};

TEST_F(WhatsAppQueue, RefusesMissingNumbersAndFolder)
{
    struct Caso
    {
        TParametroMessenger parametro;
        const char *mensagem;
    } casos[] = {
        {{"", "48999998888", "oi", 1, ""},
         "Número de Origem não informado para envio de mensagens no WhatsApp!"},
        {{"4933221100", "", "oi", 1, ""},
         "Número de Destino não informado para envio de mensagens no WhatsApp!"},
        {{"4933221100", "48999998888", "oi", 1, "/tmp/x.pdf"},
         "O diretório padrão para arquivos do WhatsApp não está configurado ou não existe! Verifique!"},
    };
    for (const Caso &c : casos) {
        // Cleared for each case, so that the comparison sees just the message of this call.
        hook->clear();
        EXPECT_FALSE(EnfileiraMensagemWhatsApp(c.parametro)) << c.mensagem;
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem});
    }
    // A configured folder that is not on disk is refused with the same message as no folder at
    // all.
    pastaDoWhatsApp(pasta.filePath("nao-existe"));
    hook->clear();
    EXPECT_FALSE(EnfileiraMensagemWhatsApp(casos[2].parametro));
    EXPECT_EQ(hook->texts(), QStringList{casos[2].mensagem});
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(WhatsAppQueue, QueuesPendingRowsAndCopiesTheFileOnce)
{
    // The blanks around the path must be trimmed, or the folder would not be found.
    pastaDoWhatsApp(" " + pasta.filePath("whats") + " ");
    EXPECT_TRUE(EnfileiraMensagemWhatsApp(mensagem()));

    // A file elsewhere is copied by its name, replacing an older one.
    arquivo("whats/boleto.pdf", "antigo");
    const QString fora = arquivo("outra/boleto.pdf", "novo");
    EXPECT_TRUE(EnfileiraMensagemWhatsApp(mensagem(fora)));
    const QString naPasta = QDir(pasta.filePath("whats")).filePath("boleto.pdf");
    EXPECT_EQ(conteudo(naPasta), "novo");
    EXPECT_EQ(conteudo(fora), "novo");

    // A file already inside the folder is queued as it is.
    QFile::remove(fora);
    EXPECT_TRUE(EnfileiraMensagemWhatsApp(mensagem(naPasta)));
    EXPECT_EQ(QDir(pasta.filePath("whats")).entryList(QDir::Files), QStringList{"boleto.pdf"});

    // Only the file name counts: a name that climbs out of its folder still lands inside the messaging
    // folder.
    const QString escalando = arquivo("outra/recibo.pdf", "recibo");
    // The ".." resolves back to outra/recibo.pdf, so the source is found, while the target is
    // built from "recibo.pdf" alone.
    EXPECT_TRUE(EnfileiraMensagemWhatsApp(mensagem(pasta.filePath("outra/../outra/recibo.pdf"))));
    EXPECT_EQ(conteudo(QDir(pasta.filePath("whats")).filePath("recibo.pdf")), "recibo");
    EXPECT_FALSE(QFile::exists(pasta.filePath("recibo.pdf")));
    Q_UNUSED(escalando);

    // The numbers are rewritten before storing: the sender 49 3322-1100 gains +55 and brackets,
    // while the recipient (48) 99999-8888 is stored without the first 9 after its area code, as
    // (48) 9999-8888, and with no country code.
    const QString linha = "+55 (49) 3322-1100|(48) 9999-8888|Sua conta vence hoje|3|PENDENTE|";
    EXPECT_EQ(filas(), (QStringList{linha + "<null>", linha + naPasta, linha + naPasta,
                                    linha + QDir(pasta.filePath("whats")).filePath("recibo.pdf")}));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(WhatsAppQueue, AFailedCopyIsTold)
{
    pastaDoWhatsApp(pasta.filePath("whats"));
    // The source does not exist, so the copy fails; the row must not be queued without its file.
    EXPECT_FALSE(EnfileiraMensagemWhatsApp(mensagem(pasta.filePath("outra/nao-existe.pdf"))));
    EXPECT_EQ(
        hook->texts(),
        QStringList{
            "Não foi possível salvar o arquivo no diretório padrão para arquivos do WhatsApp. Verifique!"});
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(WhatsAppQueue, SenderNumberOfAnEmployee)
{
    Query q(conexao, "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, DDD_EMPRESARIAL, FONE_EMPRESARIAL) values "
                     "(1, '49', '99999-0000')");
    q.execute();
    Query q2(conexao, "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, DDD_EMPRESARIAL) values (2, '48')");
    q2.execute();
    Query q3(conexao, "insert into TB_FUNCIONARIO (ID_FUNCIONARIO) values (3)");
    q3.execute();
    ASSERT_FALSE(GravaParametro(conexao, "MESSENGER_NUM_PADRAO", "4830001000", "Número padrão"));

    // Area code and number are joined by a blank.
    EXPECT_EQ(NumeroRemetenteFuncionario(1), "49 99999-0000");
    // An area code alone is returned as it is, with no trailing blank and without turning to the
    // default number.
    EXPECT_EQ(NumeroRemetenteFuncionario(2, &conexao), "48");
    // The default number steps in when both fields are null, and below also when the employee does
    // not exist.
    EXPECT_EQ(NumeroRemetenteFuncionario(3), "4830001000");
    EXPECT_EQ(NumeroRemetenteFuncionario(99), "4830001000");
}

} // namespace
