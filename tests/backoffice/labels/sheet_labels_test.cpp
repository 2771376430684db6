// The label sheets: the models seeded in a fresh database, the blank positions, where each label falls,
// the margins and sizes saved all or nothing, and the built-in values put back.
#include "backoffice/labels/sheet_labels.h"

#include <gtest/gtest.h>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

const QString k30 = QStringLiteral("25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)");
const QString k126 = QStringLiteral("15,0mm x 26,0mm - 18 linhas e 7 colunas (126 etiquetas por folha)");
const QString k65 = QStringLiteral("21,2mm x 38,2mm - 13 linhas e 5 colunas (65 etiquetas por folha)");

} // namespace

TEST(FolhasEtiqueta, AFreshDatabaseHoldsTheSixteenModelsAsTheFormsKnowThem)
{
    for (TTipoFolha tipo : {TTipoFolha::Produto, TTipoFolha::MalaDireta}) {
        const std::vector<TModeloEtiqueta> linhas = ModelosEtiqueta(Conexao(), tipo);
        ASSERT_EQ(linhas.size(), FolhasEtiqueta(tipo).size());
        for (const TModeloEtiqueta &m : linhas) {
            const TFolhaEtiqueta *f = FolhaEtiqueta(tipo, m.modelo);
            ASSERT_NE(f, nullptr) << m.modelo.toStdString();
            EXPECT_EQ(m.etiquetasLinha, f->colunas) << m.modelo.toStdString();
            EXPECT_EQ(m.linhasPagina, f->linhas) << m.modelo.toStdString();
            EXPECT_DOUBLE_EQ(m.margemSuperior, f->margemSuperior) << m.modelo.toStdString();
            EXPECT_DOUBLE_EQ(m.margemEsquerda, f->margemEsquerda) << m.modelo.toStdString();
            EXPECT_EQ(m.tamanhoCodigo, f->tamanhoCodigo) << m.modelo.toStdString();
            EXPECT_EQ(m.tamanhoImpressao, f->tamanhoImpressao) << m.modelo.toStdString();
        }
    }
    EXPECT_EQ(FolhasEtiqueta(TTipoFolha::Produto).size(), 11u);
    EXPECT_EQ(FolhasEtiqueta(TTipoFolha::MalaDireta).size(), 5u);
    // the texts as they stand, the two blanks before "| 2" and the blank before "mm" included
    EXPECT_TRUE(ModeloEtiqueta(
        Conexao(), TTipoFolha::Produto,
        QStringLiteral("55,8mm x 99,0mm - 5 linhas e 2 colunas (10 etiquetas por folha)  | 2")));
    EXPECT_TRUE(
        ModeloEtiqueta(Conexao(), TTipoFolha::MalaDireta,
                       QStringLiteral("38,0mm x 63,0 mm - 7 linhas e 3 colunas (21 etiquetas na folha)")));
    EXPECT_EQ(ModeloEtiqueta(Conexao(), TTipoFolha::Produto, k30)->cor, QStringLiteral("clBlack"));
}

TEST(FolhasEtiqueta, ColumnsAndRowsOfEachModel)
{
    struct Caso
    {
        TTipoFolha tipo;
        const char *modelo;
        int colunas;
        int linhas;
    };
    const Caso casos[] = {
        {TTipoFolha::Produto, "50,8mm x 101,6mm - 5 linhas e 2 colunas (10 etiquetas por folha) | 1", 2, 5},
        {TTipoFolha::Produto, "38,1mm x 63,5 mm - 7 linhas e 3 colunas (21 etiquetas por folha)", 3, 7},
        {TTipoFolha::Produto, "25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)", 3, 10},
        {TTipoFolha::Produto, "21,2mm x 38,2mm - 13 linhas e 5 colunas (65 etiquetas por folha)", 5, 13},
        {TTipoFolha::Produto, "16,93mm x 44,45mm - 15 linhas e 4 colunas (60 etiquetas por folha)", 4, 15},
        {TTipoFolha::Produto, "15,0mm x 26,0mm - 18 linhas e 7 colunas (126 etiquetas por folha)", 7, 18},
        {TTipoFolha::MalaDireta, "46,0mm x 63,5mm - 6 linhas e 3 colunas (18 etiquetas na folha)", 3, 6},
        // the text of a model of the other kind, or one blank short, is no model
        {TTipoFolha::MalaDireta, "46,0mm x 63,5mm - 6 linhas e 3 colunas (18 etiquetas por folha)", 0, 0},
        {TTipoFolha::Produto, "55,8mm x 99,0mm - 5 linhas e 2 colunas (10 etiquetas por folha) | 2", 0, 0},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ColunasModelo(c.tipo, QString::fromUtf8(c.modelo)), c.colunas) << c.modelo;
        EXPECT_EQ(LinhasModelo(c.tipo, QString::fromUtf8(c.modelo)), c.linhas) << c.modelo;
    }
}

TEST(FolhasEtiqueta, GeometryOfTheSheets)
{
    const TGeometriaFolha trinta = GeometriaFolha(*FolhaEtiqueta(TTipoFolha::Produto, k30), 13, 5);
    struct Caso
    {
        const TGeometriaFolha *g;
        int linha, coluna, total; // start position and labels printed
        int brancos;
        int paginas;
        int ultimaPagina, ultimaLinha, ultimaColuna;
    };
    const TGeometriaFolha cento = GeometriaFolha(*FolhaEtiqueta(TTipoFolha::Produto, k126), 14, 8);
    const Caso casos[] = {
        {&trinta, 1, 1, 30, 0, 1, 0, 10, 3},
        {&trinta, 2, 3, 1, 5, 1, 0, 2, 3},  // row 2, column 3: 3 × 1 + 3 − 1 placeholders
        {&trinta, 1, 1, 31, 0, 2, 1, 1, 1}, // 31 labels make two pages
        {&trinta, 1, 4, 2, 3, 1, 0, 2, 2},  // position 4 of the sheet: three empty slots first
        {&cento, 1, 1, 126, 0, 1, 0, 18, 7},
        {&cento, 1, 1, 127, 0, 2, 1, 1, 1},
    };
    for (const Caso &c : casos) {
        const int brancos = EtiquetasEmBranco(c.g->colunas, c.linha, c.coluna);
        EXPECT_EQ(brancos, c.brancos);
        EXPECT_EQ(PaginasFolha(*c.g, brancos + c.total), c.paginas);
        const TPosicaoEtiqueta p = PosicaoEtiqueta(*c.g, brancos + c.total - 1);
        EXPECT_EQ(p.pagina, c.ultimaPagina);
        EXPECT_EQ(p.linha, c.ultimaLinha);
        EXPECT_EQ(p.coluna, c.ultimaColuna);
    }
    // the label's corner: left margin plus the pitch of label and gap, top margin plus the rows above
    const TPosicaoEtiqueta p = PosicaoEtiqueta(trinta, 5);
    EXPECT_DOUBLE_EQ(p.x, 5 + 2 * (67.0 + 3.0));
    EXPECT_DOUBLE_EQ(p.y, 13 + 25.4);
    EXPECT_DOUBLE_EQ(trinta.margemInferior, 13);
    EXPECT_DOUBLE_EQ(trinta.margemDireita, 5);
    // 18 rows of 15 mm under a top margin of 14 leave 13 mm on the A4 page: the bottom margin gives way and
    // all 18 rows print on the page
    EXPECT_DOUBLE_EQ(cento.margemInferior, 297 - 14 - 18 * 15.0);
    EXPECT_LE(PosicaoEtiqueta(cento, 125).y + cento.alturaEtiqueta, cento.alturaPapel - cento.margemInferior);
    EXPECT_EQ(PosicaoEtiqueta(cento, 125).linha, 18);
}

class AjustesEtiqueta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::db::Query q(
            Conexao(), QStringLiteral("update TB_ETIQUETA set MARGEM_SUPERIOR = 1, MARGEM_ESQUERDA = 2, "
                                      "TAMANHO_CODIGO = 3, TAMANHO_IMPRESSAO = 4, TAMANHO_PRAZO = 5, "
                                      "TAMANHO_PRECO = 6, COR = 'clRed'"));
        q.execute();
    }
};

TEST_F(AjustesEtiqueta, RestoringPutsTheBuiltInValuesBack)
{
    ASSERT_TRUE(RestauraPadraoEtiqueta(Conexao(), TTipoFolha::Produto, k126));
    TModeloEtiqueta m = *ModeloEtiqueta(Conexao(), TTipoFolha::Produto, k126);
    EXPECT_DOUBLE_EQ(m.margemSuperior, 14);
    EXPECT_DOUBLE_EQ(m.margemEsquerda, 8);
    EXPECT_EQ(m.tamanhoCodigo, 8);
    EXPECT_EQ(m.tamanhoImpressao, 7);
    EXPECT_EQ(m.tamanhoPrazo, 7);
    EXPECT_EQ(m.tamanhoPreco, 10);
    EXPECT_EQ(m.cor, QStringLiteral("clblack"));
    ASSERT_TRUE(RestauraPadraoEtiqueta(Conexao(), TTipoFolha::Produto, k65));
    m = *ModeloEtiqueta(Conexao(), TTipoFolha::Produto, k65);
    EXPECT_EQ(QList<double>({m.margemSuperior, m.margemEsquerda, double(m.tamanhoCodigo),
                             double(m.tamanhoImpressao), double(m.tamanhoPrazo), double(m.tamanhoPreco)}),
              QList<double>({14, 4, 6, 6, 6, 7}));
    // only that row changed
    EXPECT_DOUBLE_EQ(ModeloEtiqueta(Conexao(), TTipoFolha::Produto, k30)->margemSuperior, 1);

    // a mailing model restores its margins and two sizes only
    const QString mala = QStringLiteral("46,0mm x 63,5mm - 6 linhas e 3 colunas (18 etiquetas na folha)");
    ASSERT_TRUE(RestauraPadraoEtiqueta(Conexao(), TTipoFolha::MalaDireta, mala));
    m = *ModeloEtiqueta(Conexao(), TTipoFolha::MalaDireta, mala);
    EXPECT_DOUBLE_EQ(m.margemSuperior, 8.5);
    EXPECT_EQ(m.tamanhoCodigo, 10);
    EXPECT_EQ(m.tamanhoPrazo, 5);
    EXPECT_EQ(m.cor, QStringLiteral("clRed"));

    // a text without built-in values writes nothing
    EXPECT_FALSE(RestauraPadraoEtiqueta(Conexao(), TTipoFolha::Produto, QStringLiteral("Outro modelo")));
}

TEST_F(AjustesEtiqueta, SavingWritesEveryEditedModelOrNothing)
{
    std::vector<TModeloEtiqueta> ms = ModelosEtiqueta(Conexao(), TTipoFolha::Produto);
    ms[0].margemEsquerda = 4.5;
    ms[1].margemEsquerda = 6.25;
    ms[1].cor = QStringLiteral("255");
    GravaModelosEtiqueta(Conexao(), {ms[0], ms[1]});
    std::vector<TModeloEtiqueta> lidos = ModelosEtiqueta(Conexao(), TTipoFolha::Produto);
    EXPECT_DOUBLE_EQ(lidos[0].margemEsquerda, 4.5);
    EXPECT_DOUBLE_EQ(lidos[1].margemEsquerda, 6.25);
    EXPECT_EQ(lidos[1].cor, QStringLiteral("255"));

    // the second row is refused (a colour longer than the column): the first is not stored either
    ms = lidos;
    ms[0].margemEsquerda = 9;
    ms[1].cor = QString(40, QLatin1Char('x'));
    EXPECT_THROW(GravaModelosEtiqueta(Conexao(), {ms[0], ms[1]}), platform::db::DbError);
    lidos = ModelosEtiqueta(Conexao(), TTipoFolha::Produto);
    EXPECT_DOUBLE_EQ(lidos[0].margemEsquerda, 4.5);
    EXPECT_EQ(lidos[1].cor, QStringLiteral("255"));
}
