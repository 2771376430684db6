// Fiscor's own e-mails to the SMTP sink (cancellation, correction letter, all listed) and the delete of an
// unprocessed transmission record.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "issuer/actions/acoes_nfe.h"
#include "issuer/actions/emails_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::issuer;

namespace {

// The key carries model 55, series 001 and number 123, the same data venda() stores for sale 10,
// and it forms part of the event file names below.
const QString kChave = QStringLiteral("35260311222333000181550010000001231000001234");

// Builds one complete mailing setup per test: a temporary program folder with its tavil.ini, an
// XML folder inside it, SMTP parameters aimed at the sink, two customers and sale 10 with status
// 101. The database is shared by the tests of the binary, while the folder, the hook and the sink
// belong to one test, so checks on recorded messages start from nothing.
class EmailsNFe : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir programa;
    QString xml;
    // Read while the object is built, before SetUp changes the folder, so TearDown has the earlier
    // value to put back.
    QString programaAnterior = platform::programFolder();
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    // Has to exist before SetUp runs, which takes the port and the CA bundle from it.
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};

    void SetUp() override
    {
        shared::ConexaoPrincipal = &tdb.connection();
        // Rows of their own: other tests of this binary leave the fixture sale and its customer.
        tdb.emptyTables({"TB_NFE_CCE", "TB_NFE_CANC", "TB_EMITENTE", "TB_PARAMETRO", "TB_EMAIL_ENVIADO"});
        // Rows that hold the sale's ID go before the sale, and contacts go before their customer,
        // so no step here leaves a row pointing at one just deleted.
        executa("delete from TB_NFE where ID_NFVENDA = 10");
        executa("delete from TB_NFVENDA where ID_NFVENDA = 10");
        executa("delete from TB_OUTROS_CONTATOS where ID_CLIENTE in (7, 8)");
        executa("delete from TB_CLIENTE where ID_CLIENTE in (7, 8)");
        platform::setProgramFolder(programa.path());
        // Ends in a slash because arquivo() and the tests append relative paths to it directly.
        xml = programa.filePath(QStringLiteral("xml")) + QLatin1Char('/');
        QDir().mkpath(xml);
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The CA entry names the sink's own bundle, for the STARTTLS session. The manufacturer's
        // name and site and the portal address are the texts that the body checks look for later.
        ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) +
                  "\n[CONFIG]\nNOME_FABRICANTE=Morvane Software e "
                  "Sistemas\nSITE_FABRICANTE=https://fabricante.test\n"
                  "[NFE_ENVIO]\nPORTAL=https://portal.test\n");
        // Closing flushes the buffer, so the whole file is on disk before the code under test
        // reads it.
        ini.close();
        // The port is the one the sink listens on in this run. The password is stored scrambled,
        // and NFE-CC_EMAIL is the copy address expected when all listed notes are sent with 1 as
        // the last argument.
        const QList<std::pair<const char *, QString>> parametros = {
            {"CAMINHO_XML", xml},
            {"SMTP_ENVIO", QStringLiteral("S")},
            {"SMTP_HOST", QStringLiteral("127.0.0.1")},
            {"SMTP_PORT", QString::number(sink.port())},
            {"SMTP_USER", QStringLiteral("usuario")},
            {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
            {"SMTP_TLS", QStringLiteral("S")},
            {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")},
            {"NFE-CC_EMAIL", QStringLiteral("contador@escritorio.com")}};
        // GravaParametro has to return false for each row. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so no test runs on half the settings.
        for (const auto &[chave, valor] : parametros)
            ASSERT_FALSE(shared::GravaParametro(tdb.connection(), QString::fromLatin1(chave), valor,
                                                QString(), 0, true));
        executa("insert into TB_EMITENTE (ID_EMITENTE, NOME) values (1, 'LOJA MODELO LTDA')");
        // Both addresses are filled, which lets a test tell which one was picked: the correction
        // letter and the listed notes are expected at EMAIL_NFE.
        executa("insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_CONT, EMAIL_NFE) values (7, 'MARIA SILVA', "
                "'maria@cliente.com', 'nfe@cliente.com')");
        // The blank name leads to the "Cliente não informado" text, and the absent EMAIL_NFE leads
        // to the refusal when all listed notes are sent.
        executa(
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_CONT) values (8, '  ', 'outro@cliente.com')");
        venda(10, 123, 7, "101");
    }
    // The temporary folder is deleted with the fixture object, after this call, so the global must
    // stop pointing at it here.
    void TearDown() override { platform::setProgramFolder(programaAnterior); }
    void executa(const QString &sql) { platform::db::Query(tdb.connection(), sql).execute(); }
    // Converts as UTF-8, which keeps the accents of literals such as 'falha forçada'.
    void executa(const char *sql) { executa(QString::fromUtf8(sql)); }
    // Stores a sale and its transmission record under one ID, so 10 serves both as ID_NFVENDA and
    // as ID_REGISTRO. The series goes in as '001', while the e-mails are expected to show it as 1,
    // as in [123/1].
    void venda(int id, int numero, int cliente, const char *status, const QString &chave = kChave)
    {
        executa(
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE) "
                           "values (%1, %2, '001', '55', %3)")
                .arg(id)
                .arg(numero)
                .arg(cliente));
        // The first arg() fills both places of %1. The two-argument call then fills %2 and %3 in
        // one pass, so the text of the key is not searched for markers.
        executa(
            QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, TIPO, STATUS, PROTOCOLO, "
                           "AMBIENTE) values (%1, '%2', %1, '1', '%3', '135260000012345', '2')")
                .arg(id)
                .arg(chave, QLatin1String(status)));
    }
    // Creates a file below the XML folder, with its parent folders, and returns the full path. Its
    // content is just the relative path, since the checks here look at names and not at XML.
    QString arquivo(const QString &relativo)
    {
        const QString caminho = xml + relativo;
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        // EXPECT and not ASSERT, because the fatal form can only be used in a function that
        // returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(relativo.toUtf8());
        return caminho;
    }
    // Decodes the first base64 part of the raw message, so the text body has to come before the
    // attachments and the encoding line has to be the last header of its part.
    static QString textoCorpo(const QByteArray &dados)
    {
        const QByteArray marca = "Content-Transfer-Encoding: base64\r\n\r\n";
        const qsizetype inicio = dados.indexOf(marca) + marca.size();
        // Base64 has no hyphen in its alphabet, so the first "--" after the start belongs to the
        // MIME boundary and ends the data.
        const qsizetype fim = dados.indexOf("--", inicio);
        return QString::fromUtf8(QByteArray::fromBase64(dados.mid(inicio, fim - inicio).replace("\r\n", "")));
    }
    // Returns the attachment names in message order with their quotes: a header ending in
    // filename="a.xml" gives "a.xml", quotes included, which is why the expected values carry them
    // too.
    static QList<QByteArray> anexos(const QByteArray &dados)
    {
        QList<QByteArray> r;
        // The 9 is the length of "filename=", and the value runs to the end of the line. Searching
        // again from p + 1 moves past the current match, and indexOf returns -1 after the last
        // one.
        for (qsizetype p = dados.indexOf("filename="); p >= 0; p = dados.indexOf("filename=", p + 1))
            r << dados.mid(p + 9, dados.indexOf("\r\n", p) - p - 9);
        return r;
    }
    // Builds rows in memory only, without touching the tables. The default of -1 matches no index,
    // so all rows belong to customer 7; linhas(5, 3) gives the fourth row to customer 8.
    QList<TLinhaNFe> linhas(int quantas, int outroClienteEm = -1)
    {
        QList<TLinhaNFe> r;
        for (int i = 0; i < quantas; ++i) {
            TLinhaNFe l;
            l.idRegistro = i + 1;
            l.idNFVenda = i + 1;
            l.numero = 200 + i;
            l.serie = QStringLiteral("1");
            // Even indexes are authorised and odd ones are not: linhas(3) yields 100, 204, 100.
            l.status = i % 2 ? QStringLiteral("204") : QStringLiteral("100");
            // The number padded to four digits is the part that differs, so row 0 has 0200 in its
            // key and row 1 has 0201.
            l.chave =
                QStringLiteral("352603112223330001815500100000%1").arg(200 + i, 4, 10, QLatin1Char('0')) +
                QStringLiteral("10000012");
            l.idCliente = i == outroClienteEm ? 8 : 7;
            r << l;
        }
        return r;
    }
};

TEST_F(EmailsNFe, CancelamentoComAnexoEClienteNaoInformado)
{
    const QString evento = arquivo(QStringLiteral("Log/Evento/Cancelamento/110111") + kChave +
                                   QStringLiteral("01-procEventoNFe.xml"));
    // Moves the sale to the customer with the blank name and only EMAIL_CONT, so both fallbacks
    // show up in one message.
    executa("update TB_NFVENDA set ID_CLIENTE = 8");
    ASSERT_TRUE(EnviaCancelamentoPorEmail(tdb.connection(), 10, QStringLiteral("contador@escritorio.com")));
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The customer's address comes first and the one passed to the call second.
    EXPECT_EQ(m[0].para, (std::vector<QByteArray>{"outro@cliente.com", "contador@escritorio.com"}));
    // Only the first 20 base64 characters are compared. They encode exactly 15 bytes,
    // "Cancelamento de", so they don't depend on what follows, and a long subject may be split
    // into several encoded words after them.
    EXPECT_TRUE(m[0].dados.contains(
        "Subject: =?UTF-8?B?" + QStringLiteral("Cancelamento de Nota Fiscal Eletrônica - LOJA MODELO LTDA")
                                    .toUtf8()
                                    .toBase64()
                                    .left(20)));
    const QString corpo = textoCorpo(m[0].dados);
    EXPECT_TRUE(
        corpo.startsWith(QStringLiteral("Esta mensagem refere-se ao Cancelamento da Nota Fiscal Eletrônica "
                                        "de Número/Série [123/1] emitida para:")))
        << qPrintable(corpo);
    EXPECT_TRUE(corpo.contains(QStringLiteral("Razão Social: [Cliente não informado]")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Chave de acesso: [") + kChave + QLatin1Char(']')));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Morvane Software e Sistemas.")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("https://fabricante.test")));
    EXPECT_EQ(anexos(m[0].dados),
              QList<QByteArray>{"\"110111" + kChave.toLatin1() + "01-procEventoNFe.xml\""});
    // SMTP_PWD was made from this word, and the raw message must not hold it in plain text.
    EXPECT_FALSE(m[0].dados.contains("segredo"));
}

TEST_F(EmailsNFe, CancelamentoRecusadoForaDo101OuSemArquivo)
{
    // With the event file in place, the refusals in the loop can only come from the status.
    arquivo(QStringLiteral("Log/Evento/Cancelamento/110111") + kChave +
            QStringLiteral("01-procEventoNFe.xml"));
    for (const char *status : {"135", "155"}) {
        SCOPED_TRACE(status);
        executa(QStringLiteral("update TB_NFE set STATUS = '%1'").arg(QLatin1String(status)));
        // Emptied on each pass, because the comparison below expects exactly one text.
        hook->clear();
        EXPECT_FALSE(EnviaCancelamentoPorEmail(tdb.connection(), 10, QString()));
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Nota Fiscal não Cancelada ou XML não encontrado! \rNão "
                                             "é possível mandar por email.")});
    }
    // Now the opposite case: the status is accepted but the event file is gone.
    executa("update TB_NFE set STATUS = '101'");
    QFile::remove(xml + QStringLiteral("Log/Evento/Cancelamento/110111") + kChave +
                  QStringLiteral("01-procEventoNFe.xml"));
    EXPECT_FALSE(EnviaCancelamentoPorEmail(tdb.connection(), 10, QString()));
    // The sink lives as long as the test, so this covers all three refused calls.
    EXPECT_TRUE(sink.mensagens().empty());
}

TEST_F(EmailsNFe, CartaDeCorrecaoAnexaAsDuasFormasDeNome)
{
    executa("update TB_NFE set STATUS = '100'");
    // Sequence 3 shows the difference between the names: one form pads it to 03, the other writes
    // it as a single digit.
    executa("insert into TB_NFE_CCE (ID_CORRECAO, ID_REGISTRO, NSEQEVENTO) values (1, 10, 3)");
    const QString forma1 =
        arquivo(QStringLiteral("Log/CCe/110110") + kChave + QStringLiteral("03-ProcEventoNFe.xml"));
    // Here the key comes first, then 110110 and the bare sequence, which together read 1101103.
    const QString forma4 =
        arquivo(QStringLiteral("Log/CCe/") + kChave + QStringLiteral("1101103-ProcEventoNFe.xml"));
    arquivo(QStringLiteral("Log/110110") + kChave +
            QStringLiteral("03-ProcEventoNFe.xml")); // form 2: only the first
    // Both forms in Log/CCe are found, in this order. The file placed directly in Log has the same
    // name as the first but must stay out of the list.
    EXPECT_EQ(ArquivosCartaCorrecao(xml, kChave, 3), (QStringList{forma1, forma4}));
    // The result is judged by what reached the sink, not by a return value.
    EnviaCartaCorrecaoPorEmail(tdb.connection(), 10, 3, QString());
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // Customer 7 has two addresses and EMAIL_NFE is the one used; the empty copy address adds no
    // second recipient.
    EXPECT_EQ(m[0].para, std::vector<QByteArray>{"nfe@cliente.com"});
    EXPECT_EQ(anexos(m[0].dados).size(), 2);
    const QString corpo = textoCorpo(m[0].dados);
    EXPECT_TRUE(corpo.contains(
        QStringLiteral("Carta de Correção Eletrônica referente a NFe de Número/Série [123/1]")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Protocolo: [135260000012345]")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("acesse o site https://portal.test")));
}

// The cancellation event is found in the events folder of the NF-e component, where the cancellation
// writes it.
TEST_F(EmailsNFe, CancelamentoAnexaOEventoDaPastaDeEventos)
{
    fiscal::TFscNFe componente;
    fiscal::ConfiguraPastasComponenteNFe(componente, false);
    const QString eventos =
        componente.Config().GetPathEvento(fiscal::TfscTpEvento::teCancelamento) + QLatin1Char('/');
    // arquivo() takes paths relative to the XML folder, so the component's folder must start with
    // that prefix before mid() can cut it off.
    ASSERT_TRUE(eventos.startsWith(xml)) << qPrintable(eventos);
    // The folder is asked of the component and not written out, so a change in its layout that the
    // mailing code doesn't follow fails here.
    arquivo(eventos.mid(xml.size()) + QStringLiteral("110111") + kChave +
            QStringLiteral("01-procEventoNFe.xml"));
    ASSERT_TRUE(EnviaCancelamentoPorEmail(tdb.connection(), 10, QString()))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(anexos(m[0].dados),
              QList<QByteArray>{"\"110111" + kChave.toLatin1() + "01-procEventoNFe.xml\""});
}

TEST_F(EmailsNFe, TodosListadosLimiteClientesEEnvio)
{
    // One row above the limit of 30.
    EXPECT_FALSE(EnviaTodosPorEmail(tdb.connection(), linhas(31), 0));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Essa função permite enviar os XML até 30 registros.")});
    hook->clear();
    EXPECT_FALSE(EnviaTodosPorEmail(tdb.connection(), linhas(5, 3), 0));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Na seleção existe clientes diferentes, não é possível enviar "
                                         "os e-mails.")});
    // Checked before the valid send, so that the single message counted below belongs to that call
    // alone.
    EXPECT_TRUE(sink.mensagens().empty());

    hook->clear();
    const QList<TLinhaNFe> l = linhas(3);
    // Files exist for the two authorised rows only; the middle row has status 204.
    arquivo(QStringLiteral("Log/NFe/") + l[0].chave + QStringLiteral("-nfe.xml"));
    arquivo(QStringLiteral("Log/NFe/") + l[2].chave + QStringLiteral("-nfe.xml"));
    ASSERT_TRUE(EnviaTodosPorEmail(tdb.connection(), l, 1));
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // With 1 as the last argument, the address in NFE-CC_EMAIL follows the customer's.
    EXPECT_EQ(m[0].para, (std::vector<QByteArray>{"nfe@cliente.com", "contador@escritorio.com"}));
    EXPECT_EQ(anexos(m[0].dados).size(), 2);
    const QString corpo = textoCorpo(m[0].dados);
    EXPECT_TRUE(corpo.contains(l[0].chave + QLatin1Char(' ')));
    EXPECT_FALSE(corpo.contains(l[1].chave)); // not authorised: skipped
    EXPECT_TRUE(corpo.contains(l[2].chave + QLatin1Char(' ')));

    // A customer without EMAIL_NFE.
    hook->clear();
    // Customer 8 does have EMAIL_CONT, which the cancellation accepts, but here it doesn't replace
    // the absent EMAIL_NFE.
    QList<TLinhaNFe> semEmail = linhas(2);
    for (TLinhaNFe &x : semEmail)
        x.idCliente = 8;
    EXPECT_FALSE(EnviaTodosPorEmail(tdb.connection(), semEmail, 0));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("E-mail não informado no cadastro do cliente selecionado.")});
}

// The XMLs go as attachments from the folder where the component keeps them.
TEST_F(EmailsNFe, TodosListadosAnexaOsXMLsDaPastaDaEmissao)
{
    fiscal::TFscNFe componente;
    fiscal::ConfiguraPastasComponenteNFe(componente, false);
    const QString pastaNFe = componente.Configuracoes.Arquivos.PathNFe + QLatin1Char('/');
    ASSERT_TRUE(pastaNFe.startsWith(xml)) << qPrintable(pastaNFe);
    const QList<TLinhaNFe> l = linhas(3);
    arquivo(pastaNFe.mid(xml.size()) + l[0].chave + QStringLiteral("-nfe.xml"));
    arquivo(pastaNFe.mid(xml.size()) + l[2].chave + QStringLiteral("-nfe.xml"));
    ASSERT_TRUE(EnviaTodosPorEmail(tdb.connection(), l, 0));
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QList<QByteArray> enviados = anexos(m[0].dados);
    // Fatal, since the next lines index both entries.
    ASSERT_EQ(enviados.size(), 2);
    // The attachments keep the order of the rows, the 204 one between them being left out.
    EXPECT_TRUE(enviados[0].contains(l[0].chave.toLatin1())) << enviados[0].constData();
    EXPECT_TRUE(enviados[1].contains(l[2].chave.toLatin1())) << enviados[1].constData();
}

TEST_F(EmailsNFe, ExclusaoRecusadaParaProcessadasEmUmaTransacao)
{
    // Only the row handed to the call changes from pass to pass; the record in TB_NFE keeps the
    // 101 from SetUp.
    for (const char *status : {"100", "101", "151", "155", "102", "110", "301", "302", "303"}) {
        SCOPED_TRACE(status);
        TLinhaNFe l;
        l.idRegistro = 10;
        l.idNFVenda = 10;
        l.status = QString::fromLatin1(status);
        hook->clear();
        EXPECT_FALSE(ExcluiRegistroNFe(tdb.connection(), l));
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Nota Fiscal processada, não é permitido Excluir!\r"
                                             "Procedimento Cancelado.")});
    }
    // Table and row now agree on a status that may be deleted, and the two child rows give the
    // transaction three tables to clear.
    executa("update TB_NFE set STATUS = '204'");
    executa("insert into TB_NFE_CCE (ID_CORRECAO, ID_REGISTRO, NSEQEVENTO) values (1, 10, 1)");
    executa("insert into TB_NFE_CANC (ID_CANCELA, ID_REGISTRO) values (1, 10)");
    TLinhaNFe l;
    l.idRegistro = 10;
    l.idNFVenda = 10;
    l.status = QStringLiteral("204");
    // The argument goes in right after "from", so it can hold a where clause as well as the table
    // name. A count yields one row even when nothing matches, so field 0 can be read straight
    // away.
    auto conta = [this](const char *tabela) {
        platform::db::Query q(tdb.connection(),
                              QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
        q.open();
        return q.field(0).asInteger();
    };
    // Answered No: nothing.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(ExcluiRegistroNFe(tdb.connection(), l));
    EXPECT_EQ(conta("TB_NFE where ID_REGISTRO = 10"), 1);
    // A failing third delete: all three stay.
    executa("create or alter exception E_TESTE_EXCLUSAO 'falha forçada'");
    // The trigger makes the delete on TB_NFE fail after those on the two child tables. "create or
    // alter" also replaces one left by an interrupted run.
    executa("create or alter trigger TESTE_FALHA_EXCLUSAO for TB_NFE before delete as begin "
            "exception E_TESTE_EXCLUSAO; end");
    EXPECT_FALSE(ExcluiRegistroNFe(tdb.connection(), l));
    // These two rows show the rollback: their deletes had gone through before the third one
    // failed.
    EXPECT_EQ(conta("TB_NFE_CCE where ID_REGISTRO = 10"), 1);
    EXPECT_EQ(conta("TB_NFE_CANC where ID_REGISTRO = 10"), 1);
    EXPECT_EQ(conta("TB_NFE where ID_REGISTRO = 10"), 1);
    // The database outlives this test, and with the trigger still there the delete on TB_NFE in
    // the next SetUp would fail.
    executa("drop trigger TESTE_FALHA_EXCLUSAO");
    EXPECT_TRUE(ExcluiRegistroNFe(tdb.connection(), l));
    EXPECT_EQ(conta("TB_NFE_CCE where ID_REGISTRO = 10"), 0);
    EXPECT_EQ(conta("TB_NFE_CANC where ID_REGISTRO = 10"), 0);
    EXPECT_EQ(conta("TB_NFE where ID_REGISTRO = 10"), 0);
    // Only the transmission data goes; the sale itself stays.
    EXPECT_EQ(conta("TB_NFVENDA where ID_NFVENDA = 10"), 1);
    // An empty sale id does nothing.
    hook->clear();
    // The call ends before it asks or reports anything, so the recorder stays empty.
    EXPECT_FALSE(ExcluiRegistroNFe(tdb.connection(), TLinhaNFe{}));
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace
