/*
 * Exercises the routines that spread header amounts over invoice lines, cut or raise the products
 * total, add up document totals and derive margins and prices. The fixture keeps two in-memory
 * datasets, one header row and the item lines, which the helpers fill and the routines under test
 * then change in place. Message boxes and their answers go through the hook, so a test reads there
 * what the user would have seen. Decimal places and the current module are globals, set again
 * before each fixture test because results depend on them. Recorded documents are the exception:
 * their totals come from database rows, not from the datasets.
 */
#include "taxes_fixture.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/rateio_centavos.h"

namespace tavil::test {
namespace {

using platform::Currency;
using platform::FieldType;
using platform::dataset::ClientDataSet;

Currency c(double v)
{
    return Currency::fromDouble(v);
}

class AmountsTest : public TaxesTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the globals this class needs. The module matters
        // to results: the original products total differs between "NFVENDA" and "NFCOMPRA".
        TaxesTest::SetUp();
        shared::CasasDecimaisPreco = 2;
        shared::CasasDecimaisQtde = 3;
        shared::ModuloAtual = QStringLiteral("NFVENDA");
        for (const char *f : {"VLR_TOTPROD", "VLR_TOTSERV", "VLR_DESC", "VLR_FRETE"})
            cab.addField(QString::fromLatin1(f), FieldType::ftCurrency);
        // Fields have to be defined before createDataSet. The header row is appended and never
        // posted, so it stays in insert state and total() can write its fields without calling
        // edit().
        cab.createDataSet();
        cab.append();
        for (const char *f : {"QTD_ITEM", "VLR_UNIT", "VLR_TOTAL", "VLR_DESC", "VLR_TOTPROD", "VLR_TOTSERV",
                              "VLR_TOTPROD_ORIGINAL", "VLR_FRETE", "VLR_IPI", "VLR_ICMS_ST", "VLR_SEGURO",
                              "VLR_DESPESA", "VLR_FCP_ST", "VLR_ICM_DESO"})
            itens.addField(QString::fromLatin1(f), FieldType::ftCurrency);
        for (const char *f : {"STATUSGRAVACAO", "INCLUIR_FATURA", "SUBTRAI_ICMS_DESON", "CST_ICMS", "CSOSN"})
            itens.addField(QString::fromLatin1(f), FieldType::ftString, 3);
        itens.createDataSet();
    }
    void TearDown() override
    {
        // The module is a global that outlives the fixture, so it is emptied before the base class
        // tears down.
        shared::ModuloAtual.clear();
        TaxesTest::TearDown();
    }

    // Appends one posted line. VLR_TOTAL is net of the discount and VLR_TOTPROD is gross: item(2,
    // 50, 10) gives 90 and 100. Fields not set here, such as VLR_TOTPROD_ORIGINAL or CST_ICMS,
    // stay null, so a test that needs them must edit the line again.
    void item(double qtd, double unit, double desc = 0)
    {
        itens.append();
        itens.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(c(qtd));
        itens.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(c(unit));
        itens.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(c(desc));
        itens.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(c(qtd * unit - desc));
        itens.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(c(qtd * unit));
        itens.fieldByName(QStringLiteral("INCLUIR_FATURA")).setAsString(QStringLiteral("S"));
        itens.post();
    }
    // Overwrites both header amounts. Leaving out `desc` resets VLR_DESC to zero, so a discount
    // written directly to the header must come after this call.
    void total(double produtos, double desc = 0)
    {
        cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(c(produtos));
        cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(c(desc));
    }
    // Reads one field from every line as text, in line order. It leaves the cursor at the end of
    // the dataset. The text has a decimal comma and no trailing zeros, so fifty cents reads "0,5".
    QStringList coluna(const QString &campo)
    {
        QStringList valores;
        for (itens.first(); !itens.eof(); itens.next())
            valores << itens.fieldByName(campo).asString();
        return valores;
    }

    ClientDataSet cab;
    ClientDataSet itens;
};

TEST_F(AmountsTest, SpreadingCorrectsTheCents)
{
    // Shares are rounded to cents and the first line absorbs the difference. 10 over three equal
    // lines gives 3 x 3.33 = 9.99, so the first gets 3.34; 20 gives 3 x 6.67 = 20.01, so the first
    // drops to 6.66. With 1 over 10, 20 and 30 the rounded shares already add up and nothing
    // moves.
    struct Caso
    {
        std::vector<double> precos;
        double montante;
        const char *campo;
        QStringList esperado;
    } casos[] = {
        {{10, 10, 10}, 10, "VLR_DESC", {"3,34", "3,33", "3,33"}},
        {{10, 10, 10}, 20, "VLR_FRETE", {"6,66", "6,67", "6,67"}},
        {{10, 20, 30}, 1, "VLR_DESC", {"0,17", "0,33", "0,5"}},
        {{5}, 1.23, "VLR_FRETE", {"1,23"}},
    };
    for (const Caso &k : casos) {
        // Recreating the dataset drops the lines of the previous case, which would otherwise take
        // part in the next spreading.
        itens.close();
        itens.createDataSet();
        double soma = 0;
        for (double p : k.precos) {
            item(1, p);
            soma += p;
        }
        total(soma);
        // Set after total(), which has just zeroed VLR_DESC; in the other order the discount cases
        // would spread nothing.
        cab.fieldByName(QString::fromLatin1(k.campo)).setAsCurrency(c(k.montante));
        shared::RateiaValorNosItens(cab, itens, QString::fromLatin1(k.campo), QString::fromLatin1(k.campo),
                                    QStringLiteral("Desconto"));
        EXPECT_EQ(coluna(QString::fromLatin1(k.campo)), k.esperado) << k.campo << " " << k.montante;
    }
    // The discount also lowers the items' totals.
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(AmountsTest, SpreadDiscountLowersTheItemTotals)
{
    item(1, 10);
    item(1, 10);
    item(1, 10);
    total(30, 10);
    shared::RateiaValorNosItens(cab, itens, QStringLiteral("VLR_DESC"), QStringLiteral("VLR_DESC"),
                                QStringLiteral("Desconto"));
    // Each line of 10 loses its own share, 3.34, 3.33 and 3.33, so the line that took the extra
    // cent ends lowest, at 6.66.
    EXPECT_EQ(coluna(QStringLiteral("VLR_TOTAL")), QStringList({"6,66", "6,67", "6,67"}));
}

// The form's spreading and the tax computation's spreading in cents walk the cents alike: a free line
// first is passed over once, so the missing cent goes to the next line, not to the free one.
TEST_F(AmountsTest, FreeLineFirstTakesNoCentOnEitherSpreading)
{
    // The line priced at zero has no weight. The freight of 10 over the other three leaves 9.99
    // after rounding, and the missing cent goes to the second line, the first one with a value.
    item(1, 0);
    item(1, 3);
    item(1, 3);
    item(1, 3);
    total(9);
    cab.fieldByName(QStringLiteral("VLR_FRETE")).setAsCurrency(c(10));
    shared::RateiaValorNosItens(cab, itens, QStringLiteral("VLR_FRETE"), QStringLiteral("VLR_FRETE"),
                                QStringLiteral("Frete"));
    EXPECT_EQ(coluna(QStringLiteral("VLR_FRETE")), QStringList({"0", "3,34", "3,33", "3,33"}));
    // The same amounts in whole cents: 1000 over weights of 300 each. The discount of 800 below
    // rounds up to 3 x 267 = 801, so here the cent is taken away, again from the first line with a
    // value.
    EXPECT_EQ(shared::RateiaCentavos({0, 300, 300, 300}, 1000, false),
              (std::vector<std::int64_t>{0, 334, 333, 333}));
    // A discount never passes a line's value, so the free line keeps nothing either way.
    EXPECT_EQ(shared::RateiaCentavos({0, 300, 300, 300}, 800, true),
              (std::vector<std::int64_t>{0, 266, 267, 267}));
}

TEST_F(AmountsTest, DiscountAboveTheProductsIsRefusedAndCleared)
{
    // A discount of 50 on products of 40 is refused with a message and no exception. The header
    // discount is zeroed too, so that header and lines still agree.
    item(1, 40);
    total(40, 50);
    shared::RateiaValorNosItens(cab, itens, QStringLiteral("VLR_DESC"), QStringLiteral("VLR_DESC"),
                                QStringLiteral("Desconto"));
    EXPECT_EQ(hook->texts(),
              QStringList({QStringLiteral("Valor de Desconto maior que o total dos produtos.")}));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_DESC")).asCurrency(), Currency());
    EXPECT_EQ(coluna(QStringLiteral("VLR_DESC")), QStringList({"0"}));
}

TEST_F(AmountsTest, TypedProductsTotalCutsEveryItem)
{
    // A signed entry is a percentage and an unsigned one is the new products total. "-10" asks for
    // 10% off, and "180" against 200 works out to (200 - 180) / 200, the same 10%, so both must
    // give the same question and the same lines.
    for (const QString &digitado : {QStringLiteral("-10"), QStringLiteral("180")}) {
        itens.close();
        itens.createDataSet();
        item(1, 100);
        item(2, 50);
        total(200);
        // Emptied on each round, since the check below expects exactly one message from this call
        // alone.
        hook->clear();
        shared::AplicaPercentualTotalProdutos(cab, itens, digitado);
        ASSERT_EQ(hook->entries().size(), 1u) << digitado.toStdString();
        EXPECT_EQ(hook->entries().at(0).text, QStringLiteral("Confirma um desconto de 10,00%?"));
        EXPECT_EQ(hook->entries().at(0).caption, QStringLiteral("Atenção"));
        EXPECT_EQ(coluna(QStringLiteral("VLR_TOTAL")), QStringList({"90", "90"}));
        EXPECT_EQ(coluna(QStringLiteral("VLR_TOTPROD")), QStringList({"90", "90"}));
        // The unit price is lowered as well, so quantity times price still matches the total: 2 x
        // 45 = 90 on the second line.
        EXPECT_EQ(coluna(QStringLiteral("VLR_UNIT")), QStringList({"90", "45"}));
    }
}

TEST_F(AmountsTest, AccumulatedDiscountIsShownOnTheSaleInvoice)
{
    item(1, 100);
    item(1, 100);
    // The header already holds a discount of 20 on 200, which is 10%. Typing "-5" brings the
    // accumulated figure to 15%, and the question shows both parts.
    total(200, 20);
    shared::AplicaPercentualTotalProdutos(cab, itens, QStringLiteral("-5"));
    EXPECT_EQ(hook->texts().at(0),
              QStringLiteral("Confirma um desconto de 5,00%?\r\n\r\nDesconto total acumulado: 15,00%"
                             "\r\nDesconto: 10,00%\r\nTotal Produtos (atual): 5,00%"));
}

TEST_F(AmountsTest, NinetyNinePercentIsTheLimitAndNoChangesNothing)
{
    item(1, 200);
    total(200);
    // Three entries refused alike: a full 100% cut, a total of zero, which amounts to the same
    // cut, and text that is not a number. The exception comes before any line is touched, as the
    // unchanged 200 shows.
    for (const QString &digitado : {QStringLiteral("-100"), QStringLiteral("0"), QStringLiteral("abc")}) {
        hook->clear();
        EXPECT_THROW(shared::AplicaPercentualTotalProdutos(cab, itens, digitado), platform::dataset::Abort);
        EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Valor máximo de desconto: 99%")}));
        EXPECT_EQ(coluna(QStringLiteral("VLR_TOTAL")), QStringList({"200"}));
    }
    hook->clear();
    // Answering No is not an error: the call returns normally and the lines keep their values,
    // whereas an entry beyond the limit throws Abort.
    hook->answers = {platform::AnswerNo};
    shared::AplicaPercentualTotalProdutos(cab, itens, QStringLiteral("+10"));
    EXPECT_EQ(hook->texts(), QStringList({QStringLiteral("Confirma um acréscimo de 10,00%?")}));
    EXPECT_EQ(coluna(QStringLiteral("VLR_TOTAL")), QStringList({"200"}));
}

TEST_F(AmountsTest, RefusedSupervisorPasswordAbortsSilently)
{
    parametro(QStringLiteral("SENHA_GERENTE_NFV"), QStringLiteral("S"));
    // The ceiling is 5%, so the cut of 10% typed below needs the supervisor's password.
    parametro(QStringLiteral("SENHA_GERENTE_NFV_TETO"), QStringLiteral("5"));
    int pedidos = 0;
    // Installing the callback returns the one it replaces. The lambda holds `pedidos` by
    // reference, so the previous callback must be put back before this test returns, or a later
    // call would reach a dead variable.
    const auto anterior = shared::setSenhaSupervisorTributos([&] {
        ++pedidos;
        return false;
    });
    item(1, 200);
    total(200);
    EXPECT_THROW(shared::AplicaPercentualTotalProdutos(cab, itens, QStringLiteral("-10")),
                 platform::dataset::Abort);
    shared::setSenhaSupervisorTributos(anterior);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(hook->texts().size(), 1); // the question only
    EXPECT_EQ(coluna(QStringLiteral("VLR_TOTAL")), QStringList({"200"}));
}

TEST_F(AmountsTest, TotalsOfTheSaleInvoice)
{
    emitente(QStringLiteral("SC"), true);
    // Adds a line of 100 and reopens it, because item() has already posted it. Seven tax and
    // expense fields get 5 each, so a total tells how many of them were counted.
    auto linha = [&](const char *cst, const char *csosn, const char *fatura, const char *status) {
        item(1, 100);
        itens.edit();
        itens.fieldByName(QStringLiteral("CST_ICMS")).setAsString(QString::fromLatin1(cst));
        itens.fieldByName(QStringLiteral("CSOSN")).setAsString(QString::fromLatin1(csosn));
        itens.fieldByName(QStringLiteral("INCLUIR_FATURA")).setAsString(QString::fromLatin1(fatura));
        itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QString::fromLatin1(status));
        for (const char *f : {"VLR_ICMS_ST", "VLR_FRETE", "VLR_SEGURO", "VLR_DESPESA", "VLR_FCP_ST",
                              "VLR_IPI", "VLR_ICM_DESO"})
            itens.fieldByName(QString::fromLatin1(f)).setAsCurrency(c(5));
        itens.post();
    };
    // 125 is reached in two ways. With "060" or CSOSN "500" it is 100 plus five amounts, ICMS-ST
    // left out and the relief not deducted. With "010" it is 100 plus six amounts, less the relief
    // of 5. The relief is reported as 5 in all three.
    struct Caso
    {
        const char *cst, *csosn, *fatura, *status;
        double total, produtos, desoneracao;
        bool foraFatura;
    } casos[] = {
        {"060", "", "S", "", 125, 100, 5, false},    // no ICMS-ST, no relief taken off
        {"010", "", "S", "", 125, 100, 5, false},    // ICMS-ST added, relief taken off
        {"000", "500", "S", "", 125, 100, 5, false}, // Simples Nacional CSOSN 500: no ICMS-ST
        {"010", "", "N", "", 20, 0, 0, true},        // unbilled: freight, insurance, expenses, FCP-ST
        {"010", "", "S", "D", 0, 0, 0, false},       // deleted in the form
    };
    for (const Caso &k : casos) {
        itens.close();
        itens.createDataSet();
        linha(k.cst, k.csosn, k.fatura, k.status);
        const shared::TotaisNFVenda t = shared::CalculaTotaisNFVenda(itens, true);
        EXPECT_EQ(t.total, c(k.total)) << k.cst << k.csosn << k.fatura << k.status;
        EXPECT_EQ(t.produtos, c(k.produtos)) << k.cst;
        EXPECT_EQ(t.desoneracao, c(k.desoneracao)) << k.cst;
        // This global is a side result of the call just made. The last case expects false right
        // after one that left it true, so each calculation has to reset it.
        EXPECT_EQ(shared::HaItensForaFatura, k.foraFatura) << k.cst;
    }
    // The relief kept when the item says so, or when not asked.
    itens.edit();
    // The dataset still holds the last case's deleted "010" line. Clearing its status and billing
    // it again makes it count: 100 + 6 x 5 = 130 while the relief stays in.
    itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QString());
    itens.fieldByName(QStringLiteral("INCLUIR_FATURA")).setAsString(QStringLiteral("S"));
    itens.post();
    EXPECT_EQ(shared::CalculaTotaisNFVenda(itens, false).total, c(130));
    itens.edit();
    itens.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).setAsString(QStringLiteral("N"));
    itens.post();
    EXPECT_EQ(shared::CalculaTotaisNFVenda(itens, true).total, c(130));
}

// The invoice's own "S" or "N" is kept whatever the setting; an empty one (an invoice recorded before the
// field was written) follows NFE_SUBTRAIR_ICMS_DESON, which keeps the relief in the total only when "N".
TEST(SaleInvoiceRelief, HeaderFieldFirstThenTheSetting)
{
    // A header field of one space counts as empty, and " N " in the setting is read as "N". With
    // both empty the relief is subtracted.
    const struct
    {
        const char *campo, *parametro;
        bool subtrai;
    } casos[] = {
        {"S", "S", true},  {"S", "N", true},  {"S", "", true},    {"N", "S", false},
        {"N", "N", false}, {"N", "", false},  {"", "S", true},    {"", "", true},
        {"", "N", false},  {" ", "N", false}, {"", " N ", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("campo '") + c.campo + "', parametro '" + c.parametro + "'");
        EXPECT_EQ(
            shared::SubtraiDesoneracaoDoTotal(QString::fromLatin1(c.campo), QString::fromLatin1(c.parametro)),
            c.subtrai);
    }
}

// The recorded documents' totals, their lines written as the saves write them: the situation in the line's
// ICMS row, the ST and the IPI in its ST and IPI rows.
TEST_F(AmountsTest, RecordedDocumentTotalsFollowTheSameRule)
{
    emitente(QStringLiteral("SC"), false);
    for (const char *sql : {
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_FRETE, VLR_ICM_DESO, "
             "INCLUIR_FATURA) "
             "values (1, 7, 100, 5, 5, 'S')",
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_FRETE, INCLUIR_FATURA) values "
             "(2, 7, "
             "100, 5, 'S')",
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, VLR_TOTAL, VLR_FRETE, INCLUIR_FATURA) values "
             "(3, 7, "
             "100, 5, 'N')",
             "insert into TB_NFV_ITEM_ICMS (ID_NFVITEM, CST_ICMS) values (1, '010')",
             "insert into TB_NFV_ITEM_ICMS (ID_NFVITEM, CST_ICMS) values (2, '060')",
             "insert into TB_NFV_ITEM_ICMS (ID_NFVITEM, CST_ICMS) values (3, '010')",
             "insert into TB_NFV_ITEM_ST (ID_NFVITEM, ALIQ_ST_DEST, VLR_ST) values (1, 18, 5)",
             "insert into TB_NFV_ITEM_ST (ID_NFVITEM, ALIQ_ST_DEST, VLR_ST) values (2, 18, 5)",
             "insert into TB_NFV_ITEM_ST (ID_NFVITEM, ALIQ_ST_DEST, VLR_ST) values (3, 18, 5)",
             "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, VLR_TOTAL, VLR_ICM_DESO) values (1, 7, 50, "
             "1)",
             "insert into TB_NFC_ITEM_ICMS (ID_NFCITEM, CST_ICMS) values (1, '010')",
             "insert into TB_NFC_ITEM_IPI (ID_NFCITEM, CST_IPI, VLR_IPI) values (1, '00', 2.5)",
             "insert into TB_NFC_ITEM_ST (ID_NFCITEM, ALIQ_ST_DEST, VLR_ST) values (1, 18, 1)",
         })
        exec(QString::fromLatin1(sql));
    EXPECT_EQ(shared::TotalDocumento(7, QStringLiteral("NFVENDA")), c(215));
    // The module name picks the tables, so the same number 7 is another document here. The
    // purchase is 50 + 2.5 IPI + 1 ST = 53.5; its relief of 1 is not deducted.
    EXPECT_EQ(shared::TotalDocumento(7, QStringLiteral("NFCOMPRA")), c(53.5));
    // A document without lines totals zero and raises no error.
    EXPECT_EQ(shared::TotalDocumento(8, QStringLiteral("NFVENDA")), Currency());
}

TEST_F(AmountsTest, OriginalProductsTotal)
{
    item(1, 100);
    itens.edit();
    itens.fieldByName(QStringLiteral("VLR_TOTPROD_ORIGINAL")).setAsCurrency(c(120));
    itens.post();
    item(1, 50);
    // The cursor is placed on the first line so that the check after the call can show that the
    // walk over the lines puts it back.
    itens.setRecNo(1);
    // A line with an original value counts with it, and one without falls back to VLR_TOTPROD: 120
    // + 50 = 170. Under "NFCOMPRA" the original is ignored: 100 + 50 = 150.
    EXPECT_EQ(shared::TotalProdutosOriginal(itens), c(170));
    EXPECT_EQ(itens.recNo(), 1);
    shared::ModuloAtual = QStringLiteral("NFCOMPRA");
    EXPECT_EQ(shared::TotalProdutosOriginal(itens), c(150));
}

TEST_F(AmountsTest, PromotionAndMargins)
{
    // The discount is passed by reference and zeroed in place; the return value says whether that
    // happened.
    Currency desconto = c(5);
    EXPECT_FALSE(shared::ZeraDescontoPromocao(desconto, false));
    EXPECT_EQ(desconto, c(5));
    EXPECT_TRUE(shared::ZeraDescontoPromocao(desconto, true));
    EXPECT_EQ(desconto, Currency());
    EXPECT_EQ(
        hook->texts(),
        QStringList({QStringLiteral("Produto em Promoção!\rNão é permitido o desconto sobre o item.")}));

    hook->clear();
    // The margin is measured on the cost: (100 - 80) / 80 = 25%. A zero cost gives a margin of
    // zero instead of a division, and 3 against 10 gives 233.3333, kept to four decimals. Calls
    // with a false first argument add no message.
    EXPECT_EQ(shared::MargemPeloPreco(true, c(80), c(100), Currency()), c(25));
    EXPECT_EQ(shared::MargemPeloPreco(true, c(80), c(100), c(25)), c(25)); // unchanged: not announced
    EXPECT_EQ(shared::MargemPeloPreco(false, c(0), c(100), Currency()), Currency());
    EXPECT_EQ(shared::MargemPeloPreco(false, c(3), c(10), Currency()), c(233.3333));
    // The reverse calculation, 80 x 1.25 = 100. A zero margin returns a price of zero, not the
    // cost.
    EXPECT_EQ(shared::PrecoPelaMargem(true, QStringLiteral("venda"), c(80), c(25)), c(100));
    EXPECT_EQ(shared::PrecoPelaMargem(false, QString(), c(80), Currency()), Currency());
    EXPECT_EQ(
        hook->texts(),
        QStringList({QStringLiteral("O percentual de lucro bruto será alterado automaticamente para 25,00%"),
                     QStringLiteral("O preço de venda será alterado automaticamente para R$ 100,00")}));
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

TEST_F(TaxesTest, DecimalsReadFromTheParameters)
{
    // "x" is not a number, yet reading it must not fail: the quantity decimals end up at 3.
    parametro(QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("3"));
    parametro(QStringLiteral("CASAS_DEC_QTDE"), QStringLiteral("x"));
    shared::LeCasasDecimais(*shared::ConexaoPrincipal);
    EXPECT_EQ(shared::CasasDecimaisPreco, 3);
    EXPECT_EQ(shared::CasasDecimaisQtde, 3);
    // This test uses the plain base fixture and the global outlives it, so the price decimals are
    // set back to 2 by hand.
    shared::CasasDecimaisPreco = 2;
}

} // namespace
} // namespace tavil::test
