/*
 * Checks product search, package codes, scale labels and the tax substitution values of the last
 * purchase against real database rows. The fixture empties the tables before each test, and each
 * test then inserts the few rows that its expected result depends on. Searches fill a
 * ClientDataSet, which Identificadores reduces to a sorted list of identifiers for comparison.
 * Product keys are chosen to collide or differ on purpose, so a result shows which column matched.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/lines/pesquisa_produto_linha.h"
#include "items_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/taxes/last_purchase_st.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using namespace tavil::test::items;
using platform::Currency;

namespace {

class PesquisaProdutoBanco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LimpaTabelas();
        // Shared routines that use the global connection must reach the same database as the ones
        // given a connection as an argument.
        shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    }

    // Runs one search and keeps its bkit flag in the fixture, where the next call overwrites it.
    // The identifiers are sorted, so these tests do not check the order in which rows are found.
    QList<int> Identificadores(const QString &texto, TModoPesquisa modo)
    {
        platform::dataset::ClientDataSet cds;
        const TResultadoPesquisa r =
            PesquisaProduto(test::TestDatabase::instance().connection(), cds, texto, modo);
        bkit = r.bkit;
        QList<int> ids;
        for (cds.first(); !cds.eof(); cds.next())
            ids << int(cds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool bkit = false;
};

} // namespace

// The text 123 has to find four products, each through a different column. The stock code match
// appears as 900, because the list holds identifiers and not stock codes.
TEST_F(PesquisaProdutoBanco, TabelaDeBuscas)
{
    InsereProduto({123, 900, QStringLiteral("PARAFUSO SEXTAVADO")});             // stock code 123
    InsereProduto({901, 123, QStringLiteral("PORCA")});                          // identifier 123
    InsereProduto({902, 902, QStringLiteral("ARRUELA"), QStringLiteral("123")}); // bar code 123
    InsereProduto({903, 903, QStringLiteral("123 CABO FLEXIVEL")});              // description starts
    InsereProduto({904, 904, QStringLiteral("CAFE EM PO PILAO 500G")});
    InsereProduto({905, 905, QStringLiteral("CAFE MELITTA")});
    InsereProduto({906, 906, QStringLiteral("Caf\u00e9 Pil\u00e3o Extra Forte")}); // accents, lower case

    // CAFE PILAO must match 904 although EM PO stands between the words, and 906 despite its
    // accents and lower case. PILAO finds nothing with ComecandoCom because no description begins
    // with it. A lone % also finds nothing, so it must not act as an SQL wildcard that returns
    // every product.
    struct Caso
    {
        const char *texto;
        TModoPesquisa modo;
        QList<int> esperado;
    } casos[] = {
        {"123", TModoPesquisa::ComecandoCom, {123, 900, 902, 903}},
        {"CAFE PILAO", TModoPesquisa::Contendo, {904, 906}},
        {"CAFE", TModoPesquisa::ComecandoCom, {904, 905, 906}},
        {"CAFE MELITTA", TModoPesquisa::CampoInteiro, {905}},
        {"PILAO", TModoPesquisa::ComecandoCom, {}},
        {"%", TModoPesquisa::Contendo, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Identificadores(QString::fromUtf8(c.texto), c.modo), c.esperado) << c.texto;
}

// Product 910 has a description that begins with CX12, yet only 911 may come back, because CX12 is
// also the package reference of 911. The search text is in lower case, so the reference match must
// ignore case.
TEST_F(PesquisaProdutoBanco, CodigoDeEmbalagemVence)
{
    InsereProduto({910, 910, QStringLiteral("CX12 REFRIGERANTE")});
    InsereProduto({911, 911, QStringLiteral("REFRIGERANTE LATA")});
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("INSERT INTO TB_EST_KIT (ID_KIT, DESCRICAO, STATUS) VALUES (1, 'CAIXA', 'A')"));
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("INSERT INTO TB_EST_KIT_ITEM (ID_ESTKIT, ID_KIT, ID_IDENTIFICADOR, QTD_ITEM, VLR_ITEM)"
                       " VALUES (1, 1, 911, 12, 4.5)"));
    // The codes of the package live here, while its quantity and price come from TB_EST_KIT_ITEM;
    // ProcuraKit has to bring both together.
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("INSERT INTO TB_EST_FATOR_KIT (ID, ID_KIT, ID_IDENTIFICADOR, REFERENCIA, COD_BARRA)"
                       " VALUES (1, 1, 911, 'CX12', '17891234567890')"));
    EXPECT_EQ(Identificadores(QStringLiteral("cx12"), TModoPesquisa::ComecandoCom), QList<int>{911});
    EXPECT_TRUE(bkit);
    const auto kit =
        ProcuraKit(test::TestDatabase::instance().connection(), QStringLiteral("17891234567890"));
    // Stops the test before the empty result would be dereferenced below.
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->qtdItem, Currency(12));
    EXPECT_EQ(kit->vlrItem, Currency::fromDouble(4.5));
}

// Stock code 920 and identifier 123 differ, so the single row proves that the search went by
// identifier. The unit read from that row, KG, then decides how the label value becomes a
// quantity, here 1.5.
TEST_F(PesquisaProdutoBanco, EtiquetaDeBalancaRestringeAoIdentificadorPesado)
{
    InsereProduto({920, 123, QStringLiteral("QUEIJO"), {}, 40, 0, QStringLiteral("KG")});
    platform::dataset::ClientDataSet cds;
    AbrePesquisa(test::TestDatabase::instance().connection(), cds, MontaPesquisaIdentificador(123, true));
    ASSERT_EQ(cds.recordCount(), 1);
    const auto e = LeEtiquetaBalanca(QStringLiteral("2001230015009"), false);
    ASSERT_TRUE(e);
    EXPECT_EQ(QuantidadeEtiquetaPeso(e->valor, cds.fieldByName(QStringLiteral("UNI_MEDIDA")).asString()),
              Currency::fromDouble(1.5));
}

// Purchase 1 brought 10 CX12, that is 120 units. Its base of 1200 gives 10 per unit and its tax of
// 60 gives 0.5, so 3 units yield 30 and 1.5. Without the unit conversion the base would come out
// as 360.
TEST_F(PesquisaProdutoBanco, STDaUltimaCompraEscalaParaAQuantidade)
{
    auto &c = test::TestDatabase::instance().connection();
    // This table is not emptied between tests, so a plain insert could meet a row left by an
    // earlier run.
    Executa(c, QStringLiteral(
                   "UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) VALUES ('CX12', 0, 12)"
                   " MATCHING (UNIDADE)"));
    // Purchase 2 is later but has status C, so its 999, 99 and 12 must not show up in the result.
    // Item 1 has a retained base of 50 with a retained tax of 0; that incomplete pair must not
    // replace 1200 and 60.
    for (const char *sql :
         {"INSERT INTO TB_NFCOMPRA (ID_NFCOMPRA, STATUS, DT_ENTRADA, HR_ENTRADA) VALUES (1, 'A', "
          "'2026-01-10', '10:00')",
          "INSERT INTO TB_NFCOMPRA (ID_NFCOMPRA, STATUS, DT_ENTRADA, HR_ENTRADA) VALUES (2, 'C', "
          "'2026-02-10', '10:00')",
          "INSERT INTO TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA)"
          " VALUES (1, 1, 77, 10, 'CX12')",
          "INSERT INTO TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA)"
          " VALUES (2, 2, 77, 1, 'CX12')",
          "INSERT INTO TB_NFC_ITEM_ST (ID_NFCITEM, VLR_BC_ICMS_ST, VLR_ST, VLR_BC_ICMS_ST_RET, "
          "VLR_ICMS_ST_RET,"
          " ALIQ_ST_DEST) VALUES (1, 1200, 60, 50, 0, 18)",
          "INSERT INTO TB_NFC_ITEM_ST (ID_NFCITEM, VLR_BC_ICMS_ST, VLR_ST, VLR_BC_ICMS_ST_RET, "
          "VLR_ICMS_ST_RET,"
          " ALIQ_ST_DEST) VALUES (2, 999, 99, 0, 0, 12)"})
        Executa(c, QString::fromLatin1(sql));
    shared::TST st;
    st.ID_IDENTIFICADOR = 77;
    st.QTD_ITEM = Currency(3);
    st.UltimaST(c);
    // B_RESULT is false when a purchase was found and true when there was none, as identifier 78
    // shows below.
    EXPECT_FALSE(st.B_RESULT);
    EXPECT_EQ(st.VLR_BC_ICMS_ST_DG, Currency(30))
        << "the cancelled purchase is skipped; retained pair needs both";
    EXPECT_EQ(st.VLR_ICMS_ST_DG, Currency::fromDouble(1.5));
    EXPECT_EQ(st.ALIQ_ST_DEST, Currency(18));

    shared::TST nada;
    nada.ID_IDENTIFICADOR = 78;
    nada.UltimaST(c);
    EXPECT_TRUE(nada.B_RESULT);
}
