// Payments and their reversals walked as a store's accountant does, several payables at once or one after
// the other: every balance (the ledger by account, the banks, the open payables, the supplier's credit)
// after each reversal is what the payments still standing account for, and after the last one what it
// was before the first payment.

#include "pagamento_fixture.h"

#include "backoffice/finance/payables/estorno_pagamento.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/devolucao_fornecedor_contas.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using backoffice::pagar::TContaAPagar;
using backoffice::pagar::TContaPaga;
using backoffice::pagar::TDadosEstornoPagamento;
using backoffice::pagar::TDadosPagamento;

class ParesPagamentoTest : public PagamentoTest
{
protected:
    // The reversal of the payable's payment as the window runs it once the document was searched and the
    // payable chosen: to the cash, the supplier's credit or bank account 1.
    bool estorna(int idContaPagar, const QString &documento, const QString &destino)
    {
        const std::vector<TContaPaga> contas =
            backoffice::pagar::ContasPagasDoDocumento(conexao(), documento);
        for (const TContaPaga &conta : contas) {
            if (conta.idContaPagar != idContaPagar)
                continue;
            EXPECT_EQ(backoffice::pagar::RecusaEstornoPagamento(conexao(), conta), QString());
            TDadosEstornoPagamento d;
            d.idContaPagar = idContaPagar;
            d.documento = documento;
            d.destino = destino;
            d.idContaBancaria = destino.startsWith(QLatin1Char('<')) ? 0 : 1;
            d.diferenca = backoffice::pagar::DiferencaDoPagamento(conexao(), conta);
            d.estornaDiferenca = true;
            d.idFuncionario = 1;
            return backoffice::pagar::EstornaPagamento(conexao(), d);
        }
        ADD_FAILURE() << "payable " << idContaPagar << " not among the paid ones of "
                      << documento.toStdString();
        return false;
    }

    // The purchase's cancellation as CancelaNotaFiscal runs it on the purchase's payables (`idNFCompra`) or
    // on one payable.
    void cancelaCompra(int idNFCompra, int idContaPagar)
    {
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(shared::EstornaPagamentosContaPagar(t, idNFCompra, idContaPagar, false))
            << mensagens().join("|").toStdString();
        t.commit();
    }

    // The balance lines that moved from the snapshot, for comparing two walks that should end alike.
    // The snapshot now, its stored bank balances checked against their rows, without the real balances
    // (SemSaldoReal: a reversal's uncleared credit shows there only once the bank clears it).
    static SaldosContas semReal(const SaldosContas &s)
    {
        EXPECT_TRUE(s.bancosConferem()) << s.divergencias().join("\n").toStdString();
        return SemSaldoReal(s);
    }
    static SaldosContas agora() { return semReal(FotografaSaldos(conexao())); }

    // Every balance line that moved from the snapshot, for comparing two walks that should end alike.
    static QStringList moveu(const SaldosContas &antes) { return DiferencasSaldos(semReal(antes), agora()); }
};

// Two payables paid in one list, then one of them reversed: the books are those of a list that paid only the
// other one; the second reversal brings back the snapshot before the payment. The lists: the supplier's
// credit spent on both (the credit given back is the reversed payable's share), the bank with separate
// payments and a discount on one and an addition on the other, and the cash.
TEST_F(ParesPagamentoTest, TwoPayablesPaidTogetherAndReversedOneByOneLeaveTheBooksOfWhatStillStands)
{
    struct Caso
    {
        const char *nome;
        QString forma, destino;
        bool separadas;
        const char *pago1, *desconto1, *acrescimo1, *pago2, *desconto2, *acrescimo2, *total;
    };
    const Caso casos[] = {
        {"crédito do fornecedor", QStringLiteral("<Adiantamento>"),
         QStringLiteral("<Adiantamento Fornecedores>"), false, "100,00", "0", "0", "150,00", "0", "0",
         "250,00"},
        {"banco, pagamentos separados", QStringLiteral("Banco 1"), QStringLiteral("Banco 1"), true, "95,00",
         "5,00", "0", "160,00", "0", "10,00", "255,00"},
        {"dinheiro", QStringLiteral("<Dinheiro>"), QStringLiteral("<Dinheiro/Cheque>"), false, "100,00", "0",
         "0", "150,00", "0", "0", "250,00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // what a list paying only the second payable moves
        QStringList soASegunda;
        for (const bool ambas : {false, true}) {
            reinicia();
            parametro(QStringLiteral("PAGAR_CONTAS_SEPARADAS"), QLatin1String(caso.separadas ? "S" : "N"));
            ASSERT_GT(advance(0, "400,00"), 0) << mensagens().join("|").toStdString();
            const TContaAPagar c1 = conta(1, "100,00", caso.pago1, caso.desconto1, caso.acrescimo1);
            const TContaAPagar c2 = conta(2, "150,00", caso.pago2, caso.desconto2, caso.acrescimo2);
            hook->clear();
            const SaldosContas antes = FotografaSaldos(conexao());
            if (!ambas) {
                TDadosPagamento d = dados(caso.forma, "0", {c2});
                d.total = c2.pago;
                ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
                soASegunda = moveu(antes);
                ASSERT_FALSE(soASegunda.isEmpty());
                continue;
            }
            TDadosPagamento d = dados(caso.forma, caso.total, {c1, c2});
            d.idContaDiferenca = 5;
            ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();

            hook->clear();
            ASSERT_TRUE(estorna(1, c1.documento, caso.destino)) << mensagens().join("|").toStdString();
            EXPECT_EQ(moveu(antes), soASegunda);
            hook->clear();
            ASSERT_TRUE(estorna(2, c2.documento, caso.destino)) << mensagens().join("|").toStdString();
            EXPECT_EQ(TextoDiferencas(semReal(antes), agora()), "");
            EXPECT_EQ(
                linhas(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG in (1, 2)")),
                QStringList{QStringLiteral("0")});
        }
    }
}

// A payment reversed to another exit than the one the money left by (a bank payment given back into the
// cash, a cash payment given back into the bank): the payable is open again, the account the money left
// still lacks it, the chosen exit holds it, the bank movements agree with their accounts, and nothing else
// moved.
TEST_F(ParesPagamentoTest, APaymentReversedToAnotherExitMovesTheMoneyBetweenTheTwo)
{
    struct Caso
    {
        const char *nome;
        QString forma, destino;
        int saiu, voltou;             // the chart entries the money left by and came back into
        const char *banco;            // how much bank account 1's movements moved
        const char *total = "100,00"; // what was paid: a difference entry on 5 when it is not 100,00
    };
    const Caso casos[] = {
        {"pago pelo banco, devolvido no caixa", QStringLiteral("Banco 1"),
         QStringLiteral("<Dinheiro/Cheque>"), 6, 1, "-100,00"},
        {"pago pelo caixa, devolvido no banco", QStringLiteral("<Dinheiro>"), QStringLiteral("Banco 1"), 1, 6,
         "100,00"},
        // the difference's money follows the rest: undone where it left, then passed on to the exit
        {"pago pelo banco com diferença a mais, devolvido no caixa", QStringLiteral("Banco 1"),
         QStringLiteral("<Dinheiro/Cheque>"), 6, 1, "-104,00", "104,00"},
        {"pago pelo caixa com diferença a menos, devolvido no banco", QStringLiteral("<Dinheiro>"),
         QStringLiteral("Banco 1"), 1, 6, "97,00", "97,00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        reinicia();
        const TContaAPagar c = conta(1, "100,00", "100,00");
        const SaldosContas antes = FotografaSaldos(conexao());
        TDadosPagamento d = dados(caso.forma, caso.total, {c});
        d.idContaDiferenca = 5;
        ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
        if (d.total != c.pago)
            ASSERT_EQ(
                linhas(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_MOVDIARIO_DIF is not "
                                      "null")),
                QStringList{QStringLiteral("1")});
        hook->clear();
        ASSERT_TRUE(estorna(1, c.documento, caso.destino)) << mensagens().join("|").toStdString();
        const SaldosContas depois = FotografaSaldos(conexao());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join("\n").toStdString();
        const platform::Currency valor = test::reais(caso.total);
        const std::map<int, platform::Currency> planos{{caso.saiu, platform::Currency() - valor},
                                                       {caso.voltou, valor}};
        EXPECT_EQ(DiferencasPlanos(antes, depois), planos);
        EXPECT_EQ(depois.pagar, antes.pagar);
        EXPECT_EQ(depois.fornecedores, antes.fornecedores);
        EXPECT_EQ(depois.bancos.at(1).soma - antes.bancos.at(1).soma, test::reais(caso.banco));
        // the exit never paid the money out: it only takes it in from the account that did, by transfers
        EXPECT_EQ(
            linhas(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = %1 and HISTORICO "
                                  "not starting with 'Transf. '")
                       .arg(caso.voltou)),
            QStringList{QStringLiteral("0")});
    }
}

// A payable paid in part from the cash (the rest left as a complement), the complement paid from the bank;
// the complement's payment reversed first gives back the books of the part payment with its complement
// open, then the first payment's reversal those before it, the complement gone.
TEST_F(ParesPagamentoTest, APartPaymentAndItsComplementPaidFromTheBankAreReversedInTurn)
{
    const TContaAPagar c = conta(1, "100,00", "60,00");
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "60,00", {c});
    ASSERT_TRUE(processa(d));
    const int idComplemento =
        contagem(QStringLiteral("select max(ID_CTAPAG) from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM = 1"));
    ASSERT_GT(idComplemento, 0);
    const SaldosContas parcial = FotografaSaldos(conexao());

    TContaAPagar complemento = c;
    complemento.idContaPagar = idComplemento;
    complemento.valor = test::reais("40,00");
    complemento.pago = test::reais("43,00");
    complemento.acrescimo = test::reais("3,00");
    TDadosPagamento d2 = dados(QStringLiteral("Banco 1"), "43,00", {complemento});
    ASSERT_TRUE(processa(d2)) << mensagens().join("|").toStdString();
    hook->clear();

    ASSERT_TRUE(estorna(idComplemento, c.documento, QStringLiteral("Banco 1")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(parcial), agora()), "");
    hook->clear();
    ASSERT_TRUE(estorna(1, c.documento, QStringLiteral("<Dinheiro/Cheque>")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(antes), agora()), "");
    EXPECT_EQ(
        linhas(QStringLiteral("select count(*) from TB_CONTA_PAGAR where ID_CTAPAG = %1").arg(idComplemento)),
        QStringList{QStringLiteral("0")});
}

// The supplier's advance paid from the bank, spent on a payable, the payment reversed and then the advance
// reversed: the bank, the ledger and the supplier's credit are back where they were before the advance.
TEST_F(ParesPagamentoTest, AnAdvanceFromTheBankSpentThenThePaymentAndTheAdvanceReversed)
{
    const TContaAPagar c = conta(1, "100,00", "100,00");
    const SaldosContas antes = FotografaSaldos(conexao());
    const int credito = advance(1, "100,00");
    ASSERT_GT(credito, 0) << mensagens().join("|").toStdString();
    const SaldosContas adiantado = FotografaSaldos(conexao());
    ASSERT_EQ(adiantado.fornecedores.at(1), test::reais("100,00"));
    TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "100,00", {c});
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    hook->clear();
    // while the credit is spent the advance cannot be reversed
    const SaldosContas gasto = FotografaSaldos(conexao());
    hook->answers = {platform::AnswerYes};
    EXPECT_FALSE(shared::EstornaCreditoFornecedor(conexao(), credito, [] { return true; }));
    EXPECT_EQ(TextoDiferencas(gasto, FotografaSaldos(conexao())), "");

    hook->clear();
    ASSERT_TRUE(estorna(1, c.documento, QStringLiteral("<Adiantamento Fornecedores>")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(adiantado), agora()), "");
    hook->clear();
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(shared::EstornaCreditoFornecedor(conexao(), credito, [] { return true; }))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(antes), agora()), "");
}

// A payable paid, then its purchase cancelled: the cancellation's undo of the payment (the routine every
// road that undoes a payment calls) puts the money back where it left, with the discount and the addition,
// and closes the payable; every other balance is where it was before the payment.
TEST_F(ParesPagamentoTest, APurchaseCancelledAfterItsPayableWasPaidGivesTheMoneyBackWhereItLeft)
{
    struct Caso
    {
        const char *nome;
        QString forma;
        const char *pago, *desconto, *acrescimo, *total;
    };
    const Caso casos[] = {
        {"banco", QStringLiteral("Banco 1"), "100,00", "0", "0", "100,00"},
        {"banco com desconto e acréscimo", QStringLiteral("Banco 1"), "97,00", "5,00", "2,00", "97,00"},
        {"dinheiro com acréscimo", QStringLiteral("<Dinheiro>"), "104,00", "0", "4,00", "104,00"},
        {"banco com diferença", QStringLiteral("Banco 1"), "100,00", "0", "0", "98,00"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        reinicia();
        const TContaAPagar c = conta(1, "100,00", caso.pago, caso.desconto, caso.acrescimo);
        hook->clear();
        const SaldosContas antes = FotografaSaldos(conexao());
        TDadosPagamento d = dados(caso.forma, caso.total, {c});
        d.idContaDiferenca = 5;
        ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
        ASSERT_NE(TextoDiferencas(semReal(antes), agora()), "");
        {
            platform::db::Transaction t(conexao());
            ASSERT_TRUE(shared::EstornaPagamentosContaPagar(t, 0, 1, false))
                << mensagens().join("|").toStdString();
            t.commit();
        }
        SaldosContas depois = FotografaSaldos(conexao());
        // the cancellation closes the payable (settled "C"): it is no longer owed
        depois.pagar[1] += test::reais("100,00");
        EXPECT_EQ(TextoDiferencas(semReal(antes), semReal(depois)), "");
    }
}

// A purchase's payable paid in cash, the purchase returned whole (its payment becomes the supplier's credit),
// that credit spent in part payment of the supplier's other payable, then the return cancelled. While the
// credit is spent the cancellation is refused (taking it back would leave the supplier's credit below zero
// with the other payable paid by it) and writes nothing. Once that payment is reversed (the credit back
// whole), the cancellation goes through: the purchase stands again, paid by the cash that left, and the
// credit the return gave is taken back. The ledger is that after the cash payment (the purchase posted back
// as the return took it off), the first payable stays paid, the other one is owed again, and the payables
// account still holds what is owed less the supplier's credit.
TEST_F(ParesPagamentoTest, AReturnsCreditSpentOnAnotherPayableThenTheReturnCancelled)
{
    parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("8"));
    const TContaAPagar c1 = conta(1, "100,00", "100,00");
    const TContaAPagar c2 = conta(2, "150,00", "100,00");
    exec(QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (5, 1, '1')"));
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "100,00", {c1});
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    const SaldosContas pago = agora();
    // the return's save: the purchase's payables cancelled, what was paid the supplier's credit
    {
        platform::db::Transaction t(conexao());
        platform::Currency credito;
        ASSERT_TRUE(shared::EstornaFinanceiroNFCompra(conexao(), 5, &t, &credito));
        EXPECT_EQ(credito, test::reais("100,00"));
        shared::RegistraContasCanceladasPelaDevolucao(t, 900, 5, credito);
        t.commit();
    }
    const SaldosContas devolvido = agora();
    ASSERT_EQ(devolvido.fornecedores.at(1), test::reais("100,00"));
    TDadosPagamento d2 = dados(QStringLiteral("<Adiantamento>"), "100,00", {c2});
    ASSERT_TRUE(processa(d2)) << mensagens().join("|").toStdString();
    const SaldosContas gasto = agora();
    hook->clear();
    {
        platform::db::Transaction t(conexao());
        EXPECT_FALSE(shared::DevolveContasCanceladasPelaDevolucao(t, 900));
        EXPECT_EQ(shared::UltimoErroFinanceiro(),
                  QStringLiteral("O crédito que a devolução deu ao fornecedor (100,00) já foi usado: o saldo "
                                 "disponível é 0,00.\rEstorne antes o pagamento feito com esse crédito."));
        t.commit();
    }
    EXPECT_EQ(TextoDiferencas(gasto, agora()), "");
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFVENDA_DEVOL_NFCOMPRA")), 1);

    ASSERT_TRUE(estorna(2, c2.documento, QStringLiteral("<Adiantamento Fornecedores>")))
        << mensagens().join("|").toStdString();
    {
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(shared::DevolveContasCanceladasPelaDevolucao(t, 900))
            << shared::UltimoErroFinanceiro().toStdString();
        t.commit();
    }
    const SaldosContas fim = agora();
    EXPECT_EQ(TextoDiferencas(pago, fim), "");
    EXPECT_EQ(DiferencasPlanos(pago, fim), (std::map<int, platform::Currency>{}));
    EXPECT_EQ(linhas(QStringLiteral("select TIP_PAGTO, VLR_PAGO from TB_CTAPAG_BAIXA where ID_CTAPAG = 1")),
              QStringList{QStringLiteral("T | 100,00")});
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFVENDA_DEVOL_NFCOMPRA")), 0);
    // payables account = - open payables + the supplier's credit, before and after
    const auto credito = [](const SaldosContas &s) {
        return s.fornecedores.count(1) ? s.fornecedores.at(1) : platform::Currency();
    };
    EXPECT_EQ(fim.plano(2) - pago.plano(2),
              (pago.pagar.at(1) - fim.pagar.at(1)) + (credito(fim) - credito(pago)));
}

// A payable paid in part with the supplier's credit (an advance paid in cash), its complement paid from the
// bank with an addition; the complement's reversal gives back the books of the part payment, the part
// payment's reversal those before it (the credit whole again), and the advance's reversal those before the
// advance.
TEST_F(ParesPagamentoTest, APartPaymentWithTheSuppliersCreditAndItsComplementFromTheBankReversedInTurn)
{
    const TContaAPagar c = conta(1, "100,00", "70,00");
    const SaldosContas semAdiantamento = FotografaSaldos(conexao());
    const int credito = advance(0, "70,00");
    ASSERT_GT(credito, 0) << mensagens().join("|").toStdString();
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "70,00", {c});
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    const int idComplemento =
        contagem(QStringLiteral("select max(ID_CTAPAG) from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM = 1"));
    ASSERT_GT(idComplemento, 0);
    const SaldosContas parcial = FotografaSaldos(conexao());
    EXPECT_EQ(parcial.fornecedores.at(1), platform::Currency());

    TContaAPagar complemento = c;
    complemento.idContaPagar = idComplemento;
    complemento.valor = test::reais("30,00");
    complemento.pago = test::reais("32,00");
    complemento.acrescimo = test::reais("2,00");
    TDadosPagamento d2 = dados(QStringLiteral("Banco 1"), "32,00", {complemento});
    ASSERT_TRUE(processa(d2)) << mensagens().join("|").toStdString();
    hook->clear();

    ASSERT_TRUE(estorna(idComplemento, c.documento, QStringLiteral("Banco 1")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(parcial), agora()), "");
    hook->clear();
    ASSERT_TRUE(estorna(1, c.documento, QStringLiteral("<Adiantamento Fornecedores>")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(antes), agora()), "");
    hook->clear();
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(shared::EstornaCreditoFornecedor(conexao(), credito, [] { return true; }))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(semAdiantamento), agora()), "");
}

// Two suppliers' payables paid in one list from the bank (one with a discount), then each undone by another
// road: the first one's purchase cancelled, the second one reversed at the window. After the cancellation
// the books are those of a list that paid only the second one (the first payable closed by its
// cancellation); after the reversal those before the payment.
TEST_F(ParesPagamentoTest, OneListOfTwoSuppliersUndoneByThePurchasesCancellationAndByTheWindow)
{
    QStringList soASegunda;
    for (const bool ambas : {false, true}) {
        reinicia();
        const TContaAPagar c1 = conta(1, "100,00", "95,00", "5,00");
        const TContaAPagar c2 = conta(2, "150,00", "150,00", "0", "0", 2);
        hook->clear();
        const SaldosContas antes = FotografaSaldos(conexao());
        if (!ambas) {
            TDadosPagamento d = dados(QStringLiteral("Banco 1"), "150,00", {c2});
            ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
            soASegunda = moveu(antes);
            ASSERT_FALSE(soASegunda.isEmpty());
            continue;
        }
        TDadosPagamento d = dados(QStringLiteral("Banco 1"), "245,00", {c1, c2});
        ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
        {
            platform::db::Transaction t(conexao());
            ASSERT_TRUE(shared::EstornaPagamentosContaPagar(t, 0, 1, false))
                << mensagens().join("|").toStdString();
            t.commit();
        }
        SaldosContas cancelado = agora();
        // the cancellation closes the first payable (settled "C"): it is no longer owed
        cancelado.pagar[1] += test::reais("100,00");
        EXPECT_EQ(DiferencasSaldos(semReal(antes), cancelado), soASegunda);
        hook->clear();
        ASSERT_TRUE(estorna(2, c2.documento, QStringLiteral("Banco 1")))
            << mensagens().join("|").toStdString();
        SaldosContas depois = agora();
        depois.pagar[1] += test::reais("100,00");
        EXPECT_EQ(TextoDiferencas(semReal(antes), depois), "");
    }
}

// A payable paid in part in cash (60,00 of 100,00), its complement paid with the supplier's credit (an
// advance paid in cash), then the purchase cancelled: the cancellation undoes both payments (the cash back,
// the credit given back) and closes the payable and its complement; every other balance is where it was
// before the first payment.
TEST_F(ParesPagamentoTest, APartPaymentInCashAndItsComplementWithTheSuppliersCreditUndoneByTheCancellation)
{
    const TContaAPagar c = conta(1, "100,00", "60,00");
    ASSERT_GT(advance(0, "40,00"), 0) << mensagens().join("|").toStdString();
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "60,00", {c});
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    const int idComplemento =
        contagem(QStringLiteral("select max(ID_CTAPAG) from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM = 1"));
    ASSERT_GT(idComplemento, 0);
    TContaAPagar complemento = c;
    complemento.idContaPagar = idComplemento;
    complemento.valor = test::reais("40,00");
    complemento.pago = test::reais("40,00");
    TDadosPagamento d2 = dados(QStringLiteral("<Adiantamento>"), "40,00", {complemento});
    ASSERT_TRUE(processa(d2)) << mensagens().join("|").toStdString();
    EXPECT_EQ(FotografaSaldos(conexao()).fornecedores.at(1), platform::Currency());
    cancelaCompra(0, 1);
    SaldosContas depois = agora();
    // the cancellation closes the payable and its complement (settled "C"): neither is owed
    depois.pagar[1] += test::reais("100,00");
    EXPECT_EQ(TextoDiferencas(semReal(antes), depois), "");
}

// A payable of 100,00 paid with 98,00 of the supplier's credit, the 2,00 booked as the payment's difference,
// then reversed at the window to the supplier's credit with its difference: the credit is whole again and
// every balance is where it was before the payment.
TEST_F(ParesPagamentoTest, APaymentWithTheSuppliersCreditAndADifferenceReversedAtTheWindow)
{
    const TContaAPagar c = conta(1, "100,00", "100,00");
    ASSERT_GT(advance(0, "100,00"), 0) << mensagens().join("|").toStdString();
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "98,00", {c});
    d.idContaDiferenca = 5;
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    EXPECT_EQ(FotografaSaldos(conexao()).fornecedores.at(1), test::reais("2,00"));
    hook->clear();
    ASSERT_TRUE(estorna(1, c.documento, QStringLiteral("<Adiantamento Fornecedores>")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(semReal(antes), agora()), "");
}

// A purchase of two payables, one paid from the bank with a discount and the other with the supplier's
// credit, then the purchase cancelled: the bank gets its money back, the discount leaves its account, the
// credit is whole again and both payables are closed.
TEST_F(ParesPagamentoTest, APurchasePaidFromTheBankAndWithTheSuppliersCreditThenCancelled)
{
    const TContaAPagar c1 = conta(1, "100,00", "97,00", "3,00");
    const TContaAPagar c2 = conta(2, "150,00", "150,00");
    exec(QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (5, 1, '1')"));
    exec(QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (5, 2, '2')"));
    ASSERT_GT(advance(0, "150,00"), 0) << mensagens().join("|").toStdString();
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d1 = dados(QStringLiteral("Banco 1"), "97,00", {c1});
    ASSERT_TRUE(processa(d1)) << mensagens().join("|").toStdString();
    TDadosPagamento d2 = dados(QStringLiteral("<Adiantamento>"), "150,00", {c2});
    ASSERT_TRUE(processa(d2)) << mensagens().join("|").toStdString();
    cancelaCompra(5, 0);
    SaldosContas depois = agora();
    // the cancellation closes both payables (settled "C"): neither is owed
    depois.pagar[1] += test::reais("250,00");
    EXPECT_EQ(TextoDiferencas(semReal(antes), depois), "");
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where TIP_PAGTO = 'C'")), 2);
}

// A purchase's payable paid from the bank with an addition, reversed at the window to the cash (the bank
// keeps what it paid out, the cash takes the money back), then the purchase cancelled: the cancellation
// closes the open payable and moves nothing else; the addition is taken back once, by the reversal.
TEST_F(ParesPagamentoTest, APaymentReversedToAnotherExitThenThePurchaseCancelled)
{
    const TContaAPagar c = conta(1, "100,00", "104,00", "0", "4,00");
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d = dados(QStringLiteral("Banco 1"), "104,00", {c});
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    hook->clear();
    ASSERT_TRUE(estorna(1, c.documento, QStringLiteral("<Dinheiro>"))) << mensagens().join("|").toStdString();
    const SaldosContas estornado = agora();
    EXPECT_EQ(moveu(antes).join(QLatin1Char('\n')).toStdString(),
              "conta do plano 1: 0.0000 -> 104.0000 (+104.0000)\n"
              "conta do plano 6: 0.0000 -> -104.0000 (-104.0000)\n"
              "banco 1 talão: 0.0000 -> -104.0000 (-104.0000)\n"
              "banco 1 movimentos: 0.0000 -> -104.0000 (-104.0000)");
    cancelaCompra(0, 1);
    SaldosContas depois = agora();
    // the cancellation closes the payable (settled "C"): it is no longer owed
    depois.pagar[1] += test::reais("100,00");
    EXPECT_EQ(TextoDiferencas(estornado, depois), "");
}

// A payable of 100,00 paid from the bank three days late with 3,00 of interest (103,00 out of the bank), the
// payment reversed at the window to the bank it left, then the purchase cancelled: after the reversal the
// bank holds the 103,00 again, the interest is taken back with the payment (its counter-entry tied to the
// settlement) and the payable is owed again; after the cancellation every balance is where it was before the
// payment, the payable closed.
TEST_F(ParesPagamentoTest, ABankPaymentWithInterestReversedThenThePurchaseCancelled)
{
    TContaAPagar c = conta(1, "100,00", "103,00");
    c.juros = test::reais("3,00");
    hook->clear();
    const SaldosContas antes = FotografaSaldos(conexao());
    TDadosPagamento d = dados(QStringLiteral("Banco 1"), "103,00", {c});
    ASSERT_TRUE(processa(d)) << mensagens().join("|").toStdString();
    const SaldosContas pago = agora();
    ASSERT_EQ(pago.bancos.at(1).soma - semReal(antes).bancos.at(1).soma, test::reais("-103,00"));
    ASSERT_TRUE(estorna(1, QStringLiteral("D1-01"), QStringLiteral("Banco 1")))
        << mensagens().join("|").toStdString();
    EXPECT_EQ(moveu(antes), QStringList());
    cancelaCompra(0, 1);
    SaldosContas depois = FotografaSaldos(conexao());
    // the cancellation closes the payable (settled "C"): it is no longer owed
    depois.pagar[1] += test::reais("100,00");
    EXPECT_EQ(TextoDiferencas(semReal(antes), semReal(depois)), "");
}

} // namespace
} // namespace tavil::test
