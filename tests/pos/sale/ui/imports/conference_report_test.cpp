// The conference printout in both widths as PDF read back with pdftotext: equal items grouped, a cancelled
// item printed (struck through) or left out, 3 occupants of 90,00 at 30,00 each, the title in Santa
// Catarina, a delivery-platform order paid on line and one paid in cash with change; one job to a private
// print scheduler's queue by its exact name.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QProcess>
#include <QTemporaryDir>

#include "../../entry/entry_values.h"
#include "../tela_venda_fixture.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "pos/sale/imports/conference_report.h"
#include "shared/routines/text/numbers.h"
#include "standins/cups_server.h"

using namespace tavil::pos;
namespace rep = tavil::platform::report;

namespace {

// Takes the whole path from the data to the paper: build, prepare, export to arquivo, then read
// the file back as text. The layout option keeps the columns of a row on one line, so a check can
// look for "2,000 UN 6,000" as a single phrase. The final "-" sends the text to standard output
// instead of a file.
QString TextoPdf(const TConferencia &c, bool mm58, const QString &arquivo)
{
    rep::Report r;
    MontaConferencia(r, c, mm58, 8);
    // The export works on the prepared pages, so this has to come first.
    r.prepare();
    EXPECT_TRUE(rep::exportPdf(r.prepared(), arquivo));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // The exit code and the full output are there only after the process has ended.
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0) << "pdftotext (poppler-utils) must be installed";
    // A wrapped line read as one: the words in order, single spaces.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Table 7 with two equal drinks of 6,00, a pizza of 78,00 and a cancelled beer of 19,00.
// imprimeCancelados decides whether the beer reaches the printed lines. It stays out of the totals
// either way.
TConferencia Mesa(bool imprimeCancelados)
{
    TConferencia c;
    c.emitente = {QStringLiteral("RESTAURANTE BOM SABOR LTDA"), QStringLiteral("12.345.678/0001-95"),
                  QStringLiteral("123456789"), QStringLiteral("RUA DAS FLORES, 10 - CENTRO - JOINVILLE - SC")};
    c.titulo = TituloConferencia(QStringLiteral("M"), QStringLiteral("7"), 50, false);
    const std::vector<TItemConferencia> itens{
        {1, QStringLiteral("REFRIGERANTE LATA"), QString(), QStringLiteral("UN"), C("1"), C("6"), C("0"), false},
        {2, QStringLiteral("REFRIGERANTE LATA"), QString(), QStringLiteral("UN"), C("1"), C("6"), C("0"), false},
        {3, QStringLiteral("PIZZA GRANDE"), QString(), QStringLiteral("UN"), C("1"), C("78"), C("0"), false},
        {4, QStringLiteral("CERVEJA ESPECIAL"), QString(), QStringLiteral("UN"), C("1"), C("19"), C("0"), true}};
    c.adicionais = {{3, 0, C("1"), QStringLiteral("BORDA RECHEADA")}};
    c.linhas = LinhasConferencia(itens, {}, c.adicionais, true, imprimeCancelados);
    TDocumentoConferencia d;
    d.tipo = QStringLiteral("M");
    d.descCartao = QStringLiteral("7");
    d.vendedor = QStringLiteral("CARLOS");
    // The totals are typed in, not added up from the items: 6 + 6 + 78 = 90, without the cancelled
    // 19. Whoever changes an item's price here must change both values, and also the 30,00 per
    // person (90 / 3) that the tests look for.
    d.vlrBruto = C("90");
    d.totalComAdicionais = C("90");
    d.numPessoas = 3;
    c.resumo = ResumoConferencia(d, false);
    return c;
}

class ConferenciaPdf : public ::testing::Test
{
protected:
    void SetUp() override { tela_venda_teste::app(); }
    // A new folder for each test, deleted with the fixture, so the PDF names need to differ only
    // within one test.
    QTemporaryDir pasta;
    QString arquivo(const char *nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

// Prints the same table at both widths and checks the same texts, since the narrow paper may wrap
// lines but must not lose any.
TEST_F(ConferenciaPdf, TableInBothWidths)
{
    for (const bool mm58 : {false, true}) {
        const QString t = TextoPdf(Mesa(true), mm58, arquivo(mm58 ? "mesa58.pdf" : "mesa80.pdf"));
        EXPECT_TRUE(t.contains(QStringLiteral("Conferência de Mesa - 7"))) << mm58 << t.toStdString();
        // Under the header, between the items and the totals, and after the totals.
        EXPECT_EQ(t.count(QStringLiteral("NÃO É DOCUMENTO FISCAL")), 3) << mm58;
        // The extra marks the end of the items and the totals label marks the start of the totals.
        // Only the text between the two is searched for the notice, so one printed elsewhere does
        // not count. A missing totals label gives -1 and stops the test at the ASSERT.
        const qsizetype itens = t.indexOf(QStringLiteral("BORDA RECHEADA"));
        const qsizetype totais = t.indexOf(QStringLiteral("Total de Itens:"));
        ASSERT_GT(totais, itens) << mm58;
        EXPECT_TRUE(
            t.mid(itens, totais - itens).contains(QStringLiteral("AGUARDE A EMISSÃO DO DOCUMENTO FISCAL")))
            << mm58 << t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("REFRIGERANTE LATA")), 1) << mm58; // the two grouped
        // The grouped line adds up the two drinks: 2 x 6,00 = 12,00.
        EXPECT_TRUE(t.contains(QStringLiteral("12,00"))) << mm58;
        EXPECT_TRUE(t.contains(QStringLiteral("BORDA RECHEADA"))) << mm58;
        EXPECT_TRUE(t.contains(QStringLiteral("CERVEJA ESPECIAL"))) << mm58; // cancelled, printed struck
        EXPECT_TRUE(t.contains(QStringLiteral("Ocupantes:"))) << mm58;
        EXPECT_TRUE(t.contains(QStringLiteral("R$:"))) << mm58;
        // The share of each occupant: 90,00 / 3.
        EXPECT_TRUE(t.contains(QStringLiteral("30,00"))) << mm58;
        EXPECT_TRUE(t.contains(QStringLiteral("Total a Pagar:"))) << mm58;
    }
    // The counterpart of the check above: without the option the cancelled item leaves no trace in
    // the text.
    EXPECT_FALSE(TextoPdf(Mesa(false), false, arquivo("sem.pdf")).contains(QStringLiteral("CERVEJA ESPECIAL")));
}

// Quantities and prices follow the program's display masks (here three decimals each); the values printed
// without the price mask keep two; the password stands out larger than the header.
TEST_F(ConferenciaPdf, TheProgramMasksAndALargerPassword)
{
    // The masks are globals shared by the whole test program. They are copied here and put back
    // after the PDF is made, otherwise later tests would print three decimals.
    const QStringList antes{tavil::shared::sFormatoPreco, tavil::shared::sFormatoQtde,
                            tavil::shared::sFormatoPrecoSimples, tavil::shared::sFormatoQtdeSimples};
    tavil::shared::DefineMascarasExibicao(3, 3);
    TConferencia c = Mesa(true);
    c.senha = 42;
    const QString t = TextoPdf(c, false, arquivo("mascaras.pdf"));
    // The text is already in t, so restoring now does not affect the checks below. The second
    // report is built with the old masks, which does not matter because only its font sizes are
    // read.
    tavil::shared::sFormatoPreco = antes[0];
    tavil::shared::sFormatoQtde = antes[1];
    tavil::shared::sFormatoPrecoSimples = antes[2];
    tavil::shared::sFormatoQtdeSimples = antes[3];
    // The grouped drinks again: 2,000 x 6,000 = 12,000, with every number on the line in three
    // decimals.
    EXPECT_TRUE(t.contains(QStringLiteral("2,000 UN 6,000 0,000 12,000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Itens: 90,000"))) << t.toStdString();
    // The space after 0,00 is part of the check: "0,000" would also contain "0,00", and only the
    // space shows that this value kept two decimals.
    EXPECT_TRUE(t.contains(QStringLiteral("Valor de desconto: 0,00 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SubTotal: 90,000"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total a Pagar: 90,000"))) << t.toStdString();

    rep::Report r;
    MontaConferencia(r, c, false, 8);
    r.prepare();
    // The PDF text carries no font sizes, so they are taken from the prepared objects. Zero means
    // not found: the title must be above zero, and a password larger than the title must therefore
    // have been found too.
    double senha = 0, titulo = 0;
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects) {
                if (o.text == QStringLiteral("SENHA: 42"))
                    senha = o.style.fontSize;
                if (o.text == c.titulo)
                    titulo = o.style.fontSize;
            }
    EXPECT_GT(titulo, 0);
    EXPECT_GT(senha, titulo);
}

TEST_F(ConferenciaPdf, TabInSantaCatarinaAndDeliveryPlatformOrders)
{
    TConferencia c = Mesa(false);
    // Type C with true as the last argument prints the "Conta Cliente (Comanda)" wording, while
    // type M with false gives "Conferência de Mesa".
    c.titulo = TituloConferencia(QStringLiteral("C"), QStringLiteral("8"), 51, true);
    // Zero occupants removes the whole "Ocupantes:" line. The value stays zero for the two orders
    // below, which reuse the same c.
    c.resumo.ocupantes = 0;
    QString t = TextoPdf(c, false, arquivo("comanda.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("Conferência de Conta Cliente (Comanda) - 8"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Ocupantes:")));

    c.titulo = TituloConferencia(QStringLiteral("P"), QString(), 52, false);
    // An order already paid on line prints the warning not to charge and has no change line.
    c.ifood = IfoodConferencia({{QStringLiteral("CREDITO"), C("42"), C("0"), true}});
    t = TextoPdf(c, true, arquivo("pago.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("Pago on-line - NÃO COBRAR"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Troco")));

    // Cash of 50,00 for an order of 42,00 gives 8,00 of change. The new value replaces the paid
    // order's block, so nothing of it remains in this printout.
    c.ifood = IfoodConferencia({{QStringLiteral("DINHEIRO"), C("42"), C("50"), false}});
    t = TextoPdf(c, false, arquivo("dinheiro.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente vai pagar"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("50,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Troco")));
    EXPECT_TRUE(t.contains(QStringLiteral("8,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("Bandeira"))); // cash
}

TEST_F(ConferenciaPdf, BracketsAsTypedAndTheStationMargin)
{
    TConferencia c = Mesa(false);
    // Brackets in the company name and in the customer's notes must come out on paper exactly as
    // typed. The customer flags are switched on so that the notes are printed at all.
    c.emitente.nome = QStringLiteral("BAR [DO ZE]");
    c.temCliente = c.imprimeEndereco = true;
    c.cliente.nome = QStringLiteral("ANA");
    c.cliente.obs = QStringLiteral("[SEM GELO]");
    const QString t = TextoPdf(c, false, arquivo("colchetes.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("BAR [DO ZE]"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Observações: [SEM GELO]"))) << t.toStdString();

    // MARGEMESQUERDA 3: the paper 3 mm wider, the print moved right, the printed width kept.
    for (const bool mm58 : {false, true}) {
        rep::Report r;
        MontaConferencia(r, c, mm58, 8, 3);
        // The page measures are already set when the report is built, so no prepare is needed.
        // With the margin of 3 the wide paper is 80 + 3 = 83, and 83 - 7 on the left - 4 on the
        // right leaves 72. The narrow one is 58 + 3 = 61, and 61 - 8 - 5 leaves 48.
        const rep::ReportPage &p = *r.pages.front();
        EXPECT_DOUBLE_EQ(p.paperWidth, mm58 ? 61 : 83);
        EXPECT_DOUBLE_EQ(p.leftMargin, mm58 ? 8 : 7);
        EXPECT_DOUBLE_EQ(p.paperWidth - p.leftMargin - p.rightMargin, mm58 ? 48 : 72);
    }
}

TEST_F(ConferenciaPdf, OneJobToTheQueueByName)
{
    if (!tavil::test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd not installed";
    tavil::test::CupsTestServer cups;
    ASSERT_TRUE(cups.start()) << cups.error().toStdString();
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Conferencia80")));
    // From here on the CUPS client library talks to the private server, so no real printer gets
    // the job. The setting holds for later calls as well, hence the nullptr at the end, which
    // returns to the default server.
    cupsSetServer(cups.address().toUtf8().constData());
    // The queue name differs only in its first letter's case. That is enough to refuse it, and the
    // empty job list shows that nothing was sent before the error.
    EXPECT_THROW(ImprimeConferencia(Mesa(true), false, 8, QStringLiteral("conferencia80")), rep::ReportError);
    EXPECT_TRUE(cups.jobs().empty());
    ImprimeConferencia(Mesa(true), false, 8, QStringLiteral("Conferencia80"));
    const auto trabalhos = cups.jobs();
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos.front().queue, QStringLiteral("Conferencia80"));
    cupsSetServer(nullptr);
}

// A whole number is used as it is. Empty text and a decimal such as "9,5" both fall back to 8,
// with no rounding.
TEST(FonteConferencia, WholeNumberOrEight)
{
    EXPECT_EQ(FonteConferencia(QStringLiteral("10")), 10);
    EXPECT_EQ(FonteConferencia(QStringLiteral("")), 8);
    EXPECT_EQ(FonteConferencia(QStringLiteral("9,5")), 8);
}

} // namespace
