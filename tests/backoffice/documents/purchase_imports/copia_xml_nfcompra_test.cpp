// A supplier's document read by the import model copied into a new purchase's datasets: header, items
// numbered without gaps, entry CFOPs, lots, the product columns completed, billing, then the taxes.
#include <future>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "acoes_xml_fixture.h"
#include "backoffice/documents/purchase/model/calculo_dados_nfcompra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/copia_xml_nfcompra.h"
#include "platform/db/transaction.h"
#include "support/counting_sleeper.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::testes::importacao;
using tavil::backoffice::purchase::TDadosNFCompra;

namespace {

// Each test starts from a document loaded into the model, with its three rows then adjusted by
// hand: the first has no product, the second stands for product 40 and the third for product 10. A
// test changes the model or the context before it calls the copy.
class CopiaXmlNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparaCadastros();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // or a model that was not prepared.
        ASSERT_TRUE(pasta.isValid());
        ASSERT_EQ(CarregaDocumentoAcoes(GravaDocumentoAcoes(pasta), modelo), TResultadoCargaXml::Carregado);
        // The assignments below index rows 0 to 2, so the count has to be certain first.
        ASSERT_EQ(modelo.CDSITEM.size(), 3);
        // 2405 must be registered for the 5405 of the second row to be turned into it. The
        // purchase's own 2102 is registered as well.
        for (const char *cfop : {"1102", "2102", "2405"})
            executa(
                QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX) values ('%1', 'S') matching "
                               "(CFOP)")
                    .arg(QLatin1String(cfop)));
        // Starts both products without reference and CEST, so that a value found after the copy
        // can only have been written by it.
        executa(QStringLiteral("update TB_EST_PRODUTO set REFERENCIA = null, COD_CEST = null where "
                               "ID_IDENTIFICADOR in (10, 40)"));
        // Rows 2 and 3 linked (the first left without a product), each with its CFOP.
        modelo.CDSITEM[0].ID_IDENTIFICADOR = 0;
        modelo.CDSITEM[1].ID_IDENTIFICADOR = 40;
        modelo.CDSITEM[1].ID_ESTOQUE = 40;
        // With a purchase CFOP of 2102 this becomes 2405: the first digit comes from the purchase
        // and the rest from the document.
        modelo.CDSITEM[1].CFOP = QStringLiteral("5405");
        modelo.CDSITEM[1].REFERENCIA = QStringLiteral("B-02");
        modelo.CDSITEM[1].COD_CEST = QStringLiteral("0302100");
        modelo.CDSITEM[2].ID_IDENTIFICADOR = 10;
        modelo.CDSITEM[2].ID_ESTOQUE = 10;
        modelo.CDSITEM[2].CFOP = QStringLiteral("6102");
        // This row alone gets a declaration here, so the copy must produce exactly one, with the
        // fields that follow.
        modelo.CDSITEM[2].DI = QStringLiteral("S");
        modelo.CDSITEM[2].NUM_DECL = QStringLiteral("2612345678");
        modelo.CDSITEM[2].DT_REGDECL = QDate(2026, 11, 20);
        modelo.CDSITEM[2].UF_DESEMB = QStringLiteral("SP");
        modelo.CDSITEM[2].LOC_DESEMB = QStringLiteral("SANTOS");
        modelo.CDSITEM[2].NUM_ADICAO = QStringLiteral("1");
        modelo.CDSITEM[2].SEQ_ADICAO = QStringLiteral("1");
        // Both lots carry product 40. They must end up under item 1, the number that product's row
        // gets once the first row is left out.
        modelo.cdsLotes = {{QStringLiteral("L1"), Currency(10), QDate(2026, 11, 1), QDate(2027, 11, 1),
                            QStringLiteral("B-02"), 40, 2},
                           {QStringLiteral("L2"), Currency(14), QDate(2026, 11, 2), QDate(2027, 11, 2),
                            QStringLiteral("B-02"), 40, 2}};
        // A fixed moment, so the entry date and time of the header can be compared exactly.
        contexto.agora = QDateTime(QDate(2026, 12, 20), QTime(9, 15, 30));
        contexto.cfopCompra = QStringLiteral("2102");
        contexto.codigoFornecedorNaReferencia = true;
        // Records each progress call in order. The lambda holds the fixture's pointer, which is
        // valid as long as the test runs.
        contexto.progresso = [this](int copiados, int total) { passos << qMakePair(copiados, total); };
    }
    QTemporaryDir pasta;
    TModeloXmlCompra modelo;
    purchase::TContextoCopiaXml contexto;
    QList<QPair<int, int>> passos;
};

TEST_F(CopiaXmlNFCompra, CabecalhoItensLotesEColunasDoProduto)
{
    TDadosNFCompra d(conexao());
    // The copy fills a purchase that is already open, so NovaNota has to come before it in every
    // test.
    d.NovaNota();
    const purchase::TResultadoCopiaXml r = purchase::CopiaXMLParaCompra(conexao(), d, modelo, contexto);
    EXPECT_EQ(r.itens, 2);
    // Progress counts rows of the document, not copied items: the skipped row is reported too,
    // giving three steps for two items.
    EXPECT_EQ(passos, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    auto &cab = d.CDSNFCOMPRA();
    // Reads the header when it is called, not when it is defined, so the same helper still serves
    // after the billing has changed the header.
    const auto texto = [&cab](const char *c) {
        return cab.fieldByName(QString::fromLatin1(c)).asString().trimmed();
    };
    EXPECT_EQ(texto("NF_NUMERO"), modelo.Tela.EditNumero.trimmed());
    EXPECT_EQ(texto("NF_SERIE"), modelo.Tela.EditSerie.trimmed());
    EXPECT_EQ(texto("NF_MODELO"), QStringLiteral("55"));
    EXPECT_EQ(texto("IMPORTADO_XML"), QStringLiteral("S"));
    EXPECT_EQ(texto("NFE_ORIGEM"), modelo.CabecalhoXML.id_chave);
    // An NF-e access key has 44 digits. The check also rules out that the comparison above passed
    // with two empty texts.
    EXPECT_EQ(texto("NFE_ORIGEM").size(), 44);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("DT_ENTRADA")).value().toDateTime().date(), QDate(2026, 12, 20));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("HR_ENTRADA")).value().toTime(), QTime(9, 15, 30));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_FORNEC")).value().toInt(), modelo.IdFornecedorXML.toInt());

    // The row without a product is skipped without a gap in the numbers.
    auto &it = d.cdsNFC_Item;
    ASSERT_EQ(it.recordCount(), 2);
    it.first();
    EXPECT_EQ(it.fieldByName(QStringLiteral("NUM_ITEM")).value().toInt(), 1);
    EXPECT_EQ(it.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).value().toInt(), 40);
    // 5405 in the document, 2102 on the purchase: 2 followed by 405.
    EXPECT_EQ(it.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("2405"));
    EXPECT_EQ(it.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("I"));
    EXPECT_EQ(it.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), Currency(120));
    it.next();
    EXPECT_EQ(it.fieldByName(QStringLiteral("NUM_ITEM")).value().toInt(), 2);
    // 6102 takes the 2 of the purchase and becomes 2102.
    EXPECT_EQ(it.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("2102"));

    // Both lots of the product on its item.
    ASSERT_EQ(d.CDSLOTE.recordCount(), 2);
    d.CDSLOTE.first();
    for (const char *lote : {"L1", "L2"}) {
        EXPECT_EQ(d.CDSLOTE.fieldByName(QStringLiteral("NUM_LOTE")).asString(), QLatin1String(lote));
        EXPECT_EQ(d.CDSLOTE.fieldByName(QStringLiteral("NUM_ITEM")).value().toInt(), 1);
        EXPECT_EQ(d.CDSLOTE.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("I"));
        d.CDSLOTE.next();
    }
    // The declaration of the item that carries one, under the item's number.
    ASSERT_EQ(d.cdsDeclaracaoImportacao.recordCount(), 1);
    d.cdsDeclaracaoImportacao.first();
    // The number is the item's in the purchase, 2, not its position in the document, which is 3.
    EXPECT_EQ(d.cdsDeclaracaoImportacao.fieldByName(QStringLiteral("ID_NFCITEM")).value().toInt(), 2);
    EXPECT_EQ(d.cdsDeclaracaoImportacao.fieldByName(QStringLiteral("NUM_DECL")).asString(),
              QStringLiteral("2612345678"));
    EXPECT_EQ(d.cdsDeclaracaoImportacao.fieldByName(QStringLiteral("UF_DESEMB")).asString(),
              QStringLiteral("SP"));
    // The presence of a declaration is reported twice, in the result of the copy and in the state
    // of the purchase data.
    EXPECT_TRUE(r.di);
    EXPECT_TRUE(d.estado.bDI);

    // The product's reference from the supplier's code and its CEST, written at once.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 40 and "
                                   "REFERENCIA = 'B-02' and COD_CEST = '0302100'")),
              1);
    // Product 10 must keep the null from SetUp, as the copy has no CEST to write for it.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 10 and "
                                   "COD_CEST is null")),
              1);

    // The taxes over the copied items, then the billing from the document.
    EXPECT_TRUE(purchase::CalculaImpostos(d, conexao()).isEmpty());
    // The sum leaves out row 0, since a row that was not copied must not count in the header's
    // product total.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency(),
              modelo.CDSITEM[1].VLR_TOTAL + modelo.CDSITEM[2].VLR_TOTAL);
    // The billing is set on the model only now, after the copy, because it is brought in by the
    // separate call below.
    modelo.CabecalhoXML.indPag = QStringLiteral("1");
    modelo.CobrancasXML = {{QStringLiteral("001"), QDate(2027, 1, 20), Currency(50)},
                           {QStringLiteral("002"), QDate(2027, 2, 20), Currency(50)},
                           {QStringLiteral("003"), QDate(2027, 3, 20), Currency(20)}};
    // The pairs hold a plan's id and its number of instalments. Three charges select the plan with
    // three, {6, 3}, so ID_PARCELA becomes 6.
    purchase::CopiaFaturamentoXMLParaCompra(d, modelo, {{5, 2}, {6, 3}}, 1);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_FMAPGTO")).value().toInt(), 3);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("ID_PARCELA")).value().toInt(), 6);
    auto &pagar = d.CDSCONTA_PAGAR();
    ASSERT_EQ(pagar.recordCount(), 3);
    pagar.first();
    for (const char *dup : {"001", "002", "003"}) {
        // Each payable is named by the invoice number, a hyphen and the charge's own number, in
        // the order of the document.
        EXPECT_EQ(pagar.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                  texto("NF_NUMERO") + QLatin1Char('-') + QLatin1String(dup));
        pagar.next();
    }
}

// Another station holds the product's row while the CEST is written: the write waits, meets the conflict
// when that station commits and is tried again after a pause, and the copy goes on.
TEST_F(CopiaXmlNFCompra, OCESTTravadoPorOutraEstacaoETentadoDeNovo)
{
    contexto.codigoFornecedorNaReferencia = false; // only the CEST writes the product
    auto &tdb = test::TestDatabase::instance();
    // Created before the copy so that the pause between the two attempts is recorded.
    test::CountingSleeper pausas;
    // The lock needs a connection and a transaction of its own, to stand for the other station
    // while the copy uses the shared connection.
    auto outra = tdb.connect();
    platform::db::Transaction trava(*outra);
    // Sets the column to itself: no value changes, but the uncommitted update holds the row
    // against other writers.
    platform::db::Query q(
        *outra, QStringLiteral("update TB_EST_PRODUTO set COD_CEST = COD_CEST where ID_IDENTIFICADOR = 40"),
        &trava);
    q.execute();
    // The release has to run on another thread, because this one will be blocked inside the copy.
    // A deferred task would start only at get(), after the copy, and the lock would still be held
    // while the copy waits.
    auto libera = std::async(std::launch::async, [&] {
        const bool esperou = tdb.waitForRunningStatement(QStringLiteral("set COD_CEST ="));
        // Commits whether or not the waiting statement was seen, so the copy is freed in either
        // case. The returned flag tells the two apart.
        trava.commit();
        return esperou;
    });
    TDadosNFCompra d(conexao());
    d.NovaNota();
    purchase::TResultadoCopiaXml r;
    EXPECT_NO_THROW(r = purchase::CopiaXMLParaCompra(conexao(), d, modelo, contexto));
    // Confirms that the copy's update really was running against the lock. Without this the test
    // could pass with no conflict at all.
    EXPECT_TRUE(libera.get());
    EXPECT_EQ(r.itens, 2);
    // Exactly one pause of 500 ms: the first attempt failed and the second went through.
    EXPECT_EQ(pausas.pauses(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(500)});
    // The reference stays null because its option was turned off above, while the CEST arrives in
    // spite of the conflict.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 40 and "
                                   "REFERENCIA is null and COD_CEST = '0302100'")),
              1);
}

TEST_F(CopiaXmlNFCompra, TodosVinculadosDaoOTotalDaNota)
{
    // Links the one row that SetUp leaves without a product, so nothing is skipped and the
    // purchase can be held against the whole document.
    modelo.CDSITEM[0].ID_IDENTIFICADOR = 30;
    modelo.CDSITEM[0].ID_ESTOQUE = 30;
    TDadosNFCompra d(conexao());
    d.NovaNota();
    EXPECT_EQ(purchase::CopiaXMLParaCompra(conexao(), d, modelo, contexto).itens, 3);
    EXPECT_TRUE(purchase::CalculaImpostos(d, conexao()).isEmpty());
    // Pins the document's total to a known amount, so the comparison below cannot pass with two
    // zeros.
    EXPECT_EQ(modelo.cTotalNF, Currency(235));
    EXPECT_EQ(d.CDSNFCOMPRA().fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), modelo.cTotalNF);
}

} // namespace
