/*
 * Saves purchases into a real test database and compares the stored rows, balances and messages
 * with figures that can be worked out by hand. Each test first calls Prepara, fills a
 * TDadosNFCompra with the two-item, 300,00 purchase of CompraDoisItens, alters what its case needs
 * and then saves through FinalizaNFCompra or directly through TGravacaoNFCompra::Grava. Results
 * are read back with Valor and Conta, while the message hook holds the texts shown to the user.
 * Observers passed to the save record its progress or hold one thread back until another has
 * caught up. GatilhoQueFalha makes one table refuse writes, which is how the rollback is tested.
 */
#include "nfcompra_save_fixture.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"

namespace {

using namespace tavil::test::compra_save;
using tavil::backoffice::purchase_save::FinalizaNFCompra;
using tavil::backoffice::purchase_save::IObservadorGravacaoNFCompra;
using tavil::backoffice::purchase_save::TEtapaGravacaoNFCompra;
using tavil::test::RecordingMessageHook;

// Base for the tests that need lot 7 of product 2001 in stock beforehand. The lot is added after
// Prepara, and it starts with 5 units and validity 2027-01-31, so a purchase naming L-1 has to add
// to it and not create a second one. The hook is installed before the save so that its messages
// can be read.
class GravacaoNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Prepara();
        tavil::test::items::Lote(7, 2001, QStringLiteral("L-1"), QStringLiteral("2027-01-31"), 5);
        hook = RecordingMessageHook::install();
    }
    // Shared handle on the recorder; tests read texts() from it and clear it when only the next
    // save's messages should count.
    std::shared_ptr<RecordingMessageHook> hook;
};

// The texts the observer saw, in order.
struct Etapas : IObservadorGravacaoNFCompra
{
    QStringList textos;
    std::function<void(TEtapaGravacaoNFCompra)> aoPassar;
    void Etapa(TEtapaGravacaoNFCompra etapa, int, int, const QString &texto) override
    {
        // Stages that carry no text are left out of the list, so a test can compare textos with
        // just the progress lines of the items.
        if (!texto.isEmpty())
            textos << texto;
        if (aoPassar)
            aoPassar(etapa);
    }
};

TEST_F(GravacaoNFCompra, UmaCompraNovaGravaCabecalhoItensImpostosLotesSeriaisEstoqueCustoEFinanceiro)
{
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    // The second item came with an import declaration.
    auto &decl = d.cdsDeclaracaoImportacao;
    // The declaration points at the second line by its ID_NFCITEM in the dataset. The check
    // further down finds the stored row through the saved item with NUM_ITEM 2, so it also proves
    // that the link to the item was kept.
    decl.append();
    decl.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(2);
    decl.fieldByName(QStringLiteral("NUM_DECL")).setAsString(QStringLiteral("DI-123"));
    decl.fieldByName(QStringLiteral("DT_REGDECL")).setValue(QDate(2026, 12, 1));
    // R takes a decimal comma: "12,5" is stored as 12.50.
    decl.fieldByName(QStringLiteral("VLR_IMPIMP")).setAsCurrency(R("12,5"));
    decl.post();
    const auto ctx = Contexto();
    Etapas etapas;
    const auto r = FinalizaNFCompra(d, Conexao(), ctx, &etapas);
    // On failure the message shows the audit texts, since that is where the save leaves the
    // reason.
    ASSERT_TRUE(r.ok) << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
    EXPECT_EQ(etapas.textos, (QStringList{QStringLiteral("Gravando item 1 de 2"), QStringLiteral("Gravando item 2 de 2")}));
    // The key is read from the table and then compared with the header dataset, because the save
    // must write the generated ID_NFCOMPRA back for the window to go on with the same purchase.
    const QString id = Valor(QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA"));
    EXPECT_EQ(Valor(QStringLiteral("select STATUS from TB_NFCOMPRA")), QStringLiteral("E"));
    EXPECT_EQ(d.CDSNFCOMPRA().fieldByName(QStringLiteral("ID_NFCOMPRA")).asString(), id);
    EXPECT_EQ(Valor(QStringLiteral("select ID_FORNEC || '/' || PLA_VEICULO from TB_NFC_TRANSPORTADOR")),
              QStringLiteral("34/ABC1D23"));
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO || '/' || ANO_MES from TB_NFC_PROD_RURAL")),
              QStringLiteral("778/12/2026"));
    // The item of 90,00 with 10,00 of discount is stored with the value before the discount.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLR_TOTAL as numeric(18,2)) || '/' || cast(VLR_DESC as numeric(18,2)) "
                                   "from TB_NFC_ITEM where NUM_ITEM = 1")),
              QStringLiteral("100.00/10.00"));
    // ICMS rows always; PIS, COFINS and IPI only with their CST.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_ICMS")), 2);
    // One row each for two items: only one of the lines carries the CST of these taxes, while both
    // got their ICMS row.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_PIS")), 1);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_COFINS")), 1);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_IPI")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select D.NUM_DECL || ' ' || D.DT_REGDECL || ' ' || cast(D.VLR_IMPIMP as numeric(18,2)) "
                                   "from TB_NFC_ITEM_IMPORTACAO D join TB_NFC_ITEM I on I.ID_NFCITEM = D.ID_NFCITEM "
                                   "where I.NUM_ITEM = 2")),
              QStringLiteral("DI-123 2026-12-01 12.50"));
    // The existing lot grew with its validity replaced; the new one was created.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || DT_VALIDAD from TB_LOTE where ID_LOTE = 7")),
              QStringLiteral("15 2028-01-31"));
    // Lot L-1 went from 5 to 15, which is 10 units, and L-2 takes 14: together the 24 units that
    // the two boxes of 12 bring in.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_LOTE where NUM_LOTE = 'L-2'")),
              QStringLiteral("14"));
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_LOTE")), 2);
    // The inner ordered select fixes the order in which list() joins the rows. Each serial is
    // followed by its status, so "SN-AA" is serial SN-A with status A.
    EXPECT_EQ(Valor(QStringLiteral("select list(NUM_SERIAL || STATUS, ',') from (select NUM_SERIAL, STATUS from "
                                   "TB_EST_SERIAL order by NUM_SERIAL)")),
              QStringLiteral("SN-AA,SN-BA"));
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_SERIAL")), 2);
    // Two boxes of 12 move 24 units; the average of 10 at 5,00 and 24 for 90,00 is 4,12.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || cast(PRC_MEDIO as numeric(18,2)) from "
                                   "TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("34 4.12"));
    // The second item is counted in single units, without a box conversion: 2 bought, 2 in stock.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2002")),
              QStringLiteral("2"));
    // Money: three payables, one payment record, two movements of 300,00 each linked to the three.
    EXPECT_EQ(Valor(QStringLiteral("select list(DOCUMENTO, ',') from (select DOCUMENTO from TB_CONTA_PAGAR order by "
                                   "DOCUMENTO)")),
              QStringLiteral("000001234-01,000001234-02,000001234-03"));
    // The payment form is recorded once for the purchase, however many instalments it is split
    // into.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFCOMPRA_FMAPAGTO")), 1);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_CTAPAG")), 3);
    // Ordering by TIP_MOVTO puts the credit on account 40 before the debit on account 60. The two
    // amounts must be equal for the entry to balance.
    EXPECT_EQ(Valor(QStringLiteral("select list(TIP_MOVTO || cast(VLR_MOVTO as numeric(18,2)) || ' ' || HISTORICO || ' ' || ID_CTAPLA, '|') "
                                   "from (select * from TB_MOVDIARIO order by TIP_MOVTO)")),
              QStringLiteral("C300.00 Compra NF 000001234/1/55 40|D300.00 Compra NF 000001234/1/55 60"));
    // Three payables times two movements give six links.
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_MOVTO")), 6);

    // A second press is refused.
    hook->clear();
    // The same datasets are used again on purpose: they still hold the purchase that was just
    // saved, and the save has to notice this by itself.
    const auto outra = FinalizaNFCompra(d, Conexao(), ctx);
    EXPECT_FALSE(outra.ok);
    // The whole list is compared, not just searched, so the refusal must be the single message.
    // This is why the hook was cleared before the second call.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não é possível gravar. \rNota fiscal já gravada anteriormente.")});
    EXPECT_EQ(Conta(QStringLiteral("TB_NFCOMPRA")), 1);
}

// The purchase's view gives the entry NF-e what the save wrote: the nature's text (natOp) from the nature the
// purchase names, and the description of its instalment plan.
TEST_F(GravacaoNFCompra, AVisaoDaCompraLeANaturezaEOParcelamentoGravados)
{
    // The nature is created here with a known text, so that the view's NAT_OPERACAO can be
    // compared word for word.
    Executa(QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP) values "
                           "(41, 'COMPRA PARA REVENDA', '1102')"));
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(41);
    cab.post();
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    ASSERT_TRUE(r.ok)
        << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    // (plan 3 is one of the plans the set-up gives every store)
    const QString plano = Valor(QStringLiteral("select DESCRICAO from TB_PARCELAMENTO where ID_PARCELA = 3"));
    // With an empty plan description the comparison below could pass without showing that the view
    // reads the plan at all.
    ASSERT_FALSE(plano.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select NAT_OPERACAO || '|' || PARCELAMENTO from V_NFC")),
              QStringLiteral("COMPRA PARA REVENDA|") + plano);
    // The saved purchase names nature 41, so its rows are removed before the nature itself.
    tavil::test::TestDatabase::instance().emptyTables(TabelasGravadas());
    Executa(QStringLiteral("delete from TB_NAT_OPERACAO where ID_NATOPE = 41"));
}

// The totals of a purchase and the product's movements read the IPI and the ST where the save writes them
// (the line's IPI and ST rows) and take the lines' discounts off: the purchase of two items with 9,00 of IPI
// and 7,00 of ST on the first and the second's discount grown by as much is still 300,00.
TEST_F(GravacaoNFCompra, OsTotaisDaCompraLeemOIPIEASTGravados)
{
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &i = d.cdsNFC_Item;
    // Reads from whatever row the item dataset stands on, so the same helper serves the first line
    // and, after next(), the second.
    const auto f = [&](const char *c) -> tavil::platform::dataset::Field & {
        return i.fieldByName(QString::fromLatin1(c));
    };
    i.first();
    i.edit();
    f("CST").setAsString(QStringLiteral("010"));
    f("CST_IPI").setAsString(QStringLiteral("00"));
    f("POR_IPI").setAsCurrency(R("10"));
    // 10 % of the line's 90,00.
    f("VLR_IPI").setAsCurrency(R("9"));
    f("ALIQ_ST_DEST").setAsCurrency(R("18"));
    f("MVA").setAsCurrency(R("40"));
    // The ST base is the line's 90,00 raised by the 40 % margin: 90 x 1,40 = 126.
    f("VLR_BC_ICMS_ST").setAsCurrency(R("126"));
    f("VLR_ICMS_ST").setAsCurrency(R("7"));
    i.post();
    i.next();
    i.edit();
    // The discount grows by 16,00, which is the 9,00 of IPI plus the 7,00 of ST, and the line
    // falls from 210,00 to 194,00. The sum is then 90 + 194 + 9 + 7 = 300, so the instalments set
    // up for 300,00 still fit.
    f("VLR_DESC").setAsCurrency(R("16"));
    f("VLR_TOTAL").setAsCurrency(R("194"));
    i.post();
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    // The header's discount is the sum of the lines' discounts: 10,00 on the first and 16,00 on
    // the second.
    cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("26"));
    cab.post();
    const auto r = FinalizaNFCompra(d, Conexao(), Contexto());
    // The failure text joins three sources, because a refusal may be told in the result, in a
    // message or in the audit table.
    ASSERT_TRUE(r.ok) << (r.mensagem + hook->texts().join(QLatin1Char('|')) +
                          Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")))
                             .toStdString();
    const QString id = Valor(QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA"));
    // Joining a null to a string gives null in SQL, which is read here as an empty text. The item
    // row itself therefore does not hold both taxes, and the totals below must take them from the
    // line's IPI and ST rows. A total read from these two columns would miss the 16,00.
    EXPECT_EQ(
        Valor(QStringLiteral("select VLR_IPI || '/' || VLR_ICMS_ST from TB_NFC_ITEM where NUM_ITEM = 1")),
        QString());
    // 90 + 194 of goods after discounts, plus 9 of IPI and 7 of ST.
    EXPECT_EQ(Valor(QStringLiteral("select TOTALNF from SP_TOTAL_NFC(%1, 0)").arg(id)),
              QStringLiteral("300"));
    EXPECT_EQ(Valor(QStringLiteral("select VLR_TOTAL || '/' || TOT_NF from V_NFC")),
              QStringLiteral("300.0000/300.0000"));
    // For the first line alone: 90 + 9 + 7 = 106.
    EXPECT_EQ(Valor(QStringLiteral("select T.TOTALNF from TB_NFC_ITEM I, SP_TOTAL_NFC_ITEM(I.ID_NFCOMPRA, "
                                   "I.ID_NFCITEM, 0) T where I.NUM_ITEM = 1")),
              QStringLiteral("106"));
    // The purchases per supplier and product: the line's IPI and ST.
    EXPECT_EQ(
        Valor(QStringLiteral("select TOT_IPI || '/' || TOT_ST from SP_COMPRAS_FORNEC_ESTOQUE('2026-12-01', "
                             "'2026-12-31') where ID_IDENTIFICADOR = 2001")),
        QStringLiteral("9.0000/7.0000"));
    // The product's movement: the purchase line's IPI and ST beside its amount.
    EXPECT_EQ(Valor(QStringLiteral("select VLR_ACRESCIMO from SP_MOVIMENTO('2026-12-01', '2026-12-31', 2001) "
                                   "where TIPO = 'NF Compra'")),
              QStringLiteral("16"));
    // Removes this purchase, whose taxes differ from the usual set-up, from the tables the save
    // writes.
    tavil::test::TestDatabase::instance().emptyTables(TabelasGravadas());
}

// The cost rules on one item of the product 2001 (stock 10 at 5,00, margin 30 %, price 12,00); an inactive
// product has its stock moved but keeps its average, cost and prices.
struct CasoCusto
{
    const char *nome;
    // Decides how far the purchase reaches: 1102 updates average, cost and price, while 1910
    // updates the average alone.
    const char *cfop;
    // Value given to NAO_ATUALIZAR_PV_LUCRO_MENOR: with "S" a current price above the one worked
    // out from the margin is kept, with "N" it is replaced.
    const char *manterMaior;
    // Selling price set before the save; it replaces the 12,00 of the set-up, so a price left
    // untouched can be told from a recalculated one.
    const char *precoAtual;
    // Expected average, cost and selling price after the save, written with two decimals because
    // they are compared as text.
    const char *medio;
    const char *custo;
    const char *venda;
    // False by default, so the cases for active products leave it out.
    bool inativo = false;
};

// Runs the cost test once per case on top of the usual fixture; SetUp runs again before each case,
// so no average or price carries over to the next one.
class CustoDaCompra : public GravacaoNFCompra, public ::testing::WithParamInterface<CasoCusto>
{
};

TEST_P(CustoDaCompra, MediaCustoEPrecos)
{
    const CasoCusto &c = GetParam();
    // The values are bound as parameters. The status has to be set before the save, since the save
    // decides by it whether average, cost and prices may change.
    Executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = ?, STATUS = ? where ID_ESTOQUE = 1001"),
            {QString::fromLatin1(c.precoAtual), c.inativo ? QStringLiteral("I") : QStringLiteral("A")});
    tavil::shared::GravaParametro(Conexao(), QStringLiteral("NAO_ATUALIZAR_PV_LUCRO_MENOR"),
                                  QString::fromLatin1(c.manterMaior), QString());
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    // Only 10 units for 70,00: unit cost 7,00... here 10 units of 10,00 less 30,00 (70,00).
    auto &i = d.cdsNFC_Item;
    // Turns the line of two boxes of 12 into 10 single units. With CONVERSOR at 1 the quantity
    // bought is the quantity that enters the stock, which keeps the sums easy to follow.
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R("10"));
    i.fieldByName(QStringLiteral("UNI_MEDIDA")).setAsString(QStringLiteral("UN"));
    i.fieldByName(QStringLiteral("CONVERSOR")).setAsCurrency(R("1"));
    i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(R("10"));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("100"));
    i.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("30"));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("70"));
    i.fieldByName(QStringLiteral("CFOP")).setAsString(QString::fromLatin1(c.cfop));
    i.post();
    // The lots typed for this line add up to 24 units and no longer fit a line of 10, so they are
    // taken out of the purchase.
    d.CDSLOTE.close();
    auto ctx = Contexto();
    // With this nature the save writes no financial rows, which the count of payables below
    // confirms; the cases are about stock and cost alone.
    ctx.gfrNatureza = QStringLiteral("N");
    ASSERT_TRUE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), ctx).Grava())
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // Joining with '' makes the result a text, so 6.00 is compared with its two decimals.
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRC_MEDIO as numeric(18,2)) || '' from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QString::fromLatin1(c.medio));
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRC_CUSTO as numeric(18,2)) || ' ' || cast(PRC_VENDA as numeric(18,2)) "
                                   "from TB_ESTOQUE where ID_ESTOQUE = 1001")),
              QString::fromLatin1(c.custo) + QLatin1Char(' ') + QString::fromLatin1(c.venda));
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 0);
    // 10 in stock plus 10 bought, for the inactive product too: its units move even though its
    // costs stay as they were.
    EXPECT_EQ(
        Valor(QStringLiteral(
            "select cast(QTD_ATUAL as integer) || '' from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
        QStringLiteral("20"));
}

// Average: (10 x 5,00 + 70,00) / 20 = 6,00. Cost: 70,00 / 10 = 7,00. Price: 7,00 plus 30 % = 9,10.
// In "margemMenorMantida" 9,10 is below the current 15,00, so 15,00 stays. CFOP 1910 moves the
// average to 6,00 but leaves cost and price. The inactive product keeps 5,00, 5,00 and 15,00.
INSTANTIATE_TEST_SUITE_P(
    Casos, CustoDaCompra,
    ::testing::Values(CasoCusto{"margem", "1102", "N", "15", "6.00", "7.00", "9.10"},
                      CasoCusto{"margemMenorMantida", "1102", "S", "15", "6.00", "7.00", "15.00"},
                      CasoCusto{"bonificacaoSoMedia", "1910", "N", "15", "6.00", "5.00", "15.00"},
                      CasoCusto{"produtoInativo", "1102", "N", "15", "5.00", "5.00", "15.00", true}),
    [](const auto &info) { return std::string(info.param.nome); });

// A failing statement in mid-save (a trigger refusing the IPI row, or the payables' movement link) leaves
// nothing, one audit row and the datasets as typed; the next save stores everything.
class FalhaNaGravacao : public GravacaoNFCompra, public ::testing::WithParamInterface<const char *>
{
};

// The parameter is the table that refuses the write. The test makes one failed save and one good
// save with the same datasets, so it checks both the database after the rollback and the state
// left in memory.
TEST_P(FalhaNaGravacao, DesfazTudoComUmRegistroDeAuditoria)
{
    const QString tabela = QString::fromLatin1(GetParam());
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    const auto ctx = Contexto();
    // Declared outside the block because the result is checked after the trigger's scope has
    // ended.
    tavil::backoffice::purchase_save::TResultadoConferenciaNFCompra r;
    {
        // The trigger object lives just for this block. The retry at the end of the test could not
        // succeed if the refusal were still in force.
        GatilhoQueFalha gatilho(tabela);
        r = FinalizaNFCompra(d, Conexao(), ctx);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // Goes through the tables the save writes. TB_LOTE is skipped because lot 7 of the set-up is
    // in it and is checked by itself below. The audit table must hold one row, so that row has to
    // survive the rollback that removes the rest.
    for (const QString &t : TabelasGravadas()) {
        if (t == QLatin1String("TB_LOTE"))
            continue;
        EXPECT_EQ(Conta(t), t == QLatin1String("TB_FUNC_AUDITORIA_SIS") ? 1 : 0) << t.toStdString();
    }
    // Still one lot with 5 units: L-1 did not grow and L-2 was not left behind.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) || ' ' || sum(cast(QTD_ATUAL as integer)) from TB_LOTE")),
              QStringLiteral("1 5"));
    // Stock and average are updated along with the items, so an incomplete rollback would show
    // here as 34 and 4.12.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || cast(PRC_MEDIO as numeric(18,2)) from "
                                   "TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("10 5.00"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(PRC_VENDA as numeric(18,2)) || '' from TB_ESTOQUE where ID_ESTOQUE = 1001")),
              QStringLiteral("12.00"));
    // The state must not count as saved after a failure, or the retry on the same object would be
    // refused as a purchase already stored.
    EXPECT_EQ(d.estado.Tag, 0);
    // The typed rows must still be there for the user to save again: two items and three
    // instalments.
    EXPECT_EQ(d.cdsNFC_Item.recordCount(), 2);
    EXPECT_EQ(d.CDSCONTA_PAGAR().recordCount(), 3);

    // The same datasets saved again store the whole purchase.
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), ctx).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Exact counts: a row left over from the failed save, or one written twice, would make them
    // higher.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM")), 2);
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_IPI")), 1);
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 3);
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_MOVTO")), 6);
}

// The two tables fail at different depths. The IPI row belongs to the items, whereas
// TB_CTAPAG_MOVTO links payables to movements and so is reached when both already exist, with
// almost everything to undo.
INSTANTIATE_TEST_SUITE_P(Tabelas, FalhaNaGravacao, ::testing::Values("TB_NFC_ITEM_IPI", "TB_CTAPAG_MOVTO"));

// A payable the database refuses: the save tells which (instalments or at sight, in their own words), keeps
// "Erro ao gravar contas a pagar." in its audit row and leaves nothing written.
TEST_F(GravacaoNFCompra, UmaContaAPagarRecusadaDizQualEGravaAAuditoria)
{
    // 3 goes through the instalments and 0 through the purchase at sight; each has its own
    // message.
    for (const int nParcelas : {3, 0}) {
        SCOPED_TRACE(nParcelas);
        // Both passes run inside one test, so the set-up is repeated by hand. The single audit
        // text expected below would otherwise be joined to that of the first pass.
        Prepara();
        tavil::test::items::Lote(7, 2001, QStringLiteral("L-1"), QStringLiteral("2027-01-31"), 5);
        hook->clear();
        TDadosNFCompra d(Conexao());
        CompraDoisItens(d);
        auto ctx = Contexto();
        ctx.nParcelasPlano = nParcelas;
        {
            GatilhoQueFalha gatilho(QStringLiteral("TB_CONTA_PAGAR"));
            EXPECT_FALSE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), ctx).Grava());
        }
        // contains() on a string list looks for an entry equal to the whole text, so the accent
        // and the full stop that tell the two messages apart are checked too.
        EXPECT_TRUE(hook->texts().contains(nParcelas == 0
                                               ? QStringLiteral("Não foi possível gravar a conta à pagar.")
                                               : QStringLiteral("Não foi possível gravar a conta a pagar")))
            << hook->texts().join(QLatin1Char('|')).toStdString();
        // The audit text is the same for both kinds of payable; what differs is the message shown
        // to the user.
        EXPECT_EQ(Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")),
                  QStringLiteral("Erro ao gravar contas a pagar."));
        EXPECT_EQ(Conta(QStringLiteral("TB_NFCOMPRA")), 0);
    }
}

// A down payment due on the issue date, or a plan at sight, is settled at once on the cash account or the
// bank account of the instalment: the payables are debited of what was paid and the money leaves the
// account; the purchase's cancellation brings every balance, the stock and the lots back, once.
struct CasoPagamento
{
    const char *nome;
    // Instalments of the plan; 0 stands for a purchase at sight.
    int nParcelas;
    // Whether the plan has a down payment. Without one, an instalment due on the issue date is
    // left open.
    bool entrada;
    int primeiroVencimentoDias; // after the issue date
    // Settlements expected right after the save: 1 when something is paid at once, 0 otherwise.
    int baixas;
    int banco = 0; // the bank account the instalment is paid from (0: the cash account)
};

// Chart account given to bank account 1 in SetUp; payments made through that bank must show up
// here and not in the cash account.
constexpr int kPlanoBancoCompra = 30;

// Has a set-up of its own with one bank account, and without lot 7. It also holds the helpers that
// let a test compare stock and balances before the purchase, after it and after the cancellation.
class PagamentoImediato : public ::testing::TestWithParam<CasoPagamento>
{
protected:
    void SetUp() override
    {
        // Emptied first so that bank account 1 can be inserted again for each case and starts
        // without movements.
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_BANCO_MOVDIARIO"),
                                                           QStringLiteral("TB_BANCO_CTA_MOVTO"),
                                                           QStringLiteral("TB_BANCO_CTA")});
        Prepara();
        Executa(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (1, %1, 'A')")
                    .arg(kPlanoBancoCompra));
        // Makes 60 the chart account debited by the purchase, which the test later expects to hold
        // the full 300,00.
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("60"),
                                      QString());
        hook = tavil::test::RecordingMessageHook::install();
    }
    // The stock of the products and the lots with something in them.
    static QString estoque()
    {
        // Both lists are ordered so that two calls can be compared as text. Lots at zero are left
        // out, so a lot created by the purchase and emptied by its cancellation does not make the
        // two texts differ.
        return Valor(QStringLiteral(
                   "select list(ID_IDENTIFICADOR || ':' || cast(QTD_ATUAL as numeric(18,2)), ' ') "
                   "from (select ID_IDENTIFICADOR, QTD_ATUAL from TB_EST_PRODUTO order by 1)")) +
               QStringLiteral(" | ") +
               Valor(QStringLiteral(
                   "select list(NUM_LOTE || ':' || cast(QTD_ATUAL as numeric(18,2)), ' ') from "
                   "(select NUM_LOTE, QTD_ATUAL from TB_LOTE where QTD_ATUAL <> 0 order by 1)"));
    }
    static Currency plano(const tavil::test::SaldosContas &s, int conta)
    {
        // An account without an entry in the snapshot counts as zero. This matters for the
        // snapshot taken before the purchase, which may not know accounts that only the purchase
        // moves.
        const auto i = s.planos.find(conta);
        return i == s.planos.end() ? Currency() : i->second;
    }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_P(PagamentoImediato, BaixaNaHoraComOMovimentoDoCaixa)
{
    const auto &c = GetParam();
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &p = d.CDSCONTA_PAGAR();
    p.first();
    p.edit();
    // The purchase is issued on 2026-12-20; 0 days makes the first instalment fall on that date
    // and 5 days puts it on the 25th.
    p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(QDate(2026, 12, 20).addDays(c.primeiroVencimentoDias), QTime()));
    if (c.banco > 0)
        p.fieldByName(QStringLiteral("ID_CONTA")).setAsInteger(c.banco);
    p.post();
    if (c.nParcelas == 0) {
        // At sight: one instalment of the whole value.
        while (p.recordCount() > 1) {
            // Deletes from the end until one instalment is left, then gives it the whole 300,00 so
            // that the payables still add up to the purchase.
            p.last();
            p.deleteRecord();
        }
        p.first();
        p.edit();
        p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R("300"));
        p.post();
    }
    auto ctx = Contexto();
    ctx.nParcelasPlano = c.nParcelas;
    ctx.planoComEntrada = c.entrada;
    // Balances and stock are taken just before the save; the cancellation is measured against them
    // at the end.
    const auto antes = tavil::test::FotografaSaldos(Conexao());
    const QString estoqueAntes = estoque();
    ASSERT_TRUE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), ctx).Grava())
        << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_BAIXA")), c.baixas);
    // Account 5 is the cash account; the query gives an empty text when nothing was paid from it.
    const QString caixa = Valor(QStringLiteral("select list(TIP_MOVTO || cast(VLR_MOVTO as numeric(18,2)) || ' ' || HISTORICO, '|') "
                                               "from TB_MOVDIARIO where ID_CTAPLA = 5"));
    // What leaves the account at once: nothing, the whole 300,00 at sight, or the first of three
    // instalments of 100,00.
    const Currency pago = c.baixas == 0 ? Currency() : c.nParcelas == 0 ? R("300") : R("100");
    // A payment goes through the cash account or through the bank, not both, so the cash text must
    // be empty for the bank cases as well.
    if (c.baixas == 0 || c.banco > 0)
        EXPECT_TRUE(caixa.isEmpty()) << caixa.toStdString();
    else
        EXPECT_EQ(caixa, QStringLiteral("C%1 Pagto. Compra NF 000001234/1/55 - DISTRIBUIDORA ALFA LTDA")
                             .arg(c.nParcelas == 0 ? QStringLiteral("300.00") : QStringLiteral("100.00")));
    // Paid from a bank: the bank's row names the purchase and its supplier.
    const QString banco =
        Valor(QStringLiteral("select list(cast(VALOR as numeric(18,2)) || ' ' || HISTORICO, '|') "
                             "from TB_BANCO_CTA_MOVTO where ID_CONTA = 1"));
    if (c.banco > 0)
        EXPECT_EQ(banco, QStringLiteral("-%1 Pag. Compra NF 000001234/1/55-DISTRIBUIDORA ALFA LTDA")
                             .arg(c.nParcelas == 0 ? QStringLiteral("300.00") : QStringLiteral("100.00")));
    else
        EXPECT_TRUE(banco.isEmpty()) << banco.toStdString();
    // The payables owe what was not paid; what was paid left the cash or the bank account.
    const auto gravada = tavil::test::FotografaSaldos(Conexao());
    // An empty list means that the check of the ledgers found nothing out of step.
    EXPECT_EQ(tavil::test::ConfereLivros(Conexao()), QStringList());
    // Credits count as negative. With a down payment of 100,00 the payables account stands at 100
    // - 300 = -200; at sight it is back at 0; with nothing paid it is -300.
    EXPECT_EQ(plano(gravada, 40), pago - R("300"));
    EXPECT_EQ(plano(gravada, 60), R("300"));
    // The same amount leaves either account 5 or the bank's chart account, and the other must stay
    // at zero. The bank's own balance has to follow its chart account.
    EXPECT_EQ(plano(gravada, 5), c.banco > 0 ? Currency() : -pago);
    EXPECT_EQ(plano(gravada, kPlanoBancoCompra), c.banco > 0 ? -pago : Currency());
    EXPECT_EQ(gravada.bancos.at(1).talao, c.banco > 0 ? -pago : Currency());

    // The cancellation undoes it all, once.
    const int id = Valor(QStringLiteral("select max(ID_NFCOMPRA) from TB_NFCOMPRA")).toInt();
    // Undoes the purchase by its key; it returns true the first time, and the second call below
    // must return false.
    ASSERT_TRUE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFCOMPRA"), 0, false, true));
    const auto desfeita = tavil::test::FotografaSaldos(Conexao());
    EXPECT_EQ(tavil::test::ConfereLivros(Conexao()), QStringList());
    // Goes through the accounts known after the cancellation, which include those the purchase
    // touched for the first time; these are compared with zero through plano().
    for (const auto &[conta, saldo] : desfeita.planos)
        EXPECT_EQ(saldo, plano(antes, conta)) << "conta " << conta;
    EXPECT_EQ(desfeita.bancos.at(1).talao, antes.bancos.at(1).talao);
    EXPECT_EQ(desfeita.fornecedores, antes.fornecedores);
    EXPECT_EQ(estoque(), estoqueAntes);
    // Counts payables without a settlement: none may stay open once the purchase is cancelled.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CONTA_PAGAR P where not exists (select 1 from "
                                   "TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG)")),
              QStringLiteral("0"));
    // A repeated cancellation must be refused and leave the balances alone; reversing twice would
    // turn the purchase's amounts round.
    EXPECT_FALSE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFCOMPRA"), 0, false, true));
    EXPECT_EQ(tavil::test::FotografaSaldos(Conexao()).planos, desfeita.planos);
}

// "semEntrada" falls due on the issue date but has no down payment, and "entradaDepoisDaEmissao"
// has one that falls due five days later; neither is paid at once. At sight the settlement does
// not depend on the entrada flag. The last two cases repeat the paid ones through bank account 1.
INSTANTIATE_TEST_SUITE_P(Casos, PagamentoImediato,
                         ::testing::Values(CasoPagamento{"entradaNaEmissao", 3, true, 0, 1},
                                           CasoPagamento{"entradaDepoisDaEmissao", 3, true, 5, 0},
                                           CasoPagamento{"semEntrada", 3, false, 0, 0},
                                           CasoPagamento{"aVista", 0, false, 0, 1},
                                           CasoPagamento{"entradaNoBanco", 3, true, 0, 1, 1},
                                           CasoPagamento{"aVistaNoBanco", 0, false, 0, 1, 1}),
                         [](const auto &info) { return std::string(info.param.nome); });

// Two stations saving purchases of the same product at once: the product row is locked before it is
// read, so the second average is computed on the first purchase's committed stock, as if saved in turn.
struct Sincronia : tavil::backoffice::purchase_save::IObservadorGravacaoNFCompra
{
    // The mutex, the condition variable and the flag are references to locals of the test, shared
    // by the observers of both threads; the test joins the threads before these locals go away.
    std::mutex &m;
    std::condition_variable &cv;
    // Becomes true when the second save reaches its item. It is read and written under the mutex.
    bool &outraNoItem;
    // Tells the two roles apart: the first save waits before its commit, the second gives the
    // signal.
    bool primeira;
    Sincronia(std::mutex &mm, std::condition_variable &c, bool &f, bool p) : m(mm), cv(c), outraNoItem(f), primeira(p) {}
    void Etapa(tavil::backoffice::purchase_save::TEtapaGravacaoNFCompra etapa, int, int, const QString &) override
    {
        using E = tavil::backoffice::purchase_save::TEtapaGravacaoNFCompra;
        // Held for the whole call; the wait releases it while sleeping, which lets the other
        // thread in to set the flag.
        std::unique_lock l(m);
        // The flag stays set, so the order of the threads does not matter: if the second save gets
        // here before the first reaches Confirmacao, the first finds the condition already true
        // and does not sleep.
        if (!primeira && etapa == E::Item) {
            outraNoItem = true;
            cv.notify_all();
        }
        // The first holds its locks until the second has started writing its item.
        if (primeira && etapa == E::Confirmacao)
            cv.wait(l, [&] { return outraNoItem; });
    }
};

// In turn the averages are (50 + 70) / 20 = 6,00 and then (120 + 130) / 30 = 8,33; in the other
// order 9,00 and then (180 + 70) / 30 = 8,33. If both saves read the stock of 10 before either had
// committed, one purchase would be lost and the stock would end at 20.
TEST(GravacaoConcorrente, DuasEstacoesMesmoProdutoDaoAMediaDeGravarEmSequencia)
{
    Prepara();
    auto hook = tavil::test::RecordingMessageHook::install();
    const auto compra = [](tavil::platform::db::Connection &c, TDadosNFCompra &d, int numero, const char *valor) {
        CompraDoisItens(d);
        auto &cab = d.CDSNFCOMPRA();
        cab.edit();
        // Number and access key are changed together so that the two purchases are different
        // documents.
        cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(numero);
        cab.fieldByName(QStringLiteral("NFE_ORIGEM")).setAsString(ChaveDeAcesso(numero));
        cab.post();
        auto &i = d.cdsNFC_Item;
        i.first();
        i.edit();
        i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R("10"));
        i.fieldByName(QStringLiteral("UNI_MEDIDA")).setAsString(QStringLiteral("UN"));
        i.fieldByName(QStringLiteral("CONVERSOR")).setAsCurrency(R("1"));
        i.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("0"));
        i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R(valor));
        i.post();
        // Leaves the product 2001 alone in the purchase, so its stock row is the one both saves
        // compete for.
        i.last();
        i.deleteRecord();
        // The lots and serials typed by CompraDoisItens no longer match the one line that is left,
        // so they are not saved.
        d.CDSLOTE.close();
        d.CDSNFC_SERIAL.close();
        (void)c;
    };
    std::mutex m;
    std::condition_variable cv;
    bool outraNoItem = false;
    bool ok1 = false, ok2 = false;
    auto ctx = Contexto();
    // Keeps the financial side out, so the test is about the stock row.
    ctx.gfrNatureza = QStringLiteral("N");
    const auto params = tavil::test::TestDatabase::instance().params();
    std::thread a([&] {
        // Each thread opens its own connection, so each save has its own transaction and its own
        // locks. The datasets are built on that same connection.
        tavil::platform::db::Connection c(params);
        c.open();
        TDadosNFCompra d(c);
        compra(c, d, 501, "70");
        Sincronia s(m, cv, outraNoItem, true);
        ok1 = tavil::backoffice::purchase_save::TGravacaoNFCompra(d, c, ctx, &s).Grava();
    });
    std::thread b([&] {
        tavil::platform::db::Connection c(params);
        c.open();
        TDadosNFCompra d(c);
        compra(c, d, 502, "130");
        Sincronia s(m, cv, outraNoItem, false);
        ok2 = tavil::backoffice::purchase_save::TGravacaoNFCompra(d, c, ctx, &s).Grava();
    });
    // Both threads must have ended before ok1 and ok2 are read and before the stock is queried
    // through the main connection.
    a.join();
    b.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2) << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    // 10 at 5,00, then 10 for 70,00 and 10 for 130,00 in either order: 30 at 8,33.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || cast(PRC_MEDIO as numeric(18,2)) from "
                                   "TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("30 8.33"));
}


// Several payment forms: the payables of every payment (cdsPagarTotal), a payment record each, and both
// purchase movements linked to all of them.
TEST(GravacaoMultiplasFormas, DuasFormasDaoCincoContasLigadasAosDoisMovimentos)
{
    Prepara();
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &pag = d.cdsPagamentos();
    // 2 + 3 instalments make the five payables expected below.
    const std::pair<int, int> formas[] = {{1, 2}, {2, 3}}; // payment key, instalments
    for (const auto &[num, parcelas] : formas) {
        pag.append();
        pag.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(num);
        pag.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(num == 1 ? 1 : 15);
        pag.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO"))
            .setAsString(num == 1 ? QStringLiteral("Boleto") : QStringLiteral("Pagamento Instantâneo (PIX)"));
        pag.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(3);
        // Each payment equals its instalments of 60,00: 2 x 60 = 120 and 3 x 60 = 180, together
        // the 300,00 of the purchase.
        pag.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(num == 1 ? R("120") : R("180"));
        pag.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(parcelas);
        pag.post();
        auto &total = d.cdsPagarTotal();
        for (int p = 1; p <= parcelas; ++p) {
            total.append();
            // ID_NUMPAG ties the instalment to its payment, since cdsPagarTotal holds the
            // instalments of both payments together.
            total.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(num);
            total.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(num == 1 ? 1 : 15);
            total.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(parcelas);
            // p starts at 1, so the first due date is 2027-01-20 and nothing falls due on the
            // issue date.
            total.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDate(2026, 12, 20).addMonths(p));
            total.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R("60"));
            total.post();
        }
    }
    auto ctx = Contexto();
    // Makes the save take the payables from cdsPagamentos and cdsPagarTotal instead of the three
    // instalments that CompraDoisItens typed.
    ctx.utilizacaoFormaPagamento = QStringLiteral("M");
    ASSERT_TRUE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), ctx).Grava())
        << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 5);
    EXPECT_EQ(Valor(QStringLiteral("select list(cast(VLR_PAGTO as integer), ',') from (select VLR_PAGTO from "
                                   "TB_NFCOMPRA_FMAPAGTO order by VLR_PAGTO)")),
              QStringLiteral("120,180"));
    // Five payables times two movements.
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_MOVTO")), 10);
    // One debit and one credit of 300,00: the movements are made for the whole purchase and not
    // once per payment form.
    EXPECT_EQ(Valor(QStringLiteral("select cast(sum(VLR_MOVTO) as numeric(18,2)) || '' from TB_MOVDIARIO")),
              QStringLiteral("600.00"));
    // The plan has no down payment, so nothing is settled at once.
    EXPECT_EQ(Conta(QStringLiteral("TB_CTAPAG_BAIXA")), 0);
    // Each payable's history starts with the short text of its own payment form.
    EXPECT_EQ(Valor(QStringLiteral("select list(HISTORICO, '|') from (select distinct HISTORICO from TB_CONTA_PAGAR "
                                   "order by HISTORICO)")),
              QStringLiteral("PIX Ref. NF 000001234/1/55|Ref. NF 000001234/1/55"));
}

// Several payment forms with a plan that has a down payment: the first payable, due on the issue date, is
// paid at once from the cash account; a later one due the same day is not.
TEST(GravacaoMultiplasFormas, AEntradaNaEmissaoEBaixadaNaHora)
{
    Prepara();
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &pag = d.cdsPagamentos();
    pag.append();
    pag.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(1);
    pag.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(1);
    pag.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).setAsString(QStringLiteral("Boleto"));
    pag.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(3);
    pag.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(R("300"));
    pag.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(2);
    pag.post();
    auto &total = d.cdsPagarTotal();
    for (int p = 1; p <= 2; ++p) {
        total.append();
        total.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(1);
        total.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(1);
        total.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(2);
        // Both instalments fall due on the issue date, so the date alone cannot tell the down
        // payment from the other one.
        total.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDate(2026, 12, 20));
        total.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R("150"));
        total.post();
    }
    auto ctx = Contexto();
    ctx.utilizacaoFormaPagamento = QStringLiteral("M");
    // Marks the first payable as a down payment; together with the due date this triggers the
    // settlement.
    ctx.planoComEntrada = true;
    ASSERT_TRUE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), ctx).Grava())
        << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("TB_CONTA_PAGAR")), 2);
    // The join gives one entry for each settlement, so a second payable paid by mistake would
    // appear in the text after 000001234-01.
    EXPECT_EQ(
        Valor(QStringLiteral("select list(P.DOCUMENTO || ' ' || cast(B.VLR_PAGO as numeric(18,2)), '|') from "
                             "TB_CTAPAG_BAIXA B join TB_CONTA_PAGAR P on P.ID_CTAPAG = B.ID_CTAPAG")),
        QStringLiteral("000001234-01 150.00"));
    EXPECT_EQ(
        Valor(QStringLiteral("select list(TIP_MOVTO || cast(VLR_MOVTO as numeric(18,2)) || ' ' || HISTORICO, "
                             "'|') from TB_MOVDIARIO where ID_CTAPLA = 5")),
        QStringLiteral("C150.00 Pagto. Compra NF 000001234/1/55 - DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(tavil::test::ConfereLivros(Conexao()), QStringList());
}

// The first item puts its 24 units on shelf 901 (20 there): posted with the item, linked to its key; a
// failure leaves the shelf, the links and the window's entries as they were.
TEST(GravacaoLocais, LocaisDoItemEntramNaTransacaoEUmaFalhaNaoDeixaNada)
{
    Prepara();
    auto hook = tavil::test::RecordingMessageHook::install();
    // The links of the items and the products' shelf balances are emptied along with the shelves,
    // so the counts and the fixed keys below start from nothing.
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFC_ITEM_LOCAIS"), QStringLiteral("TB_EST_PRODUTO_LOCAIS"), QStringLiteral("TB_ESTOQUE_LOCAIS")});
    Executa(QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (901, 'PRATELEIRA')"));
    Executa(QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                           "QTD_LOCAL) values (1, 2001, 901, 20)"));
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &i = d.cdsNFC_Item;
    i.first();
    i.edit();
    // The line must be marked both as controlled by location and as moving stock for this shelf
    // case.
    i.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
    i.fieldByName(QStringLiteral("EST_BX")).setAsString(QStringLiteral("S"));
    i.post();
    auto e = std::make_shared<tavil::shared::TProdutoLocal>();
    e->idIdentificador = 2001;
    e->idLocal = 901;
    // The quantity is in stock units: two boxes of 12.
    e->qtdMovimentar = Currency(24);
    // Ties the entry to its line by NUM_ITEM, which is known before the save; the stored link is
    // checked later through the item's own key.
    e->idVinculoAlteracao = i.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    d.prodLocaisDoc().produtoLocais.push_back(e);
    const QString saldo = QStringLiteral("select cast(QTD_LOCAL as integer) from TB_EST_PRODUTO_LOCAIS where ID_LOCAL = 901");

    bool falhou = false;
    {
        // The failing table comes late in the save, after the items, so the shelf has already been
        // posted when the refusal arrives and must be rolled back.
        GatilhoQueFalha gatilho(QStringLiteral("TB_CTAPAG_MOVTO"));
        falhou = !tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), Contexto()).Grava();
    }
    EXPECT_TRUE(falhou);
    EXPECT_EQ(Valor(saldo), QStringLiteral("20"));
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM_LOCAIS")), 0);
    ASSERT_EQ(d.prodLocaisDoc().produtoLocais.size(), 1u);
    // The amount already moved is kept in memory, where a database rollback does not reach it. It
    // must read zero after the failure, so that the next save moves all 24 units again.
    EXPECT_EQ(d.prodLocaisDoc().produtoLocais.front()->qtdMovimentada, Currency());

    ASSERT_TRUE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), Contexto()).Grava())
        << Valor(QStringLiteral("select list(DESCRICAO, '|') from TB_FUNC_AUDITORIA_SIS")).toStdString();
    // 20 on the shelf plus 24 from the purchase; 68 would mean that the failed attempt had also
    // counted.
    EXPECT_EQ(Valor(saldo), QStringLiteral("44"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(L.QUANTIDADE as integer) from TB_NFC_ITEM_LOCAIS L join TB_NFC_ITEM I on "
                                   "I.ID_NFCITEM = L.ID_NFCITEM where L.ID_LOCAL = 901 and I.NUM_ITEM = 1")),
              QStringLiteral("24"));
    // Only the successful save marks the 24 units as moved.
    EXPECT_EQ(d.prodLocaisDoc().produtoLocais.front()->qtdMovimentada, Currency(24));
}

// A return CFOP writes no payables and no movements, whatever the instalment grid holds.
TEST(GravacaoDevolucao, CfopDeDevolucaoNaoGravaFinanceiro)
{
    Prepara();
    auto hook = tavil::test::RecordingMessageHook::install();
    // Works whether or not the CFOP is already registered, and makes sure it is marked as a return
    // that moves stock.
    Executa(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1202', 'S', 'S')"));
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    // The CFOP is changed in the state of the window alone; the three instalments stay in their
    // dataset, which shows that the save skips them by CFOP and not because they are missing.
    d.estado.EditCFOP = QStringLiteral("1202");
    ASSERT_TRUE(tavil::backoffice::purchase_save::TGravacaoNFCompra(d, Conexao(), Contexto()).Grava());
    // The goods are still stored: a return leaves out the money, not the items.
    EXPECT_EQ(Conta(QStringLiteral("TB_NFC_ITEM")), 2);
    for (const char *t : {"TB_CONTA_PAGAR", "TB_NFCOMPRA_FMAPAGTO", "TB_MOVDIARIO", "TB_CTAPAG_MOVTO"})
        EXPECT_EQ(Conta(QString::fromLatin1(t)), 0) << t;
}

} // namespace

// The cost-centre split of the purchase's chart account 60 (centres 1 and 2): shares that close at 100 % are
// kept with their values; shares that do not are recomputed as equal shares with their values.
struct CasoRateio
{
    const char *nome;
    // Share of centre 2, typed with a decimal comma; centre 1 is fixed at 60 in the test, so this
    // value decides whether the split closes at 100.
    const char *percentual2;
    // Stored rows as centre:percentage:value:account, joined by commas in the order of the
    // centres.
    const char *esperado;
};

// One run per split, on the usual fixture.
class RateioDaCompra : public GravacaoNFCompra, public ::testing::WithParamInterface<CasoRateio>
{
};

TEST_P(RateioDaCompra, CentrosDeCustoGravadosComOsPercentuaisFechados)
{
    const auto &c = GetParam();
    // Removes earlier links between accounts and centres, so that account 60 is left with just the
    // two made below.
    Executa(QStringLiteral("delete from TB_PLANO_CONTAS_CC"));
    Executa(QStringLiteral("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (60, '3.1', "
                           "'COMPRAS')"));
    // The account and the centres are written before the rows that link them.
    for (int cc : {1, 2})
        Executa(QStringLiteral("update or insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (?, ?, ?, "
                               "'A')"),
                {cc, QString::number(cc), cc == 1 ? QStringLiteral("ADMINISTRATIVO") : QStringLiteral("VENDAS")});
    for (int cc : {1, 2})
        Executa(QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (60, ?)"), {cc});
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    auto &cc = d.cdsCC;
    // Adds one share to the grid as the user would have typed it, value included.
    const auto linha = [&](int id, const char *descricao, const char *percentual, const char *valor) {
        cc.append();
        cc.fieldByName(QStringLiteral("ID_CC")).setAsInteger(id);
        cc.fieldByName(QStringLiteral("Descricao")).setAsString(QString::fromLatin1(descricao));
        cc.fieldByName(QStringLiteral("Percentual")).setAsCurrency(R(percentual));
        cc.fieldByName(QStringLiteral("Valor")).setAsCurrency(R(valor));
        cc.post();
    };
    linha(1, "ADMINISTRATIVO", "60", "180");
    // The value stays at 120 even when the percentage is 39,99, so the stored 150 of that case can
    // only come from the recalculation.
    linha(2, "VENDAS", c.percentual2, "120");
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), Contexto()).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_CC || ':' || cast(PERCENTUAL as numeric(18,2)) || ':' || "
                                   "cast(VALOR as numeric(18,2)) || ':' || ID_CTAPLA, ',') from (select * from "
                                   "TB_NFC_CENTROCUSTOS order by ID_CC)")),
              QString::fromLatin1(c.esperado));
}

// 60 + 40 = 100, so 180,00 and 120,00 are kept. 60 + 39,99 = 99,99 does not close, so the 300,00
// is split equally: 50 % and 150,00 for each centre.
INSTANTIATE_TEST_SUITE_P(Casos, RateioDaCompra,
                         ::testing::Values(CasoRateio{"fechaEm100", "40", "1:60.00:180.00:60,2:40.00:120.00:60"},
                                           CasoRateio{"naoFecha", "39,99", "1:50.00:150.00:60,2:50.00:150.00:60"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// A product whose stock-register integrity key was valid keeps it valid after the purchase changed its stock
// and costs; a broken one is not made valid.
TEST_F(GravacaoNFCompra, AChaveDeIntegridadeDoEstoqueValidaContinuaValida)
{
    using tavil::shared::TrataChavePAF;
    // Only product 2001 gets a key. The two assertions after it make sure that the products start
    // from opposite states, without which the final checks would prove nothing.
    TrataChavePAF(&Conexao(), QStringLiteral("E2"), 2001, tavil::shared::kModoGrava);
    ASSERT_TRUE(TrataChavePAF(&Conexao(), QStringLiteral("E2"), 2001, tavil::shared::kModoConfere));
    ASSERT_FALSE(TrataChavePAF(&Conexao(), QStringLiteral("E2"), 2002, tavil::shared::kModoConfere));
    TDadosNFCompra d(Conexao());
    CompraDoisItens(d);
    ASSERT_TRUE(FinalizaNFCompra(d, Conexao(), Contexto()).ok) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(TrataChavePAF(&Conexao(), QStringLiteral("E2"), 2001, tavil::shared::kModoConfere));
    // The purchase changed the stock of 2002 as well, so this would fail if the save simply wrote
    // a new key for each product it touched.
    EXPECT_FALSE(TrataChavePAF(&Conexao(), QStringLiteral("E2"), 2002, tavil::shared::kModoConfere));
}
