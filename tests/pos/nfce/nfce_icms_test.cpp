// The item loop of the NFC-e on item rows as the sale's item view gives them: the ICMS group by CST and by
// CSOSN, the product code, unit price, GTIN, poverty-fund markers, the homologation name, and the stock
// refusal with the dismantling line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_geracao_impl.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::fiscal;
using platform::Currency;
using pos::EGeracaoNFCe;
using pos::TNFCe;

namespace {

// Feeds hand-made item rows through the NFC-e item loop and compares the resulting document fields
// with worked amounts. A base row of 100,00 is varied by overriding single columns in a copy, then
// the fixture turns the rows into sale items, reads their stock and runs the loop on a fresh
// document. The tests share static state (the main connection, the issuer's state and tax regime),
// one NFC-e object per test and the test database, so each setup puts these back to a known start.
// Rows a case needs in the database must be inserted before the document is built, because fuel
// and dismantling data are read during that build.
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Turns decimal text into a Currency, so that an expected amount such as 1.234 is written as text
// and not as a binary double. Text that does not parse marks the test as failed but the call still
// returns, since a fatal gtest assertion cannot be used in a function that returns a value.
Currency d(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// A goods row of 100,00 with every ICMS, ST and poverty-fund column filled.
TLinhaDados linha(const char *cst, const char *csosn = "")
{
    // The amounts are chosen so that a wrong column shows up: the bases are 80, 140 and 50, and
    // the two reduction columns differ.
    TLinhaDados l;
    // Numbers are stored as doubles and codes, below, as text, so a CST such as 010 keeps its
    // leading zero.
    const auto v = [&](const char *c, const char *valor) {
        l.define(QString::fromLatin1(c), d(valor).toDouble());
    };
    const auto t = [&](const char *c, const char *valor) {
        l.define(QString::fromLatin1(c), QString::fromLatin1(valor));
    };
    // Item 1 of product 7. The item id keys the receivable map of the fixture, while the product
    // id is what the fuel, dismantling and fee product data refer to.
    l.define(QStringLiteral("ID_NFVITEM"), 1);
    l.define(QStringLiteral("ID_IDENTIFICADOR"), 7);
    l.define(QStringLiteral("ID_TIPOITEM"), 0);
    t("PRODUTO", "REFRIGERANTE");
    t("CFOP", "5102");
    t("UNI_MEDIDA", "UN");
    t("COD_NCM", "22021000");
    t("CST_ICMS", cst);
    t("CSOSN", csosn);
    t("CST_PIS", "01");
    t("CST_COFINS", "01");
    v("QTD_ITEM", "1");
    v("VLR_UNIT", "100");
    v("VLR_TOTAL", "100");
    // The ICMS columns agree with each other: 80 at 18 % is 14.40. The 80 % kept as base is
    // reported by the document as its complement, a reduction of 20 %.
    v("VLR_BC_ICMS", "80");
    v("POR_BC_ICMS", "80");
    v("ALIQ_ICMS", "18");
    v("VLR_ICMS", "14.40");
    v("MVA", "40");
    // The ST columns agree too: 140 at 18 % is 25.20, less the 14.40 of own ICMS gives 10.80. The
    // 90 % kept becomes a reduction of 10 %.
    v("POR_BC_ICMS_ST", "90");
    v("VLR_BC_ICMS_ST", "140");
    v("ALIQ_ST_DEST", "18");
    v("VLR_ST", "10.80");
    v("POR_FCP", "2");
    // The third decimal is there on purpose: a group that rounds the amount gives 1.23 and one
    // that passes it on gives 1.234.
    v("VLR_FCP", "1.234");
    v("VLR_BC_FCP", "80");
    v("VLR_BC_FCP_ST", "140");
    v("POR_FCP_ST", "2");
    v("VLR_FCP_ST", "1.234");
    v("VLR_BC_FCP_ST_RET", "50");
    v("POR_FCP_ST_RET", "2");
    // A half cent that must go up to 1.01. Rounding to even, or rounding the double itself, which
    // lies just under 1.005, would give 1.00.
    v("VLR_FCP_ST_RET", "1.005");
    // Ample stock for the quantity of 1; the tests of the stock refusal lower this column.
    v("QTD_ATUAL", "100");
    return l;
}

// Works on its own copy of the row, so a shared base row can serve many cases. Calls nest to
// change several columns, and a column that is already filled is replaced.
TLinhaDados com(TLinhaDados l, const char *coluna, const QVariant &valor)
{
    l.define(QString::fromLatin1(coluna), valor);
    return l;
}

// Fixture that builds a document from item rows. gtest makes a new object for each test, so the
// members start fresh, while the statics and the database outlive it and are reset in SetUp.
class ItensICMSNFCe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        // Leftover fuel or composition rows of product 7 would change the amounts or the stock
        // message of a later test. The stock and product tables are not emptied here, which is why
        // the tests write to them with "update or insert".
        test::TestDatabase::instance().emptyTables(
            {"TB_EST_PRODUTO_COMBUSTIVEL", "TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO", "TB_CFOP_SIS"});
        // The share case of the CSOSN test expects this state as its UFST.
        pos::TEmitente::UF = QStringLiteral("SP");
        pos::TEmitente::SIMPLES = false;
    }

    // Builds the items of `itens` into a new document; the Simples regime with `simples`.
    TNFe monta(const fiscal::TLinhas &itens, bool simples = false,
               TfscTipoAmbiente ambiente = TfscTipoAmbiente::taProducao,
               const QHash<QString, QString> &parametros = {}, bool recriar = false)
    {
        // The static flag is set on each call, from the same argument that picks the CRT below, so
        // the two cannot disagree and a value left by an earlier call does not matter.
        pos::TEmitente::SIMPLES = simples;
        pos::TDadosGeracaoNFCe g;
        g.parametros = parametros;
        // The 18 % against which the effective rate is measured: an effective 12 % gives a
        // reduction of (18 - 12) / 18 = 33.3333 %.
        g.taxaEmitente = Currency(18);
        // The Simples credit rate: 4 % of a 100,00 item is a credit of 4,00.
        g.simples.define(QStringLiteral("ALIQUOTA"), 4.0);
        g.produtosTaxa = produtosTaxa;
        {
            // Each row as the sale's value carries it, with its product's fuel row.
            platform::db::Transaction t(conexao(), platform::db::TransactionOptions::readOnlyCommitted());
            // The inner block ends the read transaction before the stock is read, as that step is
            // given just the connection.
            for (const TLinhaDados &l : itens) {
                // Looked up by product, not by item. In most cases the fuel table is empty and the
                // row passed on holds no fuel data.
                const TLinhaDados combustivel = fiscal::PrimeiraLinha(
                    conexao(), t,
                    QStringLiteral("select * from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"),
                    l.inteiro(QStringLiteral("ID_IDENTIFICADOR")));
                pos::TItemVendaPdv i;
                i.id = l.inteiro(QStringLiteral("ID_NFVITEM"));
                i.fiscal = ItemFiscalDaLinha(l, &combustivel);
                // An item id that is not in the map gives 0, so an item has no receivable unless
                // the test registers one.
                i.idContaReceberRemessa = int(receberNFCe5949.value(i.id));
                g.venda.itens.push_back(i);
            }
        }
        // Must come after the items are in the sale, since the stock is read for those items, and
        // before the loop, which decides on the refusal.
        pos::LeEstoqueItensNFCe(conexao(), g);
        TNFe doc;
        doc.Ide.tpAmb = ambiente;
        doc.Emit.CRT = simples ? TfscCRT::crtSimplesNacional : TfscCRT::crtRegimeNormal;
        // The running total lives in the NFC-e object, which serves several documents within one
        // test. Without the reset the amounts of earlier documents would be added to this one.
        nfce.cTotalFCP = Currency();
        pos::MontaItensNFCe(nfce, doc, g, recriar);
        return doc;
    }

    // The object reads the main connection when made.
    bool principal = (shared::ConexaoPrincipal = &conexao(), true);
    // Must stay declared after the member above: members are initialised in declaration order, so
    // the main connection is set by the time this constructor runs.
    TNFCe nfce{nullptr, &conexao()};
    // Fee products handed to the next build; a test that fills the list has to clear it before
    // checking an ordinary product again.
    QList<qint64> produtosTaxa;
    // Receivable id by sale item id (ID_NFVITEM), not by product id.
    QHash<qint64, qint64> receberNFCe5949;
};

} // namespace

// Each case gives a row, the CST expected and a check of the group, the item and the totals. The
// row's code has three digits: the first is the origin of the goods and the last two are the CST,
// so 270 means origin 2 with CST 70.
TEST_F(ItensICMSNFCe, GrupoPorCST)
{
    // Relief needs both columns, the motive and the amount. Motive 9 comes out as mdiOutros.
    const TLinhaDados comDesoneracao =
        com(com(linha("020"), "ID_MOTIVO_DESO", 9), "VLR_ICM_DESO", d("0.50").toDouble());
    const struct
    {
        const char *nome;
        TLinhaDados item;
        TfscCSTIcms cst;
        // Receives the ICMS group, its item and the document's totals, in that order, so one case
        // can compare an amount with what was added up.
        std::function<void(const TICMS &, const TDetCollectionItem &, const TICMSTot &)> confere;
    } casos[] = {
        {"10_fcp_arredondado_st_como_gravado", linha("010"), TfscCSTIcms::cst10,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             EXPECT_EQ(i.modBC, TfscDeterminacaoBaseIcms::dbiMargemValorAgregado);
             EXPECT_EQ(i.vBC, d("80"));
             EXPECT_EQ(i.pMVAST, d("40"));
             // 100 - 90, the complement of POR_BC_ICMS_ST.
             EXPECT_EQ(i.pRedBCST, d("10"));
             EXPECT_EQ(i.vBCST, d("140"));
             // In this group the own poverty-fund amount is rounded to cents, but the ST one keeps
             // its third decimal. The totals below repeat the item's value, so a change in
             // rounding shows in both places.
             EXPECT_EQ(i.vFCP, d("1.23"));
             EXPECT_EQ(i.vFCPST, d("1.234"));
             EXPECT_EQ(t.vFCP, d("1.23"));
             EXPECT_EQ(t.vFCPST, d("1.234"));
         }},
        {"20_reducao_e_desoneracao", comDesoneracao, TfscCSTIcms::cst20,
         [](const TICMS &i, const TDetCollectionItem &det, const TICMSTot &t) {
             // 100 - 80, the complement of POR_BC_ICMS.
             EXPECT_EQ(i.pRedBC, d("20"));
             EXPECT_EQ(i.vICMSDeson, d("0.50"));
             EXPECT_EQ(i.motDesICMS, TfscMotivoDesoneracaoICMS::mdiOutros);
             // The amount is written with a decimal comma and no zero before it, so 0.50 becomes
             // ",50".
             EXPECT_EQ(det.infAdProd, QStringLiteral("Desc. ICMS Disp.: ,50"));
             EXPECT_EQ(t.vICMSDeson, d("0.50"));
             EXPECT_EQ(i.vFCP, d("1.23"));
             EXPECT_EQ(i.vBCFCP, d("80"));
         }},
        {"30_st_sem_margem_fcp_st_arredondado", linha("030"), TfscCSTIcms::cst30,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             EXPECT_EQ(i.vBCST, d("140"));
             // The row does hold a margin of 40 and an ST base percentage of 90; this group leaves
             // both out.
             EXPECT_EQ(i.pMVAST, Currency());
             EXPECT_EQ(i.pRedBCST, Currency());
             // Rounded here, unlike the same column under CST 10, 70 and 90.
             EXPECT_EQ(i.vFCPST, d("1.23"));
             EXPECT_EQ(t.vFCPST, d("1.23"));
             EXPECT_EQ(i.vFCP, Currency());
         }},
        {"40_isenta_com_desoneracao", com(com(linha("040"), "ID_MOTIVO_DESO", 9), "VLR_ICM_DESO", 0.5),
         TfscCSTIcms::cst40,
         [](const TICMS &i, const TDetCollectionItem &det, const TICMSTot &) {
             EXPECT_EQ(i.vICMSDeson, d("0.50"));
             EXPECT_EQ(det.infAdProd, QStringLiteral("Desc. ICMS Disp.: ,50"));
             // The row's own poverty-fund columns are filled, yet an exempt item must not report
             // them.
             EXPECT_EQ(i.vFCP, Currency());
         }},
        {"41_nao_tributada", linha("041"), TfscCSTIcms::cst41,
         [](const TICMS &i, const TDetCollectionItem &det, const TICMSTot &t) {
             // The filled base of 80 must not leak into an untaxed item, nor its poverty fund into
             // the total.
             EXPECT_EQ(i.vBC, Currency());
             EXPECT_EQ(det.infAdProd, QString());
             EXPECT_EQ(t.vFCP, Currency());
         }},
        {"50_suspensao_sem_desoneracao", com(linha("050"), "VLR_ICM_DESO", 0.5), TfscCSTIcms::cst50,
         [](const TICMS &i, const TDetCollectionItem &det, const TICMSTot &t) {
             // The row has a relief amount but no motive, so neither the field, the text nor the
             // total may show it.
             EXPECT_EQ(i.vICMSDeson, Currency());
             EXPECT_EQ(det.infAdProd, QString());
             EXPECT_EQ(t.vICMSDeson, Currency());
         }},
        {"51_base_reduzida", linha("051"), TfscCSTIcms::cst51,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             // The base is the reduced 80 as stored, with the reduction of 20 % reported beside
             // it.
             EXPECT_EQ(i.vBC, d("80"));
             EXPECT_EQ(i.pRedBC, d("20"));
             EXPECT_EQ(i.vFCP, d("1.23"));
             EXPECT_EQ(t.vFCP, d("1.23"));
         }},
        {"60_efetivo_e_retido", com(linha("060"), "ICMS_EFETIVO_EST", 12.0), TfscCSTIcms::cst60,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             // The ST columns of the row are reported as tax already withheld.
             EXPECT_EQ(i.vBCSTRet, d("140"));
             EXPECT_EQ(i.vICMSSTRet, d("10.80"));
             EXPECT_EQ(i.pFCPSTRet, d("2"));
             // 1.005 rounded half up.
             EXPECT_EQ(i.vFCPSTRet, d("1.01"));
             // The 18 % rate plus the 2 % poverty fund withheld.
             EXPECT_EQ(i.pST, d("20"));
             // 12 % effective against 18 %: 6 / 18 = 33.3333 %.
             EXPECT_EQ(i.pRedBCEfet, d("33.3333"));
             EXPECT_EQ(i.pICMSEfet, d("12"));
             // The effective base is the full 100, not cut by the reduction above, so the
             // effective tax is 100 at 12 % = 12.
             EXPECT_EQ(i.vBCEfet, d("100"));
             EXPECT_EQ(i.vICMSEfet, d("12"));
             EXPECT_EQ(t.vFCPSTRet, d("1.01"));
         }},
        {"60_sem_efetivo_so_retido", linha("060"), TfscCSTIcms::cst60,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &) {
             EXPECT_EQ(i.vBCSTRet, d("140"));
             // With no ICMS_EFETIVO_EST in the row the effective fields stay at zero, while the
             // withheld ones are still given.
             EXPECT_EQ(i.vBCEfet, Currency());
             EXPECT_EQ(i.pICMSEfet, Currency());
         }},
        {"60_efetivo_acima_da_taxa_sem_reducao", com(linha("060"), "ICMS_EFETIVO_EST", 20.0),
         TfscCSTIcms::cst60,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &) {
             // 20 % is above the 18 % rate, so the formula would give a negative reduction; zero
             // is expected instead. The effective tax still uses the 20 %.
             EXPECT_EQ(i.pRedBCEfet, Currency());
             EXPECT_EQ(i.vICMSEfet, d("20"));
         }},
        {"70_reducao_st_sem_margem", linha("270"), TfscCSTIcms::cst70,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             // The leading 2 of 270.
             EXPECT_EQ(i.orig, TfscOrigemMercadoria::oeEstrangeiraAdquiridaBrasil);
             EXPECT_EQ(i.pRedBC, d("20"));
             EXPECT_EQ(i.vBCST, d("140"));
             EXPECT_EQ(i.pMVAST, Currency());
             EXPECT_EQ(i.vFCP, d("1.23"));
             // Own amount rounded and ST amount kept as stored, the same pairing as under CST 10.
             EXPECT_EQ(i.vFCPST, d("1.234"));
             EXPECT_EQ(t.vFCPST, d("1.234"));
         }},
        {"90_margem_e_fcp_st_com_base", linha("090"), TfscCSTIcms::cst90,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &) {
             EXPECT_EQ(i.pMVAST, d("40"));
             EXPECT_EQ(i.pRedBCST, d("10"));
             EXPECT_EQ(i.vFCPST, d("1.234"));
         }},
        {"90_sem_base_st_sem_fcp_st", com(linha("090"), "VLR_BC_ICMS_ST", 0.0), TfscCSTIcms::cst90,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             // VLR_FCP_ST is still 1.234 in this row; the zero ST base alone must drop it from the
             // item and from the total.
             EXPECT_EQ(i.vFCPST, Currency());
             EXPECT_EQ(t.vFCPST, Currency());
         }},
        {"outro_vira_00", linha("099"), TfscCSTIcms::cst00,
         [](const TICMS &i, const TDetCollectionItem &, const TICMSTot &t) {
             // A code with no group of its own falls back to plain taxation on the value of the
             // operation, with the base, rate and tax of the row.
             EXPECT_EQ(i.modBC, TfscDeterminacaoBaseIcms::dbiValorOperacao);
             EXPECT_EQ(i.vBC, d("80"));
             EXPECT_EQ(i.pICMS, d("18"));
             EXPECT_EQ(i.vICMS, d("14.40"));
             EXPECT_EQ(i.pFCP, d("2"));
             EXPECT_EQ(i.vFCP, d("1.23"));
             EXPECT_EQ(t.vFCP, d("1.23"));
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new document for each case, so the totals hold this one item and can be compared
        // directly with it.
        const TNFe doc = monta({c.item});
        // Fatal on purpose: without an item the access on the next line would have nothing to
        // read.
        ASSERT_EQ(doc.Det.Count(), 1);
        const TDetCollectionItem &det = doc.Det.Items(0);
        EXPECT_EQ(det.Imposto.ICMS.CST, c.cst);
        c.confere(det.Imposto.ICMS, det, doc.Total.ICMSTot);
    }
}

// The same rows under the Simples regime, where the CSOSN column picks the group. The texts "Par"
// and "ST" lead to groups identified by a CST, so each case checks for itself whether the CST or
// the CSOSN was set.
TEST_F(ItensICMSNFCe, GrupoPorCSOSN)
{
    const struct
    {
        const char *nome;
        TLinhaDados item;
        std::function<void(const TICMS &, const TICMSTot &)> confere;
    } casos[] = {
        {"partilha_pela_cst", linha("010", "Par"),
         [](const TICMS &i, const TICMSTot &) {
             // The row's 010 still matters here: it is what picks the share group of CST 10.
             EXPECT_EQ(i.CST, TfscCSTIcms::cstPart10);
             EXPECT_EQ(i.pBCOp, d("80"));
             EXPECT_EQ(i.UFST, QStringLiteral("SP"));
             EXPECT_EQ(i.pMVAST, d("40"));
         }},
        {"repasse_41", linha("000", "ST"),
         [](const TICMS &i, const TICMSTot &t) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cstRep41);
             // The row has an ST base of 140, but this group does not carry it over as withheld.
             EXPECT_EQ(i.vBCSTRet, Currency());
             EXPECT_EQ(t.vFCP, Currency());
         }},
        {"101_credito_sobre_o_total", com(linha("000", "101"), "VLR_DESC", 10.0),
         [](const TICMS &i, const TICMSTot &) {
             EXPECT_EQ(i.CSOSN, TfscCSOSNIcms::csosn101);
             EXPECT_EQ(i.pCredSN, d("4"));
             // 4 % of the full 100. Taking off the discount of 10 first would give 3.60.
             EXPECT_EQ(i.vCredICMSSN, d("4"));
         }},
        {"102_so_o_csosn", linha("000", "102"),
         [](const TICMS &i, const TICMSTot &t) {
             EXPECT_EQ(i.CSOSN, TfscCSOSNIcms::csosn102);
             // Neither the base, the credit nor the poverty fund of the row may appear with this
             // code.
             EXPECT_EQ(i.vBC, Currency());
             EXPECT_EQ(i.vCredICMSSN, Currency());
             EXPECT_EQ(t.vFCP, Currency());
         }},
        {"201_st_margem_credito", linha("000", "201"),
         [](const TICMS &i, const TICMSTot &t) {
             EXPECT_EQ(i.CSOSN, TfscCSOSNIcms::csosn201);
             EXPECT_EQ(i.pMVAST, d("40"));
             EXPECT_EQ(i.vBCST, d("140"));
             // The credit comes along with the ST fields: 4 % of 100.
             EXPECT_EQ(i.vCredICMSSN, d("4"));
             // Rounded to cents, whereas the regular regime keeps 1.234 under CST 10.
             EXPECT_EQ(i.vFCPST, d("1.23"));
             EXPECT_EQ(t.vFCPST, d("1.23"));
         }},
        {"500_efetivo", com(linha("000", "500"), "ICMS_EFETIVO_EST", 12.0),
         [](const TICMS &i, const TICMSTot &t) {
             EXPECT_EQ(i.CSOSN, TfscCSOSNIcms::csosn500);
             EXPECT_EQ(i.vBCSTRet, d("140"));
             // The same sums as under CST 60: 18 + 2 = 20, and 12 % of 100 = 12.
             EXPECT_EQ(i.pST, d("20"));
             EXPECT_EQ(i.vICMSEfet, d("12"));
             EXPECT_EQ(t.vFCPSTRet, d("1.01"));
         }},
        {"900_base_st_sem_margem_credito", linha("000", "900"),
         [](const TICMS &i, const TICMSTot &) {
             EXPECT_EQ(i.CSOSN, TfscCSOSNIcms::csosn900);
             EXPECT_EQ(i.vBC, d("80"));
             EXPECT_EQ(i.pRedBC, d("20"));
             // The margin of 40 in the row is left out, unlike under 201.
             EXPECT_EQ(i.pMVAST, Currency());
             EXPECT_EQ(i.vBCSTRet, d("140"));
             EXPECT_EQ(i.vCredICMSSN, d("4"));
             EXPECT_EQ(i.vFCPST, d("1.23"));
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TNFe doc = monta({c.item}, true);
        c.confere(doc.Det.Items(0).Imposto.ICMS, doc.Total.ICMSTot);
    }

    // An empty CSOSN is refused with the text of the Simples regime.
    try {
        // Written as try and catch because the message itself is compared. If nothing is thrown,
        // the explicit failure keeps the test from passing in silence.
        monta({linha("000", "")}, true);
        ADD_FAILURE() << "sem recusa";
    } catch (const EGeracaoNFCe &e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("Seu sistema está configurado como empresa do SIMPLES. Neste caso é necessário, "
                           "por exigência da Legislação da NFe que se informe o CSOSN no cadastro dos "
                           "produtos do estoque [n][n]Confira o campo CSOSN na ficha de cadastro do "
                           "produto."));
    }
    // The same item of a Simples issuer without the Simples regime (CRT normal) follows the CST.
    pos::TEmitente::SIMPLES = false;
    // The CSOSN 102 in the row is ignored and the 000 decides.
    const TNFe normal = monta({linha("000", "102")});
    EXPECT_EQ(normal.Det.Items(0).Imposto.ICMS.CST, TfscCSTIcms::cst00);
}

// CST 61: the single-phase amounts from the fuel row; the totals only for a fixed rate.
TEST_F(ItensICMSNFCe, MonofasicoSoSomaComAliquotaFixa)
{
    // One pass with the fixed-rate flag on and one with it off; everything else stays the same, so
    // a difference in the totals can come from the flag alone.
    for (const int fixa : {1, 0}) {
        SCOPED_TRACE(fixa);
        // SetUp runs once per test, not once per pass. Without this the second pass would leave
        // two fuel rows for product 7.
        test::TestDatabase::instance().emptyTables({"TB_EST_PRODUTO_COMBUSTIVEL"});
        executa(QStringLiteral(
                    "insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, DESCRICAO_ANP, ADREMRET, "
                    "QTD_TRIB_RET, ALIQUOTA_FIXA) values (7, 'GASOLINA C COMUM', 1.4700, 1, %1)")
                    .arg(fixa));
        // Ten units at 1.47 each give the 14.70 expected below.
        const TLinhaDados item = com(com(linha("061"), "ANP", QStringLiteral("320102001")), "QTD_ITEM", 10.0);
        const TNFe doc = monta({item});
        const TICMS &i = doc.Det.Items(0).Imposto.ICMS;
        EXPECT_EQ(i.CST, TfscCSTIcms::cst61);
        EXPECT_EQ(i.qBCMonoRet, d("10"));
        EXPECT_EQ(i.adRemICMSRet, d("1.47"));
        EXPECT_EQ(i.vICMSMonoRet, d("14.70"));
        EXPECT_EQ(doc.Det.Items(0).Prod.comb.descANP, QStringLiteral("GASOLINA C COMUM"));
        // The item's own fields are the same in both passes; the flag decides just whether they
        // reach the totals.
        EXPECT_EQ(doc.Total.ICMSTot.vICMSMonoRet, fixa ? d("14.70") : Currency());
        EXPECT_EQ(doc.Total.ICMSTot.qBCMonoRet, fixa ? d("10") : Currency());
    }
}

// Product code, unit price, GTIN, the poverty-fund marker and the homologation name.
TEST_F(ItensICMSNFCe, DadosDoProduto)
{
    // Builds a one-item document and returns a copy of its product, so the result does not depend
    // on the temporary document.
    const auto produto = [&](const TLinhaDados &l, const QHash<QString, QString> &parametros = {},
                             int casas = 2) {
        // This setting stays on the shared object until the next call changes it.
        nfce.CasasDecimaisPreco = casas;
        return monta({l}, false, TfscTipoAmbiente::taProducao, parametros).Det.Items(0).Prod;
    };
    const TLinhaDados base = linha("000");
    // The product id is cut to its last six digits, and a shorter one is padded with zeros: 7
    // becomes 000007.
    EXPECT_EQ(produto(com(base, "ID_IDENTIFICADOR", 1234567)).cProd, QStringLiteral("234567"));
    // A reference of blanks counts as missing even when the parameter asks for it, so the code
    // falls back to the id.
    EXPECT_EQ(produto(com(base, "REFERENCIA", QStringLiteral("   ")),
                      {{QStringLiteral("NFE_REFERENCIA_NO_XML"), QStringLiteral("S")}})
                  .cProd,
              QStringLiteral("000007"));
    // Without the parameter the reference is used, and its leading blank is kept.
    EXPECT_EQ(produto(com(base, "REFERENCIA", QStringLiteral(" AB1"))).cProd, QStringLiteral(" AB1"));
    EXPECT_EQ(produto(com(base, "REFERENCIA", QStringLiteral("AB1")),
                      {{QStringLiteral("NFE_REFERENCIA_NO_XML"), QStringLiteral("N")}})
                  .cProd,
              QStringLiteral("000007"));

    const TLinhaDados preco = com(base, "VLR_UNIT", 1.23456);
    // At least three decimals are kept: with 2 or 0 configured 1.23456 still gives 1.235, and with
    // 4 it gives 1.2346.
    EXPECT_DOUBLE_EQ(produto(preco, {}, 2).vUnCom, 1.235);
    EXPECT_DOUBLE_EQ(produto(preco, {}, 0).vUnCom, 1.235);
    EXPECT_DOUBLE_EQ(produto(preco, {}, 4).vUnCom, 1.2346);

    const struct
    {
        // The second code is too short for a GTIN. The third differs from the first in its check
        // digit: the weighted sum of the first twelve digits is 73, so the digit must be 7 and not
        // 8.
        const char *codigo;
        const char *gtin;
    } gtins[] = {{"7891000315507", "7891000315507"},
                 {"123456", "SEM GTIN"},
                 {"7891000315508", "SEM GTIN"},
                 // a scale label of product 7 (valid check digit), and one of another product
                 {"2000070012345", "SEM GTIN"},
                 {"2000080012342", "2000080012342"}};
    for (const auto &g : gtins) {
        SCOPED_TRACE(g.codigo);
        const TProd p = produto(com(base, "COD_BARRA", QString::fromLatin1(g.codigo)));
        EXPECT_EQ(p.cEAN, QString::fromLatin1(g.gtin));
        // The code of the taxable unit must follow the commercial one, including the "SEM GTIN"
        // text.
        EXPECT_EQ(p.cEANTrib, QString::fromLatin1(g.gtin));
    }

    // Poverty fund of the item: the marker in its text and in the document's total.
    const TNFe fecop =
        monta({com(base, "VLR_FCP_PART", 1.5), com(com(base, "ID_NFVITEM", 2), "VLR_FCP_PART", 0.25)});
    // The marker uses a decimal point, two decimals and a leading blank, unlike the relief text
    // with its comma.
    EXPECT_EQ(fecop.Det.Items(0).infAdProd, QStringLiteral(" ##FECOP<1.50>##"));
    EXPECT_EQ(fecop.Det.Items(1).infAdProd, QStringLiteral(" ##FECOP<0.25>##"));
    // 1.50 + 0.25 over both items of this document.
    EXPECT_EQ(nfce.cTotalFCP, d("1.75"));

    // Homologation: the first item's name only.
    const TNFe homologacao =
        monta({base, com(base, "ID_NFVITEM", 2)}, false, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(homologacao.Det.Items(0).Prod.xProd,
              QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    // Two items are needed here to show that the second keeps its real name.
    EXPECT_EQ(homologacao.Det.Items(1).Prod.xProd, QStringLiteral("REFRIGERANTE"));

    // Layout 3.10: the default ICMS fields and no "SEM GTIN".
    const TNFe v310 =
        monta({com(linha("060"), "COD_BARRA", QStringLiteral("123"))}, false, TfscTipoAmbiente::taProducao,
              {{QStringLiteral("NFCE_VERSAO"), QStringLiteral("3.10")}});
    // The row is 060, so under this layout neither its CST nor its withheld base reaches the
    // document.
    EXPECT_EQ(v310.Det.Items(0).Imposto.ICMS.CST, TfscCSTIcms::cst00);
    EXPECT_EQ(v310.Det.Items(0).Imposto.ICMS.vBCSTRet, Currency());
    // "123" is no valid GTIN; here that leaves the field empty.
    EXPECT_EQ(v310.Det.Items(0).Prod.cEAN, QString());
}

// Stock short in production with negative stock forbidden: the refusal names the stock and, for a product
// made by dismantling, what dismantling would give; a rebuild or homologation goes on.
TEST_F(ItensICMSNFCe, EstoqueInsuficienteComALinhaDeDesmontar)
{
    // The value "N" is what turns the stock check on; the builds without this parameter are not
    // refused.
    const QHash<QString, QString> semNegativo = {
        {QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N")}};
    // Five sold with one in stock. The two grid levels are there because the message puts them
    // after the product name.
    const TLinhaDados curto =
        com(com(com(com(linha("000"), "QTD_ITEM", 5.0), "QTD_ATUAL", 1.0), "NIVEL1", QStringLiteral("AZUL")),
            "NIVEL2", QStringLiteral("P"));
    // Returns the text of the refusal, or an empty string when the build goes through, which then
    // fails the comparison.
    const auto recusa = [&]() -> QString {
        try {
            monta({curto}, false, TfscTipoAmbiente::taProducao, semNegativo);
        } catch (const EGeracaoNFCe &e) {
            return e.mensagem();
        }
        return QString();
    };
    // Quantities are shown with a decimal comma and four decimals, and the product id without
    // zeros in front.
    EXPECT_EQ(recusa(), QStringLiteral("Quantidade insuficiente em estoque.[n][n]7 - REFRIGERANTE AZUL P[n]"
                                       "Quantidade em estoque: 1,0000[n]Quantidade comercializada: 5,0000"));

    // Product 7 is made from 50 % of product 8 (2 in stock): 1 more by dismantling, still short.
    executa(QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (7, "
                           "'REFRIGERANTE', 0) matching (ID_ESTOQUE)"));
    executa(QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (8, "
                           "'FARDO', 0) matching (ID_ESTOQUE)"));
    // Gives each product an identifier with the same number as its stock record; arg fills both
    // places of %1.
    for (int p : {7, 8})
        executa(
            QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values "
                           "(%1, %1) matching (ID_IDENTIFICADOR)")
                .arg(p));
    executa(QStringLiteral("update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (8, 2) "
                           "matching (ID_IDENTIFICADOR)"));
    // The composition belongs to product 8, the one to be taken apart, and is controlled by
    // percentage.
    executa(
        QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, "
                       "CTRL_PERCENTUAL) values (1, 8, 'ABRE FARDO', 'A', 'S')"));
    // The product gained is the component: 50 % of the 2 units of product 8 is 1 unit of product
    // 7.
    executa(QStringLiteral(
        "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (1, 7, 50)"));
    // The extra line appears between stock and sold quantity. 1 + 1 = 2 is still below 5, so the
    // sale stays refused.
    EXPECT_EQ(recusa(), QStringLiteral("Quantidade insuficiente em estoque.[n][n]7 - REFRIGERANTE AZUL P[n]"
                                       "Quantidade em estoque: 1,0000[n]Quantidade Desmontar: 1,0000[n]"
                                       "Quantidade comercializada: 5,0000"));

    // Enough with dismantling; a rebuild and homologation never check.
    EXPECT_NO_THROW(monta({com(curto, "QTD_ITEM", 2.0)}, false, TfscTipoAmbiente::taProducao, semNegativo));
    EXPECT_NO_THROW(monta({curto}, false, TfscTipoAmbiente::taProducao, semNegativo, true));
    EXPECT_NO_THROW(monta({curto}, false, TfscTipoAmbiente::taHomologacao, semNegativo));
}

// The item's text: the relief text, a grid product's levels in its place, the notes and the serials.
TEST_F(ItensICMSNFCe, TextoDoItem)
{
    const auto linhas = [](std::initializer_list<const char *> valores) {
        QStringList r;
        for (const char *v : valores)
            r << QString::fromUtf8(v);
        return r;
    };
    // The blanks around " AZUL " must be trimmed in the text. CST 020 is used because that group
    // can also carry the relief text which the levels replace.
    const TLinhaDados grade =
        com(com(com(linha("020"), "GRADE_SERIE", QStringLiteral("G")), "NIVEL1", QStringLiteral(" AZUL ")),
            "NIVEL2", QStringLiteral("M"));
    const struct
    {
        const char *nome;
        TLinhaDados item;
        QStringList observacoes;
        QStringList seriais;
        // The serials end without a bar, whereas notes and grid levels each end with one, still in
        // place at this stage.
        const char *texto;
    } casos[] = {
        {"dois_seriais", linha("000"), {}, linhas({"S1", "S2", "", "S3"}), "Seriais: S1, S2"},
        {"notas_ate_a_vazia", linha("000"), linhas({"PRESENTE", "", "OUTRA"}), {}, "PRESENTE|"},
        {"grade_no_lugar_da_desoneracao", grade, {}, {}, "AZUL / M|"},
        {"grade_com_um_nivel", com(grade, "NIVEL2", QStringLiteral("  ")), {}, {}, "AZUL|"},
    };
    // The serial and note lists both stop at the first empty entry, so S3 and OUTRA must not
    // appear.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TDetCollectionItem det;
        // Stands for the relief text that an earlier step leaves in the item; the grid cases need
        // it to show that it is replaced, and the others start empty.
        det.infAdProd = QStringLiteral("Desc. ICMS Disp.: ,50|");
        // Wrapped in QByteArray to compare the characters; two plain char pointers would be
        // compared by address.
        if (QByteArray(c.nome) != "grade_no_lugar_da_desoneracao" &&
            QByteArray(c.nome) != "grade_com_um_nivel")
            det.infAdProd.clear();
        pos::PreencheTextoItemNFCe(det, ItemFiscalDaLinha(c.item), c.observacoes, c.seriais);
        EXPECT_EQ(det.infAdProd, QString::fromUtf8(c.texto));
    }
    // In the document the last "|" goes.
    const TLinhaDados comDesoneracao =
        com(com(linha("020"), "ID_MOTIVO_DESO", 9), "VLR_ICM_DESO", d("0.50").toDouble());
    // A grid product with no levels: the relief text is still dropped and nothing takes its place.
    EXPECT_EQ(monta({com(comDesoneracao, "GRADE_SERIE", QStringLiteral("G"))}).Det.Items(0).infAdProd,
              QString());
}

// The restaurant's fee products and a CFOP 5949 shipment of benefit RS052999 tied to an NFC-e receivable skip
// the stock check; the shipment's product code is "CFOP5949". The fee products are read from every employee's
// parameter rows, the last of each key winning.
TEST_F(ItensICMSNFCe, TaxasDoRestauranteERemessa5949SemConferenciaDeEstoque)
{
    const QHash<QString, QString> semNegativo = {
        {QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N")}};
    const TLinhaDados curto = com(com(linha("000"), "QTD_ITEM", 5.0), "QTD_ATUAL", 1.0);
    // Shows first that this row is refused, so the passes below can be put down to the exemptions.
    EXPECT_THROW(monta({curto}, false, TfscTipoAmbiente::taProducao, semNegativo), EGeracaoNFCe);

    produtosTaxa = {7};
    EXPECT_NO_THROW(monta({curto}, false, TfscTipoAmbiente::taProducao, semNegativo));
    // Product 7 must be an ordinary product again, or the shipment below would pass for the wrong
    // reason.
    produtosTaxa.clear();

    const TLinhaDados remessa =
        com(com(curto, "CFOP", QStringLiteral("5949")), "COD_BENEFICIO", QStringLiteral("RS052999"));
    // The CFOP and the benefit code are not enough by themselves: without a receivable the check
    // still applies.
    EXPECT_THROW(monta({remessa}, false, TfscTipoAmbiente::taProducao, semNegativo), EGeracaoNFCe);
    // Keyed by the item id 1 of the base row.
    receberNFCe5949.insert(1, 44);
    const TNFe doc = monta({remessa}, false, TfscTipoAmbiente::taProducao, semNegativo);
    EXPECT_EQ(doc.Det.Items(0).Prod.cProd, QStringLiteral("CFOP5949"));
    // One digit off in the benefit code gives the ordinary product code. No stock parameter is
    // passed, so the short stock does not get in the way.
    EXPECT_EQ(monta({com(remessa, "COD_BENEFICIO", QStringLiteral("RS052998"))}).Det.Items(0).Prod.cProd,
              QStringLiteral("000007"));

    // SetUp does not empty this table, so fee rows left from elsewhere would mix with the three
    // below.
    executa(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO starting with 'BRASK_TAXA_'"));
    executa(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(9001, 'BRASK_TAXA_SERVICO_PROD', '30', 0)"));
    // Same key as the row before, for another employee: this later value 31 must replace 30.
    executa(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(9002, 'BRASK_TAXA_SERVICO_PROD', '31', 4)"));
    executa(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(9003, 'BRASK_TAXA_COUVERT_PROD', '32', 0)"));
    pos::TDadosGeracaoNFCe g;
    {
        platform::db::Transaction t(conexao(), platform::db::TransactionOptions::readOnlyCommitted());
        pos::LeDadosGeracaoNFCe(conexao(), t, 987654, g);
    }
    // Removed before the comparison so that the fee rows do not stay for other tests.
    executa(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO starting with 'BRASK_TAXA_'"));
    QList<qint64> lidos = g.produtosTaxa;
    // Sorted because the order in which the keys were read is not part of what is tested.
    std::sort(lidos.begin(), lidos.end());
    EXPECT_EQ(lidos, (QList<qint64>{31, 32}));
}
