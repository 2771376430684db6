#include "fiscal/issuing/envio_nfe_mensagens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "standins/https_standin.h"
#include "standins/smtp_sink.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::fiscal;

namespace {

const QString kChave = QStringLiteral("42260311222333000181550010000001231000001234");

class Abridor : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

class EnvioNFe : public ::testing::Test
{
protected:
    test::TestDatabase &tdb = test::TestDatabase::instance();
    QTemporaryDir programa;
    QString xml;
    QString programaAnterior = platform::programFolder();
    QString iniAnterior = shared::ArquivoIniLocal;
    platform::db::Connection *principalAnterior = shared::ConexaoPrincipal;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};
    test::HttpsStandIn encurtador;

    void SetUp() override
    {
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_NFE_CCE"), QStringLiteral("TB_NFE"), QStringLiteral("TB_NFVENDA"),
                         QStringLiteral("TB_OUTROS_CONTATOS"), QStringLiteral("TB_CLIENTE"),
                         QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_PARAMETRO"),
                         QStringLiteral("TB_EMAIL_ENVIADO"), QStringLiteral("TB_MENSAGENS_MESSENGER")});
        platform::setProgramFolder(programa.path());
        shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        xml = programa.filePath(QStringLiteral("xml"));
        QDir().mkpath(xml);
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) +
                  "\n[CONFIG]\nSITE_FABRICANTE=https://fabricante.test\n"
                  "[ENCURTADOR]\nSERVICO=" +
                  encurtador.baseUrl().toUtf8() +
                  "\nTOKEN_SERVICO=abc\nCA=" + QFile::encodeName(encurtador.caBundle()) + "\n");
        ini.close();
        const QList<std::pair<const char *, QString>> parametros = {
            {"CAMINHO_XML", xml},
            {"SMTP_ENVIO", QStringLiteral("S")},
            {"SMTP_HOST", QStringLiteral("127.0.0.1")},
            {"SMTP_PORT", QString::number(sink.port())},
            {"SMTP_USER", QStringLiteral("usuario")},
            {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
            {"SMTP_TLS", QStringLiteral("S")},
            {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")},
            {"MESSENGER_NUM_PADRAO", QStringLiteral("49 33334444")},
            {"MESSENGER_CAMINHO_ARQUIVOS", programa.filePath(QStringLiteral("whatsapp"))}};
        QDir().mkpath(programa.filePath(QStringLiteral("whatsapp")));
        for (const auto &[chave, valor] : parametros)
            ASSERT_FALSE(shared::GravaParametro(tdb.connection(), QString::fromLatin1(chave), valor,
                                                QString(), 0, true));
        executa("insert into TB_EMITENTE (ID_EMITENTE, NOME) values (1, 'LOJA MODELO LTDA')");
        executa(
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_CONT, DDD_CELUL, FONE_CELUL) values (7, 'MARIA "
            "SILVA', 'maria@cliente.com', '49', '999998888')");
        executa(
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, ID_VENDEDOR) "
            "values (10, 123, '001', '55', 7, 3)");
        executa(QStringLiteral(
                    "insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, TIPO, STATUS, PROTOCOLO) values "
                    "(1, '%1', 10, '1', '100', '142260000012345')")
                    .arg(kChave)
                    .toUtf8());
        executa("insert into TB_NFE_CCE (ID_CORRECAO, ID_REGISTRO, NSEQEVENTO) values (1, 1, 1)");
    }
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
    QString arquivo(const QString &relativo)
    {
        const QString caminho = QDir(programa.path()).filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(relativo.toUtf8());
        return caminho;
    }
    void documentos()
    {
        arquivo(QStringLiteral("xml/Log/PDF/") + kChave + QStringLiteral("-nfe.pdf"));
        arquivo(QStringLiteral("xml/Log/NFe/") + kChave + QStringLiteral("-nfe.xml"));
        arquivo(QStringLiteral("PDF/boleto_000000123-01.pdf"));
        arquivo(QStringLiteral("PDF/boleto_000000123-02.pdf"));
        arquivo(QStringLiteral("xml/Log/CCe/110110") + kChave + QStringLiteral("01-ProcEventoNFe.xml"));
    }
    // The text part of a message as it arrived.
    static QString textoCorpo(const QByteArray &dados)
    {
        const QByteArray marca = "Content-Transfer-Encoding: base64\r\n\r\n";
        const qsizetype inicio = dados.indexOf(marca) + marca.size();
        const qsizetype fim = dados.indexOf("--", inicio);
        return QString::fromUtf8(QByteArray::fromBase64(dados.mid(inicio, fim - inicio).replace("\r\n", "")));
    }
    std::vector<QByteArray> anexos(const QByteArray &dados)
    {
        std::vector<QByteArray> r;
        for (qsizetype p = dados.indexOf("filename="); p >= 0; p = dados.indexOf("filename=", p + 1))
            r.push_back(dados.mid(p + 10, dados.indexOf('"', p + 10) - p - 10));
        return r;
    }
};

TEST_F(EnvioNFe, TheAuthorisedNFeGoesByEmailWithItsFilesInOrder)
{
    documentos();
    hook->answers = {platform::AnswerYes};
    EnviaNotaPorEmail(tdb.connection(), 10, QStringLiteral("copia@modelo.com.br"), TfscModeloDF::moNFe, false,
                      true);
    ASSERT_EQ(hook->entries().size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("Deseja enviar os boletos em PDF no e-mail?"));
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(hook->entries()[0].flags & platform::MbDefButton2); // no stored answer: "N"
    EXPECT_EQ(
        shared::LeParametroIni(shared::ArquivoIniLocal, "Fiscor", "EnviarBoletosPDF", platform::ftString, "")
            .toString(),
        QStringLiteral("S"));
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].para, (std::vector<QByteArray>{"maria@cliente.com", "copia@modelo.com.br"}));
    EXPECT_EQ(anexos(m[0].dados),
              (std::vector<QByteArray>{kChave.toUtf8() + "-nfe.pdf", "boleto_000000123-01.pdf",
                                       "boleto_000000123-02.pdf", kChave.toUtf8() + "-nfe.xml",
                                       "110110" + kChave.toUtf8() + "01-ProcEventoNFe.xml"}));
    EXPECT_TRUE(m[0].dados.contains("Subject: " + QByteArray("=?UTF-8?B?") +
                                    QByteArray("Nota Fiscal Eletrônica - LOJA MODELO LTDA").toBase64()));
    const QString corpo =
        CorpoEmailNFe(QStringLiteral("123"), QStringLiteral("001"), QStringLiteral("MARIA SILVA"), kChave,
                      QStringLiteral("142260000012345"), LeTextosEnvioNFe());
    EXPECT_EQ(
        corpo,
        QStringLiteral("Esta mensagem refere-se a Nota Fiscal Eletrônica de Número/Série [123/1] emitida "
                       "para:\nRazão Social: [MARIA SILVA]\nChave de acesso: [") +
            kChave +
            QStringLiteral("]\nProtocolo: [142260000012345]\n\nPara verificar a autorização da SEFAZ "
                           "referente a nota acima mencionada, acesse o site da Secretaria de Fazenda do "
                           "Estado ou \nacesse o site https://www.nfe.fazenda.gov.br\n\nEste e-mail foi "
                           "criado pelo sistema Tavil PRO - Morvane Software e Sistemas.\n"
                           "https://fabricante.test"));
    QString esperado = corpo;
    esperado.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    EXPECT_EQ(textoCorpo(m[0].dados), esperado);

    // "Não" attaches no boleto and is kept; the next question then has "Não" as its default.
    hook->clear();
    hook->answers = {platform::AnswerNo};
    EnviaNotaPorEmail(tdb.connection(), 10, QString(), TfscModeloDF::moNFe, false, true);
    ASSERT_EQ(sink.mensagens().size(), 2u);
    EXPECT_EQ(anexos(sink.mensagens()[1].dados).size(), 3u);
    EXPECT_EQ(
        shared::LeParametroIni(shared::ArquivoIniLocal, "Fiscor", "EnviarBoletosPDF", platform::ftString, "")
            .toString(),
        QStringLiteral("N"));
}

TEST_F(EnvioNFe, AnUnauthorisedDocumentOrABadKeyIsRefused)
{
    documentos();
    const QString mensagem = QStringLiteral(
        "Nota Fiscal não Autorizada ou XML não encontrado! \rNão é possível mandar por email.");
    executa("update TB_NFE set STATUS = '101'");
    EnviaNotaPorEmail(tdb.connection(), 10, QString(), TfscModeloDF::moNFe, false, false);
    executa("update TB_NFE set STATUS = '100', ID_NFE = '4226/../../etc/passwd'");
    EnviaDocumentosPorWhatsApp(tdb.connection(), 10, TfscModeloDF::moNFe);
    EXPECT_EQ(hook->texts(), (QStringList{mensagem, mensagem}));
    EXPECT_TRUE(sink.mensagens().empty());
    EXPECT_TRUE(
        ArquivosNFe("/x/", "/p/", QStringLiteral("123"), "1", "1", TfscModeloDF::moNFe, {1}).xml.isEmpty());
}

TEST_F(EnvioNFe, TheDocumentsAreQueuedForTheMessenger)
{
    documentos();
    EnviaDocumentosPorWhatsApp(tdb.connection(), 10, TfscModeloDF::moNFe);
    platform::db::Query q(tdb.connection(),
                          QStringLiteral("select NUMERO_DESTINO, MENSAGEM, CAMINHO_ARQUIVO, "
                                         "ID_FUNCIONARIO from TB_MENSAGENS_MESSENGER order by "
                                         "ID_MENSAGEM"));
    QStringList mensagens, arquivos;
    for (q.open(); !q.eof(); q.next()) {
        EXPECT_EQ(q.field(0).asString(), QStringLiteral("(49) 9999-8888")); // the messenger's own layout
        EXPECT_EQ(q.field(3).asInteger(), 3);
        mensagens << q.field(1).asString();
        arquivos << QFileInfo(q.field(2).asString()).fileName();
    }
    ASSERT_EQ(mensagens.size(), 4);
    EXPECT_EQ(mensagens[0], QStringLiteral("Olá MARIA SILVA. \rSegue os documentos referente a nota fiscal "
                                           "*0000123/001/55* emitida pela empresa LOJA MODELO LTDA."));
    EXPECT_EQ(arquivos, (QStringList{QString(), kChave + "-nfe.pdf", kChave + "-nfe.xml",
                                     "110110" + kChave + "01-ProcEventoNFe.xml"}));
}

// The store's own entry document (a purchase's NF-e) goes to its supplier, not to the customer that shares
// the supplier's id: the supplier's invoice address and name by e-mail, its mobile for the messenger.
TEST_F(EnvioNFe, AnEntryDocumentGoesToItsSupplier)
{
    const QString chave = QString(kChave).replace(25, 9, QStringLiteral("000000321"));
    tdb.emptyTables({QStringLiteral("TB_NFCOMPRA"), QStringLiteral("TB_FORNECEDOR")});
    executa(
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS, EMAIL_NFE, EMAIL_CONT, DDD_CELUL, FONE_CELUL) "
        "values (7, 'FORNECEDOR BETA', 'A', 'nfe@beta.com', 'contato@beta.com', '48', '988887777')");
    executa(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC) values (50, 321, "
        "'1', '55', 7)");
    executa(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, TIPO, STATUS, PROTOCOLO, "
                           "ID_NFCOMPRA) values (2, '%1', 20, '0', '100', '142260000054321', 50)")
                .arg(chave)
                .toUtf8());
    arquivo(QStringLiteral("xml/Log/PDF/") + chave + QStringLiteral("-nfe.pdf"));
    arquivo(QStringLiteral("xml/Log/NFe/") + chave + QStringLiteral("-nfe.xml"));

    EnviaNotaPorEmail(tdb.connection(), 20, QString(), TfscModeloDF::moNFe, false, false);
    EnviaDocumentosPorWhatsApp(tdb.connection(), 20, TfscModeloDF::moNFe);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto m = sink.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].para, (std::vector<QByteArray>{"nfe@beta.com"}));
    EXPECT_TRUE(textoCorpo(m[0].dados).contains(QStringLiteral("Razão Social: [FORNECEDOR BETA]")));
    EXPECT_EQ(anexos(m[0].dados),
              (std::vector<QByteArray>{chave.toUtf8() + "-nfe.pdf", chave.toUtf8() + "-nfe.xml"}));
    platform::db::Query q(tdb.connection(), QStringLiteral("select NUMERO_DESTINO, MENSAGEM from "
                                                           "TB_MENSAGENS_MESSENGER order by ID_MENSAGEM"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("(48) 8888-7777") /* the messenger's own layout */);
    EXPECT_TRUE(q.field(1).asString().startsWith(QStringLiteral("Olá FORNECEDOR BETA.")));
    tdb.emptyTables(
        {QStringLiteral("TB_NFE"), QStringLiteral("TB_NFCOMPRA"), QStringLiteral("TB_FORNECEDOR")});
}

TEST_F(EnvioNFe, TheWhatsAppLinkCarriesTheShortQueryAddress)
{
    auto abridor = std::make_shared<Abridor>();
    auto anterior = shared::instalaLancadorDesktop(abridor);
    encurtador.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{200, R"({"shortUrl":"https://t.test/q1"})"};
    });
    QString titulo;
    EnviaNotaPorWhatsApp(tdb.connection(), 10, [&](const QString &t, const QString &, QString &valor) {
        titulo = t;
        EXPECT_EQ(valor, QStringLiteral("49999998888"));
        return true;
    });
    EnviaNotaPorWhatsApp(tdb.connection(), 10, [](const QString &, const QString &, QString &valor) {
        valor = QStringLiteral("9999-8888");
        return true;
    });
    shared::instalaLancadorDesktop(anterior);
    EXPECT_EQ(titulo, QStringLiteral("Contato do cliente MARIA SILVA"));
    ASSERT_EQ(abridor->abertos.size(), 1);
    EXPECT_TRUE(abridor->abertos[0].contains(QStringLiteral("phone=5549999998888&text=")));
    EXPECT_TRUE(abridor->abertos[0].contains(QStringLiteral("https%3A%2F%2Ft.test%2Fq1")))
        << abridor->abertos[0].toStdString();
    const auto pedido = encurtador.requests().front();
    EXPECT_TRUE(pedido.body.contains(
        "consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=OsNpphX6vt7%3D&nfe=" + kChave.toUtf8()))
        << pedido.body.constData();
    EXPECT_EQ(hook->texts(),
              QStringList{"Não foi possível enviar mensagem pelo WhatsApp para o telefone \"9999-8888\""});
}

} // namespace
