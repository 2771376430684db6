/*
 * Composes three bank slips and checks what happens to them afterwards: page and booklet export,
 * one PDF per boleto, e-mail, the message queue and the storing of their numbers. SetUp seeds the
 * database, fills the boletos vector through TComposicaoBoleto and points the program folder at a
 * temporary directory. The e-mail and message tests run GerarPDFs first, because what they deliver
 * are the files it writes. The two tests at the end cover grouping and file deletion without the
 * fixture.
 */
#include "backoffice/finance/boleto/printing/emissao_boleto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/composition/composicao_boleto.h"
#include "fiscal/danfe/pdf_ferramentas.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/finance_fixture.h"
#include "standins/smtp_sink.h"
#include "support/test_database.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::testes::danfe;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// The page test compares this text verbatim with what is read back from the printed QR code.
const QString kPix =
    QStringLiteral("00020101021226830014br.gov.bcb.pix2561qrpix.banco.test/v2/cobv/abc1234567");

// Three instalments 100-01 to 100-03 of customer 1 composed on a CAIXA wallet, the second hybrid (PIX).
class EmissaoBoleto : public FinanceTest
{
protected:
    QTemporaryDir programa;
    // Initialised when the fixture object is built, before SetUp changes the folder, so it holds
    // the value TearDown has to put back.
    QString programaAnterior = tavil::platform::programFolder();
    // Index i belongs to receivable i + 1 and document 100-0(i + 1); the tests rely on this order.
    std::vector<TBoletoFR> boletos;
    TEmitenteBoleto emitente;

    void SetUp() override
    {
        FinanceTest::SetUp();
        GaranteAplicacao();
        tavil::platform::setProgramFolder(programa.path());
        // The message test counts rows in the queue table from zero, so leftovers would break its
        // totals.
        tavil::test::TestDatabase::instance().emptyTables({"TB_MENSAGENS_MESSENGER", "TB_EMAIL_ENVIADO"});
        // Cleared so that the recipients expected later are the addresses placed on the boletos
        // themselves.
        exec(QStringLiteral("update TB_CLIENTE set EMAIL_CONT = null where ID_CLIENTE > 0"));
        cliente(1, QStringLiteral("0"));
        cliente(2, QStringLiteral("0"));
        for (int id = 1; id <= 3; ++id)
            contaReceber(id, 1, QStringLiteral("10"));
        // Receivable 4 belongs to customer 2 and gets no boleto here. The e-mail test uses it for
        // a second document, the storing test as the holder of a number already taken.
        contaReceber(4, 2, QStringLiteral("10"));
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (1, 'SR')"));
        // The wallet rows have to be in place before the composition below, which refers to the
        // wallet by id.
        exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, FAIXA_ATU, FAIXA_FIM) "
                            "values (1, 1, 500, 900)"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (1, 1, 1)"));
        TComposicaoBoleto c(conexao());
        for (int i = 1; i <= 3; ++i) {
            TArgumentosBoleto a;
            a.sCedente = QStringLiteral("Loja Modelo Ltda");
            a.sCodAgencia = QStringLiteral("1234");
            // 104 is the bank code of CAIXA, which is why the page test expects that name and that
            // bank's labels.
            a.sCodBanco = QStringLiteral("104");
            a.scodcedente = QStringLiteral("123456");
            a.sCodConta = QStringLiteral("5678-9");
            a.dtDocumento = QDate(2025, 2, 1);
            a.sNumeroDocumento = QStringLiteral("100-0%1").arg(i);
            a.sSacado = QStringLiteral("000001 Maria Aparecida");
            a.sLogradouro = QStringLiteral("Rua das Flores");
            a.sNumero = QStringLiteral("10");
            a.sMunicipio = QStringLiteral("Chapecó");
            a.sUF = QStringLiteral("SC");
            a.sCEP = QStringLiteral("89801000");
            a.sTextoCedente = QStringLiteral("Não receber após o vencimento.");
            a.rValorTitulo = reais(i == 1 ? "150,00" : i == 2 ? "300,00" : "450,00");
            // Due dates and amounts grow with i: 150,00 on 10 March, 300,00 on 10 April and 450,00
            // on 10 May 2025.
            a.dtVencimento = QDate(2025, 3, 10).addMonths(i - 1);
            a.iid_carteira = 1;
            a.iid_ctarec = i;
            a.sEspecieDoc = QStringLiteral("02");
            a.sEspecie = QStringLiteral("R$");
            a.sEmail_enviar = QStringLiteral("maria@cliente.test");
            a.ADddCelul = QStringLiteral("49");
            a.AFoneCelul = QStringLiteral("999887766");
            // A fatal failure in SetUp keeps the test body from running, so no test works on an
            // incomplete list. The hook's texts show which message the program gave.
            ASSERT_TRUE(c.PreparaBoletoFR(a)) << hook->texts().join(u'|').toStdString();
        }
        boletos = c.boletos();
        // The number of instalments is set here, after composition; the booklet takes the "/03" of
        // its labels from it.
        for (TBoletoFR &b : boletos)
            b.qtdParcelas = 3;
        // Only the second boleto is hybrid, so the page test can demand exactly one QR code.
        boletos[1].qrCodePix = kPix;
        emitente.nome = QStringLiteral("LOJA MODELO LTDA");
        emitente.nomeFanta = QStringLiteral("Loja Modelo");
        emitente.cnpj = QStringLiteral("11.222.333/0001-81");
    }
    void TearDown() override
    {
        // The program folder is a setting shared by the whole process, so later tests would
        // otherwise point at a deleted directory.
        tavil::platform::setProgramFolder(programaAnterior);
        FinanceTest::TearDown();
    }
    // Ends in a slash because file names are appended directly. SetUp does not create this folder,
    // so the tests call GerarPDFs before they list it or write into it.
    QString pasta() const { return programa.filePath(QStringLiteral("PDF")) + u'/'; }
};

TEST_F(EmissaoBoleto, StandardPageCarriesLinesNumbersPayerAndReadableCodes)
{
    const QString pdf = programa.filePath(QStringLiteral("tres.pdf"));
    // The fourth argument controls the delivery receipt: false here, so its title must be missing
    // from the text, and true in the last export of this test.
    ASSERT_TRUE(ExportaPDFBoleto(TModeloBoleto::Padrao, boletos, emitente, false, pdf));
    const QString texto = Compacta(TextoPdf(pdf));
    for (const TBoletoFR &b : boletos) {
        EXPECT_TRUE(texto.contains(b.linhaDigitavel)) << b.linhaDigitavel.toStdString();
        EXPECT_TRUE(texto.contains(b.nossoNumeroFormatado)) << b.nossoNumeroFormatado.toStdString();
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("000001 Maria Aparecida - CPF:")) ||
                texto.contains(QStringLiteral("000001 Maria Aparecida")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CAIXA"))) << "the bank's name without a logo";
    EXPECT_TRUE(texto.contains(QStringLiteral("(+) Mora/Multa/Juros"))) << "CAIXA's labels";
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 450,00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Comprovante de Entrega")));

    // Codes are gathered over all pages, so the test does not depend on how many boletos fit on
    // one.
    QStringList lidos;
    const int paginas = PaginasPdf(pdf);
    ASSERT_GE(paginas, 1);
    const QString telas = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
    QDir().mkpath(telas);
    for (int p = 1; p <= paginas; ++p) {
        // Page 1 is kept in the screenshot folder; the other pages go to the temporary directory
        // and vanish with it.
        const QString png = p == 1 ? telas + QStringLiteral("/boleto_padrao.png")
                                   : programa.filePath(QStringLiteral("pagina%1.png").arg(p));
        ASSERT_TRUE(PaginaPng(pdf, p, png));
        lidos += CodigosLidos(png);
    }
    // The prefix names the kind of code that was read, so the same digits read as another kind of
    // barcode would not match.
    for (const TBoletoFR &b : boletos)
        EXPECT_TRUE(lidos.contains(QStringLiteral("I2/5:") + b.codigoBarra))
            << lidos.join(u'|').toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("QR-Code:") + kPix)) << lidos.join(u'|').toStdString();
    EXPECT_EQ(lidos.filter(QStringLiteral("QR-Code:")).size(), 1) << "only the hybrid boleto has a QR code";

    // The delivery receipt under each boleto.
    ASSERT_TRUE(ExportaPDFBoleto(TModeloBoleto::Padrao, {boletos[0]}, emitente, true, pdf));
    EXPECT_TRUE(Compacta(TextoPdf(pdf)).contains(QStringLiteral("Comprovante de Entrega")));
}

TEST_F(EmissaoBoleto, BookletLabelsTheInstalments)
{
    const QString pdf = programa.filePath(QStringLiteral("carne.pdf"));
    ASSERT_TRUE(ExportaPDFBoleto(TModeloBoleto::Carne, boletos, emitente, false, pdf));
    const QString texto = Compacta(TextoPdf(pdf));
    for (const char *rotulo : {"01/03", "02/03", "03/03"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(rotulo))) << rotulo;
    EXPECT_TRUE(texto.contains(QStringLiteral("Maria Aparecida")));
    const QString telas = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
    QDir().mkpath(telas);
    // Only the first page is turned into an image, so the barcode check below covers just the
    // first boleto.
    ASSERT_TRUE(PaginaPng(pdf, 1, telas + QStringLiteral("/boleto_carne.png")));
    const QStringList lidos = CodigosLidos(telas + QStringLiteral("/boleto_carne.png"));
    EXPECT_TRUE(lidos.contains(QStringLiteral("I2/5:") + boletos[0].codigoBarra))
        << lidos.join(u'|').toStdString();

    struct Caso
    {
        const char *documento;
        int parcelas;
        const char *rotulo;
    };
    // The label joins the suffix after the hyphen with the count: "100-02" with 3 gives "02/03". A
    // count of 0 leaves the bare "02", a count of -1 gives an empty label, and so does "100",
    // which has no suffix.
    for (const Caso &c :
         {Caso{"100-02", 3, "02/03"}, Caso{"100-02", 0, "02"}, Caso{"100-02", -1, ""}, Caso{"100", 3, ""}})
        EXPECT_EQ(RotuloParcela(QString::fromLatin1(c.documento), c.parcelas), QString::fromLatin1(c.rotulo));
}

TEST_F(EmissaoBoleto, OnePdfPerBoletoKeepsTheWholeListAndStaysInTheFolder)
{
    // Besides returning the paths in list order, GerarPDFs writes each one into the caminhoArquivo
    // of its boleto, as the loop below checks.
    const QStringList arquivos = GerarPDFs(boletos, TModeloBoleto::Padrao, emitente, false, pasta());
    EXPECT_EQ(arquivos, (QStringList{pasta() + QStringLiteral("boleto_100-01.pdf"),
                                     pasta() + QStringLiteral("boleto_100-02.pdf"),
                                     pasta() + QStringLiteral("boleto_100-03.pdf")}));
    ASSERT_EQ(boletos.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(boletos[i].caminhoArquivo, arquivos[int(i)]);
    // A retry emits every boleto again.
    EXPECT_EQ(GerarPDFs(boletos, TModeloBoleto::Padrao, emitente, false, pasta()).size(), 3);

    // A document with a path in it writes inside the folder.
    EXPECT_EQ(NomeArquivoPDFBoleto(pasta(), QStringLiteral("../x")),
              pasta() + QStringLiteral("boleto_.._x.pdf"));
    // Both kinds of slash become an underscore while dots stay, so "../x" turns into ".._x" and
    // remains a plain file name.
    EXPECT_EQ(NomeArquivoPDFBoleto(pasta(), QStringLiteral("a/b\\c")),
              pasta() + QStringLiteral("boleto_a_b_c.pdf"));
    std::vector<TBoletoFR> estranho{boletos[0]};
    estranho[0].numeroDocumento = QStringLiteral("../x");
    ASSERT_EQ(GerarPDFs(estranho, TModeloBoleto::Padrao, emitente, false, pasta()).size(), 1);
    EXPECT_TRUE(QFile::exists(pasta() + QStringLiteral("boleto_.._x.pdf")));
    // The program folder is the parent of the PDF folder, where a name with a working "../" would
    // have landed.
    EXPECT_FALSE(QFile::exists(programa.filePath(QStringLiteral("x.pdf"))));
    EXPECT_FALSE(QFile::exists(programa.filePath(QStringLiteral("boleto_x.pdf"))));

    // The instalments of the document go; another document stays.
    QFile outro(pasta() + QStringLiteral("boleto_200-01.pdf"));
    // An empty file is enough, since the deletion is judged by names alone.
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();
    // Naming one instalment removes the files of all three, 100-01 to 100-03.
    ApagaPDFsDocumento(pasta(), QStringLiteral("100-02"));
    // QDir sorts entries by name by default, which puts ".._x" before "200-01".
    EXPECT_EQ(QDir(pasta()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
              (QStringList{QStringLiteral("boleto_.._x.pdf"), QStringLiteral("boleto_200-01.pdf")}));
}

TEST_F(EmissaoBoleto, OneEmailPerDocumentWithItsFiles)
{
    // The sink has to exist before the settings are written, because they need its port and
    // certificate file, and it must live until its messages are read.
    tavil::test::SmtpSink sink{tavil::test::SmtpSink::Modo::StartTls};
    QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Names the sink's certificate bundle for the encrypted connection. The file is closed before
    // sending so that its content is on disk when it is read.
    ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) + "\n");
    ini.close();
    // The password row holds the text scrambled by EmbaralhaTexto, not the plain word.
    const QList<std::pair<const char *, QString>> parametros = {
        {"SMTP_ENVIO", QStringLiteral("S")},
        {"SMTP_HOST", QStringLiteral("127.0.0.1")},
        {"SMTP_PORT", QString::number(sink.port())},
        {"SMTP_USER", QStringLiteral("usuario")},
        {"SMTP_PWD", tavil::platform::EmbaralhaTexto(QStringLiteral("segredo"))},
        {"SMTP_TLS", QStringLiteral("S")},
        {"SMTP_FROM", QStringLiteral("loja@modelo.test")}};
    for (const auto &[chave, valor] : parametros)
        parametro(QString::fromLatin1(chave), valor);

    // The fourth boleto is a copy of the first with its own document, receivable and address, so
    // it must form a second group and a second message.
    boletos.push_back(boletos[0]);
    boletos.back().numeroDocumento = QStringLiteral("200-01");
    boletos.back().idCtaRec = 4;
    boletos.back().emailCont = QStringLiteral("joao@cliente.test");
    // Groups hold positions in the boletos vector, not copies, so they are valid only while that
    // vector keeps its order.
    const auto grupos = AgrupaBoletosPorDocumento(boletos);
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].base, QStringLiteral("100"));
    EXPECT_EQ(grupos[0].boletos, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(grupos[1].boletos, (std::vector<int>{3}));

    // Has to come before sending, as the messages attach these files.
    GerarPDFs(boletos, TModeloBoleto::Padrao, emitente, false, pasta());
    EnviaBoletosEmail(conexao(), boletos);
    const auto mensagens = sink.mensagens();
    // Four boletos make two messages: one for document 100 with three files and one for document
    // 200 with a single file.
    ASSERT_EQ(mensagens.size(), 2u) << hook->texts().join(u'|').toStdString();
    const QByteArray &dados = mensagens[0].dados;
    EXPECT_EQ(mensagens[0].para, std::vector<QByteArray>{"maria@cliente.test"});
    for (const char *anexo : {"boleto_100-01.pdf", "boleto_100-02.pdf", "boleto_100-03.pdf"})
        EXPECT_TRUE(dados.contains(anexo)) << anexo;
    // Guards against a customer receiving the boleto of another document.
    EXPECT_FALSE(dados.contains("boleto_200-01.pdf"));
    EXPECT_TRUE(mensagens[1].dados.contains("boleto_200-01.pdf"));
    EXPECT_EQ(mensagens[1].para, std::vector<QByteArray>{"joao@cliente.test"});
}

TEST_F(EmissaoBoleto, WhatsAppQueuesAllOrNothing)
{
    const QString fila = programa.filePath(QStringLiteral("messenger"));
    QDir().mkpath(fila);
    parametro(QStringLiteral("MESSENGER_CAMINHO_ARQUIVOS"), fila);
    parametro(QStringLiteral("MESSENGER_NUM_PADRAO"), QStringLiteral("49 33330000"));
    // The payer text from SetUp starts with a customer code; this field holds the bare name that
    // the greeting and the failure list show.
    for (TBoletoFR &b : boletos)
        b.nomeSacado = QStringLiteral("Maria Aparecida");
    boletos.push_back(boletos[0]);
    boletos.back().cliente = QStringLiteral("000002 Sem Celular");
    boletos.back().nomeSacado = QStringLiteral("Sem Celular");
    // Too short for a mobile number, so this customer cannot be reached.
    boletos.back().foneCelul = QStringLiteral("123");
    // The unreachable customer appears twice in the list, yet must be reported once.
    boletos.push_back(boletos.back());
    GerarPDFs(boletos, TModeloBoleto::Padrao, emitente, false, pasta());

    // The second file is gone: nothing is queued.
    std::vector<TBoletoFR> falha = boletos;
    // The first boleto is still valid, so a count of zero shows that nothing stays queued for it
    // either when a later file is missing.
    falha[1].caminhoArquivo = pasta() + QStringLiteral("nao_existe.pdf");
    QStringList falhas;
    EXPECT_FALSE(EnviaBoletosWhatsApp(conexao(), falha, emitente.nomeFanta, falhas));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MENSAGENS_MESSENGER")), 0);

    // Emptied so that the comparison below sees only the names added by the second call.
    falhas.clear();
    ASSERT_TRUE(EnviaBoletosWhatsApp(conexao(), boletos, emitente.nomeFanta, falhas))
        << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(falhas, QStringList{QStringLiteral("Sem Celular")});
    // Four rows are one greeting plus three files for Maria Aparecida; the two boletos without a
    // usable number add none.
    EXPECT_EQ(
        contagem(QStringLiteral("select count(*) from TB_MENSAGENS_MESSENGER where STATUS = 'PENDENTE'")), 4);
    // The greeting is the row without a file path, sent once for the customer and not once per
    // boleto.
    EXPECT_EQ(
        contagem(QStringLiteral("select count(*) from TB_MENSAGENS_MESSENGER where CAMINHO_ARQUIVO is null")),
        1);
    // The greeting combines nomeSacado with the company name passed to the call, and separates its
    // lines with a carriage return.
    EXPECT_EQ(
        valor(QStringLiteral(
            "select first 1 MENSAGEM from TB_MENSAGENS_MESSENGER where CAMINHO_ARQUIVO is null")),
        QStringLiteral("Olá Maria Aparecida. \rSegue o(s) boleto(s) emitido(s) pela empresa Loja Modelo."));
    // The PDF is also placed in the configured queue folder under its own name.
    EXPECT_TRUE(QFile::exists(fila + QStringLiteral("/boleto_100-02.pdf")));
    EXPECT_TRUE(MensagemFalhasWhatsApp(falhas).contains(QStringLiteral("clientes:\rSem Celular\rVerifique")));
}

TEST_F(EmissaoBoleto, StoringAsksFirstAndLeavesOutANumberOfAnotherReceivable)
{
    // Receivable 3's stored boleto has another number: "No" stores nothing.
    exec(QStringLiteral(
        "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART) values (3, '999', 1)"));
    // Answers are given to the hook beforehand, because the question is raised and answered inside
    // the call.
    hook->answers = {tavil::platform::AnswerNo};
    // A copy is passed because the call removes boletos from the list it receives; the original
    // keeps its positions for the comparisons below.
    std::vector<TBoletoFR> lista = boletos;
    EXPECT_FALSE(GravaNossoNumerosBoletos(conexao(), lista, false));
    // The one row is the one inserted above, so the refusal also kept the boletos without a
    // conflict from being stored.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO")), 1);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].question);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Já existem boletos de outra carteira gerados para o documento 100-03\r\rDeseja "
                             "prosseguir com a geração dos novos boletos?"));

    // Receivable 4 already holds the second boleto's number: that boleto is left out, named.
    exec(
        QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART) values (4, '%1', 1)")
            .arg(boletos[1].nossoNumero));
    // Drops the question of the first run, so the texts checked at the end come from the second
    // run.
    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    // One refused boleto does not fail the call: it returns true and shortens the list from three
    // to two.
    ASSERT_TRUE(GravaNossoNumerosBoletos(conexao(), lista, false));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].numeroDocumento, QStringLiteral("100-01"));
    EXPECT_EQ(lista[1].numeroDocumento, QStringLiteral("100-03"));
    // After "Yes" the old number 999 is replaced by the number of the new boleto.
    EXPECT_EQ(valor(QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = 3")),
              boletos[2].nossoNumero);
    EXPECT_EQ(valor(QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = 1")),
              boletos[0].nossoNumero);
    // Receivable 2 gets no row at all, since the number of its boleto is held by receivable 4.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where ID_CTAREC = 2")),
              QStringLiteral("0"));
    // The notice about left-out documents is the last message of the run.
    EXPECT_EQ(hook->texts().back(),
              QStringLiteral("Os boletos destes documentos não serão emitidos:\r100-02"));
}

} // namespace

// Documents that share leading digits or are interleaved stay apart: each boleto goes with its own document.
TEST(AgrupamentoBoletos, UmGrupoPorDocumentoSemConfundirPrefixos)
{
    // The base is the text before the hyphen, compared whole: "1-01" and "1-02" join although
    // "2-01" stands between them, while "12-01" and "123-01" stay apart from "1". "10" has no
    // hyphen, is its own base and does not join "100-01".
    const std::vector<const char *> documentos = {"1-01", "2-01", "1-02", "12-01", "123-01", "10", "100-01"};
    std::vector<TBoletoFR> boletos(documentos.size());
    for (std::size_t i = 0; i < documentos.size(); ++i)
        boletos[i].numeroDocumento = QString::fromLatin1(documentos[i]);
    const auto grupos = AgrupaBoletosPorDocumento(boletos);
    // Groups come in the order in which their document first appears, not sorted.
    const std::vector<std::pair<QString, std::vector<int>>> esperado = {
        {QStringLiteral("1"), {0, 2}}, {QStringLiteral("2"), {1}},  {QStringLiteral("12"), {3}},
        {QStringLiteral("123"), {4}},  {QStringLiteral("10"), {5}}, {QStringLiteral("100"), {6}}};
    // Stops here on a different size, because the loop below indexes both lists.
    ASSERT_EQ(grupos.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(grupos[i].base, esperado[i].first) << i;
        EXPECT_EQ(grupos[i].boletos, esperado[i].second) << i;
    }
}

// A document not numbered by instalment has no sibling files: nothing else in the folder is removed.
TEST(AgrupamentoBoletos, DocumentoSemParcelaNaoApagaArquivosDeOutros)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.path() + u'/';
    // 12301 and 12302 share leading digits with 12345 but have no hyphen, so they must not be
    // taken for its instalments.
    for (const char *nome :
         {"boleto_12301.pdf", "boleto_12302.pdf", "boleto_12345.pdf", "boleto_AB-01.pdf"}) {
        // Each file is closed when f goes out of scope, before any deletion is tried.
        QFile f(pasta + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Without a hyphen nothing is deleted, not even boleto_12345.pdf itself.
    ApagaPDFsDocumento(pasta, QStringLiteral("12345"));
    // The suffix XY is not a number, so AB-XY does not count as an instalment of AB and all four
    // files remain.
    ApagaPDFsDocumento(pasta, QStringLiteral("AB-XY"));
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 4);
    // With a numeric suffix the siblings go: AB-02 has no file of its own here, yet
    // boleto_AB-01.pdf is removed.
    ApagaPDFsDocumento(pasta, QStringLiteral("AB-02"));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("boleto_AB-01.pdf")));
}
