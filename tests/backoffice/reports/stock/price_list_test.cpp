/*
 * Checks the price list in its two layouts, one with prices by payment term and one for stock,
 * including the photos printed under the products. lista() reloads the stock and returns the
 * options the tests start from. The options are validated, normalized and then used both to load
 * the rows and to configure the layout, so layout, options and rows have to describe the same
 * case. The loader also reports how many statements it ran, which is how the tests check the
 * batches of ids and that no photo is queried without need.
 */
#include "backoffice/reports/stock/price_list.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/db/query.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "platform/report/prepared_report.h"
#include "report_test_support.h"
#include "stock_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
namespace est = tavil::testes::estoque;
namespace rep = tavil::platform::report;

namespace {

using est::conexao;
using est::exec;

// Resets the stock on every call, so a test must call this before adding its own rows such as the
// photos.
TOpcoesListaPrecos lista()
{
    est::CarregaEstoque(conexao());
    exec(QStringLiteral("delete from TB_EST_GRUPO"));
    exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (1, 'VESTUARIO')"));
    // Only the first two products get a group. The third is left to print under "SEM GRUPO" and is
    // made inactive below, so one product serves both the group and the status checks.
    exec(QStringLiteral("update TB_ESTOQUE set ID_GRUPO = 1 where ID_ESTOQUE in (1, 2)"));
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = 3"));
    exec(QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 18, QTD_ATACADO = 10 where ID_ESTOQUE = 1"));
    TOpcoesListaPrecos o;
    // Days and surcharges pair up by position: 30 days with 10 %, 60 days with a blank surcharge,
    // and 5 % with no day. The last two are the edge cases.
    o.dias = {QStringLiteral("30"), QStringLiteral("60"), QString()};
    o.acrescimos = {QStringLiteral("10"), QString(), QStringLiteral("5")};
    // Out of order on purpose, as the rows are expected sorted and not in the order of this list.
    o.ids = {1003, 1001, 1002};
    return o;
}

TEST(ListaPrecos, PrazosComAcrescimoVazioEmZeroEDiaSemAcrescimoOculto)
{
    TOpcoesListaPrecos o = lista();
    EXPECT_TRUE(ValidaListaPrecos(o).isEmpty());
    // Changes the options in place and returns a message only on failure. It runs before saving,
    // so the blank surcharge is stored, read back and printed as 0.
    EXPECT_TRUE(NormalizaAcrescimos(o).isEmpty());
    EXPECT_EQ(o.acrescimos[1], QStringLiteral("0"));
    GravaParametrosLista(conexao(), o);
    const TOpcoesListaPrecos lido = LeParametrosLista(conexao());
    EXPECT_EQ(lido.dias[1], QStringLiteral("60"));
    EXPECT_EQ(lido.acrescimos[1], QStringLiteral("0"));
    const TListaPrecos l = CarregaListaPrecos(conexao(), o);
    ASSERT_EQ(l.linhas->rowCount(), 3);
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "ID_IDENTIFICADOR"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    // 21 + 10 %, + 0 %, + 5 %
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "PRC_1")[0], QStringLiteral("23.1"));
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "PRC_2")[0], QStringLiteral("21"));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelListaPrecos(r, true);
    ConfiguraRelListaPrecos(r, o, l, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("lista_precos"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Preço 30 dias (10%)")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Preço 60 dias (0%)")), -1);
    EXPECT_EQ(texto.indexOf(QStringLiteral("(5%)")), -1) << "a surcharge without a day hides its column";
    EXPECT_EQ(texto.indexOf(QStringLiteral("Grupo:")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("lista_precos"), r);
    // no day at all
    o.dias = {};
    EXPECT_EQ(ValidaListaPrecos(o), QStringLiteral("Informe um dos dias para gerar o relatório."));
    // A surcharge that isn't a number is refused with a message, unlike a blank one, which becomes
    // 0.
    o.acrescimos[0] = QStringLiteral("dez");
    EXPECT_FALSE(NormalizaAcrescimos(o).isEmpty());
}

TEST(ListaPrecos, EstoqueAgrupadoComSemGrupoStatusELotesDe1500)
{
    TOpcoesListaPrecos o = lista();
    // Selects the stock page, and has to agree with the false given to MontaRelListaPrecos below.
    o.prazos = false;
    o.agrupar = true;
    o.porDescricao = true;
    o.status = TStatusListaPrecos::Ativos;
    TListaPrecos l = CarregaListaPrecos(conexao(), o);
    // 1003 (without a group) is inactive
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "GRUPO"),
              (QStringList{QStringLiteral("VESTUARIO"), QStringLiteral("VESTUARIO")}));
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "PRC_ATACADO")[0], QStringLiteral("18"));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelListaPrecos(r, false);
    o.status = TStatusListaPrecos::Todos;
    // Loaded again because the earlier rows held active products only; without 1003 the "SEM
    // GRUPO" heading would have nothing to print.
    l = CarregaListaPrecos(conexao(), o);
    ConfiguraRelListaPrecos(r, o, l, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
    const QString texto = rel::GeraPdf(r, QStringLiteral("lista_precos_estoque"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Grupo: SEM GRUPO")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("Grupo: VESTUARIO")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("lista_precos_estoque"), r);
    // 1,500 listed ids make one statement, 1,501 two
    QList<int> ids;
    // The ids run from 1001 to 2500, which fills one batch exactly; the extra 9999 then opens a
    // second one.
    for (int i = 0; i < 1500; ++i)
        ids << 1001 + i;
    o.ids = ids;
    EXPECT_EQ(CarregaListaPrecos(conexao(), o).lotes, 1);
    o.ids << 9999;
    const TListaPrecos dois = CarregaListaPrecos(conexao(), o);
    EXPECT_EQ(dois.lotes, 2);
    // Only 65 rows for 1,501 ids: a listed id without a product adds no row and is no error.
    EXPECT_EQ(dois.linhas->rowCount(), 65);
}

} // namespace

namespace {

// One solid colour per image, in a lossless format, so that a single pixel is enough to recognise
// the photo after printing.
QByteArray png(const QSize &tamanho, const QColor &cor)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save() can send the PNG into bytes.
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

// 1001 has a small photo (40 x 30) and a wide main one (800 x 200); 1002 and 1003 none.
void fotos()
{
    exec(QStringLiteral("delete from TB_EST_FOTO"));
    // The photo that isn't the main one goes in first and gets ID 1, the main one ID 2. Expecting
    // 2 before 1 then shows that the order comes from PRINCIPAL and not from insertion.
    const std::pair<int, QByteArray> linhas[] = {{0, png({40, 30}, Qt::blue)}, {1, png({800, 200}, Qt::red)}};
    int id = 0;
    for (const auto &[principal, bytes] : linhas) {
        platform::db::Query q(conexao(), QStringLiteral("insert into TB_EST_FOTO (ID, ID_IDENTIFICADOR, PRINCIPAL, "
                                                        "FOTO) values (:ID, 1001, :P, :F)"));
        q.param(QStringLiteral("ID")).setInteger(++id);
        q.param(QStringLiteral("P")).setInteger(principal);
        // The image is binary, so it goes in as a parameter and not as part of the SQL text like
        // the other test rows.
        q.param(QStringLiteral("F")).setBlob(bytes);
        q.execute();
    }
}

// The photos printed under the rows: their object names and widths, in print order.
QList<std::pair<QString, double>> fotosImpressas(const rep::Report &r)
{
    QList<std::pair<QString, double>> l;
    // Reads the prepared pages, so the report must have been generated first. Photo objects
    // without an image are skipped. The width is that of the printed object, not of the image in
    // pixels.
    for (const auto &pagina : r.prepared().pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (o.name == QStringLiteral("PFoto") && !o.image.isNull())
                    l.append({o.image.pixelColor(0, 0).name(), o.rect.width()});
    return l;
}

TEST(ListaPrecos, FotosSoQuandoPedidasAPrincipalPrimeiroENoTamanhoProprio)
{
    TOpcoesListaPrecos o = lista();
    // Fills the blank surcharge of lista() with 0 before loading, in the same order as the first
    // test.
    NormalizaAcrescimos(o);
    fotos();
    // unticked: no photo statement, every row "N"
    TListaPrecos l = CarregaListaPrecos(conexao(), o);
    EXPECT_EQ(l.lotesFotos, 0);
    EXPECT_EQ(l.fotos->rowCount(), 0);
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "POSSUI_FOTO"),
              (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")}));
    o.fotos = true;
    l = CarregaListaPrecos(conexao(), o);
    EXPECT_EQ(l.lotesFotos, 1);
    EXPECT_EQ(rel::ValoresCampo(*l.linhas, "POSSUI_FOTO"),
              (QStringList{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(rel::ValoresCampo(*l.fotos, "ID"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}))
        << "the main photo first";
    // The rows are loaded once for both sizes, as fotoMaior only changes how the layout is
    // configured.
    for (bool maior : {false, true}) {
        o.fotoMaior = maior;
        rep::Report r;
        rel::PreparaBase(r);
        MontaRelListaPrecos(r, true);
        ConfiguraRelListaPrecos(r, o, l, QStringLiteral("#,##0.000"), QStringLiteral("#,##0.00"));
        const QString caso = maior ? QStringLiteral("lista_precos_foto_maior") : QStringLiteral("lista_precos_fotos");
        rel::GeraPdf(r, caso);
        const auto impressas = fotosImpressas(r);
        // Must stop the test on failure, since the checks below index both entries.
        ASSERT_EQ(impressas.size(), 2) << "both photos of 1001, under its row only";
        EXPECT_EQ(impressas[0].first, QColor(Qt::red).name());
        EXPECT_EQ(impressas[1].first, QColor(Qt::blue).name());
        if (maior) {
            // one a line at its own size, the wide one narrowed to the page
            EXPECT_NEAR(impressas[0].second, LarguraRelatorio - 4, 0.01);
            // The 40 pixel photo prints 40 units wide: photos that fit keep their size and aren't
            // stretched to the page.
            EXPECT_NEAR(impressas[1].second, 40, 0.01);
        } else {
            EXPECT_NEAR(impressas[0].second, impressas[1].second, 0.01) << "six a line, all alike";
        }
        rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), caso, r);
    }
    // the stock page has no photos
    o.prazos = false;
    // o.fotos is still on here, so it is the choice of page that prevents the photo query.
    EXPECT_EQ(CarregaListaPrecos(conexao(), o).lotesFotos, 0);
}

} // namespace
