/*
 * Checks that the image form and the lookup functions beside it deliver the same glyphs and
 * pictures under the same names. The form's own buttons and labels serve as the reference: their
 * object names are the keys for the repository, and their images are what the lookups have to
 * match. Comparisons go through QImage, which compares by content, as QPixmap offers no such
 * comparison. Unknown names are tried as well and have to give a null image or a false result.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolBox>

#include "dialogs_test_app.h"
#include "shared/routines/ui/form_images.h"

using namespace tavil;
using namespace tavil::shared;

TEST(FormImagens, EveryButtonAndPictureHasItsImage)
{
    // Has to come before the form, as neither widgets nor pixmaps can be made without the
    // application.
    test::dialogsApp();
    TFormImagens imagens;
    const QStringList paineis{QStringLiteral("Impressão"), QStringLiteral("Cadastro"),
                              QStringLiteral("Internet"), QStringLiteral("Arquivo"),
                              QStringLiteral("Diversos")};
    // Stops the test when the number of pages differs, since the loop below takes its indexes from
    // the expected list.
    ASSERT_EQ(imagens.CategoryPanelGroup->count(), paineis.size());
    for (int i = 0; i < paineis.size(); ++i)
        EXPECT_EQ(imagens.CategoryPanelGroup->itemText(i), paineis.at(i));

    // The names are spelled as the form's members are, some with BitBtn and some with bitbtn in
    // front. A button added to the form isn't covered here until its name is in this list.
    const QStringList botoes = {"BitBtnImprimir",
                                "BitBtnPDF",
                                "BitBtnVisualizar",
                                "BitBtnAnterior",
                                "BitBtnProximo",
                                "BitBtnIncluir",
                                "BitBtnAlterar",
                                "BitBtnExcluir",
                                "BitBtnOK",
                                "BitBtnCancelar",
                                "BitBtnPermissoes",
                                "BitBtnAtualizar",
                                "BitBtnAplicar",
                                "BitBtnProcurar",
                                "BitBtnClonar",
                                "BitBtnHistorico",
                                "BitBtnRestaurarPadrao",
                                "bitbtnLimpar",
                                "BitBtnCliente",
                                "BitBtnFornecedor",
                                "BitBtnCadastroImportar",
                                "BitBtnFicha",
                                "BitBtnCadastroExportar",
                                "bitbtnClienteService",
                                "BitBtnXML",
                                "BitBtnInternet",
                                "BitBtnMapas",
                                "BitBtnEmail",
                                "BitBtnCertificado",
                                "BitBtnInformacao",
                                "BitBtnFavorito",
                                "BitBtnChrome1",
                                "BitBtnIExplore1",
                                "BitBtnFirefox1",
                                "BitBtnEdge1",
                                "BitBtnOpera1",
                                "bitbtnWhats",
                                "BitBtnAbrir",
                                "bitbtnBalanca",
                                "BitBtnConfigurar",
                                "BitBtnMarcaTodas",
                                "BitBtnDesmarcaTodas",
                                "BitBtnCalculadora",
                                "BitBtnFiltro",
                                "BitBtnExcecao",
                                "BitBtnAliquota",
                                "BitBtnFrete",
                                "BitBtnVinculo",
                                "BitBtnMensagem",
                                "BitBtnAdiar",
                                "BitBtnDesvincular",
                                "BitBtnEntrega",
                                "BitBtnImportacaoMercadoria",
                                "BitBtnMais1",
                                "BitBtnMais2",
                                "BitBtnMenos1",
                                "BitBtnMenos2",
                                "BitBtnProcessar",
                                "BitBtnRegua",
                                "BitBtnPrimeiro",
                                "BitBtnUltimo",
                                "BitBtnCamera",
                                "BitBtnGrade",
                                "BitBtnBoleto",
                                "BitBtnAjuste",
                                "BitBtnImpostos",
                                "BitBtnImportAgendamento",
                                "BitBtnAnunciar"};
    // A missing glyph doesn't stop the loop, so a single run names all of them.
    for (const QString &nome : botoes)
        EXPECT_FALSE(imagens.Glifo(nome).isNull()) << nome.toStdString();
    EXPECT_TRUE(imagens.Glifo(QStringLiteral("BitBtnNaoExiste")).isNull());

    for (const char *nome :
         {"Notificacao1", "Notificacao0", "ImageAtualiza1", "ImageAtualiza0", "ImageLogoTavilStore",
          "ImageLogoTavilCfe", "ImageLogoFiscor", "ImageLogoFabricante", "CantoBrowsePadrao"})
        EXPECT_FALSE(imagens.Imagem(QString::fromLatin1(nome)).isNull()) << nome;

    // Caption and hint are separate texts: the button says "Próximo" while its hint tells that
    // moving on also saves.
    EXPECT_EQ(imagens.BitBtnProximo->text(), QStringLiteral("Próximo"));
    EXPECT_EQ(imagens.BitBtnProximo->toolTip(), QStringLiteral("Gravar e mover para o próximo cadastro"));
    EXPECT_EQ(imagens.BitBtnAnterior->toolTip(), QStringLiteral("Gravar e voltar ao cadastro anterior"));
    EXPECT_EQ(imagens.bitbtnBalanca->toolTip(), QStringLiteral("Criar código para produto pesado"));
    EXPECT_EQ(imagens.BitBtnOK->text(), QStringLiteral("OK/Gravar"));

    // Opens the second page, "Cadastro", so that the picture saved below shows that one.
    imagens.CategoryPanelGroup->setCurrentIndex(1);
    imagens.resize(760, 560);
    test::saveScreenshot(&imagens, QStringLiteral("TFormImagens"));
}

TEST(FormImagens, CornerPicturesAreTheProgramsOwnByName)
{
    test::dialogsApp();
    // The browse windows' corner is the picture "CantoBrowsePadrao"; the main window's remembers its name.
    const QImage canto = CarregaPngRecurso(QStringLiteral("CantoBrowsePadrao"));
    // Needed before the comparison, because two null images would count as equal.
    ASSERT_FALSE(canto.isNull());
    EXPECT_EQ(ImagemCantoBrowse().toImage(), canto);
    EXPECT_TRUE(CarregaPngRecurso(QStringLiteral("NaoExiste")).isNull());
    // The name is kept in a global that an earlier call may have filled, so it is emptied to see
    // ImagemCanto choose and record one by itself.
    RecursoImagemCanto.clear();
    const QPixmap principal = ImagemCanto();
    EXPECT_FALSE(principal.isNull());
    EXPECT_EQ(RecursoImagemCanto, QStringLiteral("ImageLogoTavilStore"));
    // The recorded name has to lead back to the very picture that was returned, so other code can
    // load it again by name.
    EXPECT_EQ(principal.toImage(), CarregaPngRecurso(RecursoImagemCanto));
}

// The repository the windows read their glyphs and pictures from, made without the form, holds what the
// form's buttons and labels hold, drawn alike.
TEST(FormImagens, TheRepositoryHoldsTheFormsGlyphsAndPictures)
{
    test::dialogsApp();
    TFormImagens imagens;
    const QList<QPushButton *> botoes = imagens.findChildren<QPushButton *>();
    // Without buttons the loop below would pass having compared nothing.
    ASSERT_FALSE(botoes.isEmpty());
    // Icons can't be compared directly, so both are drawn at 24 by 24 and the pixels compared. The
    // object name is the link: renaming a button in the form breaks its lookup in the repository.
    for (const QPushButton *b : botoes)
        EXPECT_EQ(GlifoRepositorio(b->objectName()).pixmap(24, 24).toImage(),
                  b->icon().pixmap(24, 24).toImage())
            << b->objectName().toStdString();
    int figuras = 0;
    for (const QLabel *l : imagens.findChildren<QLabel *>()) {
        // Labels without a name have no picture to look up; Qt widgets may hold such labels of
        // their own.
        if (l->objectName().isEmpty())
            continue;
        ++figuras;
        EXPECT_EQ(CarregaPngRecurso(l->objectName()), l->pixmap().toImage()) << l->objectName().toStdString();
    }
    // Matches the nine picture names listed in the first test. It catches a label that lost its
    // name, which the loop would otherwise skip in silence.
    EXPECT_EQ(figuras, 9);
    EXPECT_TRUE(GlifoRepositorio(QStringLiteral("BitBtnNaoExiste")).isNull());
}

TEST(FormImagens, BrowserGlyphByExactExecutableName)
{
    test::dialogsApp();
    TFormImagens imagens;
    // Draws the button's icon at 24 by 24 to compare it with the pixmap returned for the browser,
    // so the two sizes have to agree as well as the pixels.
    auto igual = [&](const QString &navegador, QPushButton *botao) {
        return imagens.getImgNavegador(navegador).toImage() == botao->icon().pixmap(24, 24).toImage();
    };
    EXPECT_TRUE(igual(QStringLiteral("chrome.exe"), imagens.BitBtnChrome1));
    EXPECT_TRUE(igual(QStringLiteral("msedge.exe"), imagens.BitBtnEdge1));
    EXPECT_TRUE(igual(QStringLiteral("firefox.exe"), imagens.BitBtnFirefox1));
    // Opera is known by the name of its launcher, not by one that mentions the browser.
    EXPECT_TRUE(igual(QStringLiteral("Launcher.exe"), imagens.BitBtnOpera1));
    // Letter case counts: in capitals the name no longer matches Edge and falls back to the
    // Internet Explorer glyph.
    EXPECT_TRUE(igual(QStringLiteral("MSEDGE.EXE"), imagens.BitBtnIExplore1));
    EXPECT_TRUE(igual(QStringLiteral("iexplore.exe"), imagens.BitBtnIExplore1));
    // Shows that the comparison can tell two glyphs apart; if the buttons all looked alike, the
    // checks above would pass for any name.
    EXPECT_FALSE(igual(QStringLiteral("chrome.exe"), imagens.BitBtnFirefox1));
}

TEST(FormImagens, CopiaGlifosCopiesAndReportsUnknownNames)
{
    test::dialogsApp();
    QPushButton a, b;
    // Takes pairs of a button and the name of the glyph it should get, and answers true when the
    // name is known.
    EXPECT_TRUE(CopiaGlifos({{&a, QStringLiteral("BitBtnOK")}}));
    EXPECT_FALSE(a.icon().isNull());
    // An unknown name is reported through the result, and the button is left without an icon.
    EXPECT_FALSE(CopiaGlifos({{&b, QStringLiteral("Nenhum")}}));
    EXPECT_TRUE(b.icon().isNull());
}
