// Two stations spending one customer's store credit at once through the receiving's posting: the credit is
// read under the lock of the customer's row where it is spent, so the second station reads what the first
// one left and is refused; the credit never goes below zero.
#include "estorno_recebimento_pares_fixture.h"

#include <future>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"

namespace tavil::test {
namespace {

class CreditoClienteConcorrencia : public ParesRecebimentoForms
{
protected:
    // The document listed as the receiving window lists it, to be paid in full with the customer's credit
    // `credito` (what the window read when the customer's row was shown).
    static contas::TDadosProcessar comCredito(contas::TListaRecebimento &lista, const char *documento,
                                              Currency credito)
    {
        lista.Limpa();
        contas::TContextoRecebimento contexto;
        contexto.conexao = &conexao();
        EXPECT_EQ(contas::IncluiDocumentoRecebimento(lista, contexto, QString::fromUtf8(documento), QString(),
                                                     reais("100"), false, Currency(), QString()),
                  contas::TInclusao::Incluida);
        contas::TDadosProcessar dados;
        dados.lista = &lista;
        dados.total = reais("100");
        dados.formaPagamento = QStringLiteral("<Adiantamento Cliente>");
        dados.codigoFormaPagamento = QStringLiteral("998");
        dados.creditoCliente = credito;
        dados.idFuncionario = 1;
        return dados;
    }
};

// Customer 123 has 100,00 of store credit and two receivables of 100,00. Station A receives E-1 with the
// credit while station B receives E-2 with it, B having read the credit (100,00) before A's receipt: A
// commits either before B presses, or while B waits on the customer's row. B is refused with the credit A
// left, shown once its transaction is rolled back, and writes nothing; only A's receipt moved the books.
TEST_F(CreditoClienteConcorrencia, DuasEstacoesGastandoOMesmoCreditoDoCliente)
{
    for (const bool enquantoBEspera : {false, true}) {
        SCOPED_TRACE(enquantoBEspera ? "enquanto B espera" : "antes");
        limpa();
        ASSERT_GT(adiantamento("100"), 0);
        receber("E-1", "100");
        receber("E-2", "100");
        const Currency lido = contas::CarregaCreditoCliente(conexao(), 123);
        ASSERT_EQ(lido, reais("100"));
        const SaldosContas antes = agora();

        auto &tdb = TestDatabase::instance();
        auto estacaoA = tdb.connect();
        auto estacaoB = tdb.connect();
        contas::TListaRecebimento listaA, listaB;
        contas::TDadosProcessar dadosA = comCredito(listaA, "E-1", lido);
        contas::TDadosProcessar dadosB = comCredito(listaB, "E-2", lido);
        const auto processaB = [&] {
            contas::TResultadoRecebimento r;
            return contas::ProcessaRecebimento(*estacaoB, dadosB, contas::RespostasInstaladas(), r);
        };
        std::future<bool> b;
        bool esperou = true;
        if (enquantoBEspera)
            dadosA.naMesmaTransacao = [&](platform::db::Transaction &, const contas::TDadosProcessar &) {
                b = std::async(std::launch::async, processaB);
                esperou = tdb.waitForRunningStatement(QStringLiteral("TB_CLIENTE"), 1, 20);
                return QString(); // A commits, so that B never waits for ever
            };
        hook->clear();
        contas::TResultadoRecebimento ra;
        ASSERT_TRUE(contas::ProcessaRecebimento(*estacaoA, dadosA, contas::RespostasInstaladas(), ra))
            << hook->texts().join("|").toStdString();
        if (!enquantoBEspera)
            b = std::async(std::launch::async, processaB);
        EXPECT_FALSE(b.get());
        EXPECT_TRUE(esperou);

        const QString recusa = QStringLiteral(
            "O crédito do cliente na loja é menor que o indicado para o pagamento.\rCrédito na loja: 0,00");
        // A's notice and B's refusal come from two threads: B's messages in their order, A's anywhere
        QStringList textos = hook->texts();
        EXPECT_EQ(textos.removeAll(QStringLiteral("Dados gravados com sucesso.")), 1);
        EXPECT_EQ(textos, (QStringList{recusa, QStringLiteral("Não foi possível gravar os dados.")}));
        EXPECT_EQ(hook->writeTransactionsAt(recusa), 0);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_CONTA_RECEBER R on "
                                        "R.ID_CTAREC = B.ID_CTAREC where R.DOCUMENTO = 'E-2'")),
                  0);
        EXPECT_EQ(listaB.TotalItens(), 1);
        // the credit ledger holds the advance and A's debit only
        EXPECT_EQ(linhas(QStringLiteral("select sum(VLR_CREDITO - VLR_DEBITO), count(*) from TB_CRED_CLI "
                                        "where ID_CLIENTE = 123")),
                  QStringList{QStringLiteral("0 2")});
        SaldosContas esperado = antes;
        esperado.clientes[123] = Currency();
        esperado.receber[123] -= reais("100");
        EXPECT_EQ(TextoDiferencas(esperado, agora()), "");
    }
}

// Customer 123's advance of 100,00 spent by station A on E-1 while station B reverses the advance: B reads
// the balance under the lock of the customer's row, the same read the spend makes, so it waits while A holds
// the row and, once A committed, is refused with its warning after its rollback and writes nothing; the
// credit never goes below zero and only A's receipt moved the books.
TEST_F(CreditoClienteConcorrencia, UmaEstacaoGastaOAdiantamentoEnquantoOutraOEstorna)
{
    limpa();
    const int credito = adiantamento("100");
    ASSERT_GT(credito, 0);
    receber("E-1", "100");
    const SaldosContas antes = agora();

    auto &tdb = TestDatabase::instance();
    auto estacaoA = tdb.connect();
    auto estacaoB = tdb.connect();
    contas::TListaRecebimento listaA;
    contas::TDadosProcessar dadosA = comCredito(listaA, "E-1", reais("100"));
    std::future<bool> b;
    bool esperou = false;
    dadosA.naMesmaTransacao = [&](platform::db::Transaction &, const contas::TDadosProcessar &) {
        b = std::async(std::launch::async, [&] {
            return shared::EstornaCreditoCliente(*estacaoB, credito, [] { return true; });
        });
        esperou = tdb.waitForRunningStatement(QStringLiteral("TB_CLIENTE"), 1, 20);
        return QString(); // A commits, so that B never waits for ever
    };
    hook->clear();
    hook->answers = {platform::AnswerYes};
    contas::TResultadoRecebimento ra;
    ASSERT_TRUE(contas::ProcessaRecebimento(*estacaoA, dadosA, contas::RespostasInstaladas(), ra))
        << hook->texts().join("|").toStdString();
    EXPECT_FALSE(b.get());
    EXPECT_TRUE(esperou);

    const QString recusa = QStringLiteral("O valor a ser estornado é maior do que o saldo disponível!");
    QStringList textos = hook->texts();
    EXPECT_EQ(textos.removeAll(QStringLiteral("Dados gravados com sucesso.")), 1);
    EXPECT_EQ(textos.filter(QStringLiteral("Tem certeza")).size(), 1);
    EXPECT_EQ(textos.last(), recusa);
    EXPECT_EQ(hook->writeTransactionsAt(recusa), 0);
    // the credit ledger holds the advance and A's debit only
    EXPECT_EQ(linhas(QStringLiteral("select sum(VLR_CREDITO - VLR_DEBITO), count(*) from TB_CRED_CLI where "
                                    "ID_CLIENTE = 123")),
              QStringList{QStringLiteral("0 2")});
    SaldosContas esperado = antes;
    esperado.clientes[123] = Currency();
    esperado.receber[123] -= reais("100");
    EXPECT_EQ(TextoDiferencas(esperado, agora()), "");
}

} // namespace
} // namespace tavil::test
