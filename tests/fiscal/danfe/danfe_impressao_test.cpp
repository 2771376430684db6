#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documentos_danfe.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "pdf_ferramentas.h"

using namespace tavil::fiscal;
using namespace tavil::testes::danfe;
using tavil::platform::TDateTime;

namespace {

// A DANFE component linked to an NF-e component, writing its PDFs into a temporary folder.
struct Impressao : ::testing::Test
{
    QTemporaryDir pasta;
    TFscNFe nfe;
    TFscNFeDANFEFR danfe;
    std::vector<QString> impressos; // what went to the printer: "<printer>|<copies>|<pages>"

    void SetUp() override
    {
        GaranteAplicacao();
        danfe.setFscNFe(&nfe);
        danfe.setPathPDF(pasta.path());
        danfe.FastFile = QStringLiteral("Fast\\DANFeRetrato.fr3");
        danfe.MostraPreview = false;
        TSaidaDANFE saida;
        saida.imprimir = [this](const tavil::platform::report::PreparedReport &p, const QString &impressora,
                                int copias) {
            impressos.push_back(QStringLiteral("%1|%2|%3").arg(impressora).arg(copias).arg(p.pageCount()));
        };
        DefineSaidaDANFE(saida);
    }
    void TearDown() override { DefineSaidaDANFE({}); }

    // Loads the document into the component and writes its PDF; the PDF's path.
    QString Pdf(const TNFe &documento)
    {
        nfe.NotasFiscais.Clear();
        nfe.NotasFiscais.Add().NFe().Assign(documento);
        danfe.ImprimirDANFEPDF(nullptr);
        return danfe.ArquivoPDF();
    }
};

// Where the test run leaves the pictures of the pages it checked.
QString PastaImagens()
{
    const QString pasta = QDir::current().filePath(QStringLiteral("danfe-paginas"));
    QDir().mkpath(pasta);
    return pasta;
}

} // namespace

TEST_F(Impressao, PortraitDanfeShowsKeyNumberProtocolAndTotalsAndItsBarCodeReadsBack)
{
    const TNFe doc = NFeAutorizada(3);
    const QString pdf = Pdf(doc);
    const QString chave = doc.procNFe.chNFe;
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
    EXPECT_TRUE(CodigosLidos(png).contains(QStringLiteral("CODE-128:") + chave));
}
