// The side data of the product form on the real engine: the NCM check, the CEST codes of an NCM, the
// quantities per company, the fuel data and the packages written by the product's save.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/main/reference_tables.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "product_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Fixture for side-data tests on the real database. ProductTest supplies the connection, a valid
// product, the save context and the SQL helpers. The tables emptied before each test are the ones
// whose rows the tests count without a filter, so a leftover row would change the totals.
class ProductSideDataTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_EST_FATOR_KIT", "TB_EST_KIT_ITEM", "TB_EST_KIT",
                                              "TB_EST_PRODUTO_COMBUSTIVEL", "TB_CEST_NCM",
                                              "TB_ALIQUOTAS_IBPT", "TB_EST_PRODUTO_EMPRESA"});
    }

    // Saves through the normal product save, with the package and fuel step added to a new context
    // on each call; that step is what this helper adds to the plain save. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value, so a failed save still returns an
    // id and callers check it themselves.
    int grava(TCadastroProduto &c)
    {
        auto ctx = contexto();
        ctx.etapasComplementares.push_back(EtapaEmbalagensECombustivel());
        const auto r = GravaProduto(c, ctx);
        EXPECT_TRUE(r.sucesso) << r.erroPrincipal.toStdString() << r.erroLinha.toStdString();
        return c.estoque.idEstoque;
    }
};

TEST_F(ProductSideDataTest, NcmIsAWholeNumberFoundInTheIbptTable)
{
    // An empty NCM passes, so the field may stay blank; the dotted form fails, so callers must
    // pass the digits alone.
    EXPECT_TRUE(NcmNumeroValido(QString()));
    EXPECT_TRUE(NcmNumeroValido(QStringLiteral("10063021")));
    EXPECT_FALSE(NcmNumeroValido(QStringLiteral("1006.30.21")));
    exec(QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('10063021')"));
    EXPECT_TRUE(NcmNaTabelaIbpt(conexao(), QStringLiteral("10063021")));
    EXPECT_FALSE(NcmNaTabelaIbpt(conexao(), QStringLiteral("10063022")));
    // The quotes must reach the query as data. Joined into the statement text, this condition
    // would be true for the row just inserted and the lookup would answer true.
    EXPECT_FALSE(NcmNaTabelaIbpt(conexao(), QStringLiteral("1' or '1'='1")));
}

TEST_F(ProductSideDataTest, CestRowsOfTheNcmLongestMatchFirst)
{
    // The table as the set-up loads it from the reference file.
    QTemporaryDir referencia;
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the
        // loader opens the same path.
        QFile cest(referencia.filePath(QStringLiteral("cest.csv")));
        ASSERT_TRUE(cest.open(QIODevice::WriteOnly));
        cest.write("cest,cest_formatado,ncm,descricao,segmento,item\n"
                   "0100100,01.001.00,2201,ÁGUA,01. Bebidas,1.0\n"
                   "0100200,01.002.00,220110,MINERAL,01. Bebidas,2.0\n"
                   "0200100,02.001.00,3004,OUTRO,02. Medicamentos,1.0\n"
                   "0300100,03.001.00,4011,PNEU,03. Pneus,1.0\n");
    }
    CarregaTabelasReferencia(conexao(), referencia.path());
    const auto linhas = CestsDoNcm(conexao(), QStringLiteral("22011000"));
    // 22011000 begins with both 2201 and 220110, so two rows match; 3004 and 4011 are no prefix of
    // it.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].cest, QStringLiteral("0100200"));
    // The length of the NCM prefix that matched: 220110 has 6 digits, so this row goes before the
    // one matched by the 4 digits of 2201.
    EXPECT_EQ(linhas[0].tamanho, 6);
    EXPECT_EQ(linhas[1].cest, QStringLiteral("0100100"));
    // The result is a row index in the list: the row of the given code, row 0 when the product has
    // no code yet, and -1 when there is no row to select.
    EXPECT_EQ(LinhaCestAtual(linhas, QStringLiteral("0100100")), 1);
    EXPECT_EQ(LinhaCestAtual(linhas, QString()), 0);
    EXPECT_EQ(LinhaCestAtual({}, QString()), -1);
    // An NCM beginning with 0 that finds nothing is searched again without its leading zeros.
    const auto semZeros = CestsDoNcm(conexao(), QStringLiteral("04011000"));
    // No row is a prefix of 04011000, so the search runs again with 4011000, which begins with
    // 4011 and finds the tyre row.
    ASSERT_EQ(semZeros.size(), 1u);
    EXPECT_EQ(semZeros[0].cest, QStringLiteral("0300100"));
    // An empty NCM must end the search early with no rows instead of matching the whole table.
    EXPECT_TRUE(CestsDoNcm(conexao(), QString()).empty());
}

TEST_F(ProductSideDataTest, QuantitiesPerCompanyWithTheirNames)
{
    // TB_FILIAIS is not emptied by this set-up, so the company may already exist and is written
    // with an update or insert. Its CNPJ is given as a number here and as text in the quantities
    // row; the name lookup has to match the two.
    exec(QStringLiteral(
        "update or insert into TB_FILIAIS (CNPJ, NOME, SERIAL) values (11222333000181, 'MATRIZ', "
        "'X') matching (CNPJ)"));
    exec(QStringLiteral("insert into TB_EST_PRODUTO_EMPRESA (CNPJ, ID_IDENTIFICADOR, QTD_ATUAL, QTD_RESERV) "
                        "values ('11222333000181', 77, 12.5, 2)"));
    const auto q = QuantidadesPorEmpresa(conexao(), 77);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].cnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(q[0].nome, QStringLiteral("MATRIZ"));
    // Raw Currency values carry four decimals: 12.5 x 10000 = 125000.
    EXPECT_EQ(q[0].qtdAtual, Currency::fromRaw(125000));
    EXPECT_EQ(q[0].qtdReservada, Currency(2));
    EXPECT_TRUE(QuantidadesPorEmpresa(conexao(), 78).empty());
}

TEST_F(ProductSideDataTest, FuelDataChecksInOrder)
{
    // One object serves every case; the loop overwrites the three fields the cases vary, so
    // nothing passes from one case to the next.
    TDadosCombustivel d;
    // The expected result is the name of the control that should get the focus; an empty name
    // means the data is accepted.
    struct Caso
    {
        QString descricao;
        Currency quantidade, biodiesel;
        bool quantidadeVisivel;
        QString foco;
    };
    // A description of blanks counts as missing. A quantity of 0 is refused only while its field
    // is visible. Biodiesel may go from 0 to 100: raw 1000100 is 100.01 and fails, as does -1.
    const Caso casos[] = {
        {QStringLiteral("  "), Currency(1), Currency(0), true, QStringLiteral("edtDescricaoANP")},
        {QStringLiteral("GLP"), Currency(0), Currency(0), true, QStringLiteral("edtQtdTributavel")},
        {QStringLiteral("GLP"), Currency(0), Currency(0), false, QString()},
        {QStringLiteral("GLP"), Currency(1), Currency(100), true, QString()},
        {QStringLiteral("GLP"), Currency(1), Currency::fromRaw(1000100), true,
         QStringLiteral("edtPerBiodiesel")},
        {QStringLiteral("GLP"), Currency(1), Currency(-1), true, QStringLiteral("edtPerBiodiesel")},
    };
    for (const auto &c : casos) {
        d.descricaoAnp = c.descricao;
        d.qtdTributavel = c.quantidade;
        d.perBiodiesel = c.biodiesel;
        const auto r = ValidaDadosCombustivel(d, c.quantidadeVisivel);
        // The check returns an optional pair, and only its second part, the control name, is
        // compared here.
        EXPECT_EQ(r ? r->second : QString(), c.foco) << c.descricao.toStdString();
    }
}

TEST_F(ProductSideDataTest, PackagesAndFuelDataFollowTheProductSave)
{
    auto c = produtoValido();
    c.atual().anp = QString::fromLatin1(kAnpGlp);
    TDadosCombustivel glp;
    glp.descricaoAnp = QStringLiteral("GLP");
    glp.qtdTributavel = Currency(13);
    glp.motivoReducao = QStringLiteral("9");
    c.atual().combustivel = glp;
    TEmbalagem cx;
    // New packages get temporary negative keys worked out from the packages already in the list.
    // Each one must be pushed before the next key is asked for; with one package in the list the
    // next key is -2.
    cx.id = ChaveTemporariaEmbalagem(c.atual().embalagens);
    cx.codBarras = QStringLiteral("17891000100100");
    cx.descricaoKit = QStringLiteral("ARROZ 5KG CAIXA CX 12");
    cx.uniMedida = QStringLiteral("CX");
    cx.qtdItemEstKit = Currency(12);
    cx.vlrItemEstKit = Currency(20);
    c.atual().embalagens.push_back(cx);
    // The copy brings every field of the first package, so the key is replaced and the bar code
    // cleared; otherwise two packages would share both.
    TEmbalagem fd = cx;
    fd.id = ChaveTemporariaEmbalagem(c.atual().embalagens);
    EXPECT_EQ(fd.id, -2);
    fd.codBarras.clear();
    fd.referencia = QStringLiteral("FD-6");
    c.atual().embalagens.push_back(fd);
    const int id = grava(c);
    ASSERT_GT(id, 0);

    // The checks below use a product read again from the database, not the object that was saved,
    // so they prove what was stored.
    auto lido = CarregaProduto(conexao(), id);
    ASSERT_TRUE(lido);
    auto &item = lido->atual();
    ASSERT_EQ(item.embalagens.size(), 2u);
    // A stored package has a positive key in place of its temporary negative one.
    EXPECT_GT(item.embalagens[0].id, 0);
    EXPECT_EQ(item.embalagens[0].codBarras, QStringLiteral("17891000100100"));
    EXPECT_EQ(item.embalagens[0].qtdItemEstKit, Currency(12));
    EXPECT_EQ(item.embalagens[1].referencia, QStringLiteral("FD-6"));
    EXPECT_EQ(item.embalagens[1].estado, EstadoLinha::Carregada);
    ASSERT_TRUE(item.combustivel);
    EXPECT_EQ(item.combustivel->qtdTributavel, Currency(13));
    EXPECT_EQ(item.combustivel->motivoReducao, QStringLiteral("9"));

    // Removing one package deletes it with its kit at once; removing the ANP code, the next save deletes the
    // fuel row.
    EXPECT_FALSE(ApagaEmbalagemGravada(conexao(), item, item.embalagens[0].id));
    // The item in memory is updated along with the database, so the visible list drops from two
    // packages to one without loading the product again.
    EXPECT_EQ(EmbalagensVisiveis(item).size(), 1u);
    // Each package owns one factor row, one kit and one kit item. With two packages stored and one
    // deleted, one row must be left in each table.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FATOR_KIT")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_KIT")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_KIT_ITEM")), 1);
    // The code and the fuel data are cleared together, so the product no longer says it is a fuel.
    item.anp.clear();
    item.combustivel.reset();
    grava(*lido);
    // The second save must leave the remaining package alone: neither lost nor inserted again.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FATOR_KIT")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_COMBUSTIVEL")), 0);

    // A clone takes no package (their codes belong to the product they were made for).
    EXPECT_TRUE(ClonaProduto(*CarregaProduto(conexao(), id), QDateTime(QDate(2024, 5, 2), QTime(9, 30)))
                    .atual()
                    .embalagens.empty());
}

TEST_F(ProductSideDataTest, AFailingPackageWriteFailsTheWholeSave)
{
    // The exception has to exist before the trigger that raises it. "Create or alter" lets the
    // test run even if an interrupted run left them behind.
    exec(QStringLiteral("create or alter exception EX_TESTE_KIT 'kit recusado'"));
    exec(
        QStringLiteral("create or alter trigger TB_EST_FATOR_KIT_TESTE for TB_EST_FATOR_KIT before insert as "
                       "begin exception EX_TESTE_KIT; end"));
    auto c = produtoValido(QStringLiteral("FEIJAO 1KG"));
    TEmbalagem cx;
    // A negative key marks the package as not yet stored, so the save inserts it and fires the
    // trigger.
    cx.id = -1;
    cx.referencia = QStringLiteral("CX-1");
    cx.uniMedida = QStringLiteral("CX");
    cx.qtdItemEstKit = Currency(12);
    cx.vlrItemEstKit = Currency(20);
    c.atual().embalagens.push_back(cx);
    auto ctx = contexto();
    ctx.etapasComplementares.push_back(EtapaEmbalagensECombustivel());
    const auto r = GravaProduto(c, ctx);
    // Both objects go right after the save and before any check, so that later tests can store
    // packages. The trigger goes first because it depends on the exception.
    exec(QStringLiteral("drop trigger TB_EST_FATOR_KIT_TESTE"));
    exec(QStringLiteral("drop exception EX_TESTE_KIT"));
    EXPECT_FALSE(r.sucesso);
    // The product row must be undone together with the refused package, and no kit may stay behind
    // without its factor row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'FEIJAO 1KG'")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_KIT")), 0);
}

} // namespace
} // namespace tavil::test
