/*
 * Checks the layout functions of an invoice series by writing through them and reading the result
 * back. The fixture tests use the test database: series creation, the print settings and the extra
 * receivable rows. The ruler and mask tests need no database and work on values built in memory.
 * Refusals are compared by their exact text, and an empty string means the series was accepted.
 */
#include "backoffice/invoice_layout/invoice_layout.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

void Exec(const QString &sql)
{
    platform::db::Query q(Conexao(), sql);
    q.execute();
}

// Each test starts with a single series, key 40 (series 2, model 1, next number 10), and no layout
// rows, so row counts can be compared exactly.
class LayoutNF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_NFVENDA_CONF_SIS", "TB_NFVENDA_GEN_ID"});
        Exec("insert into TB_NFVENDA_GEN_ID (ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
             "values (40, '2', '1', 10, 'A')");
    }
};

TEST_F(LayoutNF, NovaSerieGravadaSemZerosEsquerda)
{
    EXPECT_EQ(CriaSerieNF(Conexao(), {"1", "01", "000123"}, {}), QString());
    // The new row's key is not known beforehand, so it is found by leaving out the fixture's 40.
    platform::db::Query q(Conexao(), "select NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS from "
                                     "TB_NFVENDA_GEN_ID where ID_SERMOD <> 40");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("NF_SERIE").asString(), "1");
    EXPECT_EQ(q.field("NF_MODELO").asString(), "1");
    EXPECT_EQ(q.field("NF_PROXIMA").asInteger(), 123);
    EXPECT_EQ(q.field("NF_TIPO").asString(), "S");
    EXPECT_EQ(q.field("NF_STATUS").asString(), "A");
    q.close();
    // The pair "001"/"1" counts as the stored "1"/"1", because leading zeros do not tell two
    // series apart.
    EXPECT_EQ(CriaSerieNF(Conexao(), {"001", "1", "5"}, {}),
              QStringLiteral("Esta série/modelo já foi cadastrada."));
}

TEST_F(LayoutNF, NovaSerieRecusada)
{
    struct Caso
    {
        TNovaSerie serie;
        const char *mensagem;
    };
    // Series 3 is free in the fixture, so these refusals do not come from a repeated pair. 890 is
    // the first value above the range, and model 55 fails because no electronic series exists yet.
    const Caso casos[] = {
        {{"3", "65", "1"},
         "Não é permitido criar série para o modelo de nota fiscal de consumidor - NFC-e (65)."},
        {{"3", "59", "1"},
         "Não é permitido criar série para o modelo de cupom fiscal eletrônico - SAT (59)."},
        {{"890", "1", "1"}, "A série deve estar dentro da faixa: 0 a 889."},
        {{"3", "55", "1"},
         "Não foi encontrada nenhuma série de nota fiscal eletrônica.\rUtilize o cadastro de parâmetros para "
         "informa-la."}};
    for (const Caso &c : casos)
        EXPECT_EQ(CriaSerieNF(Conexao(), c.serie, [] { return true; }), QString::fromUtf8(c.mensagem));
}

TEST_F(LayoutNF, ConfiguracoesCriadasERelidas)
{
    GravaTamanhoPagina(Conexao(), 40, 120);
    GravaItensPorPagina(Conexao(), 40, false, 250);
    GravaItensPorPagina(Conexao(), 40, true, 12);
    GravaEspacamento(Conexao(), 40, "1/8");
    auto linhas = CarregaLayout(Conexao(), 40);
    EXPECT_EQ(TamanhoPagina(linhas), 120);
    // The 250 written above comes back as 200, the upper limit, while the other count keeps its
    // 12.
    EXPECT_EQ(ItensPorPagina(linhas, false), 200);
    EXPECT_EQ(ItensPorPagina(linhas, true), 12);
    EXPECT_EQ(EspacamentoEscolhido(linhas), "1/8");
    GravaTamanhoPagina(Conexao(), 40, 66);
    GravaEspacamento(Conexao(), 40, "7/72");
    linhas = CarregaLayout(Conexao(), 40);
    EXPECT_EQ(TamanhoPagina(linhas), 66);
    EXPECT_EQ(EspacamentoEscolhido(linhas), "7/72");
    EXPECT_EQ(linhas.size(), 6u); // the rows were updated, not added again
}

TEST_F(LayoutNF, DuplicatasExtrasUmaVez)
{
    EXPECT_TRUE(InsereDuplicatasExtras(Conexao(), 40));
    EXPECT_FALSE(InsereDuplicatasExtras(Conexao(), 40));
    const auto linhas = CarregaLayout(Conexao(), 40);
    ASSERT_EQ(linhas.size(), 30u);
    EXPECT_EQ(linhas.back().INDICE, 22045);
}

TEST(ReguaNF, CompressaoNaLinha5IgualAoArquivoDeReferencia)
{
    TLinhaLayoutNF comprimido;
    comprimido.LINHA = 5;
    comprimido.MASCARA = "@& CHR(15)";
    TLinhaLayoutNF espaco;
    espaco.LINHA = 1;
    espaco.COLUNA = 40;
    espaco.MASCARA = "@& CHR(27)+[0]";
    const QByteArray bytes = BytesRegua({espaco, comprimido});
    const QString golden =
        QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/invoice_layout/golden/regua_comprimido/regua.prn");
    // With the variable set, the comparison below reads back the bytes just written, so only the
    // dot counts still test the ruler.
    if (qEnvironmentVariableIsSet("TAVIL_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    const QList<QByteArray> linhas = bytes.split('\n');
    EXPECT_EQ(linhas[4].count('.'), 7);
    EXPECT_EQ(linhas[5].count('.'), 12);
}

TEST(ReguaNF, AmostraDeMascaraNumerica)
{
    // The mask is ten characters wide and "44,18" takes five, so five blanks go in front. The mask
    // "C" only trims.
    EXPECT_EQ(AmostraMascara("999.999,99", "44,18"), "     44,18");
    EXPECT_EQ(AmostraMascara("C", " 22/03/2011 "), "22/03/2011");
}

} // namespace
