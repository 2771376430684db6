// Receipts and the roads that undo them, walked as a store's accountant does: a receipt turned into the
// customer's store credit and that credit spent and given back, the customer's advance spent in part with
// the complement received and everything reversed in turn, a card write-off with the acquirer's fee reversed,
// a bank return's settlement with interest reversed, a sale cancelled after its receipt became store credit
// or was paid with it, two receivables received apart with store credit and reversed one by one, an advance
// spent whose reversal waits for its receipt's, and a store-credit receipt reversed to the cash. Every
// balance (the ledger by account, the banks, the open receivables, the customer's store credit) is compared
// after each step.
#include "estorno_recebimento_pares_fixture.h"

#include <functional>

#include <QDialog>

#include "backoffice/finance/receivables/ui/form_renegociar_contas.h"
#include "platform/db/query.h"
#include "shared/routines/ui/form_registry.h"
#include "support/ledger_check.h"

namespace tavil::test {
namespace {

class CaminhosRecebimentoForms : public ParesRecebimentoForms
{
protected:
    void SetUp() override
    {
        ParesRecebimentoForms::SetUp();
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 504"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values "
                            "(504, '3.01.09.01.001', 'VENDAS CANCELADAS', 'A')"));
        parametro("CTA_VENDA_CANCELAMENTO", "504");
    }

    // The document received at the receiving window by `formaPagamento` with the row's interest, discount and
    // amount received (a part receipt answers Yes to the complement's questions).
    void recebe(const char *documento, const char *formaPagamento, const char *juro, const char *desconto,
                const char *recebido, bool parcial = false)
    {
        auto f = abre();
        this->documento(*f, documento);
        valores(*f, juro, desconto, recebido);
        if (parcial)
            hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QString::fromUtf8(formaPagamento));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }

    // The card reconciliation's write-off of card receivable `id` of 100,00 paid net 97,00 into the bank
    // (fee 3,00), as the reconciliation hands it to the receiving window.
    void baixaCartao(int id)
    {
        exec(
            QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, "
                           "1, 52)")
                .arg(id));
        exec(
            QStringLiteral(
                "insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, VLR_PARCELA, VLR_LIQUIDO) values (%1, 100, 97)")
                .arg(id));
        auto f = std::make_unique<TFormReceberContas>(&conexao());
        f->idFuncionario = 1;
        f->pastaAdiados = pasta.path();
        f->iModulo = 52;
        f->bConcil_AdmCartao = true;
        f->bReceberComJuros = false;
        f->cTotal_Recebido = reais("97");
        f->dt_Baixa = hoje;
        f->sConta_Bancaria = QStringLiteral("BANCO DO POVO");
        ASSERT_TRUE(showActive(f.get()));
        ASSERT_EQ(f->lista().TotalItens(), 1);
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        hook->clear();
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        exec(QStringLiteral("delete from TB_TEMP_MARCADO"));
    }

    // A receivable of a sale (its reference the invoice's, as the sale's billing writes it).
    int daVenda(const char *documento, const char *valor, const char *parcela = "01")
    {
        const int id = receber(documento, valor);
        exec(QStringLiteral(
                 "update TB_CONTA_RECEBER set INV_REFERENCIA = 'N55001000000123%2' where ID_CTAREC = %1")
                 .arg(id)
                 .arg(QString::fromLatin1(parcela)));
        return id;
    }

    // The books `s` with the sale's instalments of `valor` in all cancelled unpaid: they leave the
    // receivables against the cancelled sales.
    static SaldosContas comVendaCancelada(SaldosContas s, const char *valor)
    {
        s.planos[120] -= reais(valor);
        s.planos[504] += reais(valor);
        s.receber[123] -= reais(valor);
        return s;
    }

    // The sale's cancellation as CancelaNotaFiscal runs it on the sale's receipts.
    static void cancelaVenda()
    {
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(shared::EstornaRecebimentosDaNota(t, QStringLiteral("N55001000000123"), false, true, 0))
            << shared::UltimoErroFinanceiro().toStdString();
        t.commit();
    }
};

// A receivable received at the bank with interest, then reversed to the customer's advance: the bank keeps
// the money as the customer's store credit (held on the receivables account), the interest is taken back
// and the receivable is owed again. That credit spent on the same receivable and that receipt reversed to
// the advance give the credit back: the books are those after the first reversal.
TEST_F(CaminhosRecebimentoForms, AReceiptTurnedIntoStoreCreditThenThatCreditSpentAndGivenBack)
{
    receber("E-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    recebe("E-1", "BANCO DO POVO", "5", "0", "105");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    EXPECT_EQ(moveu(antes), "conta do plano 120: 0.0000 -> -105.0000 (-105.0000)\n"
                            "conta do plano 130: 0.0000 -> 105.0000 (+105.0000)\n"
                            "banco 7 talão: 0.0000 -> 105.0000 (+105.0000)\n"
                            "banco 7 movimentos: 0.0000 -> 105.0000 (+105.0000)\n"
                            "crédito do cliente 123: 0.0000 -> 105.0000 (+105.0000)");
    EXPECT_EQ(baixasE(), 0);
    const SaldosContas virou = agora();

    recebe("E-1", "<Adiantamento Cliente>", "0", "0", "100");
    EXPECT_EQ(moveu(virou), "a receber do cliente 123: 100.0000 -> 0.0000 (-100.0000)\n"
                            "crédito do cliente 123: 105.0000 -> 5.0000 (-100.0000)");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    EXPECT_EQ(moveu(virou), "");
    EXPECT_EQ(baixasE(), 0);
}

// The customer's advance paid into the bank, spent in part on a receivable (the rest left as a complement),
// the complement received in cash; the complement's reversal gives back the books of the part receipt, the
// part receipt's reversal those before it (the credit whole again), and the advance's reversal those before
// the advance.
TEST_F(CaminhosRecebimentoForms, AnAdvanceSpentInPartTheComplementInCashAllReversedInTurn)
{
    const int id = receber("E-1", "100");
    const SaldosContas semAdiantamento = FotografaSaldos(conexao());
    const int credito = adiantamento("70");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = abre();
        documento(*f, "E-1");
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        parteComCredito(*f, "60");
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    const SaldosContas parcial = FotografaSaldos(conexao());
    EXPECT_EQ(parcial.clientes.at(123), reais("10"));
    const int complemento = numero(
        QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'E-1' and ID_CTAREC <> %1")
            .arg(id));
    ASSERT_GT(complemento, 0);
    recebe("E-1", "<Dinheiro/Cheque>", "0", "0", "40");

    contas::TDadosEstornoRecebimento e;
    e.idContaReceber = complemento;
    e.documento = QStringLiteral("E-1");
    e.destino = QStringLiteral("<Dinheiro/Cheque>");
    e.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), e)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(moveu(parcial), "");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    EXPECT_EQ(moveu(antes), "");
    hook->clear();
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(shared::EstornaCreditoCliente(conexao(), credito, [] { return true; }))
        << hook->texts().join("|").toStdString();
    EXPECT_EQ(moveu(semAdiantamento), "");
}

// The card reconciliation's write-off of a card receivable of 100,00 paid net 97,00 into the bank (fee 3,00),
// then reversed at the reversal window: the bank gives back the net it took in, the fee leaves its account,
// the receivable is owed again, and every balance is where it was before the write-off.
TEST_F(CaminhosRecebimentoForms, ACardWriteOffWithTheAcquirersFeeReversedAtTheWindow)
{
    const int id = receber("K-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    baixaCartao(id);
    EXPECT_EQ(moveu(antes), "conta do plano 120: 0.0000 -> -100.0000 (-100.0000)\n"
                            "conta do plano 130: 0.0000 -> 97.0000 (+97.0000)\n"
                            "conta do plano 310: 0.0000 -> 3.0000 (+3.0000)\n"
                            "banco 7 talão: 0.0000 -> 97.0000 (+97.0000)\n"
                            "banco 7 movimentos: 0.0000 -> 97.0000 (+97.0000)\n"
                            "a receber do cliente 123: 100.0000 -> 0.0000 (-100.0000)");
    estornaPelaJanela("K-1");
    EXPECT_EQ(moveu(antes), "");
    exec(QStringLiteral("delete from TB_CTAREC_CONCIL_ADM"));
}

// A receivable settled from the bank's return file (Santander's CNAB 400 pays 100,50 on a receivable of
// 100,00: the 0,50 over is interest) into the collecting bank account, then the settlement reversed at the
// window: the bank gives back what it took in, the interest leaves its account, the receivable is owed
// again, and every balance is where it was before the import.
TEST_F(CaminhosRecebimentoForms, ABankReturnsSettlementWithInterestReversedAtTheWindow)
{
    exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 131"));
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (131, "
                        "'1.01.01.02.002', 'BANCO SANTANDER', 'A')"));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, "
                        "HABILITAR_RECEBIMENTO) values (31, 131, 'A', 'Banco Santander', 'A')"));
    receber("0012345-67", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = abre();
        f->pastaRelatorios = pasta.path();
        f->escolheArquivoRetorno = [] {
            return QStringLiteral(TAVIL_GOLDEN_RETORNO "/cnab400_033/retorno.ret");
        };
        hook->clear();
        QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
        ASSERT_EQ(f->DBGridContas->rowCount(), 1) << hook->texts().join("|").toStdString();
        ASSERT_EQ(f->ComboBoxFormaPgto->currentText(), QStringLiteral("Banco Santander"));
        hook->clear();
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    const SaldosContas recebido = FotografaSaldos(conexao());
    EXPECT_EQ(DiferencasPlanos(antes, recebido),
              (std::map<int, Currency>{{120, reais("-100")}, {131, reais("100.5")}, {501, reais("-0.5")}}));
    EXPECT_EQ(recebido.bancos.at(31).soma, reais("100.5"));
    estornaPelaJanela("0012345-67");
    EXPECT_EQ(moveu(antes), "");
}

// A sale's instalment received in cash with a discount, the receipt reversed to the customer's advance (the
// money kept as store credit), then the sale cancelled: the cancellation finds no receipt to undo, takes the
// instalment off the receivables, and the customer keeps the credit for the money the store holds.
TEST_F(CaminhosRecebimentoForms, ASaleCancelledAfterItsReceiptBecameStoreCreditLeavesTheCredit)
{
    daVenda("E-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    recebe("E-1", "<Dinheiro/Cheque>", "0", "4", "96");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    const SaldosContas virou = agora();
    cancelaVenda();
    const SaldosContas esperado = comVendaCancelada(virou, "100");
    EXPECT_EQ(DiferencasSaldos(esperado, agora()).join(QLatin1Char('\n')).toStdString(), "");
    // against the start: the cash keeps the 96,00 the customer paid, which the customer holds as credit
    EXPECT_EQ(moveu(antes), "conta do plano 5: 0.0000 -> 96.0000 (+96.0000)\n"
                            "conta do plano 120: 0.0000 -> -196.0000 (-196.0000)\n"
                            "conta do plano 504: 0.0000 -> 100.0000 (+100.0000)\n"
                            "a receber do cliente 123: 100.0000 -> 0.0000 (-100.0000)\n"
                            "crédito do cliente 123: 0.0000 -> 96.0000 (+96.0000)");
}

// A sale's instalment received with the customer's store credit (an advance paid into the bank), then the
// sale cancelled: the credit spent comes back whole, the instalment leaves the receivables against the
// cancelled sales, and nothing else moves. The same for a receipt an earlier installation stored: its money
// side a row of 0 on the cash and no row named by the settlement (TB_CTAREC_BAIXA.ID_MOVDIARIO_CRED null,
// section [2024.004.13]); the cancellation then gives the credit back once and takes nothing out of the
// cash. That receipt's rows are turned into the earlier form in the cancellation's own transaction: the
// earlier receipt did not balance (its money side was 0), and only with its undo do its books balance.
TEST_F(CaminhosRecebimentoForms, ASalePaidWithStoreCreditCancelledGivesTheCreditBack)
{
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "gravado por uma instalação anterior" : "gravado agora");
        limpa();
        TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CRED_CLI"});
        daVenda("E-1", "100");
        adiantamento("150");
        const SaldosContas antes = FotografaSaldos(conexao());
        recebe("E-1", "<Adiantamento Cliente>", "0", "0", "100");
        ASSERT_EQ(FotografaSaldos(conexao()).clientes.at(123), reais("50"));
        {
            platform::db::Transaction t(conexao());
            if (anterior) {
                const auto executa = [&t](const QString &sql) {
                    platform::db::Query q(conexao(), sql, &t);
                    q.execute();
                };
                executa(
                    QStringLiteral("update TB_MOVDIARIO set ID_CTAPLA = 5, VLR_MOVTO = 0 where ID_MOVTO in "
                                   "(select ID_MOVDIARIO_CRED from TB_CTAREC_BAIXA)"));
                executa(QStringLiteral("update TB_CTAREC_BAIXA set ID_MOVDIARIO_CRED = null"));
            }
            ASSERT_TRUE(
                shared::EstornaRecebimentosDaNota(t, QStringLiteral("N55001000000123"), false, true, 0))
                << shared::UltimoErroFinanceiro().toStdString();
            t.commit();
        }
        const SaldosContas esperado = comVendaCancelada(SemSaldoReal(antes), "100");
        EXPECT_EQ(DiferencasSaldos(esperado, agora()).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// A receivable of 100,00 paid with 97,00 of the customer's store credit, the 3,00 short booked as the
// receipt's difference, then reversed to the customer's advance at the window, its difference reversed too
// or kept (the window's question answered No). The reversal is the receipt's own undo, the one the sale's
// cancellation runs: the credit spent comes back whole, the receivable is owed again and the reversal
// balances on its own. A kept difference stays on its account against the receivables account, which held
// the credit, as it stays against the cash or the bank on the other exits.
TEST_F(CaminhosRecebimentoForms, AStoreCreditReceiptWithADifferenceReversedAtTheWindowByTheReceiptsUndo)
{
    for (const bool estornaDiferenca : {true, false}) {
        SCOPED_TRACE(estornaDiferenca ? "diferença estornada" : "diferença mantida");
        limpa();
        TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CRED_CLI"});
        receber("E-1", "100");
        adiantamento("150");
        const SaldosContas antes = FotografaSaldos(conexao());
        {
            auto f = lista({"E-1"}, "97");
            ASSERT_TRUE(f->PanelDiferenca->isEnabled());
            f->EditHistoricoDiferenca->setText(QStringLiteral("Diferença"));
            forma(*f, QStringLiteral("<Adiantamento Cliente>"));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        }
        ASSERT_EQ(FotografaSaldos(conexao()).clientes.at(123), reais("53"));
        const int contaDiferenca =
            numero(QStringLiteral("select M.ID_CTAPLA from TB_CTAREC_BAIXA B join TB_MOVDIARIO M on "
                                  "M.ID_MOVTO = B.ID_MOVDIARIO_DIF"));
        ASSERT_GT(contaDiferenca, 0);

        estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"), estornaDiferenca);
        SaldosContas esperado = SemSaldoReal(antes);
        if (!estornaDiferenca) {
            esperado.planos[contaDiferenca] += reais("3");
            esperado.planos[120] -= reais("3");
        }
        EXPECT_EQ(DiferencasSaldos(esperado, agora()).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(baixasE(), 0);
    }
}

// A sale of two instalments of 100,00 received in several ways, then the sale cancelled: each receipt is
// undone by the receipt's one undo (the money back out of where it went, the interest taken back, the
// store credit given back, a part receipt's complement received and undone with it) and the books are
// those of the sale cancelled unpaid: the instalments leave the receivables against the cancelled sales,
// and nothing else moves.
TEST_F(CaminhosRecebimentoForms,
       ASaleReceivedInSeveralWaysThenCancelledLeavesTheBooksOfTheSaleCancelledUnpaid)
{
    enum class Modo {
        JuntasNoBanco,
        JuntasComCredito,
        DinheiroComJurosECredito,
        ParteNoBancoComplementoComCredito
    };
    const std::pair<Modo, const char *> casos[] = {
        {Modo::JuntasNoBanco, "as duas juntas no banco"},
        {Modo::JuntasComCredito, "as duas juntas com o crédito"},
        {Modo::DinheiroComJurosECredito, "a primeira em dinheiro com juros, a segunda com o crédito"},
        {Modo::ParteNoBancoComplementoComCredito,
         "a primeira em parte no banco, o complemento com o crédito"},
    };
    for (const auto &[modo, nome] : casos) {
        SCOPED_TRACE(nome);
        limpa();
        TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CRED_CLI"});
        daVenda("E-1", "100", "01");
        daVenda("E-2", "100", "02");
        adiantamento(modo == Modo::JuntasComCredito ? "250" : "150");
        const SaldosContas antes = FotografaSaldos(conexao());
        switch (modo) {
        case Modo::JuntasNoBanco:
        case Modo::JuntasComCredito: {
            auto f = lista({"E-1", "E-2"}, nullptr);
            forma(*f, modo == Modo::JuntasNoBanco ? QStringLiteral("BANCO DO POVO")
                                                  : QStringLiteral("<Adiantamento Cliente>"));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
            break;
        }
        case Modo::DinheiroComJurosECredito:
            recebe("E-1", "<Dinheiro/Cheque>", "5", "0", "105");
            recebe("E-2", "<Adiantamento Cliente>", "0", "0", "100");
            break;
        case Modo::ParteNoBancoComplementoComCredito:
            recebe("E-1", "BANCO DO POVO", "0", "0", "60", true);
            ASSERT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")),
                      2);
            recebe("E-1", "<Adiantamento Cliente>", "0", "0", "40");
            break;
        }
        ASSERT_NE(moveu(antes), "");
        cancelaVenda();
        const SaldosContas esperado = comVendaCancelada(SemSaldoReal(antes), "200");
        EXPECT_EQ(DiferencasSaldos(esperado, agora()).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// Two receivables received together with the customer's store credit with each receivable received
// apart (RECEBER_CONTAS_SEPARADAS "S": a money entry of its own each), then reversed one by one at the
// window: each reversal gives back its own receivable's share of the credit, and after both every balance is
// where it was before the receipt.
TEST_F(CaminhosRecebimentoForms, TwoReceivablesReceivedApartWithStoreCreditReversedOneByOne)
{
    parametro("RECEBER_CONTAS_SEPARADAS", "S");
    receber("E-1", "100");
    receber("E-2", "60");
    adiantamento("200");
    const SaldosContas antes = agora();
    {
        auto f = lista({"E-1", "E-2"}, nullptr);
        forma(*f, QStringLiteral("<Adiantamento Cliente>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    EXPECT_EQ(moveu(antes), "a receber do cliente 123: 160.0000 -> 0.0000 (-160.0000)\n"
                            "crédito do cliente 123: 200.0000 -> 40.0000 (-160.0000)");
    EXPECT_EQ(
        linhas(QStringLiteral("select R.DOCUMENTO, D.VLR_DEBITO from TB_CRED_CLI D join TB_CONTA_RECEBER "
                              "R on R.ID_CTAREC = D.ID_CTAREC where D.VLR_DEBITO > 0 order by 1")),
        (QStringList{QStringLiteral("E-1 100"), QStringLiteral("E-2 60")}));
    estornaPelaJanela("E-2", QStringLiteral("<Adiantamento Cliente>"));
    // E-1 still received with its 100,00 of the credit
    EXPECT_EQ(moveu(antes), "a receber do cliente 123: 160.0000 -> 60.0000 (-100.0000)\n"
                            "crédito do cliente 123: 200.0000 -> 100.0000 (-100.0000)");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    EXPECT_EQ(moveu(antes), "");
    EXPECT_EQ(baixasE(), 0);
}

// The customer's advance spent whole on a receivable: its reversal is refused while the credit is spent
// (the balance, read under the lock of the customer's row, is below it) and moves nothing; once the receipt
// is reversed at the window the advance's reversal goes through and every balance is as before the advance.
TEST_F(CaminhosRecebimentoForms, AnAdvanceSpentIsReversedOnlyOnceItsReceiptIsUndone)
{
    receber("E-1", "80");
    const SaldosContas semAdiantamento = agora();
    const int credito = adiantamento("80");
    recebe("E-1", "<Adiantamento Cliente>", "0", "0", "80");
    const SaldosContas gasto = agora();
    hook->clear();
    EXPECT_FALSE(shared::EstornaCreditoCliente(conexao(), credito, [] { return true; }));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("O valor a ser estornado é maior do que o saldo disponível!")});
    EXPECT_EQ(moveu(gasto), "");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    hook->clear();
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(shared::EstornaCreditoCliente(conexao(), credito, [] { return true; }))
        << hook->texts().join("|").toStdString();
    EXPECT_EQ(moveu(semAdiantamento), "");
}

// A receivable received with the customer's store credit, reversed at the window to the cash exit: the
// customer takes the amount in cash instead of the credit back. The reversal row goes on the receivables
// account that took the credit in, and a transfer moves the money from the cash to it: the cash pays the
// amount out, the credit stays spent, the receivable is owed again.
TEST_F(CaminhosRecebimentoForms, AStoreCreditReceiptReversedToTheCashPaysTheCreditOutInCash)
{
    receber("E-1", "80");
    adiantamento("80");
    const SaldosContas antes = agora();
    recebe("E-1", "<Adiantamento Cliente>", "0", "0", "80");
    estornaPelaJanela("E-1", QStringLiteral("<Dinheiro/Cheque>"));
    EXPECT_EQ(moveu(antes), "conta do plano 5: 0.0000 -> -80.0000 (-80.0000)\n"
                            "conta do plano 120: -80.0000 -> 0.0000 (+80.0000)\n"
                            "crédito do cliente 123: 80.0000 -> 0.0000 (-80.0000)");
    EXPECT_EQ(
        numero(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5 and TIP_MOVTO = 'C' "
                              "and HISTORICO starting with 'Transf. '")),
        1);
    EXPECT_EQ(baixasE(), 0);
}

// A sale's instalment received in cash with interest, reversed at the window to the customer's advance (the
// cash kept as the customer's store credit), that credit spent on another receivable of the customer, then
// the sale cancelled: the other receivable stays paid by the credit and the cancellation closes the open
// instalment as it closes a sale never paid.
TEST_F(CaminhosRecebimentoForms, AReceiptTurnedIntoCreditSpentElsewhereThenTheSaleCancelled)
{
    daVenda("E-1", "100");
    receber("F-1", "100");
    recebe("E-1", "<Dinheiro/Cheque>", "5", "0", "105");
    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    recebe("F-1", "<Adiantamento Cliente>", "0", "0", "100");
    const SaldosContas gasto = agora();
    ASSERT_EQ(gasto.clientes.at(123), reais("5"));
    cancelaVenda();
    const SaldosContas esperado = comVendaCancelada(gasto, "100");
    EXPECT_EQ(DiferencasSaldos(esperado, agora()).join(QLatin1Char('\n')).toStdString(), "");
}

// A sale's instalment received at the bank with a discount, reversed at the window to the cash (the bank
// keeps the deposit, the cash gives the money back), then the sale cancelled: the cancellation closes the
// open instalment and moves nothing else; the discount is taken back once, by the reversal.
TEST_F(CaminhosRecebimentoForms, AReceiptReversedToAnotherExitThenTheSaleCancelled)
{
    daVenda("E-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    recebe("E-1", "BANCO DO POVO", "0", "3", "97");
    estornaPelaJanela("E-1", QStringLiteral("<Dinheiro/Cheque>"));
    const SaldosContas estornado = agora();
    EXPECT_EQ(moveu(antes), "conta do plano 5: 0.0000 -> -97.0000 (-97.0000)\n"
                            "conta do plano 130: 0.0000 -> 97.0000 (+97.0000)\n"
                            "banco 7 talão: 0.0000 -> 97.0000 (+97.0000)\n"
                            "banco 7 movimentos: 0.0000 -> 97.0000 (+97.0000)");
    cancelaVenda();
    const SaldosContas esperado = comVendaCancelada(estornado, "100");
    EXPECT_EQ(DiferencasSaldos(esperado, agora()).join(QLatin1Char('\n')).toStdString(), "");
}

// A receivable renegotiated into two instalments by boleto at the receiving window, one new instalment
// received in cash with interest and that receipt reversed at the window: the books are those the
// renegotiation left, the instalment owed again.
TEST_F(CaminhosRecebimentoForms, ARenegotiatedInstalmentReceivedAndReversed)
{
    planoBoleto();
    receber("E-1", "100");
    {
        auto f = lista({"E-1"}, nullptr);
        f->renegociacao = [&](TFrenegociarContas &r) {
            EXPECT_TRUE(showActive(&r));
            r.dblFormaPagtoSis->setCurrentIndex(r.dblFormaPagtoSis->findText(QStringLiteral("Boleto")));
            r.dblPlanoContas->setCurrentIndex(r.dblPlanoContas->findData(410));
            r.dblParcelamento->setCurrentIndex(r.dblParcelamento->findData(9));
            hook->answers = {platform::AnswerYes};
            QTest::mouseClick(r.BitBtnConfirmar, Qt::LeftButton);
            return r.result() == QDialog::Accepted;
        };
        shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"),
                                   [](QWidget *) -> QWidget * { return nullptr; });
        QTest::mouseClick(f->BitBtnRenegociar, Qt::LeftButton);
        shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"), {});
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    const QStringList novas =
        linhas(QStringLiteral("select R.DOCUMENTO from TB_CONTA_RECEBER R join TB_RENEGOCIACAO_CTAREC N on "
                              "N.ID_CTAREC = R.ID_CTAREC and N.STATUS = 'N' order by R.ID_CTAREC"));
    ASSERT_EQ(novas.size(), 2);
    const SaldosContas renegociado = agora();
    const QByteArray documento = novas.front().trimmed().toUtf8();
    recebe(documento.constData(), "<Dinheiro/Cheque>", "2", "0", "52");
    ASSERT_NE(moveu(renegociado), "");
    estornaPelaJanela(documento.constData());
    EXPECT_EQ(moveu(renegociado), "");
}

// The customer's advance of 80,00 paid into the bank, its own receipt ("C<key>-01") reversed at the reversal
// window: the bank gives the 80,00 back and the credit it gave the customer leaves with it, every balance as
// before the advance. While that credit is spent on a receivable the reversal is refused with a warning
// shown once the transaction was rolled back, and nothing moves: the credit never goes below zero. Once the
// receivable's receipt is reversed the advance's own reversal goes through.
TEST_F(CaminhosRecebimentoForms, AnAdvancesOwnReceiptReversedAtTheWindowTakesItsCreditBack)
{
    receber("E-1", "80");
    const SaldosContas semAdiantamento = agora();
    const int credito = adiantamento("80");
    const QByteArray documento = QStringLiteral("C%1-01").arg(credito, 6, 10, QLatin1Char('0')).toUtf8();
    recebe("E-1", "<Adiantamento Cliente>", "0", "0", "80");
    const SaldosContas gasto = agora();
    ASSERT_EQ(gasto.clientes.at(123), Currency());
    {
        auto e = std::make_unique<TFormEstornoRecebimento>(&conexao());
        e->idFuncionario = 1;
        ASSERT_TRUE(showActive(e.get()));
        e->EditDocumento->setFocus();
        e->EditDocumento->setText(QString::fromUtf8(documento));
        QTest::keyClick(e->EditDocumento, Qt::Key_Return);
        ASSERT_TRUE(e->BitBtnOK->isEnabled()) << hook->texts().join("|").toStdString();
        hook->clear();
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
        EXPECT_NE(e->result(), QDialog::Accepted);
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(
            hook->texts().join("|").toStdString(),
            "O valor a ser estornado é maior do que o saldo disponível!|Não foi possível gravar os dados.");
    }
    EXPECT_EQ(moveu(gasto), "");

    estornaPelaJanela("E-1", QStringLiteral("<Adiantamento Cliente>"));
    estornaPelaJanela(documento.constData());
    EXPECT_EQ(moveu(semAdiantamento), "");
}

// A sale's card receivable of 100,00 written off by the card reconciliation net 97,00 into the bank (fee
// 3,00), then the sale cancelled: the receipt's one undo takes the net out of the bank and the fee off its
// account, and the instalment leaves the receivables against the cancelled sales; nothing else moves.
TEST_F(CaminhosRecebimentoForms, ACardWriteOffWithTheAcquirersFeeThenTheSaleCancelled)
{
    const int id = daVenda("K-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    baixaCartao(id);
    ASSERT_NE(moveu(antes), "");
    cancelaVenda();
    EXPECT_EQ(DiferencasSaldos(comVendaCancelada(SemSaldoReal(antes), "100"), agora())
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
    exec(QStringLiteral("delete from TB_CTAREC_CONCIL_ADM"));
}

// A receipt reversed at the window and then taken again the same way, and reversed once more: the card
// reconciliation's write-off net of the acquirer's fee into the bank, a receipt in cash with interest, and
// one into the bank with a discount. The second receipt moves every balance as the first did, and each
// reversal brings every balance back to where it was before the receivable was received.
TEST_F(CaminhosRecebimentoForms, AReceiptReversedThenTakenAgainMovesTheBooksAsTheFirst)
{
    struct Caso
    {
        const char *nome;
        const char *documento;
        std::function<void(int)> recebe;
    };
    const Caso casos[] = {
        {"card write-off net of the fee", "K-7",
         [this](int id) {
             exec(QStringLiteral("delete from TB_CTAREC_CONCIL_ADM"));
             baixaCartao(id);
         }},
        {"cash with interest", "J-7", [this](int) { recebe("J-7", "<Dinheiro/Cheque>", "5", "0", "105"); }},
        {"bank with a discount", "D-7", [this](int) { recebe("D-7", "BANCO DO POVO", "0", "4", "96"); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const int id = receber(caso.documento, "100");
        const SaldosContas antes = FotografaSaldos(conexao());
        caso.recebe(id);
        if (HasFatalFailure())
            return;
        const std::string primeira = moveu(antes);
        ASSERT_NE(primeira, "");
        estornaPelaJanela(caso.documento);
        EXPECT_EQ(moveu(antes), "");
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());

        caso.recebe(id);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(moveu(antes), primeira);
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());
        estornaPelaJanela(caso.documento);
        EXPECT_EQ(moveu(antes), "");
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());
    }
    exec(QStringLiteral("delete from TB_CTAREC_CONCIL_ADM"));
}

} // namespace
} // namespace tavil::test
