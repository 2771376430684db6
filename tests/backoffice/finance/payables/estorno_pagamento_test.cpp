// The reversal of a payment on the test database: every balance back where it was, the complements, the
// search's refusals and a second reversal of the same payment.

#include "pagamento_fixture.h"

#include "backoffice/finance/payables/estorno_pagamento.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/payables.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using backoffice::pagar::TContaAPagar;
using backoffice::pagar::TContaPaga;
using backoffice::pagar::TDadosEstornoPagamento;
using backoffice::pagar::TDadosPagamento;

// Runs payments against the test database and undoes them, comparing snapshots of the balances
// taken before the payment, after it and after the reversal. Most tests follow one path: conta
// creates a payable, dados and processa pay it, then estorna searches the document and reverses
// what it finds, or the test calls EstornaPagamento with data of its own. The connection and the
// message hook are shared through the fixture, so a test clears the hook just before the step
// whose messages it checks. Other tests stop at the search, the difference lookup or the refusal
// text, without reversing anything.
class EstornoPagamentoTest : public PagamentoTest
{
protected:
    // The payment's reversal as the form runs it after a search of the document.
    bool estorna(const QString &documento, const QString &destino, bool estornaDiferenca = true)
    {
        const std::vector<TContaPaga> contas =
            backoffice::pagar::ContasPagasDoDocumento(conexao(), documento);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function returning bool. The check for empty below is therefore what keeps front() off
        // an empty vector; with two matches the test is marked failed but the first one is still
        // reversed.
        EXPECT_EQ(contas.size(), 1u);
        if (contas.empty())
            return false;
        TDadosEstornoPagamento d;
        d.idContaPagar = contas.front().idContaPagar;
        d.documento = documento;
        d.destino = destino;
        // A destination in angle brackets is not a bank account: "<Dinheiro/Cheque>" gives 0,
        // while "Banco 1" gives account 1.
        d.idContaBancaria = destino.startsWith(QLatin1Char('<')) ? 0 : 1;
        // Looked up before the reversal and handed over with the data, so EstornaPagamento
        // receives the difference entry found for this payment.
        d.diferenca = backoffice::pagar::DiferencaDoPagamento(conexao(), contas.front());
        d.estornaDiferenca = estornaDiferenca;
        d.idFuncionario = 1;
        // Kept before the call, so it is filled whatever the result; the first test replays it to
        // ask for the same reversal again.
        ultimo = d;
        return backoffice::pagar::EstornaPagamento(conexao(), d);
    }

    TDadosEstornoPagamento ultimo; // the last reversal run by estorna
};

// After a payment and its reversal every chart account, bank balance and the supplier's credit are as
// before the payment, and the payable is open again.
TEST_F(EstornoPagamentoTest, PagamentoEEstornoDeixamTodosOsSaldosComoAntes)
{
    // One payment and where its reversal returns the money. The amounts are text with a decimal
    // comma. When total is not equal to pago, the payment has a difference: pago 100,00 with total
    // 95,00 is 5,00 short, and with 103,00 it is 3,00 over.
    struct Caso
    {
        const char *nome;
        QString forma;
        const char *valor, *pago, *desconto, *acrescimo, *total;
        QString destino;
    };
    // In the cases that settle the payable, pago is valor less desconto plus acrescimo: 250,00 -
    // 10,00 + 5,00 = 245,00. In the two partial ones it is lower, so 60,00 paid of 100,00 leaves a
    // complement of 40,00. Each destino has to suit its forma, or the money would return to
    // another place and the balances would not match.
    const Caso casos[] = {
        {"dinheiro", "<Dinheiro>", "100,00", "100,00", "0", "0", "100,00", "<Dinheiro/Cheque>"},
        {"dinheiro com desconto", "<Dinheiro>", "100,00", "90,00", "10,00", "0", "90,00",
         "<Dinheiro/Cheque>"},
        {"dinheiro com acréscimo", "<Dinheiro>", "100,00", "105,00", "0", "5,00", "105,00",
         "<Dinheiro/Cheque>"},
        {"dinheiro com diferença a menor", "<Dinheiro>", "100,00", "100,00", "0", "0", "95,00",
         "<Dinheiro/Cheque>"},
        {"dinheiro com diferença a maior", "<Dinheiro>", "100,00", "100,00", "0", "0", "103,00",
         "<Dinheiro/Cheque>"},
        {"banco", "Banco 1", "250,00", "250,00", "0", "0", "250,00", "Banco 1"},
        {"banco com desconto e acréscimo", "Banco 1", "250,00", "245,00", "10,00", "5,00", "245,00",
         "Banco 1"},
        {"banco com diferença a menor", "Banco 1", "250,00", "250,00", "0", "0", "240,00", "Banco 1"},
        {"banco com diferença a maior", "Banco 1", "250,00", "250,00", "0", "0", "260,00", "Banco 1"},
        {"crédito do fornecedor", "<Adiantamento>", "100,00", "100,00", "0", "0", "100,00",
         "<Adiantamento Fornecedores>"},
        {"crédito com desconto e acréscimo", "<Adiantamento>", "100,00", "92,00", "10,00", "2,00", "92,00",
         "<Adiantamento Fornecedores>"},
        {"crédito parcial com complemento", "<Adiantamento>", "100,00", "60,00", "0", "0", "60,00",
         "<Adiantamento Fornecedores>"},
        {"crédito com diferença", "<Adiantamento>", "100,00", "100,00", "0", "0", "97,00",
         "<Adiantamento Fornecedores>"},
        {"dinheiro parcial com complemento", "<Dinheiro>", "100,00", "70,00", "0", "0", "70,00",
         "<Dinheiro/Cheque>"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Every case needs a fresh start: the checks below look for payable 1, document D1-01 and
        // exact row counts, which rows from the previous case would upset.
        reinicia();
        credito(1, "500,00");
        // Earlier history on every account, so that the balances are not all zero: opening balances,
        // the ledger balanced by their counterpart on the opening account.
        exec(QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) "
                            "select gen_id(GEN_TB_MOVDIARIO_ID, 1), ID_CTAPLA, 'D', 1000, current_date from "
                            "TB_PLANO_CONTAS"));
        // Has to follow the insert above, because the sum is taken over the rows already in the
        // table: ten accounts at 1000 with no other rows would give a single credit of 10000 on
        // account 9.
        exec(
            QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, DT_MOVTO) "
                           "select gen_id(GEN_TB_MOVDIARIO_ID, 1), 9, 'C', sum(VLR_MOVTO), current_date from "
                           "TB_MOVDIARIO"));
        const TContaAPagar c = conta(1, caso.valor, caso.pago, caso.desconto, caso.acrescimo);
        TDadosPagamento d = dados(caso.forma, caso.total, {c});
        // Given in every case, though only five of them have a total different from pago.
        d.idContaDiferenca = 5;
        // Taken after the credit and the opening balances are in place, so that the payment and
        // its reversal are all that lies between the snapshots.
        const auto antes = saldos();
        ASSERT_TRUE(processa(d));
        // Proves that the payment moved something; without it, a payment that wrote nothing would
        // pass the comparison after the reversal.
        ASSERT_NE(diferencas(antes, saldos()), QStringList());
        hook->clear();
        ASSERT_TRUE(estorna(c.documento, caso.destino));
        EXPECT_EQ(diferencas(antes, saldos()), QStringList());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
        // The payable is still listed by the view, and a null paid value is what shows it as open.
        EXPECT_EQ(linhas(QStringLiteral("select VLR_PAGTO from V_CONTAS_PAGAR where ID_CTAPAG = 1")),
                  QStringList{QStringLiteral("<null>")});
        // A partial payment adds a second payable for the remainder, so a count of one also proves
        // that the reversal deleted the complement.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 1);
        // Only the start of the description is compared, since the amount after "R$ " changes with
        // the case.
        EXPECT_EQ(
            contagem(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 and "
                                    "DESCRICAO starting with 'Conta pagar estornada: D1-01 - R$ '")),
            1);

        // reversed once: the same reversal again finds no payment, says so and moves nothing
        const int movimentos = ultimoMovimento();
        hook->clear();
        // Called directly with the saved data: estorna would search first, find no paid document
        // and fail its own check before reaching the reversal.
        EXPECT_FALSE(backoffice::pagar::EstornaPagamento(conexao(), ultimo));
        EXPECT_FALSE(mensagens().isEmpty());
        // The last ledger id stands still only if no new entry was written, which is stricter than
        // equal balances: two entries cancelling each other would be caught here.
        EXPECT_EQ(ultimoMovimento(), movimentos);
        EXPECT_EQ(diferencas(antes, saldos()), QStringList());
    }
}

// The supplier's credit, paid as an advance from the cash, spent on a payable: the payment takes it off
// the payables account that holds it (nothing else in the books moves), and both roads that undo the
// payment (the reversal window, the purchase's cancellation through EstornaPagamentosContaPagar) give it
// back to the supplier and to that account, every other balance where it was.
TEST_F(EstornoPagamentoTest, OCreditoDoFornecedorGastoVoltaPorQualquerEstorno)
{
    // Each road gets its own advance and payment, starting from a reset database.
    for (const bool pelaCompra : {false, true}) {
        SCOPED_TRACE(pelaCompra ? "cancelamento da compra" : "janela de estorno");
        reinicia();
        shared::AdiantamentoFornecedor adiantamento;
        adiantamento.idFornecedor = 1;
        adiantamento.fornecedor = QStringLiteral("Fornecedor 1");
        adiantamento.valor = test::reais("100,00");
        adiantamento.obs = QStringLiteral("Adiantamento do pedido 12");
        ASSERT_GT(shared::GravaAdiantamentoFornecedor(conexao(), adiantamento), 0);
        const TContaAPagar c = conta(2, "100,00", "100,00");
        hook->clear();

        const SaldosContas antes = FotografaSaldos(conexao());
        TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "100,00", {c});
        ASSERT_TRUE(processa(d));
        const SaldosContas pago = FotografaSaldos(conexao());
        // Compares the chart accounts alone; the supplier's credit and the payables are checked
        // separately below, as those do move.
        EXPECT_EQ(DiferencasPlanos(antes, pago), (std::map<int, platform::Currency>{}))
            << TextoDiferencas(antes, pago);
        // The advance of 100,00 less the 100,00 spent leaves zero. The supplier must still be in
        // the snapshot, because at() throws on a missing key.
        EXPECT_EQ(pago.fornecedores.at(1), platform::Currency());
        // A missing key counts as zero, so an account owing 100,00 before may either show 0,00 or
        // be absent from the second snapshot.
        EXPECT_EQ(pago.pagar.count(1) ? pago.pagar.at(1) : platform::Currency(),
                  antes.pagar.at(1) - test::reais("100,00"));

        // EstornaPagamentosContaPagar works inside the caller's transaction, so the test commits
        // it before taking the next snapshot; EstornaPagamento is given the connection instead.
        // The 2 is the payable created above.
        if (pelaCompra) {
            platform::db::Transaction t(conexao());
            ASSERT_TRUE(shared::EstornaPagamentosContaPagar(t, 0, 2, false));
            t.commit();
        } else {
            ASSERT_TRUE(estorna(c.documento, QStringLiteral("<Adiantamento Fornecedores>")));
        }
        // Not const, because the cancellation road needs the 100,00 no longer owed added back
        // before the two snapshots can be compared as a whole.
        SaldosContas depois = FotografaSaldos(conexao());
        // the cancellation closes the payable (settled "C"): it is no longer owed
        if (pelaCompra)
            depois.pagar[1] += test::reais("100,00");
        EXPECT_EQ(TextoDiferencas(antes, depois), "");
    }
}

// Looks at the rows themselves rather than the balances: money paid in cash returns as one debit
// on account 1, and no supplier credit row appears.
TEST_F(EstornoPagamentoTest, ODinheiroVoltaAoCaixaSemCreditoDoFornecedor)
{
    const TContaAPagar c = conta(1, "100,00", "100,00");
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "100,00", {c});
    ASSERT_TRUE(processa(d));
    // Marks the end of the payment's entries, so the query below reads only what the reversal
    // wrote.
    const int depois = ultimoMovimento();
    ASSERT_TRUE(estorna(c.documento, QStringLiteral("<Dinheiro/Cheque>")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CRED_FORNEC")), 0);
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where "
                              "ID_MOVTO > %1 and ID_CTAPLA = 1")
                   .arg(depois)),
        QStringList{QStringLiteral("1 | D | 100,00 | Estorno pagamento D1-01")});
}

// The data is filled by hand and used twice, as when two users hold the same payment open and both
// reverse it. The second call must report the missing settlement and leave the ledger alone.
TEST_F(EstornoPagamentoTest, UmSegundoEstornoNaoEncontraABaixaENaoGravaNada)
{
    const TContaAPagar c = conta(1, "100,00", "100,00");
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "100,00", {c});
    ASSERT_TRUE(processa(d));
    TDadosEstornoPagamento e;
    e.idContaPagar = 1;
    e.documento = c.documento;
    e.destino = QStringLiteral("<Dinheiro/Cheque>");
    ASSERT_TRUE(backoffice::pagar::EstornaPagamento(conexao(), e));
    const int movimentos = ultimoMovimento();
    hook->clear();
    EXPECT_FALSE(backoffice::pagar::EstornaPagamento(conexao(), e));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Não foi possível gravar os dados.\r\nNão encontramos o "
                                         "registro de baixa.\r\nOutro usuário já pode ter "
                                         "realizado o estorno.")});
    EXPECT_EQ(ultimoMovimento(), movimentos);
}

// Three payables end up sharing one document: 1 is paid, 2 has its settlement cancelled and 3 was
// never paid. Only 1 may be found.
TEST_F(EstornoPagamentoTest, APesquisaAchaSoAsContasPagasENaoCanceladas)
{
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "200,00",
                              {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00")});
    ASSERT_TRUE(processa(d));
    // Created after the payment has run, so it stays open.
    conta(3, "100,00", "0");
    // Has no where clause on purpose: all three payables take the same document, leaving their
    // state as the only thing that tells them apart.
    exec(QStringLiteral("update TB_CONTA_PAGAR set DOCUMENTO = 'X-01'"));
    exec(QStringLiteral("update TB_CTAPAG_BAIXA set TIP_PAGTO = 'C' where ID_CTAPAG = 2"));
    const auto contas = backoffice::pagar::ContasPagasDoDocumento(conexao(), QStringLiteral("X-01"));
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas.front().idContaPagar, 1);
    EXPECT_EQ(contas.front().idContaPlano, 1);
    // "X-0" is the beginning of "X-01", so an empty result shows that the document is matched
    // whole and not by prefix.
    EXPECT_TRUE(backoffice::pagar::ContasPagasDoDocumento(conexao(), QStringLiteral("X-0")).empty());
}

// Two payables of 100,00 settled with 190,00 leave one difference of 10,00 that belongs to both.
// It cannot be tied to a single settlement, so the lookup returns movement 0 and a warning in
// place of an entry to reverse.
TEST_F(EstornoPagamentoTest, UmaDiferencaDeVariasBaixasSoAvisa)
{
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "190,00",
                              {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00")});
    d.idContaDiferenca = 5;
    ASSERT_TRUE(processa(d));
    const auto contas = backoffice::pagar::ContasPagasDoDocumento(conexao(), QStringLiteral("D1-01"));
    ASSERT_EQ(contas.size(), 1u);
    const auto dif = backoffice::pagar::DiferencaDoPagamento(conexao(), contas.front());
    EXPECT_EQ(dif.idMovimento, 0);
    EXPECT_EQ(dif.aviso,
              QStringLiteral("Encontrado no movimento diário um vínculo no valor de 10,00 referente a "
                             "uma conta de diferença. Verifique."));
}

TEST_F(EstornoPagamentoTest, ComplementosPagosRecusamOEstornoEOsAbertosSaoExcluidos)
{
    credito(1, "500,00");
    const TContaAPagar c = conta(1, "100,00", "60,00");
    TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "60,00", {c});
    backoffice::pagar::TResultadoPagamento res;
    ASSERT_TRUE(processa(d, &res));
    ASSERT_GT(res.idComplemento, 0);
    // The complement paid as well: the parent may not be reversed before it.
    TContaAPagar compl2 = c;
    // The complement is built from a copy of its parent, with the id returned by the payment and
    // the remaining 100,00 - 60,00 = 40,00. The copied document is also why the search below finds
    // both.
    compl2.idContaPagar = res.idComplemento;
    compl2.valor = test::reais("40,00");
    compl2.pago = test::reais("40,00");
    TDadosPagamento d2 = dados(QStringLiteral("<Dinheiro>"), "40,00", {compl2});
    ASSERT_TRUE(processa(d2));
    const auto contas = backoffice::pagar::ContasPagasDoDocumento(conexao(), c.documento);
    ASSERT_EQ(contas.size(), 2u);
    // The checks rely on the order of the search: the parent comes first and is refused, the
    // complement second and may be reversed.
    EXPECT_EQ(
        backoffice::pagar::RecusaEstornoPagamento(conexao(), contas[0]),
        QStringLiteral("Existem complementos pagos desta conta. Os mesmos devem ser estornados antes."));
    // An empty string means there is no refusal.
    EXPECT_EQ(backoffice::pagar::RecusaEstornoPagamento(conexao(), contas[1]), QString());
}

// A complement's links that cannot be deleted roll the whole reversal back: the payment, its complement and
// every balance stay as they were.
TEST_F(EstornoPagamentoTest, UmaFalhaAoApagarOsVinculosDoComplementoDesfazTudo)
{
    // Paying 70,00 of 100,00 creates a complement of 30,00, which gives the reversal links to
    // delete.
    const TContaAPagar c = conta(1, "100,00", "70,00");
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "70,00", {c});
    ASSERT_TRUE(processa(d));
    const auto pago = saldos();
    hook->clear();
    // The exception is not dropped at the end, so on a database where this test has already run
    // the create fails and the error is ignored.
    try {
        conexao().executeImmediate(QStringLiteral("create exception EX_TESTE_FALHA 'falha de teste'"));
    } catch (const platform::db::DbError &) {
        // already there
    }
    // Makes any delete from TB_CTAPAG_MOVTO fail. The "or alter" also replaces a trigger left
    // behind by an interrupted run.
    conexao().executeImmediate(
        QStringLiteral("create or alter trigger TRG_TESTE_APAGA for TB_CTAPAG_MOVTO before "
                       "delete as begin exception EX_TESTE_FALHA; end"));
    // The result is only stored here and checked after the trigger is dropped; an ASSERT at this
    // point could leave the test with the trigger in place and break later deletes.
    const bool estornou = estorna(c.documento, QStringLiteral("<Dinheiro/Cheque>"));
    conexao().executeImmediate(QStringLiteral("drop trigger TRG_TESTE_APAGA"));
    EXPECT_FALSE(estornou);
    // Guards front() and back() below: the table's own error must come first and the general
    // failure last.
    ASSERT_GE(mensagens().size(), 2);
    EXPECT_EQ(mensagens().front(), QStringLiteral("Erro na gravação da tabela TB_CTAPAG_MOVTO."));
    EXPECT_TRUE(mensagens().back().startsWith(QStringLiteral("Não foi possível gravar os dados.\r\n")));
    EXPECT_EQ(diferencas(pago, saldos()), QStringList());
    // Payable 1 and its complement must both still exist, the opposite of the count of one after a
    // successful reversal.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 2);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 1")), 1);
}

// No payment is made: the refusal is asked for a TContaPaga filled by hand, whose purchase points
// to payment terms with ENTRADA 'S' and no instalments.
TEST_F(EstornoPagamentoTest, UmaParcelaDeCompraAVistaNaoEEstornada)
{
    exec(QStringLiteral(
        "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ENTRADA, N_PARCELAS) values (9001, "
        "'A VISTA', 'S', 0)"));
    exec(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (90, 'X')"));
    // Goes in after the terms and the supplier because it refers to both.
    exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, ID_PARCELA) values (9001, 90, 9001)"));
    // This local hides the fixture's conta, so the helper cannot be called by that name from here
    // on.
    TContaPaga conta;
    conta.idContaPagar = 1;
    conta.documento = QStringLiteral("NF1-01");
    conta.idNFCompra = 9001;
    // EXPECT lets the test continue after a mismatch, so the rows inserted above are still
    // deleted.
    EXPECT_EQ(backoffice::pagar::RecusaEstornoPagamento(conexao(), conta),
              QStringLiteral("Não é permitido estornar um lançamento à vista."));
    // Deleted in the reverse order of the inserts, the purchase before the supplier and the terms
    // it refers to.
    exec(QStringLiteral("delete from TB_NFCOMPRA where ID_NFCOMPRA = 9001"));
    exec(QStringLiteral("delete from TB_FORNECEDOR where ID_FORNEC = 90"));
    exec(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA = 9001"));
}

} // namespace
} // namespace tavil::test
