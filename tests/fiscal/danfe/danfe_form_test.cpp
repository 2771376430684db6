/*
 * Drives the form that prints the DANFE and the correction letter of a stored sale, against a test
 * database and a temporary XML folder. The fixture stores the parameters, builds a signed and
 * authorised document and installs outputs that record what would be printed or previewed. A test
 * then stores the sale with Venda and the XML with Grava, calls the form, and checks the recorded
 * calls, the prepared pages, the messages or the text of the PDF. The access key links all of
 * these, so a test that builds another document does so before storing the sale and the file.
 * SaidaEstacao replaces the recorders with the station's real outputs, fed by a CUPS test server
 * and a substitute xdg-open.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include "../nfe/nota_fiscal_fixture.h"
#include "fiscal/danfe/form/form_danfe_nfe.h"
#include "fiscal/danfe/form/saida_danfe_estacao.h"
#include "fiscal/dfe/access_key.h"
#include "pdf_ferramentas.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/finance/cashback.h"
#include "standins/cups_server.h"
#include "support/other_user_folders.h"
#include "support/recording_message_hook.h"
#include "support/report_overlaps.h"
#include "support/test_database.h"

using namespace tavil::fiscal;
using namespace tavil::testes::danfe;
using tavil::platform::Currency;
using tavil::platform::TDateTime;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// The one sale id used throughout: Venda stores it in the sale and NF-e tables, and the tests hand
// it to the form.
const int kVenda = 77;

// A sale whose NF-e is stored in a temporary XML folder, the parameters of the DANFE and a record of what
// went to the printer and the preview.
struct FormDanfe : ::testing::Test
{
    // CAMINHO_XML points here, so the form looks for its XML files and writes its PDFs below this
    // folder. It is deleted with the fixture, after each test.
    QTemporaryDir pastaXML;
    tavil::testes::ComponenteTeste assinador{TfscModeloDF::moNFe};
    std::shared_ptr<tavil::test::RecordingMessageHook> mensagens =
        tavil::test::RecordingMessageHook::install();
    // What the recorders below write: "printer|copies|pages" for each print and "title|pages" for
    // each preview.
    QStringList impressos, vistos;
    // Holds the pages of the latest print alone. Tests that print in a loop empty it first, so
    // that pages of an earlier round cannot pass for new ones.
    tavil::platform::report::PreparedReport paginasImpressas;
    // The key of the document built last by Autorizado. Venda, Pdf and the file names in the tests
    // read it at the moment they are used.
    QString chave;
    QString xmlAutorizado;

    void SetUp() override
    {
        GaranteAplicacao();
        auto &tdb = tavil::test::TestDatabase::instance();
        // The shared routines reach the database through this global pointer, so it is set before
        // anything else uses them.
        tavil::shared::ConexaoPrincipal = &tdb.connection();
        // The tables are shared by the tests, so each one begins by emptying them; the parameters
        // are written again just below.
        tdb.emptyTables({"TB_NFE_CCE", "TB_NFE", "TB_NFVENDA", "TB_CLIENTE", "TB_PARAMETRO"});
        Parametro(QStringLiteral("CAMINHO_XML"), pastaXML.path());
        // "1" selects one way of producing the DANFE and "0" the form's own path; the tests of the
        // latter change this parameter after the set-up.
        Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("1"));
        Parametro(QStringLiteral("NFE-VIAS_IMPRESSAO"), QStringLiteral("1"));
        Parametro(QStringLiteral("NFE-IMPRESSORA"), QStringLiteral("Escritorio"));
        TSaidaDANFE saida;
        // The recorders capture the fixture itself, so they must not stay installed once it is
        // gone; TearDown puts an empty output in their place.
        saida.imprimir = [this](const tavil::platform::report::PreparedReport &p, const QString &impressora,
                                int copias) {
            impressos << QStringLiteral("%1|%2|%3").arg(impressora).arg(copias).arg(p.pageCount());
            paginasImpressas = p;
        };
        saida.visualizar = [this](const tavil::platform::report::PreparedReport &p, const QString &titulo) {
            vistos << QStringLiteral("%1|%2").arg(titulo).arg(p.pageCount());
        };
        DefineSaidaDANFE(saida);
        // Also sets chave, so a test that needs nothing special can go straight on to Venda and
        // Grava.
        xmlAutorizado = Autorizado(QStringLiteral("11222333000181"));
    }
    void TearDown() override { DefineSaidaDANFE({}); }

    // Stores one parameter for the code under test. The assertion is inside a helper, so a failed
    // write is reported but returns from the helper only, not from the test that called it.
    void Parametro(const QString &chaveParametro, const QString &valor)
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        ASSERT_FALSE(tavil::shared::GravaParametro(tdb.connection(), chaveParametro, valor, {}, 0, true));
    }

    // The signed document of the test company as the authority gave it back (nfeProc).
    // What a test changes in the document before it is signed.
    std::function<void(TNFe &)> ajusteNota;

    // Builds NF-e 123 of model 55, adds the extra items, applies ajusteNota and then signs, in
    // that order, because the key and the digest are computed from the content. It stores the new
    // key in chave as a side effect. Without a protocol it gives back the signed XML alone, which
    // the form must refuse to print.
    QString Autorizado(const QString &cnpjEmitente, bool comProtocolo = true, int itensAMais = 0)
    {
        NotaFiscal nota(assinador.componente);
        tavil::testes::PreencheNota(nota.NFe(), 55, 123);
        for (int i = 0; i < itensAMais; ++i)
            tavil::testes::nfe::NovoItem(nota.NFe());
        if (ajusteNota)
            ajusteNota(nota.NFe());
        // Set after ajusteNota, so the argument wins over what the adjustment wrote. The issuer's
        // number is part of the access key, so another number gives another key.
        nota.NFe().Emit.CNPJCPF = cnpjEmitente;
        nota.NFe().Ide.tpImp = TfscTipoImpressao::tiRetrato;
        nota.Assinar();
        chave = nota.NumID();
        if (!comProtocolo)
            return nota.XMLAssinado();
        // The protocol repeats the document's own key and the digest of its signature; the form
        // compares the digests before it prints.
        TProcNFe &p = nota.NFe().procNFe;
        p.tpAmb = TfscTipoAmbiente::taHomologacao;
        p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
        p.chNFe = chave;
        p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
        p.nProt = QStringLiteral("135240000012345");
        p.digVal = nota.NFe().Signature.DigestValue;
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        p.Versao = QStringLiteral("4.00");
        return nota.GerarXML();
    }

    // Stores the sale, its NF-e row and, for an idCliente above zero, a customer, all in one
    // transaction. The ids are fixed, so a test that calls it again empties the tables first.
    void Venda(const QString &status, int idCliente = 0, int idCashback = 0)
    {
        auto &c = tavil::test::TestDatabase::instance().connection();
        Transaction t(c);
        if (idCliente > 0) {
            Query cli(
                c,
                QStringLiteral(
                    "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CASHBACK) values (:ID, 'CLIENTE', :CB)"),
                &t);
            cli.param(QStringLiteral("ID")).setInteger(idCliente);
            cli.param(QStringLiteral("CB")).setInteger(idCashback);
            cli.execute();
        }
        // Number 123, series 1 and model 55 are the ones the document is filled with.
        Query v(
            c,
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE) "
                           "values (:ID, 123, '1', '55', :CLI)"),
            &t);
        v.param(QStringLiteral("ID")).setInteger(kVenda);
        v.param(QStringLiteral("CLI")).setInteger(idCliente);
        v.execute();
        Query n(c,
                QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, STATUS, TIPO) "
                               "values (5, :CHAVE, :ID, :STATUS, '1')"),
                &t);
        // Ties the sale to the XML by its key, so the document has to exist before the sale is
        // stored.
        n.param(QStringLiteral("CHAVE")).setString(chave);
        n.param(QStringLiteral("ID")).setInteger(kVenda);
        n.param(QStringLiteral("STATUS")).setString(status);
        n.execute();
        t.commit();
    }

    // Writes a file below the XML folder. QFile creates no folders, so the missing ones are made
    // first, and the file is closed on return, before the form looks for it.
    void Grava(const QString &relativo, const QString &conteudo)
    {
        const QString arquivo = pastaXML.filePath(relativo);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toUtf8());
    }

    // Where the form is expected to write the DANFE of the current key; the name changes as soon
    // as Autorizado builds another document.
    QString Pdf() const
    {
        return pastaXML.filePath(QStringLiteral("LOG/PDF/") + chave + QStringLiteral("-nfe.pdf"));
    }
};

} // namespace

TEST_F(FormDanfe, DanfeOfAnXmlStoredOnlyUnderLogNfeBecomesAPdfNamedByTheKey)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/NFE/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
    // The two flags ask for a PDF and for showing it. With the first one alone the PDF is written
    // and nothing goes to the printer.
    form.NFe_ImprimeDanfe(kVenda, true, false);
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(u'|').toStdString();
    ASSERT_NE(form.NFeImpressa(), nullptr);
    EXPECT_EQ(form.ArquivoPDF(), Pdf());
    ASSERT_TRUE(QFileInfo::exists(Pdf()));
    const QString texto = Compacta(TextoPdf(Pdf()));
    // The sheet shows the key in its grouped form, so the bare digits would not be the text to
    // look for.
    EXPECT_TRUE(texto.contains(FormataChaveAcesso(chave)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Morvane Software e Sistemas")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NFE CANCELADA")));
    EXPECT_TRUE(impressos.isEmpty());
}

// The XML is the same authorised one in all four rounds and holds no cancellation. The mark
// therefore has to follow the status stored in TB_NFE.
TEST_F(FormDanfe, CancelledStatusesPrintTheMarkAnd135DoesNot)
{
    for (const auto &[status, cancelada] :
         {std::pair{QStringLiteral("101"), true}, std::pair{QStringLiteral("151"), true},
          std::pair{QStringLiteral("155"), true}, std::pair{QStringLiteral("135"), false}}) {
        // Venda inserts the same ids in every round, so the rows of the previous status are
        // removed first.
        tavil::test::TestDatabase::instance().emptyTables({"TB_NFE", "TB_NFVENDA"});
        Venda(status);
        Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, true, false);
        EXPECT_EQ(Compacta(TextoPdf(Pdf())).contains(QStringLiteral("NFE CANCELADA")), cancelada)
            << status.toStdString();
        // Removes the PDF so that the next round cannot read this one's text.
        QFile::remove(Pdf());
    }
}

// Goes through both paths with the same sale and file: first the one chosen in the set-up, which
// leaves no PDF when it prints, then the form's own.
TEST_F(FormDanfe, PrintPreviewAndCopiesOfBothPaths)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, false, false);
        form.NFe_ImprimeDanfe(kVenda, false, true);
    }
    // One entry, though the form was called twice: the second call asked for the preview and is
    // found in vistos.
    EXPECT_EQ(impressos, QStringList{QStringLiteral("Escritorio|1|1")});
    EXPECT_EQ(vistos, QStringList{QStringLiteral("DANFE-") + chave + QStringLiteral("|1")}); // its own name
    EXPECT_FALSE(QFileInfo::exists(Pdf()));

    // The form's own path writes the PDF every time and prints its copies.
    impressos.clear();
    Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("0"));
    // Two copies are passed to the output as a count in a single call, hence "Escritorio|2|1" and
    // not two entries.
    Parametro(QStringLiteral("NFE-VIAS_IMPRESSAO"), QStringLiteral("2"));
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, false, false);
    }
    EXPECT_EQ(impressos, QStringList{QStringLiteral("Escritorio|2|1")});
    EXPECT_TRUE(QFileInfo::exists(Pdf()));
    // Without this the last check would find the PDF of the run before.
    QFile::remove(Pdf());
    impressos.clear();
    // Zero copies means no print at all, while the PDF is still written.
    Parametro(QStringLiteral("NFE-VIAS_IMPRESSAO"), QStringLiteral("0"));
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, false, false);
    }
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Pdf()));
}

// The form's own path prints the item rows striped, black and grey one after the other, when the store
// asks for it; otherwise every row is black.
TEST_F(FormDanfe, OwnPathStripesTheItemRowsWhenAsked)
{
    // Two items more than the base document's one give three rows, enough to see the colour
    // alternate and return. The document is built again before the sale and the file are stored,
    // since both use its key.
    xmlAutorizado = Autorizado(QStringLiteral("11222333000181"), true, 2);
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("0"));
    // The grey is the middle one, 128 in each channel.
    const QColor cinza(0x80, 0x80, 0x80);
    const QColor preto(Qt::black);
    struct Caso
    {
        const char *listrado;
        std::vector<QColor> cores;
    };
    // With three items the striped sheet has to give black, grey, black, and the plain one black
    // three times.
    for (const Caso &c : {Caso{"1", {preto, cinza, preto}}, Caso{"0", {preto, preto, preto}}}) {
        SCOPED_TRACE(c.listrado);
        Parametro(QStringLiteral("NFE-LISTRADO"), QString::fromLatin1(c.listrado));
        paginasImpressas = {};
        {
            TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
            form.NFe_ImprimeDanfe(kVenda, false, false);
        }
        ASSERT_GT(paginasImpressas.pageCount(), 0);
        std::vector<QColor> cores;
        // Each item row is a band of its own named MDItens, so the colours are collected in the
        // order of the items.
        for (const auto &banda : paginasImpressas.pages.front().bands) {
            if (banda.name != QLatin1String("MDItens"))
                continue;
            ASSERT_FALSE(banda.objects.empty());
            // The first object stands for the row, and the loop after it requires every other
            // object of the band to have the same colour.
            cores.push_back(banda.objects.front().style.color);
            for (const auto &o : banda.objects)
                EXPECT_EQ(o.style.color, cores.back()) << qPrintable(o.text);
        }
        EXPECT_EQ(cores, c.cores);
        // The form's own path writes a PDF on each print, so it is removed before the next round.
        QFile::remove(Pdf());
    }
}

// Under each item of an export, and of liquefied petroleum gas on the portrait sheet, the form's own path
// prints its taxable unit, quantity and value, unless the store turned that off; another item sold in the
// country gets no such line.
TEST_F(FormDanfe, OwnPathShowsTheTaxableUnitsOfAnExportItem)
{
    // Goes through the same steps as Autorizado, with two items of its own added between filling
    // and signing.
    NotaFiscal nota(assinador.componente);
    tavil::testes::PreencheNota(nota.NFe(), 55, 123);
    nota.NFe().Emit.CNPJCPF = QStringLiteral("11222333000181");
    nota.NFe().Ide.tpImp = TfscTipoImpressao::tiRetrato;
    // CFOP 7101 marks an export, which is what earns this item its taxable line. The item is
    // filled completely before the next one is added to the collection.
    TProd &exportado = tavil::testes::nfe::NovoItem(nota.NFe(), QStringLiteral("7101")).Prod;
    exportado.uTrib = QStringLiteral("KG");
    exportado.qTrib = Currency::fromDouble(12.5);
    exportado.vUnTrib = 3.2;
    // CFOP 5656 is a sale inside the country, so it is the ANP product code set below that earns
    // this item its line.
    TProd &gas = tavil::testes::nfe::NovoItem(nota.NFe(), QStringLiteral("5656")).Prod;
    gas.comb.cProdANP = 210203001;
    gas.comb.UFcons = QStringLiteral("SP");
    gas.uTrib = QStringLiteral("KG");
    gas.qTrib = Currency::fromDouble(13);
    gas.vUnTrib = 7.5;
    // Signing comes after the last change to the items; an item changed later would no longer
    // agree with the digest.
    nota.Assinar();
    chave = nota.NumID();
    TProcNFe &p = nota.NFe().procNFe;
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.chNFe = chave;
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
    p.nProt = QStringLiteral("135240000012345");
    p.digVal = nota.NFe().Signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    p.Versao = QStringLiteral("4.00");
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), nota.GerarXML());
    Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("0"));
    // The same stored file serves both rounds, and only the parameter differs.
    for (const char *valor : {"S", "N"}) {
        SCOPED_TRACE(valor);
        Parametro(QStringLiteral("NFE-EXP_IMPRIMIR_TRIBUTAVEIS"), QString::fromLatin1(valor));
        paginasImpressas = {};
        {
            TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
            form.NFe_ImprimeDanfe(kVenda, false, false);
        }
        ASSERT_GT(paginasImpressas.pageCount(), 0);
        QStringList linhas; // each item row's CFOP, and the taxable line under it
        // The bands are in the order they were printed, so a taxable line lands in the list right
        // after the CFOP of its item.
        for (const auto &banda : paginasImpressas.pages.front().bands) {
            if (banda.name == QLatin1String("MDItens")) {
                // An item row has many cells; the one whose whole text is one of the three CFOPs
                // identifies the item and the others are passed over.
                for (const auto &o : banda.objects)
                    if (o.text == QLatin1String("5102") || o.text == QLatin1String("7101") ||
                        o.text == QLatin1String("5656"))
                        linhas << o.text;
            } else if (banda.name == QLatin1String("ChildTributaveis")) {
                ASSERT_FALSE(banda.objects.empty());
                linhas << banda.objects.front().text;
            }
        }
        // With "S" the list has five entries: the base item 5102 alone, and the other two each
        // followed by their line. Quantities and values show four decimals, so 12.5 becomes
        // 12,5000 and 3.2 becomes 3,2000. With "N" the three CFOPs stand alone.
        if (QByteArray(valor) == "S")
            EXPECT_EQ(linhas,
                      (QStringList{QStringLiteral("5102"), QStringLiteral("7101"),
                                   QStringLiteral("Unidade Tributável: KG    Qtd Tributável: 12,5000    "
                                                  "Valor Tributável: 3,2000"),
                                   QStringLiteral("5656"),
                                   QStringLiteral("Unidade Tributável: KG    Qtd Tributável: 13,0000    "
                                                  "Valor Tributável: 7,5000")}));
        else
            EXPECT_EQ(linhas,
                      (QStringList{QStringLiteral("5102"), QStringLiteral("7101"), QStringLiteral("5656")}));
        QFile::remove(Pdf());
    }
}

// The form's own path prints the additional information at the foot of the sheet when the store asks for
// it, else right under the items.
TEST_F(FormDanfe, OwnPathPutsTheAdditionalInformationAtTheFootWhenAsked)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("0"));
    // "1" asks for the foot of the sheet, "0" for the place right under the items.
    for (const char *valor : {"1", "0"}) {
        SCOPED_TRACE(valor);
        Parametro(QStringLiteral("NFE_DANFE_INFO_RODAPE"), QString::fromLatin1(valor));
        paginasImpressas = {};
        {
            TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
            form.NFe_ImprimeDanfe(kVenda, false, false);
        }
        // With a single page the items and the additional information share a sheet, so their
        // positions can be compared.
        ASSERT_EQ(paginasImpressas.pageCount(), 1);
        const auto &pagina = paginasImpressas.pages.front();
        const double pe = pagina.height - tavil::platform::report::mmToUnits(8); // the bottom margin
        // The starting -1 means that the band was not found, which the assertion after the loop
        // catches. fimItens ends up as the lower edge of the lowest item row.
        double fimItens = 0, topo = -1, fim = -1;
        for (const auto &banda : pagina.bands) {
            if (banda.name == QLatin1String("MDItens"))
                fimItens = std::max(fimItens, banda.top + banda.height);
            if (banda.name == QLatin1String("ReportSummary1")) {
                topo = banda.top;
                fim = banda.top + banda.height;
                for (const auto &o : banda.objects) {
                    // The texts have to stay inside the moved band, with half a unit allowed for
                    // rounding.
                    EXPECT_GE(o.rect.top(), banda.top - 0.5) << qPrintable(o.text);
                    EXPECT_LE(o.rect.bottom(), fim + 0.5) << qPrintable(o.text);
                }
            }
        }
        ASSERT_GT(topo, 0);
        // Moving the band must not lay it over what is already printed there; the list names each
        // overlap, and an empty one is expected.
        const QStringList sobrepostos = tavil::test::SobreposicoesImpressas(paginasImpressas);
        EXPECT_TRUE(sobrepostos.isEmpty()) << qPrintable(sobrepostos.join(QLatin1Char('\n')));
        if (QByteArray(valor) == "1") {
            // At the foot the band ends on the bottom margin, within one unit.
            EXPECT_NEAR(fim, pe, 1.0);
        } else {
            // Otherwise it ends at least 20 mm above the margin and begins within 15 mm of the
            // last item row.
            EXPECT_LT(fim, pe - tavil::platform::report::mmToUnits(20));
            EXPECT_NEAR(topo, fimItens, tavil::platform::report::mmToUnits(15));
        }
        QFile::remove(Pdf());
    }
}

// A PDF asked for and to be seen at once, on the form's own path: the PDF is written and opened, no preview
// is shown and nothing goes to the printer.
TEST_F(FormDanfe, OwnPathOpensThePdfItWritesWhenAskedToShowIt)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("0"));
    QStringList abertos;
    // The viewer is a process-wide setting; installing one gives back the one before it, which is
    // reinstated below while abertos, captured by reference, is still alive.
    const auto anterior =
        tavil::shared::InstalaVisualizadorPdf([&abertos](const QString &arquivo, const QString &) {
            abertos << arquivo;
            // Reports the PDF as opened.
            return true;
        });
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, true, true);
        EXPECT_EQ(form.ArquivoPDF(), Pdf());
    }
    tavil::shared::InstalaVisualizadorPdf(anterior);
    // One entry, so the viewer was called exactly once, and with the file the form reports.
    EXPECT_EQ(abertos, QStringList{Pdf()});
    EXPECT_TRUE(QFileInfo::exists(Pdf()));
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'|').toStdString();
    EXPECT_TRUE(impressos.isEmpty());
}

// The item rows show quantities and unit values with the store's decimal places, none included.
TEST_F(FormDanfe, ItemRowsUseTheStoresDecimalPlaces)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    // Each case gives the two parameters and the texts expected for a quantity of 1 and a unit
    // value of 10. Places "0" and "3" give 1 and 10,000; empty parameters fall back to two places,
    // 1,00 and 10,00.
    const struct
    {
        const char *qtde, *preco, *quantidade, *unitario;
    } casos[] = {{"0", "3", "1", "10,000"}, {"4", "0", "1,0000", "10"}, {"", "", "1,00", "10,00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.qtde) + "/" + c.preco);
        // The parameters are stored before the form is made, and each round makes a new form.
        Parametro(QStringLiteral("CASAS_DEC_QTDE"), QString::fromLatin1(c.qtde));
        Parametro(QStringLiteral("CASAS_DEC_PRECO"), QString::fromLatin1(c.preco));
        paginasImpressas = {};
        {
            TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
            form.NFe_ImprimeDanfe(kVenda, false, false);
        }
        ASSERT_GT(paginasImpressas.pageCount(), 0);
        QStringList textos;
        for (const auto &banda : paginasImpressas.pages.front().bands)
            if (banda.name == QLatin1String("MDItens"))
                for (const auto &o : banda.objects)
                    textos << o.text;
        ASSERT_FALSE(textos.isEmpty());
        // The list is searched for a whole cell, so the expected "1" is not satisfied by a cell
        // that merely contains it, such as 10,000.
        EXPECT_TRUE(textos.contains(QString::fromLatin1(c.quantidade))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QString::fromLatin1(c.unitario))) << textos.join(u'|').toStdString();
    }
}

// The places of delivery and of pick-up a document names are printed under the items, each in its own block;
// a document without them prints neither block.
TEST_F(FormDanfe, DeliveryAndPickUpPlacesArePrintedOnlyWhenTheDocumentNamesThem)
{
    struct Caso
    {
        const char *nome;
        bool entrega, retirada;
    };
    Parametro(QStringLiteral("NFE-DANFEFSC"), QStringLiteral("0"));
    for (const Caso &c :
         {Caso{"entrega", true, false}, Caso{"ambos", true, true}, Caso{"nenhum", false, false}}) {
        SCOPED_TRACE(c.nome);
        // Autorizado calls this between filling and signing, so the places become part of the
        // signed document. It refers to the case of this round and is replaced at the start of the
        // next one.
        ajusteNota = [&c](TNFe &nfe) {
            // A place in the city of São Paulo under the issuer's CNPJ.
            const auto local = [](TLocal &l, const QString &nome, const QString &rua, const QString &numero) {
                l.CNPJCPF = QStringLiteral("11222333000181");
                l.xNome = nome;
                l.xLgr = rua;
                l.nro = numero;
                l.xBairro = QStringLiteral("CENTRO");
                l.cMun = 3550308;
                l.xMun = QStringLiteral("SAO PAULO");
                l.UF = QStringLiteral("SP");
            };
            if (c.entrega)
                local(nfe.Entrega, QStringLiteral("DEPOSITO CENTRAL"), QStringLiteral("RUA DAS ENTREGAS"),
                      QStringLiteral("45"));
            // The pick-up place has no name, so its block is checked by the address alone.
            if (c.retirada)
                local(nfe.Retirada, QString(), QStringLiteral("AVENIDA DA RETIRADA"), QStringLiteral("900"));
        };
        xmlAutorizado = Autorizado(QStringLiteral("11222333000181"));
        // The document of this round may have another key than the stored one, so the sale is
        // stored anew.
        tavil::test::TestDatabase::instance().emptyTables({"TB_NFE", "TB_NFVENDA"});
        Venda(QStringLiteral("100"));
        Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
        paginasImpressas = {};
        {
            TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
            form.NFe_ImprimeDanfe(kVenda, false, false);
        }
        ASSERT_GT(paginasImpressas.pageCount(), 0);
        QStringList blocos;
        // Takes the two bands in printing order and joins the texts of each into one string, so
        // that a block can be searched as a whole.
        for (const auto &banda : paginasImpressas.pages.front().bands) {
            if (banda.name != QLatin1String("MDEntrega") && banda.name != QLatin1String("MDRetirada"))
                continue;
            QString texto;
            for (const auto &o : banda.objects)
                texto += o.text + QLatin1Char('|');
            blocos << texto;
        }
        // Serves as the index of the next block and as the count of blocks so far. With both
        // places the delivery is block 0 and the pick-up block 1, and the final count is 2;
        // without any it stays 0.
        int esperados = 0;
        if (c.entrega) {
            ASSERT_GT(blocos.size(), esperados);
            EXPECT_TRUE(blocos[esperados].contains(QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA")));
            // Street and number are printed as one text, joined by a comma.
            EXPECT_TRUE(blocos[esperados].contains(QStringLiteral("RUA DAS ENTREGAS, 45")));
            EXPECT_TRUE(blocos[esperados].contains(QStringLiteral("DEPOSITO CENTRAL")));
            ++esperados;
        }
        if (c.retirada) {
            ASSERT_GT(blocos.size(), esperados);
            EXPECT_TRUE(blocos[esperados].contains(QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA")));
            EXPECT_TRUE(blocos[esperados].contains(QStringLiteral("AVENIDA DA RETIRADA, 900")));
            ++esperados;
        }
        EXPECT_EQ(blocos.size(), esperados) << qPrintable(blocos.join(QLatin1Char('\n')));
        const QStringList sobrepostos = tavil::test::SobreposicoesImpressas(paginasImpressas);
        EXPECT_TRUE(sobrepostos.isEmpty()) << qPrintable(sobrepostos.join(QLatin1Char('\n')));
        QFile::remove(Pdf());
    }
}

// Each case leaves a different obstacle between the sale and its XML. The form must answer with
// the right message and produce neither a print nor a PDF.
TEST_F(FormDanfe, MissingUnauthorisedOrTamperedFilesPrintNothing)
{
    struct Caso
    {
        const char *nome;
        // Gets the fixture, so that a case can write its file under the current key.
        std::function<void(FormDanfe &)> prepara;
        QString mensagem;
    };
    const QString naoAutorizado =
        QStringLiteral("Arquivo XML inválido ou não autorizado. Não é possivel gerar o DANFE.");
    const Caso casos[] = {
        {"sem arquivo", [](FormDanfe &) {}, QStringLiteral("Arquivo XML não localizado ou inválido.")},
        {"arquivo ilegível",
         [](FormDanfe &f) {
             f.Grava(QStringLiteral("LOG/") + f.chave + QStringLiteral("-nfe.xml"),
                     QStringLiteral("<nfeProc"));
         },
         QStringLiteral("Arquivo XML não localizado ou inválido.")},
        {"sem protocolo",
         [](FormDanfe &f) {
             f.Grava(QStringLiteral("LOG/") + f.chave + QStringLiteral("-nfe.xml"),
                     f.Autorizado(QStringLiteral("11222333000181"), false));
         },
         naoAutorizado},
        {"digest diferente",
         [](FormDanfe &f) {
             QString xml = f.xmlAutorizado;
             const int i = xml.indexOf(QLatin1String("<digVal>"));
             // The eight characters of "<digVal>" are skipped and the first four of its value
             // replaced. The protocol's digest then differs from the one in the signature,
             // although the XML is still well formed.
             xml.replace(i + 8, 4, QStringLiteral("AAAA"));
             f.Grava(QStringLiteral("LOG/") + f.chave + QStringLiteral("-nfe.xml"), xml);
         },
         naoAutorizado},
    };
    for (const Caso &c : casos) {
        tavil::test::TestDatabase::instance().emptyTables({"TB_NFE", "TB_NFVENDA"});
        // Removes the XML of the case before, so that "not found" and "not valid" cannot be
        // confused.
        QDir(pastaXML.filePath(QStringLiteral("LOG"))).removeRecursively();
        mensagens->clear();
        Venda(QStringLiteral("100"));
        c.prepara(*this);
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, false, false);
        form.NFe_ImprimeDanfe(kVenda, true, false);
        // Printing and writing the PDF are both tried, and each has to give the message once.
        EXPECT_EQ(mensagens->texts(), (QStringList{c.mensagem, c.mensagem})) << c.nome;
        EXPECT_TRUE(impressos.isEmpty()) << c.nome;
        EXPECT_FALSE(QFileInfo::exists(Pdf())) << c.nome;
    }
}

// Checks that the cashback line is added to the additional information when the customer takes
// part in a programme, both in the document the form keeps and in the PDF.
TEST_F(FormDanfe, CashBackLinesOfACustomerWithAProgramme)
{
    auto &c = tavil::test::TestDatabase::instance().connection();
    // The fixture's set-up does not empty these two tables, so the test does it.
    tavil::test::TestDatabase::instance().emptyTables({"TB_CASHBACK_CLI", "TB_CASHBACK"});
    {
        Transaction t(c);
        Query p(c,
                QStringLiteral(
                    "insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, FATOR, DIAS_VENC, VLR_GERAR_1PONTO, "
                    "VLR_RESGATE_1PONTO) values (:ID, 'PROGRAMA', :FATOR, 30, 10, 1)"),
                &t);
        // One prepared insert serves both programmes. Programme 3 gets factor 0 and gives money;
        // programme 4 gets factor 1 and gives points.
        for (int id : {3, 4}) {
            p.param(QStringLiteral("ID")).setInteger(id);
            p.param(QStringLiteral("FATOR")).setInteger(id == 3 ? 0 : 1);
            p.execute();
        }
        t.commit();
    }
    // A posting of the sale: 5,00 in money (programme 3) or 12 points (programme 4).
    auto lancamento = [&](int programa) {
        // The posting has the fixed id 1, so the one of the round before is removed.
        tavil::test::TestDatabase::instance().emptyTables({"TB_CASHBACK_CLI"});
        Transaction t(c);
        Query q(c,
                QStringLiteral(
                    "insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, VLR_CRED_CASH, "
                    "VLR_CRED_PONTOS, ID_NFVENDA) values (1, 9, :P, :CASH, :PONTOS, :VENDA)"),
                &t);
        q.param(QStringLiteral("P")).setInteger(programa);
        // The column of the other kind is stored as 0: programme 3 posts 5 and 0, programme 4
        // posts 0 and 12.
        q.param(QStringLiteral("CASH")).setInteger(programa == 3 ? 5 : 0);
        q.param(QStringLiteral("PONTOS")).setInteger(programa == 3 ? 0 : 12);
        q.param(QStringLiteral("VENDA")).setInteger(kVenda);
        q.execute();
        t.commit();
    };
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    // The customer's programme and the programme of the posting are separate values, because the
    // line depends on the customer having one and not just on the posting.
    struct Caso
    {
        int programaCliente;
        int lancamento;
        QString esperado;
    };
    // In the first case the sale has a posting but the customer has no programme, so no line is
    // expected. The other texts come from Msg_Gerado itself, so a change of its wording does not
    // break the test.
    const Caso casos[] = {
        {0, 3, QString()},
        {3, 3, tavil::shared::TCashbackCliGravacao::Msg_Gerado(tavil::shared::tocash_Cashback, 5)},
        {4, 4, tavil::shared::TCashbackCliGravacao::Msg_Gerado(tavil::shared::tocash_Pontos, 12)},
    };
    for (const Caso &k : casos) {
        tavil::test::TestDatabase::instance().emptyTables({"TB_NFE", "TB_NFVENDA", "TB_CLIENTE"});
        lancamento(k.lancamento);
        Venda(QStringLiteral("100"), 9, k.programaCliente);
        TFormDanfeNFe form(c);
        form.NFe_ImprimeDanfe(kVenda, true, false);
        ASSERT_NE(form.NFeImpressa(), nullptr);
        const QString infCpl = form.NFeImpressa()->InfAdic.infCpl;
        if (k.esperado.isEmpty()) {
            EXPECT_FALSE(infCpl.contains(QStringLiteral("Cashback"))) << infCpl.toStdString();
        } else {
            // The line comes after the text the document already had, not before it.
            EXPECT_TRUE(infCpl.endsWith(k.esperado)) << infCpl.toStdString();
            // Both sides go through Compacta, so that the text from the PDF and the expected one
            // are compared in the same form.
            EXPECT_TRUE(Compacta(TextoPdf(Pdf())).contains(Compacta(k.esperado))) << k.esperado.toStdString();
        }
    }
}

namespace {

// Writes the registered correction event of a document. The first arg call fills the key, the
// two-digit sequence and the author in a single pass, so the digits inserted cannot be taken for
// place marks; the second call fills the plain sequence. Sequence 1 thus appears as 01 in the Id
// and as 1 in nSeqEvento. An empty author leaves out the whole CNPJ element.
QString ProcEvento(const QString &chave, const QString &autor, int seq)
{
    const QString s = QString::number(seq).rightJustified(2, QLatin1Char('0'));
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\"><infEvento "
               "Id=\"ID110110%1%2\">"
               "<cOrgao>35</cOrgao><tpAmb>2</tpAmb>%3<chNFe>%1</chNFe><dhEvento>2024-05-11T08:15:00-03:00</"
               "dhEvento>"
               "<tpEvento>110110</tpEvento><nSeqEvento>%4</nSeqEvento><verEvento>1.00</verEvento>"
               "<detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
               "<xCorrecao>Peso bruto correto: 12 kg</xCorrecao><xCondUso>A Carta de Correcao e disciplinada "
               "pelo "
               "paragrafo 1o-A do art. 7o do Convenio S/N</xCondUso></detEvento></infEvento></evento>"
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic>"
               "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
               "<chNFe>%1</chNFe><tpEvento>110110</tpEvento><nSeqEvento>%4</nSeqEvento>"
               "<dhRegEvento>2024-05-11T08:15:30-03:00</dhRegEvento><nProt>135240000099999</nProt></"
               "infEvento>"
               "</retEvento></procEventoNFe>")
        .arg(chave, s,
             autor.isEmpty() ? QString() : QStringLiteral("<CNPJ>") + autor + QStringLiteral("</CNPJ>"))
        .arg(seq);
}

} // namespace

// The letter may lie in several folders and under two orders of the name: event code, key,
// sequence, or key, event code, sequence. Each form is tried alone.
TEST_F(FormDanfe, CorrectionLetterFoundUnderEachOfItsFileNames)
{
    Venda(QStringLiteral("100"));
    const QString f = QStringLiteral("-procEventoNFe.xml");
    const QStringList formas = {
        QStringLiteral("LOG/Evento/CCe/110110") + chave + QStringLiteral("01") + f,
        QStringLiteral("LOG/") + chave + QStringLiteral("11011001") + f,
        QStringLiteral("LOG/CCE/") + chave + QStringLiteral("11011001") + f,
        QStringLiteral("LOG/CCE/110110") + chave + QStringLiteral("01") + f,
        QStringLiteral("LOG/110110") + chave + QStringLiteral("01") + f,
    };
    for (const QString &forma : formas) {
        // Clears the file of the round before, so that the one written next is the only one to be
        // found.
        QDir(pastaXML.filePath(QStringLiteral("LOG"))).removeRecursively();
        mensagens->clear();
        impressos.clear();
        Grava(forma, ProcEvento(chave, QStringLiteral("11222333000181"), 1));
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        // The flags ask, in this order, for the PDF, the print and the message that names the PDF;
        // the last argument is the sequence of the event.
        form.NFe_ImprimeCCe(kVenda, false, true, false, 1);
        EXPECT_TRUE(mensagens->texts().isEmpty()) << forma.toStdString();
        // The printer name is empty: the letter does not use the printer configured for the DANFE,
        // and one copy of one page is sent.
        EXPECT_EQ(impressos, QStringList{QStringLiteral("|1|1")}) << forma.toStdString();
        // The number is filled up to nine digits, so 123 becomes 000000123.
        EXPECT_EQ(form.CDSCCe.Get(QStringLiteral("NRONFE")).toString(), QStringLiteral("000000123"));
        EXPECT_EQ(form.CDSCCe.Get(QStringLiteral("xCorrecao")).toString(),
                  QStringLiteral("Peso bruto correto: 12 kg"));
        EXPECT_TRUE(form.ArquivoPDF().isEmpty()); // printing alone writes no PDF
    }
}

TEST_F(FormDanfe, CorrectionLetterPdfWithItsMessageAndTheMissingFile)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("11011001-procEventoNFe.xml"),
          ProcEvento(chave, QStringLiteral("11222333000181"), 1));
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeCCe(kVenda, true, false, true, 1);
        // The PDF takes the name of the XML it was made from, with another extension, in the
        // LOG/PDF folder.
        const QString pdf = pastaXML.filePath(QStringLiteral("LOG/PDF/") + chave +
                                              QStringLiteral("11011001-procEventoNFe.pdf"));
        EXPECT_EQ(form.ArquivoPDF(), pdf);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QString texto = Compacta(TextoPdf(pdf));
        EXPECT_TRUE(texto.contains(QStringLiteral("Peso bruto correto: 12 kg")));
        EXPECT_TRUE(texto.contains(QStringLiteral("11.222.333/0001-81")));
        // The message appears because the fourth argument asks for it; the run with sequence 123
        // below leaves it out and stays silent.
        EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Arquivo PDF gerado em: ") + pdf});
        EXPECT_TRUE(impressos.isEmpty());
    }
    // Sequence 123 looks for the file of 23.
    {
        mensagens->clear();
        // The file name has two digits for the sequence, so 123 is reduced to its last two.
        Grava(QStringLiteral("LOG/") + chave + QStringLiteral("11011023-procEventoNFe.xml"),
              ProcEvento(chave, QStringLiteral("11222333000181"), 23));
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeCCe(kVenda, true, false, false, 123);
        EXPECT_TRUE(mensagens->texts().isEmpty());
        EXPECT_EQ(form.CDSCCe.Get(QStringLiteral("nSeqEvento")).toString(), QStringLiteral("23"));
    }
    // Sequence 2 has no file anywhere.
    mensagens->clear();
    TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
    // A file of sequence 1 and one of 23 are still there, and neither may be taken for sequence 2.
    form.NFe_ImprimeCCe(kVenda, true, false, true, 2);
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Arquivo XML não localizado.")});
}

// Printing and writing the PDF at once: the letter goes to the printer and its PDF, once written, is opened
// in the viewer; writing the PDF alone opens nothing.
TEST_F(FormDanfe, CorrectionLetterPrintedWithItsPdfOpensThePdf)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/") + chave + QStringLiteral("11011001-procEventoNFe.xml"),
          ProcEvento(chave, QStringLiteral("11222333000181"), 1));
    QStringList abertos;
    // Records the path together with the title. The viewer before it is put back after the second
    // run, since both runs are checked with this one.
    const auto anterior =
        tavil::shared::InstalaVisualizadorPdf([&abertos](const QString &arquivo, const QString &titulo) {
            abertos << arquivo + QLatin1Char('|') + titulo;
            return true;
        });
    const QString nome = chave + QStringLiteral("11011001-procEventoNFe.pdf");
    const QString pdf = pastaXML.filePath(QStringLiteral("LOG/PDF/") + nome);
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        // Asks for both the PDF and the print, without the message.
        form.NFe_ImprimeCCe(kVenda, true, true, false, 1);
        EXPECT_EQ(form.ArquivoPDF(), pdf);
    }
    EXPECT_EQ(impressos, QStringList{QStringLiteral("|1|1")});
    // The viewer's title is the file name without its folder.
    EXPECT_EQ(abertos, QStringList{pdf + QLatin1Char('|') + nome});
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(u'|').toStdString();

    // Both lists are emptied, so the checks at the end speak of the second run alone.
    abertos.clear();
    impressos.clear();
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeCCe(kVenda, true, false, false, 1);
    }
    tavil::shared::InstalaVisualizadorPdf(anterior);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(impressos.isEmpty());
}

// The letter the form prints: its heading, the key's box, the labelled values of its row, the correction and
// the legal condition of use at the foot.
TEST_F(FormDanfe, CorrectionLetterPrintsItsLabelledValuesAndTheConditionOfUse)
{
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/Evento/CCe/110110") + chave + QStringLiteral("01-procEventoNFe.xml"),
          ProcEvento(chave, QStringLiteral("11222333000181"), 1));
    TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
    form.NFe_ImprimeCCe(kVenda, true, false, false, 1);
    ASSERT_TRUE(QFileInfo::exists(form.ArquivoPDF()));
    const QString texto = Compacta(TextoPdf(form.ArquivoPDF()));
    const QString dataHora = form.CDSCCe.Get(QStringLiteral("dhEvento")).toString();
    // Only the day is fixed here. The whole text, time included, is taken from the dataset and
    // looked for in the PDF below.
    EXPECT_TRUE(dataHora.startsWith(QStringLiteral("11/05/2024 - "))) << dataHora.toStdString();
    // Labels and values are mixed in the order of the sheet. The event file has the condition of
    // use shortened and without accents, while the text expected here is accented and runs to item
    // III, so the printed clause does not come from the file.
    for (const QString &esperado :
         {QStringLiteral("CC-e"),
          QStringLiteral("Carta de Correção Eletrônica"),
          QStringLiteral("Controle do Fisco"),
          QStringLiteral("Chave de Acesso"),
          chave,
          QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
          QStringLiteral("CNPJ/CPF Emitente"),
          QStringLiteral("11.222.333/0001-81"),
          QStringLiteral("Data/Hora Autorização"),
          dataHora,
          QStringLiteral("Protocolo"),
          QStringLiteral("135240000099999"),
          QStringLiteral("Número/Série"),
          form.CDSCCe.Get(QStringLiteral("NRONFE")).toString() + QStringLiteral(" / ") +
              form.CDSCCe.Get(QStringLiteral("SERIENFE")).toString(),
          QStringLiteral("Orgão"),
          QStringLiteral("Tipo Evento"),
          QStringLiteral("110110"),
          QStringLiteral("Seq. Evento"),
          QStringLiteral("Versão Evento"),
          QStringLiteral("Correção"),
          QStringLiteral("Peso bruto correto: 12 kg"),
          QStringLiteral("A Carta de Correção é disciplinada pelo parágrafo 1º-A do art. 7º do Convênio S/N"),
          QStringLiteral("III - a data de emissão ou de saída.")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
}

// When the event names no author, the issuer has to be worked out from the access key.
TEST_F(FormDanfe, CorrectionLetterWithoutAuthorShowsTheCpfOfTheKey)
{
    // An 11-digit CPF is padded with zeros to the 14 places the key has for the issuer, so the
    // padding must be recognised and the number shown in CPF form. The document is built before
    // the sale is stored because its key changes.
    xmlAutorizado = Autorizado(QStringLiteral("12345678909"));
    Venda(QStringLiteral("100"));
    Grava(QStringLiteral("LOG/CCE/") + chave + QStringLiteral("11011001-procEventoNFe.xml"),
          ProcEvento(chave, QString(), 1));
    TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
    form.NFe_ImprimeCCe(kVenda, true, false, false, 1);
    EXPECT_EQ(form.CDSCCe.Get(QStringLiteral("CNPJ")).toString(), QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(Compacta(TextoPdf(form.ArquivoPDF())).contains(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// Loads the form's datasets straight from a document in memory, with no sale or file, and checks
// how empty, zero and combined values are turned into text.
TEST_F(FormDanfe, OwnPathDatasetsOfTheDocument)
{
    TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
    TNFe n;
    n.Assign(*tavil::testes::nfe::DocumentoBase(55));
    // A document without a departure date must leave both the date and the time field empty.
    n.Ide.dSaiEnt = TDateTime();
    n.procNFe.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
    // With the tax number emptied, the foreign identification takes its place in the recipient's
    // CNPJ field.
    n.Dest.CNPJCPF.clear();
    n.Dest.idEstrangeiro = QStringLiteral("X-99");
    // A zero postcode is treated in two ways: the recipient's becomes empty, while those of the
    // issuer and of the delivery place are shown as 00000-000.
    n.Dest.EnderDest.CEP = 0;
    n.Emit.EnderEmit.CEP = 0;
    n.Entrega.xLgr = QStringLiteral("RUA B");
    // Both separators, the bar and the semicolon, have to become a carriage return.
    n.InfAdic.infCpl = QStringLiteral("um|dois;tres");
    // The volumes have quantities 1, 2 and 3, so the 1 expected below shows that the first one
    // fills the transport row.
    for (int i = 0; i < 3; ++i)
        n.Transp.Vol.New().qVol = i + 1;
    n.Transp.Vol.Items(0).pesoL = Currency::fromDouble(1.5);
    // The reference is used again after another item has been added, so the collection has to keep
    // it valid.
    TDetCollectionItem &a = n.Det.Items(0);
    a.Imposto.ICMS.orig = TfscOrigemMercadoria::oeEstrangeiraImportacaoDireta;
    a.Imposto.ICMS.CST = TfscCSTIcms::cst00;
    a.Imposto.IPI.pIPI = 0;
    // Product code and state of consumption make up a note of their own; the item's own note is
    // emptied below so that this one stands alone.
    a.Prod.comb.cProdANP = 210203001;
    a.Prod.comb.UFcons = QStringLiteral("SP");
    a.infAdProd.clear();
    for (int i = 0; i < 2; ++i)
        a.Prod.Rastro.New().nLote = QStringLiteral("L%1").arg(i);
    TDetCollectionItem &b = tavil::testes::nfe::NovoItem(n);
    b.Imposto.ICMS.orig = TfscOrigemMercadoria::oeNacional;
    b.Imposto.ICMS.CSOSN = TfscCSOSNIcms::csosn102;
    form.CarregaConsultas(&n);

    EXPECT_EQ(form.CDScabecario.Get(QStringLiteral("dhSaiEnt")).toString(), QString());
    EXPECT_EQ(form.CDScabecario.Get(QStringLiteral("hSaiEnt")).toString(), QString());
    // The receipt: its date in dhRecbto, its time in hRecbto.
    EXPECT_EQ(form.CDScabecario.Get(QStringLiteral("dhRecbto")).toDateTime(),
              QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_EQ(form.CDScabecario.Get(QStringLiteral("hRecbto")).toString(), QStringLiteral("10:21:05"));
    EXPECT_EQ(form.CDSdestinatario.Get(QStringLiteral("CNPJ")).toString(), QStringLiteral("X-99"));
    EXPECT_EQ(form.CDSdestinatario.Get(QStringLiteral("CEP")).toString(), QString());
    EXPECT_EQ(form.CDSemitente.Get(QStringLiteral("CEP")).toString(), QStringLiteral("00000-000"));
    EXPECT_EQ(form.cdsEntrega.Get(QStringLiteral("CEP")).toString(), QStringLiteral("00000-000"));
    EXPECT_EQ(form.CDStransp.Get(QStringLiteral("qVol")).toString(), QStringLiteral("1"));
    EXPECT_EQ(form.CDStransp.Get(QStringLiteral("pesoL")).toString(), QStringLiteral("1,500"));
    EXPECT_EQ(form.CDStotal.Get(QStringLiteral("infAdic")).toString(), QStringLiteral("um\rdois\rtres"));
    // One column serves both tax regimes and joins the origin to the code: origin 1 and CST 00
    // give 100, origin 0 and CSOSN 102 give 0102.
    EXPECT_EQ(form.CDSitem.Get(0, QStringLiteral("ICMS_CSOSN")).toString(), QStringLiteral("100"));
    EXPECT_EQ(form.CDSitem.Get(1, QStringLiteral("ICMS_CSOSN")).toString(), QStringLiteral("0102"));
    // A zero rate is left empty, while the zero base and the zero amount beside it are printed,
    // with three and two decimals.
    EXPECT_EQ(form.CDSitem.Get(0, QStringLiteral("IPI_pIPI")).toString(), QString());
    EXPECT_EQ(form.CDSitem.Get(0, QStringLiteral("IPI_vBC")).toString(), QStringLiteral("0,000"));
    EXPECT_EQ(form.CDSitem.Get(0, QStringLiteral("IPI_vIPI")).toString(), QStringLiteral("0,00"));
    EXPECT_EQ(form.CDSitem.Get(0, QStringLiteral("_imposto_infAdProd")).toString(),
              QStringLiteral("Cód. ANP:210203001 / UF de Consumo: SP"));
    ASSERT_EQ(form.cdsLote.rowCount(), 2);
    // Each lot row carries the number of its item, which is what ties it to the row it belongs to.
    EXPECT_EQ(form.cdsLote.Get(1, QStringLiteral("nItem")).toInt(), a.Prod.nItem);
    // The pick-up place has no recipient indicator; the delivery place keeps its own order of fields.
    EXPECT_EQ(form.cdsRetirada.fieldNames().join(QLatin1Char(',')),
              QStringLiteral("CNPJCPF,xNome,xLgr,nro,xCpl,xBairro,cMun,xMun,UF,CEP,cPais,xPais,fone,IE"));
    EXPECT_EQ(
        form.cdsEntrega.fieldNames().join(QLatin1Char(',')),
        QStringLiteral("xLgr,nro,xCpl,xBairro,cMun,xMun,UF,CEP,cPais,xPais,IE,CNPJCPF,xNome,fone,indIEDest"));
    EXPECT_EQ(form.cdsEntrega.Get(QStringLiteral("xLgr")).toString(), QStringLiteral("RUA B"));

    // Loading again must replace the old rows, and a document without volumes has to leave the
    // field empty instead of keeping the earlier 1.
    n.Transp.Vol.Clear();
    form.CarregaConsultas(&n);
    EXPECT_EQ(form.CDStransp.Get(QStringLiteral("qVol")).toString(), QString());
}

namespace {

// The station's own outputs: the CUPS stand-in's queues and a stand-in of the desktop's opener (an
// "xdg-open" first on the PATH that records the file it was given and opens nothing).
struct SaidaEstacao : FormDanfe
{
    tavil::test::CupsTestServer cups;
    QTemporaryDir pastaAbridor;
    // Read when the fixture is constructed, so it holds the PATH from before SetUp changes it.
    QByteArray pathAntes = qgetenv("PATH");

    // The base set-up runs first because it installs the recorders, which the station's outputs
    // then replace.
    void SetUp() override
    {
        FormDanfe::SetUp();
        // Skipping returns from the set-up and the test's body is not run, but TearDown still is,
        // so it must cope with a set-up that stopped here.
        if (!tavil::test::CupsTestServer::isInstalled())
            GTEST_SKIP() << "cupsd not installed";
        ASSERT_TRUE(cups.start()) << cups.error().toStdString();
        // Sends the CUPS calls of the process to the test server and away from the machine's own
        // queues; TearDown sets it back to the default.
        cupsSetServer(cups.address().toUtf8().constData());
        QFile abridor(pastaAbridor.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(abridor.open(QIODevice::WriteOnly));
        // The script finds its own folder through $0 and appends its first argument, one per line,
        // to a file named "abertos" beside itself.
        abridor.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abertos\"\n");
        // Closed before use: the content has to be on the disk, and Linux refuses to run a file
        // that is still open for writing.
        abridor.close();
        // A search of the PATH passes over files that cannot be executed.
        abridor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Placed in front of the old PATH, so it is found before a real xdg-open while the script
        // still finds dirname.
        qputenv("PATH", pastaAbridor.path().toUtf8() + ':' + pathAntes);
        InstalaSaidaDANFEEstacao();
        Venda(QStringLiteral("100"));
        Grava(QStringLiteral("LOG/") + chave + QStringLiteral("-nfe.xml"), xmlAutorizado);
    }
    // Undoes the environment first and leaves the outputs to the base class.
    void TearDown() override
    {
        qputenv("PATH", pathAntes);
        cupsSetServer(nullptr);
        FormDanfe::TearDown();
    }

    // The files the opener was given, once it ran (it starts detached).
    QStringList Abertos(int esperados) const
    {
        QStringList linhas;
        // Looks again every 20 ms, up to 1500 times, so it waits about 30 seconds at the most and
        // returns as soon as enough lines are there. A shorter list than expected therefore means
        // that the time ran out.
        for (int i = 0; i < 1500 && linhas.size() < esperados; ++i) {
            QFile f(pastaAbridor.filePath(QStringLiteral("abertos")));
            if (f.open(QIODevice::ReadOnly))
                linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (linhas.size() < esperados)
                QThread::msleep(20);
        }
        return linhas;
    }

    // Prints or shows the DANFE with a new form; the PDF flag stays off, so a PDF seen by these
    // tests comes from the station's output.
    void Imprime(bool visualizar)
    {
        TFormDanfeNFe form(tavil::test::TestDatabase::instance().connection());
        form.NFe_ImprimeDanfe(kVenda, false, visualizar);
    }
};

// Tells a PDF by its first five bytes; a file that cannot be opened counts as none.
bool EhPdf(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

} // namespace

TEST_F(SaidaEstacao, TheDanfeGoesToTheChosenQueueOrTheDefaultOneWithItsCopies)
{
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Escritorio")));
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Balcao")));
    ASSERT_TRUE(cups.setDefaultQueue(QStringLiteral("Balcao")));
    Parametro(QStringLiteral("NFE-VIAS_IMPRESSAO"), QStringLiteral("2"));
    // A named queue is used as it is, and an empty parameter falls to the default queue, Balcao.
    for (const auto &[escolhida, fila] :
         {std::pair{QStringLiteral("Escritorio"), QStringLiteral("Escritorio")},
          std::pair{QString(), QStringLiteral("Balcao")}}) {
        // The server keeps the jobs of earlier rounds, so the new job is recognised by the count
        // going up by one.
        const std::size_t antes = cups.jobs().size();
        Parametro(QStringLiteral("NFE-IMPRESSORA"), escolhida);
        Imprime(false);
        EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(u'|').toStdString();
        const auto trabalhos = cups.jobs();
        ASSERT_EQ(trabalhos.size(), antes + 1) << fila.toStdString();
        EXPECT_EQ(trabalhos.back().queue, fila);
        // Both copies belong to one job; they are not sent as two.
        EXPECT_EQ(cups.copies(trabalhos.back().id), 2);
        EXPECT_FALSE(cups.document(trabalhos.back().id).isEmpty());
    }
    EXPECT_TRUE(Abertos(0).isEmpty());
}

TEST_F(SaidaEstacao, AQueueTheStationLacksIsSaidAndThePdfOffered)
{
    // The one queue present is not made the default, so an empty choice finds no printer either.
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Escritorio")));
    // falta is how the message must begin, and resposta is the answer given to its offer of the
    // PDF.
    struct Caso
    {
        const char *nome;
        QString escolhida;
        QString falta;
        int resposta;
    };
    const Caso casos[] = {
        {"fila ausente", QStringLiteral("FinePrint"),
         QStringLiteral("A impressora \"FinePrint\" não foi encontrada nesta estação."),
         tavil::platform::AnswerYes},
        {"sem padrão, recusado", QString(),
         QStringLiteral("Nenhuma impressora padrão está configurada nesta estação."),
         tavil::platform::AnswerNo},
    };
    // The number of files expected from the opener so far, over all cases.
    int abertos = 0;
    for (const Caso &c : casos) {
        Parametro(QStringLiteral("NFE-IMPRESSORA"), c.escolhida);
        mensagens->clear();
        // Answers the form's question in place of a user.
        mensagens->answers = {c.resposta};
        Imprime(false);
        ASSERT_EQ(mensagens->texts().size(), 1) << c.nome;
        const QString texto = mensagens->texts().first();
        EXPECT_TRUE(texto.startsWith(c.falta)) << c.nome << ": " << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Deseja abrir o documento em PDF?"))) << c.nome;
        // the field it names, and where the field is
        EXPECT_TRUE(texto.contains(QStringLiteral("\"Impressora padrão\", na página \"Impressão\" das "
                                                  "configurações do Fiscor (Opções > Configurar)")))
            << texto.toStdString();
        // The document must not be sent to another queue in place of the missing one, whatever the
        // answer is.
        EXPECT_TRUE(cups.jobs().empty()) << c.nome;
        if (c.resposta == tavil::platform::AnswerYes)
            ++abertos;
        // The opener's list grows over the rounds: it has one entry after the accepted offer, and
        // still that same one after the refused offer.
        const QStringList arquivos = Abertos(abertos);
        ASSERT_EQ(arquivos.size(), abertos) << c.nome;
        if (abertos)
            EXPECT_TRUE(EhPdf(arquivos.last())) << arquivos.last().toStdString();
    }
}

TEST_F(SaidaEstacao, VisualizarOpensThePdfInTheDesktopsViewerOrSaysWhereItIs)
{
    Imprime(true);
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(u'|').toStdString();
    const QStringList arquivos = Abertos(1);
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(EhPdf(arquivos.first())) << arquivos.first().toStdString();
    EXPECT_TRUE(Compacta(TextoPdf(arquivos.first())).contains(FormataChaveAcesso(chave)));
    EXPECT_TRUE(cups.jobs().empty());
    // The PDF is written outside the fixture's folders, so the test removes it itself.
    QFile::remove(arquivos.first());

    // No opener on this desktop: the message says where the PDF was written.
    struct SemAbridor : tavil::shared::LancadorDesktop
    {
        bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
        bool abreComAplicativo(const QString &) override { return false; }
    };
    const auto anterior = tavil::shared::instalaLancadorDesktop(std::make_shared<SemAbridor>());
    Imprime(true);
    // Put back before the assertions, because a failed ASSERT leaves the test at once.
    tavil::shared::instalaLancadorDesktop(anterior);
    ASSERT_EQ(mensagens->texts().size(), 1);
    const QString texto = mensagens->texts().first();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Nenhum visualizador de PDF pôde ser aberto")))
        << texto.toStdString();
    // The message is divided by carriage returns and its last part is the path, so the text after
    // the last one is taken.
    const QString arquivo = texto.section(u'\r', -1);
    EXPECT_TRUE(EhPdf(arquivo)) << arquivo.toStdString();
    QFile::remove(arquivo);
}

// A second user of the station: the shared temporary folder already holds the first user's "tavil-pdf".
// The DANFE still opens, from a folder only this user can enter, under its own name (DANFE-<key>.pdf),
// with or without a session runtime folder; another user's runtime folder is never used.
TEST_F(SaidaEstacao, ASecondUserOfTheStationSeesTheDanfeUnderItsOwnName)
{
    // Takes the place of the station's temporary folder, so the test leaves the real one alone.
    QTemporaryDir temporaria;
    ASSERT_TRUE(temporaria.isValid());
    ASSERT_TRUE(tavil::test::PastaDeOutroUsuario(temporaria.path(), QStringLiteral("tavil-pdf")));
    QTemporaryDir runtimeProprio;
    ASSERT_TRUE(runtimeProprio.isValid());
    QTemporaryDir runtimeAlheio;
    ASSERT_TRUE(runtimeAlheio.isValid());
    ::chmod(QFile::encodeName(runtimeAlheio.path()).constData(), 0755); // not this user's alone
    // Both variables belong to the whole process and are put back at the end for the tests that
    // follow.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    const QByteArray runtimeAntes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    // The session folder is missing, the user's own, or open to others. The first and the last
    // must both lead to the temporary folder.
    struct
    {
        const char *nome;
        QString runtime;
        QString pastaEsperada; // empty: the temporary folder
    } casos[] = {{"sem pasta de sessão", QString(), QString()},
                 {"pasta de sessão do usuário", runtimeProprio.path(),
                  runtimeProprio.path() + QStringLiteral("/tavil-pdf")},
                 {"pasta de sessão de outro", runtimeAlheio.path(), QString()}};
    int abertos = 0;
    for (const auto &c : casos) {
        // A missing session folder means that the variable is not set at all, not that it is set
        // to an empty text.
        if (c.runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        mensagens->clear();
        Imprime(true);
        EXPECT_TRUE(mensagens->texts().isEmpty())
            << c.nome << ": " << mensagens->texts().join(u'|').toStdString();
        // Each round adds one line to the opener's list, so the count goes up with every case and
        // the last line belongs to this one.
        const QStringList arquivos = Abertos(++abertos);
        ASSERT_EQ(arquivos.size(), abertos) << c.nome;
        const QFileInfo arquivo(arquivos.last());
        EXPECT_EQ(arquivo.fileName(), QStringLiteral("DANFE-") + chave + QStringLiteral(".pdf")) << c.nome;
        EXPECT_TRUE(EhPdf(arquivo.filePath())) << c.nome;
        // The PDF lies two levels down: its own folder inside a base folder. Both levels must be
        // closed to other users, since the file carries a name that others could work out from the
        // key.
        const QString pasta = arquivo.absolutePath();
        const QString base = QFileInfo(pasta).absolutePath();
        EXPECT_TRUE(tavil::test::PastaSoDoUsuario(pasta) && tavil::test::PastaSoDoUsuario(base))
            << c.nome << ": " << pasta.toStdString();
        // Without a usable session folder the base lies directly in the temporary folder, under a
        // name that is not fixed here; otherwise it is "tavil-pdf" inside the session folder.
        if (c.pastaEsperada.isEmpty())
            EXPECT_EQ(QFileInfo(base).absolutePath(), QFileInfo(temporaria.path()).absoluteFilePath())
                << c.nome;
        else
            EXPECT_EQ(base, c.pastaEsperada) << c.nome;
        EXPECT_FALSE(base.startsWith(runtimeAlheio.path())) << c.nome;
        // The folder with the usual name belongs to the first user, so it must not be taken over.
        EXPECT_NE(base, temporaria.path() + QStringLiteral("/tavil-pdf")) << c.nome;
    }
    qputenv("TMPDIR", tmpAntes);
    // An empty value saved above stands for a variable that was not set, and it is removed again.
    if (runtimeAntes.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtimeAntes);
}
