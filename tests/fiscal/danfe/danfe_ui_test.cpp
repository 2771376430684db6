/*
 * Prints an NF-e with 120 items through the report component and hands the resulting pages to the
 * preview window, whose page navigation, page picture and PDF export are then checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "documentos_danfe.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/danfe/ui/visualiza_danfe.h"

using namespace tavil::fiscal;

namespace {
void garanteAplicacao()
{
    if (QApplication::instance())
        return;
    // QApplication keeps references to argc and argv, so both must outlive this call.
    static int argc = 1;
    static char nome[] = "test_fiscal_danfe_ui";
    static char *argv[] = {nome, nullptr};
    new QApplication(argc, argv);
}
} // namespace

TEST(VisualizaDANFE, ShowsEverySheetAndExportsThePdf)
{
    garanteAplicacao();
    TFscNFeDANFEFR danfe;
    danfe.FastFile = QStringLiteral("DANFeRetrato.fr3");
    const TNFe doc = tavil::testes::danfe::NFeAutorizada(120);
    ASSERT_TRUE(danfe.PrepareReport(&doc));
    TVisualizaDANFE janela(danfe.Paginas(), QStringLiteral("DANFE"));
    ASSERT_GE(janela.pageCount(), 3);
    EXPECT_EQ(janela.currentPage(), 1);
    EXPECT_FALSE(janela.pageImage().isNull());
    // Pages out of range are clamped: 99 lands on the last page and 0 on page 1.
    janela.showPage(99);
    EXPECT_EQ(janela.currentPage(), janela.pageCount());
    janela.showPage(0);
    EXPECT_EQ(janela.currentPage(), 1);
    QTemporaryDir pasta;
    EXPECT_TRUE(janela.exportaPdf(pasta.filePath(QStringLiteral("d.pdf"))));
    EXPECT_GT(QFileInfo(pasta.filePath(QStringLiteral("d.pdf"))).size(), 0);
}
