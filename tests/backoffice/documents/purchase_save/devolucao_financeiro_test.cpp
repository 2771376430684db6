// The money of the sales a customer's return gives back: the questions and the payments dialog before the
// save, the reversal, store credit or till movements in the save's transaction.
#include "nfcompra_save_fixture.h"

#include "backoffice/documents/purchase/save/devolucao_financeiro_nfcompra.h"
#include "platform/db/transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/finance/receivables.h"

namespace {

using namespace tavil::test::compra_save;
using namespace tavil::backoffice::purchase_save;
using tavil::test::RecordingMessageHook;

// NFC-e 123 (id 700, series 1) of customer 60 paid 50,00 in cash; coupon 777 of the same customer paid at
// sight; the till 5, sale cancellations 88.
class DevolucaoFinanceira : public ::testing::Test
{
protected:
    // Clears receivables and sales before inserting its own, since the ids are fixed. The
    // in-memory invoice is opened last and given the return code 1202, so a test only has to add
    // the returned items.
    void SetUp() override
    {
        LimpaRecebiveis();
        Prepara();
        Executa(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1202', 'S', 'S')"));
        Executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (60, 'CLIENTE', "
                               "'A')"));
        // Account 88 is the one to look for in the expected movements as the counterpart of till
        // 5.
        tavil::shared::GravaParametro(Conexao(), QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("88"),
                                      QString());
        Executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '01', "
                               "'Dinheiro')"));
        Executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, "
                               "STATUS, DT_EMISSAO, ID_FMAPGTO) values (700, 123, '1', '65', 60, 'E', '2026-12-10', 2)"));
        Executa(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                               "values (1, 700, 1, 50)"));
        hook = RecordingMessageHook::install();
        dados.NovaNota();
        dados.estado.EditCFOP = QStringLiteral("1202");
    }
    void TearDown() override { LimpaRecebiveis(); }
    // Empties the settlements and links before the receivables, and the payments of a sale before
    // the sale. It runs both before and after each test because ids such as 700 are reused.
    static void LimpaRecebiveis()
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_CTAREC_BAIXA_MOVTO"), QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("TB_CTAREC_BAIXA"),
             QStringLiteral("TB_NFV_CTAREC"), QStringLiteral("TB_CRED_CLI"), QStringLiteral("TB_CONTA_RECEBER"),
             QStringLiteral("TB_MOVDIARIO"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE"),
             QStringLiteral("TB_FORMA_PAGTO_NFCE"), QStringLiteral("TB_NFVENDA")});
    }

    // An item returning the NFC-e (or, with `cupom`, coupon 777) whole or in part.
    void ItemDevolvido(bool cupom, bool total, const char *valor)
    {
        // NovaLinha leaves the new line open for writing, so the fields are set without a call to
        // edit and the post at the end completes the line. Forgetting that post would leave the
        // item unfinished when the decisions are made.
        dados.NovaLinha();
        auto &i = dados.cdsNFC_Item;
        i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(2001);
        i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R(valor));
        // This id leads to the returned line of the sale. Most tests here do without such a row;
        // the cash-back test inserts it, because there the sale is found through it.
        i.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).setAsInteger(7001);
        i.fieldByName(QStringLiteral("DEV_TIPO_DOCTO")).setAsString(cupom ? QStringLiteral("C") : QStringLiteral("V"));
        i.fieldByName(QStringLiteral("DEV_DEV_TOTAL")).setValue(total);
        i.fieldByName(QStringLiteral("DEV_ID_CLIENTE")).setAsInteger(60);
        i.fieldByName(QStringLiteral("DEV_ID_FMAPGTO")).setAsInteger(2);
        // A coupon is identified by its COO alone, an invoice by id, number, series and model.
        // Items that share this identification are treated as one returned document.
        if (cupom) {
            i.fieldByName(QStringLiteral("DEV_COO")).setAsInteger(777);
        } else {
            i.fieldByName(QStringLiteral("DEV_ID_NFVENDA")).setAsInteger(700);
            i.fieldByName(QStringLiteral("DEV_NF_NUMERO")).setAsInteger(123);
            i.fieldByName(QStringLiteral("DEV_NF_SERIE")).setAsString(QStringLiteral("1"));
            i.fieldByName(QStringLiteral("DEV_NF_MODELO")).setAsString(QStringLiteral("65"));
        }
        i.post();
    }

    // Takes the decisions before any transaction is open. The invoice value is fixed at 50
    // whatever the items add up to. The callback stands in for the payments dialog: it records the
    // request and returns escolha, so an empty pedidos means that the dialog did not appear.
    std::vector<TDevolucaoFinanceira> Decide()
    {
        TOpcoesDevolucaoFinanceira o;
        o.cfop = QStringLiteral("1202");
        o.valorNota = R("50");
        o.apresentaPagamentos = [this](const TPedidoPagamentosDevolucao &p) {
            pedidos.push_back(p);
            return escolha;
        };
        return DecideDevolucoesFinanceiras(dados, Conexao(), o);
    }

    // The decisions written in a transaction of their own, committed when they pass; as the purchase save
    // does, the messages (and the receipts' question) wait for the transaction's end.
    QString Grava(const std::vector<TDevolucaoFinanceira> &d, std::vector<TCreditoDevolucao> *creditos = nullptr)
    {
        // Declared before the transaction so that messages raised while writing are held back, and
        // shown after the commit or rollback. Mostra is told whether the save failed. Shown
        // earlier, a message would keep the transaction open while the user reads it.
        tavil::shared::TMensagensAdiadas mensagens;
        tavil::platform::db::Transaction t(Conexao());
        // With a list in creditos, the caller learns which credits were written and can offer
        // their receipts once the commit is done.
        const QString falha = GravaDevolucoesFinanceiras(t, d, creditos);
        if (falha.isEmpty())
            t.commit();
        else
            t.rollback();
        mensagens.Mostra(!falha.isEmpty());
        return falha;
    }

    TDadosNFCompra dados{Conexao()};
    std::shared_ptr<RecordingMessageHook> hook;
    std::vector<TPedidoPagamentosDevolucao> pedidos;
    // The default reply of the dialog is to go on without credit; a test that wants store credit
    // must change this before calling Decide.
    QString escolha = kConfirmacaoContinuar;
};

} // namespace

// Two lines of 30,00 and 20,00 return the same sale, so there is one question and one decision,
// for 50. Handling them line by line would give the credit twice.
TEST_F(DevolucaoFinanceira, CashPaidOnAWholeNFCeBecomesStoreCreditOnYes)
{
    ItemDevolvido(false, true, "30");
    ItemDevolvido(false, true, "20"); // the same sale: handled once
    hook->answers = {tavil::platform::AnswerYes};
    const auto d = Decide();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Deseja deixar o valor de 50,00, já pago pelo cliente de crédito na loja?")});
    EXPECT_TRUE(d[0].credito);
    // The store credit does not replace the reversal of the sale: the decision carries both the
    // credit flag and the reversal action.
    EXPECT_EQ(d[0].acao, TDevolucaoFinanceira::TAcao::EstornaVenda);
    EXPECT_EQ(d[0].documento.valor, R("50"));
    std::vector<TCreditoDevolucao> creditos;
    ASSERT_EQ(Grava(d, &creditos), QString());
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLR_CREDITO as integer) || ' ' || ID_CLIENTE || ' ' || "
                                   "ID_NFVENDA_DEVOL || ' ' || OBS from TB_CRED_CLI")),
              QStringLiteral("50 60 700 Créditos referente a Devolução de CF-e, número 123"));
    // its trail: the receivable of 0,00 settled at once
    EXPECT_EQ(Valor(QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER")).left(1), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), QStringLiteral("1"));
    ASSERT_EQ(creditos.size(), 1u);
    // after the commit the receipt is offered
    hook->clear();
    hook->answers = {tavil::platform::AnswerNo};
    // The receipt is offered outside Grava, after the commit, so the offer is made for a credit
    // that is already stored. The answer No ends it there.
    OfereceRecibosCredito(creditos, QStringLiteral("CLIENTE"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja imprimir o Comprovante de crédito?")});
}

TEST_F(DevolucaoFinanceira, CashPaidOnAWholeNFCeLeavesTheTillOnNo)
{
    ItemDevolvido(false, true, "50");
    // The first No refuses the store credit and so brings the second question, about cancelling
    // the financial movements, which gets Yes. The order of the answers must follow the order of
    // the questions.
    hook->answers = {tavil::platform::AnswerNo, tavil::platform::AnswerYes};
    const auto d = Decide();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Deseja cancelar a movimentação financeira (contas a receber, movimento diário, livro "
                             "caixa) da nota fiscal de venda nº 123 a ser devolvida?"));
    ASSERT_EQ(Grava(d), QString());
    // The 50 leaves till 5 as a credit and enters the cancellations account 88 as a debit. The
    // inner query sorts by movement id because the list is compared as text.
    EXPECT_EQ(Valor(QStringLiteral("select list(TIPO || ' ' || ID_CTAPLA || ' ' || cast(VALOR as integer), ', ') "
                                   "from (select TIP_MOVTO as TIPO, ID_CTAPLA, VLR_MOVTO as VALOR from TB_MOVDIARIO order by ID_MOVTO)")),
              QStringLiteral("C 5 50, D 88 50"));
    EXPECT_EQ(Conta(QStringLiteral("TB_CRED_CLI")), 0);
}

TEST_F(DevolucaoFinanceira, NoToBothQuestionsTouchesNothing)
{
    ItemDevolvido(false, true, "50");
    hook->answers = {tavil::platform::AnswerNo, tavil::platform::AnswerNo};
    // Without a credit or a cancellation there is no decision at all, so the later write has
    // nothing to do.
    EXPECT_TRUE(Decide().empty());
}

TEST_F(DevolucaoFinanceira, APartialReturnShowsOnlyThePaymentsDialog)
{
    ItemDevolvido(false, false, "20");
    const auto d = Decide();
    // A partial return asks no yes or no question. The dialog appears once and needs no
    // confirmation, and it is given 50,00 and not the 20,00 of the returned line.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_FALSE(pedidos[0].exigeConfirmacao);
    EXPECT_EQ(pedidos[0].valorDevolvido, R("50"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Após o encerramento da devolução, se necessário, confira a "
                                                        "movimentação financeira (contas a receber, movimento diário, "
                                                        "livro caixa).")});
    // A decision is still returned, unlike after two refusals, but writing it adds neither
    // movement nor credit since the dialog did not choose one.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FALSE(d[0].creditoDialogo);
    ASSERT_EQ(Grava(d), QString());
    EXPECT_EQ(Conta(QStringLiteral("TB_MOVDIARIO")), 0);
    EXPECT_EQ(Conta(QStringLiteral("TB_CRED_CLI")), 0);
}

TEST_F(DevolucaoFinanceira, ASaleAlreadyCreditedForcesTheCreditOfThePurchase)
{
    // An earlier credit of 10 for the same sale blocks the reversal. The user gets a notice in
    // place of the questions, and the dialog then demands a confirmation.
    Executa(QStringLiteral("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, ID_NFVENDA_DEVOL) values "
                           "(7, 60, 10, 700)"));
    ItemDevolvido(false, true, "50");
    escolha = kConfirmacaoCreditoLoja;
    const auto d = Decide();
    EXPECT_EQ(hook->texts().first(), QStringLiteral("Esta nota já teve entrada de valor de devolução no crédito do "
                                                    "cliente. Impossível estornar, insira o restante do valor como "
                                                    "crédito para o cliente."));
    EXPECT_EQ(hook->texts().size(), 1); // the credit chosen: no closing information
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].exigeConfirmacao);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].creditoDialogo);
    ASSERT_EQ(Grava(d), QString());
    // Row 7 is the credit inserted above, so it is left out to compare the new one. Its note
    // quotes the invoice with nine digits and differs from the note written by a reversal.
    EXPECT_EQ(Valor(QStringLiteral("select cast(VLR_CREDITO as integer) || ' ' || OBS from TB_CRED_CLI where "
                                   "ID_CRED_CLI <> 7")),
              QStringLiteral("50 Crédito de Devolução de nota Nº 000000123"));
}

// No sale row stands behind coupon 777. Its two lines, 30,00 and 20,00, share the COO and give one
// question and one decision, and 50 is taken out of the till.
TEST_F(DevolucaoFinanceira, ACouponPaidAtSightTakesItsValueOutOfTheTill)
{
    ItemDevolvido(true, true, "30");
    ItemDevolvido(true, true, "20");
    hook->answers = {tavil::platform::AnswerYes};
    const auto d = Decide();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Deseja cancelar as contas a receber do cupom fiscal 777 a ser devolvido?")});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].acao, TDevolucaoFinanceira::TAcao::CaixaCupom);
    ASSERT_EQ(Grava(d), QString());
    // The debit of account 88 is written before the credit of till 5, the opposite order to the
    // reversal of an invoice, and both rows name the coupon in their history.
    EXPECT_EQ(Valor(QStringLiteral("select list(TIPO || ' ' || ID_CTAPLA || ' ' || cast(VALOR as integer) || ' ' || "
                                   "HISTORICO, ', ') from (select TIP_MOVTO as TIPO, ID_CTAPLA, VLR_MOVTO as VALOR, HISTORICO from "
                                   "TB_MOVDIARIO order by ID_MOVTO)")),
              QStringLiteral("D 88 50 Devolução Cupom 777, C 5 50 Devolução Cupom 777"));
}

TEST_F(DevolucaoFinanceira, AnAlteredReturnOrARemittanceReturnDoesNothing)
{
    ItemDevolvido(false, true, "50");
    // Tag 1 stands for a return being altered, and the decisions end before any question. The tag
    // goes back to 0 so that the next call is refused for its operation code alone.
    dados.estado.Tag = 1;
    EXPECT_TRUE(Decide().empty());
    dados.estado.Tag = 0;
    TOpcoesDevolucaoFinanceira o;
    // The invoice itself still holds 1202, so the code passed in the options is the one that
    // counts. No dialog callback is set here, as this path must end before needing it.
    o.cfop = QStringLiteral("1949");
    EXPECT_TRUE(DecideDevolucoesFinanceiras(dados, Conexao(), o).empty());
    EXPECT_TRUE(hook->texts().isEmpty());
}

// A returned sale that earned cash-back: the user is told to adjust its balance by hand.
TEST_F(DevolucaoFinanceira, AReturnedSaleWithCashbackGivesItsNotice)
{
    auto &banco = tavil::test::TestDatabase::instance();
    // The shared cleaning does not cover these two tables, so the test empties them itself, at the
    // start and again at the end. The rows inserted here name sale 700, which the tear-down then
    // deletes.
    banco.emptyTables({QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("TB_NFV_ITEM")});
    ItemDevolvido(false, true, "50");
    EXPECT_TRUE(AvisoCashbackDevolucao(dados, Conexao()).isEmpty()); // the line is not found
    // Id 7001 is the one that ItemDevolvido puts in the returned item. With this row the path from
    // item to sale 700 exists, but the notice still needs cash-back earned by that sale.
    Executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM) "
                           "values (7001, 700, 1, 2001, 1)"));
    EXPECT_TRUE(AvisoCashbackDevolucao(dados, Conexao()).isEmpty()); // no cash-back earned
    Executa(QStringLiteral("update or insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                           "DIAS_VENC) values (1, 'PROGRAMA', 'A', 0, 0, 30)"));
    Executa(QStringLiteral("insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, VLR_CRED_CASH, "
                           "VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, ID_NFVENDA) values (1, 60, 1, 2.5, 0, "
                           "0, 0, current_timestamp, 700)"));
    // The notice comes back as text, so showing it is left to the caller. The credit of 2.5
    // recorded for sale 700 is what brings it up.
    EXPECT_EQ(AvisoCashbackDevolucao(dados, Conexao()),
              QStringLiteral("O documento devolvido gerou Cashback.\r\nÉ necessário ajustar o saldo do Cashback "
                             "manualmente."));
    banco.emptyTables({QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("TB_NFV_ITEM")});
}

// An NF-e whose instalment the customer paid: Yes keeps what was received as the customer's store credit.
TEST_F(DevolucaoFinanceira, AReceivedInstalmentOfAReturnedNFeBecomesStoreCredit)
{
    Executa(QStringLiteral("update TB_NFVENDA set NF_MODELO = '55' where ID_NFVENDA = 700"));
    tavil::shared::GravaParametro(Conexao(), QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("31"), QString());
    // The reference is built from number, model and series, so the model must already be 55 here
    // as well as in the sale; the receivable is stored under it.
    const QString referencia =
        tavil::shared::MontaDocumentoConta(123, QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("NFVENDA"));
    {
        // The receivable and its settlement are committed in their own transaction before Decide
        // looks for money already received.
        tavil::platform::db::Transaction t(Conexao());
        const int id = tavil::shared::GravaContaReceber(t, 0, 60, 1, 0, 0, QStringLiteral("000000123-01"),
                                                        QStringLiteral("Venda NF 123"), QStringLiteral("D"), referencia,
                                                        QDate(2026, 12, 10), QDate(2027, 1, 10), R("50"), 700,
                                                        QString(), QStringLiteral("1"));
        ASSERT_GT(id, 0);
        // Settles the full 50 five days after the issue, through till 5. The test goes on only if
        // the call returns 1.
        ASSERT_EQ(tavil::shared::LancaBaixaContaReceber(t, id, QDate(2026, 12, 15), QStringLiteral("10:00"), R("50"),
                                                        {}, {}, {}, 5, {}, QStringLiteral("T"), QStringLiteral("1"), 1,
                                                        0),
                  1);
        t.commit();
    }
    ItemDevolvido(false, true, "50");
    auto &i = dados.cdsNFC_Item;
    // ItemDevolvido writes model 65 for an invoice, so the posted line is opened again and changed
    // to agree with the sale, which is now model 55.
    i.edit();
    i.fieldByName(QStringLiteral("DEV_NF_MODELO")).setAsString(QStringLiteral("55"));
    i.post();
    hook->answers = {tavil::platform::AnswerYes};
    const auto d = Decide();
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(hook->texts().size(), 1) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("crédito"))) << hook->texts().first().toStdString();
    // Marks that the sale's money had already come in through a settled instalment, which is why a
    // single Yes is enough to turn it into credit.
    EXPECT_TRUE(d[0].recebido);
    EXPECT_EQ(d[0].acao, TDevolucaoFinanceira::TAcao::EstornaVenda);
    ASSERT_EQ(Grava(d), QString());
    // The sum and the minimum reduce the credits to one row, so the comparison holds whether the
    // 50 was stored as one credit or as several.
    EXPECT_EQ(Valor(QStringLiteral("select cast(sum(VLR_CREDITO) as integer) || ' ' || min(ID_CLIENTE) from TB_CRED_CLI")),
              QStringLiteral("50 60"));
}
