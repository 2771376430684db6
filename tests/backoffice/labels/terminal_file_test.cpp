// The price-check terminal files against files typed by hand (Windows-1252, CR LF), and the Gertec photos.
#include "backoffice/labels/terminal_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

// Generates the price-check terminal files into a temporary folder and compares them byte for byte
// with stored golden files, then checks the line format and the photos separately. The Terminal
// fixture seeds five products chosen for their awkward values, and Opcoes builds the options for a
// case. GeraArquivoTerminal reads the products from the database and returns the path written and
// the warnings, while LinhaTerminal formats one product passed in memory, so prices and rounding
// can be tested without rows. Ler and Golden load the two sides of a comparison.
platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

void Exec(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.execute();
}

QByteArray Ler(const QString &caminho)
{
    // Opened without the Text flag, so CR LF is not translated and the comparison sees the real
    // bytes. If opening fails the test is marked failed and the result is empty.
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

QByteArray Golden(const char *nome)
{
    // The path is built from the source directory fixed at compile time, so the tests do not
    // depend on the folder they are started from.
    return Ler(QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/labels/golden/terminal/") +
               QString::fromLatin1(nome));
}

// The test framework builds a new fixture for each test, so pasta is a fresh folder every time and
// is deleted with the fixture.
class Terminal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // The rows cover the special cases: a description ending in a blank, one with accents and
        // a semicolon, inactive products, a null bar code and a bar code that looks like a path.
        // Products 1 and 2 also have price rows, with 0 standing for no promotion and 4.25 for a
        // real one.
        const char *linhas[] = {
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (1, 'CAFE 500G ', 'A', "
            "12.5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA, PRC_ATACADO) values "
            "(2, 'AÇÚCAR; CRISTAL 1KG ESPECIAL', 'A', 5, 4.5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (3, 'INATIVO', 'I', 1)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (4, 'SEM CODIGO', 'A', "
            "1)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, PRC_VENDA) values (5, 'FOTO RUIM', 'I', "
            "1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (2, 2)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (3, 3)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (4, 4)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (5, 5)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, COD_NCM) values (1, '7891234567895', "
            "'09012100')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (2, '789')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (3, '7890000000001')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (4, null)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (5, '../x')",
            // a price row without a promotion and one with
            "insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA) values (1, 0)",
            "insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA) values (2, 4.25)",
        };
        // The statements contain accented letters and are UTF-8 in the source, so they must be
        // decoded as such.
        for (const char *l : linhas)
            Exec(QString::fromUtf8(l));
    }
    QTemporaryDir pasta;
};

// Only one case sets separar, hence its default.
TOpcoesTerminal Opcoes(TTerminalConsulta t, bool atacado, bool promocional, int decimais,
                       bool separar = false)
{
    TOpcoesTerminal o;
    o.terminal = t;
    o.atacado = atacado;
    o.promocional = promocional;
    o.decimais = decimais;
    o.separar = separar;
    return o;
}

} // namespace

TEST_F(Terminal, EachMakersFileMatchesItsGoldenBytes)
{
    struct Caso
    {
        TOpcoesTerminal opcoes;
        const char *arquivo;
        const char *golden;
    };
    const Caso casos[] = {
        {Opcoes(TTerminalConsulta::Elgin, false, false, 2), "Produtos.txt", "Produtos.txt"},
        {Opcoes(TTerminalConsulta::Gertec, true, false, 3), "PRICETAB.txt", "PRICETAB.txt"},
        {Opcoes(TTerminalConsulta::Smak, false, true, 4), "MTC.txt", "MTC.txt"},
        {Opcoes(TTerminalConsulta::Sweda, false, false, 3), "SwedaP.txt", "SwedaP.txt"},
        {Opcoes(TTerminalConsulta::Sweda, true, true, 2, true), "SwedaP.txt", "SwedaP_separado.txt"},
    };
    for (const Caso &c : casos) {
        const TResultadoTerminal r = GeraArquivoTerminal(Conexao(), pasta.path(), c.opcoes);
        EXPECT_EQ(r.caminho, pasta.filePath(QStringLiteral("terminal/") + QString::fromLatin1(c.arquivo)));
        // Compared inside the loop because the second Sweda case writes over the file of the
        // first.
        EXPECT_EQ(Ler(r.caminho), Golden(c.golden)) << c.golden;
    }
}

TEST_F(Terminal, PricesDecimalsAndOddValues)
{
    TProdutoTerminal p;
    p.codBarra = QStringLiteral("7891234567895");
    p.descricao = QStringLiteral("CAFE 500G");
    // Prices are whole numbers of ten-thousandths, so 125000 stands for 12.5000.
    p.preco = 125000; // 12,50
    struct Caso
    {
        TTerminalConsulta t;
        int decimais;
        const char *linha;
    };
    const Caso casos[] = {
        {TTerminalConsulta::Elgin, 2, "7891234567895|CAFE 500G|12.50"},
        {TTerminalConsulta::Elgin, 3, "7891234567895|CAFE 500G|12.500"},
        {TTerminalConsulta::Elgin, 5, "7891234567895|CAFE 500G|12.50"}, // outside 2 to 4: 2
        {TTerminalConsulta::Elgin, 0, "7891234567895|CAFE 500G|12.50"},
        {TTerminalConsulta::Sweda, 3, "7891234567895CAFE 500G           000000001250"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LinhaTerminal(p, Opcoes(c.t, false, false, c.decimais)), QString::fromLatin1(c.linha));
    // a price with more decimals is rounded as the database rounds
    p.preco = 12345; // 1,2345
    // The two-decimal result comes straight from 1.2345. Rounding to 1.235 first and then again
    // would give 1.24.
    EXPECT_EQ(LinhaTerminal(p, Opcoes(TTerminalConsulta::Elgin, false, false, 2)),
              QStringLiteral("7891234567895|CAFE 500G|1.23"));
    // An exact half goes up: 1.2345 becomes 1.235, where rounding half to even would give 1.234.
    EXPECT_EQ(LinhaTerminal(p, Opcoes(TTerminalConsulta::Elgin, false, false, 3)),
              QStringLiteral("7891234567895|CAFE 500G|1.235"));
    // a description missing writes an empty piece
    p.descricao.clear();
    // Both separators stay in place, so the price remains the third piece of the line.
    EXPECT_EQ(LinhaTerminal(p, Opcoes(TTerminalConsulta::Elgin, false, false, 2)),
              QStringLiteral("7891234567895||1.23"));
}

TEST_F(Terminal, GertecPhotosAreNamedAfterTheBarCode)
{
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 foto do cafe", 19);
    // Product 5 is inactive, yet the photo step still reaches it, as the warning expected below
    // shows.
    for (int id : {1, 5}) {
        platform::db::Query q(
            Conexao(), QStringLiteral("update TB_EST_PRODUTO set FOTO = :F where ID_IDENTIFICADOR = :ID"));
        q.param(QStringLiteral("F")).setBlob(jpeg);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
    }
    const TResultadoTerminal r =
        GeraArquivoTerminal(Conexao(), pasta.path(), Opcoes(TTerminalConsulta::Gertec, false, false, 2));
    // The photo must reach the file as the same bytes that were stored in the blob.
    EXPECT_EQ(Ler(pasta.filePath(QStringLiteral("imagens/7891234567895.jpg"))), jpeg);
    // "../x" names no file: skipped with its message, nothing written outside "imagens"
    EXPECT_EQ(r.avisos,
              QStringList({QStringLiteral("Não foi possível salvar a imagem do produto Identificador: 5")}));
    // With "../x" taken literally, the file would land one level above "imagens", which is this
    // folder, so it must hold no files.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(pasta.filePath(QStringLiteral("imagens"))).entryList(QDir::Files),
              QStringList({QStringLiteral("7891234567895.jpg")}));
    // The refused photo ends up as a warning and does not stop the text file from being written.
    EXPECT_TRUE(QFile::exists(r.caminho));
    EXPECT_EQ(MensagemArquivoTerminal(r.caminho),
              QStringLiteral("Dados gravados com sucesso.\r\rArquivo gerado em: ") + r.caminho +
                  QLatin1Char('.'));
}
