/*
 * Prints notes, events and number voidings through a DANFE component, then checks the printout
 * from the outside: its text, page count, bar codes and document information. A shared fixture
 * links the DANFE component to an NF-e component and sends printer output to a recording callback,
 * so printing needs no device. A test picks the template and fills the NF-e lists first, then
 * prints, then reads the path of the last PDF from the component. Passing a null document prints
 * the whole list. Prepared pages are also searched for overlapping texts, and anything collected
 * fails the test when it ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "documentos_danfe.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "pdf_ferramentas.h"
#include "support/report_overlaps.h"

using namespace tavil::fiscal;
using namespace tavil::testes::danfe;
using tavil::platform::TDateTime;

namespace {

// A DANFE component linked to an NF-e component, writing its PDFs into a temporary folder.
struct Impressao : ::testing::Test
{
    // Declared before the components so that it is destroyed after them; the folder and the PDFs
    // in it are removed with this object.
    QTemporaryDir pasta;
    TFscNFe nfe;
    // Linked to nfe in SetUp. Members are destroyed in reverse order, so this one goes before the
    // component it points to.
    TFscNFeDANFEFR danfe;
    std::vector<QString> impressos; // what went to the printer: "<printer>|<copies>|<pages>"
    // Texts drawn over each other on any page a test prepared (none: checked at its end).
    QStringList sobreposicoes;

    void SetUp() override
    {
        PreparaDanfe(danfe, nfe, pasta.path());
        TSaidaDANFE saida;
        // The callback captures the fixture and is installed through a free function, not on the
        // component, so it must not outlive the test; TearDown replaces it. It records the page
        // count of the whole report, not of a single document.
        saida.imprimir = [this](const tavil::platform::report::PreparedReport &p, const QString &impressora,
                                int copias) {
            impressos.push_back(QStringLiteral("%1|%2|%3").arg(impressora).arg(copias).arg(p.pageCount()));
        };
        DefineSaidaDANFE(saida);
    }
    void TearDown() override
    {
        // Drops the callback that holds a pointer to this fixture before the fixture is destroyed.
        DefineSaidaDANFE({});
        // the last preparation (an event, a voiding) besides the documents written by Pdf
        sobreposicoes << tavil::test::SobreposicoesImpressas(danfe.Paginas());
        // The last document written by Pdf may still be the prepared one, in which case its
        // overlaps were collected twice.
        sobreposicoes.removeDuplicates();
        EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    }

    // Loads the document into the component and writes its PDF; the PDF's path.
    QString Pdf(const TNFe &documento)
    {
        // Printing with null covers the whole list, so the list is emptied first to leave this
        // document as the only one in it.
        nfe.NotasFiscais.Clear();
        nfe.NotasFiscais.Add().NFe().Assign(documento);
        danfe.ImprimirDANFEPDF(nullptr);
        // Collected right after printing because the next preparation replaces these pages;
        // TearDown alone would see just the last document of a test that calls Pdf in a loop.
        sobreposicoes << tavil::test::SobreposicoesImpressas(danfe.Paginas());
        return danfe.ArquivoPDF();
    }
};

} // namespace

// Three items fit on one sheet, hence 1/1 below. Text and bar code are checked separately: the
// text comes from the PDF, while the code is decoded from a rendered image of the page, which also
// proves that it can be scanned.
TEST_F(Impressao, PortraitDanfeShowsKeyNumberProtocolAndTotalsAndItsBarCodeReadsBack)
{
    const TNFe doc = NFeAutorizada(3);
    const QString pdf = Pdf(doc);
    const QString chave = doc.procNFe.chNFe;
    // The file is named after the access key, so two documents with the same key would write to
    // the same PDF.
    EXPECT_EQ(QFileInfo(pdf).fileName(), chave + QStringLiteral("-nfe.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString texto = Compacta(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(FormataChaveAcesso(chave))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("000.000.123")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SÉRIE 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("135240000012345 15/03/2024 10:21:05")));
    EXPECT_TRUE(texto.contains(QStringLiteral("3.703,50"))); // total of the note
    EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA 1/1")));
    const QString png = PastaImagens() + QStringLiteral("/danfe-retrato.png");
    ASSERT_TRUE(PaginaPng(pdf, 1, png));
    // The list is searched for a whole element, so a code with missing or extra digits does not
    // match.
    EXPECT_TRUE(CodigosLidos(png).contains(QStringLiteral("CODE-128:") + chave));
}

TEST_F(Impressao, ItemsRunOverSeveralSheetsWithTheHeaderRepeated)
{
    const TNFe doc = NFeAutorizada(120);
    const QString pdf = Pdf(doc);
    const int paginas = PaginasPdf(pdf);
    // Stops here if the items fit on fewer sheets, since the loop would then say little about
    // repeated headers.
    ASSERT_GE(paginas, 3);
    const QString chave = FormataChaveAcesso(doc.procNFe.chNFe);
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = Compacta(TextoPdf(pdf, p));
        EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA %1/%2").arg(p).arg(paginas))) << p;
        EXPECT_TRUE(texto.contains(chave)) << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("000.000.123"))) << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"))) << p;
        // The receipt stub and the recipient only on the first sheet.
        EXPECT_EQ(texto.contains(QStringLiteral("DATA DE RECEBIMENTO")), p == 1) << p;
        // Comparing with p == 1 checks both directions: the block must be on sheet 1 and must be
        // absent from every later one.
        EXPECT_EQ(texto.contains(QStringLiteral("DESTINATÁRIO / REMETENTE")), p == 1) << p;
    }
    const QString tudo = Compacta(TextoPdf(pdf));
    // The space after the number matters: without it, "NÚMERO 1" would also be found inside
    // "NÚMERO 10" or "NÚMERO 100", and a lost item 1 would go unnoticed.
    for (int i = 1; i <= 120; ++i)
        EXPECT_TRUE(tudo.contains(QStringLiteral("PRODUTO DE TESTE NÚMERO %1 ").arg(i))) << i;
    // The additional data must still be on the last sheet, however many sheets the items take.
    EXPECT_TRUE(Compacta(TextoPdf(pdf, paginas)).contains(QStringLiteral("DADOS ADICIONAIS")));
}

// Runs the same two-item note through three templates. Each must show its own heading and the
// formatted key, and carry a bar code that reads back as the key.
TEST_F(Impressao, LandscapeSimplifiedAndLabelLayoutsRender)
{
    struct Caso
    {
        QString modelo;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("Fast\\DANFePaisagem.fr3"), QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS")},
        {QStringLiteral("Fast\\DANFeSimplificado.fr3"), QStringLiteral("DANFE SIMPLIFICADO")},
        {QStringLiteral("Fast\\DANFeSimplificadoEtiqueta.fr3"),
         QStringLiteral("DANFE SIMPLIFICADO - ETIQUETA")},
    };
    for (const Caso &c : casos) {
        danfe.FastFile = c.modelo;
        TNFe doc = NFeAutorizada(2);
        const QString pdf = Pdf(doc);
        ASSERT_TRUE(QFileInfo::exists(pdf)) << c.modelo.toStdString();
        const QString texto = Compacta(TextoPdf(pdf));
        EXPECT_TRUE(texto.contains(c.esperado)) << c.modelo.toStdString() << texto.toStdString();
        EXPECT_TRUE(texto.contains(FormataChaveAcesso(doc.procNFe.chNFe))) << c.modelo.toStdString();
        // Template names use backslashes, which are path separators only on Windows. Turning them
        // into slashes lets baseName find the file part everywhere: "Fast\DANFePaisagem.fr3" gives
        // "DANFePaisagem.png".
        const QString png =
            PastaImagens() + QStringLiteral("/") +
            QFileInfo(QString(c.modelo).replace(QLatin1Char('\\'), QLatin1Char('/'))).baseName() +
            QStringLiteral(".png");
        ASSERT_TRUE(PaginaPng(pdf, 1, png));
        EXPECT_TRUE(CodigosLidos(png).contains(QStringLiteral("CODE-128:") + doc.procNFe.chNFe))
            << c.modelo.toStdString();
        // The PDF is named after the key, not the template, so a file left behind could satisfy
        // the existence check of the next case.
        QFile::remove(pdf);
    }
}

// Text extraction alone cannot tell whether the stub is turned, so the test measures the box of
// one of its words on the page.
TEST_F(Impressao, TheLandscapeStubRunsTurnedAlongTheLeftEdgeOfTheFirstSheet)
{
    danfe.FastFile = QStringLiteral("Fast\\DANFePaisagem.fr3");
    // Sixty items force a second sheet, which is needed to show that the stub is not repeated
    // there.
    const TNFe doc = NFeAutorizada(60);
    const QString pdf = Pdf(doc);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ASSERT_GE(PaginasPdf(pdf), 2);
    // the word boxes of the first sheet (points, from the top left)
    QProcess caixas;
    // With -bbox, pdftotext writes one element per word with its coordinates; -f 1 -l 1 limits it
    // to the first page and "-" sends the result to standard output.
    caixas.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), pdf, QStringLiteral("-")});
    // Also false when the tool cannot be started, so a machine without pdftotext stops here and
    // not at a confusing missing match.
    ASSERT_TRUE(caixas.waitForFinished(60000));
    const QString html = QString::fromUtf8(caixas.readAllStandardOutput());
    // Groups 1 to 4 are xMin, yMin, xMax and yMax, in points with y growing downwards. Width is
    // therefore group 3 minus group 1, and height group 4 minus group 2.
    const QRegularExpression palavra(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">RECEBEMOS</word>)re"));
    const QRegularExpressionMatch m = palavra.match(html);
    ASSERT_TRUE(m.hasMatch()) << pdf.toStdString() << "\n" << html.toStdString();
    const double largura = m.captured(3).toDouble() - m.captured(1).toDouble();
    const double altura = m.captured(4).toDouble() - m.captured(2).toDouble();
    EXPECT_GT(altura, 2 * largura);                           // turned: the word runs up the page
    // Millimetres become points by / 25.4 * 72, so the right side of the word must lie within 26
    // mm, about 73.7 points, of the left edge.
    EXPECT_LT(m.captured(3).toDouble(), 26 / 25.4 * 72);      // in the strip of the left edge
    // A landscape A4 sheet is 210 mm high, about 595 points, so the top of the word must be below
    // the middle, at about 297.6 points.
    EXPECT_GT(m.captured(2).toDouble(), 210 / 25.4 * 72 / 2); // read from the bottom up: it starts low
    const QString primeira = Compacta(TextoPdf(pdf, 1));
    EXPECT_TRUE(primeira.contains(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")));
    EXPECT_FALSE(Compacta(TextoPdf(pdf, 2)).contains(QStringLiteral("RECEBEMOS DE")));
    ASSERT_TRUE(PaginaPng(pdf, 1, PastaImagens() + QStringLiteral("/danfe-paisagem-canhoto.png"), 110));
    QFile::remove(pdf);
}

// The mark depends on two inputs: the status in the protocol and the environment in the note's
// identification. Each row lists texts that must appear and texts that must not, so a mark printed
// for the wrong state fails as well.
TEST_F(Impressao, MarkersOfCancelledHomologationAndDeniedDocuments)
{
    struct Caso
    {
        int cStat;
        bool homologacao;
        QStringList presentes;
        QStringList ausentes;
    };
    // The last row is the plain authorised note in production: it must carry the authorisation
    // heading and none of the three marks.
    const Caso casos[] = {
        {101,
         false,
         {QStringLiteral("NFE CANCELADA"), QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO")},
         {QStringLiteral("SEM VALOR FISCAL")}},
        {151, false, {QStringLiteral("NFE CANCELADA")}, {}},
        {155, false, {QStringLiteral("NFE CANCELADA")}, {}},
        {100, true, {QStringLiteral("SEM VALOR FISCAL")}, {QStringLiteral("NFE CANCELADA")}},
        {110,
         false,
         {QStringLiteral("NFe DENEGADA pelo Fisco"), QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO")},
         {QStringLiteral("NFE CANCELADA")}},
        {100,
         false,
         {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")},
         {QStringLiteral("NFE CANCELADA"), QStringLiteral("SEM VALOR FISCAL"), QStringLiteral("DENEGADA")}},
    };
    for (const Caso &c : casos) {
        TNFe doc = NFeAutorizada();
        // The key is not rebuilt, because neither the status nor the environment is part of an
        // access key. The passes can therefore share one file name, and the text is read before
        // the next pass writes.
        doc.procNFe.cStat = c.cStat;
        if (c.homologacao)
            doc.Ide.tpAmb = TfscTipoAmbiente::taHomologacao;
        const QString texto = Compacta(TextoPdf(Pdf(doc)));
        for (const QString &t : c.presentes)
            EXPECT_TRUE(texto.contains(t)) << c.cStat << " " << t.toStdString();
        for (const QString &t : c.ausentes)
            EXPECT_FALSE(texto.contains(t)) << c.cStat << " " << t.toStdString();
    }
}

// The note itself stays authorised, so the mark can only come from the component's flag, which
// must be off again once the call returns.
TEST_F(Impressao, CancelledFlagOfTheComponentPrintsTheMarkOnlyWhileItPrints)
{
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.Add().NFe().Assign(NFeAutorizada());
    danfe.ImprimirDANFECancelado(nullptr);
    EXPECT_FALSE(danfe.Cancelada);
    ASSERT_EQ(impressos.size(), 1u);
    // Empty printer name, one copy, one page: no printer was chosen in this test.
    EXPECT_EQ(impressos.front(), QStringLiteral("|1|1"));
    // This call goes to the printer callback and not to a PDF, so the mark is looked up in the
    // report data, which is still there after printing.
    EXPECT_TRUE(danfe.Dados()
                    .DataSet(QStringLiteral("Parametros"))
                    .Get(QStringLiteral("Mensagem0"))
                    .toString()
                    .contains(QStringLiteral("NFE CANCELADA")));
}

// In FS-DA contingency the sheet carries two bar codes: the usual access key and a second key of
// 36 digits with data of the note.
TEST_F(Impressao, ContingencyFsdaShowsThe36DigitKey)
{
    TNFe doc = NFeAutorizada();
    doc.Ide.tpEmis = TfscTipoEmissao::teFSDA;
    doc.Ide.dhCont = TDateTime::fromDateTime(QDate(2024, 5, 10), QTime(9, 0));
    doc.Ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ");
    // The emission type is one of the digits of the access key, so the key has to be rebuilt after
    // tpEmis changes and before anything is printed or compared.
    RefazChave(doc);
    const QString chaveContingencia = TFscNFe::GerarChaveContingencia(doc);
    ASSERT_EQ(chaveContingencia.size(), 36);
    const QString pdf = Pdf(doc);
    const QString texto = Compacta(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DA NF-E")));
    EXPECT_TRUE(texto.contains(FormataChaveAcesso(chaveContingencia))) << texto.toStdString();
    const QString png = PastaImagens() + QStringLiteral("/danfe-fsda.png");
    ASSERT_TRUE(PaginaPng(pdf, 1, png));
    const QStringList codigos = CodigosLidos(png);
    EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + chaveContingencia))
        << codigos.join(u' ').toStdString();
    EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + doc.procNFe.chNFe));
}

TEST_F(Impressao, NfceQrCodeReadsBackAsTheDocumentsQrCodeWithItsConsumerLine)
{
    danfe.FastFile = QStringLiteral("DANFeNFCe.fr3");
    const TNFe doc = NFCeAutorizada();
    const QString pdf = Pdf(doc);
    const QString texto = Compacta(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 CONSUMIDOR DE TESTE")))
        << texto.toStdString();
    const QString png = PastaImagens() + QStringLiteral("/danfe-nfce.png");
    ASSERT_TRUE(PaginaPng(pdf, 1, png));
    // The decoded content must equal the document's own QR text from beginning to end; a shortened
    // or re-encoded address would not match.
    EXPECT_TRUE(CodigosLidos(png).contains(QStringLiteral("QR-Code:") + doc.infNFeSupl.qrCode))
        << CodigosLidos(png).join(u' ').toStdString();
}

// Covers both outputs: first the whole list to a named printer, then one document of that list to
// the preview.
TEST_F(Impressao, PrintingGoesToTheNamedPrinterWithItsCopiesAndThePreviewWhenAsked)
{
    nfe.NotasFiscais.Clear();
    for (int i = 0; i < 3; ++i) {
        TNFe doc = NFeAutorizada();
        // The number is part of the access key, so each note gets its own number and then a
        // rebuilt key.
        doc.Ide.nNF = 200 + i;
        RefazChave(doc);
        nfe.NotasFiscais.Add().NFe().Assign(doc);
    }
    danfe.Impressora = QStringLiteral("Balcao");
    danfe.setNumCopias(2);
    danfe.ImprimirDANFE(nullptr);
    // One report with the three documents, in list order.
    ASSERT_EQ(impressos.size(), 1u);
    // Two copies of three pages, one for each note. Copies are passed to the printer callback as a
    // number and are not multiplied into the page count.
    EXPECT_EQ(impressos.front(), QStringLiteral("Balcao|2|3"));

    std::vector<QString> vistos;
    // Starts from the callbacks already installed so that the recording printer stays active; the
    // last check of the test depends on it.
    TSaidaDANFE saida = SaidaDANFE();
    // Captures the local list by reference, so it may be called only while this test body runs;
    // TearDown removes it afterwards.
    saida.visualizar = [&](const tavil::platform::report::PreparedReport &p, const QString &titulo) {
        vistos.push_back(titulo + QStringLiteral("|") + QString::number(p.pageCount()));
    };
    DefineSaidaDANFE(saida);
    danfe.MostraPreview = true;
    // A given document limits the report to itself: the list holds three notes, yet the preview
    // must have one page.
    danfe.ImprimirDANFE(&nfe.NotasFiscais.Items(1).NFe());
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos.front(), QStringLiteral("DANFE-") +
                                  SoDigitos(nfe.NotasFiscais.Items(1).NFe().infNFe.ID) +
                                  QStringLiteral("|1")); // the document's own name
    // Still the single entry from the first print, so the preview did not go to the printer as
    // well.
    EXPECT_EQ(impressos.size(), 1u);
}

TEST_F(Impressao, EachDocumentOfTheListGetsItsOwnPdf)
{
    nfe.NotasFiscais.Clear();
    QStringList chaves;
    for (int i = 0; i < 3; ++i) {
        TNFe doc = NFeAutorizada(i + 1);
        // File names come from the keys and the keys include the number, so without distinct
        // numbers the three PDFs would overwrite one another.
        doc.Ide.nNF = 300 + i;
        RefazChave(doc);
        chaves << doc.procNFe.chNFe;
        nfe.NotasFiscais.Add().NFe().Assign(doc);
    }
    danfe.ImprimirDANFEPDF(nullptr);
    for (const QString &chave : chaves) {
        const QString pdf = pasta.filePath(chave + QStringLiteral("-nfe.pdf"));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(PaginasPdf(pdf), 1);
        const QString texto = Compacta(TextoPdf(pdf));
        EXPECT_TRUE(texto.contains(FormataChaveAcesso(chave)));
        // Each PDF must hold its own key and neither of the other two; this catches a list that
        // was printed as one report into every file.
        for (const QString &outra : chaves) {
            if (outra != chave) {
                EXPECT_FALSE(texto.contains(FormataChaveAcesso(outra)));
            }
        }
    }
    // An empty list writes nothing, even with a document given.
    const TNFe solto = NFeAutorizada();
    nfe.NotasFiscais.Clear();
    // Counts the files before and after, because no particular name can be expected from a call
    // that should write nothing.
    const int antes = int(QDir(pasta.path()).entryList(QDir::Files).size());
    danfe.ImprimirDANFEPDF(&solto);
    EXPECT_EQ(int(QDir(pasta.path()).entryList(QDir::Files).size()), antes);
}

// The folder choices live in the NF-e component's configuration, while UsaSeparadorPathPDF decides
// whether the DANFE component follows them.
TEST_F(Impressao, PdfGoesIntoTheSubFoldersTheComponentFilesItsDocumentsIn)
{
    // By the issuer's CNPJ, the month of emission and the model literal, as the component files its XML.
    nfe.Config().Arquivos.SepararPorCNPJ = true;
    nfe.Config().Arquivos.SepararPorMes = true;
    nfe.Config().Arquivos.AdicionarLiteral = true;
    nfe.Configuracoes.Arquivos.EmissaoPathNFe = true;
    danfe.UsaSeparadorPathPDF = true;
    const TNFe doc = NFeAutorizada(3);
    const QString pdf = Pdf(doc);
    // The layout is <CNPJ digits>/<yyyyMM>/NFe/<key>-nfe.pdf below the given folder. The month
    // comes from the note's emission date, so a folder named after today's month fails.
    const QString esperado =
        QDir(pasta.path())
            .filePath(SoDigitos(doc.Emit.CNPJCPF) + QLatin1Char('/') +
                      doc.Ide.dEmi.date().toString(QStringLiteral("yyyyMM")) + QStringLiteral("/NFe/") +
                      doc.procNFe.chNFe + QStringLiteral("-nfe.pdf"));
    EXPECT_EQ(QFileInfo(pdf).absoluteFilePath(), QFileInfo(esperado).absoluteFilePath());
    ASSERT_TRUE(QFileInfo::exists(esperado));
    EXPECT_TRUE(Compacta(TextoPdf(esperado)).contains(FormataChaveAcesso(doc.procNFe.chNFe)));

    // Without the separator the PDF stays in the folder given.
    danfe.UsaSeparadorPathPDF = false;
    // Same document and same folder settings: only the switch has changed, and the file must now
    // lie directly in the base folder.
    EXPECT_EQ(QFileInfo(Pdf(doc)).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
}

// Each refusal must be an exception with its exact message, raised before anything reaches the
// printer. The order of the steps matters, because each one leaves the component in the state the
// next one starts from.
TEST_F(Impressao, TemplateNamesAndMissingLinksAreRefused)
{
    struct Caso
    {
        QString modelo;
        QString mensagem;
    };
    // A name of blanks only is refused like an empty one; an unknown template gets a different
    // message that quotes the name as given.
    const Caso casos[] = {
        {QString(), QStringLiteral("Caminho do arquivo de impressão do DANFE não assinalado.")},
        {QStringLiteral("  "), QStringLiteral("Caminho do arquivo de impressão do DANFE não assinalado.")},
        {QStringLiteral("Fast\\Outro.fr3"),
         QStringLiteral("Caminho do arquivo de impressão do DANFE \"Fast\\Outro.fr3\" inválido.")},
    };
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.Add().NFe().Assign(NFeAutorizada());
    for (const Caso &c : casos) {
        danfe.FastFile = c.modelo;
        try {
            danfe.ImprimirDANFE(nullptr);
            // Reached only if no exception was thrown. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.modelo.toStdString();
        } catch (const EFscNFeDANFEFR &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.mensagem);
        }
    }
    EXPECT_TRUE(impressos.empty());
    danfe.FastFileEvento = QString();
    EXPECT_THROW(danfe.ImprimirEVENTO(nullptr), EFscNFeDANFEFR);
    // A valid template goes back in first, so that the missing link is the only thing left to
    // refuse.
    danfe.FastFile = QStringLiteral("DANFeRetrato.fr3");
    danfe.setFscNFe(nullptr);
    try {
        danfe.ImprimirDANFE(nullptr);
        ADD_FAILURE();
    } catch (const EFscNFeDANFEFR &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Propriedade FscNFe não assinalada."));
    }
    try {
        // The link is still missing here, yet the answer must be that this printout is not
        // implemented. It is also caught as a different exception type from the refusals above.
        danfe.ImprimirDANFEResumidoPDF(nullptr);
        ADD_FAILURE();
    } catch (const EFscNFeException &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("ImprimirDANFEResumidoPDF não implementado em: TFscNFeDANFEFR"));
    }
}

namespace {

// Adds a registered event to the component's event list and returns a reference to that entry, so
// the caller fills in what is specific to the type, such as the correction text or the
// justification. The document must already have its final key, since the event copies it into two
// fields.
TInfEventoCollectionItem &NovoEvento(TFscNFe &nfe, const TNFe &doc, TfscTpEvento tipo, int seq)
{
    TInfEventoCollectionItem &e = nfe.EventoNFe.New();
    e.InfEvento.chNFe = doc.procNFe.chNFe;
    e.InfEvento.CNPJ = doc.Emit.CNPJCPF;
    e.InfEvento.tpAmb = TfscTipoAmbiente::taProducao;
    e.InfEvento.tpEvento = tipo;
    e.InfEvento.nSeqEvento = seq;
    e.InfEvento.versaoEvento = QStringLiteral("1.00");
    e.InfEvento.dhEvento = TDateTime::fromDateTime(QDate(2024, 5, 11), QTime(8, 15, 0));
    // The id is "ID", the type code, the 44-digit key and the sequence padded to two digits: a
    // first correction letter gives "ID110110<key>01". TipoEvento() takes no argument, so tpEvento
    // has to be set before this line.
    e.InfEvento.id = QStringLiteral("ID") + e.InfEvento.TipoEvento() + doc.procNFe.chNFe +
                     QStringLiteral("%1").arg(seq, 2, 10, QLatin1Char('0'));
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    e.RetInfEvento.nProt = QStringLiteral("135240000099999");
    e.RetInfEvento.dhRegEvento = TDateTime::fromDateTime(QDate(2024, 5, 11), QTime(8, 15, 30));
    return e;
}

} // namespace

// Both events go into one PDF, one sheet each in list order, and each sheet must show only its own
// kind of content.
TEST_F(Impressao, CorrectionLetterAndCancellationEventsEachOnTheirSheet)
{
    const TNFe doc = NFeAutorizada();
    nfe.NotasFiscais.Clear();
    nfe.NotasFiscais.Add().NFe().Assign(doc);
    TInfEventoCollectionItem &cce = NovoEvento(nfe, doc, TfscTpEvento::teCCe, 1);
    // The bar separates lines of the correction. It must not be printed: the check below expects
    // "12 kg Peso líquido" with no bar between them.
    cce.InfEvento.detEvento.xCorrecao = QStringLiteral("Peso bruto correto: 12 kg|Peso líquido: 10 kg");
    cce.InfEvento.detEvento.setxCondUso(QString());
    TInfEventoCollectionItem &can = NovoEvento(nfe, doc, TfscTpEvento::teCancelamento, 1);
    can.InfEvento.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
    danfe.FastFileEvento = QStringLiteral("Fast\\Evento.fr3");
    danfe.ImprimirEVENTOPDF(nullptr);
    const QString pdf = danfe.ArquivoPDF();
    // One file holds both events and takes its name from the first: its id without the "ID"
    // prefix.
    EXPECT_EQ(QFileInfo(pdf).fileName(),
              QStringLiteral("110110") + doc.procNFe.chNFe + QStringLiteral("01-procEventoNFe.pdf"));
    ASSERT_EQ(PaginasPdf(pdf), 2);
    const QString carta = Compacta(TextoPdf(pdf, 1));
    EXPECT_TRUE(carta.contains(QStringLiteral("Carta de Correção Eletrônica")));
    EXPECT_TRUE(carta.contains(QStringLiteral("Peso bruto correto: 12 kg Peso líquido: 10 kg")));
    EXPECT_TRUE(carta.contains(QStringLiteral("III - a data de emissão ou de saída.")));
    EXPECT_TRUE(carta.contains(FormataChaveAcesso(doc.procNFe.chNFe)));
    EXPECT_TRUE(carta.contains(QStringLiteral("135240000099999")));
    EXPECT_TRUE(carta.contains(QStringLiteral("11.222.333/0001-81")));
    const QString cancelamento = Compacta(TextoPdf(pdf, 2));
    EXPECT_TRUE(cancelamento.contains(QStringLiteral("Cliente desistiu da compra")));
    EXPECT_TRUE(cancelamento.contains(QStringLiteral("JUSTIFICATIVA")));
    EXPECT_FALSE(cancelamento.contains(QStringLiteral("Carta de Correção Eletrônica")));
    const QString png = PastaImagens() + QStringLiteral("/evento-cce.png");
    ASSERT_TRUE(PaginaPng(pdf, 1, png));
    EXPECT_TRUE(CodigosLidos(png).contains(QStringLiteral("CODE-128:") + doc.procNFe.chNFe));
}

// Prints a voiding result from a hand-filled structure. No note is loaded, since the printout
// needs only what the structure holds.
TEST_F(Impressao, VoidingPrintout)
{
    TRetInutNFe r;
    r.Id = QStringLiteral("ID35241122233300018155001000000010000000015");
    r.versao = QStringLiteral("4.00");
    r.tpAmb = TfscTipoAmbiente::taHomologacao;
    r.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    r.cStat = 102;
    r.xMotivo = QStringLiteral("Inutilização de número homologado");
    r.xJust = QStringLiteral("Numeração pulada por falha do sistema");
    r.cUF = 35;
    r.ano = 24;
    r.CNPJ = QStringLiteral("11222333000181");
    r.Modelo = 55;
    r.Serie = 1;
    // First and last number are equal, so the voided range is a single number.
    r.nNFIni = r.nNFFin = 10;
    r.dhRecbto = TDateTime::fromDateTime(QDate(2024, 5, 12), QTime(16, 0, 1));
    r.nProt = QStringLiteral("135240000077777");
    // The component is given the address of a local variable, so the pointer must be cleared
    // before this function returns.
    danfe.Inutilizacao = &r;
    danfe.FastFileInutilizacao = QStringLiteral("Fast\\Inutilizacao.fr3");
    danfe.ImprimirINUTILIZACAOPDF(nullptr);
    const QString pdf = danfe.ArquivoPDF();
    // The name is the Id without its "ID" prefix, followed by the suffix for voidings.
    EXPECT_EQ(QFileInfo(pdf).fileName(),
              QStringLiteral("35241122233300018155001000000010000000015-procInutNFe.pdf"));
    const QString texto = Compacta(TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e")));
    EXPECT_TRUE(texto.contains(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(texto.contains(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Numeração pulada por falha do sistema")));
    EXPECT_TRUE(texto.contains(QStringLiteral("135240000077777")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12/05/2024 16:00:01")));
    // Removes the pointer to the local result and at the same time sets up the refusal checked
    // next.
    danfe.Inutilizacao = nullptr;
    try {
        danfe.ImprimirINUTILIZACAO(nullptr);
        ADD_FAILURE();
    } catch (const EFscNFeDANFEFR &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("INUTILIZAÇÃO não foi assinalada."));
    }
}

namespace {

// A voiding result of number 10, series 1, in homologation.
TRetInutNFe InutilizacaoHomologada()
{
    // Leaves out protocol, justification, state and year, so it suits tests that look at titles
    // and page counts but not at those texts.
    TRetInutNFe r;
    r.Id = QStringLiteral("ID35241122233300018155001000000010000000015");
    r.tpAmb = TfscTipoAmbiente::taHomologacao;
    r.cStat = 102;
    r.CNPJ = QStringLiteral("11222333000181");
    r.Modelo = 55;
    r.Serie = 1;
    r.nNFIni = r.nNFFin = 10;
    return r;
}

// A field of the PDF's document information as pdfinfo reads it ("Title", "Author", "Creator"...).
QString InformacaoPdf(const QString &pdf, const QString &campo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    // A missing or stuck tool gives an empty text, which then fails the caller's comparison.
    if (!p.waitForFinished(30000))
        return {};
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // pdfinfo prints lines such as "Title:   Nota Fiscal". For "Title", of 5 letters, mid(6) drops
    // the name and the colon, and trimmed() drops the padding. An absent field ends in the same
    // empty text as a failed run.
    for (const QString &linha : linhas)
        if (linha.startsWith(campo + QLatin1Char(':')))
            return linha.mid(campo.size() + 1).trimmed();
    return {};
}

} // namespace

// Every PDF says what it holds (the DANFE, the events, the voiding) and is signed by the system that
// produced it.
TEST_F(Impressao, PdfDocumentInformationNamesItsKindAndTheSystem)
{
    danfe.Sistema = QStringLiteral("Loja Modelo - Retaguarda");
    const TNFe doc = NFeAutorizada();
    const QString pdfDanfe = Pdf(doc);
    TInfEventoCollectionItem &cce = NovoEvento(nfe, doc, TfscTpEvento::teCCe, 1);
    cce.InfEvento.detEvento.xCorrecao = QStringLiteral("Peso bruto correto: 12 kg");
    danfe.FastFileEvento = QStringLiteral("Fast\\Evento.fr3");
    danfe.ImprimirEVENTOPDF(nullptr);
    // ArquivoPDF holds only the path of the last file written, so each path is saved before the
    // next print replaces it.
    const QString pdfEvento = danfe.ArquivoPDF();
    TRetInutNFe r = InutilizacaoHomologada();
    danfe.Inutilizacao = &r;
    danfe.FastFileInutilizacao = QStringLiteral("Fast\\Inutilizacao.fr3");
    danfe.ImprimirINUTILIZACAOPDF(nullptr);
    danfe.Inutilizacao = nullptr;
    const QString pdfInutilizacao = danfe.ArquivoPDF();
    const std::pair<QString, QString> casos[] = {
        {pdfDanfe, QStringLiteral("Nota Fiscal Eletrônica")},
        {pdfEvento, QStringLiteral("Eventos Nota Fiscal Eletrônica")},
        {pdfInutilizacao, QStringLiteral("Inutilização de Numeração")},
    };
    // The title differs for each kind of printout, while the creator must be the same system name
    // in all three.
    for (const auto &[pdf, titulo] : casos) {
        SCOPED_TRACE(pdf.toStdString());
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(InformacaoPdf(pdf, QStringLiteral("Title")), titulo);
        EXPECT_EQ(InformacaoPdf(pdf, QStringLiteral("Creator")), danfe.Sistema);
    }
}

// The prepared printouts of the component: the pages of the NF-e component's documents, of its events and
// of the voiding result, prepared on request; none while the template is empty or nothing was prepared.
TEST_F(Impressao, PreparedReportsOfTheDanfeTheEventsAndTheVoiding)
{
    // A new component, not linked to any NF-e component, shows the default values and must answer
    // each request for pages with null and no exception.
    TFscNFeDANFEFR nova;
    EXPECT_EQ(nova.BorderIcon, biSystemMenu | biMinimize | biMaximize);
    EXPECT_EQ(nova.EspessuraBorda, 1);
    EXPECT_TRUE(nova.MarcaDaguaMSG.isEmpty());
    EXPECT_EQ(nova.PreparedReport(), nullptr);
    EXPECT_EQ(nova.PreparedReportEvento(), nullptr);
    EXPECT_EQ(nova.PreparedReportInutilizacao(), nullptr);

    nfe.NotasFiscais.Clear();
    // Linked and with a template, but the list is empty: null again, which the caller has to check
    // for.
    EXPECT_EQ(danfe.PreparedReport(), nullptr); // no document to prepare
    const TNFe doc = NFeAutorizada();
    nfe.NotasFiscais.Add().NFe().Assign(doc);
    // The pages stay with the component: the test only reads them and does not delete them, and
    // does so before asking for another preparation.
    const tavil::platform::report::PreparedReport *paginas = danfe.PreparedReport();
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->pageCount(), 1);

    danfe.FastFileEvento = QStringLiteral("  ");
    // A template name of blanks gives null here, whereas the printing calls tested above throw for
    // it.
    EXPECT_EQ(danfe.PreparedReportEvento(), nullptr);
    danfe.FastFileEvento = QStringLiteral("Fast\\Evento.fr3");
    NovoEvento(nfe, doc, TfscTpEvento::teCCe, 1).InfEvento.detEvento.xCorrecao =
        QStringLiteral("Peso bruto correto: 12 kg");
    ASSERT_NE(danfe.PreparedReportEvento(), nullptr);
    EXPECT_GE(danfe.PreparedReportEvento()->pageCount(), 1);

    danfe.FastFileInutilizacao = QStringLiteral("Fast\\Inutilizacao.fr3");
    TRetInutNFe r = InutilizacaoHomologada();
    danfe.Inutilizacao = &r;
    ASSERT_NE(danfe.PreparedReportInutilizacao(), nullptr);
    EXPECT_EQ(danfe.PreparedReportInutilizacao()->pageCount(), 1);
    // The component outlives this local result, so the pointer is cleared before the result goes
    // away.
    danfe.Inutilizacao = nullptr;
}
