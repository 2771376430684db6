// "Desacordo CTe" offscreen over the test database, configured from Fiscor's settings and sending to the
// tax-authority stand-in over mutual TLS: the key read from a CT-e file, the event sent and recorded, the
// keys refused, the answers judged, the address by the key's state and the window opened from the menu.
#include "issuer/ui/form_desacordo_cte.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "banco_teste.h"
#include "cte_documentos.h"
#include "eventos/cte_evento_apoio.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "issuer/ui/form_principal.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/xml/schema_validator.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::issuer;
using namespace tavil::test::emissor;
using tavil::test::SefazAnswer;

namespace {

// The first call builds the application, later ones return it. It is left undeleted, and its
// arguments are static because Qt goes on using them after the constructor.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

const QString kCNPJLoja = QStringLiteral("77888999000155"); // the recipient (taker) of the road fixture
// Protects the PFX file and goes scrambled into NFE-CERT-SENHA. The first test looks for this
// plain text in the files written under the XML folder.
const QString kSenha = QStringLiteral("senha-do-certificado");

// Ends in a slash because callers append a schema's file name directly; absolute, so it does not
// depend on the working folder.
QString pastaSchemas()
{
    return QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/schemas/cte/PL_CTe_400")).absoluteFilePath() +
           QLatin1Char('/');
}

// Creates the parent folders, replaces earlier content and writes UTF-8. False means the file
// could not be opened, which the callers turn into a failed assertion.
bool grava(const QString &arquivo, const QString &texto)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(texto.toUtf8());
    return true;
}

// A file that cannot be opened reads as an empty string, so a search for expected text in it fails
// without a separate check.
QString le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every file under the folder, by name.
QStringList arquivosSob(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting keeps the lists printed on failure comparable
    // between runs.
    r.sort();
    return r;
}

class JanelaDesacordo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // half a configuration.
        ASSERT_TRUE(programa.isValid() && xml.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        sefaz.cteSchemas(pastaSchemas());
        auto &tdb = test::TestDatabase::instance();
        conexao();
        tdb.emptyTables({"TB_PARAMETRO", "TB_DESACORDO_CTE", "TB_EMITENTE"});
        // The store's CNPJ with punctuation; the event must carry it as bare digits, and the
        // client certificate is issued for the same number.
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '77.888.999/0001-55')"));
        hook = test::RecordingMessageHook::install();

        // The files written below go into this folder, so it is set before the window that will
        // read them is built.
        platform::setProgramFolder(programa.path());
        pfx = QDir(programa.path()).filePath(QStringLiteral("loja.pfx"));
        ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJLoja), kSenha, pfx));
        // The authority's certificate is kept as a file for the signature check made later with
        // xmlsec1.
        pem = QDir(programa.path()).filePath(QStringLiteral("ac.pem"));
        ASSERT_TRUE(test::TestPki::writeFile(pki.authority().certificatePEM, pem));
        ASSERT_TRUE(grava(QDir(programa.path()).filePath(QStringLiteral("tavil.ini")),
                          QStringLiteral("[FISCAL]\nCA_BUNDLE=%1\nSCHEMAS_CTE=%2\n")
                              .arg(QFileInfo(sefaz.caFile()).absoluteFilePath(), pastaSchemas())));
        // SP and MT have addresses of their own, while AC and SC lead to the shared SVRS section
        // through Usar. The differing paths let a test see which entry was followed. The texts go
        // to one arg() call, so a percent sign inside an address is not taken for a placeholder.
        ASSERT_TRUE(grava(QDir(programa.path()).filePath(QStringLiteral("FscCTeServicos.ini")),
                          QStringLiteral("[CTe_SP_H]\nRecepcaoEvento_4.00=%1\n"
                                         "[CTe_MT_H]\nRecepcaoEvento_4.00=%2\n"
                                         "[CTe_AC_H]\nUsar=CTe_SVRS_H\n"
                                         "[CTe_SC_H]\nUsar=CTe_SVRS_H\n"
                                         "[CTe_SVRS_H]\nRecepcaoEvento_4.00=%3\n")
                              .arg(sefaz.url(QStringLiteral("CTeRecepcaoEventoV4")),
                                   sefaz.url(QStringLiteral("MT/CTeRecepcaoEventoV4")),
                                   sefaz.url(QStringLiteral("SVRS/CTeRecepcaoEventoV4")))));
        // Points the window at the PFX file and its scrambled password. The 3000 in NFE-TIMEOUT
        // also matters to the test of answers, which has one delayed by 4500 ms.
        const QList<QPair<const char *, QString>> parametros = {
            {"CAMINHO_XML", xml.path()},
            {"NFE-AMBIENTE", QStringLiteral("2")},
            {"NFE-CONF_AVANCADA", QStringLiteral("1")},
            {"NFE-CERT-REPOSITORIO", QStringLiteral("1")},
            {"NFE-CERT-CAMINHO", pfx},
            {"NFE-CERT-SENHA", platform::EmbaralhaTexto(kSenha)},
            {"NFE-LIB_OLD_DEFAULT", QStringLiteral("0")},
            {"NFE-SSL_LIB", QStringLiteral("1")},
            {"NFE-CRYPT_LIB", QStringLiteral("1")},
            {"NFE-HTTP_LIB", QStringLiteral("3")},
            {"NFE-XMLSIGN_LIB", QStringLiteral("1")},
            {"NFE-SSL_TYPE", QStringLiteral("5")},
            {"NFE-TIMEOUT", QStringLiteral("3000")},
        };
        for (const auto &p : parametros)
            ASSERT_FALSE(
                shared::GravaParametro(conexao(), QString::fromLatin1(p.first), p.second, {}, 0, true));
        // This value outlives a single test, so it is cleared before the window is built and no
        // serial number is carried over from an earlier one.
        fiscal::NumeroSerieCertificado.clear();
        // Built last, once the files, the parameters and the emitter are in place.
        janela = std::make_unique<TfrmDesacordoCTe>(conexao());
        janela->show();
    }
    void TearDown() override
    {
        // The window goes first, while the program folder it was configured from is still set.
        janela.reset();
        platform::setProgramFolder({});
    }

    // Types the key and presses "&Processar Desacordo"; the last message shown.
    test::RecordingMessageHook::Entry processa(const QString &chave)
    {
        // Without clearing, the last entry could belong to an earlier press.
        hook->clear();
        janela->edChaveCTe->setText(chave);
        QTest::mouseClick(janela->btnProcessar, Qt::LeftButton);
        const auto e = hook->entries();
        // With no message shown, an empty entry is returned; the caller's comparison of texts then
        // fails, and nothing is read past the end of the list.
        return e.empty() ? test::RecordingMessageHook::Entry{} : e.back();
    }

    // Members are destroyed in reverse order: the window first and the temporary folders last. pki
    // has to stay above sefaz, which is constructed from it.
    QTemporaryDir programa, xml;
    test::TestPki pki;
    test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    std::shared_ptr<test::RecordingMessageHook> hook;
    QString pfx, pem;
    // Held by pointer because it can be built only after SetUp has written the configuration, and
    // because one test drops it early.
    std::unique_ptr<TfrmDesacordoCTe> janela;
};

} // namespace

TEST_F(JanelaDesacordo, ChaveDoArquivoEDesacordoRegistrado)
{
    // Created beforehand, because this is the folder the file choice is expected to start in. The
    // chosen file itself lies in another one, "recebidos".
    QDir().mkpath(QDir(xml.path()).filePath(QStringLiteral("LegCTe")));
    const QString arquivo =
        QDir(xml.path())
            .filePath(QStringLiteral("recebidos/") + cte_docs::kChaveRodo + QStringLiteral("-cte.xml"));
    ASSERT_TRUE(grava(arquivo, cte_docs::RodoviarioEmCteProc()));
    QString pastaPedida;
    // Stands in for the file dialog: notes the starting folder it is given and returns the
    // prepared file. The lambda refers to locals of this test, so it must not be called after the
    // test returns.
    janela->EscolheArquivoCTe = [&](const QString &pasta) {
        pastaPedida = pasta;
        return arquivo;
    };
    QTest::mouseClick(janela->btnArquivoCTe, Qt::LeftButton);
    // Cleaned on both sides, so a trailing slash makes no difference.
    EXPECT_EQ(QDir::cleanPath(pastaPedida),
              QDir::cleanPath(QDir(xml.path()).filePath(QStringLiteral("LegCTe"))));
    ASSERT_EQ(janela->edChaveCTe->text(), cte_docs::kChaveRodo);
    EXPECT_TRUE(hook->entries().empty());

    hook->clear();
    QTest::mouseClick(janela->btnProcessar, Qt::LeftButton);
    ASSERT_EQ(hook->entries().size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto aviso = hook->entries().front();
    EXPECT_EQ(aviso.text, QStringLiteral("Desacordo processado com sucesso!"));
    EXPECT_EQ(aviso.caption, QStringLiteral("Atenção"));
    // The mask 0xF0 keeps the icon bits of the flags, leaving the buttons out of the comparison.
    EXPECT_EQ(aviso.flags & 0xF0, int(platform::MbIconInformation));

    // The request: the signed event of the store about the key, valid, verified by the stand-in.
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    // "ID", the event type 610110, the 44 digits of the key and the sequence 001. Without "ID"
    // that makes 6 + 44 + 3 = 53 characters, the length checked further down for the file name.
    const QString id = QStringLiteral("ID610110") + cte_docs::kChaveRodo + QStringLiteral("001");
    EXPECT_TRUE(r.message.contains((QStringLiteral("Id=\"") + id + QLatin1Char('"')).toUtf8()));
    // One contiguous text, so the order of the elements is checked along with their values.
    EXPECT_TRUE(r.message.contains("<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>77888999000155</CNPJ>"))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("<tpEvento>610110</tpEvento><nSeqEvento>1</nSeqEvento>"));
    EXPECT_EQ(r.service, QStringLiteral("CTeRecepcaoEventoV4"));
    EXPECT_EQ(r.envelopePrefix, QStringLiteral("soap12"));
    EXPECT_FALSE(r.hasHeader);
    EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
    EXPECT_EQ(r.detailSchema, QStringLiteral("evPrestDesacordo_v4.00.xsd"));
    EXPECT_TRUE(r.detailSchemaValid) << r.detailSchemaMessage.toStdString();
    EXPECT_TRUE(r.signed_);
    EXPECT_EQ(r.signatureMessage, QString());
    // The name comes from the certificate presented in the TLS handshake, which shows that the
    // configured PFX was the one used.
    EXPECT_EQ(r.clientCommonName.contains(kCNPJLoja), true) << r.clientCommonName.toStdString();

    // The row: key, protocol, today.
    ASSERT_EQ(janela->DBGridDesacordo->rowCount(), 1);
    // The ID is given by the database, so no exact number is expected.
    EXPECT_GT(janela->DBGridDesacordo->item(0, 0)->text().toInt(), 0);
    EXPECT_EQ(janela->DBGridDesacordo->item(0, 1)->text(), cte_docs::kChaveRodo);
    EXPECT_EQ(janela->DBGridDesacordo->item(0, 2)->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Read from the grid to be looked for in the saved file, which ties the row to the event on
    // disk.
    const QString protocolo = janela->DBGridDesacordo->item(0, 3)->text();
    EXPECT_EQ(protocolo.size(), 15);

    // The authorised event and the request/answer copies.
    const QString legado = QDir(xml.path()).filePath(QStringLiteral("LegCTe"));
    // mid(2) drops the "ID" prefix; the rest names the file.
    const QString proc = QDir(legado).filePath(QStringLiteral("Evento/PrestDesacordo/") + id.mid(2) +
                                               QStringLiteral("-procEventoCTe.xml"));
    const QStringList arquivos = arquivosSob(legado);
    ASSERT_TRUE(QFile::exists(proc)) << arquivos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(id.mid(2).size(), 53);
    QString mensagem;
    EXPECT_TRUE(platform::ValidaSchemaXml(
        le(proc), pastaSchemas() + QStringLiteral("procEventoCTe_v4.00.xsd"), mensagem))
        << mensagem.toStdString();
    QString saida;
    // A second opinion from a separate tool: xmlsec1 checks the signature over infEvento against
    // the authority that issued the store's certificate.
    EXPECT_TRUE(testes::VerificaAssinaturaXmlsec1(proc, pem, QStringLiteral("infEvento"), &saida))
        << saida.toStdString();
    EXPECT_TRUE(le(proc).contains(protocolo));
    // The event and its answer, each with and without the SOAP envelope. They are looked for by
    // name anywhere under the folder, so their subfolder is not fixed by this test.
    for (const char *nome : {"1-ped-eve.xml", "1-ped-eve-soap.xml", "1-eve.xml", "1-eve-soap.xml"}) {
        bool achou = false;
        for (const QString &a : arquivos)
            achou = achou || QFileInfo(a).fileName() == QLatin1String(nome);
        EXPECT_TRUE(achou) << nome << " " << arquivos.join(QLatin1Char(' ')).toStdString();
    }
    // Goes through all the files written under the XML folder, the SOAP copies included, as the
    // certificate's password must not appear in them.
    for (const QString &a : arquivosSob(xml.path()))
        EXPECT_FALSE(le(QDir(xml.path()).filePath(a)).contains(kSenha)) << a.toStdString();

    // The same key again: a second registered event, a second row; the window as the store sees it.
    EXPECT_EQ(processa(cte_docs::kChaveRodo).text, QStringLiteral("Desacordo processado com sucesso!"));
    ASSERT_EQ(janela->DBGridDesacordo->rowCount(), 2);
    // The window and the table agree: a repeated key adds a row and replaces none.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_DESACORDO_CTE")), 2);
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    janela->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/desacordo_cte.png"));
}

// Checks the refusals made by the window itself, then the two ways of entering a key: Return in
// the field and typing.
TEST_F(JanelaDesacordo, ChavesRecusadasAntesDeQualquerEnvio)
{
    QString digitoErrado = cte_evento::chaveCTe(35);
    // Index 43 is the check digit, the last of 44. Adding 1 modulo 10 gives another digit whatever
    // it was: 4 becomes 5 and 9 becomes 0.
    digitoErrado[43] = QChar(u'0' + (digitoErrado[43].digitValue() + 1) % 10);
    // 99 is no state's code. The two digits plus 41 from a good key make 43, and a correctly
    // calculated check digit completes them, so the state is the only thing wrong with this key.
    QString estado99 = QStringLiteral("99") + cte_evento::chaveCTe(35).mid(2, 41);
    int dv = 0;
    fiscal::CalculaDigitoChave(estado99, dv);
    estado99 += QString::number(dv);
    struct Caso
    {
        QString chave;
        const char *mensagem;
    };
    // The empty field has a message of its own; a short key, a wrong check digit and an unknown
    // state share the other one.
    const Caso casos[] = {
        {QString(), "Favor informar a chave de um CT-e"},
        {cte_evento::chaveCTe(35).left(43), "Favor informar uma chave válida"},
        {digitoErrado, "Favor informar uma chave válida"},
        {estado99, "Favor informar uma chave válida"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        const auto e = processa(c.chave);
        EXPECT_EQ(e.text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(e.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(e.flags & 0xF0, int(platform::MbIconInformation));
    }
    // The refusals came before both the request and the insert.
    EXPECT_TRUE(sefaz.requests().empty());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_DESACORDO_CTE")), 0);

    // Enter in the key runs "&Processar Desacordo" (the default button).
    hook->clear();
    // An incomplete key brings the refusal message, enough to prove that Return ran the button
    // without sending anything.
    janela->edChaveCTe->setText(cte_evento::chaveCTe(35).left(43));
    QTest::keyClick(janela->edChaveCTe, Qt::Key_Return);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Favor informar uma chave válida")});

    // Only digits go in, at most 44.
    janela->edChaveCTe->clear();
    // Sent as key events, the way a user types, so that the letters can be turned away one by one.
    QTest::keyClicks(janela->edChaveCTe, QStringLiteral("CTe12a3"));
    EXPECT_EQ(janela->edChaveCTe->text(), QStringLiteral("123"));
    EXPECT_EQ(janela->edChaveCTe->maxLength(), 44);
}

// Files that hold no usable key leave the field alone; a CT-e OS counts as a CT-e and replaces it.
TEST_F(JanelaDesacordo, ArquivoSemCTeNaoMudaAChave)
{
    const QString semCTe = QDir(xml.path()).filePath(QStringLiteral("nota.xml"));
    ASSERT_TRUE(grava(semCTe, QStringLiteral("<?xml version=\"1.0\"?><NFe><infNFe Id=\"NFe1\"/></NFe>")));
    // The name ends like a CT-e file's, so the refusal has to come from the content.
    const QString lixo = QDir(xml.path()).filePath(QStringLiteral("lixo-cte.xml"));
    ASSERT_TRUE(grava(lixo, QStringLiteral("isto não é XML")));
    // No key in this file name either: the one expected in the field can only have been read from
    // the document.
    const QString os = QDir(xml.path()).filePath(QStringLiteral("os-cte.xml"));
    ASSERT_TRUE(grava(os, cte_docs::CTeOSPassageiros()));
    struct Caso
    {
        const char *nome;
        QString arquivo;
        const char *aviso; // null: no message
        QString chave;     // the key field afterwards
    };
    // A good key is already in the field, so clearing it or changing it by mistake would be
    // noticed.
    const QString antes = cte_evento::chaveCTe(35);
    const Caso casos[] = {
        {"nenhum escolhido", QString(), nullptr, antes},
        {"sem CT-e", semCTe, "O arquivo escolhido não contém um CT-e", antes},
        {"não é XML", lixo, "O arquivo escolhido não contém um CT-e", antes},
        {"não existe", QDir(xml.path()).filePath(QStringLiteral("sumiu-cte.xml")),
         "Não foi possível ler o arquivo", antes},
        {"CT-e OS", os, nullptr, cte_docs::kChaveOS},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        hook->clear();
        janela->edChaveCTe->setText(antes);
        // Replaced in each round, as it refers to that round's case.
        janela->EscolheArquivoCTe = [&](const QString &) { return c.arquivo; };
        QTest::mouseClick(janela->btnArquivoCTe, Qt::LeftButton);
        const auto e = hook->entries();
        // Choosing no file is not an error and must stay silent, as must a file that was read
        // well.
        if (c.aviso) {
            ASSERT_EQ(e.size(), 1u);
            EXPECT_TRUE(e[0].text.startsWith(QString::fromUtf8(c.aviso))) << e[0].text.toStdString();
            EXPECT_EQ(e[0].caption, QStringLiteral("Atenção"));
        } else {
            EXPECT_TRUE(e.empty()) << hook->texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(janela->edChaveCTe->text(), c.chave);
    }
    // Choosing a file never sends anything by itself.
    EXPECT_TRUE(sefaz.requests().empty());
}

// Sends one key against eight scripted answers and checks, for each, the message, its icon and
// whether a row is added.
TEST_F(JanelaDesacordo, RespostasGravadasOuRecusadas)
{
    // grava tells whether the event counts as registered, which decides both the icon and the new
    // row. inicio must open the message and contem appear somewhere in it; an empty contem matches
    // any text.
    struct Caso
    {
        const char *nome;
        SefazAnswer resposta;
        bool grava;
        const char *inicio;
        const char *contem;
    };
    // Registered without being linked to a CT-e: still recorded, with the authority's reason shown
    // to the user.
    SefazAnswer r136;
    r136.cStat = 136;
    r136.xMotivo = QStringLiteral("Evento registrado, mas não vinculado a CT-e");
    SefazAnswer r134;
    r134.cStat = 134;
    SefazAnswer rejeicao;
    rejeicao.cStat = 631;
    rejeicao.xMotivo = QStringLiteral("Rejeição: Duplicidade de evento");
    // The status is one of success, but the answer speaks of another key, so it cannot be taken as
    // the result for the one sent and no row is written.
    SefazAnswer outra;
    outra.cStat = 135;
    outra.otherKey = cte_evento::chaveCTe(41);
    SefazAnswer http500;
    http500.kind = SefazAnswer::Kind::Http500Fault;
    // 4500 ms is past the 3000 set in NFE-TIMEOUT, so the client gives up before the answer comes.
    SefazAnswer demora;
    demora.delayMs = 4500;
    SefazAnswer lixo;
    lixo.kind = SefazAnswer::Kind::Malformed;
    SefazAnswer vazio;
    vazio.kind = SefazAnswer::Kind::EmptyBody;
    const Caso casos[] = {
        {"136", r136, true, "Desacordo registrado: 136", "não vinculado"},
        {"134", r134, true, "Desacordo registrado: 134", ""},
        {"rejeição", rejeicao, false, "Desacordo não registrado.", "Duplicidade de evento"},
        {"outra chave", outra, false, "A resposta da SEFAZ não traz o resultado", ""},
        {"HTTP 500", http500, false, "Desacordo não registrado.", "500"},
        {"tempo esgotado", demora, false, "Desacordo não registrado.", "tempo limite"},
        {"lixo", lixo, false, "Desacordo não registrado.", "Erro ao obter resposta do webservice."},
        {"vazio", vazio, false, "Desacordo não registrado.", "Erro ao obter resposta do webservice."},
    };
    const QString chave = cte_evento::chaveCTe(35, QStringLiteral("11222333000181"));
    // Rows expected so far: 1 after "136", 2 after "134", and still 2 through the six failures.
    int linhas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round sets its own answer just before sending, so the cases do not depend on one
        // another's leftovers.
        sefaz.script(QStringLiteral("CTeRecepcaoEventoV4"), {c.resposta});
        const auto e = processa(chave);
        EXPECT_TRUE(e.text.startsWith(QString::fromUtf8(c.inicio))) << e.text.toStdString();
        EXPECT_TRUE(e.text.contains(QString::fromUtf8(c.contem))) << e.text.toStdString();
        EXPECT_EQ(e.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(e.flags & 0xF0, int(c.grava ? platform::MbIconInformation : platform::MbIconWarning));
        if (c.grava)
            ++linhas;
        EXPECT_EQ(janela->DBGridDesacordo->rowCount(), linhas);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_DESACORDO_CTE")), linhas);
    }
    EXPECT_EQ(sefaz.requests().size(), std::size(casos));
}

// The first two digits of the key choose the section of the services file, and with it the address
// and the SOAP envelope.
TEST_F(JanelaDesacordo, EnderecoEAutoridadePeloEstadoDaChave)
{
    struct Caso
    {
        int uf;
        const char *prefixo;
        const char *caminho;
    };
    // 51 is MT, with its own address and the plain "soap" prefix, and 35 is SP. 12 and 42 are AC
    // and SC, whose sections have no address and lead to the SVRS one.
    const Caso casos[] = {
        {51, "soap", "/ws/MT/CTeRecepcaoEventoV4"},
        {35, "soap12", "/ws/CTeRecepcaoEventoV4"},
        {12, "soap12", "/ws/SVRS/CTeRecepcaoEventoV4"},
        {42, "soap12", "/ws/SVRS/CTeRecepcaoEventoV4"},
    };
    size_t n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(processa(cte_evento::chaveCTe(c.uf)).text,
                  QStringLiteral("Desacordo processado com sucesso!"));
        const auto reqs = sefaz.requests();
        // n grows by one per round, so each key makes exactly one request and back() is the one
        // just sent.
        ASSERT_EQ(reqs.size(), ++n);
        const auto &r = reqs.back();
        EXPECT_EQ(r.envelopePrefix, QString::fromLatin1(c.prefixo));
        EXPECT_FALSE(r.hasHeader);
        EXPECT_EQ(r.path, QString::fromLatin1(c.caminho));
        // The event names the state of the key even when a shared server receives it: 12 goes to
        // the SVRS path with cOrgao 12.
        EXPECT_TRUE(r.message.contains(QStringLiteral("<cOrgao>%1</cOrgao>").arg(c.uf).toUtf8()));
    }
}

TEST_F(JanelaDesacordo, AbertaPeloMenuDaJanelaPrincipal)
{
    // Drops the fixture's window, so that the one found below can only be the one opened from the
    // menu.
    janela.reset();
    TFormPrincipal principal(conexao(), {}, QStringLiteral("2024.1.50.0"));
    ASSERT_TRUE(principal.mniDesacordoCTe->isEnabled());
    EXPECT_EQ(principal.mniDesacordoCTe->text(), QStringLiteral("Prestação em Desacordo (CTe)"));
    QString aberta;
    // Set before the trigger, because the menu opens a modal window and trigger() does not return
    // until it closes. The timer fires inside that window's event loop, notes the title and closes
    // it.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<TfrmDesacordoCTe *>(w)) {
            aberta = d->windowTitle();
            d->reject();
        } else if (w) {
            // Another modal window in its place is closed too, so the test fails on the title
            // instead of waiting for ever.
            w->close();
        }
    });
    principal.mniDesacordoCTe->trigger();
    // Stays empty if the modal window was of another type or if there was none.
    EXPECT_EQ(aberta, QStringLiteral("Desacordo CTe"));
}
