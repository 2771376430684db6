// The sale's guide end to end against the GNRE portal stand-in: the guide built from the sale, its XML
// saved, the batch sent and polled (pauses counted on an injected sleeper), the returned guide printed
// to PDF and read back (text, bar code and QR code); refusals shown and nothing printed.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre_venda/gera_guia_gnre.h"
#include "fiscal/gnre_venda/layout_guia_gnre.h"
#include "standins/gnre_standin.h"
#include "standins/test_pki.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"
#include "venda_gnre_fixture.h"

namespace tavil::testes::gnre_venda {
namespace {

using namespace fiscal::gnre;
using test::GnreAnswer;

// The same schema folder serves both sides: the component is configured with it, and the portal
// uses it to judge the batch it receives. The macro must expand to a quoted literal, because it is
// joined to the text after it.
const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/gnre/v2.13");
// Used both to write the certificate file and to open it through the component's settings, so the
// two cannot drift apart.
const QString kSenha = QStringLiteral("senha-de-teste");
// The two service names pick the address written to the services table and the queue that is
// scripted, so both places must use the same constant.
const QString kRecepcao = QStringLiteral("GnreLoteRecepcao");
const QString kResultado = QStringLiteral("GnreResultadoLote");
// This line, the bar code and the payload go into the portal's answer and are later looked for in
// the printed PDF, so one constant is both input and expectation.
const QString kLinha = QStringLiteral("858200000010035000000000000000000000000000000123");
const QString kBarras = QStringLiteral("85820000001003500000000000000000000000000123");
const QString kPix = QStringLiteral("00020101021226880014br.gov.bcb.pix2566qrpix.exemplo.com.br/gnre/123");

// Declares the ns1 prefix on the root, which lets the bodies passed in use it without declaring it
// themselves.
QString ns1(const QString &corpo)
{
    return QStringLiteral("<ns1:TResultLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\" versao=\"2.00\">") +
           corpo + QStringLiteral("</ns1:TResultLote_GNRE>");
}

// Accepts the batch with code 100. The receipt number 2600099999 is the one repeated in the result
// answers, and the estimate of 3000 sets the first pause before the result is asked for.
const QString kRecebido = QStringLiteral(
    "<ns1:TRetLote_GNRE "
    "xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>1</ns1:ambiente><ns1:situacaoRecepcao>"
    "<ns1:codigo>100</ns1:codigo><ns1:descricao>Lote recebido com "
    "Sucesso</ns1:descricao></ns1:situacaoRecepcao>"
    "<ns1:recibo><ns1:numero>2600099999</ns1:numero><ns1:dataHoraRecibo>2026-12-10 "
    "10:00:00</ns1:dataHoraRecibo>"
    "<ns1:tempoEstimadoProc>3000</ns1:tempoEstimadoProc></ns1:recibo></ns1:TRetLote_GNRE>");

// Code 401 means the batch is still being processed, so it forces one more pause and one more
// query.
const QString kProcessando = ns1(QStringLiteral(
    "<ns1:ambiente>1</ns1:ambiente><ns1:numeroRecibo>2600099999</ns1:numeroRecibo><ns1:situacaoProcess>"
    "<ns1:codigo>401</ns1:codigo><ns1:descricao>Lote em "
    "processamento</ns1:descricao></ns1:situacaoProcess>"));

// Code 402 with one finished guide. The answer is fixed and not computed from the request, so it
// has to agree with the sale by hand: identifier 123, value 100.35, and a due date of 2026-12-11,
// the day after the clock set in SetUp. If the fixture's sale changes, these values must follow.
QString processado()
{
    return ns1(
        QStringLiteral(
            "<ns1:ambiente>1</ns1:ambiente><ns1:numeroRecibo>2600099999</"
            "ns1:numeroRecibo><ns1:situacaoProcess>"
            "<ns1:codigo>402</ns1:codigo><ns1:descricao>Lote processado com sucesso</ns1:descricao>"
            "</ns1:situacaoProcess><ns1:resultado><ns1:guia "
            "versao=\"2.00\"><ns1:situacaoGuia>0</ns1:situacaoGuia>"
            "<ns1:ufFavorecida>MG</ns1:ufFavorecida><ns1:tipoGnre>0</ns1:tipoGnre><ns1:contribuinteEmitente>"
            "<ns1:identificacao><ns1:CNPJ>11222333000181</ns1:CNPJ></ns1:identificacao><ns1:razaoSocial>"
            "EMPRESA DE TESTE LTDA</ns1:razaoSocial><ns1:endereco>AVENIDA PAULISTA, 1000</ns1:endereco>"
            "<ns1:municipio>50308</ns1:municipio><ns1:uf>SP</ns1:uf><ns1:cep>01310100</ns1:cep><ns1:telefone>"
            "1133334444</ns1:telefone></ns1:contribuinteEmitente><ns1:itensGNRE><ns1:item><ns1:receita>100102"
            "</ns1:receita><ns1:documentoOrigem tipo=\"10\">123</ns1:documentoOrigem><ns1:referencia>"
            "<ns1:periodo>0</ns1:periodo><ns1:mes>12</ns1:mes><ns1:ano>2026</ns1:ano></ns1:referencia>"
            "<ns1:dataVencimento>2026-12-11</ns1:dataVencimento><ns1:valor tipo=\"11\">100.35</ns1:valor>"
            "<ns1:contribuinteDestinatario><ns1:identificacao><ns1:CPF>52998224725</ns1:CPF></"
            "ns1:identificacao>"
            "<ns1:razaoSocial>MARIA CONSUMIDORA</ns1:razaoSocial><ns1:municipio>06200</ns1:municipio>"
            "</ns1:contribuinteDestinatario></ns1:item></ns1:itensGNRE><ns1:valorGNRE>100.35</ns1:valorGNRE>"
            "<ns1:dataLimitePagamento>2026-12-11</ns1:dataLimitePagamento><ns1:identificadorGuia>123"
            "</ns1:identificadorGuia><ns1:nossoNumero>2600000000000123</"
            "ns1:nossoNumero><ns1:linhaDigitavel>") +
        kLinha + QStringLiteral("</ns1:linhaDigitavel><ns1:codigoBarras>") + kBarras +
        QStringLiteral("</ns1:codigoBarras><ns1:qrcodePayload>") + kPix +
        QStringLiteral("</ns1:qrcodePayload></ns1:guia></ns1:resultado>"));
}

// Gives each test its own folder, certificate, portal and options. The component is not built
// here; GeraGuiaGNRE is given the settings through ajustaComponente.
class GuiaVendaPortal : public ::testing::Test
{
public:
    void SetUp() override
    {
        GarantaGui();
        ASSERT_TRUE(dir.isValid());
        // Checked before the addresses are written to the table, since they are those of this
        // running portal.
        ASSERT_TRUE(portal.isRunning());
        pfx = dir.filePath(QStringLiteral("empresa.pfx"));
        // The certificate is issued for the issuer's CNPJ, and the portal reports the same number
        // in the client name it saw.
        ASSERT_TRUE(test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), kSenha, pfx));
        tabela = dir.filePath(QStringLiteral("FscGNREServicos.ini"));
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both sections lead to the same local portal, so a sale in either environment is sent
        // there. The version at the end of each key, 2.00, is also the data version the request
        // must carry.
        for (const char *secao : {"GNRE_PE_P", "GNRE_PE_H"})
            f.write(QStringLiteral("[%1]\nGnreRecepcao_2.00=%2\nGnreRetRecepcao_2.00=%3\n")
                        .arg(QLatin1String(secao), portal.url(kRecepcao), portal.url(kResultado))
                        .toUtf8());
        // Closing flushes the buffered text, which must be on disk before the component reads the
        // table.
        f.close();
        opcoes.pastaGNRE = dir.filePath(QStringLiteral("GNRE"));
        opcoes.pastaPDF = dir.filePath(QStringLiteral("pdf"));
        opcoes.imprimirPDF = true;
        // A fixed clock makes the guide's dates repeatable: 10 December gives a due date of 11
        // December.
        opcoes.agora = [] { return platform::TDateTime::fromDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
        // The function keeps a pointer to the fixture and reads pfx and tabela when it is called,
        // so both must be filled in by then. It is a member's callback and cannot outlive the
        // fixture.
        opcoes.ajustaComponente = [this](TFscGNRE &gnre) {
            auto &c = gnre.Config();
            // The serial number is emptied and a certificate file named in its place, so no
            // certificate installed on the machine is needed.
            c.SetNumeroSerie({});
            c.Dados.Certificados.ArquivoPFX = pfx;
            c.Dados.Certificados.Senha = kSenha;
            c.Dados.Arquivos.PathSchemas = kSchemas;
            // The portal's certificate comes from the test authority, which the machine does not
            // know, so its file is given here for the connection to be accepted.
            c.WebServices.ArquivoCAs = portal.caFile();
            c.WebServices.TimeOut = 5000;
            // The pause between two result queries. It is counted by the tests' sleeper and not
            // waited for.
            c.WebServices.IntervaloTentativas = 1000;
            c.PastaChaveINI = dir.path();
            c.Arquivos.IniServicos = tabela;
            c.WebServices.Params.clear();
        };
    }

    // A folder that does not exist gives an empty list, so this also serves when no PDF was ever
    // written.
    QStringList pdfs() const
    {
        return QDir(opcoes.pastaPDF).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    QTemporaryDir dir;
    test::TestPki pki;
    // The portal is built from pki, so pki must stay declared above it; it is then also destroyed
    // after the portal.
    test::GnrePortalStandIn portal{pki, kSchemas};
    QString pfx, tabela;
    TOpcoesGuiaGNRE opcoes;
};

TEST_F(GuiaVendaPortal, ReturnedGuideIsPrintedToPdfAndReadsBack)
{
    auto &tdb = test::TestDatabase::instance();
    PreparaVendaGNRE(tdb, QStringLiteral("MG"), QStringLiteral("1"));
    portal.script(kRecepcao, {GnreAnswer{kRecebido}});
    // Two answers in order: the first query finds the batch still in process, the second gets the
    // guide.
    portal.script(kResultado, {GnreAnswer{kProcessando}, GnreAnswer{processado()}});
    // Installed before the call and held to the end of the test, so every message shown on the way
    // is recorded.
    auto mensagens = test::RecordingMessageHook::install();
    // Must be alive during the call, as it takes the place of the real waiting.
    test::CountingSleeper pausas;

    GeraGuiaGNRE(100, tdb.connection(), opcoes);

    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(QLatin1Char('|')).toStdString();
    // Traced: the batch is accepted, the 3000 estimate is waited, the query answers 401, one
    // interval of 1000 is waited, and the query answers 402.
    EXPECT_EQ(pausas.count(), 2) << "the portal's estimate, then one interval";
    const auto pedidos = portal.requests();
    // One batch and two result queries. The check is fatal because the lines below read the first
    // request.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_TRUE(pedidos[0].schemaValid) << pedidos[0].schemaMessage.toStdString();
    EXPECT_EQ(pedidos[0].versaoDados, QStringLiteral("2.00"));
    EXPECT_EQ(pedidos[0].clientCommonName, QStringLiteral("EMPRESA TESTE:11222333000181"));
    const QString lote = pedidos[0].message;
    EXPECT_TRUE(lote.contains(QLatin1String("<municipio>50308</municipio>"))) << lote.toStdString();
    EXPECT_TRUE(lote.contains(QLatin1String("<receita>100102</receita>"))) << lote.toStdString();
    EXPECT_TRUE(lote.contains(QLatin1String("<valor tipo=\"11\">100.35</valor>"))) << lote.toStdString();
    // The access key travels as an extra field: for MG the origin document is the invoice number
    // and not the key.
    EXPECT_TRUE(lote.contains(kChave));

    // The guide's XML, named after the invoice number.
    EXPECT_TRUE(QFile::exists(opcoes.pastaGNRE + QStringLiteral("/123-gnre.xml")))
        << QDir(opcoes.pastaGNRE).entryList().join(QLatin1Char(' ')).toStdString();

    // The list is compared whole, so an extra PDF would fail as well as a missing one.
    ASSERT_EQ(pdfs(), QStringList{QStringLiteral("123-guia.pdf")});
    const QString pdf = opcoes.pastaPDF + QStringLiteral("/123-guia.pdf");
    int rc = 0;
    // The "-" sends the text to standard output, so no file is written.
    const QString texto =
        QString::fromUtf8(Executa(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &rc));
    ASSERT_EQ(rc, 0);
    // The expected text is made by the same function the layout uses; its grouping has a test of
    // its own on fixed digits.
    EXPECT_TRUE(texto.contains(FormataLinhaDigitavel(kLinha))) << texto.toStdString();
    // Amounts and dates are looked for in Brazilian form: the answer's 100.35 and 2026-12-11 must
    // be printed as 100,35 and 11/12/2026.
    EXPECT_TRUE(texto.contains(QLatin1String("100,35"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("11/12/2026")));
    EXPECT_TRUE(texto.contains(QLatin1String("11.222.333/0001-81")));
    EXPECT_TRUE(texto.contains(QLatin1String("2600000000000123")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Pagamento via PIX indisponível"))) << "the payload came";

    // The page rendered, then its symbols read back.
    QTemporaryDir imagens;
    // Given without an extension: with -singlefile, pdftoppm adds just .png and no page number,
    // which is the name read below.
    const QString base = imagens.filePath(QStringLiteral("guia"));
    Executa(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
             QStringLiteral("-singlefile"), pdf, base},
            &rc);
    ASSERT_EQ(rc, 0);
    // With --raw each symbol is printed without its type, one to a line. The order of the two
    // symbols does not matter, since the list is only searched.
    const QStringList lidos =
        QString::fromUtf8(Executa(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                              base + QStringLiteral(".png")}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lidos.contains(kBarras)) << lidos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lidos.contains(kPix)) << lidos.join(QLatin1Char('|')).toStdString();

    // A smaller picture is left in the build's screenshot folder for viewing. Unlike the one
    // above, it stays after the test.
    const QString telas = QStringLiteral(TAVIL_SCREENSHOT_DIR);
    QDir().mkpath(telas);
    Executa(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
             QStringLiteral("-singlefile"), pdf, telas + QStringLiteral("/gnre_guia_venda")},
            &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(QFile::exists(telas + QStringLiteral("/gnre_guia_venda.png")));
}

TEST_F(GuiaVendaPortal, RefusalsAreShownAndNothingIsPrinted)
{
    auto &tdb = test::TestDatabase::instance();
    // The fixture now gets "2", and the scripted answers carry ambiente 2 to match.
    PreparaVendaGNRE(tdb, QStringLiteral("MG"), QStringLiteral("2"));
    // With code 403 the result element holds text in fixed columns and not a guide in XML. The
    // field name is padded to 30 after five characters, so 204 stands at position 36, as in the
    // message tests.
    const QString pendencias = QStringLiteral(
        "<ns1:TResultLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>2</ns1:ambiente>"
        "<ns1:numeroRecibo>2600099999</ns1:numeroRecibo><ns1:situacaoProcess><ns1:codigo>403</ns1:codigo>"
        "<ns1:descricao>Lote processado com pendências</ns1:descricao></ns1:situacaoProcess><ns1:resultado>"
        "021122233300018126000999992\n1000100                                        \n"
        "20001c02_receita                   204Receita nao permitida para a UF\n</ns1:resultado>"
        "</ns1:TResultLote_GNRE>");
    // Code 101 refuses the batch at reception, and the answer has no receipt number with which a
    // result could be asked for.
    const QString recusado = QStringLiteral(
        "<ns1:TRetLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>2</ns1:ambiente>"
        "<ns1:situacaoRecepcao><ns1:codigo>101</ns1:codigo><ns1:descricao>Lote recusado: certificado não "
        "autorizado</ns1:descricao></ns1:situacaoRecepcao></ns1:TRetLote_GNRE>");
    struct Caso
    {
        const char *nome;
        QString recepcao;
        QString resultado;
        QStringList trechos;
    };
    // The two rows lead to the two forms of the message: 403 gives the fixed text with the
    // rejected field, and the refused batch gives the general form, recognised by the space after
    // "Verifique:", with the portal's own description.
    const Caso casos[] = {
        {"403 with a rejection line",
         kRecebido,
         pendencias,
         {QStringLiteral("403 - Lote processado com pendências."), QStringLiteral("Campo: c02_receita"),
          QStringLiteral("Código: 204 (Receita nao permitida para a UF)")}},
        {"refused batch",
         recusado,
         QString(),
         {QStringLiteral("Verifique: \r\r"), QStringLiteral("Lote recusado: certificado não autorizado")}},
    };
    // Present so that the pauses do not really pass; their number is not checked here.
    test::CountingSleeper pausas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new recorder for each case, so the count below covers that case alone.
        auto mensagens = test::RecordingMessageHook::install();
        portal.script(kRecepcao, {GnreAnswer{c.recepcao}});
        portal.script(kResultado, {GnreAnswer{c.resultado}});
        // A refusal is reported to the user as a message, and the caller must not see an
        // exception.
        EXPECT_NO_THROW(GeraGuiaGNRE(100, tdb.connection(), opcoes));
        const QStringList textos = mensagens->texts();
        // Exactly one message: a second would mean the same refusal was shown twice. It is fatal
        // because the text is read next.
        ASSERT_EQ(textos.size(), 1);
        for (const QString &t : c.trechos)
            EXPECT_TRUE(textos[0].contains(t)) << textos[0].toStdString();
        // Both cases share one PDF folder, so a file left by the first would also be caught in the
        // second.
        EXPECT_TRUE(pdfs().isEmpty());
    }
}

} // namespace
} // namespace tavil::testes::gnre_venda
