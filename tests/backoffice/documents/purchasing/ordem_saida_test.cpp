/*
 * Sends one stored purchase order out in three ways and inspects what arrives: the text of the
 * PDF, the mail received by a local SMTP sink, and the row in the messenger queue. SetUp fills the
 * registrations, points the program's global paths and main connection at test resources, writes
 * the mail and messenger parameters and saves order 42. The tests then call the output functions
 * with that order's number. TearDown puts the globals back.
 */
#include "backoffice/documents/purchasing/ordem_saida.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "purchasing_fixture.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchasing;
using namespace tavil::test::compras;
using platform::Currency;

namespace {

// The member initialisers take the old program folder, ini path and main connection before SetUp
// replaces them, so TearDown can restore them. Their order counts: c is taken from tdb, which must
// therefore be declared first.
class OrdemSaida : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    // Holds the ini files and the messenger folder of one test; the directory is deleted with the
    // fixture, after TearDown has stopped the globals from pointing at it.
    QTemporaryDir programa;
    QString programaAnterior = platform::programFolder();
    QString iniAnterior = shared::ArquivoIniLocal;
    platform::db::Connection *principalAnterior = shared::ConexaoPrincipal;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};
    int idOrdem = 0;

    void SetUp() override
    {
        // Must come before any PDF is made, because the report engine measures texts with the
        // application object.
        garanteGui();
        // This empties the parameter and order tables, so it has to run before the parameters and
        // the order below are written.
        preparaCadastros(tdb);
        shared::ConexaoPrincipal = &c;
        platform::setProgramFolder(programa.path());
        shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Names the sink's own CA bundle for the STARTTLS connection. The file lies in the folder
        // that was just set as program folder.
        ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) + "\n");
        ini.close();
        QDir().mkpath(programa.filePath(QStringLiteral("whatsapp")));
        // The port is known only once the sink runs, so it is read from there. The password is
        // stored in the form EmbaralhaTexto returns, not as the plain word.
        const QList<std::pair<const char *, QString>> parametros = {
            {"SMTP_ENVIO", QStringLiteral("S")},
            {"SMTP_HOST", QStringLiteral("127.0.0.1")},
            {"SMTP_PORT", QString::number(sink.port())},
            {"SMTP_USER", QStringLiteral("usuario")},
            {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
            {"SMTP_TLS", QStringLiteral("S")},
            {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")},
            {"MESSENGER_NUM_PADRAO", QStringLiteral("49 33334444")},
            {"MESSENGER_CAMINHO_ARQUIVOS", programa.filePath(QStringLiteral("whatsapp"))}};
        // A true result from GravaParametro ends SetUp with a fatal failure, and googletest then
        // skips the test body.
        for (const auto &[chave, valor] : parametros)
            ASSERT_FALSE(shared::GravaParametro(c, QString::fromLatin1(chave), valor, QString(), 0, true));
        // From 41 the next order gets number 42, which the tests expect in texts, subjects and
        // file names.
        executa(c, QStringLiteral("alter sequence GEN_TB_PED_COMPRA_ORDEM_ID restart with 41"));
        TOrdemCompra o;
        o.dtOrdem = QDate(2026, 12, 1);
        o.hrOrdem = QTime(10, 30);
        o.idFuncionario = 3;
        o.idFornecedor = 5;
        o.idParcela = 1;
        o.prazoEntrega = 7;
        // With the line below the order comes to 4 x 5 - 2 + 10 - 5 = 23.
        o.vlrFrete = Currency(10);
        o.descontoTotal = Currency(5);
        TItemOrdem i;
        i.idIdentificador = 10;
        i.qtdItem = Currency(4);
        i.vlrUnit = Currency(5);
        i.vlrDesconto = Currency(2);
        // The PDF is expected to show this note without the leading spaces, as "Obs: embalagem de
        // 5 kg".
        i.observacao = QStringLiteral("  embalagem de 5 kg ");
        std::vector<TItemOrdem> itens{i};
        // GravaOrdem puts the number of the new order into o.id, which is read right after.
        ASSERT_TRUE(GravaOrdem(c, o, itens, 3, QString(), nullptr));
        idOrdem = o.id;
    }
    // These globals outlive the fixture; without the reset, later tests in the same process would
    // use a deleted folder.
    void TearDown() override
    {
        shared::ConexaoPrincipal = principalAnterior;
        shared::ArquivoIniLocal = iniAnterior;
        platform::setProgramFolder(programaAnterior);
    }
};

} // namespace

TEST_F(OrdemSaida, ThePdfShowsTheOrderItsLinesAndTotals)
{
    // Stops early if the sequence gave another number, since "Número: 42" is searched for below.
    ASSERT_EQ(idOrdem, 42);
    const QString pdf = ArquivoPdfOrdem();
    EXPECT_EQ(QFileInfo(pdf).fileName(), QStringLiteral("ordem_compra.pdf"));
    ASSERT_TRUE(ExportaOrdemPdf(c, idOrdem, QDate(2026, 12, 8), pdf));
    const QString texto = textoPdf(pdf);
    // The parts are decoded as UTF-8 because of their accents. A miss prints the whole extracted
    // text, which shows whether the part is absent or only laid out differently.
    for (const char *parte :
         {"Ordem de Compra", "Dados da Ordem", "Número: 42", "ANA COMPRADORA", "NOVO PEDIDO",
          "À DISTRIBUIDORA SUL,", "RUA DAS FLORES", "Relação dos itens", "ARROZ TIPO 1", "REF-ARROZ",
          "C. Forn.", "Obs: embalagem de 5 kg", "30/60 DIAS", "08/12/2026 (7 dias)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // Returns the first line that begins with the label, or an empty text if there is none.
    // simplified() shrinks the wide column gaps to one blank, and comparing the start keeps
    // "Total:" from matching "Desconto Total:".
    const auto linhaCom = [&](const QString &rotulo) {
        for (const QString &l : texto.split(QLatin1Char('\n')))
            if (l.simplified().startsWith(rotulo))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(linhaCom(QStringLiteral("Subtotal:")), QStringLiteral("Subtotal: 20,00"));
    EXPECT_EQ(linhaCom(QStringLiteral("Desconto Itens:")), QStringLiteral("Desconto Itens: 2,00"));
    EXPECT_EQ(linhaCom(QStringLiteral("Frete:")), QStringLiteral("Frete: 10,00"));
    EXPECT_EQ(linhaCom(QStringLiteral("Desconto Total:")), QStringLiteral("Desconto Total: 5,00"));
    EXPECT_EQ(linhaCom(QStringLiteral("Total:")), QStringLiteral("Total: 23,00"));
}

TEST_F(OrdemSaida, TheEmailGoesToTheSuppliersAddressesWithThePdf)
{
    // Supplier 5 already has an address of its own; this contact adds a second recipient.
    executa(c, QStringLiteral("insert into TB_OUTROS_CONTATOS (ID_FORNECEDOR, EMAIL, ATIVO) values (5, "
                              "'pedro@sul.com.br', 1)"));
    ASSERT_TRUE(EnviaOrdemPorEmail(c, idOrdem, QDate(2026, 12, 8)));
    const auto mensagens = sink.mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    std::vector<QByteArray> para = mensagens[0].para;
    // The order is part of the check: the supplier's own address comes first, then the contact's.
    EXPECT_EQ(para, (std::vector<QByteArray>{"vendas@sul.com.br", "pedro@sul.com.br"}));
    const QString dados = QString::fromUtf8(mensagens[0].dados);
    EXPECT_TRUE(dados.contains(QStringLiteral("ordem_compra.pdf")));
    EXPECT_TRUE(dados.contains(QStringLiteral("application/pdf")));
    // A mail that was sent also leaves one row in the log table, found by its subject.
    EXPECT_EQ(conta(c, QStringLiteral(
                           "select count(*) from TB_EMAIL_ENVIADO where ASSUNTO = 'Ordem de compra nº 42'")),
              1);
}

TEST_F(OrdemSaida, ASupplierWithoutEmailIsTold)
{
    // No where clause is needed, as the table holds only the order saved in SetUp.
    executa(c, QStringLiteral("update TB_PED_COMPRA_ORDEM set ID_FORNEC = 6"));
    executa(c, QStringLiteral("insert into TB_OUTROS_CONTATOS (ID_FORNECEDOR, EMAIL, ATIVO) values (6, "
                              "'lia@norte.com.br', 1)"));
    // Supplier 6 has no address in its own record. The active contact with one does not make up
    // for that, so nothing is sent.
    EXPECT_FALSE(EnviaOrdemPorEmail(c, idOrdem, QDate(2026, 12, 8)));
    EXPECT_TRUE(sink.mensagens().empty());
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Fornecedor sem e-mail cadastrado.")});
}

TEST_F(OrdemSaida, WhatsAppQueuesOneMessageWithThisOrdersOwnFile)
{
    // The moment is passed in, which makes the file name predictable: 30 December 2026, 23:50:10
    // becomes 20261230235010.
    const QDateTime momento(QDate(2026, 12, 30), QTime(23, 50, 10));
    ASSERT_TRUE(EnfileiraOrdemWhatsApp(c, idOrdem, QDate(2026, 12, 8), 3, momento));
    platform::db::Query q(c,
                          QStringLiteral("select NUMERO_DESTINO, MENSAGEM, CAMINHO_ARQUIVO, ID_FUNCIONARIO, "
                                         "STATUS from TB_MENSAGENS_MESSENGER"));
    q.open();
    ASSERT_FALSE(q.eof());
    // the supplier's mobile as the queue lays a recipient out
    EXPECT_TRUE(q.field(0).asString().startsWith(QStringLiteral("(49)")))
        << q.field(0).asString().toStdString();
    EXPECT_TRUE(q.field(1).asString().contains(QStringLiteral("*0000000042*")));
    EXPECT_TRUE(q.field(1).asString().startsWith(QStringLiteral("Olá DISTRIBUIDORA SUL.")));
    const QString arquivo = q.field(2).asString();
    // The order number in ten digits and the moment keep the files of different orders apart,
    // unlike the fixed name ordem_compra.pdf.
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("ordem_compra_0000000042_20261230235010.pdf"));
    EXPECT_TRUE(textoPdf(arquivo).contains(QStringLiteral("Número: 42")));
    EXPECT_EQ(q.field(3).asInteger(), 3);
    // No second row may follow: one call queues one message.
    q.next();
    EXPECT_TRUE(q.eof());
}
