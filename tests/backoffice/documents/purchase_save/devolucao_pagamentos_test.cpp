// What a return of a customer's sale needs of the sale's money: the store-credit question, the credit's
// receivable and the sale's payment split.
#include "nfcompra_save_fixture.h"

#include "backoffice/documents/purchase/save/devolucao_pagamentos_nfcompra.h"
#include "platform/db/transaction.h"

namespace {

using namespace tavil::test::compra_save;
using namespace tavil::backoffice::purchase_save;
using tavil::test::RecordingMessageHook;

// Shared ground for three checks on the sale's money: every test starts and ends with the
// receivable, credit and sale payment tables empty. Expectations that read a whole table without a
// filter depend on that.
class DevolucaoPagamentos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The leftovers go before the base preparation, for the same reason TearDown removes them.
        LimpaRecebiveis();
        Prepara();
        hook = RecordingMessageHook::install();
    }
    // The receivables these tests leave go before the other tests empty the movements they point to.
    void TearDown() override { LimpaRecebiveis(); }
    static void LimpaRecebiveis()
    {
        // Rows that refer to others are listed first: TB_CRED_CLI carries ID_CTAREC, so it
        // precedes TB_CONTA_RECEBER, and the sale payments carry ID_FMANFCE, so they precede
        // TB_FORMA_PAGTO_NFCE.
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_CTAREC_BAIXA_MOVTO"), QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("TB_CTAREC_BAIXA"),
             QStringLiteral("TB_NFV_CTAREC"), QStringLiteral("TB_CRED_CLI"), QStringLiteral("TB_CONTA_RECEBER"),
             QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE"), QStringLiteral("TB_FORMA_PAGTO_NFCE")});
    }
    std::shared_ptr<RecordingMessageHook> hook;
};

TEST_F(DevolucaoPagamentos, OCreditoNaLojaSoEPerguntadoComClienteEValor)
{
    // Without a customer (0) or without a value the answer is no and nothing is asked, hence the
    // empty list of texts.
    EXPECT_FALSE(PerguntaManterCreditoLoja(0, R("50")));
    EXPECT_FALSE(PerguntaManterCreditoLoja(60, R("0")));
    EXPECT_TRUE(hook->texts().isEmpty());
    // One answer is queued for two questions: the 50,00 is refused, and for 1234,50 the test
    // counts on what the hook gives once the queue is used up.
    hook->answers = {tavil::platform::AnswerNo};
    EXPECT_FALSE(PerguntaManterCreditoLoja(60, R("50")));
    EXPECT_TRUE(PerguntaManterCreditoLoja(60, R("1234,5")));
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Deseja deixar o valor de 50,00, já pago pelo cliente de crédito na loja?"),
                           QStringLiteral("Deseja deixar o valor de 1234,50, já pago pelo cliente de crédito na loja?")}));
}

// A sale paid 50,00 in cash and 30,00 by PIX, and one paid by two PIX of 10,00 and 5,00 of store credit.
TEST_F(DevolucaoPagamentos, OsPagamentosDaVendaSomadosPeloCodigoFiscal)
{
    Executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '01', 'Dinheiro')"));
    Executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (17, '17', "
                           "'Pagamento Instantâneo (PIX)')"));
    // Key 20 carries fiscal code 05, so a split made by ID_FMANFCE instead of ID_NFCE would miss
    // the store credit.
    Executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (20, '05', "
                           "'Crédito Loja')"));
    // The value travels as text and the server casts it, so no binary fraction gets into the
    // numeric column.
    const auto pagamento = [](int id, int venda, int forma, const char *valor) {
        Executa(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                               "values (?, ?, ?, cast(? as numeric(18,4)))"),
                {id, venda, forma, QString::fromLatin1(valor)});
    };
    pagamento(1, 900, 1, "50");
    pagamento(2, 900, 17, "30");
    pagamento(3, 901, 17, "10");
    pagamento(4, 901, 17, "10");
    pagamento(5, 901, 20, "5");
    const auto a = AbrePagamentosVenda(Conexao(), 900);
    EXPECT_EQ(a.vista, R("50"));
    EXPECT_EQ(a.prazo, R("30"));
    EXPECT_EQ(a.credito + a.debito + a.creditoLoja, R("0"));
    // The two PIX add up to 20 in prazo. The 5 of store credit appears in creditoLoja and again in
    // vista, so adding all the fields would count it twice.
    const auto b = AbrePagamentosVenda(Conexao(), 901);
    EXPECT_EQ(b.prazo, R("20"));
    EXPECT_EQ(b.creditoLoja, R("5"));
    EXPECT_EQ(b.vista, R("5"));
    // A sale with no payment rows yields zeros, not an error.
    EXPECT_EQ(AbrePagamentosVenda(Conexao(), 902).vista, R("0"));
}

TEST_F(DevolucaoPagamentos, OCreditoDaDevolucaoFicaNumaContaRecebidaDeZero)
{
    Executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (60, 'CLIENTE', 'A')"));
    Executa(QStringLiteral("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO) values (7, 60, 50)"));
    int id = 0;
    {
        // The block commits and closes the transaction before the checks read the rows.
        tavil::platform::db::Transaction t(Conexao());
        id = GravaContaReceberCreditoDevolucao(t, 60, 7, QStringLiteral("321"));
        t.commit();
    }
    ASSERT_GT(id, 0) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Credit 7 becomes document C000007-01, padded to six digits; the receivable is worth 0
    // although the credit is 50.
    EXPECT_EQ(Valor(QStringLiteral("select DOCUMENTO || ' ' || HISTORICO || ' ' || cast(VLR_CTAREC as integer) from "
                                   "TB_CONTA_RECEBER")),
              QStringLiteral("C000007-01 Ref. crédito gerado da Devolução de nota 321 0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), QStringLiteral("1"));
    // The credit points back to the receivable created for it.
    EXPECT_EQ(Valor(QStringLiteral("select ID_CTAREC from TB_CRED_CLI where ID_CRED_CLI = 7")), QString::number(id));
}

} // namespace
