// The consumer's NFC-e or CF-e sent electronically: the texts as a table, the e-mail to the SMTP sink, the
// messenger queue on the test database, the short text with the shortener's stand-in.
#include "pos/nfce/nfce_mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/receipts/impressao.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messaging/url_shortener.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "standins/https_standin.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::pos;

namespace {

// Used for the document's Id, the TB_NFE row and the file names under the XML folder, and repeated
// digit by digit inside kQrCode. Change both constants together.
const QString kChave = QStringLiteral("42260311222333000181650010000001231000001234");
const QString kChaveSat = QStringLiteral("35260311222333000181599000012340000123456789");
// Has no "&", so the test that needs an escaped character appends "&x=1" itself.
const QString kQrCode = QStringLiteral(
    "https://sat.sef.sc.gov.br/nfce/consulta?p=42260311222333000181650010000001231000001234|2|2|1|"
    "5A3F0C");

// Builds an authorised document around kChave. The recipient's xNome differs from the issuer's on
// purpose, so a reader that takes the wrong xNome is caught.
QByteArray xmlNFCe(const QString &qrCode, bool cdata, const QString &fantasia = QStringLiteral("LOJA MODELO"))
{
    // An empty address leaves the whole qrCode element out. Otherwise it is written raw inside
    // CDATA or escaped as plain text, the two forms a reader has to treat alike.
    const QString qr =
        qrCode.isEmpty() ? QString()
        : cdata          ? QStringLiteral("<qrCode><![CDATA[") + qrCode + QStringLiteral("]]></qrCode>")
                         : QStringLiteral("<qrCode>") + qrCode.toHtmlEscaped() + QStringLiteral("</qrCode>");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe><infNFe Id=\"NFe") +
            kChave +
            QStringLiteral("\"><ide><cUF>42</cUF><serie>1</serie><nNF>123</nNF><tpAmb>2</tpAmb></ide><emit>"
                           "<xNome>LOJA MODELO LTDA</xNome><xFant>") +
            fantasia +
            QStringLiteral("</xFant><enderEmit><UF>SC</UF></enderEmit></emit><dest><xNome>OUTRO NOME</xNome>"
                           "</dest></infNFe><infNFeSupl>") +
            qr +
            QStringLiteral("<urlChave>https://sat.sef.sc.gov.br/nfce/consulta</urlChave></infNFeSupl></NFe>"
                           "</nfeProc>"))
        .toUtf8();
}

// The trade name is empty here, so the texts have to fall back to xNome. The address is inserted
// without escaping, so a caller must not pass one containing "&" or "<".
QByteArray xmlCFe(const QString &qrCode)
{
    return (QStringLiteral("<CFe><infCFe><ide><nCFe>004321</nCFe></ide><emit><xNome>LOJA MODELO LTDA</xNome>"
                           "<xFant></xFant></emit></infCFe>") +
            (qrCode.isEmpty() ? QString()
                              : QStringLiteral("<qrCode>") + qrCode + QStringLiteral("</qrCode>")) +
            QStringLiteral("</CFe>"))
        .toUtf8();
}

// ---- the texts, without database ---------------------------------------------------------------------

TEST(TextosDocumentoConsumidor, TheShortTextOfEachDocument)
{
    // Long enough to pass the limit: the 39 characters before the name plus these 94 make 133, cut
    // to 110, which leaves 71 characters of the name. The accents make a cut counted in UTF-8
    // bytes end earlier and fail.
    const QString longo =
        QStringLiteral("ÁÉÍÓÚ ÇÃÕ Comércio de Alimentos Orgânicos e Artigos para Confeitaria da "
                       "Família Conceição Ltda");
    struct Caso
    {
        const char *nome;
        QByteArray xml;
        QString link;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"nfce", xmlNFCe(kQrCode, false), QStringLiteral("Confira em https://t.test/a"),
         QStringLiteral("Vc recebeu a NFC-e 123 / 1 emitida por LOJA MODELO! Confira em https://t.test/a")},
        {"cfe by name", xmlCFe(QString()), QStringLiteral("Chave ") + kChaveSat,
         QStringLiteral("Vc recebeu o CF-e 004321 emitida por LOJA MODELO LTDA! Chave ") + kChaveSat},
        {"nfce without link", xmlNFCe(QString(), false), QString(),
         QStringLiteral("Vc recebeu a NFC-e 123 / 1 emitida por LOJA MODELO! ")},
        {"long accented name", xmlNFCe(kQrCode, true, longo), QStringLiteral("Confira em x"),
         (QStringLiteral("Vc recebeu a NFC-e 123 / 1 emitida por ") + longo).left(110) +
             QStringLiteral("! Confira em x")},
    };
    for (const Caso &c : casos) {
        const TDadosDocumentoConsumidor d = LeDocumentoConsumidor(c.xml);
        const QString texto = TextoCurto(d, c.link);
        EXPECT_EQ(texto, c.esperado) << c.nome;
        // The position of "! " is the length of the part before it, and that part alone is held to
        // the limit. The link or key that follows is added whole, since a cut one would be
        // useless.
        EXPECT_LE(texto.indexOf(QStringLiteral("! ")), kLimiteTextoCurto) << c.nome;
    }
    // The title begins with a space, which the shortener and SMS tests expect as well. A CF-e has
    // no series, so its title carries the number without " / ".
    EXPECT_EQ(TituloTextoCurto(LeDocumentoConsumidor(xmlNFCe(kQrCode, false))),
              QStringLiteral(" NFC-e 123 / 1 - Emitente LOJA MODELO"));
    EXPECT_EQ(TituloTextoCurto(LeDocumentoConsumidor(xmlCFe(QString()))),
              QStringLiteral(" CF-e 004321 - Emitente LOJA MODELO LTDA"));
}

TEST(TextosDocumentoConsumidor, TheQrAddressComesFromTheParsedDocument)
{
    EXPECT_EQ(LeDocumentoConsumidor(xmlNFCe(kQrCode, true)).qrCode, kQrCode);
    EXPECT_EQ(LeDocumentoConsumidor(xmlNFCe(kQrCode + QStringLiteral("&x=1"), false)).qrCode,
              kQrCode + QStringLiteral("&x=1")); // an escaped "&" read as the character
    // Without the element the address is empty; the document's urlChave does not take its place.
    EXPECT_TRUE(LeDocumentoConsumidor(xmlNFCe(QString(), false)).qrCode.isEmpty());
    const TDadosDocumentoConsumidor d = LeDocumentoConsumidor(xmlNFCe(kQrCode, false));
    EXPECT_EQ(d.uf, QStringLiteral("SC"));
    EXPECT_EQ(d.tpAmb, QStringLiteral("2"));
    EXPECT_EQ(d.nomeEmitente, QStringLiteral("LOJA MODELO")); // never the recipient's xNome
}

TEST(TextosDocumentoConsumidor, CutsWholeCharactersAndNumbersTheMessengerText)
{
    // The literal is split in two because "c" and "d" are hexadecimal digits: written together,
    // the last escape would swallow them.
    const QString emoji = QString::fromUtf8("ab\xF0\x9F\x98\x80"
                                            "cd"); // a character outside the basic plane
    // Three characters are four UTF-16 units here, since the emoji takes a surrogate pair. Cutting
    // at three units would leave half of the pair.
    EXPECT_EQ(CortaCaracteres(emoji, 3), QString::fromUtf8("ab\xF0\x9F\x98\x80"));
    EXPECT_EQ(CortaCaracteres(QStringLiteral("ção"), 2), QStringLiteral("çã"));
    EXPECT_EQ(CortaCaracteres(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    // The number always takes seven digits: a shorter one is padded with zeros, and of a longer
    // one the last seven stay, so 12345678 becomes 2345678.
    EXPECT_EQ(NumeroSerieModelo(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("65")),
              QStringLiteral("0000123/1/65"));
    EXPECT_EQ(NumeroSerieModelo(QStringLiteral("12345678"), QStringLiteral("2"), QStringLiteral("65")),
              QStringLiteral("2345678/2/65"));
    EXPECT_EQ(
        TNFCe::MsgNaoImprimir(),
        QStringLiteral("A legislação faculta que por opção do adquirente da mercadoria, o DANFE NFC-e não "
                       "seja impresso e seja enviado por meio eletrônico. \r\n\r\nNa Finalização de cada "
                       "venda, existirá a opção de enviar via SMS, e-mail ou WhatsApp, orientamos que "
                       "efetue o envio SEMPRE ! "));
}

// ---- the senders on the test database -----------------------------------------------------------------

class Abridor : public shared::LancadorDesktop
{
public:
    // Holds the targets in the order they were opened, so a test can read the WhatsApp address
    // without a browser starting.
    QStringList abertos;
    // Reports that no program could be started, so a sender that took this way instead of opening
    // an address would leave the list empty.
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

// Gives each test one authorised sale, number 10 of customer 7, with local servers for mail,
// shortener and SMS gateway. It redirects process-wide settings (main connection, program folder,
// local ini), so tests of this fixture cannot run in parallel within one process. No document file
// exists until a test calls documentos().
class EnvioNFCe : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir programa;
    QString xml;
    // The previous settings are read by these member initialisers, which run before SetUp changes
    // anything. Reading them later would make TearDown restore the test's own values.
    QString programaAnterior = platform::programFolder();
    QString iniAnterior = shared::ArquivoIniLocal;
    platform::db::Connection *principalAnterior = shared::ConexaoPrincipal;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};
    // Shortener and gateway are separate servers, so a test can count the requests of each and
    // show that a failed short link stops the send before the gateway is reached.
    test::HttpsStandIn encurtador;
    test::HttpsStandIn gateway;

    void SetUp() override
    {
        // The tests build TNFCe without handing it a connection, so the process-wide one has to
        // point at the test database beforehand.
        shared::ConexaoPrincipal = &tdb.connection();
        // The rows below use fixed ids, which would collide with those of an earlier test. The
        // message queue and TB_SMS are read whole by the checks, so leftovers there would be
        // counted too.
        tdb.emptyTables({QStringLiteral("TB_SAT"), QStringLiteral("TB_NFE"),
                         QStringLiteral("TB_NFVENDA_NOME"), QStringLiteral("TB_NFVENDA"),
                         QStringLiteral("TB_OUTROS_CONTATOS"), QStringLiteral("TB_CLIENTE"),
                         QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_PARAMETRO"),
                         QStringLiteral("TB_EMAIL_ENVIADO"), QStringLiteral("TB_MENSAGENS_MESSENGER"),
                         QStringLiteral("TB_SMS")});
        platform::setProgramFolder(programa.path());
        shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        xml = programa.filePath(QStringLiteral("xml"));
        QDir().mkpath(xml);
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The server addresses and certificate bundles belong to the objects built for this test,
        // so the file is written anew each time. The bundles let the clients verify the local
        // servers' certificates.
        ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) +
                  "\n[CONFIG]\nSITE_FABRICANTE=https://fabricante.test\n[ENCURTADOR]\nBITLY_API=" +
                  encurtador.baseUrl().toUtf8() +
                  "\nBITLY_DOMINIO=t.test\nCA=" + QFile::encodeName(encurtador.caBundle()) +
                  "\n[SMS]\nGATEWAY=" + gateway.baseUrl().toUtf8() +
                  "\nCA_GATEWAY=" + QFile::encodeName(gateway.caBundle()) + "\n");
        // Closing flushes the buffered text to disk; a reader that opened the file before this
        // could find it empty or cut short.
        ini.close();
        shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("Servidor"),
                                  platform::ftInteger, 0);
        // SMTP_PWD is stored scrambled, not as plain text. The ending of NFCE_TOKEN is a
        // recognisable word that the e-mail test searches for, to show that the token does not
        // reach the message body.
        const QList<std::pair<const char *, QString>> parametros = {
            {"CAMINHO_XML", xml},
            {"SMTP_ENVIO", QStringLiteral("S")},
            {"SMTP_HOST", QStringLiteral("127.0.0.1")},
            {"SMTP_PORT", QString::number(sink.port())},
            {"SMTP_USER", QStringLiteral("usuario")},
            {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
            {"SMTP_TLS", QStringLiteral("S")},
            {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")},
            {"NFCE_TOKEN", QStringLiteral("000001SEGREDOCSC")},
            {"MESSENGER_NUM_PADRAO", QStringLiteral("49 33334444")},
            {"MESSENGER_CAMINHO_ARQUIVOS", programa.filePath(QStringLiteral("whatsapp"))}};
        QDir().mkpath(programa.filePath(QStringLiteral("whatsapp")));
        // GravaParametro returns a true value on failure, so ASSERT_FALSE is the check that the
        // parameter was written.
        for (const auto &[chave, valor] : parametros)
            ASSERT_FALSE(shared::GravaParametro(tdb.connection(), QString::fromLatin1(chave), valor,
                                                QString(), 0, true));
        executa("insert into TB_EMITENTE (ID_EMITENTE, NOME) values (1, 'LOJA MODELO LTDA')");
        // This address differs from the one stored with the sale, so the e-mail test can tell both
        // recipients and their order apart.
        executa(
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_CONT, DDD_CELUL, FONE_CELUL) values (7, 'MARIA "
            "SILVA', 'maria@cliente.com', '49', '999998888')");
        // ID_VENDEDOR 3 comes back as the ID_FUNCIONARIO of the queued messenger rows, which
        // filaMessenger checks.
        executa(
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, ID_VENDEDOR) "
            "values (10, 123, '1', '65', 7, 3)");
        executa("insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, EMAIL) values (10, 'MARIA SILVA', "
                "'consumidor@compra.com')");
        // STATUS drives which texts and files are sent: 100 is the authorised document, and tests
        // change it to 135 for a cancelled one or to 110 for one that is not sent.
        executa(
            QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, TIPO, STATUS, PROTOCOLO) "
                           "values (1, '%1', 10, '1', '100', '342260000012345')")
                .arg(kChave)
                .toUtf8());
    }
    // Runs even when an assertion in SetUp failed, so the settings go back in that case too. The
    // rows stay in the database and the next SetUp clears them.
    void TearDown() override
    {
        shared::ConexaoPrincipal = principalAnterior;
        shared::ArquivoIniLocal = iniAnterior;
        platform::setProgramFolder(programaAnterior);
    }
    void executa(const QByteArray &sql)
    {
        platform::db::Query(tdb.connection(), QString::fromUtf8(sql)).execute();
    }
    // Creates a file under the XML folder with any missing parent folders. Without content the
    // relative path itself is written, so the file is not empty; that is enough for files whose
    // names alone are checked.
    QString arquivo(const QString &relativo, const QByteArray &conteudo = {})
    {
        const QString caminho = QDir(xml).filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo.isEmpty() ? relativo.toUtf8() : conteudo);
        return caminho;
    }
    // One spelling of the folders as a Windows station wrote them ("LogNFCE"): found without regard to case.
    void documentos()
    {
        // This file needs real content because the senders read the number, issuer and QR address
        // from it. The PDF and the cancellation event below hold just their own path. All three
        // exist whatever the status, so the attachments a test sees come from the sender's choice
        // and not from what is on disk.
        arquivo(QStringLiteral("LogNFCE/NFCe/") + kChave + QStringLiteral("-nfe.xml"),
                xmlNFCe(kQrCode, true));
        arquivo(QStringLiteral("LogNFCE/NFCe/PDF/") + kChave + QStringLiteral("-nfce.pdf"));
        arquivo(QStringLiteral("LogNFCE/Evento/Cancelamento/110111") + kChave +
                QStringLiteral("01-procEventoNFe.xml"));
    }
    // Decodes the first base64 part of a mail, which is its text. The part ends at the next "--",
    // the start of a boundary: base64 has no hyphen, so the encoded text cannot contain one. The
    // marker must be present, as its absence is not checked.
    static QString textoCorpo(const QByteArray &dados)
    {
        const QByteArray marca = "Content-Transfer-Encoding: base64\r\n\r\n";
        const qsizetype inicio = dados.indexOf(marca) + marca.size();
        const qsizetype fim = dados.indexOf("--", inicio);
        return QString::fromUtf8(QByteArray::fromBase64(dados.mid(inicio, fim - inicio).replace("\r\n", "")));
    }
    // Returns the attachment names in the order they stand in the mail, which the tests compare as
    // well.
    static std::vector<QByteArray> anexos(const QByteArray &dados)
    {
        std::vector<QByteArray> r;
        // The 10 covers the nine characters of filename= and the opening quote, so the names must
        // be quoted in the header.
        for (qsizetype p = dados.indexOf("filename="); p >= 0; p = dados.indexOf("filename=", p + 1))
            r.push_back(dados.mid(p + 10, dados.indexOf('"', p + 10) - p - 10));
        return r;
    }
    // The Subject header as it arrived, its encoded words (folded over several lines) decoded.
    static QString assunto(const QByteArray &dados)
    {
        const qsizetype inicio = dados.indexOf("Subject: ") + 9;
        qsizetype fim = dados.indexOf("\r\n", inicio);
        // A line break followed by a space continues the header, so the search goes on to the
        // first break that is not a fold.
        while (fim >= 0 && dados.mid(fim + 2, 1) == " ")
            fim = dados.indexOf("\r\n", fim + 2);
        // The bytes of all encoded words are joined before being read as UTF-8, because a
        // character of several bytes may be divided between two words.
        QByteArray bytes;
        static const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
        const QString cabecalho = QString::fromLatin1(dados.mid(inicio, fim - inicio));
        for (const QRegularExpressionMatch &m : palavra.globalMatch(cabecalho))
            bytes += QByteArray::fromBase64(m.captured(1).toLatin1());
        // A subject without encoded words, such as a plain ASCII one, is returned as it arrived.
        return bytes.isEmpty() ? cabecalho : QString::fromUtf8(bytes);
    }
    // Returns the message texts in queue order and checks the number and employee of each row on
    // the way. File names are appended to the given list, so a caller using it twice has to clear
    // it; a row without a file adds an empty name.
    QStringList filaMessenger(QStringList *arquivos = nullptr)
    {
        platform::db::Query q(
            tdb.connection(),
            QStringLiteral("select NUMERO_DESTINO, MENSAGEM, CAMINHO_ARQUIVO, ID_FUNCIONARIO "
                           "from TB_MENSAGENS_MESSENGER order by ID_MENSAGEM"));
        QStringList mensagens;
        for (q.open(); !q.eof(); q.next()) {
            // The customer's phone is 49 and 999998888, nine digits; the queue is expected to hold
            // the last eight, 9999-8888.
            EXPECT_EQ(q.field(0).asString(), QStringLiteral("(49) 9999-8888"));
            EXPECT_EQ(q.field(3).asInteger(), 3);
            mensagens << q.field(1).asString();
            if (arquivos)
                *arquivos << QFileInfo(q.field(2).asString()).fileName();
        }
        return mensagens;
    }
};

TEST_F(EnvioNFCe, TheAuthorisedNFCeGoesByEmailWithItsPdfThenItsXml)
{
    documentos();
    // Two further contacts of the same customer, one active and one not. The recipient list below
    // must contain the first and leave out the second.
    executa(
        "insert into TB_OUTROS_CONTATOS (ID_CLIENTE, EMAIL, ATIVO) values (7, 'financeiro@cliente.com', 1)");
    executa("insert into TB_OUTROS_CONTATOS (ID_CLIENTE, EMAIL, ATIVO) values (7, 'antigo@cliente.com', 0)");
    TNFCe nfce;
    EXPECT_TRUE(nfce.EnviarEmailNFCe(10));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u);
    // The order is part of the check: the address given at the sale, then the customer's own, then
    // the active contact.
    EXPECT_EQ(m[0].para, (std::vector<QByteArray>{"consumidor@compra.com", "maria@cliente.com",
                                                  "financeiro@cliente.com"}));
    EXPECT_EQ(assunto(m[0].dados), QStringLiteral("Nota Fiscal de Consumidor Eletrônica - MARIA SILVA"));
    EXPECT_EQ(anexos(m[0].dados),
              (std::vector<QByteArray>{kChave.toUtf8() + "-nfce.pdf", kChave.toUtf8() + "-nfe.xml"}));
    // The table's address for the state has priority. When the table has none, the urlChave of the
    // document is expected instead, so the test holds with either content of the table.
    const QString tabela = UrlConsultaTabela(QStringLiteral("SC"), true);
    const QString consulta =
        tabela.isEmpty() ? QStringLiteral("https://sat.sef.sc.gov.br/nfce/consulta") : tabela;
    QString esperado =
        QStringLiteral(
            "Esta mensagem refere-se a Nota Fiscal de Consumidor Eletrônica de Número/Série [123/1] "
            "emitida para:\nRazão Social: [MARIA SILVA]\nChave de acesso: [") +
        kChave +
        QStringLiteral(
            "]\nProtocolo: [342260000012345]\n\nPara verificar a autorização da SEFAZ referente à nota "
            "acima mencionada, acesse o site da Secretaria de Fazenda do Estado e busque pela chave de "
            "acesso:\n") +
        consulta +
        QStringLiteral(
            "\n\nou acesso o endereço abaixo para visualizar a nota fiscal de consumidor eletrônica:\n") +
        kQrCode +
        QStringLiteral("\n\n\nEste e-mail foi criado pelo sistema Tavil PRO - Morvane Software e Sistemas.\n"
                       "https://fabricante.test");
    // The expected text is written with plain line feeds for reading, while the mail body arrives
    // with CRLF.
    esperado.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    EXPECT_EQ(textoCorpo(m[0].dados), esperado);
    EXPECT_FALSE(textoCorpo(m[0].dados).contains(QStringLiteral("SEGREDOCSC")));
}

TEST_F(EnvioNFCe, WithoutANameOrWhenCancelledTheTextsChange)
{
    documentos();
    // With the name missing the subject loses its " - name" ending and the body says so in words.
    // The customer is still linked to the sale, yet MARIA SILVA from TB_CLIENTE is not used
    // instead.
    executa("update TB_NFVENDA_NOME set NOME = null");
    TNFCe nfce;
    EXPECT_TRUE(nfce.EnviarEmailNFCe(10));
    executa("update TB_NFE set STATUS = '135'");
    // The name is put back before the second mail, so what differs there comes from the cancelled
    // status alone.
    executa("update TB_NFVENDA_NOME set NOME = 'MARIA SILVA'");
    EXPECT_TRUE(nfce.EnviarEmailNFCe(10));
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(assunto(m[0].dados), QStringLiteral("Nota Fiscal de Consumidor Eletrônica"));
    EXPECT_TRUE(
        textoCorpo(m[0].dados).contains(QStringLiteral("\r\nRazão Social: [Cliente não informado]\r\n")));

    EXPECT_EQ(assunto(m[1].dados),
              QStringLiteral("Cancelamento de Nota Fiscal de Consumidor Eletrônica - MARIA SILVA"));
    // A cancelled document goes with its event file alone, although the PDF and the XML are still
    // in their folders.
    EXPECT_EQ(anexos(m[1].dados),
              (std::vector<QByteArray>{"110111" + kChave.toUtf8() + "01-procEventoNFe.xml"}));
    // The cancellation text has neither the protocol nor the consultation addresses of the
    // authorised one.
    QString esperado =
        QStringLiteral("Esta mensagem refere-se ao cancelamento de Nota Fiscal de Consumidor "
                       "Eletrônica de Número/Série [123/1] emitida para:\nRazão Social: [MARIA "
                       "SILVA]\nChave de acesso: [") +
        kChave +
        QStringLiteral("]\n\nEste e-mail foi criado pelo sistema Tavil PRO - Morvane Software e "
                       "Sistemas.\nhttps://fabricante.test");
    esperado.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    EXPECT_EQ(textoCorpo(m[1].dados), esperado);
}

TEST_F(EnvioNFCe, AMissingXmlOrAnotherStatusSendsNothing)
{
    // No document file has been created at this point, so the first attempt fails on the missing
    // XML and tells the user why.
    TNFCe nfce;
    EXPECT_FALSE(nfce.EnviarEmailNFCe(10));
    EXPECT_EQ(hook->texts(),
              QStringList{"Arquivo XML da nota fiscal não encontrado. Não é possível enviar o e-mail."});
    documentos();
    hook->clear();
    // With the files now present, the refusal can come from the status alone. It is silent: false
    // is returned and no message is shown.
    executa("update TB_NFE set STATUS = '110'");
    EXPECT_FALSE(nfce.EnviarEmailNFCe(10));
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_TRUE(sink.mensagens().empty());
}

// Without an address of the consumer or a customer the mail still goes to TEmail, whose "Novo e-mail" form
// lets the cashier type one; without the form its refusal is shown and nothing leaves.
TEST_F(EnvioNFCe, WithoutAnyAddressTheMailComponentRefusesIt)
{
    documentos();
    // Both sources of an address are removed: the one typed at the sale and, through the customer
    // link, the customer's own and the contacts'.
    executa("update TB_NFVENDA_NOME set EMAIL = null");
    executa("update TB_NFVENDA set ID_CLIENTE = null");
    TNFCe nfce;
    // True is returned although nothing left, so the result does not prove delivery; the refusal
    // is visible in the message alone.
    EXPECT_TRUE(nfce.EnviarEmailNFCe(10));
    EXPECT_EQ(hook->texts(), QStringList{"Não foi informado nenhum destinatário."});
    EXPECT_TRUE(sink.mensagens().empty());
}

TEST_F(EnvioNFCe, TheMessengerQueuesTheTextThenTheFiles)
{
    documentos();
    TNFCe nfce;
    EXPECT_TRUE(nfce.EnviarMsgMessenger(10));
    QStringList arquivos;
    // Three rows: the greeting without a file, then the PDF and the XML without a text. The number
    // appears in its seven-digit form, 0000123/1/65.
    EXPECT_EQ(
        filaMessenger(&arquivos),
        (QStringList{QStringLiteral("Olá MARIA SILVA. \rSegue os documentos referente ao CFe *0000123/1/65* "
                                    "emitidos pela empresa LOJA MODELO LTDA."),
                     QString(), QString()}));
    EXPECT_EQ(arquivos, (QStringList{QString(), kChave + "-nfce.pdf", kChave + "-nfe.xml"}));

    // filaMessenger reads the whole table, so the rows of the first send have to go before the
    // second is checked.
    executa("delete from TB_MENSAGENS_MESSENGER");
    executa("update TB_NFE set STATUS = '135'");
    arquivos.clear();
    EXPECT_TRUE(nfce.EnviarMsgMessenger(10));
    const QStringList cancelada = filaMessenger(&arquivos);
    ASSERT_EQ(cancelada.size(), 2);
    // For a cancelled document the event file carries a text of its own, unlike the files of the
    // authorised one.
    EXPECT_EQ(cancelada[1], QStringLiteral("Cancelamento de CFe"));
    EXPECT_EQ(arquivos[1], "110111" + kChave + "01-procEventoNFe.xml");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(EnvioNFCe, TheMessengerRefusesAMissingFileOrNumber)
{
    TNFCe nfce;
    // The customer still has a number here and the files are missing; after documentos() it is the
    // other way round. Each call thus meets one obstacle, and both messages gather in the hook in
    // that order.
    EXPECT_FALSE(nfce.EnviarMsgMessenger(10));
    documentos();
    executa("update TB_CLIENTE set DDD_CELUL = null, FONE_CELUL = null");
    EXPECT_FALSE(nfce.EnviarMsgMessenger(10));
    EXPECT_EQ(hook->texts(),
              (QStringList{"Arquivo XML da nota fiscal não encontrado. Não é possível enviar a "
                           "mensagem pelo WhatsApp.",
                           "Celular do cliente não definido."}));
    EXPECT_TRUE(filaMessenger().isEmpty());
}

TEST_F(EnvioNFCe, TheShortTextGoesByWhatsAppWithTheShortLink)
{
    documentos();
    auto abridor = std::make_shared<Abridor>();
    // The launcher is process-wide, so the previous one is kept and put back before the
    // assertions: a failing ASSERT leaves the test at once and would skip a later restore.
    auto anterior = shared::instalaLancadorDesktop(abridor);
    encurtador.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"link":"https://t.test/q1"})"};
    });
    TNFCe nfce;
    EXPECT_TRUE(
        nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("(49) 99999-8888"), true, false, QStringLiteral("tk")));
    // With neither WhatsApp nor SMS chosen the call returns false. The single request and single
    // opened address checked below show that it did not even ask for a short link.
    EXPECT_FALSE(
        nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("(49) 99999-8888"), false, false, QStringLiteral("tk")));
    shared::instalaLancadorDesktop(anterior);
    ASSERT_EQ(abridor->abertos.size(), 1);
    // The typed number is reduced to its digits and gets the country code 55: (49) 99999-8888
    // becomes 5549999998888.
    EXPECT_TRUE(abridor->abertos[0].contains(QStringLiteral("phone=5549999998888&text=")));
    EXPECT_TRUE(abridor->abertos[0].contains(QString::fromLatin1(QUrl::toPercentEncoding(
        QStringLiteral("Vc recebeu a NFC-e 123 / 1 emitida por LOJA MODELO! Confira em https://t.test/q1")))))
        << abridor->abertos[0].toStdString();
    ASSERT_EQ(encurtador.requests().size(), 1u);
    const QJsonObject corpo = QJsonDocument::fromJson(encurtador.requests().front().body).object();
    // The address to shorten is the QR address read from the XML file, and the title keeps its
    // leading space.
    EXPECT_EQ(corpo.value(QStringLiteral("long_url")).toString(), kQrCode);
    EXPECT_EQ(corpo.value(QStringLiteral("title")).toString(),
              QStringLiteral(" NFC-e 123 / 1 - Emitente LOJA MODELO"));
}

TEST_F(EnvioNFCe, TheShortTextGoesBySmsThroughTheGateway)
{
    documentos();
    encurtador.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"link":"https://t.test/q1"})"};
    });
    // The gateway is asked twice, for the credit balance and for the send, so the answer depends
    // on the path. A positive balance, 12, is given so that the send goes ahead.
    gateway.setHandler([](const test::ReceivedRequest &r) {
        if (r.path == "/v1/creditos.xml")
            return test::HttpsStandIn::Answer{200, "<r><saldo>12</saldo></r>", "application/xml"};
        return test::HttpsStandIn::Answer{200, "<r><status>OK 9</status></r>", "application/xml"};
    });
    TNFCe nfce;
    EXPECT_TRUE(
        nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("(49) 99999-8888"), false, true, QStringLiteral("tk")));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Two requests in all, and the last is the message.
    ASSERT_EQ(gateway.requests().size(), 2u);
    EXPECT_EQ(gateway.requests().back().path, "/v1/mensagens.xml");
    EXPECT_TRUE(gateway.requests().back().body.contains("<numero_destino>5549999998888</numero_destino>"));
    // A sent SMS is also recorded in the database, with the title as its subject, the number in
    // its international form and the customer taken from the sale.
    platform::db::Query q(tdb.connection(),
                          QStringLiteral("select ASSUNTO, MENSAGEM, TELEFONE, ID_CLIENTE from TB_SMS"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral(" NFC-e 123 / 1 - Emitente LOJA MODELO"));
    EXPECT_EQ(
        q.field(1).asString(),
        QStringLiteral("Vc recebeu a NFC-e 123 / 1 emitida por LOJA MODELO! Confira em https://t.test/q1"));
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("5549999998888"));
    EXPECT_EQ(q.field(3).asInteger(), 7);
}

TEST_F(EnvioNFCe, ACFeWithoutQrAddressGetsItsKey)
{
    // The sale becomes a CF-e by moving its electronic document from TB_NFE to TB_SAT.
    executa("delete from TB_NFE");
    executa(QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE) values (1, 10, '%1')")
                .arg(kChaveSat)
                .toUtf8());
    arquivo(QStringLiteral("sat/log/emitidos/CFe") + kChaveSat + QStringLiteral(".xml"), xmlCFe(QString()));
    auto abridor = std::make_shared<Abridor>();
    auto anterior = shared::instalaLancadorDesktop(abridor);
    TNFCe nfce;
    // An empty token is enough here: with no QR address there is nothing to shorten, so the text
    // carries the key and the shortener receives no request.
    EXPECT_TRUE(nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("49999998888"), true, false, QString()));
    shared::instalaLancadorDesktop(anterior);
    ASSERT_EQ(abridor->abertos.size(), 1);
    EXPECT_TRUE(abridor->abertos[0].contains(QString::fromLatin1(QUrl::toPercentEncoding(
        QStringLiteral("Vc recebeu o CF-e 004321 emitida por LOJA MODELO LTDA! Chave ") + kChaveSat))));
    EXPECT_TRUE(encurtador.requests().empty());
}

TEST_F(EnvioNFCe, ShortenerFailuresAndMissingFilesSendNothing)
{
    TNFCe nfce;
    // An address made of blanks gives an empty result without asking the server.
    EXPECT_TRUE(nfce.ShortURL(QStringLiteral("  "), QStringLiteral("t"), QStringLiteral("tk")).isEmpty());
    EXPECT_TRUE(encurtador.requests().empty());

    auto abridor = std::make_shared<Abridor>();
    auto anterior = shared::instalaLancadorDesktop(abridor);
    // No file exists yet, so the send stops at the missing XML. One message is shown although both
    // ways were requested.
    EXPECT_FALSE(nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("49999998888"), true, true, QStringLiteral("tk")));
    EXPECT_EQ(hook->texts(),
              QStringList{"Arquivo XML da Nota Fiscal de Consumidor Eletrônica não encontrado.\rNão "
                          "é possível enviar SMS."});
    documentos();
    hook->clear();
    // The number has punctuation but no digit, which counts as not given. This is found before the
    // shortener is asked, as the empty request list shows.
    EXPECT_FALSE(nfce.EnviaWhats_Ou_SMS(10, QStringLiteral(" () - "), true, true, QStringLiteral("tk")));
    EXPECT_EQ(hook->texts(), QStringList{"Celular do cliente não definido."});
    EXPECT_TRUE(encurtador.requests().empty());

    const struct
    {
        int codigo;
        const char *inicio;
    } falhas[] = {{403, "Acesso negado. Verifique o Token Bitly."},
                  {500, "Não foi possível gerar o link de consulta no momento"}};
    for (const auto &f : falhas) {
        // The handler keeps its own copy of the code, since it stays installed after this turn of
        // the loop ends.
        const int codigo = f.codigo;
        encurtador.setHandler([codigo](const test::ReceivedRequest &) {
            return test::HttpsStandIn::Answer{codigo, R"({"message":"FALHA"})"};
        });
        try {
            // A shortener failure leaves the call as an exception rather than as false, so a call
            // that returns at all is recorded as a failure.
            nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("49999998888"), true, true, QStringLiteral("tk"));
            ADD_FAILURE() << "no exception for " << codigo;
        } catch (const shared::EEncurtador &e) {
            // The beginning alone is compared, so details added after it do not matter.
            EXPECT_TRUE(e.texto().startsWith(QString::fromUtf8(f.inicio))) << e.what();
        }
    }

    // A shortener that does not answer in time.
    nfce.ConfiguracaoEncurtador = [] {
        // Starts from the configuration in the ini file, so the local address and certificates
        // stay in force and the time limit alone changes.
        shared::TConfiguracaoEncurtador c = shared::LeConfiguracaoEncurtador();
        c.timeoutMilissegundos = 300;
        return c;
    };
    encurtador.setHandler([](const test::ReceivedRequest &) {
        // The answer takes 1500 ms against a limit of 300 ms. It would be a valid link, so nothing
        // but the waiting time can cause the failure.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return test::HttpsStandIn::Answer{200, R"({"link":"https://t.test/tarde"})"};
    });
    try {
        nfce.EnviaWhats_Ou_SMS(10, QStringLiteral("49999998888"), true, true, QStringLiteral("tk"));
        ADD_FAILURE() << "no exception for the time-out";
    } catch (const shared::EEncurtador &e) {
        EXPECT_TRUE(
            e.texto().startsWith(QStringLiteral("Não foi possível gerar o link de consulta no momento")))
            << e.what();
    }
    shared::instalaLancadorDesktop(anterior);
    // Checked once for all the failures above: none of them reached the gateway, opened an address
    // or left a row in TB_SMS, even with both ways requested.
    EXPECT_TRUE(gateway.requests().empty());
    EXPECT_TRUE(abridor->abertos.isEmpty());
    platform::db::Query q(tdb.connection(), QStringLiteral("select count(*) from TB_SMS"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
}

} // namespace
