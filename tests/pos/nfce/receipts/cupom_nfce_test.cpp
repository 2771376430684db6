/*
 * Prints the sale prepared by Ambiente through TfrmNFCeDanfe and checks the result at several
 * depths: the output calls recorded in Ambiente's lists, the text and width of the PDF, and the QR
 * code decoded from an image of its first page. Tests on the Cupom fixture set station keys and
 * parameters, record the sale and then print, and those that loop over cases build a new Ambiente
 * for each case. The plain tests cover item text, consultation addresses, issuer variables and
 * station defaults without a printer queue.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "cupom_apoio.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "pos/station/emitente.h"
#include "standins/cups_server.h"
#include "support/test_database.h"

using namespace tavil::pos;
using namespace tavil::testes::cupom;
using tavil::test::CupsTestServer;
namespace danfe = tavil::testes::danfe;

namespace {

// The station's printer queues: a private scheduler with the receipt printer's queue.
class Cupom : public TesteComFila
{
protected:
    // Prints the sale's NFC-e with the station file as it stands; the refusal's text, empty when printed.
    QString Imprime(bool bShow = false, bool bPDF = false,
                    std::function<bool(const QString &)> semImpressora = {})
    {
        // Built anew on each call, so a test can change the station file between two prints and
        // see the effect.
        TImpressao impressao = TImpressao::DaEstacao(nullptr);
        TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
        // With no handler, a missing printer ends in ErroImpressao; with one, the handler is asked
        // first.
        form.OferecePdfSemImpressora = std::move(semImpressora);
        try {
            form.ImprimeNFCe(kVenda, bShow, bPDF);
        } catch (const ErroImpressao &e) {
            // A refusal becomes the returned text; other exceptions go through and fail the test.
            // An empty result also covers a viewer offer that was declined, so tests look at
            // `impressos` and `vistos` as well.
            return e.texto();
        }
        return {};
    }
};

// The page's width in millimetres as pdfinfo gives it.
double LarguraPdfMm(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x")).match(saida);
    // pdfinfo gives points, 72 to the inch: 226.77 * 25.4 / 72 is 80 mm. When pdfinfo is missing
    // or can't read the file there is no match, and the 0 returned fails every width comparison
    // made here.
    return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72 : 0;
}

} // namespace

// The left part wraps at 57 characters and the right part is aligned to the end of the line:
// beside the rest of the left part if both fit, otherwise on a line of its own.
TEST(TextoItemCupom, LinhasDe57Caracteres)
{
    struct Caso
    {
        int esquerda, direita;
        QStringList linhas; // "L" stands for the left part's characters, "R" for the right's, "_" a blank
    };
    // Draws an expected line: linha(3, 24, 30) is 3 L, 24 blanks and 30 R, 57 characters in all.
    auto linha = [](int l, int brancos, int r) {
        return QString(l, QLatin1Char('L')) + QString(brancos, QLatin1Char('_')) +
               QString(r, QLatin1Char('R'));
    };
    // Traced: 30 + 24 leaves 3 blanks on one line. 60 fills a line and leaves 3, which share the
    // next with the 30. 110 leaves 53, and 53 + 30 is over 57, so the rest is padded with 4 blanks
    // and the right part follows after 27. Exactly 57 with nothing on the right gives no second
    // line.
    const Caso casos[] = {
        {30, 24, {linha(30, 3, 24)}},
        {60, 30, {linha(57, 0, 0), linha(3, 24, 30)}},
        {110, 30, {linha(57, 0, 0), linha(53, 4, 0), linha(0, 27, 30)}},
        {57, 0, {linha(57, 0, 0)}},
        {40, 30, {linha(40, 17, 0), linha(0, 27, 30)}},
    };
    for (const Caso &c : casos) {
        QString t = TextoItem(QString(c.esquerda, QLatin1Char('L')), QString(c.direita, QLatin1Char('R')));
        // Underscores make the blanks countable in a failure message, trailing ones included.
        t.replace(QLatin1Char(' '), QLatin1Char('_'));
        EXPECT_EQ(t.split(QLatin1Char('\n')), c.linhas) << c.esquerda << "+" << c.direita;
    }
}

TEST(UrlConsultaNFCe, TabelaDosEstados)
{
    struct Caso
    {
        const char *uf;
        bool homologacao;
        const char *url;
    };
    const Caso casos[] = {
        {"SP", false, "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaPublica.aspx"},
        {"SP", true,
         "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaPublica.aspx"},
        {"BA", true, "http://hinternet.sefaz.ba.gov.br/servicos/nfce/default.aspx"},
        {"RS", true, "www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx"},
        {"PR", false, "http://www.fazenda.pr.gov.br"},
        {"CE", false, ""},
        {"CE", true, "www.sefaz.ce.gov.br/pages/consultaNota.jsf"},
        {"MG", false, ""},
        {"MG", true, ""},
        {"TO", false, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(UrlConsultaTabela(QString::fromLatin1(c.uf), c.homologacao), QString::fromLatin1(c.url))
            << c.uf << c.homologacao;
}

// The document's own urlChave is a fallback: it is used for MG, which has no entry, and passed
// over for SP, although the field still holds the MG address by then.
TEST(UrlConsultaNFCe, SemEnderecoNaTabelaImprimeOUrlChaveDoDocumento)
{
    tavil::fiscal::TNFe nfe;
    nfe.Emit.EnderEmit.UF = QStringLiteral("MG");
    nfe.infNFeSupl.urlChave = QStringLiteral("https://portalsped.fazenda.mg.gov.br/portalnfce");
    EXPECT_EQ(UrlConsulta(nfe), nfe.infNFeSupl.urlChave);
    nfe.Emit.EnderEmit.UF = QStringLiteral("SP");
    // The ending is shared by both SP addresses in the table, so the check does not depend on the
    // environment.
    EXPECT_TRUE(UrlConsulta(nfe).endsWith(QStringLiteral("/ConsultaPublica.aspx")));
}

// The full path of an authorised note: one copy to the queue, a PDF of the roll's width, the texts
// in their order and a readable QR code.
TEST_F(Cupom, AutorizadaEm80mmCompletaNoPdf)
{
    amb->Parametro(QStringLiteral("NFCE_IMPRIME_ITENS"), QStringLiteral("S"));
    amb->Venda(QStringLiteral("100"));
    ASSERT_EQ(Imprime(), QString());
    // Queue, copies, pages and first page, as the recording callback joins them.
    EXPECT_EQ(amb->impressos, QStringList{kFila + QStringLiteral("|1|1|Page1")});
    const QString pdf = amb->Pdf();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_NEAR(LarguraPdfMm(pdf), 80.0, 0.5);
    const QString texto = danfe::Compacta(danfe::TextoPdf(pdf));
    const QStringList ordem = {QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"),
                               QStringLiteral("Código Descrição"),
                               QStringLiteral("Qtd. Und. Vlr.Unit. Desc. Vlr.Total"),
                               QStringLiteral("Qtd. Total de Itens"),
                               QStringLiteral("Valor Total R$"),
                               QStringLiteral("FORMA PAGAMENTO"),
                               QStringLiteral("Consulte pela Chave de Acesso em:"),
                               QStringLiteral("CONSUMIDOR"),
                               QStringLiteral("NFC-e nº: 000.000.123 - Série: 1"),
                               QStringLiteral("Protocolo autorização: 135240000012345"),
                               QStringLiteral("Trib Aprox R$"),
                               QStringLiteral("Fonte: IBPT A1B2C3"),
                               QStringLiteral("Emitido por TavilPro - Morvane")};
    // Each search starts where the previous text was found, so a text printed too early counts as
    // missing. After a miss `de` stays where it was, and the remaining texts are still checked
    // from the last hit.
    qsizetype de = 0;
    for (const QString &t : ordem) {
        const qsizetype em = texto.indexOf(t, de);
        EXPECT_GE(em, 0) << t.toStdString() << "\n" << texto.toStdString();
        if (em >= 0)
            de = em;
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("Via Consumidor")));
    // The image can't be saved into a folder that does not exist.
    QDir().mkpath(danfe::PastaImagens());
    const QString png = danfe::PastaImagens() + QStringLiteral("/nfce_80mm_completa.png");
    ASSERT_TRUE(danfe::PaginaPng(pdf, 1, png));
    // With an empty code the comparison below would be against the bare "QR-Code:" prefix.
    ASSERT_FALSE(amb->qrCode.isEmpty());
    // The whole decoded content must equal the code in the stored file, so a code that is readable
    // but altered fails too.
    EXPECT_TRUE(danfe::CodigosLidos(png).contains(QStringLiteral("QR-Code:") + amb->qrCode))
        << danfe::CodigosLidos(png).join(QLatin1Char('\n')).toStdString();
}

// The issuer's postal code keeps its eight digits, a leading zero included.
TEST_F(Cupom, CepDoEmitenteComOsOitoDigitos)
{
    // As a number the postal code 01310100 is 1310100, seven digits; the receipt's data has to pad
    // it back to eight.
    amb->Venda(QStringLiteral("100"), false, true,
               [](tavil::fiscal::TNFe &n) { n.Emit.EnderEmit.CEP = 1310100; });
    TImpressao impressao = TImpressao::DaEstacao(nullptr);
    // The form is built here instead of through Imprime because its Dados() are read after the
    // run. The last argument of ImprimeNFCe asks for the PDF.
    TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
    ASSERT_NO_THROW(form.ImprimeNFCe(kVenda, false, true));
    EXPECT_EQ(form.Dados().Emitente->Get(QStringLiteral("CEP")).toString(), QStringLiteral("01310100"));
}

// A card payment is told in the additional information with its brand, its authorisation and its value
// in money ("R$ 10,00"); under the Rio Grande do Sul decree without the "Nº".
TEST_F(Cupom, CartaoNasInformacoesComplementaresComOValorEmReais)
{
    struct Caso
    {
        const char *nome;
        void (*ajuste)(tavil::fiscal::TNFe &);
        const char *decreto;
        QString linha;
    };
    // The first "R$:" is the line's label and the second belongs to the formatted value. The 10,00
    // comes from the default payment, whose value the adjustments leave alone. The second case
    // sets both the state to RS and the decree parameter to "S".
    const Caso casos[] = {
        {"cartão",
         [](tavil::fiscal::TNFe &n) {
             n.pag.Items(0).tPag = tavil::fiscal::TfscFormaPagamento::fpCartaoCredito;
             n.pag.Items(0).tBand = tavil::fiscal::TfscBandeiraCartao::bcVisa;
             n.pag.Items(0).tpIntegra = tavil::fiscal::TtpIntegra::tiPagNaoIntegrado;
             n.pag.Items(0).cAut = QStringLiteral("1234");
         },
         "N", QStringLiteral("Band. Visa Nº Aut.: 1234 R$: R$ 10,00")},
        {"decreto do RS",
         [](tavil::fiscal::TNFe &n) {
             n.Emit.EnderEmit.UF = QStringLiteral("RS");
             n.pag.Items(0).tPag = tavil::fiscal::TfscFormaPagamento::fpCartaoCredito;
             n.pag.Items(0).tBand = tavil::fiscal::TfscBandeiraCartao::bcVisa;
             n.pag.Items(0).tpIntegra = tavil::fiscal::TtpIntegra::tiPagNaoIntegrado;
             n.pag.Items(0).cAut = QStringLiteral("1234");
         },
         "S", QStringLiteral("Band. Visa Aut.: 1234 R$: R$ 10,00")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The old Ambiente must be gone before the new one is built. With the assignment alone,
        // the new constructor would install its output and station path first, and the old
        // destructor would then clear them. The other loops over cases do the same.
        amb.reset();
        amb = std::make_unique<Ambiente>();
        // The parameter goes in before the print, and after the new Ambiente, whose constructor
        // empties TB_PARAMETRO.
        amb->Parametro(QStringLiteral("NFCE_DECRETO_56670"), QString::fromLatin1(c.decreto));
        amb->Venda(QStringLiteral("100"), false, true, c.ajuste);
        TImpressao impressao = TImpressao::DaEstacao(nullptr);
        TfrmNFCeDanfe form(nullptr, QStringLiteral("NFCE"), &impressao);
        ASSERT_NO_THROW(form.ImprimeNFCe(kVenda, false, true));
        const QString infCpl = form.Dados().Identificacao->Get(QStringLiteral("InfCpl")).toString();
        // Splitting at the line ends demands a whole line: "Band. Visa Aut.:" can't pass as part
        // of a longer text.
        EXPECT_TRUE(infCpl.split(QStringLiteral("\r\n")).contains(c.linha)) << infCpl.toStdString();
    }
}

// A store with no table of tax figures names no source: the key alone, never an empty "Fonte:".
TEST_F(Cupom, SemFonteDosTributosNaoImprimeFonteVazia)
{
    // Overrides the "IBPT" that the constructor wrote. The key A1B2C3 stays, and the receipt must
    // still show it.
    amb->Parametro(QStringLiteral("FONTE_ALIQUOTAS_IBPT"), QString());
    amb->Venda(QStringLiteral("100"));
    ASSERT_EQ(Imprime(), QString());
    const QString texto = danfe::Compacta(danfe::TextoPdf(amb->Pdf()));
    EXPECT_TRUE(texto.contains(QStringLiteral("Trib Aprox R$"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("A1B2C3"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Fonte:"))) << texto.toStdString();
    amb->Parametro(QStringLiteral("FONTE_ALIQUOTAS_IBPT"), QStringLiteral("IBPT"));
}

// Each case prepares one reason for refusal and expects its exact text, with nothing printed and
// no PDF left behind.
TEST_F(Cupom, RecusasComSeusTextos)
{
    struct Caso
    {
        const char *nome;
        // Takes the Ambiente as an argument because the loop makes a new one for each case; the
        // preparation can't hold on to an earlier one.
        std::function<void(Ambiente &)> prepara;
        QString texto;
    };
    const QString kInvalido = QStringLiteral("Arquivo XML inválido. Não é possível imprimir a NFCe.");
    const Caso casos[] = {
        {"fora da contingência, não autorizada", [](Ambiente &a) { a.Venda(QStringLiteral("110")); },
         QStringLiteral(
             "Em ambiente de emissão normal (fora da contingência), apenas nota fiscal de consumidor "
             "eletrônica processada e autorizada pode ser impressa, verifique.")},
        {"110 em contingência",
         [](Ambiente &a) {
             // In contingency the refusal has another text than outside it, so this status 110
             // case differs from the one above by the open contingency.
             a.EntraContingencia();
             a.Venda(QStringLiteral("110"), true, false);
         },
         QStringLiteral("Nota fiscal não autorizada para impressão.")},
        {"XML ausente",
         [](Ambiente &a) {
             a.Venda(QStringLiteral("100"));
             // The file can be removed only after Venda, which writes it and sets the key in its
             // path. The rows stay, so the sale is found and its XML is not.
             QFile::remove(a.Xml());
         },
         QStringLiteral(
             "Arquivo XML da Nota Fiscal de Consumidor Eletrônica não encontrado. Não é possível imprimir.")},
        {"digest do protocolo diferente",
         [](Ambiente &a) {
             a.Venda(QStringLiteral("100"));
             QFile f(a.Xml());
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             QString xml = QString::fromUtf8(f.readAll());
             f.close();
             // Only the protocol's copy of the digest changes; the signature has its own in
             // DigestValue. The two no longer agree, and the file is refused although the signed
             // part is untouched.
             xml.replace(QRegularExpression(QStringLiteral("<digVal>[^<]*</digVal>")),
                         QStringLiteral("<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>"));
             a.GravaXml(xml);
         },
         kInvalido},
        {"sem impressora",
         [](Ambiente &a) {
             a.Venda(QStringLiteral("100"));
             a.Estacao(QStringLiteral("IMPRESSORA"), QString());
         },
         QStringLiteral(
             "Impressora não configurada.[n]Favor configurar uma impressora para imprimir a NFCe.")},
        {"nome diferente só nas maiúsculas",
         [](Ambiente &a) {
             a.Venda(QStringLiteral("100"));
             // "termica80" must not find the queue "Termica80": the configured name is compared
             // with its capitals.
             a.Estacao(QStringLiteral("IMPRESSORA"), kFila.toLower());
         },
         QStringLiteral(
             "Impressora configurada não foi localizada.[n]Configure uma nova impressora para imprimir a "
             "NFCe.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        amb.reset();
        amb = std::make_unique<Ambiente>();
        c.prepara(*amb);
        // "[n]" is expected as it stands in the text; it is not turned into a line break at this
        // level.
        EXPECT_EQ(Imprime(), c.texto);
        EXPECT_TRUE(amb->impressos.isEmpty());
        // Each case has its own temporary folder, so a PDF found here could not come from an
        // earlier case.
        EXPECT_FALSE(QFile::exists(amb->Pdf()));
    }
}

// In contingency the number of printed copies follows NFCE_2VIACONTINGENCIA: one, or two when it
// is "S". The PDF is saved in both folders either way.
TEST_F(Cupom, ContingenciaUmaViaDoConsumidorEAsDuasCopiasEmPdf)
{
    for (const bool segundaVia : {false, true}) {
        SCOPED_TRACE(segundaVia);
        amb.reset();
        amb = std::make_unique<Ambiente>();
        // Set to 3 so that the counts of 1 and 2 below prove that this key does not decide in
        // contingency.
        amb->Estacao(QStringLiteral("VIASIMPRESSAOCFE"), QStringLiteral("3"));
        amb->Parametro(QStringLiteral("NFCE_2VIACONTINGENCIA"),
                       segundaVia ? QStringLiteral("S") : QStringLiteral("N"));
        amb->EntraContingencia();
        // An empty status and no protocol: the sale has not been answered yet, and this still
        // prints, unlike the 110 among the refusals.
        amb->Venda(QString(), true, false);
        ASSERT_EQ(Imprime(), QString());
        EXPECT_EQ(amb->impressos.size(), segundaVia ? 2 : 1);
        ASSERT_TRUE(QFile::exists(amb->Pdf()));
        ASSERT_TRUE(QFile::exists(amb->Pdf(QStringLiteral("PDF_CONTINGENCIA"))));
        const QString texto = danfe::Compacta(danfe::TextoPdf(amb->Pdf()));
        // The three texts go together: the contingency notice and the pending notice are there,
        // and the protocol line is not.
        EXPECT_TRUE(texto.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Pendente de autorização")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Protocolo autorização")));
        const QString png = danfe::PastaImagens() + QStringLiteral("/nfce_contingencia.png");
        ASSERT_TRUE(danfe::PaginaPng(amb->Pdf(), 1, png));
        EXPECT_TRUE(danfe::CodigosLidos(png).contains(QStringLiteral("QR-Code:") + amb->qrCode));
    }
}

// A note issued offline and authorised later keeps its contingency emission type, but once the
// file has a protocol the receipt shows that in place of the pending notice.
TEST_F(Cupom, ContingenciaReimpressaDepoisDeAutorizadaMostraOProtocolo)
{
    amb->EntraContingencia();
    amb->Venda(QStringLiteral("100"), true, true);
    ASSERT_EQ(Imprime(), QString());
    const QString texto = danfe::Compacta(danfe::TextoPdf(amb->Pdf()));
    EXPECT_TRUE(texto.contains(QStringLiteral("Protocolo autorização: 135240000012345")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Pendente de autorização")));
}

TEST_F(Cupom, PaginasPorRoloELayout)
{
    struct Caso
    {
        const char *mini58, *reduzida, *mini;
        const char *pagina;
        double largura;
    };
    // The 58 mm key picks the pair of pages and the reduced layout the second of the pair: "S" and
    // "S" give Page4 at 58 mm. With MINIIMPRESSORA "N" the sheet is A4, 210 mm wide, on Page1.
    const Caso casos[] = {
        {"N", "N", "S", "Page1", 80}, {"N", "S", "S", "Page2", 80},  {"S", "N", "S", "Page3", 58},
        {"S", "S", "S", "Page4", 58}, {"N", "N", "N", "Page1", 210},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        amb.reset();
        amb = std::make_unique<Ambiente>();
        amb->Estacao(QStringLiteral("MINIIMPRESSORA58MM"), QString::fromLatin1(c.mini58));
        amb->Estacao(QStringLiteral("MINIIMPRESSORA"), QString::fromLatin1(c.mini));
        amb->Parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA"), QString::fromLatin1(c.reduzida));
        amb->Venda(QStringLiteral("100"));
        ASSERT_EQ(Imprime(), QString());
        ASSERT_EQ(amb->impressos.size(), 1);
        // The page name is the last field of the recorded entry.
        EXPECT_TRUE(amb->impressos.front().endsWith(QLatin1String(c.pagina)))
            << amb->impressos.front().toStdString();
        EXPECT_NEAR(LarguraPdfMm(amb->Pdf()), c.largura, 0.5);
        // QByteArray compares the characters; comparing the two pointers would not.
        if (QByteArray(c.mini) == "N") {
            // A4: the 5 mm left margin when MARGEMESQUERDA is 0.
            double esquerda = 1000;
            // Starts from 1000 points, beyond the right edge of an A4 page (about 595), so the
            // first word already lowers it. The result is the left edge of the leftmost word.
            for (const danfe::PalavraPdf &w : danfe::PalavrasPdf(amb->Pdf(), 1))
                esquerda = std::min(esquerda, w.caixa.left());
            // Accepts 4.9 to 6.1 mm, which leaves room for the small gap between the margin and
            // the first letter.
            EXPECT_NEAR(esquerda * 25.4 / 72, 5.5, 0.6);
        }
        // Page1 occurs twice in the table; the "_a4" suffix keeps its second image from
        // overwriting the first.
        const QString png = danfe::PastaImagens() + QStringLiteral("/nfce_") + QString::fromLatin1(c.pagina) +
                            (QByteArray(c.mini) == "N" ? QStringLiteral("_a4") : QString()) +
                            QStringLiteral(".png");
        ASSERT_TRUE(danfe::PaginaPng(amb->Pdf(), 1, png));
        EXPECT_TRUE(danfe::CodigosLidos(png).contains(QStringLiteral("QR-Code:") + amb->qrCode));
    }
}

// The preview stands for one of the copies: of 3, one is shown and 2 are printed.
TEST_F(Cupom, TresViasComVisualizacaoMostraEImprimeDuas)
{
    amb->Estacao(QStringLiteral("VIASIMPRESSAOCFE"), QStringLiteral("3"));
    amb->Venda(QStringLiteral("100"));
    ASSERT_EQ(Imprime(true), QString());
    EXPECT_EQ(amb->vistos.size(), 1);
    EXPECT_EQ(amb->impressos.size(), 2);
}

// A station with no receipt printer (a fresh installation): the preview and the PDF need none; the
// copies a preview also prints do, and are refused with the printer's text.
TEST_F(Cupom, SemImpressoraVisualizaEExportaPdf)
{
    // VIASIMPRESSAOCFE is absent here and counts as 1, so the preview takes the single copy and
    // nothing is left for a printer.
    amb->Estacao(QStringLiteral("IMPRESSORA"), QString());
    amb->Venda(QStringLiteral("100"));
    EXPECT_EQ(Imprime(true), QString());
    EXPECT_EQ(amb->vistos.size(), 1);
    EXPECT_EQ(Imprime(false, true), QString());
    EXPECT_TRUE(QFile::exists(amb->Pdf()));
    EXPECT_TRUE(amb->impressos.isEmpty());
    // With 2 copies, one remains to be printed after the preview. That one needs the printer, so
    // the same call is now refused.
    amb->Estacao(QStringLiteral("VIASIMPRESSAOCFE"), QStringLiteral("2"));
    EXPECT_EQ(Imprime(true),
              QStringLiteral(
                  "Impressora não configurada.[n]Favor configurar uma impressora para imprimir a NFCe."));
    EXPECT_TRUE(amb->impressos.isEmpty());
}

// Printing on a station with no receipt printer offers the NFC-e in the viewer, as the back office does:
// accepted, it is shown and none of its copies printed; declined, nothing is printed nor said again.
TEST_F(Cupom, SemImpressoraAImpressaoOfereceOVisualizador)
{
    amb->Estacao(QStringLiteral("IMPRESSORA"), QString());
    amb->Estacao(QStringLiteral("VIASIMPRESSAOCFE"), QStringLiteral("2"));
    amb->Venda(QStringLiteral("100"));
    const QString motivo =
        QStringLiteral("Impressora não configurada.[n]Favor configurar uma impressora para imprimir a NFCe.");
    QStringList perguntas;
    // The handler accepts, so the result is empty and the refusal's text is what the user was
    // asked with.
    EXPECT_EQ(Imprime(false, false,
                      [&](const QString &m) {
                          perguntas << m;
                          return true;
                      }),
              QString());
    // One question for the whole print, although two copies are configured.
    EXPECT_EQ(perguntas, QStringList{motivo});
    EXPECT_EQ(amb->vistos.size(), 1);
    EXPECT_TRUE(amb->impressos.isEmpty());
    // Declining also returns an empty text: the user has seen the reason in the question and no
    // error follows. The count of previews stays at the 1 from before.
    EXPECT_EQ(Imprime(false, false, [](const QString &) { return false; }), QString());
    EXPECT_EQ(amb->vistos.size(), 1);
    EXPECT_TRUE(amb->impressos.isEmpty());
    amb->Estacao(QStringLiteral("VIASIMPRESSAOCFE"), QStringLiteral("1"));
}

TEST_F(Cupom, UmTrabalhoPorViaNaFilaDaImpressora)
{
    // Takes out the recording callbacks, so that the print goes through CUPS to the private
    // scheduler.
    tavil::fiscal::DefineSaidaDANFE({});
    amb->Estacao(QStringLiteral("VIASIMPRESSAOCFE"), QStringLiteral("2"));
    amb->Venda(QStringLiteral("100"));
    // The scheduler serves the whole suite and may already list jobs, so the test counts the
    // increase.
    const std::size_t antes = Cups().jobs().size();
    ASSERT_EQ(Imprime(), QString());
    std::size_t depois = 0;
    // The jobs may take a moment to be listed. The loop asks up to 100 times, 100 ms apart, about
    // 10 s at most, and stops as soon as both are there.
    for (int i = 0; i < 100 && depois < antes + 2; ++i) {
        depois = Cups().jobs().size();
        if (depois < antes + 2)
            QThread::msleep(100);
    }
    EXPECT_EQ(depois, antes + 2);
}

namespace {

// Given to Venda as its adjustment, so the version is changed before the note is signed.
void Layout310(tavil::fiscal::TNFe &nfe)
{
    nfe.infNFe.Versao = 3.10;
}

} // namespace

TEST_F(Cupom, DinheiroComTrocoESaqueNoDebito)
{
    struct Caso
    {
        const char *nome;
        void (*ajuste)(tavil::fiscal::TNFe &);
        const char *sql;
        QString pagamento, troco;
    };
    // The recorded payment is 10 in each case. Under 3.10 the change of 5 is added to the cash: 10
    // + 5 = 15. Under 4.00 the cash stays at 10 and the change has its own line. A debit card with
    // a withdrawal of 20 shows 10 + 20 = 30, and the 20 as change.
    const Caso casos[] = {
        {"3.10: o troco soma ao dinheiro", Layout310, "update TB_NFVENDA set VLR_TROCO = 5",
         QStringLiteral("Dinheiro|15,00"), QStringLiteral("Troco|5,00")},
        {"4.00: o dinheiro como gravado e o troco à parte", nullptr, "update TB_NFVENDA set VLR_TROCO = 5",
         QStringLiteral("Dinheiro|10,00"), QStringLiteral("Troco|5,00")},
        {"débito com saque",
         [](tavil::fiscal::TNFe &n) {
             n.pag.Items(0).tPag = tavil::fiscal::TfscFormaPagamento::fpCartaoDebito;
         },
         "insert into TB_NFVENDA_FMAPAGTO_NFCE_SAQUE (ID_NUMPAG, VLR_SAQUE) values (3, 20)",
         QStringLiteral("Cartão Débito|30,00"), QStringLiteral("Troco|20,00")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        amb.reset();
        amb = std::make_unique<Ambiente>();
        amb->Parametro(QStringLiteral("NFCE_TOKEN"),
                       QStringLiteral("000001") + QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        amb->Venda(QStringLiteral("100"), false, true, c.ajuste);
        // Needs the sale's row from Venda and comes before the case's own statement, since the
        // withdrawal row refers to this payment's ID_NUMPAG 3.
        amb->Sql(QStringLiteral(
                     "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                     "values (3, %1, 4, 10)")
                     .arg(kVenda));
        amb->Sql(QString::fromLatin1(c.sql));
        ASSERT_EQ(Imprime(), QString());
        ASSERT_EQ(amb->impressos.size(), 1);
        // The lines of the printed receipt, label and value side by side.
        const QString texto = danfe::Compacta(danfe::TextoPdf(amb->Pdf()));
        const QStringList pag = c.pagamento.split(QLatin1Char('|'));
        const QStringList tro = c.troco.split(QLatin1Char('|'));
        // The label and its value must be next to each other; searching for them apart would
        // accept "5,00" from any other line.
        EXPECT_TRUE(texto.contains(pag[0] + QLatin1Char(' ') + pag[1])) << texto.toStdString();
        EXPECT_TRUE(texto.contains(tro[0] + QLatin1Char(' ') + tro[1])) << texto.toStdString();
    }
}

// Square brackets mark expressions in the report's templates. Text from the document must not be
// evaluated: otherwise the receipt would show the total and the CNPJ in place of what was typed.
TEST_F(Cupom, TextosDoDocumentoSaoImpressosComoTexto)
{
    amb->Venda(QStringLiteral("100"), false, true, [](tavil::fiscal::TNFe &n) {
        n.InfAdic.infCpl = QStringLiteral("Obs [Totais.TotalCupom] [Emitente.CNPJ]");
    });
    ASSERT_EQ(Imprime(), QString());
    const QString texto = danfe::Compacta(danfe::TextoPdf(amb->Pdf()));
    EXPECT_TRUE(texto.contains(QStringLiteral("Obs [Totais.TotalCupom] [Emitente.CNPJ]")))
        << texto.toStdString();
}

// The emitter of a printout: its variables as the store is registered, its logo in the picture of the roll's
// layout (imgLogo at 80 mm, imgLogo2 at 58 mm) and only that layout's page shown of the two.
TEST(ImpressaoEstacao, EmitenteComLogoNaPaginaDoRolo)
{
    // A local Ambiente is enough, as nothing is sent to a printer queue.
    Ambiente amb;
    QImage imagem(40, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    imagem.fill(Qt::black);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "JPG");
    amb.Emitente(jpeg);
    // Completes the row Emitente has just inserted, which lacks these three columns. It has to
    // happen before Carregar reads the issuer.
    amb.Sql(QStringLiteral("update TB_EMITENTE set END_TIPO = 'AV.', INSC_MUNIC = '998877', END_CEP = "
                           "'01001-000'"));
    TEmitente::Carregar(&tavil::test::TestDatabase::instance().connection());

    for (const bool mini58 : {false, true}) {
        SCOPED_TRACE(mini58);
        tavil::platform::report::Report r;
        for (const char *pagina : {"Page1", "Page2", "Page3"}) {
            // Page1 and Page2 get one band with one picture each. Page3 gets a band without a
            // picture, to show that a page outside the pair is left alone.
            tavil::platform::report::Band &banda =
                r.addPage(QString::fromLatin1(pagina))
                    .addBand(tavil::platform::report::BandKind::ReportTitle,
                             QStringLiteral("T%1").arg(QLatin1String(pagina)), 10);
            const QString nome = QLatin1String(pagina) == QLatin1String("Page2") ? QStringLiteral("imgLogo2")
                                                                                 : QStringLiteral("imgLogo");
            if (QLatin1String(pagina) != QLatin1String("Page3"))
                banda.objects.push_back(std::make_unique<tavil::platform::report::PictureObject>(nome));
        }
        TImpressao impressao(nullptr, 0, true, QString());
        impressao.Mini58mm = mini58;
        impressao.ConfiguraEmitente(r);

        EXPECT_EQ(r.variable(QStringLiteral("NomeRazao")).toString(),
                  QStringLiteral("EMPRESA DE TESTE LTDA"));
        EXPECT_EQ(r.variable(QStringLiteral("NomeFantasia")).toString(), QStringLiteral("LOJA TESTE"));
        EXPECT_EQ(r.variable(QStringLiteral("CNPJ")).toString(), QStringLiteral("11222333000181"));
        // Street type and street name are joined with a blank: "AV." and "RUA DAS FLORES".
        EXPECT_EQ(r.variable(QStringLiteral("EndLogradouro")).toString(),
                  QStringLiteral("AV. RUA DAS FLORES"));
        EXPECT_EQ(r.variable(QStringLiteral("EndNumero")).toString(), QStringLiteral("10"));
        EXPECT_EQ(r.variable(QStringLiteral("EndBairro")).toString(), QStringLiteral("CENTRO"));
        EXPECT_EQ(r.variable(QStringLiteral("EndCEP")).toString(), QStringLiteral("01001-000"));
        EXPECT_EQ(r.variable(QStringLiteral("IE")).toString(), QStringLiteral("110042490114"));
        EXPECT_EQ(r.variable(QStringLiteral("IM")).toString(), QStringLiteral("998877"));
        // Built from the area code 11 and the number 32104567, stored in separate columns.
        EXPECT_EQ(r.variable(QStringLiteral("Fone")).toString(), QStringLiteral("(11) 32104567"));

        // Takes the first object of the first band and casts it without a check. That holds for
        // Page1 and Page2 as built above; Page3 has no object, so don't call it for that page.
        const auto logo = [&r](const char *pagina) {
            return static_cast<tavil::platform::report::PictureObject &>(
                       *r.findPage(QString::fromLatin1(pagina))->bands.front()->objects.front())
                .image;
        };
        // At 80 mm (mini58 false) Page1 has the logo and Page2 does not; at 58 mm it is the
        // reverse. Visibility follows the same rule.
        EXPECT_EQ(logo("Page1").isNull(), mini58);
        EXPECT_EQ(logo("Page2").isNull(), !mini58);
        EXPECT_EQ(r.findPage(QStringLiteral("Page1"))->visible, !mini58);
        EXPECT_EQ(r.findPage(QStringLiteral("Page2"))->visible, mini58);
        EXPECT_TRUE(r.findPage(QStringLiteral("Page3"))->visible);
    }
    // The loaded issuer is shared beyond this test, so it is cleared for the tests that follow.
    TEmitente::Limpar();
}

TEST(ImpressaoEstacao, ChavesPadraoEPaginas)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
    struct Caso
    {
        const char *conteudo;
        bool mini, mini58;
        int margem, vias, viasPrazo;
        double larguraGeral, larguraPagina;
    };
    // An empty file gives the defaults: a 58 mm roll, no margin, one copy. VIASIMPRESSAOCFE=0 is
    // raised to 1. The margin is added to the roll: 80 + 5 = 85 and 58 + 5 = 63. Without a receipt
    // printer the page is 210 mm wide, even though the 58 mm key stays true by default.
    const Caso casos[] = {
        {"", true, true, 0, 1, 0, 58, 58},
        {"[NFCE]\nMINIIMPRESSORA58MM=N\nVIASIMPRESSAOCFE=0\n", true, false, 0, 1, 0, 80, 80},
        {"[NFCE]\nMINIIMPRESSORA58MM=N\nMARGEMESQUERDA=5\nVIASPRAZO=2\n", true, false, 5, 1, 2, 85, 85},
        {"[NFCE]\nMINIIMPRESSORA58MM=S\nMARGEMESQUERDA=5\n", true, true, 5, 1, 0, 63, 63},
        {"[NFCE]\nMINIIMPRESSORA=N\nVIASIMPRESSAOCFE=3\n", false, true, 0, 3, 0, 210, 210},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo);
        QFile f(ini);
        // The same file serves every case; truncating it keeps keys of a longer earlier content
        // from surviving.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        // Closed before Le opens the same path, or the buffered text might not be on disk yet.
        f.close();
        const TChavesImpressao k = TChavesImpressao::Le(ini);
        EXPECT_EQ(k.MiniImpressora, c.mini);
        EXPECT_EQ(k.Mini58mm, c.mini58);
        EXPECT_EQ(k.MargemEsquerda, c.margem);
        EXPECT_EQ(k.ViasImpressaoCfe, c.vias);
        EXPECT_EQ(k.ViasPrazo, c.viasPrazo);
        // The 58 mm page of a template in the general set-up, and Page1 of the free routine.
        TImpressao impressao = TImpressao::DaEstacao(nullptr, ini);
        auto r = std::make_unique<tavil::platform::report::Report>();
        tavil::platform::report::ReportPage &p = r->addPage(QStringLiteral("Page1"));
        // The page starts at the bare roll width, so the expected result shows what the set-up
        // adds or replaces: 80 becomes 85 with a 5 mm margin, and 58 becomes 210 for A4.
        p.paperWidth = c.mini58 ? kLarguraRolo58 : kLarguraRolo80;
        impressao.ConfiguraImpressaoGeral(*r);
        EXPECT_DOUBLE_EQ(p.paperWidth, c.larguraGeral);
        // Works on the page already set up by the call above and must arrive at the same width:
        // with a margin of 5 it stays 85 and does not grow to 90.
        ConfiguraPaginaImpressora(ini, *r);
        EXPECT_DOUBLE_EQ(p.paperWidth, c.larguraPagina);
        // A receipt printer's page has no fixed length; the A4 page keeps its own.
        EXPECT_EQ(p.endless, c.mini);
    }
}

// Both reduced layouts, 80 and 58 mm, must print item lines padded to the full width, as TextoItem
// lays them out. The lines are read from the report's text dump, because the PDF text would not
// show the padding reliably.
TEST_F(Cupom, ItensDosLayoutsReduzidosEmLinhasDe57Caracteres)
{
    for (const char *mini58 : {"N", "S"}) {
        SCOPED_TRACE(mini58);
        amb.reset();
        amb = std::make_unique<Ambiente>();
        amb->Estacao(QStringLiteral("MINIIMPRESSORA58MM"), QString::fromLatin1(mini58));
        amb->Parametro(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA"), QStringLiteral("S"));
        amb->Parametro(QStringLiteral("NFCE_IMPRIME_ITENS"), QStringLiteral("S"));
        amb->Venda(QStringLiteral("100"));
        ASSERT_EQ(Imprime(), QString());
        ASSERT_EQ(amb->textos.size(), 1);
        int itens = 0;
        for (const QString &l : amb->textos.front().split(QLatin1Char('\n'))) {
            if (!l.contains(QStringLiteral("MemoTextItem")))
                continue;
            ++itens;
            // Takes everything between the first and the last quotation mark, so a quotation mark
            // inside an item's description does not cut it short. Within that text "|" separates
            // the printed lines.
            const QString texto = l.section(QLatin1Char('"'), 1, -2);
            for (const QString &linha : texto.split(QLatin1Char('|')))
                EXPECT_EQ(linha.size(), kLarguraTextoItem) << linha.toStdString();
        }
        // Without this the test would pass when the dump has no item at all, since the checks
        // inside the loop would not run.
        EXPECT_GE(itens, 1);
        const QString png = danfe::PastaImagens() + QStringLiteral("/nfce_reduzida_itens_") +
                            QString::fromLatin1(mini58) + QStringLiteral(".png");
        ASSERT_TRUE(danfe::PaginaPng(amb->Pdf(), 1, png));
    }
}
