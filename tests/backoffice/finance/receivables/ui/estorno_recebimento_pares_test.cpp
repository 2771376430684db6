// Receipts taken at the receiving window and reversed at the reversal window as a store's accountant does:
// several receivables in one receipt reversed one by one, a part receipt and its complement reversed in
// turn, a sale cancelled after its instalment was received. Every balance (the ledger by account, the banks,
// the open receivables, the customer's store credit) is compared after each step.
#include "estorno_recebimento_pares_fixture.h"

namespace tavil::test {
namespace {

// Two receivables received in one receipt (one with interest, the other with a discount), then one reversed
// at the window: the books are those of a receipt of the other one alone; its reversal brings back the
// snapshot before the receipt. The receipt by bank and with the customer's store credit (an advance paid
// into the bank beforehand, each reversal giving back its receivable's share).
TEST_F(ParesRecebimentoForms, TwoReceivablesReceivedTogetherAndReversedOneByOneLeaveTheBooksOfWhatStillStands)
{
    struct Caso
    {
        const char *nome;
        const char *forma;
        const char *destino; // chosen at the reversal ("" the one proposed)
        const char *juro1, *desconto1, *recebido1, *juro2, *desconto2, *recebido2;
    };
    const Caso casos[] = {
        {"banco", "BANCO DO POVO", "", "5", "0", "105", "0", "8", "72"},
        {"pix", "<Pix> BANCO DO POVO", "", "0", "4", "96", "3", "0", "83"},
        {"crédito do cliente", "<Adiantamento Cliente>", "<Adiantamento Cliente>", "0", "0", "100", "0", "0",
         "80"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::string soASegunda;
        for (const bool ambas : {false, true}) {
            limpa();
            shared::AdiantamentoCliente adiantamento;
            adiantamento.idCliente = 123;
            adiantamento.cliente = QStringLiteral("MARIA DA SILVA");
            adiantamento.idConta = 7;
            adiantamento.valor = reais("300");
            adiantamento.obs = QStringLiteral("Adiantamento");
            ASSERT_GT(shared::GravaAdiantamentoCliente(conexao(), adiantamento), 0)
                << hook->texts().join("|").toStdString();
            receber("E-1", "100");
            receber("E-2", "80");
            const SaldosContas antes = FotografaSaldos(conexao());
            {
                auto f = abre();
                if (ambas) {
                    documento(*f, "E-1");
                    valores(*f, caso.juro1, caso.desconto1, caso.recebido1);
                }
                documento(*f, "E-2");
                valores(*f, caso.juro2, caso.desconto2, caso.recebido2);
                QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
                forma(*f, QString::fromUtf8(caso.forma));
                processa(*f);
                ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
            }
            ASSERT_EQ(baixasE(), ambas ? 2 : 1);
            if (!ambas) {
                soASegunda = moveu(antes);
                ASSERT_FALSE(soASegunda.empty());
                continue;
            }
            estornaPelaJanela("E-1", QString::fromUtf8(caso.destino));
            EXPECT_EQ(moveu(antes), soASegunda);
            estornaPelaJanela("E-2", QString::fromUtf8(caso.destino));
            EXPECT_EQ(moveu(antes), "");
            EXPECT_EQ(baixasE(), 0);
        }
    }
}

// A receivable received in part in cash with interest (the rest left as a complement), the complement
// received by PIX; the complement's receipt reversed first gives back the books of the part receipt with
// the complement open again, then the first receipt's reversal those before it, the complement gone.
TEST_F(ParesRecebimentoForms, APartReceiptWithInterestAndItsComplementByPixAreReversedInTurn)
{
    const int id = receber("E-1", "100");
    exec(QStringLiteral(
             "update TB_CONTA_RECEBER set INV_REFERENCIA = 'VENDA000000000001' where ID_CTAREC = %1")
             .arg(id));
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = abre();
        documento(*f, "E-1");
        valores(*f, "6", "0", "50");
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QStringLiteral("<Dinheiro/Cheque>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    const SaldosContas parcial = FotografaSaldos(conexao());
    const int complemento = numero(
        QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'E-1' and ID_CTAREC <> %1")
            .arg(id));
    ASSERT_GT(complemento, 0);
    {
        auto f = abre();
        documento(*f, "E-1");
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QStringLiteral("<Pix> BANCO DO POVO"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    ASSERT_EQ(
        numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = %1").arg(complemento)),
        1);
    ASSERT_EQ(FotografaSaldos(conexao()).bancos.at(7).soma - parcial.bancos.at(7).soma, reais("56"));

    // the parent waits for its complement's reversal
    const auto recebidas = contas::ContasRecebidasDoDocumento(conexao(), QStringLiteral("E-1"));
    ASSERT_EQ(recebidas.size(), 2u);
    contas::TDadosEstornoRecebimento e;
    e.idContaReceber = complemento;
    e.documento = QStringLiteral("E-1");
    e.destino = QStringLiteral("BANCO DO POVO");
    e.idContaBancaria = 7;
    e.idFuncionario = 1;
    for (const auto &r : recebidas)
        if (r.idContaReceber == complemento)
            EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), r), QString());
        else
            EXPECT_NE(contas::RecusaEstornoRecebimento(conexao(), r), QString());
    hook->clear();
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), e)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(DiferencasSaldos(SemSaldoReal(parcial), agora()).join(QLatin1Char('\n')).toStdString(), "");

    estornaPelaJanela("E-1");
    EXPECT_EQ(moveu(antes), "");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")), 1);
}

// A receivable typed in the receivables (no reference of a sale) received in part in cash, then the receipt
// reversed at the window: the complement the part receipt left goes, and every balance (the customer owes
// the whole amount once) is where it was before the receipt.
TEST_F(ParesRecebimentoForms, APartReceiptOfAReceivableWithoutReferenceIsReversedWithItsComplement)
{
    receber("E-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = abre();
        documento(*f, "E-1");
        valores(*f, "0", "0", "40");
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QStringLiteral("<Dinheiro/Cheque>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    ASSERT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")), 2);
    estornaPelaJanela("E-1");
    EXPECT_EQ(moveu(antes), "");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")), 1);
}

// A receipt reversed at the window to another exit than the one the money came in by (a bank receipt given
// back from the cash, a cash receipt given back by the bank): the receivable is open again, the account the
// money came into keeps it, the chosen exit paid it out, the bank movements agree with their accounts, and
// nothing else moved.
TEST_F(ParesRecebimentoForms, AReceiptReversedToAnotherExitMovesTheMoneyBetweenTheTwo)
{
    struct Caso
    {
        const char *nome;
        const char *forma, *destino;
        int entrou, saiu;  // the chart entries the money came into and left by
        const char *banco; // how much the bank account's movements moved
        const char *total = ""; // typed total ("" the list's): a difference entry when it differs
    };
    const Caso casos[] = {
        {"recebido no banco, devolvido pelo caixa", "BANCO DO POVO", "<Dinheiro/Cheque>", 130, 5, "100"},
        {"recebido no caixa, devolvido pelo banco", "<Dinheiro/Cheque>", "BANCO DO POVO", 5, 130, "-100"},
        // the difference's money follows the rest: undone where it came in, then moved from the exit
        {"recebido no banco com diferença a mais, devolvido pelo caixa", "BANCO DO POVO", "<Dinheiro/Cheque>",
         130, 5, "104", "104"},
        {"recebido no caixa com diferença a menos, devolvido pelo banco", "<Dinheiro/Cheque>",
         "BANCO DO POVO", 5, 130, "-97", "97"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        limpa();
        receber("E-1", "100");
        const SaldosContas antes = FotografaSaldos(conexao());
        const Currency valor = reais(*caso.total ? caso.total : "100");
        {
            auto f = abre();
            documento(*f, "E-1");
            QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
            if (*caso.total) {
                digita(f->KvDBEditTOTAL, QString::fromUtf8(caso.total));
                f->ComboBoxFormaPgto->setFocus();
                ASSERT_TRUE(f->PanelDiferenca->isEnabled());
                f->EditHistoricoDiferenca->setText(QStringLiteral("Diferença"));
            }
            forma(*f, QString::fromUtf8(caso.forma));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        }
        if (*caso.total)
            ASSERT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_MOVDIARIO_DIF is "
                                            "not null")),
                      1);
        estornaPelaJanela("E-1", QString::fromUtf8(caso.destino));
        const SaldosContas depois = FotografaSaldos(conexao());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join("\n").toStdString();
        const std::map<int, Currency> planos{{caso.entrou, valor}, {caso.saiu, Currency() - valor}};
        EXPECT_EQ(DiferencasPlanos(antes, depois), planos);
        EXPECT_EQ(depois.receber, antes.receber);
        EXPECT_EQ(depois.clientes, antes.clientes);
        EXPECT_EQ(depois.bancos.at(7).soma - antes.bancos.at(7).soma, reais(caso.banco));
        EXPECT_EQ(baixasE(), 0);
        // the exit never held the receipt's money: it only passes it on, each of its rows a transfer
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = %1 and "
                                        "HISTORICO not starting with 'Transf. '")
                             .arg(caso.saiu)),
                  0);
    }
}

// A receivable whose reference has 16 characters received in part in cash: its complement keeps the first
// 15 characters and follows on in the 16th. Reversing the receipt at the window removes that open
// complement with it, so every balance (the customer owes the whole amount once) is where it was; with the
// complement received too, the parent's reversal is refused until the complement's is done.
TEST_F(ParesRecebimentoForms, APartReceiptOfASixteenCharacterReferenceIsReversedWithItsComplement)
{
    int id = 0;
    {
        platform::db::Transaction t(conexao());
        id = shared::GravaContaReceber(t, 0, 123, 0, 0, 0, QStringLiteral("E-16"), QStringLiteral("Venda"),
                                       QStringLiteral("D"), QStringLiteral("CUPOM0000000001A"),
                                       QDate::currentDate().addDays(-5), QDate::currentDate().addDays(10),
                                       reais("100"), 0, QString(), QString());
        t.commit();
    }
    ASSERT_GT(id, 0);
    const SaldosContas antes = FotografaSaldos(conexao());
    const auto recebeParte = [this](const char *valor) {
        auto f = abre();
        documento(*f, "E-16");
        valores(*f, "0", "0", valor);
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QStringLiteral("<Dinheiro/Cheque>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    };
    recebeParte("40");
    const int complemento = numero(
        QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'E-16' and ID_CTAREC <> %1")
            .arg(id));
    ASSERT_GT(complemento, 0);
    EXPECT_EQ(le(QStringLiteral("select trim(INV_REFERENCIA) from TB_CONTA_RECEBER where ID_CTAREC = %1")
                     .arg(complemento)),
              QStringLiteral("CUPOM0000000001B"));
    const SaldosContas parcial = FotografaSaldos(conexao());

    // the complement received as well: the parent waits for the complement's reversal
    recebeParte("60");
    const auto recebidas = contas::ContasRecebidasDoDocumento(conexao(), QStringLiteral("E-16"));
    ASSERT_EQ(recebidas.size(), 2u);
    for (const auto &r : recebidas)
        if (r.idContaReceber == id)
            EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), r),
                      "Existem complementos recebidos desta conta. Os mesmos devem ser estornados "
                      "anteriormente.");
        else
            EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), r), QString());
    contas::TDadosEstornoRecebimento e;
    e.idContaReceber = complemento;
    e.documento = QStringLiteral("E-16");
    e.destino = QStringLiteral("<Dinheiro/Cheque>");
    e.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), e)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(moveu(parcial), "");

    estornaPelaJanela("E-16");
    EXPECT_EQ(moveu(antes), "");
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'E-16'")),
              QStringList{QString::number(id)});
}

// A receivable without reference received in part, then its complement received too: the parent's reversal
// is refused as for a parent with a reference; once the complement's receipt is reversed the parent's
// passes, and every balance is back where it was before the first receipt.
TEST_F(ParesRecebimentoForms, AReceivableWithoutReferenceWaitsForItsReceivedComplement)
{
    const int id = receber("E-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    const auto recebeParte = [this](const char *valor) {
        auto f = abre();
        documento(*f, "E-1");
        valores(*f, "0", "0", valor);
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QStringLiteral("<Dinheiro/Cheque>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    };
    recebeParte("40");
    const SaldosContas parcial = FotografaSaldos(conexao());
    const int complemento = numero(
        QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'E-1' and ID_CTAREC <> %1")
            .arg(id));
    ASSERT_GT(complemento, 0);
    recebeParte("60");
    const auto recebidas = contas::ContasRecebidasDoDocumento(conexao(), QStringLiteral("E-1"));
    ASSERT_EQ(recebidas.size(), 2u);
    for (const auto &r : recebidas)
        if (r.idContaReceber == id)
            EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), r),
                      "Existem complementos recebidos desta conta. Os mesmos devem ser estornados "
                      "anteriormente.");
        else
            EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), r), QString());
    contas::TDadosEstornoRecebimento e;
    e.idContaReceber = complemento;
    e.documento = QStringLiteral("E-1");
    e.destino = QStringLiteral("<Dinheiro/Cheque>");
    e.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), e)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(moveu(parcial), "");
    estornaPelaJanela("E-1");
    EXPECT_EQ(moveu(antes), "");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")), 1);
}

// A sale's instalment received at the receiving window, then the sale cancelled: the cancellation's undo of
// the receipt (the routine every cancellation calls) takes the money out of where it went, with the
// interest, the discount and the difference of the receipt; a part receipt's open complement goes with the
// instalment. Only the instalment leaves the receivables against the cancelled sales, and the customer owes
// nothing.
TEST_F(ParesRecebimentoForms, ASaleCancelledAfterItsInstalmentWasReceivedTakesBackEveryPartOfTheReceipt)
{
    struct Caso
    {
        const char *nome;
        const char *forma;
        const char *juro, *desconto, *recebido;
        bool parcial;
        const char *total = ""; // typed total ("" the list's): a difference entry when it differs
    };
    const Caso casos[] = {
        {"parcial em dinheiro com juros", "<Dinheiro/Cheque>", "6", "0", "50", true},
        {"banco com desconto", "BANCO DO POVO", "0", "4", "96", false},
        {"pix com juros", "<Pix> BANCO DO POVO", "2", "0", "102", false},
        {"parcial no banco com desconto", "BANCO DO POVO", "0", "5", "45", true},
        {"dinheiro com diferença a menos", "<Dinheiro/Cheque>", "0", "0", "100", false, "97"},
        {"banco com diferença a mais", "BANCO DO POVO", "0", "0", "100", false, "104"},
    };
    exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 504"));
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (504, "
                        "'3.01.09.01.001', 'VENDAS CANCELADAS', 'A')"));
    parametro("CTA_VENDA_CANCELAMENTO", "504");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        limpa();
        const int id = receber("E-1", "100");
        exec(QStringLiteral(
                 "update TB_CONTA_RECEBER set INV_REFERENCIA = 'N5500100000012301' where ID_CTAREC = %1")
                 .arg(id));
        const SaldosContas antes = FotografaSaldos(conexao());
        {
            auto f = abre();
            documento(*f, "E-1");
            valores(*f, caso.juro, caso.desconto, caso.recebido);
            if (caso.parcial)
                hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
            QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
            if (*caso.total) {
                digita(f->KvDBEditTOTAL, QString::fromUtf8(caso.total));
                f->ComboBoxFormaPgto->setFocus();
                ASSERT_TRUE(f->PanelDiferenca->isEnabled());
                f->EditHistoricoDiferenca->setText(QStringLiteral("Diferença"));
            }
            forma(*f, QString::fromUtf8(caso.forma));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        }
        ASSERT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")),
                  caso.parcial ? 2 : 1);
        ASSERT_NE(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
        {
            platform::db::Transaction t(conexao());
            ASSERT_TRUE(
                shared::EstornaRecebimentosDaNota(t, QStringLiteral("N55001000000123"), false, true, 0))
                << shared::UltimoErroFinanceiro().toStdString();
            t.commit();
        }
        const SaldosContas cancelado = FotografaSaldos(conexao());
        SaldosContas esperado = antes;
        esperado.planos[120] -= reais("100");
        esperado.planos[504] += reais("100");
        esperado.receber = cancelado.receber;
        EXPECT_EQ(DiferencasSaldos(SemSaldoReal(esperado), agora()).join(QLatin1Char('\n')).toStdString(),
                  "");
        EXPECT_EQ(cancelado.receber.count(123) ? cancelado.receber.at(123) : Currency(), Currency());
    }
}

} // namespace
} // namespace tavil::test
